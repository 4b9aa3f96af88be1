#!/usr/bin/env python3
"""Draws the demo's face pictures, a head-and-shoulders portrait of a standing character for
each row of the face list: FaceNAMEn.png, the face shown beside the message window, and
LogFaceNAMEn.png, the same portrait for the backlog, for NAME Aoi and Ren and n = pose x 3 +
expression (0-5), the standing character's pattern the row gives.

Each portrait is cut from the character as make-characters.py draws it (the body of the pose
with the expression laid over its face), in a square around the head that reaches down to
the shoulders, and scaled down by averaging the pixels it covers. It lies on a soft backdrop
of the character's colour (a rose for Aoi, a mint for Ren) inside a rounded square that
leaves a transparent margin of 8 pixels: the engine draws the 120 x 120 face frame first and
the face over it at the same corner, so the frame's border and its inner line stay in view
round the portrait. The backlog's portrait sits on the same backdrop a little darker, so a
backlog row reads calmer than the message window.

Run the script to remake the pictures (it draws every pose and expression at full size first,
so it takes a little while); the build only copies them."""
import math
import os
import runpy
import types

from drawing import Canvas, cover, mix, rounded_box
from pngfile import write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def load_characters():
    """The characters' drawing, from make-characters.py (whose name is not a module name)."""
    names = runpy.run_path(os.path.join(HERE, "make-characters.py"), run_name="make_characters")
    return types.SimpleNamespace(**names)


characters = load_characters()

# The face picture, as large as the frame; the portrait fills the rounded square inside the
# margin, whose corners follow the frame's rounded inner line.
SIZE = 120
MARGIN = 8
RADIUS = 6.0
INSIDE = SIZE - 2 * MARGIN
# The square cut from a body picture: centred on the head, from just over the highest hair
# tuft and ribbon down past the shoulders.
CUT_SIZE = 292
CUT_LEFT = characters.CX - CUT_SIZE // 2
CUT_TOP = 12
# How much darker the backlog's backdrop is: that far of the way towards the window navy.
LOG_DARKEN = 0.16
LOG_NAVY = (18, 26, 54)
# Each character's backdrop, top and bottom of a gentle vertical gradient.
BACKDROPS = {
    "Aoi": ((252, 236, 242), (238, 204, 218)),
    "Ren": ((230, 246, 238), (196, 226, 214)),
}


def spans(start, length, count):
    """For each of `count` output pixels covering source pixels start..start + length, the
    (source pixel, weight) pairs it averages, the weights summing to 1."""
    step = length / count
    result = []
    for i in range(count):
        lo, hi = start + i * step, start + (i + 1) * step
        pairs = []
        for s in range(int(math.floor(lo)), int(math.ceil(hi))):
            overlap = min(hi, s + 1) - max(lo, s)
            if overlap > 0.0:
                pairs.append((s, overlap / step))
        result.append(pairs)
    return result


def shrink(canvas, left, top, size, count):
    """The square of `canvas` at (left, top), `size` on a side, averaged down to `count`
    pixels a side: premultiplied (r, g, b, a) floats, row by row."""
    xs, ys = spans(left, size, count), spans(top, size, count)
    px, width = canvas.px, canvas.width
    out = []
    for row in ys:
        for column in xs:
            total = [0.0, 0.0, 0.0, 0.0]
            for sy, wy in row:
                for sx, wx in column:
                    i, w = 4 * (sy * width + sx), wy * wx
                    for c in range(4):
                        total[c] += px[i + c] * w
            out.append(total)
    return out


def face_picture(portrait, backdrop):
    """The face picture: `portrait` (INSIDE x INSIDE premultiplied pixels) over the backdrop
    gradient, inside the rounded square, transparent round it."""
    top, bottom = backdrop
    box = (MARGIN, MARGIN, SIZE - MARGIN, SIZE - MARGIN)

    def layer(x, y):
        inside = cover(rounded_box(x, y, box, RADIUS))
        if inside <= 0.0:
            return None
        px, py = min(INSIDE - 1, max(0, int(x) - MARGIN)), min(INSIDE - 1, max(0, int(y) - MARGIN))
        r, g, b, a = portrait[py * INSIDE + px]
        ground = mix(top, bottom, (y - MARGIN) / INSIDE)
        colour = tuple(v * 255.0 + ground[c] * (1.0 - a) for c, v in enumerate((r, g, b)))
        return colour, inside

    canvas = Canvas(SIZE, SIZE)
    canvas.paint(layer)
    return canvas


def main():
    for character in (characters.Aoi(), characters.Ren()):
        backdrop = BACKDROPS[character.name]
        log_backdrop = tuple(mix(colour, LOG_NAVY, LOG_DARKEN) for colour in backdrop)
        for pose in range(len(character.poses)):
            body = Canvas(characters.WIDTH, characters.HEIGHT)
            character.body(body, pose)
            for e, expression in enumerate(characters.EXPRESSIONS):
                canvas = body.crop(0, 0, body.width, body.height)
                character.expression(canvas, expression)
                portrait = shrink(canvas, CUT_LEFT, CUT_TOP, CUT_SIZE, INSIDE)
                name = "Face%s%d.png" % (character.name, pose * 3 + e)
                for prefix, ground in (("", backdrop), ("Log", log_backdrop)):
                    picture = face_picture(portrait, ground)
                    write_png(os.path.join(os.path.dirname(HERE), "face", prefix + name), SIZE, SIZE, picture.rgba)


if __name__ == "__main__":
    main()
