#!/usr/bin/env python3
"""Generates the placeholder assets of the game under assets/.

Run from the repository root:

    python3 tools/gen_assets.py

Only the Python standard library is used, and the output is the same bytes on
every run (no timestamps, no randomness), so the generated files are committed
next to this script and a rerun shows no diff. After writing, the script reads
everything back and checks it (frame names and sizes of every sheet, PNG and
JPEG headers, sounds, the total size) and prints a one-line summary.

What is written:

    assets/<res>/block.plist + block.png      block sheet (35 frames)
    assets/<res>/button.plist + button.png    classic button sheet
    assets/<res>/buttonN.plist + buttonN.png  new-design button sheet (same
                                              frame names and point sizes,
                                              another palette)
    assets/<res>/<picture files>              pictures loaded by file name
    assets/Quorvalin/*.wav                    sound effects
    assets/fonts/*.ttf                        placeholder font files

<res> is one of the resolution folders below. Pixels = points x the folder's
content scale factor, which the start-up picks together with the folder:

    folder      scale
    ipadhd      1
    iphonehd    2
    iphone      1

Sizes in points (the window is 320 points wide and about 427 to 569 high):

    frame / picture                              w x h    used for
    -------------------------------------------  -------  ------------------------
    blok_<colour>.png, blok_<colour>{L,R,B,T}    22x22    board cells, queue blocks
    header.png, header_level.png                 320x44   top bars (board, levels)
    footer.png                                   320x36   bottom bar
    undo, undo_del, reset, menu, load, back,     60x28    board / level-list top
      reset_no, reset_yes (+ _ru)                         buttons, yes/no buttons
    levend.png (+ _ru)                           240x120  end-of-level panel button
    breset.png (+ _ru)                           240x100  restart question panel
    cup.png                                      32x36    set-finished cup
    helo_baner.png                               300x64   title banner
    velmora.png                                  120x16   hidden title logo
    helo_play, helo_option, helo_store (+ _ru),  200x36   title column buttons
      helo_look
    helo_menu, butt_sound, butt_sound_no,        40x40    round title buttons
      butt_help, butt_night
    menu_option.png (+ _ru)                      260x180  level-set panel
    menu_beginner/expert/master[_sel] (+ _ru)    200x40   level-set buttons
    helo_help.png (+ _ru)                        280x360  classic help picture
                                                          (frame and file)
    arrow_left.png, arrow_ring.png               28x28    page arrows
    lev_button.png                               124x24   level button (2 x 10 a page)
    galka.png                                    18x18    finished-level tick
    list0..list3.png, lis1..lis3.png             48x20    page indicator
    setka.png, setkaN.png                        224x224  board grid, 10 x 10 cells of
                                                          22 with a 2-point border
    bg_fon.png, bg_menu.jpg                      320x480  backgrounds (stretched to H)
    hello_help.png (+ _ru)                       280x360  new-design help picture
    bclose.png                                   32x32    more-games close button
    logo_web.png                                 160x32   more-games logo
    spiner.png                                   48x48    loading ring

Why these sizes: the title column (Play at H/2 + 2.2 h, Look at H/2 - 2.7 h)
and the bottom row of round buttons (2 x logo height + button height) must not
meet in a 427-point window, which limits the column buttons to 36 points and
the logo to 16. Twenty level buttons of 24 points with a third of a block
between them fit between the 44-point header and the arrows above the footer.
Two level columns of 124 plus the margins of either design fill the 320 width.
"""

import math
import os
import plistlib
import struct
import sys
import wave
import zlib

# ---------------------------------------------------------------------------
# What exists.

RESOLUTIONS = [("ipadhd", 1), ("iphonehd", 2), ("iphone", 1)]
SOUND_DIR = "Quorvalin"
FONT_DIR = "fonts"

BLOCK_FRAMES = [
    "blok_red.png", "blok_redL.png", "blok_redR.png", "blok_redB.png", "blok_redT.png",
    "blok_orang.png", "blok_orangL.png", "blok_orangR.png", "blok_orangB.png", "blok_orangT.png",
    "blok_purple.png", "blok_purpleL.png", "blok_purpleR.png", "blok_purpleB.png", "blok_purpleT.png",
    "blok_green.png", "blok_greenL.png", "blok_greenR.png", "blok_greenB.png", "blok_greenT.png",
    "blok_blue.png", "blok_blueL.png", "blok_blueR.png", "blok_blueB.png", "blok_blueT.png",
    "blok_brown.png", "blok_brownL.png", "blok_brownR.png", "blok_brownB.png", "blok_brownT.png",
    "blok_black.png", "blok_blackL.png", "blok_blackR.png", "blok_blackB.png", "blok_blackT.png",
]

# Both button sheets hold exactly these frames.
BUTTON_FRAMES = [
    # board
    "header.png", "footer.png",
    "undo.png", "undo_ru.png", "undo_del.png", "undo_del_ru.png",
    "reset.png", "reset_ru.png", "menu.png", "menu_ru.png", "load.png", "load_ru.png",
    "levend.png", "levend_ru.png", "cup.png",
    "breset.png", "breset_ru.png",
    "reset_no.png", "reset_no_ru.png", "reset_yes.png", "reset_yes_ru.png",
    # title screens
    "helo_baner.png", "velmora.png",
    "helo_play.png", "helo_play_ru.png", "helo_option.png", "helo_option_ru.png",
    "helo_store.png", "helo_store_ru.png", "helo_look.png", "helo_menu.png",
    "butt_sound.png", "butt_sound_no.png", "butt_help.png", "butt_night.png",
    "menu_option.png", "menu_option_ru.png",
    "menu_beginner.png", "menu_beginner_ru.png", "menu_beginner_sel.png", "menu_beginner_sel_ru.png",
    "menu_expert.png", "menu_expert_ru.png", "menu_expert_sel.png", "menu_expert_sel_ru.png",
    "menu_master.png", "menu_master_ru.png", "menu_master_sel.png", "menu_master_sel_ru.png",
    "helo_help.png", "helo_help_ru.png",
    # level selection
    "header_level.png", "back.png", "back_ru.png", "arrow_left.png", "arrow_ring.png",
    "lev_button.png", "galka.png",
    "list0.png", "list1.png", "list2.png", "list3.png", "lis1.png", "lis2.png", "lis3.png",
]

