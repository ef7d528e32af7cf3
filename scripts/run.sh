#!/usr/bin/env bash
# Builds Tesserin, TesserinOp and the demo editions (no tests, no benchmarks)
# and starts Tesserin from the built program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSERIN_BUILD_TESTS=OFF -DTESSERIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
exec "$BUILD/app/tesserin"
