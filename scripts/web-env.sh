# Environment of the web build, sourced by the web scripts: emscripten's JS tools find their Node modules,
# and a private writable cache of its system libraries under the build folder (built offline once).
: "${ZENTARO_WEB_DEPS:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/web-deps}"
export ZENTARO_WEB_DEPS
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$ZENTARO_WEB_DEPS/emcache"
export EM_FROZEN_CACHE=
mkdir -p "$EM_CACHE"
