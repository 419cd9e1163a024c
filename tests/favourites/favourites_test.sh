#!/usr/bin/env bash
# Favourites are never lost, end to end: copies of the real program in temporary folders on
# a virtual X server, driven with xdotool. Two and five copies on one folder, a SIGKILL after
# an add, an unprivileged user whose program folder is read-only, a save that cannot be done
# while SIGTERM arrives, a data folder without a free inode, Ctrl+Z in a text field, and the
# X server going away.
#   favourites_test.sh <hueglass executable> <locale dir>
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

# Controls, relative to the main window's client area.
hex_x=$((347 + 34)) hex_y=$((229 + 10))          # edColorHex
fav_x=$((4 + 235 + 11)) fav_y=$((8 + 15 + 11))   # btnColorFavorites in grpColorPalette
cell_y=$((8 + 44 + 8))                            # the grid's first row, cells 16 wide
cell_x() { echo $((4 + 8 + 16 * $1 + 8)); }

work=$(mktemp -d)
chmod 755 "$work"  # the unprivileged user runs a program from here
xvfb_pid=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  if mountpoint -q "$work/full" 2>/dev/null; then umount "$work/full" || true; fi
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do
    [[ -f "$log" ]] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then cp "$work/shot.png" "$SHOT_DIR/"; fi
  exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

start_xvfb() {
  rm -f "$work/display"
  exec {display_fd}>"$work/display"
  Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 1600x1200x24 >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  wait_for 10 xdotool getmouselocation || fail "no connection to $DISPLAY"
}

# A program folder: executable, catalogs and one palette.
make_app() {
  local app=$1
  mkdir -p "$app/palettes"
  cp "$exe" "$app/hueglass"
  cp -r "$locale_dir" "$app/locale"
  printf 'GIMP Palette\nName: Test\n#\n255 0 0 red\n' >"$app/palettes/test.gpl"
}

# Starts the program of folder $1 with the environment assignments that follow, as the
# user that run_as says (empty: ourselves); logs to $work/<name>.log; sets app_pid and
# app_window.
run_as=()
start_app() {
  local app=$1 name=$2 attempt; shift 2
  for attempt in 1 2; do
    (cd / && exec env LC_ALL=C.UTF-8 LANGUAGE= "$@" "${run_as[@]}" "$app/hueglass") \
      >"$work/$name.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    wait_for 20 xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' && break
    # Seen once on a machine shared with other virtual X servers: the connection itself
    # failed. That is the machine, not the program; anything else fails at once.
    grep -q 'could not connect to display' "$work/$name.log" && ((attempt == 1)) ||
      fail "the main window of $name did not appear"
    echo "retrying $name: it could not connect to $DISPLAY"
  done
  app_window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | head -n1)
  sleep 0.3
}

# Moves window $1 to $2,$3 (there is no window manager to place it).
place() { xdotool windowmove --sync "$1" "$2" "$3"; sleep 0.2; }
origin() {
  xdotool getwindowgeometry "$1" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'
}

# Types hex color $2 into window $1's hex field and adds it to Favourites.
add_color() {
  local window=$1 hex=$2 x y
  read -r x y < <(origin "$window")
  xdotool mousemove $((x + hex_x)) $((y + hex_y)) click 1
  sleep 0.1
  xdotool key ctrl+a
  xdotool type --delay 20 "$hex"
  sleep 0.1
  xdotool mousemove $((x + fav_x)) $((y + fav_y)) click 1
  sleep 0.1
}

# The same as fast as the program takes input: for bursts of changes.
add_quick() {
  local window=$1 hex=$2 x y
  read -r x y < <(origin "$window")
  xdotool mousemove $((x + hex_x)) $((y + hex_y)) click 1
  sleep 0.05
  xdotool key ctrl+a
  xdotool type --delay 5 "$hex"
  xdotool mousemove $((x + fav_x)) $((y + fav_y)) click 1
}

# Right-clicks grid cell $2 (first row) of window $1.
remove_cell() {
  local x y
  read -r x y < <(origin "$1")
  xdotool mousemove $((x + $(cell_x "$2"))) $((y + cell_y)) click 3
}

# Hex RRGGBB of grid cell $2 (first row) of window $1.
cell_color() {
  local x y
  read -r x y < <(origin "$1")
  import -window root "$work/shot.png"
  x=$((x + $(cell_x "$2"))) y=$((y + cell_y))
  convert "$work/shot.png" -format "%[hex:p{$x,$y}]" info: | cut -c1-6
}
cell_is() { [[ $(cell_color "$1" "$2") == "$3" ]]; }

