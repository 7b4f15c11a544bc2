// 48-bit linear-congruential generator: x' = (0x5DEECE66D * x + 0xB) mod 2^48.
#include "base/Random48.h"

#include <random>

namespace {
constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
constexpr uint64_t kStartState = 0x1234ABCD330EULL;
constexpr unsigned kVisualStartSeed = 0x5eed;
uint64_t state = kStartState;
std::optional<long> fixedSeed;
}  // namespace

void do_srand48(long seed) {
  // The low 32 bits of the seed fill bits 16 to 47 and 0x330E fills the rest, so seed 1 gives
  // 0x1330E.
  state = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask48;
}

long do_lrand48() {
  // The product may wrap at 64 bits, which leaves the low 48 bits correct because 2^48 divides
  // 2^64.
  state = (0x5DEECE66DULL * state + 0xB) & kMask48;
  // Dropping 17 of the 48 bits leaves the upper 31, hence a result below 2^31.
  return static_cast<long>(state >> 17);
}

int RandomIndex(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(do_lrand48() % n);
}

namespace Random48 {
void SetFixedSeed(std::optional<long> seed) { fixedSeed = seed; }
std::optional<long> FixedSeed() { return fixedSeed; }
uint64_t GameState() { return state; }
// The mask keeps the state below 2^48, which the range of the next draw relies on.
void SetGameState(uint64_t saved) { state = saved & kMask48; }
}  // namespace Random48

namespace {
std::minstd_rand& visualEngine() {
  // Created on first use, so a draw made during another file's static initialisation still finds a
  // seeded engine.
  static std::minstd_rand engine(kVisualStartSeed);
  return engine;
}
}  // namespace

namespace VisualRandom {
void Seed(unsigned seed) { visualEngine().seed(seed); }

long Next() {
  // minstd_rand yields 1 .. 2^31 - 2; shifting down by one keeps the draw inside [0, 2^31).
  return static_cast<long>(visualEngine()()) - 1;
}
}  // namespace VisualRandom

float fgRangeRand(float min, float max) {
  // Dividing in double keeps u below 1; a float could round the largest draws up to 1.
  const double u = static_cast<double>(VisualRandom::Next()) / 2147483648.0;
  return static_cast<float>(min + (max - min) * u);
}

void Random48::Reset() {
  state = kStartState;
  VisualRandom::Seed(kVisualStartSeed);
}
