// ListScroll: the finger drag, fling and tap logic shared by every scrolling list of the game.
#include "toolkit/ListScroll.h"

#include <cmath>

#include "base/Globals.h"
#include "base/KestuUtil.h"

// Turns finger movement into a scroll offset, a fling or a tap. TouchBegan resets the state and
// lights the area hit, TouchMoved decides between tap and drag, and TouchEnded starts a fling from
// the last moves or reports the tap. FlingStep then runs until the speed has died down. The areas
// live in two deques, so references handed out and the pressed pointer survive further additions,
// until ClearItems.
MyScrollItem& ListScroll::AddFixedItem(const MyScrollItem& item) { return m_fixed.emplace_back(item); }

MyScrollItem& ListScroll::AddContentItem(const MyScrollItem& item) { return m_content.emplace_back(item); }

void ListScroll::ClearItems() {
  m_pressed = nullptr;
  m_fixed.clear();
  m_content.clear();
}

bool ListScroll::TouchBegan(engine::Vec2 location) {
  m_moved = 0;
  m_startOffset = Offset();
  m_dragSum = 0;
  m_dragging = false;
  // A fling still running ends at its next step, since the speed is now zero.
  m_velocity = {0, 0};
  m_deltas.clear();
  m_pressed = GetScrollItem(location);
  if (m_claimOnlyOnItem && !m_pressed) return false;
  if (m_pressed) m_pressed->Highlight(true);
  return true;
}

void ListScroll::TouchMoved(engine::Vec2, engine::Vec2 delta) {
  const float u = MyScaleFull;
  float old = m_moved;
  m_moved += std::fabs(delta.x) + std::fabs(delta.y);
  m_dragSum += delta.y;
  if (old < 50 * u && 50 * u <= m_moved && m_pressed) {
    m_pressed->Highlight(false);
    m_pressed = nullptr;
  }
  if (m_dragging) {
    m_deltas.push_back(delta.y);
    MoveTo(m_startOffset + m_dragSum);
  } else if (std::fabs(m_dragSum) >= 20 * u) {
    // The move that crosses the threshold does not scroll yet; the next one jumps by the whole
    // sum, because m_dragSum includes it.
    m_dragging = true;
  }
}

void ListScroll::TouchEnded(engine::Vec2 location) {
  MyScrollItem* pressed = m_pressed;
  m_pressed = nullptr;
  // A drag that stayed under the tap threshold still has its area lit: always put it out.
  if (pressed) pressed->Highlight(false);
  if (m_dragging) {
    // Empty when the drag began with the last move: there is no speed to fling with.
    if (m_deltas.empty()) return;
    size_t n = m_deltas.size() < 3 ? m_deltas.size() : 3;
    float sum = 0;
    for (size_t i = m_deltas.size() - n; i < m_deltas.size(); ++i) sum += m_deltas[i];
    m_velocity = {0, sum / static_cast<float>(n)};
    SetFlinging(true);
    return;
  }
  if (pressed && GetScrollItem(location) == pressed && performTool) performTool(pressed);
}

void ListScroll::TouchCancelled() {
  if (m_pressed) m_pressed->Highlight(false);
  m_pressed = nullptr;
}

bool ListScroll::FlingStep() {
  m_velocity = m_velocity * 0.95f;
  bool keepGoing =
      !(std::fabs(m_velocity.x) <= StopScrollSpeed && std::fabs(m_velocity.y) <= StopScrollSpeed);
  if (!keepGoing) SetFlinging(false);
  // m_dragging stays true after the finger lifts; a new touch clears it and so keeps an old fling
  // from moving the list.
  if (m_dragging) MoveTo(Offset() + m_velocity.y);
  return keepGoing;
}

void ListScroll::StopFling() {
  m_velocity = {0, 0};
  SetFlinging(false);
}

MyScrollItem* ListScroll::GetScrollItem(engine::Vec2 location) {
  // Flips y to count from the top: with Height 1000 and offset 300, a touch at y 900 tests fixed
  // areas at 100 and content areas at 400.
  engine::Vec2 p(location.x, Height - location.y);
  for (MyScrollItem& item : m_fixed)
    if (item.m_rect.containsPoint(p)) return &item;
  engine::Vec2 q(p.x, p.y + Offset());
  for (MyScrollItem& item : m_content)
    if (item.m_rect.containsPoint(q)) return &item;
  return nullptr;
}

// Offsets are whole numbers: the target and the limit are truncated before clamping.
void ListScroll::MoveTo(float y) {
  int clamped = KestuUtil::Clamp(static_cast<int>(y), 0, static_cast<int>(m_maxOffset));
  if (setContentY) setContentY(static_cast<float>(clamped));
}

void ListScroll::SetFlinging(bool on) {
  if (m_flinging == on) return;
  m_flinging = on;
  if (setFlinging) setFlinging(on);
}
