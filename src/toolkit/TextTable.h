// The text table: texts by key, loaded from "strings-en.txt" ("|" in a text is a line break).
#pragma once
#include <map>
#include <string>

extern std::map<std::string, std::string> MyStrings;
