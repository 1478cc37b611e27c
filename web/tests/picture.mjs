// The README's picture of the page: the two demo images open, demo.dsk's tab chosen and
// LETTER in the viewer, in a 1280x900 window of Debian's chromium.
//
//   node web/tests/picture.mjs OUT.png    writes the picture
//   node web/tests/picture.mjs --check    makes it in a temporary folder and checks only
//                                         that it is a PNG of that size: a new chromium
//                                         draws other pixels, so no bytes are compared
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { VIEWPORT, launchBrowser, openPage } from "./support/browser.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import { openImages, selectEntry } from "./support/page.mjs";

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

async function takePicture(path) {
  const browser = await launchBrowser();
  try {
    const session = await openPage(browser, { viewport: VIEWPORT });
    try {
      await openImages(session.page, [twoVolumes(), demo()]);
      await selectEntry(session.page, "LETTER");
      await session.page.locator("#viewer-name", { hasText: "LETTER" }).waitFor();
      await session.page.screenshot({ path });
    } finally {
      await session.close();
    }
  } finally {
    await browser.close();
  }
}

// Why `bytes` are not a PNG of the window's size, or null.
function problemOf(bytes) {
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(PNG_SIGNATURE)) return "not a PNG";
  if (bytes.toString("latin1", 12, 16) !== "IHDR") return "a PNG without its header first";
  const width = bytes.readUInt32BE(16);
  const height = bytes.readUInt32BE(20);
  if (width !== VIEWPORT.width || height !== VIEWPORT.height) {
    return `${width}x${height}, not ${VIEWPORT.width}x${VIEWPORT.height}`;
  }
  return null;
}

async function main(argv) {
  if (argv.length !== 1) {
    console.error("usage: node web/tests/picture.mjs OUT.png | --check");
    return 2;
  }
  if (argv[0] !== "--check") {
    await takePicture(argv[0]);
    console.log(`wrote ${argv[0]}`);
    return 0;
  }
  const folder = mkdtempSync(join(tmpdir(), "agat-page-picture."));
  try {
    const path = join(folder, "web-page.png");
    await takePicture(path);
    const problem = problemOf(readFileSync(path));
    if (problem) {
      console.error(`picture.mjs: the page's picture is ${problem}`);
      return 1;
    }
    console.log(`picture.mjs: the page's picture is a ${VIEWPORT.width}x${VIEWPORT.height} PNG`);
    return 0;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

process.exitCode = await main(process.argv.slice(2));
