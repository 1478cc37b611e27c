// A ZIP archive read by Python's zipfile, a reader the page's own code has no part in:
// it checks every member's CRC and takes a name as UTF-8 only when the archive says so,
// as unzip tools do.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { tempFolder } from "./agat.mjs";
import { PYTHON } from "./paths.mjs";

const READ_ARCHIVE = `
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    damaged = archive.testzip()
    if damaged:
        sys.exit("a bad CRC in " + damaged)
    print(json.dumps({member.filename: base64.b64encode(archive.read(member)).decode()
                      for member in archive.infolist() if not member.is_dir()}))
`;

// The files of the archive `bytes` as { "path": bytes }.
export function zipMembers(t, bytes) {
  const path = join(tempFolder(t), "archive.zip");
  writeFileSync(path, bytes);
  const run = spawnSync(PYTHON, ["-c", READ_ARCHIVE, path], { encoding: "utf8" });
  assert.equal(run.status, 0, `python3 cannot read the archive: ${run.stderr}`);
  const members = JSON.parse(run.stdout);
  return Object.fromEntries(
    Object.entries(members).map(([name, data]) => [name, Buffer.from(data, "base64")]),
  );
}
