# shellcheck shell=bash
# Sourced by the shell tests that drive the real program under a virtual X server. Gives:
#   work                        a temporary folder, removed at exit with every job still running
#   label                       names the test in messages and in the failure screenshot
#   wait_for SECONDS CMD...     polls CMD until it succeeds; fails after SECONDS (the deadline)
#   wait_started CMD...         wait_for with the deadline for a helper's start (see below)
#   fail MESSAGE                says so, shows the logs in $work and keeps a screenshot; exit 1
#   need TOOL...                fails unless each tool is installed
#   start_xvfb WxH [OPTION...]  an Xvfb on a free display (-displayfd); exports DISPLAY
#   load_layout                 the main window's control geometry, from the program's code
#   centre_of NAME / cell_of COL ROW   window-relative centres of a control / a grid cell
#   window_geometry WINDOW      "x y width height" of an X window, in device pixels
#   shot, pixel X Y             a screenshot of the root window, a pixel of it as RRGGBB
#   window_pixel WINDOW X Y     a pixel of one window (window-relative) as RRGGBB
#   painted WINDOW              the window shows its controls and stays the same a moment
# An input event's effect is never read at once: a loaded machine handles the event later,
# so every check after an input waits for its effect through wait_for.

label=${label:-$(basename "${BASH_SOURCE[1]:-test}" .sh)}
work=$(mktemp -d)
xvfb_pid=""
# The program's index cache: each test its own, never the user's.
export XDG_CACHE_HOME="$work/cache"

# Runs under set -e at exit: no step may fail, or a test that passed would end with status 1.
harness_cleanup() {
  local pid
  for pid in $(jobs -p); do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work" || true
}
trap harness_cleanup EXIT

# Microseconds since the epoch.
harness_now() { local t=${EPOCHREALTIME/./}; echo "${t#0}"; }

# Runs in this shell (a check may set variables); the last try's output is shown on a miss.
wait_for() {
  local seconds=$1 deadline
  shift
  deadline=$(($(harness_now) + seconds * 1000000))
  while true; do
    "$@" >"$work/.wait_for.out" 2>&1 && return 0
    (($(harness_now) < deadline)) || break
    sleep 0.1
  done
  if [[ -s "$work/.wait_for.out" ]]; then
    echo "after ${seconds} s: $(tail -n 5 "$work/.wait_for.out")" >&2
  fi
  return 1
}

# Every helper a test starts (an X server, a bus daemon, a compositor, the fake portal, another
# client) is waited for with one deadline, here and in the Python checks, which read it from
# HUEGLASS_START_SECONDS: a loaded machine starts it late, and a long deadline costs a passing
# run nothing. A slower machine may set a larger one.
export HUEGLASS_START_SECONDS=${HUEGLASS_START_SECONDS:-60}
wait_started() { wait_for "$HUEGLASS_START_SECONDS" "$@"; }

fail() {
  echo "FAIL ($label): $*"
  local log
  for log in "$work"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log")"; tail -n 60 "$log"; }
  done
  local dir=${SHOT_DIR:-$PWD} name=${label//[^A-Za-z0-9]/-}
  if [[ -n "${xvfb_pid}" ]] && kill -0 "$xvfb_pid" 2>/dev/null &&
    import -window root "$dir/failed-$name.png" 2>/dev/null; then
    echo "--- screenshot: $dir/failed-$name.png"
  fi
  exit 1
}

[[ "$HUEGLASS_START_SECONDS" =~ ^[1-9][0-9]*$ ]] ||
  fail "HUEGLASS_START_SECONDS is '$HUEGLASS_START_SECONDS', not a number of seconds"

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
  done
}

start_xvfb() {
  local size=$1 fd
  shift
  exec {fd}>"$work/display"
  Xvfb -displayfd "$fd" -nolisten tcp -screen 0 "${size}x24" "$@" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {fd}>&-
  wait_started test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  wait_started xdotool getmouselocation || fail "no connection to $DISPLAY"
}

# The controls' geometry comes from tests/support/print_layout.cpp, which builds the window
# with the program's own code (HUEGLASS_LAYOUT_TOOL is set by CMake).
declare -A layout=()
load_layout() {
  local tool=${HUEGLASS_LAYOUT_TOOL:?HUEGLASS_LAYOUT_TOOL names tests/support/print_layout}
  local name l t w h
  while read -r name l t w h; do layout[$name]="$l $t $w $h"; done < <("$tool" 2>/dev/null)
  [[ -n "${layout[MainForm]:-}" ]] || fail "$tool printed no layout"
}
control() {  # control NAME: "left top width height"
  [[ -n "${layout[$1]:-}" ]] || fail "no control $1 in the layout"
  echo "${layout[$1]}"
}
centre_of() {
  local l t w h
  read -r l t w h < <(control "$1")
  echo $((l + w / 2)) $((t + h / 2))
}
cell_of() {
  local l t w h
  read -r l t w h < <(control gridCell)
  echo $((l + w * $1 + w / 2)) $((t + h * $2 + h / 2))
}

window_geometry() {
  xdotool getwindowgeometry "$1" |
    awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] }
         /Geometry/ { split($2, s, "x"); print x, y, s[1], s[2] }'
}

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
# A pixel of one window's own contents (X, Y relative to it) as RRGGBB: a grab of that window
# only, a third of a whole screen's cost on a loaded machine.
window_pixel() {
  import -window "$1" "$work/window.png" || return 1
  convert "$work/window.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Before its first paint a window shows whatever was below it.
painted() {
  import -window "$1" "$work/painted-1.png" || return 1
  [[ $(convert "$work/painted-1.png" -format %k info:) -gt 8 ]] || return 1
  sleep 0.2
  import -window "$1" "$work/painted-2.png" || return 1
  [[ $(compare -metric AE "$work/painted-1.png" "$work/painted-2.png" null: 2>&1) == 0 ]]
}
