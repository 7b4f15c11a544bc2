#!/usr/bin/env bash
# Idle CPU of the game window on its landing screen against a bare SDL window with the same 60 Hz
# wait, both under Xvfb, in interleaved rounds; prints each round and the medians.
# Usage: scripts/measure-idle.sh [seconds per run, 20] [rounds, 3]
#   GAME=path/to/zentaro (default build/default/zentaro), WARMUP=seconds before measuring (5).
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

# Runs a command for warmup + seconds and prints its CPU share (%) over the last `seconds`.
measure() {
  "$@" >"$work/out.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$1 ended early:" >&2
    cat "$work/out.log" >&2
    exit 1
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
  g=$(measure "$game" --store :memory:)
  w=$(measure "$work/raw_idle_window")
  gameRuns+=("$g")
  rawRuns+=("$w")
  echo "round $r: game window ${g} %  raw SDL window ${w} %"
done
mg=$(median "${gameRuns[@]}")
mw=$(median "${rawRuns[@]}")
echo "median over $rounds rounds of ${seconds} s: game window ${mg} %  raw SDL window ${mw} %  ratio $(awk -v g="$mg" -v w="$mw" 'BEGIN {r = (w > 0) ? g / w : 0; printf "%.2f", r}')"
