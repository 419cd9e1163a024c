#!/usr/bin/env bash
# The current color stays where the user put it, end to end with a copy of the real program
# on a virtual X server: a typed color survives the favourites button, a picked color
# survives the focus going to another window and back (the grid repaints its current cell),
# and Ctrl+C copies it.
#   current_color_test.sh <hueglass executable> <locale dir>
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xclip xev xsetroot import convert
load_layout

read -r win_x win_y _ < <(control MainForm)
read -r swatch_x swatch_y < <(centre_of shpColor)
read -r hex_x hex_y < <(centre_of edColorHex)
read -r pick_x pick_y < <(centre_of btnGetScreenColor)
read -r fav_x fav_y < <(centre_of btnColorFavorites)
read -r grid_x grid_y < <(cell_of 0 0)
outside_x=50 outside_y=700  # on the root window

start_xvfb 1024x768 -noreset

# The program folder: one favourite, which the window shows first.
export XDG_DATA_DIRS="$work/xdg/share" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
cat >"$app/Favourites.gpl" <<'GPL'
GIMP Palette
Name: Favourites
#
255   0   0 Red
GPL

swatch() { shot; pixel $((win_x + swatch_x)) $((win_y + swatch_y)); }
swatch_is() {
  local got
  got=$(swatch)
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
picking() { [[ -n $(xdotool search --onlyvisible --name '^Loupe$') ]]; }
not_picking() { ! picking; }
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }
# Ctrl+C in the window, with the pointer over the swatch; waits for the clipboard to say $1.
copy_gives() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool mousemove $((win_x + swatch_x)) $((win_y + swatch_y))
  xdotool key ctrl+c
  wait_for 10 clipboard_is "$1" ||
    fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null || true)', expected $1"
}

xsetroot -solid '#3366CC'
(cd / && LC_ALL=C.UTF-8 LANGUAGE='' exec "$app/hueglass") >"$work/app.log" 2>&1 &
wait_for 30 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
wait_for 20 painted "$window" || fail "the main window was not painted"
wait_for 10 swatch_is FF0000 || fail "the first favourite is not shown"

echo "a typed color stays when it is added"
click_at $((win_x + hex_x)) $((win_y + hex_y))
xdotool key ctrl+a
xdotool type --delay 50 '#0000ff'
wait_for 10 swatch_is 0000FF || fail "typing did not make the swatch blue"
click_at $((win_x + fav_x)) $((win_y + fav_y))
wait_for 10 grep -q '^000 000 255' "$app/Favourites.gpl" || fail "the typed color was not saved"
swatch_is 0000FF || fail "adding replaced the typed color"
copy_gives '#0000FF'

echo "a picked color stays when another window takes the focus and gives it back"
# A favourite clicked first: the grid has the focus, and its current cell is repainted when
# the focus leaves the window and comes back.
click_at $((win_x + grid_x)) $((win_y + grid_y))
wait_for 10 swatch_is FF0000 || fail "clicking the first favourite did not show it"
click_at $((win_x + pick_x)) $((win_y + pick_y))
wait_for 10 picking || fail "picking did not start"
xdotool mousemove "$outside_x" "$outside_y"
wait_for 10 swatch_is 3366CC || fail "picking did not take the root color"
xdotool key F12
wait_for 10 not_picking || fail "F12 did not stop picking"
xsetroot -solid '#CC6633'  # picking is over: this must not reach the swatch
# Another program's window over the whole main window, focused, then gone.
xev -geometry 500x420+380+220 -name 'cover' >/dev/null 2>&1 &
xev_pid=$!
wait_started xdotool search --onlyvisible --name '^cover$' || fail "xev did not start"
cover=$(xdotool search --onlyvisible --name '^cover$' | head -n1)
xdotool windowfocus --sync "$cover"
focus_is() { [[ $(xdotool getwindowfocus) == "$1" ]]; }
wait_for 10 focus_is "$cover" || fail "the covering window did not take the focus"
kill "$xev_pid"
wait "$xev_pid" 2>/dev/null || true
xev_pid=""
xdotool windowfocus --sync "$window"
sleep 0.5  # time for the repaint that would bring the cell's color back
wait_for 10 swatch_is 3366CC || fail "the picked color did not stay after the focus came back"
copy_gives '#3366CC'

echo "current color: every check passed"
