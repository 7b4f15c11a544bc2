// The session shell: process options, the session's objects, input mapping, frame step and pacing.
#include "desktop/Shell.h"

#include <SDL.h>

#include <algorithm>

#include "base/Random48.h"
#include "base/WallClock.h"
#include "engine/Log.h"
#include "frame/HostCallbacks.h"
#include "promo/CrossPromo.h"

namespace desktop {

// Runs one game session for a platform loop that owns the timing: process-wide options are applied
// first, then a shell is built, started, and fed events and frame times. Input reaches the engine
// driver as touches or back keys, while each frame moves the host, the wall clock and the driver
// by the same capped step. The pacer holds no link to the shell; the loop asks it when a frame is
// due and how many seconds it covers.
void ApplyProcessOptions(const Options& o, bool virtualTime) {
  if (o.seed) Random48::SetFixedSeed(*o.seed);
  if (o.clock) {
    WallClock::Set(*o.clock);
  } else if (virtualTime) {
    WallClock::Set(WallClock::NowPrecise());
  }
  if (!o.promoUrl.empty()) {
    engine::log("promotion list address: %s", o.promoUrl.c_str());
    CrossPromo::SetListUrl(o.promoUrl);
  }
}

HostCallbackSink RealHostSink() {
  HostCallbackSink sink;
  sink.completeRewardedVideo = [] { HostCallbacks::OnCompleteRewardedVideo(); };
  sink.facebookCallback = [](const std::string& result) { HostCallbacks::FacebookCallback(result); };
  sink.postNotification = [](const std::string& name, const std::string& text, bool mainThread) {
    HostCallbacks::PostNotification(name, text, mainThread);
  };
  return sink;
}

// Members are built in the header's order, each from earlier ones: the store before the host, and
// the host installed before the driver and automation. Destruction runs backwards, so the host
// stays installed until those two are gone.
Shell::Shell(const Options& o, const ShellPlace& place)
    : m_options(o),
      m_logs(place.collectLogs ? std::make_unique<LogCollector>() : nullptr),
      m_store(place.storePath),
      m_host(m_store, RealHostSink()),
      m_install(m_host),
      m_driver(o.windowWidth(), o.windowHeight(),
               StartupValues{o.versionName, o.density, o.deviceSize, place.mainFolder, o.assets},
               place.headless),
      m_automation(m_driver, m_host, RealGameCallbacks(), m_logs.get()) {}

Shell::~Shell() = default;

bool Shell::start() {
  std::string error = m_automation.start();
  if (error.empty()) return true;
  engine::log("start failed: %s", error.c_str());
  return false;
}

bool Shell::IsBackKey(int key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// Window y grows downwards and point y upwards, so y is flipped: with a height of 800 points and a
// scale of 2, pixel y 100 becomes 800 - 200 = 600.
void Shell::pointer(TouchPhase phase, int x, int y, PixelScale scale) {
  const float points = static_cast<float>(m_options.windowHeight());
  m_driver.touch(phase, static_cast<float>(x) * scale.x, points - static_cast<float>(y) * scale.y);
}

void Shell::handleInput(const SDL_Event& ev, PixelScale scale) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button != SDL_BUTTON_LEFT) break;
      m_mouseDown = true;
      pointer(TouchPhase::Began, ev.button.x, ev.button.y, scale);
      break;
    case SDL_MOUSEMOTION:
      if (m_mouseDown) pointer(TouchPhase::Moved, ev.motion.x, ev.motion.y, scale);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release without a recorded press is dropped, so Ended is sent only after a Began.
      if (ev.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
      m_mouseDown = false;
      pointer(TouchPhase::Ended, ev.button.x, ev.button.y, scale);
      break;
    case SDL_KEYDOWN:
      if (!ev.key.repeat && IsBackKey(ev.key.keysym.sym)) m_driver.backKey();
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
        toBackground();
      } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN) {
        toForeground();
      }
      break;
    default:
      break;
  }
}

void Shell::frame(double seconds) {
  // Only the upper end is capped, so the caller must skip the -1 that FramePacer::take returns
  // when no frame is due.
  const double dt = std::min(kMaxFrameSeconds, seconds);
  m_host.advance(dt);
  WallClock::Advance(dt);
  m_driver.frame(dt);
}

void Shell::toBackground() {
  if (m_background) return;
  m_background = true;
  m_driver.enterBackground();
}

void Shell::toForeground() {
  if (!m_background) return;
  m_background = false;
  // A phone host restarts the loop and then reports the return to the game.
  m_driver.enterForeground();
  HostCallbacks::OnResume();
}

FramePacer::FramePacer() : m_last(Clock::now()), m_next(m_last + kFrameTime) {}

int FramePacer::waitMilliseconds() const {
  // SDL waits in whole milliseconds and a 0 ms wait only polls, so a part of a millisecond is
  // waited as a whole one.
  const auto left = m_next - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

double FramePacer::take() {
  const auto now = Clock::now();
  if (now < m_next) return -1.0;
  const double seconds = std::chrono::duration<double>(now - m_last).count();
  m_last = now;
  // The due time moves on from the previous due time, so a slightly late frame does not slow the
  // pace: due at 100 ms and taken at 103, the next is due near 116.7. Taken at 150, that moment
  // has passed, so the next line restarts the pace from now instead of running a burst of frames.
  m_next += kFrameTime;
  if (m_next < now) m_next = now + kFrameTime;
  return seconds;
}

void FramePacer::idle(double secondsUntilDue) {
  const double wait = std::min(secondsUntilDue, kMaxIdle);
  const auto until =
      m_last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
  // The larger value wins, so idling can only postpone the next frame.
  m_next = std::max(m_next, until);
}

void FramePacer::inputArrived() { m_next = std::min(m_next, m_last + kFrameTime); }

}  // namespace desktop
