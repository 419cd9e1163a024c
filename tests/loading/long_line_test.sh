#!/usr/bin/env bash
# A palette folder holding a 16 MB palette of one line ("GIMP Palette" and then 16 M bytes
# of "B"): the window takes input while the library is read. A hex typed into the window a
# second after it appears shows in the swatch within a few seconds (reading that file once
# kept the window from all input for a minute).
#   long_line_test.sh <hueglass executable> <locale dir>
# Exit 77 (skipped) only when Xvfb is not installed.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/bootstrap installs it)"
  exit 77
fi
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

# Controls of the main window, in its pixels.
swatch_x=364 swatch_y=44   # centre of shpColor (328, 8, 72, 72)
hex_x=381 hex_y=239        # centre of edColorHex (347, 229, 68, 21)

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
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then
    cp "$work/shot.png" "$SHOT_DIR/long-line-failed.png"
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
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR
wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"

app="$work/app"
mkdir -p "$app/palettes" "$work/xdg"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
{ printf 'GIMP Palette'; head -c $((16 << 20)) /dev/zero | tr '\0' B; } >"$app/palettes/one-line.gpl"
# Only the test's palettes: none of the machine's or the user's.
(cd / && exec env LC_ALL=C.UTF-8 LANGUAGE= XDG_DATA_DIRS="$work/xdg/data" \
  XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/home" "$app/hueglass") \
  >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
read -r win_x win_y < <(xdotool getwindowgeometry "$window" |
  awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
swatch_is() { shot; [[ $(pixel $((win_x + swatch_x)) $((win_y + swatch_y))) == "$1" ]]; }

# The library is being read now; a user starts typing a second after the window appears.
sleep 1
xdotool mousemove $((win_x + hex_x)) $((win_y + hex_y)) click --repeat 3 1 \
  key --clearmodifiers ctrl+a type '#12AB34'
echo "the typed hex shows while the library is read"
wait_for 5 swatch_is 12AB34 || fail "the swatch is #$(pixel $((win_x + swatch_x)) $((win_y + swatch_y))), not #12AB34, 5 s after typing"
echo "PASS"
