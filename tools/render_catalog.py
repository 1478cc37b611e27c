#!/usr/bin/env python3
"""Regenerate the picture of Kelvoran's colour catalog screen for the README.

Runs the built Kelvoran on the demo image on a real pseudo-terminal (80 columns x 30
rows, TERM=xterm-256color, LC_ALL=C.UTF-8), presses a key at the pause before the 20th
catalog entry, answers the name prompt with LETTER and waits for the program to finish.
The bytes it showed go through the small terminal emulator below, and the screen is
written as

    DOCS/catalog.svg   the screen in colour (one <text> per run of same-coloured cells)
    DOCS/catalog.txt   the same screen as plain text

Usage, from the top of the repository after `cmake --build build -j 8`:

    python3 tools/render_catalog.py [--build BUILD] [--out DOCS] [--check]

BUILD defaults to `build`, DOCS to `docs`. With --check nothing is written: the files are
regenerated in memory and compared with those in DOCS; the exit status is 1, with a
message, when either differs, 0 when both match. Only the Python standard library is used,
and the output is deterministic: the same screen gives the same bytes.
"""

import argparse
import fcntl
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
from dataclasses import dataclass, field

from palette import colours_by

COLUMNS = 80
ROWS = 30
CELL_WIDTH = 9
CELL_HEIGHT = 18
FONT_SIZE = 15
BASELINE = 14  # from the top of a cell
FONT_FAMILY = "DejaVu Sans Mono, Menlo, Consolas, monospace"

NAME_PROMPT = " Enter Agat file name:"
ANSWER = "LETTER"
HEADING = "К А Т А Л О Г"
ENTRIES_BEFORE_PAUSE = 19  # the program waits for a key before showing the 20th entry

QUIET_SECONDS = 0.5  # no output for this long means the program waits for a key
RUN_TIMEOUT_SECONDS = 30.0  # for the whole run, from start to exit
EXIT_TIMEOUT_SECONDS = 10.0  # for the exit once the output has ended

ENTRY_LINE = re.compile(r"^    [TABSPKD?]  \d{3}   ", re.MULTILINE)
CONTROL_SEQUENCE = re.compile(r"\x1b\[[0-?]*[ -/]*[@-~]")


class RenderError(Exception):
    """The run or its screen was not what the picture needs."""


# The VGA text-mode colours in ANSI order (black, red, green, yellow (brown), blue, magenta,
# cyan, white (light grey), then the bright forms), as the terminal backend has them.
PALETTE = tuple(colours_by("ansi"))
DEFAULT_FOREGROUND = PALETTE[7]
DEFAULT_BACKGROUND = PALETTE[0]


# --- Running Kelvoran on a pseudo-terminal -------------------------------------------------


def child_environment():
    env = dict(os.environ)
    env.pop("COLUMNS", None)
    env.pop("LINES", None)
    env["TERM"] = "xterm-256color"
    env["LC_ALL"] = "C.UTF-8"
    return env


def open_terminal():
    """A pseudo-terminal pair with the fixed window size set on it."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    return master, slave


def make_controlling_terminal():
    """Runs in the child after setsid: its standard input becomes its terminal."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def read_available(master, timeout):
    """What the terminal shows within `timeout` seconds: bytes, b"" for silence, None at
    the end (the program has exited and closed the terminal)."""
    ready, _, _ = select.select([master], [], [], max(timeout, 0.0))
    if not ready:
        return b""
    try:
        data = os.read(master, 65536)
    except OSError:  # EIO: no process has the terminal open any more
        return None
    return data or None


def entries_shown(stream):
    text = CONTROL_SEQUENCE.sub("", stream.decode("utf-8", errors="replace"))
    return len(ENTRY_LINE.findall(text.replace("\r", "")))


