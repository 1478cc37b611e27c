// The page's controls and what it shows, by the ids and roles it promises: opening images,
// the catalog screen, the viewer, messages, the check list, downloads and the write
// controls. Reads are polled until they settle on the value a test expects, since the
// page draws after its calls return; a read that never gets there fails with the last.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { isDeepStrictEqual } from "node:util";

import { FREE_LABEL } from "./screen.mjs";

const SETTLE_TIMEOUT_MS = 10000;
const POLL_MS = 50;

// Polls read() until it gives `expected`, then asserts on the last value read.
export async function eventually(read, expected, message) {
  const deadline = Date.now() + SETTLE_TIMEOUT_MS;
  let actual = await read();
  while (!isDeepStrictEqual(actual, expected) && Date.now() < deadline) {
    await new Promise((done) => setTimeout(done, POLL_MS));
    actual = await read();
  }
  assert.deepStrictEqual(actual, expected, message);
}

const asFile = ({ name, bytes }) => ({
  name,
  mimeType: "application/octet-stream",
  buffer: Buffer.from(bytes),
});

export async function currentImage(page) {
  const tab = page.locator('#image-list button.image-tab[aria-pressed="true"]');
  return (await tab.count()) === 1 ? tab.textContent() : null;
}

export function imageTabs(page) {
  return page.locator("#image-list button.image-tab").allTextContents();
}

// Opens images [{ name, bytes }] through the file input; returns once the last is the
// current one, its tab labelled `current`.
export async function openImages(page, files, current = files.at(-1).name) {
  await page.setInputFiles("#open-images", files.map(asFile));
  await eventually(() => currentImage(page), current, "the image opened is current");
}

// Drops files [{ name, bytes }] on the element in the middle of the window, as a user
// drags them from a file manager.
export async function dropFiles(page, files) {
  const encoded = files.map(({ name, bytes }) => ({
    name,
    base64: Buffer.from(bytes).toString("base64"),
  }));
  await page.evaluate((dropped) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of dropped) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name));
    }
    const target = document.elementFromPoint(innerWidth / 2, innerHeight / 2) ?? document.body;
    for (const type of ["dragenter", "dragover", "drop"]) {
      target.dispatchEvent(
        new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }),
      );
    }
  }, encoded);
}

// The catalog's rows as text, without the blanks that end a row.
export async function allCatalogRows(page) {
  const rows = await page.locator("#catalog .screen-row").allTextContents();
  return rows.map((row) => row.trimEnd());
}

// The rows from the heading to the free count, the screen's last line (what a test of
// something else compares; the one test of the screen's rows takes them all).
export async function catalogRows(page) {
  const rows = await allCatalogRows(page);
  const free = rows.findIndex((row) => row.startsWith(FREE_LABEL));
  return free < 0 ? rows : rows.slice(0, free + 1);
}

// Each row of the catalog as its spans: { text, attribute, color, background } with the
// colours as the browser computes them, "#rrggbb".
export function catalogSpans(page) {
  return page.evaluate(() => {
    const hex = (colour) => {
      const parts = colour.match(/\d+(\.\d+)?/g)?.map(Number) ?? [];
      if (parts.length === 4 && parts[3] === 0) return "transparent";
      return (
        "#" +
        parts
          .slice(0, 3)
          .map((n) => n.toString(16).padStart(2, "0"))
          .join("")
      );
    };
    return [...document.querySelectorAll("#catalog .screen-row")].map((row) =>
      [...row.querySelectorAll("span")].map((span) => ({
        text: span.textContent,
        attribute: span.dataset.attribute,
        color: hex(getComputedStyle(span).color),
        background: hex(getComputedStyle(span).backgroundColor),
      })),
    );
  });
}

// What refused or failed, one line each: every area's messages, in the page's order (one
// action speaks at a time, so they are that action's).
export function messages(page) {
  return page.locator(".messages li").allTextContents();
}

// What was done, the line below the messages of the area that did it.
export async function statusLine(page) {
  return (await page.locator(".messages .done").allTextContents()).join("");
}

// Every message and every line of what was done that the page shows, in its order.
export async function everythingSaid(page) {
  const done = await statusLine(page);
  return [...(await messages(page)), ...(done === "" ? [] : [done])];
}

export function checkFindings(page) {
  return page.locator("#check-findings li").allTextContents();
}

export async function viewer(page) {
  return {
    name: await page.locator("#viewer-name").textContent(),
    text: await page.locator("#viewer-text").textContent(),
  };
}

function escapeRegExp(text) {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

// The catalog row of the entry shown as `name`.
export function entryRow(page, name) {
  const shown = name.trimEnd();
  return page
    .locator('#catalog [role="option"]')
    .filter({ hasText: new RegExp(`\\d{3}   ${escapeRegExp(shown)}\\s*$`) });
}

// Clicks the entry `name` (as the catalog shows it): selects and opens it.
export async function selectEntry(page, name) {
  const row = entryRow(page, name);
  await row.click();
  await eventually(() => row.getAttribute("aria-selected"), "true", `${name} is selected`);
}

// Clicks `selector` and takes the download it starts: { name, bytes }.
export async function download(page, selector) {
  const [started] = await Promise.all([page.waitForEvent("download"), page.click(selector)]);
  const failure = await started.failure();
  assert.equal(failure, null, `the download of ${selector} failed`);
  return { name: started.suggestedFilename(), bytes: await readFile(await started.path()) };
}

// What the page shows that a change alters: the catalog, the messages, the findings.
async function shown(page) {
  return JSON.stringify([await catalogRows(page), await messages(page), await checkFindings(page)]);
}

// Runs `action` (which changes the image or is refused) and waits until the page shows
// its outcome.
export async function afterChange(page, action) {
  const before = await shown(page);
  await action();
  const deadline = Date.now() + SETTLE_TIMEOUT_MS;
  while ((await shown(page)) === before) {
    assert.ok(Date.now() < deadline, "the page showed nothing new after the change");
    await new Promise((done) => setTimeout(done, POLL_MS));
  }
}

// Puts PC texts [{ name, bytes }] through "Add PC texts" with agat put's choices.
export async function putTexts(page, files, choices = {}) {
  await page.selectOption("#put-encoding", choices.encoding ?? "detect");
  await page.setChecked("#put-lossy", choices.lossy ?? false);
  await page.setChecked("#put-replace", choices.replace ?? false);
  await page.fill("#put-as", choices.storeAs ?? "");
  await afterChange(page, () => page.setInputFiles("#put-files", files.map(asFile)));
}
