#!/usr/bin/env bash
# hueglass --convert IN OUT and --palettes [--json], without any display, on a copy of the
# program with its own palettes and palettes of the user's:
#   - every format written reads back (through --convert again) to the same colors and names;
#   - the .soc, .css and .json written are what their readers expect;
#   - a bad IN, an unknown format or OUT being IN: status 2 and one line; a failed write:
#     status 1, nothing left behind;
#   - --palettes lists each palette, and a file that is none with 0 colors and its problem.
#   convert_test.sh <hueglass executable> <palettes folder>
set -uo pipefail
exe=$1 palettes=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
user=$work/xdg/hueglass/palettes
mkdir -p "$work/app" "$user" "$work/files"
cp "$exe" "$work/app/hueglass"
cp -r "$palettes" "$work/app/palettes"
cp -r "$(dirname "$palettes")/locale" "$work/app/locale"

run() {  # run <expected status> <args...>
  local want=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE LANGUAGE= \
    LC_ALL=C.UTF-8 XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/none" \
    XDG_DATA_HOME="$work/xdg" "$work/app/hueglass" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [[ $status == "$want" ]] || fail "$*: status $status, expected $want: $(cat "$work/err")"
}
one_line() {  # one_line <what> <text the line holds>
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$1: not one line: $(cat "$work/err")"
  grep -qF -- "$2" "$work/err" || fail "$1: no '$2' in: $(cat "$work/err")"
}
colors() { grep -E '^ *[0-9]+ +[0-9]+ +[0-9]+' "$1"; }  # the color lines of a .gpl

f=$work/files
# Names in several scripts, beyond the BMP, long, empty and repeated.
printf 'GIMP Palette\nName: Brand\n#\n255 0 0 Red\n0 0 0 Black\n128 128 128 Gray 50%%\n1 2 3\n12 34 56 Grün 深紅 אב\n200 100 50 🎨 emoji\n10 20 30 A name well over eleven bytes long\n10 20 30 Black\n' \
  >"$f/brand.gpl"

# The program's own form of it (three digits a channel), to compare with.
run 0 --convert "$f/brand.gpl" "$f/ref.gpl"
[[ $(colors "$f/ref.gpl" | wc -l) == 8 ]] || fail "brand.gpl: $(cat "$f/ref.gpl")"
for ext in gpl ase aco soc; do
  run 0 --convert "$f/brand.gpl" "$f/brand-out.$ext"
  [[ -s "$work/err" ]] && fail "brand.gpl -> .$ext wrote to stderr: $(cat "$work/err")"
  run 0 --convert "$f/brand-out.$ext" "$f/back-$ext.gpl"
  diff <(colors "$f/ref.gpl") <(colors "$f/back-$ext.gpl") >"$work/diff" ||
    fail ".$ext does not read back the same: $(cat "$work/diff")"
  echo "ok: .$ext reads back to the same colors and names"
done
grep -qx 'Name: Brand' "$f/back-ase.gpl" || fail ".ase lost the palette's name: $(head -3 "$f/back-ase.gpl")"
grep -qx 'Name: brand-out' "$f/back-aco.gpl" ||
  fail ".aco has no palette name: the file's should be taken: $(head -3 "$f/back-aco.gpl")"

run 0 --convert "$f/brand.gpl" "$f/brand.soc"
python3 - "$f/brand.soc" <<'PY' || fail ".soc: $(cat "$f/brand.soc")"
import sys, xml.etree.ElementTree as ET
draw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://openoffice.org/2004/office}color-table", root.tag
got = [(c.get(f"{{{draw}}}name"), c.get(f"{{{draw}}}color")) for c in root]
assert got[0] == ("Red", "#ff0000") and got[4] == ("Grün 深紅 אב", "#0c2238"), got
assert len(got) == 8 and all(c.tag == f"{{{draw}}}color" for c in root)
PY
echo "ok: .soc is a color table in the OASIS drawing namespace"

run 0 --convert "$f/brand.gpl" "$f/brand.css"
for line in ':root {' '  --red: #ff0000;' '  --black: #000000;' '  --gray-50: #808080;' \
  '  --color: #010203;' '  --black-2: #0a141e;' '}'; do
  grep -qxF -- "$line" "$f/brand.css" || fail ".css: no line '$line' in: $(cat "$f/brand.css")"
done
echo "ok: .css custom properties, names made unique identifiers"

run 0 --convert "$f/brand.gpl" "$f/brand.json"
python3 - "$f/brand.json" <<'PY' || fail ".json: $(cat "$f/brand.json")"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
tokens = {k: v for k, v in d.items() if not k.startswith("$")}
assert len(tokens) == 8 and "Black 2" in tokens, list(tokens)
red = tokens["Red"]
assert red == {"$type": "color", "$value": {"colorSpace": "srgb", "components": [1.0, 0.0, 0.0], "hex": "#ff0000"}}, red
assert tokens["Grün 深紅 אב"]["$value"]["hex"] == "#0c2238"
PY
echo "ok: .json design tokens"

