#!/usr/bin/env bash
# Plays the bundled sample solution (samples/basic) with a built KinoraCore.
#
#   play-sample.sh BUILD_DIR                  with a display: plays in a window until interrupted
#   play-sample.sh BUILD_DIR --grab PNG [S [LATER_PNG]]
#                                             without one: plays S seconds (default 10) under
#                                             Xvfb at 1280x720, grabs the screen into PNG (and,
#                                             when given, into LATER_PNG a second or more later),
#                                             stops
#   play-sample.sh BUILD_DIR --make-media     only makes the media
#
# The sample's media (two split pictures and a test-pattern clip with a tone) are made by ffmpeg
# into BUILD_DIR/sample-media the first time. The player's log goes to BUILD_DIR/sample-log.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

usage="usage: play-sample.sh BUILD_DIR [--grab PNG [SECONDS [LATER_PNG]] | --make-media]"
BUILD_DIR="$(cd "${1:?$usage}" && pwd)"
shift
PLAYER="$BUILD_DIR/bin/KinoraCore"
MEDIA="$BUILD_DIR/sample-media"
LOGS="$BUILD_DIR/sample-log"

# Makes NAME in the media folder with ffmpeg's input options ARGS... unless it is there; the file
# is written aside and renamed, so that a player started at the same time never sees half of it.
make_one() {
  local name="$1"
  shift
  [ ! -s "$MEDIA/$name" ] || return 0
  local part="$MEDIA/.part-$$-$name"
  ffmpeg -hide_banner -loglevel error -y "$@" "$part"
  mv -f "$part" "$MEDIA/$name"
}

make_media() {
  mkdir -p "$MEDIA"
  make_one split_rg.png -f lavfi -i "color=red:s=320x360" -f lavfi -i "color=0x00FF00:s=320x360" \
    -filter_complex hstack -frames:v 1
  make_one split_by.png -f lavfi -i "color=blue:s=320x360" -f lavfi -i "color=yellow:s=320x360" \
    -filter_complex hstack -frames:v 1
  make_one clip.mp4 -f lavfi -i "testsrc2=s=640x360:r=30:d=20" \
    -f lavfi -i "sine=frequency=440:duration=20" -c:v libx264 -pix_fmt yuv420p -preset veryfast \
    -c:a aac -shortest
}

player_args=(--planlistPath "$ROOT/samples/basic/planlist.json" --mediaPath "$MEDIA"
  --logPath "$LOGS" --x 0 --y 0 --w 1280 --h 720 --title "Kinora sample")

if [ "${1:-}" = "--make-media" ]; then
  make_media
  exit 0
fi
if [ ! -x "$PLAYER" ]; then
  echo "KinoraCore is not built in $BUILD_DIR" >&2
  exit 1
fi
make_media
mkdir -p "$LOGS"

if [ "${1:-}" != "--grab" ]; then
  exec "$PLAYER" "${player_args[@]}"
fi

PNG="${2:?--grab needs a path for the picture}"
SECONDS_TO_PLAY="${3:-10}"
LATER_PNG="${4:-}"
absolute() {
  mkdir -p "$(dirname "$1")"
  echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
}
PNG="$(absolute "$PNG")"
[ -z "$LATER_PNG" ] || LATER_PNG="$(absolute "$LATER_PNG")"

grab() {
  ffmpeg -hide_banner -loglevel error -y -f x11grab -draw_mouse 0 -video_size 1280x720 -i "$DISPLAY" \
    -frames:v 1 "$1"
}

# Inside Xvfb: start the player, let it play, grab the whole screen, stop the player. The grab
# comes after S seconds and at least 2 s after the player logged that the page started (all its
# widgets playing), so that a slow machine or a sanitizer build still shows the page; after two
# more minutes without that line it grabs what is there.
inner() {
  local log="$LOGS/KinoraCore/lmplayer.log"
  local offset=0
  [ ! -f "$log" ] || offset=$(stat -c %s "$log")
  "$PLAYER" "${player_args[@]}" >"$LOGS/stdout.txt" 2>&1 &
  local pid=$!
  local play_until=$((SECONDS + SECONDS_TO_PLAY))
  local give_up=$((play_until + 120))
  local page_shown=""
  while :; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "KinoraCore stopped before the grab; its output:" >&2
      cat "$LOGS/stdout.txt" >&2
      return 1
    fi
    # (a log that was rotated meanwhile is read from its start)
    [ "$(stat -c %s "$log" 2>/dev/null || echo 0)" -ge "$offset" ] || offset=0
    if [ -z "$page_shown" ] &&
      tail -c +$((offset + 1)) "$log" 2>/dev/null | grep -q "page id: [0-9]* view start"; then
      page_shown=$((SECONDS + 3))
    fi
    if [ -n "$page_shown" ] && [ "$SECONDS" -ge "$page_shown" ] &&
      [ "$SECONDS" -ge "$play_until" ]; then
      break
    fi
    if [ "$SECONDS" -ge "$give_up" ]; then
      echo "The sample's page did not start within $((SECONDS_TO_PLAY + 120)) s" >&2
      break
    fi
    sleep 0.5
  done
  grab "$PNG"
  if [ -n "$LATER_PNG" ]; then
    sleep 1
    grab "$LATER_PNG"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

if [ "${KINORA_SAMPLE_INNER:-}" = 1 ]; then
  inner
  exit $?
fi
export KINORA_SAMPLE_INNER=1
xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$BUILD_DIR" --grab "$PNG" "$SECONDS_TO_PLAY" \
  "$LATER_PNG"
echo "$PNG"
