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
# Every library is compiled straight from its sources with a fixed configuration for emscripten
# (no configure step: their CMake checks each ran emcc and took most of the set-up time), with only
# the parts the page uses, into one ninja file so all of them compile in parallel.
sdl=$(unpack libsdl2)
ft=$(unpack freetype)
img=$(unpack libsdl2-image)
ttf=$(unpack libsdl2-ttf)
mix=$(unpack libsdl2-mixer)
sq=$(unpack sqlite3)
build=$deps/build
# build-NAME folders are the earlier recipe's CMake builds.
rm -rf "$build" "$prefix" "$deps"/build-*
mkdir -p "$build" "$prefix/include/SDL2" "$prefix/include/freetype2" "$prefix/lib"
inc=$prefix/include

# SDL2: emscripten's own configuration, less the subsystems the game never opens (joystick and its
# controller database, haptic, sensor, power, shared-object loading), the disk audio driver, and the
# C library's iconv (its East Asian tables are about 150 KB; SDL's own covers UTF-8/16/32 and Latin-1).
cp "$sdl"/include/*.h "$inc/SDL2/"
sed -i -E \
  -e 's/^#define SDL_JOYSTICK_EMSCRIPTEN 1/#define SDL_JOYSTICK_DISABLED 1/' \
  -e 's/^#define SDL_SENSOR_DUMMY 1/#define SDL_SENSOR_DISABLED 1/' \
  -e 's/^#define SDL_POWER_EMSCRIPTEN 1/#define SDL_POWER_DISABLED 1/' \
  -e 's/^#define SDL_LOADSO_DLOPEN 1/#define SDL_LOADSO_DISABLED 1/' \
  -e '/^#define SDL_AUDIO_DRIVER_DISK 1/d' \
  -e '/^#define SDL_THREAD_PTHREAD/d' \
  -e '/^#define HAVE_ICONV/d' \
  "$inc/SDL2/SDL_config_emscripten.h"
for want in SDL_JOYSTICK_DISABLED SDL_SENSOR_DISABLED SDL_POWER_DISABLED SDL_LOADSO_DISABLED SDL_THREADS_DISABLED; do
  grep -q "^#define $want 1" "$inc/SDL2/SDL_config_emscripten.h" ||
    { echo "setup-web: SDL's emscripten configuration has no $want line to set"; exit 1; }
done
sdl_dirs=(. atomic audio audio/dummy audio/emscripten cpuinfo dynapi events file filesystem/emscripten
  haptic haptic/dummy joystick joystick/dummy libm loadso/dummy locale locale/emscripten misc misc/emscripten
  power render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
  timer/unix video video/yuv2rgb video/emscripten)
sdl_srcs=()
for d in "${sdl_dirs[@]}"; do sdl_srcs+=("$sdl"/src/"$d"/*.c); done
sdl_srcs+=("$sdl/src/hidapi/SDL_hidapi.c")

# FreeType: TrueType fonts only (the TrueType driver with its hinting, sfnt tables, PostScript glyph
# names, the auto-hinter for fonts without instructions, the anti-aliased renderer); no compression.
cp -r "$ft/include/." "$inc/freetype2/"
sed -i -E -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* #undef FT_CONFIG_OPTION_USE_ZLIB */|' \
  -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* #undef FT_CONFIG_OPTION_USE_LZW */|' \
  "$inc/freetype2/freetype/config/ftoption.h"
