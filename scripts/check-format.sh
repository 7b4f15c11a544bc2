#!/usr/bin/env bash
# Fails when any C++ file of the tree differs from .clang-format; with --fix formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'web/*.cpp' 'web/*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/zentaro-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/zentaro-format.$$ | cut -d: -f1 | sort -u | sed 's/^/format: differs from .clang-format: /'
  rm -f /tmp/zentaro-format.$$
  echo "format: run scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/zentaro-format.$$
echo "format: ${#files[@]} files match .clang-format"
