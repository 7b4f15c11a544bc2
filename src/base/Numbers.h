// The game's one number reader and writer (saved values, catalogue fields) and saturating sums.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Numbers {

// The leading decimal integer of text, read like atoi (leading blanks, optional sign, digits;
// anything else stops the reading), clamped to the int range; 0 when there are no digits.
int LeadingInt(std::string_view text);

// True when text is exactly an optional "-" and one or more digits.
bool IsDecimal(std::string_view text);

// text as a plain decimal int; empty when it is anything else or out of the int range.
std::optional<int> ParseInt(std::string_view text);

// A clock value written with "%ld"; empty when the text is not a plain decimal.
std::optional<long> ParseClock(const std::string& text);

// t as "%ld".
std::string FormatClock(long t);

// a + b held inside the int range (a corrupt stored count must not wrap around).
int SaturatingAdd(int a, int b);
// v held inside the int range (seconds left from a corrupt stored start, for one).
int ClampToInt(long long v);

}  // namespace Numbers
