// Content rules of the puzzle catalogue: colour distance, difficulty by pool, region size, ids, titles,
// windows, themes.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace assetrules {

struct Rgb {
  int r, g, b;
};

// CIELAB (D65) of an sRGB colour.
std::array<double, 3> Lab(const Rgb& c);
// CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000Lab(const std::array<double, 3>& a, const std::array<double, 3>& b);
double DeltaE2000(const Rgb& a, const Rgb& b);

// Colour vision deficiency simulated with the matrices of Machado, Oliveira and Fernandes (2009) at severity
// 1.0, applied in linear RGB; the result is sRGB 0..255, unrounded and clipped to the gamut.
enum class Cvd { Protanopia, Deuteranopia, Tritanopia };
constexpr Cvd kCvdKinds[] = {Cvd::Protanopia, Cvd::Deuteranopia, Cvd::Tritanopia};
const char* CvdName(Cvd kind);
std::array<double, 3> SimulateCvd(const Rgb& c, Cvd kind);
// CIEDE2000 of two colours as a viewer with that deficiency sees them.
double SeenDeltaE2000(const Rgb& a, const Rgb& b, Cvd kind);

// One line of "pics.txt" as the game splits it.
struct Record {
  std::string id, title;
  int pool = 0;
  std::vector<Rgb> answers, decoys;
  std::vector<std::string> names;
  std::vector<std::string> fields;
  // A special puzzle as the game reads it: a leading "s" and at least 8 fields.
  bool Special() const { return !id.empty() && id[0] == 's' && fields.size() >= 8; }
};

// The game's split: every delimiter ends a piece, no empty piece after a final delimiter.
std::vector<std::string> Split(const std::string& text, char delim);
// Records of a catalogue text; a colour that is not six hex digits is reported in problems.
std::vector<Record> ParseCatalogue(const std::string& text, std::vector<std::string>& problems);

// Difficulty by pool: how many answers, and the CIEDE2000 distance of every decoy to its nearest answer.
struct PoolRule {
  int minAnswers, maxAnswers;
  double minDecoy, maxDecoy;  // maxDecoy 0: no upper bound
};
const PoolRule& RuleOfPool(int pool);  // pool 1 to 4

constexpr double kMinShare = 0.004;  // an answer covers at least this share of its picture, fully opaque
constexpr double kDecoyGap = 10.0;   // decoys of one puzzle differ from each other by at least this
constexpr double kAnswerGap = 12.0;  // and the answers of one puzzle too
// Every decoy stays this far from every answer for each simulated deficiency: pools 1-2, then 3-4.
constexpr double kSeenGapEasy = 10.0;
constexpr double kSeenGap = 5.0;
constexpr double kSeenWarn = 5.0;        // two answers nearer than this for a simulated viewer draw a warning
constexpr double kMaxThemeShare = 0.25;  // no theme holds more than this share of the ordinary puzzles
constexpr int kMinThemes = 10;
constexpr int kFirstLevel = 10;     // the first level is drawn from pool 1
constexpr int kSpecialLevel = 200;  // specials are offered once more ordinary puzzles than this are solved

// Each function returns one plain line per broken rule, naming the puzzle; an empty list means the rules
// hold.
std::vector<std::string> CheckRecord(const Record& r);
std::vector<std::string> CheckCatalogue(const std::vector<Record>& records);
std::vector<std::string> CheckLayerShare(const std::string& what, long opaquePixels, long totalPixels);
// Warnings, not faults: answer pairs some simulated viewer sees nearer than kSeenWarn (no decoy can mend
// those).
std::vector<std::string> AnswerWarnings(const Record& r);
// The decoys' colour names ("id|name,..." lines, one per record) are each decoy's nearest family of the
// colour table (reference colour, name), and the eight tiles of a puzzle never share a name.
std::vector<std::string> CheckTileNames(const std::vector<Record>& records, const std::string& decoyNames,
                                        const std::vector<std::pair<Rgb, std::string>>& table);
// (id, theme) of every ordinary puzzle, as the drawing sources give them.
std::vector<std::string> CheckThemes(const std::vector<Record>& records,
                                     const std::vector<std::pair<std::string, std::string>>& themes);
// Colour names come from one table: each is one of its family names (plain ASCII letters and blanks, as the
// clue reminder shows them in capitals), and one answer colour has one name across the catalogue.
std::vector<std::string> CheckColourNames(const std::vector<Record>& records,
                                          const std::vector<std::string>& families);
// Ordinary puzzles are known by position in saved progress: released positions keep their ids.
std::vector<std::string> CheckReleasedOrder(const std::vector<Record>& records,
                                            const std::vector<std::string>& released);

// (id, theme) pairs of a drawing source text: "puzzle ID ..." lines and the "theme WORD" line of each.
std::vector<std::pair<std::string, std::string>> ThemesOfSource(const std::string& text);

}  // namespace assetrules
