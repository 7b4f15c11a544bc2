// Process-wide globals: screen metrics, start-up values, constants, and the progression's state.
#pragma once
#include <ctime>
#include <string>
#include <vector>

extern int NoTiles;                    // colour tiles in every puzzle: 8
extern int LevelNo;                    // current level, starts at 1
extern float MyScale;                  // layout scale with the device-size adjustment
extern float MyScaleFull;              // layout scale of the design width
extern float StopScrollSpeed;          // points per frame at or below which a list fling stops
extern int MaxRegenTime;               // seconds for one life to come back
extern float Density;                  // display density from the host
extern float DeviceSize;               // screen size class from the host
extern float SizeAdjust;               // device-size adjustment factor
extern int FullLives;                  // lives when full
extern std::string ThisAppId;          // this game's id in the promotion list
extern std::string VersionName;        // installed version from the host
extern std::string VersionNameServer;  // newest version from the promotion list
extern std::string MainFolder;         // the host's writable folder

extern float Width, Height;                 // window size in points
extern float DimensionSmall, DimensionBig;  // smaller and larger of Width and Height
extern bool IsPortrait;
extern float ButtonWidth, ButtonHeight;  // 450 x 200 design points, scaled
extern float BorderBig, BorderMedium, BorderSmall;
extern std::tm y2013;  // epoch of the game clock, local time

// Progression state, kept in step with the settings store by MyLevel's operations.
extern int PicNo;                 // next ordinary puzzle (1-based in AllPics), -1 when none is left
extern std::string PicNoPlay;     // id of the puzzle on the game screen; "-1" when nothing is left
extern bool JustUnlockedDaily;    // set when an ordinary puzzle brings LevelNo to 11
extern std::vector<int> NoHints;  // [0] add-letter hints, [1] remove-letters hints, padded to 4
extern int NoLives;               // lives in stock; may exceed FullLives
extern std::string SharingPicNo;  // the puzzle whose share the host will report on; empty before any

namespace BaseState {
// Every global above back to its starting value, and both random generators to their starting
// states (tests, a second game in one process).
void Reset();
}  // namespace BaseState
