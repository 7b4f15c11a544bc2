// Shared helpers for the tests: where the fixtures and the generated assets are.
#pragma once
#include <string>

namespace testsupport {
// Absolute path of a file under tests/fixtures.
std::string FixturePath(const std::string& name);
// The generated asset folder of this build.
std::string AssetDir();
}  // namespace testsupport
