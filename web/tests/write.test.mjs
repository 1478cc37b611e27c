// Changing images on the page: putting PC texts, the refusal of characters the Agat lacks
// and the store with substitutes, new blank images, deleting, renaming, locking. Each
// case ends with "Download image", byte for byte the image agat leaves after the same
// command on a copy. The page refuses what agat refuses, in words of its own that name its
// controls rather than agat's options, written out in each case.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";

import { agat, imageAfterAgat, tempFolder } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { assertSameImage } from "./support/bytes.mjs";
import {
  afterChange,
  catalogRows,
  currentImage,
  download,
  dropFiles,
  eventually,
  imageTabs,
  messages,
  openImages,
  putTexts,
  selectEntry,
  statusLine,
} from "./support/page.mjs";
import { withCatalogLoop, withTrackFree } from "./support/image_edits.mjs";
import { demo, demoWithSplitText, twoVolumes } from "./support/images.mjs";
import { browserMissing } from "./support/paths.mjs";
import { listing, pageRowsOf } from "./support/screen.mjs";

const utf8 = (text) => Buffer.from(text, "utf8");
// "Привет, Агат!" CR LF "Конец." CR LF in code page 866.
const CP866_TEXT = Buffer.from([
  0x8f, 0xe0, 0xa8, 0xa2, 0xa5, 0xe2, 0x2c, 0x20, 0x80, 0xa3, 0xa0, 0xe2, 0x21, 0x0d, 0x0a, 0x8a,
  0xae, 0xad, 0xa5, 0xe6, 0x2e, 0x0d, 0x0a,
]);
// "ab", "cd" and "e" with 0xB0 after it: UTF-8 but for that byte, on line 3; read as code
// page 866, that byte is ░, which the Agat lacks.
const STRAY_BYTE_TEXT = Buffer.from([0x61, 0x62, 0x0d, 0x0a, 0x63, 0x64, 0x0a, 0x65, 0xb0, 0x0a]);
const LETTER_TEXT = utf8("Привет, Агат!\nЭто письмо с ПК: три строки.\nКонец.\n");
// «, » and a tab: three characters the Agat has no code for.
const REFUSED_TEXT = utf8("Цитата: «привет»\tи табуляция\nвторая строка\n");

// Asserts that the page's image is the one agat made, and its messages `said`: none where
// agat says nothing, and some wherever agat refuses.
async function assertAsAgat(page, expected, imageName, said) {
  const got = await download(page, "#download-image");
  assert.equal(got.name, imageName, "the image's download name");
  assertSameImage(got.bytes, expected.image, `${imageName} after the page's change`);
  assert.equal(said.length > 0, expected.run.status !== 0, "refused where agat refuses");
  await eventually(() => messages(page), said, "messages");
}

// What the page says of a volume whose catalog loops: Check, not agat check, tells what.
const DAMAGED_CATALOG = "loop.dsk: the catalog is damaged (Check tells what); nothing was written";

async function chooseVolume(page, part) {
  if (part !== 1) await page.check(`input[name="volume"][value="${part}"]`);
}

