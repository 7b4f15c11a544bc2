// MyScrollList: the touch layer that scrolls a list's content node with ListScroll — finger drag,
// fling with friction, tap detection on fixed and content areas. Used by the level list and the shop.
#pragma once
#include <functional>

#include "engine/Layer.h"
#include "toolkit/ListScroll.h"

class MyScrollList : public engine::Layer {
 public:
  // content is the node whose y position is the scroll offset (not added as a child here: it sits
  // wherever the screen puts it, usually inside a MyClipNode). The list registers for touches at
  // priority while on stage and swallows what it claims. With claimOnlyOnItem a touch is claimed
  // only when it lands on an area (and that area lights up at once); otherwise every touch is.
  static engine::RefPtr<MyScrollList> create(engine::Node* content, int priority, bool claimOnlyOnItem);
  MyScrollList(engine::Node* content, int priority, bool claimOnlyOnItem);
  const char* className() const override { return "MyScrollList"; }

  // PerformTool of the owning screen: runs for a tap on an area.
  void setTapHandler(std::function<void(MyScrollItem*)> handler) {
    m_scroll.performTool = std::move(handler);
  }

  ListScroll& scroll() { return m_scroll; }
  engine::Node* content() const { return m_content.get(); }
  void SetMaxOffset(float smax) { m_scroll.SetMaxOffset(smax); }
  MyScrollItem* GetScrollItem(engine::Vec2 location) { return m_scroll.GetScrollItem(location); }
  // One frame of the fling (scheduled every frame while one runs).
  void deaccelerateScrolling(float dt);
  void StopScrolling() { m_scroll.StopFling(); }

  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;
  void onExit() override;

 private:
  engine::RefPtr<engine::Node> m_content;
  ListScroll m_scroll;
};
