// Readers of the automation's scene tree and of the catalogue text: what a player sees, found the
// way the protocol shows it (the demo's script and the scenario tests' client use them).
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

using nlohmann::json;

// One puzzle record of the catalogue file: id, title and the answer colours (lower-case rrggbb).
struct CatalogueEntry {
  std::string id;
  std::string title;
  std::vector<std::string> answers;
};

// Records of a pics.txt file: ordinary and special ones, in file order. Comment and blank lines are skipped.
std::vector<CatalogueEntry> ReadCatalogue(const std::string& path);

// A colour tile of the game screen as the scene tree shows it.
struct Tile {
  int tag = -1;         // tile index 0..7; -1 for a slot placeholder
  double x = 0, y = 0;  // centre, window points from the bottom-left
  std::string colour;   // the inner part's tint, rrggbb
  bool shown = false;
  double width = 0;  // 0 once the tile has shrunk away
};

// Nodes of a tree (depth first, drawing order).
void ForEachNode(const json& node, const std::function<void(const json&)>& visit);
// The first node for which match is true, else null json.
json FindNode(const json& tree, const std::function<bool(const json&)>& match);
// Centre of a node's rect.
std::pair<double, double> Centre(const json& node);
// The MyButton whose caption (a label child) reads text; null json when none is on show.
json FindButton(const json& tree, const std::string& text);
// The node of that game class ("GameLayer", "EndLevelLayer", ...), else null json.
json FindClass(const json& tree, const std::string& className);
// Tiles (tag >= 0, in tile order) or slots (tag -1, in slot order) of the game screen.
std::vector<Tile> GameTiles(const json& tree, bool slots = false);
// The id of the puzzle shown: from the base picture "pics/<id>_base.jpg", else "".
std::string PuzzleId(const json& tree);

// Whether colour (rrggbb, any case) is one of the entry's answers.
bool IsAnswer(const CatalogueEntry& entry, const std::string& colour);
// The entry of the puzzle on show in tree, else null.
const CatalogueEntry* PuzzleOnShow(const std::vector<CatalogueEntry>& catalogue, const json& tree);
// The answer tiles of the puzzle on show that are not yet on a slot, in tile order.
std::vector<Tile> AnswerTilesToPlay(const CatalogueEntry& entry, const json& tree);

}  // namespace desktop
