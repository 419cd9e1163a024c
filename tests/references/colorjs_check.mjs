// Reads "#RRGGBB<TAB>text<TAB>..." lines (notation_check print) and has colorjs.io parse
// every text back to sRGB, rounded to 8 bits: each must give its line's color.
//   node colorjs_check.mjs < lines
import Color from "colorjs.io";
import { createInterface } from "node:readline";

const hex = (c) =>
  "#" + c.to("srgb").coords.map((v) => Math.round(Math.min(1, Math.max(0, v ?? 0)) * 255)
    .toString(16).padStart(2, "0")).join("").toUpperCase();

let texts = 0, moved = 0;
for await (const line of createInterface({ input: process.stdin })) {
  const [want, ...notations] = line.split("\t");
  for (const text of notations) {
    ++texts;
    let got;
    try { got = hex(new Color(text)); } catch (e) { got = "unparsed"; }
    if (got !== want && ++moved <= 10) console.log(`${want}: ${text} gives ${got}`);
  }
}
console.log(`colorjs.io: ${texts} texts read back: ${moved} moved`);
process.exit(moved === 0 && texts > 0 ? 0 : 1);
