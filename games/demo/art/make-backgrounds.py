#!/usr/bin/env python3
"""Draws the demo's pictures for scenes and backgrounds:
- Hills.png, an 800 x 600 evening landscape: a sky fading from violet to amber, a low sun,
  three ranges of hills, a lake that mirrors them;
- Star.png, a 64 x 64 soft four-pointed star with transparent surroundings;
- Room.png, an 800 x 600 room at sunset: a window onto the evening sky between curtains, a
  bookcase, a clock, a wooden floor in the window's light;
- Street.png, a 1600 x 600 town street by day for camera pans: a row of houses and a shop,
  each different, lamp posts, trees, a pavement and a road;
- Park.png, an 800 x 600 park in spring: a lawn, a path, a bench, trees in blossom far off
  and the trunk of a cherry tree at the right edge;
- ParkBlossom.png, a 360 x 220 branch of cherry blossom with transparent surroundings, laid
  over Park.png at its top-right corner so that it grows out of that trunk.
Run it to remake the pictures; the build only copies them."""
import math
import os
import random

import drawing
from drawing import Canvas, Shape, above, disc, oval, polygon, rect, stroke
from pngfile import write_png

WIDTH, HEIGHT = 800, 600
HORIZON = 410


def mix(a, b, t):
    return drawing.mix(a, b, drawing.clamp01(t))


def ridge(x, base, amplitude, seed):
    """Height of a range of hills at x: a few sines of fixed phases."""
    h = 0.0
    for k, (freq, weight) in enumerate(((0.004, 1.0), (0.011, 0.45), (0.027, 0.18))):
        h += weight * math.sin(x * freq + seed * (k + 1) * 1.7)
    return base - amplitude * h


RANGES = [  # base line, amplitude, colour near, seed
    (330, 40, (96, 74, 128), 1),
    (365, 30, (62, 48, 96), 2),
    (395, 22, (34, 28, 60), 3),
]
SUN = (560, 330, 34)


def sky(x, y):
    colour = mix((58, 44, 110), (246, 168, 96), (y - 40) / (HORIZON - 40))
    sx, sy, radius = SUN
    d = math.hypot(x - sx, y - sy)
    glow = max(0.0, 1.0 - d / 220.0) ** 2
    colour = mix(colour, (255, 214, 150), glow * 0.8)
    if d < radius:
        colour = mix((255, 240, 200), colour, max(0.0, d - radius + 1.5))
    return colour


def land(x, y):
    """The picture above the water line."""
    colour = sky(x, y)
    for base, amplitude, tone, seed in RANGES:
        top = ridge(x, base, amplitude, seed)
        if y >= top:
            haze = (y - top) / 80.0
            colour = mix(tone, (tone[0] * 0.6, tone[1] * 0.6, tone[2] * 0.7), haze)
    return colour


def landscape(x, y):
    if y < HORIZON:
        r, g, b = land(x, y)
    else:
        # The lake: the land mirrored about the horizon, darkened, with gentle ripples.
        depth = y - HORIZON
        ripple = 2.0 * math.sin(depth * 0.35 + x * 0.02) * min(1.0, depth / 60.0)
        mirrored = max(0, HORIZON - 1 - depth)
        r, g, b = mix(land(min(WIDTH - 1, max(0, int(x + ripple))), mirrored), (20, 18, 44), 0.35 + depth / 500.0)
    return (int(r), int(g), int(b), 255)


def star(x, y):
    cx = cy = 31.5
    dx, dy = abs(x - cx), abs(y - cy)
    # Four points: the distance shrinks along the axes.
    shape = (dx * dy) ** 0.5 * 1.6 + math.hypot(dx, dy) * 0.35
    alpha = max(0.0, min(1.0, (15.0 - shape) / 6.0))
    core = max(0.0, 1.0 - math.hypot(dx, dy) / 12.0)
    r, g, b = mix((255, 220, 140), (255, 255, 245), core)
    return (int(r), int(g), int(b), int(255 * alpha))


