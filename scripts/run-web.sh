#!/usr/bin/env bash
# Sets up, builds and serves the page on 127.0.0.1; prints the address. Usage: scripts/run-web.sh [port]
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
echo "run-web: serving build/web/site at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
