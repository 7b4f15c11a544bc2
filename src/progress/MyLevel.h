// MyLevel: static operations of the game's progression. Declared here, defined per subsystem.
#pragma once
#include <string>

class MyLevel {
 public:
  // --- puzzle catalogue (model/) ---

  // --- progression: levels, pictures, hints, lives, daily challenge (progress/) ---
};
