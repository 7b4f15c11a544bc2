// SavedKeys: reads and writes of the saved keys through the settings store, the table of rows, and
// the "FinishedPics" operations.
#include "host/SavedKeys.h"

#include <algorithm>

#include "base/KestuUtil.h"
#include "base/Numbers.h"

namespace SavedKeys {

// The overload is chosen by the key's type, so a key is stored as the kind it was declared with.
// Get supplies the key's own default, while Set ignores it. Nothing is cached: each call goes
// through KestuUtil to the store.
std::string Get(const StringKey& key) { return KestuUtil::GetPrefString(key.name, key.def); }
void Set(const StringKey& key, const std::string& value) { KestuUtil::SetPrefString(key.name, value); }
int Get(const IntKey& key) { return KestuUtil::GetPrefInt(key.name, key.def); }
void Set(const IntKey& key, int value) { KestuUtil::SetPrefInt(key.name, value); }
bool Get(const BoolKey& key) { return KestuUtil::GetPrefBool(key.name, key.def); }
void Set(const BoolKey& key, bool value) { KestuUtil::SetPrefBool(key.name, value); }
bool Get(const BoolKeyFamily& family, const std::string& id) {
  // The id is joined to the prefix as it is: SharedFb with "57" reads "shared_fb_57". An id that
  // was never stored gives the family's default.
  return KestuUtil::GetPrefBool(family.prefix + id, family.def);
}
void Set(const BoolKeyFamily& family, const std::string& id, bool value) {
  KestuUtil::SetPrefBool(family.prefix + id, value);
}

const std::vector<Entry>& Table() {
  // Built on the first call and constant afterwards, so the row pointers given out by Find stay
  // valid. Rows are listed by hand: a key added to the header is unknown to Find until it has a
  // row here, with the kind that matches its type.
  static const std::vector<Entry> table = {
      {LevelNo.name, Kind::Int, false, false},
      {PicNo.name, Kind::Int, false, false},
      {FinishedPicsKey.name, Kind::String, false, false},
      {PicOrder.name, Kind::String, false, true},
      {PlayedTiles.name, Kind::String, false, true},
      {NoTimesLettersRemoved.name, Kind::Int, false, true},
      {NoHintsUsed.name, Kind::Int, false, false},
      {NoHints.name, Kind::String, false, false},
      {NoLives.name, Kind::Int, false, false},
      {StartRegenLivesTime.name, Kind::String, false, false},
      {StartDailyTime.name, Kind::String, false, false},
      {NoDailys.name, Kind::Int, false, false},
      {NoDailySolved.name, Kind::Int, false, false},
      {SharedFb.prefix, Kind::Bool, true, false},
      {ScheduledNotif.prefix, Kind::Bool, true, false},
      {PctUser.name, Kind::Int, false, false},
      {AppsShown.name, Kind::String, false, false},
      {AppsClicked.name, Kind::String, false, false},
      {ClickedCrossPromoBadge.name, Kind::Bool, false, false},
      {ClickedMoreGamesBadge.name, Kind::Bool, false, false},
      {EarnedFacebook.name, Kind::Bool, false, false},
      {EarnedRateApp.name, Kind::Bool, false, false},
      {RateApp.name, Kind::String, false, false},
      {NoLaunches.name, Kind::Int, false, false},
      {PlaySfx.name, Kind::Bool, false, false},
      {Notifications.name, Kind::Int, false, false},
      {ColourAssist.name, Kind::Bool, false, false},
  };
  return table;
}

const Entry* Find(std::string_view storedKey) {
  // Exact names are tried over the whole table before any prefix, so the order of the rows cannot
  // let a family take a plain key.
  for (const Entry& e : Table())
    if (!e.family && e.name == storedKey) return &e;
  // "shared_fb_57" matches because its first 10 characters equal the prefix. substr stops at the
  // end of a shorter key, which then simply fails to match.
  for (const Entry& e : Table())
    if (e.family && storedKey.substr(0, e.name.size()) == e.name) return &e;
  return nullptr;
}

}  // namespace SavedKeys

namespace FinishedPics {

std::string Text() { return SavedKeys::Get(SavedKeys::FinishedPicsKey); }

void Append(const std::string& id) {
  // The whole list is read, extended and written back: "7" with id "12" becomes "7,12". Duplicates
  // are not filtered, so appending an id twice lists it twice.
  const std::string list = Text();
  SavedKeys::Set(SavedKeys::FinishedPicsKey, list.empty() ? id : list + "," + id);
}

// Entries split at "," as everywhere in the saved values: a trailing "," adds no entry.
std::vector<int> Numbers() {
  std::vector<int> numbers;
  const std::string list = Text();
  // The view points into list, which therefore has to stay alive and unchanged during the loop.
  std::string_view rest(list);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // For "7,s3,12" the result is 7, 0, 12. In the last entry comma is npos, and substr then takes
    // all that is left.
    numbers.push_back(Numbers::LeadingInt(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return numbers;
}

bool ContainsNumber(int number) {
  const std::vector<int> numbers = Numbers();
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

bool ContainsId(const std::string& specialId) {
  // find("") succeeds at position 0 in any text, so without the first test an empty id would count
  // as finished.
  return !specialId.empty() && Text().find(specialId) != std::string::npos;
}

}  // namespace FinishedPics
