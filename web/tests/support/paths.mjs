// Where the tests find what they check: the built page, the real agat, the demo images and
// the README's pictures. `make web-test` passes the first three by environment; run by
// hand from a tree built with `make build web`, the defaults find the same files.
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const SOURCE_ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

export const PAGE_FILE = process.env.AGAT_PAGE ?? join(SOURCE_ROOT, "build-web/index.html");
export const AGAT_BIN = process.env.AGAT_BIN ?? join(SOURCE_ROOT, "build/bin/agat");
export const EXAMPLES = process.env.AGAT_EXAMPLES ?? join(SOURCE_ROOT, "build/examples");
export const DOCS = join(SOURCE_ROOT, "docs");
export const CHROMIUM = process.env.AGAT_CHROMIUM ?? "/usr/bin/chromium";
export const PYTHON = "/usr/bin/python3";

// Why the browser tests cannot run here, or false when they can (a skip option's value). A missing browser is a
// facility the machine lacks (skipped, with the reason); a missing page or agat is a build
// not made (`make web-test` makes both), which the first test that needs them reports.
export function browserMissing() {
  return existsSync(CHROMIUM) ? false : `no chromium at ${CHROMIUM} (apt-get install chromium)`;
}

export function pythonMissing() {
  return existsSync(PYTHON) ? false : `no python3 at ${PYTHON} to read ZIP archives`;
}
