// MyLevel's progression: next puzzle and level-ups, hint and life stocks, the daily timer, reminders.
#include "progress/MyLevel.h"

#include <climits>
#include <string_view>

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "frame/Globals.h"
#include "frame/KestuUtil.h"
#include "frame/Random48.h"
#include "model/MyPics.h"
#include "progress/ProgressGlobals.h"
#include "progress/SavedValues.h"

namespace {

constexpr int kReminderLives = 1;
constexpr int kReminderDaily = 2;
constexpr int kReminderEarlyPlayer = 4;
constexpr int kReminderSpecial = 5;
constexpr int kEarlyPlayerDelay = 259200;  // 3 days

// Returned as a signed int so that comparisons with LevelNo and PicNo also work when those are -1.
int CatalogueSize() { return static_cast<int>(AllPics.size()); }

bool IsSpecialId(const std::string& id) { return !id.empty() && id[0] == 's'; }

// Adds in a wider type and clamps, so a stock at INT_MAX stays there when raised instead of
// wrapping to a negative count.
int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// A count of seconds left as an int; a corrupt stored start can put it beyond the int range.
int SecondsLeft(long left) { return left > INT_MAX ? INT_MAX : static_cast<int>(left); }

void Post(const char* name) { engine::NotificationCenter::getInstance().postNotification(name); }

// finished[n] is 1 when ordinary puzzle n appears in "FinishedPics" (entries read as numbers,
// so a special id counts as 0 and marks nothing).
std::vector<char> FinishedNumbers() {
  const int size = CatalogueSize();
  // One extra slot lets puzzle numbers, which start at 1, index the vector directly; slot 0 stays
  // unused.
  std::vector<char> finished(static_cast<size_t>(size) + 1, 0);
  const std::string list = MyLevel::GetFinishedPics();
  // The view points into list, which therefore has to live until the loop ends.
  std::string_view rest(list);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    int n = progress::LeadingInt(rest.substr(0, comma));
    // Numbers outside the catalogue are skipped, and a repeated number just sets the same flag
    // again. With at least 7 puzzles, "3,s2,7,3" marks 3 and 7.
    if (n >= 1 && n <= size) finished[n] = 1;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return finished;
}

// A random unfinished puzzle of the pool (a draw modulo the number of candidates), or -1.
int PickFromPool(int pool, const std::vector<char>& finished) {
  const int size = CatalogueSize();
  std::vector<int> candidates;
  for (int n = 1; n <= size; ++n)
    if (AllPics[n - 1]->m_pool == pool && !finished[n]) candidates.push_back(n);
  // Checked before the draw, because a draw among zero candidates has no valid index.
  if (candidates.empty()) return -1;
  return candidates[RandomIndex(static_cast<int>(candidates.size()))];
}

}  // namespace

// ---- levels and picture selection ----

void MyLevel::CheckPicNo() {
  int savedLevel = KestuUtil::GetPrefInt("LevelNo", -1);
  int savedPic = KestuUtil::GetPrefInt("PicNo", -1);
  // Only when both values are absent is this a first start. A missing level beside a saved picture
  // falls through to the repair below, which resets the level but keeps a valid picture.
  if (savedLevel == -1 && savedPic == -1) {
    LevelNo = 1;
    KestuUtil::SetPrefInt("LevelNo", 1);
    GetNextPicNo();
    return;
  }
  LevelNo = savedLevel;
  if (LevelNo < 1) {
    engine::log("bad LevelNo %i, starting again at level 1", savedLevel);
    LevelNo = 1;
    KestuUtil::SetPrefInt("LevelNo", 1);
  }
  if (LevelNo > CatalogueSize() + 1) {
    // Kept: the level may come from a larger catalogue; the all-done screen is shown meanwhile.
    engine::log("LevelNo %i is past the catalogue of %i puzzles", LevelNo, CatalogueSize());
  }
  PicNo = savedPic;
  if (PicNo != -1 && (PicNo < 1 || PicNo > CatalogueSize())) {
    engine::log("PicNo %i is not in the catalogue of %i, choosing again", savedPic, CatalogueSize());
    PicNo = -1;
  }
  // Covers both a rejected number and a saved -1. Since GetNextPicNo saves -1 once everything is
  // finished, each start searches again and finds puzzles added to the catalogue since.
  if (PicNo == -1) GetNextPicNo();
}

