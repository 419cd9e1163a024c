# shellcheck shell=bash disable=SC2154  # exe, locale_dir and work: the test and the harness set them
# Sourced by the Favourites tests after tests/support/harness.sh: copies of the program in
# folders of their own, started, placed and driven with xdotool, and what their files hold.
#   make_app DIR; start_app DIR NAME [VAR=VALUE...] (sets app_pid, app_window; run_as=(...)
#   runs it as another user); place WINDOW X Y; add_color WINDOW '#RRGGBB'; add_quick;
#   remove_cell WINDOW COL; swatch_is / cell_is; end_app PID SIGNAL STATUS; holds FILE LINE;
#   color_lines FILE

# Uses $exe and $locale_dir of the test.
load_layout

# Controls, relative to the main window's client area.
read -r hex_x hex_y < <(centre_of edColorHex)
read -r fav_x fav_y < <(centre_of btnColorFavorites)

# A program folder: executable, catalogs and one palette.
make_app() {
  local app=$1
  mkdir -p "$app/palettes"
  cp "$exe" "$app/hueglass"
  # The windows' library goes along: the other user may not read the build's folder.
  if [[ -f "$(dirname "$exe")/hueglass-gui.so" ]]; then cp "$(dirname "$exe")/hueglass-gui.so" "$app/"; fi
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
    wait_for 30 xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' && break
    # Seen once on a machine shared with other virtual X servers: the connection itself
    # failed. That is the machine, not the program; anything else fails at once.
    # Qt says it one way, the program's own probe before Qt another.
    if ! grep -qE 'could not connect to display|cannot connect to DISPLAY' "$work/$name.log" ||
      ((attempt > 1)); then
      fail "the main window of $name did not appear"
    fi
    echo "retrying $name: it could not connect to $DISPLAY"
  done
  app_window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Hueglass$' | head -n1)
  wait_for 20 painted "$app_window" || fail "the main window of $name was not painted"
}

# Moves window $1 to $2,$3 (there is no window manager to place it).
place() {
  xdotool windowmove --sync "$1" "$2" "$3"
  wait_for 10 painted "$1" || fail "window $1 was not painted after the move"
}
origin() { window_geometry "$1" | cut -d' ' -f1,2; }

# Hex RRGGBB of the swatch of window $1.
swatch_is() {
  local sx sy got
  read -r sx sy < <(centre_of shpColor)
  got=$(window_pixel "$1" "$sx" "$sy")
  [[ "$got" == "$2" ]] || { echo "the swatch shows $got, expected $2"; return 1; }
}

# Types hex color $2 into window $1's hex field, waits for the swatch to show it, and adds
# it to Favourites.
add_color() {
  local window=$1 hex=$2 x y
  read -r x y < <(origin "$window")
  local attempt
  # Typed again when the swatch shows another color: under a sanitizer beside a full load,
  # xdotool's synthetic keys (the shifted "#" among them) were once taken as other keys.
  for attempt in 1 2 3; do
    xdotool mousemove --sync $((x + hex_x)) $((y + hex_y)) click 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$hex"
    wait_for 10 swatch_is "$window" "${hex#\#}" && break
    ((attempt < 3)) || fail "the typed $hex did not reach the swatch"
  done
  xdotool mousemove --sync $((x + fav_x)) $((y + fav_y)) click 1
}

# The same as fast as the program takes input, for a burst of changes.
add_quick() {
  local window=$1 hex=$2 x y
  read -r x y < <(origin "$window")
  xdotool mousemove --sync $((x + hex_x)) $((y + hex_y)) click 1
  xdotool key ctrl+a
  xdotool type --delay 5 "$hex"
  xdotool mousemove --sync $((x + fav_x)) $((y + fav_y)) click 1
}

# Right-clicks grid cell $2 (first row) of window $1.
remove_cell() {
  local x y cx cy
  read -r x y < <(origin "$1")
  read -r cx cy < <(cell_of "$2" 0)
  xdotool mousemove --sync $((x + cx)) $((y + cy)) click 3
}

# Grid cell $2 (first row) of window $1 shows $3 (RRGGBB).
cell_is() {
  local cx cy got
  read -r cx cy < <(cell_of "$2" 0)
  got=$(window_pixel "$1" "$cx" "$cy")
  [[ "$got" == "$3" ]] || { echo "cell $2 shows $got, expected $3"; return 1; }
}

# Ends process $1 with signal $2 and waits up to 10 s; fails unless it ended with status $3.
end_app() {
  local pid=$1 signal=$2 want=$3 status=0
  kill -"$signal" "$pid"
  wait_for 20 bash -c "! kill -0 $pid" || fail "the program did not end on SIG$signal"
  { wait "$pid"; } 2>/dev/null || status=$?
  ((status == want)) || fail "the program ended with status $status, expected $want"
}

holds() { grep -q "^$2" "$1"; }  # file $1 has the color line $2
color_lines() { grep -E '^ *[0-9]+ +[0-9]+ +[0-9]+' "$1" | sed 's/[[:space:]]*$//' | sort; }