const PUTS = [
  {
    label: "a UTF-8 text with Cyrillic",
    files: { "ПИСЬМО.TXT": LETTER_TEXT },
    args: [],
  },
  {
    label: "two texts chosen at once",
    files: { "ONE.TXT": utf8("Первый.\n"), "TWO.TXT": utf8("Второй.\n") },
    args: [],
  },
  // The page's "detect", as agat put without --encoding, reads bytes that are not UTF-8 as
  // code page 866: the Cyrillic is stored, not refused byte by byte.
  {
    label: "code page 866 bytes, detected",
    files: { "DOS.TXT": CP866_TEXT },
    args: [],
  },
  {
    label: "a UTF-8 text with a stray byte, read as code page 866",
    files: { "STRAY.TXT": STRAY_BYTE_TEXT },
    args: [],
    said: [
      'STRAY.TXT: line 3: "░" (U+2591) has no Agat code',
      "STRAY.TXT: 1 character in all has no Agat code; Store with substitutes stores the text " +
        "with substitutes in their place; read as code page 866, since line 3 is not UTF-8 " +
        '(UTF-8 under "Encoding" reads it as UTF-8)',
    ],
  },
  // Ё has no Agat code, in a name made from a file's name as in a text.
  {
    label: "a file name with Ё",
    files: { "ёж.txt": utf8("Текст.\n") },
    args: [],
    said: [
      'ёж.txt: "ё" (U+0451) in its name has no Agat code; type a name under "Store as", or ' +
        "Store with substitutes stores a substitute",
    ],
  },
  {
    label: "a file name with Ё, with substitutes",
    files: { "ёж.txt": utf8("Текст.\n") },
    choices: { lossy: true },
    args: ["--lossy"],
  },
  {
    label: "code page 866 chosen",
    files: { "DOS.TXT": CP866_TEXT },
    choices: { encoding: "cp866" },
    args: ["--encoding", "cp866"],
  },
  {
    label: "UTF-8 chosen",
    files: { "ПИСЬМО.TXT": LETTER_TEXT },
    choices: { encoding: "utf8" },
    args: ["--encoding", "utf-8"],
  },
  // report-2023.txt and report-2024.txt both make REPORT-2.TXT: the second is refused, and
  // with "replace" ticked it does not replace the first.
  {
    label: "two texts that make one Agat name",
    files: { "report-2023.txt": utf8("Первый.\n"), "report-2024.txt": utf8("Второй.\n") },
    args: [],
    said: [
      "demo.dsk: report-2024.txt makes the Agat name REPORT-2.TXT, as report-2023.txt does; " +
        'put it alone with a name under "Store as"',
    ],
  },
  {
    label: "two texts that make one Agat name, replace ticked",
    files: { "report-2023.txt": utf8("Первый.\n"), "report-2024.txt": utf8("Второй.\n") },
    choices: { replace: true },
    args: ["--replace"],
    said: [
      "demo.dsk: report-2024.txt makes the Agat name REPORT-2.TXT, as report-2023.txt does; " +
        'put it alone with a name under "Store as"',
    ],
  },
  {
    label: "Store as a name typed",
    files: { "note.txt": LETTER_TEXT },
    choices: { storeAs: "ЗАМЕТКА" },
    args: ["--as", "ЗАМЕТКА"],
  },
  {
    label: "replace a text of that name",
    files: { LETTER: utf8("Короче.\n") },
    choices: { replace: true },
    args: ["--replace"],
  },
  {
    label: "a name the volume has already, without replace",
    files: { LETTER: utf8("Короче.\n") },
    args: [],
    said: [
      'demo.dsk: LETTER is on the image already; tick "replace a text of that name" to replace it',
    ],
  },
  // Names compare without their case, Cyrillic as Latin: the demo's ДНЕВНИК is the name.
  {
    label: "a name the volume has in capitals, given in small letters",
    files: { дневник: utf8("Короче.\n") },
    args: [],
    said: [
      'demo.dsk: дневник is on the image already; tick "replace a text of that name" to replace it',
    ],
  },
  {
    label: "lossy, so characters the Agat lacks are substituted",
    files: { "QUOTE.TXT": REFUSED_TEXT },
    choices: { lossy: true },
    args: ["--lossy"],
  },
  {
    label: "onto volume 2",
    image: twoVolumes,
    part: 2,
    files: { "ПИСЬМО.TXT": LETTER_TEXT },
    args: ["--part", "2"],
  },
  // A map that calls the sectors of track 1 free, where the demo's files lie: the text goes
  // where nothing is, as agat puts it.
  {
    label: "a map that frees sectors in use",
    image: () => ({ name: "freed.dsk", bytes: withTrackFree(demo().bytes, 1) }),
    files: { "NOTE.TXT": utf8("Заметка.\n") },
    args: [],
  },
  {
    label: "a catalog that loops: refused, nothing written",
    image: () => ({ name: "loop.dsk", bytes: withCatalogLoop(demo().bytes) }),
    files: { "NOTE.TXT": utf8("Заметка.\n") },
    args: [],
    said: [DAMAGED_CATALOG],
  },
];

