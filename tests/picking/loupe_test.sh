#!/usr/bin/env bash
# The loupe is never read itself: with the pointer moved onto the loupe and Enter pressed at
# once, before a tick could move the loupe away, the main window and `hueglass --pick` both
# take the color of the screen under the loupe. A copy of the real program on a virtual X
# server with a red root window, where every pixel of the screen is red and the loupe's own
# face is not.
#   loupe_test.sh <hueglass executable> <locale dir>
# With SHOT_DIR set, a screenshot of the loupe while picking is left there.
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
aside_x=100 aside_y=100  # on the root window: the loupe beside it lies on the root window too
rounds=3                 # a tick between the two events would hide the fault: try a few times
red=FF0000

start_xvfb 1024x768 -noreset
xsetroot -solid "#$red"

export XDG_DATA_DIRS="$work/xdg/share" XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data"
app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
cat >"$app/palettes/test.gpl" <<'GPL'
GIMP Palette
Name: Loupe test
#
  0 128 255 blue
GPL

pointer() { xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/'; }
loupe() { xdotool search --onlyvisible --name '^Loupe$' | head -n1; }
no_loupe() { [[ -z $(loupe) ]]; }
# The loupe is shown and clear of the pixels around the pointer; sets loupe_id and its
# geometry lx ly lw lh.
loupe_clear() {
  local px py
  loupe_id=$(loupe)
  [[ -n "$loupe_id" ]] || { echo "no loupe window"; return 1; }
  read -r lx ly lw lh < <(window_geometry "$loupe_id")
  read -r px py < <(pointer)
  ((lx > px + 5 || lx + lw <= px - 5 || ly > py + 5 || ly + lh <= py - 5)) ||
    { echo "loupe at $lx,$ly size ${lw}x$lh covers the pointer at $px,$py"; return 1; }
}
taken_or_lost() { "$@" || loupe_clear; }
face_drawn() { [[ "$(window_pixel "$loupe_id" 3 $((lh - 4)))" != "$red" ]]; }
# Moves the pointer onto the loupe's own face (left of its text, never a pixel of the screen
# it shows) and presses Enter in the same breath, until `$@` says the press was taken: a key
# pressed before the program holds the keyboard reaches no one, and the next tick moves the
# loupe off the pointer.
enter_on_loupe() {
  local deadline=$(($(harness_now) + 30000000)) aim_x aim_y
  until "$@"; do
    (($(harness_now) < deadline)) || fail "Enter over the loupe was never taken"
    wait_for 10 loupe_clear || fail "the loupe is not shown beside the pointer"
    aim_x=$((lx + 3)) aim_y=$((ly + lh - 4))
    # A loupe just mapped may not be drawn yet: its face shows the red screen until it is.
    wait_for 10 face_drawn || fail "the loupe's face is red: the test would prove nothing"
    if [[ -n "${SHOT_DIR:-}" && ! -f "$SHOT_DIR/loupe-on-red.png" ]]; then
      shot
      cp "$work/shot.png" "$SHOT_DIR/loupe-on-red.png"
    fi
    xdotool mousemove "$aim_x" "$aim_y" key Return
    wait_for 20 taken_or_lost "$@" || fail "Enter over the loupe had no effect"
  done
}

echo "the main window takes the screen's color, not the loupe's"
(cd / && LC_ALL=C.UTF-8 LANGUAGE='' exec "$app/hueglass") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 30 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
wait_for 20 painted "$window" || fail "the main window was not painted"
swatch_is() {
  local got
  shot
  got=$(pixel $((win_x + swatch_x)) $((win_y + swatch_y)))
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
for ((round = 1; round <= rounds; round++)); do
  xdotool mousemove --sync $((win_x + pick_x)) $((win_y + pick_y)) click 1
  wait_for 10 loupe_clear || fail "picking did not start"
  xdotool mousemove --sync "$aside_x" "$aside_y"
  wait_for 10 swatch_is "$red" || fail "picking did not read the red screen"
  enter_on_loupe no_loupe
  wait_for 10 swatch_is "$red" || fail "round $round: the window took a pixel of the loupe"
done
kill -TERM "$app_pid"
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
wait "$app_pid" || fail "the program exited with $?"

echo "hueglass --pick prints the screen's color, not the loupe's"
finished() { [[ -s "$work/pick.status" ]]; }
for ((round = 1; round <= rounds; round++)); do
  xdotool mousemove --sync "$aside_x" "$aside_y"
  rm -f "$work/pick.status"
  ( "$app/hueglass" --pick >"$work/pick.out" 2>"$work/pick.log"
    echo $? >"$work/pick.status" ) &
  enter_on_loupe finished
  [[ $(cat "$work/pick.status") == 0 ]] || fail "--pick: status $(cat "$work/pick.status")"
  [[ $(cat "$work/pick.out") == "#$red" ]] ||
    fail "round $round: --pick printed '$(cat "$work/pick.out")', a pixel of the loupe"
done

echo "loupe: every check passed"
