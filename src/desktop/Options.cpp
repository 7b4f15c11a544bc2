// Parsing of the executable's command line.
#include "desktop/Options.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace desktop {
namespace {

// A decimal number in the C locale's form ("1.5", "2e3", "inf" and "nan" included, which callers
// check), whatever the process's locale: strtod on a NUL-terminated copy with the locale's point.
bool ParseDecimal(std::string text, double& out) {
  // strtod would skip leading blanks and read hexadecimal, so " 5" and "0x10" are refused up
  // front. Empty text must go too: strtod would stop at its start, which is also its end, and the
  // check below would accept it as 0.
  if (text.empty() || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return false;
  const char point = *std::localeconv()->decimal_point;
  if (point != '.') {
    // Under a locale with a decimal comma, "1,5" is refused as it would be in the C locale, while
    // "1.5" is rewritten to "1,5" so that strtod reads it whole.
    if (text.find(point) != std::string::npos) return false;
    for (auto& c : text)
      if (c == '.') c = point;
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Trailing characters make the number invalid: for "1.5s" strtod stops at the "s", short of the
  // end. An overflow such as "1e999" passes as infinity, which is why callers test isfinite.
  if (end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* begin = s.data();
  // from_chars accepts no leading plus, so one is skipped here: "+5" gives 5. A lone "+" leaves
  // nothing to parse and fails in either branch.
  if (*begin == '+') ++begin;
  if constexpr (std::is_floating_point_v<T>) {
    // "+-1" and hexadecimal forms are no numbers here, as for the whole-number kinds.
    if (begin != s.data() && begin != s.data() + s.size() && *begin == '-') return false;
    double v = 0;
    if (!ParseDecimal(std::string(begin, s.data() + s.size()), v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    // Overflow sets ec, and a number followed by other text leaves ptr short of the end; both
    // count as failure.
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
  }
}

bool ParseSize(const std::string& s, int& w, int& h) {
  // Splits at the first x of either case. "1080x1920" gives 1080 and 1920; "1080x1920x3" leaves
  // "1920x3" for the height, which is refused.
  auto x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  // Each side must lie in 1 to 16384. w and h may already be overwritten when this returns false,
  // so callers must not use them then.
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

// The defaults quoted here are written out by hand; they have to be changed together with those in
// Options and its windowWidth and windowHeight.
std::string UsageText() {
  return "usage: zentaro [options]\n"
         "  --headless             no window: software rendering, virtual clock\n"
         "  --automation           JSON-lines commands on stdin, answers on stdout (runs headless)\n"
         "  --demo                 headless demo run with a few taps; screenshots into --out\n"
         "  --out DIR              demo screenshot folder (default ./demo-out)\n"
         "  --assets DIR           asset folder\n"
         "  --store PATH           settings database, :memory: for one that is not kept\n"
         "  --size WxH             window size in points (1080x1920 headless, 540x960 window)\n"
         "  --device-size F        screen size class the host delivers (5.0)\n"
         "  --density F            display density the host delivers (1.0)\n"
         "  --version-name TEXT    installed version the host delivers\n"
         "  --main-folder DIR      the host's writable folder (beside the store)\n"
         "  --seed N               seed of the random source\n"
         "  --clock UNIX_SECONDS   start the wall clock at this time\n"
         "  --promo-url URL        cross-promotion list address\n"
         "  --verbose              show the host journal and the game's trace lines on the terminal\n"
         "  --no-browser           do not open store pages and web addresses in the browser\n"
         "  --no-still-cache       draw every frame in full (for measurements)\n"
         "  --reset                start afresh: the store is moved aside to PATH.reset-<time>\n"
         "  --stats                print best scores and unlocked achievements, then exit\n"
         "  --help                 this text\n";
}

namespace {

// The options without a value; false for any other argument.
bool SetSwitch(const std::string& a, Options& o) {
  if (a == "--headless") {
    o.headless = true;
  } else if (a == "--automation" || a == "--demo") {
    (a == "--demo" ? o.demo : o.automation) = true;
    // Both modes imply headless, which also switches the default size to 1080x1920 wherever the
    // option stands on the command line.
    o.headless = true;
  } else if (a == "--help" || a == "-h") {
    o.help = true;
  } else if (a == "--verbose") {
    o.verbose = true;
  } else if (a == "--no-browser") {
    o.noBrowser = true;
  } else if (a == "--no-still-cache") {
    o.noStillCache = true;
  } else if (a == "--reset") {
    o.reset = true;
  } else if (a == "--stats") {
    o.stats = true;
  } else {
    // Nothing in o has changed at this point, so the caller can go on to the options that take a
    // value.
    return false;
  }
  return true;
}

}  // namespace

// Defaults go in first and arguments overwrite them from left to right, so a repeated option keeps
// its last value. Parsing stops at the first error with the options half filled; check error
// before using them.
ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                         const std::string& defaultStore, const std::string& defaultVersion) {
  ParseResult r;
  Options& o = r.options;
  o.assets = defaultAssets;
  o.store = defaultStore;
  o.versionName = defaultVersion;

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that begins with a dash, so "--seed -5"
    // works. Advancing i keeps the loop from reading the value as an option, while a still refers
    // to the option's name for error messages.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // The empty branch is intended: SetSwitch has already stored the flag.
    if (SetSwitch(a, o)) {
    } else if (a == "--out") {
      if (!value(o.out)) return r;
    } else if (a == "--assets") {
      if (!value(o.assets)) return r;
    } else if (a == "--store") {
      if (!value(o.store)) return r;
      if (o.store.empty()) r.error = "--store needs a path or :memory:";
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!ParseSize(v, o.width, o.height))
        r.error = "--size wants WxH with positive whole numbers, got '" + v + "'";
    } else if (a == "--device-size" || a == "--density") {
      if (!value(v)) return r;
      float f = 0;
      // The finite test is needed besides the sign test, because "nan" parses and NaN <= 0 is
      // false.
      if (!ParseNumber(v, f) || !std::isfinite(f) || f <= 0)
        r.error = a + " wants a positive number, got '" + v + "'";
      else
        (a == "--density" ? o.density : o.deviceSize) = f;
    } else if (a == "--version-name") {
      if (!value(o.versionName)) return r;
    } else if (a == "--main-folder") {
      if (!value(o.mainFolder)) return r;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      // Parsed into a local so that o.seed stays unset on failure. Being optional, it tells a
      // given seed of 0 from no seed at all.
      long seed = 0;
      if (!ParseNumber(v, seed))
        r.error = "--seed wants a whole number, got '" + v + "'";
      else
        o.seed = seed;
    } else if (a == "--clock") {
      if (!value(v)) return r;
      double t = 0;
      if (!ParseNumber(v, t) || !std::isfinite(t) || t < 0)
        r.error = "--clock wants unix seconds, got '" + v + "'";
      else if (t > kLatestClockSeconds)
        r.error = "--clock wants unix seconds up to " +
                  std::to_string(static_cast<long long>(kLatestClockSeconds)) +
                  " (the end of the year 9999), got '" + v + "'";
      else
        o.clock = t;
    } else if (a == "--promo-url") {
      if (!value(o.promoUrl)) return r;
    } else {
      r.error = "unknown option " + a;
    }
    // One check serves all branches that set an error without returning, so the first problem is
    // the one reported.
    if (!r.error.empty()) return r;
  }
  return r;
}

}  // namespace desktop
