// The cloth's random source: the Windows C runtime's sequence on every
// platform, so that one seed gives one cloth everywhere.
#include "mesh/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(unsigned seed, int count)
{
    SeedRandom(seed);
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(NextRandom());
    return drawn;
}

// The runtime's well-known opening after srand(1); seeding again restarts the
// sequence. The Windows tests compare longer runs with the runtime's rand.
TEST(RandomTest, FollowsTheWindowsRuntimeSequence)
{
    EXPECT_EQ(Draw(1, 10), (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
    EXPECT_EQ(Draw(12345, 1000), Draw(12345, 1000));
    EXPECT_EQ(g_random, &NextRandom) << "the cloth draws from this generator unless a test scripts it";
}

}  // namespace
