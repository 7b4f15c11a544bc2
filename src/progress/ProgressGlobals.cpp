// Storage and starting values of the progression's globals.
#include "progress/ProgressGlobals.h"

int PicNo = 0;
std::string PicNoPlay;
bool JustUnlockedDaily = false;
std::vector<int> NoHints;
int NoLives = 0;
