// The font list and the paths of the bitmap fonts.
#include "toolkit/Fonts.h"

#include "base/KestuUtil.h"

// Holds the font list that InitFonts fills and the headline and text lookups read, and turns
// bitmap font names into paths.
std::vector<std::string> MyFonts;

std::string HeadlineFont() { return MyFonts.empty() ? std::string() : MyFonts[0]; }
std::string TextFont() { return MyFonts.size() > 1 ? MyFonts[1] : HeadlineFont(); }

void KestuUtil::InitFonts() {
  // Appended in index order; a repeated call would add all three again.
  MyFonts.push_back("fonts/lemonmilk.ttf");
  MyFonts.push_back("fonts/american_typewriter.ttf");
  MyFonts.push_back("fonts/Cabin-Bold.ttf");
}

std::string KestuUtil::GetFont(const std::string& name) {
  return "fonts/" + (name.empty() ? std::string("museosans") : name) + ".fnt";
}
