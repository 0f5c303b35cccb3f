// What a key of the settings file may hold, and what the Windows saver
// loads it as: the Windows store's tests check these against the system's
// profile functions, and the portable reader's tests against that reader,
// so that the Linux programs read a file as the Windows saver does.
#pragma once

#include "saver/logic/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct StoredValueCase {
    const char* stored;  // the value after "key=", as the file has it
    int loaded;          // what a setting of range 0 .. 100 loads as; -1: its default
    int loadedSize;      // what Size, of range 6 .. 100, loads as
};

// An empty value counts as absent (the default); text reads as 0; a number
// past 32 bits wraps, here to 1215752191, and is clamped like any other.
// Blanks and one pair of quotes around the value go; the number ends at the
// first character that is not one of its digits; 0x, 0o and 0b give
// hexadecimal, octal and binary.
inline const std::vector<StoredValueCase>& StoredValueCases()
{
    static const std::vector<StoredValueCase> cases = {
        {"3", 3, 6},           {"0", 0, 6},       {"-5", 0, 6},         {"250", 100, 100},
        {"", -1, 6},           {"text", 0, 6},    {"99999999999", 100, 100},
        {"100", 100, 100},     {"6", 6, 6},       {"42", 42, 42},
        {" 42 ", 42, 42},      {"\"17\"", 17, 17}, {"'18'", 18, 18},    {"\"\"", -1, 6},
        {"\" 9\"", 9, 9},      {"+7", 7, 7},      {"12abc", 12, 12},    {"4 5", 4, 6},
        {"1e3", 1, 6},         {"-", 0, 6},       {"08", 8, 8},         {"0x10", 16, 16},
        {"0o10", 8, 8},        {"0b101", 5, 6},   {"  -0x2", 0, 6},     {"0x", 0, 6},
    };
    return cases;
}

// Loads a file of one setting's one key, for each setting and each stored
// value, through load, and checks that the setting has the value the
// Windows saver loads, and every other setting, which the file lacks, its
// default. Each setting is spoiled before each load, so that a load that
// leaves one alone shows.
inline void ExpectEachStoredValueLoads(const std::function<void(const std::string& file)>& load)
{
    for (const SettingInfo& setting : g_settings) {
        const bool isSize = setting.minimum == 6;
        for (const StoredValueCase& c : StoredValueCases()) {
            for (const SettingInfo& other : g_settings) *other.value = -99;
            load(std::string("[Corvaplexine_001]\r\n") + setting.key + "=" + c.stored + "\r\n");
            int expected = isSize ? c.loadedSize : c.loaded;
            if (expected == -1) expected = setting.defaultValue;
            EXPECT_EQ(*setting.value, expected) << setting.key << "=" << c.stored;
            for (const SettingInfo& other : g_settings) {
                if (&other == &setting) continue;
                EXPECT_EQ(*other.value, other.defaultValue) << other.key;
            }
        }
    }
}
