// DialogLayer: layout, touch handling and result of the modal dialog; the rating prompt's rules.
#include "menus/DialogLayer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Eases.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "host/SavedKeys.h"
#include "promo/CrossPromo.h"

// Builds a dialog from text, takes its touches and reports one result number. Show passes a
// running depth through its steps, which add nodes to the panel and record button rectangles;
// CentrePanel then shifts nodes and rectangles by the same amount, so touches keep matching what
// is drawn. The touch handlers look up those rectangles and end in SetClickedNo, which hides the
// dialog before calling the owner. DialogCurrent outlives the dialog, so that HandleGenericDialog
// can still tell from the callback which layout was answered. The functions at the end decide when
// the rating prompt is due.
int DialogCurrent = 0;

void MenusState::Reset() { DialogCurrent = 0; }

namespace {
const engine::StateReset s_reset(engine::kStateMenus, &MenusState::Reset);
}  // namespace

namespace {

// Texts beginning with "msg_" are keys of the text table; anything else is shown as it is.
std::string DialogText(const std::string& text) {
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test: "msg_rate" is looked up, while "see msg_rate" is shown literally.
  return text.rfind("msg_", 0) == 0 ? KestuUtil::CheckStrings(text, false) : text;
}

const RgbColor kBlack(0, 0, 0);

}  // namespace

engine::RefPtr<DialogLayer> DialogLayer::create(engine::Ref* owner, Callback callback) {
  return engine::make<DialogLayer>(owner, std::move(callback));
}

DialogLayer::DialogLayer(engine::Ref* /*owner*/, Callback callback) : m_callback(std::move(callback)) {
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
}

DialogLayer::~DialogLayer() = default;

// Depths y are measured down from the top of the screen while building; CentrePanel centres the panel.
void DialogLayer::Show(int type, const std::string& title, const std::string& text,
                       const std::string& buttons, bool vertical) {
  const float s = MyScale;
  m_shown = true;
  DialogCurrent = type;
  // Nodes of an earlier dialog that was not hidden stay underneath until Hide, but its button
  // areas go here, so taps are matched against the newest dialog.
  m_clickables.clear();
  m_pressed = -1;

  const float panelWidth = 0.85f * Width;
  AddSheetAndPanel();
  float y = 70 * s;
  y = AddIconAndTitle(type, DialogText(title), panelWidth, y);
  y = AddTextLines(type, DialogText(text), panelWidth, y);
  y += 30 * s;
  if (y > Height - 300 * s) y = Height - 300 * s;  // the buttons keep 300 s above the bottom edge
  const float panelHeight = AddButtons(type, buttons, vertical, panelWidth, y);
  CentrePanel(panelWidth, panelHeight);

  // The panel drops 100 s into place within 0.1 s. The touch rectangles already describe the
  // resting position, so they need no update during the slide.
  m_panel->setPosition(0, 100 * s);
  m_panel->runAction(engine::EaseOut::create(engine::MoveTo::create(0.1f, engine::Vec2(0, 0)), 1.5f));
}

// The dimming sheet on the dialog layer itself (it does not move with the panel), then a new panel.
void DialogLayer::AddSheetAndPanel() {
  engine::RefPtr<engine::Sprite> sheet = engine::Sprite::createWithFile("gfx/pixel.png");
  sheet->setPosition(Width / 2, Height / 2);
  sheet->setScale(Width, Height);
  sheet->setColor(kBlack);
  sheet->setOpacity(170);
  addChild(sheet);
  m_panel = engine::Layer::create();
  addChild(m_panel);
}

