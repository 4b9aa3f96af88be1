#!/usr/bin/env python3
"""Draws the demo's two standing characters, Aoi (a girl in a sailor-collared uniform with
long blue-black hair and a pink ribbon) and Ren (a boy with short spiky brown hair in an open
teal jacket), and writes their kovra-tool anim descriptions from the same layout. For each
character NAME: StandNAMEPose0.png and StandNAMEPose1.png, the body in each of two poses,
StandNAMEExpressions.png, three expression overlays side by side, and StandNAME.anim.

How the engine composes a character shapes the layout. Part 0 of the shown pattern, the
body, is drawn opaque into a picture the size of part 0 of pattern 0, and the alpha of the
body's picture then becomes the composed picture's outline; so each body has a picture of
its own, exactly that size, and part 0 always covers it whole. Part 1, the expression (eyes,
brows, mouth, blush), is laid over the face with alpha; the bodies have blank faces. Parts
are placed relative to the character's foot point: x from the middle of the figure, y up
from the screen bottom (negative). Heads are centred on x 0 and the expression rectangle is
symmetric about it, so a mirrored character keeps its face in place.

Pattern p = pose x 3 + expression, and motion p shows pattern p: the number a face-list row
gives. Colours are flat with one shade each and a dark line round every shape, so tints,
sepia and grey still read. Run the script to remake the pictures; the build only copies
them."""
import math
import os

from drawing import Canvas, Shape, above, disc, mix, oval, polygon, rect, stroke
from pngfile import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
STAND = os.path.join(os.path.dirname(HERE), "stand")

# A body picture, in its own pixels; the foot point is the middle of its bottom edge.
WIDTH, HEIGHT = 320, 560
CX = WIDTH // 2
# The eye line: 400 above the foot point, so on a 600-high screen the eyes are at y 200,
# the characters' zoom centre.
EYE_Y = 160
# The expression overlay's rectangle in body pixels, symmetric about the middle.
FACE = (90, 100, 230, 230)
EXPRESSIONS = ("calm", "smile", "surprised")

INK = (44, 26, 44)
WHITE = (252, 252, 255)
MOUTH = (176, 62, 74)
MOUTH_LINE = (120, 44, 54)
TONGUE = (240, 128, 132)
BLUSH = (250, 128, 146)


def mirrored(points):
    return [(WIDTH - x, y) for x, y in points]


def under(level):
    """Everything below the horizontal line y = level."""
    inf = float("inf")
    return Shape(lambda x, y: level - y, (-inf, level, inf, inf))


def zigzag(top, depth, period, phase):
    """The lower edge of a fringe: strands hanging to `top + depth` every `period` pixels."""
    def level(x):
        t = ((x - phase) / period) % 1.0
        return top + depth * (1.0 - abs(2.0 * t - 1.0))
    return level


