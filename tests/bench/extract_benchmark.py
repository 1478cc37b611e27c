#!/usr/bin/env python3
"""Times whole-process extraction of one long text against `cat` of the same image.

Each round runs both commands once, alternating which goes first, and the script prints
the median wall time of each and the median of the per-round ratios. Usage:

    tests/bench/extract_benchmark.py [BUILD_FOLDER] [ROUNDS]

The image and the extracted file live on tmpfs (/dev/shm) where there is one, so that the
figure is the programs' own cost and not the disk journal's: cat's output goes to
/dev/null, while the extractor has to create a real file.
"""
import os
import statistics
import subprocess
import sys
import tempfile

from timing import scratch_folder, timed_run


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    kelvoran = os.path.abspath(os.path.join(build, "bin", "Kelvoran"))
    maker = os.path.abspath(os.path.join(build, "bin", "make_bench_image"))
    cat = "/bin/cat"
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        image = os.path.join(work, "bench.dsk")
        subprocess.run([maker, image], check=True)
        answer = os.path.join(work, "answer")
        with open(answer, "w") as f:
            f.write("BENCH\n")
        kelvoran_argv = [kelvoran, image, work + "/"]
        cat_argv = [cat, image]
        ours, theirs, ratios = [], [], []
        for round_number in range(rounds):
            pair = [(kelvoran_argv, answer), (cat_argv, image)]
            if round_number % 2:
                pair.reverse()
            times = {tuple(argv): timed_run(argv, stdin) for argv, stdin in pair}
            k, c = times[tuple(kelvoran_argv)], times[tuple(cat_argv)]
            ours.append(k)
            theirs.append(c)
            ratios.append(k / c)
        extracted = os.path.getsize(os.path.join(work, "BENCH.txt"))
        # Start-up alone: the usage text against a program that does nothing.
        startup = statistics.median(timed_run([kelvoran], answer) for _ in range(rounds))
        nothing = statistics.median(timed_run(["/bin/true"], answer) for _ in range(rounds))
    print(f"extracted text: {extracted} bytes in 240 sectors, {rounds} rounds, in {work}")
    print(f"Kelvoran median: {statistics.median(ours) / 1000:.0f} us")
    print(f"cat median:      {statistics.median(theirs) / 1000:.0f} us")
    print(f"median ratio:    {statistics.median(ratios):.2f}")
    print(f"start-up: Kelvoran without arguments {startup / 1000:.0f} us, /bin/true {nothing / 1000:.0f} us")


if __name__ == "__main__":
    main()