# ---- the backgrounds drawn from shapes ----
def edged(canvas, shape, colour, width):
    """Fills a shape edged by a line of its own hue, lighter than the characters' lines so
    that they stand out against the backgrounds."""
    shape.inked(canvas, colour, width=width, depth=0.5)


def gradient(canvas, box, top_colour, bottom_colour):
    """Fills `box` with colours running from top_colour at its top to bottom_colour."""
    top, bottom = box[1], box[3]
    canvas.paint(lambda x, y: (mix(top_colour, bottom_colour, (y - top) / (bottom - top)), 1.0),
                 box)


def glow(canvas, cx, cy, radius, colour, strength):
    """A soft light falling off from (cx, cy) to nothing at `radius`."""
    def layer(x, y):
        return colour, strength * max(0.0, 1.0 - math.hypot(x - cx, y - cy) / radius) ** 2
    canvas.paint(layer, (cx - radius, cy - radius, cx + radius, cy + radius))


def cloud(canvas, x, y, size, colour):
    """A heap of round puffs with a flat underside."""
    puffs = disc(x, y, size)
    for dx, dy, r in ((-1.1, 0.35, 0.7), (1.1, 0.3, 0.75), (-0.5, -0.3, 0.8), (0.55, -0.45, 0.7),
                      (-1.8, 0.6, 0.45), (1.9, 0.55, 0.5)):
        puffs = puffs | disc(x + dx * size, y + dy * size, r * size)
    puffs = puffs & above(lambda px: y + 0.95 * size)
    puffs.draw(canvas, colour, alpha=0.92)


