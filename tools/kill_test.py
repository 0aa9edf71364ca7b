#!/usr/bin/env python3
"""Kills dravomel right after each of its renames, fills its disk, and
signals it while its writes wait behind a slowed disk; checks each time that
the files it leaves belong together.

Not part of CI. The play: examples/play-a-level.txt wins Beginner level 1
(seed 1), the end panel is left for level 2, and level 2 is played on with
launchable front blocks chosen at random. A reference run plays it once,
looking at the board after every step, and notes every board it showed at
each level and every saved board it wrote. Then the play runs with
tools/kill_preload.c preloaded, which makes every fsync sleep a random time,
in three kinds of run (--runs):

  kill    for each disk speed, the process kills itself (SIGKILL) right
          after its K-th rename, for every K the uninterrupted play reaches;
  fail    for each disk speed and each of the two files, the file's writes
          fail with ENOSPC after its first K, for every K from 0 to the
          number of its writes in the uninterrupted play; the run must end
          with exit 3 naming the file ("cannot write FILE: No space left on
          device") when a write of it failed, and a file it does not name
          must hold the bytes the uninterrupted play leaves;
  signal  the play goes step by step over standard input on the slow disk of
          --signal-speed; after step N, mostly while writes still wait, it
          gets SIGTERM, SIGINT or SIGHUP, for every N. It must exit with
          128 + the signal's number and leave what a run that quits after
          step N leaves: nothing is handed over after the step, so the files
          on disk are known exactly.

After every run:

  - every file in the data folder is a whole property list (a temporary
    file of a write cut short by SIGKILL may be left, no other run may leave
    one), and the saved board is one the reference run wrote;
  - a restart on that folder, without the fault, ends cleanly, leaves no
    temporary file, keeps the saved board, and shows a board that play
    showed at the level the settings hold, or a new board of that level:
    never a board of one level under the number of another.

usage: tools/kill_test.py [--binary PATH] [--runs LIST] [--moves N]
                          [--speeds LIST] [--signal-speed LO-HI]
                          [--repeats N] [--jobs N] [--seed N] [--work DIR]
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
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LOOK_LINES = 18
GRID_LINES = 14
TEMPORARY = re.compile(r"\.tmp-[A-Za-z0-9]{6}$")
LOCK = "dravomel.lock"
SAVED_BOARD = "begin.plist"
SETTINGS = "settings.plist"
SEED = 1  # the seed examples/play-a-level.txt wins with
FILES = (SETTINGS, SAVED_BOARD)
RUNS = ("kill", "fail", "signal")
SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
FULL_DISK = "No space left on device"
CANNOT_WRITE = re.compile(r"^dravomel: cannot write (.*): (.*)$", re.M)
# Between the steps of a signal run: long enough for the slowed disk to land
# some writes during play, too short for it to keep up, so that a signal
# finds writes done and writes waiting.
STEP_PAUSE = 0.08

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
    """Plays the whole play; returns its steps, the boards shown at each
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
    return script, shown, saved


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


def preloaded(library, speed, seed, kill_after=None, log=None, fail=None):
    env = dict(os.environ, LD_PRELOAD=library, DRAVOMEL_FLUSH_MS=speed, DRAVOMEL_FLUSH_SEED=str(seed))
    if kill_after is not None:
        env["DRAVOMEL_KILL_AFTER_RENAME"] = str(kill_after)
    if log is not None:
        env["DRAVOMEL_RENAME_LOG"] = log
    if fail is not None:
        env["DRAVOMEL_FAIL_FILE"], after = fail
        env["DRAVOMEL_FAIL_AFTER"] = str(after)
    return env


def read_log(log):
    """The renames a run made, and the names of the files whose renames
    were refused, from its rename log."""
    try:
        with open(log) as f:
            lines = [line.rstrip("\n").split(" ", 1) for line in f]
    except FileNotFoundError:
        return [], []
    renames = [os.path.basename(name) for number, name in lines if number != "refused"]
    refused = [os.path.basename(name) for number, name in lines if number == "refused"]
    return renames, refused


def game_files(data):
    return {name: read_file(os.path.join(data, name)) for name in FILES}


