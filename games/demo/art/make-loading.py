#!/usr/bin/env python3
"""Draws Loading.png, the loading indicator's sprite sheet: eight 32 x 32 cells, each a ring
of eight dots with the bright dot one step further round. Run it to remake the picture."""
import math
import os

from pngfile import write_png

CELL, FRAMES, DOTS = 32, 8, 8


def pixel(frame, x, y):
    """RGBA of one pixel: the dots are soft discs, the brightest at position `frame`."""
    best = (0, 0, 0, 0)
    for d in range(DOTS):
        angle = 2 * math.pi * d / DOTS - math.pi / 2
        cx, cy = CELL / 2 + 11 * math.cos(angle), CELL / 2 + 11 * math.sin(angle)
        dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cover = max(0.0, min(1.0, 3.5 - dist))
        age = (frame - d) % DOTS
        level = 1.0 - age / DOTS
        alpha = int(255 * cover * (0.25 + 0.75 * level))
        if alpha > best[3]:
            shade = int(120 + 135 * level)
            best = (shade, shade, 255, alpha)
    return best


def main():
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "system")
    write_png(os.path.join(here, "Loading.png"), CELL * FRAMES, CELL,
              lambda x, y: pixel(x // CELL, x % CELL, y))


main()
