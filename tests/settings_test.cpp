// Clamping of loaded settings and the parameters derived from them.
#include "tests/support/globals_fixture.h"

#include <stdexcept>
#include <string>

namespace {

using SettingsTest = GlobalsTest;

// Finds the row by its key, so the clamping cases don't depend on the table's order. The reference
// is to the row in g_settings itself, not a copy.
const SettingInfo& Setting(const char* key)
{
    for (const SettingInfo& s : g_settings)
        if (std::string(s.key) == key) return s;
    // An unknown key throws, which fails the test at once instead of checking a wrong row.
    throw std::runtime_error(key);
}

TEST_F(SettingsTest, OutOfRangeValuesAreClampedSilently)
{
    struct Case {
        const char* key;
        int stored, loaded;
    };
    const Case cases[] = {{"Corvaplexine_Size", 3, 6},    {"Corvaplexine_Size", 0, 6},
                          {"Corvaplexine_Size", -5, 6},   {"Corvaplexine_Size", 250, 100},
                          {"Corvaplexine_Size", 6, 6},    {"Corvaplexine_Speed", -1, 0},
                          {"Corvaplexine_Roll", 101, 100}, {"Corvaplexine_Line", 0, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(ClampSetting(Setting(k.key), k.stored), k.loaded) << k.key << " " << k.stored;
}

TEST_F(SettingsTest, DefaultsAreTheStoreDefaults)
{
    // -7 is outside every setting's range and no default, so a setting that the reset skips shows
    // up. The fixture puts the old values back.
    g_speed = g_color = g_size = g_line = g_roll = -7;
    ResetSettings();
    EXPECT_EQ(g_speed, 50);
    EXPECT_EQ(g_color, 50);
    EXPECT_EQ(g_size, 6);
    EXPECT_EQ(g_line, 50);
    EXPECT_EQ(g_roll, 10);
}

// Every user of the table (the store, the dialog, the options) reads these
// rows; a row out of place would store one setting under another's key.
TEST_F(SettingsTest, TableRowsBindEachSettingToItsKeyOptionRangeAndControl)
{
    struct Row {
        const char* key;
        const char* option;
        int* value;
        int defaultValue, minimum, maximum, controlId;
    };
    // Rows are matched by index, so their order is part of the check; the control ids don't follow
    // it.
    const Row rows[kSettingCount] = {
        {"Corvaplexine_Speed", "--speed", &g_speed, 50, 0, 100, 1000},
        {"Corvaplexine_Color", "--color", &g_color, 50, 0, 100, 1003},
        {"Corvaplexine_Size", "--size", &g_size, 6, 6, 100, 1001},
        {"Corvaplexine_Line", "--line", &g_line, 50, 0, 100, 1004},
        {"Corvaplexine_Roll", "--roll", &g_roll, 10, 0, 100, 1005},
    };
    for (int i = 0; i < kSettingCount; ++i) {
        SCOPED_TRACE(rows[i].key);
        const SettingInfo& s = g_settings[i];
        EXPECT_STREQ(s.key, rows[i].key);
        EXPECT_STREQ(s.option, rows[i].option);
        // Compares addresses, not values: speed, color and line share the default 50, so swapped
        // pointers could pass a comparison of values.
        EXPECT_EQ(s.value, rows[i].value);
        EXPECT_EQ(s.defaultValue, rows[i].defaultValue);
        EXPECT_EQ(s.minimum, rows[i].minimum);
        EXPECT_EQ(s.maximum, rows[i].maximum);
        EXPECT_EQ(s.controlId, rows[i].controlId);
    }
}

TEST_F(SettingsTest, DerivedParameters)
{
    struct Case {
        const char* what;
        int speed, color, size, line, roll, width;
        double stiffness, depthStiffness, hueSpan, rollStep, cellSize;
    };
    // Stiffness grows tenfold for each 50 steps of speed, and depth stiffness likewise with color:
    // 0, 50 and 100 give 0.0001, 0.001 and 0.01. The hue span is line * 1024 / 100 cut to a whole
    // number, so 33 gives 337, not 337.92. The cell size is width / size, with its fraction kept.
    const Case cases[] = {
        {"defaults", 50, 50, 6, 50, 10, 1920, 0.001, 0.001, 512, 0.01, 320},
        {"Line 33 drops the remainder", 50, 50, 6, 33, 10, 1920, 0.001, 0.001, 337, 0.01, 320},
        {"Line 1", 50, 50, 6, 1, 10, 1920, 0.001, 0.001, 10, 0.01, 320},
        {"lowest", 0, 0, 6, 0, 0, 1920, 0.0001, 0.0001, 0, 0, 320},
        {"highest", 100, 100, 100, 100, 100, 1920, 0.01, 0.01, 1024, 0.1, 19.2},
        {"speed and colour apart", 0, 100, 6, 50, 10, 800, 0.0001, 0.01, 512, 0.01, 800.0 / 6},
        {"cell size is not rounded", 50, 50, 6, 50, 10, 1366, 0.001, 0.001, 512, 0.01, 227.66666666666666},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        g_speed = k.speed;
        g_color = k.color;
        g_size = k.size;
        g_line = k.line;
        g_roll = k.roll;
        DeriveParameters(k.width);
        EXPECT_DOUBLE_EQ(g_stiffness, k.stiffness);
        EXPECT_DOUBLE_EQ(g_depthStiffness, k.depthStiffness);
        // Compared exactly, since the span is a whole number; the others allow for floating-point
        // rounding.
        EXPECT_EQ(g_hueSpan, k.hueSpan);
        EXPECT_DOUBLE_EQ(g_rollStep, k.rollStep);
        EXPECT_DOUBLE_EQ(g_cellSize, k.cellSize);
    }
}

}  // namespace
