// Content rules of the puzzle catalogue: colour distance, difficulty by pool, region size, ids, titles,
// windows, themes.
#include "CatalogueRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace assetrules {

namespace {

// Turns the catalogue text into records and tests them against the game's content rules, returning
// plain messages; an empty list means that nothing was found. ParseCatalogue comes first, since
// the checks work on its records: CheckRecord looks at one puzzle alone, CheckCatalogue at what
// puzzles must keep between them, and the remaining checks compare records with other sources such
// as released ids or themes. Colour distances go from sRGB through Lab to the CIEDE2000 formula,
// with a colour-blindness simulation put in front where the seen colour matters. The functions
// share no changing state.
constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }
double Deg(double rad) { return rad * 180.0 / kPi; }

// Rounds to one decimal, so a gap of 29.96 prints as 30.0 and can look equal to the limit it
// misses.
std::string Fixed(double v) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << v;
  return out.str();
}

// Wants exactly six hex digits and leaves out untouched otherwise. The digit test comes first
// because strtoul alone would also take a sign, leading blanks or a 0x prefix. "FF8000" gives 255,
// 128, 0.
bool ParseHex(const std::string& text, Rgb& out) {
  if (text.size() != 6) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  out = {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
  return true;
}

// Writes capitals whatever the case in the catalogue, so ff8000 and FF8000 give one text;
// CheckColourNames relies on this when it uses the text as a key.
std::string Hex(const Rgb& c) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (int v : {c.r, c.g, c.b}) {
    s += digits[v >> 4 & 15];
    s += digits[v & 15];
  }
  return s;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 3, 1, 2, 10 gives
// 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// February has 29 days, so a window may start or end on the 29th and the day-by-day walk in
// CheckCatalogue covers it.
constexpr int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Window {
  int d1 = 0, m1 = 0, d2 = 0, m2 = 0;
  // The month tests stand before the day tests because they guard the index into kMonthDays. Dates
  // compare as month * 100 + day, so 31 January (131) comes before 1 February (201). A window
  // running over New Year, such as 20 December (1220) to 5 January (105), is refused.
  bool Valid() const {
    return m1 >= 1 && m1 <= 12 && m2 >= 1 && m2 <= 12 && d1 >= 1 && d1 <= kMonthDays[m1 - 1] && d2 >= 1 &&
           d2 <= kMonthDays[m2 - 1] && m1 * 100 + d1 <= m2 * 100 + d2;
  }
  // Both end days belong to the window.
  bool Contains(int day, int month) const {
    int v = month * 100 + day;
    return m1 * 100 + d1 <= v && v <= m2 * 100 + d2;
  }
  bool WholeYear() const { return d1 == 1 && m1 == 1 && d2 == 31 && m2 == 12; }
};

// Reads day, month, day, month: "1,12,31,12" is 1 to 31 December. Only the form is tested here,
// and Valid judges the dates. The record must have a field 6, so the caller asks for special
// records only.
bool ReadWindow(const Record& r, Window& w) {
  auto parts = Split(r.fields[6], ',');
  if (parts.size() != 4) return false;
  for (const auto& p : parts)
    if (p.empty() ||
        !std::all_of(p.begin(), p.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return false;
  w = {std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str()),
       std::atoi(parts[3].c_str())};
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Undoes the sRGB curve, goes to XYZ and divides by the D65 white point, then applies the CIE Lab
// curve. Both curves have a straight part near black. White (255, 255, 255) comes out at about L
// 100, a 0, b 0.
std::array<double, 3> Lab(const Rgb& c) {
  auto lin = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  double r = lin(c.r), g = lin(c.g), b = lin(c.b);
  double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double DeltaE2000Lab(const std::array<double, 3>& p, const std::array<double, 3>& q) {
  const double L1 = p[0], a1 = p[1], b1 = p[2], L2 = q[0], a2 = q[1], b2 = q[2];
  const double pow25 = std::pow(25.0, 7);
  double Cm = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
  // G stretches the a axis for colours of low chroma: near grey it is close to 0.5, so a grows by
  // half; at a mean chroma of 25 it is about 0.146; for strong colours it fades to 0.
  double G = 0.5 * (1 - std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + pow25)));
  double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
  double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
  // atan2 answers from -180 to 180, and the mean hue below needs 0 to 360: -90 becomes 270. A pure
  // grey has no hue and gets 0.
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
  double dLp = L2 - L1, dCp = C2p - C1p;
  // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20. When either
  // colour is grey the difference stays 0.
  double dh = 0;
  if (C1p * C2p != 0) {
    dh = h2p - h1p;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(Rad(dh) / 2);
  double Lpm = (L1 + L2) / 2, Cpm = (C1p + C2p) / 2;
  // With a grey among the two, the plain sum is already the other colour's hue, as the grey's is
  // 0. Otherwise hues more than 180 apart are averaged across the zero point: 340 and 10 sum to
  // 350 and give 355, where a plain mean would give 175 on the opposite side.
  double hpm = h1p + h2p;
  if (C1p * C2p != 0) {
    if (std::fabs(h1p - h2p) > 180)
      hpm = hpm < 360 ? (hpm + 360) / 2 : (hpm - 360) / 2;
    else
      hpm /= 2;
  }
  double T = 1 - 0.17 * std::cos(Rad(hpm - 30)) + 0.24 * std::cos(Rad(2 * hpm)) +
             0.32 * std::cos(Rad(3 * hpm + 6)) - 0.20 * std::cos(Rad(4 * hpm - 63));
  // The rotation term matters around hue 275, in the blues, where chroma and hue differences
  // affect each other. The angle peaks at 30 there and falls off quickly; Rc keeps the term small
  // for weak colours.
  double dTheta = 30 * std::exp(-std::pow((hpm - 275) / 25, 2));
  double Rc = 2 * std::sqrt(std::pow(Cpm, 7) / (std::pow(Cpm, 7) + pow25));
  double Sl = 1 + 0.015 * (Lpm - 50) * (Lpm - 50) / std::sqrt(20 + (Lpm - 50) * (Lpm - 50));
  double Sc = 1 + 0.045 * Cpm, Sh = 1 + 0.015 * Cpm * T;
  double Rt = -std::sin(Rad(2 * dTheta)) * Rc;
  double l = dLp / Sl, c = dCp / Sc, h = dHp / Sh;
  return std::sqrt(l * l + c * c + h * h + Rt * c * h);
}

double DeltaE2000(const Rgb& a, const Rgb& b) { return DeltaE2000Lab(Lab(a), Lab(b)); }

namespace {

// Needs channels from 0 to 255, which the clamp in SimulateCvd provides.
std::array<double, 3> LabOfUnrounded(const std::array<double, 3>& rgb) {
  // Lab of an unrounded sRGB colour: the same steps as Lab(), without the integer channels.
  auto lin = [](double v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  double r = lin(rgb[0]), g = lin(rgb[1]), b = lin(rgb[2]);
  double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

}  // namespace

const char* CvdName(Cvd kind) {
  switch (kind) {
    case Cvd::Protanopia:
      return "protanopia";
    case Cvd::Deuteranopia:
      return "deuteranopia";
    default:
      return "tritanopia";
  }
}

// Applies the matrix to linear light, so the sRGB curve is undone before and put back after. The
// matrices are picked by the number behind the enum value, so their order must follow the enum's.
// Each row sums to about 1, which keeps greys grey.
std::array<double, 3> SimulateCvd(const Rgb& c, Cvd kind) {
  static const double kMachado[3][3][3] = {
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
  auto lin = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  const double in[3] = {lin(c.r), lin(c.g), lin(c.b)};
  const auto& m = kMachado[int(kind)];
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    // The negative factors can push a channel below 0 or above 1; without the clamp the power
    // below could get a negative base and give NaN.
    double v = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    out[size_t(i)] = 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
  }
  return out;
}

double SeenDeltaE2000(const Rgb& a, const Rgb& b, Cvd kind) {
  return DeltaE2000Lab(LabOfUnrounded(SimulateCvd(a, kind)), LabOfUnrounded(SimulateCvd(b, kind)));
}

// Keeps empty parts except one at the very end: "a,,b" gives three parts, "a,b," gives two and an
// empty text none. A line ending in an empty field thus has one field fewer than its delimiters
// suggest.
std::vector<std::string> Split(const std::string& text, char delim) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == delim) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// Lines with fewer than six fields are skipped without a message. A pool that is not a number
// becomes 0, which CheckRecord reports later.
std::vector<Record> ParseCatalogue(const std::string& text, std::vector<std::string>& problems) {
  std::vector<Record> out;
  for (const std::string& line : Split(text, '\n')) {
    Record r;
    r.fields = Split(line, '|');
    if (r.fields.size() < 6) continue;
    r.id = r.fields[0];
    r.pool = std::atoi(r.fields[1].c_str());
    r.title = r.fields[2];
    for (int list = 3; list <= 4; ++list) {
      for (const auto& t : Split(r.fields[size_t(list)], ',')) {
        Rgb c{};
        // A bad colour is reported but still added, as black, so the colour counts and the pairing
        // of names with answers stay as written.
        if (!ParseHex(t, c)) problems.push_back(r.id + ": colour '" + t + "' is not six hex digits");
        (list == 3 ? r.answers : r.decoys).push_back(c);
      }
    }
    r.names = Split(r.fields[5], ',');
    out.push_back(r);
  }
  return out;
}

// The last figure of a rule is the largest allowed distance from a decoy to its nearest answer,
// and 0 switches that limit off, as for pools 1 and 2. Pool 3 asks for 3 to 4 answers and decoys
// 14 to 32 away. A pool out of range gets the nearest rule instead of a bad index.
const PoolRule& RuleOfPool(int pool) {
  static const PoolRule rules[4] = {
      {1, 2, 30.0, 0.0}, {2, 3, 20.0, 0.0}, {3, 4, 14.0, 32.0}, {4, 6, 10.0, 22.0}};
  return rules[std::clamp(pool, 1, 4) - 1];
}

// Collects the problems of one record without stopping at the first, apart from a bad pool number,
// which leaves no limits to test the colours against.
std::vector<std::string> CheckRecord(const Record& r) {
  std::vector<std::string> out;
  auto say = [&](const std::string& s) { out.push_back(r.id + ": " + s); };
  if (r.answers.size() + r.decoys.size() != 8)
    say("answers and decoys make " + std::to_string(r.answers.size() + r.decoys.size()) + " colours, not 8");
  if (r.names.size() != r.answers.size()) say("a colour name per answer is needed");
  std::set<std::string> names;
  for (const auto& n : r.names) {
    // Lines are split at the newline only, so a file with CRLF ends leaves a carriage return on
    // the last name of an ordinary puzzle, and it is caught here.
    if (n.empty() || n.find_first_of("\r\n") != std::string::npos) say("empty or broken colour name");
    if (!names.insert(n).second) say("two answers share the colour name " + n);
  }
  if (r.title.empty()) say("no title");
  if (r.pool < 1 || r.pool > 4) {
    say("pool " + std::to_string(r.pool) + " is not 1 to 4");
    return out;
  }
  for (size_t i = 0; i < r.answers.size(); ++i)
    for (size_t j = i + 1; j < r.answers.size(); ++j)
      if (DeltaE2000(r.answers[i], r.answers[j]) < kAnswerGap)
        say("answers " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " are too alike");
  for (size_t i = 0; i < r.decoys.size(); ++i)
    for (size_t j = i + 1; j < r.decoys.size(); ++j)
      if (DeltaE2000(r.decoys[i], r.decoys[j]) < kDecoyGap)
        say("decoys " + Hex(r.decoys[i]) + " and " + Hex(r.decoys[j]) + " are too alike");
  // The gap under simulated colour blindness depends on the pool: 1 and 2 share one limit, 3 and 4
  // the other. It holds for special puzzles too, as they leave the method only after this test.
  const double seenGap = r.pool <= 2 ? kSeenGapEasy : kSeenGap;
  for (const Rgb& d : r.decoys)
    for (const Rgb& a : r.answers)
      for (Cvd kind : kCvdKinds) {
        double seen = SeenDeltaE2000(d, a, kind);
        if (seen < seenGap)
          say("decoy " + Hex(d) + " looks like answer " + Hex(a) + " under " + CvdName(kind) + " (" +
              Fixed(seen) + " < " + Fixed(seenGap) + ")");
      }
  // Special puzzles are free of the pool's answer count and decoy distances.
  if (r.Special()) return out;
  const PoolRule& rule = RuleOfPool(r.pool);
  int n = int(r.answers.size());
  if (n < rule.minAnswers || n > rule.maxAnswers)
    say("pool " + std::to_string(r.pool) + " asks for " + std::to_string(rule.minAnswers) + " to " +
        std::to_string(rule.maxAnswers) + " answers, not " + std::to_string(n));
  for (const Rgb& d : r.decoys) {
    // Only the closest answer counts. In pool 4 (10 to 22) a decoy 12 from one answer and 40 from
    // another passes, while one whose nearest answer is 25 away is too far. With no answers the
    // start value of 1e9 remains.
    double nearest = 1e9;
    for (const Rgb& a : r.answers) nearest = std::min(nearest, DeltaE2000(d, a));
    if (nearest < rule.minDecoy)
      say("decoy " + Hex(d) + " is too close to an answer (" + Fixed(nearest) + " < " + Fixed(rule.minDecoy) +
          ")");
    if (rule.maxDecoy > 0 && nearest > rule.maxDecoy)
      say("decoy " + Hex(d) + " is too far from every answer for pool " + std::to_string(r.pool) + " (" +
          Fixed(nearest) + " > " + Fixed(rule.maxDecoy) + ")");
  }
  return out;
}

// Looks at answers against each other under simulated colour blindness, which CheckRecord does
// only for decoys against answers. The findings come in a list of their own, apart from
// CheckRecord's.
std::vector<std::string> AnswerWarnings(const Record& r) {
  std::vector<std::string> out;
  for (size_t i = 0; i < r.answers.size(); ++i)
    for (size_t j = i + 1; j < r.answers.size(); ++j)
      for (Cvd kind : kCvdKinds) {
        double seen = SeenDeltaE2000(r.answers[i], r.answers[j], kind);
        if (seen < kSeenWarn)
          out.push_back(r.id + ": answers " + Hex(r.answers[i]) + " and " + Hex(r.answers[j]) + " are " +
                        Fixed(seen) + " apart under " + CvdName(kind));
      }
  return out;
}

// Expects lines of the form id|name,name with the names in the order of the record's decoys. When
// an id has two lines, the later one replaces the earlier.
std::vector<std::string> CheckTileNames(const std::vector<Record>& records, const std::string& decoyNames,
                                        const std::vector<std::pair<Rgb, std::string>>& table) {
  std::vector<std::string> out;
  std::map<std::string, std::vector<std::string>> namesOf;
  for (const std::string& line : Split(decoyNames, '\n')) {
    auto bar = line.find('|');
    if (bar == std::string::npos) {
      out.push_back("decoy names: the line '" + line + "' has no '|'");
      continue;
    }
    namesOf[line.substr(0, bar)] = Split(line.substr(bar + 1), ',');
  }
  for (const Record& r : records) {
    auto it = namesOf.find(r.id);
    // The counts must match before the loop below, which reads the names by the decoys' index.
    if (it == namesOf.end() || it->second.size() != r.decoys.size()) {
      out.push_back(r.id + ": no decoy name for every decoy");
      continue;
    }
    // Starts with the answers' names, so a decoy that repeats an answer's name is caught as well
    // as two decoys with the same one.
    std::set<std::string> seen(r.names.begin(), r.names.end());
    for (size_t i = 0; i < r.decoys.size(); ++i) {
      const std::string& name = it->second[i];
      double best = 1e9;
      std::string nearest;
      for (const auto& [ref, family] : table) {
        double d = DeltaE2000(r.decoys[i], ref);
        // At equal distance the earlier table entry wins, so the order of the table can decide a
        // name.
        if (d < best) {
          best = d;
          nearest = family;
        }
      }
      if (name != nearest)
        out.push_back(r.id + ": decoy " + Hex(r.decoys[i]) + " is named " + name + ", the table says " +
                      nearest);
      if (!seen.insert(name).second) out.push_back(r.id + ": two tiles are both " + name);
    }
  }
  return out;
}

// A share exactly at the limit passes. A picture of no pixels fails and is reported as 0 %,
// without a division by zero.
std::vector<std::string> CheckLayerShare(const std::string& what, long opaquePixels, long totalPixels) {
  if (totalPixels > 0 && double(opaquePixels) >= kMinShare * double(totalPixels)) return {};
  double pct = totalPixels > 0 ? 100.0 * double(opaquePixels) / double(totalPixels) : 0.0;
  return {what + ": the region covers " + Fixed(pct) + " % of the picture, less than " +
          Fixed(100 * kMinShare) + " % (too small to see)"};
}

// One pass over the records gathers ids, titles, figures for each pool and the valid special
// windows; the rules that need the whole catalogue run after it.
std::vector<std::string> CheckCatalogue(const std::vector<Record>& records) {
  std::vector<std::string> out;
  std::map<std::string, std::string> titles;
  std::set<std::string> ids;
  // Kept in catalogue order, which decides the special shown on a day. The pointers go into the
  // caller's records.
  std::vector<std::pair<const Record*, Window>> specials;
  std::map<int, std::vector<double>> nearestByPool;
  std::map<int, std::vector<double>> answersByPool;
  int ordinary = 0;
  for (const Record& r : records) {
    if (!ids.insert(r.id).second) out.push_back(r.id + ": the id is used twice");
    // Titles are compared without regard to ASCII case. emplace keeps the first holder, so a later
    // double is reported against the puzzle that had the title first.
    auto [it, fresh] = titles.emplace(Lower(r.title), r.id);
    if (!fresh) out.push_back(r.id + ": the title '" + r.title + "' is also the title of " + it->second);
    if (!r.Special()) {
      if (!r.id.empty() && r.id[0] == 's')
        out.push_back(
            r.id +
            ": an ordinary id must not start with 's' (a special needs a window and a deadline text; "
            "with fewer than 8 fields the game plays it as an ordinary puzzle)");
      ++ordinary;
      answersByPool[r.pool].push_back(double(r.answers.size()));
      for (const Rgb& d : r.decoys) {
        double nearest = 1e9;
        for (const Rgb& a : r.answers) nearest = std::min(nearest, DeltaE2000(d, a));
        nearestByPool[r.pool].push_back(nearest);
      }
      continue;
    }
    Window w;
    if (!ReadWindow(r, w) || !w.Valid()) {
      out.push_back(r.id + ": the window '" + r.fields[6] +
                    "' is not two real dates running forward in one year");
      // A special with a bad window stays out of the list, so it takes no part in the id test or
      // the walk through the days below.
      continue;
    }
    if (r.fields[7].empty()) out.push_back(r.id + ": no deadline text");
    specials.emplace_back(&r, w);
  }
  // The game finds a finished special by substring in the list of finished ids: no other id of the
  // catalogue may contain a special's id.
  for (const auto& [a, wa] : specials)
    for (const Record& b : records)
      if (&b != a && b.id.find(a->id) != std::string::npos)
        out.push_back(a->id + ": the id is part of " + b.id + ", so finishing " + b.id +
                      " would finish it too");
  // Only the first open special is ever offered: on every day it must be a seasonal one, not the whole-year
  // one.
  if (!specials.empty()) {
    // Walks a leap year day by day and takes the first special in catalogue order whose window
    // holds the day. A whole-year special listed first would hide the seasonal ones and give
    // twelve messages, one a month; listed last, it is reported only where no seasonal window is
    // open.
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
        const Record* first = nullptr;
        bool wholeYear = false;
        for (const auto& [r, w] : specials) {
          if (w.Contains(d, m)) {
            first = r;
            wholeYear = w.WholeYear();
            break;
          }
        }
        if (!first || wholeYear) {
          out.push_back("day " + std::to_string(d) + "/" + std::to_string(m) + ": " +
                        (first ? "the first open special is the whole-year " + first->id
                               : std::string("no special is open")) +
                        ", so that month shows no mystery picture of its own");
          d = kMonthDays[m - 1];  // one line per month is enough
        }
      }
    }
  }
  // Indexing the map creates a missing pool as an empty list, so a pool without puzzles counts as
  // 0 here and below.
  if (answersByPool[1].size() < size_t(kFirstLevel))
    out.push_back("pool 1 holds " + std::to_string(answersByPool[1].size()) +
                  " puzzles; the first level needs " + std::to_string(kFirstLevel));
  for (int p = 1; p <= 4; ++p)
    if (answersByPool[p].empty()) out.push_back("pool " + std::to_string(p) + " is empty");
  // Equality fails too: the count must be above the level that mystery pictures open past.
  if (ordinary <= kSpecialLevel)
    out.push_back("only " + std::to_string(ordinary) +
                  " ordinary puzzles: mystery pictures open past level " + std::to_string(kSpecialLevel));
  // Difficulty rises with the pool: more answers on average, decoys nearer the answers.
  for (int p = 1; p < 4; ++p) {
    const auto &a = answersByPool[p], &b = answersByPool[p + 1];
    // An empty pool has been reported above and has no average to compare.
    if (a.empty() || b.empty()) continue;
    double ma = 0, mb = 0;
    for (double v : a) ma += v / double(a.size());
    for (double v : b) mb += v / double(b.size());
    // Equal averages are reported as well, since each pool must ask for more than the one before.
    // Answer counts 1, 2, 2 average about 1.7, so a next pool of 2 and 3, at 2.5, passes.
    if (!(mb > ma))
      out.push_back("pool " + std::to_string(p + 1) + " asks for no more answers on average (" + Fixed(mb) +
                    ") than pool " + std::to_string(p) + " (" + Fixed(ma) + ")");
    // The median keeps a few odd decoys from deciding the result, such as the 1e9 that a record
    // without answers leaves in the list.
    double na = Median(nearestByPool[p]), nb = Median(nearestByPool[p + 1]);
    if (!(nb < na))
      out.push_back("pool " + std::to_string(p + 1) + " keeps its decoys no nearer the answers (median " +
                    Fixed(nb) + ") than pool " + std::to_string(p) + " (median " + Fixed(na) + ")");
  }
  return out;
}

// Special puzzles are left out of both the counts and the total. If an id appears twice in the
// themes, its first entry is used.
std::vector<std::string> CheckThemes(const std::vector<Record>& records,
                                     const std::vector<std::pair<std::string, std::string>>& themes) {
  std::vector<std::string> out;
  std::map<std::string, std::string> themeOf(themes.begin(), themes.end());
  std::map<std::string, int> count;
  int ordinary = 0;
  for (const Record& r : records) {
    if (r.Special()) continue;
    ++ordinary;
    auto it = themeOf.find(r.id);
    if (it == themeOf.end() || it->second.empty()) {
      out.push_back(r.id + ": no theme in the drawing sources");
      continue;
    }
    ++count[it->second];
  }
  // The share is taken of all ordinary puzzles, including those without a theme. With a limit of a
  // quarter and 200 puzzles, a theme may hold 50 but not 51.
  for (const auto& [theme, n] : count)
    if (double(n) > kMaxThemeShare * double(ordinary))
      out.push_back("theme " + theme + " holds " + std::to_string(n) + " of " + std::to_string(ordinary) +
                    " puzzles, more than a quarter");
  if (ordinary > 0 && count.size() < size_t(kMinThemes))
    out.push_back("only " + std::to_string(count.size()) + " themes; at least " + std::to_string(kMinThemes) +
                  " are wanted");
  return out;
}

// Covers special puzzles too. The loop stops at the shorter of names and answers, because
// CheckRecord already reports unequal counts.
std::vector<std::string> CheckColourNames(const std::vector<Record>& records,
                                          const std::vector<std::string>& families) {
  std::vector<std::string> out;
  std::set<std::string> allowed(families.begin(), families.end());
  std::map<std::string, std::pair<std::string, std::string>> nameOf;  // colour -> (name, first puzzle)
  for (const Record& r : records) {
    for (size_t i = 0; i < r.names.size() && i < r.answers.size(); ++i) {
      const std::string& n = r.names[i];
      bool plain = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
      });
      if (!plain) out.push_back(r.id + ": the colour name '" + n + "' is not plain letters and blanks");
      if (!allowed.count(n))
        out.push_back(r.id + ": the colour name '" + n + "' is not a family of the colour table");
      // The first puzzle to use a colour sets its name; later uses of exactly the same colour are
      // held to that one, so one odd early name can bring messages for many later puzzles.
      auto [it, fresh] = nameOf.emplace(Hex(r.answers[i]), std::make_pair(n, r.id));
      if (!fresh && it->second.first != n)
        out.push_back(r.id + ": " + Hex(r.answers[i]) + " is called " + n + " here and " + it->second.first +
                      " in " + it->second.second);
    }
  }
  return out;
}