describe("putting PC texts", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  for (const { label, image = demo, part = 1, files, choices, args, said = [] } of PUTS) {
    it(`${label}: the image agat put makes`, async (t) => {
      const { page } = pages.session();
      const { name, bytes } = image();
      const expected = imageAfterAgat(t, {
        name,
        bytes,
        files,
        args: ["put", ...args, name, ...Object.keys(files)],
      });
      await openImages(page, [{ name, bytes }]);
      await chooseVolume(page, part);
      const chosen = Object.entries(files).map(([file, content]) => ({
        name: file,
        bytes: content,
      }));
      await putTexts(page, chosen, choices);
      await assertAsAgat(page, expected, name, said);
    });
  }

  it("a refusal names each character with its line; Store with substitutes stores as --lossy", async (t) => {
    const { page } = pages.session();
    const files = { "REFUSED.TXT": REFUSED_TEXT };
    const refused = imageAfterAgat(t, {
      ...demo(),
      files,
      args: ["put", "demo.dsk", "REFUSED.TXT"],
    });
    assert.equal(refused.run.status, 1, "agat refuses the text");
    await openImages(page, [demo()]);
    await putTexts(page, [{ name: "REFUSED.TXT", bytes: REFUSED_TEXT }]);
    await eventually(() => messages(page), [
      'REFUSED.TXT: line 1: "«" (U+00AB) has no Agat code',
      'REFUSED.TXT: line 1: "»" (U+00BB) has no Agat code',
      "REFUSED.TXT: line 1: U+0009 has no Agat code",
      "REFUSED.TXT: 3 characters in all have no Agat code; Store with substitutes stores the " +
        "text with substitutes in their place; read as UTF-8, since it is well-formed UTF-8",
    ]);
    const lossy = imageAfterAgat(t, {
      ...demo(),
      files,
      args: ["put", "--lossy", "demo.dsk", "REFUSED.TXT"],
    });
    await afterChange(page, () => page.click("#store-with-substitutes"));
    await eventually(
      () => catalogRows(page),
      pageRowsOf(listing(t, { name: "demo.dsk", bytes: lossy.image })),
    );
    assertSameImage(
      (await download(page, "#download-image")).bytes,
      lossy.image,
      "stored with substitutes",
    );
  });

  // agat refuses these too, as usage errors; the page names its Store as box.
  for (const { label, storeAs, files, said } of [
    {
      label: "a name under Store as longer than a part's name",
      storeAs: "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD",
      files: { "NOTE.TXT": utf8("Заметка.\n") },
      said: ["a name to store under holds 1 to 29 characters"],
    },
    {
      label: "one name under Store as for two texts",
      storeAs: "ЗАМЕТКА",
      files: { "ONE.TXT": utf8("Первый.\n"), "TWO.TXT": utf8("Второй.\n") },
      said: ["a name under Store as is for one text: add the texts one at a time"],
    },
  ]) {
    it(`${label}: refused as agat put --as refuses it, nothing written`, async (t) => {
      const { page } = pages.session();
      const expected = imageAfterAgat(t, {
        ...demo(),
        files,
        args: ["put", "--as", storeAs, "demo.dsk", ...Object.keys(files)],
      });
      await openImages(page, [demo()]);
      const chosen = Object.entries(files).map(([name, bytes]) => ({ name, bytes }));
      await putTexts(page, chosen, { storeAs });
      await assertAsAgat(page, expected, "demo.dsk", said);
    });
  }

  // The offer is for the image and volume that refused: stored anywhere else, the texts
  // would land where they were never put.
  for (const { label, opened = [], refusing = demo, leave } of [
    {
      label: "another image opened",
      leave: (page) => openImages(page, [twoVolumes()]),
    },
    {
      label: "another image's tab pressed",
      opened: [twoVolumes],
      leave: async (page) => {
        await page.click('#image-list button:has-text("two_volumes.dsk")');
        await eventually(() => currentImage(page), "two_volumes.dsk", "two_volumes.dsk is current");
      },
    },
    {
      label: "the other volume chosen",
      refusing: twoVolumes,
      leave: (page) => chooseVolume(page, 2),
    },
  ]) {
    it(`Store with substitutes goes with ${label}, and nothing is stored there`, async () => {
      const { page } = pages.session();
      await openImages(page, [...opened, refusing].map((image) => image()));
      await putTexts(page, [{ name: "REFUSED.TXT", bytes: REFUSED_TEXT }]);
      await eventually(
        () => page.locator("#store-with-substitutes").isVisible(),
        true,
        "offered where refused",
      );
      await leave(page);
      await eventually(
        () => page.locator("#store-with-substitutes").isVisible(),
        false,
        "no offer once the refusing image or volume is left",
      );
      assertSameImage(
        (await download(page, "#download-image")).bytes,
        twoVolumes().bytes,
        "two_volumes.dsk as it was opened",
      );
    });
  }

  // The name typed is for one text: the next text gets the name made from its file's, not
  // a refusal as "NOTE is on the image already".
  it("Store as is emptied after a put that stored, and the status names the PC file", async (t) => {
    const { page } = pages.session();
    const files = { "a.txt": utf8("Первый.\n"), "b.txt": utf8("Второй.\n") };
    const first = imageAfterAgat(t, {
      ...demo(),
      files,
      args: ["put", "--as", "NOTE", "demo.dsk", "a.txt"],
    });
    const second = imageAfterAgat(t, {
      name: "demo.dsk",
      bytes: first.image,
      files,
      args: ["put", "demo.dsk", "b.txt"],
    });
    assert.equal(second.run.status, 0, `agat puts b.txt: ${second.run.stderr}`);
    await openImages(page, [demo()]);
    await putTexts(page, [{ name: "a.txt", bytes: files["a.txt"] }], { storeAs: "NOTE" });
    await eventually(() => statusLine(page), "a.txt: stored as NOTE");
    assert.equal(await page.inputValue("#put-as"), "", "Store as emptied");
    await afterChange(page, () =>
      page.setInputFiles("#put-files", [
        { name: "b.txt", mimeType: "text/plain", buffer: files["b.txt"] },
      ]),
    );
    await eventually(() => statusLine(page), "b.txt: stored as B.TXT");
    await assertAsAgat(page, second, "demo.dsk", []);
  });

  it("a put refused keeps the name under Store as", async () => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    await putTexts(page, [{ name: "a.txt", bytes: utf8("Короче.\n") }], { storeAs: "LETTER" });
    await eventually(() => messages(page), [
      'demo.dsk: LETTER is on the image already; tick "replace a text of that name" to replace it',
    ]);
    assert.equal(await page.inputValue("#put-as"), "LETTER", "Store as kept for another try");
  });

  it("a text dropped on the page is put into the current image", async (t) => {
    const { page } = pages.session();
    const files = { "ПИСЬМО.TXT": LETTER_TEXT };
    const expected = imageAfterAgat(t, {
      ...demo(),
      files,
      args: ["put", "demo.dsk", "ПИСЬМО.TXT"],
    });
    await openImages(page, [demo()]);
    await afterChange(page, () => dropFiles(page, [{ name: "ПИСЬМО.TXT", bytes: LETTER_TEXT }]));
    await assertAsAgat(page, expected, "demo.dsk", []);
  });
});

