#!/usr/bin/env bash
# CPU while picking with the details window open, measured from outside under a private Xvfb:
# the main window picks live (the largest square, 31 x 31, and an Adobe RGB profile in the
# root window's _ICC_PROFILE, so that every tick averages and converts) while the pointer
# moves a few pixels every 50 ms and the details window follows each new color.
#   bench/picking_cpu.sh [build-dir]        (default: build)
# Environment: SECONDS_EACH (default 10); SHOT=file.png keeps a screenshot of the last run.
# The target: under 5 % of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${SECONDS_EACH:-10}
profile=/usr/share/color/icc/colord/AdobeRGB1998.icc
helper=$build/tests/picking/set_icc_profile
for f in "$build/hueglass" "$helper" "$profile"; do
  [[ -e "$f" ]] || { echo "picking_cpu.sh: $f is missing" >&2; exit 1; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/hueglass-pickcpu-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
exec {fd}>"$tmp/display"
Xvfb -displayfd "$fd" -nolisten tcp -screen 0 1280x800x24 -noreset >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
exec {fd}>&-
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY XDG_SESSION_TYPE HUEGLASS_PICKER
export XDG_CACHE_HOME="$tmp/cache" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
xsetroot -solid '#40A040'
mkdir -p "$tmp/app"
cp "$build/hueglass" "$tmp/app/"
cp -r "$build/palettes" "$build/locale" "$tmp/app/"
"$tmp/app/hueglass" >"$tmp/app.log" 2>&1 &
app=$!
pids+=("$app")
for _ in $(seq 300); do xdotool search --onlyvisible --name '^Hueglass$' >/dev/null 2>&1 && break; sleep 0.1; done
window=$(xdotool search --onlyvisible --name '^Hueglass$' | head -n1)
sleep 2  # the palettes read, the index built
xdotool windowfocus --sync "$window" key ctrl+i
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Color Details$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool mousemove --window "$window" 278 34 click 1  # the pick button, as bench/startup.sh
sleep 0.5

cpu_ns() {
  local ns=0 t v
  for t in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$t" 2>/dev/null || continue
    ns=$((ns + v))
  done
  echo "$ns"
}
measure() {  # label
  local n0 n1
  n0=$(cpu_ns "$app")
  sleep "$seconds"
  n1=$(cpu_ns "$app")
  awk -v dn=$((n1 - n0)) -v s="$seconds" -v l="$1" \
    'BEGIN {printf "%-44s %.1f ms CPU in %g s = %.2f %% of a core\n", l, dn / 1e6, s, dn / 1e7 / s}'
}
wiggle() {
  local end=$((SECONDS + seconds + 1)) dx=3
  while ((SECONDS < end)); do
    xdotool mousemove_relative -- "$dx" 2
    dx=$((-dx))
    sleep 0.05
  done
}
moving() {  # label: the pointer moving meanwhile
  wiggle &
  local wiggler=$!
  measure "$1"
  wait "$wiggler"
}
xdotool mousemove 900 600
# The baseline: one pixel as it always was read, no profile; the details window open.
measure "picking 1 pixel, no profile, at rest:"
moving "picking 1 pixel, no profile, moving:"
# The most a tick does: the largest square, averaged and converted.
"$helper" "$profile"
for _ in 1 2 3 4; do xdotool key plus; sleep 0.2; done  # 3, 5, 11, 31
measure "picking 31 x 31, Adobe RGB, at rest:"
moving "picking 31 x 31, Adobe RGB, moving:"
if [[ -n "${SHOT:-}" ]]; then import -window root "$SHOT"; fi
xdotool key Escape
