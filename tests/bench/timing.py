"""What the benchmarks share: whole-process timing of shell commands in interleaved rounds,
and system-call counts from strace."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed_shell(command):
    """Wall time in nanoseconds of `sh -c COMMAND`, the same wrapper for every side."""
    start = time.perf_counter_ns()
    pid = os.posix_spawn("/bin/sh", ["/bin/sh", "-c", command], os.environ)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {command}")
    return elapsed


def interleaved_rounds(commands, rounds, prepare=lambda: None):
    """Runs every command once a round, each round starting one command further on, so that
    none always runs first, on a machine just idle; gives each command's times in
    nanoseconds, round by round. prepare runs before every command, untimed."""
    times = [[] for _ in commands]
    for round_number in range(rounds):
        for offset in range(len(commands)):
            index = (round_number + offset) % len(commands)
            prepare()
            times[index].append(timed_shell(commands[index]))
    return times


def interleaved_pairs(ours, floor, rounds, prepare=lambda: None):
    """Runs both commands once a round, alternating which goes first; gives the medians of
    each and the median of the per-round ratios ours / floor."""
    times, floor_times = interleaved_rounds([ours, floor], rounds, prepare)
    ratios = [t / f for t, f in zip(times, floor_times)]
    return statistics.median(times), statistics.median(floor_times), statistics.median(ratios)


def syscall_counts(argv, stdin_path=os.devnull, stdout_path=os.devnull):
    """The calls of each system call the program itself makes, run without a shell and
    with its standard input and output redirected to files, from `strace -c`; None when
    strace is not installed."""
    strace = shutil.which("strace")
    if strace is None:
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as report, \
            open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        subprocess.run([strace, "-c", "-o", report.name] + argv, check=True, stdin=stdin,
                       stdout=stdout)
        counts = {}
        for line in report.read().splitlines():
            fields = line.split()
            # % time, seconds, usecs/call, calls, [errors,] syscall
            if len(fields) >= 5 and fields[3].isdigit() and fields[-1] != "total":
                counts[fields[-1]] = int(fields[3])
        return counts


IO_CALLS = ["read", "write", "pread64", "pwrite64", "copy_file_range", "sendfile", "openat"]


def print_syscalls(columns):
    """A table of the I/O calls of each named run, side by side, and of all calls. Each
    column is (name, argv, stdin path, stdout path)."""
    counts = {name: syscall_counts(*run) for name, *run in columns}
    if any(c is None for c in counts.values()):
        print("system calls: strace is not installed")
        return
    print("system calls     " + "".join(f"{name:>12}" for name, *_ in columns))
    for call in IO_CALLS:
        print(f"{call:<17}" + "".join(f"{counts[name].get(call, 0):>12}" for name, *_ in columns))
    print(f"{'all':<17}" + "".join(f"{sum(counts[name].values()):>12}" for name, *_ in columns))


def scratch_folder():
    """tmpfs where there is one, so that the disk's journal is not what is measured."""
    return "/dev/shm" if os.path.isdir("/dev/shm") else None
