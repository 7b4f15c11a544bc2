// Textures (uploaded to the renderer on first use, pixels not kept twice) and the texture cache.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Ref {
 public:
  static RefPtr<Texture> createWithImage(Image image, const std::string& path = "");
  // A picture decoded from the file at `fullPath`: once the renderer holds it, its pixels are not kept
  // in memory; they are decoded from the file again when needed (turned copies, read-back, upload
  // after the drawing context was lost).
  static RefPtr<Texture> createFromFile(Image image, const std::string& path, const std::string& fullPath);
  // The same for a picture kept as the decoder gave it (packed RGB): written once into the
  // renderer's layout at upload, turned there when drawn turned, with no RGBA copy in between.
  static RefPtr<Texture> createFromFile(RgbPicture rgb, const std::string& path, const std::string& fullPath);
  // A picture kept as its encoded bytes (PNG or JPEG) and decoded each time its pixels are needed:
  // at upload, for turned copies, read-back or a lost drawing context. Its size is the one its header
  // states; nullptr (logged) when the bytes are no such picture or state a size over Image::kMaxSide.
  // For pictures that may never be shown (downloaded icons), which then cost only their bytes.
  static RefPtr<Texture> createFromEncoded(std::vector<uint8_t> bytes, const std::string& path);
  // A drawing target of width x height; its pixels live only on the renderer.
  static RefPtr<Texture> createTarget(int width, int height);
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

  // The pixels. A texture keeps no copy in memory of what the renderer already holds (SDL's software
  // renderer: always; others: pictures from a file), so this may read the renderer's copy back or
  // decode the file again, and keeps what it read. Empty for drawing targets.
  const Image& image() const;
  // Replaces the pixels (same or other size); the renderer's copy is rebuilt on next use.
  void setImage(Image image);
  // Whether a copy of the pixels is in memory now (besides the renderer's).
  bool holdsPixels() const { return !m_image.empty() || !m_rgb.empty(); }
  // Every pixel opaque (a picture without an alpha channel): copies of it drawn without tint or
  // fading replace what is below instead of blending.
  bool isOpaque() const { return m_opaque; }
  // The colour of a small picture whose pixels are all alike (a stretched single pixel draws as a
  // fill of that colour), else nullopt.
  const std::optional<Color4B>& singleColor() const { return m_singleColor; }
  bool isTarget() const { return m_isTarget; }

  // The picture turned k quarter turns clockwise (k = 1..3) with this texture's filtering, made on
  // first use and kept until the pixels change or the renderer's copies are dropped. nullptr for
  // drawing targets (their pixels live only on the renderer) and for empty pictures.
  Texture* quarterTurned(int k);
  // The picture with its last column and row repeated once more, for samplers that may read one
  // texel past the far edge; made on first use like the turned copies (same nullptr cases).
  Texture* edgePadded();
  // The picture halved `level` times (1..kMaxLevel) by area averaging: each level is made from the one
  // above when first needed and, like the turned copies, kept until the pixels change or the
  // renderer's copies are dropped. Each level is ceil(size / 2) of the one above; an odd last column
  // or row averages the texels that exist. Colour is averaged in linear light, weighted by alpha (so
  // transparent texels add no colour: a white glyph's edge stays white), alpha as coverage. nullptr
  // for drawing targets, empty pictures and level 0 or beyond kMaxLevel.
  Texture* downscaled(int level);
  static constexpr int kMaxLevel = 6;
  // Whether downscaled copies were uploaded since the last call (the director then hands the memory
  // their making left free back to the system).
  static bool takeNewDownscaledCopies();
  // A picture made of separate cells (a bitmap font's glyphs) with this many texels between cells;
  // -1 (the default) for one continuous picture. Parts of it are drawn from downscaled copies only as
  // far as the spacing keeps a neighbouring cell out of them.
  void setCellSpacing(int texels) { m_cellSpacing = texels; }
  int cellSpacing() const { return m_cellSpacing; }

  // The renderer's copy, created on demand for that renderer (nullptr on failure).
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  // Forgets the renderer's copy and the turned and padded copies (drawing context lost); pixels kept
  // only by the renderer are read back first. The next use uploads again.
  void dropDeviceCopy();
  // Drops every texture's copy made for this renderer (called before the renderer is destroyed).
  static void forgetDeviceCopies(SDL_Renderer* renderer);

 private:
  // Pixels to upload or read: the copy in memory, else the renderer's copy read back, else made again
  // from the texture it was derived from, else decoded from the file. nullptr when there is none.
  const Image* pixelSource(Image& scratch) const;
  bool readBack(Image& out) const;
  // Destroys the renderer's copy and the derived copies, pixels not kept.
  void releaseDeviceCopy();
  void takeImage(Image image);
  RefPtr<Texture> derive(int turns);
  // Writes `above` halved into `dst` (a locked copy of this texture in `format`) straight from the
  // renderer's copy of `above`; false when that copy cannot be read in the same layout.
  // Writes this texture's pixels into `data`, a locked streaming copy in `format` (SDL's software
  // renderer): halved, turned or converted from wherever they are held. False when they are gone.
  bool writePixels(SDL_Renderer* renderer, uint32_t format, uint8_t* data, int pitch);
  static bool halveFrom(Texture& above, SDL_Renderer* renderer, uint32_t format, uint8_t* dst, int pitch);

  mutable Image m_image;
  RgbPicture m_rgb;  // the decoder's pixels until the first upload (createFromFile with an RgbPicture)
  std::string m_path;
  std::string m_sourceFile;
  std::vector<uint8_t> m_encoded;  // of createFromEncoded
  int m_width = 0, m_height = 0;
  bool m_linear = true;
  bool m_repeat = false;
  bool m_opaque = false;
  std::optional<Color4B> m_singleColor;
  SDL_Texture* m_sdl = nullptr;
  SDL_Renderer* m_sdlOwner = nullptr;
  // The renderer's copy can be locked and read (SDL's software renderer).
  bool m_readable = false;
  bool m_isTarget = false;
  // Turned (1..3), padded (-1) or halved (-2) copy of m_parent, which owns it; 0 for a texture of its
  // own.
  Texture* m_parent = nullptr;
  int m_derivation = 0;
  RefPtr<Texture> m_turned[3];
  RefPtr<Texture> m_padded;
  RefPtr<Texture> m_half;  // the next level of downscaled()
  int m_cellSpacing = -1;
};

// Textures by asset path. Process-wide; the director's renderer draws them.
class TextureCache {
 public:
  static TextureCache& instance();

  // Loads (or finds) the texture of an asset path, resolved through FileUtils.
  // Missing or undecodable picture: one log line and nullptr.
  Texture* addImage(const std::string& path);
  Texture* getTextureForKey(const std::string& path) const;
  // Drops every texture no longer used by anything but the cache (the director does it after a scene
  // has left the stage).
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
