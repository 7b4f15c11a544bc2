// Fuzz target: the catalogue parser, the text table and a puzzle built from hostile saved state.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Random48.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "model/MyGame.h"
#include "model/MyPics.h"
#include "support/FakeHost.h"
#include "toolkit/TextTable.h"

namespace {

// Folder holding the fuzzed "strings-en.txt", made once per process.
const std::string& TableDir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/zentaro-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogToStderr(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  if (mode == 0) {
    // The catalogue, on a date picked by the input.
    int day = 1 + (size > 1 ? data[1] % 31 : 0);
    int month = 1 + (size > 2 ? data[2] % 12 : 0);
    MyLevel::ParseLevels(text, day, month, 2026);
    for (const auto& p : AllPics) {
      for (const std::string& name : p->m_names) (void)KestuUtil::StrReplace(name, "|", "\n");
    }
  } else if (mode == 1) {
    // The text table, read through the asset files as at start-up.
    {
      std::ofstream out(TableDir() + "/strings-en.txt", std::ios::binary | std::ios::trunc);
      out << text;
    }
    engine::FileUtils::instance().setAssetRoot(TableDir());
    KestuUtil::InitStrings();
    for (const auto& [key, value] : MyStrings) (void)KestuUtil::CheckStrings(key, true);
  } else {
    // A puzzle from the first catalogue line, restored from hostile "PicOrder" and "PlayedTiles",
    // then played to the end with taps and hints.
    std::vector<std::string> parts = KestuUtil::split(text, '\n');
    MyLevel::ParseLevels(parts.empty() ? std::string() : parts[0], 1, 1, 2026);
    if (AllPics.empty()) return 0;
    testsupport::ScopedFakeHost host;
    host->m_strings["PicOrder"] = parts.size() > 1 ? parts[1] : "";
    host->m_strings["PlayedTiles"] = parts.size() > 2 ? parts[2] : "";
    do_srand48(static_cast<long>(size));
    MyGame game(*AllPics[0], 0);
    for (size_t i = 0; i < text.size() && i < 64; ++i) {
      switch (static_cast<uint8_t>(text[i]) % 4) {
        case 0:
          game.HintAddLetter();
          break;
        case 1:
          game.HintRemoveLetters();
          break;
        default:
          game.PlayTile(static_cast<uint8_t>(text[i]) % 10 - 1);
          break;
      }
    }
    (void)game.IsSolved();
  }
  return 0;
}