# Pictures loaded by file name, written into every resolution folder.
PICTURE_FILES = [
    "setka.png", "setkaN.png", "bg_fon.png", "bg_menu.jpg",
    "helo_help.png", "helo_help_ru.png", "hello_help.png", "hello_help_ru.png",
    "bclose.png", "logo_web.png", "spiner.png",
]

SOUND_FILES = ["click.wav", "play.wav", "block.wav", "delete.wav", "game_end.wav"]

FONT_FILES = ["Eurostile Bold.ttf", "FranklinGothic-Book.ttf", "FranklinGothic-Medium.ttf"]

BLOCK_PT = 22
SOUND_RATE = 22050
SIZE_LIMIT = 5 * 1024 * 1024

# ---------------------------------------------------------------------------
# Colours.


def rgba(r, g, b, a=255):
    return (r, g, b, a)


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) variant of an opaque colour."""
    if f <= 1:
        return rgba(*(int(v * f) for v in c[:3]), c[3])
    return rgba(*(int(v + (255 - v) * (f - 1)) for v in c[:3]), c[3])


WHITE = rgba(255, 255, 255)
CLEAR = rgba(0, 0, 0, 0)

BLOCK_COLOURS = [  # colour code order 1..7
    ("red", rgba(214, 44, 44)),
    ("orang", rgba(240, 138, 24)),
    ("purple", rgba(136, 62, 178)),
    ("green", rgba(52, 166, 64)),
    ("blue", rgba(40, 98, 214)),
    ("brown", rgba(128, 80, 42)),
    ("black", rgba(32, 32, 36)),
]

CLASSIC = {
    "name": "classic",
    "button": rgba(44, 88, 168), "border": rgba(16, 34, 82), "text": WHITE,
    "sel": rgba(232, 164, 36), "sel_border": rgba(120, 72, 8),
    "off": rgba(110, 116, 128), "off_border": rgba(62, 66, 74), "off_text": rgba(178, 182, 190),
    "panel": rgba(28, 38, 70), "panel_border": rgba(214, 178, 92), "panel_text": rgba(236, 214, 150),
    "bar": rgba(24, 34, 62), "bar_line": rgba(214, 178, 92),
    "level": rgba(238, 226, 198), "level_border": rgba(150, 110, 60),
    "dot": rgba(190, 190, 200), "dot_on": rgba(232, 164, 36),
    "look_word": "NEW LOOK",
}

NEW = {
    "name": "new",
    "button": rgba(58, 170, 150), "border": rgba(30, 112, 98), "text": WHITE,
    "sel": rgba(242, 120, 64), "sel_border": rgba(160, 64, 24),
    "off": rgba(176, 184, 182), "off_border": rgba(128, 136, 134), "off_text": rgba(232, 236, 234),
    "panel": rgba(52, 64, 72), "panel_border": rgba(58, 170, 150), "panel_text": rgba(214, 244, 236),
    "bar": rgba(58, 170, 150), "bar_line": rgba(30, 112, 98),
    "level": rgba(252, 252, 250), "level_border": rgba(58, 170, 150),
    "dot": rgba(160, 168, 166), "dot_on": rgba(242, 120, 64),
    "look_word": "CLASSIC LOOK",
}

# ---------------------------------------------------------------------------
# A tiny 5 x 7 bitmap font (capitals, digits and a little punctuation).

GLYPHS = {
    "A": ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    "B": "####.|#...#|#...#|####.|#...#|#...#|####.",
    "C": ".###.|#...#|#....|#....|#....|#...#|.###.",
    "D": "####.|#...#|#...#|#...#|#...#|#...#|####.",
    "E": "#####|#....|#....|####.|#....|#....|#####",
    "F": "#####|#....|#....|####.|#....|#....|#....",
    "G": ".###.|#...#|#....|#.###|#...#|#...#|.####",
    "H": "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    "I": ".###.|..#..|..#..|..#..|..#..|..#..|.###.",
    "J": "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    "K": "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    "L": "#....|#....|#....|#....|#....|#....|#####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    "N": "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    "O": ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    "P": "####.|#...#|#...#|####.|#....|#....|#....",
    "Q": ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
    "R": "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    "S": ".####|#....|#....|.###.|....#|....#|####.",
    "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    "V": "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    "W": "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    "Z": "#####|....#|...#.|..#..|.#...|#....|#####",
    "0": ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    "1": "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    "2": ".###.|#...#|....#|...#.|..#..|.#...|#####",
    "3": "#####|...#.|..#..|...#.|....#|#...#|.###.",
    "4": "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    "5": "#####|#....|####.|....#|....#|#...#|.###.",
    "6": "..##.|.#...|#....|####.|#...#|#...#|.###.",
    "7": "#####|....#|...#.|..#..|.#...|.#...|.#...",
    "8": ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    "9": ".###.|#...#|#...#|.####|....#|...#.|.##..",
    " ": ".....|.....|.....|.....|.....|.....|.....",
    ".": ".....|.....|.....|.....|.....|.##..|.##..",
    ",": ".....|.....|.....|.....|.##..|..#..|.#...",
    "!": "..#..|..#..|..#..|..#..|..#..|.....|..#..",
    "?": ".###.|#...#|....#|...#.|..#..|.....|..#..",
    "-": ".....|.....|.....|#####|.....|.....|.....",
    ":": ".....|.##..|.##..|.....|.##..|.##..|.....",
    "/": ".....|....#|...#.|..#..|.#...|#....|.....",
    ">": ".#...|..#..|...#.|....#|...#.|..#..|.#...",
    "<": "...#.|..#..|.#...|#....|.#...|..#..|...#.",
}
GLYPH_W, GLYPH_H = 5, 7


def text_units(line):
    """Width and height of one line of text in font units."""
    return max(0, len(line) * (GLYPH_W + 1) - 1), GLYPH_H


# ---------------------------------------------------------------------------
# Raster drawing. Coordinates are pixels, y grows downwards, floats allowed;
# a pixel is painted when its centre lies inside the shape.


def px(v):
    return int(math.floor(v + 0.5))


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.buf = bytearray(bytes(fill) * (w * h))

    def span(self, y, x0, x1, c):
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, x0), min(self.w, x1)
        if x1 > x0:
            i = (y * self.w + x0) * 4
            self.buf[i:i + (x1 - x0) * 4] = bytes(c) * (x1 - x0)

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.buf[i:i + 4] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(px(y0), px(y1)):
            self.span(y, px(x0), px(x1), c)

    def round_rect(self, x0, y0, x1, y1, r, c):
        r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
        for y in range(px(y0), px(y1)):
            yc = y + 0.5
            if yc < y0 + r:
                d = y0 + r - yc
            elif yc > y1 - r:
                d = yc - (y1 - r)
            else:
                d = 0.0
            inset = r - math.sqrt(max(0.0, r * r - d * d)) if d > 0 else 0.0
            self.span(y, px(x0 + inset), px(x1 - inset), c)

    def disc(self, cx, cy, r, c):
        for y in range(px(cy - r), px(cy + r)):
            dy = y + 0.5 - cy
            if abs(dy) < r:
                half = math.sqrt(r * r - dy * dy)
                self.span(y, px(cx - half), px(cx + half), c)

    def ring(self, cx, cy, r_out, r_in, colour_at):
        """colour_at(angle) gives the colour of the ring at an angle (radians,
        0 to the right, counting clockwise on screen)."""
        for y in range(max(0, px(cy - r_out)), min(self.h, px(cy + r_out))):
            for x in range(max(0, px(cx - r_out)), min(self.w, px(cx + r_out))):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                if r_in <= d < r_out:
                    c = colour_at(math.atan2(dy, dx) % (2 * math.pi))
                    if c is not None:
                        self.put(x, y, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        n = len(pts)
        for y in range(max(0, px(min(ys))), min(self.h, px(max(ys)))):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for j in range(0, len(xs) - 1, 2):
                self.span(y, px(xs[j]), px(xs[j + 1]), c)

    def line(self, p0, p1, width, c):
        (x0, y0), (x1, y1) = p0, p1
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], c)
        self.disc(x0, y0, width / 2, c)
        self.disc(x1, y1, width / 2, c)

    def text(self, x, y, line, k, c):
        """One line of text, top-left corner at (x, y), k pixels per font unit."""
        for i, ch in enumerate(line):
            rows = GLYPHS[ch].split("|")
            gx = x + i * (GLYPH_W + 1) * k
            for r, row in enumerate(rows):
                for col, bit in enumerate(row):
                    if bit == "#":
                        self.rect(gx + col * k, y + r * k, gx + (col + 1) * k, y + (r + 1) * k, c)

    def text_fit(self, lines, box, c, s, max_k=None):
        """Centres lines of text in box (x0, y0, x1, y1) at the largest whole
        number of points per font unit that fits (at least 1, at most max_k),
        so a frame's text has the same point size in every folder."""
        x0, y0, x1, y1 = box
        uw = max(text_units(l)[0] for l in lines)
        uh = len(lines) * (GLYPH_H + 2) - 2
        k = max(1, int(min((x1 - x0) / s / uw, (y1 - y0) / s / uh)))
        if max_k is not None:
            k = max(1, min(k, max_k))
        self.text_lines(lines, (x0 + x1) / 2, (y0 + y1) / 2, k * s, c)

    def text_lines(self, lines, cx, cy, k, c, gap=2):
        uh = len(lines) * (GLYPH_H + gap) - gap
        top = cy - uh * k / 2
        for i, l in enumerate(lines):
            w = text_units(l)[0]
            self.text(px(cx - w * k / 2), px(top + i * (GLYPH_H + gap) * k), l, k, c)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            i = ((oy + y) * self.w + ox) * 4
            self.buf[i:i + other.w * 4] = other.buf[y * other.w * 4:(y + 1) * other.w * 4]


