#!/usr/bin/env bash
# Sets up, builds and serves the page on 127.0.0.1 (src/web/serve.js); prints the address. Usage: scripts/run-web.sh [port]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
bash scripts/setup-web.sh
source scripts/web-env.sh
jobs=$(nproc)
cmake --preset default >/dev/null
cmake --build --preset default --target zentaro_assets -j "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
# sirv (npm, pinned by tests/web/package-lock.json): pre-compressed files, cache headers, MIME types.
export ZENTARO_NODE_MODULES="$ZENTARO_WEB_DEPS/node/node_modules"
exec node src/web/serve.js build/web/site "$port" 127.0.0.1
