#!/usr/bin/env bash
# History and palettes of one's own end to end, by the keyboard alone: copies of the real
# program on a virtual X server whose root window shows one color at a time. A pick (F12,
# Enter) is at the front of History in the chooser and on disk at once, also when the copy
# is killed half a second later; two copies picking in turn keep every pick in order;
# hueglass --pick joins them; Insert pins a pick to Favourites; Clear history and Ctrl+Z; a
# palette of one's own made from History, renamed and deleted (to the trash).
#   history_test.sh <hueglass executable> <locale dir>
# With SHOT_DIR set, screenshots of the palettes menu and of History are left there.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool xsetroot import convert

start_xvfb 1024x768 -noreset

app="$work/app"
mkdir -p "$app/palettes" "$work/xdg/data" "$work/xdg/config" "$work/xdg/share"
cp "$exe" "$app/hueglass"
if [[ -f "$(dirname "$exe")/hueglass-gui.so" ]]; then cp "$(dirname "$exe")/hueglass-gui.so" "$app/"; fi
cp -r "$locale_dir" "$app/locale"
printf 'GIMP Palette\nName: Test\n#\n255 0 0 red\n' >"$app/palettes/test.gpl"
history="$app/History.gpl"  # beside Favourites.gpl: a portable folder
own="$work/xdg/data/hueglass/palettes"
export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" \
  XDG_DATA_DIRS="$work/xdg/share" LC_ALL=C.UTF-8 LANGUAGE=

start_app() {  # start_app NAME X: sets app_pid and app_window
  (cd / && exec "$app/hueglass") >"$work/$1.log" 2>&1 &
  app_pid=$!
  wait_started xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' ||
    fail "the main window of $1 did not appear"
  app_window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | head -n1)
  xdotool windowmove --sync "$app_window" "$2" 10
  wait_for 20 painted "$app_window" || fail "the main window of $1 was not painted"
}