# ---------------------------------------------------------------------------
# File encoders.


def png_bytes(cv):
    """8-bit RGBA PNG, no filtering (flat art compresses well anyway)."""
    stride = cv.w * 4
    raw = b"".join(b"\x00" + bytes(cv.buf[y * stride:(y + 1) * stride]) for y in range(cv.h))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", cv.w, cv.h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def write(self, value, nbits):
        self.acc = (self.acc << nbits) | (value & ((1 << nbits) - 1))
        self.n += nbits
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0x00)  # byte stuffing
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.write((1 << (8 - self.n)) - 1, 8 - self.n)  # pad with ones
        return bytes(self.out)


def jpeg_bytes(w, h, colour_of_block_row):
    """Baseline JPEG whose 8 x 8 blocks are each one flat colour; every block
    in a row of blocks has the colour colour_of_block_row(row, rows).

    Only DC coefficients are coded: a quantisation table of ones, three
    components without subsampling, a DC Huffman table with the twelve size
    categories all four bits long, and an AC table holding only end-of-block.
    """
    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    app0 = segment(0xE0, b"JFIF\x00" + struct.pack(">BBBHHBB", 1, 1, 0, 1, 1, 0, 0))
    dqt = segment(0xDB, b"\x00" + b"\x01" * 64)
    sof0 = segment(0xC0, struct.pack(">BHHB", 8, h, w, 3) + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]))
    dc_bits = [0, 0, 0, 12] + [0] * 12
    ac_bits = [1] + [0] * 15
    dht = segment(0xC4, b"\x00" + bytes(dc_bits) + bytes(range(12)) + b"\x10" + bytes(ac_bits) + b"\x00")
    sos = segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))

    bw = BitWriter()
    pred = [0, 0, 0]
    rows, cols = (h + 7) // 8, (w + 7) // 8
    for by in range(rows):
        r, g, b = colour_of_block_row(by, rows)
        ycc = (0.299 * r + 0.587 * g + 0.114 * b,
               -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
               0.5 * r - 0.418688 * g - 0.081312 * b + 128)
        dcs = [8 * (min(255, max(0, px(v))) - 128) for v in ycc]
        for _ in range(cols):
            for ci in range(3):
                diff = dcs[ci] - pred[ci]
                pred[ci] = dcs[ci]
                size = abs(diff).bit_length()
                bw.write(size, 4)
                if size:
                    bw.write(diff if diff > 0 else diff + (1 << size) - 1, size)
                bw.write(0, 1)  # end of block
    scan = bw.flush()
    return b"\xFF\xD8" + app0 + dqt + sof0 + dht + sos + scan + b"\xFF\xD9"