// The bytes of the image `agat new ARGS NAME` makes.
function agatNew(t, name, args) {
  const folder = tempFolder(t);
  const run = agat(["new", ...args, name], { cwd: folder });
  assert.equal(run.status, 0, `agat new: ${run.stderr}`);
  return readFileSync(join(folder, name));
}

describe("new blank images", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  async function makeNew(page, { title = "", lossy = false }) {
    await page.fill("#new-title", title);
    await page.setChecked("#new-lossy", lossy);
    await page.click("#new-image");
  }

  for (const { label, title, lossy, args } of [
    { label: "with a title", title: "ТЕСТ 1", lossy: false, args: ["--title", "ТЕСТ 1"] },
    {
      label: "with a title's Ё substituted",
      title: "ЁЛКА",
      lossy: true,
      args: ["--lossy", "--title", "ЁЛКА"],
    },
  ]) {
    it(`${label}: the image agat new makes, named new.dsk`, async (t) => {
      const { page } = pages.session();
      const expected = agatNew(t, "new.dsk", args);
      await makeNew(page, { title, lossy });
      await eventually(() => currentImage(page), "new.dsk");
      await eventually(
        () => catalogRows(page),
        pageRowsOf(listing(t, { name: "new.dsk", bytes: expected })),
      );
      const got = await download(page, "#download-image");
      assert.equal(got.name, "new.dsk");
      assertSameImage(got.bytes, expected, "the new image");
    });
  }

  it("a second new image is new-2.dsk, the first one's tab kept", async (t) => {
    const { page } = pages.session();
    await makeNew(page, { title: "ОДИН" });
    await eventually(() => currentImage(page), "new.dsk");
    await makeNew(page, {});
    await eventually(() => currentImage(page), "new-2.dsk");
    assert.deepEqual(await imageTabs(page), ["new.dsk", "new-2.dsk"]);
    const got = await download(page, "#download-image");
    assert.equal(got.name, "new-2.dsk");
    assertSameImage(got.bytes, agatNew(t, "new-2.dsk", []), "the second new image");
  });

  it("a title of 31 characters is refused as agat new refuses it, and no image is made", async (t) => {
    const { page } = pages.session();
    const title = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";
    const refused = agat(["new", "--title", title, "new.dsk"], { cwd: tempFolder(t) });
    assert.notEqual(refused.status, 0, "agat refuses the title");
    await makeNew(page, { title });
    await eventually(() => messages(page), ["Title: a title holds at most 30 characters"]);
    assert.deepEqual(await imageTabs(page), []);
  });

  it("a title with Ё is refused as agat new refuses it, and no image is made", async (t) => {
    const { page } = pages.session();
    const folder = tempFolder(t);
    const refused = agat(["new", "--title", "ЁЛКА", "new.dsk"], { cwd: folder });
    assert.equal(refused.status, 1, "agat refuses the title");
    await makeNew(page, { title: "ЁЛКА" });
    await eventually(() => messages(page), [
      'Title: "Ё" (U+0401) has no Agat code; tick "with substitutes" to store a substitute',
    ]);
    assert.deepEqual(await imageTabs(page), []);
  });
});

