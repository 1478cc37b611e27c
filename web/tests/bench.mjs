// How long the page takes for its two heaviest jobs, measured inside Debian's chromium with
// performance.now() around the page's own calls (window.agatPage); figures are printed,
// never judged:
//   opening a 140 KB image until its catalog is drawn, the demo image RUNS times, then the
//   demo with one track/sector list linked past the end of the image;
//   putting a text that fills a blank volume, as large as agat put still stores there;
//   the module's memory after 50 images of 20 MB each are opened and closed in turn.
//
//   node web/tests/bench.mjs [RUNS]
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { agat, agatDone, exampleImage, writeFiles } from "./support/agat.mjs";
import { launchBrowser, openPage } from "./support/browser.mjs";
import { brokenLetter } from "./support/images.mjs";
import { catalogRows } from "./support/page.mjs";

const OPEN_RUNS = Number(process.argv[2] ?? 20);
const PUT_RUNS = 5;
const CLOSED_IMAGES = 50;
const CLOSED_IMAGE_BYTES = 20 << 20;
const LINE = "Строка полного тома: the quick brown fox jumps over the lazy dog.\n";

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function describeTimes(times) {
  const ms = (value) => `${value.toFixed(1)} ms`;
  return `median ${ms(median(times))}, fastest ${ms(Math.min(...times))}, slowest ${ms(Math.max(...times))} of ${times.length} runs`;
}

// A blank image and the longest text of LINEs that agat put stores on it, found by halving.
function fullVolumeText(folder) {
  agatDone(["new", "blank.dsk"], { cwd: folder });
  const blank = readFileSync(join(folder, "blank.dsk"));
  const stores = (lines) => {
    writeFiles(folder, { "probe.dsk": blank, "FULL.TXT": LINE.repeat(lines) });
    return agat(["put", "probe.dsk", "FULL.TXT"], { cwd: folder }).status === 0;
  };
  let fits = 1;
  let tooMany = 2;
  while (stores(tooMany)) tooMany *= 2;
  while (tooMany - fits > 1) {
    const middle = Math.floor((fits + tooMany) / 2);
    if (stores(middle)) fits = middle;
    else tooMany = middle;
  }
  return { blank, text: Buffer.from(LINE.repeat(fits)) };
}

// Runs `job` in the page on each of `images` in turn, timing each with performance.now():
// "open" opens it, "put" opens it untimed and puts `text` onto it.
function timeInPage(page, job, images, text) {
  return page.evaluate(
    async ({ job, images, text }) => {
      const decode = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const times = [];
      const outcomes = [];
      for (const [index, image] of images.entries()) {
        const name = `bench-${index}.dsk`;
        const bytes = decode(image);
        if (job === "open") {
          const start = performance.now();
          await window.agatPage.openImage(name, bytes);
          void document.getElementById("catalog").offsetHeight; // the catalog laid out
          times.push(performance.now() - start);
        } else {
          await window.agatPage.openImage(name, bytes);
          const textBytes = decode(text);
          const start = performance.now();
          outcomes.push(await window.agatPage.putText("FULL.TXT", textBytes));
          void document.getElementById("catalog").offsetHeight;
          times.push(performance.now() - start);
        }
      }
      return { times, outcomes };
    },
    { job, images, text },
  );
}

// Opens and closes CLOSED_IMAGES images of CLOSED_IMAGE_BYTES, each through its tab's close
// button, and gives the module's memory before, after the first and after the last.
function memoryAfterClosing(page) {
  return page.evaluate(
    async ({ count, size }) => {
      const use = () => window.agatPage.memoryUse();
      const before = use();
      let first;
      for (let index = 0; index < count; ++index) {
        await window.agatPage.openImage(`large-${index}.dsk`, new Uint8Array(size).fill(index));
        document.querySelector("#image-list .close-tab").click();
        first ??= use();
      }
      return { before, first, last: use() };
    },
    { count: CLOSED_IMAGES, size: CLOSED_IMAGE_BYTES },
  );
}

function describeMemory({ heapInUse, memoryBytes }) {
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  const mb = (bytes) => `${(bytes / (1 << 20)).toFixed(1)} MB`;
  return `heap in use ${kb(heapInUse)}, memory ${mb(memoryBytes)}`;
}

async function main() {
  const folder = mkdtempSync(join(tmpdir(), "agat-page-bench."));
  const browser = await launchBrowser();
  try {
    const session = await openPage(browser);
    const { page } = session;
    const demo = exampleImage("demo.dsk").toString("base64");
    const opened = await timeInPage(page, "open", Array(OPEN_RUNS).fill(demo));
    console.log(
      `open demo.dsk (${exampleImage("demo.dsk").length} bytes) until its catalog is drawn: ${describeTimes(opened.times)}`,
    );

    const broken = brokenLetter().bytes.toString("base64");
    const damaged = await timeInPage(page, "open", Array(OPEN_RUNS).fill(broken));
    console.log(
      `open demo.dsk with one list linked past the end until its catalog is drawn: ${describeTimes(damaged.times)}`,
    );

    const { blank, text } = fullVolumeText(folder);
    const put = await timeInPage(
      page,
      "put",
      Array(PUT_RUNS).fill(blank.toString("base64")),
      text.toString("base64"),
    );
    console.log(
      `put a ${text.length}-byte text filling a blank volume until the page has finished: ${describeTimes(put.times)}`,
    );
    const rows = await catalogRows(page);
    console.log(
      `the last put's messages: ${JSON.stringify(put.outcomes.at(-1))}; its catalog ends "${rows.at(-1).trim()}"`,
    );
    await session.close();

    const fresh = await openPage(browser);
    const memory = await memoryAfterClosing(fresh.page);
    console.log(`module memory before opening ${CLOSED_IMAGES} images of ${CLOSED_IMAGE_BYTES >> 20} MB: ${describeMemory(memory.before)}`);
    console.log(`  after opening and closing the first: ${describeMemory(memory.first)}`);
    console.log(`  after opening and closing all ${CLOSED_IMAGES}: ${describeMemory(memory.last)}`);
    await fresh.close();
  } finally {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
