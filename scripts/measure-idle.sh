#!/usr/bin/env bash
# Idle CPU of the game window on its landing screen (or its level list) against a bare SDL window
# with the same 60 Hz wait, both under Xvfb, in interleaved rounds; prints each round and the medians.
# Usage: scripts/measure-idle.sh [seconds per run, 20] [rounds, 3]
#   GAME=path/to/zentaro (default build/default/zentaro), WARMUP=seconds before measuring (5),
#   SCREEN=landing (default) or levels: the level list, reached by a click on PLAY (xdotool; the
#   click is checked by the host call the level list makes, HideGPlus, in the game's --verbose log).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
rounds=${2:-3}
game=${GAME:-build/default/zentaro}
warmup=${WARMUP:-5}
screen=${SCREEN:-landing}
case "$screen" in
  landing | levels) ;;
  *) echo "SCREEN is landing or levels, not $screen" >&2; exit 2 ;;
esac
[ "$screen" = landing ] || command -v xdotool >/dev/null || { echo "xdotool is missing: run scripts/setup.sh" >&2; exit 1; }
[ -x "$game" ] || { echo "no $game: build first (cmake --build --preset default)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/setup.sh" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

c++ -O2 -std=c++20 bench/raw_idle_window.cpp $(pkg-config --cflags --libs sdl2) -o "$work/raw_idle_window"

digits=3
source scripts/measure-lib.sh
start_xvfb

# The PLAY button of the landing screen in a 540x960 window (window pixels from the top left).
playX=270
playY=545

# Opens the level list in the game window of process $1: a click on PLAY once the landing screen is
# up, then the wait for the level list's host call.
open_levels() {
  local pid=$1 wid
  wid=$(timeout 10 xdotool search --sync --pid "$pid" | head -n1) || true
  [ -n "$wid" ] || { echo "no game window found" >&2; return 1; }
  xdotool mousemove --window "$wid" "$playX" "$playY" click 1
  for _ in $(seq 50); do grep -q 'host: HideGPlus' "$work/out.log" && return 0; sleep 0.1; done
  echo "the click did not open the level list" >&2
  return 1
}

gameRuns=()
rawRuns=()
for r in $(seq "$rounds"); do
  if [ "$screen" = levels ]; then
    g=$(measure --then open_levels "$game" --store :memory: --verbose)
  else
    g=$(measure "$game" --store :memory:)
  fi
  w=$(measure "$work/raw_idle_window")
  gameRuns+=("$g")
  rawRuns+=("$w")
  echo "round $r: game window ${g} %  raw SDL window ${w} %"
done
mg=$(median "${gameRuns[@]}")
mw=$(median "${rawRuns[@]}")
echo "median over $rounds rounds of ${seconds} s ($screen): game window ${mg} %  raw SDL window ${mw} %  ratio $(ratio "$mg" "$mw")"