def arc_points(cx, cy, rx, ry, start, end, steps=10):
    """Points along an ellipse, angles in degrees, 0 to the right and 90 straight down."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def arm(canvas, joints, radius, sleeve, cuff, skin, hand=None):
    """A sleeved arm through shoulder, elbow and wrist, the sleeve ending square at the wrist
    in a cuff; a round hand past the wrist unless another hand shape is given. The hand goes
    first so the cuff overlaps it."""
    (ex, ey), (wx, wy) = joints[1], joints[2]
    length = math.hypot(wx - ex, wy - ey)
    ux, uy = (wx - ex) / length, (wy - ey) / length

    def along(lo, hi):
        """The slab across the forearm between lo and hi pixels from the elbow."""
        inf = float("inf")
        return Shape(lambda x, y: max(lo - ((x - ex) * ux + (y - ey) * uy),
                                      (x - ex) * ux + (y - ey) * uy - hi), (-inf, -inf, inf, inf))

    if hand is None:
        r = radius * 0.8
        hand = disc(wx + ux * (radius + r * 0.2), wy + uy * (radius + r * 0.2), r)
    hand.inked(canvas, skin)
    cloth = stroke(joints, radius) & along(-float("inf"), length + radius * 0.4)
    cloth.inked(canvas, sleeve)
    (cloth & along(length - radius * 0.5, length + radius)).inked(canvas, cuff, width=1.4)


class Character:
    """What the two characters share: the face and its three expressions. Subclasses draw
    the body and set the palette and the eye and brow shapes."""
    name = ""
    poses = ()
    skin = (255, 228, 208)
    skin_shade = (242, 196, 180)
    eye = (0, 0, 0)  # iris colour
    lash = INK
    brow = INK
    eye_size = (9.0, 12.0)
    eye_gap = 27
    lash_width = 2.0
    brow_width = 1.6
    lash_flick = False
    blush_when_calm = 0.0

    def face(self):
        """The head without hair, centred on the middle: a round face with a soft chin (the
        chin's corners lie on the oval's edge, 60.4 either side at y 165)."""
        return oval(CX, 150, 62, 66) | polygon([(CX - 60.4, 165), (CX + 60.4, 165), (CX + 30, 220),
                                                (CX, 232), (CX - 30, 220)])

    def neck(self, canvas, left, right):
        neck = rect(left, 200, right, 276, 6)
        neck.inked(canvas, self.skin)
        (neck & oval(CX, 226, 34, 20)).draw(canvas, self.skin_shade)

    def head(self, canvas):
        for x in (CX - 62, CX + 62):
            oval(x, 168, 9, 14).inked(canvas, self.skin)
        self.face().inked(canvas, self.skin)

    def body(self, canvas, pose):
        raise NotImplementedError

    # ---- expressions ----
    def eyes(self):
        return [(CX - self.eye_gap, EYE_Y), (CX + self.eye_gap, EYE_Y)]

    def open_eye(self, canvas, x, y, wide):
        rx, ry = self.eye_size
        if wide:
            oval(x, y, rx + 3.5, ry + 3).inked(canvas, WHITE, width=1.4)
            rx, ry = rx * 0.62, ry * 0.62
        iris = oval(x, y + 1, rx, ry)
        iris.draw(canvas, self.eye, outline=(self.lash, 1.0), width=1.2)
        (iris & under(y + 2)).draw(canvas, mix(self.eye, WHITE, 0.3))
        oval(x, y + 1.5, rx * 0.5, ry * 0.55).draw(canvas, mix(self.eye, INK, 0.7))
        disc(x - rx * 0.35, y - ry * 0.35, max(1.6, rx * 0.3)).draw(canvas, WHITE)
        disc(x + rx * 0.35, y + ry * 0.45, max(1.0, rx * 0.15)).draw(canvas, WHITE)
        if not wide:
            # The upper lash line, with a flick at the outer corner for Aoi.
            lid = arc_points(x, y + 1, rx + 2.5, ry + 1.5, 200, 340)
            stroke(lid, self.lash_width).draw(canvas, self.lash)
            if self.lash_flick:
                side = -1 if x < CX else 1
                outer = lid[0] if side < 0 else lid[-1]
                stroke([outer, (outer[0] + side * 4, outer[1] - 3)], self.lash_width * 0.8).draw(
                    canvas, self.lash)

    def brows(self, canvas, lift, arch):
        for x, y in self.eyes():
            by = y - 27 - lift
            stroke([(x - 12, by + arch * 0.5), (x, by - arch), (x + 12, by + arch * 0.5)],
                   self.brow_width).draw(canvas, self.brow)

    def blush(self, canvas, alpha):
        for x, y in self.eyes():
            oval(x - (5 if x < CX else -5), y + 26, 12, 5).draw(canvas, BLUSH, alpha=alpha)

    def expression(self, canvas, which):
        if which == "calm":
            self.brows(canvas, 0, 2)
            for x, y in self.eyes():
                self.open_eye(canvas, x, y, wide=False)
            stroke(arc_points(CX, 200, 9, 4, 25, 155, 8), 1.3).draw(canvas, MOUTH_LINE)
            if self.blush_when_calm:
                self.blush(canvas, self.blush_when_calm)
        elif which == "smile":
            self.brows(canvas, 3, 3)
            rx, ry = self.eye_size
            for x, y in self.eyes():
                closed = arc_points(x, y + 5, rx + 1.5, ry - 2, 195, 345)
                stroke(closed, 2.2).draw(canvas, self.lash)
            mouth = oval(CX, 196, 14, 13) & under(196)
            mouth.inked(canvas, MOUTH, width=1.4)
            (mouth & oval(CX, 210, 9, 6)).draw(canvas, TONGUE)
            self.blush(canvas, 0.5)
        else:
            self.brows(canvas, 8, 4)
            for x, y in self.eyes():
                self.open_eye(canvas, x, y, wide=True)
            oval(CX, 205, 6, 8).inked(canvas, MOUTH, width=1.4)


class Aoi(Character):
    name = "Aoi"
    poses = ("arms down", "waving")
    hair = (54, 64, 122)
    hair_back = (38, 44, 92)
    hair_light = (110, 130, 196)
    blouse = (250, 250, 252)
    blouse_shade = (214, 218, 236)
    navy = (42, 56, 112)
    navy_shade = (30, 40, 84)
    scarf = (236, 98, 134)
    ribbon = (240, 110, 150)
    eye = (64, 116, 204)
    lash = (34, 30, 60)
    brow = (50, 48, 90)
    eye_size = (9.5, 13.0)
    lash_flick = True
    blush_when_calm = 0.22

    def body(self, canvas, pose):
        # Long hair behind everything, its ends cut in a row of points.
        back = oval(CX, 122, 88, 96) | rect(72, 120, 248, 420, 34)
        (back & above(zigzag(396, 16, 22, 72))).inked(canvas, self.hair_back)
        for x in (CX - 20, CX + 20):
            stroke([(x, 490), (x + (x - CX) * 0.1, 580)], 13).inked(canvas, self.skin)
        skirt = polygon([(112, 388), (208, 388), (242, 502), (78, 502)])
        skirt.inked(canvas, self.navy)
        for i in range(1, 7):
            t = i / 7
            stroke([(112 + 96 * t, 392), (78 + 164 * t, 498)], 1.0).draw(canvas, self.navy_shade)
        self.neck(canvas, 146, 174)
        torso = polygon([(118, 262), (202, 262), (222, 290), (212, 402), (108, 402), (98, 290)])
        torso.inked(canvas, self.blouse)
        (torso & under(376)).draw(canvas, self.blouse_shade)
        collar = polygon([(116, 260), (204, 260), (226, 292), (196, 308), (CX, 354), (124, 308),
                          (94, 292)])
        vee = polygon([(138, 254), (182, 254), (CX, 330)])
        (collar - vee).inked(canvas, self.navy)
        stripe = [(101, 292), (126, 303), (CX, 344), (194, 303), (219, 292)]
        stroke(stripe, 1.1).draw(canvas, WHITE)
        wing = [(CX, 342), (134, 328), (132, 356)]
        polygon(wing).inked(canvas, self.scarf)
        polygon(mirrored(wing)).inked(canvas, self.scarf)
        tails = [(154, 346), (166, 346), (174, 388), (CX, 380), (146, 388)]
        polygon(tails).inked(canvas, self.scarf)
        disc(CX, 342, 7).inked(canvas, self.scarf)
        left = [(112, 282), (100, 332), (102, 402)]
        arm(canvas, left, 14, self.blouse, self.navy, self.skin)
        if pose == 0:
            arm(canvas, mirrored(left), 14, self.blouse, self.navy, self.skin)
        else:
            # A hand raised beside the head, palm open, waving.
            palm = oval(266, 172, 12, 14)
            fingers = [stroke([(258 + 5.5 * i, 166), (256 + 7 * i, 146 + abs(i - 1.5) * 4)], 3.6)
                       for i in range(4)]
            hand = palm | stroke([(255, 180), (246, 168)], 4.4)
            for finger in fingers:
                hand = hand | finger
            arm(canvas, [(208, 282), (252, 252), (264, 196)], 14, self.blouse, self.navy,
                self.skin, hand)
        self.head(canvas)
        self.hair_front(canvas)

    def hair_front(self, canvas):
        # The locks beside the face first: the fringe's points lie over their tops.
        lock = [(86, 80), (116, 76), (116, 200), (108, 262), (96, 274), (88, 236)]
        polygon(lock).inked(canvas, self.hair)
        polygon(mirrored(lock)).inked(canvas, self.hair)
        front = oval(CX, 118, 82, 92) & above(zigzag(104, 24, 24, 148))
        front.inked(canvas, self.hair)
        # A band of sheen round the crown, broken where strands part.
        sheen = front & oval(CX, 80, 66, 26) - oval(CX, 72, 66, 26)
        for x in (136, CX, 184):
            sheen = sheen - stroke([(x + (x - CX) * 0.3, 50), (x, 104)], 1.5)
        sheen.draw(canvas, self.hair_light)
        for x in (136, CX, 184):
            (stroke([(x + (x - CX) * 0.3, 50), (x, 104)], 1.0) & front).draw(canvas, self.hair_back)
        # The ribbon, on one side only: a mirrored Aoi wears it on the other.
        for wing in ([(104, 62), (80, 44), (78, 78)], [(104, 62), (128, 42), (130, 74)]):
            polygon(wing).inked(canvas, self.ribbon)
        disc(104, 62, 7).inked(canvas, self.ribbon)


class Ren(Character):
    name = "Ren"
    poses = ("arms down", "hand on hip")
    skin = (250, 222, 198)
    skin_shade = (232, 188, 166)
    hair = (156, 96, 54)
    hair_dark = (112, 66, 36)
    hair_light = (206, 146, 88)
    jacket = (46, 128, 120)
    jacket_shade = (32, 96, 90)
    shirt = (250, 200, 104)
    trousers = (58, 62, 84)
    trousers_shade = (44, 46, 64)
    eye = (156, 96, 46)
    lash = (52, 32, 24)
    brow = (96, 56, 30)
    eye_size = (8.0, 11.0)
    lash_width = 1.7
    brow_width = 2.5

    def face(self):
        """A little squarer in the jaw than Aoi's."""
        return oval(CX, 150, 61, 66) | polygon([(CX - 59.5, 165), (CX + 59.5, 165), (CX + 36, 216),
                                                (CX + 12, 231), (CX - 12, 231), (CX - 36, 216)])

    def body(self, canvas, pose):
        legs = polygon([(108, 420), (212, 420), (214, 580), (166, 580), (CX, 488), (154, 580),
                        (106, 580)])
        legs.inked(canvas, self.trousers)
        stroke([(CX, 440), (CX, 488)], 1.0).draw(canvas, self.trousers_shade)
        self.neck(canvas, 143, 177)
        shirt = polygon([(128, 258), (192, 258), (206, 444), (114, 444)])
        shirt.inked(canvas, self.shirt)
        stroke(arc_points(CX, 252, 20, 18, 20, 160), 1.2).draw(canvas, mix(self.shirt, INK, 0.5))
        panel = [(130, 256), (146, 262), (150, 300), (144, 450), (96, 450), (92, 300), (104, 272)]
        for side in (panel, mirrored(panel)):
            polygon(side).inked(canvas, self.jacket)
            (polygon(side) & under(424)).draw(canvas, self.jacket_shade)
        collar = [(126, 252), (148, 260), (150, 300), (118, 274)]
        polygon(collar).inked(canvas, self.jacket_shade)
        polygon(mirrored(collar)).inked(canvas, self.jacket_shade)
        left = [(106, 284), (92, 352), (94, 422)]
        arm(canvas, left, 18, self.jacket, self.jacket_shade, self.skin)
        if pose == 0:
            arm(canvas, mirrored(left), 18, self.jacket, self.jacket_shade, self.skin)
        else:
            # Hand on the hip, the elbow out.
            arm(canvas, [(214, 284), (264, 350), (226, 412)], 18, self.jacket, self.jacket_shade,
                self.skin, oval(216, 421, 16, 13))
        self.head(canvas)
        self.hair_front(canvas)

    def hair_front(self, canvas):
        # Short tufts all round the crown, each leaning a little towards the outside, and a
        # spiky fringe; the tufts at the sides reach down past the ears' tops.
        tufts = []
        for i in range(17):
            a = math.pi * (-0.06 + 1.12 * i / 16)
            tip = i % 2 == 0
            lean = (0.1 if a < math.pi / 2 else -0.1) if tip else 0.0
            r = 100 if tip else 80
            tufts.append((CX - r * math.cos(a + lean), 124 - r * math.sin(a + lean)))
        cap = oval(CX, 120, 80, 86) | polygon(tufts)
        points = zigzag(100, 26, 20, 150)
        front = (cap & above(lambda x: points(x) + 2.5 * max(0.0, abs(x - CX) - 52))
                 - rect(0, 152, WIDTH, HEIGHT))
        front.inked(canvas, self.hair)
        for x, lean in ((122, -8), (148, -4), (176, 6)):
            (stroke([(x + lean, 46), (x, 96)], 1.0) & front).draw(canvas, self.hair_dark)
        # Three short glints along the crown.
        for start, end in ((208, 236), (250, 284), (298, 326)):
            stroke(arc_points(CX - 4, 88, 58, 32, start, end, 6), 2.2).draw(canvas, self.hair_light)