def write_wav(path, samples):
    with wave.open(path, "wb") as wf:
        wf.setnchannels(1)
        wf.setsampwidth(2)
        wf.setframerate(SOUND_RATE)
        wf.writeframes(b"".join(struct.pack("<h", s) for s in samples))


# ---------------------------------------------------------------------------
# Artwork. Every painter draws into a canvas of the frame's pixel size; s is
# the content scale factor (pixels per point).


def paint_block(cv, s, colour, letter):
    cv.rect(0, 0, cv.w, cv.h, shade(colour, 0.6))
    edge = s
    cv.rect(edge, edge, cv.w - edge, cv.h - edge, colour)
    if not letter:
        return
    # arrow pointing right in a unit square, turned for the other letters
    arrow = [(0.18, 0.40), (0.50, 0.40), (0.50, 0.20), (0.84, 0.50),
             (0.50, 0.80), (0.50, 0.60), (0.18, 0.60)]
    turn = {
        "R": lambda x, y: (x, y),
        "L": lambda x, y: (1 - x, y),
        "T": lambda x, y: (y, 1 - x),
        "B": lambda x, y: (1 - y, x),
    }[letter]
    cv.polygon([(u * cv.w, v * cv.h) for u, v in (turn(x, y) for x, y in arrow)], WHITE)


def paint_button(cv, s, pal, word, style="normal"):
    """A rounded button with its word at 2 points per font unit (1 when the
    word does not fit)."""
    fill, border, text = {
        "normal": (pal["button"], pal["border"], pal["text"]),
        "sel": (pal["sel"], pal["sel_border"], pal["text"]),
        "set": (pal["button"], pal["border"], pal["text"]),
        "off": (pal["off"], pal["off_border"], pal["off_text"]),
    }[style]
    m = 1 * s  # a transparent point around, so neighbours stay apart
    r = (cv.h - 2 * m) * 0.3
    cv.round_rect(m, m, cv.w - m, cv.h - m, r, border)
    b = 2 * s
    cv.round_rect(m + b, m + b, cv.w - m - b, cv.h - m - b, max(0, r - b), fill)
    if style == "sel":
        # a marker on both ends tells the chosen set apart
        for cx in (cv.w * 0.07, cv.w * 0.93):
            cv.disc(cx, cv.h / 2, cv.h * 0.16, pal["text"])
    # the set buttons keep their ends free for the markers, so a set button
    # and its chosen twin show the word at the same size
    pad_x = cv.w * 0.14 if style in ("sel", "set") else 5 * s
    pad_y = 6 * s
    cv.text_fit([word], (pad_x, pad_y, cv.w - pad_x, cv.h - pad_y), text, s, max_k=2)


def paint_panel(cv, s, pal, title=None, hint=None, corner=None):
    cv.round_rect(0, 0, cv.w, cv.h, 10 * s, pal["panel_border"])
    b = 3 * s
    cv.round_rect(b, b, cv.w - b, cv.h - b, 8 * s, pal["panel"])
    if title:
        cv.text_fit([title], (12 * s, 8 * s, cv.w - 12 * s, 26 * s), pal["panel_text"], s, max_k=2)
    if hint:
        cv.text_fit([hint], (12 * s, cv.h - 20 * s, cv.w - 12 * s, cv.h - 8 * s), pal["panel_text"], s, max_k=1)
    if corner:
        cv.text_fit([corner], (cv.w - 40 * s, 8 * s, cv.w - 10 * s, 18 * s), pal["panel_text"], s, max_k=1)


def paint_bar(cv, s, pal, line_at_bottom):
    cv.rect(0, 0, cv.w, cv.h, pal["bar"])
    t = 2 * s
    if line_at_bottom:
        cv.rect(0, cv.h - t, cv.w, cv.h, pal["bar_line"])
    else:
        cv.rect(0, 0, cv.w, t, pal["bar_line"])


def round_face(cv, s, pal, fill=None):
    cx, cy, r = cv.w / 2, cv.h / 2, cv.w / 2 - s
    cv.disc(cx, cy, r, pal["border"])
    cv.disc(cx, cy, r - 2 * s, fill or pal["button"])
    return cx, cy, r


