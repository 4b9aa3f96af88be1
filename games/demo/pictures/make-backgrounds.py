#!/usr/bin/env python3
"""Draws the demo's pictures for scenes: Hills.png, an 800 x 600 evening landscape (a sky
fading from violet to amber, a low sun, three ranges of hills, a lake that mirrors them), and
Star.png, a 64 x 64 soft four-pointed star with transparent surroundings. Run it to remake
the pictures; the build only copies them."""
import math
import os

from pngfile import write_png

WIDTH, HEIGHT = 800, 600
HORIZON = 410


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "Hills.png"), WIDTH, HEIGHT, landscape)
    write_png(os.path.join(here, "Star.png"), 64, 64, star)


if __name__ == "__main__":
    main()