// Returns the depth at which the text begins. Starting from 70 s, a message with a title gives 70
// + 160 = 230 s; a rating gives 70 + 370 + 100 = 540 s. Without a title its share is left out.
float DialogLayer::AddIconAndTitle(int type, const std::string& title, float panelWidth, float y) {
  const float s = MyScale;
  engine::Node* panel = m_panel.get();
  if (type == DialogRating) {
    KestuUtil::AddSpriteWidth(panel, "gfx/icon_256.png", engine::Vec2(Width * 0.5f, Height - (y + 160 * s)),
                              280 * s, engine::Vec2(0.5f, 0.5f), 0);
    y += 370 * s;
  }
  if (title.empty()) return y;
  auto label = KestuUtil::AddText(panel, title, "roboto_bold", engine::Vec2(Width * 0.5f, Height - y),
                                  0.7f * s, engine::Vec2(0.5f, 1.0f), kBlack, 0);
  const float contentWidth = label->getContentSize().width;
  // A message title that is too wide shrinks to 90% of the panel. With a panel of 850 and a label
  // 1000 wide at scale 0.9, 900 exceeds 765, so the scale becomes 0.765.
  if (type != DialogRating && contentWidth * label->getScaleX() > 0.9f * panelWidth && contentWidth > 0)
    label->setScale(0.9f * panelWidth / contentWidth);
  return y + (type == DialogRating ? 100 : 160) * s;
}

float DialogLayer::AddTextLines(int type, const std::string& text, float panelWidth, float y) {
  const float s = MyScale;
  const float margin = (type == DialogRating ? 120 : 70) * s;
  const std::vector<std::string> lines = KestuUtil::split(text, '|');
  for (size_t i = 0; i < lines.size(); ++i) {
    // The wrap width is in the label's own, unscaled units: the lines show 0.55 s times as wide.
    auto label = engine::LabelBMFont::create(lines[i], KestuUtil::GetFont("gotham"), panelWidth - 2 * margin,
                                             engine::TextAlignment::Center);
    label->setPosition(Width * 0.5f, Height - y);
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    label->setScale(0.55f * s);
    label->setColor(kBlack);
    m_panel->addChild(label.get(), 0);
    y += label->getContentSize().height * label->getScaleY();
    // A rating gets its gap after the last line only, a message after every line. Three lines of
    // 60 s take 180 + 150 = 330 s in a message, but 180 + 50 = 230 s in a rating.
    if (type != DialogRating || i + 1 == lines.size()) y += 50 * s;
  }
  return y;
}

// Returns the panel height: the depth below the last button.
float DialogLayer::AddButtons(int type, const std::string& buttons, bool vertical, float panelWidth,
                              float y) {
  const float s = MyScale;
  engine::Node* panel = m_panel.get();
  const float buttonHeight = 190 * s;
  const std::vector<std::string> items = KestuUtil::split(buttons, '|');
  // Counting an empty list as one avoids a division by zero. Three buttons in a row on a panel of
  // 900 are 300 wide each; in a column each has the full 900.
  const float count = items.empty() ? 1.0f : static_cast<float>(items.size());
  const float buttonWidth = vertical ? panelWidth : panelWidth / count;
  float x = (Width - panelWidth) / 2;
  const RgbColor separator(0x8E, 0x93, 0x9D);
  for (size_t j = 0; j < items.size(); ++j) {
    // The reference stays valid for this pass, because the vector does not grow again until the
    // next one. The index serves as the result number passed to SetClickedNo.
    MyClickable& area = m_clickables.emplace_back(static_cast<int>(j), static_cast<int>(j), items[j], "", "");
    auto highlight = engine::Sprite::createWithFile("gfx/pixel.png");
    highlight->setPosition(x + buttonWidth / 2, Height - (y + buttonHeight / 2));
    // The highlight is 200 s narrower than the button. The lower bound of zero keeps a narrow
    // button from getting a negative scale: 150 s gives 0, not -50 s.
    highlight->setScale(std::max(buttonWidth - 200 * s, 0.0f), buttonHeight);
    highlight->setColor(RgbColor(0xB2, 0xB5, 0xBA));
    highlight->setOpacity(100);
    panel->addChild(highlight.get(), 0);
    area.SetSpHighlight(highlight.get());

    std::string caption = KestuUtil::CheckStrings(items[j], false);
    if (type != DialogRating) caption = KestuUtil::ToUpper(caption);
    // The first button of a rating shows the star image between two separators. It still gets a
    // label with an empty caption, so m_label is assigned the same way for every button.
    if (type == DialogRating && j == 0) {
      caption.clear();
      KestuUtil::AddRect(panel, engine::Rect(x, y, panelWidth, BorderSmall), separator, 0, false);
      KestuUtil::AddSpriteWidth(panel, "gfx/stars.png",
                                engine::Vec2(Width * 0.5f, Height - (y + buttonHeight / 2)), 600 * s,
                                engine::Vec2(0.5f, 0.5f), 0);
      KestuUtil::AddRect(panel, engine::Rect(x, y + buttonHeight, panelWidth, BorderSmall), separator, 0,
                         false);
    }
    area.m_label = KestuUtil::AddText(panel, caption, "gotham",
                                      engine::Vec2(x + buttonWidth / 2, Height - (y + buttonHeight / 2)),
                                      0.65f * s, engine::Vec2(0.5f, 0.5f), kBlack, 0);
    // The touch area covers the whole button, wider than its highlight. It is a depth from the top
    // of the uncentred panel until CentrePanel adds the shift.
    area.m_rect = engine::Rect(x, y, buttonWidth, buttonHeight);
    if (vertical)
      y += buttonHeight;
    else
      x += buttonWidth;
  }
  // A column has already advanced y once per button, a row not at all. From 500 s, three buttons
  // end at 1070 s in a column and at 690 s in a row.
  if (!vertical) y += buttonHeight;
  return y;
}