def paint_icon(cv, s, pal, icon):
    cx, cy, r = round_face(cv, s, pal)
    ink = pal["text"]
    u = cv.w / 40.0  # drawn on a 40-unit grid
    if icon in ("sound", "sound_no"):
        cv.rect(9 * u, 16 * u, 15 * u, 24 * u, ink)
        cv.polygon([(13 * u, 16 * u), (21 * u, 9 * u), (21 * u, 31 * u), (13 * u, 24 * u)], ink)
        if icon == "sound":
            for ro in (8, 13):
                cv.ring(21 * u, cy, ro * u, (ro - 2.5) * u,
                        lambda a: ink if (a < 0.8 or a > 2 * math.pi - 0.8) else None)
        else:
            red = rgba(226, 52, 52)
            cv.line((24 * u, 14 * u), (33 * u, 26 * u), 3 * u, red)
            cv.line((24 * u, 26 * u), (33 * u, 14 * u), 3 * u, red)
    elif icon == "help":
        cv.text_fit(["?"], (cx - 10 * u, cy - 12 * u, cx + 10 * u, cy + 12 * u), ink, s)
    elif icon == "night":
        cv.disc(cx, cy, 11 * u, rgba(250, 230, 140))
        cv.disc(cx + 6 * u, cy - 4 * u, 10 * u, pal["button"])
    elif icon == "levels":
        for i in range(2):
            for j in range(2):
                x0, y0 = 11 * u + i * 10 * u, 11 * u + j * 10 * u
                cv.round_rect(x0, y0, x0 + 8 * u, y0 + 8 * u, 2 * u, ink)
    elif icon in ("left", "right"):
        if icon == "right":
            pts = [(15 * u, 11 * u), (28 * u, 20 * u), (15 * u, 29 * u)]
        else:
            pts = [(25 * u, 11 * u), (12 * u, 20 * u), (25 * u, 29 * u)]
        cv.polygon(pts, ink)


def paint_cup(cv, s, pal):
    gold, dark = rgba(236, 186, 42), rgba(160, 112, 16)
    u = cv.w / 32.0
    for hx in (6 * u, 26 * u):  # handles
        cv.ring(hx, 11 * u, 6 * u, 3.5 * u, lambda a: dark)
    cv.polygon([(5 * u, 3 * u), (27 * u, 3 * u), (24 * u, 16 * u), (19 * u, 21 * u),
                (13 * u, 21 * u), (8 * u, 16 * u)], gold)
    cv.rect(14 * u, 20 * u, 18 * u, 28 * u, dark)
    cv.round_rect(8 * u, 28 * u, 24 * u, 34 * u, 1.5 * u, gold)
    cv.rect(8 * u, 3 * u, 12 * u, 14 * u, shade(gold, 1.5))  # shine


def paint_tick(cv, s, pal):
    u = cv.w / 18.0
    cv.line((3.5 * u, 9.5 * u), (7.5 * u, 13.5 * u), 3 * u, rgba(36, 150, 52))
    cv.line((7.5 * u, 13.5 * u), (14.5 * u, 4.5 * u), 3 * u, rgba(36, 150, 52))


def paint_level_button(cv, s, pal):
    m = s
    cv.round_rect(m, m, cv.w - m, cv.h - m, 5 * s, pal["level_border"])
    b = 1.5 * s
    cv.round_rect(m + b, m + b, cv.w - m - b, cv.h - m - b, 4 * s, pal["level"])


def paint_dots(cv, s, pal, page):
    for i in range(4):
        cv.disc((9 + 10 * i) * s, cv.h / 2, 3.5 * s, pal["dot_on"] if i == page else pal["dot"])


def paint_banner(cv, s, pal):
    paint_panel(cv, s, pal)
    cv.text_fit(["DRAVOMEL"], (20 * s, 10 * s, cv.w - 20 * s, 40 * s), pal["panel_text"], s)
    n = len(BLOCK_COLOURS)
    size, gap = 10 * s, 4 * s
    x = (cv.w - (n * size + (n - 1) * gap)) / 2
    for _, c in BLOCK_COLOURS:
        cv.rect(x, 44 * s, x + size, 44 * s + size, c)
        x += size + gap


HELP_LINES = [
    "TAP A FRONT BLOCK",
    "WITH AN ARROW TO",
    "LAUNCH IT.",
    "",
    "3 OR MORE BLOCKS OF",
    "ONE COLOUR VANISH.",
    "",
    "CLEAR THE BOARD",
    "TO WIN THE LEVEL.",
]


def paint_help(cv, s, pal, russian):
    paint_panel(cv, s, pal)
    title = "HELP RU" if russian else "HOW TO PLAY"
    cv.text_lines([title], cv.w / 2, 34 * s, 3 * s, pal["panel_text"])
    cv.text_lines(HELP_LINES, cv.w / 2, cv.h / 2 + 10 * s, 2 * s, WHITE, gap=4)
    cv.text_lines(["TAP TO CLOSE"], cv.w / 2, cv.h - 26 * s, s, pal["panel_text"])


def paint_logo(cv, s, pal):
    cv.round_rect(0, 0, cv.w, cv.h, 4 * s, pal["bar_line"])
    cv.text_fit(["LOGO"], (4 * s, 3 * s, cv.w - 4 * s, cv.h - 3 * s), WHITE, s)


def sheet_word(name):
    base = name[:-len(".png")]
    ru = base.endswith("_ru")
    if ru:
        base = base[:-3]
    return base, ru


