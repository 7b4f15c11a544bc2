// MyLevel, hints and lives: the stocks, their notifications, regeneration, video and share rewards.
#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "host/SavedKeys.h"

namespace {
void Post(const char* name) { engine::NotificationCenter::instance().postNotification(name); }
}  // namespace

// Loads the saved pair into NoHints, add-letter count first. With no saved text the stock starts
// at 2 and 2 and is written back at once; text holding one number, such as "5", is logged and
// gives 5 and 0.
void MyLevel::GetNoHints() {
  std::string value = SavedKeys::Get(SavedKeys::NoHints);
  bool firstStock = value.empty();
  if (firstStock) value = "2,2";
  std::vector<std::string> entries = KestuUtil::split(value, ',');
  if (entries.size() < 2 || !Numbers::ParseInt(entries[0]) || !Numbers::ParseInt(entries[1]))
    engine::log("no_hints \"%s\" is not two numbers, reading what it holds", engine::echo(value).c_str());
  NoHints.assign(4, 0);
  for (size_t i = 0; i < 2 && i < entries.size(); ++i) NoHints[i] = Numbers::LeadingInt(entries[i]);
  if (firstStock) SetNoHints();
}

void MyLevel::SetNoHints() {
  if (NoHints.size() < 4) NoHints.resize(4, 0);
  if (NoHints[0] < 0) NoHints[0] = 0;
  if (NoHints[1] < 0) NoHints[1] = 0;
  SavedKeys::Set(SavedKeys::NoHints, std::to_string(NoHints[0]) + "," + std::to_string(NoHints[1]));
}

// Negative amounts spend hints. The stock is reloaded first, so the change applies to the saved
// counts, and SetNoHints then floors each at 0: a count of 1 changed by -3 ends as 0.
void MyLevel::IncrNoHints(int addLetter, int removeLetters) {
  GetNoHints();
  NoHints[0] = Numbers::SaturatingAdd(NoHints[0], addLetter);
  NoHints[1] = Numbers::SaturatingAdd(NoHints[1], removeLetters);
  SetNoHints();
  if (addLetter > 0 || removeLetters > 0) KestuUtil::PlayEffect("coin_collect", 1.0f);
  Post("hint_balance_changed");
}

// ---- lives ----

void MyLevel::GetNoLives() {
  int lives = SavedKeys::Get(SavedKeys::NoLives);
  if (lives < 0) {
    SetNoLives(3);
    lives = 3;
  }
  NoLives = lives;
}

void MyLevel::SetNoLives(int lives) {
  // There is no upper limit, so a stock above FullLives is kept. NoLives has to be set before
  // GetRegenTimeSeconds is called below, because the wait depends on it.
  NoLives = lives < 0 ? 0 : lives;
  SavedKeys::Set(SavedKeys::NoLives, NoLives);
  if (NoLives < FullLives) SetStartRegenLivesTime(KestuUtil::SecondsSince2013());
  int delay = 0;
  if (NoLives == 0) {
    int mode = KestuUtil::GetNotifications();
    if (mode == 1)
      delay = GetRegenTimeSeconds();
    else if (mode == 2)
      delay = GetRegenTimeSeconds() + 2 * MaxRegenTime;  // when full again
  }
  if (delay > 0)
    KestuUtil::ScheduleNotification(ReminderLives, delay, "");
  else
    KestuUtil::CancelNotification(ReminderLives);
}

void MyLevel::IncrNoLives(int change) {
  // A zero change must not reach SetNoLives, which would restart the regeneration period of a
  // stock that is not full.
  if (change == 0) return;
  GetNoLives();
  SetNoLives(Numbers::SaturatingAdd(NoLives, change));
  if (change > 5) KestuUtil::PlayEffect("coin_collect", 1.0f);
  Post("life_balance_changed");
}

int MyLevel::CheckLives(bool reload) {
  if (reload) GetNoLives();
  if (NoLives >= FullLives) return -1;
  for (;;) {
    if (NoLives >= FullLives) return -1;
    std::string saved = SavedKeys::Get(SavedKeys::StartRegenLivesTime);
    std::optional<long> start = Numbers::ParseClock(saved);
    if (!start) {
      // Nothing to count from: start a fresh period rather than pay lives for unknown time.
      engine::log("StartRegenLivesTime \"%s\" is not a time, starting the period now",
                  engine::echo(saved).c_str());
      SetStartRegenLivesTime(KestuUtil::SecondsSince2013());
      return GetRegenTimeSeconds();
    }
    // Computed before the life is added, since the length of this period depends on the stock it
    // began with.
    long end = *start + GetRegenTimeSeconds();
    long left = end - KestuUtil::SecondsSince2013();
    if (left > 0) return Numbers::ClampToInt(left);
    int before = NoLives;
    IncrNoLives(1);
    // IncrNoLives reloads the saved stock, so with reload false the count may not rise: 2 in
    // memory and 1 saved gives 2 again. Returning here keeps the loop from running on without
    // progress.
    if (NoLives <= before) {
      engine::log("lives did not rise from %i, stopping the catch-up", before);
      return GetRegenTimeSeconds();
    }
    // SetNoLives has just stamped the period with the current time; putting back the end of the
    // elapsed one keeps the surplus. With a start of 1000, a wait of 900 and a clock of 2500, the
    // next period counts from 1900, so 600 seconds of it have already passed.
    if (NoLives < FullLives) SetStartRegenLivesTime(end);
  }
}

void MyLevel::SetStartRegenLivesTime(long t) {
  SavedKeys::Set(SavedKeys::StartRegenLivesTime, Numbers::FormatClock(t));
}

int MyLevel::GetRegenTimeSeconds() {
  if (NoLives > 0) return MaxRegenTime;
  // The first life of an empty stock comes back sooner for new players.
  if (LevelNo <= 10) return 5;
  if (LevelNo <= 20) return 30;
  if (LevelNo <= 30) return 60;
  return 900;
}

void MyLevel::DidCompleteVideo() {
  KestuUtil::ShowToast("1 extra life earned!");
  IncrNoLives(1);
}

void MyLevel::HandleFacebookCallback(const std::string& result) {
  if (result != "Y") {
    KestuUtil::ShowToast("Facebook share failed.");
    return;
  }
  KestuUtil::ShowToast("Facebook share succeeded!");
  // The reward is remembered under this id, so sharing the same picture again pays no second life.
  const std::string id = SharingPicNo.empty() ? PicNoPlay : SharingPicNo;
  if (!SavedKeys::Get(SavedKeys::SharedFb, id)) {
    IncrNoLives(1);
    SavedKeys::Set(SavedKeys::SharedFb, id, true);
  }
}
