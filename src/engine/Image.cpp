// Decoded pictures: the stated size checked from the header, decoding through SDL2_image into packed
// RGBA rows, saving PNG.
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
// Turns PNG and JPEG data into RGBA pixels held in an SDL surface, and copies, halves, turns and
// saves such pictures. Loading passes the file's bytes to decodeInto, which checks the size stated
// in the header before SDL_image decodes; fromDecoded then adopts the surface, converts it, or
// leaves opaque RGB rows in an RgbPicture. Pixel access counts on rows of exactly width * 4 bytes.
// The m_opaque flag travels with the pixels and is dropped once a caller gets write access.
// Failures end in an empty picture, nullopt or false.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
int bigEndian16(const uint8_t* p) { return (int(p[0]) << 8) | int(p[1]); }

// sRGB-encoded channel values to linear light (0..65535) and back (from linear >> 4).
struct LinearLight {
  std::array<uint32_t, 256> toLinear{};
  std::array<uint8_t, 4096> toEncoded{};
  LinearLight() {
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      const double l = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      toLinear[size_t(i)] = uint32_t(std::lround(l * 65535.0));
    }
    for (int i = 0; i < 4096; ++i) {
      // Each entry stands for 16 neighbouring linear values, so it is computed for the middle of
      // its range.
      const double l = (i + 0.5) / 4096.0;
      const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
      toEncoded[size_t(i)] = uint8_t(std::clamp(std::lround(c * 255.0), 0L, 255L));
    }
    // The ends are exact: black and white come back as they went in.
    toEncoded[0] = 0;
    toEncoded[4095] = 255;
  }
  // The limit keeps the index inside the table: 65535 >> 4 is 4095, the last entry.
  uint8_t encode(uint64_t linear) const { return toEncoded[size_t(std::min<uint64_t>(linear, 65535) >> 4)]; }
};

const LinearLight& linearLight() {
  static const LinearLight table;
  return table;
}

// Needs 24 bytes: 8 of signature, 4 of length, 4 of type and 4 each for width and height.
// headerSize has already compared the signature. A zero size is passed on, and decodeInto refuses
// it.
std::optional<Image::HeaderSize> pngSize(const uint8_t* b, size_t n) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return std::nullopt;
  // The format allows at most 2^31 - 1; larger values are kept as that, which is refused all the same.
  const uint32_t w = std::min(bigEndian32(b + 16), 0x7fffffffu),
                 h = std::min(bigEndian32(b + 20), 0x7fffffffu);
  return Image::HeaderSize{int(w), int(h)};
}

// Walks the marker segments up to the first start-of-frame, which states the size.
std::optional<Image::HeaderSize> jpegSize(const uint8_t* b, size_t n) {
  // Starts behind the two bytes FF D8, which headerSize has checked.
  size_t i = 2;
  while (i + 1 < n) {
    // A segment has to begin with FF; anything else means the walk has lost its place.
    if (b[i] != 0xFF) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // end, or scan data before a frame
    if (i + 2 > n) return std::nullopt;
    // The length includes its own two bytes but not the marker. With i at the length field, a
    // length of 16 puts the next marker at i + 16; a value below 2 cannot be right.
    const int length = bigEndian16(b + i);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie within the range but do not start a frame: they are Huffman tables, a
    // reserved code and arithmetic coding conditions.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Seven bytes are read from here: length (2), sample precision (1), height (2) and width
      // (2).
      if (length < 7 || i + 7 > n) return std::nullopt;
      // JPEG states the height before the width, hence offset 5 for the width and 3 for the
      // height.
      return Image::HeaderSize{bigEndian16(b + i + 5), bigEndian16(b + i + 3)};
    }
    i += size_t(length);
  }
  return std::nullopt;
}

}  // namespace

void Image::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Image::Image(int width, int height) {
  // A size of zero or less gives an empty picture without a log line.
  if (width <= 0 || height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log("cannot make a picture of %d x %d: %s", width, height, SDL_GetError());
    return;
  }
  m_surface.reset(s);
  m_width = width;
  m_height = height;
}

Image::Image(const Image& other) : m_opaque(other.m_opaque) {
  if (other.empty()) return;
  SDL_Surface* s = SDL_DuplicateSurface(other.m_surface.get());
  if (!s) {
    log("cannot copy a picture of %d x %d: %s", other.m_width, other.m_height, SDL_GetError());
    // The flag was already copied in the initialiser; an empty picture must not keep it.
    m_opaque = false;
    return;
  }
  m_surface.reset(s);
  m_width = other.m_width;
  m_height = other.m_height;
}

