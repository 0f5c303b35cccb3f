#include "mesh/random.h"

#include <cstdint>

int (*g_random)() = NextRandom;

static std::uint32_t g_randomState = 1;  // the generator's state; SeedRandom writes it

void SeedRandom(unsigned seed)
{
    g_randomState = seed;
}

// state = state * 214013 + 2531011 (mod 2^32); the result is bits 16 to 30.
int NextRandom()
{
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7fff);
}
