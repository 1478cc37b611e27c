// The page works with nothing but itself: once loaded, whether from file:// or from a
// local server, no request leaves it while it opens, reads, writes and makes images.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { launchBrowser, openPage, servePage } from "./support/browser.mjs";
import { demo } from "./support/images.mjs";
import {
  currentImage,
  download,
  eventually,
  openImages,
  putTexts,
  selectEntry,
} from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";

// Everything the page does with files, once each.
async function useEverything(page) {
  await openImages(page, [demo()]);
  await selectEntry(page, "LETTER");
  await download(page, "#download-utf8");
  await download(page, "#download-cp866");
  await download(page, "#download-all");
  await putTexts(page, [{ name: "ПИСЬМО.TXT", bytes: Buffer.from("Привет!\n") }]);
  await download(page, "#download-image");
  await page.click("#new-image");
  await eventually(() => currentImage(page), "new.dsk");
}

describe("working offline", { skip: browserMissing() }, () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  it("from file://, no request after load", async () => {
    const session = await openPage(browser);
    try {
      await useEverything(session.page);
      assert.deepEqual(session.requests.afterLoad(), []);
    } finally {
      await session.close();
    }
  });

  it("from a local server, the page's own file is all it asks for", async () => {
    const server = await servePage();
    try {
      const session = await openPage(browser, { url: server.url });
      try {
        await useEverything(session.page);
        assert.deepEqual(session.requests.afterLoad(), []);
      } finally {
        await session.close();
      }
      assert.deepEqual(server.paths, [new URL(server.url).pathname]);
    } finally {
      await server.close();
    }
  });
});
