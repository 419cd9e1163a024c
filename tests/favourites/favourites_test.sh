#!/usr/bin/env bash
# Favourites are never lost, end to end: copies of the real program in temporary folders on
# a virtual X server, driven with xdotool. Two and five copies on one folder, a SIGKILL after
# an add, an unprivileged user whose program folder is read-only, a save that cannot be done
# while SIGTERM arrives, a data folder without a free inode, Ctrl+Z in a text field, and the
# X server going away.
#   favourites_test.sh <hueglass executable> <locale dir>
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool import convert compare
# shellcheck source=app.sh
source "$(dirname "${BASH_SOURCE[0]}")/app.sh"

chmod 755 "$work"  # the unprivileged user runs a program from here
# The small file system mounted below goes before the harness removes the folder.
trap 'if mountpoint -q "$work/full"; then umount "$work/full" || true; fi; harness_cleanup' EXIT

start_xvfb 1600x1200

echo "two copies on one folder keep what each added"
make_app "$work/shared"
start_app "$work/shared" one
one_pid=$app_pid one_win=$app_window
start_app "$work/shared" two
two_pid=$app_pid two_win=$app_window
place "$one_win" 10 10
place "$two_win" 500 380
add_color "$one_win" '#112233'
wait_for 10 cell_is "$two_win" 0 112233 ||
  fail "the second copy did not show the first one's favourite"
add_color "$two_win" '#445566'
wait_for 10 cell_is "$one_win" 1 445566 ||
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
    add_color "${five_wins[$c]}" "$(printf '#%02X%02X40' $((16 * (c + 1))) $((16 * r)))"
    want+="$(printf '%03d %03d 064' $((16 * (c + 1))) $((16 * r)))"$'\n'
  done
done
for pid in "${five_pids[@]}"; do end_app "$pid" TERM 0; done
fav="$work/five/Favourites.gpl"
got=$(grep -E '^[0-9]{3} [0-9]{3} 064' "$fav" | cut -c1-11 | sort)
[[ "$got" == "$(printf '%s' "$want" | sort)" ]] ||
  { cat "$fav"; fail "the file does not hold each of the fifty colors exactly once"; }

echo "Ctrl+Z with the focus in the hex field brings a removed favourite back"
make_app "$work/undo"
printf 'GIMP Palette\nName: Mine\n#\n17 34 51 First\n68 85 102 Second\n' >"$work/undo/Favourites.gpl"
start_app "$work/undo" undo
place "$app_window" 10 10
wait_for 10 cell_is "$app_window" 0 112233 || fail "the favourites did not show"
remove_cell "$app_window" 0
wait_for 10 cell_is "$app_window" 0 445566 || fail "the right-click did not remove the favourite"
read -r ux uy < <(origin "$app_window")
xdotool mousemove --sync $((ux + hex_x)) $((uy + hex_y)) click 1
xdotool key ctrl+z
wait_for 10 cell_is "$app_window" 0 112233 || fail "Ctrl+Z in the hex field did not bring it back"
wait_for 10 holds "$work/undo/Favourites.gpl" '017 034 051 First' ||
  fail "the favourite brought back was not saved"
end_app "$app_pid" TERM 0

# Root mounts a small file system of its own (CI runs as root); others cannot. Its inodes
# run out, not its bytes: the sanitizer build's program and library take over 64 MB.
if (($(id -u) == 0)); then
  echo "with no free inode the save fails, the file stays as it was, and once there is room it is saved"
  mkdir -p "$work/full"
  mount -t tmpfs -o size=512m,nr_inodes=400 tmpfs "$work/full" || fail "cannot mount a tmpfs"
  make_app "$work/full"
  printf 'GIMP Palette\nName: Mine\n#\n1 2 3 Kept\n4 5 6 Also kept\n' >"$work/full/Favourites.gpl"
  cp "$work/full/Favourites.gpl" "$work/full-before.gpl"
  start_app "$work/full" full
  n=0
  while : 2>/dev/null >"$work/full/fill-$n"; do n=$((n + 1)); done
  ((n > 0)) || fail "the tmpfs had no inode to fill"
  add_color "$app_window" '#FEDC01'
  full_windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | wc -l; }
  full_message() { (($(full_windows) >= 2)); }
  wait_for 10 full_message || fail "no message appeared when the save failed"
  sleep 1  # whatever the folder's watch would read, it has read by now
  cmp "$work/full/Favourites.gpl" "$work/full-before.gpl" || fail "Favourites.gpl changed"
  ! compgen -G "$work/full/Favourites.gpl.new*" >/dev/null || fail "a file was diverted with no room"
  rm -f "$work/full"/fill-*
  end_app "$app_pid" TERM 0
  got=$(color_lines "$work/full/Favourites.gpl")
  want=$(printf '001 002 003 Kept\n004 005 006 Also kept\n254 220 001\n' | sort)
  [[ "$got" == "$want" ]] || { cat "$work/full/Favourites.gpl"; fail "not the favourites added"; }
  umount "$work/full"
