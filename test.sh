#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build, a short soak and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=${JOBS:-$(nproc)}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== formatting (clang-format 14, .clang-format)"
scripts/format.sh --check

echo "== normal build"
# Tests are always configured on (a build folder made with them off would run
# nothing), and a run that finds no test fails.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSILKHAND_WERROR=ON -DSILKHAND_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

echo "== packaging (install and uninstall, the Debian packages, lintian, the validators)"
tests/packaging/check.sh build

echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSILKHAND_SANITIZE=ON -DSILKHAND_BENCH=OFF -DSILKHAND_WERROR=ON -DSILKHAND_TESTS=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs"

echo "== soak (the monkey on the sanitizer build, one minute)"
scripts/soak.sh --seconds 60

echo "== browser build, played in chromium"
scripts/web.sh test

if [ -x scripts/fuzz.sh ]; then
  echo "== short fuzz run"
  scripts/fuzz.sh --short
fi
