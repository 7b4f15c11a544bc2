// Process-wide set-up for every test executable: headless SDL drivers.
#include <cstdlib>

namespace {
struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} const headlessDrivers;
}  // namespace
