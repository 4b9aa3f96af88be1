#!/usr/bin/env python3
"""Draws SystemSprite.png, the one sheet of the system sprite set, and writes
SystemSprite.anim, the kovra-tool anim description that cuts its patterns from the sheet.
Both come from the one layout below, so run this script again after changing either.

Every piece is drawn by code: calm dark-navy translucent panels with a thin light border and
soft rounded corners. Long windows are drawn once at a small width and stretched by their
parts (a left end, a middle stretched across, a right end), so the sheet stays small; pieces
the screens tile (backlog rows, choice buttons, help-chip frames) are cut at the size they
are repeated at."""
import math
import os

from drawing import (Canvas, cover, mix, polygon_distance, rounded_box, segment_distance,
                     shape, smooth)
from pngfile import write_png

HERE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "system")
PICTURE = "SystemSprite.png"
SHEET_WIDTH = 512

# ---- colours (red, green, blue) ----
NAVY_TOP = (30, 42, 80)
NAVY_BOTTOM = (12, 18, 42)
NAVY_FLAT = (18, 26, 54)
HOT_TOP = (56, 88, 156)
HOT_BOTTOM = (30, 52, 108)
BORDER = (206, 220, 248)
BORDER_HOT = (236, 244, 255)
INNER = (120, 150, 215)
ICON = (214, 230, 255)
GOLD = (250, 214, 130)
SHADOW = (4, 6, 16)


class Look:
    """How a panel is drawn: a vertical fill gradient, a thin border and a faint inner line."""

    def __init__(self, top, bottom, alpha, border, border_alpha, inner_alpha=0.22, sheen=0.0):
        self.top, self.bottom, self.alpha = top, bottom, alpha
        self.border, self.border_alpha = border, border_alpha
        self.inner_alpha, self.sheen = inner_alpha, sheen


WINDOW = Look(NAVY_TOP, NAVY_BOTTOM, 0.80, BORDER, 0.80, sheen=0.10)
PLATE = Look((36, 52, 98), (20, 30, 64), 0.90, BORDER, 0.85, sheen=0.12)
BOX = Look(NAVY_TOP, NAVY_BOTTOM, 0.88, BORDER, 0.85, sheen=0.10)
ROW = Look(NAVY_FLAT, NAVY_FLAT, 0.50, BORDER, 0.30, inner_alpha=0.0)
ROW_HOT = Look((38, 60, 118), (38, 60, 118), 0.72, BORDER_HOT, 0.85, inner_alpha=0.0)
BUTTON = Look(NAVY_TOP, NAVY_BOTTOM, 0.84, BORDER, 0.70, sheen=0.10)
BUTTON_HOT = Look(HOT_TOP, HOT_BOTTOM, 0.92, BORDER_HOT, 1.0, inner_alpha=0.35, sheen=0.18)
CHIP = Look(NAVY_FLAT, NAVY_FLAT, 0.92, BORDER, 0.80, inner_alpha=0.0)


def panel(canvas, box, radius, look):
    """A rounded panel filling `box` of the canvas."""
    top, bottom = box[1], box[3]

    def layer(x, y):
        d = rounded_box(x, y, box, radius)
        if d > 1.0:
            return None
        t = (y - top) / (bottom - top)
        colour = mix(look.top, look.bottom, t)
        if look.sheen > 0.0 and t < 0.45:  # a soft light band along the top
            colour = mix(colour, BORDER, look.sheen * (1.0 - t / 0.45))
        return colour, cover(d) * look.alpha

    canvas.paint(layer)
    # The border one pixel wide at the edge, then a faint line three pixels inside it.
    canvas.paint(lambda x, y: (look.border, (cover(rounded_box(x, y, box, radius))
                                             - cover(rounded_box(x, y, box, radius) + 1.2))
                               * look.border_alpha))
    if look.inner_alpha > 0.0:
        canvas.paint(lambda x, y: (INNER, (cover(rounded_box(x, y, box, radius) + 3.0)
                                           - cover(rounded_box(x, y, box, radius) + 4.0))
                                   * look.inner_alpha))


