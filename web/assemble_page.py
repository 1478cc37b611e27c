#!/usr/bin/env python3
"""Writes the page as one self-contained HTML file.

The template page/index.html names what goes into it with two comment lines:

    <!-- style: page.css -->             the style sheet, as a <style> element
    <!-- script: FILE -->                a script, as a <script> element; FILE "module" is
                                         the library compiled to WebAssembly, which carries
                                         its WebAssembly inside it, and "palette" the colours
                                         of the README's catalog picture, taken from the
                                         script that draws it, so the two always agree

so that the page opens from a folder by a double click, where a browser refuses to fetch a
second file, and needs nothing from the network.

Usage: assemble_page.py --page DIR --module FILE --palette-from SCRIPT --out FILE
"""

import argparse
import importlib.util
import json
import os
import re
import sys

INCLUDE = re.compile(r"^[ \t]*<!-- (style|script): (\S+) -->[ \t]*$", re.MULTILINE)


def inlined(kind, text):
    if kind == "style":
        if "</style" in text.lower():
            raise ValueError("a style sheet holds </style")
        return "<style>\n" + text + "</style>"
    # Nothing in a script may end its element early.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE) + "\n</script>"


def palette_script(path):
    found = importlib.util.spec_from_file_location("render_catalog", path)
    script = importlib.util.module_from_spec(found)
    found.loader.exec_module(script)
    return ('"use strict";\n// Classic VGA text-mode colours in ANSI order, from ' + os.path.basename(path) +
            ".\nconst PALETTE = " + json.dumps(list(script.PALETTE)) + ";\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the page as one HTML file.")
    parser.add_argument("--page", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--palette-from", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    def include(match):
        kind, name = match.groups()
        if name == "palette":
            return inlined(kind, palette_script(args.palette_from))
        path = args.module if name == "module" else f"{args.page}/{name}"
        with open(path, encoding="utf-8") as source:
            return inlined(kind, source.read())

    with open(f"{args.page}/index.html", encoding="utf-8") as template:
        page = INCLUDE.sub(include, template.read())
    with open(args.out + ".part", "w", encoding="utf-8") as out:
        out.write(page)
    os.replace(args.out + ".part", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
