// The desktop host: settings in the SQLite store, every other call journalled, phone services simulated.
#pragma once
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/SettingsStore.h"
#include "host/Host.h"

namespace desktop {

// Answers of the simulated services, changed by the automation's "hostconfig".
struct HostConfig {
  std::vector<std::string> installed;  // app ids CheckAppInstalled reports as installed
  bool storage = true;                 // CheckStoragePermission
  bool uploadOk = true;                // AWS_Upload posts its success text, else its failure text
  bool autocomplete = true;            // rewarded video and share report back by themselves
  // Store pages, web addresses and the more-apps page open in the user's browser (a window run
  // without --no-browser); otherwise they are journalled only.
  bool openLinks = false;
  std::string moreAppsPage;  // the promotion list's page; empty when the list is the bundled file
};

struct HostCall {
  std::string call;
  nlohmann::json args;  // always an array
};

// Where the simulated services report, as a phone host's callbacks would.
struct HostCallbackSink {
  std::function<void()> completeRewardedVideo;
  std::function<void(const std::string& result)> facebookCallback;
  std::function<void(const std::string& name, const std::string& text, bool mainThread)> postNotification;
};

class DesktopHost final : public ServingHost {
 public:
  // Virtual seconds after the request at which the simulated services call back.
  static constexpr double kVideoDelay = 0.5;
  static constexpr double kShareDelay = 0.25;
  static constexpr double kUploadDelay = 0.25;
  // How often values the settings file refused are tried again while the game runs.
  static constexpr double kStoreRetryInterval = 1.0;
  // Texts AWS_Upload posts under "AWS_Upload": the success form carries a "^".
  static std::string UploadSuccessText(const std::string& remoteName);
  static constexpr const char* kUploadFailureText = "upload failed";

  DesktopHost(SettingsStore& store, HostCallbackSink sink);

  // Runs the simulated callbacks that are due and now and then writes the settings the file
  // refused; called on the main thread once per frame.
  void advance(double seconds);
  // Callbacks waiting for their time.
  size_t pendingCallbacks() const { return m_pending.size(); }

  // Journal of the calls since the last take, oldest first (settings calls are not in it).
  std::vector<HostCall> takeCalls();

  HostConfig& config() { return m_config; }
  const HostConfig& config() const { return m_config; }
  SettingsStore& store() { return m_store; }

  std::string GetPrefString(const std::string& key, const std::string& def) override;
  int GetPrefInt(const std::string& key, int def) override;
  bool GetPrefBool(const std::string& key, bool def) override;
  void SetPrefString(const std::string& key, const std::string& value) override;
  void SetPrefInt(const std::string& key, int value) override;
  void SetPrefBool(const std::string& key, bool value) override;

 protected:
  // Journals the call (the upload's credentials masked), then answers or simulates it.
  HostValue Serve(const HostRequest& request) override;

 private:
  void openStorePage(const std::string& appId);
  void openMoreAppsPage();
  void recordAchievements(int kind, int count);
  void record(const char* name, nlohmann::json args);
  void simulateRewardedVideo();
  void shareFacebook();
  void upload(const std::string& request);
  void later(double delay, std::function<void()> fn);

  struct Pending {
    double due;
    std::function<void()> fn;
  };

  SettingsStore& m_store;
  HostCallbackSink m_sink;
  HostConfig m_config;
  double m_now = 0.0;
  double m_nextStoreRetry = 0.0;
  std::vector<Pending> m_pending;
  std::vector<HostCall> m_journal;
};

// The best scores and unlocked achievements with their dates, as lines for a terminal.
std::vector<std::string> PlayRecordLines(SettingsStore& store);

}  // namespace desktop
