#!/usr/bin/env python3
"""Times `agat get --all` over an archive of 1,000 images against its floor, one `cp` of
all the images into a folder (read every image, create one file each), against a second
floor, `cp -r` of the very files it writes (a dozen times as many files as images, which
is most of its cost), and against what it replaces, one Kelvoran run for every stored text.

The images are built first, in parallel: each a blank volume from `agat new` holding 5 to
20 texts of ASCII and code page 866 Cyrillic with CR LF line ends, imported by Tirmaxol
one by one, some long enough to be split into parts. Sizes and words come from a fixed
seed, so every run measures the same archive. Each round runs the four commands once
through the same `sh -c` wrapper, each round starting with the next one, into emptied
output folders; the script prints the median wall time of each and the medians of the
per-round ratios. The Kelvoran runs, thousands of processes, are timed over the first
KELVORAN_IMAGES images (100 unless given) and scaled to the whole archive by the number
of runs. Usage:

    tests/bench/get_all_benchmark.py [BUILD_FOLDER] [ROUNDS] [KELVORAN_IMAGES]

The files live on tmpfs (/dev/shm) where there is one, so that the figure is the
programs' own cost and not the disk journal's.
"""
import concurrent.futures
import json
import math
import os
import random
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from timing import interleaved_rounds, scratch_folder

IMAGES = 1000
SEED = 1989
# What the texts of one image may take of the 528 free sectors of a blank volume; the rest
# leaves room for every text's running over its size by up to a line.
SECTOR_BUDGET = 440
SECTOR_BYTES = 256
PART_SECTORS = 80
STEMS = ["DOC", "NOTE", "LETTER", "REPORT", "LIST"]

LATIN_WORDS = ("the archive of letters disk volume text line sector catalog copy was "
               "kept in 1989 and read again, page 12; see note (2) below: OK.").split()
CYRILLIC_WORDS = [w.encode("cp866") for w in (
    "архив писем диск том текст строка сектор каталог копия хранился в году и прочитан "
    "снова, страница; смотри примечание ниже: Агат ДОКУМЕНТ ПРОГРАММА Москва Ленинград "
    "ученик школа задача решение").split()]
WORDS = [w.encode("ascii") for w in LATIN_WORDS] + CYRILLIC_WORDS


def stored_bytes(text):
    """What the importer stores: every CR LF becomes one Agat line end."""
    return len(text) - text.count(b"\n")


def parts_of(text):
    """Data sectors (one per 256 stored bytes and the one with the end mark) and parts."""
    data = stored_bytes(text) // SECTOR_BYTES + 1
    return data, math.ceil(data / PART_SECTORS)


def make_text(rng, target):
    """Lines of words, now and then an empty one, until `target` bytes would be stored."""
    lines, size = [], 0
    while size < target:
        empty = rng.random() < 0.05
        line = b"" if empty else b" ".join(rng.choices(WORDS, k=rng.randint(1, 14)))
        lines.append(line + b"\r\n")
        size += len(line) + 1
    return b"".join(lines)


