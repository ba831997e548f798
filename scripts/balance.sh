#!/bin/sh
# The full balance report: the --autoplay bot plays all 900 stages, then
# tools/balance writes docs/balance.md and docs/balance.png from its log and
# the player of game/data/ModelPlayer.h. Run it by hand after changing the
# stage design. Exits with 1 unless every stage is won with the margins the
# balance asks for.
#   scripts/balance.sh [BUILD_DIR]
# By default (JOBS=1) the bot plays all of them in one run from a fresh
# record, buying its skills with the coins it earns (about 3 minutes). JOBS=N
# splits the stages into N ranges played at the same time, each from the stage
# map with the record the player has at the range's first stage (its coins and
# skills from tools/balance --record), pinned to CPUS (default 6-9) at low
# priority. STAGES=A-B plays only those stages (the report then covers them
# alone).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-1}
cpus=${CPUS:-6-9}
range=${STAGES:-1-900}
first=${range%-*}
last=${range#*-}
work=$(mktemp -d "$build/balance.XXXXXX")
log="$build/autoplay.log"
trap 'rm -rf "$work"' EXIT

# play FROM TO N: the bot plays stages FROM..TO into $work/N.log and stops
# once TO is won, a stage is lost or it finds nothing to do.
play() {
  from=$1 to=$2 n=$3
  mkdir -p "$work/data$n"
  # A fresh record for stage 1, else the player's record at the range's start.
  if [ "$from" -gt 1 ]; then "$build/silkhand-balance" "$build/content" --record "$from" >"$work/data$n/settings.json"; fi
  zone=$(((from - 1) / 100 + 1))
  taskset -c "$cpus" nice -n 19 "$build/silkhand" --headless --data-dir "$work/data$n" --start "stages:$zone" \
    --autoplay >"$work/run$n.log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    if grep -q -E "^stage $to: |^autoplay: |: lost" "$work/run$n.log"; then
      kill "$pid" 2>/dev/null || true
      break
    fi
    sleep 2
  done
  wait "$pid" 2>/dev/null || true
  # Only the range's own lines; a loss or a stuck bot ends the range.
  awk -v a="$from" -v b="$to" '/^stage [0-9]+:/ { s = $2 + 0; if (s >= a && s <= b) print; next } /^autoplay: / { print }' \
    "$work/run$n.log" >"$work/$n.log"
}

started=$(date +%s)
count=$((last - first + 1))
size=$(((count + jobs - 1) / jobs))
n=0
from=$first
while [ "$from" -le "$last" ]; do
  to=$((from + size - 1))
  [ "$to" -gt "$last" ] && to=$last
  play "$from" "$to" "$n" &
  from=$((to + 1))
  n=$((n + 1))
done
wait
: >"$log"
i=0
while [ "$i" -lt "$n" ]; do
  cat "$work/$i.log" >>"$log"
  i=$((i + 1))
done
won=$(grep -c ': won with' "$log" || true)
echo "$won of $count stages won in $(($(date +%s) - started)) s ($log)"
status=0
[ "$won" -eq "$count" ] || status=1
"$build/silkhand-balance" "$build/content" --bot "$log" --out docs || status=$?
exit $status
