/*
 * Parses a program's arguments against a table of option rows and prints usage and help from that
 * same table. ParseOptions matches each word to a row, checks its value and collects the results
 * in order; FindOption and the two setting functions then read that list. ProgramTableWith adds
 * the saver's settings to a program's own rows, so parsing, help and error messages share one set
 * of limits.
 */
#include "saver/logic/options.h"

#include "saver/logic/settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool ParseWhole(const char* text, long long& value)
{
    const char* digits = text[0] == '-' ? text + 1 : text;
    // A lone minus, a plus sign or a leading blank fails here, although strtoll would quietly
    // accept them or return 0.
    if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
    // A number too long for long long comes back as the nearest limit, so it stays huge for
    // ReadValue's range check instead of wrapping to a small one.
    value = std::strtoll(text, nullptr, 10);
    return true;
}

namespace {

// "--name", or "-name" as X programs spell it.
const OptionRow* FindRow(const std::vector<OptionRow>& table, const char* word)
{
    // A word with one dash is compared with the name less its first dash: "-speed" matches
    // "--speed" from its second character.
    const bool oneDash = word[0] == '-' && word[1] != '-';
    for (const OptionRow& row : table)
        if (std::strcmp(word, row.name) == 0 || (oneDash && std::strcmp(word, row.name + 1) == 0)) return &row;
    return nullptr;
}

// The range the messages and --help name: a setting's own, else the row's;
// with the values a setting's row takes below the setting's minimum, and
// what they count as (Size: "6 to 100 (0 to 5 count as 6)").
std::string RangeText(const OptionRow& row)
{
    const long long minimum = row.setting ? row.setting->minimum : row.minimum;
    const long long maximum = row.setting ? row.setting->maximum : row.maximum;
    std::string text = std::to_string(minimum) + " to " + std::to_string(maximum);
    if (row.setting && row.minimum < minimum)
        text += " (" + std::to_string(row.minimum) + " to " + std::to_string(minimum - 1) + " count as " +
                std::to_string(minimum) + ")";
    return text;
}

bool ReadValue(const OptionRow& row, const char* text, OptionValue& value, std::string& error)
{
    const std::string name = row.name;
    value.text = text;
    if (row.kind == OptionKind::Text) {
        if (text[0] != '\0') return true;
        error = name + " needs a value, not an empty one";
        return false;
    }
    if (!ParseWhole(text, value.number)) {
        error = name + " wants a whole number, not '" + text + "'";
        return false;
    }
    // The row's limits decide, not the setting's: a Size of 3 passes here and is raised to 6 in
    // OverrideSettings, while -1 is refused.
    if (value.number < row.minimum || value.number > row.maximum) {
        error = name + " must be from " + RangeText(row) + ", not " + text;
        return false;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const argv[], const std::vector<OptionRow>& table,
                  std::vector<OptionValue>& values, std::string& error)
{
    // After a failure the list still holds the options read before the bad one, so use it only
    // when the result is true.
    values.clear();
    for (int i = 1; i < argc; ++i) {
        const OptionRow* row = FindRow(table, argv[i]);
        if (!row) {
            error = std::string("unknown argument '") + argv[i] + "' (see --help)";
            return false;
        }
        // The value points at its row inside table, so the table must outlive the values and not
        // be resized meanwhile.
        OptionValue value{row, 0, {}};
        if (row->kind != OptionKind::Flag) {
            if (i + 1 >= argc) {
                error = std::string(row->name) + " needs a value";
                return false;
            }
            // The next word is the value whatever it looks like, which lets "-5" reach the range
            // check; "--speed --help" fails as not a whole number.
            if (!ReadValue(*row, argv[++i], value, error)) return false;
        }
        values.push_back(value);
    }
    return true;
}

const OptionValue* FindOption(const std::vector<OptionValue>& values, const char* name)
{
    // The scan runs to the end, so the last of a repeated option wins.
    const OptionValue* found = nullptr;
    for (const OptionValue& value : values)
        if (std::strcmp(value.row->name, name) == 0) found = &value;
    return found;
}

std::string OptionUsage(const std::vector<OptionRow>& table)
{
    std::string usage;
    for (const OptionRow& row : table) {
        if (!usage.empty()) usage += ' ';
        usage += std::string("[") + row.name;
        if (row.kind != OptionKind::Flag) usage += std::string(" ") + (row.placeholder ? row.placeholder : "V");
        usage += ']';
    }
    return usage;
}

std::string OptionHelp(const std::vector<OptionRow>& table)
{
    std::string help;
    for (const OptionRow& row : table) {
        std::string spelling = std::string("  ") + row.name;
        if (row.kind != OptionKind::Flag) spelling += std::string(" ") + (row.placeholder ? row.placeholder : "V");
        // Meanings start in column 20, or two spaces after a longer spelling: "  --speed V" is
        // padded from 11 characters to 20.
        spelling.resize(std::max<std::size_t>(spelling.size() + 2, 20), ' ');
        std::string meaning = row.setting ? row.setting->meaning : row.meaning ? row.meaning : "";
        if (row.kind == OptionKind::Whole) meaning += ", " + RangeText(row);
        if (row.setting) meaning += "; default " + std::to_string(row.setting->defaultValue);
        help += spelling + meaning + "\n";
    }
    return help;
}

namespace {

// One row per setting of the settings table.
std::vector<OptionRow> SettingOptions()
{
    std::vector<OptionRow> table;
    // The lower limit is 0 rather than the setting's minimum, so smaller values are accepted and
    // clamped later.
    for (const SettingInfo& setting : g_settings)
        table.push_back(OptionRow{setting.option, OptionKind::Whole, 0, setting.maximum, "V", nullptr, &setting});
    return table;
}

}  // namespace

std::vector<OptionRow> ProgramTableWith(std::vector<OptionRow> own)
{
    // FindRow takes the first match, so a program's own row hides a setting of the same name.
    for (const OptionRow& setting : SettingOptions()) own.push_back(setting);
    own.push_back({"--help", OptionKind::Flag, 0, 0, nullptr, "print these lines and exit"});
    own.push_back({"--version", OptionKind::Flag, 0, 0, nullptr, "print the version and exit"});
    return own;
}

void ApplySettingOptions(const std::vector<OptionValue>& values)
{
    // Resetting first keeps earlier values from showing through; OverrideSettings alone leaves
    // unnamed settings as they stand.
    ResetSettings();
    OverrideSettings(values);
}

void OverrideSettings(const std::vector<OptionValue>& values)
{
    // The cast to int relies on ParseOptions having already held the number between 0 and the
    // setting's maximum.
    for (const SettingInfo& setting : g_settings)
        if (const OptionValue* value = FindOption(values, setting.option))
            *setting.value = ClampSetting(setting, static_cast<int>(value->number));
}