def halo(canvas, box, radius, colour, alpha, reach):
    """A soft halo fading out just outside a rounded box (in a dark colour: a shadow)."""
    def layer(x, y):
        d = rounded_box(x, y, box, radius)
        if d <= 0.0 or d >= reach:
            return None
        return colour, alpha * (1.0 - d / reach) ** 2

    canvas.paint(layer)


def star_points(cx, cy, outer, inner, count, turn=-math.pi / 2):
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(turn + math.pi * i / count),
             cy + (outer if i % 2 == 0 else inner) * math.sin(turn + math.pi * i / count))
            for i in range(2 * count)]


# ---- the pieces: each draws one cell of the sheet ----
def window_piece(width, height, inset, radius, look, shadow=True):
    def draw(c):
        box = (inset[0], inset[1], width - inset[0], height - inset[1])
        if shadow:
            halo(c, (box[0], box[1] + 2, box[2], box[3] + 2), radius, SHADOW, 0.35, inset[1] + 2)
        panel(c, box, radius, look)
    return draw


def band_piece(width, height, fade):
    """The alternate message window: a dark band without a frame under one light line, both
    fading out towards the ends."""
    def draw(c):
        def layer(x, y):
            across = smooth(min(x, width - x) / fade)
            return mix(NAVY_TOP, NAVY_BOTTOM, y / height), 0.76 * across * smooth((y - 8) / 12)
        c.paint(layer)
        c.paint(lambda x, y: (BORDER, 0.7 * smooth(min(x, width - x) / fade) ** 2
                              if 12.0 <= y < 13.0 else 0.0))
    return draw


def rule_piece(width, fade):
    def draw(c):
        def layer(x, y):
            across = smooth(min(x, width - x) / fade)
            return (BORDER, 0.38 * across) if y < 1.0 else (SHADOW, 0.30 * across)
        c.paint(layer)
    return draw


def speaker_piece(waves):
    """The voice mark: a small speaker with one to three sound waves."""
    body = [(3, 9), (7, 9), (12, 4.5), (12, 19.5), (7, 15), (3, 15)]

    def draw(c):
        shape(c, lambda x, y: polygon_distance(x, y, body), ICON, outline=(SHADOW, 0.5))
        for w in range(waves):
            r = 4.0 + 3.5 * w

            def arc(x, y, r=r):
                angle = math.atan2(y - 12, x - 12)
                ring = abs(math.hypot(x - 12, y - 12) - r) - 0.8
                return max(ring, (abs(angle) - 0.85) * r)
            shape(c, arc, ICON, alpha=1.0 - 0.18 * w)
    return draw


def arrow_piece(fill, edge):
    """A mouse pointer with its tip at the top-left corner."""
    points = [(1, 1), (1, 17), (5, 13.5), (8, 20.5), (11, 19), (8, 12.5), (13, 12.5)]

    def draw(c):
        shape(c, lambda x, y: polygon_distance(x, y, points), fill, outline=(edge, 1.0), width=1.4)
    return draw


def chevron_piece(colour):
    """The click-wait mark: a soft downward triangle."""
    points = [(2, 3), (14, 3), (8, 11)]

    def draw(c):
        shape(c, lambda x, y: polygon_distance(x, y, points) - 0.6, colour,
              outline=(SHADOW, 0.45), width=1.5)
    return draw


def check_piece():
    """The read mark: a tick inside a ring."""
    def draw(c):
        shape(c, lambda x, y: abs(math.hypot(x - 9, y - 9) - 7.2) - 0.7, ICON, alpha=0.85,
              outline=(SHADOW, 0.4))

        def tick(x, y):
            return min(segment_distance(x, y, (5.5, 9.5), (8, 12)),
                       segment_distance(x, y, (8, 12), (12.5, 6.5))) - 0.9
        shape(c, tick, ICON)
    return draw


def diamond_piece():
    """The blinking cursor after the last character of a message."""
    points = [(6, 1), (11, 7), (6, 13), (1, 7)]

    def draw(c):
        shape(c, lambda x, y: polygon_distance(x, y, points), ICON, outline=(SHADOW, 0.45))
    return draw