# name -> (width pt, height pt, painter(cv, s, pal))
def button_art():
    art = {}

    def add(name, w, h, painter):
        art[name] = (w, h, painter)

    def btn(name, w, h, word, style="normal"):
        base, ru = sheet_word(name)
        add(name, w, h, lambda cv, s, pal: paint_button(cv, s, pal, word + (" RU" if ru else ""), style))

    add("header.png", 320, 44, lambda cv, s, pal: paint_bar(cv, s, pal, True))
    add("header_level.png", 320, 44, lambda cv, s, pal: paint_bar(cv, s, pal, True))
    add("footer.png", 320, 36, lambda cv, s, pal: paint_bar(cv, s, pal, False))
    for word, key in (("UNDO", "undo"), ("RESET", "reset"), ("MENU", "menu"), ("LOAD", "load"),
                      ("BACK", "back"), ("NO", "reset_no"), ("YES", "reset_yes")):
        btn(key + ".png", 60, 28, word)
        btn(key + "_ru.png", 60, 28, word)
    btn("undo_del.png", 60, 28, "UNDO", "off")
    btn("undo_del_ru.png", 60, 28, "UNDO", "off")
    add("levend.png", 240, 120, lambda cv, s, pal: paint_panel(cv, s, pal, "LEVEL CLEARED", "TAP TO GO ON"))
    add("levend_ru.png", 240, 120, lambda cv, s, pal: paint_panel(cv, s, pal, "LEVEL CLEARED RU", "TAP TO GO ON"))
    add("breset.png", 240, 100, lambda cv, s, pal: paint_panel(cv, s, pal))
    add("breset_ru.png", 240, 100, lambda cv, s, pal: paint_panel(cv, s, pal, corner="RU"))
    add("cup.png", 32, 36, paint_cup)

    add("helo_baner.png", 300, 64, paint_banner)
    add("velmora.png", 120, 16, paint_logo)
    for word, key in (("PLAY", "helo_play"), ("OPTIONS", "helo_option"), ("MORE GAMES", "helo_store")):
        btn(key + ".png", 200, 36, word)
        btn(key + "_ru.png", 200, 36, word)
    add("helo_look.png", 200, 36, lambda cv, s, pal: paint_button(cv, s, pal, pal["look_word"]))
    for name, icon in (("helo_menu.png", "levels"), ("butt_sound.png", "sound"),
                       ("butt_sound_no.png", "sound_no"), ("butt_help.png", "help"),
                       ("butt_night.png", "night")):
        add(name, 40, 40, lambda cv, s, pal, icon=icon: paint_icon(cv, s, pal, icon))
    add("menu_option.png", 260, 180, lambda cv, s, pal: paint_panel(cv, s, pal, "LEVEL SET", "TAP HERE TO CLOSE"))
    add("menu_option_ru.png", 260, 180,
        lambda cv, s, pal: paint_panel(cv, s, pal, "LEVEL SET RU", "TAP HERE TO CLOSE"))
    for word, key in (("BEGINNER", "beginner"), ("EXPERT", "expert"), ("MASTER", "master")):
        btn("menu_%s.png" % key, 200, 40, word, "set")
        btn("menu_%s_ru.png" % key, 200, 40, word, "set")
        btn("menu_%s_sel.png" % key, 200, 40, word, "sel")
        btn("menu_%s_sel_ru.png" % key, 200, 40, word, "sel")
    add("helo_help.png", 280, 360, lambda cv, s, pal: paint_help(cv, s, pal, False))
    add("helo_help_ru.png", 280, 360, lambda cv, s, pal: paint_help(cv, s, pal, True))

    add("arrow_left.png", 28, 28, lambda cv, s, pal: paint_icon(cv, s, pal, "left"))
    add("arrow_ring.png", 28, 28, lambda cv, s, pal: paint_icon(cv, s, pal, "right"))
    add("lev_button.png", 124, 24, paint_level_button)
    add("galka.png", 18, 18, paint_tick)
    for name, page in (("list0.png", 0), ("list1.png", 1), ("list2.png", 2), ("list3.png", 3),
                       ("lis1.png", 1), ("lis2.png", 2), ("lis3.png", 3)):
        add(name, 48, 20, lambda cv, s, pal, page=page: paint_dots(cv, s, pal, page))
    return art


def block_art():
    art = {}
    for cname, colour in BLOCK_COLOURS:
        for letter in ("", "L", "R", "B", "T"):
            art["blok_%s%s.png" % (cname, letter)] = (
                BLOCK_PT, BLOCK_PT, lambda cv, s, pal, c=colour, l=letter: paint_block(cv, s, c, l))
    return art


# --- picture files ---


def paint_grid(cv, s, cells, line, frame):
    b = 2 * s
    cv.rect(0, 0, cv.w, cv.h, frame)
    cell = BLOCK_PT * s
    for i in range(10):
        for j in range(10):
            x0, y0 = b + i * cell, b + j * cell
            cv.rect(x0, y0, x0 + cell, y0 + cell, line)
            cv.rect(x0 + s, y0 + s, x0 + cell - (s if i == 9 else 0), y0 + cell - (s if j == 9 else 0),
                    cells[(i + j) % 2])


def paint_gradient(cv, top, bottom):
    for y in range(cv.h):
        t = y / max(1, cv.h - 1)
        c = rgba(*(px(a + (b - a) * t) for a, b in zip(top[:3], bottom[:3])))
        cv.span(y, 0, cv.w, c)


def paint_close(cv, s):
    cv.disc(cv.w / 2, cv.h / 2, cv.w / 2, rgba(60, 60, 66))
    cv.disc(cv.w / 2, cv.h / 2, cv.w / 2 - 2 * s, rgba(220, 64, 56))
    u = cv.w / 32.0
    cv.line((10 * u, 10 * u), (22 * u, 22 * u), 3 * u, WHITE)
    cv.line((10 * u, 22 * u), (22 * u, 10 * u), 3 * u, WHITE)


def paint_web_logo(cv, s):
    cv.round_rect(0, 0, cv.w, cv.h, 6 * s, rgba(40, 98, 140))
    cv.text_fit(["MORE GAMES"], (8 * s, 6 * s, cv.w - 8 * s, cv.h - 6 * s), WHITE, s)


def paint_spinner(cv, s):
    base = (40, 98, 140)

    def colour(a):
        return rgba(*base, 40 + px(215 * a / (2 * math.pi)))

    cv.ring(cv.w / 2, cv.h / 2, cv.w / 2 - s, cv.w / 2 - 8 * s, colour)


