// KestuUtil: the game's static utility class. Declared here, defined per subsystem; each section
// names the file that defines it.
#pragma once
#include <string>
#include <vector>

#include "base/RgbColor.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
class NineSliceSprite;
class LabelBMFont;
class Scene;
enum class TextAlignment;
}  // namespace engine
class MyScaled;

class KestuUtil {
 public:
  // --- application frame (frame/KestuUtil.cpp): start-up, metrics, launch count ---
  static void Init();
  static void GetDimensions();
  static void InitSizes();
  static void IncrNoLaunches();

  // --- scene stack (toolkit/SceneStack.cpp) ---
  // With push, records (the scene's tag, transition) on the stack; then shows the scene.
  static void ChangeScene(engine::Scene* scene, int transition, bool push);
  static void NextScene(engine::Scene* scene, int transition);
  // Steps back n entries (never past the bottom one) and shows a fresh build of the new top.
  static void PrevScene(int n);

  // --- colour model, file reading, splitting, dates (model/KestuUtil.cpp) ---
  // Low 24 bits as 0xRRGGBB; higher bits are ignored.
  static RgbColor ColorFromInt(unsigned int packed);
  // Hexadecimal digits without prefix (ff8800); reading stops at the first other character,
  // so an empty or non-hex text gives black.
  static RgbColor ColorFromString(const std::string& hex);
  static bool CheckColor(RgbColor color, unsigned char r, unsigned char g, unsigned char b);
  // Index of the first equal colour, or -1.
  static int VectorIndex(const std::vector<RgbColor>& list, RgbColor color);
  // Whole asset file as bytes, resolved through the engine's file utilities; empty when unreadable.
  static std::string ReadFile(const std::string& assetPath);
  // Pieces between delimiters: a final delimiter gives no empty last piece, two in a row give an
  // empty piece, an empty text gives none.
  static std::vector<std::string> split(const std::string& text, char delim);
  // Appends the pieces to elems and returns it.
  static std::vector<std::string>& split(const std::string& text, char delim,
                                         std::vector<std::string>& elems);
  // Both ends included, compared as year*10000 + month*100 + day.
  static bool IsDateInRange(int day, int month, int year, int startDay, int startMonth, int startYear,
                            int endDay, int endMonth, int endYear);

  // --- text table and text helpers (toolkit/TextTable.cpp), fonts (toolkit/Fonts.cpp) ---
  static void InitStrings();
  // The text of key, else the key itself; with multiLine every "|" becomes a newline.
  static std::string CheckStrings(const std::string& key, bool multiLine = false);
  static std::string CheckText(const std::string& text);
  static void InitFonts();
  // "fonts/" + name + ".fnt"; "museosans" when name is empty.
  static std::string GetFont(const std::string& name);
  // ASCII only: bytes of multi-byte characters are left alone.
  static std::string ToUpper(const std::string& text);
  static std::string ToLower(const std::string& text);
  // Every occurrence of from replaced by to; the search resumes behind the inserted text.
  static std::string StrReplace(const std::string& text, const std::string& from, const std::string& to);
  static std::string StrFill(char ch, int count);
  static std::string IntToString(int n);
  static std::string StrRemoveOneEnd(const std::string& text);

  // --- picture choice, placement and value helpers (toolkit/KestuUtil.cpp) ---
  // 0.5 for a layout scale at or below 0.5, else 1.
  static float GetScaleAdj(float x);
  // Folder and drawing scale of an interface picture; see toolkit/PictureChoice.h.
  static engine::RefPtr<MyScaled> GetScaled(const std::string& name, float scale);
  // With relative the sprite's scale leaves out the requested scale: 2 for a half-resolution
  // picture, 1 otherwise (for callers that scale a parent).
  static engine::RefPtr<engine::Sprite> GetScaledSprite(const std::string& name, float scale, bool relative);
  // halfOnSmall halves the scale when MyScale <= 0.5.
  static engine::RefPtr<engine::NineSliceSprite> GetScaled9Sprite(const std::string& name, float scale,
                                                                  bool relative, bool halfOnSmall);
  // Screen rectangle measured from the top (y from the top edge down to the top side), for a
  // node anchored at its centre.
  static engine::Rect GetRect(engine::Node* node);
  // For AddRect, both AddText and the tinted AddSpriteWidth, z -1 draws the node at once into the
  // current render target instead of adding it (parent may then be null). Rectangles are measured
  // from the top unless engineCoords is true.
  static engine::RefPtr<engine::Sprite> AddRect(engine::Node* parent, const engine::Rect& rect,
                                                RgbColor color, int z, bool engineCoords);
  // font is a bitmap-font name (GetFont); "" is the default font.
  static engine::RefPtr<engine::LabelBMFont> AddText(engine::Node* parent, const std::string& text,
                                                     const std::string& font, engine::Vec2 position,
                                                     float scale, engine::Vec2 anchor, RgbColor color, int z);
  // A column of lines split at "|", each wrapped at width (unscaled units); an empty piece adds
  // 30 x scale of space. Returns the last label (null when every piece was empty).
  static engine::RefPtr<engine::LabelBMFont> AddText(engine::Node* parent, const std::string& text,
                                                     const std::string& font, engine::Vec2 position,
                                                     float width, float scale, engine::Vec2 anchor,
                                                     engine::TextAlignment alignment, RgbColor color, int z);
  // A column of centred lines (empty pieces too) added to parent; returns the y below the last.
  static float AddTextReturnY(engine::Node* parent, const std::string& text, const std::string& font,
                              engine::Vec2 position, float width, float scale, engine::Vec2 anchor,
                              RgbColor color, int z);
  // Stretchable panel of "gfx/" + name + ".png" (300 x 300, cells of 100) covering rect, measured
  // from the top; border is the corner size in points.
  static void AddNinePatch(engine::Node* parent, const engine::Rect& rect, const std::string& name,
                           RgbColor color, float border, int z);
  // The AddSprite family takes a full path with its folder; no picture choice.
  static engine::RefPtr<engine::Sprite> AddSprite(engine::Node* parent, const std::string& path,
                                                  engine::Vec2 position, float scale, engine::Vec2 anchor,
                                                  int z);
  static engine::RefPtr<engine::Sprite> AddSpriteWidth(engine::Node* parent, const std::string& path,
                                                       engine::Vec2 position, float width,
                                                       engine::Vec2 anchor, int z);
  static engine::RefPtr<engine::Sprite> AddSpriteWidth(engine::Node* parent, const std::string& path,
                                                       engine::Vec2 position, float width,
                                                       engine::Vec2 anchor, RgbColor color, int z);
  // low if value < low, else high if value > high, else value.
  static int Clamp(int value, int low, int high);
  static int EnsureBetween(int value, int low, int high);
  static float EnsureBetween(float value, float low, float high);
  // low <= value <= high.
  static bool IsBetweenInt(int value, int low, int high);
  static bool IsBetween(float value, float low, float high);

