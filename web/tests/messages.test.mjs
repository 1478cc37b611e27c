// Where the page says what an action did: beside the controls of that action, in the
// section that holds them, in a live region a screen reader reads out, within the window
// when the page is scrolled to the control, and with the old messages of every other
// action gone. The words are the page's, written out, wherever agat refuses or does the
// same.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { agat, diagnostics, tempFolder, writeFiles } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { brokenLetter, demo } from "./support/images.mjs";
import {
  download,
  dropFiles,
  entryRow,
  eventually,
  everythingSaid,
  openImages,
  putTexts,
  selectEntry,
} from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";

const utf8 = (text) => Buffer.from(text, "utf8");
// «, » and a tab: three characters the Agat has no code for.
const REFUSED_TEXT = utf8("Цитата: «привет»\tи табуляция\n");
const LONG_TITLE = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";
const TITLE_REFUSAL = "Title: a title holds at most 30 characters";
const PUT_REFUSAL =
  'demo.dsk: LETTER is on the image already; tick "replace a text of that name" to replace it';

// The demo and one sector more: no image's length.
const tooLong = () => ({
  name: "long.dsk",
  bytes: Buffer.concat([demo().bytes, Buffer.alloc(256)]),
});

// agat ARGS run on a copy of the image beside `files`.
function agatOn(t, image, args, files = {}) {
  const folder = tempFolder(t);
  writeFiles(folder, { [image.name]: image.bytes, ...files });
  return agat(args, { cwd: folder });
}

async function makeNew(page, title) {
  await page.fill("#new-title", title);
  await page.click("#new-image");
}

// A message of the images area and one of the put area, said before the action of a case
// so that the case shows them gone.
async function refuseTitle(page) {
  await makeNew(page, LONG_TITLE);
  await eventually(() => everythingSaid(page), [TITLE_REFUSAL], "the title refused");
}
async function refusePut(page) {
  await putTexts(page, [{ name: "a.txt", bytes: utf8("Короче.\n") }], { storeAs: "LETTER" });
  await eventually(() => everythingSaid(page), [PUT_REFUSAL], "the put refused");
}

// For each element whose own text is `text`: whether live regions hold it (how many, as
// nested regions would read it twice), and the id of the outermost section it is in.
function placesOf(page, text) {
  return page.evaluate((wanted) => {
    const live = (e) =>
      ["polite", "assertive"].includes(e.getAttribute("aria-live")) ||
      ["status", "alert", "log"].includes(e.getAttribute("role"));
    return [...document.querySelectorAll("body *")]
      .filter((e) => e.children.length === 0 && e.textContent === wanted)
      .map((e) => {
        let regions = 0;
        let section = null;
        for (let at = e; at; at = at.parentElement) {
          if (live(at)) regions += 1;
          if (at.tagName === "SECTION") section = at.id;
        }
        return { section, regions };
      });
  }, text);
}

// Asserts `text` shown once, in `section`, in one live region and within the window.
async function assertSaidBeside(page, text, section) {
  assert.deepEqual(await placesOf(page, text), [{ section, regions: 1 }], `where "${text}" is`);
  const shown = page.locator(`#${section}`).getByText(text, { exact: true });
  assert.ok(await shown.isVisible(), `"${text}" is visible`);
  const box = await shown.boundingBox();
  const window = page.viewportSize();
  assert.ok(
    box && box.y >= 0 && box.y + box.height <= window.height && box.x + box.width <= window.width,
    `"${text}" lies within the window: ${JSON.stringify(box)} in ${JSON.stringify(window)}`,
  );
}

