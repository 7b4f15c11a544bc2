// Drawing on SDL2's renderer: a window with the accelerated renderer, or an offscreen software surface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// Takes node-space geometry (y up, origin bottom-left of the window) and flips it to SDL's y-down
// at submission. Quads whose edges stay axis-aligned (any scale or mirror, quarter turns included) go
// through RenderCopy with every edge rounded to a whole pixel, so neighbouring quads tile exactly;
// other rotations and skews go through RenderGeometry.
class Renderer {
 public:
  // No SDL_Init needed. nullptr (one log line) if the surface cannot be made.
  static std::unique_ptr<Renderer> createHeadless(int width, int height);
  // Initialises SDL video, opens a window of width x height points with the accelerated renderer
  // (falling back to software). nullptr (one log line) on failure.
  static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool isHeadless() const { return m_window == nullptr; }
  SDL_Renderer* sdlRenderer() const { return m_renderer; }
  SDL_Window* sdlWindow() const { return m_window; }

  // Clears the current target.
  void clear(Color4B color);
  // Shows the frame (window) or does nothing (headless: the surface is the frame).
  void present();

  // Draws the texture's `source` rect (texture pixels, top-left origin) onto the node-space quad
  // (0,0)-(size) mapped by `world`. Tint and opacity come from `color`. A source beyond a repeating
  // texture tiles it.
  void drawTexture(Texture& texture, const Rect& source, Size size, const AffineTransform& world,
                   Color4B color, bool flipX = false, bool flipY = false);
  // The same onto the node-space quad from `bottomLeft` to `topRight`. Quads drawn with one `world`
  // that share an edge value meet without a gap or an overlap (nine-slice cells).
  void drawTextureQuad(Texture& texture, const Rect& source, Vec2 bottomLeft, Vec2 topRight,
                       const AffineTransform& world, Color4B color, bool flipX = false, bool flipY = false);
  // Solid quad (0,0)-(size) mapped by `world`.
  void fillRect(Size size, const AffineTransform& world, Color4B color);

  // Clip to a window-space rectangle (y up); nested clips intersect unless `replace`.
  void pushClip(const Rect& worldRect, bool replace = false);
  void popClip();
  // Multiplies every later draw's alpha (used by transitions); 1 = none.
  void setGlobalAlpha(float alpha) { m_globalAlpha = alpha; }
  float globalAlpha() const { return m_globalAlpha; }

  // Redirects drawing into a target texture (RenderTexture); nesting allowed.
  bool pushTarget(Texture& target);
  void popTarget();
  // Height of the current target (for the y flip).
  int targetHeight() const;
  // Drawing goes into a target texture now / a clip rectangle is in force.
  bool hasTarget() const { return !m_targets.empty(); }
  bool hasClip() const { return !m_clips.empty(); }

  // Pixels of the current target.
  Image readPixels() const;
  // PNG of the current target.
  bool savePNG(const std::string& path) const;

  // Whether pictures drawn along the axes at half their size or less are drawn from their downscaled
  // copies (Texture::downscaled); on by default. Off: always from the picture itself.
  void setDownscaledCopies(bool on) { m_downscaledCopies = on; }
  bool downscaledCopies() const { return m_downscaledCopies; }

  // Submitted copies and geometry calls since the last resetCounters().
  int drawCalls() const { return m_drawCalls; }
  int geometryCalls() const { return m_geometryCalls; }
  void resetCounters() { m_drawCalls = m_geometryCalls = 0; }
  // Bumped when the drawing state is rebuilt; textures keyed to an older generation upload again.
  int generation() const { return m_generation; }
  // Drops the renderer-side copies and rebuilds drawing state (the context was recreated).
  void reinitialise();
  // Tells renderers apart over the process's life (a new view may reuse an old one's address).
  uint64_t serial() const { return m_serial; }

 private:
  Renderer();
  // A node-space quad by its edges.
  struct Quad {
    float x0, y0, x1, y1;
  };
  // Pixel rectangle in SDL's space (y down), edges as whole numbers kept in doubles.
  struct Box {
    double x0, y0, x1, y1;
  };
  void applyClip();
  void fillQuad(const Quad& quad, const AffineTransform& world, Color4B color);
  bool fillSingleColor(Texture& texture, const Quad& quad, const AffineTransform& world, Color4B color);
  void drawPiece(Texture& texture, const Rect& source, const Quad& quad, const AffineTransform& world,
                 Color4B color, bool flipX, bool flipY);
  bool copyAxisAligned(Texture& texture, const Rect& source, const Quad& quad, const AffineTransform& world,
                       Color4B color, bool flipX, bool flipY, bool quarterTurn);
  void copyClipped(SDL_Texture* t, int sx0, int sy0, int sx1, int sy1, const Box& dst, bool flipH,
                   bool flipV);
  void drawGeometry(Texture& texture, const Rect& source, const Quad& quad, const AffineTransform& world,
                    Color4B color, bool flipX, bool flipY);
  // Node-space y to SDL's y-down space.
  Box screenBox(double x0, double y0, double x1, double y1) const;
  // Where drawing can land now: the clip rectangle within the current target (SDL space).
  Box visibleBox() const;
  struct Target {
    Texture* texture;
    int height;
    std::vector<Rect> savedClips;
  };
  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  int m_width = 0, m_height = 0;
  std::vector<Rect> m_clips;
  std::vector<Target> m_targets;
  // Reused per draw so that geometry submissions do not allocate each frame.
  std::vector<float> m_scratchXY, m_scratchUV;
  std::vector<uint8_t> m_scratchColors;
  std::vector<int> m_scratchIndices;
  float m_globalAlpha = 1.0f;
  int m_drawCalls = 0, m_geometryCalls = 0;
  int m_generation = 0;
  uint64_t m_serial = 0;
  bool m_ownsSdlVideo = false;
  bool m_clipEmpty = false;
  Box m_clipBox{0, 0, 0, 0};
  bool m_downscaledCopies = true;
  bool m_tileWarned = false;
  bool m_geometryWarned = false;
  // SDL's software renderer (headless, or a window without acceleration): its triangle set-up needs
  // the texel corrections of drawGeometry.
  bool m_softwareRaster = true;
};

}  // namespace engine
