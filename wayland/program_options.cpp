/*
 * Builds the option table once, on the first call, and turns the values parsed against it into
 * ProgramOptions; the table lives until the program exits, so pointers into it stay good.
 */
#include "wayland/program_options.h"

#include "saver/logic/program_opening.h"

const std::vector<OptionRow>& ProgramTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--window", OptionKind::Flag, 0, 0, nullptr, "draw in a plain resizable window instead of every output"},
        kSeedRow,
        kFramesRow,
    });
    return table;
}

ProgramOptions ReadProgramOptions(const std::vector<OptionValue>& values)
{
    ProgramOptions options;
    options.window = FindOption(values, "--window") != nullptr;
    options.seed = GivenSeed(values);
    options.frames = GivenFrames(values);
    return options;
}
