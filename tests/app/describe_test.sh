#!/usr/bin/env bash
# hueglass --describe COLOR [--json]: a table of colors and of bad inputs, run without any
# display, on a copy of the program with its own palettes and a palette of the user's.
#   describe_test.sh <hueglass executable> <palettes folder>
set -uo pipefail
exe=$1 palettes=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"  # the index cache: the test's own
mkdir -p "$work/app" "$work/xdg/hueglass/palettes"
cp "$exe" "$work/app/hueglass"
cp -r "$palettes" "$work/app/palettes"
cp -r "$(dirname "$palettes")/locale" "$work/app/locale"
# The last name has a quote, a backslash, a control byte and a byte that is not UTF-8.
printf 'GIMP Palette\nName: Mine\n#\n255 99 72 Almost Tomato\n 1 2 3\n7 7 7 Say "hi" \\ \001\377\n' \
  >"$work/xdg/hueglass/palettes/mine.gpl"

locale=(LANGUAGE= LC_ALL=C.UTF-8)  # the language and number format of the runs
describe() {  # describe <expected status> <args...>
  local want=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${locale[@]}" \
    XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/none" \
    XDG_DATA_HOME="$work/xdg" "$work/app/hueglass" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [[ $status == "$want" ]] || fail "$*: status $status, expected $want: $(cat "$work/err")"
}

# Colors as text: COLOR, then lines the output must hold (runs of spaces as one).
while IFS='|' read -r color lines; do
  [[ -z "$color" ]] && continue
  describe 0 --describe "$color"
  IFS=';' read -ra want <<<"$lines"
  tr -s ' ' <"$work/out" >"$work/squeezed"  # columns are padded with spaces
  for line in "${want[@]}"; do
    line=$(tr -s ' ' <<<"$line")
    grep -qxF -- "$line" "$work/squeezed" || fail "--describe '$color': no line '$line' in: $(cat "$work/out")"
  done
  [[ -s "$work/err" ]] && fail "--describe '$color' wrote to stderr: $(cat "$work/err")"
  echo "ok: --describe '$color'"
done <<'TABLE'
#FF6347|#FF6347;rgb(255, 99, 71);hsl(9.13 100% 63.92%);hwb(9.13 27.84% 0%);lab(62.991 59.365 47.881);lch(62.991 76.267 38.888);oklab(0.69622 0.16523 0.10454);oklch(0.69622 0.19552 32.321);color(display-p3 0.9283 0.4286 0.3199);Name: tomato (CSS Named Colors, #FF6347, ΔE exact);  Almost Tomato (Mine, #FF6348, ΔE 0.24)
tomato|#FF6347
#fff|oklch(1 0 none);hsl(none 0% 100%);black 21.00 yes yes yes yes yes
rgb(255, 0, 0)|white 3.99 no yes no no yes
ff6347|#FF6347
rgb(255 99 71 / 50%)|#FF6347
hsl(9.13deg 100% 63.92%)|#FF6347
lab(62.99 59.36 47.88)|#FF6347
oklch(0.6962 0.1955 32.32)|#FF6347
TABLE

# What it prints, fed back, gives the same color: each notation of each of these.
for color in '#FF6347' '#0C2238' '#777777' '#FFF' 'rgb(0 128 255)' 'rebeccapurple'; do
  describe 0 --describe "$color"
  hex=$(head -n1 "$work/out")
  mapfile -t notations < <(head -n9 "$work/out")
  for notation in "${notations[@]}"; do
    describe 0 --describe "$notation"
    [[ $(head -n1 "$work/out") == "$hex" ]] ||
      fail "'$color' printed '$notation', which gives $(head -n1 "$work/out"), not $hex"
  done
  echo "ok: the notations of '$color' give $hex back"
done

