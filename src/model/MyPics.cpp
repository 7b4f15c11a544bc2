// MyPics records, the catalogue lists and the reading of "pics.txt".
#include "model/MyPics.h"

#include "base/Numbers.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "engine/Log.h"
#include "base/KestuUtil.h"
#include "base/WallClock.h"
#include "base/MyLevel.h"

std::vector<std::unique_ptr<MyPics>> AllPics;
std::vector<std::unique_ptr<MyPics>> SpecialPics;

MyPics::MyPics(std::string id, int pool, std::string title, std::vector<RgbColor> answers,
               std::vector<RgbColor> decoys, std::vector<std::string> names)
    : m_pool(pool),
      m_id(std::move(id)),
      m_title(std::move(title)),
      m_answers(std::move(answers)),
      m_decoys(std::move(decoys)),
      m_names(std::move(names)) {}

namespace {

bool IsHexColourText(const std::string& text) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

// Parses a comma list of colours; a piece that is not plain hex is kept as parsed and logged.
std::vector<RgbColor> ParseColours(const std::string& field, const std::string& id) {
  std::vector<RgbColor> colours;
  for (const std::string& piece : KestuUtil::split(field, ',')) {
    if (!IsHexColourText(piece)) engine::log("cp1 bad colour '%s' %s", piece.c_str(), id.c_str());
    colours.push_back(KestuUtil::ColorFromString(piece));
  }
  return colours;
}

}  // namespace

void MyLevel::ParseLevels(const std::string& text, int day, int month, int year) {
  AllPics.clear();
  SpecialPics.clear();
  for (const std::string& line : KestuUtil::split(text, '\n')) {
    std::vector<std::string> fields = KestuUtil::split(line, '|');
    if (fields.size() < 6) continue;

    const std::string& id = fields[0];
    std::vector<RgbColor> answers = ParseColours(fields[3], id);
    std::vector<RgbColor> decoys = ParseColours(fields[4], id);
    std::vector<std::string> names = KestuUtil::split(fields[5], ',');
    if (answers.size() + decoys.size() != 8) engine::log("cp1 missing %s", id.c_str());
    if (answers.size() != names.size()) engine::log("cp1 mismatch %s", id.c_str());

    auto record = std::make_unique<MyPics>(id, Numbers::LeadingInt(fields[1]), fields[2], std::move(answers),
                                           std::move(decoys), std::move(names));
    if (!id.empty() && id[0] == 's' && fields.size() >= 8) {
      record->m_deadlineText = fields[7];
      std::vector<std::string> window = KestuUtil::split(fields[6], ',');
      if (window.size() >= 4 &&
          KestuUtil::IsDateInRange(day, month, year, Numbers::LeadingInt(window[0]), Numbers::LeadingInt(window[1]), year,
                                   Numbers::LeadingInt(window[2]), Numbers::LeadingInt(window[3]), year)) {
        SpecialPics.push_back(std::move(record));
      }
      continue;
    }
    AllPics.push_back(std::move(record));
  }
  engine::log("loaded %i %i", static_cast<int>(AllPics.size()), static_cast<int>(SpecialPics.size()));
}

void MyLevel::GetLevels() {
  std::time_t now = WallClock::Now();
  std::tm today{};
  localtime_r(&now, &today);
  ParseLevels(KestuUtil::ReadFile("pics.txt"), today.tm_mday, today.tm_mon + 1, today.tm_year + 1900);
}
