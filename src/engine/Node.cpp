// The scene-graph node: transforms with cached matrices, children in drawing order, life cycle,
// timers and actions through the director.
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

// Keeps a tree of reference-counted nodes and turns their properties into matrices, colours and
// draw calls. Setters store a value and go through transformChanged or contentChanged; matrices
// are rebuilt and children sorted only when a getter or a visit next needs them. Entering and
// leaving the stage travel down the tree and switch m_running, which decides whether timers and
// actions run or wait paused in the director's scheduler and action manager. Drawing starts in
// visitTree, which combines the parent's values with the node's own and passes the result on to
// the children.
RefPtr<Node> Node::create() { return make<Node>(); }

Node::Node() = default;

// A child may outlive its parent through other references, so its parent pointer is cleared before
// the release. Timers and actions are keyed by this node's address and must go before the memory
// does; the check covers nodes destroyed when there is no director.
Node::~Node() {
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
  if (Director::exists()) {
    Director& d = Director::instance();
    d.getScheduler().unscheduleAllForTarget(this);
    d.getActionManager().forgetTarget(this);
  }
}

uint64_t Node::s_drawSerial = 1;

void Node::markFrameDirty() {
  if (Director::exists()) Director::instance().markDirty();
}

void Node::subtreeChanged() {
  // An ancestor of a node stamped with this frame is stamped too (stamps only ever go up to the
  // root, and a node that joins a parent stamps the new chain), so the walk stops at the first one.
  for (Node* n = this; n && n->m_subtreeChangedAt != s_drawSerial; n = n->m_parent)
    n->m_subtreeChangedAt = s_drawSerial;
}

// An off-stage node records the change but asks for no redraw. State that affects what is drawn
// must be changed before calling this.
void Node::contentChanged() {
  m_selfChangedAt = s_drawSerial;
  subtreeChanged();
  if (m_running) markFrameDirty();
}

// Only this node's local matrix is stale, but the world matrices of the whole subtree are, since
// each is built on its parent's.
void Node::transformChanged() {
  m_localDirty = true;
  invalidateWorld();
  contentChanged();
}

void Node::invalidateWorld() const {
  // A dirty node's descendants are dirty too (a world matrix is only computed after its
  // ancestors'), so the walk can stop at the first dirty node.
  if (m_worldDirty) return;
  m_worldDirty = true;
  for (Node* child : m_children) child->invalidateWorld();
}

void Node::setPosition(Vec2 position) {
  if (position == m_position) return;
  m_position = position;
  transformChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
  if (anchor == m_anchor) return;
  m_anchor = anchor;
  transformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignore == m_ignoreAnchor) return;
  m_ignoreAnchor = ignore;
  transformChanged();
}

// Goes through transformChanged because the anchor is a fraction of the size, so a new size moves
// the node's origin.
void Node::setContentSize(Size size) {
  if (size == m_contentSize) return;
  m_contentSize = size;
  transformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
  if (scaleX == m_scaleX && scaleY == m_scaleY) return;
  m_scaleX = scaleX;
  m_scaleY = scaleY;
  transformChanged();
}

void Node::setRotation(float degrees) {
  if (degrees == m_rotation) return;
  m_rotation = degrees;
  transformChanged();
}

void Node::setVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  contentChanged();
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->m_parent)
    if (!n->m_visible) return false;
  return true;
}

void Node::setOpacity(uint8_t opacity) {
  if (opacity == m_opacity) return;
  m_opacity = opacity;
  contentChanged();
}

void Node::setColor(Color3B color) {
  if (color == m_color) return;
  m_color = color;
  contentChanged();
}

void Node::setCascadeOpacityEnabled(bool on) {
  if (on == m_cascadeOpacity) return;
  m_cascadeOpacity = on;
  contentChanged();
}

void Node::setCascadeColorEnabled(bool on) {
  if (on == m_cascadeColor) return;
  m_cascadeColor = on;
  contentChanged();
}

namespace {
// Multiplies two values on a 0 to 255 scale, rounding to nearest. 255 leaves the other value
// unchanged, and 128 times 128 gives (16384 + 127) / 255 = 64.
uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }
Color3B mulColor(Color3B a, Color3B b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)}; }
}  // namespace

