// The cloth's portable random source draws what the Windows C runtime's rand
// draws after the same seed.
#include "mesh/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RandomTest, EqualsTheRuntimesRandAfterEverySeed)
{
    for (unsigned seed : {0u, 1u, 5u, 12345u, 2147483647u, 4294967295u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::srand(seed);
        SeedRandom(seed);
        int differences = 0;
        for (int draw = 0; draw < 10000; ++draw) differences += std::rand() != NextRandom();
        EXPECT_EQ(differences, 0);
    }
}

}  // namespace
