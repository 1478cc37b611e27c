"""Whole-process timing for the benchmarks: spawn, wait, wall time in nanoseconds."""
import os
import sys
import time


def timed_run(argv, stdin_path):
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, devnull.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return elapsed


def scratch_folder():
    """tmpfs where there is one, so that the disk's journal is not what is measured."""
    return "/dev/shm" if os.path.isdir("/dev/shm") else None
