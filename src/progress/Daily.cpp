// MyLevel, daily challenge and reminders: the daily timer and the early-player reminder.
#include "base/Dev.h"
#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "engine/Log.h"
#include "host/SavedKeys.h"

namespace {
constexpr int kEarlyPlayerDelay = 259200;  // 3 days
}  // namespace

int MyLevel::CheckDaily() {
  std::string saved = SavedKeys::Get(SavedKeys::StartDailyTime);
  if (saved.empty() || DevDailyAlwaysAllow) return -1;
  std::optional<long> start = Numbers::ParseClock(saved);
  if (!start) {
    engine::log("StartDailyTime \"%s\" is not a time, the daily challenge is open",
                engine::echo(saved).c_str());
    return -1;
  }
  long left = (*start + GetDailyTimeSeconds()) - KestuUtil::SecondsSince2013();
  return left > 0 ? Numbers::ClampToInt(left) : -1;
}

// The count is raised before the wait is read, so the first challenge is followed by 12 h, the
// second by 16 h, the third by 20 h and the fourth and every later one by 24 h.
void MyLevel::SetStartDailyTime() {
  int started = SavedKeys::Get(SavedKeys::NoDailys);
  if (started <= 3) SavedKeys::Set(SavedKeys::NoDailys, started + 1);
  KestuUtil::CancelNotification(ReminderDaily);
  KestuUtil::ScheduleNotification(ReminderDaily, GetDailyTimeSeconds(), "");
  SavedKeys::Set(SavedKeys::StartDailyTime, Numbers::FormatClock(KestuUtil::SecondsSince2013()));
}

int MyLevel::GetDailyTimeSeconds() {
  int unit = DevDailyShortWait ? 1 : 3600;
  int started = SavedKeys::Get(SavedKeys::NoDailys);
  int hours = 24;
  if (started <= 1)
    hours = 12;
  else if (started == 2)
    hours = 16;
  else if (started == 3)
    hours = 20;
  return unit * hours;
}

void MyLevel::CheckNotifications() {
  KestuUtil::CancelNotification(ReminderEarlyPlayer);
  if (LevelNo <= 10) KestuUtil::ScheduleNotification(ReminderEarlyPlayer, kEarlyPlayerDelay, "");
}