// The background behind the texts, then everything moved down so the panel is centred vertically.
void DialogLayer::CentrePanel(float panelWidth, float panelHeight) {
  engine::Node* panel = m_panel.get();
  // The background must exist before the loop below, which moves it with the rest. Its order of -1
  // puts it behind the texts although it is added last.
  KestuUtil::AddNinePatch(panel, engine::Rect((Width - panelWidth) / 2, 0, panelWidth, panelHeight),
                          "bg_dialog", RgbColor(0xC9, 0xCC, 0xD1), 120 * MyScaleFull, -1);
  // With a height of 2000 and a panel of 1200 the shift is 400. A node at depth 100 moves from y
  // 1900 to 1500, which is depth 500, and a button area at depth 100 moves to 500 too: y falls
  // while depth grows.
  const float shift = (Height - panelHeight) / 2;
  m_panelRect = engine::Rect((Width - panelWidth) / 2, shift, panelWidth, panelHeight);
  for (engine::Node* child : panel->getChildren()) child->setPositionY(child->getPositionY() - shift);
  for (MyClickable& area : m_clickables) area.m_rect.origin.y += shift;
}

// The clicked number and DialogCurrent are left alone, since the owner reads them after the dialog
// has closed.
void DialogLayer::Hide() {
  removeAllChildren();
  m_panel = nullptr;
  m_clickables.clear();
  m_pressed = -1;
  m_shown = false;
}

void DialogLayer::SetClickedNo(int number) {
  engine::RefPtr<DialogLayer> keepAlive(this);  // the owner may leave the screen from its callback
  m_clickedNo = number;
  // Hiding comes before the callback, so a new dialog that the owner shows from there is not wiped
  // out again.
  Hide();
  if (m_callback) m_callback(this);
}

// Touches measure y from the bottom, the areas from the top: on a height of 2000, y 500 is tested
// as depth 1500. The pointer leads into m_clickables and must not be kept past the next Show or
// Hide.
MyClickable* DialogLayer::GetClickable(engine::Vec2 location) {
  const engine::Vec2 fromTop(location.x, Height - location.y);
  for (MyClickable& area : m_clickables)
    if (area.m_rect.containsPoint(fromTop)) return &area;
  return nullptr;
}

void DialogLayer::CheckRateApp(DialogLayer* dialog) {
  if (dialog && KestuUtil::NeedDisplayMessage(SavedKeys::RateApp.name))
    dialog->Show(DialogRating, "msg_rate", "msg_rate_text", "msg_ok", true);
}

void DialogLayer::onEnter() { engine::Layer::onEnter(); }

