#!/usr/bin/env bash
# Instructions from exec to the first paint, counted by callgrind (valgrind), which do not
# depend on the machine's load.
#
#   bench/startup_instructions.sh [build-dir]        (default: build)
#
# Each program runs under callgrind inside bench/startup_probe on a private Xvfb. Callgrind
# writes a profile each time the program hands the X server window pixels
# (--dump-before=xcb_shm_put_image and xcb_put_image, the calls of Qt's backing store flush):
# the first profile holds every instruction of the process from exec up to its first flush.
# The probe confirms that the window was painted by then (it counts the profiles written at
# the moment it saw the window painted). Programs: the Qt window with one label
# (empty_window --text, the yardstick), the empty window (for scale), hueglass with the
# shipped palettes, and hueglass with 1,000 palettes of 250 colors in the user's palette
# folder ($XDG_DATA_HOME/hueglass/palettes). Each hueglass folder is run once first, outside
# valgrind (its Favourites.gpl and the caches are then there, as on a user's machine).
# Prints each run and the medians, with the ratios against the label window.
# Environment: RUNS (default 3); PROGRAMS, some of "label empty shipped library" (all);
# KEEP=DIR keeps each run's first profile there (callgrind_annotate DIR/<program>.<run>).
set -euo pipefail
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-3}
keep=${KEEP:-}

probe=$build/bench/startup_probe
empty=$build/bench/empty_window
for f in "$build/hueglass" "$probe" "$empty"; do
  [[ -x "$f" ]] || { echo "startup_instructions.sh: $f is missing; build with HUEGLASS_BENCH=ON" >&2; exit 1; }
done
for tool in Xvfb valgrind; do
  command -v "$tool" >/dev/null ||
    { echo "startup_instructions.sh: $tool is missing (apt-get install xvfb valgrind)" >&2; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/hueglass-instructions-XXXXXX")
xvfb_pid=
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
# shellcheck source=bench/startup_fixtures.sh
source bench/startup_fixtures.sh
start_private_xvfb
isolate_environment
[[ -z "$keep" ]] || mkdir -p "$keep"

make_exe_dir "$tmp/shipped"
cp "$build"/palettes/*.gpl "$tmp/shipped/palettes/"
make_exe_dir "$tmp/library"
cp "$build"/palettes/*.gpl "$tmp/library/palettes/"
library_home=$tmp/xdg/library-data
generate "$library_home/hueglass/palettes" 1000 250

# measure LABEL TITLE COMMAND...: prints "instructions flushes_at_paint" of one run, where
# flushes_at_paint is how many profiles were written when the probe saw the window painted.
measure() {
  local label=$1 title=$2 out=$tmp/cg.$1 line child n
  shift 2
  rm -f "$out" "$out".*
  "$probe" --title "$title" --timeout 600 -- valgrind --tool=callgrind \
    --callgrind-out-file="$out" --dump-before=xcb_shm_put_image --dump-before=xcb_put_image \
    "$@" >"$tmp/probe.out" 2>>"$tmp/programs.log" &
  local probe_pid=$!
  for _ in $(seq 12000); do
    [[ -s "$tmp/probe.out" ]] && break
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
  done
  n=$(find "$tmp" -maxdepth 1 -name "cg.$label.[0-9]*" | wc -l)
  line=$(head -n1 "$tmp/probe.out" 2>/dev/null || true)
  child=$(sed -n 's/.* child=\([0-9]*\).*/\1/p' <<<"$line")
  # The first profile is complete once written; what the program does afterwards is not
  # counted, so it need not end in its own time.
  if [[ -n "$child" ]]; then kill -KILL "$child" 2>/dev/null || true; fi
  wait "$probe_pid" || true
  if [[ -z "$line" || ! -s "$out.1" ]]; then
    echo "startup_instructions.sh: $label never painted (see $tmp/programs.log)" >&2
    cat "$tmp/programs.log" >&2
    return 1
  fi
  [[ -z "$keep" ]] || cp "$out.1" "$keep/$label.$run"
  echo "$(awk '/^totals:/ {print $2; exit}' "$out.1") $n"
}

# run_label LABEL: one measured run of that program.
run_label() {
  case $1 in
    label) measure label "Empty window" "$empty" --text ;;
    empty) measure empty "Empty window" "$empty" ;;
    shipped) measure shipped Hueglass "$tmp/shipped/hueglass" ;;
    library) XDG_DATA_HOME=$library_home measure library Hueglass "$tmp/library/hueglass" ;;
  esac
}

# Warm-up outside valgrind: Favourites.gpl, the font cache and the index cache get written.
for folder in shipped library; do
  home=$XDG_DATA_HOME
  [[ $folder == library ]] && home=$library_home
  XDG_DATA_HOME=$home "$probe" --title Hueglass --timeout 60 -- "$tmp/$folder/hueglass" \
    >"$tmp/warm.out" 2>>"$tmp/programs.log" &
  warm_pid=$!
  for _ in $(seq 1200); do [[ -s "$tmp/warm.out" ]] && break; sleep 0.05; done
  sleep 2  # the library's load and index after the first paint
  warm_child=$(sed -n 's/.* child=\([0-9]*\).*/\1/p' "$tmp/warm.out")
  if [[ -n "$warm_child" ]]; then kill -TERM "$warm_child" 2>/dev/null || true; fi
  wait "$warm_pid" || true
done

read -ra labels <<<"${PROGRAMS:-label empty shipped library}"
declare -A counts
for ((run = 1; run <= runs; run++)); do
  for label in "${labels[@]}"; do
    read -r ir flushes < <(run_label "$label")
    counts[$label]+="$ir "
    printf 'run %d %-8s %13d instructions to the first paint (%d flush(es) written by then)\n' \
      "$run" "$label" "$ir" "$flushes"
  done
done

echo
echo "Medians over $runs runs (instructions from exec to the first paint):"
declare -A med
for label in "${labels[@]}"; do
  med[$label]=$(tr ' ' '\n' <<<"${counts[$label]}" | grep . | median)
done
for label in "${labels[@]}"; do
  awk -v l="$label" -v v="${med[$label]}" -v t="${med[label]:-0}" -v e="${med[empty]:-0}" 'BEGIN {
    printf "  %-8s %13.0f", l, v
    if (t > 0) printf "  %.3f x label window", v / t
    if (e > 0) printf "  %.2f x empty window", v / e
    if (t > 0 && (l == "shipped" || l == "library"))
      printf "  (goal <= 1.15 x label: %s)", (v / t <= 1.15) ? "met" : "MISSED"
    printf "\n"
  }'
done
