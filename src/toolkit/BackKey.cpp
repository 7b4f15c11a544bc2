// Back-key steps and the leave step of each screen.
#include "toolkit/BackKey.h"

#include "base/KestuUtil.h"
#include "engine/Director.h"

namespace BackKey {

bool Dispatch(std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    if (step && step()) return true;
  }
  return false;
}

void LeaveLanding() { engine::Director::instance().end(); }

void LeaveGame() {
  KestuUtil::PlayEffect("click");
  KestuUtil::PrevScene(1);
}

}  // namespace BackKey