def temporary_files(data):
    return [n for n in os.listdir(data) if TEMPORARY.search(n)]


def check_folder(data, saved):
    """Problems with the files a run left."""
    problems = []
    for name in sorted(os.listdir(data)):
        if TEMPORARY.search(name) or name == LOCK:
            continue
        try:
            with open(os.path.join(data, name), "rb") as f:
                plistlib.load(f)
        except Exception as e:  # noqa: BLE001 - any failure to parse is the finding
            problems.append("%s does not parse: %s" % (name, e))
    if read_file(os.path.join(data, SAVED_BOARD)) not in saved:
        problems.append("%s is no version the game wrote" % SAVED_BOARD)
    return problems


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
    left = temporary_files(data)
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


def checked_after(binary, data, shown, fresh, saved, problems):
    """Adds the folder's and the restart's problems to `problems` of the run
    itself; answers them with the level and outcome of the restart."""
    found = check_folder(data, saved)
    more, outcome = check_restart(binary, data, shown, fresh)
    level = stored_level(data)
    shutil.rmtree(data, ignore_errors=True)
    return problems + found + more, level, outcome


def fail_once(binary, library, work, script_path, speed, seed, name, k, saved, shown, fresh, newest):
    """The play with `name` failing after its first `k` writes."""
    data = os.path.join(work, "fail-%s-%d-%s-%d" % (speed, seed, name, k))
    log = data + ".log"
    proc = subprocess.run(board_command(binary, data) + ["--script", script_path], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, env=preloaded(library, speed, seed, log=log,
                                                                            fail=(name, k)))
    _, refused = read_log(log)
    named = {}
    problems = []
    for path, reason in CANNOT_WRITE.findall(proc.stderr):
        if os.path.dirname(path) != data or os.path.basename(path) not in FILES:
            problems.append("names a file it does not write: %s" % path)
        named[os.path.basename(path)] = reason
    expected = 3 if refused else 0
    if proc.returncode != expected:
        problems.append("exit %d, not %d (%s): %s" % (proc.returncode, expected,
                                                     "a write failed" if refused else "no write failed",
                                                     proc.stderr.strip()))
    if refused and name not in named:
        problems.append("%s failed and is not named" % name)
    for file, reason in sorted(named.items()):
        if reason != FULL_DISK:
            problems.append("names %s with \"%s\"" % (file, reason))
    on_disk = game_files(data)
    for file in FILES:
        if file not in named and on_disk[file] != newest[file]:
            problems.append("%s is not named and does not hold the newest bytes" % file)
    left = temporary_files(data)
    if left:
        problems.append("temporary files after the run: %s" % left)
    return checked_after(binary, data, shown, fresh, saved, problems) + (len(refused),)