// Pools are used up in ascending order: a puzzle of pool 2 is drawn only when pool 1 has no
// unfinished one left. Puzzles with a pool outside 1..4 are not chosen here.
void MyLevel::GetNextPicNo() {
  const std::vector<char> finished = FinishedNumbers();
  for (int pool = 1; pool <= 4; ++pool) {
    int n = PickFromPool(pool, finished);
    if (n != -1) {
      PicNo = n;
      KestuUtil::SetPrefInt("PicNo", PicNo);
      return;
    }
  }
  PicNo = -1;
  KestuUtil::SetPrefInt("PicNo", -1);
}

// Searches the pools in the opposite order to GetNextPicNo, from 4 down to 1, and leaves PicNo and
// its saved value alone. The caller receives the number and decides what to record.
int MyLevel::GetNextDailyPicNo() {
  const std::vector<char> finished = FinishedNumbers();
  for (int pool = 4; pool >= 1; --pool) {
    int n = PickFromPool(pool, finished);
    if (n != -1) return n;
  }
  if (CatalogueSize() == 0) {
    engine::log("no puzzle for the daily challenge: the catalogue is empty");
    return -1;
  }
  // With every pool exhausted, a finished puzzle may be repeated. The index counts from 0 and
  // puzzle numbers from 1, hence the added 1.
  return RandomIndex(CatalogueSize()) + 1;
}

// The pool is not range-checked; one that no puzzle belongs to simply gives -1.
int MyLevel::GetPicNoFromPool(int pool) { return PickFromPool(pool, FinishedNumbers()); }

std::string MyLevel::GetFinishedPics() { return KestuUtil::GetPrefString("FinishedPics", ""); }

// Appends without looking for duplicates, which a repeated daily puzzle can produce; readers of
// the list have to accept them.
void MyLevel::AddFinishedPic(const std::string& id) {
  std::string list = GetFinishedPics();
  KestuUtil::SetPrefString("FinishedPics", list.empty() ? id : list + "," + id);
}

// Levels are grouped in tens counted from level 1: level 10 gives 1 and 0.9, level 11 gives 2 and
// 0.0.
std::vector<float> MyLevel::GetLevelBigNo() {
  int n = LevelNo - 1;
  return {static_cast<float>(n / 10 + 1), static_cast<float>(n % 10) / 10.0f};
}

std::string MyLevel::ChoosePicNoPlay(bool isDaily) {
  if (isDaily) {
    int n = GetNextDailyPicNo();
    if (n < 1) {
      PicNoPlay = "-1";
      return PicNoPlay;
    }
    PicNoPlay = std::to_string(n);
    AddFinishedPic(PicNoPlay);  // a daily puzzle counts as finished once started
    return PicNoPlay;
  }
  if (!SpecialPics.empty()) {
    const std::string& special = SpecialPics.front()->m_id;
    if (GetFinishedPics().find(special) == std::string::npos && LevelNo > 200) {
      // The divisor is 2 to the power 31, which scales a draw in the range of lrand48 to a
      // fraction below 1. Above level 200 the special is therefore taken about 15 times in 100,
      // and without regard to the draw once the level is past the end of the catalogue.
      double r = static_cast<double>(do_lrand48()) / 2147483648.0;
      if (r <= 0.15 || LevelNo > CatalogueSize()) {
        PicNoPlay = special;
        return PicNoPlay;
      }
    }
  }
  if (LevelNo > CatalogueSize()) {
    PicNoPlay = "-1";
  } else if (PicNo >= 1 && PicNo <= CatalogueSize()) {
    PicNoPlay = std::to_string(PicNo);
  } else {
    // A PicNo of -1 is the normal sign that no puzzle is left, so only other bad values are
    // logged.
    if (PicNo != -1) engine::log("PicNo %i is not in the catalogue, nothing to play", PicNo);
    PicNoPlay = "-1";
  }
  return PicNoPlay;
}

