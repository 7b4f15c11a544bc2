// The two random sources: the game-state one (48-bit, srand48 family) and the visual-effects one.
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
// Both generators back to their starting states; a fixed seed stays (it is an input, like the clock).
void Reset();
// The game-state generator's state, to draw ahead and put it back (a look at a coming choice).
uint64_t GameState();
void SetGameState(uint64_t saved);
}  // namespace Random48

// Random draws for visual effects only. Kept apart from the game's source so that game state
// (and a replay with a fixed seed) does not depend on how many frames an effect lasted.
namespace VisualRandom {
void Seed(unsigned seed);
// Uniform in [0, 2^31).
long Next();
}  // namespace VisualRandom

// min + (max - min) * u with u uniform in [0, 1), drawn from VisualRandom.
float fgRangeRand(float min, float max);