def converse(master):
    """Reads the output to its end, pressing space at the pause and answering the
    prompt; returns all the bytes shown."""
    stream = bytearray()
    deadline = time.monotonic() + RUN_TIMEOUT_SECONDS
    pressed_key = answered = False
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            raise RenderError(f"Kelvoran did not finish within {RUN_TIMEOUT_SECONDS} s")
        data = read_available(master, min(QUIET_SECONDS, left))
        if data is None:
            return bytes(stream)
        stream += data
        if not answered and NAME_PROMPT.encode() in stream:
            os.write(master, (ANSWER + "\r").encode())
            answered = True
        elif (not data and not answered and not pressed_key
              and entries_shown(stream) == ENTRIES_BEFORE_PAUSE):
            os.write(master, b" ")
            pressed_key = True


def run_kelvoran(build):
    """Runs Kelvoran on the demo image on a pseudo-terminal; returns the bytes shown."""
    program = os.path.abspath(os.path.join(build, "bin", "Kelvoran"))
    image = os.path.abspath(os.path.join(build, "examples", "demo.dsk"))
    for needed in (program, image):
        if not os.path.isfile(needed):
            raise RenderError(f"{needed} is missing: build first (cmake --build {build})")
    out_dir = tempfile.mkdtemp(prefix="render_catalog.")
    master, slave = open_terminal()
    try:
        process = subprocess.Popen(
            [program, image, out_dir + os.sep],
            stdin=slave, stdout=slave, stderr=slave, cwd=out_dir, env=child_environment(),
            start_new_session=True, preexec_fn=make_controlling_terminal, close_fds=True)
        os.close(slave)
        slave = -1
        try:
            stream = converse(master)
            status = process.wait(timeout=EXIT_TIMEOUT_SECONDS)
        except (RenderError, subprocess.TimeoutExpired):
            process.kill()
            process.wait(timeout=EXIT_TIMEOUT_SECONDS)
            raise
        if status != 0:
            raise RenderError(f"Kelvoran exited with status {status}")
        if not os.path.isfile(os.path.join(out_dir, ANSWER + ".txt")):
            raise RenderError(f"Kelvoran did not write {ANSWER}.txt")
        return stream
    except subprocess.TimeoutExpired as error:
        raise RenderError(f"Kelvoran did not exit: {error}") from None
    except OSError as error:
        raise RenderError(f"cannot run Kelvoran: {error}") from None
    finally:
        if slave >= 0:
            os.close(slave)
        os.close(master)
        shutil.rmtree(out_dir, ignore_errors=True)


# --- A small terminal emulator -----------------------------------------------------------


@dataclass(frozen=True)
class Style:
    """Colours are None (the terminal's own) or 0-15 in ANSI order."""
    foreground: int | None = None
    background: int | None = None
    bold: bool = False


@dataclass
class Cell:
    char: str = " "
    style: Style = field(default_factory=Style)


