// The game screen at 1080x1920 headless: frame cost while a tile flies and a layer fades, beside the
// same draws issued straight to SDL2; frames from a tap to the first frame showing the tile moving;
// memory after 100 puzzles and the texture cache after the screen is left.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "base/Startup.h"
#include "base/WallClock.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Eases.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "game/EndLevelLayer.h"
#include "game/GameLayer.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "support/ScreenStage.h"
#include "support/Support.h"
#include "toolkit/Fonts.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"

namespace {

constexpr int kW = 1080, kH = 1920;

long RssKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A fresh stage with the game's assets, catalogue and a fake host, and stand-in screens below the game.
struct Stage {
  std::unique_ptr<testsupport::ScopedFakeHost> fake;

  Stage() {
    engine::setLogToStderr(false);
    testsupport::FixClockUtc(1365674400.0 + 100 * 86400, 7);
    fake = std::make_unique<testsupport::ScopedFakeHost>();
    fake->host().m_bools["play_sfx"] = false;
    testsupport::OpenHeadlessStage(kW, kH, 5.0f, testsupport::AssetDir());
    testsupport::LoadFontsAndStrings();
    MyLevel::ParseLevels(KestuUtil::ReadFile("pics.txt"), 11, 4, 2013);
    Scenes.clear();
    SceneBuilders::Reset();
    for (int key : {int(SceneLanding), int(ScenePack)}) {
      SceneBuilders::Register(key, [key] {
        auto s = engine::Scene::create();
        s->setTag(key);
        return s;
      });
    }
    LevelNo = 3;
    PicNo = 3;
    MyLevel::SetNoLives(3);
    NoHints = {3, 3, 0, 0};
    MyLevel::SetNoHints();
    SceneStack::Push(SceneLanding, TransitionNone);
    SceneStack::Push(ScenePack, TransitionNone);
  }
  ~Stage() {
    testsupport::ClearStage();
    AllPics.clear();
    SpecialPics.clear();
  }

  // A fresh deal of puzzle picNo (no tiles kept from an earlier opening).
  GameLayer* Open(int picNo) {
    PicNo = picNo;
    fake->host().SetPrefString("PicOrder", "");
    fake->host().SetPrefString("PlayedTiles", "");
    engine::RefPtr<engine::Scene> scene = GameLayer::scene(0);
    KestuUtil::NextScene(scene.get(), TransitionNone);
    engine::Director::instance().stepSeconds(1.0);
    return Screen();
  }
  GameLayer* Screen() {
    engine::Scene* s = engine::Director::instance().getCurrentScene();
    return s && s->getChildrenCount() ? dynamic_cast<GameLayer*>(s->getChildren()[0]) : nullptr;
  }
};

int PuzzleWithAnswers(size_t count) {
  for (size_t i = 0; i < AllPics.size(); ++i)
    if (AllPics[i]->m_answers.size() == count) return int(i + 1);
  return 1;
}

// The first answer tile not yet played, and the layer it paints.
int FirstAnswer(GameLayer* screen) {
  for (size_t i = 0; i < screen->Game()->m_tiles.size(); ++i)
    if (screen->Game()->m_tiles[i].m_answer && !screen->Game()->m_tiles[i].m_played) return int(i);
  return -1;
}

// Every 30 frames: the tile flies to the first slot again (0.2 s) and the first layer fades in (0.5 s).
struct Animation {
  MySprite* tile;
  engine::Sprite* layer;
  engine::Vec2 from, to;
  int frame = 0;
  void Tick() {
    if (frame++ % 30 != 0) return;
    tile->stopAllActions();
    tile->setPosition(from);
    tile->runAction(engine::EaseOut::create(engine::MoveTo::create(0.2f, to), 1.5f));
    layer->stopAllActions();
    layer->setOpacity(0);
    layer->runAction(engine::FadeIn::create(0.5f));
  }
};

}  // namespace

