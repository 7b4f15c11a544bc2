// GameLayer: building the puzzle screen and its play flow — taps, hints, lives, the win and the panels.
#include "game/GameLayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "engine/Actions.h"
#include "engine/Eases.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ProcessState.h"
#include "engine/Texture.h"
#include "game/EndLevelLayer.h"
#include "game/NoLivesLayer.h"
#include "game/PictureShare.h"
#include "menus/BackgroundLayer.h"
#include "menus/CommonLayer.h"
#include "model/ColourNames.h"
#include "model/MyPics.h"
#include "promo/CrossPromo.h"
#include "toolkit/BackKey.h"
#include "toolkit/EaseBounceOut2.h"
#include "toolkit/Fonts.h"
#include "toolkit/MyButton.h"
#include "toolkit/MySprite.h"
#include "toolkit/SceneStack.h"
#include "toolkit/Shake.h"

using engine::RefPtr;
using engine::Vec2;

// Kept outside the layer because every puzzle gets a new GameLayer; as a member it would let the
// update dialog return with each level.
bool PromptedNewVersion = false;

void GameState::Reset() {
  PromptedNewVersion = false;
  PictureShare::Reset();
}

namespace {
const engine::StateReset s_reset(engine::kStateGame, &GameState::Reset);
}  // namespace

namespace {

const RgbColor kWhite(255, 255, 255);
// The sibling game's store page behind "MORE GAMES" on the all-done screen (a build setting).
const char* const kMoreGamesLink = "https://play.google.com/store/apps/developer?id=Kestu";

const char* const kWiggleKey = "GameLayer.AnimInterval";
const char* const kDailyKey = "GameLayer.CheckTimeInterval";
const char* const kLevelBarKey = "GameLayer.CheckLevelBarInterval";
const char* const kWinKey = "GameLayer.CheckWinInterval";
constexpr int kLivesWaitTag = 0x4C1F;  // the delayed lives check
constexpr int kFlyTag = 0x71E0;

// The whole number at the start of text (leading digits), 0 when there are none.
long LeadingNumber(const std::string& text) {
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Once the value reaches 100000000, further digits are dropped. The result therefore stays at
    // or below 999999999, which fits a 32-bit long.
    if (value < 100000000) value = value * 10 + (c - '0');
  }
  return value;
}

// The emptiness test must come first, as PicNoPlay is a plain global string.
bool IsSpecial(const std::string& id) { return !id.empty() && id[0] == 's'; }

}  // namespace

// --- creation ---

RefPtr<engine::Scene> GameLayer::scene(GameType gameType) {
  RefPtr<engine::Scene> scene = engine::Scene::create();
  // The daily game carries this tag too, although its builder is registered under SceneDailyGame.
  scene->setTag(SceneGame);
  RefPtr<GameLayer> layer = create(gameType);
  if (layer) scene->addChild(layer.get());
  return scene;
}

