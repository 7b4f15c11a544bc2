// In-memory host for the tests: settings in maps, every other call recorded for inspection.
#pragma once
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"

namespace testsupport {

// One recorded host call: the host method's name and its arguments as text
// (integers in decimal, booleans as "true"/"false").
struct HostCall {
  std::string name;
  std::vector<std::string> args;
  bool operator==(const HostCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HostCall& call);

class FakeHost : public Host {
 public:
  // Settings store: the value stored under the key, else the default of the read.
  std::string GetPrefString(const std::string& key, const std::string& def) override;
  int GetPrefInt(const std::string& key, int def) override;
  bool GetPrefBool(const std::string& key, bool def) override;
  void SetPrefString(const std::string& key, const std::string& value) override;
  void SetPrefInt(const std::string& key, int value) override;
  void SetPrefBool(const std::string& key, bool value) override;

  bool CheckAppInstalled(const std::string& appId) override;
  void GoToGooglePlayLink(const std::string& appId) override;
  void OpenURL(const std::string& address) override;
  void ScheduleNotification(int id, int delaySeconds, const std::string& text) override;
  void CancelNotification(int id) override;
  void AnalyticsRecordEvent(const std::string& name) override;
  void ShowRewardedVideo() override;
  void ShowMoreApps() override;
  void ShowGPlus() override;
  void HideGPlus() override;
  void ShowAchievements() override;
  void ShowLeaderboard() override;
  void CheckAchievements(int kind, int count) override;
  void SubmitScore(const std::string& board, int value) override;
  void ShareFacebookStatic(const std::string& pictureId) override;
  bool CheckStoragePermission() override;
  void AWS_Init(const std::string& access1, const std::string& access2) override;
  void AWS_Upload(const std::string& localPath) override;

  // Every call except settings reads and writes, oldest first.
  const std::vector<HostCall>& Calls() const { return m_calls; }
  // The recorded calls of one method, oldest first.
  std::vector<HostCall> CallsNamed(const std::string& name) const;
  int CountOf(const std::string& name) const;
  void ClearCalls() { m_calls.clear(); }

  // Settings writes in the order made: name "SetPrefString"/"SetPrefInt"/"SetPrefBool", args {key, value}.
  const std::vector<HostCall>& PrefWrites() const { return m_prefWrites; }
  void ClearPrefWrites() { m_prefWrites.clear(); }

  // Empties the store, the journals and the configured answers.
  void Reset();

  bool HasPref(const std::string& key) const;

  // The store itself; tests may fill or read it directly (a direct change is not journalled).
  std::map<std::string, std::string> m_strings;
  std::map<std::string, int> m_ints;
  std::map<std::string, bool> m_bools;

  // Configured answers.
  std::set<std::string> m_installed;  // app ids CheckAppInstalled answers true for
  bool m_storagePermission = true;    // answer of CheckStoragePermission

 private:
  void Record(std::string name, std::vector<std::string> args);

  std::vector<HostCall> m_calls;
  std::vector<HostCall> m_prefWrites;
};

// Installs a FakeHost as the current host for its lifetime and restores the previous one after.
class ScopedFakeHost {
 public:
  ScopedFakeHost();
  ~ScopedFakeHost();
  ScopedFakeHost(const ScopedFakeHost&) = delete;
  ScopedFakeHost& operator=(const ScopedFakeHost&) = delete;

  FakeHost& host() { return m_host; }
  FakeHost* operator->() { return &m_host; }

 private:
  FakeHost m_host;
  Host* m_previous;
};

}  // namespace testsupport
