// The promotion list, the reward dialog layer, install rewards, and KestuUtil::CheckPcts.
#include "promo/CrossPromo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ProcessState.h"
#include "host/SavedKeys.h"
#include "toolkit/MyButton.h"

#ifndef ZENTARO_PROMO_LIST_URL
#define ZENTARO_PROMO_LIST_URL ""
#endif
#ifndef ZENTARO_PROMO_ICON_URL
#define ZENTARO_PROMO_ICON_URL ""
#endif

int PctUser = 0;
int PctFacebook = 0, PctStore = 0, PctCrossPromo = 0;
std::string StrAllApps;
std::vector<MyApp> AllApps;
std::map<std::string, std::string> AppLookup;
int NextAppNo = 0;

namespace {

std::string s_listUrl = ZENTARO_PROMO_LIST_URL;
std::string s_iconBaseUrl = ZENTARO_PROMO_ICON_URL;
engine::HttpClient* s_client = nullptr;
bool s_requested = false;

// An icon larger than this on either side is not an icon.
constexpr int kMaxIconSide = 2048;
// Height between the reward text and the "CONTINUE" button, in MyScale points.
constexpr float kIconRoom = 190;
// Lines of the list read at most (the list names a handful of games).
constexpr int kMaxListLines = 1000;

engine::HttpClient& Client() { return s_client ? *s_client : engine::HttpClient::instance(); }

// Outside data in a log line: capped, control characters shown as "?".
std::string Printable(const std::string& text) { return engine::echo(text); }

// A percentage field: a decimal integer; anything else reads as 0 (the offer hidden) with a log line.
int ReadPercentage(const std::string& field) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(field.c_str(), &end, 10);
  if (end == field.c_str() || errno == ERANGE || v < -1000000 || v > 1000000) {
    engine::log("cp1 percentage %s is not a number", Printable(field).c_str());
    return 0;
  }
  return static_cast<int>(v);
}

