#include "tests/wayland/frame_record.h"

#include <cctype>
#include <set>
#include <sstream>

namespace {

// One line of the log: a request the client sent ("-> object.request(...)")
// or an event it received ("object.event(...)"), after its time stamp.
struct Message {
    bool request = false;
    std::string object;  // "wl_surface@12"
    std::string name;    // "commit"
    std::string arguments;
};

bool ReadMessage(const std::string& line, Message& message)
{
    if (line.empty() || line[0] != '[') return false;
    std::size_t at = line.find(']');
    if (at == std::string::npos) return false;
    at = line.find_first_not_of(' ', at + 1);
    if (at == std::string::npos) return false;
    message.request = line.compare(at, 3, "-> ") == 0;
    if (message.request) at += 3;
    const std::size_t dot = line.find('.', at);
    const std::size_t open = line.find('(', at);
    const std::size_t close = line.rfind(')');
    if (dot == std::string::npos || open == std::string::npos || close == std::string::npos || dot > open ||
        close < open)
        return false;
    message.object = line.substr(at, dot - at);
    message.name = line.substr(dot + 1, open - dot - 1);
    message.arguments = line.substr(open + 1, close - open - 1);
    return message.object.find('@') != std::string::npos;
}

// The first object named in the arguments ("wl_buffer@20"); empty if none.
std::string FirstObject(const std::string& arguments)
{
    const std::size_t at = arguments.find('@');
    if (at == std::string::npos) return std::string();
    std::size_t begin = at, end = at + 1;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(arguments[begin - 1])) || arguments[begin - 1] == '_'))
        --begin;
    while (end < arguments.size() && std::isdigit(static_cast<unsigned char>(arguments[end]))) ++end;
    return arguments.substr(begin, end - begin);
}

}  // namespace

FrameRecord ReadFrameRecord(const std::string& log)
{
    FrameRecord record;
    std::map<std::string, std::string> attached;  // by surface: the buffer attached since its last commit
    std::map<std::string, std::string> asked;     // by surface: the callback asked for since its last commit
    std::map<std::string, std::string> awaited;   // by surface: the callback of its last commit, until done
    std::set<std::string> held;                   // buffers committed and not yet released
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        Message parsed;
        if (!ReadMessage(line, parsed)) continue;
        const bool request = parsed.request;
        const std::string& object = parsed.object;
        const std::string& message = parsed.name;
        const std::string& arguments = parsed.arguments;
        if (request && message == "attach") {
            attached[object] = FirstObject(arguments);
            if (held.count(attached[object])) record.breaches.push_back(line);
        } else if (request && message == "frame") {
            asked[object] = FirstObject(arguments);
        } else if (request && message == "commit") {
            if (awaited.count(object)) record.breaches.push_back(line);
            awaited.erase(object);
            if (asked.count(object)) awaited[object] = asked[object];
            asked.erase(object);
            const auto buffer = attached.find(object);
            if (buffer != attached.end() && !buffer->second.empty()) {
                held.insert(buffer->second);
                ++record.commits[object];
            }
            attached.erase(object);
        } else if (request && message == "destroy") {
            // A surface gone waits for nothing; a buffer gone may come back
            // under its number as a new one.
            attached.erase(object);
            asked.erase(object);
            awaited.erase(object);
            held.erase(object);
        } else if (!request && message == "done") {
            for (auto it = awaited.begin(); it != awaited.end(); ++it)
                if (it->second == object) {
                    awaited.erase(it);
                    break;
                }
        } else if (!request && message == "release") {
            held.erase(object);
        }
    }
    return record;
}
