#!/usr/bin/env bash
# Cross-builds the engine, the game, libzentaro.so and the test programs for 64-bit ARM Linux (arm64
# preset) and runs the tests under qemu-aarch64. Installs what is missing (safe to run again). The
# asset folder is the default build's (built here when missing); the generator's and the JVM's tests
# run in the default build only. Usage: scripts/test-arm64.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
jobs=$(nproc)

# Debian's cross compiler, the emulator and the project's libraries of the arm64 architecture.
# libjack-dev:arm64 is named so that apt keeps the JACK flavour of the amd64 side (jack1, which
# SDL2_mixer's fluidsynth pulls in) instead of trying to swap it for jackd2.
PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libcurl4-openssl-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  libvorbis-dev:arm64 libjack-dev:arm64
)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
bash scripts/setup.sh
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx arm64 || $SUDO dpkg --add-architecture arm64
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi
echo "test-arm64: set-up done in $(( $(date +%s) - start )) s"

# The generated assets are the same on every architecture: reuse the default build's folder.
cmake --preset default >/dev/null
cmake --build --preset default --target zentaro_assets -j "$jobs"

cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
echo "test-arm64: build done in $(( $(date +%s) - start )) s"
readelf -h build/arm64/libzentaro.so | grep -q "Machine: *AArch64" || { echo "test-arm64: libzentaro.so is not an aarch64 library" >&2; exit 1; }
ctest --preset arm64 -j "$jobs" "$@"
echo "test-arm64: tests done in $(( $(date +%s) - start )) s"
