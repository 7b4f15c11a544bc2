// Level list: the level cards, their scrolling and the taps on them.
#include "menus/PackLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "menus/BackgroundLayer.h"
#include "menus/CommonLayer.h"
#include "model/MyPics.h"
#include "toolkit/MyClipNode.h"
#include "toolkit/MyScrollList.h"
#include "toolkit/SceneStack.h"

namespace {
// Builds a scrolling list with one card per ten puzzles and opens the game screen from a playable
// card. init computes every card's area and state and registers them with the scroll list; card
// nodes are made and dropped later, by SyncCards, as the content's y position changes. Touches
// arrive at the layer, go on to the list, and come back as a tapped item in PerformTool. The
// per-frame update runs only while the content may move, and visitTree catches a move made after
// it. Areas are depths measured from the top, while node positions are measured from the bottom.
const RgbColor kWhite(0xFF, 0xFF, 0xFF);
const RgbColor kCardColors[6] = {RgbColor(0x4C, 0xAF, 0x50), RgbColor(0x03, 0xA9, 0xF4),
                                 RgbColor(0xEF, 0x53, 0x50), RgbColor(0xB5, 0xA2, 0x49),
                                 RgbColor(0x64, 0x64, 0x64), RgbColor(0xF7, 0x63, 0xA8)};
constexpr int kTypeBack = 1;
constexpr int kTypeCard = 3;
// Lets Cards return a valid reference when there is no list.
const std::deque<MyScrollItem> s_noCards;

std::string UnlockMessage(int k) {
  return "Solve " + (k == 1 ? std::string("1 puzzle") : std::to_string(k) + " puzzles") + " to unlock";
}
}  // namespace

engine::RefPtr<engine::Scene> PackLayer::scene() {
  auto scene = engine::Scene::create();
  scene->setTag(ScenePack);
  scene->addChild(create());
  return scene;
}

engine::RefPtr<PackLayer> PackLayer::create() {
  auto layer = engine::make<PackLayer>();
  layer->init();
  return layer;
}

PackLayer::PackLayer() = default;
PackLayer::~PackLayer() = default;

