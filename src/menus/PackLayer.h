// PackLayer: the level list — one card per level of ten puzzles in a clipped list that scrolls and
// flings; a playable card opens the game screen.
#pragma once
#include <deque>
#include <vector>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "toolkit/MyScrollItem.h"

class CommonLayer;
class MyClipNode;
class MyScrollList;

// Card states of a level.
enum PackState { PackSolved = 1, PackInProgress = 2, PackLocked = 3 };

class PackLayer : public engine::Layer {
 public:
  // A new scene tagged 1 holding one level list.
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<PackLayer> create();

  PackLayer();
  ~PackLayer() override;
  const char* className() const override { return "PackLayer"; }

  bool init();

  // Touches go through the list scrolling; these forward to it.
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  void onTouchCancelled(engine::Touch& touch) override;
  void deaccelerateScrolling(float dt);
  MyScrollItem* GetScrollItem(engine::Vec2 location);
  // The action of a tapped area: back, open the game screen, or the locked card's toast.
  void PerformTool(MyScrollItem* item);
  void menuCallback(engine::Ref* sender);
  void onEnter() override;
  void onExit() override;
  void onBackKey() override;
  // Keeps the cards near the visible window built as the content moves; runs only while something
  // can move it (a drag, a fling, the opening scroll), so a still list asks for no frames.
  void update(float dt) override;
  void visitTree(engine::Renderer& renderer, const engine::AffineTransform& parentWorld,
                 uint8_t parentOpacity, engine::Color3B parentColor) override;

  // --- read by tests, the review sheet and benchmarks ---
  // One hit area per level, in level order (m_value = level, m_arrangement = state, m_texts[0] =
  // unlock message), rectangles measured from the top in content coordinates.
  const std::deque<MyScrollItem>& Cards() const;
  float MaxOffset() const;
  float ScrollOffset() const;
  engine::Node* Content() const { return m_content.get(); }
  MyScrollList* List() const { return m_list.get(); }
  CommonLayer* Common() const { return m_common.get(); }
  // Cards whose nodes exist now (those within about a screen of the visible window).
  size_t BuiltCards() const;

 private:
  void BuildCard(int index);
  void SyncCards();
  bool ContentMayMove() const;
  // Brings the per-frame update back (a touch may start a drag or a fling).
  void FollowContent();

  engine::RefPtr<CommonLayer> m_common;
  engine::RefPtr<MyClipNode> m_clip;
  engine::RefPtr<engine::Layer> m_content;
  engine::RefPtr<MyScrollList> m_list;
  std::vector<engine::RefPtr<engine::Node>> m_cardNodes;  // per level; null while not built
  int m_builtFirst = 0, m_builtLast = -1;                 // built range of card indices
  float m_syncedY = -1;
  float m_listTop = 0;
  bool m_touchInHeader = false;
};
