"use strict";
// The page: images opened from files, each drawn as the Agat's catalog, and every
// operation of agat on them through the library. Each image is held as the bytes of its
// file, changed in place, so "Download image" gives what agat would have left in it.

const state = {
  library: null,
  // {image: PageImage, copy: its number among the open images of its name, part,
  //  selected: file index or null, entry: entry index or null}
  images: [],
  current: -1,
  catalog: null,
  // The texts last refused for characters the Agat has no code for, with the image and
  // volume that refused them: {open, part, texts}, or null.
  refused: null,
};

function currentImage() {
  return state.images[state.current] || null;
}

// --- Images -----------------------------------------------------------------------------

// A name for a new image that no open image has: new.dsk, new-2.dsk, ...
function newImageName() {
  const taken = new Set(state.images.map((open) => open.image.name()));
  for (let copy = 1; ; ++copy) {
    const name = copy === 1 ? "new.dsk" : `new-${copy}.dsk`;
    if (!taken.has(name)) return name;
  }
}

function makeBlankImage() {
  const made = state.library.blankImage(newImageName(), byId("new-title").value,
    byId("new-lossy").checked);
  if (!made.image) {
    showMessages(made.problems, "", "images");
    return;
  }
  addImage(made.image);
  showMessages([], `${made.image.name()}: a blank volume`, "images");
}

// --- Drawing ----------------------------------------------------------------------------

function drawVolumeSwitch(open) {
  const two = open !== null && open.image.volumes() === 2;
  byId("volume-switch").hidden = !two;
  for (const radio of document.querySelectorAll('input[name="volume"]')) {
    radio.checked = open !== null && Number(radio.value) === open.part;
  }
}

function drawCheck(open) {
  const findings = open ? open.image.check() : [];
  const items = findings.map((finding) => {
    const item = document.createElement("li");
    item.textContent = messageText(finding);
    return item;
  });
  byId("check-findings").replaceChildren(...items);
  byId("check-sound").hidden = !open || findings.some((finding) => !finding.note);
}

// A line in the catalog's box when there is no screen to draw, so that an empty or unreadable
// file does not leave a black box that looks like a page still loading.
function drawNothingToShow(listbox, text) {
  const line = document.createElement("div");
  line.className = "catalog-empty";
  line.textContent = text;
  listbox.replaceChildren(line);
}

// What the file's length says first, when it is no image size: the catalog drawn from it
// and its findings are most likely of something that is no image.
function lengthWarnings(open) {
  const warning = open.image.lengthWarning();
  return warning ? [{ subject: open.image.name(), text: warning }] : [];
}

function drawCatalog(open) {
  const listbox = byId("catalog");
  state.catalog = open ? open.image.catalog(open.part) : null;
  if (!state.catalog) {
    listbox.replaceChildren();
    return [];
  }
  if (state.catalog.screen.length === 0) {
    drawNothingToShow(listbox, "Nothing to show: this volume's catalog cannot be read");
  } else {
    drawScreen(listbox, state.catalog.screen, state.catalog.entries);
  }
  if (open.entry !== null && open.entry >= state.catalog.entries.length) open.entry = null;
  markSelection(open);
  return [...lengthWarnings(open), ...state.catalog.problems];
}

// Draws everything for the current image; gives the problems met in drawing its catalog.
function draw() {
  const open = currentImage();
  drawImageList();
  drawVolumeSwitch(open);
  const problems = drawCatalog(open);
  drawCheck(open);
  drawFile(open);
  drawSubstitutesOffer(open);
  enableControls(open);
  showMessages(problems, "", "images");
  return problems;
}

// The offer to store refused texts with substitutes goes once the image or volume that
// refused them is left: stored elsewhere, they would land where they were never put.
function drawSubstitutesOffer(open) {
  const refused = state.refused;
  if (refused && (refused.open !== open || refused.part !== open.part)) state.refused = null;
  byId("store-with-substitutes").hidden = state.refused === null;
}

