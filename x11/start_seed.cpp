/*
 * Adds a process-dependent offset to the clock's seed in wrapping unsigned arithmetic.
 */
#include "start_seed.h"

#include "animation.h"

#include <unistd.h>

unsigned ClockAndProcessSeed()
{
    return ClockSeed() + static_cast<unsigned>(getpid()) * 0x9E3779B9u;
}