  // --- settings store and service wrappers (host/KestuUtil.cpp) ---
  // Each read asks the host again; each write goes to the host at once.
  static std::string GetPrefString(const std::string& key, const std::string& def);
  static int GetPrefInt(const std::string& key, int def);
  static bool GetPrefBool(const std::string& key, bool def);
  static void SetPrefString(const std::string& key, const std::string& value);
  static void SetPrefInt(const std::string& key, int value);
  static void SetPrefBool(const std::string& key, bool value);
  static bool CheckAppInstalled(const std::string& appId);
  static bool CheckStoragePermission();
  static void OpenURL(const std::string& url);
  // Store page of the app id given; this game's own page when link is empty.
  static void GoToStoreLink(const std::string& link);
  static void GoToFacebookLike();
  static void ScheduleNotification(int id, int delaySeconds, const std::string& text);
  static void CancelNotification(int id);
  static void AnalyticsRecordEvent(const std::string& name);
  // Sets "ClickedMoreGamesBadge", then opens the host's more-games list.
  static void MoreGames();
  static void ShowAchievements();
  static void ShowLeaderboard();
  static void CheckAchievements(int kind, int count);
  static void SubmitScore(const std::string& board, int value);
  static void ShareFacebook(const std::string& pictureId);
  static void ShowGPlus();
  static void HideGPlus();
  static void ShowRewardedVideo();
  // "play_sfx", default true.
  static bool GetSFX();
  static void SetSFX(bool on);
  // Reminder mode "notifications" 0..2, default 1.
  static int GetNotifications();
  // 0 -> 1 -> 2 -> 0.
  static void ToggleNotificaitons();
  // Plays "sfx/" + name + ".ogg" once, unless sound effects are off.
  static void PlayEffect(const std::string& name, float pitch = 1.0f);
  // Posts name with a string object holding payload; with onMainThread at the next scheduler tick.
  static void PostNotification(const std::string& name, const std::string& payload, bool onMainThread);
  // Posts "show_toast" with the text for the common layer of the screen on show.
  static void ShowToast(const std::string& text);

  // --- game clock and time texts (progress/KestuUtil.cpp) ---
  // Whole seconds since 1 January 2013 00:00 local time (the epoch y2013).
  static int SecondsSince2013();
  // Local day of the week, 0 = Sunday ... 6 = Saturday.
  static int GetDayOfWeek();
  static std::string GetTimeMinsSecs(long seconds);       // "2:05"
  static std::string GetTimeHoursMinsSecs(long seconds);  // "12h 00m 00s"
  // "0" + value for 1..9 (0..9 when always), else the value alone.
  static std::string AddLeadingZero(long value, bool always);

  // --- level bar (menus/LevelBar.cpp; the game screen and the level list draw it) ---
  // The level bar, width x 180 pixels: background, the fill from 59 px at fill 0 to 59 px before
  // the right edge at fill 1, and with label "Level " + the current level group. Width 1333 uses
  // the level list's picture. Null (logged) without a drawing view.
  static engine::RefPtr<engine::RenderTexture> GetLevelBar(float width, float fill, bool withLabel);

  // --- picture sharing (game/PictureShare.cpp) ---
  // Hands the credentials from "details.txt" to the host on first use, then the upload request
  // (local path, a backquote, remote name).
  static void AWS_Upload(const std::string& request);
  // Forwards the two credential texts to the host's upload client.
  static void AWS_Init(const std::string& first, const std::string& second);
  // XOR with the build's 5-byte key: the same call scrambles and descrambles.
  static std::string encryptDecrypt(const std::string& text);

  // --- dialogs and offer gates (menus/DialogLayer.cpp) ---
  // The result handling shared by every screen's dialog: true when the result belonged to the
  // rating dialog and is fully handled.
  static bool HandleGenericDialog(int clickedNo);
  // Whether the once-only prompt stored under key is due ("" yes, "Ignore" never, else a game
  // clock value after which it is due again once more than 86400 s have passed).
  static bool NeedDisplayMessage(const std::string& key);
  // Whether an offer gated by percentage p is shown to this player: p != 0 and PctUser <= p.
  static bool CheckShow(int percentage);

  // --- cross promotion (promo/CrossPromo.cpp) ---
  // Settles the player's fixed 0..100 draw "PctUser".
  static void CheckPcts();
};
