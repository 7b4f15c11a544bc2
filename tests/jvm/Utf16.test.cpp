// UTF-8 <-> UTF-16 conversion of the JNI layer: characters outside the BMP and broken input.
#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

namespace {

// Checks the two converters against fixed pairs of UTF-16 and UTF-8 text. Valid pairs are run in
// both directions, while broken input is tested one way at a time, since replacement characters
// can't be turned back into what they replaced. Strings carry their length, so an embedded NUL
// must survive.
struct RoundTrip {
  const char* what;
  std::u16string utf16;
  std::string utf8;
};

TEST(Utf16, ValidTextConvertsBothWays) {
  const RoundTrip cases[] = {
      {"empty", u"", ""},
      {"ascii", u"hint", "hint"},
      {"two-byte", u"Gr\u00FC\u00DFe",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"three-byte", u"\u8272\uFFFF", "\xE8\x89\xB2\xEF\xBF\xBF"},
      {"surrogate pair", u"\U0001F3A8", "\xF0\x9F\x8E\xA8"},
      {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"embedded NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
  }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(utf16ToUtf8(u"\xD83D"
                        u"x"),
            "\xEF\xBF\xBDx");
  EXPECT_EQ(utf16ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(u"\xDC00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // wrong order: two lone halves
  // The first high half has no partner and is replaced; the second pairs with DE00 to give
  // U+1F600, four bytes in UTF-8.
  EXPECT_EQ(utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST(Utf16, InvalidUtf8GivesOneReplacementPerBadByte) {
  // Decoding resumes one byte after a failure: the cut-off F0 9F 8E gives three replacements,
  // while E8 before "x" gives one and keeps the "x".
  const struct {
    const char* what;
    std::string in;
    std::u16string out;
  } cases[] = {
      {"stray continuation", "a\x80z", u"a\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBD\xED\xBE\xA8",
       u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off at the end", "ok\xF0\x9F\x8E", u"ok\uFFFD\uFFFD\uFFFD"},
      {"lead byte then ascii", "\xE8x", u"\uFFFDx"},
      {"invalid lead bytes", "\xF8\xFF", u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.what;
}

}  // namespace
