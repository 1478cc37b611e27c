#!/usr/bin/env python3
"""Times moving every file of a volume out as FIL containers and into another image, against
the floor of copying the image file itself: `agat get --all --fil` of the demo volume (22
files of every type, 461 of its 560 sectors in use) into
a fresh folder, and `agat cp` of all its files ('*') into a fresh blank image, each against
`cp` of the image file, in interleaved rounds through the same `sh -c` wrapper on tmpfs. Prints
the medians and the median of the per-round ratios. Usage:

    tests/bench/fil_benchmark.py [BUILD_FOLDER] [ROUNDS]
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

from timing import interleaved_pairs, scratch_folder


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    agat = shlex.quote(os.path.abspath(os.path.join(build, "bin", "agat")))
    make_image = os.path.join(build, "bin", "make_bench_image")
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        q = shlex.quote
        full = os.path.join(work, "full.dsk")
        blank = os.path.join(work, "blank.dsk")
        target = os.path.join(work, "target.dsk")
        out = os.path.join(work, "out")
        copy = os.path.join(work, "copy.dsk")
        shutil.copyfile(os.path.join(build, "examples", "demo.dsk"), full)
        subprocess.run([make_image, blank, "blank"], check=True)

        def fresh():
            shutil.rmtree(out, ignore_errors=True)
            shutil.copyfile(blank, target)
            if os.path.exists(copy):
                os.remove(copy)

        floor = f"cp {q(full)} {q(copy)}"
        listed = subprocess.run([os.path.join(build, "bin", "agat"), "ls", full], check=True,
                                capture_output=True, text=True).stdout.count("\n") - 2
        print(f"the demo volume: {listed} entries, {rounds} rounds, in {work}")
        for label, ours in (
            ("get --all --fil", f"{agat} get --all --fil {q(full)} -o {q(out)}"),
            ("cp of every file", f"{agat} cp {q(full)} '*' {q(target)}"),
        ):
            median, floor_median, ratio = interleaved_pairs(ours, floor, rounds, fresh)
            print(f"  {label:<18} median {median / 1000:7.0f} us   cp of the image "
                  f"{floor_median / 1000:7.0f} us   median ratio {ratio:5.2f}")


if __name__ == "__main__":
    main()
