// Counting in the texts the watcher's tests read: the protocol log that
// WAYLAND_DEBUG makes a client write, and plain output. Plain string
// scanning: the log grows with every frame and is read again at each poll.
#pragma once

#include <cctype>
#include <sstream>
#include <string>

// How many times piece occurs in text.
inline long CountText(const std::string& text, const std::string& piece)
{
    long count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

// How many lines of the log show interface@N.message(...) whose arguments
// hold argumentsHold; only requests the client sent ("-> " before them)
// when sent is true.
inline long CountMessages(const std::string& log, const std::string& interface, const std::string& message,
                          const std::string& argumentsHold = "", bool sent = false)
{
    long count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string object = interface + "@";
        std::size_t at = line.find(object);
        if (at == std::string::npos) continue;
        // The object's name is a whole word: not the tail of a longer one.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_')) continue;
        if (sent && (at < 3 || line.compare(at - 3, 3, "-> ") != 0)) continue;
        at += object.size();
        const std::size_t digits = at;
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
        if (at == digits || line.compare(at, message.size() + 2, "." + message + "(") != 0) continue;
        if (line.find(argumentsHold, at) == std::string::npos) continue;
        ++count;
    }
    return count;
}

// Under headless mutter, which takes no screenshots, what the saver shows:
// its window configured to the 1920 x 1080 monitor, and buffers of that
// size made for it, once for each of its starts.
inline long MonitorSizes(const std::string& log)
{
    return CountMessages(log, "xdg_toplevel", "configure", "(1920, 1080,");
}

inline long MonitorBuffers(const std::string& log)
{
    return CountMessages(log, "wl_shm_pool", "create_buffer", ", 1920, 1080, ", true);
}
