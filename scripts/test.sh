#!/usr/bin/env bash
# Installs what is missing for building and testing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test

BUILD_DIR=${BUILD_DIR:-build/asan}
JOBS=${JOBS:-$(nproc)}

# The NTP client's tests serve time with chronyd, kept in the build folder.
mkdir -p "$BUILD_DIR"
CHRONYD=$(bash scripts/fetch-chronyd.sh "$(realpath "$BUILD_DIR")/tools/chrony")

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DKINORA_SANITIZE=ON \
  -DKINORA_BUILD_TESTS=ON \
  -DKINORA_BUILD_BENCH=OFF \
  -DKINORA_CHRONYD="$CHRONYD"
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
