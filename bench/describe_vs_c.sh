#!/usr/bin/env bash
# Whole-process time of `hueglass --describe COLOR --json` against a C program that only
# reads the same palette files, side by side: RUNS runs of each, alternating, medians.
#   bench/describe_vs_c.sh [build folder] [runs]
set -euo pipefail
build=${1:-build} runs=${2:-41}
exe=$build/hueglass reader=$build/bench/read_palettes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The folders the program reads: its own palettes and the desktop's (XDG defaults).
folders=("$build/palettes")
IFS=: read -ra data <<<"${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
for d in "${data[@]}"; do
  folders+=("$d/gimp/2.0/palettes" "$d/gimp/3.0/palettes" "$d/inkscape/palettes")
done
config=${XDG_CONFIG_HOME:-$HOME/.config}
folders+=("$config/GIMP/2.10/palettes" "$config/GIMP/3.0/palettes" "$config/inkscape/palettes"
          "${XDG_DATA_HOME:-$HOME/.local/share}/hueglass/palettes")
now() { local t=${EPOCHREALTIME/./}; echo "${t#0}"; }
for ((i = 0; i < runs; i++)); do
  t0=$(now); "$exe" --describe '#FF6347' --json >/dev/null; t1=$(now)
  "$reader" "${folders[@]}" >/dev/null; t2=$(now)
  echo $((t1 - t0)) >>"$work/describe"
  echo $((t2 - t1)) >>"$work/reader"
done
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
d=$(median "$work/describe") r=$(median "$work/reader")
files=$(for f in "${folders[@]}"; do ls "$f"/*.gpl 2>/dev/null || true; done | wc -l)
echo "palette files: $files"
echo "hueglass --describe: median ${d} us"
echo "C reader:            median ${r} us"
awk -v d="$d" -v r="$r" 'BEGIN { printf "ratio: %.2f (goal: at most 2)\n", d / r }'
