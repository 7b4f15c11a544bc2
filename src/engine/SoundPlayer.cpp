// Sound effects on SDL2_mixer: decoded-chunk cache, pitch by resampling a copy, pan and gain.
#include "engine/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 16;
// Beyond these a copy becomes uselessly short or very large (1/8 makes it 8 times longer).
constexpr float kMinPitch = 0.125f;
constexpr float kMaxPitch = 8.0f;

int pitchKey(float pitch) { return int(std::lround(pitch * 1000.0f)); }

// Linear-interpolation resampling of interleaved signed 16-bit frames: pitch p plays p times
// faster, so the copy has round(frames / p) frames.
std::vector<uint8_t> resampleS16(const uint8_t* data, size_t bytes, int channels, float pitch) {
  const size_t inFrames = bytes / (sizeof(int16_t) * size_t(channels));
  const size_t outFrames = size_t(std::llround(double(inFrames) / pitch));
  std::vector<uint8_t> out(outFrames * sizeof(int16_t) * size_t(channels));
  if (inFrames == 0 || outFrames == 0) return out;
  std::vector<int16_t> in(inFrames * size_t(channels));
  std::memcpy(in.data(), data, in.size() * sizeof(int16_t));
  std::vector<int16_t> result(outFrames * size_t(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = double(i) * pitch;
    const size_t a = std::min(size_t(pos), inFrames - 1);
    const size_t b = std::min(a + 1, inFrames - 1);
    const double frac = std::clamp(pos - double(a), 0.0, 1.0);
    for (int c = 0; c < channels; ++c) {
      const double v = in[a * channels + c] * (1 - frac) + in[b * channels + c] * frac;
      result[i * channels + c] = int16_t(std::clamp(std::lround(v), -32768L, 32767L));
    }
  }
  std::memcpy(out.data(), result.data(), out.size());
  return out;
}

}  // namespace

struct SoundPlayer::Chunk {
  Mix_Chunk* chunk = nullptr;
  std::vector<uint8_t> samples;  // owns the data of a resampled copy
  Chunk() = default;
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);  // halts channels playing it first
  }
};

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer player;
  return player;
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { shutdown(); }

bool SoundPlayer::ensureOpen() {
  if (m_triedOpen) return m_open;
  m_triedOpen = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("SoundPlayer: no audio (%s); sound effects are off", SDL_GetError());
    return false;
  }
  // No format changes allowed: the mixer converts, so every chunk is signed 16-bit.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log("SoundPlayer: no audio (%s); sound effects are off", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&m_frequency, &format, &m_channels);
  Mix_AllocateChannels(kChannels);
  m_open = true;
  return true;
}

bool SoundPlayer::isAudioOpen() { return ensureOpen(); }

SoundPlayer::Chunk* SoundPlayer::chunkFor(const std::string& path, float pitch) {
  if (!ensureOpen()) return nullptr;
  if (!std::isfinite(pitch) || pitch < kMinPitch || pitch > kMaxPitch) {
    const float kept = std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    log("SoundPlayer: pitch %g for %s out of range, using %g", double(pitch), path.c_str(), double(kept));
    pitch = kept;
  }
  const int key = pitchKey(pitch);
  if (auto it = m_chunks.find({path, key}); it != m_chunks.end()) return it->second.get();

  Chunk* original = nullptr;
  if (auto it = m_chunks.find({path, 1000}); it != m_chunks.end()) {
    original = it->second.get();
  } else {
    Mix_Chunk* decoded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!decoded) {
      log("SoundPlayer: cannot play %s: %s", path.c_str(), path.empty() ? "no file" : Mix_GetError());
      return nullptr;
    }
    auto chunk = std::make_unique<Chunk>();
    chunk->chunk = decoded;
    original = chunk.get();
    m_chunks[{path, 1000}] = std::move(chunk);
  }
  if (key == 1000) return original;

  auto copy = std::make_unique<Chunk>();
  copy->samples = resampleS16(original->chunk->abuf, original->chunk->alen, m_channels, float(key) / 1000.0f);
  if (copy->samples.empty()) return original;
  copy->chunk = Mix_QuickLoad_RAW(copy->samples.data(), Uint32(copy->samples.size()));
  if (!copy->chunk) return original;
  Chunk* result = copy.get();
  m_chunks[{path, key}] = std::move(copy);
  return result;
}

int SoundPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  Chunk* chunk = chunkFor(path, pitch);
  if (!chunk) return -1;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return -1;
  Mix_HaltChannel(channel);
  Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  pan = std::clamp(pan, -1.0f, 1.0f);
  const auto left = Uint8(std::lround(255 * (pan <= 0 ? 1.0f : 1.0f - pan)));
  const auto right = Uint8(std::lround(255 * (pan >= 0 ? 1.0f : 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
  return Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0);
}

void SoundPlayer::stopEffect(int channel) {
  if (m_open && channel >= 0) Mix_HaltChannel(channel);
}

void SoundPlayer::stopAllEffects() {
  if (m_open) Mix_HaltChannel(-1);
}

bool SoundPlayer::preloadEffect(const std::string& path) { return chunkFor(path, 1.0f) != nullptr; }

void SoundPlayer::unloadEffect(const std::string& path) {
  std::erase_if(m_chunks, [&](const auto& entry) { return entry.first.first == path; });
}

void SoundPlayer::unloadAll() { m_chunks.clear(); }

size_t SoundPlayer::frameCount(const std::string& path, float pitch) {
  Chunk* chunk = chunkFor(path, pitch);
  if (!chunk || m_channels <= 0) return 0;
  return chunk->chunk->alen / (sizeof(int16_t) * size_t(m_channels));
}

void SoundPlayer::shutdown() {
  if (m_open) {
    Mix_HaltChannel(-1);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  m_chunks.clear();
  m_open = false;
  m_triedOpen = false;
}

}  // namespace engine
