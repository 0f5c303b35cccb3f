/*
 * Turns the two possible window ids and the root flag into one drawing target, without asking the
 * X server whether the window exists.
 */
#include "x11/where_to_draw.h"

#include <cstdlib>
#include <cstring>

bool ParseWindowId(const std::string& text, unsigned long& id)
{
    // A bare "0x" is too short to count as hex, so it is checked as decimal and refused for its x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Checked before strtoull, which would itself accept leading blanks and a sign.
    if (digits.empty() || std::strspn(digits.c_str(), allowed) != digits.size()) return false;
    // Too many digits saturate to the largest value, which the range refuses;
    // leading zeros, in either base, change nothing.
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (value == 0 || value > 0xFFFFFFFFull) return false;
    id = static_cast<unsigned long>(value);
    return true;
}

bool ChooseWhereToDraw(const char* windowIdOption, const char* environmentWindow, bool root, WhereToDraw& where,
                       std::string& error)
{
    where = WhereToDraw{};
    // The first id present decides: if it does not parse, the start fails and no later choice is
    // tried. An empty option text is present, so it fails too, unlike an empty variable.
    if (windowIdOption) {
        if (!ParseWindowId(windowIdOption, where.window)) {
            error = std::string("--window-id wants a window id in decimal or 0x-hex, not '") + windowIdOption + "'";
            return false;
        }
        where.target = DrawTarget::GivenWindow;
    } else if (environmentWindow && environmentWindow[0] != '\0') {
        if (!ParseWindowId(environmentWindow, where.window)) {
            error = std::string("XSCREENSAVER_WINDOW is not a window id in decimal or 0x-hex: '") +
                    environmentWindow + "'";
            return false;
        }
        where.target = DrawTarget::GivenWindow;
    } else if (root) {
        where.target = DrawTarget::RootWindow;
    }
    return true;
}
