// The font list: the three TrueType font files, addressed by index (0 headlines, 1 text, 2 shop).
#pragma once
#include <string>
#include <vector>

extern std::vector<std::string> MyFonts;

// The headline font's file; "" while the list is empty.
std::string HeadlineFont();
// The text font's file; the headline font's while the list has no second entry.
std::string TextFont();
