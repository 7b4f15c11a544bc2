// The director: owns the view, scenes, scheduler, action manager and touch dispatcher; runs frames.
#include "engine/Director.h"

#include <chrono>
#include <cmath>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/StillCache.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"

namespace engine {

namespace {
Director* s_director = nullptr;
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}
// Hands the free memory the allocator holds back to the system, where the C library can (glibc).
void returnFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
}  // namespace

Director& Director::instance() {
  if (!s_director) s_director = new Director();
  return *s_director;
}

bool Director::exists() { return s_director != nullptr; }

void Director::resetInstance() {
  if (!s_director) return;
  Director* d = s_director;
  // Scenes leave while the director still exists, so their nodes can unschedule themselves.
  RefPtr<Scene> running = std::move(d->m_running);
  RefPtr<Scene> next = std::move(d->m_next);
  if (running && running->isRunning()) {
    running->onExit();
    running->cleanup();
  }
  running.reset();
  next.reset();
  MainThreadQueue::instance().clear();
  // Nodes released while the director's parts go (e.g. held by an action's callback) must not reach it.
  s_director = nullptr;
  delete d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touch(std::make_unique<TouchDispatcher>()) {
  ActionManager* am = m_actionManager.get();
  m_scheduler->scheduleUpdate(am, Scheduler::kPrioritySystem, [am](float dt) { am->update(dt); });
}

Director::~Director() {
  m_scheduler->unscheduleAll();
  m_renderer.reset();
}

void Director::setView(std::unique_ptr<Renderer> renderer) {
  m_renderer = std::move(renderer);
  m_dirty = true;
}

bool Director::createHeadlessView(int width, int height) {
  auto r = Renderer::createHeadless(width, height);
  if (!r) return false;
  setView(std::move(r));
  return true;
}

bool Director::createWindowView(const std::string& title, int width, int height) {
  auto r = Renderer::createWindow(title, width, height);
  if (!r) return false;
  setView(std::move(r));
  return true;
}

Size Director::getWinSize() const {
  if (!m_renderer) return Size();
  return Size(float(m_renderer->width()), float(m_renderer->height()));
}

void Director::reinitialiseView() {
  if (!m_renderer) return;
  m_renderer->reinitialise();
  TextureCache::instance().reloadAllTextures();
  m_dirty = true;
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) m_interval = seconds;
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
  m_animating = true;
  m_dirty = true;
}

Scene* Director::getCurrentScene() const {
  if (m_running && m_running->isTransition())
    return static_cast<TransitionScene*>(m_running.get())->incoming();
  return m_running.get();
}

// Once the scene that left is gone (the transition that held it included), the pictures only it used
// leave the cache, and the memory they held goes back to the system.
void Director::releaseLeftTextures() {
  if (!m_sceneLeft) return;
  m_sceneLeft = false;
  TextureCache& cache = TextureCache::instance();
  const size_t before = cache.count();
  cache.removeUnusedTextures();
  if (cache.count() < before) returnFreeMemory();
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (m_running) {
    replaceScene(scene);
    return;
  }
  m_next = RefPtr<Scene>(scene);
  applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  m_next = RefPtr<Scene>(scene);
}

void Director::setRunning(RefPtr<Scene> scene) {
  m_running = std::move(scene);
  m_dirty = true;
}

void Director::applyPendingScene() {
  if (!m_next) return;
  RefPtr<Scene> next = std::move(m_next);
  RefPtr<Scene> old = m_running;
  // A transition still running is finished at once before the next change.
  if (old && old->isTransition()) {
    completeTransition(static_cast<TransitionScene*>(old.get()));
    old = m_running;
  }
  if (next->isTransition()) {
    auto* t = static_cast<TransitionScene*>(next.get());
    if (t->incoming() == old.get()) {
      log("replaceScene: the scene is already running");
      return;
    }
    m_touch->setDispatchEvents(false);
    t->start(old.get());  // the outgoing scene gets onExitTransitionDidStart
    setRunning(next);
    t->onEnter();  // the incoming scene enters
    return;
  }
  if (next == old) return;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    m_sceneLeft = true;
  }
  setRunning(next);
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::completeTransition(TransitionScene* t) {
  RefPtr<Scene> keep = m_running;  // the transition lives until the swap is done
  if (!t->isFinished()) t->finish();
  RefPtr<Scene> in = t->detachIncoming();
  setRunning(in);
  m_sceneLeft = true;
  m_touch->setDispatchEvents(true);
  if (in) in->onEnterTransitionDidFinish();
}

