#!/usr/bin/env bash
# Installs what is missing, builds the game (the executable and its assets, nothing else) and runs
# it: a window where there is a display, the headless demo otherwise. Extra arguments go to the
# zentaro executable (`scripts/run.sh --help` lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Configure once; later builds re-run CMake by themselves when a CMakeLists.txt changed.
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target zentaro zentaro_assets -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/default/zentaro "$@"
else
  echo "run: no display, running the headless demo (screenshots in ./demo-out/)"
  exec ./build/default/zentaro --headless --demo "$@"
fi
