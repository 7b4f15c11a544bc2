// The TrueType font list and the bitmap font paths.
#include "toolkit/Fonts.h"

#include <gtest/gtest.h>

#include "base/KestuUtil.h"

namespace {

// Checks that InitFonts appends three TrueType paths to the global MyFonts, and that GetFont turns
// a bare font name into a .fnt path under fonts/.
TEST(Fonts, InitFontsAppendsTheThreeInOrder) {
  MyFonts.clear();
  KestuUtil::InitFonts();
  const std::vector<std::string> three = {"fonts/lemonmilk.ttf", "fonts/american_typewriter.ttf",
                                          "fonts/Cabin-Bold.ttf"};
  EXPECT_EQ(MyFonts, three);
  KestuUtil::InitFonts();
  EXPECT_EQ(MyFonts.size(), 6u);  // appends, never clears
  // MyFonts is global, so the doubled list is cut back to one set before other tests use it.
  MyFonts.clear();
  KestuUtil::InitFonts();
}

TEST(Fonts, GetFontNamesTheFntFile) {
  EXPECT_EQ(KestuUtil::GetFont(""), "fonts/museosans.fnt");
  EXPECT_EQ(KestuUtil::GetFont("museosans_shadow"), "fonts/museosans_shadow.fnt");
  EXPECT_EQ(KestuUtil::GetFont("poetsen"), "fonts/poetsen.fnt");
}

}  // namespace