void DialogLayer::onExit() {
  m_pressed = -1;
  engine::Layer::onExit();
}

bool DialogLayer::onTouchBegan(engine::Touch& touch) {
  m_moved = 0;
  m_pressed = -1;
  if (!m_shown) return false;
  if (MyClickable* area = GetClickable(touch.getLocation())) {
    m_pressed = static_cast<int>(area - m_clickables.data());
    area->Highlight(true);
  }
  // Every touch is claimed while the dialog is shown, even off the buttons. That keeps it from the
  // screen behind and lets onTouchEnded recognise a tap outside the panel.
  return true;
}

void DialogLayer::onTouchMoved(engine::Touch& touch) {
  const engine::Vec2 delta = touch.getDelta();
  const float before = m_moved;
  m_moved += std::fabs(delta.x) + std::fabs(delta.y);
  const float limit = 50 * MyScale;
  // The travelled path counts, not the distance from the start: with a limit of 50, 30 to the
  // right and 30 back make 60 and drop the press. Comparing the values before and after the move
  // makes this happen once, at the crossing.
  if (before < limit && m_moved >= limit && m_pressed >= 0) {
    m_clickables[size_t(m_pressed)].Highlight(false);
    m_pressed = -1;
  }
}

void DialogLayer::onTouchEnded(engine::Touch& touch) {
  if (!m_shown) return;
  const engine::Vec2 location = touch.getLocation();
  if (m_pressed >= 0 && size_t(m_pressed) < m_clickables.size()) {
    MyClickable& pressed = m_clickables[size_t(m_pressed)];
    m_pressed = -1;
    pressed.Highlight(false);
    // The finger must lift over the button it pressed. SetClickedNo empties m_clickables, so the
    // reference is dead afterwards and nothing may use it; the highlight is therefore switched off
    // first.
    if (GetClickable(location) == &pressed) SetClickedNo(pressed.m_number);
    return;
  }
  m_pressed = -1;
  // Reached when no button is held, which includes a drag that lost its button: if it ends outside
  // the panel it still reports kOutside.
  if (!m_panelRect.containsPoint(engine::Vec2(location.x, Height - location.y))) SetClickedNo(kOutside);
}

void DialogLayer::onTouchCancelled(engine::Touch&) {
  if (m_pressed >= 0 && size_t(m_pressed) < m_clickables.size())
    m_clickables[size_t(m_pressed)].Highlight(false);
  m_pressed = -1;
}

// True tells the caller that the rating dialog was the one answered. A tap outside and the button
// both store "Ignore", which ends the prompts; closing with Hide stores nothing, so the prompt can
// come back.
bool KestuUtil::HandleGenericDialog(int clickedNo) {
  if (DialogCurrent != DialogRating) return false;
  if (clickedNo == DialogLayer::kOutside) {
    SavedKeys::Set(SavedKeys::RateApp, "Ignore");
  } else if (clickedNo == 0) {
    GoToStoreLink("");
    SavedKeys::Set(SavedKeys::RateApp, "Ignore");
  }
  return true;
}

bool KestuUtil::NeedDisplayMessage(const std::string& key) {
  const std::string v = GetPrefString(key, "");
  if (v.empty()) return true;
  if (v == "Ignore") return false;
  // strtol sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure. No digits, trailing characters such as "12x" and overflow all count as due.
  errno = 0;
  char* end = nullptr;
  const long since = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str() || *end != '\0' || errno == ERANGE) {
    engine::log("%s value %s is not a time, prompt due", key.c_str(), engine::echo(v).c_str());
    return true;
  }
  // More than a full day must have passed. For a stored 1000 the prompt is not due at 87400, where
  // the difference is exactly 86400, but is due at 87401.
  return static_cast<long>(SecondsSince2013()) - since > 86400;
}

// Zero means never, even if PctUser is zero. Otherwise the limit is inclusive: a percentage of 30
// admits a PctUser of 30 but not 31.
bool KestuUtil::CheckShow(int percentage) { return percentage != 0 && percentage >= PctUser; }
