"""The shared drawing kit of the demo's picture scripts: a canvas of premultiplied RGBA that
shapes are laid over, and signed distances of simple shapes (negative inside), from which
every edge gets a one-pixel soft outline."""
import math
from array import array


def clamp01(v):
    return max(0.0, min(1.0, v))


def cover(distance):
    """Coverage of a pixel whose centre is `distance` outside an edge (negative: inside)."""
    return clamp01(0.5 - distance)


def smooth(t):
    t = clamp01(t)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


class Canvas:
    """A picture being drawn: four premultiplied floats (0..1) per pixel, row by row."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = array("d", bytes(8 * 4 * width * height))

    def over(self, x, y, colour, alpha):
        """Lays `colour` at `alpha` (0..1) over pixel (x, y)."""
        if alpha <= 0.0:
            return
        alpha = min(alpha, 1.0)
        p, i = self.px, 4 * (y * self.width + x)
        keep = 1.0 - alpha
        for c in range(3):
            p[i + c] = colour[c] / 255.0 * alpha + p[i + c] * keep
        p[i + 3] = alpha + p[i + 3] * keep

    def paint(self, layer, box=None):
        """Calls layer(x + 0.5, y + 0.5) for every pixel (of `box`, left top right bottom, when
        given: a shape far smaller than the canvas need not be asked everywhere); it returns
        (colour, alpha) or None."""
        left, top, right, bottom = (0, 0, self.width, self.height) if box is None else box
        left, top = max(0, int(math.floor(left))), max(0, int(math.floor(top)))
        right = min(self.width, int(math.ceil(right)))
        bottom = min(self.height, int(math.ceil(bottom)))
        for y in range(top, bottom):
            for x in range(left, right):
                got = layer(x + 0.5, y + 0.5)
                if got is not None:
                    self.over(x, y, got[0], got[1])

    def paste(self, other, x0, y0):
        """Copies the whole of `other` with its top-left corner at (x0, y0)."""
        for y in range(other.height):
            start = 4 * ((y0 + y) * self.width + x0)
            self.px[start:start + 4 * other.width] = other.px[4 * y * other.width:
                                                              4 * (y + 1) * other.width]

    def crop(self, left, top, width, height):
        """A new canvas holding the given rectangle of this one."""
        part = Canvas(width, height)
        for y in range(height):
            start = 4 * ((top + y) * self.width + left)
            part.px[4 * y * width:4 * (y + 1) * width] = self.px[start:start + 4 * width]
        return part

    def rgba(self, x, y):
        i = 4 * (y * self.width + x)
        r, g, b, a = self.px[i:i + 4]
        if a <= 0.0:
            return (0, 0, 0, 0)
        return tuple(min(255, int(v / a * 255 + 0.5)) for v in (r, g, b)) + (int(a * 255 + 0.5),)


def shape(canvas, distance, colour, alpha=1.0, outline=None, width=1.2, box=None):
    """Fills the shape `distance(x, y)` describes, with an optional outline (colour, alpha)
    `width` pixels wide around it; `box` bounds the pixels asked, outline included."""
    if outline is not None:
        canvas.paint(lambda x, y: (outline[0], (cover(distance(x, y) - width)
                                                - cover(distance(x, y))) * outline[1]), box)
    canvas.paint(lambda x, y: (colour, cover(distance(x, y)) * alpha), box)


# ---- signed distances ----
def rounded_box(x, y, box, radius):
    """Signed distance from (x, y) to a rounded rectangle (left, top, right, bottom)."""
    left, top, right, bottom = box
    qx = abs(x - (left + right) / 2) - ((right - left) / 2 - radius)
    qy = abs(y - (top + bottom) / 2) - ((bottom - top) / 2 - radius)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius


def segment_distance(x, y, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polygon_distance(x, y, points):
    """Signed distance to a closed polygon: negative inside."""
    inside = False
    best = float("inf")
    for i, a in enumerate(points):
        b = points[i - 1]
        best = min(best, segment_distance(x, y, a, b))
        if (a[1] > y) != (b[1] > y) and x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]:
            inside = not inside
    return -best if inside else best


def ellipse_distance(x, y, cx, cy, rx, ry):
    """Signed distance to an ellipse, close enough near its edge for a soft outline."""
    u, v = (x - cx) / rx, (y - cy) / ry
    k0 = math.hypot(u, v)
    k1 = math.hypot(u / rx, v / ry)
    if k1 == 0.0:
        return -min(rx, ry)
    return k0 * (k0 - 1.0) / k1


class Shape:
    """A signed distance with the box (left, top, right, bottom) that holds the shape, so
    drawing asks only the pixels near it. `a | b` is the union, `a & b` the overlap and
    `a - b` what of a lies outside b."""

    def __init__(self, distance, box):
        self.distance, self.box = distance, box

    def __or__(self, other):
        a, b = self.distance, other.distance
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __and__(self, other):
        a, b = self.distance, other.distance
        return Shape(lambda x, y: max(a(x, y), b(x, y)),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))

    def __sub__(self, other):
        a, b = self.distance, other.distance
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def inked(self, canvas, colour, width=2.0, depth=0.7, line=(44, 26, 44)):
        """Fills the shape in its colour, edged by a line `width` wide of the same hue
        darkened `depth` of the way towards `line`."""
        self.draw(canvas, colour, outline=(mix(colour, line, depth), 1.0), width=width)

    def draw(self, canvas, colour, alpha=1.0, outline=None, width=1.2):
        """Fills the shape at `alpha`, with an optional outline (colour, alpha) `width`
        pixels wide around it."""
        margin = (width if outline is not None else 0.0) + 1.0
        left, top, right, bottom = self.box
        shape(canvas, self.distance, colour, alpha, outline, width,
              (left - margin, top - margin, right + margin, bottom + margin))


def disc(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def oval(cx, cy, rx, ry):
    return Shape(lambda x, y: ellipse_distance(x, y, cx, cy, rx, ry),
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(left, top, right, bottom, radius=0.0):
    return Shape(lambda x, y: rounded_box(x, y, (left, top, right, bottom), radius),
                 (left, top, right, bottom))


def polygon(points):
    points = list(points)
    return Shape(lambda x, y: polygon_distance(x, y, points),
                 (min(p[0] for p in points), min(p[1] for p in points),
                  max(p[0] for p in points), max(p[1] for p in points)))


def stroke(points, half_width):
    """A line through `points` with round ends and joints, `half_width` either side."""
    pairs = list(zip(points, points[1:]))
    return Shape(lambda x, y: min(segment_distance(x, y, a, b) for a, b in pairs) - half_width,
                 (min(p[0] for p in points) - half_width, min(p[1] for p in points) - half_width,
                  max(p[0] for p in points) + half_width, max(p[1] for p in points) + half_width))


def above(level):
    """Everything over the line y = level(x), without bounds: meant to cut other shapes. The
    distance is taken vertically, close enough for lines that are not steep."""
    inf = float("inf")
    return Shape(lambda x, y: y - level(x), (-inf, -inf, inf, inf))
