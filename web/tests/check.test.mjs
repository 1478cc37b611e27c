// The check list: for the image shown, the lines `agat check` prints (less the agat command
// that mends what it names), and "sound" when it prints none; run again whenever an image is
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

// The same findings as the page words them: agat's lines but for the command that mends
// sectors nothing uses, which the page does not have.
const REPAIR_HINT = " (agat repair frees it)";
function findings(t, image) {
  return agatFindings(t, image).map((line) =>
    line.endsWith(REPAIR_HINT) ? line.slice(0, -REPAIR_HINT.length) : line,
  );
}

const DAMAGED = [
  {
    label: "the catalog track marked free in the map",
    image: () => ({ name: "freed.dsk", bytes: withTrackFree(demo().bytes, 17) }),
  },
  {
    label: "a catalog chain that loops",
    image: () => ({ name: "loop.dsk", bytes: withCatalogLoop(demo().bytes) }),
  },
  {
    label: "volume 2's catalog track marked free",
    image: () => ({ name: "tv.dsk", bytes: withTrackFree(twoVolumes().bytes, 17, 2) }),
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

  for (const { label, image } of DAMAGED) {
    it(`${label}: the check list holds agat check's lines`, async (t) => {
      const { page } = pages.session();
      const damaged = image();
      await openImages(page, [damaged]);
      await eventually(() => checkFindings(page), findings(t, damaged));
      assert.ok(await page.locator("#check-sound").isHidden(), "sound is not shown");
    });
  }

  it("the list follows the image shown: a sound one after a damaged one, and back", async (t) => {
    const { page } = pages.session();
    const damaged = DAMAGED[0].image();
    await openImages(page, [damaged]);
    await openImages(page, [demo()]);
    await assertSound(page);
    await page.click(`#image-list button.image-tab:text-is("${damaged.name}")`);
    await eventually(() => checkFindings(page), findings(t, damaged));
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
