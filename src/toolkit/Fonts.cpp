// The font list and the paths of the bitmap fonts.
#include "toolkit/Fonts.h"

#include "base/KestuUtil.h"

std::vector<std::string> MyFonts;

void KestuUtil::InitFonts() {
  MyFonts.push_back("fonts/lemonmilk.ttf");
  MyFonts.push_back("fonts/american_typewriter.ttf");
  MyFonts.push_back("fonts/Cabin-Bold.ttf");
}

std::string KestuUtil::GetFont(const std::string& name) {
  return "fonts/" + (name.empty() ? std::string("museosans") : name) + ".fnt";
}