# Ends process $1 with signal $2 and waits up to 10 s; fails unless it ended with status $3.
end_app() {
  local pid=$1 signal=$2 want=$3 status=0
  kill -"$signal" "$pid"
  wait_for 10 bash -c "! kill -0 $pid" || fail "the program did not end on SIG$signal"
  { wait "$pid"; } 2>/dev/null || status=$?
  ((status == want)) || fail "the program ended with status $status, expected $want"
}

holds() { grep -q "^$2" "$1"; }  # file $1 has the color line $2
color_lines() { grep -E '^ *[0-9]+ +[0-9]+ +[0-9]+' "$1" | sort; }

start_xvfb

echo "two copies on one folder keep what each added"
make_app "$work/shared"
start_app "$work/shared" one
one_pid=$app_pid one_win=$app_window
start_app "$work/shared" two
two_pid=$app_pid two_win=$app_window
place "$one_win" 10 10
place "$two_win" 500 380
add_color "$one_win" '#112233'
wait_for 3 cell_is "$two_win" 0 112233 ||
  fail "the second copy did not show the first one's favourite"
add_color "$two_win" '#445566'
wait_for 3 cell_is "$one_win" 1 445566 ||
  fail "the first copy did not show the second one's favourite"
end_app "$one_pid" TERM 0
end_app "$two_pid" TERM 0
fav="$work/shared/Favourites.gpl"
holds "$fav" '017 034 051' || { cat "$fav"; fail "the first copy's favourite is lost"; }
holds "$fav" '068 085 102' || { cat "$fav"; fail "the second copy's favourite is lost"; }

echo "five copies on one folder, each adding ten colors in turn, keep all fifty once"
make_app "$work/five"
five_pids=() five_wins=()
for c in 0 1 2 3 4; do
  start_app "$work/five" "five-$c"
  five_pids+=("$app_pid") five_wins+=("$app_window")
  place "$app_window" $((10 + (c % 3) * 520)) $((10 + (c / 3) * 420))
done
want=""
for r in 1 2 3 4 5 6 7 8 9 10; do
  for c in 0 1 2 3 4; do
    hex=$(printf '#%02X%02X40' $((16 * (c + 1))) $((16 * r)))
    add_color "${five_wins[$c]}" "$hex"
    want+=$(printf '%03d %03d 064\n' $((16 * (c + 1))) $((16 * r)))$'\n'
  done
done
for pid in "${five_pids[@]}"; do end_app "$pid" TERM 0; done
fav="$work/five/Favourites.gpl"
got=$(grep -E '^[0-9]{3} [0-9]{3} 064' "$fav" | cut -c1-11 | sort)
[[ "$got" == "$(printf '%s' "$want" | sed '/^$/d' | sort)" ]] ||
  { cat "$fav"; fail "the file does not hold each of the fifty colors exactly once"; }

echo "Ctrl+Z with the focus in the hex field brings a removed favourite back"
make_app "$work/undo"
printf 'GIMP Palette\nName: Mine\n#\n17 34 51 First\n68 85 102 Second\n' >"$work/undo/Favourites.gpl"
start_app "$work/undo" undo
place "$app_window" 10 10
cell_is "$app_window" 0 112233 || fail "the favourites did not show"
remove_cell "$app_window" 0
wait_for 3 cell_is "$app_window" 0 445566 || fail "the right-click did not remove the favourite"
read -r ux uy < <(origin "$app_window")
xdotool mousemove $((ux + hex_x)) $((uy + hex_y)) click 1
sleep 0.2
xdotool key ctrl+z
wait_for 3 cell_is "$app_window" 0 112233 || fail "Ctrl+Z in the hex field did not bring it back"
wait_for 3 holds "$work/undo/Favourites.gpl" '017 034 051 First' ||
  fail "the favourite brought back was not saved"
end_app "$app_pid" TERM 0

# Root mounts a small file system of its own (CI runs as root); others cannot.
if (($(id -u) == 0)); then
  echo "with no free inode the save fails, the file stays as it was, and once there is room it is saved"
  mkdir -p "$work/full"
  mount -t tmpfs -o size=64m,nr_inodes=400 tmpfs "$work/full" || fail "cannot mount a tmpfs"
  make_app "$work/full"
  printf 'GIMP Palette\nName: Mine\n#\n1 2 3 Kept\n4 5 6 Also kept\n' >"$work/full/Favourites.gpl"
  cp "$work/full/Favourites.gpl" "$work/full-before.gpl"
  start_app "$work/full" full
  n=0
  while : 2>/dev/null >"$work/full/fill-$n"; do n=$((n + 1)); done
  ((n > 0)) || fail "the tmpfs had no inode to fill"
  add_color "$app_window" '#FEDC01'
  windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | wc -l; }
  two_windows() { (($(windows) >= 2)); }
  wait_for 5 two_windows || fail "no message appeared when the save failed"
  sleep 1  # the watch of the folder has seen whatever there was to see
  cmp "$work/full/Favourites.gpl" "$work/full-before.gpl" || fail "Favourites.gpl changed"
  ls "$work/full" | grep -q '^Favourites.gpl.new' && fail "a file was diverted with no room"
  rm -f "$work/full"/fill-*
  end_app "$app_pid" TERM 0
  got=$(color_lines "$work/full/Favourites.gpl")
  want=$(printf '001 002 003 Kept\n004 005 006 Also kept\n254 220 001 Untitled\n' | sort)
  [[ "$got" == "$want" ]] || { cat "$work/full/Favourites.gpl"; fail "not the favourites added"; }
  umount "$work/full"
