// Shared helpers for the tests: where the fixtures and the generated assets are.
#include "support/Support.h"

namespace testsupport {
std::string FixturePath(const std::string& name) { return std::string(ZENTARO_FIXTURES) + "/" + name; }
std::string AssetDir() { return ZENTARO_TEST_ASSETS; }
}  // namespace testsupport
