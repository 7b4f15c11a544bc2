// 48-bit linear-congruential generator: x' = (0x5DEECE66D * x + 0xB) mod 2^48.
#include "frame/Random48.h"

namespace {
constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
uint64_t state = 0x1234ABCD330EULL;
std::optional<long> fixedSeed;
}  // namespace

void do_srand48(long seed) {
  // Just the low 32 bits of the seed count; they become the upper 32 bits of the state.
  state = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask48;
}

long do_lrand48() {
  // The product may wrap at 2^64 without harm, because the mask keeps the low 48 bits.
  state = (0x5DEECE66DULL * state + 0xB) & kMask48;
  return static_cast<long>(state >> 17);
}

int RandomIndex(int n) {
  // Returns before drawing, so the sequence does not advance.
  if (n <= 0) return 0;
  return static_cast<int>(do_lrand48() % n);
}

namespace Random48 {
void SetFixedSeed(std::optional<long> seed) { fixedSeed = seed; }
std::optional<long> FixedSeed() { return fixedSeed; }
}  // namespace Random48
