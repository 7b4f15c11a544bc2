// Per-frame cost of the scheduler, the action manager and notification posts at game-like loads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"

using namespace engine;

// n targets, each with a per-frame update and a 1 s interval timer.
static void BM_SchedulerFrame(benchmark::State& state) {
  Scheduler scheduler;
  std::vector<int> targets(size_t(state.range(0)));
  int sink = 0;
  for (auto& t : targets) {
    scheduler.scheduleUpdate(&t, 0, [&sink](float) { ++sink; });
    scheduler.schedule([&sink](float) { ++sink; }, &t, 1.0f, false, "tick");
  }
  for (auto _ : state) scheduler.update(1.0f / 60);
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SchedulerFrame)->Arg(10)->Arg(100)->Arg(1000);

// n nodes, each running an eased move forever plus a fade.
static void BM_ActionFrame(benchmark::State& state) {
  ActionManager manager;
  std::vector<RefPtr<Node>> nodes;
  for (int i = 0; i < state.range(0); ++i) {
    nodes.push_back(Node::create());
    auto move = EaseBounceOut::create(MoveBy::create(0.5f, Vec2(10, 0)));
    manager.addAction(RepeatForever::create(Sequence::create({move, move->reverse()})).get(),
                      nodes.back().get(), false);
    manager.addAction(RepeatForever::create(FadeTo::create(1.0f, 10)).get(), nodes.back().get(), false);
  }
  for (auto _ : state) manager.update(1.0f / 60);
  for (auto& n : nodes) manager.forgetTarget(n.get());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActionFrame)->Arg(10)->Arg(100)->Arg(1000);

// A post to a centre holding n observers under 10 names (a tenth of them match).
static void BM_NotificationPost(benchmark::State& state) {
  NotificationCenter center;
  std::vector<int> targets(size_t(state.range(0)));
  int sink = 0;
  for (size_t i = 0; i < targets.size(); ++i)
    center.addObserver(&targets[i], "name" + std::to_string(i % 10), [&sink](Ref*) { ++sink; });
  const std::string name = "name3";
  for (auto _ : state) center.postNotification(name);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_NotificationPost)->Arg(10)->Arg(100);
