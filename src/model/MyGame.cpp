// MyGame: building the tiles, restoring a saved game, taps and the two hints.
#include "model/MyGame.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>

#include "base/Globals.h"
#include "base/KestuUtil.h"
#include "base/MyLevel.h"
#include "base/Numbers.h"
#include "base/Random48.h"
#include "engine/Log.h"
#include "host/SavedKeys.h"

namespace {

// A whole decimal number in [0, limit), else -1.
int ParseIndex(const std::string& text, int limit) {
  // Nine digits stay below 1,000,000,000, so the sum below cannot overflow an int. Signs and
  // spaces are refused too, which makes -1 unambiguous as the failure value.
  if (text.empty() || text.size() > 9) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value < limit ? value : -1;
}

std::string JoinInts(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

// Same colours the same number of times, in any order.
bool SameColours(std::vector<RgbColor> a, std::vector<RgbColor> b) {
  // Any strict order over the three channels would do; it only has to bring equal colours to the
  // same places. The lists are copies, so the callers' order survives the sort.
  auto less = [](RgbColor x, RgbColor y) { return std::tie(x.r, x.g, x.b) < std::tie(y.r, y.g, y.b); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a == b;
}

}  // namespace

MyGame::MyGame(const MyPics& pics, GameType gameType)
    : m_pics(&pics), m_answers(pics.m_answers), m_gameType(gameType) {
  engine::log("init Level %i PicNo %s PoolId %i %s", LevelNo, engine::echo(PicNoPlay).c_str(), pics.m_pool,
              pics.m_title.c_str());
  const bool ordinary = gameType == 0;
  const int noTiles = NoTiles > 0 ? NoTiles : 8;

  const std::vector<RgbColor> colours = TileColours(pics, noTiles);
  const int colourCount = static_cast<int>(colours.size());
  m_colourTiles = colourCount;
  // TileColours puts the answers first and cuts from the end, so decoys are lost before answers.
  // Only an answer that got a tile gets a slot: 10 answers on 8 tiles make 8 slots.
  const int answersInPlay = std::min(static_cast<int>(pics.m_answers.size()), colourCount);
  m_slots.resize(static_cast<size_t>(answersInPlay));

  // A daily challenge neither reads nor writes the saved order, so it leaves the ordinary game's
  // progress alone.
  const bool restored = ordinary && RestoreOrder(colours);
  if (!restored) Shuffle(colours);
  // Must come before the replay, because PlayTile uses m_answer to choose between filling a slot
  // and eliminating the tile. It also comes before the fillers, so a white answer cannot turn them
  // into answers.
  for (MyTile& tile : m_tiles) tile.m_answer = KestuUtil::VectorIndex(m_answers, tile.m_color) >= 0;
  while (static_cast<int>(m_tiles.size()) < noTiles) {
    MyTile filler(RgbColor(255, 255, 255));
    // Played and not enabled: PlayTile refuses a filler, and both hints pass over it.
    filler.m_played = true;
    filler.m_enabled = false;
    m_tiles.push_back(filler);
  }

  if (!ordinary) return;
  SaveOrder(colours);
  ReplayPlayedTiles(restored);
}

std::vector<RgbColor> MyGame::TileColours(const MyPics& pics, int noTiles) {
  std::vector<RgbColor> colours = pics.m_answers;
  colours.insert(colours.end(), pics.m_decoys.begin(), pics.m_decoys.end());
  if (static_cast<int>(colours.size()) != noTiles) {
    // A record without exactly one colour per tile: play what fits, fill the rest with
    // eliminated tiles so that the tile row keeps its size.
    engine::log("MyGame: %s has %i colours for %i tiles", engine::echo(pics.m_id).c_str(),
                static_cast<int>(colours.size()), noTiles);
    if (static_cast<int>(colours.size()) > noTiles) colours.resize(static_cast<size_t>(noTiles));
  }
  return colours;
}

bool MyGame::RestoreOrder(const std::vector<RgbColor>& colours) {
  const int colourCount = static_cast<int>(colours.size());
  std::string saved = SavedKeys::Get(SavedKeys::PicOrder);
  if (saved.empty()) return false;
  std::vector<std::string> entries = KestuUtil::split(saved, ',');
  std::vector<RgbColor> order;
  if (static_cast<int>(entries.size()) >= colourCount) {
    for (int i = 0; i < colourCount; ++i) {
      int position = ParseIndex(entries[static_cast<size_t>(i)], colourCount);
      // Leaves the order short, so the size test below rejects the whole saved text.
      if (position < 0) break;
      order.push_back(colours[static_cast<size_t>(position)]);
    }
  }
  // Valid positions are not enough: "0,0,2" for three different colours passes the range check but
  // repeats one and loses another.
  if (static_cast<int>(order.size()) == colourCount && SameColours(order, colours)) {
    for (RgbColor c : order) m_tiles.emplace_back(c);
    return true;
  }
  engine::log("PicOrder ignored: %s", engine::echo(saved).c_str());
  return false;
}

void MyGame::Shuffle(const std::vector<RgbColor>& colours) {
  std::vector<RgbColor> left = colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    // Drawing from the colours still left uses each entry exactly once, so a colour listed twice
    // gets two tiles.
    int k = RandomIndex(static_cast<int>(left.size()));
    m_tiles.emplace_back(left[static_cast<size_t>(k)]);
    left.erase(left.begin() + k);
  }
}

void MyGame::SaveOrder(const std::vector<RgbColor>& colours) {
  std::vector<int> positions;
  // Colours A, B, A are saved as 0,1,0, since a repeated colour is found at its first position.
  // RestoreOrder still accepts that, because it compares colours and not positions.
  for (size_t i = 0; i < colours.size(); ++i)
    positions.push_back(KestuUtil::VectorIndex(colours, m_tiles[i].m_color));
  SavedKeys::Set(SavedKeys::PicOrder, JoinInts(positions));
}

void MyGame::ReplayPlayedTiles(bool orderRestored) {
  std::string played = SavedKeys::Get(SavedKeys::PlayedTiles);
  if (played.empty()) return;
  // Played tiles are indices into the saved tile order: with a new shuffle they name other colours.
  if (!orderRestored) {
    engine::log("PlayedTiles ignored: the tile order was not kept");
    return;
  }
  // Each PlayTile call saves the played tiles again, so the stored list is rebuilt during the
  // loop, which reads its own copy. Entries that were refused are gone from it after the next
  // accepted one.
  for (const std::string& entry : KestuUtil::split(played, ',')) {
    int tile = ParseIndex(entry, m_colourTiles);
    if (tile < 0) {
      engine::log("PlayedTiles entry ignored: '%s'", engine::echo(entry).c_str());
      continue;
    }
    PlayTile(tile);
  }
}

bool MyGame::IsSolved() const {
  // A game without slots counts as solved.
  return std::none_of(m_slots.begin(), m_slots.end(), [](const MySlot& s) { return s.m_tile == -1; });
}

int MyGame::PlayTile(int tile) {
  if (tile < 0 || tile >= static_cast<int>(m_tiles.size())) return -1;
  MyTile& t = m_tiles[static_cast<size_t>(tile)];
  if (t.m_played || !t.m_enabled) return -1;
  // Set before saving, so that the saved list includes this tap.
  t.m_played = true;
  SetPlayedTiles();
  if (t.m_answer) {
    for (size_t s = 0; s < m_slots.size(); ++s) {
      if (m_slots[s].m_tile == -1) {
        m_slots[s].m_tile = tile;
        return static_cast<int>(s);
      }
    }
    return -1;
  }
  // A wrong tap eliminates the decoy, so HintRemoveLetters will not pick it again.
  t.m_enabled = false;
  return -1;
}

void MyGame::SetPlayedTiles() {
  if (m_gameType != 0) return;
  std::vector<int> played;
  for (size_t i = 0; i < m_tiles.size(); ++i) {
    // Fillers are marked played from the start; the index limit keeps them out of the saved list.
    // The list is in tile order, not in the order of the taps.
    if (m_tiles[i].m_played && static_cast<int>(i) < m_colourTiles) played.push_back(static_cast<int>(i));
  }
  SavedKeys::Set(SavedKeys::PlayedTiles, JoinInts(played));
}

std::vector<int> MyGame::HintAddLetter() {
  if (IsSolved()) return {};
  int slot = -1;
  for (size_t s = 0; s < m_slots.size(); ++s) {
    if (m_slots[s].m_tile == -1) {
      slot = static_cast<int>(s);
      break;
    }
  }
  if (slot < 0) return {};
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(m_tiles.size()); ++i) candidates.push_back(i);
  // Every draw takes its tile out of the candidates, so the search tries each tile at most once
  // and ends even when no answer tile is left.
  for (size_t tries = m_tiles.size(); tries > 0 && !candidates.empty(); --tries) {
    int k = RandomIndex(static_cast<int>(candidates.size()));
    int tile = candidates[static_cast<size_t>(k)];
    candidates.erase(candidates.begin() + k);
    MyTile& t = m_tiles[static_cast<size_t>(tile)];
    if (t.m_answer && !t.m_played) {
      t.m_played = true;
      m_slots[static_cast<size_t>(slot)].m_tile = tile;
      FlagUsedHint();
      return {tile, slot};
    }
  }
  return {};
}

