// Fuzz target: the BMFont text parser and the layout of text in the parsed font.
#include "engine/BMFont.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto font = engine::BMFont::parse(text, "fuzz.fnt");
  if (!font) return 0;
  // Lay out the input's own tail as text, wrapped and not, so that hostile metrics meet real text.
  const std::string sample = text.substr(text.size() > 64 ? text.size() - 64 : 0);
  for (float wrap : {0.0f, 37.0f}) {
    engine::layoutText(*font, sample, wrap, engine::TextAlignment::Center, float(font->lineHeight()));
    engine::layoutText(*font, "Hello, world|\n" + sample, wrap, engine::TextAlignment::Left, 0.0f);
  }
  return 0;
}
