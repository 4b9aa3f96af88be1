#!/usr/bin/env python3
"""Draws the demo's glyph pictures. Run it to remake them.

- DemoFont.12x16.fnt.png, the glyph cells of the bitmap font DemoFont.fnt, which the build makes with
  `kovra-tool fnt build --cell 12,16`: sixteen 12 x 16 cells a row, ten rows, one cell per
  single-byte character in glyph-index order (0x20-0x7F, then the half-width katakana
  0xA0-0xDF). Digits, capitals, some punctuation and a few katakana are drawn from the 5 x 7
  patterns below at twice their size: a white-to-silver face over a translucent dark shadow
  one pixel down and right, each pixel grey with its own alpha. Cells left empty (the space
  among them) become spaces.
- F040-20.gaiji.png and F040-10.gaiji.png, a heart at the size of the message text's font slots
  (20 x 20) and of the ruby slot (10 x 10), which the build turns into the gaiji files of the
  code F040 with `kovra-tool gaiji`: grey levels, white where the glyph is inked.
"""
import os

from pngfile import write_grey_png, write_png

CELL_W, CELL_H, COLUMNS, ROWS = 12, 16, 16, 10
SCALE = 2
FACE_TOP = 1  # the first row of a full-height face in its cell
SHADOW = (32, 160)  # grey and alpha of the shadow

# 5 x 7 patterns, "#" inked, by Shift-JIS code.
PATTERNS = {
    "0": ".###. #...# #..## #.#.# ##..# #...# .###.",
    "1": "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    "2": ".###. #...# ....# ...#. ..#.. .#... #####",
    "3": "####. ....# ....# .###. ....# ....# ####.",
    "4": "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    "5": "##### #.... ####. ....# ....# #...# .###.",
    "6": "..##. .#... #.... ####. #...# #...# .###.",
    "7": "##### ....# ...#. ..#.. .#... .#... .#...",
    "8": ".###. #...# #...# .###. #...# #...# .###.",
    "9": ".###. #...# #...# .#### ....# ...#. .##..",
    "A": ".###. #...# #...# ##### #...# #...# #...#",
    "B": "####. #...# #...# ####. #...# #...# ####.",
    "C": ".###. #...# #.... #.... #.... #...# .###.",
    "D": "####. #...# #...# #...# #...# #...# ####.",
    "E": "##### #.... #.... ####. #.... #.... #####",
    "F": "##### #.... #.... ####. #.... #.... #....",
    "G": ".###. #...# #.... #.### #...# #...# .####",
    "H": "#...# #...# #...# ##### #...# #...# #...#",
    "I": ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    "J": "..### ...#. ...#. ...#. ...#. #..#. .##..",
    "K": "#...# #..#. #.#.. ##... #.#.. #..#. #...#",
    "L": "#.... #.... #.... #.... #.... #.... #####",
    "M": "#...# ##.## #.#.# #.#.# #...# #...# #...#",
    "N": "#...# #...# ##..# #.#.# #..## #...# #...#",
    "O": ".###. #...# #...# #...# #...# #...# .###.",
    "P": "####. #...# #...# ####. #.... #.... #....",
    "Q": ".###. #...# #...# #...# #.#.# #..#. .##.#",
    "R": "####. #...# #...# ####. #.#.. #..#. #...#",
    "S": ".#### #.... #.... .###. ....# ....# ####.",
    "T": "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    "U": "#...# #...# #...# #...# #...# #...# .###.",
    "V": "#...# #...# #...# #...# #...# .#.#. ..#..",
    "W": "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",
    "X": "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    "Y": "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",
    "Z": "##### ....# ...#. ..#.. .#... #.... #####",
    "!": "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",
    "?": ".###. #...# ....# ...#. ..#.. ..... ..#..",
    ".": "..... ..... ..... ..... ..... ..... ..#..",
    ",": "..... ..... ..... ..... ..... ..#.. .#...",
    "-": "..... ..... ..... .###. ..... ..... .....",
    ":": "..... ..#.. ..... ..... ..... ..#.. .....",
    "'": "..#.. ..#.. ..... ..... ..... ..... .....",
    "(": "...#. ..#.. .#... .#... .#... ..#.. ...#.",
    ")": ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",
    "/": "....# ....# ...#. ..#.. .#... #.... #....",
    "\xb0": "..... ..... ..... ##### ..... ..... .....",  # ｰ
    "\xb1": "##### ....# ..#.# ..##. ..#.. ..#.. .#...",  # ｱ
    "\xb2": "....# ...#. ..#.. .##.. #.#.. ..#.. ..#..",  # ｲ
    "\xb3": "..#.. ##### #...# ....# ...#. ..#.. .#...",  # ｳ
    "\xb4": "..... ##### ..#.. ..#.. ..#.. ..#.. #####",  # ｴ
    "\xb5": "...#. ##### ...#. ..##. .#.#. #..#. ...#.",  # ｵ
    "\xb6": "..#.. ##### ..#.# ..#.# .#..# .#..# #..#.",  # ｶ
    "\xba": "##### ....# ....# ....# ....# ....# #####",  # ｺ
    "\xc1": "...#. ###.. ..#.. ##### ..#.. ..#.. .#...",  # ﾁ
    "\xc5": "..#.. ..#.. ##### ..#.. ..#.. .#... #....",  # ﾅ
    "\xc6": "..... .###. ..... ..... ..... ##### .....",  # ﾆ
    "\xca": "..... .#.#. .#.#. .#..# #...# #...# .....",  # ﾊ
    "\xdd": "#.... .#..# ....# ....# ...#. ..#.. ##...",  # ﾝ
}


