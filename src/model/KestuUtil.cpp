// KestuUtil, puzzle model part: colours, splitting, date windows and reading asset files.
#include "base/KestuUtil.h"

#include "engine/FileUtils.h"

// Turns asset text into values the puzzle model can compare. Hexadecimal text becomes a packed
// number and then a colour, delimited text becomes a list of pieces, and a day, month and year
// become one sortable number. The functions keep no state, and malformed text gives a partial or
// empty result instead of an error.
RgbColor KestuUtil::ColorFromInt(unsigned int packed) {
  return RgbColor(static_cast<unsigned char>((packed >> 16) & 0xff),
                  static_cast<unsigned char>((packed >> 8) & 0xff),
                  static_cast<unsigned char>(packed & 0xff));
}

RgbColor KestuUtil::ColorFromString(const std::string& hex) {
  unsigned int value = 0;
  for (char c : hex) {
    unsigned int digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned int>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned int>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned int>(c - 'A' + 10);
    } else {
      // The digits read so far still count: "ff,12" gives 0x0000ff, which is blue, and a text
      // without any leading digit gives black.
      break;
    }
    // Only the low 24 bits matter; masking keeps a long text from overflowing.
    value = ((value << 4) | digit) & 0xffffffu;
  }
  return ColorFromInt(value);
}

bool KestuUtil::CheckColor(RgbColor color, unsigned char r, unsigned char g, unsigned char b) {
  return color.r == r && color.g == g && color.b == b;
}

// With duplicate colours the first index is returned.
int KestuUtil::VectorIndex(const std::vector<RgbColor>& list, RgbColor color) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == color) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> KestuUtil::split(const std::string& text, char delim) {
  std::vector<std::string> elems;
  split(text, delim, elems);
  return elems;
}

// Appends to elems without clearing it, so pieces from an earlier call stay in front.
std::vector<std::string>& KestuUtil::split(const std::string& text, char delim,
                                           std::vector<std::string>& elems) {
  size_t start = 0;
  // A final delimiter leaves start at the end of the text and adds no empty piece, while two in a
  // row do: "a,,b," gives "a", "" and "b".
  while (start < text.size()) {
    size_t end = text.find(delim, start);
    if (end == std::string::npos) {
      elems.push_back(text.substr(start));
      break;
    }
    elems.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return elems;
}

bool KestuUtil::IsDateInRange(int day, int month, int year, int startDay, int startMonth, int startYear,
                              int endDay, int endMonth, int endYear) {
  // 64-bit on every platform, so that no catalogue number can overflow the comparison.
  long long date = year * 10000LL + month * 100LL + day;
  // 5 March 2024 becomes 20240305, so comparing numbers compares dates. Both end days are inside
  // the range, and a start later than the end matches nothing.
  long long start = startYear * 10000LL + startMonth * 100LL + startDay;
  long long end = endYear * 10000LL + endMonth * 100LL + endDay;
  return start <= date && date <= end;
}

std::string KestuUtil::ReadFile(const std::string& assetPath) {
  return engine::FileUtils::instance().readText(assetPath);
}