// Works on PicNoPlay, so ChoosePicNoPlay has to run first. Only an ordinary puzzle advances
// LevelNo and PicNo; a special or daily one leaves the main progression where it was. All three
// kinds then clear the saved state of the puzzle in play.
void MyLevel::LevelUp(bool isDaily) {
  if (PicNoPlay.empty() || PicNoPlay == "-1") {
    engine::log("LevelUp without a puzzle in play, nothing recorded");
    return;
  }
  if (IsSpecialId(PicNoPlay)) {
    AddFinishedPic(PicNoPlay);
    // The id's leading 's' is dropped to get its number, so "s12" reports 12.
    KestuUtil::CheckAchievements(4, progress::LeadingInt(std::string_view(PicNoPlay).substr(1)));
    KestuUtil::AnalyticsRecordEvent("LevelUp_" + PicNoPlay);
    KestuUtil::CancelNotification(kReminderSpecial);
  } else if (isDaily) {
    // The puzzle is not added to the finished list here because ChoosePicNoPlay did that when it
    // started.
    int solved = SaturatingAdd(KestuUtil::GetPrefInt("no_daily_solved", 0), 1);
    KestuUtil::SetPrefInt("no_daily_solved", solved);
    KestuUtil::SubmitScore("daily_solved", solved);
    KestuUtil::CheckAchievements(3, solved);
  } else {
    // Has to come before GetNextPicNo, which reads the finished list and could otherwise draw the
    // puzzle just solved.
    AddFinishedPic(PicNoPlay);
    KestuUtil::SubmitScore("puzzles_solved", LevelNo);
    // The score and achievement use the level just completed, so they come before the increment:
    // solving level 10 reports 10 and then moves to 11.
    KestuUtil::CheckAchievements(1, LevelNo);
    LevelNo += 1;
    KestuUtil::SetPrefInt("LevelNo", LevelNo);
    GetNextPicNo();
    // GetNextPicNo changes PicNo but not PicNoPlay, so the event still names the solved puzzle.
    KestuUtil::AnalyticsRecordEvent("LevelUp_" + PicNoPlay);
  }
  KestuUtil::SetPrefString("PicOrder", "");
  KestuUtil::SetPrefString("PlayedTiles", "");
  KestuUtil::SetPrefInt("NoTimesLettersRemoved", 0);
}

MyLevel::LevelReward MyLevel::GetLevelReward(bool wasDaily) {
  if (wasDaily) return {5, "DAILY CHALLENGE COMPLETE!", "You win 10 free hints!!", "hnt_remove", 10};
  if (IsSpecialId(PicNoPlay)) return {6, "MYSTERY LEVEL SOLVED!", "You win 30 free hints!!", "hnt_remove", 30};
  // Tested before the general rule because 11 also leaves remainder 1. The amount is 0, since this
  // panel only announces the daily challenge. LevelNo has already been raised, so 11 means level
  // 10 was just solved.
  if (LevelNo == 11) return {4, "DAILY CHALLENGE UNLOCKED!", "Play to win 10 free hints!!", "hnt_remove", 0};
  if (LevelNo % 10 == 1) {
    // Level groups alternate: 21, 41, 61 ... pay an add-letter hint, 31, 51 ... a remove-letters one.
    bool add = ((LevelNo - 10) / 10) % 2 == 1;
    return {2, "LEVEL UP!", "You have won a free hint!", add ? "hnt_add" : "hnt_remove", 1};
  }
  return {};
}

