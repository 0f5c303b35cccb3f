/*
 * Starts Xvfb as a child process and learns its display through a pipe: the child gets the write
 * end as -displayfd, and the constructor blocks in ReadDisplayNumber on the other end. pid_ and
 * name_ are set separately, so a server that started but sent no complete number has an empty name
 * and is still stopped by the destructor.
 */
#include "tests/x11/x_server.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The server writes its display number and a newline once it listens.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        // The limit of 60 seconds applies to each byte, not to the whole number.
        if (poll(&p, 1, 60000) <= 0) return "";
        char c;
        if (read(fd, &c, 1) != 1) return "";
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, const std::vector<std::string>& extra, int depth)
{
    int channel[2];
    if (pipe(channel) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0", screen,
                                     "-nolisten", "tcp", "-noreset", "-br"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, a server that exited early would not end the read, only
    // the timeout would.
    close(channel[1]);
    if (failed != 0) {
        pid_ = -1;
        close(channel[0]);
        return;
    }
    const std::string number = ReadDisplayNumber(channel[0]);
    close(channel[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    // With a pid of -1, kill would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    waitpid(pid_, &status, 0);
}
