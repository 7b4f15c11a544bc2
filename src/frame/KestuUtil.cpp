// KestuUtil, application frame: start-up sequence, screen metrics, launch count, scene stack.
#include "frame/KestuUtil.h"

#include "frame/Globals.h"
#include "frame/Startup.h"

void KestuUtil::InitSizes() { Startup::ComputeBorders(Width); }

float KestuUtil::GetScaleAdj(float x) { return x <= 0.5f ? 0.5f : 1.0f; }

void KestuUtil::IncrNoLaunches() {
  int n = GetPrefInt("no_launches", 0) + 1;
  // The count is kept for the host and stops at 4.
  if (n <= 4) SetPrefInt("no_launches", n);
}
