// Raw edits of an image's bytes for the cases agat cannot make: a file of another type,
// a free map that frees sectors in use, a catalog chain that loops. Each returns a changed
// copy; the layout is the Agat DOS's, the volume table at track 17, sector 0.
const SECTOR_SIZE = 256;
const SECTORS_PER_TRACK = 16;
const VOLUME_SIZE = 35 * SECTORS_PER_TRACK * SECTOR_SIZE;
const CATALOG_TRACK = 17;

const VTOC_CATALOG_TRACK = 0x01; // the first catalog sector
const VTOC_CATALOG_SECTOR = 0x02;
const VTOC_FREE_MAP = 0x38; // 4 bytes a track: sectors 15..8, 7..0, then two unused
const CATALOG_NEXT_TRACK = 1;
const CATALOG_NEXT_SECTOR = 2;
const CATALOG_FIRST_ENTRY = 11; // 7 entries of 35 bytes each
const ENTRY_SIZE = 35;
const ENTRY_FILE_TYPE = 2;

function sectorOffset(volume, track, sector) {
  return (volume - 1) * VOLUME_SIZE + (track * SECTORS_PER_TRACK + sector) * SECTOR_SIZE;
}

const vtocOffset = (volume) => sectorOffset(volume, CATALOG_TRACK, 0);

function firstCatalogSector(bytes, volume) {
  const vtoc = vtocOffset(volume);
  return [bytes[vtoc + VTOC_CATALOG_TRACK], bytes[vtoc + VTOC_CATALOG_SECTOR]];
}

// Entry `index` (0 to 6) of the first catalog sector gets the type byte `type`.
export function withFileType(bytes, index, type, volume = 1) {
  const copy = Buffer.from(bytes);
  const [track, sector] = firstCatalogSector(copy, volume);
  const entry = sectorOffset(volume, track, sector) + CATALOG_FIRST_ENTRY + ENTRY_SIZE * index;
  copy[entry + ENTRY_FILE_TYPE] = type;
  return copy;
}

// The free map says every sector of `track` is free, whatever uses it.
export function withTrackFree(bytes, track, volume = 1) {
  const copy = Buffer.from(bytes);
  const entry = vtocOffset(volume) + VTOC_FREE_MAP + 4 * track;
  copy[entry] = 0xff;
  copy[entry + 1] = 0xff;
  return copy;
}

// The second catalog sector links back to the first.
export function withCatalogLoop(bytes, volume = 1) {
  const copy = Buffer.from(bytes);
  const [track, sector] = firstCatalogSector(copy, volume);
  const first = sectorOffset(volume, track, sector);
  const second = sectorOffset(
    volume,
    copy[first + CATALOG_NEXT_TRACK],
    copy[first + CATALOG_NEXT_SECTOR],
  );
  copy[second + CATALOG_NEXT_TRACK] = track;
  copy[second + CATALOG_NEXT_SECTOR] = sector;
  return copy;
}

const ENTRY_FILE_NAME = 3; // 30 bytes, padded with 0xA0
const FILE_NAME_LENGTH = 30;
const NAME_PADDING = 0xa0;

// Entry `index` (0 to 6) of the first catalog sector is renamed `name`, plain ASCII capitals,
// digits and punctuation, which the Agat stores with bit 7 set: one way to give two entries
// one name, as an importer that never looks a name up does.
export function withEntryName(bytes, index, name, volume = 1) {
  const copy = Buffer.from(bytes);
  const [track, sector] = firstCatalogSector(copy, volume);
  const entry = sectorOffset(volume, track, sector) + CATALOG_FIRST_ENTRY + ENTRY_SIZE * index;
  for (let k = 0; k < FILE_NAME_LENGTH; ++k) {
    copy[entry + ENTRY_FILE_NAME + k] = k < name.length ? name.charCodeAt(k) | 0x80 : NAME_PADDING;
  }
  return copy;
}

const ENTRY_TS_LIST_TRACK = 0; // where the entry's track/sector list starts
const ENTRY_TS_LIST_SECTOR = 1;

// Entry `index` (0 to 6) of the first catalog sector has its track/sector list at `track`,
// `sector`: a link past the end of the image when the track is 35 or more.
export function withTsListAt(bytes, index, track, sector, volume = 1) {
  const copy = Buffer.from(bytes);
  const [catalogTrack, catalogSector] = firstCatalogSector(copy, volume);
  const entry =
    sectorOffset(volume, catalogTrack, catalogSector) + CATALOG_FIRST_ENTRY + ENTRY_SIZE * index;
  copy[entry + ENTRY_TS_LIST_TRACK] = track;
  copy[entry + ENTRY_TS_LIST_SECTOR] = sector;
  return copy;
}