// Whether some volume of the image lists a text, without which "Download all" gives nothing.
function hasTexts(open) {
  for (let part = 1; part <= open.image.volumes(); ++part) {
    const catalog = part === open.part ? state.catalog : open.image.catalog(part);
    if (catalog.files.some((file) => file.text)) return true;
  }
  return false;
}

function enableControls(open) {
  const file = selectedFile(open);
  byId("put-files").disabled = !open;
  byId("download-image").disabled = !open || open.image.byteLength() === 0;
  byId("download-all").disabled = !open || !hasTexts(open);
  for (const id of ["delete", "rename", "lock", "unlock"]) byId(id).disabled = !file;
  byId("download-utf8").disabled = !file || !file.text;
  byId("download-cp866").disabled = !file || !file.text;
}

// --- The selected file ------------------------------------------------------------------

function selectedFile(open) {
  if (!open || open.selected === null || !state.catalog) return null;
  return state.catalog.files[open.selected] || null;
}

function markSelection(open) {
  const listbox = byId("catalog");
  for (const row of listbox.querySelectorAll('[role="option"]')) {
    row.setAttribute("aria-selected", String(open !== null && Number(row.dataset.entry) === open.entry));
  }
  if (open && open.entry !== null) {
    listbox.setAttribute("aria-activedescendant", `entry-${open.entry}`);
  } else {
    listbox.removeAttribute("aria-activedescendant");
  }
}

function selectEntry(entryIndex) {
  const open = currentImage();
  if (!open || !state.catalog || !state.catalog.entries[entryIndex]) return;
  open.entry = entryIndex;
  open.selected = state.catalog.entries[entryIndex].file;
  markSelection(open);
  const row = byId(`entry-${entryIndex}`);
  if (row) row.scrollIntoView({ block: "nearest" });
}

function contentOf(open, form) {
  return open.image.content(open.part, open.selected, form);
}

const AS_UTF8 = { raw: false, encoding: "utf8", crlf: false };
const AS_CP866_CRLF = { raw: false, encoding: "cp866", crlf: true };
const AS_STORED = { raw: true, encoding: "utf8", crlf: false };

function drawFile(open) {
  const file = selectedFile(open);
  byId("viewer-name").textContent = file ? file.name : "No file chosen";
  byId("download-raw").hidden = !file || file.text;
  byId("rename-to").value = file ? file.name : "";
  if (!file) {
    byId("viewer-text").textContent = "";
    return [];
  }
  if (!file.text) {
    byId("viewer-text").textContent = "(not a text: its stored bytes can be downloaded)";
    return [];
  }
  const content = contentOf(open, AS_UTF8);
  byId("viewer-text").textContent = new TextDecoder().decode(content.bytes);
  return content.problems;
}

function openSelected() {
  const open = currentImage();
  enableControls(open);
  showMessages(drawFile(open), "", "viewer");
}

function downloadSelected(form) {
  const open = currentImage();
  const file = selectedFile(open);
  if (!file) return;
  const content = contentOf(open, form);
  if (content.problems.length > 0) {
    showMessages(content.problems, "", "viewer");
    return;
  }
  download(file.outputName, content.bytes);
}

function downloadAll() {
  const open = currentImage();
  if (!open) return;
  const output = open.image.allTexts();
  download(output.archiveName, makeZip(output.files), "application/zip");
  showMessages(output.problems, "", "catalog");
}

// --- Dropping files ---------------------------------------------------------------------

// A file dropped is an image by its name, or by its length whatever its name: a game.img
// of 143,360 bytes is far more likely a volume than a text.
function isDroppedImage(file) {
  return isImageName(file.name) || state.library.isImageLength(file.size);
}

// The images opened for their length alone, which a click puts as texts instead into the
// image that was current before the drop.
const openedByLength = { files: [], images: [], before: null };

function offerAsTexts(files, images, before) {
  Object.assign(openedByLength, { files, images, before });
  const names = files.map((file) => file.name).join(", ");
  byId("opened-by-length-note").textContent =
    `${names}: opened as an image for its length, whatever its name.`;
  byId("opened-by-length").hidden = files.length === 0;
}