def room():
    """The room at sunset; its table row tints characters warm to match."""
    c = Canvas(WIDTH, HEIGHT)
    gradient(c, (0, 0, WIDTH, 432), (150, 108, 104), (224, 172, 136))
    glow(c, 230, 220, 420, (255, 196, 140), 0.45)
    # The floor: boards running into the room, seams across them.
    gradient(c, (0, 440, WIDTH, HEIGHT), (168, 108, 72), (118, 72, 52))
    for k in range(-6, 15):
        (stroke([(400 + (k - 4) * 40, 440), (400 + (k - 4) * 130, 600)], 0.8)
         & rect(0, 440, WIDTH, HEIGHT)).draw(c, (96, 58, 42), alpha=0.7)
    for y in (470, 512, 566):
        stroke([(0, y), (WIDTH, y)], 0.6).draw(c, (96, 58, 42), alpha=0.35)
    polygon([(160, 442), (372, 442), (520, 600), (150, 600)]).draw(c, (255, 200, 130), alpha=0.22)
    edged(c, rect(-4, 426, WIDTH + 4, 444), (112, 72, 58), 1.2)
    # The window: the evening sky, the sun going down behind far roofs.
    edged(c, rect(84, 84, 376, 344, 3), (236, 222, 204), 1.5)
    pane = (98, 98, 362, 330)
    gradient(c, pane, (112, 84, 150), (252, 176, 96))
    glow(c, 300, 286, 150, (255, 226, 160), 0.8)
    disc(300, 286, 22).draw(c, (255, 238, 196))
    roofs = [(98, 330), (98, 300), (132, 300), (132, 286), (176, 286), (176, 304), (214, 304),
             (230, 292), (246, 304), (276, 304), (276, 296), (318, 296), (318, 308), (362, 308),
             (362, 330)]
    polygon(roofs).draw(c, (88, 64, 96))
    edged(c, rect(223, 98, 237, 330), (236, 222, 204), 1.2)
    edged(c, rect(98, 207, 362, 219), (236, 222, 204), 1.2)
    edged(c, rect(70, 340, 390, 354, 3), (222, 206, 188), 1.2)
    # Curtains hanging in folds from a rod, gathered in at the waist; the right one mirrors
    # the left about the window's middle.
    curtain = [(36, 60), (128, 60), (96, 330), (118, 440), (44, 440)]
    folds = [[(x, 64), ((x + 94) / 2, 330), (x, 438)] for x in (59, 82, 105)]
    for flip in (lambda p: p, lambda p: (460 - p[0], p[1])):
        cloth = polygon([flip(p) for p in curtain])
        edged(c, cloth, (196, 82, 76), 1.5)
        for fold in folds:
            (stroke([flip(p) for p in fold], 1.0) & cloth).draw(c, (150, 56, 56), alpha=0.7)
    edged(c, stroke([(24, 60), (436, 60)], 4), (120, 80, 56), 1.2)
    for x in (24, 436):
        edged(c, disc(x, 60, 7), (120, 80, 56), 1.2)
    # A round clock.
    edged(c, disc(470, 140, 30), (120, 80, 56), 1.5)
    disc(470, 140, 24).draw(c, (250, 240, 222))
    for h in range(12):
        a = math.pi * h / 6
        disc(470 + 20 * math.cos(a), 140 + 20 * math.sin(a), 1.4).draw(c, (90, 64, 56))
    stroke([(470, 140), (470 - 9, 140 + 6)], 1.6).draw(c, (60, 40, 40))
    stroke([(470, 140), (470 + 4, 140 - 16)], 1.1).draw(c, (60, 40, 40))
    # The bookcase, its books and a plant on top.
    edged(c, rect(520, 176, 744, 440), (134, 86, 60), 1.5)
    rng = random.Random(7)
    books = [(86, 108, 170), (196, 92, 82), (230, 196, 120), (90, 140, 104), (214, 150, 92),
             (120, 94, 150), (236, 228, 210), (70, 90, 120)]
    for top, bottom in ((188, 264), (276, 352), (364, 428)):
        rect(532, top, 732, bottom).draw(c, (88, 54, 40))
        x = 536
        while x < 712:
            w = 12 + int(rng.random() * 14)
            h = (bottom - top) * (0.62 + 0.3 * rng.random())
            colour = books[int(rng.random() * len(books))]
            if x > 660 and x + w + 18 < 728 and rng.random() < 0.3:
                # A book leaning against its neighbour ends the row.
                leaning = [(x, bottom), (x + w, bottom), (x + w + 18, bottom - h + 4),
                           (x + 18, bottom - h)]
                edged(c, polygon(leaning), colour, 1.0)
                break
            edged(c, rect(x, bottom - h, min(x + w, 728), bottom, 1.5), colour, 1.0)
            stroke([(x + 3, bottom - h + 8), (x + w - 3, bottom - h + 8)], 0.8).draw(
                c, mix(colour, (255, 240, 200), 0.5))
            x += w + 1
        edged(c, rect(526, bottom, 738, bottom + 12), (146, 96, 66), 1.0)
    pot = polygon([(640, 176), (680, 176), (674, 144), (646, 144)])
    for angle, size in ((-50, 30), (-100, 34), (-140, 28), (-75, 40), (-120, 38)):
        a = math.radians(angle)
        tip = (660 + size * math.cos(a), 146 + size * math.sin(a))
        edged(c, stroke([(660, 146), tip], 5.5), (92, 150, 84), 1.0)
    edged(c, pot, (200, 116, 78), 1.2)
    edged(c, rect(550, 150, 590, 176, 3), (236, 228, 210), 1.0)  # a small box
    return c


