// The page for someone without a mouse, with a screen reader or with large text: the
// catalog by keyboard alone, a name for every control, and no sideways scrolling at 200%.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { filesAgatGets } from "./support/agat.mjs";
import { pagePerTest } from "./support/browser.mjs";
import { withFileType } from "./support/image_edits.mjs";
import { demo, twoVolumes } from "./support/images.mjs";
import {
  currentImage,
  eventually,
  messages,
  openImages,
  putTexts,
  selectEntry,
  statusLine,
  viewer,
} from "./support/page.mjs";
import { browserMissing } from "./support/paths.mjs";
import { listing } from "./support/screen.mjs";

const REFUSED = { name: "TAB.TXT", bytes: Buffer.from("a\tb\n") };
const binary = () => ({ name: "binary.dsk", bytes: withFileType(demo().bytes, 1, 0x04) });

// The states of the page that show different controls.
const STATES = [
  {
    label: "a text selected",
    reach: async (page) => {
      await openImages(page, [demo()]);
      await selectEntry(page, "LETTER");
    },
  },
  {
    label: "a file that is no text selected",
    reach: async (page) => {
      await openImages(page, [binary()]);
      await selectEntry(page, "LETTER");
    },
  },
  {
    label: "a text refused for characters the Agat lacks",
    reach: async (page) => {
      await openImages(page, [demo()]);
      await putTexts(page, [REFUSED]);
      await eventually(async () => (await messages(page)).length > 0, true);
    },
  },
  {
    label: "an image of two volumes",
    reach: (page) => openImages(page, [twoVolumes()]),
  },
];

// The names the controls are known by, where that state shows them.
const CONTROL_NAMES = {
  "#catalog": "Catalog",
  "#download-utf8": "Download as UTF-8",
  "#download-cp866": "Download as code page 866 (CR LF)",
  "#download-raw": "Download stored bytes",
  "#download-all": "Download all",
  "#download-image": "Download image",
  "#put-files": "Add PC texts",
  "#store-with-substitutes": "Store with substitutes",
  "#new-image": "New blank image",
};

// Chromium's accessibility tree for each button, input, select and listbox shown:
// [{ selector, name }], hidden ones (which the tree ignores) left out.
async function accessibleControls(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    await cdp.send("DOM.enable");
    await cdp.send("Accessibility.enable");
    const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
    const { nodeIds } = await cdp.send("DOM.querySelectorAll", {
      nodeId: root.nodeId,
      selector: 'button, input, select, textarea, [role="listbox"]',
    });
    const controls = [];
    for (const nodeId of nodeIds) {
      const { nodes } = await cdp.send("Accessibility.getPartialAXTree", {
        nodeId,
        fetchRelatives: false,
      });
      const node = nodes.find((candidate) => candidate.backendDOMNodeId !== undefined) ?? nodes[0];
      if (!node || node.ignored) continue;
      const { outerHTML } = await cdp.send("DOM.getOuterHTML", { nodeId });
      const id = outerHTML.match(/\sid="([^"]+)"/)?.[1];
      controls.push({
        selector: id ? `#${id}` : outerHTML.slice(0, 100),
        name: (node.name?.value ?? "").trim(),
      });
    }
    return controls;
  } finally {
    await cdp.detach();
  }
}

