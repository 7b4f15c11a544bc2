// MyLevel: static operations of the game's progression. Declared here, defined per subsystem.
#pragma once
#include <string>
#include <vector>

class MyLevel {
 public:
  // --- puzzle catalogue (model/) ---
  // Reads "pics.txt" into AllPics and SpecialPics (model/MyPics.h).
  static void GetLevels();
  // The parsing of GetLevels from text, with the date used for the specials' windows (month 1..12).
  // Empties both lists first.
  static void ParseLevels(const std::string& text, int day, int month, int year);

  // --- progression: levels, pictures, hints, lives, daily challenge (progress/) ---
  // Levels and picture selection.
  static void CheckPicNo();             // settles LevelNo and PicNo at start-up
  static void GetNextPicNo();           // chooses, sets and saves PicNo
  static int GetNextDailyPicNo();
  static int GetPicNoFromPool(int pool);  // a random unfinished puzzle of that pool, or -1
  static std::string GetFinishedPics();
  static void AddFinishedPic(const std::string& id);
  static std::vector<float> GetLevelBigNo();  // [big level, progress in it 0..0.9]
  static void LevelUp(bool isDaily);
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

  // Hints and lives.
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

  // Daily challenge and reminders.
  static int CheckDaily();  // seconds until the next daily challenge, -1 when one is available
  static void SetStartDailyTime();
  static int GetDailyTimeSeconds();
  static void CheckNotifications();
};
