// Desktop host: settings through the store, a journal of the other calls, simulated callbacks.
#include "desktop/DesktopHost.h"

#include <algorithm>
#include <filesystem>

#include "base/WallClock.h"
#include "desktop/Achievements.h"
#include "desktop/Browser.h"
#include "engine/Log.h"

namespace desktop {

// Serves the game's platform requests on a desktop: Serve journals a request, then answers it from
// the configuration, hands it to the store or the browser, or queues a simulated completion.
// Queued work waits in m_pending against m_now, a clock of the host's own that advance moves, so
// completions reach the game through the sink during a later advance and not inside the request.
// Preference calls go straight to the store and are not journalled. The journal grows until
// takeCalls empties it.
std::string DesktopHost::UploadSuccessText(const std::string& remoteName) { return remoteName + "^uploaded"; }

DesktopHost::DesktopHost(SettingsStore& store, HostCallbackSink sink)
    : m_store(store), m_sink(std::move(sink)) {}

void DesktopHost::record(const char* name, nlohmann::json args) {
  // Logged before the push, which moves args away.
  engine::log("host: %s %s", name, engine::echo(args.dump()).c_str());
  m_journal.push_back({name, std::move(args)});
}

std::vector<HostCall> DesktopHost::takeCalls() {
  std::vector<HostCall> out;
  // The swap hands over the entries without copying them and leaves the journal empty for the next
  // calls.
  out.swap(m_journal);
  return out;
}

void DesktopHost::later(double delay, std::function<void()> fn) {
  // The delay counts from m_now, so it passes in host time, not real time.
  m_pending.push_back({m_now + delay, std::move(fn)});
}

void DesktopHost::advance(double seconds) {
  m_now += seconds;
  // While writes are outstanding, they are tried again at most once per kStoreRetryInterval of
  // host time, whether or not the last attempt succeeded.
  if (m_store.unwrittenCount() > 0 && m_now >= m_nextStoreRetry) {
    m_store.flushUnwritten();
    m_nextStoreRetry = m_now + kStoreRetryInterval;
  }
  // Run in order of due time (then of request); a callback may queue more work for later frames.
  std::vector<Pending> due;
  // Moves the work that is not yet due to the front and the due work to the back, keeping the
  // order within each group. The 1e-9 slack stops rounding in the summed frame times from delaying
  // a callback by a frame.
  auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                     [this](const Pending& p) { return p.due > m_now + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(m_pending.end()));
  // Removed before any callback runs: a callback may call later, and growing m_pending must not
  // disturb the loop below, which walks due.
  m_pending.erase(split, m_pending.end());
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : due) p.fn();
}

std::string DesktopHost::GetPrefString(const std::string& key, const std::string& def) {
  return m_store.getString(key, def);
}
int DesktopHost::GetPrefInt(const std::string& key, int def) { return m_store.getInt(key, def); }
bool DesktopHost::GetPrefBool(const std::string& key, bool def) { return m_store.getBool(key, def); }
void DesktopHost::SetPrefString(const std::string& key, const std::string& value) {
  m_store.setString(key, value);
}
void DesktopHost::SetPrefInt(const std::string& key, int value) { m_store.setInt(key, value); }
void DesktopHost::SetPrefBool(const std::string& key, bool value) { m_store.setBool(key, value); }

namespace {
// A value that holds none of the three types becomes null.
nlohmann::json JsonOf(const HostValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  if (const auto* i = std::get_if<int>(&value)) return *i;
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return nullptr;
}

nlohmann::json JournalArgs(const HostRequest& request) {
  // Both values of AWS_Init are credentials: the journal and the log only show that they came.
  if (request.service == HostService::AWS_Init) return nlohmann::json::array({"***", "***"});
  nlohmann::json args = nlohmann::json::array();
  for (const HostValue& value : request.args) args.push_back(JsonOf(value));
  return args;
}

// A missing argument or one of another type reads as empty text. The result refers either to the
// static string or into the request, so it must not outlive the request.
const std::string& TextArg(const HostRequest& request, size_t i) {
  static const std::string kNone;
  const auto* text = i < request.args.size() ? std::get_if<std::string>(&request.args[i]) : nullptr;
  return text ? *text : kNone;
}
// The same rule for numbers, with 0 as the fallback.
int IntArg(const HostRequest& request, size_t i) {
  const auto* number = i < request.args.size() ? std::get_if<int>(&request.args[i]) : nullptr;
  return number ? *number : 0;
}

// This game's own id in the store, for a store link that names no app (the rating offer).
constexpr const char* kOwnStoreId = "kestu.zentaro";

// Formats in the machine's local time zone, to the minute.
std::string Day(long long unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return text;
}
}  // namespace