Image::Image(Image&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_opaque(other.m_opaque),
      m_surface(std::move(other.m_surface)) {
  // The surface has moved away, so the sizes must go to zero too: pixel and setPixel rely on them
  // alone to reject coordinates.
  other.m_width = other.m_height = 0;
  other.m_opaque = false;
}

Image& Image::operator=(Image&& other) noexcept {
  if (this != &other) {
    m_surface = std::move(other.m_surface);
    m_width = other.m_width;
    m_height = other.m_height;
    m_opaque = other.m_opaque;
    other.m_width = other.m_height = 0;
    other.m_opaque = false;
  }
  return *this;
}

Image& Image::operator=(const Image& other) {
  // Copies first and then moves the copy in. If the copy fails, this picture ends up empty and
  // does not keep its old contents.
  if (this != &other) *this = Image(other);
  return *this;
}

// Takes ownership of the surface, which must not be null and must hold RGBA32 pixels in rows
// without padding.
Image Image::adopt(SDL_Surface* surface, bool opaque) {
  Image img;
  img.m_surface.reset(surface);
  img.m_width = surface->w;
  img.m_height = surface->h;
  img.m_opaque = opaque;
  return img;
}

// Owns loaded on every path: it is adopted, handed to rgb, or freed after conversion. An empty
// Image in the result means success with the pixels in rgb.
std::optional<Image> Image::fromDecoded(SDL_Surface* loaded, const std::string& name, RgbPicture* rgb,
                                        int minPixels) {
  if (!loaded) {
    log("cannot decode picture %s: %s", name.c_str(), IMG_GetError());
    return std::nullopt;
  }
  // Transparency can come from an alpha channel, a palette or a colour key; SDL_GetColorKey
  // returns nonzero when no key is set.
  const bool opaque =
      loaded->format->Amask == 0 && !loaded->format->palette && SDL_GetColorKey(loaded, nullptr) != 0;
  // The side limits are tested here because decodeInto sees only an empty Image in this case and
  // could not catch them. A picture of exactly minPixels pixels takes the ordinary way.
  if (rgb && opaque && loaded->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_MUSTLOCK(loaded) &&
      loaded->w <= kMaxSide && loaded->h <= kMaxSide && loaded->w * loaded->h > minPixels) {
    rgb->m_surface.reset(loaded, SDL_FreeSurface);
    return Image();
  }
  // Already in the wanted layout, so no copy is made. The pitch is compared because pixel offsets
  // are later computed from the width alone.
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && loaded->pitch == loaded->w * 4 &&
      !SDL_MUSTLOCK(loaded))
    return adopt(loaded, opaque);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log("cannot convert picture %s: %s", name.c_str(), SDL_GetError());
    return std::nullopt;
  }
  return adopt(rgba, opaque);
}

std::optional<Image::HeaderSize> Image::headerSize(const uint8_t* bytes, size_t size) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!bytes) return std::nullopt;
  if (size >= 8 && std::memcmp(bytes, kPng, 8) == 0) return pngSize(bytes, size);
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return jpegSize(bytes, size);
  return std::nullopt;
}

std::optional<Image> Image::decode(const uint8_t* bytes, size_t size, const std::string& nameForLog) {
  return decodeInto(bytes, size, nameForLog, nullptr, 0);
}

std::optional<Image> Image::decodeInto(const uint8_t* bytes, size_t size, const std::string& nameForLog,
                                       RgbPicture* rgb, int minPixels) {
  if (!bytes || size == 0) {
    log("cannot decode picture %s: no data", nameForLog.c_str());
    return std::nullopt;
  }
  // A few bytes can state a huge picture, so the size is judged before the decoder allocates
  // memory for it.
  const std::optional<HeaderSize> stated = headerSize(bytes, size);
  if (!stated) {
    log("cannot decode picture %s: not a PNG or JPEG picture", nameForLog.c_str());
    return std::nullopt;
  }
  if (stated->width <= 0 || stated->height <= 0 || stated->width > kMaxSide || stated->height > kMaxSide) {
    log("picture %s refused: it states %d x %d pixels (at most %d on a side)", nameForLog.c_str(),
        stated->width, stated->height, kMaxSide);
    return std::nullopt;
  }
  // SDL_RWFromConstMem takes the size as an int, so a larger one would not survive the cast.
  if (size > size_t(INT32_MAX)) {
    log("cannot decode picture %s: too many bytes", nameForLog.c_str());
    return std::nullopt;
  }
  // The stream reads straight from bytes without a copy; the 1 passed to IMG_Load_RW closes it
  // whether or not decoding succeeds.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  std::optional<Image> img = fromDecoded(rw ? IMG_Load_RW(rw, 1) : nullptr, nameForLog, rgb, minPixels);
  // A decoder that disagrees with the header it was checked against gives no picture either.
  if (img && (img->width() > kMaxSide || img->height() > kMaxSide)) {
    log("picture %s refused: decoded as %d x %d pixels", nameForLog.c_str(), img->width(), img->height());
    return std::nullopt;
  }
  return img;
}

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
  return decode(bytes.data(), bytes.size(), nameForLog);
}

