#!/usr/bin/env python3
"""Kills a pelkin process at a random moment of a save, seen through the
temporary file it names after itself (.NAME.pelkin-PID-START.tmp) in FOLDER.

  kill_in_save.py measure PID FOLDER
  kill_in_save.py kill WHEN PID FOLDER MAX_DELAY SEED
  kill_in_save.py run WHEN FOLDER MAX_DELAY SEED COMMAND ...

`kill` watches a process of someone else's (who reaps it); `run` starts
COMMAND itself and reaps it.  WHEN is "any" (SIGKILL a random time up to
MAX_DELAY seconds after the start) or "inside" (a random time up to MAX_DELAY
after its temporary file appeared); for `run`, "measure" sends no kill.

Prints one line: for a kill, "inside" when a temporary file of the process
was there at the kill, "outside" when none was, "ended" when the process had
ended before it; for a measure, "APPEARED WINDOW TOTAL": the seconds until
its temporary file appeared, how long one existed, and (run) until the
process ended.  "none" when no temporary file appeared within a minute (the
save never began); no kill is sent then."""
import os
import random
import re
import signal
import subprocess
import sys
import time

POLL = 0.0005
PATIENCE = 60.0


def saving(pid, folder):
    pattern = re.compile(r"^\..+\.pelkin-%d-\d+\.tmp$" % pid)
    try:
        return any(pattern.match(name) for name in os.listdir(folder))
    except OSError:
        return False


def alive(pid):
    # An ended process that has not been reaped yet is a zombie: it saves nothing.
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


def wait_for_save(pid, folder, start):
    """Seconds from `start` until a temporary file appeared, or None."""
    while time.monotonic() - start < PATIENCE:
        if saving(pid, folder):
            return time.monotonic() - start
        if not alive(pid):
            return None
        time.sleep(POLL)
    return None


def measure(pid, folder, start):
    appeared = wait_for_save(pid, folder, start)
    if appeared is None:
        return None
    began = time.monotonic()
    while saving(pid, folder) and alive(pid):
        time.sleep(POLL)
    return appeared, time.monotonic() - began


def kill_at_random(when, pid, folder, max_delay, seed, start):
    if when == "inside" and wait_for_save(pid, folder, start) is None:
        return "none"
    time.sleep(random.Random(seed).uniform(0, max_delay))
    if not alive(pid):
        return "ended"
    inside = saving(pid, folder)
    os.kill(pid, signal.SIGKILL)
    return "inside" if inside else "outside"


def main():
    start = time.monotonic()
    action, when = sys.argv[1], sys.argv[2]
    if action == "measure":
        m = measure(int(sys.argv[2]), sys.argv[3], start)
        print("none" if m is None else "%.4f %.4f" % m)
    elif action == "kill":
        pid, folder, max_delay, seed = int(sys.argv[3]), sys.argv[4], float(sys.argv[5]), int(sys.argv[6])
        print(kill_at_random(when, pid, folder, max_delay, seed, start))
    else:
        folder, max_delay, seed, command = sys.argv[3], float(sys.argv[4]), int(sys.argv[5]), sys.argv[6:]
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if when == "measure":
            m = measure(child.pid, folder, start)
            child.wait()
            print("none" if m is None else "%.4f %.4f %.4f" % (m + (time.monotonic() - start,)))
        else:
            result = kill_at_random(when, child.pid, folder, max_delay, seed, start)
            child.wait()
            print(result)


main()
