// The trace lines a player's terminal leaves out unless --verbose is given.
#include "desktop/LogFilter.h"

#include <array>
#include <regex>

namespace desktop {
namespace {

// Lines that are traces whatever follows these beginnings.
constexpr std::array<const char*, 10> kTracePrefixes{{
    "host: ",       // the host journal, one line a call
    "size = ",      // screen metrics
    "loaded ",      // catalogue count
    "get new",      // the player's percentage draw
    "PctUser = ",   //
    "cp1 Pct = ",   // promotion percentages
    "init Level ",  // the puzzle a game screen starts with
    "versions: ",   // installed against store version
    "ShowNoLives",  // the out-of-lives panel opening
    "JNI_OnLoad:",  //
}};

}  // namespace

bool IsTraceLine(const std::string& line) {
  // Failing host steps ("host: ... failed", "host: upload of ...: no such file") stay visible.
  if (line.rfind("host: ", 0) == 0 &&
      (line.find(" failed") != std::string::npos || line.find("no such file") != std::string::npos ||
       line.find(" threw ") != std::string::npos || line.find("not found") != std::string::npos))
    return false;
  for (const char* prefix : kTracePrefixes)
    if (line.rfind(prefix, 0) == 0) return true;
  // A promotion icon that arrived and decoded ("cp1 icon ID W x H"); its failures stay visible.
  static const std::regex iconArrived(R"(^cp1 icon \S+ \d+ x \d+$)");
  return std::regex_match(line, iconArrived);
}

}  // namespace desktop
