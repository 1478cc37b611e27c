// Whole-file comparison with the first difference shown, in an image by track and sector.
import assert from "node:assert/strict";

const SECTOR_SIZE = 256;
const SECTORS_PER_TRACK = 16;
const WINDOW = 16;

function hexAround(bytes, offset) {
  const start = offset - (offset % WINDOW);
  return [...bytes.subarray(start, start + WINDOW)]
    .map((b) => b.toString(16).padStart(2, "0"))
    .join(" ");
}

function placeOf(offset, isImage) {
  if (!isImage) return `offset ${offset}`;
  const sector = Math.floor(offset / SECTOR_SIZE);
  const track = Math.floor(sector / SECTORS_PER_TRACK);
  return `offset ${offset} (track ${track}, sector ${sector % SECTORS_PER_TRACK}, byte ${offset % SECTOR_SIZE})`;
}

// Asserts that `actual` holds exactly the bytes of `expected`.
export function assertSameBytes(actual, expected, what, { isImage = false } = {}) {
  const a = Buffer.from(actual);
  const e = Buffer.from(expected);
  if (a.equals(e)) return;
  let offset = 0;
  while (offset < a.length && offset < e.length && a[offset] === e[offset]) ++offset;
  assert.fail(
    `${what}: ${a.length} bytes where ${e.length} were expected; the first difference at ` +
      `${placeOf(offset, isImage)}\n  page: ${hexAround(a, offset)}\n  agat: ${hexAround(e, offset)}`,
  );
}

export function assertSameImage(actual, expected, what) {
  assertSameBytes(actual, expected, what, { isImage: true });
}
