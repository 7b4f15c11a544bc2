// Sound effects on SDL2_mixer: decoded-chunk cache, pitch by resampling, pan and gain.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

// Main thread only. The audio device opens when a sound first needs it and closes again after
// kSecondsOfSilence with nothing playing (timed by the director's scheduler), so an idle game runs no
// audio thread; decoded chunks stay cached meanwhile. When the device cannot be opened the player logs
// once and stays silent. A missing or undecodable file logs one line and plays nothing.
class SoundPlayer {
 public:
  static SoundPlayer& instance();
  static constexpr float kSecondsOfSilence = 3.0f;

  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // path is a full file path (resolved by the caller). pitch 1/8..8 (1 = as recorded; 2 = an octave up
  // and half as long; outside the range it is clamped, with a log line), pan -1 (left) .. 1 (right), gain
  // 0..1. Returns the channel, or -1 when silent.
  int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f);
  void stopEffect(int channel);
  void stopAllEffects();
  // Decodes into the cache without playing; false when the file cannot be decoded.
  bool preloadEffect(const std::string& path);
  // Drops the cached chunks of path (stops channels playing them).
  void unloadEffect(const std::string& path);
  void unloadAll();

  bool isAudioOpen();
  // Whether the device is open now (isAudioOpen() opens it).
  bool isDeviceOpen() const { return m_open; }
  // Sample frames of the chunk played for (path, pitch), decoding it if needed; 0 when silent.
  size_t frameCount(const std::string& path, float pitch = 1.0f);
  // Closes the device and empties the cache (also done by the destructor).
  void shutdown();

 private:
  struct Chunk;
  bool ensureOpen();
  void watchForSilence();
  void closeWhenSilent(float dt);
  void closeDevice();
  Chunk* chunkFor(const std::string& path, float pitch);

  bool m_triedOpen = false;
  bool m_open = false;
  int m_frequency = 0;
  int m_channels = 0;
  float m_silentFor = 0;
  // (path, pitch in thousandths) -> decoded or resampled chunk
  std::map<std::pair<std::string, int>, std::unique_ptr<Chunk>> m_chunks;
};

}  // namespace engine