// Bytes outside the unreserved set of an address are percent-encoded, so an id only ever names a file.
std::string UrlPiece(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Says once which lines of a received list were left out for too few fields (the first few by
// number), and when no line at all is in the list format.
void LogDroppedListLines(const std::vector<int>& shortLines, int gameLines) {
  if (!shortLines.empty()) {
    constexpr size_t kNamed = 5;
    std::string named;
    for (size_t i = 0; i < shortLines.size() && i < kNamed; ++i)
      named += (i ? ", " : "") + std::to_string(shortLines[i]);
    if (shortLines.size() > kNamed) named += ", ...";
    engine::log("cp1 list: left out %i lines with fewer than 6 fields: line %s",
                static_cast<int>(shortLines.size()), named.c_str());
  }
  if (gameLines == 0 && !StrAllApps.empty())
    engine::log("cp1 list: no line of id|...|store id fields, not a promotion list (%i bytes)",
                static_cast<int>(StrAllApps.size()));
}

struct ClickEntry {
  std::string id, mark;
};

// "AppsClicked" as entries id=mark in stored order; pieces without "=" keep an empty mark.
std::vector<ClickEntry> ReadClicked() {
  std::vector<ClickEntry> entries;
  for (const std::string& piece : KestuUtil::split(SavedKeys::Get(SavedKeys::AppsClicked), ',')) {
    const size_t eq = piece.find('=');
    if (eq == std::string::npos)
      entries.push_back({piece, ""});
    else
      entries.push_back({piece.substr(0, eq), piece.substr(eq + 1)});
  }
  return entries;
}

}  // namespace

// ---------------------------------------------------------------- the list

bool CrossPromo::IsSafeId(const std::string& id) {
  if (id.empty() || id.find("..") != std::string::npos) return false;
  for (unsigned char c : id)
    if (c < 0x20 || c == 0x7F || c == ',' || c == '=' || c == '|' || c == '/' || c == '\\') return false;
  return true;
}

void CrossPromo::SetListUrl(const std::string& url) { s_listUrl = url; }

std::string CrossPromo::ListUrl() {
  if (!s_listUrl.empty()) return s_listUrl;
  const engine::FileUtils& files = engine::FileUtils::instance();
  const char* const bundled = "crosspromo/cross_android.txt";
  if (!files.fileExists(bundled)) return "";  // GetCrossPromo logs the missing list once
  const std::string path = files.fullPathForFilename(bundled);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return "file://" + (error ? path : absolute.string());
}

void CrossPromo::SetIconBaseUrl(const std::string& url) { s_iconBaseUrl = url; }

std::string CrossPromo::IconBaseUrl() {
  if (!s_iconBaseUrl.empty()) return s_iconBaseUrl;
  const std::string list = ListUrl();
  const size_t slash = list.rfind('/');
  return slash == std::string::npos ? "" : list.substr(0, slash + 1);
}

void CrossPromo::SetHttpClient(engine::HttpClient* client) { s_client = client; }

void CrossPromo::ResetList() {
  s_requested = false;
  s_listUrl = ZENTARO_PROMO_LIST_URL;
  s_iconBaseUrl = ZENTARO_PROMO_ICON_URL;
  StrAllApps.clear();
  AllApps.clear();
  AppLookup.clear();
  NextAppNo = 0;
  VersionNameServer.clear();
  PctFacebook = PctStore = PctCrossPromo = 0;
}

void CrossPromo::GetCrossPromo() {
  if (s_requested) return;
  s_requested = true;
  const std::string url = ListUrl();
  if (url.empty()) {
    engine::log("cp1 no list address");
    return;
  }
  Client().get(url, [](const engine::HttpResponse& response) {
    if (!response.succeeded) return;  // the client logged why; no list this run
    const auto& body = response.body;
    size_t end = 0;
    while (end < body.size() && body[end] != 0) ++end;
    StrAllApps.assign(reinterpret_cast<const char*>(body.data()), end);
    GetValidApps();
  });
}

void CrossPromo::GetValidApps() {
  AllApps.clear();
  int lines = 0, gameLines = 0;
  std::vector<int> shortLines;
  for (std::string line : KestuUtil::split(StrAllApps, '\n')) {
    // Each line may cost a host call and an icon request: a list from the network is read up to a limit.
    if (++lines > kMaxListLines) {
      engine::log("cp1 list cut at %i lines", kMaxListLines);
      break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a list saved with CRLF line ends
    const std::vector<std::string> f = KestuUtil::split(line, '|');
    if (f.size() < 6) {
      if (line.find_first_not_of(" \t") != std::string::npos) shortLines.push_back(lines);
      continue;
    }
    ++gameLines;
    if (!IsSafeId(f[0])) {
      engine::log("cp1 skipped id %s", Printable(f[0]).c_str());
      continue;
    }
    AppLookup[f[0]] = f[3];
    if (f[0] == ThisAppId) {
      VersionNameServer = f[1];
      if (f.size() >= 9) {
        PctFacebook = ReadPercentage(f[6]);
        PctStore = ReadPercentage(f[7]);
        PctCrossPromo = ReadPercentage(f[8]);
      }
      engine::log("cp1 Pct = %i %i %i", PctFacebook, PctStore, PctCrossPromo);
      continue;
    }
    if (HasEarnedForApp(f[0])) continue;
    if (KestuUtil::CheckAppInstalled(f[3])) continue;
    MyApp app;
    app.m_id = f[0];
    app.m_text1 = f[1];
    app.m_text2 = f[2];
    app.m_storeId = f[3];
    app.m_text4 = f[4];
    app.m_text5 = f[5];
    AllApps.push_back(std::move(app));
  }
  LogDroppedListLines(shortLines, gameLines);
  // Also with an empty list, so that NextAppNo never names a game that is gone.
  GetNextAppNo();
  if (AllApps.empty()) return;
  const int first = NextAppNo;
  LoadAppIcon(first);
  for (int i = 0; i < static_cast<int>(AllApps.size()); ++i)
    if (i != first) LoadAppIcon(i);
}

// An id counts as shown when it is a whole entry of "AppsShown" (a comma-ended list).
void CrossPromo::GetNextAppNo() {
  NextAppNo = -1;
  if (AllApps.empty()) return;
  const std::string shown = SavedKeys::Get(SavedKeys::AppsShown);
  for (size_t i = 0; i < AllApps.size(); ++i) {
    const std::string entry = AllApps[i].m_id + ",";
    bool found = false;
    for (size_t at = shown.find(entry); at != std::string::npos; at = shown.find(entry, at + 1))
      if (at == 0 || shown[at - 1] == ',') {
        found = true;
        break;
      }
    if (!found) {
      NextAppNo = static_cast<int>(i);
      return;
    }
  }
  SavedKeys::Set(SavedKeys::AppsShown, "");
  NextAppNo = 0;
}

void CrossPromo::LoadAppIcon(int index) {
  const int count = static_cast<int>(AllApps.size());
  if (NextAppNo < 0 || NextAppNo >= count || AllApps[size_t(NextAppNo)].m_loaded) return;
  if (index < 0 || index >= count) return;
  const std::string id = AllApps[size_t(index)].m_id;
  const std::string url = IconBaseUrl() + UrlPiece(id) + ".jpg";
  Client().get(url, [index, id](const engine::HttpResponse& response) {
    if (!response.succeeded) return;
    // The list may have been rebuilt meanwhile: the icon goes only to the same game.
    if (index >= static_cast<int>(AllApps.size()) || AllApps[size_t(index)].m_id != id) {
      engine::log("cp1 icon %s dropped: the list changed", Printable(id).c_str());
      return;
    }
    // Kept encoded: decoded only when it is drawn.
    engine::RefPtr<engine::Texture> icon =
        engine::Texture::createFromEncoded(response.body, "crosspromo/" + id + ".jpg");
    if (!icon) {
      engine::log("cp1 icon %s not decoded", Printable(id).c_str());
      return;
    }
    if (icon->width() > kMaxIconSide || icon->height() > kMaxIconSide) {
      engine::log("cp1 icon %s dropped: %i x %i", Printable(id).c_str(), icon->width(), icon->height());
      return;
    }
    engine::log("cp1 icon %s %i x %i", Printable(id).c_str(), icon->width(), icon->height());
    MyApp& app = AllApps[size_t(index)];
    app.m_icon = std::move(icon);
    app.m_loaded = true;
    engine::NotificationCenter::instance().postNotification("onCrossPromoLoaded");
  });
}

bool CrossPromo::HasEarnedForApp(const std::string& id) {
  for (const ClickEntry& entry : ReadClicked())
    if (entry.id == id && entry.mark == "E") return true;
  return false;
}

// Entries that are not id=C or id=E with a safe id are dropped; a paid "E" is never turned back into "C".
void CrossPromo::FlagAppClickedOrEarned(const std::string& id, bool clicked) {
  if (!IsSafeId(id)) {
    engine::log("cp1 not flagging id %s", Printable(id).c_str());
    return;
  }
  std::map<std::string, std::string> marks;
  bool dropped = false;
  for (const ClickEntry& entry : ReadClicked()) {
    if (!IsSafeId(entry.id) || (entry.mark != "C" && entry.mark != "E")) {
      dropped = true;
      continue;
    }
    marks[entry.id] = entry.mark;
  }
  if (dropped) engine::log("cp1 AppsClicked had malformed entries, dropped");
  std::string& mark = marks[id];
  mark = clicked ? (mark == "E" ? "E" : "C") : "E";
  std::string value;
  for (const auto& [key, m] : marks) {
    if (!value.empty()) value += ',';
    value += key + "=" + m;
  }
  SavedKeys::Set(SavedKeys::AppsClicked, value);
}

void CrossPromo::LaunchApp(const MyApp& app) {
  FlagAppClickedOrEarned(app.m_id, true);
  KestuUtil::GoToStoreLink(app.m_storeId);
}

// ---------------------------------------------------------------- the reward dialog

engine::RefPtr<CrossPromo> CrossPromo::create(engine::Ref* owner, Callback callback) {
  return engine::make<CrossPromo>(owner, std::move(callback));
}

// The owning screen hears of the panel only through the callback, so it is not kept.
CrossPromo::CrossPromo(engine::Ref* /*owner*/, Callback callback) : m_callback(std::move(callback)) {}

CrossPromo::~CrossPromo() = default;

namespace {

std::string RewardIcon(const std::string& type) {
  if (type == "hnt_add") return "gfx/hint_add_letter_shop.png";
  if (type == "hnt_remove") return "gfx/hint_remove_letters_shop.png";
  if (type == "hnt_lives") return "gfx/heart_shop.png";
  return "";
}

void CreditReward(const std::string& type, int amount) {
  if (type == "hnt_add")
    MyLevel::IncrNoHints(amount, 0);
  else if (type == "hnt_remove")
    MyLevel::IncrNoHints(0, amount);
  else if (type == "hnt_lives")
    MyLevel::IncrNoLives(amount);
  else
    engine::log("reward type %s unknown, nothing credited", Printable(type).c_str());
}

}  // namespace

void CrossPromo::HintAwarded(const std::string& title, const std::string& text, const std::string& type,
                             int amount) {
  const float s = MyScale;
  // The frame is 1500 x MyScale wide, but on a phone (MyScale = 1.15 x the short side / 1536) that
  // is 1.12 x the screen's width: it is narrowed to keep a margin of 3 % a side, so that its edges and
  // the title stay on the screen.
  const float frameWidth = std::min(1500 * s, 0.94f * Width), frameHeight = 1300 * s;

  auto frame = KestuUtil::GetScaled9Sprite("dialog_frame2.png", s, false, false);
  // The frame's size in its own units, halved on small screens (MyScale at most 0.5).
  const float sizeFactor = s <= 0.5f ? 0.5f : 1.0f;
  frame->setPreferredSize(engine::Size(sizeFactor * frameWidth / s, sizeFactor * frameHeight / s));
  frame->setPosition(Width / 2, 750 * s);
  addChild(frame, 1);
  const float frameScale = frame->getScale();
  frame->setScale(0);

  // The content node cancels the frame's scale: what it holds is drawn at its natural size.
  auto content = engine::Layer::create();
  content->setScale(frameScale > 0 ? 1 / frameScale : 1);
  content->setAnchorPoint(engine::Vec2(0, 0));
  const engine::Size frameSize = frame->getContentSize();
  content->setPosition(frameSize.width / 2, frameSize.height / 2);
  frame->addChild(content);
  // A dialog shown over another takes the taps: the buttons below stop listening (they would be
  // served first, having registered first at the same priority).
  if (m_button) m_button->setTouchEnabled(false);
  AddRewardContent(content.get(), frameWidth, title, text, RewardIcon(type));

  frame->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.1f),
      engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, frameScale), 0.8f),
  }));
  m_frame = frame;
  CreditReward(type, amount);
}

