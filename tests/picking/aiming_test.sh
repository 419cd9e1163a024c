#!/usr/bin/env bash
# Aiming while picking, end to end: a copy of the real program on a virtual X server whose
# root window shows one-pixel dots. Arrow keys land on each dot, the loupe is a window while
# picking and gone after, Esc brings back the earlier color, a click takes a color, Ctrl+C
# puts the hex form on the clipboard, and the main window lies wholly on the screen.
#   aiming_test.sh <hueglass executable> <locale dir> <scale> <width>x<height>
# <scale> N sets QT_SCALE_FACTOR=N; screen:N sets QT_SCREEN_SCALE_FACTORS=N instead.
# With SHOT_DIR set, screenshots of the loupe near the screen's corners are left there.
# Exit 77 (skipped) only when Xvfb is not installed.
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

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/bootstrap installs it)"
  exit 77
fi
for tool in xdotool xclip xev display import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# Controls of the main window, in its device-independent pixels.
swatch_x=364 swatch_y=44                            # centre of shpColor (328, 8, 72, 72)
pick_x=$((4 + 263 + 11)) pick_y=$((8 + 15 + 11))    # btnGetScreenColor in grpColorPalette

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
  echo "FAIL ($label): $*"
  if [[ -f "$work/app.log" ]]; then echo "--- program output"; cat "$work/app.log"; fi
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then
    cp "$work/shot.png" "$SHOT_DIR/aiming-failed-${label//[^A-Za-z0-9]/-}.png"
  fi
  exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 "${screen_w}x${screen_h}x24" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_for 10 test -s "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS
wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"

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

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
shot
for p in "${!dot[@]}"; do
  [[ $(pixel "${p%,*}" "${p#*,}") == "${dot[$p]}" ]] || fail "the dot at $p is not on the screen"
done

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
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
geometry() {  # window -> "x y w h" in device pixels
  xdotool getwindowgeometry "$1" |
    awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
         /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
}
read -r win_x win_y win_w win_h < <(geometry "$window")

echo "the main window lies wholly on the screen"
((win_x >= 0 && win_y >= 0 && win_x + win_w <= screen_w && win_y + win_h <= screen_h)) ||
  fail "main window at $win_x,$win_y size ${win_w}x$win_h leaves the ${screen_w}x$screen_h screen"
((win_w == 419 * scale && win_h == 353 * scale)) || fail "main window is ${win_w}x$win_h"
if ((scale == 1)); then
  [[ "$win_x,$win_y" == "402,246" ]] || fail "main window at $win_x,$win_y, expected 402,246"
fi
sleep 0.5

