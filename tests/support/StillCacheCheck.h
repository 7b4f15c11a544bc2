// Frames drawn with the still-layer cache against the same frames drawn directly, read back pixel
// by pixel: the review sheets run it over every state they draw.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/StillCache.h"

namespace testsupport {

// A screen's first run is copied as it was drawn (exact); a run above a moving node that is partly
// transparent has its colours divided by their coverage and blended again, which SDL's 8-bit blending
// may round differently from a direct draw: at most 4 units per channel on every review state (a shop's
// dimmer and panels, three translucent layers deep).
constexpr int kStillCacheTolerance = 4;

struct StillCacheDiff {
  int frames = 0;        // frames compared
  int cachedFrames = 0;  // of them, frames in which some layer copied a run from its cache
  int maxChannel = 0;    // largest difference of one channel of one pixel
  long pixels = 0;       // pixels that differ at all, summed over the frames
  bool sizeMismatch = false;
};

// The largest channel difference between two read-backs and how many pixels differ.
inline void AddImageDiff(const engine::Image& a, const engine::Image& b, StillCacheDiff& diff) {
  if (a.width() != b.width() || a.height() != b.height() || a.empty()) {
    diff.sizeMismatch = true;
    return;
  }
  const uint8_t* p = a.pixels();
  const uint8_t* q = b.pixels();
  const size_t n = size_t(a.width()) * size_t(a.height());
  for (size_t i = 0; i < n; ++i, p += 4, q += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
    if (worst > 0) ++diff.pixels;
    diff.maxChannel = std::max(diff.maxChannel, worst);
  }
}

// Runs `frames` frames of 1/60 s from the state on show, each one drawn (what is still is cached
// after a few frames), and every `every` frames compares the frame as the cache draws it with the
// same frame drawn directly.
inline StillCacheDiff CompareStillCache(int frames, int every) {
  engine::Director& director = engine::Director::instance();
  StillCacheDiff diff;
  engine::StillCache::setEnabled(true);
  for (int f = 1; f <= frames; ++f) {
    director.markDirty();
    director.tick(1.0f / 60.0f);
    if (f % every != 0) continue;
    const uint64_t hits = engine::StillCache::copiesDrawn();
    engine::Image cached = director.screenshot();
    const bool used = engine::StillCache::copiesDrawn() != hits;
    engine::StillCache::setEnabled(false);
    engine::Image direct = director.screenshot();
    engine::StillCache::setEnabled(true);
    AddImageDiff(cached, direct, diff);
    ++diff.frames;
    if (used) ++diff.cachedFrames;
  }
  return diff;
}

}  // namespace testsupport
