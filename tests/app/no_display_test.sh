#!/usr/bin/env bash
# Without a display, or with one that cannot be reached, the program says so in one line
# (in the user's language) and ends with status 1, instead of Qt's abort.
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
