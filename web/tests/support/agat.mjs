// The real agat as the source of every expected value: it runs in a folder of its own
// where the image and the PC files carry the names the page gives them, so that its
// diagnostics name the same subjects the page's messages do.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { AGAT_BIN, EXAMPLES } from "./paths.mjs";

export function exampleImage(name) {
  return readFileSync(join(EXAMPLES, name));
}

// A fresh folder removed when the test `t` ends.
export function tempFolder(t) {
  const folder = mkdtempSync(join(tmpdir(), "agat-page-test."));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// Writes each of { name: bytes } into `folder`.
export function writeFiles(folder, files) {
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
}

// agat ARGS in `cwd`: { status, stdout, stderr } with the outputs as bytes.
export function agat(args, { cwd } = {}) {
  const run = spawnSync(AGAT_BIN, args, { cwd, maxBuffer: 64 << 20 });
  if (run.error) throw new Error(`cannot run ${AGAT_BIN}: ${run.error.message}`);
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// agat ARGS, which must succeed.
export function agatDone(args, options) {
  const run = agat(args, options);
  assert.equal(run.status, 0, `agat ${args.join(" ")} failed: ${run.stderr}`);
  return run;
}

// The lines of a program's output, without the empty one after the last line end.
export function lines(bytes) {
  const text = bytes.toString("utf8");
  return text === "" ? [] : text.replace(/\n$/, "").split("\n");
}

// agat's diagnostics as the page words them: each line without its "agat: ".
export function diagnostics(stderr) {
  return lines(stderr).map((line) => {
    assert.ok(line.startsWith("agat: "), `a diagnostic without "agat: ": ${line}`);
    return line.slice("agat: ".length);
  });
}

// The image `name` after agat ARGS ran on a copy of `bytes` (agat's arguments name the
// image by `name`; PC files in `files` lie beside it): { image, run }.
export function imageAfterAgat(t, { name, bytes, files = {}, args }) {
  const folder = tempFolder(t);
  writeFiles(folder, { [name]: bytes, ...files });
  const run = agat(args, { cwd: folder });
  return { image: readFileSync(join(folder, name)), run };
}

// The files under `folder` as { "relative/path": bytes }.
export function folderTree(folder) {
  const tree = {};
  for (const entry of readdirSync(folder, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath ?? entry.path, entry.name);
    tree[path.slice(folder.length + 1)] = readFileSync(path);
  }
  return tree;
}

// What `agat get ARGS -o DIR` writes (ARGS naming the image `name`, a copy of `bytes`), as
// a folder tree.
export function filesAgatGets(t, { name, bytes, args }) {
  const folder = tempFolder(t);
  writeFiles(folder, { [name]: bytes });
  agatDone(["get", ...args, "-o", "out"], { cwd: folder });
  return folderTree(join(folder, "out"));
}
