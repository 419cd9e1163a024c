#!/usr/bin/env bash
# Two monitors of one virtual X screen (RandR monitors), the right one at scale 1.5: the main
# window moved onto it keeps its whole layout (its size and the window system's size hints in
# that monitor's device pixels), and back on the left it is as it was.
#   two_monitors_test.sh <hueglass executable> <locale dir>
# SHOT_DIR=<folder> keeps the screenshots.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xrandr xprop import
# -noreset: the monitors set before the program connects stay.
start_xvfb 2048x800 -noreset
unset QT_SCALE_FACTOR
xrandr --setmonitor LEFT 1024/270x800/210+0+0 none
xrandr --setmonitor RIGHT 1024/270x800/210+1024+0 none

export XDG_DATA_DIRS="$work/xdg/share" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
QT_SCREEN_SCALE_FACTORS="LEFT=1;RIGHT=1.5" XDG_SESSION_TYPE=x11 "$app/hueglass" \
  >"$work/app.log" 2>&1 &
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the window did not show"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)

size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }
hints() { xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\)/\1x\2/p'; }
is_size() { [[ "$(size)" == "$1" && "$(hints)" == "$1" ]]; }
shot() { [[ -z "${SHOT_DIR:-}" ]] || import -window root "$SHOT_DIR/two-monitors-$1.png"; }

wait_for 10 is_size 419x353 || fail "on the left monitor the window is $(size), hints $(hints)"
shot left
xdotool windowmove "$window" 1300 200
# 419 x 353 at 1.5, rounded
wait_for 10 is_size 629x530 || fail "on the right monitor the window is $(size), hints $(hints)"
shot right
xdotool windowmove "$window" 300 200
wait_for 10 is_size 419x353 || fail "back on the left the window is $(size), hints $(hints)"
kill -0 %1 2>/dev/null || fail "the program ended"
echo "PASS: the window follows the monitor's scale"
