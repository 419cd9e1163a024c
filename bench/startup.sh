#!/usr/bin/env bash
# Start-up, memory and CPU figures, measured from outside the programs under a private Xvfb.
#
#   bench/startup.sh [build-dir]        (default: build)
#
# Each run starts a program through bench/startup_probe (wall time from exec to the window
# mapped and painted) inside /usr/bin/time (peak resident memory). The runs rotate through
# the empty Qt window (bench/empty_window, the baseline), the same window with one label
# ("text": for scale only, what drawing any text adds), hueglass with the shipped palettes,
# with generated libraries of 1,000 and 10,000 palettes of 250 colors, and with one palette
# of 50 MB. The whole script runs on a session bus of its own (dbus-run-session) unless one
# is there: without one Qt forks a bus launcher at start, which no desktop does. Hueglass runs
# from a copy in a temporary folder; the warm-up run leaves an empty Favourites.gpl there, as
# a user's folder has one. Medians are printed with the ratios against the empty window.
# Then one hueglass run measures its CPU time while idle and while picking with the loupe
# shown, the pointer at rest and moving.
# Environment: RUNS (default 9), SETTLE seconds before a run is stopped (1),
# IDLE_SECONDS (5), PICK_SECONDS (5).
set -euo pipefail
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
cd "$(dirname "$0")/.."
exec 3>&1  # figures printed from inside runs whose own output is discarded
build=${1:-build}
runs=${RUNS:-9}
settle=${SETTLE:-1}
idle_seconds=${IDLE_SECONDS:-5}
pick_seconds=${PICK_SECONDS:-5}

probe=$build/bench/startup_probe
empty=$build/bench/empty_window
for f in "$build/hueglass" "$probe" "$empty"; do
  [[ -x "$f" ]] || { echo "startup.sh: $f is missing; build with HUEGLASS_BENCH=ON" >&2; exit 1; }
done
for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null ||
    { echo "startup.sh: $tool is missing (scripts/bootstrap)" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/hueglass-startup-XXXXXX")
xvfb_pid=
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# A private X server; only the palettes of the executable folders, none of the machine's or
# the user's.
# shellcheck source=bench/startup_fixtures.sh
source bench/startup_fixtures.sh
start_private_xvfb
isolate_environment

# The executable folders: the shipped palettes, generated libraries, one long palette.
make_exe_dir "$tmp/shipped"
cp "$build"/palettes/*.gpl "$tmp/shipped/palettes/"
make_exe_dir "$tmp/library"
generate "$tmp/library/palettes" 1000 250
make_exe_dir "$tmp/library10k"
generate "$tmp/library10k/palettes" 10000 250
make_exe_dir "$tmp/big"
generate "$tmp/big/palettes" 1 2100000  # 50 MB
stat -c 'big palette: %s bytes' "$tmp/big/palettes"/*.gpl >&3

# run_once TITLE COMMAND...: starts the program, prints "paint_ms map_ms rss_kb" once it is
# painted and stopped. With HOLD set, calls the function named there with the program's pid
# and window before stopping it.
run_once() {
  local title=$1; shift
  local out=$tmp/probe.out rss=$tmp/rss.out
  : >"$out"; : >"$rss"
  "$probe" --title "$title" --timeout 60 -- /usr/bin/time -f '%M' -o "$rss" "$@" \
    >"$out" 2>>"$tmp/programs.log" &
  local probe_pid=$!
  for _ in $(seq 1200); do
    [[ -s "$out" ]] && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s "$out" ]]; then echo "startup.sh: $title never painted" >&2; return 1; fi
  local line pid wid
  line=$(head -n1 "$out")
  pid=$(sed -n 's/.* pid=\([0-9]*\).*/\1/p' <<<"$line")
  wid=$(sed -n 's/.* window=\(0x[0-9a-f]*\).*/\1/p' <<<"$line")
  sleep "$settle"
  if [[ -n "${HOLD:-}" ]]; then "$HOLD" "$pid" "$wid"; fi
  kill -TERM "$pid" 2>/dev/null || true
  wait "$probe_pid" || true
  local paint map kb
  paint=$(sed -n 's/.*paint_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  map=$(sed -n 's/.*map_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  kb=$(grep -E '^[0-9]+$' "$rss" | tail -n1)
  echo "$paint $map $kb"
}

declare -A paint rss
labels=(empty text shipped library library10k big)
start_label() {
  case $1 in
    empty) run_once "Empty window" "$empty" ;;
    text) run_once "Empty window" "$empty" --text ;;
    shipped) run_once Hueglass "$tmp/shipped/hueglass" ;;
    library) run_once Hueglass "$tmp/library/hueglass" ;;
    library10k) run_once Hueglass "$tmp/library10k/hueglass" ;;
    big) run_once Hueglass "$tmp/big/hueglass" ;;
  esac
}