def star_piece(size):
    """The new-slot icon: a gold star on a navy disc."""
    def draw(c):
        h = size / 2
        shape(c, lambda x, y: math.hypot(x - h, y - h) - (h - 1.5), NAVY_BOTTOM, alpha=0.85,
              outline=(BORDER, 0.9), width=1.0)
        points = star_points(h, h + size * 0.03, h * 0.62, h * 0.27, 5)
        shape(c, lambda x, y: polygon_distance(x, y, points), GOLD)
    return draw


def exit_piece(width, height):
    """The farewell panel: a crescent moon and a few sparkles on a small window."""
    def draw(c):
        window_piece(width, height, (4, 4), 12, BOX)(c)
        mx, my, r = 42, height / 2, 19
        shape(c, lambda x, y: max(math.hypot(x - mx, y - my) - r,
                                  r * 0.82 - math.hypot(x - mx - 9, y - my + 6)), GOLD)
        for sx, sy, s in ((88, 22, 6.5), (132, 44, 4.5), (176, 26, 5.5), (208, 48, 3.5),
                          (110, 52, 2.5), (156, 18, 2.5)):
            points = star_points(sx, sy, s, s * 0.3, 4)
            shape(c, lambda x, y, p=points: polygon_distance(x, y, p), ICON, alpha=0.9)
    return draw


def strokes(x, y, segments, half_width):
    return min(segment_distance(x, y, a, b) for a, b in segments) - half_width


TRAY = [((10, 30), (10, 40)), ((10, 40), (38, 40)), ((38, 40), (38, 30))]


def pictogram(kind):
    """The picture of a confirmation question, 48 x 48: save (an arrow into a tray), load (an
    arrow out of it), back to the previous choice, on to the next one, the title (a house)
    and quit (a power sign)."""
    def distance(x, y):
        if kind == "save":
            return min(strokes(x, y, TRAY + [((24, 6), (24, 20))], 1.6),
                       polygon_distance(x, y, [(16, 19), (32, 19), (24, 30)]))
        if kind == "load":
            return min(strokes(x, y, TRAY + [((24, 14), (24, 32))], 1.6),
                       polygon_distance(x, y, [(16, 15), (32, 15), (24, 4)]))
        if kind == "back":
            return min(strokes(x, y, [((13, 12), (13, 36))], 2.0),
                       polygon_distance(x, y, [(37, 11), (37, 37), (18, 24)]))
        if kind == "next":
            return min(strokes(x, y, [((35, 12), (35, 36))], 2.0),
                       polygon_distance(x, y, [(11, 11), (11, 37), (30, 24)]))
        if kind == "title":
            house = polygon_distance(x, y, [(24, 7), (42, 23), (37, 23), (37, 41), (11, 41),
                                            (11, 23), (6, 23)])
            return max(house, -polygon_distance(x, y, [(20, 29), (28, 29), (28, 42), (20, 42)]))
        ring = abs(math.hypot(x - 24, y - 26) - 14) - 1.9
        gap = 0.7 - abs(math.atan2(y - 26, x - 24) + math.pi / 2)
        return min(max(ring, gap * 14), strokes(x, y, [((24, 6), (24, 24))], 1.9))

    def draw(c):
        shape(c, distance, ICON, outline=(SHADOW, 0.45), width=1.5)
    return draw


QUESTIONS = ("save", "load", "back", "next", "title", "quit")


# ---- the layout ----
class Cell:
    def __init__(self, name, width, height, draw):
        self.name, self.width, self.height, self.draw = name, width, height, draw
        self.x = self.y = 0


def three_slice(cell, end, height, top=0):
    """Parts drawing a piece of `cell` (rows top..top + height) at `width`, from (dx, dy):
    its ends as they are, its middle stretched between them."""
    def parts(width, dx=0, dy=0):
        x, y, w = cell.x, cell.y + top, cell.width
        return [((dx, dy, dx + end, dy + height), (x, y, x + end, y + height)),
                ((dx + end, dy, dx + width - end, dy + height),
                 (x + end, y, x + w - end, y + height)),
                ((dx + width - end, dy, dx + width, dy + height),
                 (x + w - end, y, x + w, y + height))]
    return parts