const CASES = [
  {
    label: "a put refused",
    section: "put-section",
    reach: (page) => openImages(page, [demo()]),
    before: refuseTitle,
    control: (page) => page.locator("#put-files"),
    act: refusePut,
    byAgat: (t) =>
      agatOn(t, demo(), ["put", "--as", "LETTER", "demo.dsk", "a.txt"], { "a.txt": "x\n" }),
    agatStatus: 1,
    said: [PUT_REFUSAL],
  },
  {
    label: "a put that stored",
    section: "put-section",
    reach: (page) => openImages(page, [demo()]),
    before: refuseTitle,
    control: (page) => page.locator("#put-files"),
    act: (page) =>
      putTexts(page, [{ name: "a.txt", bytes: utf8("Заметка.\n") }], { storeAs: "NOTE" }),
    byAgat: (t) =>
      agatOn(t, demo(), ["put", "--as", "NOTE", "demo.dsk", "a.txt"], { "a.txt": "x\n" }),
    agatStatus: 0,
    said: ["a.txt: stored as NOTE"],
  },
  {
    label: "Store with substitutes, after the put's own refusal",
    section: "put-section",
    reach: (page) => openImages(page, [demo()]),
    before: async (page) => {
      await putTexts(page, [{ name: "REFUSED.TXT", bytes: REFUSED_TEXT }]);
      await eventually(() => page.locator("#store-with-substitutes").isVisible(), true);
    },
    control: (page) => page.locator("#store-with-substitutes"),
    act: (page) => page.click("#store-with-substitutes"),
    byAgat: (t) =>
      agatOn(t, demo(), ["put", "--lossy", "demo.dsk", "REFUSED.TXT"], {
        "REFUSED.TXT": REFUSED_TEXT,
      }),
    agatStatus: 0,
    said: ["REFUSED.TXT: stored as REFUSED.TXT"],
  },
  {
    label: "a text dropped with no image open",
    section: "put-section",
    reach: async () => {},
    before: refuseTitle,
    control: (page) => page.locator("#put-files"),
    act: (page) => dropFiles(page, [{ name: "a.txt", bytes: utf8("Текст.\n") }]),
    said: ["open or make an image first"],
  },
  {
    label: "a rename refused",
    section: "file-section",
    reach: async (page) => {
      await openImages(page, [demo()]);
      await selectEntry(page, "LETTER");
    },
    before: refuseTitle,
    control: (page) => page.locator("#rename"),
    act: async (page) => {
      await page.fill("#rename-to", "README");
      await page.click("#rename");
    },
    byAgat: (t) => agatOn(t, demo(), ["mv", "demo.dsk", "LETTER", "README"]),
    agatStatus: 1,
    said: ["demo.dsk: README: another file of the image has that name"],
  },
  {
    label: "a delete",
    section: "file-section",
    reach: async (page) => {
      await openImages(page, [demo()]);
      await selectEntry(page, "LETTER");
    },
    before: refuseTitle,
    control: (page) => page.locator("#delete"),
    act: (page) => page.click("#delete"),
    byAgat: (t) => agatOn(t, demo(), ["rm", "demo.dsk", "LETTER"]),
    agatStatus: 0,
    said: ["LETTER: deleted"],
  },
  {
    label: "a fault of the page in Lock",
    section: "file-section",
    reach: async (page) => {
      await openImages(page, [demo()]);
      await selectEntry(page, "README");
    },
    before: refuseTitle,
    control: (page) => page.locator("#lock"),
    act: async (page) => {
      await page.evaluate(() => {
        currentImage().image.setLocked = () => {
          throw new Error("no lock today");
        };
      });
      await page.click("#lock");
    },
    said: ["the page failed: no lock today"],
  },
  {
    label: "a fault of the page in a drop, which no section's controls caused",
    section: "images-section",
    reach: (page) => openImages(page, [demo()]),
    before: refusePut,
    control: (page) => page.locator("#open-images"),
    act: async (page) => {
      await page.evaluate(() => {
        state.library.isImageLength = () => {
          throw new Error("no lengths today");
        };
      });
      await dropFiles(page, [{ name: "a.txt", bytes: utf8("Текст.\n") }]);
    },
    said: ["the page failed: no lengths today"],
  },
  {
    label: "a broken file chosen",
    section: "file-section",
    reach: (page) => openImages(page, [brokenLetter()]),
    before: refuseTitle,
    control: (page) => entryRow(page, "LETTER"),
    act: (page) => selectEntry(page, "LETTER"),
    byAgat: (t) => agatOn(t, brokenLetter(), ["get", "broken.dsk", "LETTER", "-o", "out"]),
    agatStatus: 1,
    asAgat: true,
    said: ["broken.dsk: LETTER: a link names track 48 sector 15, past the end of the image"],
  },
  {
    label: "Download all with a broken text",
    section: "catalog-section",
    reach: (page) => openImages(page, [brokenLetter()]),
    before: refuseTitle,
    control: (page) => page.locator("#download-all"),
    act: (page) => download(page, "#download-all"),
    byAgat: (t) => agatOn(t, brokenLetter(), ["get", "--all", "broken.dsk", "-o", "out"]),
    agatStatus: 1,
    asAgat: true,
    said: ["broken.dsk: LETTER: a link names track 48 sector 15, past the end of the image"],
  },
  {
    label: "a new blank image",
    section: "images-section",
    reach: (page) => openImages(page, [demo()]),
    before: refusePut,
    control: (page) => page.locator("#new-image"),
    act: (page) => makeNew(page, ""),
    said: ["new.dsk: a blank volume"],
  },
  {
    label: "a title refused",
    section: "images-section",
    reach: (page) => openImages(page, [demo()]),
    before: refusePut,
    control: (page) => page.locator("#new-image"),
    act: (page) => makeNew(page, LONG_TITLE),
    byAgat: (t) => agatOn(t, demo(), ["new", "--title", LONG_TITLE, "new.dsk"]),
    agatStatus: 2,
    said: [TITLE_REFUSAL],
  },
  {
    label: "an image of no image's length opened",
    section: "images-section",
    reach: (page) => openImages(page, [demo()]),
    before: refusePut,
    control: (page) => page.locator("#open-images"),
    act: (page) => openImages(page, [tooLong()]),
    said: [
      "long.dsk: 143,616 bytes is not the length of an Agat image (143,360 bytes a volume, " +
        "or twice that); it is read as two volumes, and what it shows is most likely no " +
        "catalog at all",
    ],
  },
  {
    label: "an image opened for its length",
    section: "images-section",
    reach: (page) => openImages(page, [demo()]),
    before: refusePut,
    control: (page) => page.locator("#open-images"),
    act: (page) => dropFiles(page, [{ name: "game.img", bytes: demo().bytes }]),
    said: [],
    note: "game.img: opened as an image for its length, whatever its name.",
  },
];

describe("each message beside the controls of its action", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  for (const {
    label,
    section,
    reach,
    before,
    control,
    act,
    byAgat,
    agatStatus,
    asAgat,
    said,
    note,
  } of CASES) {
    it(`${label}: said in #${section}, in a live region, in view, nothing else said`, async (t) => {
      if (byAgat) {
        const run = byAgat(t);
        assert.equal(run.status, agatStatus, `agat's status for ${label}`);
        if (asAgat) assert.deepEqual(diagnostics(run.stderr), said, "the page's words are agat's");
      }
      const { page } = pages.session();
      await reach(page);
      await before(page);
      await control(page).scrollIntoViewIfNeeded();
      await act(page);
      await eventually(() => everythingSaid(page), said, "what the page says after the action");
      for (const text of note ? [...said, note] : said) await assertSaidBeside(page, text, section);
    });
  }
});
