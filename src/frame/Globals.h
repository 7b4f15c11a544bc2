// Process-wide globals of the application frame: screen metrics, start-up values, constants.
#pragma once
#include <ctime>
#include <string>

extern int NoTiles;             // colour tiles in every puzzle: 8
extern int LevelNo;             // current level, starts at 1
extern float MyScale;           // layout scale with the device-size adjustment
extern float MyScaleFull;       // layout scale of the design width
extern float StopScrollSpeed;   // points per frame at or below which a list fling stops
extern int MaxRegenTime;        // seconds for one life to come back
extern float Density;           // display density from the host
extern float DeviceSize;        // screen size class from the host
extern float SizeAdjust;        // device-size adjustment factor
extern int FullLives;           // lives when full
extern std::string ThisAppId;   // this game's id in the promotion list
extern std::string VersionName;        // installed version from the host
extern std::string VersionNameServer;  // newest version from the promotion list
extern std::string MainFolder;         // the host's writable folder

extern float Width, Height;                 // window size in points
extern float DimensionSmall, DimensionBig;  // smaller and larger of Width and Height
extern bool IsPortrait;
extern float ButtonWidth, ButtonHeight;     // 450 x 200 design points, scaled
extern float BorderBig, BorderMedium, BorderSmall;
extern std::tm y2013;                       // epoch of the game clock, local time
