#!/usr/bin/env bash
# The monkey: one headless game under the sanitizers takes seeded random taps
# and drags over whatever screen it is on (title, maps, stages, dialogs, won
# stages) while its memory is sampled (docs/testing.md).
#   scripts/soak.sh                 10 minutes
#   scripts/soak.sh --seconds N     N seconds (test.sh runs 60)
#   scripts/soak.sh --seed N        another monkey
# Fails on a sanitizer report, an exit before the end, or memory that grows
# after the warm-up (the first quarter) by more than 10 % + 16 MB.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=${2:?}; shift ;;
    --seed) seed=${2:?}; shift ;;
    *) echo "usage: scripts/soak.sh [--seconds N] [--seed N]" >&2; exit 2 ;;
  esac
  shift
done
game=build-asan/silkhand
[ -x "$game" ] || game=build/silkhand
[ -x "$game" ] || { echo "soak: build the game first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/silkhand-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Taps anywhere, now and then a drag, a host purchase, or a trip to the
# background; a dump every 500 steps (to two files in turn) tells how far the
# monkey got.
awk -v seed="$seed" -v dump="$work/progress" 'BEGIN {
  srand(seed); print "wait 2"
  for (i = 1; i <= 300000; i++) {
    r = rand()
    if (r < 0.80) printf "tap %d %d\nwait 0.1\n", int(rand() * 720), int(rand() * 1136)
    else if (r < 0.97) printf "drag %d %d %d %d 0.3\n", int(rand() * 720), int(rand() * 1136), int(rand() * 720), int(rand() * 1136)
    else if (r < 0.99) print "pay 500"
    else print "background\nwait 1\nforeground"
    if (i % 500 == 0) printf "dump %s-%d.json\n", dump, (i / 500) % 2
  }
}' > "$work/monkey.txt"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A small quarantine, so that the sanitizer's own holding of freed memory does
# not pass for growth.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$game" --headless --seed "$seed" --data-dir "$work/data" --script "$work/monkey.txt" 2>"$work/stderr.txt" &
pid=$!
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
samples=()
for ((t = 0; t < seconds; t += 5)); do
  sleep 5
  kill -0 "$pid" 2>/dev/null || break
  samples+=("$(rss)")
done
# Still running at the end: stopped here. Ended by itself: it must have run the
# whole script and passed its own leak check at exit.
status=0
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null || true
else
  wait "$pid" || status=$?
fi

steps=0
# Two dump files in turn: the one being written when the game was stopped may be cut short.
for f in "$work"/progress-*.json; do
  [ -f "$f" ] || continue
  n=$(grep -m1 -o '"frame": *[0-9]*' "$f" | grep -o '[0-9]*$' || true)
  [ -n "$n" ] && [ "$n" -gt "$steps" ] && steps=$n
done
n=${#samples[@]}
if [ "$n" -lt 4 ]; then
  echo "soak: the game ended after ${n} samples" >&2
  tail -n 40 "$work/stderr.txt" >&2
  exit 1
fi
warm=${samples[$((n / 4))]}
last=${samples[$((n - 1))]}
peak=$(printf '%s\n' "${samples[@]:$((n / 4))}" | sort -n | tail -1)
echo "soak: ${seconds} s, seed ${seed}, ${steps} frames run by the last dump; RSS after warm-up ${warm} kB, at the end ${last} kB, peak ${peak} kB"
echo "soak: RSS every 5 s (MB): $(printf '%s\n' "${samples[@]}" | awk '{ printf "%d ", $1 / 1024 }')"
if [ "$status" != 0 ] || grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$work/stderr.txt"; then
  echo "soak: the game stopped or the sanitizers reported:" >&2
  tail -n 40 "$work/stderr.txt" >&2
  exit 1
fi
if [ "$last" -gt $((warm + warm / 10 + 16384)) ]; then
  echo "soak: memory grew after the warm-up" >&2
  exit 1
fi
