// The tabs of the open images: a file opened again, closing a tab by mouse or keys, the
// question before a change is lost, and the module's memory given back on closing.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { pagePerTest } from "./support/browser.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import { withEntryName } from "./support/image_edits.mjs";
import { browserMissing } from "./support/paths.mjs";
import { listing, rowsOfListing, withLockMarks } from "./support/screen.mjs";
import {
  catalogRows,
  download,
  eventually,
  imageTabs,
  openImages,
  putTexts,
} from "./support/page.mjs";

const closeButton = (page, label) => page.getByRole("button", { name: `Close ${label}` });

// The module's memory as the page reports it: { heapInUse, memoryBytes }.
const memoryUse = (page) => page.evaluate(() => window.agatPage.memoryUse());

describe("tabs of the open images", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("a file of an open tab's name and bytes switches to that tab", async () => {
    const { page } = pages.session();
    await openImages(page, [demo(), twoVolumes()]);
    await openImages(page, [demo()]);
    assert.deepEqual(await imageTabs(page), ["demo.dsk", "two_volumes.dsk"]);
  });

  it("the same name with other bytes opens a tab marked (2), with those bytes", async (t) => {
    const { page } = pages.session();
    const renamed = { name: "demo.dsk", bytes: withEntryName(demo().bytes, 0, "OTHER") };
    await openImages(page, [demo()]);
    await openImages(page, [renamed], "demo.dsk (2)");
    assert.deepEqual(await imageTabs(page), ["demo.dsk", "demo.dsk (2)"]);
    const volume = listing(t, renamed);
    await eventually(() => catalogRows(page), withLockMarks(rowsOfListing(volume), volume));
  });

  const closingKeys = [
    { how: "Tab to its close button, then Enter", keys: ["Tab", "Enter"] },
    { how: "Delete on the tab", keys: ["Delete"] },
  ];
  for (const { how, keys } of closingKeys) {
    it(`a tab closes from the keyboard (${how}), and the focus goes to the next tab`, async () => {
      const { page } = pages.session();
      await openImages(page, [demo(), twoVolumes()]);
      await page.getByRole("button", { name: "demo.dsk", exact: true }).focus();
      for (const key of keys) await page.keyboard.press(key);
      await eventually(() => imageTabs(page), ["two_volumes.dsk"]);
      assert.equal(await page.evaluate(() => document.activeElement.textContent), "two_volumes.dsk");
    });
  }

  it("closing a changed image asks first, and not once it is downloaded or only read", async () => {
    const session = pages.session();
    const { page, dialogs } = session;
    await openImages(page, [twoVolumes(), demo()]);
    await closeButton(page, "two_volumes.dsk").click();
    await eventually(() => imageTabs(page), ["demo.dsk"]);
    assert.deepEqual(dialogs, [], "an image only read closes without a question");
    await putTexts(page, [{ name: "a.txt", bytes: Buffer.from("Привет\n") }]);
    session.answerDialogs(false);
    await closeButton(page, "demo.dsk").click();
    assert.deepEqual(dialogs, ["demo.dsk has changes that were not downloaded: close it all the same?"]);
    assert.deepEqual(await imageTabs(page), ["demo.dsk"], "kept when the question is declined");

    await download(page, "#download-image");
    await closeButton(page, "demo.dsk").click();
    await eventually(() => imageTabs(page), []);
    assert.equal(dialogs.length, 1, "no question once the changes are downloaded");
  });

  it("closing gives the module's heap back to its level before the open", async () => {
    const { page } = pages.session();
    // One open and close first, so that what the module sets up once is not counted.
    await openImages(page, [demo()]);
    await closeButton(page, "demo.dsk").click();
    const before = await memoryUse(page);
    const large = { name: "large.dsk", bytes: Buffer.alloc(4 << 20, 0xa5) };
    await openImages(page, [large]);
    const opened = await memoryUse(page);
    assert.ok(opened.heapInUse >= before.heapInUse + large.bytes.length, "the image is held");
    await closeButton(page, "large.dsk").click();
    await eventually(() => imageTabs(page), []);
    assert.equal((await memoryUse(page)).heapInUse, before.heapInUse);
  });

  it("50 opens and closes grow the memory no further than the largest image needs", async () => {
    const { page } = pages.session();
    const sizes = [143360, 2 << 20, 286720, 3 << 20];
    const grown = await page.evaluate(async (sizes) => {
      const openAndClose = async (index) => {
        const bytes = new Uint8Array(sizes[index % sizes.length]).fill(index);
        await window.agatPage.openImage(`image-${index}.dsk`, bytes);
        document.querySelector(".close-tab").click();
      };
      for (let index = 0; index < sizes.length; ++index) await openAndClose(index);
      const first = window.agatPage.memoryUse().memoryBytes;
      for (let index = sizes.length; index < 50; ++index) await openAndClose(index);
      return { first, last: window.agatPage.memoryUse().memoryBytes };
    }, sizes);
    assert.equal(grown.last, grown.first);
    assert.deepEqual(await imageTabs(page), []);
  });
});
