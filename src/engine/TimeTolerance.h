// The engine's one time tolerance: two moments closer than this count as the same moment.
#pragma once

namespace engine {
// Seconds. Float sums of 1/60 s steps drift by about 1e-7 per frame; this absorbs a few minutes.
inline constexpr float kTimeEpsilon = 1e-5f;
}  // namespace engine
