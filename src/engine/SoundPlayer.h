// Sound effects on SDL2_mixer: decoded-chunk cache, pitch by resampling, pan and gain.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

// Main thread only. The audio device opens on first use; when it cannot be opened the player logs
// once and stays silent. A missing or undecodable file logs one line and plays nothing.
class SoundPlayer {
 public:
  static SoundPlayer& instance();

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
  // Sample frames of the chunk played for (path, pitch), decoding it if needed; 0 when silent.
  size_t frameCount(const std::string& path, float pitch = 1.0f);
  // Closes the device and empties the cache (also done by the destructor).
  void shutdown();

 private:
  struct Chunk;
  bool ensureOpen();
  Chunk* chunkFor(const std::string& path, float pitch);

  bool m_triedOpen = false;
  bool m_open = false;
  int m_frequency = 0;
  int m_channels = 0;
  // (path, pitch in thousandths) -> decoded or resampled chunk
  std::map<std::pair<std::string, int>, std::unique_ptr<Chunk>> m_chunks;
};

}  // namespace engine
