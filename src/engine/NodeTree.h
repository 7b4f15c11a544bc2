// A plain copy of a node tree for the automation protocol's scene dump.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

struct NodeDump {
  std::string type;       // engine kind
  std::string className;  // the game's class, "" for plain engine nodes
  int tag = -1;
  int z = 0;
  bool visible = true;                 // its own flag
  bool shown = true;                   // it and every ancestor visible
  int opacity = 255;                   // its own opacity
  Color3B color;                       // its own colour
  std::optional<std::string> texture;  // asset path of the texture shown
  std::optional<std::string> text;     // label text
  Rect rect;                           // bounding box in window points, origin bottom-left
  std::vector<NodeDump> children;      // in drawing order
};

// A running transition lists its outgoing and incoming scenes as its children.
NodeDump dumpNodeTree(const Node& root);
// Colour as six lower-case hexadecimal digits "rrggbb".
std::string colorHex(Color3B color);

}  // namespace engine
