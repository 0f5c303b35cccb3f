// The seed of a start that is not given one. xscreensaver starts one saver
// for each screen, all at once: the clock in whole seconds alone, as the
// Windows saver takes it (there one process covers every screen), would
// give them all the same cloth. Here it is mixed with the process id.
#pragma once

// The clock in whole seconds plus the process id times 0x9E3779B9 (2^32
// over the golden ratio), modulo 2^32. The odd factor spreads nearby ids
// far apart, so that savers started a second or a few apart, with ids a
// few apart, do not meet on one seed either; and as it is odd, two ids
// differ in the seed's low bits, which the random source's draws depend on.
unsigned ClockAndProcessSeed();
