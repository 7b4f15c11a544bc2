// Textures (pixels kept in memory, uploaded to the renderer on first use) and the texture cache.
#pragma once
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Ref {
 public:
  static RefPtr<Texture> createWithImage(Image image, const std::string& path = "");
  Texture(Image image, std::string path);
  ~Texture() override;

  // Size in pixels.
  int width() const { return m_width; }
  int height() const { return m_height; }
  Size getContentSize() const { return Size(float(m_width), float(m_height)); }
  // Asset path it was loaded from ("" for made-up textures).
  const std::string& path() const { return m_path; }

  // Linear (smooth) or nearest (pixel) sampling; default linear.
  void setLinearFiltering(bool linear);
  bool isLinearFiltering() const { return m_linear; }
  // Texture rects larger than the texture repeat it (tiled) instead of stretching.
  void setRepeat(bool repeat);
  bool isRepeat() const { return m_repeat; }

  const Image& image() const { return m_image; }
  // Replaces the pixels (same or other size); the GPU copy is rebuilt on next use.
  void setImage(Image image);

  // The picture turned k quarter turns clockwise (k = 1..3) with this texture's filtering, made on
  // first use and kept until the pixels change. nullptr for drawing targets (their pixels live only
  // on the renderer) and for empty pictures.
  Texture* quarterTurned(int k);
  // The picture with its last column and row repeated once more, for samplers that may read one
  // texel past the far edge; made on first use like the turned copies (same nullptr cases).
  Texture* edgePadded();

  // The renderer's copy, created on demand for that renderer (nullptr on failure).
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  // Forgets the renderer's copy, and those of its turned and padded copies (drawing context lost);
  // the next use uploads again.
  void dropDeviceCopy();
  // Drops every texture's copy made for this renderer (called before the renderer is destroyed).
  static void forgetDeviceCopies(SDL_Renderer* renderer);

 private:
  friend class RenderTexture;
  Image m_image;
  std::string m_path;
  int m_width = 0, m_height = 0;
  bool m_linear = true;
  bool m_repeat = false;
  SDL_Texture* m_sdl = nullptr;
  SDL_Renderer* m_sdlOwner = nullptr;
  bool m_isTarget = false;
  RefPtr<Texture> m_turned[3];
  RefPtr<Texture> m_padded;
};

// Textures by asset path. Process-wide; the director's renderer draws them.
class TextureCache {
 public:
  static TextureCache& instance();

  // Loads (or finds) the texture of an asset path, resolved through FileUtils.
  // Missing or undecodable picture: one log line and nullptr.
  Texture* addImage(const std::string& path);
  Texture* getTextureForKey(const std::string& path) const;
  // Drops every texture no longer used by anything but the cache.
  void removeUnusedTextures();
  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& path);
  void removeAllTextures();
  // The drawing context was recreated: every texture uploads again on next use.
  void reloadAllTextures();
  size_t count() const { return m_textures.size(); }

 private:
  TextureCache() = default;
  std::map<std::string, RefPtr<Texture>> m_textures;
};

}  // namespace engine
