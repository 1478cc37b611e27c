"use strict";
// The catalog screen as the extractor shows it on a colour console: rows of cells, each a
// character with a PC attribute byte (bits 0-3 the foreground, 4-6 the background, 7 blink).

// PALETTE, the colours in ANSI order (black, red, green, yellow (brown), blue, magenta,
// cyan, white (light grey), then the bright forms), comes before this script, from the one
// that draws the README's picture of the terminal catalog, so that the two agree.
// The PC numbers colours blue-green-red (1 blue, 4 red); ANSI numbers them red-green-blue.
const ANSI_OF_PC_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7];

function foregroundOf(attribute) {
  const colour = attribute & 0x0f;
  return colour < 8 ? PALETTE[ANSI_OF_PC_COLOUR[colour]] : PALETTE[8 + ANSI_OF_PC_COLOUR[colour - 8]];
}

function backgroundOf(attribute) {
  return PALETTE[ANSI_OF_PC_COLOUR[(attribute >> 4) & 0x07]];
}

// The cells of one row as spans, one for each run of cells in the same attribute.
function rowSpans(row) {
  const characters = Array.from(row.characters);
  const spans = [];
  let start = 0;
  for (let at = 1; at <= characters.length; ++at) {
    if (at < characters.length && row.attributes[at] === row.attributes[start]) continue;
    const attribute = row.attributes[start];
    const span = document.createElement("span");
    span.textContent = characters.slice(start, at).join("");
    span.style.color = foregroundOf(attribute);
    span.style.backgroundColor = backgroundOf(attribute);
    span.dataset.attribute = String(attribute);
    spans.push(span);
    start = at;
  }
  return spans;
}

// Draws the screen into `listbox`, each entry's row an option of it that names its file.
function drawScreen(listbox, screen, entries) {
  const entryAtRow = new Map(entries.map((entry, index) => [entry.row, { entry, index }]));
  const rows = screen.map((row, rowIndex) => {
    const element = document.createElement("div");
    element.className = "screen-row";
    element.append(...rowSpans(row));
    const found = entryAtRow.get(rowIndex);
    if (found) {
      element.id = `entry-${found.index}`;
      element.setAttribute("role", "option");
      element.setAttribute("aria-selected", "false");
      element.dataset.file = String(found.entry.file);
      element.dataset.entry = String(found.index);
      element.setAttribute("aria-label", entryLabel(found.entry));
    } else {
      element.setAttribute("role", "presentation");
      if (row.characters.trim() === "") element.classList.add("blank-row");
    }
    return element;
  });
  listbox.replaceChildren(...rows);
}

const TYPE_NAMES = {
  T: "text", I: "Integer BASIC", A: "Applesoft BASIC", B: "binary", S: "S type", R: "relocatable",
  K: "K type", P: "P type", D: "D type",
};

// What a screen reader says of an entry: the name first, then what the columns show.
function entryLabel(entry) {
  const type = TYPE_NAMES[entry.type] || `type ${entry.type}`;
  const lock = entry.locked ? ", locked" : "";
  return `${entry.name}, ${type}${lock}, ${entry.sectors} sectors, ${entry.bytes} bytes`;
}