def write_description(path, character, pictures, face_size):
    def rect_text(r):
        return " ".join(str(int(v)) for v in r)

    body_dest = (-CX, -HEIGHT, WIDTH - CX, 0)
    face_dest = (FACE[0] - CX, FACE[1] - HEIGHT, FACE[2] - CX, FACE[3] - HEIGHT)
    fw, fh = face_size
    lines = [
        "# The standing character %s: %d patterns, pattern p = pose x 3 + expression, each the"
        % (character.name, 3 * len(character.poses)),
        "# body of the pose (part 0, the whole of its picture) and an expression laid over the",
        "# face (part 1). Rectangles are relative to the foot point (x from the figure's middle,",
        "# y up from the screen bottom); motion p shows pattern p. Written by make-characters.py",
        "# from the layout that draws the pictures: change the script and run it again instead",
        "# of editing.",
        "header SPM",
    ]
    lines.extend("picture " + p for p in pictures)
    lines.append("")
    motions = []
    for pose, pose_name in enumerate(character.poses):
        for e, expression in enumerate(EXPRESSIONS):
            number = pose * 3 + e
            lines.append("pattern %d %d  # %d: %s, %s"
                         % (WIDTH, HEIGHT, number, pose_name, expression))
            lines.append("  part %s %s from 0 0 %d %d"
                         % (pictures[pose], rect_text(body_dest), WIDTH, HEIGHT))
            lines.append("  part %s %s from %d 0 %d %d" % (pictures[-1], rect_text(face_dest),
                                                          e * (fw + 1), e * (fw + 1) + fw, fh))
            motions.append("motion %s-%s\n  frame %d 0"
                           % (pose_name.replace(" ", "-"), expression, number))
    lines.append("")
    lines.extend(motions)
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    fw, fh = FACE[2] - FACE[0], FACE[3] - FACE[1]
    for character in (Aoi(), Ren()):
        stem = "Stand" + character.name
        pictures = []
        for pose in range(len(character.poses)):
            canvas = Canvas(WIDTH, HEIGHT)
            character.body(canvas, pose)
            pictures.append("%sPose%d.png" % (stem, pose))
            write_png(os.path.join(STAND, pictures[-1]), WIDTH, HEIGHT, canvas.rgba)
        # The expressions side by side, one empty pixel between them.
        sheet = Canvas(len(EXPRESSIONS) * (fw + 1) - 1, fh)
        for e, expression in enumerate(EXPRESSIONS):
            canvas = Canvas(WIDTH, HEIGHT)
            character.expression(canvas, expression)
            sheet.paste(canvas.crop(FACE[0], FACE[1], fw, fh), e * (fw + 1), 0)
        pictures.append(stem + "Expressions.png")
        write_png(os.path.join(STAND, pictures[-1]), sheet.width, sheet.height, sheet.rgba)
        write_description(os.path.join(STAND, stem + ".anim"), character, pictures, (fw, fh))


if __name__ == "__main__":
    main()
