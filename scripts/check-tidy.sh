#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of a configured build; fails on any finding.
# Usage: scripts/check-tidy.sh [build folder with compile_commands.json, default build/clang-debug]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang-debug}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (configure it first)"; exit 1; }
export TERM=dumb
files="$(pwd)/(src|tests|bench)/"
# With ZENTARO_TIDY_CACHE set, sources whose preprocessed text and tidy configuration match an earlier
# clean check are not checked again (scripts/tidy-cache.py); CI keeps that folder between runs.
if [ -n "${ZENTARO_TIDY_CACHE:-}" ]; then
  python3 scripts/tidy-cache.py pending "$build" "$ZENTARO_TIDY_CACHE" "$files" >/tmp/zentaro-tidy-pending.$$
  count=$(wc -l </tmp/zentaro-tidy-pending.$$)
  if [ "$count" -eq 0 ]; then
    rm -f /tmp/zentaro-tidy-pending.$$
    echo "tidy: no findings (every source as at an earlier clean check)"
    exit 0
  fi
  echo "tidy: checking $count sources changed since an earlier clean check"
  files="^($(cut -d' ' -f2- /tmp/zentaro-tidy-pending.$$ | sort -u | python3 -c 'import re,sys; print("|".join(re.escape(l.rstrip("\n")) for l in sys.stdin))'))\$"
fi
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$files" >/tmp/zentaro-tidy.$$ 2>&1; then
  # One line a finding where clang-tidy prints it on one line; the whole report otherwise.
  sed 's/\x1b\[[0-9;]*m//g' /tmp/zentaro-tidy.$$ | grep -E '(error|warning): .*\[' | sort -u ||
    sed 's/\x1b\[[0-9;]*m//g' /tmp/zentaro-tidy.$$ | grep -vE 'warnings generated|^Suppressed|^Use -header|clang-tidy-[0-9]+ ' | head -60
  rm -f /tmp/zentaro-tidy.$$ /tmp/zentaro-tidy-pending.$$
  echo "tidy: findings above"
  exit 1
fi
rm -f /tmp/zentaro-tidy.$$
if [ -n "${ZENTARO_TIDY_CACHE:-}" ]; then
  python3 scripts/tidy-cache.py mark "$ZENTARO_TIDY_CACHE" </tmp/zentaro-tidy-pending.$$
  rm -f /tmp/zentaro-tidy-pending.$$
fi
echo "tidy: no findings"
