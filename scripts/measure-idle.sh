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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# CPU milliseconds of every thread of a process: the scheduler's exact sum where the kernel
# shows it, else user + system clock ticks.
cpu_ms() {
  local pid=$1 total=0 t v
  if [ -r "/proc/$pid/sched" ]; then
    for t in /proc/"$pid"/task/*; do
      v=$(awk '/se.sum_exec_runtime/ {print $3}' "$t/sched" 2>/dev/null || true)
      [ -n "$v" ] && total=$(awk -v a="$total" -v b="$v" 'BEGIN {print a + b}')
    done
  else
    v=$(awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$pid/stat")
    total=$v
  fi
  echo "$total"
}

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

# Runs a command for warmup + seconds and prints its CPU share (%) over the last `seconds`.
# With `--levels` first, the game is taken to its level list after the warm-up, then warmed up again.
measure() {
  local levels=0
  [ "$1" = --levels ] && { levels=1; shift; }
  "$@" >"$work/out.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$1 ended early:" >&2
    cat "$work/out.log" >&2
    exit 1
  fi
  if [ "$levels" = 1 ]; then
    open_levels "$pid" || { kill -TERM "$pid"; exit 1; }
    sleep "$warmup"
  fi
  local a b
  a=$(cpu_ms "$pid")
  local t0=$(date +%s.%N)
  sleep "$seconds"
  b=$(cpu_ms "$pid")
  local t1=$(date +%s.%N)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" 'BEGIN {printf "%.3f", (b - a) / ((t1 - t0) * 1000) * 100}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

gameRuns=()
rawRuns=()
for r in $(seq "$rounds"); do
  if [ "$screen" = levels ]; then
    g=$(measure --levels "$game" --store :memory: --verbose)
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
echo "median over $rounds rounds of ${seconds} s ($screen): game window ${mg} %  raw SDL window ${mw} %  ratio $(awk -v g="$mg" -v w="$mw" 'BEGIN {r = (w > 0) ? g / w : 0; printf "%.2f", r}')"