RefPtr<GameLayer> GameLayer::create(GameType gameType) {
  RefPtr<GameLayer> layer = engine::make<GameLayer>();
  layer->init(gameType);
  return layer;
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

// The order of the steps matters. SetUpActionBar measures the bar heights that ComputePlayArea
// needs, and the banner, the picture, the slots and the hearts are placed with its results. The
// hearts layer must exist before SetUpPuzzle draws lives into it, and the overlays before the
// rating, update and resume checks use them.
bool GameLayer::init(GameType gameType) {
  m_gameType = gameType;
  m_ordinary = gameType == 0;
  m_inputLocked = m_dailyFailed = m_rewardPending = false;
  m_hand = nullptr;
  m_levelBar = nullptr;
  // Set ahead of AddBackgrounds, which puts the bottom edge picture at this height.
  m_m.F = 445 * MyScaleFull;

  AddBackgrounds();
  // Starts the bar a tenth short of its real value, so that SetUpLevelBar has a stretch to
  // animate. A value of 0.4 starts at 0.3; one below 0.1 is shown as it is, without animation.
  m_levelBarFill = MyLevel::GetLevelBigNo()[1];
  if (m_levelBarFill >= 0.1f) m_levelBarFill -= 0.1f;
  SetUpActionBar();
  ComputePlayArea();
  SetUpDailyBanner();
  CheckLives();
  m_hearts = engine::Layer::create();
  addChild(m_hearts.get());
  SetUpPuzzle();
  SetUpOverlays();

  // Asks at LevelNo 21, 31, 41 and so on, when a further group of ten lies behind the player.
  int n = LevelNo - 1;
  if (n > 19 && n % 10 == 0) DialogLayer::CheckRateApp(m_common->GetDialog());
  CheckUpdateMessages();
  // Called by hand because the observers are not added until onEnter. It needs m_crossPromo, which
  // SetUpOverlays has just made.
  OnResume(nullptr);
  // CheckWin takes this timer away by its key once the puzzle is won.
  if (m_ordinary) schedule([this](float dt) { AnimInterval(dt); }, 12.0f, kWiggleKey);
  MyLevel::CheckNotifications();
  return true;
}

// Light green, the darker bottom band, the hidden dark overlay, the bottom edge, stripes.
void GameLayer::AddBackgrounds() {
  const float s = MyScaleFull;
  KestuUtil::AddRect(this, engine::Rect(0, 0, Width, Height), RgbColor(210, 231, 177), 0, true);
  KestuUtil::AddRect(this, engine::Rect(0, 0, Width, 430 * s), RgbColor(150, 170, 57), 0, true);
  m_darkOverlay = KestuUtil::AddRect(this, engine::Rect(0, 0, Width, Height), RgbColor(0, 0, 0), 200, true);
  m_darkOverlay->setOpacity(150);
  // Stays hidden here; the layer hands the overlay to PictureShare when a picture is shared.
  m_darkOverlay->setVisible(false);
  if (RefPtr<engine::Sprite> bottom = KestuUtil::GetScaledSprite("bg_bottom.png", MyScaleFull, false)) {
    bottom->setPosition(Width / 2, m_m.F);
    float w = bottom->getContentSize().width;
    // Stretches the edge to the window's width; a picture of width 0 is left alone to avoid a
    // division by zero.
    if (w > 0) bottom->setScaleX(Width / w);
    addChild(bottom.get());
  }
  BackgroundLayer::AddStripedBackground(this);
}

// The play area between the action bar (height B) and the bottom band (height F): A its height, P the
// picture's side; C, L and S the offsets from the top of the picture's centre, the hearts row and the
// slots row; R1 and R2 the tile rows' heights.
void GameLayer::ComputePlayArea() {
  // With s = 1, a 1080 x 1920 window, B = 150 and F = 445: A = 1325, P = 0.6 * 1080 = 648 and C =
  // 150 + 662.5 - 50 = 762.5. L then comes to about 278 and S to about 1297. C, L and S count
  // downwards, so users subtract them from Height, while R1 and R2 are already heights above the
  // bottom.
  const float s = MyScaleFull;
  const double A = Height - m_m.B - m_m.F;
  m_m.P = static_cast<float>(std::min<double>(Width, A) * 0.6);
  m_m.C = static_cast<float>(m_m.B + A / 2 - 50 * s);
  m_m.L = static_cast<float>(((double(m_m.C) - 0.55 * m_m.P) + m_m.B) / 2);
  m_m.S = static_cast<float>(((double(m_m.C) + 0.55 * m_m.P) + (double(Height) - m_m.F)) / 2);
  m_m.R1 = 338 * s;
  m_m.R2 = 127 * s;
}

// The daily game's title, and while the next daily is not due its banner with the countdown.
void GameLayer::SetUpDailyBanner() {
  const float s = MyScaleFull;
  m_dailyBanner = engine::Layer::create();
  addChild(m_dailyBanner.get(), 1);
  // An ordinary game keeps the empty layer and gets neither title nor timer.
  if (m_ordinary) return;
  KestuUtil::AddText(this, "DAILY CHALLENGE", "", Vec2(Width - 60 * s, Height - (0.5f * m_m.B - 7 * s)),
                     0.8f * s, Vec2(1, 0.5f), kWhite, 0);
  // A positive result is the number of seconds still to wait; the countdown text shows it as a
  // time.
  int left = MyLevel::CheckDaily();
  if (left <= 0) return;
  KestuUtil::AddSpriteWidth(m_dailyBanner.get(), "gfx/new_challenge.png",
                            Vec2(0.5f * Width, Height - (m_m.L - 20 * s)), 600 * s, Vec2(0.5f, 0.5f), kWhite,
                            0);
  m_dailyCountdown = KestuUtil::AddText(m_dailyBanner.get(), KestuUtil::GetTimeHoursMinsSecs(left), "",
                                        Vec2(0.5f * Width, Height - (m_m.L + 20 * s)), 0.55f * s,
                                        Vec2(0.5f, 0.5f), RgbColor(102, 102, 102), 0);
  schedule([this](float dt) { CheckTimeInterval(dt); }, 1.0f, kDailyKey);
}

// Chooses the puzzle and builds it, or the all-done screen when none is left or it is not in the
// catalogue.
void GameLayer::SetUpPuzzle() {
  // PicNoPlay holds the choice afterwards, and "-1" stands for no puzzle to play. An id that
  // begins with 's' takes the first special picture; other ids are catalogue numbers counted from
  // 1, so "12" is AllPics[11]. Text without a number parses as 0 and fails the range test.
  MyLevel::ChoosePicNoPlay(!m_ordinary);
  const MyPics* record = nullptr;
  if (PicNoPlay != "-1") {
    if (IsSpecial(PicNoPlay)) {
      if (!SpecialPics.empty()) record = SpecialPics.front().get();
    } else {
      long number = std::strtol(PicNoPlay.c_str(), nullptr, 10);
      if (number >= 1 && number <= static_cast<long>(AllPics.size()))
        record = AllPics[static_cast<size_t>(number - 1)].get();
    }
    if (!record) engine::log("puzzle %s is not in the catalogue", engine::echo(PicNoPlay).c_str());
  }
  if (!record) {
    // m_game stays null on this path. That is why the play, hint and sharing methods test it
    // before they do anything.
    SetUpGameFinished();
    return;
  }
  // The model comes first because the setup below reads its answers, slots and tiles. ShowNoHints
  // needs the count labels that SetUpTiles makes, and DrawSlotsTiles needs both rows of sprites.
  // The last calls bring the screen into line with a model that already has tiles in its slots,
  // including one that is already solved.
  m_game = std::make_unique<MyGame>(*record, m_gameType);
  SetUpPic();
  SetUpButtons();
  SetUpSlots();
  SetUpTiles();
  ShowNoHints();
  ShowNoLives();
  DrawSlotsTiles();
  ColorPicCurrent();
  CheckWin(true);
  CheckClue();
}

// The end-of-level and out-of-lives panels, the common layer (dialogs, shop, toasts), the reward layer.
void GameLayer::SetUpOverlays() {
  // Both panels report through this one function, and menuObjCallback tells them apart by the
  // sender. Their result numbers overlap in meaning, so the sender must be tested first.
  auto panelResult = [this](engine::Ref* sender, int result) { menuObjCallback(sender, result); };
  m_endLevel = EndLevelLayer::create(panelResult);
  // Lies below the picture layer, which has order 3, so the solved picture stays visible above the
  // panel's dimming sheet. The out-of-lives panel at 4 covers the picture.
  addChild(m_endLevel.get(), 2);
  m_noLives = NoLivesLayer::create(panelResult);
  addChild(m_noLives.get(), 4);
  if (m_ordinary && NoLives == 0) m_noLives->Show();

  m_common = CommonLayer::create(this, [this](engine::Ref* sender) { menuCallback(sender); });
  addChild(m_common.get(), 500);
  setBackKeyEnabled(true);

  m_crossPromo = CrossPromo::create(
      this, [this](engine::Ref* sender, int* data) { menuObjCallback(sender, data ? *data : 0); });
  addChild(m_crossPromo.get(), 20);
}

// --- layout ---

void GameLayer::SetUpActionBar() {
  const float s = MyScaleFull;
  RefPtr<engine::Sprite> bar = KestuUtil::GetScaledSprite("bg_actionbar.png", MyScaleFull, false);
  // Takes the height on screen, with the sprite's scale. The later stretch changes just the
  // horizontal scale, so B remains right.
  m_m.B = bar->getContentSize().height * bar->getScaleY();
  m_m.b = m_m.B / 2 - 7 * s;
  bar->setPosition(Width / 2, Height - m_m.B / 2);
  float w = bar->getContentSize().width;
  if (w > 0) bar->setScaleX(Width / w);
  addChild(bar.get());

  m_back = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); }, "back.png", kWhite,
                            "blank.png", "", "", 0, 0, 0, kButtonPriority);
  if (m_back) {
    m_back->setPosition(100 * s, Height - m_m.b);
    addChild(m_back.get());
  }

  if (m_ordinary) {
    // Past the last puzzle (the all-done screen) the counter stops at the total.
    const int total = static_cast<int>(AllPics.size());
    std::string text =
        "Puzzle " + std::to_string(LevelNo > total ? total : LevelNo) + " / " + std::to_string(total);
    RefPtr<engine::LabelBMFont> label = engine::LabelBMFont::create(text, "fonts/poetsen.fnt");
    label->setPosition(Width - 50 * s, Height - m_m.b);
    label->setScale(0.45f * s);
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setOpacity(200);
    addChild(label.get());
  }
}

