// MyPics records, the catalogue lists and the reading of "pics.txt".
#include "model/MyPics.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "base/WallClock.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

std::vector<std::unique_ptr<MyPics>> AllPics;
std::vector<std::unique_ptr<MyPics>> SpecialPics;

void ModelState::Reset() {
  AllPics.clear();
  SpecialPics.clear();
}

namespace {
const engine::StateReset s_reset(engine::kStateModel, &ModelState::Reset);
}  // namespace

MyPics::MyPics(std::string id, int pool, std::string title, std::vector<RgbColor> answers,
               std::vector<RgbColor> decoys, std::vector<std::string> names)
    : m_pool(pool),
      m_id(std::move(id)),
      m_title(std::move(title)),
      m_answers(std::move(answers)),
      m_decoys(std::move(decoys)),
      m_names(std::move(names)) {}

namespace {

// The pieces of KestuUtil::split as views into text: a final delimiter gives no empty last
// piece, two in a row give an empty piece, an empty text gives none.
template <typename Visit>
void ForEachPiece(std::string_view text, char delim, Visit&& visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(delim, start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}

// The same pieces, found by a plain loop over the bytes: fields are short, and a library
// search per piece costs more than it saves.
template <typename Visit>
void ForEachShortPiece(std::string_view text, char delim, Visit&& visit) {
  const char* start = text.data();
  const char* const end = start + text.size();
  for (const char* at = start; at != end; ++at) {
    if (*at != delim) continue;
    visit(std::string_view(start, static_cast<size_t>(at - start)));
    start = at + 1;
  }
  if (start != end) visit(std::string_view(start, static_cast<size_t>(end - start)));
}

// The pieces into `out` (cleared first; its storage is reused from line to line).
void SplitInto(std::string_view text, char delim, std::vector<std::string_view>& out) {
  out.clear();
  ForEachShortPiece(text, delim, [&out](std::string_view piece) { out.push_back(piece); });
}

// Value of each hexadecimal digit, -1 for every other byte.
constexpr std::array<int, 256> kHexDigits = [] {
  std::array<int, 256> digits{};
  for (auto& d : digits) d = -1;
  for (int c = '0'; c <= '9'; ++c) digits[static_cast<size_t>(c)] = c - '0';
  for (int c = 'a'; c <= 'f'; ++c) digits[static_cast<size_t>(c)] = c - 'a' + 10;
  for (int c = 'A'; c <= 'F'; ++c) digits[static_cast<size_t>(c)] = c - 'A' + 10;
  return digits;
}();

// One to six hexadecimal digits and nothing else: their colour, as ColorFromString reads them.
bool PlainHexColour(std::string_view text, RgbColor& colour) {
  if (text.empty() || text.size() > 6) return false;
  unsigned int value = 0;
  for (char c : text) {
    int digit = kHexDigits[static_cast<unsigned char>(c)];
    if (digit < 0) return false;
    value = (value << 4) | static_cast<unsigned int>(digit);
  }
  colour = RgbColor(static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
                    static_cast<unsigned char>(value));
  return true;
}

// Parses a comma list of colours; the first piece that is not plain hex goes into bad (the record
// is then left out: its tiles could not be told apart).
// The colours are gathered on the stack first so that the list is allocated once, at its size.
std::vector<RgbColor> ParseColours(std::string_view field, std::optional<std::string>& bad) {
  constexpr size_t kOnStack = 16;
  std::array<RgbColor, kOnStack> first;
  size_t count = 0;
  std::vector<RgbColor> rest;  // only for lists longer than kOnStack
  ForEachShortPiece(field, ',', [&](std::string_view piece) {
    RgbColor colour;
    if (!PlainHexColour(piece, colour) && !bad) bad = std::string(piece);
    if (count < kOnStack)
      first[count++] = colour;
    else
      rest.push_back(colour);
  });
  std::vector<RgbColor> colours;
  colours.reserve(count + rest.size());
  colours.insert(colours.end(), first.begin(), first.begin() + static_cast<std::ptrdiff_t>(count));
  colours.insert(colours.end(), rest.begin(), rest.end());
  return colours;
}

std::vector<std::string> ParseNames(std::string_view field, std::vector<std::string_view>& pieces) {
  SplitInto(field, ',', pieces);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

// One line for every line left out for too few fields, naming the first few.
void LogShortLines(const std::vector<int>& lines) {
  if (lines.empty()) return;
  constexpr size_t kNamed = 5;
  std::string named;
  for (size_t i = 0; i < lines.size() && i < kNamed; ++i) named += (i ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > kNamed) named += ", ...";
  engine::log("cp1 left out %i lines with fewer than 6 fields: line %s", static_cast<int>(lines.size()),
              named.c_str());
}

}  // namespace

// Lines and fields are read as views into the text; each record is built once from them.
void MyLevel::ParseLevels(const std::string& text, int day, int month, int year) {
  // The previous records are freed one by one as the new ones are built, so that each new record
  // takes memory just freed (warm in the cache) instead of memory freed all at once beforehand.
  std::vector<std::unique_ptr<MyPics>> previous = std::move(AllPics);
  AllPics.clear();
  SpecialPics.clear();
  size_t freed = 0;
  std::vector<std::string_view> fields;
  std::vector<std::string_view> pieces;
  int lineNo = 0;
  std::vector<int> shortLines;  // too few fields, not blank and not a "#" comment
  ForEachPiece(text, '\n', [&](std::string_view line) {
    ++lineNo;
    SplitInto(line, '|', fields);
    if (fields.size() < 6) {
      const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
      if (!blank && line[0] != '#') shortLines.push_back(lineNo);
      return;
    }

    std::string id(fields[0]);
    std::optional<std::string> bad;
    std::vector<RgbColor> answers = ParseColours(fields[3], bad);
    std::vector<RgbColor> decoys = ParseColours(fields[4], bad);
    if (bad) {
      engine::log("cp1 left out line %i (%s): '%s' is not a colour", lineNo, engine::echo(id).c_str(),
                  engine::echo(*bad).c_str());
      return;
    }
    std::vector<std::string> names = ParseNames(fields[5], pieces);
    if (answers.size() + decoys.size() != 8) engine::log("cp1 missing %s", engine::echo(id).c_str());
    if (answers.size() != names.size()) engine::log("cp1 mismatch %s", engine::echo(id).c_str());

    const bool special = !id.empty() && id[0] == 's' && fields.size() >= 8;
    if (freed < previous.size()) previous[freed++].reset();
    auto record =
        std::make_unique<MyPics>(std::move(id), Numbers::LeadingInt(fields[1]), std::string(fields[2]),
                                 std::move(answers), std::move(decoys), std::move(names));
    if (special) {
      record->m_deadlineText = std::string(fields[7]);
      SplitInto(fields[6], ',', pieces);
      if (pieces.size() >= 4 &&
          KestuUtil::IsDateInRange(day, month, year, Numbers::LeadingInt(pieces[0]),
                                   Numbers::LeadingInt(pieces[1]), year, Numbers::LeadingInt(pieces[2]),
                                   Numbers::LeadingInt(pieces[3]), year)) {
        SpecialPics.push_back(std::move(record));
      }
      return;
    }
    AllPics.push_back(std::move(record));
  });
  LogShortLines(shortLines);
  engine::log("loaded %i %i", static_cast<int>(AllPics.size()), static_cast<int>(SpecialPics.size()));
  if (AllPics.empty()) engine::log("cp1 no ordinary puzzle in the catalogue: every puzzle counts as solved");
}

void MyLevel::GetLevels() {
  std::time_t now = WallClock::Now();
  std::tm today{};
  localtime_r(&now, &today);
  ParseLevels(KestuUtil::ReadFile("pics.txt"), today.tm_mday, today.tm_mon + 1, today.tm_year + 1900);
}
