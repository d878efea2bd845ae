#!/usr/bin/env python3
"""Draws the program's icon: a white question mark on an orange disc, 32 x 32, 24-bit colour,
with an all-clear AND mask (fully opaque). Writes res/varobel.ico; run it again to redraw."""
import math
import struct
import sys
from pathlib import Path

SIZE = 32
SUB = 4  # samples per pixel side, for smooth edges
BACKGROUND = (240, 240, 240)
DISC = (226, 110, 32)
MARK = (255, 255, 255)


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def mark_path():
    """The question mark's stroke: an arc over the top, then a short stem downward."""
    cx, cy, r = 16.0, 11.5, 5.2
    points = []
    for step in range(0, 25):
        angle = math.radians(200 - step * 11)  # from the left, over the top, round to below right
        points.append((cx + r * math.cos(angle), cy - r * math.sin(angle)))
    points += [(16.0, 17.6), (16.0, 20.0)]
    return points


PATH = mark_path()


def inside_mark(x, y):
    if math.hypot(x - 16.0, y - 24.6) <= 2.1:  # the dot
        return True
    return any(distance_to_segment(x, y, *PATH[i], *PATH[i + 1]) <= 1.75
               for i in range(len(PATH) - 1))


def colour_at(x, y):
    if inside_mark(x, y):
        return MARK
    if math.hypot(x - 16.0, y - 16.0) <= 15.2:
        return DISC
    return BACKGROUND


def pixel(col, row):
    total = [0, 0, 0]
    for sy in range(SUB):
        for sx in range(SUB):
            c = colour_at(col + (sx + 0.5) / SUB, row + (sy + 0.5) / SUB)
            for i in range(3):
                total[i] += c[i]
    return tuple(round(v / (SUB * SUB)) for v in total)


def ico_bytes():
    rows = []
    for row in reversed(range(SIZE)):  # bitmaps run bottom-up
        colours = (pixel(col, row) for col in range(SIZE))
        rows.append(b"".join(struct.pack("BBB", b, g, r) for r, g, b in colours))
    xor = b"".join(rows)  # 96 bytes a row: already a multiple of four
    mask = bytes(SIZE * SIZE // 8)  # 0 everywhere: every pixel opaque
    # BITMAPINFOHEADER: the height counts the colour image and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def main():
    default = Path(__file__).resolve().parent.parent / "res" / "varobel.ico"
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    out.write_bytes(ico_bytes())


if __name__ == "__main__":
    main()
