// ShopLayer: building the offer list, its scrolling and the offers' actions.
#include "menus/ShopLayer.h"

#include <algorithm>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "host/SavedKeys.h"
#include "menus/CatchAllLayer.h"
#include "promo/CrossPromo.h"
#include "toolkit/Fonts.h"

// Shows an overlay shop of ways to earn lives, built afresh on each opening. Show picks rows from
// a fixed offer table, then lays out a header and one card per row, registering a tap area for the
// close icon and each card with the scroll list. A tap comes back through the list to PerformTool,
// where the item's type and the offer kind stored in its value choose the action. Hide tears
// everything down, so it must run before the shop is shown again; offers that pay once do exactly
// that to refresh the list.
struct ShopLayer::Offer {
  int kind;
  const char* amount;
  const char* action;
  const char* tag;
  int icons;
};

namespace {

using Offer = ShopLayer::Offer;
constexpr float kCardHeight = 360;  // design points (x MyScaleFull)

// Show picks these rows by index, so their order here must match its conditions.
const Offer kOffers[] = {
    {ShopOfferVideo, "1x Life", "Watch a Video", "FREE!", 1},
    {ShopOfferRate, "3x Lives", "Rate App", "FREE!", 2},
    {ShopOfferLike, "3x Lives", "Like on Facebook", "FREE!", 2},
    {ShopOfferShare, "1x Life", "Share on Facebook", "FREE!", 1},
};

// The overlay sheet sits just behind the shop's own list and before every control of the screens
// (their buttons register at -1 and above, earlier than the sheet, and equal priorities go in order
// of registration).
constexpr int kSheetPriority = -19;

const RgbColor kWhite(255, 255, 255);

// Any type other than lives or added letters falls through to the letter-removing hint;
// HeaderCount makes the same choice, so icon and number agree.
std::string HeaderIcon(const std::string& type) {
  if (type == "hnt_lives") return "heart_shop";
  if (type == "hnt_add") return "hint_add_letter_shop";
  return "hint_remove_letters_shop";
}

int HeaderCount(const std::string& type) {
  if (type == "hnt_lives") return NoLives;
  const size_t i = type == "hnt_add" ? 0 : 1;
  // A hint list too short for the index reads as a stock of 0.
  return i < NoHints.size() ? NoHints[i] : 0;
}

}  // namespace

engine::RefPtr<ShopLayer> ShopLayer::create(engine::Ref* owner, Callback callback) {
  return engine::make<ShopLayer>(owner, std::move(callback));
}

// The owner is accepted but not kept; the shop reaches its user only through the callback.
ShopLayer::ShopLayer(engine::Ref* /*owner*/, Callback callback) : m_callback(std::move(callback)) {}

ShopLayer::~ShopLayer() = default;

// Adds a new sheet, panel and list without removing earlier ones, so a shop already open has to be
// hidden first. The second argument is unused.
void ShopLayer::Show(const std::string& type, bool) {
  const float u = MyScaleFull;
  m_type = type;
  m_shown = true;

  auto sheet = CatchAllLayer::create(
      0, this, [](engine::Ref*) {}, kSheetPriority);
  addChild(sheet, 0);

  m_panel = engine::Layer::create();
  // The panel starts 150 * u low, and the move at the end of this method eases it up into place.
  m_panel->setPosition(0, -150 * u);
  addChild(m_panel, 1);
  m_content = engine::Layer::create();
  m_panel->addChild(m_content, 1);
  // The list must exist before AddHeader and AddOfferCard, which both register their tap areas on
  // it.
  m_list = MyScrollList::create(m_content.get(), kTouchPriority, true);
  m_list->setTapHandler([this](MyScrollItem* item) { PerformTool(item); });
  addChild(m_list, 2);
  m_list->scroll().ClearItems();

  // The video offer is unconditional, so the list is never empty. The rate and like offers
  // disappear once their mark is saved; the share offer's mark is looked up for PicNoPlay.
  std::vector<const Offer*> offers{&kOffers[0]};
  if (!SavedKeys::Get(SavedKeys::EarnedRateApp) && KestuUtil::CheckShow(PctStore))
    offers.push_back(&kOffers[1]);
  if (!SavedKeys::Get(SavedKeys::EarnedFacebook) && KestuUtil::CheckShow(PctFacebook))
    offers.push_back(&kOffers[2]);
  if (KestuUtil::CheckShow(PctFacebook) && !SavedKeys::Get(SavedKeys::SharedFb, PicNoPlay))
    offers.push_back(&kOffers[3]);

  const float header = 220 * u;
  AddHeader(type, header);
  // Depth of the first card's centre: 220 + 80 + 180 = 480, times u. Each card added returns the
  // centre for a next one, 345 * u further down.
  float cardCentre = header + 80 * u + kCardHeight * u / 2;
  for (const Offer* offer : offers) cardCentre = AddOfferCard(*offer, cardCentre);
  // After the loop cardCentre is one step past the last card. Four offers give 480 + 4 * 345 =
  // 1860, so the range is 2260 * u - Height, or 0 when the screen is taller than that.
  m_list->scroll().SetMaxOffset(std::max(cardCentre - Height + 400 * u, 0.0f));

  sheet->runAction(engine::FadeTo::create(0.15f, 180));
  m_panel->runAction(engine::EaseOut::create(engine::MoveTo::create(0.075f, engine::Vec2(0, 0)), 1.5f));
}

