#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openjdk-17-jdk-headless
  libcairo2-dev librsvg2-dev libpng-dev libvorbis-dev libogg-dev libfreetype-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-roboto-unhinted fonts-open-sans fonts-cantarell
  xvfb xauth
)
# Packages added by later work go in scripts/packages.d/*.txt, one name a line.
here=$(cd "$(dirname "$0")" && pwd)
if compgen -G "$here/packages.d/*.txt" >/dev/null; then
  while read -r p; do [ -n "$p" ] && PACKAGES+=("$p"); done < <(cat "$here"/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n')
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  bash "$here/fetch-art.sh"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -q
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
# The outside picture sets the asset generator imports (pinned by assets/art/package-lock.json).
bash "$here/fetch-art.sh"