// Draws the bar at the current fill and then advances the fill by 0.01 for the next tick,
// rebuilding the bar each time. From 0.30 to 0.40 this takes about ten ticks of 0.05 s, or half a
// second.
void GameLayer::SetUpLevelBar() {
  if (!m_ordinary) return;
  if (m_levelBar) {
    m_levelBar->removeFromParent();
    m_levelBar = nullptr;
  }
  m_levelBar = KestuUtil::GetLevelBar(460, m_levelBarFill, true);
  if (m_levelBar) {
    m_levelBar->setIgnoreAnchorPointForPosition(false);
    m_levelBar->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_levelBar->setPosition(Width / 2, Height - m_m.b);
    m_levelBar->setScale(MyScaleFull);
    addChild(m_levelBar.get());
  }
  float target = MyLevel::GetLevelBigNo()[1];
  if (m_levelBarFill < target) {
    // The clamp keeps the last step from passing the target. One more tick then draws the full
    // value before the else branch ends the timer.
    m_levelBarFill = KestuUtil::EnsureBetween(m_levelBarFill + 0.01f, 0.0f, target);
    // The flag keeps the ticks, which come through this same method, from scheduling the timer
    // again.
    if (!m_levelBarAnimating) {
      schedule([this](float dt) { CheckLevelBarInterval(dt); }, 0.05f, kLevelBarKey);
      m_levelBarAnimating = true;
    }
  } else {
    unschedule(kLevelBarKey);
    m_levelBarAnimating = false;
  }
}

void GameLayer::CheckLevelBarInterval(float) { SetUpLevelBar(); }

void GameLayer::SetUpPic() {
  // Puts the frame, the base picture and one transparent layer per answer on top of each other.
  // Later play only changes the layers' opacity. The pictures are children of the frame, so they
  // are laid out in its unscaled units and shrink or grow with it.
  const float P = m_m.P;
  m_picture = engine::Layer::create();
  addChild(m_picture.get(), 3);

  m_frame = engine::Sprite::createWithFile("gfx_hd/pic_frame.png");
  m_frame->setPosition(Width / 2, Height - m_m.C);
  m_frame->setScale(P / 528);
  m_picture->addChild(m_frame.get());
  const engine::Size frameSize = m_frame->getContentSize();
  const Vec2 centre(frameSize.width / 2, frameSize.height / 2);

  const std::string& id = m_game->m_pics->m_id;
  RefPtr<engine::Sprite> base = engine::Sprite::createWithFile("pics/" + id + "_base.jpg");
  std::vector<RefPtr<engine::Sprite>> layers;
  // File numbers start at 1 while the keys of m_layers start at 0. The keys must match the
  // positions in m_answers, because LayerOfColour looks layers up by that index.
  for (size_t i = 1; i <= m_game->m_answers.size(); ++i)
    layers.push_back(engine::Sprite::createWithFile("pics/" + id + "_" + std::to_string(i) + ".png"));

  // The layers share the base picture's size. Without a base picture (the loader logged it) the
  // first layer that loaded gives the width, so the colours still paint at the right size.
  float width = base->getContentSize().width;
  for (size_t i = 0; i < layers.size() && width <= 0; ++i) width = layers[i]->getContentSize().width;
  // Brings the picture to 528 frame units, which the frame's own scale turns into P points: a
  // picture 264 wide gets scale 2. With no usable width the scale stays 1.
  const float scale = width > 0 ? 528 / width : 1.0f;

  base->setPosition(centre);
  base->setScale(scale);
  m_frame->addChild(base.get());
  for (size_t i = 0; i < layers.size(); ++i) {
    layers[i]->setOpacity(0);
    layers[i]->setPosition(centre);
    layers[i]->setScale(scale);
    m_frame->addChild(layers[i].get());
    m_layers[static_cast<int>(i)] = layers[i];
  }
}

// Shows the layers of all filled slots at once, without a fade, for building the screen. A slot
// with a negative m_tile is empty.
void GameLayer::ColorPicCurrent() {
  if (!m_game) return;
  for (const MySlot& slot : m_game->m_slots) {
    if (slot.m_tile < 0) continue;
    assert(static_cast<size_t>(slot.m_tile) < m_game->m_tiles.size());  // a slot holds one of the tiles
    if (engine::Sprite* layer = LayerOfColour(m_game->m_tiles[static_cast<size_t>(slot.m_tile)].m_color))
      layer->setOpacity(255);
  }
}

// Searches from the last slot backwards and fades in the layer of the first filled one it meets.
// This is the tile just played as long as slots fill from first to last.
void GameLayer::ColorPicLast() {
  if (!m_game) return;
  for (size_t k = m_game->m_slots.size(); k-- > 0;) {
    int tile = m_game->m_slots[k].m_tile;
    if (tile < 0) continue;
    assert(static_cast<size_t>(tile) < m_game->m_tiles.size());  // a slot holds one of the tiles
    if (engine::Sprite* layer = LayerOfColour(m_game->m_tiles[static_cast<size_t>(tile)].m_color))
      layer->runAction(engine::FadeIn::create(0.5f));
    return;
  }
}

// Returns null when the colour's index has no entry in m_layers, so callers must test the result.
engine::Sprite* GameLayer::LayerOfColour(RgbColor colour) const {
  if (!m_game) return nullptr;
  int index = KestuUtil::VectorIndex(m_game->m_answers, colour);
  auto it = m_layers.find(index);
  return it == m_layers.end() ? nullptr : it->second.get();
}

void GameLayer::SetUpButtons() {
  const float s = MyScaleFull;
  // The buttons stand in two columns, one step d above, level with and one step below the
  // picture's centre. The map keys must stay the same as the names menuCallback asks for, since
  // that is how a pressed button is recognised.
  const float d = 290 * s, left = 80 * s, right = Width - 80 * s, y = Height - m_m.C;
  m_sideButtons["achievements.png"] = SetUpButton("achievements.png", Vec2(left, y + d));
  m_sideButtons["store.png"] = SetUpButton("store.png", Vec2(left, y));
  m_sideButtons["leaderboard.png"] = SetUpButton("leaderboard.png", Vec2(left, y - d));
  if (m_ordinary) m_sideButtons["skip_level.png"] = SetUpButton("skip_level.png", Vec2(right, y + d));
  m_sideButtons["facebook.png"] = SetUpButton("facebook.png", Vec2(right, y));
  if (m_ordinary) m_sideButtons["show_video.png"] = SetUpButton("show_video.png", Vec2(right, y - d));
}