# Another program's palette: CMYK and grays of a swatch exchange file, cut short.
python3 - "$f/cut.ase" <<'PY'
import struct, sys
def name(s):
    u = s.encode("utf-16-be")
    return struct.pack(">H", len(u) // 2 + 1) + u + b"\0\0"
def color(n, model, *v):
    body = name(n) + model + b"".join(struct.pack(">f", x) for x in v) + b"\0\2"
    return b"\0\1" + struct.pack(">I", len(body)) + body
data = b"ASEF\0\1\0\0" + struct.pack(">I", 3) + color("Cyan ink", b"CMYK", 1, 0, 0, 0) + color("White", b"Gray", 1)
open(sys.argv[1], "wb").write(data)
PY
run 0 --convert "$f/cut.ase" "$f/cut.gpl"
grep -qF "the file ends after 2 of its 3 blocks" "$work/err" || fail "cut .ase: $(cat "$work/err")"
[[ $(colors "$f/cut.gpl") == $'000 255 255 Cyan ink\n255 255 255 White' ]] ||
  fail "cut .ase: $(cat "$f/cut.gpl")"
echo "ok: a cut .ase keeps its colors and says so"

# Refusals: one line, status 2, nothing written.
printf 'set terminal png\nplot sin(x)\n' >"$f/plot.gpl"
run 2 --convert "$f/plot.gpl" "$f/plot.ase"
one_line "a gnuplot script" '"'"$f/plot.gpl"'" is no palette'
run 2 --convert "$f/missing.ase" "$f/x.gpl"
one_line "a missing file" "is no palette"
run 2 --convert "$f/brand.gpl" "$f/brand.txt"
one_line "an unknown format" "names no format"
run 2 --convert "$f/brand.gpl" "$f/brand.gpl"
one_line "the same file" "would be written over the file read"
ln -s brand.gpl "$f/link.gpl"
run 2 --convert "$f/link.gpl" "$f/brand.gpl"
one_line "the same file through a link" "would be written over the file read"
run 2 --convert "$f/brand.gpl"  # a command line not understood: the usage follows
[[ $(head -n1 "$work/err") == *"--convert needs"* ]] || fail "one file only: $(cat "$work/err")"
[[ -e "$f/plot.ase" || -e "$f/x.gpl" || -e "$f/brand.txt" ]] && fail "a refused run wrote a file"
echo "ok: refusals"

# A write that fails: status 1, the old file untouched, no temporary file left.
mkdir "$f/folder.gpl"
run 1 --convert "$f/brand.gpl" "$f/folder.gpl"
one_line "a folder" "cannot write"
mkdir "$f/locked"
echo old >"$f/locked/out.ase"
chmod 555 "$f/locked"
if [[ $(id -u) == 0 ]]; then
  chmod 755 "$work" "$f" && chmod -R a+rX "$work/app" "$work/xdg" && chmod a+r "$f/brand.gpl"
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  runner=()
fi
env -u DISPLAY LANGUAGE= LC_ALL=C.UTF-8 XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/none" \
  XDG_DATA_HOME="$work/xdg" XDG_CACHE_HOME="$work/none" "${runner[@]}" "$work/app/hueglass" \
  --convert "$f/brand.gpl" "$f/locked/out.ase" >"$work/out" 2>"$work/err"
status=$?
[[ $status == 1 ]] || fail "a folder not writable: status $status: $(cat "$work/err")"
one_line "a folder not writable" "cannot write"
[[ $(cat "$f/locked/out.ase") == old && $(find "$f/locked" -type f | wc -l) == 1 ]] ||
  fail "a failed write changed the folder: $(ls -a "$f/locked")"
chmod 755 "$f/locked"
echo "ok: failed writes"

# --palettes: the program's palettes, the user's, and a file that only looks like one.
cp "$f/brand.gpl" "$user/brand.gpl"
cp "$f/plot.gpl" "$user/plot.gpl"
run 0 --palettes
grep -qP '^Brand\tgpl\t8\t.*/brand\.gpl$' "$work/out" || fail "--palettes: $(cat "$work/out")"
grep -qP '^plot\t-\t0\t.*/plot\.gpl\tnot a GIMP palette' "$work/out" ||
  fail "--palettes, no palette: $(cat "$work/out")"
run 0 --palettes --json
python3 - "$work/out" <<'PY' || fail "--palettes --json: $(cat "$work/out")"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
keys = ["name", "file", "format", "colors", "approximate", "skipped", "problems"]
assert all(list(e) == keys for e in d), d
by = {e["file"].rsplit("/", 1)[1]: e for e in d}
assert by["brand.gpl"]["colors"] == 8 and by["brand.gpl"]["problems"] == [] and by["brand.gpl"]["format"] == "gpl"
assert by["plot.gpl"]["colors"] == 0 and len(by["plot.gpl"]["problems"]) == 1
assert by["css-named-colors.gpl"]["colors"] == 148
assert d[0]["name"] == "Favourites"
PY
echo "ok: --palettes and --palettes --json"
