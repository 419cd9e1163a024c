#!/usr/bin/env bash
# Without a display, or with one that cannot be reached, the program says so in one line
# (in the user's language) and ends with status 1, instead of Qt's abort. With a display
# that can be reached it starts, also as the first client of a server that resets when its
# last client goes (Xvfb as xvfb-run starts it): trying the display must not make it reset.
#   no_display_test.sh <hueglass executable>
set -uo pipefail
exe=$1
fail() { echo "FAIL: $*"; exit 1; }

# A display number with no server behind it.
n=917
while [[ -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done

check() {  # check <what> <want prefix> <env...>
  local what=$1 want=$2 out status lines
  shift 2
  out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$exe" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  [[ $status == 1 ]] || fail "$what: exit status $status, expected 1 ($out)"
  [[ $lines == 1 ]] || fail "$what: $lines lines, expected one: $out"
  [[ "$out" == "$want"* ]] || fail "$what: '$out' does not start with '$want'"
  [[ "$out" == *"xvfb-run $exe" ]] || fail "$what: '$out' does not end with 'xvfb-run $exe'"
  echo "ok: $what: $out"
}

check "no DISPLAY" "hueglass: no display found (DISPLAY is not set)" -u DISPLAY LANGUAGE= LC_ALL=C.UTF-8
check "unreachable DISPLAY" "hueglass: no display found (cannot connect to DISPLAY :$n)" \
  DISPLAY=":$n" LANGUAGE= LC_ALL=C.UTF-8
check "unreachable DISPLAY, German" "hueglass: kein Bildschirm gefunden (keine Verbindung zu DISPLAY :$n)" \
  DISPLAY=":$n" LANGUAGE=de LC_ALL=C.UTF-8

# A reachable display, the program its first and only client.
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -nolisten tcp -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
mkdir "$work/app"
cp "$exe" "$work/app/hueglass"  # any Favourites.gpl goes there, not beside the build
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$(head -n1 "$work/display")" \
  XDG_DATA_DIRS="$work/xdg" XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" \
  "$work/app/hueglass" >"$work/app.log" 2>&1 &
app_pid=$!
# Failing, it would end at once; running, it is still there.
sleep 3
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on a reachable display: $(cat "$work/app.log")"
# Whether the server reset in between is a matter of timing; what prevents it is not: the
# connection that tries the display is still open when Qt connects, so Qt's windows belong
# to the server's second client (X resource ids carry the client's number from bit 21 up).
id=$(DISPLAY=":$(head -n1 "$work/display")" xwininfo -root -tree |
  awk '/"Hueglass": \("hueglass"/ { print $1; exit }')
[[ -n "$id" ]] || fail "no main window"
((id >> 21 == 2)) || fail "the main window $id is not the second client's: the display was tried and let go before Qt connected"
echo "ok: reachable DISPLAY, first client of a server that resets: the program runs, connected while the probe was open"
