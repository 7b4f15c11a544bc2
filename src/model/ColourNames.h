// The colour-name assist: the saved switch and the name each colour tile of a puzzle shows.
#pragma once

#include <string>
#include <vector>

#include "host/SavedKeys.h"
#include "model/MyPics.h"

// Saved boolean (default false): colour tiles show their colour's name.
constexpr const char* kColourAssistKey = SavedKeys::ColourAssist.name;
// Asset beside "pics.txt": one line per record, id + "|" + the decoys' colour names in decoy order.
constexpr const char* kDecoyNamesFile = "pics_decoy_names.txt";

bool ColourAssistOn();

// The name of each colour of the record, answers then decoys: the record's own names for its answers and
// the names of kDecoyNamesFile (text read from it) for its decoys. A colour without a name gets "".
std::vector<std::string> TileColourNames(const MyPics& pics, const std::string& decoyNamesText);

// The name shown on a tile of colour c, or "" when the colour is not one of the record's.
std::string TileColourName(const MyPics& pics, const std::vector<std::string>& names, RgbColor c);