// ---- hints ----

void MyLevel::GetNoHints() {
  std::string value = KestuUtil::GetPrefString("no_hints", "");
  bool firstStock = value.empty();
  if (firstStock) value = "2,2";
  std::vector<std::string> entries = KestuUtil::split(value, ',');
  if (entries.size() < 2 || !progress::ParseInt(entries[0]) || !progress::ParseInt(entries[1]))
    engine::log("no_hints \"%s\" is not two numbers, reading what it holds", value.c_str());
  // NoHints is kept at four entries, but only the first two are saved; the others return to 0 on
  // each load.
  NoHints.assign(4, 0);
  for (size_t i = 0; i < 2 && i < entries.size(); ++i) NoHints[i] = progress::LeadingInt(entries[i]);
  if (firstStock) SetNoHints();
}

// Also repairs the in-memory stock before saving: it grows to four entries if shorter, and
// negative counts become 0.
void MyLevel::SetNoHints() {
  if (NoHints.size() < 4) NoHints.resize(4, 0);
  if (NoHints[0] < 0) NoHints[0] = 0;
  if (NoHints[1] < 0) NoHints[1] = 0;
  KestuUtil::SetPrefString("no_hints", std::to_string(NoHints[0]) + "," + std::to_string(NoHints[1]));
}

void MyLevel::IncrNoHints(int addLetter, int removeLetters) {
  GetNoHints();
  NoHints[0] = SaturatingAdd(NoHints[0], addLetter);
  NoHints[1] = SaturatingAdd(NoHints[1], removeLetters);
  SetNoHints();
  if (addLetter > 0 || removeLetters > 0) KestuUtil::PlayEffect("coin_collect", 1.0f);
  Post("hint_balance_changed");
}

// ---- lives ----

void MyLevel::GetNoLives() {
  int lives = KestuUtil::GetPrefInt("no_lives", -1);
  // A negative count, including the default for a missing key, means no stock yet. Storing 3
  // through SetNoLives also settles the regeneration start and the reminder.
  if (lives < 0) {
    SetNoLives(3);
    lives = 3;
  }
  NoLives = lives;
}

void MyLevel::SetNoLives(int lives) {
  NoLives = lives < 0 ? 0 : lives;
  KestuUtil::SetPrefInt("no_lives", NoLives);
  if (NoLives < FullLives) SetStartRegenLivesTime(KestuUtil::SecondsSince2013());
  int delay = 0;
  // A reminder is scheduled only for an empty stock and only in modes 1 and 2. In other cases
  // delay stays 0 and any pending reminder is cancelled.
  if (NoLives == 0) {
    int mode = KestuUtil::GetNotifications();
    if (mode == 1) delay = GetRegenTimeSeconds();
    else if (mode == 2) delay = GetRegenTimeSeconds() + 2 * MaxRegenTime;  // when full again
  }
  if (delay > 0) KestuUtil::ScheduleNotification(kReminderLives, delay, "");
  else KestuUtil::CancelNotification(kReminderLives);
}

void MyLevel::IncrNoLives(int change) {
  if (change == 0) return;
  GetNoLives();
  SetNoLives(SaturatingAdd(NoLives, change));
  // Gains of up to 5, such as a single regenerated life, stay silent, but the balance notification
  // is still posted.
  if (change > 5) KestuUtil::PlayEffect("coin_collect", 1.0f);
  Post("life_balance_changed");
}