def whole(cell, x0=0, y0=0, w=None, h=None, dx=0, dy=0):
    w = cell.width if w is None else w
    h = cell.height if h is None else h
    return [((dx, dy, dx + w, dy + h), (cell.x + x0, cell.y + y0, cell.x + x0 + w, cell.y + y0 + h))]


def build():
    cells = {}

    def cell(name, width, height, draw):
        cells[name] = Cell(name, width, height, draw)
        return cells[name]

    cell("window", 72, 170, window_piece(72, 170, (8, 6), 16, WINDOW))
    cell("band", 264, 170, band_piece(264, 170, 120))
    cell("rule", 200, 2, rule_piece(200, 96))
    cell("face", 48, 120, window_piece(48, 120, (2, 2), 12, PLATE, shadow=False))
    cell("plate", 44, 36, window_piece(44, 36, (2, 2), 10, PLATE, shadow=False))
    cell("box", 72, 120, window_piece(72, 120, (6, 6), 14, BOX))
    cell("row", 56, 28, window_piece(56, 28, (12, 1), 8, ROW, shadow=False))
    cell("row-hot", 56, 28, window_piece(56, 28, (12, 1), 8, ROW_HOT, shadow=False))
    for n in range(3):
        cell("voice%d" % n, 24, 24, speaker_piece(n + 1))
    cell("choice", 48, 40, window_piece(48, 40, (2, 2), 14, BUTTON, shadow=False))
    cell("choice-hot", 48, 40, window_piece(48, 40, (2, 2), 14, BUTTON_HOT, shadow=False))
    cell("chip", 24, 24, window_piece(24, 24, (0, 0), 6, CHIP, shadow=False))
    cell("exit", 240, 72, exit_piece(240, 72))
    cell("arrow", 16, 24, arrow_piece((250, 252, 255), (14, 20, 44)))
    cell("arrow-alt", 16, 24, arrow_piece((28, 40, 84), (232, 240, 255)))
    cell("wait-new", 16, 14, chevron_piece(ICON))
    cell("wait-read", 16, 14, chevron_piece(GOLD))
    cell("read", 18, 18, check_piece())
    cell("caret", 12, 14, diamond_piece())
    cell("new-small", 24, 24, star_piece(24))
    cell("new-large", 32, 32, star_piece(32))
    cell("question", 56, 200, window_piece(56, 200, (4, 4), 14, BOX))
    for kind in QUESTIONS:
        cell(kind, 48, 48, pictogram(kind))

    # Shelf packing, tallest first, one empty pixel between cells.
    x = y = shelf = 0
    for c in sorted(cells.values(), key=lambda c: (-c.height, -c.width)):
        if x + c.width > SHEET_WIDTH:
            x, y, shelf = 0, y + shelf + 1, 0
        c.x, c.y = x, y
        x += c.width + 1
        shelf = max(shelf, c.height)
    sheet_height = y + shelf

    # Patterns: number -> (comment, width, height, [(dest rect, source rect)]).
    patterns = {}
    bob = [0, 1, 2, 3, 4, 3, 2, 1]

    def pattern(number, comment, width, height, parts):
        patterns[number] = (comment, width, height, parts)

    pattern(0, "message window", 800, 170, three_slice(cells["window"], 32, 170)(800))
    pattern(1, "message window, alternate style", 800, 170, three_slice(cells["band"], 128, 170)(800))
    pattern(2, "ruled line under a message line", 620, 2, three_slice(cells["rule"], 96, 2)(620))
    pattern(3, "face frame", 120, 120, three_slice(cells["face"], 20, 120)(120))
    pattern(4, "name plate", 180, 36, three_slice(cells["plate"], 18, 36)(180))
    pattern(5, "system message box", 480, 120, three_slice(cells["box"], 32, 120)(480))
    for look, first, name in (("row", 11, "normal"), ("row-hot", 14, "highlighted")):
        for i, (piece, top, height) in enumerate((("top", 0, 12), ("middle", 12, 4),
                                                 ("bottom", 16, 12))):
            pattern(first + i, "backlog row %s, %s" % (piece, name), 800, height,
                    three_slice(cells[look], 24, height, top)(800))
    for n in range(3):
        pattern(17 + n, "voice mark, frame %d" % n, 24, 24, whole(cells["voice%d" % n]))
    for look, first, name in (("choice", 20, "normal"), ("choice-hot", 23, "highlighted")):
        c = cells[look]
        for i, (piece, left, width) in enumerate((("left end", 0, 20), ("middle", 20, 8),
                                                 ("right end", 28, 20))):
            pattern(first + i, "choice button %s, %s" % (piece, name), width, 40,
                    whole(c, left, 0, width, 40))
    chip = ("top-left", "top", "top-right", "left", "centre", "right",
            "bottom-left", "bottom", "bottom-right")
    for i, piece in enumerate(chip):
        pattern(30 + i, "help-chip frame, " + piece, 8, 8,
                whole(cells["chip"], i % 3 * 8, i // 3 * 8, 8, 8))
    pattern(40, "exit picture", 240, 72, whole(cells["exit"]))
    pattern(41, "mouse cursor (the tip at the origin)", 16, 24, whole(cells["arrow"]))
    pattern(42, "mouse cursor, second kind", 16, 24, whole(cells["arrow-alt"]))
    for look, first, name in (("wait-new", 50, "new text"), ("wait-read", 60, "text read before")):
        for i, dy in enumerate(bob):
            pattern(first + i, "click wait for %s, frame %d" % (name, i), 16, 18,
                    whole(cells[look], dy=dy))
    pattern(70, "read mark", 18, 18, whole(cells["read"]))
    pattern(71, "blinking cursor after the message text", 12, 14, whole(cells["caret"]))
    pattern(72, "new-slot icon in the save bar", 24, 24, whole(cells["new-small"]))
    pattern(73, "new-slot icon on the save screen", 32, 32, whole(cells["new-large"]))

    question = three_slice(cells["question"], 24, 200)(400)
    rule = three_slice(cells["rule"], 96, 2)(320, 40, 120)
    for i, kind in enumerate(QUESTIONS):
        pattern(80 + i, "confirmation question: " + kind, 400, 200,
                question + whole(cells[kind], dx=176, dy=40) + rule)

    motions = [("cursor", "the mouse cursor", [(41, 0)]),
               ("cursor2", "the mouse cursor, second kind", [(42, 0)]),
               ("voice", "the backlog's voice mark", [(17, 11), (18, 11), (19, 23)]),
               ("wait-new", "the click wait for new text", [(50 + i, 3) for i in range(8)]),
               ("wait-read", "the click wait for text read before",
                [(60 + i, 3) for i in range(8)])]
    return cells, sheet_height, patterns, motions


def write_description(path, patterns, motions):
    rect = lambda r: " ".join(str(int(v)) for v in r)
    lines = [
        "# The system sprite set: every window, plate, frame and button of the system screens,",
        "# cut from SystemSprite.png. Pattern numbers are the picture numbers the game definition",
        "# names; numbers nothing uses are empty patterns. Written by make-system.py from the",
        "# layout that draws the picture: change the script and run it again instead of editing.",
        "header SPM",
        "picture " + PICTURE,
        "",
    ]
    for number in range(max(patterns) + 1):
        if number not in patterns:
            lines.append("pattern 0 0  # %d: not used" % number)
            continue
        comment, width, height, parts = patterns[number]
        lines.append("pattern %d %d  # %d: %s" % (width, height, number, comment))
        for dest, source in parts:
            lines.append("  part %s %s from %s" % (PICTURE, rect(dest), rect(source)))
    lines.append("")
    for name, comment, frames in motions:
        lines.append("motion %s  # %s" % (name, comment))
        lines.extend("  frame %d %d" % frame for frame in frames)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    cells, sheet_height, patterns, motions = build()
    sheet = Canvas(SHEET_WIDTH, sheet_height)
    for c in cells.values():
        canvas = Canvas(c.width, c.height)
        c.draw(canvas)
        sheet.paste(canvas, c.x, c.y)
    write_png(os.path.join(HERE, PICTURE), SHEET_WIDTH, sheet_height, sheet.rgba)
    write_description(os.path.join(HERE, "SystemSprite.anim"), patterns, motions)


main()
