#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and fuzzes the CSV table reader
# (docs/fuzzing.md).
#   scripts/fuzz.sh            2,000,000 inputs
#   scripts/fuzz.sh --short    about 30 seconds (part of test.sh)
#   scripts/fuzz.sh --runs N   N inputs
# Exits non-zero on a crash, a sanitizer report or a broken invariant; the
# failing input is left in build-fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=runs
runs=2000000
case "${1:-}" in
  --short) mode=short ;;
  --runs) runs=${2:?--runs needs a number} ;;
  "") ;;
  *) echo "usage: scripts/fuzz.sh [--short | --runs N]" >&2; exit 2 ;;
esac

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DSILKHAND_FUZZ=ON -DSILKHAND_TESTS=OFF \
  -DSILKHAND_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzz_csv -j"${JOBS:-$(nproc)}"

# The working corpus grows in the build folder; the seeds in fuzz/ are only read.
corpus=build-fuzz/corpus-csv
mkdir -p "$corpus"
args=(-dict=fuzz/csv.dict -max_len=4096 -seed=1 -print_final_stats=1 -artifact_prefix=build-fuzz/)
if [ "$mode" = short ]; then
  args+=(-max_total_time=30)
else
  args+=(-runs="$runs")
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_csv "${args[@]}" "$corpus" fuzz/corpus/csv
