// Copies a node tree into plain records for the automation protocol.
#include "engine/NodeTree.h"

#include <cstdio>

#include "engine/Node.h"
#include "engine/Transition.h"

namespace engine {

namespace {
NodeDump dumpOne(const Node& n, bool parentShown) {
  NodeDump d;
  d.type = n.engineKind();
  d.className = n.className();
  d.tag = n.getTag();
  d.z = n.getLocalZOrder();
  d.visible = n.isVisible();
  d.shown = parentShown && n.isVisible();
  d.opacity = n.getOpacity();
  d.color = n.getColor();
  d.texture = n.dumpTexture();
  d.text = n.dumpText();
  d.rect = n.getWorldBoundingBox();
  const auto& children = n.getChildren();
  d.children.reserve(children.size());
  for (const Node* c : children) d.children.push_back(dumpOne(*c, d.shown));
  // A transition holds its two scenes outside the tree; they are reported as its children, in drawing order.
  if (const auto* t = dynamic_cast<const TransitionScene*>(&n)) {
    if (t->outgoing()) d.children.push_back(dumpOne(*t->outgoing(), d.shown));
    if (t->incoming()) d.children.push_back(dumpOne(*t->incoming(), d.shown));
  }
  return d;
}
}  // namespace

NodeDump dumpNodeTree(const Node& root) {
  return dumpOne(root, root.getParent() ? root.getParent()->isShown() : true);
}

std::string colorHex(Color3B color) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", color.r, color.g, color.b);
  return buf;
}

}  // namespace engine
