#!/usr/bin/env bash
# Picking on a Wayland desktop end to end: a copy of the real program in weston (nested in a
# virtual X server, so xdotool can drive it), once through XWayland and once natively, with a
# fake desktop portal on a private session bus. Reads the swatch back from screenshots and
# the picked numbers from the Favourites file the program writes.
#   wayland_test.sh <hueglass executable> <locale dir>
# SHOT_DIR=<folder> keeps the screenshots taken while the desktop asks and after its answer.
set -euo pipefail

exe=${1:?executable}
locale_dir=${2:?locale dir}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3  # Debian's, which has python3-dbus and python3-gi

# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
need Xvfb weston Xwayland dbus-daemon dbus-send xdotool import convert
[[ -x "$python" ]] || fail "$python is not installed (scripts/bootstrap installs it)"
"$python" -c 'import dbus, dbus.mainloop.glib; from gi.repository import GLib' 2>/dev/null ||
  fail "python3-dbus or python3-gi is not installed (scripts/bootstrap installs it)"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[[ -e "$qt_plugins/platforms/libqwayland-generic.so" ]] ||
  fail "qt6-wayland is not installed (scripts/bootstrap installs it)"
load_layout

# The main window's controls, relative to its client area.
read -r swatch_left swatch_top swatch_w _ < <(control shpColor)
swatch_right=$((swatch_left + swatch_w - 2)) swatch_top=$((swatch_top + 1))  # inside its frame
read -r swatch_x swatch_y < <(centre_of shpColor)
read -r pick_x pick_y < <(centre_of btnGetScreenColor)
read -r fav_x fav_y < <(centre_of btnColorFavorites)
read -r cell1_x cell1_y < <(cell_of 1 0)  # the grid's second cell
read -r grid_x grid_y < <(centre_of gridColors)
read -r status_left status_top status_w status_h < <(control StatusBar)

keep_shot() {
  if [[ -n "${SHOT_DIR:-}" && -f "$work/shot.png" ]]; then
    mkdir -p "$SHOT_DIR"
    cp "$work/shot.png" "$SHOT_DIR/$1.png"
  fi
}

# ---- The desktop: Xvfb, weston with XWayland in it, a private session bus.

start_xvfb 1280x900 -noreset
xvfb=$DISPLAY

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff404040
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
INI
socket=wayland-hueglass
DISPLAY=$xvfb weston --backend=x11-backend.so --use-pixman --xwayland --socket="$socket" \
  --idle-time=0 --config="$work/weston.ini" --width=1024 --height=768 \
  --log="$work/weston.log" >/dev/null 2>&1 &
wait_started test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start"
wait_started grep -q 'xserver listening on display' "$work/weston.log" ||
  fail "weston did not start XWayland"
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)

# No service files: nothing is started on demand, so "no portal" means none.
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
exec {bus_fd}>"$work/bus-address"
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address="$bus_fd" \
  >"$work/dbus.log" 2>&1 &
exec {bus_fd}>&-
wait_started test -s "$work/bus-address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS

start_portal() {
  : >"$work/portal.log"
  # shellcheck disable=SC2094  # the portal appends to its log, and so does its stderr
  "$python" "$here/fake_portal.py" "$work/portal.log" 2>>"$work/portal.log" &
  portal_pid=$!
  wait_started grep -q '^ready' "$work/portal.log" || fail "the fake portal did not start"
}
stop_portal() {
  kill "$portal_pid"
  wait "$portal_pid" 2>/dev/null || true
  portal_pid=""
}
# Calls a control method of the fake portal; prints its answer's value.
portal() {
  local method=$1; shift
  dbus-send --session --print-reply=literal --dest=org.freedesktop.portal.Desktop \
    /org/freedesktop/portal/desktop "org.hueglass.test.FakePortal.$method" "$@" |
    awk '{ print $NF }'
}
answer() {
  portal Respond "uint32:$1" "double:$2" "double:$3" "double:$4" >/dev/null ||
    fail "the fake portal had no request to answer"
}
calls() { portal Calls; }
waiting() { [[ $(portal Waiting) == true ]]; }

# ---- The program folder: executable, catalogs, and a Favourites palette of two colors.

app="$work/app"
mkdir -p "$app/palettes"
cp "$exe" "$app/hueglass"
cp -r "$locale_dir" "$app/locale"
write_favourites() {
  cat >"$app/Favourites.gpl" <<'GPL'
GIMP Palette
Name: Favourites
#
 18  52  86 one
101  67  33 two
GPL
}

# Weston takes the pointer over from the X server, which is why no --sync here: the motion
# and the click reach weston in turn.
click() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; }

# Weston places a native window where it likes: the swatch, the tallest area of the first
# color (#123456) with the grid's cell left of it, gives the window's client origin.
locate_window() {
  shot
  local box w h x y
  box=$(convert "$work/shot.png" -fill black +opaque '#123456' -format '%@' info:)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
  ((w >= 70 && h >= 70)) || return 1
  win_x=$((x + w - 1 - swatch_right)) win_y=$((y - swatch_top))
}

