#!/usr/bin/env python3
"""Draws the work-order window's pictures (our art) into Pellworth/res/ as 24-bit BMP files:

  IDB_WO_<BUY|COVER|SELL|SHORT><U|D|F|SEL>  48 x 20  the action buttons: up, pressed, focused
                                            and the chosen action (filled in its colour)
  IDB_WO_HSHIDE, IDB_WO_HSSHOW              16 x 16  hide the lower part (arrow up), show it
                                            (arrow down)

Run it again after changing the drawing; the BMP files are committed.
"""
import os
import struct
import sys

FACE = (212, 208, 200)
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
BLACK = (0, 0, 0)

ACTIONS = {  # name: its colour
    "BUY": (0, 128, 0),
    "COVER": (0, 64, 192),
    "SELL": (192, 0, 0),
    "SHORT": (160, 0, 160),
}

# A 5 x 7 font of the letters the buttons need, one string a row, '#' ink.
GLYPHS = {
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
}


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def frame(px, raised):
    h, w = len(px), len(px[0])
    light, dark, shade = (WHITE, DARK, SHADOW) if raised else (DARK, WHITE, SHADOW)
    for x in range(w):
        px[0][x] = light
        px[h - 1][x] = dark
    for y in range(h):
        px[y][0] = light
        px[y][w - 1] = dark
    for x in range(1, w - 1):
        (px[h - 2] if raised else px[1])[x] = shade
    for y in range(1, h - 1):
        px[y][w - 2 if raised else 1] = shade


def text(px, s, colour, dx=0, dy=0):
    h, w = len(px), len(px[0])
    width = len(s) * 6 - 1
    x0, y0 = (w - width) // 2 + dx, (h - 7) // 2 + dy
    for i, ch in enumerate(s):
        for y, row in enumerate(GLYPHS[ch]):
            for x, c in enumerate(row):
                if c == "#":
                    px[y0 + y][x0 + i * 6 + x] = colour


def focus(px):
    h, w = len(px), len(px[0])
    for x in range(3, w - 3, 2):
        px[3][x] = BLACK
        px[h - 4][x] = BLACK
    for y in range(3, h - 3, 2):
        px[y][3] = BLACK
        px[y][w - 4] = BLACK


def arrow(px, up):
    for i in range(5):
        y = 5 + i if up else 10 - i
        for x in range(8 - i, 9 + i):
            px[y][x - 1] = BLACK


def write_bmp(path, px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b""
    for row in reversed(px):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Pellworth", "res")
    for name, colour in ACTIONS.items():
        up = canvas(48, 20, FACE)
        frame(up, True)
        text(up, name, colour)
        down = canvas(48, 20, FACE)
        frame(down, False)
        text(down, name, colour, 1, 1)
        focused = canvas(48, 20, FACE)
        frame(focused, True)
        text(focused, name, colour)
        focus(focused)
        chosen = canvas(48, 20, colour)
        frame(chosen, False)
        text(chosen, name, WHITE, 1, 1)
        for suffix, px in (("U", up), ("D", down), ("F", focused), ("SEL", chosen)):
            write_bmp(os.path.join(out, "IDB_WO_%s%s.bmp" % (name, suffix)), px)
    for name, up in (("HSHIDE", True), ("HSSHOW", False)):
        px = canvas(16, 16, FACE)
        frame(px, True)
        arrow(px, up)
        write_bmp(os.path.join(out, "IDB_WO_%s.bmp" % name), px)


if __name__ == "__main__":
    main()
