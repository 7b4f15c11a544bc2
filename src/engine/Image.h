// Decoded pictures: RGBA pixels in memory, loaded and saved through SDL2_image.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace engine {

class Image;

// An opaque picture as the decoder gave it: rows of packed R, G, B bytes (JPEG), for a texture that
// writes it once into its own layout instead of converting it to RGBA first.
class RgbPicture {
 public:
  bool empty() const { return !m_surface; }
  int width() const;
  int height() const;
  int pitch() const;
  const uint8_t* pixels() const;
  SDL_Surface* surface() const { return m_surface.get(); }
  // The same pixels as an RGBA picture (opaque); empty when that cannot be made.
  Image toImage() const;

 private:
  friend class Image;
  std::shared_ptr<SDL_Surface> m_surface;
};

// Rows top to bottom, 4 bytes per pixel in the order R, G, B, A (not premultiplied), rows packed
// (a row is exactly width * 4 bytes). A decoded picture keeps the decoder's buffer when it is
// already in this form, so decoding costs one buffer.
class Image {
 public:
  // Pictures wider or taller than this are refused before decoding (their header is read first):
  // no shipped picture comes near it, and a picture of this size already takes 64 MiB.
  static constexpr int kMaxSide = 4096;

  Image() = default;
  // Transparent black.
  Image(int width, int height);
  Image(const Image& other);
  Image& operator=(const Image& other);
  // A moved-from picture is empty.
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  ~Image() = default;

  // Decodes a PNG / JPEG file by its full path. Missing, undecodable, not a PNG or JPEG, or larger than
  // kMaxSide on a side: one log line, nullopt.
  static std::optional<Image> load(const std::string& fullPath);
  // Decodes a picture held in memory (same formats and checks).
  static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog);
  static std::optional<Image> decode(const uint8_t* bytes, size_t size, const std::string& nameForLog);
  // Decodes like load(), but an opaque picture of more than `minPixels` pixels that the decoder gives
  // as packed RGB rows (every JPEG) is handed over as that in `rgb`, and the picture returned is empty.
  static std::optional<Image> load(const std::string& fullPath, RgbPicture& rgb, int minPixels);
  // The size a PNG or JPEG header states, without decoding; nullopt when the bytes are neither
  // (or the header is cut short).
  struct HeaderSize {
    int width, height;
  };
  static std::optional<HeaderSize> headerSize(const uint8_t* bytes, size_t size);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width <= 0 || m_height <= 0; }
  // width * height * 4 bytes, nullptr when empty.
  const uint8_t* pixels() const;
  uint8_t* pixels();
  size_t byteSize() const { return size_t(m_width) * size_t(m_height) * 4; }
  // True when every pixel is known to be opaque: decoded from a picture without an alpha channel
  // (JPEG, RGB PNG) and not written since with a translucent pixel.
  bool isOpaque() const { return m_opaque; }
  // (x, y) with y counted from the top row; outside the picture gives transparent black.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);
  // The picture turned k quarter turns clockwise (k taken modulo 4); odd k swaps width and height.
  Image quarterTurned(int k) const;
  // The picture at half size by area averaging: (width + 1) / 2 x (height + 1) / 2, each pixel the
  // average of the up to four pixels it covers (an odd last column or row: of those that exist).
  // Colour is averaged in linear light and weighted by alpha, alpha averaged as coverage; fully
  // transparent areas stay transparent black. Opaque pictures stay opaque.
  Image halved() const;
  // The same halving of rows of 4-byte pixels with alpha last (RGBA bytes, or ARGB words on a
  // little-endian machine: the three colour bytes are treated alike) into `dst`, which holds
  // (width + 1) / 2 x (height + 1) / 2 pixels.
  static void halveRows(const uint8_t* src, int width, int height, size_t srcPitch, uint8_t* dst,
                        size_t dstPitch);
  // Writes a PNG; false (and one log line) on failure.
  bool savePNG(const std::string& path) const;

 private:
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
  };
  // Takes a packed RGBA32 surface.
  static Image adopt(SDL_Surface* surface, bool opaque);
  // A decoder's surface (nullptr: it failed) as a picture, converted when it is in another form.
  // With `rgb`, a large enough packed RGB surface goes there as it is.
  static std::optional<Image> fromDecoded(SDL_Surface* loaded, const std::string& name, RgbPicture* rgb,
                                          int minPixels);
  static std::optional<Image> decodeInto(const uint8_t* bytes, size_t size, const std::string& nameForLog,
                                         RgbPicture* rgb, int minPixels);
  friend class RgbPicture;
  int m_width = 0, m_height = 0;
  bool m_opaque = false;
  std::unique_ptr<SDL_Surface, SurfaceFree> m_surface;
};

}  // namespace engine
