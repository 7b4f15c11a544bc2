// The desktop host's achievements: the milestones it unlocks from the game's progress reports.
#pragma once
#include <string>
#include <vector>

namespace desktop {

// Names of every milestone that a progress report of this kind and count reaches (kinds: 1 puzzles
// solved, 2 hints used, 3 daily challenges solved, 4 the number of a mystery picture solved).
// Unknown kinds and counts below the first milestone give none.
std::vector<std::string> AchievementsReached(int kind, int count);

}  // namespace desktop
