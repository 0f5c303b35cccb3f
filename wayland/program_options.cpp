#include "program_options.h"

#include "program_opening.h"

const std::vector<OptionRow>& ProgramTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--window", OptionKind::Flag},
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