// Positions count ordinary puzzles only, so specials may stand anywhere. With a, b, c released, a
// catalogue of a, x, b, c is reported at positions 2 and 3, because the insertion moved b and c;
// a, b, c, x passes.
std::vector<std::string> CheckReleasedOrder(const std::vector<Record>& records,
                                            const std::vector<std::string>& released) {
  std::vector<std::string> out;
  std::vector<std::string> order;
  for (const Record& r : records)
    if (!r.Special()) order.push_back(r.id);
  for (size_t i = 0; i < released.size(); ++i) {
    // Once the catalogue runs out, the remaining released ids have no position either, so one
    // message ends the loop.
    if (i >= order.size()) {
      out.push_back("released puzzle " + std::to_string(i + 1) + " (" + released[i] + ") is missing");
      break;
    }
    if (order[i] != released[i])
      out.push_back("position " + std::to_string(i + 1) + " was " + released[i] + " and is now " + order[i] +
                    "; saved progress names puzzles by position, so add new puzzles after the released ones");
  }
  return out;
}

// Picks the lines "puzzle name" and "theme name" out of a drawing source, whatever their
// indentation. A theme belongs to the last puzzle above it: "puzzle cat" followed by "theme
// animals" gives the pair cat, animals. A puzzle without one keeps an empty theme, which
// CheckThemes reports; a theme before the first puzzle is ignored.
std::vector<std::pair<std::string, std::string>> ThemesOfSource(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::string line : Split(text, '\n')) {
    // Comments are cut before the words are read, so a puzzle or theme line that is commented out
    // does not count.
    auto pos = line.find("//");
    if (pos != std::string::npos) line.erase(pos);
    std::istringstream in(line);
    std::string word, value;
    in >> word >> value;
    if (word == "puzzle")
      out.emplace_back(value, "");
    else if (word == "theme" && !out.empty())
      out.back().second = value;
  }
  return out;
}

}  // namespace assetrules
