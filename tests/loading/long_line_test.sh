#!/usr/bin/env bash
# A palette folder holding long lines: "GIMP Palette" and 16 M bytes of "B" on one line, the
# same on a second line, a palette whose color #123456 has a name of 60,000 characters (a
# line within the reader's 64 KB), and a 53 MB palette (2,100,000 colors). The two files of
# one 16 MB line are no palettes: the dialog of load problems names them (each once reading
# that file kept the window from all input for a minute, then showed a color named with the
# whole line). Once it is closed, a hex typed whose nearest name is the 60,000-character one
# shows in the swatch at once, the name field showing at most 256 characters of it; then the
# 53 MB palette is chosen: its first colors show in the grid, and typing still reaches the
# window. (How long the event loop is held meanwhile is bench/load_stall's to measure.)
#   long_line_test.sh <hueglass executable> <locale dir> [<seconds the typed hex may take> (5)]
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
deadline=${3:-5}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool import convert
load_layout
read -r swatch_x swatch_y < <(centre_of shpColor)
read -r hex_x hex_y < <(centre_of edColorHex)
read -r chooser_x chooser_y < <(centre_of cbbColorPalettes)
read -r cell_x cell_y < <(cell_of 1 0)

start_xvfb 1024x768 -noreset

app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
{ printf 'GIMP Palette'; head -c $((16 << 20)) /dev/zero | tr '\0' B; } >"$app/palettes/one-line.gpl"
{ printf 'GIMP Palette\n'; head -c $((16 << 20)) /dev/zero | tr '\0' B; } >"$app/palettes/second-line.gpl"
awk 'BEGIN {
  print "GIMP Palette"; print "Name: Long names"; print "#"
  name = ""; while (length(name) < 60000) name = name "lorem ipsum dolor "
  print "18 52 86 " name
}' >"$app/palettes/long-names.gpl"
# Color i is ((7 i + 18) % 256, (13 i + 171) % 256, (29 i + 52) % 256): #12AB34, #19B851, ...
awk 'BEGIN {
  print "GIMP Palette"; print "Name: Big"; print "Columns: 16"; print "#"
  for (i = 0; i < 2100000; i++)
    printf "%d %d %d\tColor %d\n", (7 * i + 18) % 256, (13 * i + 171) % 256, (29 * i + 52) % 256, i
}' >"$app/palettes/big.gpl"
# Only the test's palettes: none of the machine's or the user's.
(cd / && exec env LC_ALL=C.UTF-8 LANGUAGE= XDG_DATA_DIRS="$work/xdg/data" \
  XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/home" "$app/hueglass") \
  >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^Hueglass$' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
read -r win_x win_y _ < <(window_geometry "$window")

swatch_is() {
  shot
  local got
  got=$(pixel $((win_x + swatch_x)) $((win_y + swatch_y)))
  [[ $got == "$1" ]] || { echo "the swatch is #$got"; return 1; }
}

windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$'; }
two_windows() { (($(windows | wc -l) >= 2)); }
wait_for 20 two_windows || fail "no dialog named the files that are no palettes"
dialog=$(windows | grep -vx "$window" | head -n1)
shot
cp "$work/shot.png" "$work/dialog.png"
xdotool windowfocus --sync "$dialog" key Return
one_window() { (($(windows | wc -l) == 1)); }
wait_for 10 one_window || fail "the dialog did not close"

xdotool mousemove $((win_x + hex_x)) $((win_y + hex_y)) click --repeat 3 1 \
  key --clearmodifiers ctrl+a type '#123456'
echo "a hex whose nearest name is 60,000 characters long shows at once"
wait_for "$deadline" swatch_is 123456 ||
  fail "the typed #123456 did not show in the swatch within $deadline s"
xdotool key --clearmodifiers ctrl+a type '#12AB34'
wait_for "$deadline" swatch_is 12AB34 ||
  fail "the typed #12AB34 did not show in the swatch within $deadline s"

cell_is() {
  shot
  local got
  got=$(pixel $((win_x + cell_x)) $((win_y + cell_y)))
  [[ $got == "$1" ]] || { echo "the second cell is #$got"; return 1; }
}
# The chooser lists Favourites, History, Big, Long names: the wheel over it chooses the next
# one, twice.
xdotool mousemove $((win_x + chooser_x)) $((win_y + chooser_y)) click 5 click 5
echo "the 53 MB palette is chosen"
# A deadline for a sanitizer build on a loaded machine, where the read takes half a minute.
wait_for 120 cell_is 19B851 || fail "the 53 MB palette's second color did not show within 120 s"
xdotool mousemove $((win_x + hex_x)) $((win_y + hex_y)) click --repeat 3 1 \
  key --clearmodifiers ctrl+a type '#345678'
wait_for "$deadline" swatch_is 345678 ||
  fail "the typed #345678 did not show in the swatch within $deadline s"
echo "PASS"
