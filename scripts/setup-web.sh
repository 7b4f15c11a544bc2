#!/usr/bin/env bash
# Web set-up: emscripten, Chromium and puppeteer-core, and the SDL2 family, FreeType and SQLite built
# for WebAssembly from Debian's source packages into build/web-deps/prefix (reused when present).
# Usage: scripts/setup-web.sh [--tools-only]. Prints nothing but progress; safe to run again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${ZENTARO_WEB_DEPS:-$root/build/web-deps}
prefix=$deps/prefix
jobs=${ZENTARO_WEB_JOBS:-$(nproc)}
mkdir -p "$deps"

# The Debian packages (emscripten, chromium, tclsh for the SQLite amalgamation) come through setup.sh.
bash "$root/scripts/setup.sh"

# shellcheck source=scripts/web-env.sh
source "$root/scripts/web-env.sh"
# npm: Debian's, unless the machine's Node.js brings its own.
if ! command -v npm >/dev/null; then
  echo "setup-web: installing npm"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends npm
fi

# puppeteer-core into the build folder, every package pinned with its checksum by tests/web's lock
# file (which names no registry: npm uses its configured one); it drives the system's Chromium.
if ! cmp -s "$root/tests/web/package-lock.json" "$deps/node/package-lock.json" ||
  [ ! -f "$deps/node/node_modules/puppeteer-core/package.json" ]; then
  echo "setup-web: installing puppeteer-core"
  rm -rf "$deps/node" && mkdir -p "$deps/node"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$deps/node/"
  (cd "$deps/node" && npm ci --no-audit --no-fund --loglevel=error)
fi

[ "${1:-}" = "--tools-only" ] && exit 0
# The prefix is reused while it was made by this very recipe (a changed script builds it again).
recipe=$(sha256sum "$root/scripts/setup-web.sh" | cut -d' ' -f1)
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$recipe" ]; then
  echo "setup-web: wasm prefix present ($prefix)"
  exit 0
fi
rm -rf "$prefix"

# --- Source packages through a private apt configuration -------------------------------------
# The entries are the machine's own apt sources with their type changed to source; the system's
# configuration, lists and cache are not touched.
apt_dir=$deps/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
rm -f "$apt_dir"/sources.list.d/*
if [ -f /etc/apt/sources.list ]; then
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas: the Types line of each names deb-src only.
  sed -E 's/^Types:.*$/Types: deb-src/I' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
src_dir=$deps/src
mkdir -p "$src_dir"
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)
need_fetch=0
for p in "${packages[@]}"; do
  compgen -G "$src_dir/$p.dsc-done" >/dev/null || need_fetch=1
done
if [ "$need_fetch" = 1 ]; then
  echo "setup-web: fetching source packages: ${packages[*]}"
  apt-get "${apt_opts[@]}" -q update >"$deps/apt-update.log" 2>&1 || {
    echo "setup-web: apt-get update of the source entries reported errors (see $deps/apt-update.log); trying anyway"
  }
  for p in "${packages[@]}"; do
    [ -f "$src_dir/$p.dsc-done" ] && continue
    (cd "$src_dir" && apt-get "${apt_opts[@]}" -q source --download-only "$p" >"$deps/apt-source-$p.log" 2>&1) || {
      echo "setup-web: apt-get source $p failed:"; tail -5 "$deps/apt-source-$p.log"; exit 1
    }
    touch "$src_dir/$p.dsc-done"
  done
fi
# Unpacks one source package (by its .dsc name prefix) once; prints its folder.
unpack() {
  local name=$1 dsc
  dsc=$(ls "$src_dir"/"${name}"_*.dsc | head -1)
  local dir=$src_dir/$name-tree
  if [ ! -d "$dir" ]; then
    # apt checked the files against the archive's signed index; dpkg-source checks them against the .dsc.
    dpkg-source -x "$dsc" "$dir.tmp" >"$dir.log" 2>&1 || { echo "setup-web: cannot unpack $dsc (see $dir.log)"; exit 1; }
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

# --- Builds --------------------------------------------------------------------------------
mkdir -p "$prefix/include" "$prefix/lib"
cm_common=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=-Os
)
build_cmake() {  # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  local b=$deps/build-$name
  echo "setup-web: building $name"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" "${cm_common[@]}" "$@" >"$deps/build-$name.log" 2>&1 &&
    cmake --build "$b" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$b" >>"$deps/build-$name.log" 2>&1 || {
      echo "setup-web: $name failed, see $deps/build-$name.log"; tail -20 "$deps/build-$name.log"; exit 1
    }
}

sdl=$(unpack libsdl2)
build_cmake sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

ft=$(unpack freetype)
build_cmake freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

img=$(unpack libsdl2-image)
build_cmake sdl2_image "$img" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON

ttf=$(unpack libsdl2-ttf)
build_cmake sdl2_ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

mix=$(unpack libsdl2-mixer)
build_cmake sdl2_mixer "$mix" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

# SQLite: the amalgamation made from the source tree (needs tclsh), compiled into a static library.
# One connection per tab, so exclusive locking: WAL then keeps its index in memory, no shared mapping.
# Small checkpoints keep the WAL file (copied whole to IndexedDB after each write) at a few pages.
sq=$(unpack sqlite3)
echo "setup-web: building sqlite3"
sqb=$deps/build-sqlite3
rm -rf "$sqb" && mkdir -p "$sqb"
(cd "$sqb" && "$sq/configure" --disable-tcl >"$deps/build-sqlite3.log" 2>&1 && make sqlite3.c >>"$deps/build-sqlite3.log" 2>&1) ||
  { echo "setup-web: sqlite3 amalgamation failed, see $deps/build-sqlite3.log"; exit 1; }
emcc -Os -c "$sqb/sqlite3.c" -o "$sqb/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=8 -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0 >>"$deps/build-sqlite3.log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$sqb/sqlite3.o"
cp "$sqb/sqlite3.h" "$sqb/sqlite3ext.h" "$prefix/include/"

# The JSON library is header-only: the system's copy serves the wasm build too.
rm -rf "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$recipe" >"$prefix/.complete"
echo "setup-web: wasm prefix ready ($prefix)"
