// KestuUtil, application frame: start-up sequence, screen metrics and the launch count.
#include "base/KestuUtil.h"

#include "base/Globals.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "host/SavedKeys.h"
#include "promo/CrossPromo.h"

void KestuUtil::Init() {
  do_srand48(Startup::StartSeed());
  y2013 = std::tm{};
  y2013.tm_mday = 1;
  y2013.tm_mon = 0;
  y2013.tm_year = 113;
  GetDimensions();
  InitFonts();
  InitStrings();
  InitSizes();
  MyLevel::GetLevels();
  MyLevel::CheckPicNo();
  MyLevel::GetNoHints();
  CrossPromo::GetCrossPromo();
  CheckPcts();
}

void KestuUtil::GetDimensions() {
  const engine::Size size = engine::Director::instance().getVisibleSize();
  Startup::ComputeMetrics(size.width, size.height);
}

void KestuUtil::InitSizes() { Startup::ComputeBorders(Width); }

void KestuUtil::IncrNoLaunches() {
  // The count is kept for the host and stops at 4 (compared before adding, so a corrupt
  // stored maximum does not overflow).
  int stored = SavedKeys::Get(SavedKeys::NoLaunches);
  if (stored <= 3) SavedKeys::Set(SavedKeys::NoLaunches, stored + 1);
}
