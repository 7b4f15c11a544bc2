// SavedKeys: the one table of the keys the game keeps in the host's settings store (name, kind,
// default, which are cleared when a puzzle ends), and the operations on "FinishedPics".
//   int level = SavedKeys::Get(SavedKeys::LevelNo);
//   SavedKeys::Set(SavedKeys::SharedFb, "57", true);   // "shared_fb_57"
//   if (FinishedPics::ContainsId("s3")) ...
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace SavedKeys {

enum class Kind { String, Int, Bool };

struct StringKey {
  const char* name;
  const char* def;
};
struct IntKey {
  const char* name;
  int def;
};
struct BoolKey {
  const char* name;
  bool def;
};
// A family of bool keys: prefix + an id ("shared_fb_" + puzzle id).
struct BoolKeyFamily {
  const char* prefix;
  bool def;
};

// Current level, 1-based; -1 = never started.
inline constexpr IntKey LevelNo{"LevelNo", -1};
// Number of the next ordinary puzzle; -1 = none left.
inline constexpr IntKey PicNo{"PicNo", -1};
// Finished puzzle ids, comma list in the order finished (FinishedPics below).
inline constexpr StringKey FinishedPicsKey{"FinishedPics", ""};
// The puzzle in play: tile order, tiles played, remove-letters hints used; cleared when it ends.
inline constexpr StringKey PicOrder{"PicOrder", ""};
inline constexpr StringKey PlayedTiles{"PlayedTiles", ""};
inline constexpr IntKey NoTimesLettersRemoved{"NoTimesLettersRemoved", 0};
inline constexpr IntKey NoHintsUsed{"no_hints_used", 0};
// Hint stock "add,remove"; "" is replaced by "2,2".
inline constexpr StringKey NoHints{"no_hints", ""};
// Lives in stock; negative is replaced by 3.
inline constexpr IntKey NoLives{"no_lives", -1};
// Clock values "%ld".
inline constexpr StringKey StartRegenLivesTime{"StartRegenLivesTime", ""};
inline constexpr StringKey StartDailyTime{"StartDailyTime", ""};
inline constexpr IntKey NoDailys{"NoDailys", 0};
inline constexpr IntKey NoDailySolved{"no_daily_solved", 0};
inline constexpr BoolKeyFamily SharedFb{"shared_fb_", false};
inline constexpr BoolKeyFamily ScheduledNotif{"scheduled_notif_", false};
inline constexpr IntKey PctUser{"PctUser", -1};
inline constexpr StringKey AppsShown{"AppsShown", ""};
inline constexpr StringKey AppsClicked{"AppsClicked", ""};
inline constexpr BoolKey ClickedCrossPromoBadge{"ClickedCrossPromoBadge", false};
// Written only (the host's more-games list was opened).
inline constexpr BoolKey ClickedMoreGamesBadge{"ClickedMoreGamesBadge", false};
inline constexpr BoolKey EarnedFacebook{"EarnedFacebook", false};
inline constexpr BoolKey EarnedRateApp{"EarnedRateApp", false};
// "" = prompt due; "Ignore" = never; else a clock value.
inline constexpr StringKey RateApp{"RateApp", ""};
inline constexpr IntKey NoLaunches{"no_launches", 0};
inline constexpr BoolKey PlaySfx{"play_sfx", true};
// Reminder mode 0, 1 or 2.
inline constexpr IntKey Notifications{"notifications", 1};
// The colour names on the tiles (off unless the player turns them on).
inline constexpr BoolKey ColourAssist{"colour_assist", false};

std::string Get(const StringKey& key);
void Set(const StringKey& key, const std::string& value);
int Get(const IntKey& key);
void Set(const IntKey& key, int value);
bool Get(const BoolKey& key);
void Set(const BoolKey& key, bool value);
bool Get(const BoolKeyFamily& family, const std::string& id);
void Set(const BoolKeyFamily& family, const std::string& id, bool value);

// One row of the table, for listing and checking what a store holds.
struct Entry {
  std::string_view name;  // the key, or the prefix of a family
  Kind kind;
  bool family;     // name is a prefix
  bool perPuzzle;  // cleared when a puzzle ends
};
const std::vector<Entry>& Table();
// The row a stored key belongs to (exact name, else the family whose prefix it starts with).
const Entry* Find(std::string_view storedKey);

}  // namespace SavedKeys

// "FinishedPics": ordinary puzzles are found by number (entry read as a decimal), special puzzles
// by their id occurring anywhere in the text (so the special ids must not contain one another).
namespace FinishedPics {

std::string Text();
// Appends id ("," + id, or id alone when the list is empty).
void Append(const std::string& id);
// Every entry read as a number (a special id reads as 0).
std::vector<int> Numbers();
bool ContainsNumber(int number);
bool ContainsId(const std::string& specialId);

}  // namespace FinishedPics
