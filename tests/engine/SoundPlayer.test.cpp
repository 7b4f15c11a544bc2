// Sound effects on the dummy audio device: pitch by resampling, missing and broken files.
#include "engine/SoundPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "support/Support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
  put16(out, uint16_t(v & 0xffff));
  put16(out, uint16_t(v >> 16));
}

// A stereo 16-bit PCM WAV of a 441 Hz square wave.
void writeWav(const fs::path& path, int rate, int frames) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = uint32_t(frames) * 4;
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, 2);
  put32(out, uint32_t(rate));
  put32(out, uint32_t(rate) * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (int i = 0; i < frames; ++i) {
    const uint16_t v = (i / 50) % 2 ? 0x2000 : 0xe000;
    put16(out, v);
    put16(out, v);
  }
}

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zentaro_sound_" + std::to_string(getpid()));
    fs::create_directories(dir);
    setLogSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    player.shutdown();
    fs::remove_all(dir);
  }

  fs::path dir;
  SoundPlayer player;
  std::vector<std::string> logged;
};

TEST_F(SoundPlayerTest, PitchResamplesACopyOfTheChunk) {
  if (!player.isAudioOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
  const fs::path wav = dir / "tone.wav";
  writeWav(wav, 44100, 8820);  // the device runs at 44100 Hz stereo, so no conversion on load
  const std::string path = wav.string();
  ASSERT_EQ(player.frameCount(path), 8820u);
  EXPECT_EQ(player.frameCount(path, 2.0f), 4410u);
  EXPECT_EQ(player.frameCount(path, 0.5f), 17640u);
  EXPECT_EQ(player.frameCount(path), 8820u);  // the original is left as it was
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(player.frameCount(path, 0.0001f), 8820u * 8);  // clamped to 1/8, logged
  EXPECT_EQ(player.frameCount(path, -1.0f), 8820u);        // meaningless: as recorded, logged
  EXPECT_EQ(logged.size(), 2u);
  logged.clear();
  EXPECT_GE(player.playEffect(path, false, 2.0f, -0.5f, 0.7f), 0);
  EXPECT_GE(player.playEffect(path, true, 1.0f, 1.0f, 0.0f), 0);
  player.stopAllEffects();
  EXPECT_TRUE(logged.empty());
}

TEST_F(SoundPlayerTest, OggEffectsDecodeAndTakePitch) {
  if (!player.isAudioOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
  const std::string ogg = testsupport::FixturePath("engine/click.ogg");
  const size_t frames = player.frameCount(ogg);
  ASSERT_GT(frames, 0u);
  EXPECT_EQ(player.frameCount(ogg, 2.0f), (frames + 1) / 2);
  EXPECT_GE(player.playEffect(ogg, false, 0.8f), 0);
  EXPECT_TRUE(logged.empty());
}

// No audio thread runs while nothing plays: the device closes after a while of silence, with its
// chunks kept, and opens again for the next sound.
TEST_F(SoundPlayerTest, TheDeviceClosesAfterSilenceAndReopensForTheNextSound) {
  if (!player.isAudioOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
  const fs::path wav = dir / "tone.wav";
  writeWav(wav, 44100, 4410);  // 0.1 s
  const std::string path = wav.string();
  Director& director = Director::instance();
  ASSERT_GE(player.playEffect(path), 0);
  player.stopAllEffects();  // the device plays in real time, the director's steps here are virtual
  director.stepSeconds(SoundPlayer::kSecondsOfSilence - 1.0);
  EXPECT_TRUE(player.isDeviceOpen());
  // The wait for silence is a timer, not a frame.
  EXPECT_GT(director.getScheduler().secondsUntilDue(&director.getActionManager()), 0);
  EXPECT_LE(director.getScheduler().secondsUntilDue(&director.getActionManager()), 1.0);
  director.stepSeconds(2.0);
  EXPECT_FALSE(player.isDeviceOpen());
  EXPECT_GE(player.playEffect(path, false, 2.0f), 0);
  EXPECT_TRUE(player.isDeviceOpen());
  EXPECT_EQ(player.frameCount(path), 4410u);
  player.stopAllEffects();
  director.stepSeconds(SoundPlayer::kSecondsOfSilence + 1.0);
  EXPECT_FALSE(player.isDeviceOpen());
  EXPECT_TRUE(logged.empty());
}

TEST_F(SoundPlayerTest, MissingOrUndecodableFilesStaySilentWithOneLogLine) {
  std::ofstream(dir / "broken.ogg") << "this is not audio";
  const std::string files[] = {(dir / "absent.ogg").string(), (dir / "broken.ogg").string(), ""};
  for (const auto& f : files) {
    logged.clear();
    EXPECT_EQ(player.playEffect(f), -1) << f;
    EXPECT_EQ(player.frameCount(f, 1.5f), 0u) << f;
    EXPECT_FALSE(player.preloadEffect(f)) << f;
    // One line per attempt; when there is no device at all, only the first attempt ever logs.
    EXPECT_LE(logged.size(), 3u) << f;
    if (player.isAudioOpen()) {
      EXPECT_EQ(logged.size(), 3u) << f;
    }
  }
}

TEST_F(SoundPlayerTest, WithoutAnAudioDeviceItLogsOnceAndStaysSilent) {
  const char* saved = getenv("SDL_AUDIODRIVER");
  const std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  const fs::path wav = dir / "tone.wav";
  writeWav(wav, 44100, 100);
  SoundPlayer silent;
  EXPECT_EQ(silent.playEffect(wav.string()), -1);
  EXPECT_EQ(silent.playEffect(wav.string(), true, 2.0f), -1);
  EXPECT_EQ(silent.frameCount(wav.string()), 0u);
  EXPECT_FALSE(silent.isAudioOpen());
  if (saved)
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("sound effects are off"), std::string::npos) << logged[0];
}

}  // namespace