RefPtr<MyButton> GameLayer::SetUpButton(const std::string& picture, Vec2 position) {
  RefPtr<MyButton> button = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); }, picture,
                                             kWhite, "blank.png", "", "", 0, 0, 0, kButtonPriority);
  if (!button) return button;
  button->setPosition(position);
  addChild(button.get());
  return button;
}

// Gives null for a button this game type lacks, such as skip_level.png in the daily game.
MyButton* GameLayer::SideButton(const std::string& picture) const {
  auto it = m_sideButtons.find(picture);
  return it == m_sideButtons.end() ? nullptr : it->second.get();
}

RefPtr<MySprite> GameLayer::GetTile(RgbColor colour) {
  const float k = 150 * MyScaleFull / 82;
  RefPtr<MySprite> tile = MySprite::create([this](engine::Ref* sender) { tileCallback(sender); },
                                           "tile_outer.png", k, k, kTilePriority, true);
  // The holder undoes the tile's own scale. The inner picture and the glow are already scaled by
  // k, and without it they would be scaled twice. With a tile scale of 2 the holder gets 0.5, so
  // its children appear at k.
  RefPtr<engine::Node> holder = engine::Node::create();
  holder->setScale(tile->getScale() > 0 ? 1 / tile->getScale() : 1.0f);
  holder->setAnchorPoint(Vec2(0, 0));
  holder->setPosition(tile->getContentSize().width / 2, tile->getContentSize().height / 2);
  tile->addChild(holder.get());
  RefPtr<engine::Sprite> inner = KestuUtil::GetScaledSprite("tile_inner.png", k, false);
  inner->setColor(colour);
  holder->addChild(inner.get());
  RefPtr<engine::Sprite> glow = KestuUtil::GetScaledSprite("tile_glow.png", k, false);
  holder->addChild(glow.get());
  return tile;
}

// Slots are drawn with the same tile sprites, in light grey, and centred as a row. With s = 1,
// Width 1080 and three slots the row is 3 * 150 + 2 * 65 = 580 wide, so the centres lie at 325,
// 540 and 755.
void GameLayer::SetUpSlots() {
  const float s = MyScaleFull;
  const int n = static_cast<int>(m_game->m_slots.size());
  const float w = 150 * s, g = 65 * s;
  float x = (Width - n * w - (n - 1) * g) / 2 + w / 2;
  for (int i = 0; i < n; ++i) {
    RefPtr<MySprite> slot = GetTile(RgbColor(237, 237, 237));
    slot->setPosition(x, Height - m_m.S);
    // tileCallback turns negative tags away, so a tap on an empty slot does nothing.
    slot->setTag(-1);
    addChild(slot.get());
    m_slots.push_back(slot);
    x += w + g;
  }
}

// Fills two rows with four tiles each, and in an ordinary game adds a fifth column for the hint
// buttons. With s = 1 and Width 1080 the five centres lie at 75, 300, 525, 750 and 1005, the last
// gap being 30 wider to set the hints apart.
void GameLayer::SetUpTiles() {
  const float s = MyScaleFull;
  if (LevelNo <= 2) {
    m_hand = KestuUtil::AddSpriteWidth(this, "gfx/hand.png", Vec2(0.5f * Width, 0.5f * Height), 250 * s,
                                       Vec2(0, 1), kWhite, 20);
  }
  const float g = 75 * s, e = 30 * s, w = 150 * s;
  const int columns = m_ordinary ? 5 : 4;
  int t = 0;
  for (int r = 1; r <= 2; ++r) {
    const float y = r == 1 ? m_m.R1 : m_m.R2;
    float x = (Width - columns * w - (columns - 1) * g - e) / 2 + w / 2;
    for (int j = 1; j <= columns; ++j) {
      if (j <= 4) {
        // A puzzle with fewer than eight tiles leaves the remaining places empty.
        if (t < static_cast<int>(m_game->m_tiles.size())) {
          const MyTile& model = m_game->m_tiles[static_cast<size_t>(t)];
          RefPtr<MySprite> tile = GetTile(model.m_color);
          tile->setPosition(x, y);
          // The tag is the tile's index in the model and in m_tiles alike; tileCallback finds both
          // through it, so the two lists must keep the same order.
          tile->setTag(t);
          addChild(tile.get());
          m_tiles.push_back(tile);
          // On the first two levels the hand points at the first tile that belongs to the answer.
          // The flag keeps later answer tiles from moving it.
          if (LevelNo <= 2 && model.m_answer && m_hand && !m_handPlaced) {
            m_hand->setPosition(x, y);
            m_handPlaced = true;
          }
        }
        ++t;
      } else {
        AddHintButton(r == 1 ? "hint_add_letter.png" : "hint_remove_letters.png", Vec2(x, y), r == 1);
      }
      x += w + g;
      if (j == 4) x += e;
    }
  }
  // An entry is null when its button could not be made, which AnimInterval allows for.
  if (m_ordinary) m_wiggle = {m_hintAdd, m_hintRemove};
  if (ColourAssistOn()) AddColourNames();
}

void GameLayer::AddColourNames() {
  if (!m_game || !m_game->m_pics) return;
  const MyPics& pics = *m_game->m_pics;
  const std::vector<std::string> names = TileColourNames(pics, KestuUtil::ReadFile(kDecoyNamesFile));
  // Runs over the shorter of the two lists. A tile whose colour has no name stays without a label.
  for (size_t t = 0; t < m_tiles.size() && t < m_game->m_tiles.size(); ++t) {
    const RgbColor colour = m_game->m_tiles[t].m_color;
    const std::string name = TileColourName(pics, names, colour);
    if (!name.empty()) AddColourName(m_tiles[t].get(), name, colour);
  }
}

