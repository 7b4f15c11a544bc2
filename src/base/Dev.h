// Build switches of the game, all false in a release build.
#pragma once

inline constexpr bool DevInfiniteLives = false;     // no life is taken for a wrong tap
inline constexpr bool DevDailyShortWait = false;    // daily waiting time counts in seconds
inline constexpr bool DevDailyAlwaysAllow = false;  // the daily challenge is always available
inline constexpr bool DevSoundOff = false;          // every sound effect is silent
