// The page's side of the file layer's missing-file source: listed asset files fetched on demand, and the next
// puzzle's pictures named for fetching ahead.
#include "web/LazyFiles.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "base/Globals.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "model/MyPics.h"

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace web {

namespace {

std::unordered_set<std::string>& lazyNames() {
  static std::unordered_set<std::string> names;
  return names;
}

bool FetchNow(const std::string& name) {
  const std::string key = std::filesystem::path(name).lexically_normal().string();
  if (lazyNames().count(key) == 0) return false;
  // Blocks until the file is in the file system or has failed (the page logs why).
  return EM_ASM_INT({ return Module.zentaroFetchNow(UTF8ToString($0)); }, key.c_str()) != 0;
}

}  // namespace

void InstallLazyFiles(const std::string& assetRoot) {
  // C stdio: file streams would bring the whole locale library into the page's engine.
  std::FILE* list = std::fopen((assetRoot + "/web-lazy.txt").c_str(), "rb");
  if (!list) {
    engine::log("web: no list of files to fetch (%s/web-lazy.txt): every asset is in the first download",
                assetRoot.c_str());
    return;
  }
  auto& names = lazyNames();
  std::string line;
  for (int c = 0; (c = std::fgetc(list)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
    } else if (!line.empty()) {
      names.insert(line);
      line.clear();
    }
  }
  if (!line.empty()) names.insert(line);
  std::fclose(list);
  engine::FileUtils::instance().setMissingFileSource(FetchNow);
}

}  // namespace web

// The pictures of the next ordinary puzzle, one name a line ("" when none is left): the page
// fetches them in the background so the game screen finds them in place.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentaro_web_wanted_files() {
  static std::string names;
  names.clear();
  if (PicNo < 1 || PicNo > static_cast<int>(AllPics.size())) return names.c_str();
  const MyPics& pics = *AllPics[static_cast<size_t>(PicNo - 1)];
  names = "pics/" + pics.m_id + "_base.jpg";
  for (size_t k = 1; k <= pics.m_answers.size(); ++k)
    names += "\npics/" + pics.m_id + "_" + std::to_string(k) + ".png";
  return names.c_str();
}
