// MyScrollList: ListScroll wired to a content node, the touch dispatcher and a per-frame fling timer.
#include "toolkit/MyScrollList.h"

namespace {
const char* const kFlingKey = "deaccelerateScrolling";
}

engine::RefPtr<MyScrollList> MyScrollList::create(engine::Node* content, int priority, bool claimOnlyOnItem) {
  return engine::make<MyScrollList>(content, priority, claimOnlyOnItem);
}

MyScrollList::MyScrollList(engine::Node* content, int priority, bool claimOnlyOnItem) : m_content(content) {
  m_scroll.m_claimOnlyOnItem = claimOnlyOnItem;
  m_scroll.contentY = [this] { return m_content ? m_content->getPositionY() : 0.0f; };
  m_scroll.setContentY = [this](float y) {
    if (m_content) m_content->setPositionY(y);
  };
  m_scroll.setFlinging = [this](bool on) {
    if (on) {
      schedule([this](float dt) { deaccelerateScrolling(dt); }, 0.0f, kFlingKey);
    } else {
      unschedule(kFlingKey);
    }
  };
  setTouchPriority(priority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
}

// The speed is in points per frame: dt does not enter.
void MyScrollList::deaccelerateScrolling(float) { m_scroll.FlingStep(); }

bool MyScrollList::onTouchBegan(engine::Touch& touch) { return m_scroll.TouchBegan(touch.getLocation()); }

void MyScrollList::onTouchMoved(engine::Touch& touch) {
  m_scroll.TouchMoved(touch.getLocation(), touch.getDelta());
}

void MyScrollList::onTouchEnded(engine::Touch& touch) {
  engine::RefPtr<MyScrollList> keepAlive(this);  // a tap may rebuild the screen that owns the list
  m_scroll.TouchEnded(touch.getLocation());
}

void MyScrollList::onTouchCancelled(engine::Touch&) { m_scroll.TouchCancelled(); }

void MyScrollList::onExit() {
  m_scroll.StopFling();
  engine::Layer::onExit();
}