std::vector<std::string> PlayRecordLines(SettingsStore& store) {
  std::vector<std::string> lines;
  auto scores = store.scores();
  lines.push_back(scores.empty() ? "Best scores: none yet" : "Best scores:");
  for (const PlayRecord& r : scores)
    lines.push_back("  " + r.name + "  " + std::to_string(r.value) + "  (" + Day(r.at) + ")");
  auto unlocked = store.achievements();
  lines.push_back(unlocked.empty() ? "Achievements: none unlocked yet"
                                   : "Achievements unlocked (" + std::to_string(unlocked.size()) + "):");
  for (const PlayRecord& r : unlocked) lines.push_back("  " + Day(r.at) + "  " + r.name);
  return lines;
}

void DesktopHost::openStorePage(const std::string& appId) {
  if (!m_config.openLinks) return;
  // An empty id stands for this game's own page. An id with other characters, such as "a/b",
  // yields an empty address and is only logged.
  std::string address = StorePageAddress(appId.empty() ? kOwnStoreId : appId);
  if (address.empty()) {
    engine::log("store link: %.200s is not an app id, nothing opened", appId.c_str());
    return;
  }
  OpenInBrowser(address);
}

void DesktopHost::openMoreAppsPage() {
  // Tested before openLinks, so the log explains the missing page even when links are turned off.
  if (m_config.moreAppsPage.empty()) {
    engine::log("more apps: the promotion list is the bundled file, so there is no page to open");
    return;
  }
  if (m_config.openLinks) OpenInBrowser(m_config.moreAppsPage);
}

void DesktopHost::recordAchievements(int kind, int count) {
  // All the milestones reached are offered to the store on each report: kind 1 with count 10
  // offers two names. Only those for which the store returns true are logged.
  for (const std::string& name : AchievementsReached(kind, count))
    if (m_store.recordAchievement(name, WallClock::Now()))
      engine::log("achievement unlocked: %s", name.c_str());
}

HostValue DesktopHost::Serve(const HostRequest& request) {
  // Journalled before the switch, so services with no case of their own are recorded as well.
  record(request.name(), JournalArgs(request));
  switch (request.service) {
    case HostService::CheckAppInstalled: {
      const std::string& appId = TextArg(request, 0);
      return std::find(m_config.installed.begin(), m_config.installed.end(), appId) !=
             m_config.installed.end();
    }
    case HostService::CheckStoragePermission:
      return m_config.storage;
    case HostService::ShowRewardedVideo:
      // The outcome is not part of the return value; it arrives later through the sink.
      simulateRewardedVideo();
      break;
    case HostService::ShareFacebookStatic:
      shareFacebook();
      break;
    case HostService::AWS_Upload:
      upload(TextArg(request, 0));
      break;
    case HostService::GoToGooglePlayLink:
      openStorePage(TextArg(request, 0));
      break;
    case HostService::OpenURL:
      if (m_config.openLinks) OpenInBrowser(TextArg(request, 0));
      break;
    case HostService::ShowMoreApps:
      openMoreAppsPage();
      break;
    case HostService::CheckAchievements:
      recordAchievements(IntArg(request, 0), IntArg(request, 1));
      break;
    case HostService::SubmitScore:
      m_store.recordScore(TextArg(request, 0), IntArg(request, 1), WallClock::Now());
      break;
    case HostService::ShowAchievements:
    case HostService::ShowLeaderboard:
      for (const std::string& line : PlayRecordLines(m_store)) engine::log("%s", line.c_str());
      break;
    default:
      break;  // journalled only
  }
  // Only the two permission and install checks return an answer; the other services give a default
  // HostValue.
  return {};
}

void DesktopHost::simulateRewardedVideo() {
  // With autocomplete off nothing is queued, and the completion has to come from elsewhere, such
  // as the automation's callback command.
  if (!m_config.autocomplete) return;
  later(kVideoDelay, [this] {
    engine::log("host: rewarded video watched");
    if (m_sink.completeRewardedVideo) m_sink.completeRewardedVideo();
  });
}

void DesktopHost::shareFacebook() {
  if (!m_config.autocomplete) return;
  later(kShareDelay, [this] {
    engine::log("host: share done");
    if (m_sink.facebookCallback) m_sink.facebookCallback("Y");
  });
}

void DesktopHost::upload(const std::string& request) {
  // The request is "<local file>`<remote name>".
  auto tick = request.find('`');
  // For "a.png`b.png" local is "a.png" and remote is "b.png". Without a backtick the whole text is
  // the local name and remote is empty.
  std::string local = request.substr(0, tick);
  std::string remote = tick == std::string::npos ? std::string() : request.substr(tick + 1);
  std::error_code ec;
  // A missing file is only logged; uploadOk alone decides the result.
  if (!std::filesystem::exists(local, ec)) engine::log("host: upload of %s: no such file", local.c_str());
  // Settled now and captured by value, so a configuration change during the delay does not alter
  // this upload. Success for "b.png" reads "b.png^uploaded". Unlike videos and shares, uploads
  // complete even with autocomplete off.
  std::string result = m_config.uploadOk ? UploadSuccessText(remote) : std::string(kUploadFailureText);
  later(kUploadDelay, [this, result] {
    if (m_sink.postNotification) m_sink.postNotification("AWS_Upload", result, true);
  });
}

}  // namespace desktop