# The colors of a palette file, RRGGBB each, in order.
colors_of() {
  awk 'NR > 1 && $1 ~ /^[0-9]+$/ { printf "%02X%02X%02X\n", $1, $2, $3 }' "$1" 2>/dev/null
}
first_colors() {  # first_colors FILE RRGGBB...: the file begins with these
  local file=$1 got
  shift
  got=$(colors_of "$file" | head -n $# | tr '\n' ' ')
  [[ "$got" == "$* " ]] || { echo "$file begins with '$got', expected '$* '"; return 1; }
}
holds() { colors_of "$1" | grep -qx "$2" || { echo "$1 lacks $2"; return 1; }; }
lacks() { ! colors_of "$1" | grep -qx "$2" || { echo "$1 still holds $2"; return 1; }; }

root_is() { shot && [[ $(pixel 900 700) == "$1" ]]; }
set_root() {
  xsetroot -solid "#$1"
  wait_for 10 root_is "$1" || fail "the root window does not show $1"
}

# F12 starts picking in window $1 (the loupe shows once it has the grabs), Enter takes the
# color under the pointer (off the windows).
loupe_shown() { [[ -n $(xdotool search --onlyvisible --name '^Loupe$' | head -n1) ]]; }
pick_in() {
  xdotool mousemove 900 700
  xdotool windowfocus --sync "$1"
  xdotool key --window "$1" F12
  wait_for 10 loupe_shown || fail "F12 did not start picking"
  xdotool key Return
  wait_for 10 eval '! loupe_shown' || fail "Enter did not end picking"
}

# --- A pick is at the front of History and on disk; killed half a second later, it stays.
start_app a 10
set_root A01020
pick_in "$app_window"
wait_for 10 first_colors "$history" A01020 || fail "the pick is not in History.gpl"
sleep 0.5
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
first_colors "$history" A01020 || fail "killed after the pick, History.gpl lost it"
echo "ok: a pick is in History at once and survives a SIGKILL half a second later"

# --- Two copies picking in turn, and --pick between them: every pick, in order.
start_app a 10
a_pid=$app_pid a_window=$app_window
start_app b 500
b_pid=$app_pid b_window=$app_window
take() {  # take RRGGBB WINDOW RRGGBB...: the color picked in the window, then the file begins so
  local color=$1 window=$2
  shift 2
  set_root "$color"
  pick_in "$window"
  wait_for 10 first_colors "$history" "$@" || fail "the pick of $color in window $window"
}
take 102030 "$a_window" 102030 A01020
take 203040 "$b_window" 203040 102030 A01020
set_root 304050
xdotool mousemove 900 700
( "$app/hueglass" --pick >"$work/pick.out" 2>"$work/pick.log"; echo $? >"$work/pick.status" ) &
until [[ -s "$work/pick.status" ]]; do xdotool key Return; sleep 0.3; done
[[ $(cat "$work/pick.out") == "#304050" ]] || fail "--pick printed $(cat "$work/pick.out")"
take 405060 "$a_window" 405060 304050 203040 102030 A01020
# A repeat in the other copy moves to the front.
take 102030 "$b_window" 102030 405060 304050 203040 A01020
[[ $(colors_of "$history" | grep -cx 102030) == 1 ]] || fail "102030 is there twice"
echo "ok: two copies and --pick in turn keep every pick in order, a repeat once"
kill -KILL "$b_pid"

# --- By the keyboard in window a: History in the chooser, pinned, cleared and back.
app_window=$a_window
xdotool windowfocus --sync "$app_window"
# A dialog closed leaves no window focused (there is no window manager): each key goes to the
# main window after giving it the focus.
key() {
  xdotool windowfocus --sync "$app_window"
  xdotool key --window "$app_window" "$@"
}
# The chooser has the focus first; Down shows History, its latest color current.
key Down
fav="$app/Favourites.gpl"
key Insert
wait_for 10 holds "$fav" 102030 || fail "Insert did not pin the latest pick to Favourites"
echo "ok: a pick pinned to Favourites"
# The palettes menu from its button (Tab from the chooser, Space).
key Tab space
sleep 1  # for the screenshot only; nothing is checked after it
if [[ -n "${SHOT_DIR:-}" ]]; then import -window root "$SHOT_DIR/history-menu.png"; fi
key Escape
key ctrl+shift+Delete
wait_for 10 lacks "$history" 102030 || fail "Clear history left History.gpl as it was"
[[ -z $(colors_of "$history") ]] || fail "Clear history left colors"
key ctrl+z
wait_for 10 first_colors "$history" 102030 405060 304050 203040 A01020 ||
  fail "Ctrl+Z did not bring the history back"
echo "ok: Clear history and Ctrl+Z"
if [[ -n "${SHOT_DIR:-}" ]]; then import -window "$app_window" "$SHOT_DIR/history-palette.png"; fi

# --- A palette of one's own from History: saved as, renamed, deleted.
# Waits for the dialog titled $1 and gives it the keyboard.
dialog() {
  wait_for 10 xdotool search --onlyvisible --name "^$1" || fail "no dialog '$1'"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1" | head -n1)"
}
key ctrl+shift+s
dialog 'Save as new palette'
xdotool key ctrl+a
xdotool type --delay 60 'Top/1'
xdotool key Return
wait_for 10 first_colors "$own/Top_1.gpl" 102030 405060 304050 ||
  fail "Save as new palette made no Top_1.gpl"
key F2
dialog 'Rename palette'
xdotool key ctrl+a
xdotool type --delay 60 'Fine'
xdotool key Return
wait_for 10 test -f "$own/Fine.gpl" || fail "Rename palette made no Fine.gpl"
wait_for 10 test ! -e "$own/Top_1.gpl" || fail "Rename palette left Top_1.gpl"
key ctrl+Delete
dialog 'Delete palette'
xdotool key Return  # Yes is the default
wait_for 10 test ! -e "$own/Fine.gpl" || fail "Delete palette left Fine.gpl"
wait_for 10 test -f "$XDG_DATA_HOME/Trash/files/Fine.gpl" || fail "Fine.gpl is not in the trash"
echo "ok: a palette of one's own made from History, renamed and deleted by keys"
kill -TERM "$a_pid"
