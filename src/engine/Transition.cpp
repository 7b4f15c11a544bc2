// Scene transitions, advanced by the director each frame and drawn over the window.
#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TimeTolerance.h"

namespace engine {

// Runs the change from one scene to another: start takes the outgoing scene, advance adds up frame
// time until the duration is reached, and finish then exits and cleans up the outgoing scene.
// detachIncoming hands over the incoming scene. Both scenes are held in m_in and m_out, so enter,
// exit and cleanup are passed on to them explicitly. visitTree draws them from the elapsed share
// of the duration.
RefPtr<TransitionScene> TransitionScene::create(TransitionKind kind, float duration, Scene* incoming,
                                                Color3B color) {
  if (!incoming) {
    log("transition: no incoming scene");
    return nullptr;
  }
  return make<TransitionScene>(kind, duration, incoming, color);
}

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming, Color3B color)
    : m_kind(kind), m_duration(std::max(0.0f, duration)), m_in(incoming), m_color(color) {}

TransitionScene::~TransitionScene() = default;

void TransitionScene::start(Scene* outgoing) {
  m_out = RefPtr<Scene>(outgoing);
  m_elapsed = 0;
  m_finished = false;
  if (m_out) m_out->onExitTransitionDidStart();
}

void TransitionScene::onEnter() {
  Node::onEnter();
  if (m_in && !m_in->isRunning()) m_in->onEnter();
}

void TransitionScene::onExit() {
  if (m_in && m_in->isRunning()) m_in->onExit();
  if (m_out && m_out->isRunning()) m_out->onExit();
  Node::onExit();
}

void TransitionScene::cleanup() {
  Node::cleanup();
  if (m_in) m_in->cleanup();
  if (m_out) m_out->cleanup();
}

void TransitionScene::advance(float dt) {
  if (m_finished) return;
  m_elapsed += dt;
  markFrameDirty();
  // Summed frame times can land just short of the duration; with 0.5 s, a sum of 0.499995 already
  // ends it instead of costing one more frame.
  if (m_elapsed >= m_duration - kTimeEpsilon) finish();
}

void TransitionScene::finish() {
  m_finished = true;
  m_elapsed = std::max(m_elapsed, m_duration);
  // The local reference keeps the scene alive through onExit and cleanup.
  if (RefPtr<Scene> out = std::move(m_out)) {
    if (out->isRunning()) out->onExit();
    out->cleanup();
  }
}

RefPtr<Scene> TransitionScene::detachIncoming() {
  RefPtr<Scene> in = std::move(m_in);
  if (RefPtr<Scene> out = std::move(m_out)) {
    if (out->isRunning()) out->onExit();
    out->cleanup();
  }
  // Calls Node's version, because this class's own onExit would also exit the incoming scene,
  // which has to keep running when handed over.
  Node::onExit();
  return in;
}

void TransitionScene::visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                                Color3B parentColor) {
  // A zero duration counts as complete, which also avoids dividing by zero.
  float p = m_duration > 0 ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
  Size win = Director::instance().getWinSize();
  auto drawScene = [&](Scene* s, float dx) {
    if (!s) return;
    AffineTransform w = parentWorld;
    w.tx += dx;
    s->visitTree(renderer, w, parentOpacity, parentColor);
  };
  switch (m_kind) {
    case TransitionKind::CrossFade: {
      drawScene(m_out.get(), 0);
      float saved = renderer.globalAlpha();
      // Multiplies the alpha already in force and restores it afterwards; at p = 0.25 the new
      // scene is drawn at a quarter of it over the full old one.
      renderer.setGlobalAlpha(saved * p);
      drawScene(m_in.get(), 0);
      renderer.setGlobalAlpha(saved);
      break;
    }
    case TransitionKind::Fade: {
      // The cover rises to 1 at p = 0.5 and falls again, so the scenes are swapped while the
      // colour hides them. At p = 0.25 it is 0.5, giving alpha 128.
      float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
      drawScene(p < 0.5f ? m_out.get() : m_in.get(), 0);
      uint8_t a = static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
      renderer.fillRect(win, parentWorld, Color4B(m_color.r, m_color.g, m_color.b, a));
      break;
    }
    case TransitionKind::MoveInLeft:
      drawScene(m_out.get(), 0);
      // With a width of 800 and p = 0.25 the new scene is shifted by -600, reaching 0 at p = 1.
      drawScene(m_in.get(), -win.width * (1 - p));
      break;
    case TransitionKind::MoveInRight:
      drawScene(m_out.get(), 0);
      drawScene(m_in.get(), win.width * (1 - p));
      break;
  }
}

}  // namespace engine
