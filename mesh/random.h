// The cloth's one random source: integers 0 .. 32767 from a linear
// congruential generator with the Windows C runtime's constants, so that one
// seed gives one cloth on every platform, the browser included.
#pragma once

// Source of the random integers 0..32767 that the cloth draws; NextRandom
// unless a test scripts it.
extern int (*g_random)();

// Restarts the sequence behind NextRandom at this seed.
void SeedRandom(unsigned seed);

// The next integer of the sequence, 0 .. 32767.
int NextRandom();
