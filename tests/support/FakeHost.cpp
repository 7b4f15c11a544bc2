// In-memory host for the tests: settings maps and the journal of recorded calls.
#include "support/FakeHost.h"

#include <algorithm>
#include <iterator>

namespace testsupport {

namespace {
std::string BoolText(bool b) { return b ? "true" : "false"; }
}  // namespace

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
  out << call.name << "(";
  for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << '"' << call.args[i] << '"';
  return out << ")";
}

std::string FakeHost::GetPrefString(const std::string& key, const std::string& def) {
  auto it = m_strings.find(key);
  return it == m_strings.end() ? def : it->second;
}

int FakeHost::GetPrefInt(const std::string& key, int def) {
  auto it = m_ints.find(key);
  return it == m_ints.end() ? def : it->second;
}

bool FakeHost::GetPrefBool(const std::string& key, bool def) {
  auto it = m_bools.find(key);
  return it == m_bools.end() ? def : it->second;
}

void FakeHost::SetPrefString(const std::string& key, const std::string& value) {
  m_strings[key] = value;
  m_prefWrites.push_back({"SetPrefString", {key, value}});
}

void FakeHost::SetPrefInt(const std::string& key, int value) {
  m_ints[key] = value;
  m_prefWrites.push_back({"SetPrefInt", {key, std::to_string(value)}});
}

void FakeHost::SetPrefBool(const std::string& key, bool value) {
  m_bools[key] = value;
  m_prefWrites.push_back({"SetPrefBool", {key, BoolText(value)}});
}

bool FakeHost::CheckAppInstalled(const std::string& appId) {
  Record("CheckAppInstalled", {appId});
  return m_installed.count(appId) > 0;
}

void FakeHost::GoToGooglePlayLink(const std::string& appId) { Record("GoToGooglePlayLink", {appId}); }
void FakeHost::OpenURL(const std::string& address) { Record("OpenURL", {address}); }

void FakeHost::ScheduleNotification(int id, int delaySeconds, const std::string& text) {
  Record("ScheduleNotification", {std::to_string(id), std::to_string(delaySeconds), text});
}

void FakeHost::CancelNotification(int id) { Record("CancelNotification", {std::to_string(id)}); }
void FakeHost::AnalyticsRecordEvent(const std::string& name) { Record("AnalyticsRecordEvent", {name}); }
void FakeHost::ShowRewardedVideo() { Record("ShowRewardedVideo", {}); }
void FakeHost::ShowMoreApps() { Record("ShowMoreApps", {}); }
void FakeHost::ShowGPlus() { Record("ShowGPlus", {}); }
void FakeHost::HideGPlus() { Record("HideGPlus", {}); }
void FakeHost::ShowAchievements() { Record("ShowAchievements", {}); }
void FakeHost::ShowLeaderboard() { Record("ShowLeaderboard", {}); }

void FakeHost::CheckAchievements(int kind, int count) {
  Record("CheckAchievements", {std::to_string(kind), std::to_string(count)});
}

void FakeHost::SubmitScore(const std::string& board, int value) {
  Record("SubmitScore", {board, std::to_string(value)});
}

void FakeHost::ShareFacebookStatic(const std::string& pictureId) {
  Record("ShareFacebookStatic", {pictureId});
}

bool FakeHost::CheckStoragePermission() {
  Record("CheckStoragePermission", {});
  return m_storagePermission;
}

void FakeHost::AWS_Init(const std::string& access1, const std::string& access2) {
  Record("AWS_Init", {access1, access2});
}

void FakeHost::AWS_Upload(const std::string& localPath) { Record("AWS_Upload", {localPath}); }

std::vector<HostCall> FakeHost::CallsNamed(const std::string& name) const {
  std::vector<HostCall> out;
  std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out),
               [&](const HostCall& c) { return c.name == name; });
  return out;
}

int FakeHost::CountOf(const std::string& name) const {
  return static_cast<int>(
      std::count_if(m_calls.begin(), m_calls.end(), [&](const HostCall& c) { return c.name == name; }));
}

void FakeHost::Reset() {
  m_strings.clear();
  m_ints.clear();
  m_bools.clear();
  m_installed.clear();
  m_storagePermission = true;
  m_calls.clear();
  m_prefWrites.clear();
}

bool FakeHost::HasPref(const std::string& key) const {
  return m_strings.count(key) || m_ints.count(key) || m_bools.count(key);
}

void FakeHost::Record(std::string name, std::vector<std::string> args) {
  m_calls.push_back({std::move(name), std::move(args)});
}

ScopedFakeHost::ScopedFakeHost() : m_previous(&CurrentHost()) { SetHost(&m_host); }

ScopedFakeHost::~ScopedFakeHost() { SetHost(m_previous); }

}  // namespace testsupport
