#!/usr/bin/env bash
# Runs a copy of the real program on a virtual X server with the accessibility bus, the way a
# screen reader meets it, and hands it to a pyatspi script that reads (and, by keys only,
# drives) it.
#   run_on_atspi.sh <hueglass executable> <locale dir> <script.py> [args...]
# The script gets the program's folder in HUEGLASS_APP_DIR; SHOT_DIR=<folder> keeps a
# screenshot of the end.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
script=${3:?script}
shift 3
python=/usr/bin/python3  # Debian's, which has pyatspi

for tool in Xvfb dbus-daemon xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/bootstrap)"; exit 1; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || { echo "FAIL: $launcher is missing (at-spi2-core, scripts/bootstrap)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "FAIL: pyatspi is missing (python3-pyatspi, scripts/bootstrap)"; exit 1; }

work=$(mktemp -d)
xvfb_pid="" bus_pid="" launcher_pid="" app_pid=""
cleanup() {
  for pid in "$app_pid" "$launcher_pid" "$bus_pid" "$xvfb_pid"; do
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [[ -f "$work/app.log" ]] && { echo "--- program output"; cat "$work/app.log"; }
  exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 1024x768x24 \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_for 10 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"

# A session bus of the test's own, and the accessibility bus on it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
bus_pid=$!
wait_for 10 test -s "$work/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
wait_for 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
  org.a11y.Bus.GetAddress || { cat "$work/launcher.log"; fail "no accessibility bus"; }

# The program folder: executable, catalogs, Favourites and one palette; no palette folder of
# the machine or the user reaches the chooser.
export XDG_DATA_DIRS="$work/xdg/share" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
cat >"$app/Favourites.gpl" <<'GPL'
GIMP Palette
Name: Favourites
#
255  99  71	Tomato
 18  52  86	
GPL
cat >"$app/palettes/access.gpl" <<'GPL'
GIMP Palette
Name: Access test
Columns: 16
#
255   0   0	Red
  0 128   0	Green
  0   0 255	Blue
255 215   0	Gold
GPL

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 HUEGLASS_PICKER=screen \
  XDG_SESSION_TYPE=x11 "$app/hueglass" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the window did not show"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
# No window manager: the keyboard focus is given to the window, as a desktop would.
xdotool windowfocus --sync "$window" || fail "cannot focus the window"

status=0
HUEGLASS_APP_DIR="$app" HUEGLASS_WINDOW="$window" "$python" "$script" "$@" || status=$?
if [[ -n "${SHOT_DIR:-}" ]]; then
  import -window root "$SHOT_DIR/$(basename "$script" .py).png" || true
fi
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the test"
((status == 0)) || fail "$(basename "$script") failed"
echo "PASS: $(basename "$script")"