void Director::tick(float dt) {
  if (!m_animating || m_ended) return;
  auto t0 = Clock::now();
  MainThreadQueue::instance().drain();
  applyPendingScene();
  m_scheduler->update(dt);
  if (m_running && m_running->isTransition()) {
    auto* t = static_cast<TransitionScene*>(m_running.get());
    t->advance(dt);
    if (t->isFinished()) completeTransition(t);
  }
  releaseLeftTextures();
  m_totalTime += dt;
  ++m_framesTicked;
  m_updateMsTotal += msSince(t0);
  if (m_dirty && !m_ended)
    drawScene();
  else
    StillCache::releaseAll();  // the screen is still: cached runs give their memory back
}

double Director::secondsUntilDue() const {
  if (m_ended || !m_animating) return std::numeric_limits<double>::infinity();
  if (m_dirty || m_next || (m_running && m_running->isTransition())) return 0;
  if (MainThreadQueue::instance().size() > 0 || m_actionManager->hasActiveActions()) return 0;
  return m_scheduler->secondsUntilDue(m_actionManager.get());
}

int Director::stepFrames(int frames) {
  int n = 0;
  for (; n < frames && !m_ended; ++n) tick(float(m_interval));
  return n;
}

int Director::stepSeconds(double seconds) {
  if (seconds <= 0) return 0;
  int frames = int(std::ceil(seconds / m_interval - 1e-9));
  return stepFrames(frames);
}

void Director::end() {
  if (m_ended) return;
  m_ended = true;
  m_next.reset();
  if (m_running) {
    RefPtr<Scene> s = std::move(m_running);
    if (s->isRunning()) {
      s->onExit();
      s->cleanup();
    }
  }
}

void Director::drawScene() {
  if (!m_renderer) return;
  auto t0 = Clock::now();
  m_dirty = false;  // a draw may not change anything; changes during it count for the next frame
  drawFrame();
  m_renderer->present();
  // Making downscaled copies leaves freed blocks among the pictures: the memory goes back at once.
  if (Texture::takeNewDownscaledCopies()) returnFreeMemory();
  m_everDrawn = true;
  ++m_framesDrawn;
  m_drawMsTotal += msSince(t0);
}

void Director::drawFrame() {
  // A screen whose cached first run covers the window clears it with that copy.
  if (!StillCache::deferClear(m_running.get())) m_renderer->clear(m_clearColor);
  if (m_running) m_running->visitTree(*m_renderer, AffineTransform::identity(), 255, Color3B::white());
  StillCache::payClear(*m_renderer);
  Node::advanceDrawSerial();
}

Image Director::screenshot() {
  if (!m_renderer) return Image();
  // Drawn again (not counted as a frame): a window's back buffer is undefined after present.
  drawFrame();
  Image img = m_renderer->readPixels();
  if (m_renderer->isHeadless()) m_renderer->present();
  return img;
}

bool Director::saveScreenshot(const std::string& path) {
  Image img = screenshot();
  if (img.empty()) {
    log("screenshot: no drawing view");
    return false;
  }
  return img.savePNG(path);
}

FrameStats Director::stats() const {
  FrameStats s;
  s.framesTicked = m_framesTicked;
  s.framesDrawn = m_framesDrawn;
  s.meanUpdateMs = m_framesTicked ? m_updateMsTotal / double(m_framesTicked) : 0.0;
  s.meanDrawMs = m_framesDrawn ? m_drawMsTotal / double(m_framesDrawn) : 0.0;
  return s;
}

void Director::resetStats() {
  m_framesTicked = m_framesDrawn = 0;
  m_updateMsTotal = m_drawMsTotal = 0;
}

}  // namespace engine