# JSON: COLOR, then a Python expression over the object `d` that must hold.
while IFS='|' read -r color check; do
  [[ -z "$color" ]] && continue
  extra=()
  if [[ $color == *" --severity"* ]]; then  # "COLOR --severity S" or "COLOR --severity=S"
    read -ra extra <<<"--severity${color#* --severity}"
    color=${color%% --severity*}
  fi
  describe 0 --describe "$color" --json "${extra[@]}"
  python3 - "$work/out" "$check" <<'PY' || fail "--describe '$color' --json: $check: $(cat "$work/out")"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
keys = ["hex", "rgb", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "p3", "name", "nearest",
        "contrast", "deficiency"]
assert list(d) == keys, list(d)
verdicts = ["ratio", "AA", "AALarge", "AAA", "AAALarge", "nonText"]
assert list(d["contrast"]) == ["white", "black"] and all(list(d["contrast"][k]) == verdicts for k in d["contrast"])
assert all(list(e) == ["name", "palette", "hex", "deltaE"] for e in [d["name"]] + d["nearest"])
assert list(d["deficiency"]) == ["protan", "deutan", "tritan"]
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
  echo "ok: --describe '$color' --json"
done <<'TABLE'
#FF0000|d["hex"] == "#FF0000" and abs(d["contrast"]["white"]["ratio"] - 3.9985) < 5e-5 and not d["contrast"]["white"]["AA"] and d["contrast"]["white"]["AALarge"] and d["contrast"]["white"]["nonText"]
#767676|d["contrast"]["white"]["AA"] and not d["contrast"]["white"]["AAA"] and d["name"]["palette"] != ""
#777777|not d["contrast"]["white"]["AA"] and 4.47 < d["contrast"]["white"]["ratio"] < 4.48
rgb(255, 99, 72)|d["name"] == {"name": "Almost Tomato", "palette": "Mine", "hex": "#FF6348", "deltaE": 0.0} and len(d["nearest"]) == 5 and d["nearest"][1]["name"] == "tomato"
#010203|d["nearest"][0]["name"] == "" and d["nearest"][0]["palette"] == "Mine" and d["name"]["name"] != ""
#070707|d["nearest"][1]["name"] == 'Say "hi" \\ \x01\ufffd' and d["nearest"][1]["palette"] == "Mine"
white|d["oklch"] == "oklch(1 0 none)" and d["lch"] == "lch(100 0 none)" and d["contrast"]["black"]["AAA"] and d["deficiency"] == {"protan": "#FFFFFF", "deutan": "#FFFFFF", "tritan": "#FFFFFF"}
#FF0000|d["p3"] == "color(display-p3 0.9175 0.2003 0.1386)" and d["deficiency"] == {"protan": "#5D5D0E", "deutan": "#939300", "tritan": "#FF004E"}
#FF0000 --severity 0.55|d["deficiency"] == {"protan": "#AE5800", "deutan": "#BF7A00", "tritan": "#FF000D"}
#FF0000 --severity=0|d["deficiency"] == {"protan": "#FF0000", "deutan": "#FF0000", "tritan": "#FF0000"}
color(display-p3 0.9175 0.2003 0.1386)|d["hex"] == "#FF0000"
TABLE

# Bad colors: status 2 and one line naming what was not understood.
while IFS='|' read -r color part; do
  describe 2 --describe "$color"
  [[ $(wc -l <"$work/err") == 1 ]] || fail "'$color': not one line: $(cat "$work/err")"
  grep -qF -- "\"$part\"" "$work/err" || fail "'$color': '$part' not named in: $(cat "$work/err")"
  [[ -s "$work/out" ]] && fail "'$color' wrote to stdout"
  echo "ok: bad '$color': $(cat "$work/err")"
done <<'TABLE'
#12345|#12345
#GGHHII|#GGHHII
rgb(25x, 0, 0)|25x
rgb(1, 2)|)
oklch(0.5 0.1 10%)|10%
hsl(1 2% 3% 4)|4
lab(50, 0)|)
notacolor|notacolor
TABLE
describe 2 --describe
grep -q "needs a color" "$work/err" || fail "no COLOR: $(cat "$work/err")"
# A severity is a number from 0 to 1, and goes with --describe only.
for severity in 1.5 -0.1 half 0x1 nan ''; do
  describe 2 --describe red --severity "$severity"
  grep -q -- "--severity needs a number from 0 to 1" "$work/err" ||
    fail "--severity '$severity': $(cat "$work/err")"
