// Readers of the scene tree and the catalogue text.
#include "desktop/SceneQuery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Empty pieces are kept, so the result always has one more element than text has delimiters:
// "a||b" gives "a", "", "b", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char delim) {
  std::vector<std::string> out;
  std::string piece;
  for (char c : text) {
    if (c == delim) {
      out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  out.push_back(piece);
  return out;
}

}  // namespace

// Only the argument is lowered here; the entry's answers must be lower-case already, as
// ReadCatalogue stores them.
bool IsAnswer(const CatalogueEntry& entry, const std::string& colour) {
  return std::find(entry.answers.begin(), entry.answers.end(), Lower(colour)) != entry.answers.end();
}

std::vector<CatalogueEntry> ReadCatalogue(const std::string& path) {
  std::vector<CatalogueEntry> out;
  // Read whole with C stdio (file streams would bring the locale library into the web build).
  std::string text;
  // A file that cannot be opened leaves text empty, so the caller gets an empty list and no error.
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char chunk[8192];
    for (size_t n = 0; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    std::fclose(in);
  }
  for (const std::string& raw : Split(text, '\n')) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = Split(line, '|');
    // "p1|x|Cat|FF0000,00ff00" has four fields and yields id "p1", title "Cat" and answers
    // "ff0000" and "00ff00". The second field is not read, and fields after the fourth are
    // ignored.
    if (fields.size() < 4) continue;
    CatalogueEntry e;
    e.id = fields[0];
    e.title = fields[2];
    for (const std::string& c : Split(fields[3], ',')) e.answers.push_back(Lower(c));
    out.push_back(e);
  }
  return out;
}

// A node is visited before its children. Anything that is not an object is passed over, so a null
// tree results in no visits.
void ForEachNode(const json& node, const std::function<void(const json&)>& visit) {
  if (!node.is_object()) return;
  visit(node);
  if (node.contains("children"))
    for (const json& child : node["children"]) ForEachNode(child, visit);
}

// The walk does not stop at the first match; it goes on through the tree without calling match
// again. The result is a copy of the node with its whole subtree.
json FindNode(const json& tree, const std::function<bool(const json&)>& match) {
  json found;
  ForEachNode(tree, [&](const json& n) {
    if (found.is_null() && match(n)) found = n;
  });
  return found;
}

// The rect is read as x, y, width, height: [10, 20, 40, 60] has its centre at (30, 50).
std::pair<double, double> Centre(const json& node) {
  const json& r = node["rect"];
  return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

json FindButton(const json& tree, const std::string& text) {
  return FindNode(tree, [&](const json& n) {
    // The null test comes first because indexing a const json object with an absent key is
    // undefined.
    if (n.value("class", json()).is_null() || n["class"] != "MyButton" || !n.value("shown", false))
      return false;
    for (const json& c : n["children"])
      if (c["text"].is_string() && c["text"] == text) return true;
    return false;
  });
}

json FindClass(const json& tree, const std::string& className) {
  return FindNode(tree, [&](const json& n) { return n["class"].is_string() && n["class"] == className; });
}

std::vector<Tile> GameTiles(const json& tree, bool slots) {
  std::vector<Tile> out;
  json game = FindClass(tree, "GameLayer");
  if (game.is_null()) return out;
  for (const json& n : game["children"]) {
    if (!n["class"].is_string() || n["class"] != "MySprite") continue;
    if (!n["texture"].is_string() || n["texture"].get<std::string>().find("tile_outer") == std::string::npos)
      continue;
    int tag = n["tag"].get<int>();
    // Keeps negative tags when slots are asked for and the others when tiles are: tag 3 with slots
    // false passes, tag -1 does not.
    if ((tag < 0) != slots) continue;
    Tile t;
    t.tag = tag;
    std::tie(t.x, t.y) = Centre(n);
    t.shown = n["shown"].get<bool>();
    t.width = n["rect"][2].get<double>();
    // The search covers the tile's whole subtree. Without a matching node the colour stays empty.
    json inner = FindNode(n, [](const json& c) {
      return c["texture"].is_string() &&
             c["texture"].get<std::string>().find("tile_inner") != std::string::npos;
    });
    if (!inner.is_null()) t.colour = inner["color"].get<std::string>();
    out.push_back(t);
  }
  // Played tiles come to the front, so the drawing order changes: keep tile order.
  std::stable_sort(out.begin(), out.end(), [](const Tile& a, const Tile& b) { return a.tag < b.tag; });
  return out;
}

std::string PuzzleId(const json& tree) {
  std::string id;
  ForEachNode(tree, [&](const json& n) {
    if (!id.empty() || !n["texture"].is_string()) return;
    const std::string tex = n["texture"].get<std::string>();
    const std::string suffix = "_base.jpg";
    // For "pics/cat_base.jpg" the size is 17, so the id is the 17 - 5 - 9 = 3 characters "cat".
    // The strict size test refuses an empty id.
    if (tex.rfind("pics/", 0) == 0 && tex.size() > 5 + suffix.size() &&
        tex.compare(tex.size() - suffix.size(), suffix.size(), suffix) == 0)
      id = tex.substr(5, tex.size() - 5 - suffix.size());
  });
  return id;
}

const CatalogueEntry* PuzzleOnShow(const std::vector<CatalogueEntry>& catalogue, const json& tree) {
  const std::string id = PuzzleId(tree);
  auto it =
      std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& e) { return e.id == id; });
  // The pointer refers into the caller's vector and is valid only while that vector lives and is
  // not changed.
  return it == catalogue.end() ? nullptr : &*it;
}

std::vector<Tile> AnswerTilesToPlay(const CatalogueEntry& entry, const json& tree) {
  const std::vector<Tile> slots = GameTiles(tree, true);
  std::vector<Tile> out;
  // Tile and slot count as the same place when both centre coordinates differ by less than one
  // point: a tile at (100.4, 50.3) is on the slot at (100, 50).
  for (const Tile& t : GameTiles(tree)) {
    if (!t.shown || !IsAnswer(entry, t.colour)) continue;
    // A tile already sitting on a slot was played before.
    const bool placed = std::any_of(slots.begin(), slots.end(), [&](const Tile& s) {
      return std::abs(s.x - t.x) < 1 && std::abs(s.y - t.y) < 1;
    });
    if (!placed) out.push_back(t);
  }
  return out;
}

}  // namespace desktop
