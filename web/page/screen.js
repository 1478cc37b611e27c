"use strict";
// The catalog screen as the extractor shows it on a colour console: rows of cells, each a
// character with a PC attribute byte (bits 0-3 the foreground, 4-6 the background, 7 blink).

// PC_COLOURS, the colour of each PC colour number 0-15, comes before this script, from the
// palette file the terminal backend and the README's picture of the catalog take theirs
// from, so that the three agree.
function foregroundOf(attribute) {
  return PC_COLOURS[attribute & 0x0f];
}

function backgroundOf(attribute) {
  return PC_COLOURS[(attribute >> 4) & 0x07];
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

function screenRow(row) {
  const element = document.createElement("div");
  element.className = "screen-row";
  element.append(...rowSpans(row));
  return element;
}

// Draws the screen into `listbox`: the rows of each entry (its own, and the rest of its name
// when a line feed in it moved that a row down) in one option that names its file, every
// other row a row alone.
function drawScreen(listbox, screen, entries) {
  const shown = [];
  let option = null;
  for (const row of screen) {
    const element = screenRow(row);
    const index = row.entry;
    if (index === null || !entries[index]) {
      element.setAttribute("role", "presentation");
      if (row.characters.trim() === "") element.classList.add("blank-row");
      shown.push(element);
      option = null;
      continue;
    }
    if (!option || option.dataset.entry !== String(index)) {
      option = entryOption(entries[index], index);
      shown.push(option);
    }
    option.append(element);
  }
  listbox.replaceChildren(...shown);
}

function entryOption(entry, index) {
  const option = document.createElement("div");
  option.className = "screen-entry";
  option.id = `entry-${index}`;
  option.setAttribute("role", "option");
  option.setAttribute("aria-selected", "false");
  option.dataset.file = String(entry.file);
  option.dataset.entry = String(index);
  option.setAttribute("aria-label", entryLabel(entry));
  return option;
}

const TYPE_NAMES = {
  T: "text", I: "Integer BASIC", A: "Applesoft BASIC", B: "binary", S: "S type", R: "relocatable",
  K: "K type", P: "P type", D: "D type",
};

// A count with its word in the count's number: "1 sector", "2 sectors".
function counted(count, one, several) {
  return `${count} ${count === 1 ? one : several}`;
}

// What a screen reader says of an entry: the name first, then what the columns show.
function entryLabel(entry) {
  const type = TYPE_NAMES[entry.type] || `type ${entry.type}`;
  const lock = entry.locked ? ", locked" : "";
  const size = entry.bytes === null ? "size unknown" : counted(entry.bytes, "byte", "bytes");
  return `${entry.name}, ${type}${lock}, ${counted(entry.sectors, "sector", "sectors")}, ${size}`;
}
