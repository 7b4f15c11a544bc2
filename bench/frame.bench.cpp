// Benchmarks of the frame and its actions: start-up initialisation, the bounce curve, a shake frame.
#include <benchmark/benchmark.h>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "support/FakeHost.h"
#include "support/Support.h"
#include "toolkit/EaseBounceOut2.h"
#include "toolkit/Shake.h"

namespace {

void BM_BounceCurveBuild(benchmark::State& state) {
  const float r = static_cast<float>(state.range(0)) / 100;
  for (auto _ : state) {
    BounceOut2Curve curve(r);
    benchmark::DoNotOptimize(curve.Ends().data());
  }
}
BENCHMARK(BM_BounceCurveBuild)->Arg(10)->Arg(70)->Arg(95);

// One eased value per frame of a 2 s move: the per-frame cost of the ease.
void BM_BounceCurveEval(benchmark::State& state) {
  BounceOut2Curve curve(static_cast<float>(state.range(0)) / 100);
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.GetResult(t));
    t += 1.0f / 120;
    if (t > 1) t = 0;
  }
}
BENCHMARK(BM_BounceCurveEval)->Arg(10)->Arg(70)->Arg(95);

void BM_ShakeFrame(benchmark::State& state) {
  auto node = engine::Node::create();
  auto shake = Shake::actionWithDuration(1e9f, 12.0f);
  shake->startWithTarget(node.get());
  for (auto _ : state) shake->update(0.5f);
  shake->stop();
}
BENCHMARK(BM_ShakeFrame);

// The whole start-up initialisation on the generated assets, on a fresh in-memory store.
void BM_Init(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::FileUtils::instance().setAssetRoot(testsupport::AssetDir());
  engine::Director::instance().createHeadlessView(1080, 1920);
  testsupport::ScopedFakeHost host;
  Random48::SetFixedSeed(1);
  for (auto _ : state) {
    host->Reset();
    KestuUtil::Init();
  }
  Random48::SetFixedSeed(std::nullopt);
  engine::Director::resetInstance();
  engine::setLogToStderr(true);
}
BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond);

}  // namespace
