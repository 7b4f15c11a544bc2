// Asset files the page fetches when the game first asks for them, and the pictures worth fetching ahead.
#pragma once
#include <string>

namespace web {

// Lets the engine's file layer ask the page for the asset files listed in <assetRoot>/web-lazy.txt
// (every file not in the first download): a file asked for is fetched into <assetRoot> before the
// lookup goes on; one that cannot be fetched stays missing, with a log line.
void InstallLazyFiles(const std::string& assetRoot);

}  // namespace web