else
  echo "skipped: a tmpfs without free inodes needs root"
fi

echo "a favourite is in the file two seconds after it was added, SIGKILL or not"
make_app "$work/killed"
start_app "$work/killed" killed
add_color "$app_window" '#778899'
sleep 2
end_app "$app_pid" KILL 137
holds "$work/killed/Favourites.gpl" '119 136 153' || fail "the favourite died with the program"

# The unprivileged user: 65534 through setpriv when we are root, else ourselves.
if (($(id -u) == 0)); then
  unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  user_owns() { chown -R 65534:65534 "$@"; }
else
  unprivileged=()
  user_owns() { :; }
fi

echo "with the program folder read-only, Favourites goes to the user's data folder"
make_app "$work/installed"
printf 'GIMP Palette\nName: Shipped\n#\n1 2 3 Seed\n' >"$work/installed/Favourites.gpl"
chmod 444 "$work/installed/Favourites.gpl"
chmod 555 "$work/installed"  # owned by root (or by us, with the write bit gone)
seed_before=$(cat "$work/installed/Favourites.gpl")
mkdir -p "$work/data"
user_owns "$work/data"
run_as=("${unprivileged[@]}")
start_app "$work/installed" installed XDG_DATA_HOME="$work/data" HOME="$work/data"
cell_is "$app_window" 0 010203 || fail "Favourites did not start from the copy beside the program"
add_color "$app_window" '#AABBCC'
sleep 1.5
data_fav="$work/data/hueglass/Favourites.gpl"
[[ -f "$data_fav" ]] || fail "no Favourites.gpl in the data folder"
holds "$data_fav" '001 002 003 Seed' || { cat "$data_fav"; fail "the copied favourite is missing"; }
holds "$data_fav" '170 187 204' || { cat "$data_fav"; fail "the new favourite is missing"; }
end_app "$app_pid" TERM 0
[[ "$(cat "$work/installed/Favourites.gpl")" == "$seed_before" ]] ||
  fail "the Favourites.gpl beside the program was changed"
start_app "$work/installed" installed-again XDG_DATA_HOME="$work/data" HOME="$work/data"
cell_is "$app_window" 1 AABBCC || fail "the favourite is not shown at the next start"
end_app "$app_pid" TERM 0

echo "SIGTERM ends the program while a failed save is shown, and says so on stderr"
mkdir -p "$work/nowhere"
chmod 555 "$work/nowhere"  # nothing can be saved: not the folder, not the data folder
start_app "$work/installed" blocked XDG_DATA_HOME="$work/nowhere" HOME="$work/nowhere"
add_color "$app_window" '#DDEEFF'
windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | wc -l; }
two_windows() { (($(windows) >= 2)); }
wait_for 5 two_windows || fail "no message appeared when the save failed"
end_app "$app_pid" TERM 0
grep -q '^hueglass: .*without saving.*Favourites.gpl.new cannot be written (permission denied)' \
  "$work/blocked.log" || fail "the failed exit save was not reported on standard error"
grep -q '^221 238 255 ' "$work/blocked.log" || fail "the favourites are not in the report"
run_as=()

echo "losing the display 0.2 s after a change loses nothing"
make_app "$work/display-gone"
start_app "$work/display-gone" display-gone
add_quick "$app_window" '#ABCDEF'
add_quick "$app_window" '#FEDCBA'  # within the save delay: only the timer would save it
sleep 0.2
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
wait_for 10 bash -c "! kill -0 $app_pid" || fail "the program outlived its display"
holds "$work/display-gone/Favourites.gpl" '254 220 186' ||
  { cat "$work/display-gone/Favourites.gpl"; fail "the last favourite was lost with the display"; }
start_xvfb

echo "losing the display a second after a change loses nothing"
make_app "$work/display-lost"
start_app "$work/display-lost" display-lost
add_color "$app_window" '#123456'
sleep 1
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_for 10 bash -c "! kill -0 $app_pid" || fail "the program outlived its display"
holds "$work/display-lost/Favourites.gpl" '018 052 086' ||
  fail "the favourite was lost with the display"

echo "favourites: every check passed"