std::optional<Image> Image::load(const std::string& fullPath) {
  RgbPicture unused;
  // The largest int tells the other overload to pass no RgbPicture on, so the result always holds
  // the pixels itself.
  return load(fullPath, unused, std::numeric_limits<int>::max());
}

std::optional<Image> Image::load(const std::string& fullPath, RgbPicture& rgb, int minPixels) {
  if (fullPath.empty()) {
    log("cannot load picture: empty path");
    return std::nullopt;
  }
  size_t size = 0;
  void* data = SDL_LoadFile(fullPath.c_str(), &size);
  if (!data) {
    log("cannot decode picture %s: %s", fullPath.c_str(), SDL_GetError());
    return std::nullopt;
  }
  std::optional<Image> img =
      decodeInto(static_cast<const uint8_t*>(data), size, fullPath,
                 minPixels == std::numeric_limits<int>::max() ? nullptr : &rgb, minPixels);
  SDL_free(data);
  return img;
}

const uint8_t* Image::pixels() const {
  return m_surface ? static_cast<const uint8_t*>(m_surface->pixels) : nullptr;
}

// Drops the opaque flag even if the caller only reads; reading through a const Image keeps it.
uint8_t* Image::pixels() {
  m_opaque = false;  // the caller may write anything
  return m_surface ? static_cast<uint8_t*>(m_surface->pixels) : nullptr;
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B(0, 0, 0, 0);
  const uint8_t* p = pixels() + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  // The flag is only ever lowered here: making the pixel opaque again does not bring it back.
  if (c.a != 255) m_opaque = false;
  // Goes to the surface directly, because the writable pixels() would drop the opaque flag for an
  // opaque colour too.
  uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + (size_t(y) * size_t(m_width) + size_t(x)) * 4;
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

int RgbPicture::width() const { return m_surface ? m_surface->w : 0; }
int RgbPicture::height() const { return m_surface ? m_surface->h : 0; }
int RgbPicture::pitch() const { return m_surface ? m_surface->pitch : 0; }
const uint8_t* RgbPicture::pixels() const {
  return m_surface ? static_cast<const uint8_t*>(m_surface->pixels) : nullptr;
}

Image RgbPicture::toImage() const {
  if (!m_surface) return Image();
  Image out(width(), height());
  if (out.empty() || SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGB24, pixels(), pitch(),
                                       SDL_PIXELFORMAT_RGBA32, out.pixels(), width() * 4) != 0)
    return Image();
  // Set last, since the call to out.pixels() above cleared it; RGB24 has no alpha, so the
  // converted pixels are all opaque.
  out.m_opaque = true;
  return out;
}

