#!/usr/bin/env bash
# `hueglass --describe` with a real user's library (PALETTES palettes of 250 colors in the
# user's palette folder) against the shipped palettes alone: cold (no index cache: every
# file read) and warm (the cache from the run before). Medians of RUNS runs each, and the
# instructions of one warm run and one shipped-only run (valgrind, machine-independent).
#   bench/describe_library.sh [build folder] [runs] [palettes]
set -euo pipefail
build=$(cd "${1:-build}" && pwd) runs=${2:-9} palettes=${3:-1000}
exe=$build/hueglass
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/hueglass/palettes" "$work/empty"
for ((p = 0; p < palettes; p++)); do
  {
    printf 'GIMP Palette\nName: Palette %d\nColumns: 16\n#\n' "$p"
    for ((c = 0; c < 250; c++)); do
      printf '%d %d %d\tColor %d-%d\n' $(((p * 7 + c * 13) % 256)) $(((p * 3 + c * 5) % 256)) \
        $(((p + c * 11) % 256)) "$p" "$c"
    done
  } >"$work/data/hueglass/palettes/p$p.gpl"
done
now() { local t=${EPOCHREALTIME/./}; echo "${t#0}"; }
describe() {  # describe <data home> <cache home>
  XDG_DATA_HOME=$1 XDG_CACHE_HOME=$2 XDG_DATA_DIRS=$work/empty XDG_CONFIG_HOME=$work/empty \
    "$exe" --describe '#FF6347' --json >/dev/null
}
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/cold"
  t0=$(now); describe "$work/data" "$work/cold"; t1=$(now)
  describe "$work/data" "$work/warm"; t2=$(now)  # the first run writes its cache
  describe "$work/empty" "$work/shipped"; t3=$(now)
  echo $((t1 - t0)) >>"$work/t-cold"
  echo $((t2 - t1)) >>"$work/t-warm"
  echo $((t3 - t2)) >>"$work/t-shipped"
done
cold=$(median "$work/t-cold") warm=$(median "$work/t-warm") shipped=$(median "$work/t-shipped")
echo "palettes in the user's folder: $palettes (250 colors each)"
echo "cold (no cache):     median $cold us"
echo "warm (cache):        median $warm us"
echo "shipped ones only:   median $shipped us"
awk -v w="$warm" -v s="$shipped" -v c="$cold" \
  'BEGIN { printf "warm / shipped: %.2f   cold / shipped: %.2f\n", w / s, c / s }'
if command -v valgrind >/dev/null; then
  instructions() {  # instructions <data home> <cache home>
    XDG_DATA_HOME=$1 XDG_CACHE_HOME=$2 XDG_DATA_DIRS=$work/empty XDG_CONFIG_HOME=$work/empty \
      valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
      "$exe" --describe '#FF6347' --json 2>&1 >/dev/null | awk '/Collected/ { print $NF }'
  }
  wi=$(instructions "$work/data" "$work/warm") si=$(instructions "$work/empty" "$work/shipped")
  awk -v w="$wi" -v s="$si" \
    'BEGIN { printf "instructions: warm %d, shipped %d, ratio %.2f\n", w, s, w / s }'
fi
