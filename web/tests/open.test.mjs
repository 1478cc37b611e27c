// Opening images: through the file input and by a drop, the catalog screen row by row as
// the extractor shows it (docs/catalog.txt) in its colours (docs/catalog.svg), the volume
// switch of a two-volume image, and a file that is no image.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { agat, diagnostics, exampleImage, tempFolder, writeFiles } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import {
  allCatalogRows,
  catalogRows,
  catalogSpans,
  currentImage,
  dropFiles,
  eventually,
  imageTabs,
  messages,
  openImages,
} from "./support/page.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import { browserMissing } from "./support/paths.mjs";
import {
  catalogTxtRows,
  listing,
  pageRowsOf,
  pictureColours,
  rowsOfListing,
  withLockMarks,
} from "./support/screen.mjs";

// The PC's sixteen text colours, by the nibble of an attribute byte.
const PC_COLOURS = [
  /* 0x0 black */ "#000000",
  /* 0x1 blue */ "#0000aa",
  /* 0x2 green */ "#00aa00",
  /* 0x3 cyan */ "#00aaaa",
  /* 0x4 red */ "#aa0000",
  /* 0x5 magenta */ "#aa00aa",
  /* 0x6 brown */ "#aa5500",
  /* 0x7 light grey */ "#aaaaaa",
  /* 0x8 dark grey */ "#555555",
  /* 0x9 light blue */ "#5555ff",
  /* 0xa light green */ "#55ff55",
  /* 0xb light cyan */ "#55ffff",
  /* 0xc light red */ "#ff5555",
  /* 0xd light magenta */ "#ff55ff",
  /* 0xe yellow */ "#ffff55",
  /* 0xf white */ "#ffffff",
];

