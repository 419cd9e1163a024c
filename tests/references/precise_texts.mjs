// Reads "#RRGGBB<TAB>..." lines and writes the same colors in the same notations with 10
// decimals, as colorjs.io computes them: what a browser gives for these is its own
// arithmetic's answer, which the program's shorter texts are compared with.
//   node precise_texts.mjs < lines
import Color from "colorjs.io";
import { createInterface } from "node:readline";

const n = (v) => (v === null || Number.isNaN(v) ? "none" : v.toFixed(10));
const f = (c, space, name, pct = [false, false, false]) =>
  `${name}(` + c.to(space).coords.map((v, i) => n(v) + (pct[i] && v !== null && !Number.isNaN(v) ? "%" : "")).join(" ") + ")";

for await (const line of createInterface({ input: process.stdin })) {
  const hex = line.split("\t")[0];
  const c = new Color(hex);
  const rgb = c.to("srgb").coords.map((v) => Math.round(v * 255)).join(" ");
  console.log([hex, `rgb(${rgb})`, f(c, "hsl", "hsl", [false, true, true]),
    f(c, "hwb", "hwb", [false, true, true]), f(c, "lab", "lab"), f(c, "lch", "lch"),
    f(c, "oklab", "oklab"), f(c, "oklch", "oklch"),
    "color(display-p3 " + c.to("p3").coords.map(n).join(" ") + ")"].join("\t"));
}
