// The catalog screen's rows and the entries they show: a name holding a line feed (Agat
// code 0x8A) breaks its row in two, as on the extractor's screen, and every entry after it
// keeps its own row, its lock mark and its click.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { exampleImage } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import {
  allCatalogRows,
  entryRow,
  eventually,
  openImages,
  selectEntry,
  viewer,
} from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";
import { listing } from "./support/screen.mjs";

const SECTOR_SIZE = 256;
const SECTORS_PER_TRACK = 16;
const VTOC = 17 * SECTORS_PER_TRACK * SECTOR_SIZE; // track 17, sector 0
const VTOC_CATALOG_TRACK = 0x01;
const VTOC_CATALOG_SECTOR = 0x02;
const CATALOG_FIRST_ENTRY = 11;
const ENTRY_SIZE = 35;
const ENTRY_FILE_TYPE = 2;
const ENTRY_FILE_NAME = 3;
const LOCKED = 0x80;
const LINE_FEED = 0x8a;

// The demo with a line feed after LETTER (in the blank that pads its name) and the entry
// after it, ДHEBHИK, locked: the second and third entries of the first catalog sector.
function demoWithLineFeed() {
  const bytes = Buffer.from(exampleImage("demo.dsk"));
  const catalog =
    (bytes[VTOC + VTOC_CATALOG_TRACK] * SECTORS_PER_TRACK + bytes[VTOC + VTOC_CATALOG_SECTOR]) *
    SECTOR_SIZE;
  const entry = (index) => catalog + CATALOG_FIRST_ENTRY + ENTRY_SIZE * index;
  bytes[entry(1) + ENTRY_FILE_NAME + "LETTER".length] = LINE_FEED;
  bytes[entry(2) + ENTRY_FILE_TYPE] |= LOCKED;
  return { name: "linefeed.dsk", bytes };
}

describe("the catalog's rows", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("after a name with a line feed, a locked entry's row is marked and opens by a click", async (t) => {
    const { page } = pages.session();
    const image = demoWithLineFeed();
    const entries = listing(t, image).entries;
    assert.deepEqual(
      entries.slice(0, 4).map((entry) => [entry.name.trimEnd(), entry.locked]),
      [
        ["README", false],
        ["LETTER", false],
        ["ДHEBHИK", true],
        ["CTИXИ", false],
      ],
      "the image has the lock",
    );
    assert.ok(entries[1].name.includes("\n"), `LETTER's name holds the line feed: ${entries[1].name}`);
    await openImages(page, [image]);
    // The heading, a blank, the title, README, LETTER and the rest of its row (the blanks
    // of its name, one row down), then ДHEBHИK with the lock mark and CTИXИ.
    await eventually(async () => (await allCatalogRows(page)).slice(3, 8), [
      "    T  002   README",
      "    T  002   LETTER",
      "",
      "   *T  001   ДHEBHИK",
      "    T  001   CTИXИ",
    ]);
    await selectEntry(page, "ДHEBHИK");
    await eventually(async () => (await viewer(page)).name, "ДHEBHИK");
    const row = entryRow(page, "ДHEBHИK");
    assert.equal((await row.textContent()).trimEnd(), "   *T  001   ДHEBHИK");
    assert.equal(await row.getAttribute("id"), "entry-2");
    assert.match(await row.getAttribute("aria-label"), /^ДHEBHИK, text, locked, 1 sector, \d+ bytes$/);
  });

  it("both rows of the broken name are its entry's: a click on either selects LETTER", async () => {
    const { page } = pages.session();
    await openImages(page, [demoWithLineFeed()]);
    const letter = page.locator("#entry-1");
    await eventually(async () => (await letter.locator(".screen-row").count()), 2);
    await letter.locator(".screen-row").nth(1).click();
    await eventually(() => letter.getAttribute("aria-selected"), "true");
    await eventually(async () => (await viewer(page)).text.length > 0, true);
    assert.equal(await page.locator('#catalog [aria-selected="true"]').count(), 1);
  });
});
