#include "frame_options.h"

#include "animation.h"

namespace {

// The tool's options and the settings; the three that the tool cannot do
// without come first. Parsed values point into this table.
const std::vector<OptionRow>& FrameTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--width", OptionKind::Whole, 1, kMaxFrameSide, "W"},
        {"--height", OptionKind::Whole, 1, kMaxFrameSide, "H"},
        {"--output", OptionKind::Text, 0, 0, "FILE"},
        {"--frames", OptionKind::Whole, 0, 1000000000, "N"},
        {"--seed", OptionKind::Whole, 0, 4294967295LL, "S"},
        {"--animate", OptionKind::Whole, 1, 100, "FPS"},
    });
    return table;
}

const char* const kRequired[] = {"--width", "--height", "--output"};

}  // namespace

std::string FrameUsage()
{
    std::vector<OptionRow> optional = FrameTable();
    optional.erase(optional.begin(), optional.begin() + 3);
    return "usage: corvaplexine-frame --width W --height H --output FILE " + OptionUsage(optional);
}

bool ParseFrameOptions(int argc, const char* const argv[], FrameOptions& options, std::string& error)
{
    options = FrameOptions{};
    std::vector<OptionValue>& values = options.values;
    if (!ParseOptions(argc, argv, FrameTable(), values, error)) return false;
    options.help = FindOption(values, "--help") != nullptr;
    options.version = FindOption(values, "--version") != nullptr;
    if (options.help || options.version) return true;
    for (const char* name : kRequired) {
        if (!FindOption(values, name)) {
            error = std::string("missing ") + name + " (" + FrameUsage() + ")";
            return false;
        }
    }
    options.width = static_cast<int>(FindOption(values, "--width")->number);
    options.height = static_cast<int>(FindOption(values, "--height")->number);
    options.output = FindOption(values, "--output")->text;
    if (const OptionValue* frames = FindOption(values, "--frames")) options.frames = static_cast<int>(frames->number);
    if (const OptionValue* seed = FindOption(values, "--seed")) options.seed = static_cast<unsigned>(seed->number);
    if (const OptionValue* rate = FindOption(values, "--animate"))
        options.framesPerSecond = static_cast<int>(rate->number);
    return true;
}
