#!/usr/bin/env python3
"""Kills dravomel right after each of its renames, on a slowed disk, and
checks that the files it leaves belong together.

Not part of CI. The play: examples/play-a-level.txt wins Beginner level 1
(seed 1), the end panel is left for level 2, and level 2 is played on with
launchable front blocks chosen at random. A reference run plays it once,
looking at the board after every step, and notes every board it showed at
each level and every saved board it wrote. Then, for each disk speed, the
play runs as a script with tools/kill_preload.c preloaded: every fsync
sleeps a random time, and the process kills itself (SIGKILL) right after its
K-th rename, for every K the uninterrupted play reaches. After every kill:

  - every file in the data folder is a whole property list (a temporary
    file of a write cut short may be left), and the saved board is one the
    reference run wrote;
  - a restart on that folder ends cleanly, leaves no temporary file, keeps
    the saved board, and shows a board that play showed at the level the
    settings hold, or a new board of that level: never a board of one level
    under the number of another.

usage: tools/kill_test.py [--binary PATH] [--moves N] [--speeds LIST]
                          [--repeats N] [--jobs N] [--seed N]
"""
import argparse
import concurrent.futures
import os
import plistlib
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LOOK_LINES = 18
GRID_LINES = 14
TEMPORARY = re.compile(r"\.tmp-[A-Za-z0-9]{6}$")
LOCK = "dravomel.lock"
SAVED_BOARD = "begin.plist"
SETTINGS = "settings.plist"
SEED = 1  # the seed examples/play-a-level.txt wins with

# The 640 x 960 frame lays the board out around (160, 240) with 22-point
# cells; the front queue slots lie one cell outside the grid.
ORIGIN_X, ORIGIN_Y, CELL = 61, 141, 22
END_PANEL_ITEM = "tap 160 240\nwait 1.5\n"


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


def level_of(look):
    for line in look:
        if line.startswith("level: "):
            return line[len("level: "):]
    return None


