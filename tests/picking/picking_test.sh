#!/usr/bin/env bash
# Screen picking end to end: a copy of the real program in a temporary folder, on a virtual
# X server whose root window has a known color. Reads the swatch back from screenshots.
#   picking_test.sh <hueglass executable> <locale dir>
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xsetroot import convert
load_layout

read -r win_x win_y _ < <(control MainForm)
read -r swatch_x swatch_y < <(centre_of shpColor)
read -r pick_x pick_y < <(centre_of btnGetScreenColor)
read -r fav_x fav_y < <(centre_of btnColorFavorites)
outside_x=50 outside_y=700  # on the root window, away from the main window

# With -noreset the root color set before the program connects stays.
start_xvfb 1024x768 -noreset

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
swatch() { shot; pixel $((win_x + swatch_x)) $((win_y + swatch_y)); }
swatch_is() {
  local got
  got=$(swatch)
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
root_is() { shot; [[ $(pixel "$outside_x" "$outside_y") == "$1" ]]; }
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
click_pick() { click_at $((win_x + pick_x)) $((win_y + pick_y)); }
picking() { [[ -n $(xdotool search --onlyvisible --name '^Loupe$') ]]; }
not_picking() { ! picking; }

root_color '#3366CC'
(cd / && LC_ALL=C.UTF-8 LANGUAGE='' exec "$app/hueglass") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
read -r gx gy _ < <(window_geometry "$window")
[[ "$gx,$gy" == "$win_x,$win_y" ]] || fail "main window at $gx,$gy, expected $win_x,$win_y"

wait_for 20 painted "$window" || fail "the main window was not painted"

echo "picking shows the color under the pointer"
click_pick
wait_for 10 picking || fail "picking did not start"
xdotool mousemove "$outside_x" "$outside_y"
wait_for 10 swatch_is 3366CC || fail "the swatch did not take the root color"

echo "F12 stops picking and keeps the color shown last"
xdotool key F12
wait_for 10 not_picking || fail "F12 did not stop picking"
root_color '#CC6633'
wait_for 10 root_is CC6633 || fail "the root color did not change"
sleep 0.5  # several picking ticks, had picking gone on
swatch_is 3366CC || fail "the swatch followed the pointer after F12"

echo "the favourites button adds the current color"
click_at $((win_x + fav_x)) $((win_y + fav_y))
wait_for 10 grep -q '^051 102 204' "$app/Favourites.gpl" || fail "the favourite was not saved"

echo "a second click on the pick button stops picking"
click_pick
wait_for 10 picking || fail "picking did not start again"
xdotool mousemove "$outside_x" "$outside_y"
wait_for 10 swatch_is CC6633 || fail "picking did not read again"
click_pick
wait_for 10 not_picking || fail "the second click did not stop picking"
root_color '#33CC66'
xdotool mousemove "$outside_x" "$outside_y"
wait_for 10 root_is 33CC66 || fail "the root color did not change"
sleep 0.5
[[ $(swatch) != 33CC66 ]] || fail "picking went on after the second click"

echo "SIGTERM ends the program and saves Favourites"
kill -TERM "$app_pid"
status=0
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
wait "$app_pid" || status=$?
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
