#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing, with apt-get
# (through sudo when not run as root). Nothing else about the machine changes: no service is
# installed, started, stopped or disabled, and no setting is touched.
#
#   install-deps.sh          what building and running the player needs
#   install-deps.sh --test   that, and what building and running the tests and benchmarks needs
set -euo pipefail

RUN_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-declarative-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libssl-dev tzdata fonts-dejavu-core
  # The embedded scene: Qt Quick with its controls, shapes and windows, SVG pictures and the
  # Qt 5 graphical effects; Chinese text needs a CJK font. Without a display the player runs
  # under Xvfb with Mesa's software renderer.
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-shapes qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtqml qt6-svg-dev qml6-module-qt5compat-graphicaleffects fonts-noto-cjk
  # Folded scrolling text uses the object models; web-page widgets the WebEngine module.
  qml6-module-qtqml-models qml6-module-qtwebengine
  # The scene's transition shaders are baked into packs, and its QML and scripts compiled, at
  # build time.
  qt6-shadertools-dev qt6-declarative-dev-tools
  xvfb xauth libgl1-mesa-dri
  # Video and audio through libmpv drawn with OpenGL; ffmpeg makes the sample's media.
  libmpv-dev libqt6opengl6-dev ffmpeg
  # KinoraCore sets up Qt WebEngine for the scene's web pages before anything else.
  qt6-webengine-dev
  # Feeds are fetched with libcurl, verified against the system's certificate store.
  libcurl4-openssl-dev ca-certificates
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev sqlite3 faketime
  # Qt Quick Test for the scene's QML tests (qmllint, for the bundled QML files, comes with
  # qt6-declarative-dev-tools above).
  qml6-module-qttest
  # The control pipe's tests drive it with a python3 client; socat talks to it by hand.
  python3 socat
  # The feed client's tests make a self-signed certificate at test time.
  openssl
  # The display tests read the player's window from the X server (xwininfo, xprop); the program
  # benchmark reads the screen through XCB.
  x11-utils libxcb1-dev
)

packages=("${RUN_PACKAGES[@]}")
for argument in "$@"; do
  case "$argument" in
    --test) packages+=("${TEST_PACKAGES[@]}") ;;
    *) echo "install-deps.sh: unknown argument $argument (only --test)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "All needed packages are installed."
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
