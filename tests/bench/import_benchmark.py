#!/usr/bin/env python3
"""Times whole-process import of the largest text that fits a blank volume against its
floor, `cp` of the same input to a new file, counts the system calls of both, and times
the refusal of a 4 GiB sparse input.

Each round gives Tirmaxol a fresh blank image and cp a fresh target (both made before the
command is timed), runs both through the same `sh -c` wrapper, alternating which goes
first; the script prints the medians, the median of the per-round ratios and the
system-call counts side by side. Usage:

    tests/bench/import_benchmark.py [BUILD_FOLDER] [ROUNDS]
"""
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile

from timing import interleaved_pairs, print_syscalls, scratch_folder, timed_shell

# 521 data sectors and 7 lists: every one of the 528 free sectors of a blank volume.
LARGEST_FITTING = 133375


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    tirmaxol = os.path.abspath(os.path.join(build, "bin", "Tirmaxol"))
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        text = os.path.join(work, "TEXT.TXT")
        line = b"The quick brown fox jumps over the lazy dog 0123456789\r\n"
        with open(text, "wb") as f:
            f.write((line * (LARGEST_FITTING // len(line) + 1))[:LARGEST_FITTING])
        blank = os.path.join(work, "blank.dsk")
        subprocess.run([os.path.join(build, "bin", "make_bench_image"), blank, "blank"], check=True)
        image = os.path.join(work, "image.dsk")
        copy = os.path.join(work, "copy.txt")

        def fresh_files():
            shutil.copyfile(blank, image)
            if os.path.exists(copy):
                os.remove(copy)

        q = shlex.quote
        ours = f"{q(tirmaxol)} {q(image)} {q(text)} < /dev/null > /dev/null"
        floor = f"cp {q(text)} {q(copy)}"
        ours_time, floor_time, ratio = interleaved_pairs(ours, floor, rounds, fresh_files)
        sparse = os.path.join(work, "sparse.txt")
        with open(sparse, "wb") as f:
            f.truncate(4 << 30)
        refusal = statistics.median(
            timed_shell(f"{q(tirmaxol)} {q(image)} {q(sparse)} < /dev/null > /dev/null")
            for _ in range(50))
        print(f"imported text: {LARGEST_FITTING} bytes, {rounds} rounds, in {work}")
        print(f"Tirmaxol median: {ours_time / 1000:.0f} us")
        print(f"cp median:       {floor_time / 1000:.0f} us")
        print(f"median ratio:    {ratio:.2f}")
        print(f"4 GiB sparse input refused in {refusal / 1000:.0f} us (median)")
        fresh_files()
        print_syscalls([("Tirmaxol", [tirmaxol, image, text], os.devnull, os.devnull),
                        ("cp", ["/bin/cp", text, copy], os.devnull, os.devnull)])


if __name__ == "__main__":
    main()
