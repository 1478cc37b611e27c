"use strict";
// What the page says: what refused or failed, and what was done, each beside the controls
// of the action that said it.

const byId = (id) => document.getElementById(id);

// The areas of the page that speak, each a live region of its own right below its
// controls: the images (open, new, the catalog met in drawing an image), the catalog's
// downloads, the selected file as read and downloaded, its delete, rename and lock, and
// the put.
const MESSAGE_AREAS = ["images", "catalog", "viewer", "file", "put"];

function messageText(message) {
  return message.subject ? `${message.subject}: ${message.text}` : message.text;
}

function messageRegion(area) {
  return byId(`${area}-messages`);
}

function sayInRegion(region, messages, done) {
  const items = messages.map((message) => {
    const item = document.createElement("li");
    item.textContent = messageText(message);
    return item;
  });
  region.querySelector("ul").replaceChildren(...items);
  region.querySelector(".done").textContent = messages.length === 0 ? done : "";
}

// The messages say what refused or failed, one each, in the page's words; what was done
// goes to the line below them. One action speaks at a time: what every other area said
// before is cleared, so that no old refusal stands beside another action's report and a
// screen reader hears each message once, from the region it is put in.
function showMessages(messages, done = "", area = "images") {
  for (const other of MESSAGE_AREAS) {
    if (other !== area) sayInRegion(messageRegion(other), [], "");
  }
  const region = messageRegion(area);
  sayInRegion(region, messages, done);
  // The controls may sit at the foot of the window, the region below them out of view.
  if (messages.length > 0 || done) region.scrollIntoView({ block: "nearest" });
}

// A fault of the page itself, which the library's words do not cover, said in the page
// rather than left in the console, beside the action that met it.
function failed(error, area = "images") {
  showMessages([{ subject: "", text: `the page failed: ${error && error.message ? error.message : error}` }],
    "", area);
}

function guarded(action, area = "images") {
  return async (...args) => {
    try {
      await action(...args);
    } catch (error) {
      failed(error, area);
    }
  };
}

// The area whose region speaks for a control: the first region after it in its section,
// as each region sits right below the controls it speaks for, or the section's last.
function messageAreaOf(control) {
  const section = control.closest("main > section, .columns > section");
  const regions = section ? [...section.querySelectorAll(".messages")] : [];
  const after = regions.find((region) =>
    region.contains(control) ||
    (control.compareDocumentPosition(region) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0);
  const region = after || regions.at(-1);
  return region ? region.id.replace(/-messages$/, "") : "images";
}