// Climbs the chain until a parent that does not cascade, whose own opacity and everything above it
// are then ignored. A node at 128 below a cascading root at 128 shows 64.
uint8_t Node::getDisplayedOpacity() const {
  if (m_parent && m_parent->m_cascadeOpacity) return mul8(m_opacity, m_parent->getDisplayedOpacity());
  return m_opacity;
}

Color3B Node::getDisplayedColor() const {
  if (m_parent && m_parent->m_cascadeColor) return mulColor(m_color, m_parent->getDisplayedColor());
  return m_color;
}

// --- children ---

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    log("addChild: null child");
    return;
  }
  if (child == this || child->m_parent) {
    log("addChild: node already has a parent");
    return;
  }
  // The parent test above does not catch a tree's root, which has no parent. Adding it below one
  // of its own descendants would close a loop, and walks up the parent chain would never end.
  for (const Node* a = this; a; a = a->m_parent) {
    if (a == child) {
      log("addChild: a node cannot be added below itself");
      return;
    }
  }
  child->retain();
  child->m_parent = this;
  child->m_zOrder = zOrder;
  child->m_tag = tag;
  // Numbers come from this parent's counter and are not reused, so they break ties between
  // children of equal z.
  child->m_arrival = m_nextArrival++;
  child->m_worldDirty = false;  // force the walk below to reach the whole subtree
  child->invalidateWorld();
  m_children.push_back(child);
  m_childrenUnsorted = true;
  child->contentChanged();
  if (m_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
    markFrameDirty();
  }
}

// Exit events and cleanup run while the child is still in the list with its parent set, so
// handlers can still reach the parent. The list is changed only afterwards.
void Node::detachChild(size_t index, bool cleanup) {
  assert(index < m_children.size() && m_children[index]->m_parent == this);
  Node* child = m_children[index];
  if (child->m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit may have changed the list; find the child again.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_parent = nullptr;
  child->m_worldDirty = false;
  child->invalidateWorld();
  // Called on this node because the child's parent pointer is already cleared and a stamp from the
  // child would no longer climb here.
  subtreeChanged();
  if (m_running) markFrameDirty();
  // Comes last because it may destroy the child.
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  detachChild(static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// The parent may hold the last reference, in which case this node is destroyed before the call
// returns. A caller that goes on using it must hold a reference.
void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Children leave in drawing order; one that removes others on exit is handled by removeChild.
  sortChildrenIfNeeded();
  // The references keep each child alive until its turn, even if an earlier one's exit handler
  // removed it; removeChild then finds nothing and returns. Children added by those handlers are
  // not in the snapshot and stay.
  std::vector<RefPtr<Node>> snapshot;
  snapshot.reserve(m_children.size());
  for (Node* c : m_children) snapshot.emplace_back(c);
  for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

// Returns the first match in drawing order, so duplicates resolve to the one drawn furthest back.
// Asking for kNoTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
  sortChildrenIfNeeded();
  for (Node* c : m_children)
    if (c->m_tag == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  sortChildrenIfNeeded();
  for (Node* c : m_children)
    if (c->m_name == name) return c;
  return nullptr;
}

// The reference is to the live list, so adding or removing children while iterating over it breaks
// the loop. The life-cycle methods below copy it first for that reason.
const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return m_children;
}

void Node::sortChildrenIfNeeded() const {
  if (!m_childrenUnsorted) return;
  std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
    return a->m_arrival < b->m_arrival;
  });
  m_childrenUnsorted = false;
}

// Without a parent the value is just stored, and the addChild overload without a z uses it later.
// Setting the same z again does not move the node. For siblings A and B at z 0, moving A to 1 and
// back to 0 gives it a new arrival number, so the order becomes B, A.
void Node::setLocalZOrder(int zOrder) {
  if (!m_parent) {
    m_zOrder = zOrder;
    return;
  }
  if (zOrder == m_zOrder) return;
  m_zOrder = zOrder;
  m_arrival = m_parent->m_nextArrival++;
  m_parent->m_childrenUnsorted = true;
  contentChanged();
}

