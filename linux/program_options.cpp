/*
 * Turns the command line into a ProgramOptions. ParseOptions reads the arguments against one
 * static table and fills options.values; the named fields are then picked out of that list, so a
 * field whose option is absent keeps its default. Geometry alone needs a second parse, through
 * Xlib. The usage line is built from the same table.
 */
#include "program_options.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const unsigned kMaxSide = 16384;

// Parsed values point into this table.
const std::vector<OptionRow>& ProgramTable()
{
    static const std::vector<OptionRow> table = ProgramTableWith({
        {"--root", OptionKind::Flag, 0, 0, nullptr, "-root"},
        {"--window-id", OptionKind::Text, 0, 0, "ID", "-window-id"},
        {"--geometry", OptionKind::Text, 0, 0, "WxH"},
        {"--seed", OptionKind::Whole, 0, 4294967295LL, "N"},
        {"--frames", OptionKind::Whole, 0, 1000000000, "N"},
    });
    return table;
}

// WIDTHxHEIGHT as X writes it, each from 1 to kMaxSide; no position.
bool ParseGeometry(const std::string& text, int& width, int& height, std::string& error)
{
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
    const int given = XParseGeometry(text.c_str(), &x, &y, &w, &h);
    // The mask must match exactly: 640x480+10+10 also sets the position bits and is refused, and
    // 640 alone lacks HeightValue. The upper limit also keeps both casts to int in range.
    if (given != (WidthValue | HeightValue) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "--geometry wants WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxSide) + ", not '" + text + "'";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool ParseProgramOptions(int argc, const char* const argv[], ProgramOptions& options, std::string& error)
{
    // Clears what an earlier parse left; after a failure below, options may be partly filled.
    options = ProgramOptions{};
    std::vector<OptionValue>& values = options.values;
    if (!ParseOptions(argc, argv, ProgramTable(), values, error)) return false;
    options.help = FindOption(values, "--help") != nullptr;
    options.version = FindOption(values, "--version") != nullptr;
    options.root = FindOption(values, "--root") != nullptr;
    if (const OptionValue* id = FindOption(values, "--window-id")) options.windowId = id->text;
    if (const OptionValue* geometry = FindOption(values, "--geometry"))
        if (!ParseGeometry(geometry->text, options.width, options.height, error)) return false;
    // The row's upper bound, 4294967295, still fits a 32-bit unsigned.
    if (const OptionValue* seed = FindOption(values, "--seed")) options.seed = static_cast<unsigned>(seed->number);
    if (const OptionValue* frames = FindOption(values, "--frames")) options.frames = static_cast<int>(frames->number);
    return true;
}

std::string ProgramUsage()
{
    return "usage: corvaplexine " + OptionUsage(ProgramTable());
}
