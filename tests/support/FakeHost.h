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

// Services are recorded under their host method names (host/HostCalls.h).
class FakeHost : public ServingHost {
 public:
  // Settings store: the value stored under the key, else the default of the read.
  std::string GetPrefString(const std::string& key, const std::string& def) override;
  int GetPrefInt(const std::string& key, int def) override;
  bool GetPrefBool(const std::string& key, bool def) override;
  void SetPrefString(const std::string& key, const std::string& value) override;
  void SetPrefInt(const std::string& key, int value) override;
  void SetPrefBool(const std::string& key, bool value) override;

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
  // Writes the store still takes (-1: all); at 0 it drops every write, as a process stopped there.
  int m_writesLeft = -1;

 protected:
  HostValue Serve(const HostRequest& request) override;

 private:
  bool TakeWrite();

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
