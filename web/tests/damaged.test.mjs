// Damaged images and files that are no image: the page shows what agat lists, reads what
// agat reads, deletes what agat rm deletes, and says first when a file's length is no
// image size.
import assert from "node:assert/strict";
import { join } from "node:path";
import { describe, it } from "node:test";

import {
  agat,
  diagnostics,
  filesAgatGets,
  folderTree,
  imageAfterAgat,
  tempFolder,
  writeFiles,
} from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { assertSameBytes, assertSameImage } from "./support/bytes.mjs";
import { brokenLetter, demo } from "./support/images.mjs";
import {
  afterChange,
  allCatalogRows,
  catalogRows,
  currentImage,
  download,
  dropFiles,
  eventually,
  imageTabs,
  messages,
  openImages,
  selectEntry,
} from "./support/page.mjs";
import { browserMissing, pythonMissing } from "./support/paths.mjs";
import { listing, pageRowsOf } from "./support/screen.mjs";
import { zipMembers } from "./support/zip.mjs";


// What agat says running ARGS on a copy of the image, its "agat: " left off.
function agatSays(t, image, args) {
  const folder = tempFolder(t);
  writeFiles(folder, { [image.name]: image.bytes });
  return diagnostics(agat(args, { cwd: folder }).stderr);
}

// Bytes that are no image, the same on every run.
function noise(length) {
  const bytes = Buffer.alloc(length);
  let seed = 12345;
  for (let i = 0; i < length; ++i) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    bytes[i] = seed >>> 24;
  }
  return bytes;
}

describe("an image with one broken link", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("shows every entry agat ls lists", async (t) => {
    const { page } = pages.session();
    const image = brokenLetter();
    await openImages(page, [image]);
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, image)), "the catalog");
    await eventually(() => messages(page), [], "nothing said on opening");
  });

  it("reads the other files as agat get does, and names the broken one when it is chosen", async (t) => {
    const { page } = pages.session();
    const image = brokenLetter();
    await openImages(page, [image]);
    await selectEntry(page, "README");
    const got = await download(page, "#download-utf8");
    const expected = filesAgatGets(t, { ...image, args: [image.name, "README"] });
    assertSameBytes(got.bytes, expected[got.name], "README of the broken image");
    await selectEntry(page, "LETTER");
    const said = agatSays(t, image, ["get", image.name, "LETTER", "-o", "out"]);
    assert.deepEqual(said, ["broken.dsk: LETTER: a link names track 48 sector 15, past the end of the image"]);
    await eventually(() => messages(page), said, "the broken file's message");
  });

  it(
    "Download all holds every text agat get --all writes, and names the broken one",
    { skip: pythonMissing() },
    async (t) => {
      const { page } = pages.session();
      const image = brokenLetter();
      const folder = tempFolder(t);
      writeFiles(folder, { [image.name]: image.bytes });
      const run = agat(["get", "--all", image.name, "-o", "out"], { cwd: folder });
      assert.equal(run.status, 1, "agat get --all names the broken text");
      assert.deepEqual(diagnostics(run.stderr), [
        "broken.dsk: LETTER: a link names track 48 sector 15, past the end of the image",
      ]);
      const tree = folderTree(join(folder, "out"));
      assert.ok(Object.keys(tree).length > 1 && !("LETTER" in tree), `agat's tree: ${Object.keys(tree)}`);
      await openImages(page, [image]);
      const got = await download(page, "#download-all");
      const members = zipMembers(t, got.bytes);
      assert.deepEqual(Object.keys(members).sort(), Object.keys(tree).sort());
      for (const [path, bytes] of Object.entries(tree)) assertSameBytes(members[path], bytes, path);
      assert.deepEqual(await messages(page), [
        "broken.dsk: LETTER: a link names track 48 sector 15, past the end of the image",
      ]);
    },
  );

  it("deletes the broken file as agat rm does", async (t) => {
    const { page } = pages.session();
    const image = brokenLetter();
    const expected = imageAfterAgat(t, { ...image, args: ["rm", image.name, "LETTER"] });
    assert.equal(expected.run.status, 0, "agat rm deletes it");
    await openImages(page, [image]);
    await selectEntry(page, "LETTER");
    await afterChange(page, () => page.click("#delete"));
    const got = await download(page, "#download-image");
    assertSameImage(got.bytes, expected.image, "the image after the delete");
  });
});

describe("files that are no image", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("a length that is no image size is said first", async (t) => {
    const { page } = pages.session();
    const file = { name: "noise.bin", bytes: noise(300000) };
    assert.ok(
      agatSays(t, file, ["ls", file.name]).includes(
        "noise.bin: 300,000 bytes is no Agat image size; read as two volumes",
      ),
      "agat reads it as two volumes",
    );
    await openImages(page, [file]);
    const said = await messages(page);
    assert.equal(
      said[0],
      "noise.bin: 300,000 bytes is not the length of an Agat image (143,360 bytes a volume, or " +
        "twice that); it is read as two volumes, and what it shows is most likely no catalog at all",
    );
  });

  for (const { label, name, bytes, downloads } of [
    { label: "an empty file", name: "empty.dsk", bytes: Buffer.alloc(0), downloads: [true, true] },
    {
      label: "a 22-byte ZIP",
      name: "empty.zip",
      bytes: Buffer.from([0x50, 0x4b, 0x05, 0x06, ...new Array(18).fill(0)]),
      downloads: [false, true],
    },
  ]) {
    it(`${label}: a line in the catalog box, the downloads that give nothing disabled`, async () => {
      const { page } = pages.session();
      await openImages(page, [{ name, bytes }]);
      await eventually(() => allCatalogRows(page), [], "no screen rows");
      await eventually(
        () => page.locator("#catalog .catalog-empty").textContent(),
        "Nothing to show: this volume's catalog cannot be read",
        "the catalog box says why it is empty",
      );
      const disabled = await Promise.all(
        ["#download-image", "#download-all"].map((id) => page.locator(id).isDisabled()),
      );
      assert.deepEqual(disabled, downloads, "Download image, Download all disabled");
    });
  }
});

describe("an image whose name is not .dsk", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("a dropped file of one volume's length opens as an image, or as a text on a click", async (t) => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    const image = { name: "game.img", bytes: demo().bytes };
    await dropFiles(page, [image]);
    await eventually(() => currentImage(page), "game.img", "game.img opened as an image");
    await eventually(() => catalogRows(page), pageRowsOf(listing(t, image)), "its catalog");
    await eventually(
      () => page.locator("#store-as-text").isVisible(),
      true,
      "store it as a text instead is offered",
    );
    await page.click("#store-as-text");
    await eventually(() => imageTabs(page), ["demo.dsk"], "game.img is no longer an image");
    await eventually(() => currentImage(page), "demo.dsk", "the image it goes into");
    await eventually(() => page.locator("#store-as-text").isVisible(), false, "the offer gone");
  });
});