cat >"$inc/freetype2/freetype/config/ftmodule.h" <<'MODULES'
/* The font modules of the page's FreeType: TrueType outlines and their rendering only. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
ft_srcs=()
for f in base/ftbase base/ftinit base/ftsystem base/ftdebug base/ftbitmap base/ftglyph base/ftstroke base/ftsynth \
  base/ftmm truetype/truetype sfnt/sfnt psnames/psnames autofit/autofit smooth/smooth; do
  ft_srcs+=("$ft/src/$f.c")
done

# SDL2_image: PNG and JPEG through the bundled stb_image, PNG saving; the other formats' files are
# compiled for the stubs the format table names.
cp "$img/SDL_image.h" "$inc/SDL2/"
img_srcs=()
for f in "$img"/IMG*.c; do
  case $(basename "$f") in IMG_WIC.c | IMG_xxx.c) ;; *) img_srcs+=("$f") ;; esac
done

# SDL2_ttf without HarfBuzz.
cp "$ttf/SDL_ttf.h" "$inc/SDL2/"

# SDL2_mixer: Ogg Vorbis through the bundled stb_vorbis, and WAV (AIFF and VOC come with its loader).
cp "$mix/include/SDL_mixer.h" "$inc/SDL2/"
mix_srcs=("$mix"/src/{mixer,music,utils,effect_position,effect_stereoreverse,effects_internal}.c
  "$mix"/src/codecs/{load_aiff,load_voc,music_ogg_stb,music_wav,mp3utils}.c)

# SQLite: the amalgamation made from the source tree (needs tclsh) with the options below, so the
# generated parser leaves out what they omit. One connection per tab, so exclusive locking: WAL then
# keeps its index in memory, no shared mapping. Small checkpoints keep the WAL file (copied whole
# to IndexedDB after each write) at a few pages. The settings store uses plain tables, upserts,
# ALTER TABLE … RENAME, table-valued pragmas and quick_check; none of that is omitted.
sqlite_opts=(-DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=8
  -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED
  -DSQLITE_OMIT_JSON -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_UTF16
  -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE
  -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_EXPLAIN
  -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_FOREIGN_KEY
  -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX)
echo "setup-web: making the sqlite3 amalgamation"
mkdir -p "$build/sqlite3"
(cd "$build/sqlite3" && "$sq/configure" --disable-tcl --disable-load-extension --disable-json \
  CFLAGS="-O1 ${sqlite_opts[*]}" >"$build/sqlite3.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$build/sqlite3.log" 2>&1) ||
  { echo "setup-web: sqlite3 amalgamation failed, see $build/sqlite3.log"; tail -20 "$build/sqlite3.log"; exit 1; }
cp "$build/sqlite3/sqlite3.h" "$build/sqlite3/sqlite3ext.h" "$inc/"

# The ninja file: one compile per source (objects named after their path), one archive per library.
{
  echo "cflags = -Os -DNDEBUG -fno-strict-aliasing"
  echo "rule cc"
  echo "  command = emcc \$cflags \$defs -MD -MF \$out.d -c \$in -o \$out"
  echo "  depfile = \$out.d"
  echo "  description = cc \$in"
  echo "rule ar"
  echo "  command = rm -f \$out && emar rcs \$out \$in"
  echo "  description = ar \$out"
} >"$build/build.ninja"
add_lib() {  # name "defines" sources...
  local name=$1 defs=$2 objs=() s o; shift 2
  for s in "$@"; do
    o="obj/$name/$(echo "${s#"$src_dir"/}" | tr '/' '_').o"
    printf 'build %s: cc %s\n  defs = %s\n' "$o" "$s" "$defs" >>"$build/build.ninja"
    objs+=("$o")
  done
  printf 'build %s: ar %s\n' "$prefix/lib/lib$name.a" "${objs[*]}" >>"$build/build.ninja"
}
# Without YUV textures and RLE-coded surfaces, which the engine never makes.
add_lib SDL2 "-I$inc/SDL2 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0" "${sdl_srcs[@]}"
add_lib freetype "-DFT2_BUILD_LIBRARY -I$inc/freetype2" "${ft_srcs[@]}"
add_lib SDL2_image "-I$inc/SDL2 -DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -DSDL_IMAGE_SAVE_JPG=0" \
  "${img_srcs[@]}"
add_lib SDL2_ttf "-I$inc/SDL2 -I$inc/freetype2 -DTTF_USE_HARFBUZZ=0" "$ttf/SDL_ttf.c"
add_lib SDL2_mixer "-I$inc/SDL2 -I$mix/src -I$mix/src/codecs -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_WAV" "${mix_srcs[@]}"
add_lib sqlite3 "${sqlite_opts[*]}" "$build/sqlite3/sqlite3.c"
echo "setup-web: compiling the libraries ($jobs at a time)"
ninja -C "$build" -j "$jobs" >"$build/ninja.log" 2>&1 ||
  { echo "setup-web: the library build failed, see $build/ninja.log"; grep -m 20 -B2 -A8 'error' "$build/ninja.log"; exit 1; }

# The JSON library is header-only: the system's copy serves the wasm build too.
rm -rf "$inc/nlohmann"
cp -r /usr/include/nlohmann "$inc/"

echo "$recipe" >"$prefix/.complete"
echo "setup-web: wasm prefix ready ($prefix)"
