#!/usr/bin/env bash
# Screen picking end to end: a copy of the real program in a temporary folder, on a virtual
# X server whose root window has a known color. Reads the swatch back from screenshots.
#   picking_test.sh <hueglass executable> <locale dir>
# Exit 77 (skipped) only when Xvfb is not installed.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/bootstrap installs it)"
  exit 77
fi
for tool in xdotool xsetroot import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# The main window's client area and its controls, window-relative.
win_x=402 win_y=246
swatch_x=364 swatch_y=44            # centre of shpColor (328, 8, 72, 72)
pick_x=$((4 + 263 + 11)) pick_y=$((8 + 15 + 11))   # btnGetScreenColor in grpColorPalette
fav_x=$((4 + 235 + 11)) fav_y=$((8 + 15 + 11))     # btnColorFavorites
outside_x=50 outside_y=700          # on the root window, away from the main window

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -f "$work/app.log" ]]; then echo "--- program output"; cat "$work/app.log"; fi
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then cp "$work/shot.png" "$SHOT_DIR/"; fi
  exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

# The X server picks a free display itself and writes its number: no races with other tests.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 1024x768x24 \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_for 10 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"

# The program folder: executable, catalogs and one small palette; no palette folder of the
# machine or the user reaches the chooser.
export XDG_DATA_DIRS="$work/xdg/share" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
cat >"$app/palettes/test.gpl" <<'GPL'
GIMP Palette
Name: Picking test
Columns: 4
#
255   0   0 red
  0 255   0 green
GPL

root_color() { xsetroot -solid "$1"; }
shot() { import -window root "$work/shot.png"; }
# Hex RRGGBB of a screen pixel in the last screenshot.
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
swatch() { shot; pixel $((win_x + swatch_x)) $((win_y + swatch_y)); }
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
click_pick() { click_at $((win_x + pick_x)) $((win_y + pick_y)); }
# Waits up to $2 seconds for the swatch to show $1.
swatch_becomes() {
  local want=$1 tries=$(($2 * 5)) got=""
  while ((tries-- > 0)); do
    got=$(swatch)
    [[ "$got" == "$want" ]] && return 0
    sleep 0.2
  done
  echo "swatch is $got, expected $want"
  return 1
}

# With -noreset the root color stays even before the program connects.
root_color '#3366CC'
(cd / && LC_ALL=C.UTF-8 LANGUAGE= exec "$app/hueglass") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
read -r gx gy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
[[ "$gx,$gy" == "$win_x,$win_y" ]] || fail "main window at $gx,$gy, expected $win_x,$win_y"
sleep 0.5

echo "picking shows the color under the pointer"
click_pick
xdotool mousemove "$outside_x" "$outside_y"
swatch_becomes 3366CC 5 || fail "the swatch did not take the root color"

echo "F12 stops picking at the next tick and keeps that color"
xdotool key F12
sleep 0.5
root_color '#CC6633'
sleep 0.5
shot
[[ $(pixel "$outside_x" "$outside_y") == CC6633 ]] || fail "the root color did not change"
[[ $(pixel $((win_x + swatch_x)) $((win_y + swatch_y))) == 3366CC ]] ||
  fail "the swatch followed the pointer after F12"

echo "the favourites button adds the current color"
click_at $((win_x + fav_x)) $((win_y + fav_y))
sleep 0.3

echo "a second click on the pick button stops picking"
click_pick
xdotool mousemove "$outside_x" "$outside_y"
swatch_becomes CC6633 5 || fail "picking did not start again"
click_pick
sleep 0.5
root_color '#33CC66'
xdotool mousemove "$outside_x" "$outside_y"
sleep 0.6
[[ $(swatch) != 33CC66 ]] || fail "picking went on after the second click"
[[ $(pixel "$outside_x" "$outside_y") == 33CC66 ]] || fail "the root color did not change"

echo "SIGTERM ends the program and saves Favourites"
kill -TERM "$app_pid"
status=0
wait_for 10 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the program exited with $status"
[[ -f "$app/Favourites.gpl" ]] || fail "Favourites.gpl was not written"
grep -q '^051 102 204' "$app/Favourites.gpl" || {
  cat "$app/Favourites.gpl"
  fail "Favourites.gpl lacks the picked color 051 102 204"
}
[[ $(grep -c '^[0-9]' "$app/Favourites.gpl") == 1 ]] || {
  cat "$app/Favourites.gpl"
  fail "Favourites.gpl holds other colors than the one added"
}

echo "picking: every check passed"
