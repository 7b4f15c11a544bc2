// The scene-graph node: transform, colour and opacity, children, life-cycle events, timers and actions.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
struct Touch;

// Node space: origin bottom-left, y up. Rotation in degrees, clockwise positive.
// A parent owns its children (one reference each). Every visible change marks the frame dirty.
class Node : public Ref {
 public:
  static RefPtr<Node> create();
  Node();
  ~Node() override;

  // Engine kind for the node-tree dump ("Node", "Sprite", "LabelBMFont", ...).
  virtual const char* engineKind() const { return "Node"; }
  // The game's own class name for the node-tree dump; "" for plain engine nodes.
  virtual const char* className() const { return ""; }

  // --- geometry ---
  void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return m_position; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  // Fraction of the content size (0..1 each) placed at the position.
  void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return m_anchor; }
  // When true the node's origin (not its anchor) sits at the position; scale and rotation still
  // turn about the anchor. Scene and Layer start with this on.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
  virtual void setContentSize(Size size);
  Size getContentSize() const { return m_contentSize; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
  void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
  // The x scale (the usual meaning when both are equal).
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return m_visible; }
  // This node and every ancestor are visible.
  bool isShown() const;

  // --- colour and opacity ---
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_opacity; }
  virtual void setColor(Color3B color);
  Color3B getColor() const { return m_color; }
  // When on, this node's displayed opacity / colour multiplies into its children's. Off by default.
  void setCascadeOpacityEnabled(bool on);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool on);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  // Own value times the cascading ancestors' values (computed now, from the parent chain).
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // --- identity ---
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  // Any engine object the owner wants kept alive with the node.
  void setUserObject(RefPtr<Ref> object) { m_userObject = std::move(object); }
  Ref* getUserObject() const { return m_userObject.get(); }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }

  // --- children ---
  static constexpr int kNoTag = -1;
  // Retains the child. Equal z keeps the order of arrival. A child that already has a parent is refused
  // (logged).
  virtual void addChild(Node* child, int zOrder, int tag);
  void addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kNoTag); }
  void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kNoTag); }
  template <class T>
  void addChild(const RefPtr<T>& child) {
    addChild(static_cast<Node*>(child.get()));
  }
  template <class T>
  void addChild(const RefPtr<T>& child, int zOrder) {
    addChild(static_cast<Node*>(child.get()), zOrder);
  }
  template <class T>
  void addChild(const RefPtr<T>& child, int zOrder, int tag) {
    addChild(static_cast<Node*>(child.get()), zOrder, tag);
  }
  // Releases the child; with cleanup its timers and actions are dropped too.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Children in drawing order (z ascending, then arrival).
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  // Moves the node within its parent's drawing order (it goes last among its new z).
  void setLocalZOrder(int zOrder);
  int getLocalZOrder() const { return m_zOrder; }
  // Alias of setLocalZOrder.
  void setZOrder(int zOrder) { setLocalZOrder(zOrder); }
  int getZOrder() const { return m_zOrder; }

  // --- transforms ---
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  const AffineTransform& getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // Touch location (window points) into this node's space.
  Vec2 convertTouchToNodeSpace(const Touch& touch) const;
  // The content rectangle in the parent's space (axis-aligned box of the transformed rectangle).
  Rect getBoundingBox() const;
  // The content rectangle in window points (axis-aligned box).
  Rect getWorldBoundingBox() const;
  // A window point lies inside the content rectangle (tested in node space, so rotation counts).
  bool hitTest(Vec2 worldPoint) const;

  // --- life cycle ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Drops timers and actions of this node and its children (called on removal with cleanup).
  virtual void cleanup();
  // On the stage: inside the running scene (between onEnter and onExit).
  bool isRunning() const { return m_running; }

  // --- timers (the director's scheduler) ---
  // Calls update(dt) every frame, lower priority first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);
  // repeat = number of extra runs after the first (kRepeatForever for no end); interval 0 = every frame.
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
  }
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Every timer and the per-frame update of this node.
  void unscheduleAllCallbacks();

  // --- actions (the director's action manager) ---
  // Starts the action on this node; returns it. Paused while the node is off stage.
  Action* runAction(Action* action);
  template <class T>
  T* runAction(const RefPtr<T>& action) {
    runAction(static_cast<Action*>(action.get()));
    return action.get();
  }
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Pauses / resumes this node's timers and actions (done automatically on exit / enter).
  void pause();
  void resume();

  // --- drawing ---
  // Draws this node alone (no children) with its world transform and displayed opacity.
  virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity);
  // Draws this node and its children in order, given the parent's world transform and displayed values.
  virtual void visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                         Color3B parentColor);
  // Draws this node tree at once into the director renderer's current target (e.g. between
  // RenderTexture::begin and end), using the node's own transform as if it had no parent.
  void visit();
  // Displayed colour as computed by the last visit (what draw() should use).
  Color3B displayedColorForDraw() const { return m_drawColor; }

  // --- node-tree dump ---
  // Asset path of the texture shown, if any.
  virtual std::optional<std::string> dumpTexture() const { return std::nullopt; }
  // Text shown, if the node is a label.
  virtual std::optional<std::string> dumpText() const { return std::nullopt; }

  // Marks the current frame as needing a redraw.
  static void markFrameDirty();

  // --- change stamps (read by the still-layer cache) ---
  // Drawn frames are numbered; a change is stamped with the number of the frame it will show in.
  static uint64_t drawSerial() { return s_drawSerial; }
  // Called once a frame has been drawn from the root: later changes belong to the next frame.
  static void advanceDrawSerial() { ++s_drawSerial; }
  // The last frame in which this node or anything below it changed (what it shows, its children or
  // their order).
  uint64_t subtreeChangedAt() const { return m_subtreeChangedAt; }
  // The last frame in which this node's own properties changed.
  uint64_t selfChangedAt() const { return m_selfChangedAt; }

 protected:
  friend class StillCache;
  // Called when the node-to-parent transform must be recomputed (property change).
  void transformChanged();
  // Every change to what the node shows goes through here: stamps the node and its ancestors and
  // marks the frame dirty while on the stage.
  void contentChanged();
  void sortChildrenIfNeeded() const;

  // What a visit hands to the node's own draw and to its children.
  struct VisitState {
    AffineTransform world;
    uint8_t opacity;
    uint8_t childOpacity;
    Color3B childColor;
  };
  // The state from the parent's values; records the displayed colour for draw().
  VisitState enterVisit(const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor);
  // Drawing order as a list of elements: the children with negative z, the node itself, the rest.
  // drawElementNode is the child drawn at that place, nullptr for the node itself.
  size_t drawElementCount() const { return m_children.size() + 1; }
  Node* drawElementNode(size_t index) const;
  void drawElement(size_t index, Renderer& renderer, const VisitState& state);

 private:
  void setParentInternal(Node* parent) { m_parent = parent; }
  void invalidateWorld() const;
  // Stamps this node and its ancestors as changed below (children added, removed or reordered).
  void subtreeChanged();
  size_t selfDrawIndex() const;
  void detachChild(size_t index, bool cleanup);

  Vec2 m_position;
  Vec2 m_anchor;
  Size m_contentSize;
  float m_scaleX = 1, m_scaleY = 1;
  float m_rotation = 0;
  bool m_ignoreAnchor = false;
  bool m_visible = true;
  uint8_t m_opacity = 255;
  Color3B m_color;
  Color3B m_drawColor;
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;
  int m_tag = kNoTag;
  std::string m_name;
  RefPtr<Ref> m_userObject;
  void* m_userData = nullptr;

  int m_zOrder = 0;
  uint64_t m_arrival = 0;
  Node* m_parent = nullptr;
  mutable std::vector<Node*> m_children;
  mutable bool m_childrenUnsorted = false;
  uint64_t m_nextArrival = 0;

  mutable AffineTransform m_local;
  mutable bool m_localDirty = true;
  mutable AffineTransform m_world;
  mutable bool m_worldDirty = true;

  bool m_running = false;
  bool m_updateScheduled = false;

  static uint64_t s_drawSerial;
  uint64_t m_subtreeChangedAt = s_drawSerial;
  uint64_t m_selfChangedAt = s_drawSerial;
};

}  // namespace engine
