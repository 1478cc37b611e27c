// The images the tests open: the demo images as built, and a demo with a split text.
import assert from "node:assert/strict";

import { exampleImage, imageAfterAgat } from "./agat.mjs";
import { withTsListAt } from "./image_edits.mjs";
import { listing } from "./screen.mjs";

export const demo = () => ({ name: "demo.dsk", bytes: exampleImage("demo.dsk") });
export const twoVolumes = () => ({
  name: "two_volumes.dsk",
  bytes: exampleImage("two_volumes.dsk"),
});

// broken.dsk: the demo with LETTER's track/sector list at track 48, past the end of the image.
export const brokenLetter = () => ({
  name: "broken.dsk",
  bytes: withTsListAt(demo().bytes, 1, 48, 15),
});

// split.dsk: the demo with LONG.TXT, a text of more than 80 sectors that agat put stores
// in two parts, LONG.TXT0 and LONG.TXT1.
export function demoWithSplitText(t) {
  const lines = Array.from(
    { length: 400 },
    (_, n) => `Строка ${n + 1}: a line of a text too long for one part.\n`,
  );
  const { image } = imageAfterAgat(t, {
    ...demo(),
    files: { "LONG.TXT": lines.join("") },
    args: ["put", "demo.dsk", "LONG.TXT"],
  });
  const names = listing(t, { name: "split.dsk", bytes: image }).entries.map((entry) => entry.name);
  assert.ok(names.includes("LONG.TXT0") && names.includes("LONG.TXT1"), `split: ${names}`);
  return { name: "split.dsk", bytes: image };
}
