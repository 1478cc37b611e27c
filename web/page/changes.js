"use strict";
// Changes to the current image: texts put on it, and the selected file deleted, renamed,
// locked or unlocked, each through the library, then the image drawn again.

// Redraws after a change and says in `area` what refused it, or `done` when nothing did;
// said after the redraw, it takes the place of what the redraw met in the catalog.
function afterChange(messages, done, area) {
  draw();
  showMessages(messages, messages.length === 0 ? done : "", area);
}

function changeSelected(change, done) {
  const open = currentImage();
  const file = selectedFile(open);
  if (!file) return;
  const messages = change(open, file);
  if (messages.length === 0 && change.removes) open.selected = open.entry = null;
  afterChange(messages, `${file.name}: ${done}`, "file");
}

function deleteSelected() {
  const open = currentImage();
  const at = open ? open.entry : null;
  const remove = (open) => open.image.remove(open.part, open.selected, byId("delete-force").checked);
  remove.removes = true;
  changeSelected(remove, "deleted");
  if (at === null || open.entry !== null) return;
  selectAfterDelete(open, at);
}

// The Delete button is disabled once its file is gone, which would drop the focus to the
// top of the page: it goes to the catalog instead, on the entry that took the deleted one's
// place, or on the one before when the last was deleted.
function selectAfterDelete(open, at) {
  const count = state.catalog ? state.catalog.entries.length : 0;
  if (count > 0) selectEntry(Math.min(at, count - 1));
  enableControls(open);
  byId("catalog").focus();
}

function renameSelected() {
  changeSelected((open) => open.image.rename(open.part, open.selected, byId("rename-to").value),
    "renamed");
}

function lockSelected(locked) {
  changeSelected((open) => open.image.setLocked(open.part, open.selected, locked),
    locked ? "locked" : "unlocked");
}

function putOptions() {
  return {
    encoding: byId("put-encoding").value,
    lossy: byId("put-lossy").checked,
    replace: byId("put-replace").checked,
    storeAs: byId("put-as").value,
  };
}

// Puts the texts ({name, bytes}) into the current volume; gives what was said.
function putTexts(texts, options) {
  const open = currentImage();
  const refusal = !open ? "open or make an image first"
    : options.storeAs && texts.length > 1 ? "a name under Store as is for one text: add the texts one at a time" : "";
  if (refusal) {
    showMessages([{ subject: "", text: refusal }], "", "put");
    return [{ subject: "", text: refusal }];
  }
  const said = [];
  const stored = [];
  const refusedTexts = [];
  // Two names that shorten to one Agat name: the second is refused, never put over the first.
  const storedBefore = [];
  for (const text of texts) {
    const put = open.image.put(open.part, {
      path: text.name, bytes: text.bytes, ...options, storedBefore: [...storedBefore],
    });
    if (put.messages.length === 0) storedBefore.push(text.name);
    if (put.storedAs) stored.push(`${text.name}: stored as ${put.storedAs}`);
    said.push(...put.messages);
    if (put.unstorable) refusedTexts.push(text);
  }
  // The offer to store with substitutes is for this image and volume only: draw() drops it
  // once either is left.
  state.refused = refusedTexts.length === 0 ? null : { open, part: open.part, texts: refusedTexts };
  // A name typed under Store as is for the one text just stored; kept, it would make the
  // next text refused as on the image already.
  if (stored.length > 0) byId("put-as").value = "";
  // A new entry may take a place before the one chosen, which would then be another.
  open.selected = open.entry = null;
  afterChange(said, stored.join(", "), "put");
  return said;
}

async function putFiles(files) {
  const texts = [];
  for (const file of files) texts.push({ name: file.name, bytes: await bytesOfFile(file) });
  putTexts(texts, putOptions());
}

function storeWithSubstitutes() {
  const refused = state.refused;
  if (!refused || refused.open !== currentImage() || refused.part !== refused.open.part) return;
  putTexts(refused.texts, { ...putOptions(), lossy: true });
}