def code_of(cell):
    """The single-byte code of a cell: indices 0-95 are 0x20-0x7F, 96-159 are 0xA0-0xDF."""
    return cell + 0x20 if cell < 96 else cell + 0x40


def inked(rows, x, y):
    """Whether pixel (x, y) of a cell lies on an inked dot of the pattern."""
    px, py = x // SCALE, (y - FACE_TOP) // SCALE
    return y >= FACE_TOP and 0 <= px < 5 and 0 <= py < 7 and rows[py][px] == "#"


def font_pixel(x, y):
    cell = (y // CELL_H) * COLUMNS + x // CELL_W
    pattern = PATTERNS.get(chr(code_of(cell)))
    if pattern is None:
        return (0, 0, 0, 0)
    rows = pattern.split()
    cx, cy = x % CELL_W, y % CELL_H
    if inked(rows, cx, cy):
        grey = 255 - 5 * (cy - FACE_TOP)  # white at the top, silver at the bottom
        return (grey, grey, grey, 255)
    if inked(rows, cx - 1, cy - 1):
        return (SHADOW[0], SHADOW[0], SHADOW[0], SHADOW[1])
    return (0, 0, 0, 0)


def heart(size):
    """The grey level of each pixel of a heart filling a size x size square: the share of
    4 x 4 samples inside the curve (x^2 + y^2 - 1)^3 <= x^2 y^3, drawn a little inside the
    square's edges."""
    def level(px, py):
        inside = 0
        for sy in range(4):
            for sx in range(4):
                x = ((px + (sx + 0.5) / 4) / size - 0.5) * 2.6
                y = (0.5 - (py + (sy + 0.5) / 4) / size) * 2.6 + 0.15
                inside += (x * x + y * y - 1) ** 3 <= x * x * y ** 3
        return inside * 255 // 16
    return level


def main():
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "system")
    write_png(os.path.join(here, "DemoFont.12x16.fnt.png"), CELL_W * COLUMNS, CELL_H * ROWS, font_pixel)
    for size in (20, 10):
        write_grey_png(os.path.join(here, "F040-%d.gaiji.png" % size), size, size, heart(size))


if __name__ == "__main__":
    main()
