// Benchmarks of the landing screen and the level list: building the list, a frame of the moving list
// beside the same draws issued straight to SDL2, and the frames rasterised while the screens idle.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/BMFont.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "menus/LandingLayer.h"
#include "menus/PackLayer.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/Support.h"
#include "toolkit/Fonts.h"
#include "toolkit/MyScrollList.h"
#include "toolkit/SceneStack.h"

namespace {

using engine::Director;

// A headless 1080 x 1920 phone stage over the generated assets with a catalogue of n puzzles.
struct Stage {
  explicit Stage(int puzzles, int level) {
    engine::setLogToStderr(false);
    Director::resetInstance();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().setAssetRoot(testsupport::AssetDir());
    Director::instance().createHeadlessView(1080, 1920);
    DeviceSize = 5.0f;
    Startup::ComputeMetrics(1080, 1920);
    Startup::ComputeBorders(1080);
    if (MyFonts.empty()) KestuUtil::InitFonts();
    host->m_bools["play_sfx"] = false;
    AllPics.clear();
    SpecialPics.clear();
    for (int i = 1; i <= puzzles; ++i)
      AllPics.push_back(std::make_unique<MyPics>(std::to_string(i), 1, "t", std::vector<RgbColor>{{1, 2, 3}},
                                                 std::vector<RgbColor>(7, RgbColor{4, 5, 6}),
                                                 std::vector<std::string>{"c"}));
    LevelNo = level;
    Scenes.clear();
    SceneBuilders::Reset();
    SceneBuilders::Register(SceneLanding, &LandingLayer::scene);
    SceneBuilders::Register(ScenePack, &PackLayer::scene);
  }
  ~Stage() {
    Director::resetInstance();
    AllPics.clear();
  }
  template <class T>
  T* Show(int sceneNo, double settle) {
    KestuUtil::NextScene(SceneBuilders::Build(sceneNo).get(), TransitionNone);
    Director::instance().stepFrames(1);
    Director::instance().stepSeconds(settle);
    return dynamic_cast<T*>(Director::instance().getCurrentScene()->getChildren()[0]);
  }
  testsupport::ScopedFakeHost host;
};

// Building the level list (cards, hit areas, header, the cards near the window) at level 11: the
// card in progress, with its level bar drawn into a render texture, is among the first built.
void BM_PackBuild(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), 11);
  for (auto _ : state) {
    engine::RefPtr<PackLayer> pack = PackLayer::create();
    benchmark::DoNotOptimize(pack.get());
  }
  engine::RefPtr<PackLayer> pack = PackLayer::create();
  state.counters["cards"] = double(pack->Cards().size());
  state.counters["cards_built"] = double(pack->BuiltCards());
}
BENCHMARK(BM_PackBuild)->Arg(95)->Arg(10000)->Unit(benchmark::kMillisecond);

// The list moves 40 points a frame, end to end and back, as a fling does: offsets cycle.
std::vector<float> Offsets(float smax) {
  std::vector<float> out;
  for (float s = 0; s < smax; s += 40) out.push_back(s);
  for (float s = smax; s > 0; s -= 40) out.push_back(s);
  return out;
}

// One frame through the engine while the list moves: timers, the cards' building near the window,
// visiting the tree and rasterising.
void BM_PackMovingFrame(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), 11);
  PackLayer* pack = stage.Show<PackLayer>(ScenePack, 1.0);
  Director& d = Director::instance();
  const std::vector<float> offsets = Offsets(std::min(pack->MaxOffset(), 20000.0f));
  size_t i = 0;
  d.resetStats();
  for (auto _ : state) {
    pack->List()->scroll().setContentY(offsets[i++ % offsets.size()]);
    d.tick(1.0f / 60.0f);
  }
  engine::FrameStats s = d.stats();
  state.counters["drawn_per_frame"] = double(s.framesDrawn) / double(s.framesTicked);
  state.counters["update_ms"] = s.meanUpdateMs;
  state.counters["draw_ms"] = s.meanDrawMs;
  state.counters["cards_built"] = double(pack->BuiltCards());
}
BENCHMARK(BM_PackMovingFrame)->Arg(95)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of a real fling: a finger drag released at speed starts it (outside the timing), then
// each frame the fling moves the list by its decaying speed; at an end or when it stops, another
// fling goes the other way. Frames where the list stands at an end are not redrawn.
void BM_PackFlingFrame(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), 11);
  PackLayer* pack = stage.Show<PackLayer>(ScenePack, 1.0);
  Director& d = Director::instance();
  auto& touch = d.getTouchDispatcher();
  float direction = 1;
  d.resetStats();
  for (auto _ : state) {
    ListScroll& scroll = pack->List()->scroll();
    // Offsets are whole points: the end is the limit's whole part.
    const float end = std::floor(pack->MaxOffset());
    if (!scroll.IsFlinging() || pack->ScrollOffset() <= 0 || pack->ScrollOffset() >= end) {
      state.PauseTiming();
      scroll.StopFling();
      if (pack->ScrollOffset() <= 0) direction = 1;
      if (pack->ScrollOffset() >= end) direction = -1;
      const engine::Vec2 p(540, 960);
      touch.touchBegan(p);
      for (int i = 1; i <= 6; ++i) touch.touchMoved({p.x, p.y + direction * 90 * i});
      touch.touchEnded({p.x, p.y + direction * 540});
      state.ResumeTiming();
    }
    d.tick(1.0f / 60.0f);
  }
  engine::FrameStats s = d.stats();
  state.counters["drawn_per_frame"] = double(s.framesDrawn) / double(s.framesTicked);
  state.counters["update_ms"] = s.meanUpdateMs;
  state.counters["draw_ms"] = s.meanDrawMs;
}
BENCHMARK(BM_PackFlingFrame)->Arg(95)->Arg(10000)->Unit(benchmark::kMillisecond);

