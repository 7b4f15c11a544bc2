// Process-wide state of the progression: next and current puzzle, hint and life stocks, build switches.
#pragma once
#include <string>
#include <vector>

extern int PicNo;                // next ordinary puzzle (1-based in AllPics), -1 when none is left
extern std::string PicNoPlay;    // id of the puzzle on the game screen; "-1" when nothing is left
extern bool JustUnlockedDaily;   // set when an ordinary puzzle brings LevelNo to 11
extern std::vector<int> NoHints; // [0] add-letter hints, [1] remove-letters hints, padded to 4
extern int NoLives;              // lives in stock; may exceed FullLives

// Build switches, false in a release build.
inline constexpr bool DevInfiniteLives = false;    // no life is taken for a wrong tap
inline constexpr bool DevDailyShortWait = false;   // daily waiting time counts in seconds
inline constexpr bool DevDailyAlwaysAllow = false; // the daily challenge is always available
