// Decoded pictures: RGBA pixels in memory, loaded and saved through SDL2_image.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Rows top to bottom, 4 bytes per pixel in the order R, G, B, A (not premultiplied).
class Image {
 public:
  Image() = default;
  Image(int width, int height);
  // Decodes a PNG / JPEG file by its full path. Missing or undecodable: one log line, nullopt.
  static std::optional<Image> load(const std::string& fullPath);
  // Decodes a picture held in memory (same formats).
  static std::optional<Image> decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width <= 0 || m_height <= 0; }
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  std::vector<uint8_t>& pixels() { return m_pixels; }
  // (x, y) with y counted from the top row; outside the picture gives transparent black.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);
  // The picture turned k quarter turns clockwise (k taken modulo 4); odd k swaps width and height.
  Image quarterTurned(int k) const;
  // Writes a PNG; false (and one log line) on failure.
  bool savePNG(const std::string& path) const;

 private:
  int m_width = 0, m_height = 0;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
