// A small table-driven parser for the command lines of the native programs:
// "--name value" pairs and bare flags, each also in the one-dash spelling of
// X programs ("-name value"). Each row of the table names an option, what
// value it takes and what it means. A bad command line gives one line that
// names the culprit.
#pragma once

#include <string>
#include <vector>

struct SettingInfo;

enum class OptionKind {
    Flag,   // no value: --help
    Whole,  // an optional minus and digits, within [minimum, maximum]
    Text,   // any text but the empty one
};

struct OptionRow {
    const char* name;                    // "--width"
    OptionKind kind;
    long long minimum = 0;               // Whole only
    long long maximum = 0;
    const char* placeholder = nullptr;   // what the usage shows for the value: "W", "FILE"
    const char* meaning = nullptr;       // what --help says it does; a setting's comes from its row
    const SettingInfo* setting = nullptr;  // the setting it gives, whose range and default messages name
};

struct OptionValue {
    const OptionRow* row;  // the row it matched
    long long number = 0;    // Whole: the value
    std::string text;        // the value as given; empty for a Flag
};

// Reads text that is only an optional minus and digits (no blanks, plus
// signs or fractions) into value. Numbers too long for 64 bits saturate, so
// that a range check refuses them.
bool ParseWhole(const char* text, long long& value);

// Reads argv[1..argc-1] against the table; the values come in command-line
// order. On bad input returns false and sets error to one line.
bool ParseOptions(int argc, const char* const argv[], const std::vector<OptionRow>& table,
                  std::vector<OptionValue>& values, std::string& error);

// The value given for the option named name (the last one if repeated), or
// null when there is none.
const OptionValue* FindOption(const std::vector<OptionValue>& values, const char* name);

// "[--name P] [--flag] ..." for every row, in table order.
std::string OptionUsage(const std::vector<OptionRow>& table);

// One line per row, in table order: the option, its value's placeholder and
// what it means, with a number's range and a setting's default.
std::string OptionHelp(const std::vector<OptionRow>& table);

// A native program's table: its own rows, one row per setting, each
// accepting 0 to the setting's maximum (what lies below the setting's
// minimum counts as the minimum), then --help and --version.
std::vector<OptionRow> ProgramTableWith(std::vector<OptionRow> own);

// The settings as the store loads them: every setting at its default, then
// each one given on the command line clamped into its range (a Size below 6
// becomes 6).
void ApplySettingOptions(const std::vector<OptionValue>& values);

// Each setting given on the command line, clamped into its range, over the
// settings as they stand: those of a settings file.
void OverrideSettings(const std::vector<OptionValue>& values);