def texts_for(index):
    """The texts of one image, by name: none to two over one part (20,480 bytes), the rest
    of varied small sizes sharing what is left of the budget."""
    rng = random.Random(SEED * 100003 + index)
    count = rng.randint(5, 20)
    long_count = rng.choice([0, 0, 0, 1, 1, 2])
    budget = SECTOR_BUDGET
    texts = {}
    for number in range(1, count + 1):
        left = count - number + 1
        if number <= long_count:
            target = rng.randint(PART_SECTORS * SECTOR_BYTES + 1, 45000)
        else:
            share = max(1, budget // left - 2) * SECTOR_BYTES
            largest = max(41, min(share, 12000))
            target = int(math.exp(rng.uniform(math.log(40), math.log(largest))))
        text = make_text(rng, target)
        data, parts = parts_of(text)
        budget -= data + parts
        texts[f"{rng.choice(STEMS)}{number:02d}.TXT"] = text
    # Any order on the volume, not the long texts always first.
    names = list(texts)
    rng.shuffle(names)
    return {name: texts[name] for name in names}


def ms(times):
    """The median of nanosecond times, in milliseconds."""
    return f"{statistics.median(times) / 1e6:8.1f} ms"


def build_image(work, agat, tirmaxol, index):
    """One image from `agat new` and a Tirmaxol run per text; gives the texts' names with
    their part counts."""
    image = os.path.join("images", f"v{index:04d}.dsk")
    folder = os.path.join("texts", f"v{index:04d}")
    os.makedirs(os.path.join(work, folder))
    quiet = dict(cwd=work, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    subprocess.run([agat, "new", image], **quiet)
    stored = {}
    for name, text in texts_for(index).items():
        # Tirmaxol names the entry after the file and cuts its paths to 79 characters, so
        # the paths are short and relative to the scratch folder.
        with open(os.path.join(work, folder, name), "wb") as f:
            f.write(text)
        subprocess.run([tirmaxol, image, os.path.join(folder, name)], **quiet)
        stored[name] = parts_of(text)[1]
    shutil.rmtree(os.path.join(work, folder))
    return stored


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    sample = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    binaries = os.path.abspath(os.path.join(build, "bin"))
    agat, tirmaxol, kelvoran = (os.path.join(binaries, name)
                                for name in ("agat", "Tirmaxol", "Kelvoran"))
    with tempfile.TemporaryDirectory(dir=scratch_folder()) as work:
        os.makedirs(os.path.join(work, "images"))
        start = time.perf_counter()
        with concurrent.futures.ProcessPoolExecutor() as pool:
            stored = list(pool.map(build_image, [work] * IMAGES, [agat] * IMAGES,
                                   [tirmaxol] * IMAGES, range(IMAGES)))
        built = time.perf_counter() - start
        images = [os.path.join("images", f"v{index:04d}.dsk") for index in range(IMAGES)]

        # What the volumes hold, read back rather than assumed: every part the importer
        # made, with a full volume or a refused text caught here.
        listing = subprocess.run([agat, "ls", "--json"] + images, cwd=work, check=True,
                                 capture_output=True, text=True).stdout.splitlines()
        entries = [[e["name"] for e in json.loads(line)["entries"]] for line in listing]
        for index, (names, texts) in enumerate(zip(entries, stored)):
            expected = sorted(f"{name}{part}" for name, parts in texts.items()
                              for part in range(parts))
            if sorted(names) != expected:
                sys.exit(f"{images[index]} holds {names}, not {expected}")
        text_count = sum(len(texts) for texts in stored)
        split_count = sum(parts > 1 for texts in stored for parts in texts.values())
        run_count = sum(len(names) for names in entries)
        sample_runs = sum(len(names) for names in entries[:sample])
        sample_texts = sum(len(texts) for texts in stored[:sample])
        free = [json.loads(line)["free"] for line in listing]
        print(f"built {IMAGES} images in {built:.1f} s: {text_count} texts ({split_count} "
              f"split), {run_count} entries, {min(free)} to {max(free)} sectors left free, "
              f"in {work}")

        # Every entry name gets its answer file, so that a Kelvoran run is one process
        # reading its name from a file, as in the extraction benchmark.
        os.makedirs(os.path.join(work, "answers"))
        for name in {name for names in entries for name in names}:
            with open(os.path.join(work, "answers", name), "w") as f:
                f.write(name + "\n")
        q = shlex.quote
        # One shell reads the list of runs, so that a run costs its own process and not
        # another shell's; a failing run ends the list with its status. Each image's
        # texts go under their own prefix, to be counted after.
        with open(os.path.join(work, "kelvoran_runs.sh"), "w") as f:
            f.write("set -e\n")
            for image, names in zip(images[:sample], entries[:sample]):
                prefix = f"extracted/{os.path.basename(image)[:-4]}-"
                for name in names:
                    f.write(f"{q(kelvoran)} {image} {prefix} < {q('answers/' + name)}"
                            " > /dev/null\n")

        outputs = ["got", "copied", "extracted", "tree"]

        def empty_outputs():
            for folder in outputs:
                shutil.rmtree(os.path.join(work, folder), ignore_errors=True)
                os.makedirs(os.path.join(work, folder))

        listed = " ".join(images)
        get_all = f"cd {q(work)} && {q(agat)} get --all {listed} -o got --force > /dev/null"
        floor = f"cd {q(work)} && cp {listed} copied/"
        per_file = f"cd {q(work)} && . ./kelvoran_runs.sh"

        # Once untimed: every text in a file of its own, from get --all and the runs.
        empty_outputs()
        subprocess.run(["sh", "-c", get_all], check=True)
        folders = os.listdir(os.path.join(work, "got"))
        got = sum(len(os.listdir(os.path.join(work, "got", f))) for f in folders)
        if len(folders) != IMAGES or got != text_count:
            sys.exit(f"agat get --all wrote {got} files in {len(folders)} folders, not "
                     f"{text_count} in {IMAGES}")
        print(f"agat get --all wrote {got} files in {len(folders)} folders")
        # The files get --all writes, kept to be copied: writing that many files is a floor
        # of its own, apart from reading the images.
        shutil.copytree(os.path.join(work, "got"), os.path.join(work, "written"))
        write_floor = f"cd {q(work)} && cp -r written/. tree/"
        subprocess.run(["sh", "-c", per_file], check=True)
        extracted = len(os.listdir(os.path.join(work, "extracted")))
        if extracted != sample_texts:
            sys.exit(f"the Kelvoran runs wrote {extracted} files, not {sample_texts}")

        get_times, floor_times, sample_times, tree_times = interleaved_rounds(
            [get_all, floor, per_file, write_floor], rounds, empty_outputs)
        scaled_times = [t * run_count / sample_runs for t in sample_times]
        floor_ratio = statistics.median([g / f for g, f in zip(get_times, floor_times)])
        runs_ratio = statistics.median([k / g for k, g in zip(scaled_times, get_times)])
        tree_ratio = statistics.median([g / t for g, t in zip(get_times, tree_times)])
        print(f"{rounds} rounds, medians")
        print(f"agat get --all, one process:      {ms(get_times)}")
        print(f"cp of the {IMAGES} images (floor):   {ms(floor_times)}")
        print(f"Kelvoran, one run per entry:      {ms(scaled_times)}"
              f"  scaled to all {run_count} runs")
        print(f"  measured over the first {sample} images: {sample_runs} runs in"
              f" {ms(sample_times).strip()}")
        print(f"cp -r of the {got} files it writes: {ms(tree_times)}")
        print(f"get --all / floor ratio:          {floor_ratio:8.2f}     (target <= 2)")
        print(f"get --all / cp -r of its files:   {tree_ratio:8.2f}")
        print(f"per-file runs / get --all ratio:  {runs_ratio:8.2f}     (target >= 20)")


if __name__ == "__main__":
    main()
