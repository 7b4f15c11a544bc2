#!/usr/bin/env bash
# CPU of the game window on its landing screen while the logo bounces (every 4 s), under Xvfb at
# 540x960, against a raw SDL2 program drawing the same frames in full (bench/raw_landing.c), in
# interleaved rounds; the game is measured as it is and with --no-still-cache (every frame drawn in
# full by the engine), and the raw program's floor (the same frames with only the clear and the
# present, which every one of them pays). Prints each round and the medians.
# The raw program's frames are the game's own: one bounce is recorded from the game (with the cache
# off) by bench/record_sdl_frames.c, preloaded into it, and replayed call for call.
# Usage: scripts/measure-landing.sh [seconds per run, 20] [rounds, 3]
#   GAME=path/to/zentaro (default build/default/zentaro), WARMUP=seconds before measuring (5).
# Runs of a multiple of 4 s see the same share of bouncing and still time in every program.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
rounds=${2:-3}
game=${GAME:-build/default/zentaro}
warmup=${WARMUP:-5}
[ -x "$game" ] || { echo "no $game: build first (cmake --build --preset default)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/setup.sh" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
recorder=""
cleanup() {
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC bench/record_sdl_frames.c $(pkg-config --cflags sdl2) -ldl -o "$work/record_sdl_frames.so"
cc -O2 bench/raw_landing.c $(pkg-config --cflags --libs sdl2) -o "$work/raw_landing"

digits=1
source scripts/measure-lib.sh
start_xvfb

# One bounce of the logo (it starts 4 s after the landing screen and lasts 2.3 s; nothing is drawn
# between bounces), drawn in full by the game.
mkdir -p "$work/frames"
RECORD_DIR="$work/frames" RECORD_FROM_MS=3900 RECORD_TO_MS=7500 LD_PRELOAD="$work/record_sdl_frames.so" \
  "$game" --store :memory: --no-still-cache >"$work/record.log" 2>&1 &
recorder=$!
for _ in $(seq 300); do [ -e "$work/frames/done" ] && break; sleep 0.1; done
kill -TERM "$recorder" 2>/dev/null || true
wait "$recorder" 2>/dev/null || true
recorder=""
[ -e "$work/frames/done" ] || { echo "recording the landing's frames failed" >&2; cat "$work/record.log" >&2; exit 1; }
echo "recorded: $(grep -c '^present' "$work/frames/ops.txt") frames," \
  "$(grep -c '^copy ' "$work/frames/ops.txt") copies, $(grep -c '^copyex' "$work/frames/ops.txt") turned copies," \
  "$(grep -c '^geometry' "$work/frames/ops.txt") geometry calls, $(grep -c '^fill' "$work/frames/ops.txt") fills," \
  "$(wc -l <"$work/frames/textures.txt") pictures"

gameRuns=()
fullRuns=()
rawRuns=()
floorRuns=()
for r in $(seq "$rounds"); do
  g=$(measure "$game" --store :memory:)
  w=$(measure "$work/raw_landing" "$work/frames")
  f=$(measure "$game" --store :memory: --no-still-cache)
  z=$(measure "$work/raw_landing" "$work/frames" --floor)
  gameRuns+=("$g")
  rawRuns+=("$w")
  fullRuns+=("$f")
  floorRuns+=("$z")
  echo "round $r: game ${g} %  raw full redraw ${w} %  game without the still-layer cache ${f} %  raw floor ${z} %"
done
mg=$(median "${gameRuns[@]}")
mw=$(median "${rawRuns[@]}")
mf=$(median "${fullRuns[@]}")
mz=$(median "${floorRuns[@]}")
echo "median over $rounds rounds of ${seconds} s: game ${mg} %  raw full redraw ${mw} %  ratio $(ratio "$mg" "$mw")" \
  "|  without the cache ${mf} %  ratio $(ratio "$mf" "$mw")  |  raw floor (clear and present only) ${mz} %"