void CrossPromo::AddRewardContent(engine::Node* content, float frameWidth, const std::string& title,
                                  const std::string& text, const std::string& icon) {
  const float s = MyScale;
  // A bitmap label wraps in its own, unscaled units: the wrap shows 1.1 x MyScaleFull as wide.
  auto titleLabel = engine::LabelBMFont::create(title, "fonts/poetsen.fnt", frameWidth - 200 * MyScaleFull,
                                                engine::TextAlignment::Center);
  titleLabel->setPosition(0, 340 * s);
  titleLabel->setScale(1.1f * MyScaleFull);
  titleLabel->setColor(RgbColor(0xDE, 0xFF, 0x00));
  content->addChild(titleLabel.get());

  auto textLabel = engine::LabelBMFont::create(text, "fonts/poetsen.fnt");
  textLabel->setPosition(0, 120 * s);
  textLabel->setScale(0.6f * MyScaleFull);
  textLabel->setColor(RgbColor(255, 255, 255));
  content->addChild(textLabel.get());

  if (!icon.empty()) {
    auto sprite = engine::Sprite::createWithFile(icon);
    sprite->setPosition(0, -60 * s);
    // Drawn at its natural size, made for the 1080-point phone; where the dialog is smaller than
    // that (MyScale below 0.8) it would cover the button and the text, so it shrinks to the room
    // between them, 190 x MyScale high.
    const float iconHeight = sprite->getContentSize().height;
    if (iconHeight > kIconRoom * s) sprite->setScale(kIconRoom * s / iconHeight);
    content->addChild(sprite.get());
  }

  auto button = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); },
                                 "button_rectangle_red.png", RgbColor(255, 255, 255), "", "CONTINUE",
                                 "fonts/museosans.fnt", 0.7f, 630 * s, 270 * s, kButtonPriority);
  button->setTag(-1);
  button->setPosition(0, -300 * s);
  content->addChild(button.get(), 0);
  m_buttons.push_back(button);
  m_button = button;
}

