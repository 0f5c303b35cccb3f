// A random source for g_random that hands out a script of integers, then a
// fixed value, and counts how often it was asked.
#pragma once

#include <cstddef>
#include <vector>

struct ScriptedRandom {
    std::vector<int> script;
    int afterScript = 50;  // 50 gives DisturbMesh a zero offset
    std::size_t draws = 0;
};

extern ScriptedRandom g_script;

// Resets g_script and returns the function to store in g_random.
int (*UseScript(std::vector<int> script, int afterScript = 50))();