def picture_art():
    """name -> (width pt, height pt, painter(cv, s)) for the PNG files."""
    return {
        "setka.png": (224, 224, lambda cv, s: paint_grid(
            cv, s, (rgba(14, 22, 44, 150), rgba(24, 34, 62, 150)), rgba(120, 140, 190, 160),
            CLASSIC["panel_border"])),
        "setkaN.png": (224, 224, lambda cv, s: paint_grid(
            cv, s, (rgba(255, 255, 255), rgba(246, 248, 246)), rgba(206, 212, 208), NEW["border"])),
        "bg_fon.png": (320, 480, lambda cv, s: paint_gradient(cv, rgba(30, 54, 104), rgba(10, 16, 34))),
        "helo_help.png": (280, 360, lambda cv, s: paint_help(cv, s, CLASSIC, False)),
        "helo_help_ru.png": (280, 360, lambda cv, s: paint_help(cv, s, CLASSIC, True)),
        "hello_help.png": (280, 360, lambda cv, s: paint_help(cv, s, NEW, False)),
        "hello_help_ru.png": (280, 360, lambda cv, s: paint_help(cv, s, NEW, True)),
        "bclose.png": (32, 32, paint_close),
        "logo_web.png": (160, 32, paint_web_logo),
        "spiner.png": (48, 48, paint_spinner),
    }


JPEG_PICTURES = {"bg_menu.jpg": (320, 480, (58, 44, 120), (16, 20, 52))}


def jpeg_picture(name, s):
    w, h, top, bottom = JPEG_PICTURES[name]

    def colour(row, rows):
        t = row / max(1, rows - 1)
        return tuple(px(a + (b - a) * t) for a, b in zip(top, bottom))

    return jpeg_bytes(w * s, h * s, colour)


# ---------------------------------------------------------------------------
# Sprite sheets.

PAD = 2
ATLAS_SIDES = [128, 256, 512, 1024, 2048, 4096]


def pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


