// Shared fixture of the progression tests: fake host, fixed clock and seed, a small catalogue,
// captured log lines and counted notifications.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/WallClock.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ProcessState.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/FixedClock.h"

namespace progresstest {

using testsupport::kEpochUtc;

// Pictures differ only in id, pool and the title built from the id; all share two answer colours,
// named in the same order, and six identical blue decoys.
inline std::unique_ptr<MyPics> MakePics(const std::string& id, int pool) {
  std::vector<RgbColor> answers{{255, 0, 0}, {0, 255, 0}};
  std::vector<RgbColor> decoys(6, RgbColor{0, 0, 255});
  return std::make_unique<MyPics>(id, pool, "Title " + id, answers, decoys,
                                  std::vector<std::string>{"red", "green"});
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetProcessState();
    // The wall clock stands 100000000 seconds after the epoch, at 3 March 2016 09:46:40 UTC, and
    // the fixed seed makes random draws repeatable.
    m_clock.Fix(static_cast<double>(kEpochUtc + 100000000), 12345);
    host().m_bools["play_sfx"] = false;  // no audio device in these tests

    engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    auto& nc = engine::NotificationCenter::instance();
    for (const char* name :
         {"hint_balance_changed", "life_balance_changed", "show_toast", "onResume", "onInstall"}) {
      std::string n = name;
      nc.addObserver(this, n, [this, n](engine::Ref* object) {
        // Every post raises the count, but only a StringRef payload adds a text, so m_texts can
        // hold fewer entries than m_posted counts.
        ++m_posted[n];
        if (auto* s = dynamic_cast<engine::StringRef*>(object)) m_texts[n].push_back(s->getString());
      });
    }
  }

  void TearDown() override {
    // The observers and the log sink capture this fixture, so both must go before it is destroyed.
    engine::NotificationCenter::instance().removeAllObservers(this);
    engine::setLogSink(nullptr);
    engine::resetProcessState();
    m_clock.Restore();
  }

  testsupport::FakeHost& host() { return m_fake.host(); }

  // Ordinary puzzles 1..pools.size() with the given pool numbers.
  void SetCatalogue(const std::vector<int>& pools) {
    // The old catalogue is dropped first, so ids restart at p1: pools {3, 7} give p1 in pool 3 and
    // p2 in pool 7.
    AllPics.clear();
    for (size_t i = 0; i < pools.size(); ++i)
      AllPics.push_back(MakePics("p" + std::to_string(i + 1), pools[i]));
  }

  bool Logged(const std::string& part) const {
    for (const auto& line : m_log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // The game clock now.
  long Now() const { return KestuUtil::SecondsSince2013(); }

  // The reminder calls among the recorded host calls, oldest first.
  std::vector<testsupport::HostCall> Reminders() {
    std::vector<testsupport::HostCall> out;
    for (const auto& c : host().Calls())
      if (c.name == "ScheduleNotification" || c.name == "CancelNotification") out.push_back(c);
    return out;
  }

  // Declared first, the fake host is installed before SetUp runs and outlives the other members of
  // this fixture.
  testsupport::ScopedFakeHost m_fake;
  std::vector<std::string> m_log;
  std::map<std::string, int> m_posted;
  std::map<std::string, std::vector<std::string>> m_texts;
  testsupport::FixedClock m_clock;
};

// Builds an expected entry to compare with recorded calls; integers must be given as decimal text,
// as FakeHost records them.
inline testsupport::HostCall Call(std::string name, std::vector<std::string> args) {
  return {std::move(name), std::move(args)};
}

}  // namespace progresstest