done
describe 2 --describe red --severity
grep -q -- "--severity needs a number" "$work/err" || fail "--severity alone: $(cat "$work/err")"
describe 2 --severity 0.5
grep -q -- "--severity goes with --describe only" "$work/err" || fail "no --describe: $(cat "$work/err")"
describe 0 --describe red --severity 0.3
grep -qxF "Seen with a color-vision deficiency (30 %):" "$work/out" ||
  fail "--severity 0.3 as text: $(cat "$work/out")"
grep -qxF "  protanomaly    #D04A00" "$work/out" || fail "protanomaly at 0.3: $(cat "$work/out")"
describe 2 --describe '#FFF' --verbose
grep -qF -- "--verbose" "$work/err" || fail "unknown option: $(cat "$work/err")"

# A long or odd color is named in one short line: at most 60 characters of it, escaped.
describe 2 --describe "$(printf 'y%.0s' {1..10000})"
[[ $(wc -l <"$work/err") == 1 && $(wc -c <"$work/err") -lt 400 ]] ||
  fail "a 10,000-character color: $(wc -c <"$work/err") bytes: $(head -c 300 "$work/err")"
grep -qF -- "\"$(printf 'y%.0s' {1..60})…\"" "$work/err" || fail "not cut to 60: $(cat "$work/err")"
describe 2 --describe $'rgb(1 2\n3 x)'
if [[ $(wc -l <"$work/err") != 1 ]] || ! grep -qF '"x"' "$work/err"; then
  fail "a newline: $(cat "$work/err")"
fi
describe 2 --describe $'red\nblue'
if [[ $(wc -l <"$work/err") != 1 ]] || ! grep -qF '"red\nblue"' "$work/err"; then
  fail "a newline in a name: $(cat "$work/err")"
fi
echo "ok: long and odd colors"

# In German, the labels are translated.
env -u DISPLAY LANGUAGE=de LC_ALL=C.UTF-8 XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/none" \
  XDG_DATA_HOME="$work/xdg" "$work/app/hueglass" --describe '#FF6347' >"$work/out" 2>&1
grep -q "^Name: tomato (CSS Named Colors, #FF6347, ΔE genau)$" "$work/out" ||
  fail "German: $(cat "$work/out")"
echo "ok: German"

# Under a German locale (made here: a machine may have none installed) a person's numbers
# take its decimal comma while the notations keep CSS's point; the JSON is byte for byte the
# one of any other language, Favourites under the name its file gives, not "Favoriten".
[[ -e /usr/share/i18n/locales/de_DE ]] || fail "no locale sources: install the package locales"
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1 ||
  fail "localedef: $(cat "$work/localedef.log")"
printf 'GIMP Palette\nName: Favourites\n#\n18 52 86 Deep Sea\n' >"$work/app/Favourites.gpl"
describe 0 --describe '#123457' --json
cp "$work/out" "$work/json-c"
grep -qF '"name":{"name":"Deep Sea","palette":"Favourites","hex":"#123456"' "$work/out" ||
  fail "Favourites in JSON: $(cat "$work/out")"
locale=(LOCPATH="$work/locales" LANGUAGE= LC_ALL=de_DE.UTF-8)
describe 0 --describe '#123457' --json
cmp -s "$work/out" "$work/json-c" || fail "the JSON changes with the language: $(cat "$work/out")"
describe 0 --describe '#123457'
for pattern in '^#123457$' '^oklab\(0\.[0-9]+ -?0\.[0-9]+ -?0\.[0-9]+\)$' \
  '^Name: Deep Sea \(Favoriten, #123456, ΔE 0,[0-9]{2}\)$' '^Weiß +[0-9]+,[0-9]{2} ' \
  '^Schwarz +[0-9]+,[0-9]{2} '; do
  grep -qE -- "$pattern" "$work/out" || fail "German numbers: no line like '$pattern' in: $(cat "$work/out")"