async function storeAsTextInstead() {
  const { files, images, before } = openedByLength;
  offerAsTexts([], [], null);
  for (const open of images) closeImage(open, { ask: false });
  if (state.images.includes(before)) state.current = state.images.indexOf(before);
  draw();
  if (files.length > 0) await putFiles(files);
}

// What refers to an image closed goes with it.
function forgetImage(open) {
  if (state.refused && state.refused.open === open) state.refused = null;
  const left = openedByLength.images.filter((image) => image !== open);
  if (left.length !== openedByLength.images.length) {
    offerAsTexts(openedByLength.files.filter((file, k) => openedByLength.images[k] !== open), left,
      openedByLength.before);
  }
  if (openedByLength.before === open) openedByLength.before = null;
}

async function dropFiles(files) {
  const list = Array.from(files);
  const before = currentImage();
  const images = list.filter(isDroppedImage);
  const opened = await openImageFiles(images);
  // Only a tab opened by this drop for its length is offered as a text: one it switched to
  // was opened before, and stays.
  const byLength = images.map((file, k) => ({ file, ...opened[k] }))
    .filter(({ file, isNew }) => isNew && !isImageName(file.name));
  offerAsTexts(byLength.map(({ file }) => file), byLength.map(({ open }) => open), before);
  const texts = list.filter((file) => !isDroppedImage(file));
  if (texts.length > 0) await putFiles(texts);
}

function watchDrops() {
  const target = document.documentElement;
  target.addEventListener("dragover", (event) => {
    event.preventDefault();
    byId("drop-target").classList.add("dragging");
  });
  target.addEventListener("dragleave", () => byId("drop-target").classList.remove("dragging"));
  target.addEventListener("drop", guarded(async (event) => {
    event.preventDefault();
    byId("drop-target").classList.remove("dragging");
    await dropFiles(event.dataTransfer.files);
  }));
}

// --- Start ------------------------------------------------------------------------------

function wireControls() {
  const on = (id, type, handler) =>
    byId(id).addEventListener(type, guarded(handler, messageAreaOf(byId(id))));
  on("open-images", "change", async (event) => {
    await openImageFiles(Array.from(event.target.files));
    event.target.value = "";
  });
  on("put-files", "change", async (event) => {
    await putFiles(Array.from(event.target.files));
    event.target.value = "";
  });
  on("new-image", "click", makeBlankImage);
  on("store-as-text", "click", storeAsTextInstead);
  on("store-with-substitutes", "click", storeWithSubstitutes);
  on("download-utf8", "click", () => downloadSelected(AS_UTF8));
  on("download-cp866", "click", () => downloadSelected(AS_CP866_CRLF));
  on("download-raw", "click", () => downloadSelected(AS_STORED));
  on("download-all", "click", downloadAll);
  on("download-image", "click", () => {
    const open = currentImage();
    if (!open) return;
    download(open.image.name(), open.image.bytes());
    open.image.markSaved();
  });
  on("delete", "click", deleteSelected);
  on("rename", "click", renameSelected);
  on("lock", "click", () => lockSelected(true));
  on("unlock", "click", () => lockSelected(false));
  on("catalog", "keydown", onCatalogKey);
  on("catalog", "click", onCatalogClick);
  on("volume-switch", "change", (event) => {
    const open = currentImage();
    if (!open) return;
    open.part = Number(event.target.value);
    open.selected = open.entry = null;
    draw();
  });
  watchDrops();
  // Leaving the page loses what was not downloaded, as closing its tab would.
  window.addEventListener("beforeunload", (event) => {
    if (hasUnsavedImages()) event.preventDefault();
  });
}

// What a script (the benchmark) may drive directly: the same paths a user's files take.
window.agatPage = {
  async openImage(name, bytes) {
    openImageBytes(name, bytes);
  },
  async putText(name, bytes, options = {}) {
    return putTexts([{ name, bytes }], { ...putOptions(), ...options });
  },
  memoryUse() {
    return state.library.memoryUse();
  },
};

AgatLibrary().then((library) => {
  state.library = library;
  wireControls();
  draw();
  document.body.dataset.ready = "true";
}, failed);
