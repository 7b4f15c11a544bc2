// The still-layer cache: the parts of a screen's layer that stay the same are drawn once into a
// texture and copied from it while other parts of the layer move.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

class Layer;
class Renderer;

// A layer's drawing order (children with negative z, the layer itself, the other children) is cut
// into runs: stretches of consecutive elements none of which changed in the last kStillFrames drawn
// frames. A run that holds at least kMinNodes nodes is drawn once into a window-sized target, read
// back, and from then on copied as one texture (cropped to what it covers). The elements between
// runs, the ones that move, are drawn directly at their own place in the order, so nothing is drawn
// out of order: a moving node between still ones stays above the run below it and below the run
// above it.
//
// Every change to what a node shows stamps it and its ancestors with the frame number
// (Node::subtreeChangedAt), so a run's texture is valid exactly while each of its nodes' stamps is
// older than the texture and the run holds the same nodes. Everything is dropped when the layer's
// own properties, the transform, opacity or colour it is drawn with, the window size, the drawing
// context or any texture's pixels change, and when a frame passes with nothing to draw (the screen
// went still: its memory is given back). Runs are only made while the layer is drawn on consecutive
// frames (an animation), not for a one-off redraw.
//
// The cache is not used while drawing into a target texture, inside a clip rectangle or under a
// global alpha (a cross-fade); the layer is then drawn directly.
//
// The run a screen starts with (the layer is the first thing its scene draws, the run its first
// element) is drawn onto the window's clear colour and copied over the whole window as it is: the
// same arithmetic as drawing it directly, so the frame is the same to the bit. Any other run lies over
// pixels it does not know: its target starts transparent, so SDL's blending leaves colours
// premultiplied by coverage; they are divided back and the copy is blended normally. Where such a run
// is partly transparent (edges, shadows, translucent pictures) the result may differ from a direct
// draw by rounding: SDL blends with 8-bit shifts that no single copy reproduces (at most 4 units per
// channel on every review state: the shop's dimmer and panels, three translucent layers deep).
class StillCache {
 public:
  static constexpr uint64_t kStillFrames = 3;
  static constexpr size_t kMinNodes = 2;

  StillCache();
  ~StillCache();
  StillCache(const StillCache&) = delete;
  StillCache& operator=(const StillCache&) = delete;

  // Draws the layer's elements with the state of its visit; false when the cache cannot be used now
  // (nothing drawn: the caller draws the layer directly).
  bool draw(Layer& layer, Renderer& renderer, const Node::VisitState& state);
  // Drops every run's texture.
  void release();
  // Runs held now (for tests).
  size_t runCount() const { return m_runs.size(); }
  // The run the screen starts with is held.
  bool holdsBase() const { return !m_runs.empty() && m_runs.front().base; }
  // Runs drawn into their texture since the cache was made (for tests).
  uint64_t builds() const { return m_builds; }

  // Turns the cache on or off for every layer (on by default); off, layers are drawn directly and
  // keep what they hold, so that a frame can be drawn both ways.
  static void setEnabled(bool enabled);
  // Run textures copied onto frames since the process started (for tests).
  static uint64_t copiesDrawn();
  static bool isEnabled();
  // Every layer's runs dropped (the director calls it after a frame with nothing to draw).
  static void releaseAll();
  // Called by the director before a frame: true when the scene's first layer holds the run the
  // screen starts with, whose copy replaces the whole window, so the window's clear is left to it.
  // Whoever draws first without that copy pays the clear (payClear) before drawing.
  static bool deferClear(const Node* scene);
  static void payClear(Renderer& renderer);
  // Some texture's pixels changed (a texture's picture replaced, a render texture drawn into): no
  // run that may show it is valid any more.
  static void noteTexturePixelsChanged();

 private:
  struct Key {
    uint64_t renderer = 0;
    int generation = -1, width = 0, height = 0;
    AffineTransform world;
    uint8_t opacity = 0, childOpacity = 0;
    Color3B childColor;
    uint64_t layerChangedAt = 0;
    uint64_t pixelsSerial = 0;
    bool operator==(const Key& other) const;
  };
  struct Run {
    std::vector<const Node*> nodes;  // the elements, nullptr for the layer's own draw
    uint64_t builtAt = 0;
    RefPtr<Texture> texture;  // nullptr when the run covers nothing
    int x = 0, y = 0;         // top-left of the texture in the window (y down)
    bool base = false;        // drawn on the clear colour, the window's target kept and copied as is
  };
  static bool isStill(const Node* node, uint64_t now);
  // The layer's elements in the groups they are drawn in (see the class comment).
  std::vector<std::vector<size_t>> plan(const Layer& layer, uint64_t now) const;
  // Window box of what a subtree draws (empty when it draws nothing).
  static Rect drawnBox(const Node* node);
  bool worthCaching(const Layer& layer, const std::vector<size_t>& group) const;
  void drawRun(Layer& layer, Renderer& renderer, const Node::VisitState& state,
               const std::vector<size_t>& group, std::vector<Run>& kept);
  bool buildRun(Layer& layer, Renderer& renderer, const Node::VisitState& state,
                const std::vector<size_t>& group, Run& run);
  // The layer is the first thing its scene draws, over the window's clear colour.
  static bool drawnFirst(const Layer& layer);

  Key m_key;
  uint64_t m_keySince = 0;
  uint64_t m_lastTick = 0;
  uint64_t m_consecutiveTicks = 0;
  uint64_t m_builds = 0;
  std::vector<Run> m_runs;
};

}  // namespace engine