static void BM_GameScreenFrameTileFlyingLayerFading(benchmark::State& state) {
  Stage stage;
  GameLayer* screen = stage.Open(PuzzleWithAnswers(4));
  int t = FirstAnswer(screen);
  Animation anim{screen->Tiles()[size_t(t)].get(), screen->ColourLayers().begin()->second.get(),
                 screen->Tiles()[size_t(t)]->getPosition(), screen->Slots()[0]->getPosition()};
  engine::Director& d = engine::Director::instance();
  d.resetStats();
  double worst = 0;
  for (auto _ : state) {
    anim.Tick();
    auto t0 = std::chrono::steady_clock::now();
    d.tick(1.0f / 60.0f);
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  engine::FrameStats s = d.stats();
  state.counters["update_ms"] = s.meanUpdateMs;
  state.counters["draw_ms"] = s.meanDrawMs;
  state.counters["frame_ms_mean"] = s.meanUpdateMs + s.meanDrawMs;
  state.counters["frame_ms_worst"] = worst;
  state.counters["drawn_per_frame"] = double(s.framesDrawn) / double(s.framesTicked);
}
BENCHMARK(BM_GameScreenFrameTileFlyingLayerFading)->Unit(benchmark::kMillisecond)->MinTime(2.0);

namespace {
// One textured copy of the frame as SDL sees it: texture, source, destination, rotation, tint.
struct Draw {
  SDL_Texture* texture;
  SDL_Rect source;
  SDL_FRect dest;
  double angle;
  SDL_Color colour;
  engine::Node* node;
};

void Collect(engine::Node* node, SDL_Renderer* r, uint8_t parentOpacity, std::vector<Draw>& out) {
  if (!node->isVisible()) return;
  uint8_t opacity = uint8_t(node->getOpacity() * parentOpacity / 255);
  if (std::string(node->engineKind()) == "Sprite") {
    auto* sprite = static_cast<engine::Sprite*>(node);
    if (engine::Texture* tex = sprite->getTexture()) {
      engine::Rect box = node->getWorldBoundingBox();
      engine::Rect src = sprite->getTextureRect();
      engine::Color3B c = node->getColor();
      out.push_back(
          {tex->sdlTexture(r),
           {int(src.origin.x), int(src.origin.y), std::min(int(src.size.width), tex->width()),
            std::min(int(src.size.height), tex->height())},
           {box.origin.x, float(kH) - box.origin.y - box.size.height, box.size.width, box.size.height},
           0.0,
           {c.r, c.g, c.b, opacity},
           node});
    }
  }
  bool cascade = node->isCascadeOpacityEnabled();
  for (engine::Node* child : node->getChildren()) Collect(child, r, cascade ? opacity : 255, out);
}
}  // namespace

// The same sprite draws in the same order, issued straight to SDL2: one whole-pixel SDL_RenderCopy each with
// colour and alpha set before it, the flying tile moved and the layer faded by the same curves.
static void BM_SameDrawsStraightToSdl(benchmark::State& state) {
  Stage stage;
  GameLayer* screen = stage.Open(PuzzleWithAnswers(4));
  SDL_Renderer* r = engine::Director::instance().renderer()->sdlRenderer();
  std::vector<Draw> draws;
  Collect(engine::Director::instance().getCurrentScene(), r, 255, draws);
  int t = FirstAnswer(screen);
  engine::Node* tile = screen->Tiles()[size_t(t)].get();
  engine::Node* layer = screen->ColourLayers().begin()->second.get();
  const engine::Vec2 from = tile->getPosition(), to = screen->Slots()[0]->getPosition();
  std::vector<size_t> tileDraws;
  size_t layerDraw = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    for (engine::Node* n = draws[i].node; n; n = n->getParent())
      if (n == tile) tileDraws.push_back(i);
    if (draws[i].node == layer) layerDraw = i;
  }
  std::vector<SDL_FRect> start;
  for (const Draw& dr : draws) start.push_back(dr.dest);
  int frame = 0;
  for (auto _ : state) {
    float ft = float(frame++ % 30) / 60.0f;
    float move = std::min(ft / 0.2f, 1.0f);
    move = 1 - std::pow(1 - move, 1.5f);
    for (size_t i : tileDraws) {
      draws[i].dest.x = start[i].x + (to.x - from.x) * move;
      draws[i].dest.y = start[i].y - (to.y - from.y) * move;
    }
    draws[layerDraw].colour.a = uint8_t(255 * std::min(ft / 0.5f, 1.0f));
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Draw& dr : draws) {
      if (!dr.texture || dr.colour.a == 0) continue;  // as the engine, nothing for a clear copy
      SDL_SetTextureColorMod(dr.texture, dr.colour.r, dr.colour.g, dr.colour.b);
      SDL_SetTextureAlphaMod(dr.texture, dr.colour.a);
      if (dr.angle == 0) {
        SDL_Rect dest{int(dr.dest.x + 0.5f), int(dr.dest.y + 0.5f), int(dr.dest.w + 0.5f),
                      int(dr.dest.h + 0.5f)};
        SDL_RenderCopy(r, dr.texture, &dr.source, &dest);
      } else {
        SDL_RenderCopyExF(r, dr.texture, &dr.source, &dr.dest, dr.angle, nullptr, SDL_FLIP_NONE);
      }
    }
    SDL_RenderPresent(r);
  }
  state.counters["draws"] = double(draws.size());
}
BENCHMARK(BM_SameDrawsStraightToSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Frames from a tap on a right tile to the first drawn frame that shows it away from where it was.
static void BM_TapToFirstMovingFrame(benchmark::State& state) {
  Stage stage;
  double frames = 0;
  int taps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameLayer* screen = stage.Open(PuzzleWithAnswers(4));
    int t = FirstAnswer(screen);
    MySprite* tile = screen->Tiles()[size_t(t)].get();
    const engine::Vec2 start = tile->getPosition();
    engine::Director& d = engine::Director::instance();
    state.ResumeTiming();
    d.getTouchDispatcher().touchBegan(start);
    d.getTouchDispatcher().touchEnded(start);
    int n = 0;
    for (;;) {
      const engine::FrameStats before = d.stats();
      d.tick(1.0f / 60.0f);
      ++n;
      if (d.stats().framesDrawn > before.framesDrawn && tile->getPosition() != start) break;
      if (n > 60) break;
    }
    frames += n;
    ++taps;
  }
  state.counters["frames_tap_to_moving"] = frames / taps;
}
BENCHMARK(BM_TapToFirstMovingFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Memory after one puzzle and after 100 (each skipped, its panel shown, the next one swapped in), and
// the texture cache once the game screen is left.
static void BM_MemoryAfterPuzzles(benchmark::State& state) {
  for (auto _ : state) {
    Stage stage;
    LevelNo = 1;
    PicNo = 1;
    long rss1 = 0, rss50 = 0;
    GameLayer* screen = stage.Open(1);
    size_t cacheInGame = 0;
    for (int puzzle = 1; puzzle <= 100 && screen; ++puzzle) {
      screen->skipLevel();
      engine::Director::instance().stepSeconds(0.5);
      JustUnlockedDaily = false;
      cacheInGame = engine::TextureCache::instance().count();
      screen->ShowNextLevel(false);
      engine::Director::instance().stepSeconds(0.1);
      screen = stage.Screen();
      if (puzzle == 1) rss1 = RssKb();
      if (puzzle == 50) rss50 = RssKb();
    }
    long rss100 = RssKb();
    malloc_trim(0);
    long rss100Trimmed = RssKb();
    KestuUtil::PrevScene(1);
    engine::Director::instance().stepSeconds(0.5);
    state.counters["rss_kb_after_1"] = double(rss1);
    state.counters["rss_kb_after_50"] = double(rss50);
    state.counters["rss_kb_after_100"] = double(rss100);
    state.counters["rss_kb_after_100_trimmed"] = double(rss100Trimmed);
    state.counters["textures_in_game"] = double(cacheInGame);
    state.counters["textures_after_leaving"] = double(engine::TextureCache::instance().count());
    state.counters["level_reached"] = LevelNo;
    // Which cached textures are left: puzzle pictures (none expected) and the rest by folder.
    int pics = 0, gfx = 0, fonts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::AssetDir())) {
      std::string rel = std::filesystem::relative(entry.path(), testsupport::AssetDir()).string();
      if (!engine::TextureCache::instance().getTextureForKey(rel)) continue;
      if (rel.rfind("pics/", 0) == 0)
        ++pics;
      else if (rel.rfind("fonts/", 0) == 0)
        ++fonts;
      else
        ++gfx;
    }
    state.counters["left_puzzle_pictures"] = pics;
    state.counters["left_font_pages"] = fonts;
    state.counters["left_interface_pictures"] = gfx;
  }
}
BENCHMARK(BM_MemoryAfterPuzzles)->Unit(benchmark::kMillisecond)->Iterations(1);
