"use strict";
// The catalog by keyboard and pointer: arrows, Home and End move the selection, Enter and
// a click open the selected file.

function moveSelection(key) {
  const count = state.catalog ? state.catalog.entries.length : 0;
  const open = currentImage();
  if (!open || count === 0) return false;
  const at = open.entry === null ? -1 : open.entry;
  const next = { ArrowDown: Math.min(at + 1, count - 1), ArrowUp: Math.max(at - 1, 0),
    Home: 0, End: count - 1 }[key];
  if (next === undefined) return false;
  selectEntry(next);
  return true;
}

function onCatalogKey(event) {
  if (moveSelection(event.key)) {
    event.preventDefault();
  } else if (event.key === "Enter" && currentImage() && currentImage().entry !== null) {
    event.preventDefault();
    openSelected();
  }
}

function onCatalogClick(event) {
  const row = event.target.closest('[role="option"]');
  if (!row) return;
  selectEntry(Number(row.dataset.entry));
  openSelected();
}

