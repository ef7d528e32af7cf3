#!/usr/bin/env bash
# Builds Tesserin with its demo editions and starts it from the built program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
exec "$BUILD/app/tesserin"