else
  echo "skipped: a tmpfs without free inodes needs root"
fi

echo "a favourite is saved while the program runs, and a SIGKILL does not lose it"
make_app "$work/killed"
start_app "$work/killed" killed
add_color "$app_window" '#778899'
wait_for 10 cell_is "$app_window" 0 778899 || fail "the favourite was not added"
# Saved within a second; the deadline is longer, for a loaded machine.
wait_for 10 holds "$work/killed/Favourites.gpl" '119 136 153' || fail "the favourite was not saved"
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
wait_for 10 cell_is "$app_window" 0 010203 || fail "Favourites did not start from the copy beside the program"
add_color "$app_window" '#AABBCC'
data_fav="$work/data/hueglass/Favourites.gpl"
wait_for 10 holds "$data_fav" '170 187 204' || fail "no new favourite in the data folder"
holds "$data_fav" '001 002 003 Seed' || { cat "$data_fav"; fail "the copied favourite is missing"; }
holds "$data_fav" '170 187 204' || { cat "$data_fav"; fail "the new favourite is missing"; }
end_app "$app_pid" TERM 0
[[ "$(cat "$work/installed/Favourites.gpl")" == "$seed_before" ]] ||
  fail "the Favourites.gpl beside the program was changed"
start_app "$work/installed" installed-again XDG_DATA_HOME="$work/data" HOME="$work/data"
wait_for 10 cell_is "$app_window" 1 AABBCC || fail "the favourite is not shown at the next start"
end_app "$app_pid" TERM 0

echo "SIGTERM ends the program while a failed save is shown, and says so on stderr"
mkdir -p "$work/nowhere"
chmod 555 "$work/nowhere"  # nothing can be saved: not the folder, not the data folder
start_app "$work/installed" blocked XDG_DATA_HOME="$work/nowhere" HOME="$work/nowhere"
add_color "$app_window" '#DDEEFF'
windows() { xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | wc -l; }
two_windows() { (($(windows) >= 2)); }
wait_for 30 two_windows || fail "no message appeared when the save failed"
end_app "$app_pid" TERM 0
grep -q '^hueglass: .*without saving.*Favourites.gpl.new cannot be written (permission denied)' \
  "$work/blocked.log" || fail "the failed exit save was not reported on standard error"
grep -q '^221 238 255\( \|$\)' "$work/blocked.log" || fail "the favourites are not in the report"
run_as=()

echo "losing the display 0.2 s after a change loses nothing"
make_app "$work/display-gone"
start_app "$work/display-gone" display-gone
add_quick "$app_window" '#ABCDEF'
add_quick "$app_window" '#FEDCBA'  # within the save delay: saved by the timer, or at exit()
sleep 0.2
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program outlived its display"
holds "$work/display-gone/Favourites.gpl" '254 220 186' ||
  { cat "$work/display-gone/Favourites.gpl"; fail "the last favourite was lost with the display"; }
rm -f "$work/display"
start_xvfb 1600x1200

echo "losing the display a second after a change loses nothing"
make_app "$work/display-lost"
start_app "$work/display-lost" display-lost
add_color "$app_window" '#123456'
wait_for 10 cell_is "$app_window" 0 123456 || fail "the favourite was not added"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program outlived its display"
holds "$work/display-lost/Favourites.gpl" '018 052 086' ||
  fail "the favourite was lost with the display"

echo "favourites: every check passed"
