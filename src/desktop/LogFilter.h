// Which log lines a player's terminal shows: the game's traces and the host journal only with --verbose.
#pragma once
#include <string>

namespace desktop {

// True for a line that traces the game's or the host's ordinary work (a host call, the screen
// size, the catalogue count, the promotion percentages...): worth seeing when looking into a
// run, noise otherwise. Warnings, errors and the lines about the store are not traces.
bool IsTraceLine(const std::string& line);

}  // namespace desktop
