// The screens' review sheet harness: named states that build a screen on a fresh headless stage.
#pragma once
#include <functional>
#include <string>

#include "engine/Director.h"
#include "support/FakeHost.h"

namespace review {

// What a state gets: a fresh stage of the sheet's size with the game's metrics, fonts, text table and
// catalogue loaded, a fake host, the clock at a fixed time (UTC) and a fixed seed, an empty scene
// stack whose builders are the game's own screens.
struct Stage {
  testsupport::FakeHost* host;
  int width, height;
  float deviceSize;
  // Runs frames of virtual time.
  void Step(double seconds) const { engine::Director::instance().stepSeconds(seconds); }
};

// A state shows its screen (e.g. KestuUtil::NextScene(...)) and steps time until it is ready to be
// drawn; the harness then saves the frame as <name>-<width>x<height>.png.
using StateFn = std::function<void(Stage&)>;

// Registers a state; call it from a static initialiser of a *.state.cpp file (REVIEW_STATE).
bool AddState(const std::string& name, StateFn build);

}  // namespace review

#define REVIEW_STATE_CAT2(a, b) a##b
#define REVIEW_STATE_CAT(a, b) REVIEW_STATE_CAT2(a, b)
// REVIEW_STATE("game-half-solved", [](review::Stage& stage) { ... });
#define REVIEW_STATE(name, fn) \
  static const bool REVIEW_STATE_CAT(s_reviewState, __LINE__) = review::AddState(name, fn)
