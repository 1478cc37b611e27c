// Reading files: the viewer, each download of a file and "Download all", byte for byte
// what `agat get` writes of the same image.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import {
  agat,
  diagnostics,
  imageAfterAgat,
  exampleImage,
  filesAgatGets,
  folderTree,
  tempFolder,
  writeFiles,
} from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { assertSameBytes } from "./support/bytes.mjs";
import { withEntryName, withFileType } from "./support/image_edits.mjs";
import { demo, demoWithSplitText } from "./support/images.mjs";
import {
  download,
  eventually,
  messages,
  openImages,
  selectEntry,
  viewer,
} from "./support/page.mjs";
import { browserMissing, pythonMissing } from "./support/paths.mjs";
import { listing } from "./support/screen.mjs";
import { zipMembers } from "./support/zip.mjs";

// The demo's texts, as its catalog names them.
const DEMO_TEXTS = ["README", "LETTER", "ДHEBHИK", "CTИXИ", "JOURNAL.LOG", "MУЗЫKA", "ЧACЫ"];

const DOWNLOADS = [
  { button: "#download-utf8", label: "UTF-8", getArgs: [] },
  {
    button: "#download-cp866",
    label: "code page 866 (CR LF)",
    getArgs: ["--encoding", "cp866", "--crlf"],
  },
];

// The one file `agat get` writes for ARGS: { name, bytes }.
function fileAgatGets(t, image, args) {
  const tree = filesAgatGets(t, { ...image, args: [image.name, ...args] });
  const names = Object.keys(tree);
  assert.equal(names.length, 1, `agat get wrote ${names.join(", ")}`);
  return { name: names[0], bytes: tree[names[0]] };
}

async function assertDownload(page, button, expected, what) {
  const got = await download(page, button);
  assert.equal(got.name, expected.name, `${what}: the download's name`);
  assertSameBytes(got.bytes, expected.bytes, what);
}

