// Command-line options of the zentaro executable.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The latest wall clock the game is given: 9999-12-31 23:59:59 UTC, in unix seconds.
constexpr double kLatestClockSeconds = 253402300799.0;

struct Options {
  std::string assets;         // asset folder
  std::string store;          // settings database, ":memory:" for one that is not kept
  int width = 0, height = 0;  // 0: the mode's default
  float deviceSize = 5.0f;
  float density = 1.0f;
  std::string versionName;
  std::string mainFolder;  // empty: beside the store
  std::optional<long> seed;
  std::optional<double> clock;  // unix seconds, 0 to kLatestClockSeconds
  std::string promoUrl;         // empty: the bundled list
  bool headless = false;
  bool automation = false;
  bool demo = false;
  std::string out = "demo-out";  // demo screenshots
  double demoSeconds = 6.0;
  bool help = false;
  bool verbose = false;       // the host journal and the game's trace lines on the terminal too
  bool noBrowser = false;     // links are journalled only, even in a window
  bool noStillCache = false;  // every frame drawn in full (the still-layer cache off), for measurements
  bool reset = false;         // the store is moved aside (with a timestamp) and the game starts afresh
  bool stats = false;         // prints the best scores and unlocked achievements, then exits

  // Headless and demo runs default to 1080x1920, a window to 540x960.
  int windowWidth() const { return width > 0 ? width : (headless ? 1080 : 540); }
  int windowHeight() const { return height > 0 ? height : (headless ? 1920 : 960); }
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

// argv[0] is skipped. --demo and --automation imply --headless.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                         const std::string& defaultStore, const std::string& defaultVersion);

std::string UsageText();

}  // namespace desktop