def house(c, left, width, height, wall, roof, kind, base):
    """One house on the street's ground line `base`: walls, a roof of `kind` ("gable",
    "flat" or "shop"), windows in a grid and a door."""
    right, top = left + width, base - height
    trim = (244, 240, 232)
    edged(c, rect(left, top, right, base), wall, 1.5)
    if kind == "gable":
        ridge = (left + width / 2, top - height * 0.32)
        edged(c, polygon([(left - 14, top + 2), ridge, (right + 14, top + 2)]), roof, 1.5)
    else:
        edged(c, rect(left - 6, top - 12, right + 6, top + 2), roof, 1.5)
    glass = (176, 210, 236)
    rows = max(1, int((height - 90) // 70))
    cols = max(2, int(width // 70))
    for r in range(rows):
        for k in range(cols):
            wx = left + width * (k + 0.5) / cols
            wy = top + 30 + r * 70
            if kind == "shop" and r == rows - 1:
                continue
            edged(c, rect(wx - 17, wy, wx + 17, wy + 40), trim, 1.2)
            rect(wx - 13, wy + 4, wx + 13, wy + 36).draw(c, glass)
            glint = [(wx - 13, wy + 36), (wx - 13, wy + 22), (wx + 4, wy + 4), (wx + 13, wy + 4)]
            polygon(glint).draw(c, (226, 240, 250), alpha=0.5)
            stroke([(wx, wy + 4), (wx, wy + 36)], 1.0).draw(c, trim)
    if kind == "shop":
        # A shop window under a striped awning.
        edged(c, rect(left + 16, base - 86, right - 60, base - 6), trim, 1.2)
        rect(left + 22, base - 80, right - 66, base - 6).draw(c, glass)
        awning = polygon([(left + 6, base - 118), (right - 6, base - 118), (right + 6, base - 90),
                          (left - 6, base - 90)])
        edged(c, awning, (242, 240, 232), 1.2)
        stripe = (width + 12) / 9
        for k in range(0, 9, 2):
            (awning & rect(left - 6 + stripe * k, 0, left - 6 + stripe * (k + 1), base)).draw(
                c, (214, 84, 84))
        door = (right - 52, base - 80)
    else:
        column = cols // 2 if cols % 2 else 0  # under the middle window, or the first
        door = (left + width * (column + 0.5) / cols - 18, base - 72)
    edged(c, rect(door[0], door[1], door[0] + 36, base, 2), mix(wall, (60, 40, 30), 0.55),
          1.2)
    disc(door[0] + 29, base - 36, 2.4).draw(c, (240, 210, 120))


def street():
    """The street, twice the screen wide, so that a pan passes a different house every few
    steps."""
    w = 2 * WIDTH
    c = Canvas(w, HEIGHT)
    base = 440
    gradient(c, (0, 0, w, base), (98, 160, 230), (200, 226, 248))
    for x, y, size in ((180, 70, 26), (520, 120, 18), (860, 60, 30), (1240, 100, 22),
                       (1480, 56, 16)):
        cloud(c, x, y, size, (255, 255, 255))
    # Taller buildings far away, pale in the haze.
    rng = random.Random(11)
    x = -10
    while x < w:
        bw = 40 + int(rng.random() * 70)
        top = 180 + int(rng.random() * 110)
        haze = rng.random() * 0.6
        rect(x, top, x + bw, base).draw(c, mix((150, 176, 208), (196, 214, 236), haze))
        x += bw + int(rng.random() * 12)
    houses = [  # left, width, height, wall, roof, kind
        (-30, 250, 230, (238, 214, 176), (150, 74, 62), "gable"),
        (250, 200, 170, (196, 214, 226), (70, 92, 128), "gable"),
        (480, 300, 250, (230, 226, 216), (120, 120, 128), "shop"),
        (820, 220, 200, (226, 180, 150), (110, 74, 70), "flat"),
        (1070, 190, 150, (200, 222, 186), (88, 116, 80), "gable"),
        (1290, 330, 270, (244, 232, 200), (160, 100, 64), "shop"),
    ]
    gardens = []
    for left, width, height, wall, roof, kind in houses:
        house(c, left, width, height, wall, roof, kind, base)
        gardens.append(left + width)
    # Low walls and hedges between the houses.
    for x in gardens:
        edged(c, rect(x + 4, base - 40, x + 46, base), (204, 198, 188), 1.2)
        for k in range(3):
            edged(c, disc(x + 12 + k * 11, base - 44, 11), (96, 156, 84), 1.0)
    for x in (700, 1240):
        edged(c, rect(x - 7, 300, x + 7, base + 4), (120, 86, 60), 1.2)
        crown = disc(x, 250, 60) | disc(x - 50, 284, 40) | disc(x + 52, 280, 42) | disc(x, 300, 44)
        edged(c, crown, (110, 170, 92), 1.5)
        (crown & disc(x - 20, 230, 46)).draw(c, (140, 196, 110))
    # The pavement, the kerb and the road.
    rect(0, base, w, 504).draw(c, (204, 198, 188))
    for x in range(0, w, 48):
        stroke([(x, base), (x - 14, 504)], 0.6).draw(c, (160, 154, 146))
    stroke([(0, 470), (w, 470)], 0.6).draw(c, (160, 154, 146))
    edged(c, rect(-4, 504, w + 4, 516), (150, 146, 140), 1.0)
    gradient(c, (0, 516, w, HEIGHT), (92, 94, 104), (70, 72, 82))
    for x in range(40, w, 160):
        rect(x, 556, x + 80, 564, 2).draw(c, (236, 236, 226))
    # Lamp posts along the pavement.
    for x in range(120, w, 400):
        edged(c, rect(x - 10, 484, x + 10, 496, 3), (60, 66, 78), 1.2)
        edged(c, stroke([(x, 490), (x, 250)], 4), (70, 76, 90), 1.2)
        edged(c, stroke([(x, 256), (x, 236), (x + 26, 226)], 2.5), (70, 76, 90), 1.0)
        lamp = polygon([(x + 14, 232), (x + 40, 222), (x + 44, 236), (x + 22, 242)])
        edged(c, lamp, (70, 76, 90), 1.0)
        oval(x + 32, 240, 8, 5).draw(c, (255, 244, 200))
    return c


def park():
    """The park; the blossom overlay lies over its top-right corner."""
    c = Canvas(WIDTH, HEIGHT)
    gradient(c, (0, 0, WIDTH, 300), (120, 180, 240), (214, 234, 250))
    for x, y, size in ((140, 90, 24), (430, 60, 18), (620, 120, 14)):
        cloud(c, x, y, size, (255, 255, 255))
    # Woods far off, with a few trees in blossom.
    rng = random.Random(5)
    for k in range(30):
        x = k * 28 + rng.random() * 10
        r = 24 + rng.random() * 16
        pink = k in (3, 4, 11, 17, 18, 24)
        colour = (240, 190, 206) if pink else mix((86, 140, 96), (120, 168, 110), rng.random())
        disc(x, 300 - r * 0.4, r).draw(c, colour)
    gradient(c, (0, 300, WIDTH, HEIGHT), (150, 204, 112), (96, 160, 78))
    # The path: wide at the bottom, narrowing away into the lawn.
    def edge(t, side):
        y = 600 - t * 300
        centre = 400 - 120 * math.sin(t * 2.2) + 60 * t
        return (centre + side * (170 * (1 - t) + 14), y)
    ts = [i / 20 for i in range(21)]
    path = polygon([edge(t, -1) for t in ts] + [edge(t, 1) for t in reversed(ts)])
    path.draw(c, (226, 206, 164))
    for k in range(40):
        x, y = 40 + rng.random() * 700, 320 + rng.random() * 270
        if rng.random() < 0.5:
            disc(x, y, 2.2).draw(c, (255, 244, 160) if k % 3 else (255, 255, 255))
        else:
            oval(x, y, 3.2, 1.8).draw(c, (248, 200, 214))
    # A bench on the left.
    for x in (100, 240):
        edged(c, rect(x - 4, 370, x + 4, 436), (70, 70, 78), 1.0)
    for y in (378, 398):
        edged(c, rect(88, y, 254, y + 14, 2), (170, 112, 70), 1.2)
    for x in (104, 236):
        edged(c, rect(x - 5, 436, x + 5, 496), (70, 70, 78), 1.0)
    edged(c, rect(84, 428, 258, 442, 2), (170, 112, 70), 1.2)
    oval(171, 500, 100, 8).draw(c, (60, 110, 50), alpha=0.3)
    # The cherry tree's trunk at the right edge, its roots in the grass.
    trunk = polygon([(734, 600), (812, 600), (812, -4), (780, -4), (768, 140), (756, 320),
                     (748, 520)])
    edged(c, trunk, (112, 78, 66), 1.5)
    for y0 in (80, 210, 330, 460):
        stroke([(776, y0), (790, y0 + 14), (800, y0 + 10)], 1.2).draw(c, (84, 58, 52))
    oval(770, 598, 70, 10).draw(c, (60, 110, 50), alpha=0.35)
    return c


def flower(cx, cy, radius, turn):
    """Five round petals about (cx, cy)."""
    def distance(x, y):
        dx, dy = x - cx, y - cy
        a = math.atan2(dy, dx) + turn
        edge = radius * (0.58 + 0.42 * abs(math.cos(2.5 * a)))
        return (math.hypot(dx, dy) - edge) * 0.8
    return Shape(distance, (cx - radius, cy - radius, cx + radius, cy + radius))


def blossom():
    """A branch of cherry blossom coming in from the right edge, transparent around it."""
    w, h = 360, 220
    c = Canvas(w, h)
    bark = (104, 70, 62)
    main = [(376, 28), (310, 46), (246, 70), (182, 92), (118, 122), (56, 146), (18, 154)]
    for k in range(len(main) - 1):
        r = 9.0 - 6.5 * k / (len(main) - 2)
        edged(c, stroke([main[k], main[k + 1]], r), bark, 1.2)
    twigs = [[(246, 70), (222, 34), (196, 18)], [(182, 92), (160, 130), (128, 168)],
             [(310, 46), (290, 96), (262, 128)], [(118, 122), (92, 100), (70, 96)],
             [(280, 56), (270, 22)]]
    for twig in twigs:
        edged(c, stroke(twig, 2.2), bark, 1.0)
    rng = random.Random(3)
    spots = []
    for line in [main[1:]] + twigs:
        for a, b in zip(line, line[1:]):
            for k in range(3):
                t = rng.random()
                spots.append((a[0] + (b[0] - a[0]) * t + (rng.random() - 0.5) * 30,
                              a[1] + (b[1] - a[1]) * t + (rng.random() - 0.5) * 30))
    for x, y in spots:
        r = 10 + rng.random() * 5
        if x - r < 4:
            continue  # whole flowers only: none cut by the picture's left edge
        f = flower(x, y, r, rng.random() * math.pi)
        f.draw(c, (255, 214, 226), outline=((220, 130, 160), 1.0), width=1.0)
        disc(x, y, r * 0.32).draw(c, (244, 150, 176))
        for k in range(5):
            a = 2 * math.pi * k / 5 + rng.random()
            stamen = disc(x + r * 0.42 * math.cos(a), y + r * 0.42 * math.sin(a), 1.2)
            stamen.draw(c, (200, 80, 110))
    for k in range(8):
        x, y = 20 + rng.random() * 300, 150 + rng.random() * 64
        oval(x, y, 4.5, 2.6).draw(c, (255, 206, 222), outline=((220, 130, 160), 0.8), width=0.8)
    return c


def save(canvas, name):
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "visual")
    write_png(os.path.join(here, name), canvas.width, canvas.height, canvas.rgba)


def main():
    here = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "visual")
    write_png(os.path.join(here, "Hills.png"), WIDTH, HEIGHT, landscape)
    write_png(os.path.join(here, "Star.png"), 64, 64, star)
    save(room(), "Room.png")
    save(street(), "Street.png")
    save(park(), "Park.png")
    save(blossom(), "ParkBlossom.png")


if __name__ == "__main__":
    main()
