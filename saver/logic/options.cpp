#include "options.h"

#include "settings.h"

#include <cstdlib>
#include <cstring>

namespace {

// Only an optional minus and digits: no blanks, plus signs or fractions.
// Numbers too long for 64 bits saturate, so the range check rejects them.
bool ParseWhole(const char* text, long long& value)
{
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
    value = std::strtoll(text, nullptr, 10);
    return true;
}

const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const char* word)
{
    for (const OptionSpec& spec : specs)
        if (std::strcmp(word, spec.name) == 0 || (spec.alias && std::strcmp(word, spec.alias) == 0)) return &spec;
    return nullptr;
}

bool ReadValue(const OptionSpec& spec, const char* text, OptionValue& value, std::string& error)
{
    const std::string name = spec.name;
    value.text = text;
    if (spec.kind == OptionKind::Text) {
        if (text[0] != '\0') return true;
        error = name + " needs a value, not an empty one";
        return false;
    }
    if (!ParseWhole(text, value.number)) {
        error = name + " wants a whole number, not '" + text + "'";
        return false;
    }
    if (value.number < spec.minimum || value.number > spec.maximum) {
        error = name + " must be from " + std::to_string(spec.minimum) + " to " + std::to_string(spec.maximum) +
                ", not " + text;
        return false;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const argv[], const std::vector<OptionSpec>& specs,
                  std::vector<OptionValue>& values, std::string& error)
{
    values.clear();
    for (int i = 1; i < argc; ++i) {
        const OptionSpec* spec = FindSpec(specs, argv[i]);
        if (!spec) {
            error = std::string("unknown argument '") + argv[i] + "'";
            return false;
        }
        OptionValue value{spec, 0, {}};
        if (spec->kind != OptionKind::Flag) {
            if (i + 1 >= argc) {
                error = std::string(spec->name) + " needs a value";
                return false;
            }
            if (!ReadValue(*spec, argv[++i], value, error)) return false;
        }
        values.push_back(value);
    }
    return true;
}

const OptionValue* FindOption(const std::vector<OptionValue>& values, const char* name)
{
    const OptionValue* found = nullptr;
    for (const OptionValue& value : values)
        if (std::strcmp(value.spec->name, name) == 0) found = &value;
    return found;
}

std::string OptionUsage(const std::vector<OptionSpec>& specs)
{
    std::string usage;
    for (const OptionSpec& spec : specs) {
        if (!usage.empty()) usage += ' ';
        usage += std::string("[") + spec.name;
        if (spec.kind != OptionKind::Flag) usage += std::string(" ") + (spec.placeholder ? spec.placeholder : "V");
        usage += ']';
    }
    return usage;
}

std::vector<OptionSpec> SettingOptions()
{
    std::vector<OptionSpec> specs;
    for (const SettingInfo& setting : g_settings)
        specs.push_back(OptionSpec{setting.option, OptionKind::Whole, 0, setting.maximum, "V"});
    return specs;
}

void ApplySettingOptions(const std::vector<OptionValue>& values)
{
    ResetSettings();
    for (const SettingInfo& setting : g_settings)
        if (const OptionValue* value = FindOption(values, setting.option))
            *setting.value = ClampSetting(setting, static_cast<int>(value->number));
}
