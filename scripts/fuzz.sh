#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them (docs/fuzzing.md).
#   scripts/fuzz.sh                  2,000,000 inputs per target
#   scripts/fuzz.sh --short          a few seconds per target (part of test.sh)
#   scripts/fuzz.sh --runs N         N inputs per target
#   scripts/fuzz.sh --seed S ...     another random seed (default 1), to resume a campaign
#   scripts/fuzz.sh ... TARGET...    only these targets (csv, settings, layout, ...)
# Exits non-zero on a crash, a sanitizer report or a broken invariant; the
# failing input is left in build-fuzz/ as crash-* (or timeout-*, leak-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."

all=(csv settings layout script tables checker picture sound font)
mode=runs
runs=2000000
seed=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --short) mode=short ;;
    --runs) runs=${2:?--runs needs a number}; shift ;;
    --seed) seed=${2:?--seed needs a number}; shift ;;
    -*) echo "usage: scripts/fuzz.sh [--short | --runs N] [--seed S] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DSILKHAND_FUZZ=ON -DSILKHAND_TESTS=OFF \
  -DSILKHAND_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" -j"${JOBS:-$(nproc)}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  # The working corpus grows in the build folder; the seeds in fuzz/ are only
  # read. The short run starts from the seeds alone, so it runs the same inputs
  # every time, whatever long runs found before.
  corpus=build-fuzz/corpus-$t
  [ "$mode" = short ] && corpus=build-fuzz/short-corpus-$t && rm -rf "$corpus"
  mkdir -p "$corpus"
  case "$t" in
    tables | checker) len=20000 ;;
    # A picture past its header costs decoding time, not new paths: 16 KB holds
    # every header and the seeds' first rows.
    picture) len=16384 ;;
    sound) len=16384 ;;
    font) len=90000 ;;
    *) len=4096 ;;
  esac
  args=(-max_len=$len -seed="$seed" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/)
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  if [ "$mode" = short ]; then
    args+=(-max_total_time=8)
  else
    args+=(-runs="$runs")
  fi
  asan=detect_leaks=1:abort_on_error=1
  # A picture header may ask for petabytes: failing that allocation is what a
  # normal build does, and the decoder then refuses the file.
  [ "$t" = picture ] && asan=$asan:allocator_may_return_null=1
  log=build-fuzz/fuzz_$t.log
  status=0
  ASAN_OPTIONS=$asan "build-fuzz/fuzz_$t" "${args[@]}" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?') inputs"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz_$t failed (the input is in build-fuzz/, the log in $log)" >&2
    exit 1
  fi
done
