#!/usr/bin/env python3
"""Times what the barriers of a crash-safe write cost, on a folder of a real disk (tmpfs
flushes nothing): agat put of a 3-part text and agat rm of it, each with its barriers and
with --no-sync, and Tirmaxol's import (three barriers, as agat put's) against cp of the input and against
dd conv=fdatasync, a copy that syncs once.

Each round starts from a fresh copy of the image, made before the command is timed; the
commands of a comparison run through the same `sh -c` wrapper in interleaved rounds. Usage:

    tests/bench/sync_benchmark.py [BUILD_FOLDER] [ROUNDS] [DISK_FOLDER]
"""
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

from timing import interleaved_rounds

# 160 full data sectors and one more: three parts.
TEXT_LENGTH = 41000


def write_text(path, length):
    line = b"The quick brown fox jumps over the lazy dog 0123456789\r\n"
    with open(path, "wb") as f:
        f.write((line * (length // len(line) + 1))[:length])


def report(label, commands, rounds, prepare):
    times = interleaved_rounds([command for _, command in commands], rounds, prepare)
    print(label)
    for (name, _), runs in zip(commands, times):
        print(f"  {name:<28} median {statistics.median(runs) / 1000:8.0f} us")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    disk = sys.argv[3] if len(sys.argv) > 3 else os.getcwd()
    agat = shlex.quote(os.path.abspath(os.path.join(build, "bin", "agat")))
    tirmaxol = shlex.quote(os.path.abspath(os.path.join(build, "bin", "Tirmaxol")))
    with tempfile.TemporaryDirectory(dir=disk) as work:
        q = shlex.quote
        text = os.path.join(work, "TEXT.TXT")
        write_text(text, TEXT_LENGTH)
        blank = os.path.join(work, "blank.dsk")
        subprocess.run([os.path.join(build, "bin", "make_bench_image"), blank, "blank"], check=True)
        stored = os.path.join(work, "stored.dsk")
        shutil.copyfile(blank, stored)
        subprocess.run([os.path.join(build, "bin", "agat"), "put", stored, text], check=True)
        image = os.path.join(work, "image.dsk")
        copy = os.path.join(work, "copy.txt")

        def fresh(source):
            def prepare():
                shutil.copyfile(source, image)
                if os.path.exists(copy):
                    os.remove(copy)
            return prepare

        print(f"on {work} ({TEXT_LENGTH} bytes, 3 parts), {rounds} rounds")
        report("agat put", [("with barriers", f"{agat} put {q(image)} {q(text)}"),
                            ("--no-sync", f"{agat} --no-sync put {q(image)} {q(text)}")],
               rounds, fresh(blank))
        report("agat rm", [("with barriers", f"{agat} rm {q(image)} TEXT.TXT"),
                           ("--no-sync", f"{agat} --no-sync rm {q(image)} TEXT.TXT")],
               rounds, fresh(stored))
        report("Tirmaxol", [("Tirmaxol (three barriers)", f"{tirmaxol} {q(image)} {q(text)} > /dev/null"),
                            ("cp", f"cp {q(text)} {q(copy)}"),
                            ("dd conv=fdatasync",
                             f"dd if={q(text)} of={q(copy)} bs=64k conv=fdatasync 2> /dev/null")],
               rounds, fresh(blank))


if __name__ == "__main__":
    main()
