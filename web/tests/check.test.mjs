// The check list: for the image shown, the lines `agat check` prints, and "sound" when it
// prints none; run again whenever an image is drawn.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { agat, lines, tempFolder, writeFiles } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { withCatalogLoop, withTrackFree } from "./support/image_edits.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import { checkFindings, eventually, openImages } from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";

// What agat check finds in `image`, line by line; the image must be damaged.
function findings(t, image) {
  const folder = tempFolder(t);
  writeFiles(folder, { [image.name]: image.bytes });
  const run = agat(["check", image.name], { cwd: folder });
  assert.equal(run.status, 1, `agat check finds damage in ${image.name}: ${run.stderr}`);
  const found = lines(run.stdout);
  assert.ok(found.length > 0, "agat check names what it found");
  return found;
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
});
