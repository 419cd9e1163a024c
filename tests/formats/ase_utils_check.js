// Our .ase against another implementation, the npm package ase-utils (its decoder, its
// encoder and the 122-swatch test.ase it ships with its expected decoding):
//   node ase_utils_check.js <hueglass> <ase-utils folder> <work folder>
// 1. hueglass reads test.ase as ase-utils decodes it (RGB, Gray as brightness, CMYK by the
//    plain formula), every name kept;
// 2. ase-utils decodes what hueglass writes to the same names and colors;
// 3. hueglass reads what ase-utils encodes.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const [hueglass, aseUtils, work] = process.argv.slice(2);
const ase = require(aseUtils);

function convert(from, to) {
  execFileSync(hueglass, ["--convert", from, to], {
    env: { ...process.env, DISPLAY: "", WAYLAND_DISPLAY: "", LANGUAGE: "", LC_ALL: "C.UTF-8" },
    stdio: ["ignore", "ignore", "inherit"],
  });
}

// The colors of a .gpl hueglass wrote: [r, g, b, name].
function gplColors(file) {
  return fs
    .readFileSync(file, "utf8")
    .split("\n")
    .filter((l) => /^\d{3} \d{3} \d{3} /.test(l))
    .map((l) => [+l.slice(0, 3), +l.slice(4, 7), +l.slice(8, 11), l.slice(12)]);
}

const step = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
function expectedRGB(c) {
  const [a, b, d, k] = c.color;
  switch (c.model.toUpperCase()) {
    case "RGB": return [step(a), step(b), step(d)];
    case "GRAY": return [step(a), step(a), step(a)];
    case "CMYK": return [a, b, d].map((x) => Math.round(255 * (1 - x) * (1 - k)));
  }
  throw new Error("model " + c.model);
}

// 1. Their test file, as their decoder reads its bytes. test.json, their expected decoding,
// names the same swatches in the same models, its values within 1e-3 of the file's (67 of
// them differ a little: it was made from an older test.ase; its 70% Gray is 0.29999998, the
// file's 0.30000001, 76.5 steps of 255, so 77 and not 76).
const expected = ase.decode(fs.readFileSync(path.join(aseUtils, "test.ase")));
const stated = JSON.parse(fs.readFileSync(path.join(aseUtils, "test.json"), "utf8"));
assert.strictEqual(stated.colors.length, expected.colors.length);
stated.colors.forEach((c, i) => {
  const d = expected.colors[i];
  assert.strictEqual(c.name, d.name);
  assert.strictEqual(c.model, d.model);
  c.color.forEach((v, k) => assert.ok(Math.abs(v - d.color[k]) < 1e-3, `${c.name}: ${c.color}`));
});
convert(path.join(aseUtils, "test.ase"), path.join(work, "test.gpl"));
const ours = gplColors(path.join(work, "test.gpl"));
assert.strictEqual(ours.length, 122);
assert.strictEqual(expected.colors.length, 122);
expected.colors.forEach((c, i) => {
  assert.deepStrictEqual(ours[i], [...expectedRGB(c), c.name], `swatch ${i + 1} (${c.model})`);
});
console.log("ok: test.ase of ase-utils: 122 swatches read as it decodes them");

// 2. What we write, as they decode it.
const names = ["Red", "Grün", "深紅", "A name well over eleven bytes long", "x"];
const text = ["GIMP Palette", "Name: Ours", "#"];
names.forEach((n, i) => text.push(`${i * 50} ${255 - i * 50} ${i * 13} ${n}`));
fs.writeFileSync(path.join(work, "ours.gpl"), text.join("\n") + "\n");
convert(path.join(work, "ours.gpl"), path.join(work, "ours.ase"));
const decoded = ase.decode(fs.readFileSync(path.join(work, "ours.ase")));
assert.strictEqual(decoded.version, "1.0");
assert.deepStrictEqual(decoded.groups.map((g) => g.name), ["Ours"]);
assert.strictEqual(decoded.colors.length, names.length);
decoded.colors.forEach((c, i) => {
  assert.strictEqual(c.name, names[i]);
  assert.strictEqual(c.model, "RGB");
  const want = [i * 50, 255 - i * 50, i * 13].map((v) => v / 255);
  c.color.forEach((v, k) => assert.ok(Math.abs(v - want[k]) < 1e-6, `${c.name}: ${c.color}`));
});
console.log("ok: ase-utils decodes what hueglass writes");

// 3. What they write, as we read it.
const encoded = ase.encode({
  colors: [
    { name: "Tomato", model: "RGB", color: [1, 99 / 255, 71 / 255], type: "global" },
    { name: "Half gray", model: "Gray", color: [0.5], type: "spot" },
    { name: "Cyan ink", model: "CMYK", color: [1, 0, 0, 0], type: "normal" },
  ],
});
fs.writeFileSync(path.join(work, "theirs.ase"), encoded);
convert(path.join(work, "theirs.ase"), path.join(work, "theirs.gpl"));
assert.deepStrictEqual(gplColors(path.join(work, "theirs.gpl")), [
  [255, 99, 71, "Tomato"],
  [128, 128, 128, "Half gray"],
  [0, 255, 255, "Cyan ink"],
]);
console.log("ok: hueglass reads what ase-utils encodes");
