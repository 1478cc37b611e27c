// Debian's chromium driven by playwright-core: one browser per test file, a fresh context
// and page per test, the page opened from file:// unless a test serves it, and every
// request the page makes once loaded recorded, since the page works offline: after load
// nothing may leave it but its own URL.
import assert from "node:assert/strict";
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { basename, dirname, join } from "node:path";
import { after, afterEach, before, beforeEach } from "node:test";
import { pathToFileURL } from "node:url";

import { chromium } from "playwright-core";

import { CHROMIUM, PAGE_FILE } from "./paths.mjs";

export const VIEWPORT = { width: 1280, height: 900 };
// How long a step may wait for the page before it fails; nothing is asserted on time.
const STEP_TIMEOUT_MS = 15000;

export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true });
}

export function pageFileUrl() {
  statSync(PAGE_FILE); // a page not built fails here, with its path
  return pathToFileURL(PAGE_FILE).href;
}

// Every request of `context`; those after markLoaded() must be for `pageUrl` or for a
// blob: URL the page made itself (a download), which never leaves the browser. A request
// the page's own content security policy stops is counted too: the page tried.
async function recordRequests(context, pageUrl) {
  const seen = [];
  let loaded = false;
  const note = (kind) => (request) => seen.push({ kind, url: request.url(), afterLoad: loaded });
  context.on("request", note("request"));
  context.on("requestfailed", note("failed request"));
  await context.exposeBinding("agatTestPolicyViolation", (source, url) =>
    seen.push({ kind: "stopped by the page's policy", url, afterLoad: loaded }),
  );
  await context.addInitScript(() =>
    document.addEventListener("securitypolicyviolation", (event) =>
      window.agatTestPolicyViolation(`${event.blockedURI} (${event.violatedDirective})`),
    ),
  );
  const own = (url) => url.split("#")[0] === pageUrl || /^blob:/.test(url);
  return {
    markLoaded() {
      loaded = true;
    },
    afterLoad() {
      return seen.filter((entry) => entry.afterLoad && !own(entry.url));
    },
    assertNoneAfterLoad() {
      assert.deepEqual(this.afterLoad(), [], "the page made requests after it had loaded");
    },
  };
}

// Opens the page in a new context: { page, requests, dialogs, answerDialogs(ok), close() }.
// A dialog the page opens is answered OK, as a user going on would, or Cancel after
// answerDialogs(false), and its message kept in `dialogs`.
// close() checks that no request left the page after load and that no script error went
// uncaught, then closes.
export async function openPage(browser, options = {}) {
  const url = options.url ?? pageFileUrl();
  const context = await browser.newContext({
    viewport: options.viewport ?? VIEWPORT,
    deviceScaleFactor: options.deviceScaleFactor ?? 1,
    acceptDownloads: true,
  });
  context.setDefaultTimeout(STEP_TIMEOUT_MS);
  const requests = await recordRequests(context, url);
  const page = await context.newPage();
  const scriptErrors = [];
  page.on("pageerror", (error) => scriptErrors.push(error.message));
  const dialogs = [];
  let answerOk = true;
  page.on("dialog", (dialog) => {
    dialogs.push(dialog.message());
    (answerOk ? dialog.accept() : dialog.dismiss()).catch(() => {});
  });
  try {
    await page.goto(url);
    await page.waitForFunction(() => document.body?.dataset.ready === "true");
  } catch (error) {
    await context.close();
    throw error;
  }
  requests.markLoaded();
  return {
    page,
    requests,
    dialogs,
    answerDialogs(ok) {
      answerOk = ok;
    },
    async close() {
      try {
        requests.assertNoneAfterLoad();
        assert.deepEqual(scriptErrors, [], "uncaught script errors in the page");
      } finally {
        await context.close();
      }
    },
  };
}

// Called in a describe(): a browser for its tests and a fresh page for each; session()
// gives the current test's. Options are those of openPage.
export function pagePerTest(options = {}) {
  let browser;
  let session;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });
  beforeEach(async () => {
    session = await openPage(browser, options);
  });
  afterEach(async () => {
    const closing = session;
    session = undefined;
    await closing?.close();
  });
  return {
    session: () => session,
    browser: () => browser,
  };
}

// Serves the page's folder on a random loopback port, recording each request's path:
// { url, paths, close() }. Only the page's own file is there to be had.
export async function servePage() {
  const folder = dirname(PAGE_FILE);
  const paths = [];
  const server = createServer((request, response) => {
    paths.push(request.url);
    const path = new URL(request.url, "http://loopback").pathname;
    const file = path === "/" ? basename(PAGE_FILE) : decodeURIComponent(path.slice(1));
    if (file !== basename(PAGE_FILE)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    createReadStream(join(folder, file)).pipe(response);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/${basename(PAGE_FILE)}`,
    paths,
    close: () => new Promise((done) => server.close(done)),
  };
}
