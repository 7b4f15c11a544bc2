// Storage and starting values of the process-wide globals.
#include "base/Globals.h"

int NoTiles = 8;
int LevelNo = 1;
float MyScale = 1.0f;
float MyScaleFull = 1.0f;
float StopScrollSpeed = 3.0f;
int MaxRegenTime = 900;
float Density = 1.0f;
float DeviceSize = 1.0f;
float SizeAdjust = 1.0f;
int FullLives = 3;
std::string ThisAppId = "zentaro";
std::string VersionName;
std::string VersionNameServer;
std::string MainFolder;

float Width = 0, Height = 0;
float DimensionSmall = 0, DimensionBig = 0;
bool IsPortrait = false;
float ButtonWidth = 0, ButtonHeight = 0;
float BorderBig = 0, BorderMedium = 0, BorderSmall = 0;
std::tm y2013{};

int PicNo = 0;
std::string PicNoPlay;
bool JustUnlockedDaily = false;
std::vector<int> NoHints;
int NoLives = 0;
std::string SharingPicNo;