// Pays out the lives earned since the last check, one period per pass, and returns once a period
// is still running or the stock is full. With reload false it starts from the NoLives already in
// memory.
int MyLevel::CheckLives(bool reload) {
  if (reload) GetNoLives();
  if (NoLives >= FullLives) return -1;
  for (;;) {
    if (NoLives >= FullLives) return -1;
    std::string saved = KestuUtil::GetPrefString("StartRegenLivesTime", "");
    std::optional<long> start = progress::ParseClock(saved);
    if (!start) {
      // Nothing to count from: start a fresh period rather than pay lives for unknown time.
      engine::log("StartRegenLivesTime \"%s\" is not a time, starting the period now", saved.c_str());
      SetStartRegenLivesTime(KestuUtil::SecondsSince2013());
      return GetRegenTimeSeconds();
    }
    long end = *start + GetRegenTimeSeconds();
    long left = end - KestuUtil::SecondsSince2013();
    if (left > 0) return SecondsLeft(left);
    int before = NoLives;
    IncrNoLives(1);
    if (NoLives <= before) {
      engine::log("lives did not rise from %i, stopping the catch-up", before);
      return GetRegenTimeSeconds();
    }
    // Replaces the current time stamped by SetNoLives, so that time beyond the finished period
    // counts towards the next life. Without it, a long absence would pay only one life.
    if (NoLives < FullLives) SetStartRegenLivesTime(end);
  }
}

void MyLevel::SetStartRegenLivesTime(long t) {
  KestuUtil::SetPrefString("StartRegenLivesTime", progress::FormatClock(t));
}

// The result depends on NoLives at the moment of the call. With an empty stock, level 10 waits 5
// seconds, level 11 waits 30 and level 31 waits 900.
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
  // The flag is kept per puzzle, so each one pays a life for its first successful share only.
  const std::string key = "shared_fb_" + PicNoPlay;
  if (!KestuUtil::GetPrefBool(key, false)) {
    IncrNoLives(1);
    KestuUtil::SetPrefBool(key, true);
  }
}

// ---- daily challenge and reminders ----

int MyLevel::CheckDaily() {
  std::string saved = KestuUtil::GetPrefString("StartDailyTime", "");
  if (saved.empty() || DevDailyAlwaysAllow) return -1;
  std::optional<long> start = progress::ParseClock(saved);
  if (!start) {
    engine::log("StartDailyTime \"%s\" is not a time, the daily challenge is open", saved.c_str());
    return -1;
  }
  // The wait is worked out afresh from the saved count of challenges, the same figure
  // SetStartDailyTime gives the reminder, so both expire together.
  long left = (*start + GetDailyTimeSeconds()) - KestuUtil::SecondsSince2013();
  return left > 0 ? SecondsLeft(left) : -1;
}

// The count is raised before the wait is read, so the first challenge is followed by 12 h, the
// second by 16 h, the third by 20 h and the fourth and every later one by 24 h.
void MyLevel::SetStartDailyTime() {
  int started = KestuUtil::GetPrefInt("NoDailys", 0);
  // The count stops at 4, which is enough to select the longest wait.
  if (started <= 3) KestuUtil::SetPrefInt("NoDailys", started + 1);
  KestuUtil::CancelNotification(kReminderDaily);
  KestuUtil::ScheduleNotification(kReminderDaily, GetDailyTimeSeconds(), "");
  KestuUtil::SetPrefString("StartDailyTime", progress::FormatClock(KestuUtil::SecondsSince2013()));
}

int MyLevel::GetDailyTimeSeconds() {
  // With DevDailyShortWait set, the hour figures count as seconds, so the first wait lasts 12
  // seconds.
  int unit = DevDailyShortWait ? 1 : 3600;
  int started = KestuUtil::GetPrefInt("NoDailys", 0);
  int hours = 24;
  if (started <= 1) hours = 12;
  else if (started == 2) hours = 16;
  else if (started == 3) hours = 20;
  return unit * hours;
}

void MyLevel::CheckNotifications() {
  // Cancelling first makes each call restart the three-day wait, and past level 10 it leaves no
  // such reminder pending.
  KestuUtil::CancelNotification(kReminderEarlyPlayer);
  if (LevelNo <= 10) KestuUtil::ScheduleNotification(kReminderEarlyPlayer, kEarlyPlayerDelay, "");
}
