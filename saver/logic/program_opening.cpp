/*
 * Turns a command line into either an exit code or a set of values to run with. OpenProgram parses
 * first, so a bad command line ends with 2 even if it also asks for help. The values it fills are
 * then searched by GivenSeed and GivenFrames, which find something only if the table held their
 * rows.
 */
#include "saver/logic/program_opening.h"

#include "saver/logic/escape_controls.h"
#include "res/version.h"

#include <cstdio>

// The maximum is the largest 32-bit unsigned number, so GivenSeed's cast loses nothing.
const OptionRow kSeedRow{"--seed", OptionKind::Whole, 0, 4294967295LL, "S",
                         "the seed to start from, for a picture that can be repeated"};
const OptionRow kFramesRow{"--frames", OptionKind::Whole, 0, 1000000000, "N", "stop this many steps after the start"};

std::optional<int> OpenProgram(const char* program, const std::string& usage, const std::vector<OptionRow>& table,
                               int argc, const char* const argv[], std::vector<OptionValue>& values)
{
    std::string error;
    if (!ParseOptions(argc, argv, table, values, error)) return FailProgram(program, 2, error);
    // Looked for before --version, so help wins when both are given.
    if (FindOption(values, "--help")) {
        std::printf("%s\n%s", usage.c_str(), OptionHelp(table).c_str());
        return 0;
    }
    if (FindOption(values, "--version")) {
        std::printf("%s %s\n", program, CORVAPLEXINE_VERSION);
        return 0;
    }
    return std::nullopt;
}

std::string UsageLine(const char* program, const std::vector<OptionRow>& table)
{
    return std::string("usage: ") + program + " " + OptionUsage(table);
}

int FailProgram(const char* program, int code, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program, EscapeControls(message).c_str());
    return code;
}

std::optional<unsigned> GivenSeed(const std::vector<OptionValue>& values)
{
    if (const OptionValue* seed = FindOption(values, kSeedRow.name)) return static_cast<unsigned>(seed->number);
    return std::nullopt;
}

// The row's maximum of 1000000000 fits an int, so the cast keeps the number.
std::optional<int> GivenFrames(const std::vector<OptionValue>& values)
{
    if (const OptionValue* frames = FindOption(values, kFramesRow.name)) return static_cast<int>(frames->number);
    return std::nullopt;
}
