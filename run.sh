#!/usr/bin/env bash
# Builds the game and runs it in a window. Extra arguments go to the game (see docs/runner.md);
# --web builds the browser page instead and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
# --web [PORT]: the browser build, served on 127.0.0.1 (scripts/web.sh).
if [ "${1:-}" = "--web" ]; then
  shift
  exec scripts/web.sh serve "$@"
fi
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and what installing it copies (icons, manual page), so that
# "cmake --install build" works after it.
cmake --build build -j"$(nproc)" --target silkhand desktop_icons install_extras
exec ./build/silkhand "$@"
