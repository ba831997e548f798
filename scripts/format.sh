#!/usr/bin/env bash
# Formats the C and C++ sources by .clang-format, or with --check says which
# files differ from it and fails. Debian's clang-format-14, so that every
# machine formats alike.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || true)
[ -n "$tool" ] || { echo "format: clang-format-14 is missing (apt-get install clang-format-14)" >&2; exit 2; }
mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h' 2>/dev/null || find engine game tools tests bench fuzz web android \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \))
if [ "${1:-}" = "--check" ]; then
  "$tool" --dry-run --Werror "${files[@]}" 2>/tmp/format-check.$$ || {
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/format-check.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    echo "format: run scripts/format.sh to format them" >&2
    rm -f /tmp/format-check.$$
    exit 1
  }
  rm -f /tmp/format-check.$$
  echo "format: ${#files[@]} files as .clang-format says"
else
  "$tool" -i "${files[@]}"
fi
