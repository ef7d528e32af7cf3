#!/usr/bin/env bash
# Builds everything and runs every test on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
# Warnings are errors in CI (CI=true) or when TESSERIN_WERROR=ON is given;
# a local build only shows them.
WERROR=${TESSERIN_WERROR:-OFF}
if [ "${CI:-}" = true ]; then
  WERROR=ON
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERIN_WERROR="$WERROR" \
  -DTESSERIN_BUILD_TESTS=ON -DTESSERIN_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j"$(nproc)" --timeout 300
