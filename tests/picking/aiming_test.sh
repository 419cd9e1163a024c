#!/usr/bin/env bash
# Aiming while picking, end to end: a copy of the real program on a virtual X server whose
# root window shows one-pixel dots. Arrow keys land on each dot, the loupe is a window while
# picking and gone after, Esc brings back the earlier color, a click takes a color, Ctrl+C
# puts the hex form on the clipboard, and the main window lies wholly on the screen.
#   aiming_test.sh <hueglass executable> <locale dir> <scale> <width>x<height>
# <scale> N sets QT_SCALE_FACTOR=N; screen:N sets QT_SCREEN_SCALE_FACTORS=N instead.
# With SHOT_DIR set, screenshots of the loupe near the screen's corners are left there.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
case ${3:?scale} in
  screen:*) scale=${3#screen:} scale_env=("QT_SCREEN_SCALE_FACTORS=$scale") ;;
  *) scale=$3 scale_env=("QT_SCALE_FACTOR=$scale") ;;
esac
label=${scale_env[0]}
screen_size=${4:?screen size}
screen_w=${screen_size%x*} screen_h=${screen_size#*x}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xclip xev display import convert
load_layout

# Controls of the main window, in its device-independent pixels.
read -r swatch_x swatch_y < <(centre_of shpColor)
read -r pick_x pick_y < <(centre_of btnGetScreenColor)
read -r design_x design_y design_w design_h < <(control MainForm)

start_xvfb "${screen_w}x${screen_h}" -noreset
unset QT_SCREEN_SCALE_FACTORS

# The dots, in device pixels, each of its own color: a start on an odd pixel, its right,
# lower-right and lower neighbours, and one ten to the right. A step of one device pixel
# from any of them lands on the next.
start_x=301 start_y=301
declare -A dot=(
  ["301,301"]=E01010 ["302,301"]=10E020 ["302,302"]=2030E0
  ["301,302"]=E0E030 ["311,301"]=30E0E0
)
background=3366CC
draw=()
for p in "${!dot[@]}"; do draw+=(-fill "#${dot[$p]}" -draw "point ${p/,/ }"); done
convert -size "${screen_w}x${screen_h}" "xc:#$background" "${draw[@]}" "$work/pattern.png"
display -window root "$work/pattern.png" >/dev/null 2>&1 || true

dots_shown() {
  local p
  shot
  for p in "${!dot[@]}"; do
    [[ $(pixel "${p%,*}" "${p#*,}") == "${dot[$p]}" ]] || { echo "no dot at $p"; return 1; }
  done
}
wait_for 10 dots_shown || fail "the dots are not on the screen"

app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
cat >"$app/palettes/test.gpl" <<'GPL'
GIMP Palette
Name: Aiming test
#
200 100  50 brick
GPL
(cd / && exec env "${scale_env[@]}" LC_ALL=C.UTF-8 LANGUAGE= "$app/hueglass") \
  >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
read -r win_x win_y win_w win_h < <(window_geometry "$window")

echo "the main window lies wholly on the screen"
((win_x >= 0 && win_y >= 0 && win_x + win_w <= screen_w && win_y + win_h <= screen_h)) ||
  fail "main window at $win_x,$win_y size ${win_w}x$win_h leaves the ${screen_w}x$screen_h screen"
((win_w == design_w * scale && win_h == design_h * scale)) || fail "main window is ${win_w}x$win_h"
if ((scale == 1)); then
  [[ "$win_x,$win_y" == "$design_x,$design_y" ]] ||
    fail "main window at $win_x,$win_y, expected $design_x,$design_y"
fi

# Device pixels of a point of the main window.
at() { echo $((win_x + $1 * scale)) $((win_y + $2 * scale)); }
# shellcheck disable=SC2046  # at prints two words
swatch() { shot; pixel $(at "$swatch_x" "$swatch_y"); }
swatch_is() {
  local got
  got=$(swatch)
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
swatch_becomes() { wait_for 10 swatch_is "$1"; }
pointer_is() {
  local got
  got=$(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1,\2/')
  [[ "$got" == "$1" ]] || { echo "pointer at $got, expected $1"; return 1; }
}
loupe() { xdotool search --onlyvisible --name '^Loupe$' | head -n1; }
no_loupe() { [[ -z $(loupe) ]]; }
# The loupe is a window on the screen, clear of the pixels around the pointer ($1,$2).
loupe_beside() {
  local id lx ly lw lh
  id=$(loupe) || return 1
  [[ -n "$id" ]] || { echo "no loupe window"; return 1; }
  read -r lx ly lw lh < <(window_geometry "$id")
  ((lx >= 0 && ly >= 0 && lx + lw <= screen_w && ly + lh <= screen_h)) ||
    { echo "loupe at $lx,$ly size ${lw}x$lh leaves the screen"; return 1; }
  ((lx > $1 + 5 || lx + lw <= $1 - 5 || ly > $2 + 5 || ly + lh <= $2 - 5)) ||
    { echo "loupe at $lx,$ly size ${lw}x$lh covers the pointer at $1,$2"; return 1; }
}
# shellcheck disable=SC2046  # at prints two words
start_picking() {
  xdotool mousemove --sync $(at "$pick_x" "$pick_y") click 1
  wait_for 10 loupe_beside $(at "$pick_x" "$pick_y") || fail "the loupe did not appear"
}

wait_for 20 painted "$window" || fail "the main window was not painted"
before=$(swatch)
for p in "${!dot[@]}"; do
  [[ "$before" != "${dot[$p]}" ]] || fail "the swatch shows a dot's color before picking"
done

echo "arrow keys land on each one-pixel dot"
start_picking
xdotool mousemove "$start_x" "$start_y"
swatch_becomes "${dot[301,301]}" || fail "the swatch did not take the dot at 301,301"
steps=("Right 302,301" "Down 302,302" "Left 301,302" "Up 301,301" "shift+Right 311,301"
       "shift+Left 301,301")
for step in "${steps[@]}"; do
  key=${step% *} want=${step#* }
  xdotool key "$key"
  wait_for 10 pointer_is "$want" || fail "after $key"
  swatch_becomes "${dot[$want]}" || fail "after $key the swatch is not the dot at $want"
done
loupe_beside "$start_x" "$start_y" || fail "the loupe is not beside the pointer"

echo "Esc brings back the color shown before picking, and the loupe goes"
xdotool key Escape
swatch_becomes "$before" || fail "Esc did not bring back $before"
wait_for 10 no_loupe ||
  fail "the loupe is still shown after Esc"

echo "the loupe near the screen's corners"
start_picking
for corner in "0 $((screen_h - 1)) bottom-left" "$((screen_w - 1)) 0 top-right"; do
  read -r cx cy name <<<"$corner"
  xdotool mousemove "$cx" "$cy"
  wait_for 10 loupe_beside "$cx" "$cy" || fail "the loupe at the $name corner"
  if [[ -n "${SHOT_DIR:-}" ]]; then
    shot
    cp "$work/shot.png" "$SHOT_DIR/loupe-${label//[^A-Za-z0-9]/-}-$name.png"
  fi
done

echo "a click takes the color under the pointer and stops"
xdotool mousemove 302 302
swatch_becomes "${dot[302,302]}" || fail "the swatch did not follow the pointer to 302,302"
xdotool click 1
swatch_becomes "${dot[302,302]}" || fail "the click did not take the dot at 302,302"
wait_for 10 no_loupe ||
  fail "the loupe is still shown after the click"
xdotool mousemove 10 10
wait_for 10 pointer_is 10,10 || fail "the pointer did not move"
sleep 0.5  # several picking ticks, had picking gone on
[[ $(swatch) == "${dot[302,302]}" ]] || fail "picking went on after the click"

echo "Ctrl+C puts the hex form on the clipboard"
clipboard_is() {
  local copied
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$copied" == "$1" ]] || { echo "the clipboard holds '$copied', expected $1"; return 1; }
}
# shellcheck disable=SC2046
xdotool mousemove --sync $(at "$swatch_x" "$swatch_y")
xdotool key ctrl+c
wait_for 10 clipboard_is "#${dot[302,302]}" || fail "Ctrl+C did not copy the hex form"

echo "F12 starts picking in the active window and stops it"
xdotool key F12
# shellcheck disable=SC2046
wait_for 10 loupe_beside $(at "$swatch_x" "$swatch_y") || fail "F12 did not start picking"
xdotool mousemove 311 301
swatch_becomes "${dot[311,301]}" || fail "picking started by F12 did not read"
xdotool key F12
wait_for 10 no_loupe ||
  fail "F12 did not stop picking"

echo "the click that takes a color does not reach the window under the pointer"
# Another program's window, black (xev -rv), that prints the clicks it receives.
xev -rv -geometry 150x150+100+450 -name 'click target' -event button >"$work/xev.log" 2>&1 &
xev_pid=$!
wait_started xdotool search --onlyvisible --name '^click target$' || fail "xev did not start"
xdotool mousemove --sync 175 525 click 1
wait_for 10 grep -q ButtonRelease "$work/xev.log" || fail "xev does not see clicks at all"
: >"$work/xev.log"
start_picking
xdotool mousemove 175 525
swatch_becomes 000000 || fail "picking did not read the black xev window"
xdotool click 1
wait_for 10 no_loupe || fail "the click on another window did not stop picking"
sleep 0.5  # time for a click that got through to reach xev
! grep -q Button "$work/xev.log" || { cat "$work/xev.log"; fail "the click reached xev"; }
kill "$xev_pid"

kill -TERM "$app_pid"
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "the program exited with $status"
echo "aiming with $label: every check passed"
