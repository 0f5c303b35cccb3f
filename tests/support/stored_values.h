// What a key of the settings file may hold, where in the file it counts, and
// what the Windows saver loads it as: the Windows store's tests check these
// against the system's profile functions, and the portable reader's tests
// against that reader, so that the Linux programs read a file as the
// Windows saver does.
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
// past 32 bits wraps, to 1215752191 or to 10, and is clamped like any other.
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
        {"4294967306", 10, 10},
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

// The ASCII text in UTF-16, little-endian unless bigEndian, without a
// byte-order mark.
inline std::string Utf16(const std::string& text, bool bigEndian = false)
{
    std::string bytes;
    for (char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

struct FileLayoutCase {
    const char* what;
    std::string file;
    int speed;  // what Corvaplexine_Speed loads as; -1: its default
};

// Where in a file the key counts: names match without regard to case or
// blanks, and only the first section of the name and its first such key
// count. A file that begins with a UTF-16 byte-order mark is UTF-16, either
// way round, whatever follows; without the mark it is 8-bit text.
inline const std::vector<FileLayoutCase>& FileLayoutCases()
{
    const std::string section = "[Corvaplexine_001]\r\n";
    static const std::vector<FileLayoutCase> cases = {
        {"an empty file", "", -1},
        {"no profile file at all", "not a profile file at all\n\x01\x02", -1},
        {"names in another case, with blanks", "[ corvaplexine_001 ]\nCORVAPLEXINE_SPEED = 11\n", 11},
        {"the key twice", "[Corvaplexine_001]\nCorvaplexine_Speed=1\nCorvaplexine_Speed=2\n", 1},
        {"the key in another section", "[Other]\nCorvaplexine_Speed=5\n[Corvaplexine_001]\nx=1\n", -1},
        {"the section twice", "[Corvaplexine_001]\nx=1\n[Corvaplexine_001]\nCorvaplexine_Speed=6\n", -1},
        {"the key after the section", "[Corvaplexine_001]\n[Other]\nCorvaplexine_Speed=6\n", -1},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF[Corvaplexine_001]\nCorvaplexine_Speed=8\n", 8},
        {"the key in a comment", "[Corvaplexine_001]\n;Corvaplexine_Speed=9\n", -1},
        {"the section unclosed", "[Corvaplexine_001\nCorvaplexine_Speed=10\n", -1},
        {"the key without a value", "[Corvaplexine_001]\nCorvaplexine_Speed\n", -1},
        {"text after the section", "[Corvaplexine_001]x\r\nCorvaplexine_Speed=12\r\n", 12},
        {"the key before any section", "Corvaplexine_Speed=13\n[Corvaplexine_001]\n", -1},
        {"no line end at the end", "[Corvaplexine_001]\r\nCorvaplexine_Speed=14", 14},
        {"UTF-16, little-endian, with its mark", "\xFF\xFE" + Utf16(section + "Corvaplexine_Speed=15\r\n"), 15},
        {"UTF-16, big-endian, with its mark", "\xFE\xFF" + Utf16(section + "Corvaplexine_Speed=16\r\n", true), 16},
        {"UTF-16 without a mark", Utf16(section + "Corvaplexine_Speed=17\r\n"), -1},
        {"a mark, then 8-bit text", "\xFF\xFE" + section + "Corvaplexine_Speed=18\r\n", -1},
        {"UTF-16 of an odd length", "\xFF\xFE" + Utf16(section + "Corvaplexine_Speed=19\r\n") + "7", 19},
        {"UTF-16 with a character outside ASCII, whose low byte is a letter of the key",
         "\xFF\xFE" + Utf16(section + "Corvaplexine_") + std::string("S\x01", 2) + Utf16("peed=20\r\n"), -1},
        {"UTF-16 with a comment outside ASCII and an empty character",
         "\xFF\xFE" + Utf16(";") + std::string("\xE9\0\r\0\n\0\0\0", 8) + Utf16("\r\n" + section) +
             Utf16("Corvaplexine_Speed=21\r\n"),
         21},
    };
    return cases;
}

// Loads each file of the table through load, and checks the speed it gives.
// The speed is spoiled before each load, so that a load that leaves it alone
// shows.
inline void ExpectEachFileLayoutLoads(const std::function<void(const std::string& file)>& load)
{
    for (const FileLayoutCase& c : FileLayoutCases()) {
        g_speed = -99;
        load(c.file);
        EXPECT_EQ(g_speed, c.speed == -1 ? 50 : c.speed) << c.what;
    }
}
