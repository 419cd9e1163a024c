#!/usr/bin/env bash
# Favourites under a lock that another holds, end to end with copies of the real program: a
# copy stopped between reading Favourites and renaming its new file over it while another
# adds, a stranger holding the lock for 20 s while the window is typed into, fifty saves
# killed midway, and a folder with one free inode.
#   favourites_lock_test.sh <hueglass executable> <locale dir> <stop_before_rename module>
#                           <favourite_saver>
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
stopper=${3:?LD_PRELOAD module}
saver=${4:?favourite_saver}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool import convert flock
# shellcheck source=app.sh
source "$(dirname "${BASH_SOURCE[0]}")/app.sh"

chmod 755 "$work"
trap 'if mountpoint -q "$work/full"; then umount "$work/full" || true; fi; harness_cleanup' EXIT

# A program started with these stops before it renames a file over Favourites.gpl, once for
# each time $work/stop-now is made. A sanitizer build lets the module come before its runtime.
stopping=(LD_PRELOAD="$stopper" HUEGLASS_STOP_TARGET=/Favourites.gpl
  HUEGLASS_STOP_FLAG="$work/stop-now"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
stopped() { [[ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" == T ]]; }
# How often file $1 holds the color line $2 (R G B, three digits each).
count_of() { grep -c "^$2\( \|$\)" "$1" || true; }
once() {
  local n
  n=$(count_of "$1" "$2")
  [[ "$n" == 1 ]] || { echo "$1 holds '$2' $n times"; return 1; }
}
# The right part of window $1's status bar shows text: only a long message reaches it.
status_reaches_right() {
  local l t w h mean
  read -r l t w h < <(control StatusBar)
  import -window "$1" "$work/status.png" || return 1
  mean=$(convert "$work/status.png" -crop "$((w / 3))x$((h - 4))+$((l + w * 2 / 3 - 8))+$((t + 2))" \
    -colorspace gray -threshold 50% -format '%[fx:mean]' info:)
  [[ "$mean" != 1 ]]
}
keep_shot() {
  [[ -n "${SHOT_DIR:-}" ]] || return 0
  import -window "$1" "$SHOT_DIR/$2.png"
}

start_xvfb 1600x1200

echo "a copy stopped between reading and renaming holds the other's save; each favourite is kept once"
make_app "$work/stall"
fav="$work/stall/Favourites.gpl"
printf 'GIMP Palette\nName: Favourites\n#\n001 002 003 Old\n' >"$fav"
start_app "$work/stall" stalled "${stopping[@]}"
stalled_pid=$app_pid stalled_win=$app_window
start_app "$work/stall" adding
adding_pid=$app_pid adding_win=$app_window
place "$stalled_win" 10 10
place "$adding_win" 500 380
: >"$work/stop-now"
add_color "$stalled_win" '#112233'
wait_for 20 stopped "$stalled_pid" || fail "the first copy did not stop in its save"
add_color "$adding_win" '#445566'
wait_for 10 cell_is "$adding_win" 1 445566 || fail "the second copy did not add its favourite"
xdotool mousemove 1590 1190  # no status tip of a control in the way
wait_for 20 status_reaches_right "$adding_win" || fail "the waiting save was not said"
keep_shot "$adding_win" favourites-lock-wait
# The second copy has tried for seconds by now, and never without the lock.
once "$fav" '001 002 003' || fail "the file changed under the stopped copy"
[[ "$(count_of "$fav" '068 085 102')" == 0 ]] || fail "the second copy saved without the lock"
kill -CONT "$stalled_pid"
wait_for 20 once "$fav" '068 085 102' || { cat "$fav"; fail "the second copy's favourite was not saved"; }
once "$fav" '017 034 051' || { cat "$fav"; fail "the first copy's favourite is lost"; }
wait_for 20 cell_is "$stalled_win" 2 445566 || fail "the first copy did not take in the second's"
end_app "$stalled_pid" TERM 0
end_app "$adding_pid" TERM 0
for line in '001 002 003' '017 034 051' '068 085 102'; do
  once "$fav" "$line" || { cat "$fav"; fail "not each favourite exactly once after both ended"; }
done

echo "a stranger holds the lock for 20 s: the window takes typing throughout, and saves after it"
make_app "$work/stranger"
fav="$work/stranger/Favourites.gpl"
start_app "$work/stranger" stranger
place "$app_window" 10 10
# At least 20 s, and until the typing below is done: a loaded machine types slowly.
flock "$fav.lock" bash -c "sleep 20; until [[ -e '$work/release' ]]; do sleep 0.1; done" &
stranger_pid=$!
wait_for 10 bash -c "! flock -n '$fav.lock' true" || fail "the stranger did not take the lock"
add_color "$app_window" '#ABCDEF'
# Each typed color reaches the swatch while the lock is held (the deadline is for a loaded
# machine; the delay itself is measured by bench/save_stall).
read -r wx wy < <(origin "$app_window")
for n in 1 2 3 4 5; do
  hex=$(printf '%02X%02X%02X' $((n * 40)) 64 128)
  xdotool mousemove --sync $((wx + hex_x)) $((wy + hex_y)) click 1 key ctrl+a type --delay 5 "#$hex"
  wait_for 10 swatch_is "$app_window" "$hex" || fail "typing #$hex took no effect while locked"
  [[ ! -e "$fav" ]] || [[ "$(count_of "$fav" '171 205 239')" == 0 ]] ||
    fail "saved while the stranger held the lock"
done
kill -0 "$stranger_pid" || fail "the stranger let go before the typing was done"
: >"$work/release"
wait_for 10 once "$fav" '171 205 239' || fail "the favourite was not saved after the lock was free"
end_app "$app_pid" TERM 0

echo "fifty saves killed midway leave no temporary file after the next start"
make_app "$work/killed"
fav="$work/killed/Favourites.gpl"
printf 'GIMP Palette\nName: Favourites\n#\n001 002 003 Old\n' >"$fav"
sleep 600 &
alive=$!
: >"$work/killed/.Favourites.gpl.tmp$alive-1"   # a save still running: kept
: >"$work/killed/.Other.gpl.tmp999999-1"         # not Favourites': kept
leftovers() { compgen -G "$work/killed/.Favourites.gpl*.tmp*" | grep -vc "tmp$alive-"; }
for k in $(seq 1 50); do
  : >"$work/stop-now"
  env "${stopping[@]}" "$saver" "$fav" "$(printf '%02X0000' "$k")" &
  pid=$!
  wait_for 10 stopped "$pid" || fail "save $k did not stop before its rename"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  # Each start removed the one killed before it.
  (($(leftovers) == 1)) || { ls -a "$work/killed"; fail "$(leftovers) temporary files after kill $k"; }
done
start_app "$work/killed" after-kills
(($(leftovers) == 0)) || { ls -a "$work/killed"; fail "temporary files left after the next start"; }
[[ -e "$work/killed/.Favourites.gpl.tmp$alive-1" ]] || fail "a running save's file was removed"
[[ -e "$work/killed/.Other.gpl.tmp999999-1" ]] || fail "another palette's file was removed"
end_app "$app_pid" TERM 0
kill "$alive"
once "$fav" '001 002 003' || fail "the favourites were harmed"

# Root mounts a small file system of its own (CI runs as root); others cannot.
if (($(id -u) == 0)); then
  echo "with one free inode and no lock file yet, the save takes that inode, not the lock file"
  mkdir -p "$work/full"
  mount -t tmpfs -o size=512m,nr_inodes=400 tmpfs "$work/full" || fail "cannot mount a tmpfs"
  make_app "$work/full"
  fav="$work/full/Favourites.gpl"
  printf 'GIMP Palette\nName: Mine\n#\n001 002 003 Kept\n' >"$fav"
  start_app "$work/full" full
  n=0
  while : 2>/dev/null >"$work/full/fill-$n"; do n=$((n + 1)); done
  ((n > 0)) || fail "the tmpfs had no inode to fill"
  rm "$work/full/fill-0"
  add_color "$app_window" '#FEDC01'
  wait_for 10 once "$fav" '254 220 001' || fail "the save did not get the last inode"
  [[ ! -e "$fav.lock" ]] || fail "the lock file took an inode"
  rm -f "$work/full"/fill-*
  end_app "$app_pid" TERM 0
  once "$fav" '001 002 003' || fail "the favourites were harmed"
  umount "$work/full"
else
  echo "skipped: a tmpfs with one free inode needs root"
fi

echo "favourites_lock: every check passed"
