#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of a configured build; fails on any finding.
# Usage: scripts/check-tidy.sh [build folder with compile_commands.json, default build/clang-debug]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang-debug}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (configure it first)"; exit 1; }
export TERM=dumb
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$(pwd)/(src|tests|bench)/" >/tmp/zentaro-tidy.$$ 2>&1; then
  # One line a finding where clang-tidy prints it on one line; the whole report otherwise.
  sed 's/\x1b\[[0-9;]*m//g' /tmp/zentaro-tidy.$$ | grep -E '(error|warning): .*\[' | sort -u ||
    sed 's/\x1b\[[0-9;]*m//g' /tmp/zentaro-tidy.$$ | grep -vE 'warnings generated|^Suppressed|^Use -header|clang-tidy-[0-9]+ ' | head -60
  rm -f /tmp/zentaro-tidy.$$
  echo "tidy: findings above"
  exit 1
fi
rm -f /tmp/zentaro-tidy.$$
echo "tidy: no findings"
