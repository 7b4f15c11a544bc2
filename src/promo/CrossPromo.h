// CrossPromo: the promotion of the maker's other games, and the player's percentage draw.
#pragma once

// The player's fixed draw 0..100 for percentage-gated offers (mirrors "PctUser").
extern int PctUser;

class CrossPromo {
 public:
  // Starts fetching the promotion list. Loading the list comes with the cross-promotion work;
  // for now there is nothing to fetch.
  static void GetCrossPromo();
};
