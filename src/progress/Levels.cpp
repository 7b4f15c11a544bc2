// MyLevel, levels and picture selection: the next puzzle, finished puzzles and level-ups.
#include <string_view>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "base/Random48.h"
#include "engine/Log.h"
#include "host/SavedKeys.h"
#include "model/MyPics.h"

namespace {

int CatalogueSize() { return static_cast<int>(AllPics.size()); }

bool IsSpecialId(const std::string& id) { return !id.empty() && id[0] == 's'; }

// finished[n] is 1 when ordinary puzzle n appears in "FinishedPics" (entries read as numbers,
// so a special id counts as 0 and marks nothing).
std::vector<char> FinishedNumbers() {
  const int size = CatalogueSize();
  std::vector<char> finished(static_cast<size_t>(size) + 1, 0);
  for (int n : FinishedPics::Numbers())
    if (n >= 1 && n <= size) finished[size_t(n)] = 1;
  return finished;
}

// A random unfinished puzzle of the pool (a draw modulo the number of candidates), or -1.
int PickFromPool(int pool, const std::vector<char>& finished) {
  const int size = CatalogueSize();
  std::vector<int> candidates;
  for (int n = 1; n <= size; ++n)
    if (AllPics[n - 1]->m_pool == pool && !finished[n]) candidates.push_back(n);
  if (candidates.empty()) return -1;
  return candidates[RandomIndex(static_cast<int>(candidates.size()))];
}

}  // namespace

void MyLevel::CheckPicNo() {
  int savedLevel = SavedKeys::Get(SavedKeys::LevelNo);
  int savedPic = SavedKeys::Get(SavedKeys::PicNo);
  if (savedLevel == -1 && savedPic == -1) {
    LevelNo = 1;
    SavedKeys::Set(SavedKeys::LevelNo, 1);
    GetNextPicNo();
    return;
  }
  LevelNo = savedLevel;
  if (LevelNo < 1) {
    engine::log("bad LevelNo %i, starting again at level 1", savedLevel);
    LevelNo = 1;
    SavedKeys::Set(SavedKeys::LevelNo, 1);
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
  if (PicNo == -1) GetNextPicNo();
}

void MyLevel::GetNextPicNo() {
  const std::vector<char> finished = FinishedNumbers();
  for (int pool = 1; pool <= 4; ++pool) {
    int n = PickFromPool(pool, finished);
    if (n != -1) {
      PicNo = n;
      SavedKeys::Set(SavedKeys::PicNo, PicNo);
      return;
    }
  }
  PicNo = -1;
  SavedKeys::Set(SavedKeys::PicNo, -1);
}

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
  return RandomIndex(CatalogueSize()) + 1;
}

int MyLevel::PeekNextDailyPicNo() {
  const uint64_t saved = Random48::GameState();
  const int n = GetNextDailyPicNo();
  Random48::SetGameState(saved);
  return n;
}

int MyLevel::GetPicNoFromPool(int pool) { return PickFromPool(pool, FinishedNumbers()); }

std::string MyLevel::GetFinishedPics() { return FinishedPics::Text(); }

void MyLevel::AddFinishedPic(const std::string& id) { FinishedPics::Append(id); }

std::vector<float> MyLevel::GetLevelBigNo() {
  const int n = LevelNo - 1;
  const int bigLevel = n / 10 + 1;
  const int inLevel = n % 10;
  return {static_cast<float>(bigLevel), static_cast<float>(inLevel) / 10.0f};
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
    if (!FinishedPics::ContainsId(special) && LevelNo > 200) {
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
    if (PicNo != -1) engine::log("PicNo %i is not in the catalogue, nothing to play", PicNo);
    PicNoPlay = "-1";
  }
  return PicNoPlay;
}

// The writes are ordered so that a process stopped after any of them leaves a state the game goes
// on from: the finished puzzle's own keys are cleared first (the next puzzle never starts with its
// tile order or played tiles), then the puzzle is recorded, then the next puzzle is chosen and last
// the level counted (stopped between those two, the level is one short; never counted twice, and
// no puzzle is counted without being recorded).
void MyLevel::LevelUp(bool isDaily) {
  if (PicNoPlay.empty() || PicNoPlay == "-1") {
    engine::log("LevelUp without a puzzle in play, nothing recorded");
    return;
  }
  if (isDaily && !IsSpecialId(PicNoPlay)) {
    // The daily puzzle was recorded when it started; the keys cleared belong to an ordinary puzzle.
    int solved = Numbers::SaturatingAdd(SavedKeys::Get(SavedKeys::NoDailySolved), 1);
    SavedKeys::Set(SavedKeys::NoDailySolved, solved);
    KestuUtil::SubmitScore("daily_solved", solved);
    KestuUtil::CheckAchievements(AchievementDailySolved, solved);
    ClearPuzzleInPlay();
    return;
  }
  ClearPuzzleInPlay();
  AddFinishedPic(PicNoPlay);
  if (IsSpecialId(PicNoPlay)) {
    KestuUtil::CheckAchievements(AchievementSpecial,
                                 Numbers::LeadingInt(std::string_view(PicNoPlay).substr(1)));
    KestuUtil::AnalyticsRecordEvent("LevelUp_" + PicNoPlay);
    KestuUtil::CancelNotification(ReminderSpecial);
    return;
  }
  KestuUtil::SubmitScore("puzzles_solved", LevelNo);
  KestuUtil::CheckAchievements(AchievementLevel, LevelNo);
  GetNextPicNo();
  LevelNo += 1;
  SavedKeys::Set(SavedKeys::LevelNo, LevelNo);
  KestuUtil::AnalyticsRecordEvent("LevelUp_" + PicNoPlay);
}

void MyLevel::ClearPuzzleInPlay() {
  SavedKeys::Set(SavedKeys::PicOrder, "");
  SavedKeys::Set(SavedKeys::PlayedTiles, "");
  SavedKeys::Set(SavedKeys::NoTimesLettersRemoved, 0);
}

MyLevel::LevelReward MyLevel::GetLevelReward(bool wasDaily) {
  if (wasDaily) return {5, "DAILY CHALLENGE COMPLETE!", "You win 10 free hints!!", "hnt_remove", 10};
  if (IsSpecialId(PicNoPlay))
    return {6, "MYSTERY LEVEL SOLVED!", "You win 30 free hints!!", "hnt_remove", 30};
  if (LevelNo == 11) return {4, "DAILY CHALLENGE UNLOCKED!", "Play to win 10 free hints!!", "hnt_remove", 0};
  if (LevelNo % 10 == 1) {
    // Level groups alternate: 21, 41, 61 ... pay an add-letter hint, 31, 51 ... a remove-letters one.
    bool add = ((LevelNo - 10) / 10) % 2 == 1;
    return {2, "LEVEL UP!", "You have won a free hint!", add ? "hnt_add" : "hnt_remove", 1};
  }
  return {};
}
