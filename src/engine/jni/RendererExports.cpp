// The engine's native methods of kestu.zentaro.ZentaroRenderer: renderer start, frames, touches,
// back key, pause and resume, and two read-outs of the running engine.
#include <jni.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/jni/EngineJni.h"

namespace {

using engine::TouchPhase;

// The pointer id of the touch in progress: the dispatcher follows one touch at a time, so the
// moves and the end of other fingers are not passed on.
bool s_touchActive = false;
int s_touchId = 0;

// Host coordinates have y down from the top of the surface; the engine's origin is bottom-left.
void touch(TouchPhase phase, int id, float x, float y) {
  auto& director = engine::Director::instance();
  if (!director.hasView()) return;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::log("touch with a coordinate that is not a number dropped");
    return;
  }
  auto& dispatcher = director.getTouchDispatcher();
  const engine::Vec2 at(x, director.getWinSize().height - y);
  if (phase == TouchPhase::Began) {
    s_touchActive = true;
    s_touchId = id;
    dispatcher.touchBegan(at);
    return;
  }
  if (!s_touchActive || id != s_touchId) return;
  dispatcher.touch(phase, at);
  if (phase != TouchPhase::Moved) s_touchActive = false;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeSetAssetRoot(JNIEnv* env, jclass,
                                                                             jstring dir) {
  engine::FileUtils::instance().setAssetRoot(engine::jni::toUtf8(env, dir));
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeSetWritablePath(JNIEnv* env, jclass,
                                                                                jstring dir) {
  engine::FileUtils::instance().setWritablePath(engine::jni::toUtf8(env, dir));
}

// First call: creates the drawing view and launches the application. Later calls: the drawing
// context was recreated, so drawing state and textures are rebuilt.
JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                     jint height) {
  engine::jni::markRenderThread();
  if (width <= 0 || height <= 0) {
    engine::log("renderer start with a surface of %d x %d ignored", int(width), int(height));
    return;
  }
  if (!engine::rendererStart(width, height)) engine::log("renderer start failed");
}

// One frame of the animation interval.
JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeRender(JNIEnv*, jclass) {
  engine::jni::markRenderThread();
  auto& director = engine::Director::instance();
  if (!director.hasView()) return;
  director.tick(float(director.getAnimationInterval()));
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                             jfloat x, jfloat y) {
  touch(TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                            jfloat x, jfloat y) {
  touch(TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
  touch(TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
  touch(TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeKeyBack(JNIEnv*, jclass) {
  auto& director = engine::Director::instance();
  if (!director.hasView() || director.isEnded()) return;
  director.getTouchDispatcher().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeOnPause(JNIEnv*, jclass) {
  engine::applicationEnterBackground();
}

JNIEXPORT void JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeOnResume(JNIEnv*, jclass) {
  engine::applicationEnterForeground();
}

// {frames ticked, frames drawn, virtual time in ms, 1 when the application has ended}.
JNIEXPORT jlongArray JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeStats(JNIEnv* env, jclass) {
  auto& director = engine::Director::instance();
  const engine::FrameStats s = director.stats();
  const jlong values[4] = {jlong(s.framesTicked), jlong(s.framesDrawn),
                           jlong(std::llround(director.totalTime() * 1000)), director.isEnded() ? 1 : 0};
  jlongArray out = env->NewLongArray(4);
  if (!out) {
    engine::jni::clearException(env, "NewLongArray");
    return nullptr;
  }
  env->SetLongArrayRegion(out, 0, 4, values);
  if (engine::jni::clearException(env, "SetLongArrayRegion")) return nullptr;
  return out;
}

// The tag of the current scene (the incoming one during a transition); -1 when it has none or no
// scene runs.
JNIEXPORT jint JNICALL Java_kestu_zentaro_ZentaroRenderer_nativeSceneTag(JNIEnv*, jclass) {
  engine::Scene* scene = engine::Director::instance().getCurrentScene();
  return scene ? scene->getTag() : engine::Node::kNoTag;
}

}  // extern "C"
