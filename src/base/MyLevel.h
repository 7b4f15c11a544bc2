// MyLevel: static operations of the game's progression, reminder ids and achievement kinds.
// Declared here, defined per subsystem (each section names its files).
#pragma once
#include <string>
#include <vector>

// Ids of the host's local reminders.
enum ReminderId {
  ReminderLives = 1,        // a life is back
  ReminderDaily = 2,        // the daily challenge is ready
  ReminderWeekly = 3,       // the coming Saturday
  ReminderEarlyPlayer = 4,  // three days after an early player's last visit
  ReminderSpecial = 5,      // the mystery picture
  ReminderClue = 6,         // a colour still missing from the puzzle left unsolved
};

// Kinds of achievement progress reported to the host.
enum AchievementKind {
  AchievementLevel = 1,        // levels reached
  AchievementHintsUsed = 2,    // hints used
  AchievementDailySolved = 3,  // daily challenges solved
  AchievementSpecial = 4,      // mystery pictures solved (the number after the "s")
};

class MyLevel {
 public:
  // --- puzzle catalogue (model/MyPics.cpp) ---
  // Reads "pics.txt" into AllPics and SpecialPics (model/MyPics.h).
  static void GetLevels();
  // The parsing of GetLevels from text, with the date used for the specials' windows (month 1..12).
  // Empties both lists first.
  static void ParseLevels(const std::string& text, int day, int month, int year);

  // --- progression (progress/) ---
  // Levels and picture selection (progress/Levels.cpp).
  static void CheckPicNo();    // settles LevelNo and PicNo at start-up
  static void GetNextPicNo();  // chooses, sets and saves PicNo
  static int GetNextDailyPicNo();
  // The puzzle GetNextDailyPicNo would choose now, without drawing from the game's random source.
  static int PeekNextDailyPicNo();
  static int GetPicNoFromPool(int pool);  // a random unfinished puzzle of that pool, or -1
  static std::string GetFinishedPics();
  static void AddFinishedPic(const std::string& id);
  static std::vector<float> GetLevelBigNo();  // [big level, progress in it 0..0.9]
  static void LevelUp(bool isDaily);
  // Clears the saved state of the puzzle in play ("PicOrder", "PlayedTiles", "NoTimesLettersRemoved").
  static void ClearPuzzleInPlay();
  // Sets PicNoPlay for a new game screen (daily or ordinary) and returns it.
  static std::string ChoosePicNoPlay(bool isDaily);
  // What finishing the puzzle in PicNoPlay pays, read after LevelUp. result: the end-of-level
  // panel's number (2 level up, 4 daily unlocked, 5 daily solved, 6 special solved, 0 none);
  // type "hnt_add" or "hnt_remove" (empty when result is 0).
  struct LevelReward {
    int result = 0;
    std::string title, text, type;
    int amount = 0;
  };
  static LevelReward GetLevelReward(bool wasDaily);

  // Hints and lives (progress/HintsLives.cpp).
  static void GetNoHints();
  static void SetNoHints();
  static void IncrNoHints(int addLetter, int removeLetters);
  static void GetNoLives();
  static void SetNoLives(int lives);
  static void IncrNoLives(int change);
  static int CheckLives(bool reload);  // seconds until the next life, -1 when full
  static void SetStartRegenLivesTime(long t);
  static int GetRegenTimeSeconds();
  static void DidCompleteVideo();
  static void HandleFacebookCallback(const std::string& result);

  // Daily challenge and reminders (progress/Daily.cpp).
  static int CheckDaily();  // seconds until the next daily challenge, -1 when one is available
  static void SetStartDailyTime();
  static int GetDailyTimeSeconds();
  static void CheckNotifications();
};