def read_file(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def board_command(binary, data):
    return [binary, "--data", data, "--seed", str(SEED), "--board"]


def example_steps():
    """The taps and waits of the example, a step per tap."""
    steps = []
    with open(os.path.join(HERE, "..", "examples", "play-a-level.txt")) as f:
        for line in f:
            command = line.split("#", 1)[0].strip()
            if command.startswith("tap "):
                steps.append(command + "\n")
            elif command.startswith("wait ") and steps:
                steps[-1] += command + "\n"
    return steps


def reference_run(binary, data, moves, rng):
    """Plays the whole play; returns its script, the boards shown at each
    level and the saved boards written."""
    proc = subprocess.Popen(board_command(binary, data), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, bufsize=1)
    shown = {}  # level -> grids
    saved = {None}

    def step(commands):
        # "background" waits for the writer; "look" tells that it is done.
        proc.stdin.write(commands + "background\nforeground\nlook\n")
        proc.stdin.flush()
        look = [proc.stdout.readline().rstrip("\n") for _ in range(LOOK_LINES)]
        shown.setdefault(level_of(look), set()).add(tuple(look[:GRID_LINES]))
        saved.add(read_file(os.path.join(data, SAVED_BOARD)))
        return look

    script = []
    step("")
    for commands in example_steps() + [END_PANEL_ITEM]:
        script.append(commands)
        look = step(commands)
    for _ in range(moves):
        taps = front_taps(look)
        if not taps:
            break
        commands = "tap %d %d\nwait 1.5\n" % rng.choice(taps)
        script.append(commands)
        look = step(commands)
    proc.stdin.write("quit\n")
    proc.stdin.close()
    proc.wait()
    return "".join(script) + "quit\n", shown, saved


def look_at_restart(binary, data):
    return subprocess.run(board_command(binary, data), input="look\nquit\n", capture_output=True, text=True,
                          timeout=60)


def new_boards(binary, work, levels):
    """The board a restart shows at each level when no board is saved."""
    boards = {}
    for level in levels:
        number = level.split()[-1]
        data = os.path.join(work, "new-" + number)
        subprocess.run([binary, "--data", data, "--seed", str(SEED)], input="set BegLevel %s\nquit\n" % number,
                       text=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        look = look_at_restart(binary, data).stdout.split("\n")
        assert level_of(look) == level, (level, look)
        boards[level] = tuple(look[:GRID_LINES])
    return boards


def preloaded(library, speed, seed, kill_after=None, log=None):
    env = dict(os.environ, LD_PRELOAD=library, DRAVOMEL_FLUSH_MS=speed, DRAVOMEL_FLUSH_SEED=str(seed))
    if kill_after is not None:
        env["DRAVOMEL_KILL_AFTER_RENAME"] = str(kill_after)
    if log is not None:
        env["DRAVOMEL_RENAME_LOG"] = log
    return env


def check_folder(data, saved):
    """Problems with the files a killed run left; also counts temporary files."""
    problems = []
    temporary = 0
    for name in sorted(os.listdir(data)):
        if TEMPORARY.search(name):
            temporary += 1
            continue
        if name == LOCK:
            continue
        try:
            with open(os.path.join(data, name), "rb") as f:
                plistlib.load(f)
        except Exception as e:  # noqa: BLE001 - any failure to parse is the finding
            problems.append("%s does not parse: %s" % (name, e))
    if read_file(os.path.join(data, SAVED_BOARD)) not in saved:
        problems.append("%s is no version the game wrote" % SAVED_BOARD)
    return problems, temporary


def stored_level(data):
    try:
        with open(os.path.join(data, SETTINGS), "rb") as f:
            settings = plistlib.load(f)
    except FileNotFoundError:
        settings = {}
    return "Beginner %d" % max(1, int(settings.get("BegLevel", 0)))


def check_restart(binary, data, shown, fresh):
    """Problems with the restart; also what it showed."""
    problems = []
    level = stored_level(data)
    before = read_file(os.path.join(data, SAVED_BOARD))
    run = look_at_restart(binary, data)
    if run.returncode != 0:
        problems.append("restart exit code %d: %s" % (run.returncode, run.stderr.strip()))
    left = [n for n in os.listdir(data) if TEMPORARY.search(n)]
    if left:
        problems.append("temporary files after the restart: %s" % left)
    if before is not None and read_file(os.path.join(data, SAVED_BOARD)) != before:
        problems.append("the restart changed %s" % SAVED_BOARD)
    look = run.stdout.split("\n")
    grid = tuple(look[:GRID_LINES])
    if level_of(look) != level:
        problems.append("the restart shows %s, the settings hold %s" % (level_of(look), level))
    if grid == fresh.get(level):
        return problems, "new"
    if grid in shown.get(level, set()):
        return problems, "restored"
    problems.append("the restart shows, at %s, a board that play never showed there" % level)
    return problems, "foreign"


def kill_once(binary, library, work, script_path, speed, seed, k, saved, shown, fresh):
    data = os.path.join(work, "kill-%s-%d-%d" % (speed, seed, k))
    proc = subprocess.run(board_command(binary, data) + ["--script", script_path], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, env=preloaded(library, speed, seed, kill_after=k))
    if proc.returncode != -signal.SIGKILL:
        shutil.rmtree(data, ignore_errors=True)
        return None  # this run made fewer renames
    problems, temporary = check_folder(data, saved)
    more, outcome = check_restart(binary, data, shown, fresh)
    level = stored_level(data)
    shutil.rmtree(data, ignore_errors=True)
    return problems + more, temporary, level, outcome


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "dravomel"))
    parser.add_argument("--moves", type=int, default=30, help="random moves played on level 2")
    parser.add_argument("--speeds", default="0-0,1-10,1-120", help="fsync delays in ms, LO-HI, comma-separated")
    parser.add_argument("--repeats", type=int, default=1, help="runs per rename and speed, each with other delays")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--work", default=None, help="folder for the data folders (default: a temporary one)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="dravomel-kill-", dir=args.work)
    try:
        library = os.path.join(work, "kill_preload.so")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", library, os.path.join(HERE, "kill_preload.c"), "-ldl"],
                       check=True)
        script, shown, saved = reference_run(binary, os.path.join(work, "reference"), args.moves, rng)
        if set(shown) != {"Beginner 1", "Beginner 2"}:
            print("the play did not go from Beginner 1 to Beginner 2: %s" % sorted(shown, key=str))
            return 1
        fresh = new_boards(binary, work, shown)
        script_path = os.path.join(work, "play.txt")
        with open(script_path, "w") as f:
            f.write(script)
        print("play: %d steps, %d saved boards, boards shown: %s" % (
            script.count("tap "), len(saved) - 1, ", ".join("%s %d" % (l, len(g)) for l, g in sorted(shown.items()))))

        failures = kills = 0
        for speed in args.speeds.split(","):
            for repeat in range(args.repeats):
                seed = args.seed * 1000 + repeat
                log = os.path.join(work, "renames-%s-%d.txt" % (speed, repeat))
                whole = os.path.join(work, "whole-%s-%d" % (speed, repeat))
                subprocess.run(board_command(binary, whole) + ["--script", script_path], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=preloaded(library, speed, seed, log=log))
                with open(log) as f:
                    renames = len(f.readlines())
                # Timing changes which writes are replaced while they wait,
                # so a killed run may make a few renames more.
                ks = range(1, renames + 4)
                with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                    results = list(pool.map(lambda k: kill_once(binary, library, work, script_path, speed, seed, k,
                                                                saved, shown, fresh), ks))
                tally = {}
                temporary = 0
                for k, result in zip(ks, results):
                    if result is None:
                        continue
                    problems, left, level, outcome = result
                    kills += 1
                    temporary += left
                    tally[(level, outcome)] = tally.get((level, outcome), 0) + 1
                    if problems:
                        failures += 1
                        print("speed %s ms, run %d, kill after rename %d: %s" % (speed, repeat, k, "; ".join(problems)))
                print("speed %s ms, run %d: %d renames uninterrupted, %d kills, %d temporary files left; %s" % (
                    speed, repeat, renames, sum(tally.values()), temporary,
                    ", ".join("%s %s %d" % (l, o, n) for (l, o), n in sorted(tally.items()))))
        print("kills %d: %d with problems" % (kills, failures))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
