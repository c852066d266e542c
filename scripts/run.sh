#!/usr/bin/env bash
# Installs what is missing for building and running, builds the player (no tests, no
# benchmarks), and runs it on the bundled sample solution: in a window where there is a
# display, else under Xvfb with a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build/release}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKINORA_BUILD_TESTS=OFF -DKINORA_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"

if [ -n "${DISPLAY:-}" ]; then
  echo "Playing the sample solution in a window; stop it with Ctrl+C (it ends in order)."
  exec bash scripts/play-sample.sh "$BUILD_DIR"
fi
echo "No display: playing the sample solution for 10 s under Xvfb."
bash scripts/play-sample.sh "$BUILD_DIR" --grab "$BUILD_DIR/sample-screenshot.png" 10
