#!/usr/bin/env python3
# Draws the Pending Orders table's cancel buttons into this folder: the row button (59 x 16)
# and the header's cancel-all button (59 x 17, the greyed one 59 x 16), in the plain style and
# in the second style. 24-bit Windows bitmaps; the .bmp files are kept in the repository so that
# a build needs no Python. Run it again after changing a drawing.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def save(name, w, h, rows):
    stride = (w * 3 + 3) & ~3
    body = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = rows[y][x]
            row += bytes((b, g, r))
        body += row + bytes(stride - w * 3)
    head = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + info + body)


def button(w, h, face, edge, mark, crosses):
    c = [[face] * w for _ in range(h)]
    for x in range(w):
        c[0][x] = (255, 255, 255)
        c[h - 1][x] = edge
    for y in range(h):
        c[y][0] = (255, 255, 255)
        c[y][w - 1] = edge
    # One diagonal cross per mark, 8 pixels wide, centred in the button.
    size = 8
    gap = 6
    total = crosses * size + (crosses - 1) * gap
    x0 = (w - total) // 2
    y0 = (h - size) // 2
    for k in range(crosses):
        left = x0 + k * (size + gap)
        for i in range(size):
            for x in (left + i, left + i + 1, left + size - 1 - i, left + size - i):
                if 0 < x < w - 1:
                    c[y0 + i][x] = mark
    return c


FACE = (212, 208, 200)
EDGE = (128, 128, 128)
RED = (200, 0, 0)
BLUE_FACE = (200, 216, 240)
BLUE_EDGE = (64, 96, 160)
GREY = (160, 160, 160)

save("cancel1.bmp", 59, 16, button(59, 16, FACE, EDGE, RED, 1))
save("canall.bmp", 59, 17, button(59, 17, FACE, EDGE, RED, 2))
save("cancel2.bmp", 59, 16, button(59, 16, BLUE_FACE, BLUE_EDGE, RED, 1))
save("canall2.bmp", 59, 16, button(59, 16, BLUE_FACE, BLUE_EDGE, RED, 2))
save("canallGray.bmp", 59, 16, button(59, 16, FACE, EDGE, GREY, 2))
