#!/usr/bin/env bash
# The current color stays where the user put it, end to end with a copy of the real program
# on a virtual X server: a typed color survives the favourites button, a picked color
# survives the focus going to another window and back (the grid repaints its current cell),
# and Ctrl+C copies it.
#   current_color_test.sh <hueglass executable> <locale dir>
# Exit 77 (skipped) only when Xvfb is not installed.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/bootstrap installs it)"
  exit 77
fi
for tool in xdotool xclip xev xsetroot import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# The main window's place and its controls, window-relative.
win_x=402 win_y=246
swatch_x=364 swatch_y=44                          # centre of shpColor (328, 8, 72, 72)
hex_x=$((347 + 34)) hex_y=$((229 + 10))           # edColorHex
pick_x=$((4 + 263 + 11)) pick_y=$((8 + 15 + 11))  # btnGetScreenColor in grpColorPalette
fav_x=$((4 + 235 + 11)) fav_y=$((8 + 15 + 11))    # btnColorFavorites
grid_x=$((4 + 8 + 8)) grid_y=$((8 + 44 + 8))      # cell (0, 0) of gridColors
outside_x=50 outside_y=700                        # on the root window

work=$(mktemp -d)
xvfb_pid="" app_pid="" xev_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xev_pid" ]] && kill "$xev_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -f "$work/app.log" ]]; then echo "--- program output"; cat "$work/app.log"; fi
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then
    cp "$work/shot.png" "$SHOT_DIR/current-color-failed.png"
  fi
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
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"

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

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
swatch() { shot; pixel $((win_x + swatch_x)) $((win_y + swatch_y)); }
swatch_is() { [[ $(swatch) == "$1" ]]; }
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }
# Ctrl+C in the window, with the pointer over the swatch; waits for the clipboard to say $1.
copy_gives() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool mousemove $((win_x + swatch_x)) $((win_y + swatch_y))
  sleep 0.2
  xdotool key ctrl+c
  wait_for 5 clipboard_is "$1" ||
    fail "the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null || true)', expected $1"
}

xsetroot -solid '#3366CC'
(cd / && LC_ALL=C.UTF-8 LANGUAGE= exec "$app/hueglass") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
wait_for 5 swatch_is FF0000 || fail "the first favourite is not shown"

echo "a typed color stays when it is added"
click_at $((win_x + hex_x)) $((win_y + hex_y))
xdotool key ctrl+a
xdotool type --delay 50 '#0000ff'
wait_for 5 swatch_is 0000FF || fail "typing did not make the swatch blue"
click_at $((win_x + fav_x)) $((win_y + fav_y))
wait_for 5 grep -q '^000 000 255' "$app/Favourites.gpl" || fail "the typed color was not saved"
swatch_is 0000FF || fail "adding replaced the typed color"
copy_gives '#0000FF'

echo "a picked color stays when another window takes the focus and gives it back"
# A favourite clicked first: the grid has the focus, and its current cell is repainted when
# the focus leaves the window and comes back.
click_at $((win_x + grid_x)) $((win_y + grid_y))
wait_for 5 swatch_is FF0000 || fail "clicking the first favourite did not show it"
click_at $((win_x + pick_x)) $((win_y + pick_y))
xdotool mousemove "$outside_x" "$outside_y"
wait_for 5 swatch_is 3366CC || fail "picking did not take the root color"
xdotool key F12
sleep 0.4
xsetroot -solid '#CC6633'  # picking is over: this must not reach the swatch
# Another program's window over the whole main window, focused, then gone.
xev -geometry 500x420+380+220 -name 'cover' >/dev/null 2>&1 &
xev_pid=$!
wait_for 10 xdotool search --onlyvisible --name '^cover$' || fail "xev did not start"
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^cover$' | head -n1)"
sleep 0.5
kill "$xev_pid"
wait "$xev_pid" 2>/dev/null || true
xev_pid=""
xdotool windowfocus --sync "$window"
sleep 0.5
wait_for 5 swatch_is 3366CC || fail "the picked color did not stay after the focus came back"
copy_gives '#3366CC'

echo "current color: every check passed"