// Averages blocks of 2 x 2 pixels in linear light. Odd sizes round up, and the last column or row
// then averages fewer pixels: 5 x 3 becomes 3 x 2, with a single source pixel behind the last
// corner.
void Image::halveRows(const uint8_t* src, int width, int height, size_t srcPitch, uint8_t* dst,
                      size_t dstPitch) {
  const LinearLight& ll = linearLight();
  const int ow = (width + 1) / 2, oh = (height + 1) / 2;
  for (int y = 0; y < oh; ++y) {
    const int ys = std::min(2, height - 2 * y);
    uint8_t* o = dst + size_t(y) * dstPitch;
    for (int x = 0; x < ow; ++x, o += 4) {
      const int xs = std::min(2, width - 2 * x);
      uint64_t sum[3] = {0, 0, 0};
      uint32_t alpha = 0;
      for (int dy = 0; dy < ys; ++dy) {
        const uint8_t* p = src + size_t(2 * y + dy) * srcPitch + size_t(2 * x) * 4;
        for (int dx = 0; dx < xs; ++dx, p += 4) {
          // Weighted by alpha, so the hidden colour of a transparent pixel does not tint its
          // neighbours.
          for (int c = 0; c < 3; ++c) sum[c] += uint64_t(ll.toLinear[p[c]]) * p[3];
          alpha += p[3];
        }
      }
      const uint32_t n = uint32_t(xs * ys);
      // Adding n / 2 rounds to nearest: one opaque pixel among four gives (255 + 2) / 4 = 64.
      o[3] = uint8_t((alpha + n / 2) / n);
      // Avoids dividing by zero below. An alpha sum of 1 over four pixels also rounds to 0, and
      // such a pixel becomes fully zero.
      if (alpha == 0 || o[3] == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Two black and two white opaque pixels average to 32768 in linear light, which encodes to
      // 188; averaging the encoded bytes would give a darker 127.
      for (int c = 0; c < 3; ++c) o[c] = ll.encode((sum[c] + alpha / 2) / alpha);
    }
  }
}

Image Image::halved() const {
  if (empty()) return Image();
  Image out((m_width + 1) / 2, (m_height + 1) / 2);
  if (out.empty()) return out;
  halveRows(pixels(), m_width, m_height, size_t(m_width) * 4, out.pixels(), size_t(out.m_width) * 4);
  // Set after halveRows, because out.pixels() cleared it. Opaque input stays opaque: (4 * 255 + 2)
  // / 4 is 255.
  out.m_opaque = m_opaque;
  return out;
}

Image Image::quarterTurned(int k) const {
  // Brings negative turns into 0 to 3 as well: -1 % 4 is -1, which becomes 3.
  k = ((k % 4) + 4) % 4;
  if (k == 0 || empty()) return *this;
  const int w = m_width, h = m_height;
  Image out(k == 2 ? w : h, k == 2 ? h : w);
  if (out.empty()) return out;
  out.m_opaque = m_opaque;
  // Pixels are moved as whole 32-bit values, so the channel order plays no part.
  const uint32_t* src = reinterpret_cast<const uint32_t*>(pixels());
  uint32_t* dst = static_cast<uint32_t*>(out.m_surface->pixels);
  const size_t ow = size_t(out.m_width);
  // Destination rows are written in order; the source is read along a column (k odd) or backwards.
  for (size_t ny = 0; ny < size_t(out.m_height); ++ny) {
    uint32_t* row = dst + ny * ow;
    for (size_t nx = 0; nx < ow; ++nx) {
      size_t x, y;
      // With k = 1 the top left pixel ends up at the top right, a clockwise turn. For a 3 x 2
      // picture, destination (0, 0) takes source (0, 1) and destination (1, 0) takes source (0,
      // 0).
      if (k == 1)
        x = ny, y = size_t(h) - 1 - nx;
      else if (k == 2)
        x = size_t(w) - 1 - nx, y = size_t(h) - 1 - ny;
      else
        x = size_t(w) - 1 - ny, y = nx;
      row[nx] = src[y * size_t(w) + x];
    }
  }
  return out;
}

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* MemoryWriter(std::vector<unsigned char>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  // The stream keeps only this pointer, so the vector must outlive it.
  rw->hidden.unknown.data1 = out;
  // Size, seek and read report failure or nothing, so the stream serves only writing from front to
  // back.
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size * count);
    // SDL expects the number of items written, not bytes; fewer than count would mean an error.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Writes bytes to path through a temporary file beside it, checking every step, then renames it
// into place: a failed write (a full disk) leaves no half file under path and reports why.
bool WriteFileWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& why) {
  // In the same folder, so the rename stays within one file system and replaces the old file in
  // one step.
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (!ok) why = std::strerror(errno);
  // fwrite may only have filled the buffer; a full disk can show up as late as this flush or the
  // sync after it.
  if (ok && std::fflush(f) != 0) ok = false, why = std::strerror(errno);
  // Puts the data on disk before the rename, so that a crash does not leave the final name on a
  // file with missing contents.
  if (ok && fsync(fileno(f)) != 0) ok = false, why = std::strerror(errno);
  // Closes the file in any case, but keeps the reason of an earlier failure.
  if (std::fclose(f) != 0 && ok) ok = false, why = std::strerror(errno);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false, why = std::strerror(errno);
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace

bool Image::savePNG(const std::string& path) const {
  if (empty()) {
    log("cannot save %s: empty picture", path.c_str());
    return false;
  }
  std::vector<unsigned char> bytes;
  SDL_RWops* rw = MemoryWriter(&bytes);
  // The whole PNG is built in memory first, so a failed encoding does not touch the file at path.
  // The 1 makes SDL_image close the stream.
  if (!rw || IMG_SavePNG_RW(m_surface.get(), rw, 1) != 0 || bytes.empty()) {
    log("cannot save %s: %s", path.c_str(), rw ? IMG_GetError() : SDL_GetError());
    return false;
  }
  std::string why;
  if (!WriteFileWhole(path, bytes, why)) {
    log("cannot save %s: %s", path.c_str(), why.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
