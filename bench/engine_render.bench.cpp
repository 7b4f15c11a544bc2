// Frame cost of the engine's renderer at 1080x1920 headless: 500 tinted, rotated sprites through the
// node tree beside the same draws issued straight to SDL2; start-up to the first frame; idle frames.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {
constexpr int kW = 1080, kH = 1920, kSprites = 500;

Image tilePicture() {
  Image img(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      uint8_t v = static_cast<uint8_t>(128 + 127 * ((x / 8 + y / 8) % 2));
      img.setPixel(x, y, Color4B(v, v, v, 255));
    }
  return img;
}

struct Stage {
  RefPtr<Texture> texture;
  RefPtr<Scene> scene;
  std::vector<Sprite*> sprites;

  Stage() {
    setLogToStderr(false);
    Director::resetInstance();
    Director::instance().createHeadlessView(kW, kH);
    texture = Texture::createWithImage(tilePicture(), "bench/tile.png");
    scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
      auto s = Sprite::createWithTexture(texture.get());
      s->setPosition(float(40 + (i * 97) % (kW - 80)), float(40 + (i * 131) % (kH - 80)));
      s->setScale(1.5f);
      s->setRotation(float(i % 360));
      s->setColor(Color3B(uint8_t(i * 7), uint8_t(255 - i % 256), uint8_t(i * 3)));
      s->setOpacity(uint8_t(128 + i % 128));
      scene->addChild(s);
      sprites.push_back(s.get());
    }
    Director::instance().runWithScene(scene.get());
    Director::instance().stepFrames(1);
  }
  ~Stage() {
    sprites.clear();
    scene.reset();
    Director::resetInstance();
    texture.reset();
  }
};
}  // namespace

// One frame through the engine: every sprite turns a little (so the frame is dirty), then tick:
// timers and actions, visiting the tree, submitting 500 geometry draws, rasterising.
static void BM_EngineFrame500RotatedSprites(benchmark::State& state) {
  Stage stage;
  Director& d = Director::instance();
  d.resetStats();
  float spin = 0;
  for (auto _ : state) {
    spin += 1.0f;
    for (size_t i = 0; i < stage.sprites.size(); ++i) stage.sprites[i]->setRotation(float(i % 360) + spin);
    d.tick(1.0f / 60.0f);
  }
  FrameStats s = d.stats();
  state.counters["drawn_per_frame"] = double(s.framesDrawn) / double(s.framesTicked);
  state.counters["update_ms"] = s.meanUpdateMs;
  state.counters["draw_ms"] = s.meanDrawMs;
}
BENCHMARK(BM_EngineFrame500RotatedSprites)->Unit(benchmark::kMillisecond);

// The same 500 quads straight to SDL2 on the same renderer: clear, 500 SDL_RenderGeometry calls with
// tint and opacity in the vertex colours, flush.
static void BM_RawSdlFrame500RotatedSprites(benchmark::State& state) {
  Stage stage;
  SDL_Renderer* r = Director::instance().renderer()->sdlRenderer();
  SDL_Texture* t = stage.texture->sdlTexture(r);
  struct Quad {
    float x, y, deg;
    SDL_Color c;
  };
  std::vector<Quad> quads;
  for (int i = 0; i < kSprites; ++i)
    quads.push_back(
        {float(40 + (i * 97) % (kW - 80)), float(40 + (i * 131) % (kH - 80)), float(i % 360),
         SDL_Color{uint8_t(i * 7), uint8_t(255 - i % 256), uint8_t(i * 3), uint8_t(128 + i % 128)}});
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  const float half = 24 * 1.5f;
  float spin = 0;
  for (auto _ : state) {
    spin += 1.0f;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
      float a = (q.deg + spin) * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
      const float cx[4] = {-half, half, half, -half}, cy[4] = {-half, -half, half, half};
      const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
      SDL_Vertex vx[4];
      for (int k = 0; k < 4; ++k) {
        float wx = q.x + cs * cx[k] + sn * cy[k], wy = q.y - sn * cx[k] + cs * cy[k];
        vx[k] = SDL_Vertex{SDL_FPoint{wx, float(kH) - wy}, q.c, SDL_FPoint{u[k], v[k]}};
      }
      SDL_RenderGeometry(r, t, vx, 4, indices, 6);
    }
    SDL_RenderFlush(r);
  }
}
BENCHMARK(BM_RawSdlFrame500RotatedSprites)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: view, texture, 500 sprites, scene start, one tick.
static void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    Stage stage;
    benchmark::DoNotOptimize(Director::instance().stats().framesDrawn);
  }
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// Frames in which nothing changed: must rasterise nothing.
static void BM_IdleFrame(benchmark::State& state) {
  Stage stage;
  Director& d = Director::instance();
  d.resetStats();
  for (auto _ : state) d.tick(1.0f / 60.0f);
  state.counters["frames_drawn"] = double(d.stats().framesDrawn);
  state.counters["frames_ticked"] = double(d.stats().framesTicked);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
