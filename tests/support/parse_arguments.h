// A command line handed to a parser as main hands it on: the arguments
// after a program name, as argc and argv.
#pragma once

#include <utility>
#include <vector>

// Calls parse(argc, argv, rest...) with argv = "program", args..., and
// returns what it returns.
template <typename Parse, typename... Rest>
auto ParseArguments(Parse parse, std::vector<const char*> args, Rest&&... rest)
{
    args.insert(args.begin(), "program");
    return parse(static_cast<int>(args.size()), args.data(), std::forward<Rest>(rest)...);
}
