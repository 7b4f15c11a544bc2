#!/usr/bin/env bash
# Installs what is missing, builds and runs the game: a window where there is a display,
# the headless demo otherwise. Extra arguments go to the zentaro executable.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/default/zentaro "$@"
else
  echo "run: no display, running the headless demo"
  exec ./build/default/zentaro --headless --demo "$@"
fi
