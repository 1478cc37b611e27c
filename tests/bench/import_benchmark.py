#!/usr/bin/env python3
"""Times whole-process import of the largest text that fits a blank volume against `cp` of
the same input to a new file, and the refusal of a 4 GiB sparse input.

Each round gives Tirmaxol a fresh blank image (copied in beforehand, not timed) and cp a
fresh target name, alternating which runs first; the script prints the medians and the
median of the per-round ratios. Usage:

    tests/bench/import_benchmark.py [BUILD_FOLDER] [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from timing import scratch_folder, timed_run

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
        yes = os.path.join(work, "yes")
        with open(yes, "w") as f:
            f.write("y\n")
        image = os.path.join(work, "image.dsk")
        copy = os.path.join(work, "copy.txt")
        ours, theirs, ratios = [], [], []
        for round_number in range(rounds):
            shutil.copyfile(blank, image)
            if os.path.exists(copy):
                os.remove(copy)
            runs = [("ours", [tirmaxol, image, text]), ("cp", ["/bin/cp", text, copy])]
            if round_number % 2:
                runs.reverse()
            times = {name: timed_run(argv, yes) for name, argv in runs}
            ours.append(times["ours"])
            theirs.append(times["cp"])
            ratios.append(times["ours"] / times["cp"])
        sparse = os.path.join(work, "sparse.txt")
        with open(sparse, "wb") as f:
            f.truncate(4 << 30)
        refusal = statistics.median(timed_run([tirmaxol, image, sparse], yes) for _ in range(50))
    print(f"imported text: {LARGEST_FITTING} bytes, {rounds} rounds, in {work}")
    print(f"Tirmaxol median: {statistics.median(ours) / 1000:.0f} us")
    print(f"cp median:       {statistics.median(theirs) / 1000:.0f} us")
    print(f"median ratio:    {statistics.median(ratios):.2f}")
    print(f"4 GiB sparse input refused in {refusal / 1000:.0f} us (median)")


if __name__ == "__main__":
    main()
