"use strict";
// What the page says: what refused or failed, and what was done.

const byId = (id) => document.getElementById(id);

function messageText(message) {
  return message.subject ? `${message.subject}: ${message.text}` : message.text;
}

// The messages say what refused or failed, one each, in the page's words; what was done
// goes to the status line beside them.
function showMessages(messages, done = "") {
  const items = messages.map((message) => {
    const item = document.createElement("li");
    item.textContent = messageText(message);
    return item;
  });
  byId("messages").replaceChildren(...items);
  byId("status").textContent = messages.length === 0 ? done : "";
}

// A fault of the page itself, which the library's words do not cover, said in the page
// rather than left in the console.
function failed(error) {
  showMessages([{ subject: "", text: `the page failed: ${error && error.message ? error.message : error}` }]);
}

function guarded(action) {
  return async (...args) => {
    try {
      await action(...args);
    } catch (error) {
      failed(error);
    }
  };
}