// Any dialog's "CONTINUE" closes them all (HideAll removes every child) and reports once.
void CrossPromo::menuCallback(engine::Ref* control) {
  if (!control || m_closing) return;
  const bool ours =
      std::any_of(m_buttons.begin(), m_buttons.end(),
                  [control](const engine::RefPtr<MyButton>& button) { return button.get() == control; });
  if (!ours) return;
  m_closing = true;  // a second press while the dialogs close does nothing
  for (engine::Node* child : getChildren()) child->runAction(engine::ScaleTo::create(0.1f, 0));
  runAction(engine::Sequence::create({
      engine::DelayTime::create(0.1f),
      engine::CallFunc::create([this] {
        engine::RefPtr<CrossPromo> keepAlive(this);
        // The analyser takes the null check inside RefPtr for a sign that this may be null.
        HideAll();  // NOLINT(clang-analyzer-core.CallAndMessage)
        if (m_callback) {
          int data = 0;
          m_callback(this, &data);
        }
      }),
  }));
}

void CrossPromo::HideAll() {
  removeAllChildren();
  m_frame = nullptr;
  m_button = nullptr;
  m_buttons.clear();
  m_closing = false;
}

void CrossPromo::CheckHintAwards() {
  scheduleOnce([this](float) { CheckInstalls(); }, 1.2f, "CheckInstalls");
}