void GameLayer::AddColourName(MySprite* tile, const std::string& name, RgbColor colour) {
  if (!tile || tile->getScale() <= 0) return;
  // Black or white, whichever contrasts more with the tile (relative luminance of sRGB).
  auto lin = [](unsigned char v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * lin(colour.r) + 0.7152 * lin(colour.g) + 0.0722 * lin(colour.b);
  // Compares the contrast of white and of black against the tile. The two are equal at a luminance
  // of about 0.18, so darker tiles get white text and lighter ones black.
  const bool white = 1.05 / (y + 0.05) > (y + 0.05) / 0.05;
  const float s = MyScaleFull, k = tile->getScale();
  const engine::Size size = tile->getContentSize();
  // Two-word names take two lines, so the text can stay large on a small phone.
  std::string text = KestuUtil::ToUpper(name);
  std::replace(text.begin(), text.end(), ' ', '\n');
  RefPtr<engine::LabelBMFont> label =
      KestuUtil::AddText(tile, text, "", Vec2(size.width / 2, size.height / 2), 1.0f, Vec2(0.5f, 0.5f),
                         white ? RgbColor(255, 255, 255) : RgbColor(0, 0, 0), 1);
  if (!label) return;
  // At most 112 design points wide and 100 high, so the longest names stay on the tile.
  const engine::Size box = label->getContentSize();
  // Starts at the normal size and shrinks as either limit demands: with s = 1 a text 400 wide gets
  // 112 / 400 = 0.28 instead of 0.4.
  float scale = 0.4f * s;
  if (box.width > 0) scale = std::min(scale, 112 * s / box.width);
  if (box.height > 0) scale = std::min(scale, 100 * s / box.height);
  // The label is a child of the tile, so the tile's scale is divided out to keep the size in
  // design points.
  label->setScale(scale / k);
  label->setName("colour_name");
}

void GameLayer::AddHintButton(const std::string& picture, Vec2 position, bool addLetter) {
  RefPtr<MyButton> button = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); }, picture,
                                             kWhite, "blank.png", "", "", 0, 0, 0, kButtonPriority);
  if (!button) return;
  button->setPosition(position);
  addChild(button.get());
  RefPtr<engine::Sprite> badge = KestuUtil::GetScaledSprite("hint_count.png", MyScaleFull, false);
  const float buttonScale = button->getScale() > 0 ? button->getScale() : 1.0f;
  // The badge inherits the button's scale, so its own is divided by it to come out at MyScaleFull
  // sizing.
  badge->setScale(badge->getScale() / buttonScale);
  badge->setPosition(button->getContentSize().width * 1.0f, button->getContentSize().height * 0.9f);
  button->addChild(badge.get(), 0);
  // Empty for now; ShowNoHints writes the number once all buttons exist.
  RefPtr<engine::LabelBMFont> count = engine::LabelBMFont::create("", "fonts/poetsen.fnt");
  // Cancels the badge's scale, which leaves the count at 0.6 times the scale of the button.
  count->setScale(badge->getScale() > 0 ? 0.6f / badge->getScale() : 0.6f);
  count->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
  badge->addChild(count.get());
  (addLetter ? m_hintAdd : m_hintRemove) = button;
  (addLetter ? m_hintAddCount : m_hintRemoveCount) = count;
}

void GameLayer::ShowNoHints() {
  if (!m_ordinary) return;
  // Entry 0 counts the add hints and entry 1 the remove hints. A list that is too short reads as
  // 0.
  auto hints = [](size_t i) { return i < NoHints.size() ? NoHints[i] : 0; };
  if (m_hintAddCount) m_hintAddCount->setString(std::to_string(hints(0)));
  if (m_hintRemoveCount) m_hintRemoveCount->setString(std::to_string(hints(1)));
}

void GameLayer::ShowNoLives() {
  // The all-done screen has no hearts row, whatever the life notifications say.
  if (!m_ordinary || !m_hearts || !m_game) return;
  const float s = MyScaleFull;
  // The row is rebuilt from nothing on each call, so calling it repeatedly does not pile up
  // hearts.
  m_hearts->removeAllChildren();
  const float y = Height - m_m.L;
  // Up to four lives are drawn as single hearts; from five on, one heart and a number save the
  // space.
  if (NoLives > 4) {
    RefPtr<engine::Sprite> heart = KestuUtil::GetScaledSprite("heart.png", MyScaleFull, false);
    heart->setPosition(Width / 2 - 10 * s, y);
    heart->setAnchorPoint(Vec2(1, 0.5f));
    m_hearts->addChild(heart.get());
    RefPtr<engine::LabelBMFont> label =
        engine::LabelBMFont::create("x " + std::to_string(NoLives), "fonts/museosans.fnt");
    label->setPosition(Width / 2 + 10 * s, y);
    label->setScale(0.8f * s);
    label->setColor(RgbColor(136, 136, 136));
    label->setAnchorPoint(Vec2(0, 0.5f));
    m_hearts->addChild(label.get());
    return;
  }
  for (int i = 0; i < NoLives; ++i) {
    RefPtr<engine::Sprite> heart = KestuUtil::GetScaledSprite("heart.png", MyScaleFull, false);
    // Centres the row around the middle: three hearts with s = 1 and Width 1080 stand at 400, 540
    // and 680.
    heart->setPosition(Width / 2 - (NoLives - 1) * 140 * s / 2 + i * 140 * s, y);
    m_hearts->addChild(heart.get());
  }
}

// Copies the model's state to the sprites at once, without animation. Disabled tiles vanish and
// played ones jump to their slot. It runs when the screen is built and after a remove hint.
void GameLayer::DrawSlotsTiles() {
  if (!m_game) return;
  for (size_t i = 0; i < m_tiles.size() && i < m_game->m_tiles.size(); ++i)
    m_tiles[i]->setVisible(m_game->m_tiles[i].m_enabled);
  for (size_t k = 0; k < m_game->m_slots.size() && k < m_slots.size(); ++k) {
    int tile = m_game->m_slots[k].m_tile;
    if (tile >= 0 && tile < static_cast<int>(m_tiles.size()))
      m_tiles[static_cast<size_t>(tile)]->setPosition(m_slots[k]->getPosition());
  }
}

void GameLayer::SetUpGameFinished() {
  const float s = MyScaleFull;
  RefPtr<engine::LabelTTF> title = engine::LabelTTF::create("WELL DONE!", HeadlineFont(), 140 * s);
  title->setColor(RgbColor(0, 0, 0));
  title->setPosition(Width / 2, Height - 400 * s);
  addChild(title.get());

  // The text table marks line breaks with "|".
  std::string text = KestuUtil::StrReplace(KestuUtil::CheckStrings("all_finished"), "|", "\n");
  RefPtr<engine::LabelTTF> body =
      engine::LabelTTF::create(text, TextFont(), 60 * s, engine::Size(Width - 100 * s, 0),
                               engine::TextAlignment::Left, engine::VerticalAlignment::Top);
  body->setColor(RgbColor(0, 0, 0));
  body->setAnchorPoint(Vec2(0.5f, 1));
  body->setPosition(Width / 2, Height - 600 * s);
  addChild(body.get());

  m_moreGames = MyButton::create([this](engine::Ref* sender) { menuCallback(sender); },
                                 "button_rectangle_blue.png", kWhite, "", "MORE GAMES", "fonts/museosans.fnt",
                                 0.7f, 650 * s, 230 * s, kButtonPriority);
  if (m_moreGames) {
    m_moreGames->setPosition(Width / 2, 350 * s);
    addChild(m_moreGames.get(), 0);
  }
}

