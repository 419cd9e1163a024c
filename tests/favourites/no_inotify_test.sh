#!/usr/bin/env bash
# Favourites shared by two copies when the user has no inotify left: a helper of the same
# (ordinary) user holds every inotify instance, then every watch. Each copy says on standard
# error that it looks for changes every 2 s, and the second copy shows the first copy's new
# favourite within 5 s.
#   no_inotify_test.sh <hueglass executable> <locale dir>
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb xdotool import convert /usr/bin/python3 setpriv
load_layout
read -r hex_x hex_y < <(centre_of edColorHex)
read -r fav_x fav_y < <(centre_of btnColorFavorites)

# The limits are per user: an ordinary user of this test's own, so that other tests running
# beside it as 65534 keep theirs.
user=()
if (($(id -u) == 0)); then
  user=(setpriv --reuid=65533 --regid=65533 --clear-groups --)
  chmod 755 "$work"
fi
owned() { if ((${#user[@]} > 0)); then chown -R 65533:65533 "$@"; fi; }

start_xvfb 1280x800

app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
if [[ -f "$(dirname "$exe")/hueglass-gui.so" ]]; then cp "$(dirname "$exe")/hueglass-gui.so" "$app/"; fi
cp -r "$locale_dir" "$app/locale"
printf 'GIMP Palette\nName: Test\n#\n255 0 0 red\n' >"$app/palettes/test.gpl"
owned "$app"

helper_pid=""
use_up() {  # use_up instances|watches
  mkdir -p "$work/helper-$1"
  owned "$work/helper-$1"
  # A copy the other user can read: the checkout may be in a folder only its owner enters.
  cp "$(dirname "${BASH_SOURCE[0]}")/use_up_inotify.py" "$work/use_up_inotify.py"
  chmod 644 "$work/use_up_inotify.py"
  "${user[@]}" /usr/bin/python3 "$work/use_up_inotify.py" "$1" "$work/helper-$1" \
    "$work/helper-$1/ready" >"$work/helper-$1.log" 2>&1 &
  helper_pid=$!
  wait_started test -s "$work/helper-$1/ready" || fail "the helper did not use up the $1"
  echo "the helper holds $(cat "$work/helper-$1/ready") inotify instances"
}

start_app() {  # start_app NAME: sets app_pid, app_window
  (cd / && exec env LC_ALL=C.UTF-8 LANGUAGE= XDG_DATA_DIRS="$work/none" \
    XDG_CONFIG_HOME="$work/none" XDG_DATA_HOME="$work/none" HOME="$work/none" \
    "${user[@]}" "$app/hueglass") >"$work/$1.log" 2>&1 &
  app_pid=$!
  wait_started xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' ||
    fail "the window of $1 did not appear"
  app_window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | head -n1)
  wait_for 20 painted "$app_window" || fail "the window of $1 was not painted"
}
place() {
  xdotool windowmove --sync "$1" "$2" "$3"
  wait_for 10 painted "$1" || fail "window $1 was not painted after the move"
}
origin() { window_geometry "$1" | cut -d' ' -f1,2; }
cell_is() {  # cell_is WINDOW COL RRGGBB: grid cell COL of the first row shows the color
  local cx cy got
  read -r cx cy < <(cell_of "$2" 0)
  got=$(window_pixel "$1" "$cx" "$cy")
  [[ "$got" == "$3" ]] || { echo "cell $2 shows $got, expected $3"; return 1; }
}
swatch_is() {
  local sx sy got
  read -r sx sy < <(centre_of shpColor)
  got=$(window_pixel "$1" "$sx" "$sy")
  [[ "$got" == "$2" ]] || { echo "the swatch shows $got, expected $2"; return 1; }
}
add_color() {  # add_color WINDOW #RRGGBB
  local x y
  read -r x y < <(origin "$1")
  xdotool mousemove --sync $((x + hex_x)) $((y + hex_y)) click 1 key ctrl+a
  xdotool type --delay 20 "$2"
  wait_for 10 swatch_is "$1" "${2#\#}" || fail "the typed $2 did not reach the swatch"
  xdotool mousemove --sync $((x + fav_x)) $((y + fav_y)) click 1
}
end_app() {
  kill -TERM "$1"
  wait_for 20 bash -c "! kill -0 $1" || fail "the program did not end on SIGTERM"
  wait "$1" 2>/dev/null || true
}

n=0
for what in instances watches; do
  echo "with the user's inotify $what used up"
  rm -f "$app/Favourites.gpl"
  use_up "$what"
  start_app "$what-one"
  one_pid=$app_pid one_win=$app_window
  start_app "$what-two"
  two_pid=$app_pid two_win=$app_window
  place "$one_win" 10 10
  place "$two_win" 600 10
  for log in "$work/$what-one.log" "$work/$what-two.log"; do
    wait_for 10 grep -q "^hueglass: changes by other programs .* every 2 s, not at once: inotify: .*$what are used up" "$log" ||
      fail "$(basename "$log"): standard error does not say that changes are looked for every 2 s"
  done
  n=$((n + 1))
  color=$(printf '#%02X3366' $((16 * n)))
  add_color "$one_win" "$color"
  wait_for 10 cell_is "$one_win" 0 "${color#\#}" || fail "the favourite was not added"
  wait_for 5 cell_is "$two_win" 0 "${color#\#}" ||
    fail "the second copy did not show the first one's favourite within 5 s"
  import -window root "$work/$what.png"
  end_app "$one_pid"
  end_app "$two_pid"
  kill "$helper_pid"
  wait "$helper_pid" 2>/dev/null || true
done
echo "PASS"