// --- transforms ---

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!m_localDirty) return m_local;
  float rad = m_rotation * std::numbers::pi_v<float> / 180.0f;
  float cs = 1, sn = 0;
  if (m_rotation != 0) {
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  // Clockwise rotation in a y-up space.
  AffineTransform t;
  t.a = cs * m_scaleX;
  t.b = -sn * m_scaleX;
  t.c = sn * m_scaleY;
  t.d = cs * m_scaleY;
  float ax = m_anchor.x * m_contentSize.width, ay = m_anchor.y * m_contentSize.height;
  float ox = m_ignoreAnchor ? ax : 0, oy = m_ignoreAnchor ? ay : 0;
  // Chosen so that the anchor point lands on the position after scaling and rotation. With
  // position (100, 50), size 40x20, anchor (0.5, 0.5) and scale 2, the anchor is at (20, 10) and
  // the translation is (60, 30), which maps it to 60 + 40 = 100 and 30 + 20 = 50. When the anchor
  // is ignored, its unscaled offset is added back, giving (80, 40).
  t.tx = m_position.x + ox - (t.a * ax + t.c * ay);
  t.ty = m_position.y + oy - (t.b * ax + t.d * ay);
  m_local = t;
  m_localDirty = false;
  return m_local;
}

// Recurses to the parent first, so the ancestors are up to date before this node's flag is
// cleared. invalidateWorld relies on that order when it stops at a dirty node.
const AffineTransform& Node::getNodeToWorldTransform() const {
  if (!m_worldDirty) return m_world;
  m_world = m_parent ? m_parent->getNodeToWorldTransform().concat(getNodeToParentTransform())
                     : getNodeToParentTransform();
  m_worldDirty = false;
  return m_world;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.location); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Tests only the content rectangle; visibility and the extent of children play no part.
bool Node::hitTest(Vec2 worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

// --- life cycle ---

namespace {
// Holds a reference to each child, so handlers may add, remove or release children during the
// loop. Callers check m_parent again where a child that has left must be skipped.
std::vector<RefPtr<Node>> snapshotOf(const std::vector<Node*>& children) {
  std::vector<RefPtr<Node>> out;
  out.reserve(children.size());
  for (Node* c : children) out.emplace_back(c);
  return out;
}
}  // namespace

// The flag is set before the children are visited, so a child added by a handler is entered by
// addChild; the m_running test avoids entering one twice. An override must call this version, or
// the node stays paused and its children never enter.
void Node::onEnter() {
  m_running = true;
  resume();
  for (auto& c : snapshotOf(getChildren()))
    if (c->m_parent == this && !c->m_running) c->onEnter();
  contentChanged();
}

void Node::onEnterTransitionDidFinish() {
  for (auto& c : snapshotOf(getChildren()))
    if (c->m_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (auto& c : snapshotOf(getChildren()))
    if (c->m_parent == this) c->onExitTransitionDidStart();
}

// The reverse of onEnter: children leave first, while this node is still running. The flag is
// already off when contentChanged runs, so no redraw is requested here; detachChild does that for
// a removal.
void Node::onExit() {
  for (auto& c : snapshotOf(getChildren()))
    if (c->m_parent == this && c->m_running) c->onExit();
  pause();
  m_running = false;
  contentChanged();
}

// Reaches the whole subtree, including children that are not running.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& c : snapshotOf(getChildren())) c->cleanup();
}

// --- timers ---

void Node::scheduleUpdate(int priority) {
  Scheduler& s = Director::instance().getScheduler();
  if (!m_running) s.pauseTarget(this);
  // The callback holds a plain pointer to this node and does not keep it alive; the destructor's
  // unscheduling ends it in time.
  s.scheduleUpdate(
      this, priority, [this](float dt) { update(dt); }, !m_running);
  m_updateScheduled = true;
}

void Node::unscheduleUpdate() {
  if (!Director::exists()) return;
  Director::instance().getScheduler().unscheduleUpdate(this);
  m_updateScheduled = false;
}

void Node::update(float dt) { (void)dt; }

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  Scheduler& s = Director::instance().getScheduler();
  if (!m_running) s.pauseTarget(this);
  s.schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  Scheduler& s = Director::instance().getScheduler();
  // scheduleOnce is given no paused flag, unlike the two calls above, so this is what tells the
  // scheduler that the node is off stage.
  if (!m_running) s.pauseTarget(this);
  s.scheduleOnce(std::move(callback), this, delay, key);
}

