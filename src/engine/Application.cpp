// The application object and the host's entry points: renderer start, background, foreground.
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// Holds one application object, the factories that make it and its view, and the host calls that
// drive both. The first renderer start makes a view, hands it to the director, then makes and
// launches the application; once the director has a view, a start rebuilds that view and posts an
// event instead. Background and foreground calls are forwarded to the registered application and
// do nothing when there is none.
Application* s_application = nullptr;
ApplicationFactory& appFactory() {
  static ApplicationFactory f;
  return f;
}
ViewFactory& viewFactory() {
  static ViewFactory f;
  return f;
}
std::unique_ptr<Application>& ownedApplication() {
  static std::unique_ptr<Application> app;
  return app;
}
}  // namespace

Application::Application() {
  if (s_application) log("a second application object replaces the first");
  s_application = this;
}

Application::~Application() {
  // An object that has already been replaced must not clear the pointer, or destroying it would
  // unregister its successor.
  if (s_application == this) s_application = nullptr;
}

Application* Application::instance() { return s_application; }

void setApplicationFactory(ApplicationFactory factory) { appFactory() = std::move(factory); }

void setViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }

bool rendererStart(int width, int height) {
  Director& d = Director::instance();
  if (d.hasView()) {
    d.reinitialiseView();
    NotificationCenter::instance().postNotification("event_come_to_foreground");
    return true;
  }
  // An unset factory is an empty function, so it is tested before it is called.
  std::unique_ptr<Renderer> view =
      viewFactory() ? viewFactory()(width, height) : Renderer::createHeadless(width, height);
  if (!view) {
    log("renderer start: no drawing view of %d x %d", width, height);
    return false;
  }
  d.setView(std::move(view));
  if (!ownedApplication()) {
    if (!appFactory()) {
      log("renderer start: no application");
      return false;
    }
    ownedApplication() = appFactory()();
  }
  if (!ownedApplication()) {
    log("renderer start: the application could not be made");
    return false;
  }
  return ownedApplication()->applicationDidFinishLaunching();
}

void applicationEnterBackground() {
  if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void applicationEnterForeground() {
  if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

void shutdownApplication() {
  // The director is reset while the application still exists, so code run by that reset can still
  // reach Application::instance().
  Director::resetInstance();
  ownedApplication().reset();
}

}  // namespace engine
