// The scene stack: screen numbers, transitions, stack entries and the builders of each screen.
#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Scene;
}

// Screen numbers; a screen's scene carries its number as its tag.
enum SceneNo { SceneLanding = 0, ScenePack = 1, SceneGame = 2 };

// How a new scene replaces the running one; any other value keeps the running scene on show.
enum TransitionType {
  TransitionNone = 0,
  TransitionCrossFade = 1,
  TransitionFade = 2,
  TransitionFadeSlow = 3,
  TransitionMoveInRight = 4,
  TransitionMoveInLeft = 5,
};

// Seconds a transition takes; 0 for a plain replacement and for unknown values.
float TransitionDuration(int transition);
// True for the values of TransitionType.
bool IsKnownTransition(int transition);

// One stack entry: the screen and the transition it came in with.
struct MyScene {
  int sceneNo = SceneLanding;
  int transition = TransitionNone;
};

// Bottom first; the last entry is the screen on show. Empty until the splash hands over.
extern std::vector<MyScene> Scenes;

namespace SceneStack {
// Appends an entry.
void Push(int sceneNo, int transition);
// Pops up to n entries (never the bottom one) and returns the new top with the transition
// to bring it back with: the popped screen's own, except that "in from the right" becomes
// "in from the left". An empty stack gives the landing screen with no transition.
MyScene StepBack(int n);
}  // namespace SceneStack

// Builds a fresh screen from saved state. Each screen registers its builder under its number.
using SceneBuilder = std::function<engine::RefPtr<engine::Scene>()>;
namespace SceneBuilders {
void Register(int sceneNo, SceneBuilder builder);
// The registered builder's scene; an unknown number builds the landing screen, and a
// missing landing builder gives null (logged).
engine::RefPtr<engine::Scene> Build(int sceneNo);
// Drops every builder (tests); the application registers them again at launch.
void Reset();
}  // namespace SceneBuilders

namespace ToolkitState {
// Empties the scene stack, its builders, the text table and the font list.
void Reset();
}  // namespace ToolkitState
