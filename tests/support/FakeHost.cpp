// In-memory host for the tests: settings maps and the journal of recorded calls.
#include "support/FakeHost.h"

#include <algorithm>
#include <iterator>

namespace testsupport {

namespace {
// Answers the game's host requests from maps in memory, so a test can preset settings and then
// inspect what was asked. Reads look only in the map of their own type and otherwise return the
// caller's default. Writes must first pass TakeWrite, then change the map and the write log
// together. ScopedFakeHost installs such a host for its own lifetime.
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

// A negative m_writesLeft means no limit, zero refuses, and a positive count is used up. Starting
// from 2, two writes land and the third leaves both map and log untouched.
bool FakeHost::TakeWrite() {
  if (m_writesLeft == 0) return false;
  if (m_writesLeft > 0) --m_writesLeft;
  return true;
}

void FakeHost::SetPrefString(const std::string& key, const std::string& value) {
  if (!TakeWrite()) return;
  m_strings[key] = value;
  m_prefWrites.push_back({"SetPrefString", {key, value}});
}

void FakeHost::SetPrefInt(const std::string& key, int value) {
  if (!TakeWrite()) return;
  m_ints[key] = value;
  m_prefWrites.push_back({"SetPrefInt", {key, std::to_string(value)}});
}

void FakeHost::SetPrefBool(const std::string& key, bool value) {
  if (!TakeWrite()) return;
  m_bools[key] = value;
  m_prefWrites.push_back({"SetPrefBool", {key, BoolText(value)}});
}

HostValue FakeHost::Serve(const HostRequest& request) {
  HostCall call{request.name(), {}};
  for (const HostValue& value : request.args) {
    // A variant holds one alternative, so at most one of these tests matches; a value of another
    // type adds no argument.
    if (const auto* b = std::get_if<bool>(&value)) call.args.push_back(BoolText(*b));
    if (const auto* i = std::get_if<int>(&value)) call.args.push_back(std::to_string(*i));
    if (const auto* text = std::get_if<std::string>(&value)) call.args.push_back(*text);
  }
  // Recorded before the switch, so services that only get the default answer are in the journal
  // too.
  m_calls.push_back(call);
  switch (request.service) {
    case HostService::CheckAppInstalled:
      // at() throws when the request carried no argument that became text.
      return m_installed.count(call.args.at(0)) > 0;
    case HostService::CheckStoragePermission:
      return m_storagePermission;
    default:
      return {};
  }
}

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
  // Back to unlimited writes; zero would refuse them all.
  m_writesLeft = -1;
  m_calls.clear();
  m_prefWrites.clear();
}

bool FakeHost::HasPref(const std::string& key) const {
  return m_strings.count(key) || m_ints.count(key) || m_bools.count(key);
}

// The current host is saved before the body replaces it, so nested scopes must end in reverse
// order to restore the right one.
ScopedFakeHost::ScopedFakeHost() : m_previous(&CurrentHost()) { SetHost(&m_host); }

ScopedFakeHost::~ScopedFakeHost() { SetHost(m_previous); }

}  // namespace testsupport
