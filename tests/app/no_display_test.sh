#!/usr/bin/env bash
# Without a display, or with one that cannot be reached, the program says so in one line
# (in the user's language) and ends with status 1, instead of Qt's abort. With a display
# that can be reached it starts, also as the first client of a server that resets when its
# last client goes (Xvfb as xvfb-run starts it): trying the display must not make it reset.
#   no_display_test.sh <hueglass executable>
set -uo pipefail
exe=$1
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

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

# A reachable display, the program its first and only client. The server logs each client's
# connection and disconnection (-audit 4, with the client's pid), so the order of the
# program's connections is read from the log afterwards: the test itself connects only once
# the program holds Qt's connection, as any client of its own could be the one whose leaving
# resets the server, or could take a client number between the probe's and Qt's.
need Xvfb xwininfo
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -nolisten tcp -audit 4 -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_started test -s "$work/display" || fail "Xvfb did not start"
mkdir "$work/app"
cp "$exe" "$work/app/hueglass"  # any Favourites.gpl goes there, not beside the build
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$(head -n1 "$work/display")" \
  XDG_DATA_DIRS="$work/xdg" XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" \
  "$work/app/hueglass" >"$work/app.log" 2>&1 &
app_pid=$!

# "first second released": the log lines of the program's first connection (the probe), its
# second (Qt's) and the first one's end; "-" where there is none yet. "other" when a client
# of another process came first.
connections() {
  awk -v pid="$app_pid" '
    / connected from / {
      client = $0; sub(/.*client /, "", client); sub(/ .*/, "", client)
      mine = ($0 ~ ("pid=" pid " "))
      if (first == "" && !mine) { print "other"; exit }
      if (mine && first == "") { first = NR; first_client = client }
      else if (mine && second == "") second = NR
      next
    }
    / disconnected$/ {
      client = $0; sub(/.*client /, "", client); sub(/ .*/, "", client)
      if (first != "" && released == "" && client == first_client) released = NR
    }
    END { if (first != "") print first, (second == "" ? "-" : second), (released == "" ? "-" : released) }
  ' "$work/xvfb.log"
}
probe_released() {
  local order
  order=$(connections)
  echo "connections (log lines: first second released): ${order:-none}"
  [[ "$order" != other && "$order" != *-* && -n "$order" ]]
}
wait_for 30 probe_released ||
  fail "the program did not connect twice and let the first connection go: $(connections)"
read -r _ second released < <(connections)
((second < released)) ||
  fail "the display was tried and let go (log line $released) before Qt connected (line $second)"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on a reachable display"

# Qt's connection is open now, so looking does not reset the server.
main_window() {
  DISPLAY=":$(head -n1 "$work/display")" xwininfo -root -tree | grep -q '"Hueglass": ("hueglass"'
}
wait_for 30 main_window || fail "no main window"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on a reachable display"
echo "ok: reachable DISPLAY, first client of a server that resets: the program runs," \
  "connected while the probe was open, and the probe's connection is gone"