bool PackLayer::init() {
  const float u = MyScaleFull;
  KestuUtil::AddRect(this, engine::Rect(0, 0, Width, Height), RgbColor(0xD2, 0xE7, 0xB1), 0, true);
  BackgroundLayer::AddStripedBackground(this);

  m_content = engine::Layer::create();
  m_list = MyScrollList::create(m_content.get(), 1, false);
  // The screen takes the touches itself and hands them on, so that it knows where each began.
  m_list->setTouchEnabled(false);
  m_list->setTapHandler([this](MyScrollItem* item) { PerformTool(item); });
  addChild(m_list);

  const float headerDepth = 160 * u;
  engine::RefPtr<engine::Sprite> back = KestuUtil::AddSpriteWidth(
      this, "gfx/back.png", {120 * u, Height - headerDepth}, 170 * u, {0.5f, 0.5f}, 0);
  float backRight = 120 * u + 85 * u;
  if (back) {
    engine::Rect backRect = KestuUtil::GetRect(back.get());
    m_list->scroll().AddFixedItem(MyScrollItem(kTypeBack, backRect));
    backRight = backRect.origin.x + backRect.size.width;
  }
  KestuUtil::AddSpriteWidth(this, "gfx/logo_wide.png",
                            {backRight + (Width - backRight) / 2, Height - headerDepth}, Width - 300 * u,
                            {0.5f, 0.5f}, 0);

  m_listTop = headerDepth + 200 * u;
  m_clip = MyClipNode::create(engine::Rect(0, 0, Width, Height - m_listTop));
  m_clip->addChild(m_content);
  addChild(m_clip);

  // Every card's area is known at once; the cards' nodes are built as they come near the window.
  const int count = static_cast<int>(AllPics.size());
  // Rounds up so that a last, partly filled group still gets a card: 95 pictures give 104 / 10 =
  // 10 groups, 90 give 9, and none give 0.
  const int groups = (count + 9) / 10;
  const float cardWidth = Width - 120 * u;
  const float cardLeft = (Width - cardWidth) / 2;
  float cardTop = m_listTop;
  float currentTop = -1;
  for (int group = 1; group <= groups; ++group) {
    // Puzzle numbers count from 1, so group 3 covers 21 to 30. With LevelNo 31 it is solved, with
    // 25 in progress, and with 20 locked, one puzzle short of its start. The ranges do not
    // overlap, so at most one card is in progress; currentTop stays -1 when there is none.
    const int first = 10 * group - 9, last = 10 * group;
    int state = PackInProgress;
    if (LevelNo > last)
      state = PackSolved;
    else if (LevelNo < first)
      state = PackLocked;
    const float cardHeight = (state == PackInProgress ? 550 : 340) * u;
    if (state == PackInProgress) currentTop = cardTop;
    MyScrollItem item(kTypeCard, group, engine::Rect(cardLeft, cardTop, cardWidth, cardHeight));
    item.m_arrangement = state;
    if (state == PackLocked) item.m_texts[0] = UnlockMessage(first - LevelNo);
    m_list->scroll().AddContentItem(item);
    cardTop += cardHeight + 50 * u;
  }
  // One empty slot per card. This must be sized before SyncCards runs, since BuildCard and
  // SyncCards index it without a check of its size.
  m_cardNodes.resize(static_cast<size_t>(groups));
  // cardTop is now 50 * u past the last card's bottom. With m_listTop at 360 * u, a list scrolled
  // fully to its end leaves that bottom 310 * u above the screen's lower edge.
  m_list->SetMaxOffset(std::max(cardTop - 100 * u - (Height - m_listTop), 0.0f));

  setBackKeyEnabled(true);
  m_common = CommonLayer::create(this, [this](engine::Ref* sender) { menuCallback(sender); });
  addChild(m_common, 15);

  SyncCards();
  // Kept within the scroll range: beyond it the list would show blank space and jump back at the
  // first touch.
  const float startOffset = currentTop < 0 ? 0
                                           : std::min(std::max(currentTop - m_listTop - 150 * u, 0.0f),
                                                      m_list->scroll().MaxOffset());
  // With group 2 in progress its top is one short card and a gap below the list top, 340 * u + 50
  // * u. The offset becomes 390 * u - 150 * u = 240 * u, which leaves the card 150 * u under the
  // header, range permitting. Group 1 gives a negative value and stays at 0.
  if (startOffset > 0)
    m_content->runAction(engine::EaseOut::create(engine::MoveTo::create(0.2f, {0, startOffset}), 1.5f));
  setTouchPriority(1);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

// Makes the nodes of one card from its stored item. An index out of range or a card already built
// is skipped, so SyncCards can call it for the whole range each time. Nothing is kept in the nodes
// that the item and LevelNo cannot give again, so a dropped card can be rebuilt at will.
void PackLayer::BuildCard(int index) {
  const std::deque<MyScrollItem>& cards = Cards();
  if (index < 0 || index >= static_cast<int>(cards.size()) || m_cardNodes[index]) return;
  const MyScrollItem& item = cards[index];
  const float u = MyScaleFull;
  const int group = item.m_value;
  const int first = 10 * group - 9;
  const float left = item.m_rect.origin.x, depth = item.m_rect.origin.y, width = item.m_rect.size.width;
  const float top = Height;  // depths inside the card node are measured from the screen top

  engine::RefPtr<engine::Node> card = engine::Node::create();
  KestuUtil::AddNinePatch(card.get(), item.m_rect, "bg_dialog", kCardColors[index % 6], 120 * u, -1);
  engine::RefPtr<engine::LabelBMFont> title =
      KestuUtil::AddText(card.get(), "Level " + std::to_string(group), "",
                         {Width / 2, top - (depth + 95 * u)}, 0.8f * u, {0.5f, 0.5f}, kWhite, 0);
  switch (item.m_arrangement) {
    case PackSolved:
      KestuUtil::AddText(card.get(), "All puzzles completed", "gotham", {Width / 2, top - (depth + 232 * u)},
                         0.7f * u, {0.5f, 0.5f}, kWhite, 0);
      break;
    case PackInProgress: {
      // LevelNo is the puzzle being played, so those before it count as done: LevelNo 25 in group
      // 3 gives 25 - 21 = 4, a bar filled to 0.4 and the text 4/10.
      const int done = std::clamp(LevelNo - first, 0, 10);
      if (engine::RefPtr<engine::RenderTexture> bar = KestuUtil::GetLevelBar(1333, done / 10.0f, false)) {
        bar->setIgnoreAnchorPointForPosition(false);  // a render texture sits by its origin otherwise
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setPosition(Width / 2, top - (depth + 255 * u));
        bar->setScale(1000 * u / 1333, 120 * u / 160);
        card->addChild(bar);
      }
      engine::RefPtr<engine::LabelBMFont> word =
          KestuUtil::AddText(card.get(), "puzzles", "gotham", {left + 80 * u, top - (depth + 414 * u)},
                             0.7f * u, {0, 0.5f}, kWhite, 0);
      // Starting place of the count if the word could not be made; otherwise it follows the word's
      // scaled width with the same 30 * u gap.
      float countX = left + 80 * u + 30 * u;
      if (word) {
        word->setOpacity(150);
        countX = left + 80 * u + word->getContentSize().width * word->getScale() + 30 * u;
      }
      KestuUtil::AddText(card.get(), std::to_string(done) + "/10", "gotham",
                         {countX, top - (depth + 414 * u)}, 0.7f * u, {0, 0.5f}, kWhite, 0);
      KestuUtil::AddSprite(card.get(), "gfx/start.png", {left + width - 80 * u, top - (depth + 414 * u)}, u,
                           {1, 0.5f}, 0);
      break;
    }
    default: {
      KestuUtil::AddText(card.get(), item.m_texts[0], "gotham", {Width / 2, top - (depth + 232 * u)},
                         0.7f * u, {0.5f, 0.5f}, kWhite, 0);
      const float titleWidth = title ? title->getContentSize().width * title->getScale() : 0;
      // Centres lock and title as one unit: 90 * u of icon, 30 * u of gap, then the title. The
      // title was placed at the screen's middle above, so it is moved right to make room.
      const float lockLeft = (Width - (90 * u + 30 * u + titleWidth)) / 2;
      KestuUtil::AddSpriteWidth(card.get(), "gfx/locked.png", {lockLeft + 45 * u, top - (depth + 95 * u)},
                                90 * u, {0.5f, 0.5f}, 0);
      if (title) title->setPositionX(lockLeft + 90 * u + 30 * u + titleWidth / 2);
      break;
    }
  }
  m_content->addChild(card);
  m_cardNodes[index] = card;
}

// Cards within one window height above and below the visible part are kept built; those further
// away are dropped. Cost per frame without a change of offset: one comparison.
void PackLayer::SyncCards() {
  if (!m_content) return;
  const float offset = m_content->getPositionY();
  // Remembered before any early return, so that update and visitTree do not call again for the
  // same offset.
  m_syncedY = offset;
  const std::deque<MyScrollItem>& cards = Cards();
  if (cards.empty()) return;
  // Visible depths run from offset + m_listTop to offset + Height; each end is widened by one
  // Height.
  const float low = offset + m_listTop - Height;  // content depths worth building: [low, high]
  const float high = offset + 2 * Height;
  auto below = [](const MyScrollItem& item, float depth) {
    return item.m_rect.origin.y + item.m_rect.size.height < depth;
  };
  // The binary search needs the cards sorted by depth, which init ensures by adding them from top
  // to bottom. It finds the first card whose bottom edge reaches low.
  const int first =
      static_cast<int>(std::lower_bound(cards.begin(), cards.end(), low, below) - cards.begin());
  int last = first;
  while (last < static_cast<int>(cards.size()) && cards[last].m_rect.origin.y <= high) ++last;
  // Makes last inclusive. If no card is in range it becomes first - 1, and the loops below treat
  // that as an empty range.
  --last;
  // Only the previously built range can hold nodes, so the rest need no look. At the start that
  // range is 0 to -1, which is empty.
  for (int i = m_builtFirst; i <= m_builtLast; ++i) {
    if ((i < first || i > last) && m_cardNodes[i]) {
      m_cardNodes[i]->removeFromParent();
      m_cardNodes[i] = nullptr;
    }
  }
  for (int i = first; i <= last; ++i) BuildCard(i);
  m_builtFirst = first;
  m_builtLast = last;
}

// Syncs before deciding whether to stop, so the position seen in the final frame is still handled.
void PackLayer::update(float) {
  if (m_content && m_content->getPositionY() != m_syncedY) SyncCards();
  if (!ContentMayMove()) unscheduleUpdate();
}

// A running action covers the opening scroll; the drag and fling states come from the list.
bool PackLayer::ContentMayMove() const {
  if (m_content && m_content->getNumberOfRunningActions() > 0) return true;
  return m_list && (m_list->scroll().IsDragging() || m_list->scroll().IsFlinging());
}

// Before the layer is running there is nothing to schedule, as onEnter starts the update itself.
void PackLayer::FollowContent() {
  if (isRunning()) scheduleUpdate();
}

// The content may move after this frame's update (an action or the fling running later in the
// same tick): the cards are brought in step before they are drawn, so no frame shows a gap.
void PackLayer::visitTree(engine::Renderer& renderer, const engine::AffineTransform& parentWorld,
                          uint8_t parentOpacity, engine::Color3B parentColor) {
  if (m_content && m_content->getPositionY() != m_syncedY) SyncCards();
  Layer::visitTree(renderer, parentWorld, parentOpacity, parentColor);
}

bool PackLayer::onTouchBegan(engine::Touch& touch) {
  // A card scrolled under the header is hidden by the clip and must not take the tap there.
  m_touchInHeader = Height - touch.getLocation().y < m_listTop;
  FollowContent();
  return m_list->onTouchBegan(touch);
}

void PackLayer::onTouchMoved(engine::Touch& touch) {
  FollowContent();
  m_list->onTouchMoved(touch);
}

void PackLayer::onTouchEnded(engine::Touch& touch) {
  // Holds a reference until the list has finished handling the touch, because PerformTool may run
  // inside that call.
  engine::RefPtr<PackLayer> keepAlive(this);  // a tap replaces this screen
  FollowContent();
  m_list->onTouchEnded(touch);
}

void PackLayer::onTouchCancelled(engine::Touch& touch) { m_list->onTouchCancelled(touch); }

void PackLayer::deaccelerateScrolling(float dt) { m_list->deaccelerateScrolling(dt); }

// Applies the header rule to the given location, whereas PerformTool uses the place where the
// touch began. The back button lies in the header and stays reachable.
MyScrollItem* PackLayer::GetScrollItem(engine::Vec2 location) {
  MyScrollItem* item = m_list->GetScrollItem(location);
  if (item && item->m_type == kTypeCard && Height - location.y < m_listTop) return nullptr;
  return item;
}

// Runs from the list's tap handler. A null item does nothing, and a card touch that began in the
// header is dropped before the click sound. Solved and in-progress cards open the same scene key;
// the tapped group is not passed on here.
void PackLayer::PerformTool(MyScrollItem* item) {
  if (!item) return;
  if (item->m_type == kTypeCard && m_touchInHeader) return;
  KestuUtil::PlayEffect("click", 1.0f);
  if (item->m_type == kTypeBack) {
    KestuUtil::PrevScene(1);
  } else if (item->m_type == kTypeCard) {
    if (item->m_arrangement == PackLocked)
      KestuUtil::ShowToast(item->m_texts[0]);
    else
      KestuUtil::NextScene(SceneBuilders::Build(SceneGame).get(), TransitionMoveInRight);
  }
}

void PackLayer::menuCallback(engine::Ref* sender) {
  if (m_common && sender && sender == m_common->GetDialog())
    KestuUtil::HandleGenericDialog(m_common->GetDialog()->GetClickedNo());
}

void PackLayer::onEnter() {
  Layer::onEnter();
  // Needed for the opening scroll. If nothing moves, the first update unschedules itself.
  scheduleUpdate();
}

void PackLayer::onExit() {
  unscheduleUpdate();
  Layer::onExit();
  // Comes after the base class's exit and clears cached textures that nothing else holds.
  engine::TextureCache::instance().removeUnusedTextures();
}

void PackLayer::onBackKey() {
  // The common layer gets the key first, and the screen is left only if it did not use it.
  if (m_common && m_common->KeyBackClicked()) return;
  KestuUtil::PrevScene(1);
}

const std::deque<MyScrollItem>& PackLayer::Cards() const {
  return m_list ? m_list->scroll().ContentItems() : s_noCards;
}

float PackLayer::MaxOffset() const { return m_list ? m_list->scroll().MaxOffset() : 0; }

float PackLayer::ScrollOffset() const { return m_content ? m_content->getPositionY() : 0; }

size_t PackLayer::BuiltCards() const {
  size_t n = 0;
  for (const auto& node : m_cardNodes)
    if (node) ++n;
  return n;
}
