"""The palette file (console/palette.txt) read for every script that draws in its colours:
lines "PC ANSI #RRGGBB NAME", a "#" line a comment."""

import os

PALETTE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "console",
                            "palette.txt")


class PaletteError(Exception):
    pass


def colours_by(number, path=PALETTE_FILE):
    """The 16 colours in the order of one of the file's numbers: "pc" (an attribute's
    nibble) or "ansi" (a terminal's control sequences)."""
    column = {"pc": 0, "ansi": 1}[number]
    colours = {}
    with open(path, encoding="utf-8") as palette:
        for line in palette:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            colours[int(fields[column])] = fields[2]
    if sorted(colours) != list(range(16)):
        raise PaletteError(f"{path} does not give the 16 {number.upper()} colours")
    return [colours[n] for n in range(16)]
