// The root node of one screen.
#pragma once
#include "engine/Node.h"

namespace engine {

// Covers the window: content size = window size, origin at the window's bottom-left corner.
class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();
  const char* engineKind() const override { return "Scene"; }
  // A transition scene wraps the real one; plain scenes answer false.
  virtual bool isTransition() const { return false; }
};

}  // namespace engine
