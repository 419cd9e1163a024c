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

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
label=$(basename "$script" .py)

need Xvfb dbus-daemon dbus-send xdotool import
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || fail "$launcher is missing (at-spi2-core, scripts/bootstrap)"
"$python" -c 'import pyatspi' 2>/dev/null ||
  fail "pyatspi is missing (python3-pyatspi, scripts/bootstrap)"

start_xvfb 1024x768 -noreset
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# A session bus of the test's own, and the accessibility bus on it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
wait_started test -s "$work/bus" || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
# Asked to end, the launcher takes its own bus along (the harness ends the jobs with KILL, and
# the bus is no job of this shell). Under set -e a failed step (the launcher gone already, or
# slow to go) would end the trap before the cleanup, turning a pass into a failure and leaving
# the X server and the program behind.
end_launcher() {
  kill -TERM "$launcher_pid" 2>/dev/null || true
  wait_for 10 bash -c "! kill -0 $launcher_pid 2>/dev/null" || true
  harness_cleanup
}
trap end_launcher EXIT
wait_started dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
  org.a11y.Bus.GetAddress || fail "no accessibility bus"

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
((status == 0)) || fail "the checks failed"
echo "PASS: $label"
