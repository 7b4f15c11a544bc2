// CrossPromo: the promotion list of the maker's other games, the reward dialog layer and install rewards.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/NineSliceSprite.h"
#include "engine/Texture.h"

namespace engine {
class HttpClient;
}
class MyButton;

// The player's fixed draw 0..100 for percentage-gated offers (mirrors "PctUser").
extern int PctUser;
// Fields 6, 7 and 8 of this game's own line of the list; 0 (offer hidden) until it arrives.
extern int PctFacebook, PctStore, PctCrossPromo;

// One promoted game: the six fields of its line, and its icon once downloaded.
class MyApp {
 public:
  std::string m_id;       // field 0: icon file name, key in "AppsShown" and "AppsClicked"
  std::string m_text1;    // field 1
  std::string m_text2;    // field 2
  std::string m_storeId;  // field 3: tested for installation, opened in the store
  std::string m_text4;    // field 4
  std::string m_text5;    // field 5
  engine::RefPtr<engine::Texture> m_icon;
  bool m_loaded = false;
};

extern std::string StrAllApps;                        // the last list text received
extern std::vector<MyApp> AllApps;                    // games still worth promoting, list order
extern std::map<std::string, std::string> AppLookup;  // every line's id -> store id
extern int NextAppNo;                                 // index in AllApps to promote next, -1 when empty

class CrossPromo : public engine::Layer {
 public:
  // The owner's callback when a reward dialog closes: sender this layer, data points at 0.
  using Callback = std::function<void(engine::Ref* sender, int* data)>;

  // --- the promotion list (static) ---
  // Starts the list request, once per process; the list arrives later on the main thread.
  static void GetCrossPromo();
  // Rebuilds AllApps (and AppLookup, the version name, the percentages) from StrAllApps.
  static void GetValidApps();
  static void GetNextAppNo();
  // Starts the icon request of AllApps[index].
  static void LoadAppIcon(int index);
  static bool HasEarnedForApp(const std::string& id);
  // Records "C" (clicked) or "E" (earned) for id in "AppsClicked".
  static void FlagAppClickedOrEarned(const std::string& id, bool clicked);
  // Records the click and opens the game's store page.
  static void LaunchApp(const MyApp& app);

  // An id that is safe as a saved-value key and a file name: not empty, no ",", "=", "|", "/",
  // "\\", "..", nor control characters.
  static bool IsSafeId(const std::string& id);

  // Build settings: the list address (default: the bundled list in the asset folder) and the
  // icon base (default: the folder of the list address). The desktop sets them from --promo-url.
  static void SetListUrl(const std::string& url);
  static std::string ListUrl();
  static void SetIconBaseUrl(const std::string& url);
  static std::string IconBaseUrl();
  // The client the requests go through (default: the engine's process-wide one); nullptr restores it.
  static void SetHttpClient(engine::HttpClient* client);
  // Forgets the list, the fetch-once mark and the settings (for tests).
  static void ResetList();

  // --- the reward dialog layer ---
  static engine::RefPtr<CrossPromo> create(engine::Ref* owner, Callback callback);
  CrossPromo(engine::Ref* owner, Callback callback);
  ~CrossPromo() override;
  const char* className() const override { return "CrossPromo"; }

  // Shows the reward dialog and credits the reward at once. type: "hnt_add", "hnt_remove" or
  // "hnt_lives".
  void HintAwarded(const std::string& title, const std::string& text, const std::string& type, int amount);
  // Closes the dialog when control is its "CONTINUE" button.
  void menuCallback(engine::Ref* control);
  // Removes every child; the layer stays for the next dialog.
  void HideAll();
  // Runs the install check once, 1.2 s later.
  void CheckHintAwards();
  // The install check: pays 3 lives for each promoted game opened from the game and now installed.
  void CheckInstalls();

  // The frame and the "CONTINUE" button of the dialog on top, if any.
  engine::NineSliceSprite* Frame() const { return m_frame.get(); }
  MyButton* ContinueButton() const { return m_button.get(); }

  // Before the screens' buttons (-1), after the overlay sheets of the shop and the dialog.
  static constexpr int kButtonPriority = -5;

 private:
  Callback m_callback;
  engine::RefPtr<engine::NineSliceSprite> m_frame;
  engine::RefPtr<MyButton> m_button;
  std::vector<engine::RefPtr<MyButton>> m_buttons;  // one per dialog on show, oldest first
  bool m_closing = false;                           // from a "CONTINUE" until HideAll

  // The title, text, icon and button of one dialog, inside its content node; W is the frame width.
  void AddRewardContent(engine::Node* content, float frameWidth, const std::string& title,
                        const std::string& text, const std::string& icon);
};

namespace PromoState {
// Forgets the promotion list and its settings, the player's draw and the client set for requests.
void Reset();
}  // namespace PromoState
