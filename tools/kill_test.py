#!/usr/bin/env python3
"""Kills dravomel at random instants of a long play and checks its files.

Not part of CI. First a reference run plays a board move after move (always
a launchable front block, chosen at random) and keeps every version of the
saved board and the settings file as they stand after each move, with the
board each saved board shows. The same moves are then replayed as a script,
killed with SIGKILL at random instants. After every kill:

  - every file in the data folder is a whole property list (a temporary file
    of a write cut short may be left), and the saved board and the settings
    file are versions the reference run wrote (old or new, never half);
  - a restart on that folder ends cleanly, leaves no temporary file, keeps
    the saved board and shows the board that version holds.

usage: tools/kill_test.py [--binary PATH] [--kills N] [--moves N] [--seed N]
"""
import argparse
import os
import plistlib
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LOOK_LINES = 18
GRID_LINES = 14
TEMPORARY = re.compile(r"\.tmp-[A-Za-z0-9]{6}$")
SAVED_BOARD = "begin.plist"
SETTINGS = "settings.plist"

# The 640 x 960 frame lays the board out around (160, 240) with 22-point
# cells; the front queue slots lie one cell outside the grid.
ORIGIN_X, ORIGIN_Y, CELL = 61, 141, 22


def front_taps(look):
    """The tap places of the launchable front blocks (capital letters)."""
    grid = look[:GRID_LINES]
    taps = []
    for c in range(10):
        if grid[1][2 + c].isupper():
            taps.append((ORIGIN_X + CELL * c, ORIGIN_Y + CELL * 10))
        if grid[12][2 + c].isupper():
            taps.append((ORIGIN_X + CELL * c, ORIGIN_Y - CELL))
    for r in range(10):
        line = grid[11 - r]
        if line[1].isupper():
            taps.append((ORIGIN_X - CELL, ORIGIN_Y + CELL * r))
        if line[12].isupper():
            taps.append((ORIGIN_X + CELL * 10, ORIGIN_Y + CELL * r))
    return taps


def read_file(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def program(binary, data, seed):
    return [binary, "--data", data, "--seed", str(seed), "--board"]


def reference_run(binary, data, seed, moves, rng):
    """Plays `moves` moves; returns the script and the versions seen."""
    proc = subprocess.Popen(program(binary, data, seed), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, bufsize=1)
    boards = {}  # saved-board bytes -> the grid it shows
    settings = set()

    def step(commands):
        # "background" waits for the writer; "look" tells that it is done.
        proc.stdin.write(commands + "background\nforeground\nlook\n")
        proc.stdin.flush()
        look = [proc.stdout.readline().rstrip("\n") for _ in range(LOOK_LINES)]
        board = read_file(os.path.join(data, SAVED_BOARD))
        boards.setdefault(board, look[:GRID_LINES])
        settings.add(read_file(os.path.join(data, SETTINGS)))
        return look

    # The launch writes the settings once before the board opens and once
    # as it opens; the first of them is seen by a run that opens no board.
    launch = data + "-launch"
    subprocess.run([binary, "--data", launch, "--seed", str(seed)], input="quit\n", text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    settings.add(read_file(os.path.join(launch, SETTINGS)))

    script = []
    look = step("")
    for _ in range(moves):
        taps = front_taps(look)
        if not taps:
            break
        x, y = rng.choice(taps)
        commands = "tap %d %d\nwait 1.5\n" % (x, y)
        script.append(commands)
        look = step(commands)
    proc.stdin.write("quit\n")
    proc.stdin.close()
    proc.wait()
    return "".join(script) + "quit\n", boards, settings


def check_folder(data, boards, settings):
    """Problems with the files a killed run left; also counts temporary files."""
    problems = []
    temporary = 0
    for name in sorted(os.listdir(data)):
        path = os.path.join(data, name)
        if TEMPORARY.search(name):
            temporary += 1
            continue
        try:
            with open(path, "rb") as f:
                plistlib.load(f)
        except Exception as e:  # noqa: BLE001 - any failure to parse is the finding
            problems.append("%s does not parse: %s" % (name, e))
    board = read_file(os.path.join(data, SAVED_BOARD))
    if board is not None and board not in boards:
        problems.append("%s is no version the game wrote" % SAVED_BOARD)
    setting = read_file(os.path.join(data, SETTINGS))
    if setting is not None and setting not in settings:
        problems.append("%s is no version the game wrote" % SETTINGS)
    return problems, temporary


def check_restart(binary, data, seed, boards):
    problems = []
    before = read_file(os.path.join(data, SAVED_BOARD))
    run = subprocess.run(program(binary, data, seed), input="look\nquit\n", capture_output=True, text=True,
                         timeout=60)
    if run.returncode != 0:
        problems.append("restart exit code %d: %s" % (run.returncode, run.stderr.strip()))
    left = [n for n in os.listdir(data) if TEMPORARY.search(n)]
    if left:
        problems.append("temporary files after the restart: %s" % left)
    after = read_file(os.path.join(data, SAVED_BOARD))
    if before is not None and after != before:
        problems.append("the restart changed %s" % SAVED_BOARD)
    grid = run.stdout.split("\n")[:GRID_LINES]
    expected = boards.get(before)
    # An empty saved board (no level in play) gives a new board: nothing to compare.
    if before is not None and b"<key>count</key>" in before and expected is not None and grid != expected:
        problems.append("the restart shows another board than the saved one")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(here, "..", "build-test", "dravomel"))
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--moves", type=int, default=300)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--work", default=None, help="folder for the data folders (default: a temporary one)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="dravomel-kill-", dir=args.work)
    try:
        reference = os.path.join(work, "reference")
        script, boards, settings = reference_run(args.binary, reference, args.seed, args.moves, rng)
        saves = len([b for b in boards if b is not None]) - 1
        script_path = os.path.join(work, "play.txt")
        with open(script_path, "w") as f:
            f.write(script)

        # The whole play, uninterrupted: its length, and the same files.
        whole = os.path.join(work, "whole")
        start = time.monotonic()
        subprocess.run(program(args.binary, whole, args.seed) + ["--script", script_path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        length = time.monotonic() - start
        if read_file(os.path.join(whole, SAVED_BOARD)) != read_file(os.path.join(reference, SAVED_BOARD)):
            print("the replay does not end with the reference's saved board")
            return 1

        failures = 0
        temporary_seen = 0
        versions_left = set()
        for i in range(args.kills):
            data = os.path.join(work, "kill")
            shutil.rmtree(data, ignore_errors=True)
            proc = subprocess.Popen(program(args.binary, data, args.seed) + ["--script", script_path],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, length * 1.05))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            if not os.path.isdir(data):
                continue  # killed before the folder was made
            problems, temporary = check_folder(data, boards, settings)
            temporary_seen += temporary
            versions_left.add(read_file(os.path.join(data, SAVED_BOARD)))
            problems += check_restart(args.binary, data, args.seed, boards)
            if problems:
                failures += 1
                print("kill %d: %s" % (i + 1, "; ".join(problems)))
        print("moves %d, saves %d, settings versions %d, play %.2f s" % (len(script.splitlines()) // 2, saves,
                                                                           len(settings), length))
        print("kills %d: %d with problems, %d temporary files left by a cut write, %d saved-board versions left"
              % (args.kills, failures, temporary_seen, len(versions_left)))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
