#!/usr/bin/env bash
# Builds Tesserin, TesserinOp and the demo editions (no tests, no benchmarks)
# and starts Tesserin from the built program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSERIN_BUILD_TESTS=OFF -DTESSERIN_BUILD_BENCH=OFF >/dev/null
# Only what the program folder holds: the two programs and the demo editions
# with their pictures. Tools that nothing in the folder uses (controlsdemo) are
# left to the test command.
cmake --build "$BUILD" -j"$(nproc)" --target tesserin tesserinop demo_editions
exec "$BUILD/app/tesserin"
