/*
 * Builds the option table once and turns values parsed with it into a ProgramOptions, reading the
 * geometry here and leaving the window id as text.
 */
#include "x11/program_options.h"

#include "saver/logic/program_opening.h"

const std::vector<OptionRow>& ProgramTable()
{
    // A static local, so the returned reference and the values that point into the rows stay valid
    // for the whole run.
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--root", OptionKind::Flag, 0, 0, nullptr, "draw on the root window"},
        {"--window-id", OptionKind::Text, 0, 0, "ID", "draw on this window, in decimal or 0x-hex"},
        {"--geometry", OptionKind::Text, 0, 0, "WxH+X+Y",
         "the size of its own window, each side from 1 to 16384, and where it goes; default 1280x720"},
        kSeedRow,
        kFramesRow,
    });
    return table;
}

bool ReadProgramOptions(const std::vector<OptionValue>& values, ProgramOptions& options, std::string& error)
{
    options = ProgramOptions{};
    options.root = FindOption(values, "--root") != nullptr;
    if (const OptionValue* id = FindOption(values, "--window-id")) options.windowId = id->text;
    // A bad geometry leaves options partly filled: root and windowId are set, seed and frames
    // still empty.
    if (const OptionValue* geometry = FindOption(values, "--geometry"))
        if (!ParseGeometry(geometry->text, options.geometry, error)) return false;
    options.seed = GivenSeed(values);
    options.frames = GivenFrames(values);
    return true;
}
