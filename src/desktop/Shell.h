// The session shell shared by the desktop executable and the web page: the session's objects,
// the process options, the input mapping, the frame step and the frame pacing.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "desktop/Automation.h"
#include "desktop/DesktopHost.h"
#include "desktop/EngineDriver.h"
#include "desktop/Options.h"
#include "desktop/SettingsStore.h"

union SDL_Event;

namespace desktop {

// The options that set process-wide state before a session: the random seed, the wall clock
// (started now under virtual time, where it then moves only with the frames run) and the
// promotion list's address.
void ApplyProcessOptions(const Options& options, bool virtualTime);

// The host callbacks as the game receives them from a phone host.
HostCallbackSink RealHostSink();

// What differs between the platforms that run a session: where its files are and how it draws.
struct ShellPlace {
  std::string storePath;     // the SQLite settings file (":memory:" for none)
  std::string mainFolder;    // the host's writable folder
  bool headless = false;     // software renderer offscreen, else a window (or the page's canvas)
  bool collectLogs = false;  // keeps the log lines for the automation's "log" command
};

// Points per window pixel along each axis.
struct PixelScale {
  float x = 1.0f, y = 1.0f;
};

// One session of the game: settings store, desktop host (installed while the shell lives), engine
// driver and automation, with the input and frame steps every platform shares. A platform runner
// owns the loop: it feeds SDL events to handleInput and calls frame with the time that passed.
class Shell {
 public:
  Shell(const Options& options, const ShellPlace& place);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Launches the game; false (with a log line) when it could not.
  bool start();

  // Mouse = the single touch; Escape, Backspace and the Android back key = the back key; a window
  // minimised or hidden sends the game to the background and its return brings it back.
  // Pointer positions are window pixels, mapped to points by pixelsToPoints.
  void handleInput(const SDL_Event& event, PixelScale pixelsToPoints = {});
  // The back key from any key the platform reports as one.
  static bool IsBackKey(int sdlKeycode);

  // One frame of real time: the host's simulated callbacks, the wall clock, the game's frame.
  // A long stall (debugger, hidden page) counts as a quarter second at most.
  void frame(double seconds);
  static constexpr double kMaxFrameSeconds = 0.25;

  // The app leaves / returns to the foreground; the return is reported to the game as a phone
  // host reports it. Each is done once per change.
  void toBackground();
  void toForeground();

  bool ended() const { return m_driver.ended(); }
  const Options& options() const { return m_options; }
  Automation& automation() { return m_automation; }
  EngineDriver& driver() { return m_driver; }
  DesktopHost& host() { return m_host; }

 private:
  class HostInstall {
   public:
    explicit HostInstall(Host& host) { SetHost(&host); }
    ~HostInstall() { SetHost(nullptr); }
    HostInstall(const HostInstall&) = delete;
    HostInstall& operator=(const HostInstall&) = delete;
  };

  void pointer(TouchPhase phase, int x, int y, PixelScale scale);

  Options m_options;
  std::unique_ptr<LogCollector> m_logs;
  SettingsStore m_store;
  DesktopHost m_host;
  HostInstall m_install;
  EngineDriver m_driver;
  Automation m_automation;
  bool m_mouseDown = false;
  bool m_background = false;
};

// Real-time frames at 60 a second for a window: how long to wait for input before the next frame
// is due, and the seconds a due frame covers.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds kFrameTime{16667};

  FramePacer();
  // Whole milliseconds until the next frame, rounded up; 0 only when it is due.
  int waitMilliseconds() const;
  // The seconds since the last frame when the next one is due now, else a negative number.
  double take();
  // After a frame: when the game has nothing to do for a while (no change, action or update; the
  // next timer later), the next frame waits for input up to that timer, at most kMaxIdle so that
  // work handed over by other threads and the host's own clock are looked at that often.
  void idle(double secondsUntilDue);
  // Input may have started something: the next frame is due at the normal pace again.
  void inputArrived();
  static constexpr double kMaxIdle = 0.25;

 private:
  Clock::time_point m_last;
  Clock::time_point m_next;
};

}  // namespace desktop