swatch() { shot; pixel $((win_x + swatch_x)) $((win_y + swatch_y)); }
swatch_is() {
  local got
  got=$(swatch)
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
swatch_becomes() { wait_for 10 swatch_is "$1"; }
# The swatch shows $1 now and still after a while.
swatch_stays() {
  sleep 0.7
  local got
  got=$(swatch)
  [[ "$got" == "$1" ]] || { echo "swatch is $got, expected $1"; return 1; }
}
click_in_window() { click $((win_x + $1)) $((win_y + $2)); }
click_pick() { click_in_window "$pick_x" "$pick_y"; }
status_bar() {
  shot
  convert "$work/shot.png" -crop "${status_w}x${status_h}+$((win_x + status_left))+$((win_y + status_top))" \
    +repage -format '%#' info:
}
status_bar_differs() { [[ $(status_bar) != "$1" ]]; }
# Weston, just started, may have missed where the pointer is: the pointer leaves its output
# (the X server is larger) and comes back, then moves between the grid and the pick button
# until the status bar shows that the window follows it.
pointer_reaches_window() {
  local tries=10 over_grid
  while ((tries-- > 0)); do
    xdotool mousemove 1200 850
    sleep 0.2
    xdotool mousemove $((win_x + grid_x)) $((win_y + grid_y))
    sleep 0.3
    over_grid=$(status_bar)
    xdotool mousemove $((win_x + pick_x)) $((win_y + pick_y))
    wait_for 3 status_bar_differs "$over_grid" && return 0
  done
  return 1
}

# ---- One run of the program on a Qt plug-in: xcb (through XWayland) or wayland (native).

run_on() {
  local platform=$1 status=0
  echo "== $platform"
  write_favourites
  start_portal
  (
    cd /
    unset XDG_SESSION_TYPE HUEGLASS_PICKER
    export WAYLAND_DISPLAY=$socket DISPLAY=$xwayland QT_QPA_PLATFORM=$platform
    LC_ALL=C.UTF-8 LANGUAGE='' exec "$app/hueglass"
  ) >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 30 locate_window || fail "the main window did not appear"
  pointer_reaches_window || fail "the window does not see the pointer"

  echo "the pick button asks the portal once; the window stays usable meanwhile"
  click_pick
  wait_for 10 waiting || fail "the portal was not asked"
  sleep 0.3
  shot
  keep_shot "$platform-asking"
  [[ $(calls) == 1 ]] || fail "PickColor was called $(calls) times, expected once"
  click_pick
  # The window handles clicks in turn: once the grid's is done, so is the pick button's.
  click_in_window "$cell1_x" "$cell1_y"
  swatch_becomes 654321 || fail "the grid did not answer while the portal was asked"
  [[ $(calls) == 1 ]] || fail "a second click started a second request"
  answer 0 0.81 0.33 1.2   # 206.55, 84.15, clamped 1: rounded to nearest
  swatch_becomes CF54FF || fail "the portal's color did not become the current color"
  sleep 0.3
  shot
  keep_shot "$platform-answered"
  # Adding keeps the picked color in the panel.
  click_in_window "$fav_x" "$fav_y"
  swatch_stays CF54FF || fail "the favourites button replaced the picked color"

  local line
  line=$(grep '^PickColor' "$work/portal.log" | head -n1)
  if [[ $platform == xcb ]]; then
    local id
    id=$(DISPLAY=$xwayland xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
    [[ -n "$id" ]] || fail "no Hueglass window on XWayland"
    [[ "$line" == "PickColor x11:$(printf '%x' "$id") "* ]] ||
      fail "the window identifier in \"$line\" is not x11:$(printf '%x' "$id")"
  else
    [[ "$line" == "PickColor - "* ]] || fail "a native window sent an identifier: $line"
  fi

  echo "an answer sent before the call's reply is not missed"
  portal Preset uint32:0 double:-0.2 double:0.5 double:0.999 >/dev/null
  click_pick
  swatch_becomes 0080FF || fail "the immediate answer was missed"

  echo "a cancelled answer keeps the color"
  click_pick
  wait_for 10 waiting || fail "the portal was not asked after an answer"
  answer 1 0 0 0
  swatch_stays 0080FF || fail "cancelling changed the color"
  shot
  keep_shot "$platform-cancelled"

  echo "a failed answer keeps the color"
  click_pick
  wait_for 10 waiting || fail "the portal was not asked after a cancel"
  answer 2 0 0 0
  swatch_stays 0080FF || fail "a failure changed the color"
  [[ $(calls) == 4 ]] || fail "PickColor was called $(calls) times, expected 4"

  echo "without a portal on the bus the color stays and the program works on"
  stop_portal
  click_pick
  swatch_stays 0080FF || fail "picking without a portal changed the color"
  shot
  keep_shot "$platform-no-portal"
  click_pick
  swatch_stays 0080FF || fail "a second try without a portal changed the color"
  click_in_window "$fav_x" "$fav_y"
  swatch_stays 0080FF || fail "the favourites button replaced the picked color"
  click_in_window "$cell1_x" "$cell1_y"
  swatch_becomes 654321 || fail "the program stopped answering after the failure"

  echo "the picked colors reach Favourites"
  kill -TERM "$app_pid"
  wait_for 20 bash -c "! kill -0 $app_pid" || fail "the program did not end on SIGTERM"
  wait "$app_pid" || status=$?
  app_pid=""
  ((status == 0)) || fail "the program exited with $status"
  { grep -q '^207 084 255' "$app/Favourites.gpl" && grep -q '^000 128 255' "$app/Favourites.gpl"; } || {
    cat "$app/Favourites.gpl"
    fail "Favourites.gpl lacks the picked colors 207 084 255 and 000 128 255"
  }
}

run_on xcb
run_on wayland
echo "wayland: every check passed"
