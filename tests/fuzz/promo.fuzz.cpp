// Fuzz target: the promotion list and the saved records "AppsClicked" and "AppsShown" from hostile text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "promo/CrossPromo.h"
#include "support/FakeHost.h"

namespace {

// Every entry is a safe id, "=", and C or E; ids strictly ascending.
bool WellFormed(const std::string& value) {
  // Keeps the previous id to test the order. "alpha=C,beta=E" passes; "beta=C,alpha=C" fails, and
  // so does a repeated id, because the comparison is strict.
  std::string last;
  bool first = true;
  for (const std::string& entry : KestuUtil::split(value, ',')) {
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) return false;
    // The split is at the first "=", so "a=b=C" gives the mark "b=C" and is refused.
    const std::string id = entry.substr(0, eq), mark = entry.substr(eq + 1);
    if (!CrossPromo::IsSafeId(id) || (mark != "C" && mark != "E")) return false;
    if (!first && !(last < id)) return false;
    last = id;
    first = false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The initialiser runs once per process, and the host it creates is kept for all later inputs.
  static testsupport::ScopedFakeHost* fake = [] {
    engine::setLogToStderr(false);
    static engine::HttpClient client;
    client.shutdown();  // icon requests are dropped at once
    CrossPromo::SetHttpClient(&client);
    CrossPromo::SetIconBaseUrl("http://127.0.0.1:9/");
    return new testsupport::ScopedFakeHost();
  }();
  // The first byte selects the mode, so an empty input has nothing to run.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  testsupport::FakeHost& host = fake->host();
  // The host outlives a single input, so its stored values are cleared to make each run depend on
  // its own bytes.
  host.Reset();
  const uint8_t mode = data[0] % 3;
  if (mode == 0) {
    // The list, with records already holding part of the input.
    host.m_strings["AppsClicked"] = text.substr(0, text.size() / 3);
    // For ten characters of text, AppsClicked gets characters 0 to 2 and AppsShown 3 to 5.
    host.m_strings["AppsShown"] = text.substr(text.size() / 3, text.size() / 3);
    StrAllApps = text;
    CrossPromo::GetValidApps();
  } else {
    host.m_strings["AppsClicked"] = text;
    host.m_strings["AppsShown"] = text;
    StrAllApps = "zentaro|1|Z|kestu.z|x|y|1|2|3\nalpha|1|A|kestu.a|x|y\nbeta|1|B|kestu.b|x|y\n";
    CrossPromo::GetValidApps();
    CrossPromo::FlagAppClickedOrEarned(mode == 1 ? "alpha" : text.substr(0, 8), mode == 1);
    // In mode 2 the id comes from the input, so a malformed record counts as a failure if that id
    // passes IsSafeId. Mode 1 flags the fixed id "alpha", and the next line demands a well-formed
    // record without that condition.
    if (!WellFormed(host.m_strings["AppsClicked"]) && CrossPromo::IsSafeId(text.substr(0, 8))) std::abort();
    if (mode == 1 && !WellFormed(host.m_strings["AppsClicked"])) std::abort();
    (void)CrossPromo::HasEarnedForApp("alpha");
  }
  // NextAppNo must be -1 for an empty list and a valid index into AllApps otherwise.
  if (AllApps.empty() ? NextAppNo != -1 : (NextAppNo < 0 || NextAppNo >= int(AllApps.size()))) std::abort();
  for (const MyApp& app : AllApps)
    if (!CrossPromo::IsSafeId(app.m_id)) std::abort();
  return 0;
}