void Node::unschedule(const std::string& key) {
  if (Director::exists()) Director::instance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  if (!Director::exists()) return false;
  return Director::instance().getScheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
  if (!Director::exists()) return;
  Scheduler& s = Director::instance().getScheduler();
  s.unscheduleAllForTarget(this);
  m_updateScheduled = false;
  // unscheduleAllForTarget forgets the pause state; an off-stage node stays paused.
  if (!m_running) s.pauseTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  Director::instance().getActionManager().addAction(action, this, !m_running);
  // Asks for a frame even if nothing has changed yet.
  markFrameDirty();
  return action;
}

void Node::stopAllActions() {
  if (Director::exists()) Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (action && Director::exists()) Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (Director::exists()) Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  if (!Director::exists()) return nullptr;
  return Director::instance().getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const {
  if (!Director::exists()) return 0;
  int n = Director::instance().getActionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
  // A negative count would turn into a huge number in the cast, so it becomes 0.
  return n < 0 ? 0 : static_cast<size_t>(n);
}

void Node::pause() {
  Director& d = Director::instance();
  d.getScheduler().pauseTarget(this);
  d.getActionManager().pauseTarget(this);
}

// onEnter calls this too, so a pause made by hand does not last past the node's next entry to the
// stage.
void Node::resume() {
  Director& d = Director::instance();
  d.getScheduler().resumeTarget(this);
  d.getActionManager().resumeTarget(this);
}

// --- drawing ---

void Node::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
  (void)renderer;
  (void)world;
  (void)opacity;
}

// Builds the world matrix from the argument rather than the cached one, so a tree can be drawn
// under any transform. Children get 255 and white, the neutral values for mul8, when cascading is
// off. Must run before any drawing by index, because it sorts the children and stores the colour
// draw() reads.
Node::VisitState Node::enterVisit(const AffineTransform& parentWorld, uint8_t parentOpacity,
                                  Color3B parentColor) {
  VisitState state;
  state.world = parentWorld.concat(getNodeToParentTransform());
  state.opacity = mul8(m_opacity, parentOpacity);
  Color3B color = mulColor(m_color, parentColor);
  m_drawColor = color;
  state.childOpacity = m_cascadeOpacity ? state.opacity : 255;
  state.childColor = m_cascadeColor ? color : Color3B::white();
  sortChildrenIfNeeded();
  return state;
}

size_t Node::selfDrawIndex() const {
  // Children with negative z are drawn behind the node itself.
  size_t i = 0;
  while (i < m_children.size() && m_children[i]->m_zOrder < 0) ++i;
  // Relies on the list being sorted. For children at z -2, -1, 0 and 3 the result is 2.
  return i;
}

// The index must be below drawElementCount(). With two of four children behind the node, places 0
// and 1 are those children, 2 is the node itself, and 3 and 4 map to children 2 and 3.
Node* Node::drawElementNode(size_t index) const {
  const size_t self = selfDrawIndex();
  if (index == self) return nullptr;
  return m_children[index < self ? index : index - 1];
}

void Node::drawElement(size_t index, Renderer& renderer, const VisitState& state) {
  if (Node* child = drawElementNode(index))
    child->visitTree(renderer, state.world, state.childOpacity, state.childColor);
  else
    draw(renderer, state.world, state.opacity);
}

void Node::visitTree(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                     Color3B parentColor) {
  // A hidden node skips its whole subtree, so its children's colours and sort order are not
  // refreshed either.
  if (!m_visible) return;
  const VisitState state = enterVisit(parentWorld, parentOpacity, parentColor);
  // Both counts are read once, so draw methods must not add, remove or reorder this node's
  // children.
  const size_t self = selfDrawIndex(), n = m_children.size();
  for (size_t i = 0; i < self; ++i)
    m_children[i]->visitTree(renderer, state.world, state.childOpacity, state.childColor);
  draw(renderer, state.world, state.opacity);
  for (size_t i = self; i < n; ++i)
    m_children[i]->visitTree(renderer, state.world, state.childOpacity, state.childColor);
}

// Starting from the identity, 255 and white leaves the node's own transform, opacity and colour as
// they are and ignores any real parent. Without a director or renderer nothing is drawn.
void Node::visit() {
  if (!Director::exists()) return;
  Renderer* r = Director::instance().renderer();
  if (!r) return;
  visitTree(*r, AffineTransform::identity(), 255, Color3B::white());
}

}  // namespace engine