// The white veil, the header bar with the title, the stock count on its plate, and the close icon.
void ShopLayer::AddHeader(const std::string& type, float header) {
  const float u = MyScaleFull;
  const std::string name = type == "hnt_lives" ? "Lives" : "Hints";
  engine::Node* panel = m_panel.get();
  auto veil = KestuUtil::AddRect(panel, engine::Rect(0, 0, Width, Height), kWhite, 0, false);
  veil->setOpacity(210);

  KestuUtil::AddRect(panel, engine::Rect(0, 0, Width, header), RgbColor(0x3A, 0x8C, 0xB2), 1, false);
  const float headerY = Height - 110 * u;
  KestuUtil::AddText(panel, "MORE " + KestuUtil::ToUpper(name), "", engine::Vec2(Width / 2, headerY),
                     0.8f * u, engine::Vec2(0.5f, 0.5f), kWhite, 1);
  KestuUtil::AddSpriteWidth(panel, "gfx/" + HeaderIcon(type) + ".png", engine::Vec2(120 * u, headerY), 80 * u,
                            engine::Vec2(0.5f, 0.5f), 2);
  auto count = KestuUtil::AddText(panel, KestuUtil::IntToString(HeaderCount(type)), "",
                                  engine::Vec2(190 * u, headerY), 0.6f * u, engine::Vec2(0, 0.5f), kWhite, 2);
  auto plate = KestuUtil::AddSprite(panel, "gfx/bg_hints.png", engine::Vec2(50 * u, headerY), 1.0f,
                                    engine::Vec2(0, 0.5f), 1);
  const engine::Size plateSize = plate->getContentSize();
  // Stretches the plate to fit the number. It starts at 50 * u and the text at 190 * u, so the
  // extra 180 * u leaves 40 * u free to the right of the digits. A picture without a size is left
  // unscaled, which avoids a division by zero.
  if (plateSize.width > 0 && plateSize.height > 0)
    plate->setScale((count->getContentSize().width * count->getScaleX() + 180 * u) / plateSize.width,
                    125 * u / plateSize.height);
  plate->setOpacity(55);
  auto close = KestuUtil::AddSpriteWidth(panel, "gfx/close.png", engine::Vec2(Width - 100 * u, headerY),
                                         90 * u, engine::Vec2(0.5f, 0.5f), 2);
  // Registered as a fixed item, since the close icon sits in the header and does not scroll with
  // the cards.
  m_list->scroll().AddFixedItem(MyScrollItem(kCloseItem, KestuUtil::GetRect(close.get())));
}