void GameLayer::CheckLives() {
  // A result of -1 means there is nothing to wait for. Otherwise the check runs again after r + 1
  // seconds, one second past the reported time: 59 gives a wait of 60. Each check sets up the
  // next, so the chain goes on until -1 comes back.
  int r = MyLevel::CheckLives(true);
  // One wait at a time: a later call (a wrong tap, a resume) replaces the earlier wait.
  stopActionByTag(kLivesWaitTag);
  if (r == -1) return;
  RefPtr<engine::Sequence> wait =
      engine::Sequence::create({engine::DelayTime::create(static_cast<float>(r + 1)),
                                engine::CallFunc::create([this] { CheckLives(); })});
  wait->setTag(kLivesWaitTag);
  runAction(wait);
}

// --- stage ---

void GameLayer::Observe(const std::string& name, void (GameLayer::*handler)(engine::Ref*)) {
  // The function holds a bare pointer to this layer. Registering with the layer as owner lets
  // onExit remove all of them in one call, before the pointer can go stale.
  engine::NotificationCenter::instance().addObserver(
      this, name, [this, handler](engine::Ref* object) { (this->*handler)(object); });
}

void GameLayer::onEnter() {
  engine::Layer::onEnter();
  Observe("onResume", &GameLayer::OnResume);
  Observe("onInstall", &GameLayer::OnInstall);
  Observe("hint_balance_changed", &GameLayer::hintBalanceChanged);
  Observe("life_balance_changed", &GameLayer::lifeBalanceChanged);
  Observe("AWS_Upload", &GameLayer::On_AWS_Upload);
  Observe("toast_finished", &GameLayer::ToastFinished);
}

void GameLayer::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // Waits for the transition to end, so the bar's growth is not lost while the screen slides in.
  if (m_ordinary) SetUpLevelBar();
}

void GameLayer::onExit() {
  // Comes first, so that no notification reaches the layer while it is taken apart.
  engine::NotificationCenter::instance().removeAllObservers(this);
  engine::Layer::onExit();
  // From here on the methods that test m_game do nothing, which covers a callback that still
  // arrives late.
  m_game.reset();
  if (m_levelBar) {
    m_levelBar->removeFromParent();
    m_levelBar = nullptr;
  }
  // The screen is not shown again: let go of the puzzle's pictures so the cache can drop them.
  if (m_picture) m_picture->removeFromParent();
  // The references must be dropped before the texture cache is cleared, or the pictures would
  // still count as used and stay in memory.
  m_layers.clear();
  m_frame = nullptr;
  m_picture = nullptr;
  engine::TextureCache::instance().removeUnusedTextures();
}

void GameLayer::onBackKey() {
  // The handlers stand from the topmost layer down to the screen itself. The second one answers
  // true for a shown end-of-level panel without doing anything, so the key is swallowed there and
  // the player has to use the panel.
  BackKey::Dispatch({[this] { return m_common && m_common->KeyBackClicked(); },
                     [this] { return m_endLevel && m_endLevel->IsShown(); },
                     [] {
                       BackKey::LeaveGame();
                       return true;
                     }});
}

// --- play flow ---

void GameLayer::tileCallback(engine::Ref* sender) {
  // The lock is set by a win and by a failed daily attempt; this layer does not lift it again,
  // since a new puzzle gets a new layer.
  if (m_inputLocked || !m_game) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int t = node->getTag();
  if (t < 0 || t >= static_cast<int>(m_game->m_tiles.size()) || t >= static_cast<int>(m_tiles.size())) return;
  const MyTile& tile = m_game->m_tiles[static_cast<size_t>(t)];
  if (tile.m_played || !tile.m_enabled) return;

  // The model decides: it returns the slot the tile went to, or -1 for a wrong colour. The method
  // PlayTile of this class then just shows the result.
  int k = m_game->PlayTile(t);
  if (k != -1) {
    PlayTile(t, k);
    return;
  }
  KestuUtil::PlayEffect("wrong", 1.0f);
  MySprite* sprite = m_tiles[static_cast<size_t>(t)].get();
  sprite->setLocalZOrder(1);
  const float s = MyScaleFull;
  // The life of an ordinary game is taken further down, at the tap itself. LoseLifeInterval, at
  // the end of this sequence, acts in the daily game alone.
  sprite->runAction(engine::Sequence::create({Shake::actionWithDuration(0.3f, 12 * s, 12 * s),
                                              engine::ScaleTo::create(0.15f, 0.0f),
                                              engine::CallFunc::create([this] { LoseLifeInterval(); })}));
  // A daily attempt is over at the wrong tap: no tile taps while the tile shakes away (else the
  // puzzle could still be won before the failure toast).
  if (!m_ordinary) m_inputLocked = true;
  // A wrong tap on level 1 costs nothing. After the loss the hearts are redrawn and CheckLives
  // starts the wait for the next life.
  if (m_ordinary && LevelNo >= 2) {
    MyLevel::IncrNoLives(-1);
    ShowNoLives();
    CheckLives();
    if (NoLives == 0 && m_noLives && !m_noLives->IsShown()) m_noLives->Show();
  }
}

// Shows a move the model has already made, whether it came from a tap or from an add hint. It must
// run after the model's change, because the colouring, the win test and the clue below all read
// the model.
void GameLayer::PlayTile(int tile, int slot) {
  if (tile < 0 || tile >= static_cast<int>(m_tiles.size()) || slot < 0 ||
      slot >= static_cast<int>(m_slots.size()))
    return;
  MySprite* sprite = m_tiles[static_cast<size_t>(tile)].get();
  sprite->setLocalZOrder(1);
  RefPtr<engine::EaseOut> fly = engine::EaseOut::create(
      engine::MoveTo::create(0.2f, m_slots[static_cast<size_t>(slot)]->getPosition()), 1.5f);
  fly->setTag(kFlyTag);
  sprite->runAction(fly);
  ColorPicLast();
  // CheckWin cancels the clue reminder on a win, and CheckClue cancels it too and sets a new one
  // if an answer tile is still unplayed.
  CheckWin(true);
  CheckClue();
}

void GameLayer::CheckWin(bool requireSolved) {
  // m_winScheduled lets a win through once per layer. Without it a second call could schedule the
  // level-up again.
  if (!m_game || m_winScheduled) return;
  // skipLevel passes false to count an unsolved puzzle as won.
  if (requireSolved && !m_game->IsSolved()) return;
  KestuUtil::CancelNotification(ReminderClue);
  if (m_hand) m_hand->setVisible(false);
  m_inputLocked = true;
  m_winScheduled = true;
  // The delay lets the last tile finish its 0.2 s flight before the panel comes up.
  scheduleOnce([this](float dt) { CheckWinInterval(dt); }, 0.4f, kWinKey);
  StopWiggle();
}

