// The scene stack: its entries, the KestuUtil moves over it, the transitions and the scene builders.
#include "toolkit/SceneStack.h"

#include <cassert>
#include <map>

#include "base/KestuUtil.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "toolkit/Fonts.h"
#include "toolkit/TextTable.h"

// Records the way to the current screen so that it can be walked back. NextScene pushes the new
// scene's tag and transition, then shows the scene. PrevScene pops entries, has SceneBuilders
// build a fresh scene for the new top and shows it without a push, since its entry is already on
// the stack. Builders must therefore be registered before the first step back.
std::vector<MyScene> Scenes;

float TransitionDuration(int transition) {
  switch (transition) {
    case TransitionCrossFade:
    case TransitionFade:
      return 0.5f;
    case TransitionFadeSlow:
      return 1.0f;
    case TransitionMoveInRight:
    case TransitionMoveInLeft:
      return 0.2f;
    default:
      return 0.0f;
  }
}

bool IsKnownTransition(int transition) {
  // Relies on the enum values running from 0 to 5 without gaps.
  return transition >= TransitionNone && transition <= TransitionMoveInLeft;
}

namespace SceneStack {

void Push(int sceneNo, int transition) { Scenes.push_back(MyScene{sceneNo, transition}); }

MyScene StepBack(int n) {
  assert(n >= 1);  // a step back removes at least the screen on show
  if (Scenes.empty()) return MyScene{SceneLanding, TransitionNone};
  // Read before popping, because the transition belongs to the screen being left. With landing,
  // pack and a game that came in by fade, StepBack(1) returns the pack with a fade.
  int t = Scenes.back().transition;
  if (t == TransitionMoveInRight) t = TransitionMoveInLeft;
  for (int i = 0; i < n; ++i) {
    // Keeping the bottom entry means a large n ends at the first screen and back() below stays
    // valid.
    if (Scenes.size() > 1) Scenes.pop_back();
  }
  return MyScene{Scenes.back().sceneNo, t};
}

}  // namespace SceneStack

namespace {

std::map<int, SceneBuilder>& builders() {
  // Created on first use, so registration works even from another file's static initialiser,
  // whatever the order.
  static std::map<int, SceneBuilder> map;
  return map;
}

}  // namespace

namespace SceneBuilders {

void Register(int sceneNo, SceneBuilder builder) { builders()[sceneNo] = std::move(builder); }

engine::RefPtr<engine::Scene> Build(int sceneNo) {
  auto& map = builders();
  auto it = map.find(sceneNo);
  // An empty std::function counts as missing, since calling it would throw.
  if (it == map.end() || !it->second) {
    engine::log("no screen %i, building the landing screen", sceneNo);
    it = map.find(SceneLanding);
    if (it == map.end() || !it->second) return nullptr;
  }
  return it->second();
}

void Reset() {
  auto& map = builders();
  map.clear();
}

}  // namespace SceneBuilders

void KestuUtil::ChangeScene(engine::Scene* scene, int transition, bool push) {
  // Build can return null and PrevScene passes that on, so this must come before the tag is read.
  if (!scene) {
    engine::log("ChangeScene without a scene");
    return;
  }
  // The tag becomes the stack entry, so a scene needs its screen number as tag before it gets
  // here.
  if (push) SceneStack::Push(scene->getTag(), transition);
  auto& director = engine::Director::instance();
  const float duration = TransitionDuration(transition);
  switch (transition) {
    case TransitionNone:
      director.replaceScene(scene);
      break;
    case TransitionCrossFade:
      director.replaceScene(engine::TransitionScene::crossFade(duration, scene).get());
      break;
    case TransitionFade:
    case TransitionFadeSlow:
      director.replaceScene(engine::TransitionScene::fade(duration, scene).get());
      break;
    case TransitionMoveInRight:
      director.replaceScene(engine::TransitionScene::moveInRight(duration, scene).get());
      break;
    case TransitionMoveInLeft:
      director.replaceScene(engine::TransitionScene::moveInLeft(duration, scene).get());
      break;
    default:
      // An unknown transition keeps the running scene on show.
      break;
  }
}

void KestuUtil::NextScene(engine::Scene* scene, int transition) { ChangeScene(scene, transition, true); }

void KestuUtil::PrevScene(int n) {
  const MyScene top = SceneStack::StepBack(n);
  // Only the landing screen and the level list are rebuilt on the way back; any other number
  // on the new top stands for the landing screen.
  const int screen = top.sceneNo == ScenePack ? ScenePack : SceneLanding;
  // The local reference holds the new scene while ChangeScene works with the bare pointer.
  engine::RefPtr<engine::Scene> scene = SceneBuilders::Build(screen);
  ChangeScene(scene.get(), top.transition, false);
}

void ToolkitState::Reset() {
  Scenes.clear();
  SceneBuilders::Reset();
  MyStrings.clear();
  MyFonts.clear();
}

namespace {
const engine::StateReset s_reset(engine::kStateToolkit, &ToolkitState::Reset);
}  // namespace
