#!/usr/bin/env python3
"""Draws Fake.bmp, the picture the boss key (F1) shows in place of the game: a plain text
editor with a menu bar, a page of notes, a scroll bar and a status line. The words are grey
strokes of word-like lengths. Written as a 4-bit BMP (sixteen colours are plenty), so the
committed file stays small. Run it to remake the picture."""
import os
import random
import struct

WIDTH, HEIGHT = 800, 600
PALETTE = [
    (0, 0, 0),        # 0 black
    (255, 255, 255),  # 1 page
    (243, 243, 243),  # 2 menu and status bars
    (218, 218, 218),  # 3 borders, scroll track
    (190, 190, 190),  # 4 scroll thumb
    (96, 96, 96),     # 5 menu words
    (40, 40, 40),     # 6 text
    (120, 120, 120),  # 7 status words
    (0, 120, 215),    # 8 text cursor
]
MENU_H, STATUS_H, SCROLL_W, LINE_H, MARGIN = 22, 22, 17, 18, 8


def draw():
    page = [[1] * WIDTH for _ in range(HEIGHT)]

    def fill(left, top, right, bottom, colour):
        for y in range(max(0, top), min(HEIGHT, bottom)):
            row = page[y]
            for x in range(max(0, left), min(WIDTH, right)):
                row[x] = colour

    def words(x, y, lengths, colour, height=7):
        for length in lengths:
            fill(x, y, x + length, y + height, colour)
            x += length + 5
        return x

    fill(0, 0, WIDTH, MENU_H, 2)
    fill(0, MENU_H - 1, WIDTH, MENU_H, 3)
    words(9, 8, [22, 17, 26, 33, 26], 5)
    fill(0, HEIGHT - STATUS_H, WIDTH, HEIGHT, 2)
    fill(0, HEIGHT - STATUS_H, WIDTH, HEIGHT - STATUS_H + 1, 3)
    words(WIDTH - 330, HEIGHT - 14, [44, 30], 7)
    words(WIDTH - 180, HEIGHT - 14, [36, 58], 7)
    fill(WIDTH - SCROLL_W, MENU_H, WIDTH, HEIGHT - STATUS_H, 2)
    fill(WIDTH - SCROLL_W, MENU_H, WIDTH - SCROLL_W + 1, HEIGHT - STATUS_H, 3)
    fill(WIDTH - SCROLL_W + 4, MENU_H + 20, WIDTH - 4, MENU_H + 160, 4)

    # The notes: a heading, then paragraphs of lines whose words have word-like lengths,
    # drawn from a fixed seed so the picture is the same on every run.
    rng = random.Random(1998)
    y = MENU_H + 10
    lines = [[56, 40, 72]] + [[]]
    while len(lines) < 28:
        paragraph = rng.randint(2, 5)
        for n in range(paragraph):
            limit = rng.randint(300, 620) if n == paragraph - 1 else 700
            line, width = [], 0
            while True:
                length = rng.choice([9, 14, 18, 23, 27, 31, 36, 44, 52])
                if width + length > limit:
                    break
                line.append(length)
                width += length + 5
            lines.append(line)
        lines.append([])
    for line in lines[:28]:
        end = words(MARGIN, y + 6, line, 6, 6)
        y += LINE_H
    fill(end, y - LINE_H + 2, end + 1, y - 1, 8)
    return page


def write_bmp(path, page):
    stride = (WIDTH * 4 + 31) // 32 * 4
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = page[y]
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, WIDTH, 2))
        pixels += packed + bytes(stride - len(packed))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += bytes(4 * (16 - len(PALETTE)))
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + pixels)


def main():
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "loose")
    write_bmp(os.path.join(here, "Fake.bmp"), draw())


if __name__ == "__main__":
    main()