def quit_state(binary, work, steps, n):
    """The files a run that quits after the first `n` steps leaves."""
    data = os.path.join(work, "quit-%d" % n)
    subprocess.run(board_command(binary, data), input="".join(steps[:n]) + "quit\n", text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    files = game_files(data)
    shutil.rmtree(data, ignore_errors=True)
    return files


def signal_once(binary, library, work, steps, speed, seed, number, n, saved, shown, fresh, expected):
    """The play over standard input, `number` sent after its first `n` steps;
    standard input stays open, as at a terminal."""
    data = os.path.join(work, "signal-%d-%d" % (number, n))
    with open(data + ".err", "w+") as err:
        proc = subprocess.Popen(board_command(binary, data), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=err, text=True, bufsize=1, env=preloaded(library, speed, seed))
        for commands in steps[:n]:
            # The look comes back once the step's commands have run.
            proc.stdin.write(commands + "look\n")
            proc.stdin.flush()
            for _ in range(LOOK_LINES):
                proc.stdout.readline()
            time.sleep(STEP_PAUSE)
        waited = game_files(data) != expected
        proc.send_signal(number)
        problems = []
        try:
            proc.wait(timeout=120)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            problems.append("no exit within 120 s of the signal")
        proc.stdin.close()
        proc.stdout.close()
        err.seek(0)
        stderr = err.read().strip()
    name = signal.Signals(number).name
    if proc.returncode == -number:
        problems.append("ended by %s itself, not with exit %d" % (name, 128 + number))
    elif proc.returncode != 128 + number and proc.returncode != -signal.SIGKILL:
        problems.append("exit %d, not %d: %s" % (proc.returncode, 128 + number, stderr))
    left = temporary_files(data)
    if left:
        problems.append("temporary files after the run: %s" % left)
    on_disk = game_files(data)
    for file in FILES:
        if on_disk[file] != expected[file]:
            problems.append("%s is not what a run that quits there leaves" % file)
    return checked_after(binary, data, shown, fresh, saved, problems) + (waited,)


def kill_once(binary, library, work, script_path, speed, seed, k, saved, shown, fresh):
    data = os.path.join(work, "kill-%s-%d-%d" % (speed, seed, k))
    proc = subprocess.run(board_command(binary, data) + ["--script", script_path], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, env=preloaded(library, speed, seed, kill_after=k))
    if proc.returncode != -signal.SIGKILL:
        shutil.rmtree(data, ignore_errors=True)
        return None  # this run made fewer renames
    temporary = len(temporary_files(data))
    problems, level, outcome = checked_after(binary, data, shown, fresh, saved, [])
    return problems, temporary, level, outcome


def tally_line(tally):
    return ", ".join("%s %s %d" % (l, o, n) for (l, o), n in sorted(tally.items()))


def kill_runs(play, speed, repeat, seed, renames):
    # Timing changes which writes are replaced while they wait, so a killed
    # run may make a few renames more.
    ks = range(1, renames + 4)
    with concurrent.futures.ThreadPoolExecutor(play.jobs) as pool:
        results = list(pool.map(lambda k: kill_once(play.binary, play.library, play.work, play.script_path, speed,
                                                    seed, k, play.saved, play.shown, play.fresh), ks))
    tally = {}
    temporary = failures = 0
    for k, result in zip(ks, results):
        if result is None:
            continue
        problems, left, level, outcome = result
        temporary += left
        tally[(level, outcome)] = tally.get((level, outcome), 0) + 1
        if problems:
            failures += 1
            print("kill: speed %s ms, run %d, after rename %d: %s" % (speed, repeat, k, "; ".join(problems)))
    print("kill: speed %s ms, run %d: %d renames uninterrupted, %d kills, %d temporary files left; %s" % (
        speed, repeat, renames, sum(tally.values()), temporary, tally_line(tally)))
    return sum(tally.values()), failures


def fail_runs(play, speed, repeat, seed, writes, newest):
    cases = [(name, k) for name in FILES for k in range(writes[name] + 1)]
    with concurrent.futures.ThreadPoolExecutor(play.jobs) as pool:
        results = list(pool.map(lambda c: fail_once(play.binary, play.library, play.work, play.script_path, speed,
                                                    seed, c[0], c[1], play.saved, play.shown, play.fresh, newest),
                                cases))
    tally = {}
    failures = refusing = 0
    for (name, k), (problems, level, outcome, refused) in zip(cases, results):
        tally[(level, outcome)] = tally.get((level, outcome), 0) + 1
        refusing += 1 if refused else 0
        if problems:
            failures += 1
            print("fail: speed %s ms, run %d, %s after %d writes: %s" % (speed, repeat, name, k, "; ".join(problems)))
    print("fail: speed %s ms, run %d: %s; %d runs, %d with a refused write; %s" % (
        speed, repeat, ", ".join("%s %d writes" % (n, writes[n]) for n in FILES), len(cases), refusing,
        tally_line(tally)))
    return len(cases), failures


def signal_runs(play, speed, seed):
    steps = range(1, len(play.steps) + 1)
    cases = [(number, n) for number in SIGNALS for n in steps]
    with concurrent.futures.ThreadPoolExecutor(play.jobs) as pool:
        expected = dict(zip(steps, pool.map(lambda n: quit_state(play.binary, play.work, play.steps, n), steps)))
        results = list(pool.map(lambda c: signal_once(play.binary, play.library, play.work, play.steps, speed, seed,
                                                      c[0], c[1], play.saved, play.shown, play.fresh,
                                                      expected[c[1]]), cases))
    failures = 0
    for number in SIGNALS:
        tally = {}
        waited = 0
        for (sent, n), (problems, level, outcome, waiting) in zip(cases, results):
            if sent != number:
                continue
            tally[(level, outcome)] = tally.get((level, outcome), 0) + 1
            waited += 1 if waiting else 0
            if problems:
                failures += 1
                print("signal: %s after step %d: %s" % (number.name, n, "; ".join(problems)))
        print("signal: %s, speed %s ms: %d runs, %d with writes waiting at the signal; %s" % (
            number.name, speed, sum(tally.values()), waited, tally_line(tally)))
    return len(cases), failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "dravomel"))
    parser.add_argument("--runs", default=",".join(RUNS), help="which runs, comma-separated: kill, fail, signal")
    parser.add_argument("--moves", type=int, default=30, help="random moves played on level 2")
    parser.add_argument("--speeds", default="0-0,1-10,1-120", help="fsync delays in ms, LO-HI, comma-separated")
    parser.add_argument("--signal-speed", default="50-120", help="fsync delays in ms of the signal runs, LO-HI")
    parser.add_argument("--repeats", type=int, default=1,
                        help="kill and fail runs per write and speed, each with other delays")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--seed", type=int, default=11)
    parser.add_argument("--work", default=None, help="folder for the data folders (default: a temporary one)")
    args = parser.parse_args()
    runs = args.runs.split(",")
    if not runs or any(r not in RUNS for r in runs):
        parser.error("--runs takes a comma-separated list of: %s" % ", ".join(RUNS))
    # A signal this process ignores would be ignored by the program too.
    for number in SIGNALS:
        if signal.getsignal(number) == signal.SIG_IGN:
            signal.signal(number, signal.default_int_handler if number == signal.SIGINT else signal.SIG_DFL)
    binary = os.path.abspath(args.binary)
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="dravomel-kill-", dir=args.work)
    try:
        library = os.path.join(work, "kill_preload.so")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", library, os.path.join(HERE, "kill_preload.c"), "-ldl"],
                       check=True)
        steps, shown, saved = reference_run(binary, os.path.join(work, "reference"), args.moves, rng)
        if set(shown) != {"Beginner 1", "Beginner 2"}:
            print("the play did not go from Beginner 1 to Beginner 2: %s" % sorted(shown, key=str))
            return 1
        script_path = os.path.join(work, "play.txt")
        with open(script_path, "w") as f:
            f.write("".join(steps) + "quit\n")
        play = argparse.Namespace(binary=binary, library=library, work=work, script_path=script_path, steps=steps,
                                  shown=shown, saved=saved, fresh=new_boards(binary, work, shown), jobs=args.jobs)
        print("play: %d steps, %d saved boards, boards shown: %s" % (
            len(steps), len(saved) - 1, ", ".join("%s %d" % (l, len(g)) for l, g in sorted(shown.items()))))

        totals = {run: [0, 0] for run in runs}

        def add(run, counts):
            totals[run][0] += counts[0]
            totals[run][1] += counts[1]

        if "kill" in runs or "fail" in runs:
            for speed in args.speeds.split(","):
                for repeat in range(args.repeats):
                    seed = args.seed * 1000 + repeat
                    log = os.path.join(work, "renames-%s-%d.txt" % (speed, repeat))
                    whole = os.path.join(work, "whole-%s-%d" % (speed, repeat))
                    subprocess.run(board_command(binary, whole) + ["--script", script_path], check=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   env=preloaded(library, speed, seed, log=log))
                    renames, _ = read_log(log)
                    if "kill" in runs:
                        add("kill", kill_runs(play, speed, repeat, seed, len(renames)))
                    if "fail" in runs:
                        writes = {name: renames.count(name) for name in FILES}
                        add("fail", fail_runs(play, speed, repeat, seed, writes, game_files(whole)))
        if "signal" in runs:
            add("signal", signal_runs(play, args.signal_speed, args.seed * 1000))
        print("%-8s %6s %14s" % ("runs", "number", "with problems"))
        for run in runs:
            print("%-8s %6d %14d" % (run, totals[run][0], totals[run][1]))
        return 1 if any(failures for _, failures in totals.values()) else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
