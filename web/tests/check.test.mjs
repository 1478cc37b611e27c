// The check list: for the image shown, a line for each cause `agat check` prints a line
// for, in the page's words, and "sound" when it prints none; run again whenever an image is
// drawn.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { agat, lines, tempFolder, writeFiles } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { withCatalogLoop, withEntryName, withTrackFree } from "./support/image_edits.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import { checkFindings, eventually, openImages } from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";

// What agat check finds in `image`, line by line; the image must be damaged.
function agatFindings(t, image) {
  const folder = tempFolder(t);
  writeFiles(folder, { [image.name]: image.bytes });
  const run = agat(["check", image.name], { cwd: folder });
  assert.equal(run.status, 1, `agat check finds damage in ${image.name}: ${run.stderr}`);
  const found = lines(run.stdout);
  assert.ok(found.length > 0, "agat check names what it found");
  return found;
}

// Each damage with the lines agat check prints and those the page shows: one line a cause,
// findings of one kind and owner grouped with their count and first sectors, in the page's
// own words (its sectors listed with commas and how many more, and without the agat
// command that mends sectors nothing uses).
const DAMAGED = [
  {
    label: "the catalog track marked free in the map",
    image: () => ({ name: "freed.dsk", bytes: withTrackFree(demo().bytes, 17) }),
    agat: [
      "freed.dsk: the volume table: (17,0) is in use but free in the map",
      "freed.dsk: the catalog: 15 sectors are in use but free in the map: (17,15) (17,14) (17,13) ...",
    ],
    page: [
      "freed.dsk: the volume table: (17,0) is in use but free in the map",
      "freed.dsk: the catalog: 15 sectors are in use but free in the map: (17,15), (17,14), (17,13) and 12 more",
    ],
  },
  {
    label: "a catalog chain that loops",
    image: () => ({ name: "loop.dsk", bytes: withCatalogLoop(demo().bytes) }),
    // The files past the loop are still there, each named, and their sectors theirs.
    agat: [
      "loop.dsk: the catalog chain returns to (17,15)",
      "loop.dsk: (17,13), a catalog sector the chain does not reach, holds 7 entries: ГPAФИKA, MУЗЫKA, DISKCOPY, ФOPMAT, ШAXMATЫ, TETRIS, KAЛEHДAPЬ",
      "loop.dsk: (17,12), a catalog sector the chain does not reach, holds 2 entries: TECT ПAMЯTИ, ЧACЫ",
    ],
    page: [
      "loop.dsk: the catalog chain returns to (17,15)",
      "loop.dsk: (17,13), a catalog sector the chain does not reach, holds 7 entries: ГPAФИKA, MУЗЫKA, DISKCOPY, ФOPMAT, ШAXMATЫ, TETRIS, KAЛEHДAPЬ",
      "loop.dsk: (17,12), a catalog sector the chain does not reach, holds 2 entries: TECT ПAMЯTИ, ЧACЫ",
    ],
  },
  {
    label: "volume 2's catalog track marked free",
    image: () => ({ name: "tv.dsk", bytes: withTrackFree(twoVolumes().bytes, 17, 2) }),
    agat: [
      "tv.dsk part 2: the volume table: (17,0) is in use but free in the map",
      "tv.dsk part 2: the catalog: 15 sectors are in use but free in the map: (17,15) (17,14) (17,13) ...",
    ],
    page: [
      "tv.dsk part 2: the volume table: (17,0) is in use but free in the map",
      "tv.dsk part 2: the catalog: 15 sectors are in use but free in the map: (17,15), (17,14), (17,13) and 12 more",
    ],
  },
];

async function assertSound(page) {
  await eventually(() => checkFindings(page), [], "no findings");
  await eventually(() => page.locator("#check-sound").isVisible(), true, "sound is shown");
  assert.match(await page.locator("#check-sound").textContent(), /sound/);
}

describe("checking images", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  for (const name of ["demo.dsk", "two_volumes.dsk"]) {
    it(`${name} is sound, as agat check finds it`, async (t) => {
      const { page } = pages.session();
      const image = name === "demo.dsk" ? demo() : twoVolumes();
      const folder = tempFolder(t);
      writeFiles(folder, { [name]: image.bytes });
      const run = agat(["check", name], { cwd: folder });
      assert.deepEqual([run.status, lines(run.stdout)], [0, []], "agat check finds nothing");
      await openImages(page, [image]);
      await assertSound(page);
    });
  }

  for (const { label, image, agat: agatLines, page: pageLines } of DAMAGED) {
    it(`${label}: the check list holds agat check's causes in the page's words`, async (t) => {
      const { page } = pages.session();
      const damaged = image();
      assert.deepEqual(agatFindings(t, damaged), agatLines, "agat check's lines");
      await openImages(page, [damaged]);
      await eventually(() => checkFindings(page), pageLines);
      assert.ok(await page.locator("#check-sound").isHidden(), "sound is not shown");
    });
  }

  it("the list follows the image shown: a sound one after a damaged one, and back", async () => {
    const { page } = pages.session();
    const damaged = DAMAGED[0].image();
    await openImages(page, [damaged]);
    await openImages(page, [demo()]);
    await assertSound(page);
    await page.click(`#image-list button.image-tab:text-is("${damaged.name}")`);
    await eventually(() => checkFindings(page), DAMAGED[0].page);
  });

  it("texts that share a name: sound, with a note in the page's words where agat's names --entry", async (t) => {
    const { page } = pages.session();
    // LETTER, the demo's second entry, renamed README, the name of the first.
    const image = { name: "shared.dsk", bytes: withEntryName(demo().bytes, 1, "README") };
    const folder = tempFolder(t);
    writeFiles(folder, { [image.name]: image.bytes });
    const run = agat(["check", image.name], { cwd: folder });
    assert.deepEqual(
      [run.status, lines(run.stdout)],
      [
        0,
        ["shared.dsk: note: README names 2 texts; agat rm --entry 1 shared.dsk README or --entry 2 removes one"],
      ],
    );
    await openImages(page, [image]);
    await eventually(() => checkFindings(page), [
      "shared.dsk: README names 2 texts; each has its own rows in the catalog, and a row chosen reads, renames or deletes its own text",
    ]);
    await eventually(() => page.locator("#check-sound").isVisible(), true, "sound is shown");
  });
});
