// Sound effects on SDL2_mixer: decoded-chunk cache, pitch by resampling a copy, pan and gain.
#include "engine/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SharedLibrary.h"

namespace engine {

namespace {

// Turns a path and pitch into a cached chunk and plays it on a mixer channel. Requests go through
// chunkFor(), which calls ensureOpen() before it touches the cache, so chunks are decoded in the
// format the device reports. Playing also starts a scheduler timer that counts silent time and
// ends in closeDevice(), which keeps the cache and lets a later request open the device again.
// shutdown() frees the chunks before it closes the device.
constexpr int kChannels = 16;
constexpr const char* kSilenceTimer = "sound_player_silence";
// Beyond these a copy becomes uselessly short or very large (1/8 makes it 8 times longer).
constexpr float kMinPitch = 0.125f;
constexpr float kMaxPitch = 8.0f;

// clang-format off
#define MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudioDevice) \
  X(Mix_QuerySpec) \
  X(Mix_AllocateChannels) \
  X(Mix_LoadWAV_RW) \
  X(Mix_FreeChunk) \
  X(Mix_QuickLoad_RAW) \
  X(Mix_GroupAvailable) \
  X(Mix_GroupOldest) \
  X(Mix_HaltChannel) \
  X(Mix_Volume) \
  X(Mix_SetPanning) \
  X(Mix_PlayChannelTimed) \
  X(Mix_CloseAudio) \
  X(Mix_Playing)
// clang-format on

struct MixerApi {
  ENGINE_API(MIXER_FUNCTIONS)
};

// SDL2_mixer's functions: linked into the web build, opened on first use everywhere else (the
// mixer brings codecs and sound-server clients that nothing before the first sound needs).
const MixerApi* mixer() {
  // The initializer runs once, so a failed load is remembered as nullptr too and is not tried or
  // logged again.
  static const MixerApi* loaded = []() -> const MixerApi* {
    static MixerApi api;
#ifdef __EMSCRIPTEN__
    MIXER_FUNCTIONS(ENGINE_API_DIRECT)
    return &api;
#else
    return SharedLibrary::open("sound effects", {"libSDL2_mixer-2.0.so.0"}).bind(api);
#endif
  }();
  return loaded;
}

// Thousandths make pitches comparable as map keys: 1.5 gives 1500, and 1.0004 gives 1000, the key
// of the unchanged sound.
int pitchKey(float pitch) { return int(std::lround(pitch * 1000.0f)); }

// Linear-interpolation resampling of interleaved signed 16-bit frames: pitch p plays p times
// faster, so the copy has round(frames / p) frames.
std::vector<uint8_t> resampleS16(const uint8_t* data, size_t bytes, int channels, float pitch) {
  // The division drops a trailing partial frame. Example: 4 frames at pitch 2 give 2 frames, taken
  // from positions 0 and 2; at pitch 0.5 they give 8, the second halfway between frames 0 and 1.
  const size_t inFrames = bytes / (sizeof(int16_t) * size_t(channels));
  const size_t outFrames = size_t(std::llround(double(inFrames) / pitch));
  std::vector<uint8_t> out(outFrames * sizeof(int16_t) * size_t(channels));
  if (inFrames == 0 || outFrames == 0) return out;
  std::vector<int16_t> in(inFrames * size_t(channels));
  std::memcpy(in.data(), data, in.size() * sizeof(int16_t));
  std::vector<int16_t> result(outFrames * size_t(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double pos = double(i) * pitch;
    // Both neighbours are held to the last frame: with 4 frames at pitch 0.5, output 7 sits at 3.5
    // and mixes frame 3 with itself.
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
    // Runs before samples is destroyed, so the mixer lets go of the buffer while it still exists.
    // A chunk is only set once mixer() has been non-null, hence no check.
    if (chunk) mixer()->Mix_FreeChunk(chunk);  // halts channels playing it first
  }
};

SoundPlayer& SoundPlayer::instance() {
  static SoundPlayer player;
  return player;
}

// The director is made first, so that it is still there when the player goes (it unschedules).
SoundPlayer::SoundPlayer() { Director::instance(); }

SoundPlayer::~SoundPlayer() { shutdown(); }

bool SoundPlayer::ensureOpen() {
  if (m_triedOpen) return m_open;
  // Set before the attempts, so a failure is not retried or logged at each sound; closeDevice()
  // clears it.
  m_triedOpen = true;
  if (!mixer()) return false;  // logged when the library was looked for
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("SoundPlayer: no audio (%s); sound effects are off", SDL_GetError());
    return false;
  }
  // No format changes allowed: the mixer converts, so every chunk is signed 16-bit.
  if (mixer()->Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log("SoundPlayer: no audio (%s); sound effects are off", Mix_GetError());
    // SDL counts subsystem starts, so this path must undo the one above; closeDevice() does it
    // after a successful open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  const int frequency = m_frequency, channels = m_channels;
  mixer()->Mix_QuerySpec(&m_frequency, &format, &m_channels);
  // Chunks are kept in the device's format: reopened in another one, they are decoded again.
  if (frequency != m_frequency || channels != m_channels) m_chunks.clear();
  mixer()->Mix_AllocateChannels(kChannels);
  m_open = true;
  return true;
}

bool SoundPlayer::isAudioOpen() { return ensureOpen(); }

SoundPlayer::Chunk* SoundPlayer::chunkFor(const std::string& path, float pitch) {
  if (!ensureOpen()) return nullptr;
  if (!std::isfinite(pitch) || pitch < kMinPitch || pitch > kMaxPitch) {
    // NaN, infinities, zero and negatives become 1; other values go to the nearer limit, so 20
    // becomes 8. Keys therefore stay within 125 to 8000.
    const float kept = std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    log("SoundPlayer: pitch %g for %s out of range, using %g", double(pitch), path.c_str(), double(kept));
    pitch = kept;
  }
  const int key = pitchKey(pitch);
  if (auto it = m_chunks.find({path, key}); it != m_chunks.end()) return it->second.get();

  Chunk* original = nullptr;
  // The sound at normal pitch is the source of every copy, so it is decoded and cached even when
  // only a changed pitch was asked for.
  if (auto it = m_chunks.find({path, 1000}); it != m_chunks.end()) {
    original = it->second.get();
  } else {
    Mix_Chunk* decoded =
        path.empty() ? nullptr : mixer()->Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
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
  // Uses the rounded key rather than pitch, so the copy matches its map key whichever pitch asked
  // for it first.
  copy->samples = resampleS16(original->chunk->abuf, original->chunk->alen, m_channels, float(key) / 1000.0f);
  // A very short sound can round to no frames (3 frames at pitch 8 give 0); the original is played
  // then.
  if (copy->samples.empty()) return original;
  // The mixer chunk points into samples without copying them, so both live in one Chunk.
  copy->chunk = mixer()->Mix_QuickLoad_RAW(copy->samples.data(), Uint32(copy->samples.size()));
  if (!copy->chunk) return original;
  Chunk* result = copy.get();
  m_chunks[{path, key}] = std::move(copy);
  return result;
}

int SoundPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  Chunk* chunk = chunkFor(path, pitch);
  if (!chunk) return -1;
  int channel = mixer()->Mix_GroupAvailable(-1);
  if (channel < 0) channel = mixer()->Mix_GroupOldest(-1);
  if (channel < 0) return -1;
  // Halting comes first because a channel's effects, panning among them, are dropped when its
  // sound ends.
  mixer()->Mix_HaltChannel(channel);
  mixer()->Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Only the side away from the pan is lowered: pan 0.5 gives left 128 and right 255, pan -1 gives
  // 255 and 0.
  const auto left = Uint8(std::lround(255 * (pan <= 0 ? 1.0f : 1.0f - pan)));
  const auto right = Uint8(std::lround(255 * (pan >= 0 ? 1.0f : 1.0f + pan)));
  mixer()->Mix_SetPanning(channel, left, right);
  const int played = mixer()->Mix_PlayChannelTimed(channel, chunk->chunk, loop ? -1 : 0, -1);
  watchForSilence();
  return played;
}

void SoundPlayer::watchForSilence() {
  m_silentFor = 0;
  Scheduler& scheduler = Director::instance().getScheduler();
  if (scheduler.isScheduled(kSilenceTimer, this)) return;
  scheduler.schedule([this](float dt) { closeWhenSilent(dt); }, this, 0.5f, false, kSilenceTimer);
}

void SoundPlayer::closeWhenSilent(float dt) {
  if (m_open && mixer()->Mix_Playing(-1) > 0) {
    m_silentFor = 0;
    return;
  }
  m_silentFor += dt;
  // With runs of 0.5 s the sixth silent one in a row reaches 3 s; the small tolerance absorbs
  // rounding in the sum.
  if (m_silentFor + 1e-3f < kSecondsOfSilence) return;
  Director::instance().getScheduler().unschedule(kSilenceTimer, this);
  closeDevice();
}

void SoundPlayer::closeDevice() {
  if (m_open) {
    mixer()->Mix_HaltChannel(-1);
    mixer()->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  m_open = false;
  m_triedOpen = false;
}

void SoundPlayer::stopEffect(int channel) {
  if (m_open && channel >= 0) mixer()->Mix_HaltChannel(channel);
}

void SoundPlayer::stopAllEffects() {
  if (m_open) mixer()->Mix_HaltChannel(-1);
}

bool SoundPlayer::preloadEffect(const std::string& path) { return chunkFor(path, 1.0f) != nullptr; }

void SoundPlayer::unloadEffect(const std::string& path) {
  // Compares only the path half of the key, so the original and its resampled copies go together.
  std::erase_if(m_chunks, [&](const auto& entry) { return entry.first.first == path; });
}

void SoundPlayer::unloadAll() { m_chunks.clear(); }

size_t SoundPlayer::frameCount(const std::string& path, float pitch) {
  Chunk* chunk = chunkFor(path, pitch);
  if (!chunk || m_channels <= 0) return 0;
  // alen is in bytes: 176400 bytes of stereo are 44100 frames of 4 bytes.
  return chunk->chunk->alen / (sizeof(int16_t) * size_t(m_channels));
}

void SoundPlayer::shutdown() {
  // The timer's callback holds this, so it must be gone before the player is; without a director
  // there is no timer to remove.
  if (Director::exists()) Director::instance().getScheduler().unschedule(kSilenceTimer, this);
  if (m_open) mixer()->Mix_HaltChannel(-1);
  m_chunks.clear();
  closeDevice();
  m_frequency = m_channels = 0;
}

}  // namespace engine
