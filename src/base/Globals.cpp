// Storage and starting values of the process-wide globals, and their reset to those values.
#include "base/Globals.h"

#include "base/Random48.h"
#include "engine/ProcessState.h"

// Each global once, with its starting value: defined from this list and put back from it.
#define ZENTARO_GLOBALS(X)                         \
  X(int, NoTiles, 8)                               \
  X(int, LevelNo, 1)                               \
  X(float, MyScale, 1.0f)                          \
  X(float, MyScaleFull, 1.0f)                      \
  X(float, StopScrollSpeed, 3.0f)                  \
  X(int, MaxRegenTime, 900)                        \
  X(float, Density, 1.0f)                          \
  X(float, DeviceSize, 1.0f)                       \
  X(float, SizeAdjust, 1.0f)                       \
  X(int, FullLives, 3)                             \
  X(std::string, ThisAppId, "zentaro")             \
  X(std::string, VersionName, "")                  \
  X(std::string, VersionNameServer, "")            \
  X(std::string, MainFolder, "")                   \
  X(float, Width, 0)                               \
  X(float, Height, 0)                              \
  X(float, DimensionSmall, 0)                      \
  X(float, DimensionBig, 0)                        \
  X(bool, IsPortrait, false)                       \
  X(float, ButtonWidth, 0)                         \
  X(float, ButtonHeight, 0)                        \
  X(float, BorderBig, 0)                           \
  X(float, BorderMedium, 0)                        \
  X(float, BorderSmall, 0)                         \
  X(std::tm, y2013, std::tm())                     \
  X(int, PicNo, 0)                                 \
  X(std::string, PicNoPlay, "")                    \
  X(bool, JustUnlockedDaily, false)                \
  X(std::vector<int>, NoHints, std::vector<int>()) \
  X(int, NoLives, 0)                               \
  X(std::string, SharingPicNo, "")

// The start value is pasted in as an initialiser, so the entry for NoTiles becomes int NoTiles =
// 8. An entry must have no comma outside parentheses, or the preprocessor would split it into
// extra arguments.
#define ZENTARO_DEFINE_GLOBAL(type, name, start) type name = start;
// Types here must match the extern declarations in Globals.h. A global declared there but left out
// of the list has no definition from it and is not put back by Reset.
ZENTARO_GLOBALS(ZENTARO_DEFINE_GLOBAL)
#undef ZENTARO_DEFINE_GLOBAL

void BaseState::Reset() {
// The same entries now expand to assignments. Width, MyScale, the borders and the other metrics
// fall back to their placeholders too, so Startup's ComputeMetrics and ComputeBorders have to run
// again before layout code reads them.
#define ZENTARO_RESET_GLOBAL(type, name, start) name = start;
  ZENTARO_GLOBALS(ZENTARO_RESET_GLOBAL)
#undef ZENTARO_RESET_GLOBAL
  Random48::Reset();
}

namespace {
// Built during static initialisation, after the globals above because it follows them in this
// file. It hands over the address of Reset together with kStateBase.
const engine::StateReset s_reset(engine::kStateBase, &BaseState::Reset);
}  // namespace
