#!/usr/bin/env python3
"""Times whole-process extraction of one long text against its floor, `cat` of the same
image into a file (read the image, create one file), and counts the system calls of both.

Each round runs both commands once through the same `sh -c` wrapper, alternating which goes
first; the script prints the median wall time of each, the median of the per-round ratios
and the system-call counts side by side. Usage:

    tests/bench/extract_benchmark.py [BUILD_FOLDER] [ROUNDS]

The files live on tmpfs (/dev/shm) where there is one, so that the figure is the
programs' own cost and not the disk journal's.
"""
import os
import shlex
import subprocess
import sys
import tempfile

from timing import interleaved_pairs, print_syscalls, scratch_folder


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    kelvoran = os.path.abspath(os.path.join(build, "bin", "Kelvoran"))
    maker = os.path.abspath(os.path.join(build, "bin", "make_bench_image"))
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        image = os.path.join(work, "bench.dsk")
        subprocess.run([maker, image], check=True)
        answer = os.path.join(work, "answer")
        with open(answer, "w") as f:
            f.write("BENCH\n")
        q = shlex.quote
        ours = f"{q(kelvoran)} {q(image)} {q(work + '/')} < {q(answer)} > /dev/null"
        floor = f"cat {q(image)} > {q(os.path.join(work, 'copy.dsk'))}"
        ours_time, floor_time, ratio = interleaved_pairs(ours, floor, rounds)
        extracted = os.path.getsize(os.path.join(work, "BENCH.txt"))
        print(f"extracted text: {extracted} bytes in 240 sectors, {rounds} rounds, in {work}")
        print(f"Kelvoran median:        {ours_time / 1000:.0f} us")
        print(f"cat into a file median: {floor_time / 1000:.0f} us")
        print(f"median ratio:           {ratio:.2f}")
        print_syscalls([("Kelvoran", [kelvoran, image, work + "/"], answer, os.devnull),
                        ("cat > file", ["/bin/cat", image], os.devnull,
                         os.path.join(work, "copy.dsk"))])


if __name__ == "__main__":
    main()
