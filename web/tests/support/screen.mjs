// The catalog screen as the extractor shows it, the page's model to reproduce: the rows of
// docs/catalog.txt, the colours of docs/catalog.svg (the README's picture, made from a real
// run of Kelvoran on the demo image), and the same rows built from what `agat ls` lists
// for any other volume.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { agatDone, tempFolder, writeFiles } from "./agat.mjs";
import { DOCS } from "./paths.mjs";

export const HEADING = "   К А Т А Л О Г";
export const FREE_LABEL = "  Свободных блоков:";
// The rows above the first entry: the heading, a blank, the title.
export const FIRST_ENTRY_ROW = 3;
// Where the page marks a locked entry: "*" in the cell before the type letter, and the
// letter of the type without its lock, as agat ls -l shows it, where Kelvoran, taking the
// type byte whole, shows "?".
export const LOCK_COLUMN = 3;
const TYPE_COLUMN = 4;

// The screen's letter for a whole type byte; any other, the locked ones among them, is "?".
const TYPE_LETTERS = {
  0x00: "T",
  0x02: "A",
  0x04: "B",
  0x08: "S",
  0x10: "P",
  0x20: "K",
  0x40: "D",
};

// docs/catalog.txt from its first row to the free count, the rows the page shows.
export function catalogTxtRows() {
  const rows = readFileSync(join(DOCS, "catalog.txt"), "utf8").split("\n");
  const free = rows.findIndex((row) => row.startsWith(FREE_LABEL));
  return rows.slice(0, free + 1);
}

// What `agat ls --json` says of volume `part` of an image (`name`, a copy of `bytes`).
export function listing(t, { name, bytes, part = 1 }) {
  const folder = tempFolder(t);
  writeFiles(folder, { [name]: bytes });
  const run = agatDone(["ls", "--json", "--part", String(part), name], { cwd: folder });
  return JSON.parse(run.stdout.toString("utf8"));
}

const entryRowText = (entry) =>
  `    ${TYPE_LETTERS[entry.code] ?? "?"}  ${String(entry.sectors).padStart(3, "0")}   ${entry.name}`;

// The screen rows of a volume as `agat ls --json` lists it, as Kelvoran lays them out.
export function rowsOfListing(volume) {
  return [
    HEADING,
    "",
    volume.title,
    ...volume.entries.map(entryRowText),
    "",
    `${FREE_LABEL}${volume.free}`,
  ].map((row) => row.trimEnd());
}

// The rows with the page's mark of each locked entry of `volume`.
export function withLockMarks(rows, volume) {
  return rows.map((row, index) => {
    const entry = volume.entries[index - FIRST_ENTRY_ROW];
    if (!entry?.locked) return row;
    return row.slice(0, LOCK_COLUMN) + "*" + entry.type + row.slice(TYPE_COLUMN + 1);
  });
}

// The page's rows for a volume: Kelvoran's with the locked entries marked.
export function pageRowsOf(volume) {
  return withLockMarks(rowsOfListing(volume), volume);
}

const CELL_WIDTH = 9;
const CELL_HEIGHT = 18;
const BASELINE = 14;
const SCREEN_BACKGROUND = "#000000";

const unescapeXml = (text) =>
  text.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");

// The colours of docs/catalog.svg cell by cell: colourAt(row, column) gives { foreground,
// background }. The picture has one <text> per run of same-coloured cells, blanks at its
// ends left out, so a cell outside every run has no foreground to compare; a cell outside
// every <rect> has the screen's black background.
export function pictureColours() {
  const svg = readFileSync(join(DOCS, "catalog.svg"), "utf8");
  const foregrounds = new Map();
  const backgrounds = new Map();
  const set = (map, row, column, colour) => map.set(`${row},${column}`, colour);
  const rects = /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9a-f]{6})"\/>/g;
  for (const [, x, y, width, height, fill] of svg.matchAll(rects)) {
    if (Number(height) !== CELL_HEIGHT) throw new Error(`a rect of another height: ${height}`);
    for (let cell = 0; cell < width / CELL_WIDTH; ++cell) {
      set(backgrounds, y / CELL_HEIGHT, x / CELL_WIDTH + cell, fill);
    }
  }
  const texts =
    /<text x="(\d+)" y="(\d+)" textLength="(\d+)" fill="(#[0-9a-f]{6})"[^>]*>([^<]*)<\/text>/g;
  let runs = 0;
  for (const [, x, y, length, fill, text] of svg.matchAll(texts)) {
    const characters = Array.from(unescapeXml(text));
    if (characters.length * CELL_WIDTH !== Number(length)) {
      throw new Error(`a text run whose length is not its cells: ${text}`);
    }
    characters.forEach((_, cell) =>
      set(foregrounds, (y - BASELINE) / CELL_HEIGHT, x / CELL_WIDTH + cell, fill),
    );
    ++runs;
  }
  if (runs === 0) throw new Error("docs/catalog.svg has no text runs");
  return (row, column) => ({
    foreground: foregrounds.get(`${row},${column}`),
    background: backgrounds.get(`${row},${column}`) ?? SCREEN_BACKGROUND,
  });
}
