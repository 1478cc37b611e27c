#!/usr/bin/env python3
"""Writes the page as one self-contained HTML file.

The template page/index.html names what goes into it with two comment lines:

    <!-- style: page.css -->             the style sheet, as a <style> element
    <!-- script: FILE -->                a script, as a <script> element; FILE "module" is
                                         the library compiled to WebAssembly, which carries
                                         its WebAssembly inside it, and "palette" the PC's
                                         sixteen colours, from the palette file the terminal
                                         backend and the README's picture agree with

so that the page opens from a folder by a double click, where a browser refuses to fetch a
second file, and needs nothing from the network.

Usage: assemble_page.py --page DIR --module FILE --palette FILE --out FILE
"""

import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from palette import colours_by  # noqa: E402

INCLUDE = re.compile(r"^[ \t]*<!-- (style|script): (\S+) -->[ \t]*$", re.MULTILINE)


def inlined(kind, text):
    if kind == "style":
        if "</style" in text.lower():
            raise ValueError("a style sheet holds </style")
        return "<style>\n" + text + "</style>"
    # Nothing in a script may end its element early.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE) + "\n</script>"


def palette_script(path):
    return ('"use strict";\n// The colour of each PC colour number, from ' + os.path.basename(path) +
            ".\nconst PC_COLOURS = " + json.dumps(colours_by("pc", path)) + ";\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the page as one HTML file.")
    parser.add_argument("--page", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--palette", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    def include(match):
        kind, name = match.groups()
        if name == "palette":
            return inlined(kind, palette_script(args.palette))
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
