// The list of the layers' resets and the engine's own reset.
#include "engine/ProcessState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/MainThreadQueue.h"
#include "engine/NotificationCenter.h"
#include "engine/SoundPlayer.h"
#include "engine/Texture.h"

namespace engine {

namespace {

struct LayerReset {
  int layer;
  std::function<void()> reset;
};

// Built on first use: the adding objects of other files may run before this file's statics.
std::vector<LayerReset>& Resets() {
  static std::vector<LayerReset> resets;
  return resets;
}

}  // namespace

void addStateReset(int layer, std::function<void()> reset) { Resets().push_back({layer, std::move(reset)}); }

void resetEngineState() {
  Director::resetInstance();
  TextureCache::instance().removeAllTextures();
  BMFont::clearCache();
  NotificationCenter::instance().removeAll();
  MainThreadQueue::instance().clear();
  SoundPlayer::instance().stopAllEffects();
}

void resetProcessState() {
  Director::resetInstance();
  std::vector<LayerReset> resets = Resets();
  std::stable_sort(resets.begin(), resets.end(),
                   [](const LayerReset& a, const LayerReset& b) { return a.layer > b.layer; });
  for (const LayerReset& r : resets) r.reset();
  resetEngineState();
}

}  // namespace engine
