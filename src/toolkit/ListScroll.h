// ListScroll: the finger drag, fling and tap logic shared by every scrolling list of the game.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "toolkit/MyScrollItem.h"

// The list content's y position is the scroll offset s: 0 shows the top, larger values show
// content further down. Distances are in points; thresholds scale with MyScaleFull (u):
// 20u of vertical drag starts scrolling, 50u of total travel ends a tap. The fling keeps
// moving the list by a speed in points per frame that falls by 5 % each frame.
// This class knows no nodes: the owner reads and moves the content through the two hooks and
// runs FlingStep once per frame while a fling is on (MyScrollList does all of that).
class ListScroll {
 public:
  std::function<float()> contentY;                 // current scroll offset of the content
  std::function<void(float)> setContentY;          // moves the content
  std::function<void(MyScrollItem*)> performTool;  // a tap on an area
  std::function<void(bool)> setFlinging;           // true: run FlingStep every frame; false: stop

  // When true, a touch is claimed only when it lands on an area; otherwise every touch is.
  bool m_claimOnlyOnItem = false;

  MyScrollItem& AddFixedItem(const MyScrollItem& item);
  MyScrollItem& AddContentItem(const MyScrollItem& item);
  void ClearItems();
  const std::deque<MyScrollItem>& FixedItems() const { return m_fixed; }
  const std::deque<MyScrollItem>& ContentItems() const { return m_content; }

  void SetMaxOffset(float smax) { m_maxOffset = smax < 0 ? 0 : smax; }
  float MaxOffset() const { return m_maxOffset; }

  // Touch handling; location in screen points (origin bottom-left), delta = this move.
  bool TouchBegan(engine::Vec2 location);
  void TouchMoved(engine::Vec2 location, engine::Vec2 delta);
  void TouchEnded(engine::Vec2 location);
  void TouchCancelled();

  // One frame of the fling. Returns false once the fling has stopped (after moving this frame).
  bool FlingStep();
  // Stops a running fling at once.
  void StopFling();

  // The area under a screen location: fixed areas first, then the content areas shifted by s.
  MyScrollItem* GetScrollItem(engine::Vec2 location);

  bool IsDragging() const { return m_dragging; }
  bool IsFlinging() const { return m_flinging; }
  float MovedDistance() const { return m_moved; }
  engine::Vec2 Velocity() const { return m_velocity; }
  MyScrollItem* Pressed() const { return m_pressed; }

 private:
  float Offset() const { return contentY ? contentY() : 0.0f; }
  void MoveTo(float y);
  void SetFlinging(bool on);

  std::deque<MyScrollItem> m_fixed;
  std::deque<MyScrollItem> m_content;
  float m_maxOffset = 0;

  float m_moved = 0;
  float m_startOffset = 0;
  float m_dragSum = 0;
  bool m_dragging = false;
  std::vector<float> m_deltas;
  engine::Vec2 m_velocity;
  MyScrollItem* m_pressed = nullptr;
  bool m_flinging = false;
};
