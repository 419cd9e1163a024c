#!/usr/bin/env bash
# Reads "#RRGGBB<TAB>text<TAB>..." lines (notation_check print) on standard input and has
# headless Chromium paint each text on a canvas and read the pixel back. PRECISE holds the
# same colors and notations with 10 decimals (precise_texts.mjs): where the browser's own
# arithmetic misses a color even so (it does, by one step, for some dark channels of bright
# colors), the printed text is compared with what the precise one gives. Reported: the texts
# that give another color, and how many of those the precise text misses too. Exit 1 when a
# text is refused or lands more than one step away in a channel (a notation that is wrong,
# not the browser's rounding); 77 when no chromium is installed.
#   chromium_check.sh PRECISE < lines
set -euo pipefail
browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n "$browser" ]] || { echo "chromium: not installed, skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '<!doctype html><meta charset="utf-8"><pre id="out"></pre><script>\nconst lines = '
  python3 -c 'import json, sys; print(json.dumps(sys.stdin.read().splitlines()))'
  printf ';\nconst precise = '
  python3 -c 'import json, sys; print(json.dumps(open(sys.argv[1]).read().splitlines()))' "$1"
  cat <<'JS'
;
const canvas = document.createElement("canvas");
canvas.width = canvas.height = 1;
const ctx = canvas.getContext("2d", { willReadFrequently: true });
const paint = (text) => {
  ctx.fillStyle = "#123456";  // a text the canvas refuses leaves this
  ctx.fillStyle = text;
  ctx.clearRect(0, 0, 1, 1);
  ctx.fillRect(0, 0, 1, 1);
  const p = ctx.getImageData(0, 0, 1, 1).data;
  return "#" + [p[0], p[1], p[2]].map(v => v.toString(16).padStart(2, "0")).join("").toUpperCase();
};
const far = (a, b) => [1, 3, 5].some(i =>
  Math.abs(parseInt(a.substr(i, 2), 16) - parseInt(b.substr(i, 2), 16)) > 1);
let texts = 0, moved = 0, own = 0, wrong = 0, report = [];
lines.forEach((line, i) => {
  const [want, ...notations] = line.split("\t");
  const exact = precise[i].split("\t");
  if (exact[0] !== want) throw new Error(`line ${i + 1}: ${exact[0]} is not ${want}`);
  notations.forEach((text, k) => {
    ++texts;
    const got = paint(text);
    if (got === want) return;
    if (far(got, want) && ++wrong <= 10) report.push(`WRONG ${want}: ${text} gives ${got}`);
    const reference = paint(exact[k + 1]);
    if (got === reference) { ++own; return; }
    if (++moved <= 5) report.push(`${want}: ${text} gives ${got}, ${exact[k + 1]} ${reference}`);
  });
});
report.push(`chromium: ${texts} texts read back: ${moved + own} one step off, ${own} of them ` +
            `as with 10 decimals (the browser's own arithmetic); ${wrong} wrong`);
document.getElementById("out").textContent = report.join("\n");
</script>
JS
} >"$work/check.html"
"$browser" --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
  --virtual-time-budget=600000 --dump-dom "file://$work/check.html" 2>"$work/log" >"$work/dom" || {
  cat "$work/log" >&2
  exit 1
}
sed -n 's/.*<pre id="out">//; s/<\/pre>.*//; /./p' "$work/dom" | sed -n '/^#\|^WRONG\|^chromium:/p'
grep -q '; 0 wrong' "$work/dom"
