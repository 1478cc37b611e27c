"use strict";
// A ZIP archive of files stored as they are (method 0, no compression): texts of a 140 KB
// volume gain little from deflating, and storing keeps this a few dozen lines. Names are
// UTF-8, which general-purpose flag bit 11 declares.

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The MS-DOS date and time fields of a moment.
function dosTime(date) {
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

const UTF8_NAMES = 0x0800;
const LOCAL_HEADER = 0x04034b50;
const CENTRAL_HEADER = 0x02014b50;
const END_OF_CENTRAL_DIRECTORY = 0x06054b50;
const VERSION_NEEDED = 20;

// A record of little-endian fields: [bytes, value] pairs, then the bytes that follow.
function record(fields, ...tails) {
  const size = fields.reduce((sum, [width]) => sum + width, 0);
  const view = new DataView(new ArrayBuffer(size));
  let at = 0;
  for (const [width, value] of fields) {
    if (width === 2) view.setUint16(at, value, true);
    else view.setUint32(at, value, true);
    at += width;
  }
  return [new Uint8Array(view.buffer), ...tails];
}

// `files`: [{path, bytes}]; gives the archive's bytes.
function makeZip(files, now = new Date()) {
  const { time, date } = dosTime(now);
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const name = new TextEncoder().encode(file.path);
    const crc = crc32(file.bytes);
    const common = [[2, VERSION_NEEDED], [2, UTF8_NAMES], [2, 0], [2, time], [2, date], [4, crc],
      [4, file.bytes.length], [4, file.bytes.length], [2, name.length], [2, 0]];
    const local = record([[4, LOCAL_HEADER], ...common], name, file.bytes);
    central.push(...record([[4, CENTRAL_HEADER], [2, VERSION_NEEDED], ...common,
      [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]], name));
    parts.push(...local);
    offset += local.reduce((sum, piece) => sum + piece.length, 0);
  }
  const centralSize = central.reduce((sum, piece) => sum + piece.length, 0);
  const end = record([[4, END_OF_CENTRAL_DIRECTORY], [2, 0], [2, 0], [2, files.length],
    [2, files.length], [4, centralSize], [4, offset], [2, 0]]);
  const all = [...parts, ...central, ...end];
  const out = new Uint8Array(all.reduce((sum, piece) => sum + piece.length, 0));
  let at = 0;
  for (const piece of all) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}
