#include "program_options.h"

#include "animation.h"
#include "program_opening.h"

#include <cstdlib>

namespace {

// One side of the geometry: digits only, from 1 to kMaxFrameSide. Too many
// digits saturate to the largest value, which the range refuses.
bool ParseSide(const std::string& digits, int& side)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (value < 1 || value > kMaxFrameSide) return false;
    side = static_cast<int>(value);
    return true;
}

// WIDTHxHEIGHT as X writes it (x or X between them); no position.
bool ParseGeometry(const std::string& text, int& width, int& height, std::string& error)
{
    const std::size_t by = text.find_first_of("xX");
    int w = 0, h = 0;
    if (by == std::string::npos || !ParseSide(text.substr(0, by), w) || !ParseSide(text.substr(by + 1), h)) {
        error = "--geometry wants WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxFrameSide) + ", not '" + text +
                "'";
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

const std::vector<OptionRow>& ProgramTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--root", OptionKind::Flag, 0, 0, nullptr, "draw on the root window"},
        {"--window-id", OptionKind::Text, 0, 0, "ID", "draw on this window, in decimal or 0x-hex"},
        {"--geometry", OptionKind::Text, 0, 0, "WxH",
         "the size of its own window, each side from 1 to 16384; default 1280x720"},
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
    if (const OptionValue* geometry = FindOption(values, "--geometry"))
        if (!ParseGeometry(geometry->text, options.width, options.height, error)) return false;
    options.seed = GivenSeed(values);
    options.frames = GivenFrames(values);
    return true;
}
