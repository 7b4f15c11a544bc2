// The stage of the screen tests and sheets: a fresh headless director on an asset folder with the
// screen metrics computed, the game's fonts and strings, toasts recorded and look-ups in a node tree.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/Startup.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"
#include "engine/ProcessState.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "support/FixedClock.h"
#include "toolkit/Fonts.h"
#include "toolkit/SceneStack.h"

namespace testsupport {

// The whole process state put back as at start, then a fresh headless director of width x height on
// the assets under root, DeviceSize set and the metrics and borders computed for that size; false if
// the view was not made.
inline bool OpenHeadlessStage(int width, int height, float deviceSize, const std::string& root) {
  engine::resetProcessState();
  engine::FileUtils::instance().setAssetRoot(root);
  const bool made = engine::Director::instance().createHeadlessView(width, height);
  DeviceSize = deviceSize;
  Startup::ComputeMetrics(float(width), float(height));
  Startup::ComputeBorders(float(width));
  return made;
}

// The game's fonts (listed once per process) and its strings.
inline void LoadFontsAndStrings() {
  if (MyFonts.empty()) KestuUtil::InitFonts();
  KestuUtil::InitStrings();
}

// The director gone and the whole process state put back as at start.
inline void ClearStage() { engine::resetProcessState(); }

// Appends the text of every "show_toast" notification to toasts while owner observes.
inline void RecordToasts(void* owner, std::vector<std::string>& toasts) {
  engine::NotificationCenter::instance().addObserver(owner, "show_toast", [&toasts](engine::Ref* o) {
    if (auto* s = dynamic_cast<engine::StringRef*>(o)) toasts.push_back(s->getString());
  });
}

// Taps on the director's stage for a fixture to inherit, each followed by one frame.
class StageTaps {
 public:
  // A tap at a window point (origin bottom-left), then one frame.
  void TapAt(engine::Vec2 p) {
    auto& touch = engine::Director::instance().getTouchDispatcher();
    touch.touchBegan(p);
    touch.touchEnded(p);
    engine::Director::instance().stepFrames(1);
  }
  // A tap at the middle of the node's box.
  void Tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->getWorldBoundingBox();
    TapAt({box.midX(), box.midY()});
  }
};

// Every node of a tree, depth first, children in drawing order.
inline void ForEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
  if (!node) return;
  visit(node);
  for (engine::Node* child : node->getChildren()) ForEachNode(child, visit);
}

// The label texts of a tree that are on show, in drawing order.
inline std::vector<std::string> ShownTexts(engine::Node* root) {
  std::vector<std::string> texts;
  ForEachNode(root, [&](engine::Node* n) {
    if (auto t = n->dumpText(); t && n->isShown()) texts.push_back(*t);
  });
  return texts;
}

inline bool HasText(engine::Node* root, const std::string& text) {
  for (const std::string& t : ShownTexts(root))
    if (t == text) return true;
  return false;
}

inline bool HasTexture(engine::Node* root, const std::string& path) {
  bool found = false;
  ForEachNode(root, [&](engine::Node* n) {
    if (auto t = n->dumpTexture(); t && *t == path && n->isShown()) found = true;
  });
  return found;
}

}  // namespace testsupport