describe("keyboard and screen readers", { skip: browserMissing() }, () => {
  const pages = pagePerTest();

  it("Tab reaches the catalog; arrows, Home and End move the selection; Enter opens the text", async (t) => {
    const { page } = pages.session();
    const entries = listing(t, demo()).entries;
    await openImages(page, [demo()]);
    await page.evaluate(() => document.activeElement?.blur());
    const focused = () => page.evaluate(() => document.activeElement?.id ?? "");
    for (let presses = 0; presses < 60 && (await focused()) !== "catalog"; ++presses) {
      await page.keyboard.press("Tab");
    }
    assert.equal(await focused(), "catalog", "Tab reaches the catalog");
    const catalog = page.locator("#catalog");
    const moves = [
      ["Home", 0],
      ["ArrowDown", 1],
      ["ArrowDown", 2],
      ["ArrowUp", 1],
      ["End", entries.length - 1],
      ["Home", 0],
      ["ArrowDown", 1],
    ];
    for (const [key, index] of moves) {
      await page.keyboard.press(key);
      await eventually(() => catalog.getAttribute("aria-activedescendant"), `entry-${index}`, key);
      const option = page.locator(`#entry-${index}`);
      assert.equal(
        await option.getAttribute("aria-selected"),
        "true",
        `${key}: entry ${index} is selected`,
      );
      assert.ok((await option.textContent()).trimEnd().endsWith(entries[index].name.trimEnd()));
    }
    assert.equal(
      await page.locator('#catalog [aria-selected="true"]').count(),
      1,
      "one entry selected",
    );
    await page.keyboard.press("Enter");
    const letter = filesAgatGets(t, { ...demo(), args: ["demo.dsk", "LETTER"] }).LETTER;
    await eventually(() => viewer(page), { name: "LETTER", text: letter.toString("utf8") });
  });

  for (const key of ["Enter", "Space"]) {
    it(`${key} on an image's tab makes it current and keeps the focus on it`, async () => {
      const { page } = pages.session();
      await openImages(page, [demo(), twoVolumes()]);
      await page.focus('#image-list button:has-text("demo.dsk")');
      await page.keyboard.press(key);
      await eventually(() => currentImage(page), "demo.dsk", "demo.dsk is current");
      assert.deepEqual(
        await page.evaluate(() => [
          document.activeElement?.className,
          document.activeElement?.textContent,
        ]),
        ["image-tab", "demo.dsk"],
        "the focus is on the tab pressed",
      );
    });
  }

  // The entry selected and focused after each delete: the one after the deleted one, or
  // the one before when the deleted one was the last.
  for (const { label, entry, next } of [
    { label: "an entry in the middle", entry: "LETTER", next: "ДHEBHИK" },
    { label: "the last entry", entry: "ЧACЫ", next: "TECT ПAMЯTИ" },
  ]) {
    it(`after deleting ${label}, the focus is on the catalog at the entry next in line`, async () => {
      const { page } = pages.session();
      await openImages(page, [demo()]);
      await selectEntry(page, entry);
      await page.setChecked("#delete-force", true);
      await page.focus("#delete");
      await page.keyboard.press("Enter");
      await eventually(() => statusLine(page), `${entry}: deleted`);
      assert.equal(
        await page.evaluate(() => document.activeElement?.id),
        "catalog",
        "the focus is on the catalog",
      );
      const selected = page.locator('#catalog [aria-selected="true"]');
      assert.equal(await selected.count(), 1, "one entry selected");
      assert.equal((await selected.textContent()).trimEnd().split(/ {3}/).at(-1), next);
      assert.equal(
        await page.locator("#catalog").getAttribute("aria-activedescendant"),
        await selected.getAttribute("id"),
        "the selected entry is the one a screen reader is told of",
      );
    });
  }

  it("the catalog is a focusable listbox named Catalog; messages are announced", async () => {
    const { page } = pages.session();
    await openImages(page, [demo()]);
    const attributes = (selector, names) =>
      page.locator(selector).evaluate((e, n) => n.map((name) => e.getAttribute(name)), names);
    assert.deepEqual(await attributes("#catalog", ["role", "tabindex", "aria-label"]), [
      "listbox",
      "0",
      "Catalog",
    ]);
    const regions = await page.locator(".messages").all();
    assert.ok(regions.length > 0, "the page has regions for its messages");
    for (const region of regions) {
      assert.match((await region.getAttribute("aria-live")) ?? "", /^(polite|assertive)$/);
    }
  });

  for (const { label, reach } of STATES) {
    it(`with ${label}, every control shown has a name`, async () => {
      const { page } = pages.session();
      await reach(page);
      const controls = await accessibleControls(page);
      assert.ok(controls.length >= 5, `controls found: ${JSON.stringify(controls)}`);
      assert.deepEqual(
        controls.filter((control) => control.name === ""),
        [],
        "controls without a name",
      );
      const shownNames = Object.fromEntries(controls.map(({ selector, name }) => [selector, name]));
      for (const [selector, name] of Object.entries(CONTROL_NAMES)) {
        if (selector in shownNames) assert.equal(shownNames[selector], name, selector);
      }
    });
  }

  it("the buttons for a file that is no text and for substitutes show when they apply", async () => {
    const { page } = pages.session();
    await openImages(page, [binary()]);
    await selectEntry(page, "LETTER");
    await eventually(() => page.locator("#download-raw").isVisible(), true, "stored bytes");
    await openImages(page, [demo()]);
    await putTexts(page, [REFUSED]);
    await eventually(
      () => page.locator("#store-with-substitutes").isVisible(),
      true,
      "substitutes",
    );
  });
});

// What sticks out of the window's width, for the message of a failure.
function overflowing(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    return [...document.querySelectorAll("body *")]
      .filter((element) => element.getBoundingClientRect().right > width + 0.5)
      .slice(0, 8)
      .map((element) => `${element.tagName.toLowerCase()}#${element.id}.${element.className}`);
  });
}

// A 1280-pixel-wide window at 200%: 640 CSS pixels, each two device pixels.
describe("at 200% zoom", { skip: browserMissing() }, () => {
  const pages = pagePerTest({ viewport: { width: 640, height: 450 }, deviceScaleFactor: 2 });

  const ZOOM_STATES = [
    ...STATES,
    {
      label: "the demo's longest text in the viewer",
      reach: async (page) => {
        await openImages(page, [demo()]);
        await selectEntry(page, "JOURNAL.LOG");
      },
    },
  ];
  for (const { label, reach } of ZOOM_STATES) {
    it(`with ${label}, nothing scrolls sideways`, async () => {
      const { page } = pages.session();
      await reach(page);
      const widths = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        client: document.documentElement.clientWidth,
      }));
      assert.ok(
        widths.scroll <= widths.client,
        `${JSON.stringify(widths)}: ${await overflowing(page)}`,
      );
    });
  }
});
