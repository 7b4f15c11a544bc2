#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [preset]
# Presets: default (optimised, debug info), asan (AddressSanitizer + UBSan), tsan (ThreadSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/setup.sh
jobs=$(nproc)
# The sanitizer and clang builds test against the default build's generated assets (made once).
if [ "$preset" != default ] && [ ! -f build/default/assets/pics.txt ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target zentaro_assets -j "$jobs"
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