int MyGame::HintRemoveLetters() {
  int removed = SavedKeys::Get(SavedKeys::NoTimesLettersRemoved);
  auto removable = [](const MyTile& t) { return t.m_enabled && !t.m_answer; };
  // The loop below draws until it hits a removable tile and would never end without one. Decoys
  // already tapped are not enabled and do not count.
  if (std::none_of(m_tiles.begin(), m_tiles.end(), removable)) return 0;
  int tile;
  do {
    tile = RandomIndex(static_cast<int>(m_tiles.size()));
  } while (!removable(m_tiles[static_cast<size_t>(tile)]));
  MyTile& t = m_tiles[static_cast<size_t>(tile)];
  t.m_played = true;
  t.m_enabled = false;
  for (MySlot& s : m_slots) {
    if (s.m_tile == tile) s.m_tile = -1;
  }
  SavedKeys::Set(SavedKeys::NoTimesLettersRemoved, Numbers::SaturatingAdd(removed, 1));
  // Saved after the flags are set, so the removed decoy is in the list. On the next start PlayTile
  // treats it as a wrong tap and eliminates it again.
  SetPlayedTiles();
  FlagUsedHint();
  return 1;
}

void MyGame::FlagUsedHint() {
  // The new total is both stored and passed to the achievement check, so the two agree.
  int used = Numbers::SaturatingAdd(SavedKeys::Get(SavedKeys::NoHintsUsed), 1);
  SavedKeys::Set(SavedKeys::NoHintsUsed, used);
  KestuUtil::CheckAchievements(AchievementHintsUsed, used);
}
