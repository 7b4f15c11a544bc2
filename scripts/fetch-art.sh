#!/usr/bin/env bash
# Fetches the outside picture sets pinned in assets/art (npm lock file) into a cache folder; quiet when current.
# Usage: scripts/fetch-art.sh [CACHE_DIR]   (default: build/art-cache under the repository)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
dest=${1:-$root/build/art-cache}
lock="$root/assets/art/package-lock.json"
want=$(sha256sum "$lock" "$root/assets/art/package.json" | sha256sum | cut -c1-64)

if [ -f "$dest/.lock-sha256" ] && [ "$(cat "$dest/.lock-sha256")" = "$want" ] &&
   [ -d "$dest/node_modules/@iconify-json/fluent-emoji-flat" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "fetch-art: npm is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
mkdir -p "$dest"
cp "$root/assets/art/package.json" "$lock" "$dest/"
# npm ci installs exactly the locked versions and refuses a tarball whose integrity hash differs from the
# lock's; the packages are data only, so no install script is ever run.
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
echo "$want" > "$dest/.lock-sha256"
echo "fetch-art: picture sets cached in $dest"
