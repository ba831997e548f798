#!/bin/sh
# The full balance report: the --autoplay bot plays all 900 stages from the
# stage map of zone 1 on a fresh data folder, then tools/balance writes
# docs/balance.md and docs/balance.png from its log and the model player.
# Takes a few minutes; run it by hand after changing the stage design.
#   scripts/balance.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
data=$(mktemp -d)
log="$build/autoplay.log"
trap 'rm -rf "$data"' EXIT
status=0
"$build/silkhand" --headless --data-dir "$data" --start stages:1 --autoplay >"$log" 2>&1 || status=$?
tail -n 1 "$log"
"$build/silkhand-balance" "$build/content" --bot "$log" --out docs || status=$?
exit $status