// One offer card centred at the depth centre (from the top); returns the next card's.
float ShopLayer::AddOfferCard(const Offer& offer, float centre) {
  const float u = MyScaleFull;
  const float cardWidth = Width - 100 * u;
  const float innerWidth = cardWidth - 200 * u;  // what the card holds
  const float cardHeight = kCardHeight * u;
  engine::Node* content = m_content.get();
  // Falls back to a named font file when fewer than three fonts are listed.
  const std::string tagFont = MyFonts.size() > 2 ? MyFonts[2] : "fonts/Cabin-Bold.ttf";
  // Nodes are placed from the bottom of the screen, while centre is a depth from the top.
  const float centreY = Height - centre;
  auto card = engine::Sprite::createWithFile("gfx/shop_item.png");
  card->setPosition(Width / 2, centreY);
  const engine::Size cardSize = card->getContentSize();
  // The picture is drawn 40 * u wider than the card's tap area, 20 * u on each side.
  if (cardSize.width > 0 && cardSize.height > 0)
    card->setScale((cardWidth + 40 * u) / cardSize.width, cardHeight / cardSize.height);
  content->addChild(card.get(), 0);

  const float iconX = Width / 2 - innerWidth / 2 + 63 * u;
  KestuUtil::AddSpriteWidth(content, "gfx/store_item.png", engine::Vec2(iconX, centreY), 160 * u,
                            engine::Vec2(0.5f, 0.5f), 1);
  static const float kOneIcon[] = {0};
  static const float kTwoIcons[] = {-28, 28};
  // Each table holds just as many offsets as icons are drawn, so an offer's icon count must be 1
  // or 2 unless a table is added.
  const float* offsets = offer.icons == 2 ? kTwoIcons : kOneIcon;
  for (int i = 0; i < offer.icons; ++i)
    KestuUtil::AddSpriteWidth(content, "gfx/heart_store.png", engine::Vec2(iconX + offsets[i] * u, centreY),
                              100 * u, engine::Vec2(0.5f, 0.5f), 2);

  const float textX = Width / 2 - innerWidth / 2 + 190 * u;
  KestuUtil::AddText(content, offer.amount, "museosans_shadow", engine::Vec2(textX, centreY + 35 * u),
                     0.7f * u, engine::Vec2(0, 0.5f), RgbColor(0xED, 0xCB, 0x31), 3);
  KestuUtil::AddText(content, offer.action, "museosans_shadow", engine::Vec2(textX, centreY - 50 * u),
                     0.5f * u, engine::Vec2(0, 0.5f), kWhite, 3);
  auto tag = engine::LabelTTF::create(offer.tag, tagFont, 60 * u);
  tag->setAnchorPoint(engine::Vec2(1, 0.5f));
  tag->setPosition(Width / 2 + innerWidth / 2 - 8 * u, centreY);
  content->addChild(tag.get(), 3);

  // The tap area uses depths from the top: for the first card it spans 480 - 180 = 300 to 660,
  // times u.
  const engine::Rect area(Width / 2 - cardWidth / 2, centre - cardHeight / 2, cardWidth, cardHeight);
  auto highlight = KestuUtil::AddRect(content, area, kWhite, 4, false);
  highlight->setOpacity(30);
  // The returned reference is the item stored in the list, so the fields set below take effect
  // there.
  MyScrollItem& item = m_list->scroll().AddContentItem(MyScrollItem(kOfferItem, offer.kind, area));
  item.m_texts = {offer.amount, offer.action, offer.tag, "heart_store"};
  item.m_arrangement = offer.icons;
  item.m_highlight = highlight.get();
  item.Highlight(false);
  // The step is 15 * u less than the card height, so neighbouring areas overlap by that much.
  return centre + cardHeight - 15 * u;
}

// Scrolling stops while the list still exists, then the children and the references to them go.
// Calling it on a closed shop is harmless, and the owner's callback is not told.
void ShopLayer::Hide() {
  if (m_list) m_list->StopScrolling();
  removeAllChildren();
  m_list = nullptr;
  m_content = nullptr;
  m_panel = nullptr;
  m_shown = false;
}

MyScrollItem* ShopLayer::GetScrollItem(engine::Vec2 location) {
  return m_list ? m_list->GetScrollItem(location) : nullptr;
}

void ShopLayer::PerformTool(MyScrollItem* item) {
  if (!item) return;
  engine::RefPtr<ShopLayer> keepAlive(this);  // the owner's callback may leave the screen
  KestuUtil::PlayEffect("click");
  // Type and kind are copied before Hide can discard the list that holds the item.
  const int type = item->m_type;
  const int kind = item->m_value;  // the item goes away with a rebuild
  if (type == kCloseItem) {
    Hide();
    return;
  }
  if (type != kOfferItem) return;
  const std::string shopType = m_type;
  // An offer that pays once: its mark goes first, so that it cannot pay twice; then the shop is
  // built again without it.
  auto payOnce = [&](const SavedKeys::BoolKey& mark) {
    SavedKeys::Set(mark, true);
    // Credited before the rebuild, so that the new header reads the stock afterwards.
    MyLevel::IncrNoLives(3);
    Hide();
    Show(shopType, false);
  };
  switch (kind) {
    case ShopOfferVideo:
      // Nothing is credited here and the shop stays open.
      KestuUtil::ShowRewardedVideo();
      break;
    case ShopOfferRate:
      KestuUtil::GoToStoreLink("");
      payOnce(SavedKeys::EarnedRateApp);
      break;
    case ShopOfferLike:
      KestuUtil::GoToFacebookLike();
      payOnce(SavedKeys::EarnedFacebook);
      break;
    case ShopOfferShare:
      // Sharing is left to the owner: this method neither saves a mark nor adds a life for it.
      if (m_callback) m_callback(this);
      break;
    default:
      engine::log("shop offer %i unknown", kind);
      break;
  }
}

void ShopLayer::deaccelerateScrolling(float dt) {
  if (m_list) m_list->deaccelerateScrolling(dt);
}

// Lists the kinds in display order, top to bottom, and is empty while the shop is closed. The
// close icon is a fixed item and so is not among them.
std::vector<int> ShopLayer::OfferKinds() const {
  std::vector<int> kinds;
  if (!m_list) return kinds;
  for (const MyScrollItem& item : m_list->scroll().ContentItems())
    if (item.m_type == kOfferItem) kinds.push_back(item.m_value);
  return kinds;
}

void ShopLayer::onExit() {
  // Stops a running scroll before the layer leaves the stage; the shop's contents are kept.
  if (m_list) m_list->StopScrolling();
  engine::Layer::onExit();
}