void CrossPromo::CheckInstalls() {
  for (const ClickEntry& entry : ReadClicked()) {
    if (entry.mark != "C") continue;
    auto it = AppLookup.find(entry.id);
    if (it == AppLookup.end()) continue;
    // A duplicate entry of a game paid a moment ago is not paid again.
    if (HasEarnedForApp(entry.id)) continue;
    if (!KestuUtil::CheckAppInstalled(it->second)) continue;
    FlagAppClickedOrEarned(entry.id, false);
    HintAwarded("FREE LIVES!", "You have earned 3 free lives!", "hnt_lives", 3);
    GetValidApps();
  }
}

// ---------------------------------------------------------------- the player's draw

void KestuUtil::CheckPcts() {
  int pct = SavedKeys::Get(SavedKeys::PctUser);
  if (pct != -1 && (pct < 0 || pct > 100)) {
    engine::log("PctUser %i is not a draw of 0-100, drawing again", pct);
    pct = -1;
  }
  if (pct == -1) {
    engine::log("get new");
    pct = RandomIndex(101);
    SavedKeys::Set(SavedKeys::PctUser, pct);
  }
  PctUser = pct;
  engine::log("PctUser = %i", PctUser);
}

void PromoState::Reset() {
  CrossPromo::ResetList();
  CrossPromo::SetHttpClient(nullptr);
  PctUser = 0;
}

namespace {
const engine::StateReset s_reset(engine::kStatePromo, &PromoState::Reset);
}  // namespace
