// The page's side of the file layer's missing-file source: listed asset files fetched on demand, and the
// pictures of the puzzles the next tap can open named for fetching ahead.
#include "web/LazyFiles.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "base/Globals.h"
#include "base/MyLevel.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "host/SavedKeys.h"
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

namespace {

void AddPictures(std::string& names, const MyPics& pics) {
  if (!names.empty()) names += '\n';
  names += "pics/" + pics.m_id + "_base.jpg";
  for (size_t k = 1; k <= pics.m_answers.size(); ++k)
    names += "\npics/" + pics.m_id + "_" + std::to_string(k) + ".png";
}

const MyPics* Numbered(int n) {
  if (n < 1 || n > static_cast<int>(AllPics.size())) return nullptr;
  return AllPics[static_cast<size_t>(n - 1)].get();
}

}  // namespace

// The pictures of every puzzle the landing screen's next tap can open, one name a line, most
// likely first ("" when none): the next ordinary puzzle, the daily challenge's (once unlocked; the
// one it would draw now) and the mystery picture (once PLAY may open it). The page fetches them in
// the background so the game screen finds them in place.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zentaro_web_wanted_files() {
  static std::string names;
  names.clear();
  if (const MyPics* next = Numbered(PicNo)) AddPictures(names, *next);
  if (LevelNo > 10) {
    const MyPics* daily = Numbered(MyLevel::PeekNextDailyPicNo());
    if (daily && daily != Numbered(PicNo)) AddPictures(names, *daily);
  }
  if (LevelNo > 200 && !SpecialPics.empty() && SpecialPics.front() &&
      !FinishedPics::ContainsId(SpecialPics.front()->m_id))
    AddPictures(names, *SpecialPics.front());
  return names.c_str();
}
