// The promotion list entry point and KestuUtil::CheckPcts, the player's fixed percentage draw.
#include "promo/CrossPromo.h"

#include "engine/Log.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"

int PctUser = 0;

// The list loading comes later; start-up already calls this at its place in the order.
void CrossPromo::GetCrossPromo() {}

void KestuUtil::CheckPcts() {
  int pct = GetPrefInt("PctUser", -1);
  if (pct != -1 && (pct < 0 || pct > 100)) {
    engine::log("PctUser %i is not a draw of 0-100, drawing again", pct);
    pct = -1;
  }
  if (pct == -1) {
    engine::log("get new");
    pct = RandomIndex(101);
    SetPrefInt("PctUser", pct);
  }
  PctUser = pct;
  engine::log("PctUser = %i", PctUser);
}
