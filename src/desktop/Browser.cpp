// Opening web addresses in the user's browser: checked addresses, xdg-open started without a shell.
#include "desktop/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace desktop {
namespace {

// The store's web page for an app id; the id is appended after the query's "=".
constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool IsBrowsableAddress(const std::string& address) {
  size_t hostStart = 0;
  if (StartsWith(address, "https://"))
    hostStart = 8;
  else if (StartsWith(address, "http://"))
    hostStart = 7;
  else
    return false;
  if (address.size() <= hostStart || address.size() > 2048) return false;
  if (address[hostStart] == '/' || address[hostStart] == '-') return false;
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

std::string StorePageAddress(const std::string& appId) {
  if (appId.empty() || appId.size() > 200) return {};
  for (unsigned char c : appId)
    if (!std::isalnum(c) && c != '.' && c != '_') return {};
  return kStorePagePrefix + appId;
}

bool OpenInBrowser(const std::string& address) {
  if (!IsBrowsableAddress(address)) {
    engine::log("browser: not opening %.200s (not an http or https address)", address.c_str());
    return false;
  }
  if (!OnPath("xdg-open")) {
    engine::log("browser: xdg-open not found (Debian package xdg-utils); the address was %s",
                address.c_str());
    return false;
  }
  // Two forks, so the browser's launcher is nobody's child here and needs no reaping; only
  // async-signal-safe calls between fork and exec.
  pid_t child = fork();
  if (child < 0) {
    engine::log("browser: cannot start xdg-open");
    return false;
  }
  if (child == 0) {
    if (fork() != 0) _exit(0);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    setsid();
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  engine::log("browser: opening %s", address.c_str());
  return true;
}

}  // namespace desktop
