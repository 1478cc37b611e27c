"use strict";
// The open images, a tab each. A file opened again goes to the tab that holds it, one of the
// same name with other bytes gets a tab of its own marked "(2)", and closing a tab gives its
// image's memory back to the module, asking first when its changes were not downloaded.

// Whether `image` holds exactly `bytes`, compared in place in the module's memory.
function holdsBytes(image, bytes) {
  if (image.byteLength() !== bytes.length) return false;
  const held = image.bytesView();
  for (let index = 0; index < bytes.length; ++index) {
    if (held[index] !== bytes[index]) return false;
  }
  return true;
}

// The first copy number no open image of `name` has: 1 for the first, shown without one.
function freeCopyNumber(name) {
  const taken = new Set(state.images.filter((open) => open.image.name() === name)
    .map((open) => open.copy));
  let copy = 1;
  while (taken.has(copy)) ++copy;
  return copy;
}

function tabLabel(open) {
  const name = open.image.name();
  return open.copy === 1 ? name : `${name} (${open.copy})`;
}

function addImage(image) {
  const open = { image, copy: freeCopyNumber(image.name()), part: 1, selected: null, entry: null };
  state.images.push(open);
  state.current = state.images.length - 1;
  draw();
  return open;
}

// Opens a file's bytes as an image, or goes to the tab already holding the same name and
// bytes; gives the tab and whether it is a new one.
function openImageBytes(name, bytes) {
  const held = state.images.find((open) => open.image.name() === name && holdsBytes(open.image, bytes));
  if (held) {
    state.current = state.images.indexOf(held);
    draw();
    return { open: held, isNew: false };
  }
  return { open: addImage(state.library.openImage(name, bytes)), isNew: true };
}

async function openImageFiles(files) {
  const opened = [];
  for (const file of files) opened.push(openImageBytes(file.name, await bytesOfFile(file)));
  return opened;
}

// The tab after a closed one takes its place as the current one, or the one before when the
// last was closed; the focus goes to it, or to the open button when no tab is left.
function closeImage(open, { ask = true } = {}) {
  if (ask && open.image.unsaved() &&
      !window.confirm(`${tabLabel(open)} has changes that were not downloaded: close it all the same?`)) {
    return;
  }
  const index = state.images.indexOf(open);
  state.images.splice(index, 1);
  if (index < state.current || state.current === state.images.length) state.current -= 1;
  forgetImage(open);
  open.image.delete();
  draw();
  const tabs = byId("image-list").querySelectorAll(".image-tab");
  (tabs[Math.min(index, tabs.length - 1)] || byId("open-images")).focus();
}

function drawImageTab(open, index) {
  const tab = document.createElement("button");
  tab.type = "button";
  tab.className = "image-tab";
  tab.textContent = tabLabel(open);
  tab.setAttribute("aria-pressed", String(index === state.current));
  tab.addEventListener("click", () => {
    state.current = index;
    draw();
    // Drawn anew, the tabs would drop the focus to the top of the page: it goes back to
    // the tab pressed.
    byId("image-list").querySelectorAll(".image-tab")[index].focus();
  });
  tab.addEventListener("keydown", guarded((event) => {
    if (event.key === "Delete") closeImage(open);
  }));
  const close = document.createElement("button");
  close.type = "button";
  close.className = "close-tab";
  close.textContent = "×";
  close.title = `Close ${tabLabel(open)}`;
  close.setAttribute("aria-label", close.title);
  close.addEventListener("click", guarded(() => closeImage(open)));
  const group = document.createElement("span");
  group.className = "image-tab-group";
  group.append(tab, close);
  return group;
}

function drawImageList() {
  byId("image-list").replaceChildren(...state.images.map(drawImageTab));
}

function hasUnsavedImages() {
  return state.images.some((open) => open.image.unsaved());
}
