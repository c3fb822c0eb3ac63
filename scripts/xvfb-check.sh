#!/usr/bin/env bash
# The gallery in a real X window (Xvfb, 1280 x 800) with a screen reader's view of it:
# rba-gallery opens on its page "Keys and access" in a D-Bus session with the
# accessibility bus; scripts/xvfb-check-atspi.py lists what AT-SPI sees of the drawn
# controls (role, name, value, range, states), gives the slider the focus, presses real
# keys with xdotool (Right, Tab, Up, Delete, Space, Enter ...) and checks that every
# change is read back and announced. Screenshots of the window go to OUT:
#   keys-palette-before.png, keys-palette-after.png  the drawn controls in the running
#                                                    style's palette ([SystemColors]
#                                                    Source = "palette"), before and after
#                                                    the keys;
#   keys-classic.png                                 the same page with the classic
#                                                    colours (Source = "configuration").
# Exit status 0 when every check holds.
#
#   bash scripts/xvfb-check.sh [BUILD_DIR [OUT]]     (defaults: build/release, BUILD_DIR/xvfb-check)
#
# Needs the Debian packages xvfb xdotool imagemagick at-spi2-core python3-pyatspi dbus
# (scripts/bootstrap.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-$build/xvfb-check}
gallery=$build/bin/rba-gallery

if [ -z "${XVFB_CHECK_INNER:-}" ]; then
  missing=()
  for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
  [ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "xvfb-check: missing ${missing[*]} (bash scripts/bootstrap.sh installs them)" >&2
    exit 1
  fi
  [ -x "$gallery" ] || { echo "xvfb-check: no $gallery (build it first)" >&2; exit 1; }
  mkdir -p "$out"
  work=$(mktemp -d)
  # A display of its own: Xvfb picks a free number and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${XVFB_CHECK_KEEP:-}" ] || rm -rf "$work"' EXIT
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "xvfb-check: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  # No configuration of the user's or the site's; the shipped resources.
  export XVFB_CHECK_INNER=1 XVFB_CHECK_WORK="$work" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
         ZELResourcePath="$PWD/resources" ZELSiteConfig=
  status=0
  dbus-run-session -- bash "$0" "$build" "$out" 2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry daemon' >&2) || status=$?
  exit $status
fi

# Inside the X server and the D-Bus session.
work=$XVFB_CHECK_WORK
config() { # $1: the [SystemColors] Source of the run
  mkdir -p "$work/$1/zelrba"
  printf '[SystemColors]\nSource = "%s"\n' "$1" >"$work/$1/zelrba/ZELRbaConfiguration.toml"
  echo "$work/$1"
}
# Starts the gallery on the keys page and waits for its window (its id in $window).
start() { # $1: Source
  XDG_CONFIG_HOME=$(config "$1") "$gallery" --page keys-and-access >"$work/gallery-$1.log" 2>&1 &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^rba-gallery$' | head -1)
  [ -n "$window" ] || { echo "xvfb-check: no window of rba-gallery:" >&2; cat "$work/gallery-$1.log" >&2; exit 1; }
  sleep 2 # painted
}
# Ends the gallery, and waits until its window is gone (ids come again).
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^rba-gallery$' >/dev/null || break
    sleep 0.2
  done
}
shot() { # $1: file; the whole screen, which the window must fit
  sleep 0.5
  timeout 30 import -window root "$out/$1"
  echo "xvfb-check: wrote $out/$1"
}

start palette
shot keys-palette-before.png
status=0
/usr/bin/python3 scripts/xvfb-check-atspi.py "$window" || status=$?
shot keys-palette-after.png
stop

start configuration
shot keys-classic.png
stop
exit $status
