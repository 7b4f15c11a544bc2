// The common face of text nodes: text, horizontal alignment.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

class Label : public Node {
 public:
  Label() = default;
  virtual void setString(const std::string& text) = 0;
  virtual const std::string& getString() const = 0;
  std::optional<std::string> dumpText() const override { return getString(); }
};

}  // namespace engine
