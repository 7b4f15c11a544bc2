#!/usr/bin/env bash
# Builds the page (web preset) and runs its test in headless Chromium against the desktop build's
# headless screenshot. Usage: scripts/test-web.sh. The wasm prefix of setup-web.sh is reused when present.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/setup-web.sh
source scripts/web-env.sh
echo "test-web: set-up done in $(( $(date +%s) - start )) s"
jobs=$(nproc)
# The desktop build supplies the generated assets and the reference screenshot.
cmake --preset default >/dev/null
cmake --build --preset default --target zentaro zentaro_assets -j "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "test-web: builds done in $(( $(date +%s) - start )) s"
node tests/web/page.test.js --site build/web/site --desktop build/default/zentaro \
  --assets build/default/assets --out build/web/test-out --puppeteer "$ZENTARO_WEB_DEPS/node/node_modules/puppeteer-core"
echo "test-web: browser test done in $(( $(date +%s) - start )) s"
