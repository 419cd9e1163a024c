#!/usr/bin/env bash
# The command line explains itself: --help and --version answer on standard output with
# status 0, and an option that is not understood is named (escaped, cut to 60 characters)
# on standard error with the usage and status 2. None of them opens a window: every run has
# no display, where a window would end with status 1.
#   command_line_test.sh <hueglass executable> <version>
set -uo pipefail
exe=$1 version=$2
# shellcheck source=../support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"

run() {  # run <LANGUAGE> <args...>: the output in $work/out and $work/err, the status in $status
  local language=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u HUEGLASS_PICKER \
    LANGUAGE="$language" LC_ALL=C.UTF-8 XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/xdg" \
    XDG_DATA_DIRS="$work/xdg" "$exe" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

# Arguments (separated by spaces); the status; the stream that must hold the text (the other
# one stays empty); its first line; a line it must also have ("-": none).
while IFS=';' read -r args want stream first also; do
  [[ -z "$args" ]] && continue
  read -ra argv <<<"$args"
  run "" "${argv[@]}"
  what="'$args'"
  [[ $status == "$want" ]] || fail "$what: status $status, expected $want: $(cat "$work/err")"
  other=err
  [[ $stream == err ]] && other=out
  [[ -s "$work/$other" ]] && fail "$what wrote to std$other: $(cat "$work/$other")"
  [[ $(head -n1 "$work/$stream") == "$first" ]] ||
    fail "$what: first line '$(head -n1 "$work/$stream")', expected '$first'"
  [[ $also == - ]] || grep -qxF -- "$also" "$work/$stream" ||
    fail "$what: no line '$also' in: $(cat "$work/$stream")"
  echo "ok: $what"
done <<TABLE
--help;0;out;Usage: hueglass [--picker=portal|screen];  -h, --help        print this help and exit
-h;0;out;Usage: hueglass [--picker=portal|screen];       hueglass --describe COLOR [--json] [--severity S]
--version;0;out;Hueglass $version;-
--pick --help;0;out;Usage: hueglass [--picker=portal|screen];-
-platform offscreen --version;0;out;Hueglass $version;-
-qwindowtitle -x --style=fusion --version;0;out;Hueglass $version;-
--frobnicate;2;err;hueglass: unknown option "--frobnicate";Usage: hueglass [--picker=portal|screen]
-x --help;2;err;hueglass: unknown option "-x";"hueglass --help" lists the options.
-;2;err;hueglass: unknown option "-";-
--describe=red --verbose;2;err;hueglass: unknown option "--verbose";-
--helpme;2;err;hueglass: unknown option "--helpme";-
--json;2;err;hueglass: --json goes with --describe, --palettes or --pick only;       hueglass --describe COLOR [--json] [--severity S]
--size 5;2;err;hueglass: --size goes with --pick only;       hueglass --convert IN OUT
--pick --size 4;2;err;hueglass: --size takes 1, 3, 5, 11 or 31, not "4";-
--pick --size=0x1F --json;2;err;hueglass: --size takes 1, 3, 5, 11 or 31, not "0x1F";-
--pick --json --size;2;err;hueglass: --size takes 1, 3, 5, 11 or 31, not "";-
--describe red --size 5;2;err;hueglass: "--size" does not go with --describe;-
--convert a.gpl b.ase --json;2;err;hueglass: "--json" does not go with --convert;       hueglass --convert IN OUT
--convert a.gpl b.ase c;2;err;hueglass: "c" does not go with --convert;-
--convert a.gpl;2;err;hueglass: --convert needs the palette file to read and the file to write;-
--palettes --pick;2;err;hueglass: "--pick" does not go with --palettes;       hueglass --palettes [--json]
--palettes --describe red;2;err;hueglass: "--palettes" does not go with --describe;-
--convert a b --palettes;2;err;hueglass: "--palettes" does not go with --convert;-
--pick --severity 0.5;2;err;hueglass: --severity goes with --describe only;-
--describe red --pick;2;err;hueglass: "--pick" does not go with --describe;-
--describe red -platform offscreen;2;err;hueglass: "-platform" does not go with --describe;-
--describe red blue;2;err;hueglass: "blue" does not go with --describe;-
--describe;2;err;hueglass: --describe needs a color: #RRGGBB, a CSS color function such as rgb() or oklch(), or a CSS color name;-
TABLE

# Arguments that would break the message: a long one is cut, a newline, a control byte and
# a byte that is no UTF-8 are escaped, so the complaint is one short line.
long=--$(printf 'x%.0s' {1..10000})
bad=$'--a\nb\x01\xff"c'
while IFS='|' read -r name shown; do
  case $name in
    long) arg=$long ;;
    escaped) arg=$bad ;;
  esac
  run "" "$arg"
  [[ $status == 2 ]] || fail "$name: status $status"
  [[ $(head -n1 "$work/err") == "hueglass: unknown option \"$shown\"" ]] ||
    fail "$name: first line: $(head -n1 "$work/err")"
  (($(head -n1 "$work/err" | wc -c) < 200)) || fail "$name: a long line"
  echo "ok: $name: $(head -n1 "$work/err")"
done <<TABLE
long|--$(printf 'x%.0s' {1..58})…
escaped|--a\nb\x01\xFF\"c
TABLE
# The picker's value too, refused by the window's part.
run "" "--picker=$bad"
[[ $status == 2 ]] || fail "--picker: status $status: $(cat "$work/err")"
[[ $(cat "$work/err") == 'hueglass: --picker must be "portal" or "screen", not "--a\nb\x01\xFF\"c"' ]] ||
  fail "--picker: $(cat "$work/err")"
echo "ok: --picker=<bad value>: $(cat "$work/err")"

# In German.
run de --help
[[ $status == 0 && $(head -n1 "$work/out") == "Aufruf: hueglass [--picker=portal|screen]" ]] ||
  fail "German --help: $status: $(head -n3 "$work/out")"
grep -qF -- "diese Hilfe ausgeben und enden" "$work/out" || fail "German --help: $(cat "$work/out")"
run de --frobnicate
german='hueglass: unbekannte Option „--frobnicate“'
[[ $status == 2 && $(head -n1 "$work/err") == "$german" ]] ||
  fail "German unknown option: $status: $(cat "$work/err")"
echo "ok: German"
