#!/usr/bin/env python3
# Draws the view icons (16 x 16 and 32 x 32, 32-bit with alpha) into this folder: a rounded
# tile in the kind's colour with a short white mark. Run it again after changing the table;
# the .ico files are kept in the repository so that a build needs no Python.
import os
import struct

# name stem -> (tile colour, mark text)
ICONS = {
    "VIZURAVI": ((40, 110, 190), "Q"),
    "CHART": ((30, 140, 80), "C"),
    "OPTANAL": ((150, 80, 170), "O"),
    "PORTANAL": ((190, 120, 30), "P"),
    "ZIPMARK": ((20, 150, 160), "Z"),
    "TANDS": ((110, 110, 110), "T"),
    "PANDLSUMM": ((170, 50, 50), "$"),
    "NEWS": ((60, 80, 140), "N"),
    "ALERTS": ((200, 60, 30), "!"),
    "MWATCH": ((50, 120, 120), "W"),
    "TOPTEN": ((120, 90, 40), "X"),
    "TICKER": ((30, 30, 30), "K"),
    "TABFRAME_": ((70, 100, 160), "V"),
    "LOGIN": ((80, 80, 150), "L"),
}

# 5 x 7 glyphs, one string a row ("#" set).
GLYPHS = {
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "$": ["  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "V": ["#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
}


def image(size, colour, mark):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    r = size // 5
    for y in range(size):
        for x in range(size):
            dx = max(r - x, x - (size - 1 - r), 0)
            dy = max(r - y, y - (size - 1 - r), 0)
            if dx * dx + dy * dy <= r * r:
                px[y][x] = colour + (255,)
    scale = 1 if size == 16 else 3
    g = GLYPHS[mark]
    gw, gh = 5 * scale, 7 * scale
    ox, oy = (size - gw) // 2, (size - gh) // 2
    for gy, row in enumerate(g):
        for gx, c in enumerate(row):
            if c != "#":
                continue
            for sy in range(scale):
                for sx in range(scale):
                    px[oy + gy * scale + sy][ox + gx * scale + sx] = (255, 255, 255, 255)
    return px


def dib(px):
    size = len(px)
    head = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b""
    for y in range(size - 1, -1, -1):
        for (r, g, b, a) in px[y]:
            rows += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = b""
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x, p in enumerate(px[y]):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return head + rows + mask


def ico(px):
    data = dib(px)
    size = len(px)
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), 22) + data


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for stem, (colour, mark) in ICONS.items():
        for suffix, size in (("S", 16), ("B", 32)):
            with open(os.path.join(here, "IDI_%s%s.ico" % (stem, suffix)), "wb") as f:
                f.write(ico(image(size, colour, mark)))
