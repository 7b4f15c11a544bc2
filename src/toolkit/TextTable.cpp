// The text table ("strings-en.txt") and the small string helpers the screens share.
#include "toolkit/TextTable.h"

#include "base/KestuUtil.h"

// Holds the texts that InitStrings reads from the file and CheckStrings looks up, with the key
// itself standing in for a text that is not found.
std::map<std::string, std::string> MyStrings;

void KestuUtil::InitStrings() {
  std::string content = ReadFile("strings-en.txt");
  MyStrings.clear();
  for (const std::string& line : split(content, '\n')) {
    std::vector<std::string> parts = split(line, '=');
    // Skips lines without a key and a text, such as one with no "="; for a repeated key the later
    // line wins.
    if (parts.size() < 2) continue;
    MyStrings[parts[0]] = CheckText(parts[1]);
  }
}

std::string KestuUtil::CheckStrings(const std::string& key, bool multiLine) {
  auto it = MyStrings.find(key);
  // Uses find rather than [], so asking for an unknown key does not add an empty entry.
  std::string text = it == MyStrings.end() ? key : it->second;
  if (multiLine) text = StrReplace(text, "|", "\n");
  return text;
}

std::string KestuUtil::CheckText(const std::string& text) { return text; }

std::string KestuUtil::ToUpper(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Changes ASCII letters only; the bytes of accented UTF-8 letters pass through.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string KestuUtil::ToLower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string KestuUtil::StrReplace(const std::string& text, const std::string& from, const std::string& to) {
  // An empty search text would match at every position and the loop would not end.
  if (text.empty() || from.empty()) return text;
  std::string out = text;
  size_t pos = 0;
  while ((pos = out.find(from, pos)) != std::string::npos) {
    out.replace(pos, from.size(), to);
    // Steps over the inserted text, so replacing "a" with "aa" in "ba" gives "baa" and stops.
    pos += to.size();
  }
  return out;
}

std::string KestuUtil::StrFill(char ch, int count) {
  // A negative count would turn into a huge size_t.
  return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string();
}

std::string KestuUtil::IntToString(int n) { return std::to_string(n); }

std::string KestuUtil::StrRemoveOneEnd(const std::string& text) {
  // On an empty text, size() - 1 would wrap around.
  return text.empty() ? text : text.substr(0, text.size() - 1);
}
