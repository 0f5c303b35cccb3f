// Fuzz target for the command-line parser: any bytes, terminated, must parse
// without reading past the end, and the result must not depend on the case
// of letters or on a leading separator.
#include "saver/host/command_line.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

static bool Same(const CommandLine& a, const CommandLine& b)
{
    return a.mode == b.mode && a.hasHandle == b.hasHandle && a.handle == b.handle;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CommandLine parsed = ParseCommandLine(text.c_str());

    if (!parsed.hasHandle && parsed.handle != 0) std::abort();
    if (parsed.hasHandle && parsed.mode != SaverMode::Preview && parsed.mode != SaverMode::Configure)
        std::abort();

    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!Same(parsed, ParseCommandLine(upper.c_str()))) std::abort();

    if (!Same(parsed, ParseCommandLine(("/" + text).c_str()))) std::abort();
    return 0;
}
