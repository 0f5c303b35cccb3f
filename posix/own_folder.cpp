/*
 * Locates neighbouring programs through the link /proc/self/exe.
 */
#include "posix/own_folder.h"

#include <unistd.h>

std::string OwnFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    // readlink writes no terminating null, so the length it returned bounds the string.
    const std::string own(path, static_cast<std::size_t>(length));
    return own.substr(0, own.rfind('/'));
}

std::string ProgramBeside(const std::string& name)
{
    const std::string folder = OwnFolder();
    return folder.empty() ? name : folder + "/" + name;
}