describe("reading files", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("the demo's texts are those its catalog lists", async (t) => {
    const texts = listing(t, demo()).entries.filter((entry) => entry.type === "T");
    assert.deepEqual(
      texts.map((entry) => entry.name),
      DEMO_TEXTS,
    );
  });

  for (const name of DEMO_TEXTS) {
    it(`${name}: the viewer shows agat get's text; each text download is agat get's file`, async (t) => {
      const { page } = pages.session();
      await openImages(page, [demo()]);
      await selectEntry(page, name);
      const utf8 = fileAgatGets(t, demo(), [name]);
      await eventually(() => viewer(page), { name, text: utf8.bytes.toString("utf8") });
      for (const { button, label, getArgs } of DOWNLOADS) {
        await assertDownload(page, button, fileAgatGets(t, demo(), [name, ...getArgs]), label);
      }
      assert.ok(await page.locator("#download-raw").isHidden(), "no stored bytes for a text");
    });
  }

  it("a split text reads joined from either part's row, as agat get writes it", async (t) => {
    const { page } = pages.session();
    const image = demoWithSplitText(t);
    await openImages(page, [image]);
    const parts = page.locator('#catalog [role="option"]', { hasText: "LONG.TXT" });
    const files = await parts.evaluateAll((rows) => rows.map((row) => row.dataset.file));
    assert.equal(files.length, 2, "a row for each part");
    assert.equal(files[0], files[1], "both parts' rows name the same file");
    await selectEntry(page, "LONG.TXT0");
    const utf8 = fileAgatGets(t, image, ["LONG.TXT"]);
    await eventually(async () => (await viewer(page)).text, utf8.bytes.toString("utf8"));
    await assertDownload(page, "#download-utf8", utf8, "UTF-8 from part 0");
    await selectEntry(page, "LONG.TXT1");
    const cp866 = fileAgatGets(t, image, ["LONG.TXT", "--encoding", "cp866", "--crlf"]);
    await assertDownload(page, "#download-cp866", cp866, "code page 866 from part 1");
  });

  it("a file that is no text downloads its stored bytes, as agat get --raw writes them", async (t) => {
    const { page } = pages.session();
    // LETTER, the demo's second entry, made a binary file (type B, 0x04).
    const image = { name: "binary.dsk", bytes: withFileType(exampleImage("demo.dsk"), 1, 0x04) };
    const entry = listing(t, image).entries[1];
    assert.deepEqual([entry.name, entry.type], ["LETTER", "B"]);
    const raw = fileAgatGets(t, image, ["LETTER", "--raw"]);
    assert.ok(raw.bytes.length > 0, "the file has stored bytes");
    await openImages(page, [image]);
    await selectEntry(page, "LETTER");
    await eventually(() => page.locator("#download-raw").isVisible(), true);
    await assertDownload(page, "#download-raw", raw, "stored bytes");
  });

  const archives = [
    { name: "demo.dsk", archive: "demo.zip", secondVolume: false },
    { name: "two_volumes.dsk", archive: "two_volumes.zip", secondVolume: true },
  ];
  for (const { name, archive, secondVolume } of archives) {
    it(
      `Download all of ${name}: ${archive} holds agat get --all's tree`,
      { skip: pythonMissing() },
      async (t) => {
        const { page } = pages.session();
        const image = { name, bytes: exampleImage(name) };
        const tree = filesAgatGets(t, { ...image, args: ["--all", name] });
        const inPart2 = Object.keys(tree).some((path) => path.startsWith("part2/"));
        assert.equal(inPart2, secondVolume, `volume 2's texts in part2/: ${Object.keys(tree)}`);
        await openImages(page, [image]);
        const got = await download(page, "#download-all");
        assert.equal(got.name, archive);
        const members = zipMembers(t, got.bytes);
        assert.deepEqual(Object.keys(members).sort(), Object.keys(tree).sort());
        for (const [path, bytes] of Object.entries(tree))
          assertSameBytes(members[path], bytes, path);
      },
    );
  }

  it(
    "Download all of a name whose parts come in unequal numbers: each entry in the archive, as agat get --all writes them, said without agat's options",
    { skip: pythonMissing() },
    async (t) => {
      const { page } = pages.session();
      // LETTER, the demo's second entry, renamed LONG.TXT0: part 0 twice, part 1 once.
      const split = demoWithSplitText(t);
      const image = { name: "unequal.dsk", bytes: withEntryName(split.bytes, 1, "LONG.TXT0") };
      const folder = tempFolder(t);
      writeFiles(folder, { [image.name]: image.bytes });
      const run = agat(["get", "--all", image.name, "-o", "out"], { cwd: folder });
      assert.equal(run.status, 1, "agat get --all says the name makes no text");
      assert.match(diagnostics(run.stderr).join("\n"), /LONG\.TXT: its parts come in unequal numbers/);
      const tree = folderTree(`${folder}/out`);
      assert.ok("LONG.TXT0~2" in tree && "LONG.TXT1" in tree, `agat's tree: ${Object.keys(tree)}`);

      await openImages(page, [image]);
      const got = await download(page, "#download-all");
      assert.equal(got.name, "unequal.zip");
      const members = zipMembers(t, got.bytes);
      assert.deepEqual(Object.keys(members).sort(), Object.keys(tree).sort());
      for (const [path, bytes] of Object.entries(tree)) assertSameBytes(members[path], bytes, path);
      assert.deepEqual(await messages(page), [
        "unequal.dsk: LONG.TXT: its parts come in unequal numbers, so each of its 3 entries is in the archive as a file of its own",
      ]);
    },
  );
});

// A window narrower than a text's lines: the viewer keeps each line whole and scrolls
// sideways itself, and the page around it does not.
describe("the viewer in a narrow window", { skip: browserMissing() }, () => {
  const pages = pagePerTest({ viewport: { width: 420, height: 700 } });

  it("a text of 60 columns shows one row for each of its lines", async (t) => {
    const { page } = pages.session();
    const wide = [
      "Первая строка: шестьдесят знаков, ни одного переноса в ней..",
      "012345678901234567890123456789012345678901234567890123456789",
      "A third line, as long as the two before it: sixty columns!!!",
    ];
    for (const line of wide) assert.equal([...line].length, 60, line);
    const { image, run } = imageAfterAgat(t, {
      ...demo(),
      files: { "WIDE.TXT": wide.map((line) => `${line}\n`).join("") },
      args: ["put", "demo.dsk", "WIDE.TXT"],
    });
    assert.equal(run.status, 0, `agat put: ${run.stderr}`);
    await openImages(page, [{ name: "wide.dsk", bytes: image }]);
    await selectEntry(page, "WIDE.TXT0");
    await eventually(async () => (await viewer(page)).text.split("\n").length, 4, "the text shown");
    const shown = await page.evaluate(() => {
      const pre = document.getElementById("viewer-text");
      const range = document.createRange();
      range.selectNodeContents(pre);
      const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
      return {
        rows: tops.size,
        scrollsSideways: pre.scrollWidth > pre.clientWidth,
        pageWider: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      };
    });
    assert.deepEqual(shown, { rows: 3, scrollsSideways: true, pageWider: false });
  });
});
