/*
 * Takes the idle delay from the settings text and forces it into 1 to 86400 seconds, so 0 becomes
 * 1.
 */
#include "posix/idle_delay.h"

#include "saver/logic/carried_settings.h"
#include "saver/logic/profile_text.h"

const char kDelayKey[] = "Corvaplexine_Delay";

int DelayFromFile(const std::string& text)
{
    const int stored = static_cast<int>(ProfileNumber(text, kWindowsSection, kDelayKey, kDefaultDelay));
    if (stored < kShortestDelay) return kShortestDelay;
    if (stored > kLongestDelay) return kLongestDelay;
    return stored;
}