# One warm-up round (page cache, fontconfig cache), then the measured rounds.
for label in "${labels[@]}"; do start_label "$label" >/dev/null; done
for ((i = 1; i <= runs; i++)); do
  for label in "${labels[@]}"; do
    read -r p _ kb < <(start_label "$label")
    paint[$label]+="$p "
    rss[$label]+="$kb "
    printf 'run %d %-8s first paint %7.1f ms  peak RSS %7d KB\n' "$i" "$label" "$p" "$kb"
  done
done

echo
echo "Medians over $runs runs:"
declare -A mp mr
for label in "${labels[@]}"; do
  mp[$label]=$(tr ' ' '\n' <<<"${paint[$label]}" | grep . | median)
  mr[$label]=$(tr ' ' '\n' <<<"${rss[$label]}" | grep . | median)
  printf '  %-8s first paint %7.1f ms  peak RSS %7d KB\n' "$label" "${mp[$label]}" "${mr[$label]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g) ? "met" : "MISSED"}'; }
report() {  # text what label goal [baseline label]
  local a b r base=${5:-empty}
  if [[ $2 == paint ]]; then a=${mp[$3]} b=${mp[$base]}; else a=${mr[$3]} b=${mr[$base]}; fi
  r=$(ratio "$a" "$b")
  if [[ -n "$4" ]]; then
    echo "  $1 $r x $base (goal <= $4: $(verdict "$r" "$4"))"
  else
    echo "  $1 $r x $base (for scale)"
  fi
}
report "window with text: first paint" paint text ""
report "window with text: peak memory" rss text ""
report "shipped palettes: first paint" paint shipped 1.15
report "shipped palettes: peak memory" rss shipped 1.20
report "shipped palettes: first paint" paint shipped 1.30
report "1,000 palettes:   first paint" paint library 1.30
report "10,000 palettes:  first paint" paint library10k 1.30
report "50 MB palette:    first paint" paint big 1.30
report "1,000 palettes:   peak memory" rss library 1.50
report "1,000 palettes:   peak memory" rss library 1.10 shipped
report "10,000 palettes:  peak memory" rss library10k "" shipped
report "50 MB palette:    peak memory" rss big "" shipped

# CPU time of the whole process (all threads) from /proc: clock ticks of utime + stime, and
# the nanoseconds of the threads' schedstat for a finer figure.
cpu_ns() {
  local ns=0 t v
  for t in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$t" 2>/dev/null || continue
    ns=$((ns + v))
  done
  echo "$ns"
}
cpu_ticks() { sed 's/^.*) //' /proc/"$1"/stat | awk '{print $12 + $13}'; }
measure_cpu() {  # pid seconds label
  local t0 n0 t1 n1 hz
  hz=$(getconf CLK_TCK)
  t0=$(cpu_ticks "$1"); n0=$(cpu_ns "$1")
  sleep "$2"
  t1=$(cpu_ticks "$1"); n1=$(cpu_ns "$1")
  awk -v dt=$((t1 - t0)) -v dn=$((n1 - n0)) -v s="$2" -v hz="$hz" -v l="$3" \
    'BEGIN {printf "  %-30s %d ticks, %.1f ms CPU in %g s = %.3f %% of a core\n",
                   l, dt, dn / 1e6, s, dn / 1e7 / s}' >&3
}
# Moves the pointer a few pixels every 50 ms for $1 seconds, to and fro on the root window.
wiggle() {
  local end=$((SECONDS + $1)) dx=3
  while ((SECONDS < end)); do
    xdotool mousemove_relative -- "$dx" 2
    dx=$((-dx))
    sleep 0.05
  done
}
loupe_shown() { [[ -n $(xdotool search --onlyvisible --name '^Loupe$' 2>/dev/null) ]]; }
cpu_hold() {  # pid window
  measure_cpu "$1" "$idle_seconds" "idle after start-up:"
  xdotool mousemove --window "$2" 278 34 click 1  # the pick button
  sleep 0.3
  xdotool mousemove 200 700  # off the window: the loupe shows the root's pixels
  sleep 0.5
  loupe_shown || echo "  startup.sh: the loupe is not shown while picking" >&3
  measure_cpu "$1" "$pick_seconds" "picking, loupe, pointer at rest:"
  wiggle "$pick_seconds" &
  local wiggler=$!
  measure_cpu "$1" "$pick_seconds" "picking, loupe, pointer moving:"
  wait "$wiggler"
  xdotool key Escape  # picking stops
  sleep 0.3
  loupe_shown && echo "  startup.sh: the loupe is still shown after Esc" >&3
  return 0
}
empty_hold() { measure_cpu "$1" "$idle_seconds" "empty window, idle:"; }

echo
echo "CPU:"
HOLD=empty_hold start_label empty >/dev/null
HOLD=cpu_hold start_label shipped >/dev/null
