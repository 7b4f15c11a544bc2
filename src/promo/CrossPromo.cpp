// The promotion list, the reward dialog layer, install rewards, and KestuUtil::CheckPcts.
#include "promo/CrossPromo.h"

#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "engine/Log.h"
#include "toolkit/MyButton.h"

int PctUser = 0;
int PctFacebook = 0, PctStore = 0, PctCrossPromo = 0;
std::string StrAllApps;
std::vector<MyApp> AllApps;
std::map<std::string, std::string> AppLookup;
int NextAppNo = 0;

void CrossPromo::GetCrossPromo() {}
void CrossPromo::GetValidApps() {}
void CrossPromo::GetNextAppNo() {}
void CrossPromo::LoadAppIcon(int) {}
bool CrossPromo::HasEarnedForApp(const std::string&) { return false; }
void CrossPromo::FlagAppClickedOrEarned(const std::string&, bool) {}
void CrossPromo::LaunchApp(const MyApp&) {}
bool CrossPromo::IsSafeId(const std::string&) { return false; }
void CrossPromo::SetListUrl(const std::string&) {}
std::string CrossPromo::ListUrl() { return ""; }
void CrossPromo::SetIconBaseUrl(const std::string&) {}
std::string CrossPromo::IconBaseUrl() { return ""; }
void CrossPromo::SetHttpClient(engine::HttpClient*) {}
void CrossPromo::ResetList() {}

engine::RefPtr<CrossPromo> CrossPromo::create(engine::Ref* owner, Callback callback) {
  return engine::make<CrossPromo>(owner, std::move(callback));
}
CrossPromo::CrossPromo(engine::Ref* owner, Callback callback)
    : m_owner(owner), m_callback(std::move(callback)) {}
CrossPromo::~CrossPromo() = default;
void CrossPromo::HintAwarded(const std::string&, const std::string&, const std::string&, int) {}
void CrossPromo::menuCallback(engine::Ref*) {}
void CrossPromo::HideAll() { removeAllChildren(); }
void CrossPromo::CheckHintAwards() {}
void CrossPromo::CheckInstalls() {}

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
