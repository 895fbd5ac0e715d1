#!/usr/bin/env python3
# Draws the move-button icons of the data field setup (16 x 16, 32-bit with alpha) into this
# folder: dark arrows on a clear ground. Run it again after changing a drawing; the .ico files
# are kept in the repository so that a build needs no Python.
import os

from make_icons import ico  # the .ico writer of the view icons

INK = (40, 40, 40, 255)
RESTORE_INK = (30, 110, 40, 255)


def blank():
    return [[(0, 0, 0, 0)] * 16 for _ in range(16)]


def triangle(px, tip, direction, half, ink=INK):
    # A solid arrow head: tip (x, y), pointing "up", "down", "left" or "right", half-width half.
    tx, ty = tip
    for d in range(half + 1):
        for s in range(-d, d + 1):
            if direction == "up":
                x, y = tx + s, ty + d
            elif direction == "down":
                x, y = tx + s, ty - d
            elif direction == "left":
                x, y = tx + d, ty + s
            else:
                x, y = tx - d, ty + s
            if 0 <= x < 16 and 0 <= y < 16:
                px[y][x] = ink


def bar(px, x0, y0, x1, y1, ink=INK):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = ink


def up():
    p = blank(); triangle(p, (7, 3), "up", 5); bar(p, 5, 9, 9, 12); return p


def down():
    p = blank(); triangle(p, (7, 12), "down", 5); bar(p, 5, 3, 9, 6); return p


def up_top():
    p = blank(); bar(p, 2, 1, 12, 2); triangle(p, (7, 4), "up", 5); bar(p, 5, 10, 9, 13); return p


def down_bottom():
    p = blank(); bar(p, 2, 13, 12, 14); triangle(p, (7, 11), "down", 5); bar(p, 5, 2, 9, 5); return p


def right():
    p = blank(); triangle(p, (10, 7), "right", 5); return p


def double_right():
    p = blank(); triangle(p, (8, 7), "right", 5); triangle(p, (14, 7), "right", 5); return p


def left():
    p = blank(); triangle(p, (5, 7), "left", 5); return p


def double_left():
    p = blank(); triangle(p, (1, 7), "left", 5); triangle(p, (7, 7), "left", 5); return p


def restore():
    # Most of a ring with an arrow head at its open end: "go back".
    p = blank()
    for y in range(16):
        for x in range(16):
            dx, dy = x - 7.5, y - 8.5
            r2 = dx * dx + dy * dy
            if 16 <= r2 <= 36 and not (dx > 0 and dy < 0 and dy < -abs(dx) * 0.3):
                p[y][x] = RESTORE_INK
    triangle(p, (13, 5), "up", 3, RESTORE_INK)
    return p


ICONS = {
    "UPARROW": up, "DNARROW": down, "UPARROWTOP": up_top, "DNARROWBOT": down_bottom,
    "SINGLERIGHT": right, "DOUBLERIGHT": double_right, "SINGLELEFT": left, "DOUBLELEFT": double_left,
    "RESTORE": restore,
}


here = os.path.dirname(os.path.abspath(__file__))
for stem, draw in ICONS.items():
    with open(os.path.join(here, "IDI_%s.ico" % stem), "wb") as f:
        f.write(ico(draw()))
