#!/usr/bin/env bash
# Puts the chronyd program of Debian's chrony package at DEST/usr/sbin/chronyd for the NTP
# client's tests, without installing the package: installing it would replace the machine's
# time service (it removes systemd-timesyncd). The tests run it with a configuration of their
# own and -x, so it never touches the clock. Of the package's dependencies only missing shared
# libraries are installed (apt-get, through sudo when not root).
#
#   fetch-chronyd.sh DEST     prints the program's path
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: fetch-chronyd.sh DEST" >&2
  exit 2
fi
DEST=$1
CHRONYD="$DEST/usr/sbin/chronyd"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

if [ ! -x "$CHRONYD" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # apt-get downloads as its own user where it can write.
  chmod 0777 "$work"
  if ! (cd "$work" && apt-get download -q chrony >&2); then
    # No package lists yet on a fresh machine.
    $SUDO apt-get update -q >&2
    (cd "$work" && apt-get download -q chrony >&2)
  fi
  deb=$(ls "$work"/chrony_*.deb)

  # "libfoo (>= 1), bar | baz": the first name of each alternative, libraries only.
  missing=()
  IFS=',' read -r -a depends <<<"$(dpkg-deb -f "$deb" Depends)"
  for dependency in "${depends[@]}"; do
    name=$(echo "$dependency" | sed -e 's/|.*//' -e 's/(.*//' | tr -d ' ')
    case "$name" in
      lib*)
        if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
          missing+=("$name")
        fi
        ;;
    esac
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing the libraries chronyd needs: ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >&2
  fi

  dpkg-deb -x "$deb" "$work/root"
  mkdir -p "$DEST/usr/sbin"
  cp "$work/root/usr/sbin/chronyd" "$CHRONYD.part"
  mv "$CHRONYD.part" "$CHRONYD"
fi

if ldd "$CHRONYD" | grep -q "not found"; then
  echo "fetch-chronyd.sh: $CHRONYD lacks shared libraries:" >&2
  ldd "$CHRONYD" | grep "not found" >&2
  exit 1
fi
echo "$CHRONYD"