# Device pixels of a point of the main window.
at() { echo $((win_x + $1 * scale)) $((win_y + $2 * scale)); }
swatch() { shot; pixel $(at $swatch_x $swatch_y); }
swatch_becomes() {
  local want=$1 tries=15 got=""
  while ((tries-- > 0)); do
    got=$(swatch)
    [[ "$got" == "$want" ]] && return 0
    sleep 0.2
  done
  echo "swatch is $got, expected $want"
  return 1
}
pointer_is() {
  local got
  got=$(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1,\2/')
  [[ "$got" == "$1" ]] || { echo "pointer at $got, expected $1"; return 1; }
}
loupe() { xdotool search --onlyvisible --name '^Loupe$' | head -n1; }
# The loupe is a window on the screen, clear of the pixels around the pointer ($1,$2).
loupe_beside() {
  local id lx ly lw lh
  id=$(loupe) || return 1
  [[ -n "$id" ]] || { echo "no loupe window"; return 1; }
  read -r lx ly lw lh < <(geometry "$id")
  ((lx >= 0 && ly >= 0 && lx + lw <= screen_w && ly + lh <= screen_h)) ||
    { echo "loupe at $lx,$ly size ${lw}x$lh leaves the screen"; return 1; }
  ((lx > $1 + 5 || lx + lw <= $1 - 5 || ly > $2 + 5 || ly + lh <= $2 - 5)) ||
    { echo "loupe at $lx,$ly size ${lw}x$lh covers the pointer at $1,$2"; return 1; }
}
start_picking() {
  xdotool mousemove $(at $pick_x $pick_y)
  sleep 0.2
  xdotool click 1
  wait_for 3 loupe_beside $(at $pick_x $pick_y) || fail "the loupe did not appear"
}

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
  pointer_is "$want" || fail "after $key"
  swatch_becomes "${dot[$want]}" || fail "after $key the swatch is not the dot at $want"
done
loupe_beside "$start_x" "$start_y" || fail "the loupe is not beside the pointer"

echo "Esc brings back the color shown before picking, and the loupe goes"
xdotool key Escape
swatch_becomes "$before" || fail "Esc did not bring back $before"
wait_for 3 bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Loupe$') ]]" ||
  fail "the loupe is still shown after Esc"

echo "the loupe near the screen's corners"
start_picking
for corner in "0 $((screen_h - 1)) bottom-left" "$((screen_w - 1)) 0 top-right"; do
  read -r cx cy name <<<"$corner"
  xdotool mousemove "$cx" "$cy"
  sleep 0.4
  wait_for 3 loupe_beside "$cx" "$cy" || fail "the loupe at the $name corner"
  if [[ -n "${SHOT_DIR:-}" ]]; then
    shot
    cp "$work/shot.png" "$SHOT_DIR/loupe-${label//[^A-Za-z0-9]/-}-$name.png"
  fi
done

echo "a click takes the color under the pointer and stops"
xdotool mousemove 302 302
sleep 0.3
xdotool click 1
swatch_becomes "${dot[302,302]}" || fail "the click did not take the dot at 302,302"
wait_for 3 bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Loupe$') ]]" ||
  fail "the loupe is still shown after the click"
xdotool mousemove 10 10
sleep 0.4
[[ $(swatch) == "${dot[302,302]}" ]] || fail "picking went on after the click"

echo "Ctrl+C puts the hex form on the clipboard"
xdotool mousemove $(at $swatch_x $swatch_y)
sleep 0.2
xdotool key ctrl+c
sleep 0.3
copied=$(xclip -o -selection clipboard 2>/dev/null || true)
[[ "$copied" == "#${dot[302,302]}" ]] || fail "the clipboard holds '$copied', expected #${dot[302,302]}"

echo "F12 starts picking in the active window and stops it"
xdotool key F12
wait_for 3 loupe_beside $(at $swatch_x $swatch_y) || fail "F12 did not start picking"
xdotool mousemove 311 301
swatch_becomes "${dot[311,301]}" || fail "picking started by F12 did not read"
xdotool key F12
wait_for 3 bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Loupe$') ]]" ||
  fail "F12 did not stop picking"

echo "the click that takes a color does not reach the window under the pointer"
# Another program's window, black (xev -rv), that prints the clicks it receives.
xev -rv -geometry 150x150+100+450 -name 'click target' -event button >"$work/xev.log" 2>&1 &
xev_pid=$!
wait_for 10 xdotool search --onlyvisible --name '^click target$' || fail "xev did not start"
sleep 0.3
xdotool mousemove 175 525
sleep 0.2
xdotool click 1
wait_for 3 grep -q ButtonRelease "$work/xev.log" || fail "xev does not see clicks at all"
: >"$work/xev.log"
start_picking
xdotool mousemove 175 525
swatch_becomes 000000 || fail "picking did not read the black xev window"
xdotool click 1
sleep 0.5
wait_for 3 bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Loupe$') ]]" ||
  fail "the click on another window did not stop picking"
! grep -q Button "$work/xev.log" || { cat "$work/xev.log"; fail "the click reached xev"; }
kill "$xev_pid"
xev_pid=""

kill -TERM "$app_pid"
wait_for 10 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the program exited with $status"
echo "aiming with $label: every check passed"
