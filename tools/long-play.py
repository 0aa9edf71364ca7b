#!/usr/bin/env python3
"""Writes a dravomel script that opens many boards in a row, for measuring
long play (peak memory, time per board). Not part of CI.

The script starts on the board of a fresh data folder with seed 1, plays
Beginner level 1 to its end with the moves of examples/play-a-level.txt and
takes the end panel's next board; from then on it opens boards with the
board's load button and, every fourth one, through the menu button and the
title's Play button.

    tools/long-play.py --boards 2000 > /tmp/long.txt
    /usr/bin/time -v build/dravomel --board --seed 1 --data "$(mktemp -d)" --script /tmp/long.txt
"""
import argparse
import pathlib
import sys

# Places in the 320 x 480 window, as `dump` shows them on the classic design.
LOAD = (112, 458)
MENU = (286, 458)
TITLE_PLAY = (160, 319.2)
END_PANEL = (160, 240)
# A 0.3 s transition and a frame or two to spare.
SETTLE = "wait 0.4"

ROOT = pathlib.Path(__file__).resolve().parent.parent


def tap(place):
    return "tap %g %g" % place


def winning_moves():
    """The taps and waits of the example that wins Beginner level 1."""
    lines = (ROOT / "examples" / "play-a-level.txt").read_text().splitlines()
    return [l for l in lines if l.startswith(("tap ", "wait "))]


def script(boards):
    out = ["# %d boards in a row" % boards]
    opened = 1  # the board the program opens with --board
    out += winning_moves()
    if opened < boards:
        out += [tap(END_PANEL), "wait 0.8"]  # the panel leaves, the next board comes in
        opened += 1
    while opened < boards:
        if opened % 4 == 0:
            out += [tap(MENU), SETTLE, tap(TITLE_PLAY), SETTLE]
        else:
            out += [tap(LOAD), SETTLE]
        opened += 1
    out += ["look", "quit"]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--boards", type=int, default=2000, help="boards to open (at least 1)")
    args = parser.parse_args()
    if args.boards < 1:
        parser.error("--boards takes 1 or more")
    sys.stdout.write(script(args.boards))


if __name__ == "__main__":
    main()
