#!/usr/bin/env python3
"""Draws the table control's own bitmaps (our art) into resources/wintbl/ as 24-bit BMP files:

  corner.bmp    16 x 16  the box between the two scroll bars (no freeze corner)
  freeze.bmp    16 x 16  the freeze corner box, not frozen: an open square
  frozen.bmp    16 x 16  the freeze corner box, frozen: a filled square
  treehead.bmp  63 x 19  the header of a tree table's label area: levels 1, 2 and 3

Run it again after changing the drawing; the BMP files are committed.
"""
import os
import struct
import sys

FACE = (212, 208, 200)      # r, g, b
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
BLUE = (0, 0, 160)
HEAD = (236, 236, 236)
INK = (0, 0, 96)


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def bevel(px):
    h, w = len(px), len(px[0])
    for x in range(w):
        px[0][x] = WHITE
        px[h - 1][x] = DARK
        px[h - 2][x] = SHADOW if 0 < x < w - 1 else px[h - 2][x]
    for y in range(h):
        px[y][0] = WHITE
        px[y][w - 1] = DARK
        if 0 < y < h - 1:
            px[y][w - 2] = SHADOW


def square(px, left, top, size, colour, filled):
    for y in range(top, top + size):
        for x in range(left, left + size):
            edge = y in (top, top + size - 1) or x in (left, left + size - 1)
            if filled or edge:
                px[y][x] = colour


DIGITS = {
    '1': ["010", "110", "010", "010", "010", "010", "111"],
    '2': ["111", "001", "001", "111", "100", "100", "111"],
    '3': ["111", "001", "001", "111", "001", "001", "111"],
}


def write_bmp(path, px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(px):   # bottom-up rows
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "wintbl")
    os.makedirs(out, exist_ok=True)
    corner = canvas(16, 16, FACE)
    bevel(corner)
    write_bmp(os.path.join(out, "corner.bmp"), corner)
    freeze = canvas(16, 16, FACE)
    bevel(freeze)
    square(freeze, 4, 4, 8, BLUE, False)
    write_bmp(os.path.join(out, "freeze.bmp"), freeze)
    frozen = canvas(16, 16, FACE)
    bevel(frozen)
    square(frozen, 4, 4, 8, BLUE, True)
    write_bmp(os.path.join(out, "frozen.bmp"), frozen)
    head = canvas(63, 19, HEAD)
    for level, ch in enumerate("123"):
        glyph = DIGITS[ch]
        left, top = level * 21 + 9, 6
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "1":
                    head[top + gy][left + gx] = INK
    write_bmp(os.path.join(out, "treehead.bmp"), head)


if __name__ == "__main__":
    main()
