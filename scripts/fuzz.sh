#!/usr/bin/env bash
# Builds the libFuzzer targets of the control session and the cloud binding with clang-14
# (installing clang-14 and its runtime when missing) and runs each through CTest for FUZZ_SECONDS
# (default 600), two at a time. The corpora grow in $BUILD_DIR/tests/fuzz/corpus; a crash leaves
# its input in the build folder (crash-*, leak-*, timeout-*). The normal test run neither builds
# nor runs this.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

missing=()
for p in clang-14 libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build/fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-600}
JOBS=${JOBS:-2}

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKINORA_FUZZ=ON \
  -DKINORA_FUZZ_SECONDS="$FUZZ_SECONDS" \
  -DKINORA_BUILD_TESTS=OFF \
  -DKINORA_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_controlpacket fuzz_controlrecords fuzz_bindingrecords \
  fuzz_cloudrecords fuzz_cloudrequests fuzz_cloudtasks
ctest --test-dir "$BUILD_DIR" -L fuzz -j "$JOBS" --output-on-failure