const remove = (force) => async (page) => {
  await page.setChecked("#delete-force", force);
  await page.click("#delete");
};
const renameTo = (name) => async (page) => {
  await page.fill("#rename-to", name);
  await page.click("#rename");
};
const click = (selector) => (page) => page.click(selector);

const OPERATIONS = [
  {
    label: "delete LETTER",
    entry: "LETTER",
    act: remove(false),
    args: ["rm", "demo.dsk", "LETTER"],
  },
  {
    label: "delete a locked file without the force box: refused",
    entry: "MУЗЫKA",
    act: remove(false),
    args: ["rm", "demo.dsk", "MУЗЫKA"],
    said: ['demo.dsk: MУЗЫKA is locked; tick "even if it is locked" to delete it all the same'],
  },
  {
    label: "delete a locked file with the force box",
    entry: "MУЗЫKA",
    act: remove(true),
    args: ["rm", "--force", "demo.dsk", "MУЗЫKA"],
  },
  {
    label: "delete a split text, every part",
    image: demoWithSplitText,
    entry: "LONG.TXT1",
    act: remove(false),
    args: ["rm", "split.dsk", "LONG.TXT"],
  },
  {
    label: "rename LETTER to ПИСЬМО",
    entry: "LETTER",
    act: renameTo("ПИСЬМО"),
    args: ["mv", "demo.dsk", "LETTER", "ПИСЬМО"],
  },
  {
    label: "rename onto a name another file has: refused",
    entry: "LETTER",
    act: renameTo("README"),
    args: ["mv", "demo.dsk", "LETTER", "README"],
    said: ["demo.dsk: README: another file of the image has that name"],
  },
  {
    label: "rename a locked file: refused",
    entry: "ЧACЫ",
    act: renameTo("ВРЕМЯ"),
    args: ["mv", "demo.dsk", "ЧACЫ", "ВРЕМЯ"],
    said: ["demo.dsk: ЧACЫ is locked; unlock it to rename it"],
  },
  {
    label: "lock README",
    entry: "README",
    act: click("#lock"),
    args: ["lock", "demo.dsk", "README"],
  },
  {
    label: "unlock MУЗЫKA",
    entry: "MУЗЫKA",
    act: click("#unlock"),
    args: ["unlock", "demo.dsk", "MУЗЫKA"],
  },
  {
    label: "delete CTИXИ of volume 2",
    image: twoVolumes,
    part: 2,
    entry: "CTИXИ",
    act: remove(false),
    args: ["rm", "--part", "2", "two_volumes.dsk", "CTИXИ"],
  },
  {
    label: "delete on a catalog that loops: refused, nothing written",
    image: () => ({ name: "loop.dsk", bytes: withCatalogLoop(demo().bytes) }),
    entry: "LETTER",
    act: remove(false),
    args: ["rm", "loop.dsk", "LETTER"],
    said: [DAMAGED_CATALOG],
  },
];

describe("deleting, renaming, locking", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  for (const { label, image = demo, part = 1, entry, act, args, said = [] } of OPERATIONS) {
    it(`${label}: the image agat ${args[0]} leaves`, async (t) => {
      const { page } = pages.session();
      const opened = image(t);
      const expected = imageAfterAgat(t, { ...opened, args });
      await openImages(page, [opened]);
      await chooseVolume(page, part);
      await selectEntry(page, entry);
      await afterChange(page, () => act(page));
      await assertAsAgat(page, expected, opened.name, said);
    });
  }
});
