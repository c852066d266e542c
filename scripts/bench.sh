#!/usr/bin/env bash
# Installs what is missing (and the mpv program, the video benchmark's baseline), builds the
# release configuration with the benchmarks, and runs them: the headless ones, then the media
# ones under their own Xvfb server with the software OpenGL renderer, then KinoraCore as a process
# against the mpv program.
# KINORA_SOAK_MINUTES caps the soak's running time (default 60), KINORA_SOAK_HOURS sets its
# simulated hours (default 1). The web page reload run follows, KINORA_WEB_SOAK_MINUTES long
# (default 2), its web engine without a graphics card (and without its sandbox as root).
#
#   bench.sh --program [BENCHMARK OPTIONS]   only KinoraCore against the mpv program, as processes
#                                             under one Xvfb (full window, 2x2 grid, video with a
#                                             scrolling text line), KINORA_PROGRAM_PAIRS pairs
#                                             each (default 3); prints the table per pair, e.g.
#                                             --benchmark_filter=full for the full window only
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if ! command -v mpv >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends mpv
fi

BUILD_DIR=${BUILD_DIR:-build/release}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINORA_SANITIZE=OFF \
  -DKINORA_BUILD_BENCH=ON

if [ "${1:-}" = "--program" ]; then
  shift
  cmake --build "$BUILD_DIR" -j "$JOBS" --target kinora_program_bench
  xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    env XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" "$BUILD_DIR/bin/kinora_program_bench" "$@"
  exit 0
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target kinora_bench kinora_media_bench kinora_cloud_bench \
  kinora_web_bench kinora_program_bench

"$BUILD_DIR/bin/kinora_bench"
"$BUILD_DIR/bin/kinora_cloud_bench"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  env XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1 \
  "$BUILD_DIR/bin/kinora_media_bench" "$@"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  env XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" "$BUILD_DIR/bin/kinora_program_bench"
WEB_ENV=(QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu)
if [ "$(id -u)" -eq 0 ]; then
  WEB_ENV+=(QTWEBENGINE_DISABLE_SANDBOX=1)
fi
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  env XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1 \
  "${WEB_ENV[@]}" "$BUILD_DIR/bin/kinora_web_bench"
