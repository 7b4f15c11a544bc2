// The application base class and the entry points a host uses: renderer start, background, foreground.
#pragma once
#include <functional>
#include <memory>

namespace engine {

class Renderer;

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Launching has finished and the view exists: build the first scene. Returns success.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // The one live application (nullptr when none).
  static Application* instance();
};

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;
// Makes the drawing view for a surface of width x height pixels; nullptr on failure.
using ViewFactory = std::function<std::unique_ptr<Renderer>(int width, int height)>;

// What renderer start creates. Without a view factory a headless software view is used.
void setApplicationFactory(ApplicationFactory factory);
void setViewFactory(ViewFactory factory);

// The host's renderer start with the drawing surface's size in pixels. The first call (no view yet)
// creates the view, creates the application and calls applicationDidFinishLaunching. Later calls
// rebuild the drawing state, upload every texture again and post "event_come_to_foreground".
// Returns false when the view or the application could not be made.
bool rendererStart(int width, int height);
// The host went to the background / is coming back: forwarded to the application.
void applicationEnterBackground();
void applicationEnterForeground();
// Destroys the application and resets the director (end of process, or between tests).
void shutdownApplication();

}  // namespace engine
