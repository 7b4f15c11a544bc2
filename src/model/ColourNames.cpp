// The colour-name assist: the saved switch and the name each colour tile of a puzzle shows.
#include "model/ColourNames.h"

#include "base/KestuUtil.h"
#include "engine/Log.h"

// Gives colour tiles their names. TileColourNames lays out one list, answers first and decoys
// behind them, and TileColourName relies on that order to look a tile's colour up.
bool ColourAssistOn() { return SavedKeys::Get(SavedKeys::ColourAssist); }

std::vector<std::string> TileColourNames(const MyPics& pics, const std::string& decoyNamesText) {
  std::vector<std::string> out(pics.m_answers.size() + pics.m_decoys.size());
  for (size_t i = 0; i < pics.m_answers.size() && i < pics.m_names.size(); ++i) out[i] = pics.m_names[i];
  const std::string prefix = pics.m_id + "|";
  for (const std::string& line : KestuUtil::split(decoyNamesText, '\n')) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::vector<std::string> decoys = KestuUtil::split(line.substr(prefix.size()), ',');
    // A wrong count is only logged: surplus names are dropped, and decoys beyond the last name
    // keep "".
    if (decoys.size() != pics.m_decoys.size())
      engine::log("colour names: %zu names for the %zu decoys of %s", decoys.size(), pics.m_decoys.size(),
                  pics.m_id.c_str());
    for (size_t i = 0; i < decoys.size() && i < pics.m_decoys.size(); ++i)
      out[pics.m_answers.size() + i] = decoys[i];
    // The first line with the record's id wins; a later duplicate is not read.
    return out;
  }
  engine::log("colour names: no decoy names for %s", pics.m_id.c_str());
  return out;
}

std::string TileColourName(const MyPics& pics, const std::vector<std::string>& names, RgbColor c) {
  int i = KestuUtil::VectorIndex(pics.m_answers, c);
  if (i < 0) {
    i = KestuUtil::VectorIndex(pics.m_decoys, c);
    // Decoy names start behind the answers: with 3 answers, decoy 1 reads names[4]. A colour in
    // both lists gets its answer name.
    if (i >= 0) i += static_cast<int>(pics.m_answers.size());
  }
  return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string();
}
