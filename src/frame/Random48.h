// The game's random source: a 48-bit linear-congruential generator of the srand48 family.
#pragma once
#include <cstdint>
#include <optional>

// Same sequence as the C library's srand48/lrand48, kept here so every platform draws alike.
void do_srand48(long seed);
// Next value in [0, 2^31).
long do_lrand48();
// A random index below n: a draw modulo n; 0 when n <= 0.
int RandomIndex(int n);

namespace Random48 {
// A seed that start-up uses instead of the clock-based one (--seed, tests); empty for none.
void SetFixedSeed(std::optional<long> seed);
std::optional<long> FixedSeed();
}  // namespace Random48