describe("opening images", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("demo.dsk from the file input shows docs/catalog.txt's rows, locked entries marked", async (t) => {
    const { page } = pages.session();
    const volume = listing(t, demo());
    assert.deepEqual(rowsOfListing(volume), catalogTxtRows(), "agat ls and catalog.txt agree");
    assert.ok(
      volume.entries.some((entry) => entry.locked),
      "the demo has locked entries",
    );
    await openImages(page, [demo()]);
    await eventually(() => allCatalogRows(page), withLockMarks(catalogTxtRows(), volume));
    assert.deepEqual(await imageTabs(page), ["demo.dsk"]);
  });

  it("each cell of the demo's catalog has the colours of docs/catalog.svg", async (t) => {
    const { page } = pages.session();
    const volume = listing(t, demo());
    const rows = catalogTxtRows();
    await openImages(page, [demo()]);
    await eventually(() => catalogRows(page), withLockMarks(rows, volume));
    const colourAt = pictureColours();
    const wrong = [];
    let compared = 0;
    (await catalogSpans(page)).slice(0, rows.length).forEach((spans, row) => {
      let column = 0;
      for (const span of spans) {
        for (const character of Array.from(span.text)) {
          const picture = colourAt(row, column);
          const at = `row ${row} column ${column} "${character}"`;
          // A lock mark stands in a blank of the picture, whose colour it cannot show.
          if (picture.foreground) ++compared;
          if (picture.foreground && span.color !== picture.foreground) {
            wrong.push(`${at}: colour ${span.color}, the picture's ${picture.foreground}`);
          }
          if (span.background !== picture.background) {
            wrong.push(`${at}: background ${span.background}, the picture's ${picture.background}`);
          }
          ++column;
        }
      }
    });
    assert.deepEqual(wrong.slice(0, 24), [], `${wrong.length} cells differ from the picture`);
    const shownCharacters = rows.join("").replace(/ /g, "").length;
    assert.ok(compared >= shownCharacters, `${compared} cells compared of ${shownCharacters}`);
  });

  it("each span of the catalog is one run of one PC attribute, drawn in its colours", async () => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    await eventually(async () => (await catalogRows(page)).length > 0, true);
    const wrong = [];
    (await catalogSpans(page)).forEach((spans, row) => {
      spans.forEach((span, index) => {
        const at = `row ${row} span ${index} "${span.text}" attribute ${span.attribute}`;
        const attribute = Number(span.attribute);
        if (!/^\d+$/.test(span.attribute ?? "") || attribute > 255) {
          wrong.push(`${at}: not an attribute byte`);
          return;
        }
        if (index > 0 && spans[index - 1].attribute === span.attribute) {
          wrong.push(`${at}: the same attribute as the span before it`);
        }
        if (span.color !== PC_COLOURS[attribute & 0x0f]) {
          wrong.push(`${at}: colour ${span.color}, not ${PC_COLOURS[attribute & 0x0f]}`);
        }
        if (span.background !== PC_COLOURS[(attribute >> 4) & 0x07]) {
          wrong.push(
            `${at}: background ${span.background}, not ${PC_COLOURS[(attribute >> 4) & 0x07]}`,
          );
        }
      });
    });
    assert.deepEqual(wrong.slice(0, 24), [], `${wrong.length} spans are wrong`);
  });

  it("two_volumes.dsk shows the volume switch; volume 2 lists what agat ls --part 2 does", async (t) => {
    const { page } = pages.session();
    const first = listing(t, { ...twoVolumes(), part: 1 });
    const second = listing(t, { ...twoVolumes(), part: 2 });
    assert.notDeepEqual(pageRowsOf(first), pageRowsOf(second), "the volumes differ");
    await openImages(page, [twoVolumes()]);
    await eventually(() => catalogRows(page), pageRowsOf(first), "volume 1 is shown first");
    assert.ok(await page.locator("#volume-switch").isVisible(), "the volume switch shows");
    const choices = page.locator('#volume-switch input[type="radio"][name="volume"]');
    assert.deepEqual(await choices.evaluateAll((radios) => radios.map((r) => r.value)), ["1", "2"]);
    await page.check('input[name="volume"][value="2"]');
    await eventually(() => catalogRows(page), pageRowsOf(second), "volume 2 after the switch");
    await page.check('input[name="volume"][value="1"]');
    await eventually(() => catalogRows(page), pageRowsOf(first), "volume 1 again");
  });

  it("an image of one volume hides the volume switch", async () => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    await eventually(() => page.locator("#volume-switch").isHidden(), true);
  });

  it("a demo image dropped on the page opens, its name's .DSK in any case", async (t) => {
    const { page } = pages.session();
    const dropped = { name: "Demo.DSK", bytes: exampleImage("demo.dsk") };
    await dropFiles(page, [dropped]);
    await eventually(() => currentImage(page), "Demo.DSK", "the dropped image is current");
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, dropped)));
  });

  it("a second image gets its own tab; the first one's tab brings its catalog back", async (t) => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    await openImages(page, [twoVolumes()]);
    assert.deepEqual(await imageTabs(page), ["demo.dsk", "two_volumes.dsk"]);
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, twoVolumes())));
    await page.click('#image-list button.image-tab:text-is("demo.dsk")');
    await eventually(() => currentImage(page), "demo.dsk");
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, demo())));
  });

  it("a 1-byte file shows agat ls's words, and an image opened after it still works", async (t) => {
    const { page } = pages.session();
    const tiny = { name: "tiny.dsk", bytes: Buffer.from("x") };
    const folder = tempFolder(t);
    writeFiles(folder, { [tiny.name]: tiny.bytes });
    const refused = agat(["ls", tiny.name], { cwd: folder });
    assert.equal(refused.status, 1, "agat refuses the file");
    await page.setInputFiles("#open-images", {
      name: tiny.name,
      mimeType: "application/octet-stream",
      buffer: tiny.bytes,
    });
    await eventually(() => messages(page), diagnostics(refused.stderr));
    await openImages(page, [demo()]);
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, demo())));
  });
});
