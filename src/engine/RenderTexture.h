// An offscreen drawing target: draw node trees into it, read the pixels back, save a PNG.
#pragma once
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// Draws through the director's renderer. Between begin() and end(), Node::visit() and drawNode()
// draw into this target in window-like coordinates (origin bottom-left, 1 unit = 1 pixel).
class RenderTexture : public Node {
 public:
  // nullptr (one log line) when there is no renderer or the target cannot be made.
  static RefPtr<RenderTexture> create(int width, int height);
  RenderTexture(int width, int height);
  ~RenderTexture() override;
  const char* engineKind() const override { return "RenderTexture"; }

  bool begin();
  // begin() and clear to the colour.
  bool beginWithClear(Color4B color);
  void clear(Color4B color);
  // Draws a node tree at once with its own transform (as if it had no parent).
  void drawNode(Node* node);
  void end();

  Image readPixels();
  // PNG through SDL2_image; false (one log line) on failure.
  bool saveToFile(const std::string& path);
  Texture* getTexture() const { return m_texture.get(); }
  // A child sprite that shows the texture (drawn when this node is drawn).
  Sprite* getSprite() const { return m_sprite.get(); }
  bool isValid() const;

 private:
  RefPtr<Texture> m_texture;
  RefPtr<Sprite> m_sprite;
  bool m_begun = false;
};

}  // namespace engine
