// Catalogue text of the benchmarks (ordinary lines, every tenth a special) and the baseline split of it.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace benchtext {

// Ordinary lines with every tenth a special, in the catalogue's format.
inline std::string MakeCatalogue(int lines) {
  std::string text;
  char buf[256];
  for (int i = 1; i <= lines; ++i) {
    if (i % 10 == 0) {
      std::snprintf(buf, sizeof buf,
                    "s%d|4|Mystery %d|ff%04x,00ff00,0000ff|111111,222222,333333,444444,555555|RED,GREEN,BLUE|"
                    "1,1,31,12|31 December\n",
                    i, i, i & 0xffff);
    } else {
      std::snprintf(
          buf, sizeof buf,
          "%d|%d|Picture number %d|%06x,00ff00,0000ff|111111,222222,333333,444444,%06x|RED,GREEN,BLUE\n", i,
          1 + i % 4, i, i & 0xffffff, (i * 7919) & 0xffffff);
    }
    text += buf;
  }
  return text;
}

// The baseline: lines split at the field separator into strings, kept as rows; the number of rows.
inline size_t RawSplit(const std::string& text, std::vector<std::vector<std::string>>& rows) {
  rows.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields;
    size_t from = start;
    while (from <= end) {
      size_t bar = text.find('|', from);
      if (bar == std::string::npos || bar > end) bar = end;
      fields.emplace_back(text, from, bar - from);
      from = bar + 1;
    }
    rows.push_back(std::move(fields));
    start = end + 1;
  }
  return rows.size();
}

}  // namespace benchtext
