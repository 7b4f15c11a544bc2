// The font list: the three TrueType font files, addressed by index (0 headlines, 1 text, 2 shop).
#pragma once
#include <string>
#include <vector>

extern std::vector<std::string> MyFonts;