void GameLayer::CheckWinInterval(float) {
  if (!m_game) return;
  // Must run before Show, which picks its result and its reward lines from LevelNo. Show may call
  // straight back into menuObjCallback.
  MyLevel::LevelUp(m_gameType == 1);
  if (m_endLevel) m_endLevel->Show(*m_game);
}

void GameLayer::StopWiggle() { unschedule(kWiggleKey); }

void GameLayer::skipLevel() {
  if (!m_game || m_inputLocked) return;
  // Reveals the complete picture at once, since the slots may still be empty.
  for (auto& entry : m_layers) entry.second->setOpacity(255);
  CheckWin(false);
}

void GameLayer::HintAddLetter() {
  // Recorded before the balance is checked, so requests that end in the shop are counted as well.
  KestuUtil::AnalyticsRecordEvent("HintAddLetter_" + PicNoPlay);
  if (NoHints.empty() || NoHints[0] < 1) {
    NotEnoughHints("hnt_add");
    return;
  }
  if (!m_game || m_inputLocked) return;
  // The result is the tile and its slot. Any other size means no tile was placed, and the hint is
  // not charged.
  std::vector<int> r = m_game->HintAddLetter();
  if (r.size() != 2) return;
  MyLevel::IncrNoHints(-1, 0);
  PlayTile(r[0], r[1]);
}

void GameLayer::HintRemoveLetters() {
  KestuUtil::AnalyticsRecordEvent("HintRemoveLetters_" + PicNoPlay);
  if (NoHints.size() < 2 || NoHints[1] < 1) {
    NotEnoughHints("hnt_remove");
    return;
  }
  if (!m_game || m_inputLocked) return;
  // Charges a hint only if the model really removed tiles; otherwise the press is free and the
  // screen stays as it is.
  if (m_game->HintRemoveLetters() > 0) {
    MyLevel::IncrNoHints(0, -1);
    DrawSlotsTiles();
  }
}

void GameLayer::NotEnoughHints(const std::string& kind) {
  // The kind goes to the shop unchanged. The store button and the out-of-lives panel come this way
  // too, with "hnt_lives".
  if (m_common && m_common->GetShop()) m_common->GetShop()->Show(kind, false);
}

void GameLayer::menuCallback(engine::Ref* sender) {
  // More than a formality: SideButton and several members are null for buttons this screen lacks,
  // and a null sender would match the first of them.
  if (!sender) return;
  if (m_common && sender == m_common->GetDialog()) {
    int clicked = m_common->GetDialog()->GetClickedNo();
    // The shared dialogs get the first chance. What is left is the update message from
    // CheckUpdateMessages, whose button 0 is msg_update and leads to the store.
    if (KestuUtil::HandleGenericDialog(clicked)) return;
    if (DialogCurrent == DialogMessage && clicked == 0) KestuUtil::GoToStoreLink("");
    return;
  }
  // A call from the shop is handled like the facebook button and shares the picture.
  if (m_common && sender == m_common->GetShop()) {
    PostScreenshot();
    return;
  }
  if (sender == m_back.get()) {
    KestuUtil::PrevScene(1);
  } else if (sender == SideButton("achievements.png")) {
    KestuUtil::ShowAchievements();
  } else if (sender == SideButton("store.png")) {
    NotEnoughHints("hnt_lives");
  } else if (sender == SideButton("leaderboard.png")) {
    KestuUtil::ShowLeaderboard();
  } else if (sender == SideButton("skip_level.png")) {
    skipLevel();
  } else if (sender == SideButton("facebook.png")) {
    PostScreenshot();
  } else if (sender == SideButton("show_video.png")) {
    KestuUtil::ShowRewardedVideo();
  } else if (sender == m_hintAdd.get()) {
    HintAddLetter();
  } else if (sender == m_hintRemove.get()) {
    HintRemoveLetters();
  } else if (sender == m_moreGames.get()) {
    KestuUtil::OpenURL(kMoreGamesLink);
  }
}

void GameLayer::menuObjCallback(engine::Ref* sender, int result) {
  if (!sender) return;
  if (sender == m_endLevel.get()) {
    switch (result) {
      case EndLevelContinue:
        WinLevel();
        break;
      case EndLevelLevelUp: {
        // Alternates the free hint between groups of ten: LevelNo 21 gives 11 / 10 = 1, odd, so an
        // add hint; 31 gives 2, even, so a remove hint.
        const char* kind = ((LevelNo - 10) / 10) % 2 == 0 ? "hnt_remove" : "hnt_add";
        // Set before the reward is shown. It tells the later report from m_crossPromo that this
        // layer still has to leave the puzzle through WinLevel.
        m_rewardPending = true;
        m_crossPromo->HintAwarded("LEVEL UP!", "You have won a free hint!", kind, 1);
        break;
      }
      case EndLevelDailyUnlocked:
        m_rewardPending = true;
        // The amount is 0 because this one announces the daily challenge and gives no hints.
        m_crossPromo->HintAwarded("DAILY CHALLENGE UNLOCKED!", "Play to win 10 free hints!!", "hnt_remove",
                                  0);
        break;
      case EndLevelDailySolved:
        m_rewardPending = true;
        m_crossPromo->HintAwarded("DAILY CHALLENGE COMPLETE!", "You win 10 free hints!!", "hnt_remove", 10);
        break;
      case EndLevelSpecialSolved:
        m_rewardPending = true;
        m_crossPromo->HintAwarded("MYSTERY LEVEL SOLVED!", "You win 30 free hints!!", "hnt_remove", 30);
        break;
      default:
        engine::log("end-of-level result %i ignored", result);
    }
  } else if (sender == m_noLives.get()) {
    if (result == NoLivesGetLives)
      NotEnoughHints("hnt_lives");
    else if (result == NoLivesBack)
      KestuUtil::PrevScene(1);
  } else if (sender == m_crossPromo.get()) {
    // CheckHintAwards on resume or install uses the same reward layer, so a report without a
    // pending win must not leave the puzzle. The flag is cleared first, so one win leads to one
    // WinLevel.
    if (m_rewardPending) {
      m_rewardPending = false;
      WinLevel();
    }
  }
}

void GameLayer::WinLevel() {
  // Tested before the game type, because the puzzle that unlocks the daily challenge is an
  // ordinary one and would otherwise lead on to the next level.
  if (JustUnlockedDaily) {
    KestuUtil::ScheduleNotification(ReminderDaily, MyLevel::GetDailyTimeSeconds(), "");
    JustUnlockedDaily = false;
    KestuUtil::PrevScene(2);
  } else if (!m_ordinary) {
    KestuUtil::PrevScene(1);
  } else {
    ShowNextLevel(true);
  }
}

