#!/usr/bin/env bash
# Builds the game and runs it in a window. Extra arguments go to the game (see docs/runner.md).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target silkhand
exec ./build/silkhand "$@"