def shelf_pack(sizes, width):
    """Places (name, w, h) rectangles on shelves in an atlas of the given
    width; returns ({name: (x, y)}, used height) or None when one is too wide."""
    order = sorted(sizes, key=lambda t: (-t[2], -t[1], t[0]))
    places = {}
    x, y, shelf = PAD, PAD, 0
    for name, w, h in order:
        if w + 2 * PAD > width:
            return None
        if x + w + PAD > width:
            x, y, shelf = PAD, y + shelf + PAD, 0
        places[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    return places, y + shelf + PAD


def pack(sizes):
    best = None
    for side in ATLAS_SIDES:
        res = shelf_pack(sizes, side)
        if res is None:
            continue
        places, used = res
        w, h = side, pow2(used)
        key = (w * h, max(w, h))
        if best is None or key < best[0]:
            best = (key, places, w, h)
    _, places, w, h = best
    return places, w, h


def plist_text(frames, texture, size):
    """frames: {name: (x, y, w, h)} in pixels."""
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>",
    ]
    for name in sorted(frames):
        x, y, w, h = frames[name]
        out += [
            "        <key>%s</key>" % name,
            "        <dict>",
            "            <key>frame</key>",
            "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key>",
            "            <string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    out += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>realTextureFileName</key>",
        "        <string>%s</string>" % texture,
        "        <key>size</key>",
        "        <string>{%d,%d}</string>" % size,
        "        <key>textureFileName</key>",
        "        <string>%s</string>" % texture,
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(out)


def build_sheet(art, names, s, pal):
    """Returns (plist text, atlas PNG bytes, texture size) for one sheet."""
    assert sorted(art) == sorted(names), set(art) ^ set(names)
    images = {}
    for name in names:
        w, h, painter = art[name]
        cv = Canvas(w * s, h * s)
        painter(cv, s, pal)
        images[name] = cv
    places, aw, ah = pack([(n, images[n].w, images[n].h) for n in names])
    atlas = Canvas(aw, ah)
    frames = {}
    for name in names:
        x, y = places[name]
        atlas.blit(images[name], x, y)
        frames[name] = (x, y, images[name].w, images[name].h)
    return frames, png_bytes(atlas), (aw, ah)


# ---------------------------------------------------------------------------
# Sounds and fonts.


def envelope(i, n, attack=0.08):
    a = max(1, int(n * attack))
    return i / a if i < a else (n - i) / (n - a)


def tone_samples(parts, volume=0.45, square=False):
    """parts: list of (seconds, start Hz, end Hz) played one after another."""
    out = []
    for dur, f0, f1 in parts:
        n = int(SOUND_RATE * dur)
        phase = 0.0
        for i in range(n):
            f = f0 + (f1 - f0) * i / n
            phase += 2 * math.pi * f / SOUND_RATE
            v = math.sin(phase)
            if square:
                v = 0.6 if v >= 0 else -0.6
            out.append(px(32767 * volume * v * envelope(i, n)))
    return out


SOUNDS = {
    "click.wav": lambda: tone_samples([(0.035, 1600, 1600)], 0.4),
    "play.wav": lambda: tone_samples([(0.07, 523, 523), (0.08, 784, 784)]),
    "block.wav": lambda: tone_samples([(0.07, 330, 220)], 0.5, square=True),
    "delete.wav": lambda: tone_samples([(0.14, 1400, 600)]),
    "game_end.wav": lambda: tone_samples([(0.06, 659, 659), (0.06, 784, 784), (0.06, 1047, 1047)]),
}


def font_placeholder(name):
    return ("PLACEHOLDER FONT FILE\n"
            "name: %s\n"
            "This file is not a TrueType font. It only stands at the path where the\n"
            "game looks for the font; nothing in this build rasterises text.\n" % name[:-len(".ttf")]).encode()


# ---------------------------------------------------------------------------
# Output and self-check.


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "w" if isinstance(data, str) else "wb"
    with open(path, mode, **({"newline": "\n", "encoding": "utf-8"} if mode == "w" else {})) as f:
        f.write(data)


def generate(root):
    barts, blarts, parts = button_art(), block_art(), picture_art()
    for res, s in RESOLUTIONS:
        folder = os.path.join(root, res)
        for plist, texture, art, names, pal in (
                ("block.plist", "block.png", blarts, BLOCK_FRAMES, None),
                ("button.plist", "button.png", barts, BUTTON_FRAMES, CLASSIC),
                ("buttonN.plist", "buttonN.png", barts, BUTTON_FRAMES, NEW)):
            frames, png, size = build_sheet(art, names, s, pal)
            write(os.path.join(folder, plist), plist_text(frames, texture, size))
            write(os.path.join(folder, texture), png)
        for name in PICTURE_FILES:
            if name in JPEG_PICTURES:
                data = jpeg_picture(name, s)
            else:
                w, h, painter = parts[name]
                cv = Canvas(w * s, h * s)
                painter(cv, s)
                data = png_bytes(cv)
            write(os.path.join(folder, name), data)
    for name in SOUND_FILES:
        path = os.path.join(root, SOUND_DIR, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_wav(path, SOUNDS[name]())
    for name in FONT_FILES:
        write(os.path.join(root, FONT_DIR, name), font_placeholder(name))


def png_size(path):
    """Checks the chunk structure and CRCs and returns (width, height)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, kinds, idat = 8, [], b""
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        (crc,) = struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, (path, kind)
        kinds.append(kind)
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert (depth, ctype) == (8, 6), path
        if kind == b"IDAT":
            idat += body
        pos += 12 + n
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", path
    assert len(zlib.decompress(idat)) == h * (1 + 4 * w), path
    return w, h


def jpeg_size(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"\xFF\xD8" and data[-2:] == b"\xFF\xD9", path
    pos, seen = 2, []
    while True:
        assert data[pos] == 0xFF, path
        marker = data[pos + 1]
        (n,) = struct.unpack(">H", data[pos + 2:pos + 4])
        seen.append(marker)
        if marker == 0xC0:
            h, w = struct.unpack(">HH", data[pos + 5:pos + 9])
        if marker == 0xDA:
            break
        pos += 2 + n
    assert seen == [0xE0, 0xDB, 0xC0, 0xC4, 0xDA], (path, seen)
    return w, h


def parse_rect(text):
    nums = [int(v) for v in text.replace("{", "").replace("}", "").split(",")]
    return nums


def check(root):
    for names in (BLOCK_FRAMES, BUTTON_FRAMES, PICTURE_FILES):
        assert len(set(names)) == len(names), names
    assert not set(BLOCK_FRAMES) & set(BUTTON_FRAMES)  # one frame cache holds both
    sheets = {"block.plist": (BLOCK_FRAMES, block_art()),
              "button.plist": (BUTTON_FRAMES, button_art()),
              "buttonN.plist": (BUTTON_FRAMES, button_art())}
    count = 0
    for res, s in RESOLUTIONS:
        folder = os.path.join(root, res)
        for plist, (names, art) in sheets.items():
            with open(os.path.join(folder, plist), "rb") as f:
                doc = plistlib.load(f)
            frames, meta = doc["frames"], doc["metadata"]
            assert sorted(frames) == sorted(names), (res, plist, set(frames) ^ set(names))
            assert meta["format"] == 2 and meta["textureFileName"] == meta["realTextureFileName"]
            aw, ah = parse_rect(meta["size"])
            assert png_size(os.path.join(folder, meta["textureFileName"])) == (aw, ah), (res, plist)
            rects = []
            for name, fr in frames.items():
                x, y, w, h = parse_rect(fr["frame"])
                assert parse_rect(fr["sourceSize"]) == [w, h] and fr["rotated"] is False
                assert parse_rect(fr["sourceColorRect"]) == [0, 0, w, h]
                assert (w, h) == (art[name][0] * s, art[name][1] * s), (res, name)
                assert 0 <= x and 0 <= y and x + w <= aw and y + h <= ah, (res, name)
                rects.append((x, y, w, h, name))
            for i, (x, y, w, h, a) in enumerate(rects):  # no two frames share a pixel
                for x2, y2, w2, h2, b in rects[i + 1:]:
                    assert x + w <= x2 or x2 + w2 <= x or y + h <= y2 or y2 + h2 <= y, (res, a, b)
            if plist == "block.plist":
                for fr in frames.values():
                    assert parse_rect(fr["sourceSize"]) == [BLOCK_PT * s] * 2
            count += 2
        with open(os.path.join(folder, "button.plist"), "rb") as a, \
                open(os.path.join(folder, "buttonN.plist"), "rb") as b:
            fa, fb = plistlib.load(a)["frames"], plistlib.load(b)["frames"]
            assert all(fa[n]["sourceSize"] == fb[n]["sourceSize"] for n in fa), res
        parts = picture_art()
        for name in PICTURE_FILES:
            path = os.path.join(folder, name)
            if name in JPEG_PICTURES:
                w, h = JPEG_PICTURES[name][:2]
                assert jpeg_size(path) == (w * s, h * s), (res, name)
            else:
                w, h = parts[name][:2]
                assert png_size(path) == (w * s, h * s), (res, name)
            count += 1
    for name in SOUND_FILES:
        with wave.open(os.path.join(root, SOUND_DIR, name), "rb") as wf:
            assert wf.getnchannels() == 1 and wf.getframerate() == SOUND_RATE
            assert wf.getsampwidth() in (1, 2)
            assert 0 < wf.getnframes() < 0.2 * SOUND_RATE, name
        count += 1
    for name in FONT_FILES:
        assert os.path.getsize(os.path.join(root, FONT_DIR, name)) > 0
        count += 1
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(root) for f in fs)
    assert total < SIZE_LIMIT, total
    return count, total


def main():
    root = os.path.join(os.getcwd(), "assets")
    if not os.path.isdir(os.path.join(os.getcwd(), "tools")):
        sys.exit("run from the repository root: python3 tools/gen_assets.py")
    generate(root)
    count, total = check(root)
    print("assets: %d files checked (%d block frames, %d button frames per sheet, %d pictures, "
          "%d sounds, %d fonts in %d folders), %.1f KiB"
          % (count, len(BLOCK_FRAMES), len(BUTTON_FRAMES), len(PICTURE_FILES), len(SOUND_FILES),
             len(FONT_FILES), len(RESOLUTIONS), total / 1024.0))


if __name__ == "__main__":
    main()
