"use strict";
// Files in and out of the page: read from a pick or a drop, given back as downloads.

async function bytesOfFile(file) {
  return new Uint8Array(await file.arrayBuffer());
}

function download(name, bytes, type = "application/octet-stream") {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function isImageName(name) {
  return /\.dsk$/i.test(name);
}