class Screen:
    """A grid of cells fed with text: printable characters, CR, LF (scrolling at the
    bottom), BS, TAB, BEL (ignored), ESC[H, ESC[J, ESC[m; other sequences are skipped."""

    def __init__(self, columns=COLUMNS, rows=ROWS):
        self.columns, self.rows = columns, rows
        self.style = Style()
        self.grid = [self.blank_row() for _ in range(rows)]
        self.row = self.column = 0
        self.wrap_pending = False  # the last column was written: the next character wraps

    def blank_row(self):
        # Erased cells take the current background, as on xterm.
        return [Cell(" ", Style(background=self.style.background)) for _ in range(self.columns)]

    def feed(self, text):
        position = 0
        while position < len(text):
            char = text[position]
            if char == "\x1b":
                position = self.escape(text, position)
                continue
            if ord(char) < 0x20 or 0x7F <= ord(char) < 0xA0:
                self.control(char)
            else:
                self.put(char)
            position += 1

    def control(self, char):
        if char == "\r":
            self.column, self.wrap_pending = 0, False
        elif char in "\n\v\f":
            self.line_feed()
        elif char == "\b":
            self.column, self.wrap_pending = max(self.column - 1, 0), False
        elif char == "\t":
            self.column = min((self.column // 8 + 1) * 8, self.columns - 1)
        # BEL and everything else: nothing to show

    def put(self, char):
        if self.wrap_pending:
            self.column, self.wrap_pending = 0, False
            self.line_feed()
        self.grid[self.row][self.column] = Cell(char, self.style)
        if self.column == self.columns - 1:
            self.wrap_pending = True
        else:
            self.column += 1

    def line_feed(self):
        self.wrap_pending = False
        if self.row == self.rows - 1:
            del self.grid[0]
            self.grid.append(self.blank_row())
        else:
            self.row += 1

    def escape(self, text, start):
        """Handles the sequence at text[start] (an ESC); returns the position after it."""
        if start + 1 >= len(text):
            return len(text)
        kind = text[start + 1]
        if kind == "[":
            match = CONTROL_SEQUENCE.match(text, start)
            if not match:  # unfinished or malformed: skip the ESC [ alone
                return start + 2
            self.control_sequence(match.group()[2:-1], match.group()[-1])
            return match.end()
        if kind == "]":  # operating system command, up to BEL or ESC \
            ends = [i for i in (text.find("\a", start), text.find("\x1b\\", start)) if i >= 0]
            if not ends:
                return len(text)
            end = min(ends)
            return end + (1 if text[end] == "\a" else 2)
        return start + 2  # a two-character escape: nothing to show

    def control_sequence(self, parameters, final):
        if parameters and not parameters[0].isdigit() and parameters[0] != ";":
            return  # private sequences (ESC[?...) change modes, not the screen
        numbers = [int(p) if p.isdigit() else 0 for p in parameters.split(";")]
        if final in "Hf":
            row = numbers[0] if numbers[0] else 1
            column = numbers[1] if len(numbers) > 1 and numbers[1] else 1
            self.row = min(row, self.rows) - 1
            self.column = min(column, self.columns) - 1
            self.wrap_pending = False
        elif final == "J":
            self.erase_display(numbers[0])
        elif final == "m":
            self.select_graphic_rendition(numbers)

    def erase_display(self, mode):
        if mode in (2, 3):
            self.grid = [self.blank_row() for _ in range(self.rows)]
        elif mode == 0:
            self.grid[self.row][self.column:] = self.blank_row()[self.column:]
            self.grid[self.row + 1:] = [self.blank_row() for _ in range(self.rows - self.row - 1)]
        elif mode == 1:
            self.grid[:self.row] = [self.blank_row() for _ in range(self.row)]
            self.grid[self.row][:self.column + 1] = self.blank_row()[:self.column + 1]

    def select_graphic_rendition(self, codes):
        foreground, background, bold = self.style.foreground, self.style.background, self.style.bold
        for code in codes:
            if code == 0:
                foreground, background, bold = None, None, False
            elif code == 1:
                bold = True
            elif code == 22:
                bold = False
            elif 30 <= code <= 37:
                foreground = code - 30
            elif 90 <= code <= 97:
                foreground = code - 90 + 8
            elif code == 39:
                foreground = None
            elif 40 <= code <= 47:
                background = code - 40
            elif 100 <= code <= 107:
                background = code - 100 + 8
            elif code == 49:
                background = None
            # 5 (blink) and the rest: shown as they are, not blinking
        self.style = Style(foreground, background, bold)

    def row_text(self, row):
        return "".join(cell.char for cell in self.grid[row]).rstrip()

    def text(self):
        lines = [self.row_text(row) for row in range(self.rows)]
        while lines and not lines[-1]:
            lines.pop()
        return "\n".join(lines) + "\n"


def shows_catalog(screen):
    return screen.row_text(0).strip() == HEADING and any(
        NAME_PROMPT.strip() in screen.row_text(row) for row in range(screen.rows))


def picture_screen(stream):
    """The screen to show.

    Preferably the screen as it stands at the end of the run. When the lines after the
    prompt have scrolled the heading off the top (as they do with the demo image on 30
    rows), the picture is taken instead at the moment the catalog is complete and the
    prompt shows, answered: after the echo of the typed name, before its CR LF and the
    program's next output. That moment is a place in the byte stream, not a time, so the
    picture does not depend on how the output was split into reads: the echo comes from
    the terminal when the name is typed, and the program can show nothing more until it
    has read that line.
    """
    text = stream.decode("utf-8", errors="replace")
    final = Screen()
    final.feed(text)
    if shows_catalog(final):
        return final
    prompt = text.find(NAME_PROMPT)
    if prompt < 0:
        raise RenderError("the name prompt never showed")
    moment = prompt + len(NAME_PROMPT)
    if text.startswith(ANSWER, moment):
        moment += len(ANSWER)
    answered = Screen()
    answered.feed(text[:moment])
    if not shows_catalog(answered):
        raise RenderError("the catalog with its heading does not fit the screen at the prompt")
    return answered


# --- Writing the picture -------------------------------------------------------------------


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def foreground_colour(style):
    if style.foreground is None:
        return PALETTE[15] if style.bold else DEFAULT_FOREGROUND
    index = style.foreground + 8 if style.bold and style.foreground < 8 else style.foreground
    return PALETTE[index]


def background_colour(style):
    return DEFAULT_BACKGROUND if style.background is None else PALETTE[style.background]


def runs(cells, key):
    """(first column, cells) for each stretch of cells with the same key."""
    start = 0
    for column in range(1, len(cells) + 1):
        if column == len(cells) or key(cells[column]) != key(cells[start]):
            yield start, cells[start:column]
            start = column


def background_rects(screen):
    for row, cells in enumerate(screen.grid):
        for column, run in runs(cells, lambda cell: background_colour(cell.style)):
            colour = background_colour(run[0].style)
            if colour != DEFAULT_BACKGROUND:
                yield (f'<rect x="{column * CELL_WIDTH}" y="{row * CELL_HEIGHT}" '
                       f'width="{len(run) * CELL_WIDTH}" height="{CELL_HEIGHT}" '
                       f'fill="{colour}"/>')


def text_runs(screen):
    def key(cell):
        return foreground_colour(cell.style), cell.style.bold

    for row, cells in enumerate(screen.grid):
        for column, run in runs(cells, key):
            chars = "".join(cell.char for cell in run)
            stripped = chars.lstrip(" ")
            column += len(chars) - len(stripped)
            stripped = stripped.rstrip(" ")
            if not stripped:
                continue
            weight = ' font-weight="bold"' if run[0].style.bold else ""
            yield (f'<text x="{column * CELL_WIDTH}" y="{row * CELL_HEIGHT + BASELINE}" '
                   f'textLength="{len(stripped) * CELL_WIDTH}" '
                   f'fill="{foreground_colour(run[0].style)}"{weight}>'
                   f'{xml_escape(stripped)}</text>')


def svg_of(screen):
    width, height = screen.columns * CELL_WIDTH, screen.rows * CELL_HEIGHT
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect width="{width}" height="{height}" fill="{DEFAULT_BACKGROUND}"/>',
        *background_rects(screen),
        f'<g font-family="{FONT_FAMILY}" font-size="{FONT_SIZE}" xml:space="preserve">',
        *text_runs(screen),
        '</g>',
        '</svg>',
    ]
    return "\n".join(lines) + "\n"


def outputs(build):
    """{file name: bytes} of the regenerated files."""
    screen = picture_screen(run_kelvoran(build))
    return {
        "catalog.svg": svg_of(screen).encode("utf-8"),
        "catalog.txt": screen.text().encode("utf-8"),
    }


def check(docs, files):
    stale = []
    for name, content in files.items():
        path = os.path.join(docs, name)
        try:
            with open(path, "rb") as committed:
                if committed.read() == content:
                    continue
        except FileNotFoundError:
            pass
        stale.append(path)
    for path in stale:
        print(f"{path} is out of date: run tools/render_catalog.py to regenerate it",
              file=sys.stderr)
    return 1 if stale else 0


def write(docs, files):
    os.makedirs(docs, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(docs, name), "wb") as out:
            out.write(content)
        print(f"wrote {os.path.join(docs, name)}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the CMake build folder (build)")
    parser.add_argument("--out", default="docs", help="where the picture goes (docs)")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 if the files in --out differ from regenerated ones")
    args = parser.parse_args(argv)
    try:
        files = outputs(args.build)
    except RenderError as error:
        print(f"render_catalog: {error}", file=sys.stderr)
        return 2
    if args.check:
        return check(args.out, files)
    write(args.out, files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
