// The settings of the test data file SAVED_SETTINGS_FILE (tests/data/
// Corvaplexine): the bytes the Windows store writes into a new file for
// them, which the page in the browser also offers for download.
#pragma once

#include "saver/logic/settings.h"

#include <gtest/gtest.h>

inline void SetSavedValues()
{
    g_speed = 0;
    g_color = 100;
    g_size = 37;
    g_line = 1;
    g_roll = 9;
}

inline void ExpectSavedValues()
{
    EXPECT_EQ(g_speed, 0);
    EXPECT_EQ(g_color, 100);
    EXPECT_EQ(g_size, 37);
    EXPECT_EQ(g_line, 1);
    EXPECT_EQ(g_roll, 9);
}
