// KestuUtil, host part: the settings store and the service wrappers over the current host.
#include "base/KestuUtil.h"

#include "base/Dev.h"
#include "base/Globals.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/SoundPlayer.h"
#include "host/Host.h"
#include "host/HostSettings.h"
#include "host/NotificationHandler.h"
#include "host/SavedKeys.h"

// Passes the game's requests on to whatever CurrentHost() returns at the moment of the call; no
// host is remembered here. The sound switch, the reminder mode and the more-games flag go through
// SavedKeys, which calls back into the GetPref and SetPref functions below, so they end up in the
// same host store. Sound effects and notifications go to the engine instead, and a notification's
// text is first wrapped in a counted engine object.
std::string FacebookPageURL = "https://www.facebook.com/zentaro.game";

// The default travels with each read. SavedKeys::Get hands over the one declared with its key, so
// defaults are kept there and not here.
std::string KestuUtil::GetPrefString(const std::string& key, const std::string& def) {
  return CurrentHost().GetPrefString(key, def);
}

int KestuUtil::GetPrefInt(const std::string& key, int def) { return CurrentHost().GetPrefInt(key, def); }

bool KestuUtil::GetPrefBool(const std::string& key, bool def) { return CurrentHost().GetPrefBool(key, def); }

void KestuUtil::SetPrefString(const std::string& key, const std::string& value) {
  CurrentHost().SetPrefString(key, value);
}

void KestuUtil::SetPrefInt(const std::string& key, int value) { CurrentHost().SetPrefInt(key, value); }

void KestuUtil::SetPrefBool(const std::string& key, bool value) { CurrentHost().SetPrefBool(key, value); }

bool KestuUtil::CheckAppInstalled(const std::string& appId) { return CurrentHost().CheckAppInstalled(appId); }

bool KestuUtil::CheckStoragePermission() { return CurrentHost().CheckStoragePermission(); }

void KestuUtil::OpenURL(const std::string& url) { CurrentHost().OpenURL(url); }

void KestuUtil::GoToStoreLink(const std::string& link) { CurrentHost().GoToGooglePlayLink(link); }

void KestuUtil::GoToFacebookLike() { OpenURL(FacebookPageURL); }

void KestuUtil::ScheduleNotification(int id, int delaySeconds, const std::string& text) {
  CurrentHost().ScheduleNotification(id, delaySeconds, text);
}

void KestuUtil::CancelNotification(int id) { CurrentHost().CancelNotification(id); }

void KestuUtil::AnalyticsRecordEvent(const std::string& name) { CurrentHost().AnalyticsRecordEvent(name); }

void KestuUtil::MoreGames() {
  // The flag is stored before the host is asked to show its list, so it does not depend on how
  // that request turns out.
  SavedKeys::Set(SavedKeys::ClickedMoreGamesBadge, true);
  CurrentHost().ShowMoreApps();
}

void KestuUtil::ShowAchievements() { CurrentHost().ShowAchievements(); }

void KestuUtil::ShowLeaderboard() { CurrentHost().ShowLeaderboard(); }

void KestuUtil::CheckAchievements(int kind, int count) { CurrentHost().CheckAchievements(kind, count); }

void KestuUtil::SubmitScore(const std::string& board, int value) { CurrentHost().SubmitScore(board, value); }

void KestuUtil::ShareFacebook(const std::string& pictureId) {
  // The host answers later, when the player may be on another puzzle: its life goes to this one.
  SharingPicNo = pictureId;
  CurrentHost().ShareFacebookStatic(pictureId);
}

void KestuUtil::ShowGPlus() { CurrentHost().ShowGPlus(); }

void KestuUtil::HideGPlus() { CurrentHost().HideGPlus(); }

void KestuUtil::ShowRewardedVideo() { CurrentHost().ShowRewardedVideo(); }

// PlaySfx defaults to true, so a store without the key reads as sound on.
bool KestuUtil::GetSFX() { return SavedKeys::Get(SavedKeys::PlaySfx); }

void KestuUtil::SetSFX(bool on) { SavedKeys::Set(SavedKeys::PlaySfx, on); }

int KestuUtil::GetNotifications() { return SavedKeys::Get(SavedKeys::Notifications); }

// Steps the stored mode through 0, 1, 2 and back to 0. With nothing stored the default 1 is read,
// so the first toggle stores 2.
void KestuUtil::ToggleNotificaitons() {
  int mode = GetNotifications();
  // A stored value outside 0..2 also restarts the cycle at 0.
  mode = mode >= 0 && mode < 2 ? mode + 1 : 0;
  SavedKeys::Set(SavedKeys::Notifications, mode);
}

void KestuUtil::PlayEffect(const std::string& name, float pitch) {
  // The setting is read from the store for each effect, so SetSFX applies from the next one
  // without any cached state to refresh.
  if (!GetSFX() || DevSoundOff) return;
  std::string path = engine::FileUtils::instance().fullPathForFilename("sfx/" + name + ".ogg");
  // An empty path means there is nothing to play, and the request is dropped without a sound or a
  // log line here.
  if (path.empty()) return;
  engine::SoundPlayer::instance().playEffect(path, false, pitch, 0.0f, 1.0f);
}

// Both branches post the same wrapped text and differ in thread and lifetime. The queued one
// shares the reference with a handler that keeps the text until it has run.
void KestuUtil::PostNotification(const std::string& name, const std::string& payload, bool onMainThread) {
  engine::RefPtr<engine::StringRef> text = engine::StringRef::create(payload);
  if (onMainThread) {
    NotificationHandler::postNotificationOnMainThread(name, text);
  } else {
    // Posted from the calling thread. The centre gets a bare pointer, and the local reference is
    // released when this function returns.
    engine::NotificationCenter::instance().postNotification(name, text.get());
  }
}

void KestuUtil::ShowToast(const std::string& text) {
  engine::RefPtr<engine::StringRef> object = engine::StringRef::create(text);
  engine::NotificationCenter::instance().postNotification("show_toast", object.get());
}
