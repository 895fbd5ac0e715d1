#!/usr/bin/env python3
# Draws the control bar's pictures into this folder: the tool buttons (24 x 20, a small mark on
# the button face) and the two banners (300 x 60, a blue gradient with the program's name).
# 24-bit Windows bitmaps. Run it again after changing a drawing; the .bmp files are kept in
# the repository so that a build needs no Python.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FACE = (212, 208, 200)
INK = (0, 0, 0)

# 5 x 7 glyphs, one string a row ("#" set).
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "G": [" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ####"],
    " ": ["     "] * 7,
}


def write_bmp(name, w, h, pixel):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - w * 3)
        data += line
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + info + data)


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def line(c, x0, y0, x1, y1, colour):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        if 0 <= y < len(c) and 0 <= x < len(c[0]):
            c[y][x] = colour


def rect(c, x0, y0, x1, y1, colour, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or y in (y0, y1) or x in (x0, x1):
                c[y][x] = colour


def text(c, x, y, s, colour, scale=1):
    for ch in s:
        g = GLYPHS.get(ch, GLYPHS[" "])
        for gy, rowtext in enumerate(g):
            for gx, bit in enumerate(rowtext):
                if bit == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            c[y + gy * scale + sy][x + gx * scale + sx] = colour
        x += 6 * scale


def save(name, c):
    write_bmp(name, len(c[0]), len(c), lambda x, y: c[y][x])


W, H = 24, 20
RED, GREEN, BLUE = (190, 30, 30), (20, 130, 40), (30, 60, 170)


def tool(name, draw):
    c = canvas(W, H, FACE)
    draw(c)
    save(name, c)


tool("FLIP.BMP", lambda c: (rect(c, 4, 4, 19, 15, INK), line(c, 7, 10, 16, 10, BLUE), line(c, 13, 7, 16, 10, BLUE), line(c, 13, 13, 16, 10, BLUE)))
tool("DATAF.BMP", lambda c: [line(c, 8, 4 + i, 8 + i, 4 + i, GREEN) or line(c, 8, 15 - i, 8 + i, 15 - i, GREEN) for i in range(6)])
tool("DATAB.BMP", lambda c: [line(c, 15 - i, 4 + i, 15, 4 + i, GREEN) or line(c, 15 - i, 15 - i, 15, 15 - i, GREEN) for i in range(6)])
tool("INDICA.BMP", lambda c: (line(c, 3, 15, 8, 8, BLUE), line(c, 8, 8, 13, 12, BLUE), line(c, 13, 12, 20, 4, BLUE), text(c, 3, 2, "I", RED)))
tool("linear.bmp", lambda c: (line(c, 3, 16, 20, 3, INK), line(c, 3, 16, 20, 16, INK), line(c, 3, 3, 3, 16, INK)))
tool("line.bmp", lambda c: (line(c, 3, 14, 8, 6, BLUE), line(c, 8, 6, 13, 11, BLUE), line(c, 13, 11, 20, 4, BLUE)))
tool("bar.bmp", lambda c: [line(c, x, 4 + (x % 5), x, 15 - (x % 3), INK) or line(c, x - 1, 8, x, 8, INK) or line(c, x, 11, x + 1, 11, INK) for x in (5, 10, 15, 19)])
tool("candle.bmp", lambda c: [(line(c, x + 1, 3, x + 1, 16, INK), rect(c, x, 6, x + 2, 12, col, True)) for x, col in ((4, GREEN), (10, RED), (16, GREEN))])
tool("chartp.bmp", lambda c: (line(c, 4, 10, 19, 10, INK), line(c, 11, 4, 11, 16, INK), line(c, 12, 4, 12, 16, INK)))
tool("chartm.bmp", lambda c: (line(c, 4, 10, 19, 10, INK), line(c, 4, 11, 19, 11, INK)))
tool("ZOOMIN.BMP", lambda c: (rect(c, 5, 4, 14, 13, INK), line(c, 14, 13, 19, 18, INK), line(c, 7, 8, 12, 8, INK), line(c, 9, 6, 9, 11, INK)))
tool("arrowb.bmp", lambda c: [line(c, 8, 3 + i, 8 + i, 3 + i, INK) for i in range(10)] + [line(c, 11, 12, 14, 17, INK)])
tool("cross.bmp", lambda c: (line(c, 12, 2, 12, 17, INK), line(c, 3, 10, 21, 10, INK)))
# One picture for "Setup Chart Colors" and "Setup Colors" ("colors.bmp" and "COLORS.BMP" name the
# same file on Windows).
tool("colors.bmp", lambda c: (rect(c, 3, 4, 9, 10, RED, True), rect(c, 10, 4, 16, 10, GREEN, True), rect(c, 6, 10, 13, 16, BLUE, True)))
tool("INSERT.BMP", lambda c: (rect(c, 3, 4, 20, 15, INK), line(c, 3, 8, 20, 8, INK), rect(c, 4, 9, 19, 11, GREEN, True), line(c, 3, 12, 20, 12, INK)))
tool("DELETE.BMP", lambda c: (rect(c, 3, 4, 20, 15, INK), line(c, 3, 9, 20, 9, INK), line(c, 6, 6, 17, 13, RED), line(c, 17, 6, 6, 13, RED)))
tool("append.bmp", lambda c: (rect(c, 3, 3, 20, 12, INK), line(c, 3, 7, 20, 7, INK), rect(c, 4, 13, 19, 16, GREEN, True)))


def banner(name, top, bottom, word):
    bw, bh = 300, 60
    c = [[tuple(int(top[k] + (bottom[k] - top[k]) * y / (bh - 1)) for k in range(3)) for x in range(bw)] for y in range(bh)]
    text(c, 20, 12, word, (250, 250, 250), 3)
    line(c, 20, 48, 280, 48, (250, 210, 60))
    save(name, c)


banner("banner1.bmp", (20, 60, 140), (80, 140, 220), "KALDERON")
banner("banner2.bmp", (20, 100, 60), (90, 190, 120), "KALDERON")
