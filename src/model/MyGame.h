// MyGame: the rules and state of the puzzle in play (slots, the eight tiles, hints).
#pragma once
#include <vector>

#include "base/RgbColor.h"
#include "model/MyPics.h"

// 0 ordinary game (a special puzzle included), 1 daily challenge.
using GameType = int;

struct MySlot {
  int m_tile = -1;  // index of the tile placed here, -1 while empty
};

struct MyTile {
  explicit MyTile(RgbColor color) : m_color(color) {}
  RgbColor m_color;
  bool m_played = false;  // tapped or used by a hint; cannot be played again
  bool m_enabled = true;  // false once eliminated (wrong tap or removed by a hint)
  bool m_answer = false;  // the colour is one of the picture's answers
};

class MyGame {
 public:
  // Builds the tiles (restoring the saved order and played tiles in an ordinary game).
  MyGame(const MyPics& pics, GameType gameType);

  bool IsSolved() const;
  // The slot the tile went into, or -1 (already played, eliminated, a decoy, or no free slot).
  int PlayTile(int tile);
  // Saves the indices of the played tiles (ordinary game only).
  void SetPlayedTiles();
  // Places one unplayed answer tile into the first empty slot: {tile, slot}, or empty.
  std::vector<int> HintAddLetter();
  // Eliminates one decoy: 1, or 0 when no decoy is left.
  int HintRemoveLetters();
  void FlagUsedHint();

  const MyPics* m_pics;  // not owned
  std::vector<RgbColor> m_answers;
  std::vector<MySlot> m_slots;  // one per answer, filled in slot order
  std::vector<MyTile> m_tiles;  // NoTiles tiles in display order
  GameType m_gameType;

 private:
  // The steps of the constructor: the record's colours cut to the tile count; the saved tile order
  // taken back (false when there is none or it does not fit); a fresh random order; the order saved;
  // the saved played tiles played again (only onto the saved order).
  static std::vector<RgbColor> TileColours(const MyPics& pics, int noTiles);
  bool RestoreOrder(const std::vector<RgbColor>& colours);
  void Shuffle(const std::vector<RgbColor>& colours);
  void SaveOrder(const std::vector<RgbColor>& colours);
  void ReplayPlayedTiles(bool orderRestored);

  int m_colourTiles = 0;  // tiles made from the record's colours; any further ones are eliminated fillers
};