void GameLayer::ShowNextLevel(bool withTransition) {
  // Takes back the ShowGPlus call that EndLevelLayer::Show made.
  KestuUtil::HideGPlus();
  KestuUtil::ChangeScene(scene(0).get(), withTransition ? TransitionMoveInRight : TransitionNone, false);
}

// Ends a failed daily attempt in two steps: the flag set here makes ToastFinished leave the screen
// once the message is gone.
void GameLayer::LoseLifeInterval() {
  if (m_ordinary) return;
  KestuUtil::ShowToast("Nearly, not quite!\nTry again tomorrow!");
  m_inputLocked = true;
  m_dailyFailed = true;
}

void GameLayer::CheckClue() {
  // Drops the earlier reminder first, so that it cannot name a colour that has been found since.
  KestuUtil::CancelNotification(ReminderClue);
  if (!m_game) return;
  for (const MyTile& tile : m_game->m_tiles) {
    if (!tile.m_answer || tile.m_played) continue;
    int i = KestuUtil::VectorIndex(m_game->m_answers, tile.m_color);
    const std::vector<std::string>& names = m_game->m_pics->m_names;
    // Answers and names run in parallel, so the index of the colour also finds its name. The delay
    // of 176400 seconds is 49 hours, and every call starts it anew.
    if (i >= 0 && i < static_cast<int>(names.size()))
      KestuUtil::ScheduleNotification(ReminderClue, 176400,
                                      KestuUtil::ToUpper(names[static_cast<size_t>(i)]));
    // One clue is enough, so the search ends at the first unplayed answer tile even when it has no
    // name.
    return;
  }
}

bool GameLayer::IsNewerVersion(const std::string& installed, const std::string& server) {
  std::vector<std::string> a = KestuUtil::split(installed, '.');
  std::vector<std::string> b = KestuUtil::split(server, '.');
  // Compares part by part as numbers, not as text: 1.9.2 is older than 1.10.0 because 9 < 10.
  // Missing parts count as 0, so 1.2 and 1.2.0 are equal and the result is false.
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    long x = i < a.size() ? LeadingNumber(a[i]) : 0;
    long y = i < b.size() ? LeadingNumber(b[i]) : 0;
    if (x != y) return x < y;
  }
  return false;
}

void GameLayer::CheckUpdateMessages() {
  engine::log("versions: %s %s", engine::echo(VersionName).c_str(), engine::echo(VersionNameServer).c_str());
  // Versions shorter than five characters, the empty one included, are not compared, so nothing is
  // shown until both values are present.
  if (VersionName.size() < 5 || VersionNameServer.size() < 5 || PromptedNewVersion) return;
  if (!IsNewerVersion(VersionName, VersionNameServer)) return;
  if (!m_common || !m_common->GetDialog()) return;
  m_common->GetDialog()->Show(DialogMessage, "msg_new_version", "msg_new_version_text",
                              "msg_update|msg_cancel", false);
  // Set after the dialog has been shown; the early returns above leave the prompt open for a later
  // puzzle.
  PromptedNewVersion = true;
}

void GameLayer::AnimInterval(float) {
  const float s = MyScaleFull;
  for (size_t i = 0; i < m_wiggle.size(); ++i) {
    MyButton* button = m_wiggle[i].get();
    if (!button) continue;
    const float fi = static_cast<float>(i);
    const float a = 12 + 1.5f * fi;
    // Two sequences run side by side on each button, one for size and one for angle. They end at
    // scale s and angle 0 after less than 2 s, well before the next 12 s tick, so the movements do
    // not add up. The second button starts 0.15 s later and swings a little wider.
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.15f * fi), engine::ScaleTo::create(0.4f, 1.2f * s),
         engine::DelayTime::create(0.3f * fi + 0.7f), engine::ScaleTo::create(0.3f, s)}));
    button->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.15f * fi),
         EaseBounceOut2::create(engine::RotateTo::create(0.2f, a), 0.1f),
         engine::EaseBounceOut::create(engine::RotateTo::create(0.2f * fi + 1.1f, -a)),
         EaseBounceOut2::create(engine::RotateTo::create(0.2f, 0), 0.1f)}));
  }
}

void GameLayer::CheckTimeInterval(float) {
  int left = MyLevel::CheckDaily();
  // Once the next daily is due the timer stops and the whole banner disappears, countdown
  // included.
  if (left < 1) {
    unschedule(kDailyKey);
    if (m_dailyBanner) m_dailyBanner->setVisible(false);
    return;
  }
  if (m_dailyCountdown) m_dailyCountdown->setString(KestuUtil::GetTimeHoursMinsSecs(left));
}

void GameLayer::PostScreenshot() {
  if (!m_game) return;
  PictureShare::PostScreenshot(*m_game, PicNoPlay, m_darkOverlay.get());
}

// --- notifications ---

void GameLayer::OnResume(engine::Ref*) {
  CheckLives();
  // The test covers the time before SetUpOverlays has made the reward layer.
  if (m_crossPromo) m_crossPromo->CheckHintAwards();
}

void GameLayer::OnInstall(engine::Ref*) {
  if (m_crossPromo) m_crossPromo->CheckHintAwards();
}

void GameLayer::hintBalanceChanged(engine::Ref*) {
  // A changed balance closes an open shop, so the player sees the new count on the puzzle screen.
  if (m_common && m_common->GetShop() && m_common->GetShop()->IsShown()) m_common->GetShop()->Hide();
  ShowNoHints();
}

void GameLayer::lifeBalanceChanged(engine::Ref*) {
  if (m_common && m_common->GetShop() && m_common->GetShop()->IsShown()) m_common->GetShop()->Hide();
  ShowNoLives();
  // The out-of-lives panel goes away as soon as there is a life again, whether it was bought or
  // came back with time.
  if (m_noLives && m_noLives->IsShown() && NoLives > 0) m_noLives->Hide();
}

void GameLayer::On_AWS_Upload(engine::Ref* sender) {
  // An object that is not a string, or none at all, is passed on as empty text.
  auto* text = dynamic_cast<engine::StringRef*>(sender);
  PictureShare::On_AWS_Upload(text ? text->getString() : std::string(), m_darkOverlay.get());
}

void GameLayer::ToastFinished(engine::Ref*) {
  // Other toasts end here as well; m_dailyFailed picks out the one that closes a lost daily
  // attempt.
  if (m_dailyFailed) KestuUtil::PrevScene(1);
}
