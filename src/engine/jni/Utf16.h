// Conversions between UTF-8 and UTF-16 text, as Java strings hold it.
#pragma once
#include <string>
#include <string_view>

namespace engine::jni {

// UTF-16 code units to UTF-8. Surrogate pairs become one four-byte sequence; a lone surrogate
// becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16 code units. Each byte that does not start a valid sequence (stray continuation,
// overlong form, encoded surrogate, value above U+10FFFF, cut-off sequence) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace engine::jni
