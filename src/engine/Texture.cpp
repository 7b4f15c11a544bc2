// Textures with an in-memory copy uploaded on first use, and the cache of textures by asset path.
#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Textures that hold a renderer copy; the renderer clears them before it goes away.
std::unordered_set<Texture*>& uploaded() {
  static std::unordered_set<Texture*> set;
  return set;
}
}  // namespace

RefPtr<Texture> Texture::createWithImage(Image image, const std::string& path) {
  return make<Texture>(std::move(image), path);
}

Texture::Texture(Image image, std::string path)
    : m_image(std::move(image)),
      m_path(std::move(path)),
      m_width(m_image.width()),
      m_height(m_image.height()) {}

Texture::~Texture() { dropDeviceCopy(); }

void Texture::setLinearFiltering(bool linear) {
  if (linear == m_linear) return;
  m_linear = linear;
  if (m_sdl) SDL_SetTextureScaleMode(m_sdl, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::setRepeat(bool repeat) { m_repeat = repeat; }

void Texture::setImage(Image image) {
  m_image = std::move(image);
  m_width = m_image.width();
  m_height = m_image.height();
  for (RefPtr<Texture>& t : m_turned) t.reset();
  m_padded.reset();
  dropDeviceCopy();
}

Texture* Texture::quarterTurned(int k) {
  if (k < 1 || k > 3 || m_isTarget || m_image.empty()) return nullptr;
  RefPtr<Texture>& turned = m_turned[k - 1];
  if (!turned) turned = Texture::createWithImage(m_image.quarterTurned(k), m_path);
  turned->setLinearFiltering(m_linear);
  return turned.get();
}

Texture* Texture::edgePadded() {
  if (m_isTarget || m_image.empty()) return nullptr;
  if (!m_padded) {
    Image padded(m_width + 1, m_height + 1);
    for (int y = 0; y <= m_height; ++y)
      for (int x = 0; x <= m_width; ++x)
        padded.setPixel(x, y, m_image.pixel(std::min(x, m_width - 1), std::min(y, m_height - 1)));
    m_padded = Texture::createWithImage(std::move(padded), m_path);
  }
  m_padded->setLinearFiltering(m_linear);
  return m_padded.get();
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (m_sdl && m_sdlOwner == renderer) return m_sdl;
  dropDeviceCopy();
  if (m_width <= 0 || m_height <= 0) return nullptr;
  if (m_isTarget) {
    m_sdl =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(m_image.pixels().data(), m_width, m_height, 32,
                                                        m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      m_sdl = SDL_CreateTextureFromSurface(renderer, s);
      SDL_FreeSurface(s);
    }
  }
  if (!m_sdl) {
    log("cannot upload texture %s: %s", m_path.c_str(), SDL_GetError());
    return nullptr;
  }
  m_sdlOwner = renderer;
  SDL_SetTextureBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(m_sdl, m_linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  uploaded().insert(this);
  return m_sdl;
}

void Texture::dropDeviceCopy() {
  if (m_sdl) SDL_DestroyTexture(m_sdl);
  m_sdl = nullptr;
  m_sdlOwner = nullptr;
  uploaded().erase(this);
  for (RefPtr<Texture>& t : m_turned)
    if (t) t->dropDeviceCopy();
  if (m_padded) m_padded->dropDeviceCopy();
}

void Texture::forgetDeviceCopies(SDL_Renderer* renderer) {
  std::vector<Texture*> owned;
  for (Texture* t : uploaded())
    if (t->m_sdlOwner == renderer) owned.push_back(t);
  for (Texture* t : owned) t->dropDeviceCopy();
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  auto it = m_textures.find(path);
  if (it != m_textures.end()) return it->second.get();
  // A missing file or a refused name is logged by FileUtils.
  std::string full = FileUtils::getInstance().fullPathForFilename(path);
  if (full.empty()) return nullptr;
  std::optional<Image> img = Image::load(full);
  if (!img) return nullptr;
  RefPtr<Texture> tex = Texture::createWithImage(std::move(*img), path);
  Texture* raw = tex.get();
  m_textures.emplace(path, std::move(tex));
  return raw;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
  auto it = m_textures.find(path);
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second->refCount() == 1)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
    if (it->second.get() == texture) {
      m_textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& path) { m_textures.erase(path); }

void TextureCache::removeAllTextures() { m_textures.clear(); }

void TextureCache::reloadAllTextures() {
  for (auto& [path, tex] : m_textures) tex->dropDeviceCopy();
}

}  // namespace engine
