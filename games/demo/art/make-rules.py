#!/usr/bin/env python3
"""Draws the pictures of the demo's screen transitions. Run it to remake them.

- FadeFilter01.rule.png to FadeFilter04.rule.png (a sweep, an opening, a dissolve, blinds), 800 x 600 grey rule
  pictures, which the build turns into the rules FadeFilter01.fil to FadeFilter04.fil with
  `kovra-tool rule`. In a rule transition a pixel changes when the progress reaches its grey
  level, bright pixels first, each over half the transition: the diagonal one sweeps from the
  top-left corner to the bottom-right one with a soft front; the radial one opens from the
  centre, a little ahead along six petals; the dissolve one changes 4 x 4 cells in a scattered
  order; the blinds one opens fifteen slats 40 pixels high, each from its top edge down.
- CurtainFade.bmp, the 20 x 20 cell of the curtain transition's folds: the strips darken
  first where the cell is bright, so a fold is bright in its middle and dark at its edges.
"""
import math
import os
import struct

from pngfile import write_grey_png

WIDTH, HEIGHT = 800, 600
CELL = 20
DISSOLVE_CELL = 4  # noise cells this size keep the committed picture small
SLAT = 40


def clamp(value):
    return max(0, min(255, int(round(value))))


def diagonal(x, y):
    along = (x / (WIDTH - 1) + y / (HEIGHT - 1)) / 2  # 0 at the top-left, 1 at the bottom-right
    return clamp(255 * (1 - along))


def radial(x, y):
    dx, dy = x + 0.5 - WIDTH / 2, y + 0.5 - HEIGHT / 2
    reach = math.hypot(dx, dy) / math.hypot(WIDTH / 2, HEIGHT / 2)
    petals = 0.06 * math.cos(6 * math.atan2(dy, dx))  # six petals open a little ahead
    return clamp(255 * (1 - reach + petals * reach))


def noise(cx, cy):
    """A fixed scramble of the cell's coordinates (no random module, so every Python version
    draws the same picture): 0..255 in steps of 4."""
    h = (cx * 374761393 + cy * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0x3F) * 4 + 2


def dissolve(x, y):
    return noise(x // DISSOLVE_CELL, y // DISSOLVE_CELL)


def blinds(x, y):
    return clamp(255 * (1 - (y % SLAT) / (SLAT - 1)))  # bright at the slat's top


def fold(x):
    """The fold's brightness across the cell: dark edges, a bright middle."""
    return clamp(130 - 100 * math.cos(2 * math.pi * (x + 0.5) / CELL))


def write_bmp24(path, width, height, level):
    stride = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            v = level(x, y)
            row += bytes((v, v, v))
        pixels += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def main():
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "system")
    write_grey_png(os.path.join(here, "FadeFilter01.rule.png"), WIDTH, HEIGHT, diagonal)
    write_grey_png(os.path.join(here, "FadeFilter02.rule.png"), WIDTH, HEIGHT, radial)
    write_grey_png(os.path.join(here, "FadeFilter03.rule.png"), WIDTH, HEIGHT, dissolve)
    write_grey_png(os.path.join(here, "FadeFilter04.rule.png"), WIDTH, HEIGHT, blinds)
    write_bmp24(os.path.join(here, "CurtainFade.bmp"), CELL, CELL, lambda x, y: fold(x))


if __name__ == "__main__":
    main()
