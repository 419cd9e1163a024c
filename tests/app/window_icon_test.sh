#!/usr/bin/env bash
# The main window carries the program's icon (16 x 16 and 32 x 32, as the desktop reads
# them from _NET_WM_ICON), set once the window is on the screen; the colors window, made
# when first opened, gets it too.
#   window_icon_test.sh <hueglass executable>
set -uo pipefail
exe=$1
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xprop
mkdir "$work/app"
cp "$exe" "$work/app/hueglass"  # its Favourites.gpl goes there, not beside the build
start_xvfb 800x600
XDG_DATA_DIRS="$work/xdg" XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" \
  "$work/app/hueglass" >"$work/app.log" 2>&1 &

# The windows named Hueglass that are on the screen.
shown() { xdotool search --onlyvisible --name '^Hueglass$'; }
has_icon() {  # has_icon WINDOW
  local props
  props=$(xprop -id "$1" _NET_WM_ICON) || return 1
  [[ $props == *"Icon (16 x 16)"* && $props == *"Icon (32 x 32)"* ]]
}
wait_started shown || fail "the window did not appear"
main=$(shown | head -n1)
wait_for 20 has_icon "$main" || fail "the main window has no 16 and 32 pixel icon"
echo "ok: the main window's icon"

xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
xdotool key ctrl+m
second() { [[ $(shown | wc -l) == 2 ]]; }
wait_for 20 second || fail "Ctrl+M showed no colors window"
colors=$(shown | grep -vx "$main")
wait_for 20 has_icon "$colors" || fail "the colors window has no 16 and 32 pixel icon"
echo "ok: the colors window's icon"
