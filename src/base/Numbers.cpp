// The number reader and writer, and saturating sums.
#include "base/Numbers.h"

#include <climits>
#include <cstdio>

namespace Numbers {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int LeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // At most one sign is consumed, so "-+5" stops at the plus and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping after each digit keeps a long run of digits from overflowing. The cap is one above
    // INT_MAX so that "-2147483648" still comes out exactly; without the minus the same digits are
    // clamped to 2147483647 below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool IsDecimal(std::string_view text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  // Rejects both the empty text and a lone "-", which lets ParseInt read text[0] without a check
  // of its own.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

std::optional<int> ParseInt(std::string_view text) {
  // Eleven characters is the length of "-2147483648". The limit keeps the sum below well inside
  // long long, and the range test then refuses values such as 99999999999.
  if (!IsDecimal(text) || text.size() > 11) return std::nullopt;
  long long v = 0;
  for (char c : text)
    if (c != '-') v = v * 10 + (c - '0');
  if (text[0] == '-') v = -v;
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return static_cast<int>(v);
}

// Clock values are signed 32-bit seconds.
std::optional<long> ParseClock(const std::string& text) {
  std::optional<int> v = ParseInt(text);
  if (!v) return std::nullopt;
  return static_cast<long>(*v);
}

std::string FormatClock(long t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", t);
  return buf;
}

// Widening before the addition lets 2147483647 + 1 reach the clamp as 2147483648 instead of
// overflowing.
int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

int ClampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace Numbers
