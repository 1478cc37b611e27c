#!/usr/bin/env python3
"""Times every reading command of agat, and Kelvoran, on files no Agat disk ever was, to show
that their work is bounded by the volume rather than by the file's length or by what its
bytes claim: 20 MB of random bytes (read as two volumes after the size warning), and a
volume whose 560 sectors all chain on to the next as catalog sectors, each entry naming a
list that chains through the whole volume too. Prints the median wall time of each command
(the /usr/bin/time wrapper's start-up included) and the largest resident memory one run
took. Usage:

    tests/bench/hostile_benchmark.py [BUILD_FOLDER] [ROUNDS]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

from timing import scratch_folder

VOLUME = 143360
RANDOM_LENGTH = 20_000_000


def random_file(path):
    generator = random.Random(20270105)
    with open(path, "wb") as f:
        for _ in range(RANDOM_LENGTH // 1_000_000):
            f.write(generator.randbytes(1_000_000))


def chained_volume(path):
    """Every record a catalog sector linking to the next, seven text entries each whose list is
    record 16 + the entry's number: the longest catalog and list chains a volume can hold."""
    image = bytearray(2 * VOLUME)
    for record in range(2 * VOLUME // 256):
        sector = bytearray(256)
        following = (record + 1) % 560
        sector[1], sector[2] = following // 16, following % 16
        for k in range(7):
            at = 11 + 35 * k
            sector[at], sector[at + 1] = 1, (k + record) % 16
            sector[at + 3:at + 33] = bytes(0xC1 + (record + k + i) % 26 for i in range(30))
            sector[at + 33] = 5
        image[record * 256:(record + 1) * 256] = sector
    image[272 * 256 + 1], image[272 * 256 + 2] = 17, 15
    with open(path, "wb") as f:
        f.write(image)


# GNU time's report of the command's own peak memory, in KB, on its last line of standard
# error: a child's rusage from here would count this script's memory it forked with.
TIME = ["/usr/bin/time", "-f", "%M"]


def run_once(command, stdin, cwd):
    start = time.perf_counter()
    run = subprocess.run(TIME + command, input=stdin, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, cwd=cwd, check=False)
    seconds = time.perf_counter() - start
    return seconds, int(run.stderr.decode().strip().splitlines()[-1])


def measure(label, command, rounds, cwd, stdin=b""):
    times, memory = [], 0
    for _ in range(rounds):
        seconds, kilobytes = run_once(command, stdin, cwd)
        times.append(seconds)
        memory = max(memory, kilobytes)
    print(f"  {label:<34} median {statistics.median(times) * 1000:7.1f} ms"
          f"   at most {memory / 1024:6.1f} MB")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    agat = os.path.abspath(os.path.join(build, "bin", "agat"))
    kelvoran = os.path.abspath(os.path.join(build, "bin", "Kelvoran"))
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        files = {"20 MB of random bytes": "random.dsk", "a volume chained through": "chain.dsk"}
        random_file(os.path.join(work, "random.dsk"))
        chained_volume(os.path.join(work, "chain.dsk"))
        for title, name in files.items():
            print(title)
            for words in (["ls"], ["ls", "-l"], ["check"], ["repair", "--dry-run"]):
                measure("agat " + " ".join(words), [agat, *words, name], rounds, work)
            measure("agat get --all", [agat, "get", "--all", name, "-o", "out"], rounds, work)
            measure("Kelvoran, part 1", [kelvoran, name, "./"], rounds, work, b"1\nX\n")


if __name__ == "__main__":
    main()
