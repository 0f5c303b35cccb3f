/*
 * Passes the frame tool's own option rows to ProgramTableWith and turns parsed values into
 * FrameOptions. The names in kRequired are also the first three rows given in FrameTable, and
 * FrameUsage writes them out by hand, so a change to the required options touches all three
 * places.
 */
#include "tools/frame_options.h"

#include "saver/logic/animation.h"
#include "saver/logic/program_opening.h"

namespace {

const char* const kRequired[] = {"--width", "--height", "--output"};

}  // namespace

// The three that the tool cannot do without come first.
const std::vector<OptionRow>& FrameTable()
{
    // Static, so that pointers into the rows stay valid after the call.
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--width", OptionKind::Whole, 1, kMaxFrameSide, "W", "the picture's width in pixels"},
        {"--height", OptionKind::Whole, 1, kMaxFrameSide, "H", "the picture's height in pixels"},
        {"--output", OptionKind::Text, 0, 0, "FILE", "the PNG file to write, or the WebP file with --animate"},
        kFramesRow,
        kSeedRow,
        {"--animate", OptionKind::Whole, 1, 100, "FPS",
         "write every frame as an animated WebP shown at FPS frames a second"},
    });
    return table;
}

std::string FrameUsage()
{
    std::vector<OptionRow> optional = FrameTable();
    // Drops the required rows from the copy, since the text below already spells them out.
    optional.erase(optional.begin(), optional.begin() + 3);
    return "usage: corvaplexine-frame --width W --height H --output FILE " + OptionUsage(optional);
}

bool ReadFrameOptions(const std::vector<OptionValue>& values, FrameOptions& options, std::string& error)
{
    options = FrameOptions{};
    // Must come before the reads below, which dereference FindOption's result untested. On failure
    // options holds its defaults, and error names the first missing option in the order of
    // kRequired.
    for (const char* name : kRequired) {
        if (!FindOption(values, name)) {
            error = std::string("missing ") + name + " (" + FrameUsage() + ")";
            return false;
        }
    }
    options.width = static_cast<int>(FindOption(values, "--width")->number);
    options.height = static_cast<int>(FindOption(values, "--height")->number);
    options.output = FindOption(values, "--output")->text;
    options.frames = GivenFrames(values).value_or(0);
    options.seed = GivenSeed(values);
    if (const OptionValue* rate = FindOption(values, "--animate"))
        options.framesPerSecond = static_cast<int>(rate->number);
    return true;
}