// One copy as the engine would submit it: texture, source, destination (SDL space), tint, clip.
struct Copy {
  SDL_Texture* texture;
  SDL_Rect source;
  SDL_FRect dest;
  SDL_Color color;
  bool clipped;
};

SDL_FRect ToSdl(const engine::Rect& world, int height) {
  return SDL_FRect{world.origin.x, float(height) - (world.origin.y + world.size.height), world.size.width,
                   world.size.height};
}

// Every sprite and glyph of the tree on show, in drawing order.
void Collect(engine::Node* node, SDL_Renderer* r, int height, bool clipped, std::vector<Copy>& out) {
  if (!node->isVisible()) return;
  clipped = clipped || dynamic_cast<engine::ClippingNode*>(node) != nullptr;
  const engine::Color3B c = node->getDisplayedColor();
  const SDL_Color color{c.r, c.g, c.b, node->getDisplayedOpacity()};
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
    const engine::Rect& t = sprite->getTextureRect();
    out.push_back({sprite->getTexture()->sdlTexture(r),
                   SDL_Rect{int(t.origin.x), int(t.origin.y), int(t.size.width), int(t.size.height)},
                   ToSdl(sprite->getWorldBoundingBox(), height), color, clipped});
  } else if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) {
    std::shared_ptr<const engine::BMFont> font = engine::BMFont::load(label->getFntFile());
    for (const engine::PlacedGlyph& g : label->layout().glyphs) {
      engine::Texture* page = font ? font->pageTexture(g.glyph->page) : nullptr;
      if (!page) continue;
      engine::Vec2 a = label->convertToWorldSpace(g.dest.origin);
      engine::Vec2 b = label->convertToWorldSpace(
          {g.dest.origin.x + g.dest.size.width, g.dest.origin.y + g.dest.size.height});
      engine::Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
      out.push_back({page->sdlTexture(r), SDL_Rect{g.glyph->x, g.glyph->y, g.glyph->width, g.glyph->height},
                     ToSdl(world, height), color, clipped});
    }
  }
  for (engine::Node* child : node->getChildren()) Collect(child, r, height, clipped, out);
}

// The same frames issued straight to SDL2 on the same renderer: the copies of each offset are
// collected from the tree beforehand, then each iteration clears and submits one offset's copies
// with their tint, alpha and the list's clip rectangle.
void BM_PackMovingFrameRawSDL(benchmark::State& state) {
  Stage stage(95, 11);
  PackLayer* pack = stage.Show<PackLayer>(ScenePack, 1.0);
  Director& d = Director::instance();
  SDL_Renderer* r = d.renderer()->sdlRenderer();
  const int h = d.renderer()->height();
  const std::vector<float> offsets = Offsets(pack->MaxOffset());
  std::vector<std::vector<Copy>> frames;
  for (float s : offsets) {
    pack->List()->scroll().setContentY(s);
    d.tick(1.0f / 60.0f);
    frames.emplace_back();
    Collect(d.getCurrentScene(), r, h, false, frames.back());
  }
  const SDL_Rect clip{0, int(360 * MyScaleFull), d.renderer()->width(), h - int(360 * MyScaleFull)};
  size_t i = 0, copies = 0;
  for (auto _ : state) {
    const std::vector<Copy>& frame = frames[i++ % frames.size()];
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    bool clipOn = false;
    for (const Copy& c : frame) {
      if (c.clipped != clipOn) {
        SDL_RenderSetClipRect(r, c.clipped ? &clip : nullptr);
        clipOn = c.clipped;
      }
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_RenderCopyF(r, c.texture, &c.source, &c.dest);
    }
    SDL_RenderFlush(r);
    copies += frame.size();
  }
  state.counters["copies_per_frame"] = double(copies) / double(state.iterations());
}
BENCHMARK(BM_PackMovingFrameRawSDL)->Unit(benchmark::kMillisecond);

// Frames rasterised per second of an idle screen (after its entrance), over 8 s of virtual time.
void IdleFrames(benchmark::State& state, int sceneNo) {
  Stage stage(95, 11);
  if (sceneNo == SceneLanding)
    stage.Show<LandingLayer>(SceneLanding, 3.0);
  else
    stage.Show<PackLayer>(ScenePack, 1.0);
  Director& d = Director::instance();
  uint64_t drawn = 0, ticked = 0;
  for (auto _ : state) {
    d.resetStats();
    d.stepSeconds(8.0);
    drawn += d.stats().framesDrawn;
    ticked += d.stats().framesTicked;
  }
  state.counters["drawn_per_s"] = double(drawn) * 60.0 / double(ticked);
}
void BM_IdleLevelList(benchmark::State& state) { IdleFrames(state, ScenePack); }
void BM_IdleLanding(benchmark::State& state) { IdleFrames(state, SceneLanding); }
BENCHMARK(BM_IdleLevelList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdleLanding)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