done
grep -qE '[0-9]\.[0-9]{2}\)$' <(sed -n '/^Name:/,$p' "$work/out") &&
  fail "German numbers: a decimal point left: $(cat "$work/out")"
locale=(LANGUAGE= LC_ALL=C.UTF-8)
rm "$work/app/Favourites.gpl"
echo "ok: German numbers, JSON the same in every language"

# The index cache: written by the runs above; a palette changed since is read again, a
# damaged cache is ignored, and either way the answer is the one a run without a cache gives.
cache=$work/cache/hueglass
ls "$cache"/*.bin >/dev/null 2>&1 || fail "no index cache in $cache"
printf 'GIMP Palette\nName: Mine\n#\n12 34 56 Fresh Ink\n' >"$work/xdg/hueglass/palettes/mine.gpl"
describe 0 --describe '#0C2238' --json
grep -qF '"name":{"name":"Fresh Ink","palette":"Mine"' "$work/out" ||
  fail "a changed palette is not read again: $(cat "$work/out")"
cp "$work/out" "$work/with-cache"
for f in "$cache"/*.bin; do printf 'damage' | dd of="$f" bs=1 seek=100 conv=notrunc 2>/dev/null; done
describe 0 --describe '#0C2238' --json
cmp -s "$work/out" "$work/with-cache" || fail "a damaged cache changed the answer: $(cat "$work/out")"
rm -rf "$cache"
describe 0 --describe '#0C2238' --json
cmp -s "$work/out" "$work/with-cache" || fail "without a cache: $(cat "$work/out")"
echo "ok: the index cache"

# A name is at most 256 characters here, cut with "…", whatever its line holds; a line past
# the reader's limit (64 KB) makes no color at all.
{ printf 'GIMP Palette\nName: Long\n#\n9 9 9 '; head -c 5000 /dev/zero | tr '\0' L; echo; } \
  >"$work/xdg/hueglass/palettes/long.gpl"
{ printf 'GIMP Palette\nName: Over\n#\n1 1 1 '; head -c 70000 /dev/zero | tr '\0' X; echo; } \
  >"$work/xdg/hueglass/palettes/over.gpl"
cut_name="$(head -c 256 /dev/zero | tr '\0' L)…"
describe 0 --describe '#090909'
grep -qxF "  $cut_name (Long, #090909, ΔE exact)" "$work/out" ||
  fail "the long name is not cut to 256 characters: $(head -c 600 "$work/out")"
(($(wc -c <"$work/out") < 3000)) || fail "--describe printed $(wc -c <"$work/out") bytes"
describe 0 --describe '#090909' --json
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert sys.argv[2] in [e["name"] for e in d["nearest"]]' \
  "$work/out" "$cut_name" || fail "the JSON name is not the cut one: $(head -c 600 "$work/out")"
describe 0 --describe '#010101'
grep -q XXX "$work/out" && fail "a line past the limit was read as a color: $(head -c 600 "$work/out")"
rm "$work/xdg/hueglass/palettes/long.gpl" "$work/xdg/hueglass/palettes/over.gpl"
echo "ok: long names cut, an over-long line no color"

# Standard output closed or full: exit 1 with the reason on standard error.
run=(env "${locale[@]}" XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/none"
  XDG_DATA_HOME="$work/xdg" "$work/app/hueglass" --describe '#FFF')
for out in closed /dev/full; do
  if [[ $out == closed ]]; then
    "${run[@]}" >&- 2>"$work/err"
  else
    "${run[@]}" >"$out" 2>"$work/err"
  fi
  status=$?
  [[ $status == 1 ]] || fail "stdout $out: status $status, expected 1: $(cat "$work/err")"
  grep -qxE 'hueglass: --describe: cannot write the description: (Bad file descriptor|No space left on device)' \
    "$work/err" || fail "stdout $out: no reason on stderr: '$(cat "$work/err")'"
  echo "ok: stdout $out: $(cat "$work/err")"
done
