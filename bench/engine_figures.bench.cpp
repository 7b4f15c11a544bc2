// The engine's figures beside raw SDL2 in the same run, in interleaved rounds (medians in the
// counters): the landing screen's redraw, and the splash from its two pictures to the first frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Random48.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "menus/BackgroundLayer.h"
#include "menus/LandingLayer.h"
#include "support/FakeHost.h"
#include "support/Support.h"

using namespace engine;

namespace {
constexpr int kW = 1080, kH = 1920;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void report(benchmark::State& state, const std::vector<double>& engineMs, const std::vector<double>& rawMs) {
  const double e = median(engineMs), r = median(rawMs);
  state.counters["engine_ms"] = e;
  state.counters["raw_ms"] = r;
  state.counters["ratio"] = r > 0 ? e / r : 0;
}

// A picture of the generated assets decoded by SDL2_image and made a texture, as a raw program does.
SDL_Texture* rawTexture(SDL_Renderer* r, const std::string& name, int* w = nullptr, int* h = nullptr) {
  const std::string path = testsupport::AssetDir() + "/" + name;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (w) *w = s->w;
  if (h) *h = s->h;
  SDL_FreeSurface(s);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// The game's frame set up on the generated assets with a fake host, as for the start-up benchmark.
struct GameStage {
  testsupport::ScopedFakeHost host;
  GameStage() {
    setLogToStderr(false);
    Director::resetInstance();
    TextureCache::instance().removeAllTextures();
    FileUtils::instance().setAssetRoot(testsupport::AssetDir());
    Director::instance().createHeadlessView(kW, kH);
    Random48::SetFixedSeed(1);
    KestuUtil::Init();
  }
  ~GameStage() {
    Random48::SetFixedSeed(std::nullopt);
    Director::resetInstance();
    TextureCache::instance().removeAllTextures();
    BMFont::clearCache();
    setLogToStderr(true);
  }
};
}  // namespace

// The landing screen (the placeholder scene: backdrop colour, stripes, logo, one line of text) drawn
// again and again, beside the same composition drawn straight to SDL2 on the same renderer with the
// backdrop as one fill. Rounds alternate; the timed part is the engine's draw.
static void BM_LandingRedraw(benchmark::State& state) {
  GameStage stage;
  Director& d = Director::instance();
  d.runWithScene(LandingLayer::scene().get());
  d.stepFrames(2);
  SDL_Renderer* r = d.renderer()->sdlRenderer();
  int bw = 0, bh = 0, lw = 0, lh = 0;
  SDL_Texture* stripes = rawTexture(r, "gfx/background.png", &bw, &bh);
  SDL_Texture* logo = rawTexture(r, "gfx_hd/logo_top.png", &lw, &lh);
  SDL_Texture* page = rawTexture(r, "fonts/museosans.png");
  std::shared_ptr<const BMFont> font = BMFont::load("fonts/museosans.fnt");
  if (!stripes || !logo || !page || !font) {
    state.SkipWithError("landing pictures missing");
    return;
  }
  // Where the engine puts them (window space, y down): stripes 480 x 1080 texels over the window,
  // logo 0.8086 of its size at 62 % of the height, the text at 42 % scaled like the logo.
  const float a = float(kW) / 480, b = 0.79f * a;
  const float logoScale = 970.3125f / float(lw);
  const SDL_FRect logoRect{(kW - lw * logoScale) / 2, kH - kH * 0.62f - lh * logoScale / 2, lw * logoScale,
                           lh * logoScale};
  const std::string text = "Welcome!";
  std::vector<double> engineMs, rawMs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    d.drawScene();
    const double e = msSince(t0);
    state.SetIterationTime(e / 1e3);
    engineMs.push_back(e);

    const auto t1 = Clock::now();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0xD2, 0xE7, 0xB1, 255);
    SDL_RenderFillRect(r, nullptr);
    for (int ty = 0; ty * bh * b < kH; ++ty)
      for (int tx = 0; tx * bw * a < kW; ++tx) {
        const SDL_Rect to{int(tx * bw * a + 0.5f), int(ty * bh * b + 0.5f),
                          int((tx + 1) * bw * a + 0.5f) - int(tx * bw * a + 0.5f),
                          int((ty + 1) * bh * b + 0.5f) - int(ty * bh * b + 0.5f)};
        SDL_RenderCopy(r, stripes, nullptr, &to);
      }
    SDL_RenderCopyF(r, logo, nullptr, &logoRect);
    SDL_SetTextureColorMod(page, 0x4C, 0x6B, 0x2A);
    float pen = 389;
    for (char c : text) {
      const BMGlyph* g = font->glyph(uint32_t(c));
      if (!g) continue;
      const SDL_Rect src{g->x, g->y, g->width, g->height};
      const SDL_FRect to{pen + g->xOffset * logoScale, kH - 847 + g->yOffset * logoScale,
                         g->width * logoScale, g->height * logoScale};
      SDL_RenderCopyF(r, page, &src, &to);
      pen += g->xAdvance * logoScale;
    }
    SDL_RenderFlush(r);
    rawMs.push_back(msSince(t1));
  }
  SDL_DestroyTexture(stripes);
  SDL_DestroyTexture(logo);
  SDL_DestroyTexture(page);
  report(state, engineMs, rawMs);
}
BENCHMARK(BM_LandingRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// From the splash's two pictures on disk to its first drawn frame on a fresh 1080 x 1920 headless
// view: through the engine (texture cache, sprites placed as the splash places them, one tick)
// beside raw SDL2 (decode, textures, the background stretched over the window and the logo).
static void BM_SplashFirstFrame(benchmark::State& state) {
  setLogToStderr(false);
  FileUtils::instance().setAssetRoot(testsupport::AssetDir());
  std::vector<double> engineMs, rawMs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      Director::resetInstance();
      Director& d = Director::instance();
      d.createHeadlessView(kW, kH);
      auto scene = Scene::create();
      auto back = Sprite::create("gfx_hd/splash_background.jpg");
      back->setPosition(kW / 2.0f, kH / 2.0f);
      const float s =
          std::max(float(kH) / back->getContentSize().width, float(kW) / back->getContentSize().height);
      back->setScale(-s);
      back->setRotation(90);
      scene->addChild(back);
      auto logo = Sprite::create("gfx_hd/splash_logo.png");
      logo->setPosition(kW / 2.0f, kH / 2.0f);
      logo->setScale(0.80859375f);
      scene->addChild(logo);
      d.runWithScene(scene.get());
      d.stepFrames(1);
    }
    const double e = msSince(t0);
    state.SetIterationTime(e / 1e3);
    engineMs.push_back(e);
    Director::resetInstance();
    TextureCache::instance().removeAllTextures();

    const auto t1 = Clock::now();
    {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
      int lw = 0, lh = 0;
      SDL_Texture* back = rawTexture(r, "gfx_hd/splash_background.jpg");
      SDL_Texture* logo = rawTexture(r, "gfx_hd/splash_logo.png", &lw, &lh);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_RenderCopy(r, back, nullptr, nullptr);
      const int dw = int(lw * 0.80859375f + 0.5f), dh = int(lh * 0.80859375f + 0.5f);
      const SDL_Rect to{(kW - dw) / 2, (kH - dh) / 2, dw, dh};
      SDL_RenderCopy(r, logo, nullptr, &to);
      SDL_RenderFlush(r);
      SDL_DestroyTexture(back);
      SDL_DestroyTexture(logo);
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(target);
    }
    rawMs.push_back(msSince(t1));
  }
  setLogToStderr(true);
  report(state, engineMs, rawMs);
}
BENCHMARK(BM_SplashFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
