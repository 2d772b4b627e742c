#!/usr/bin/env python3
"""Writes dense_sheet.drawing: a dense A2 sheet at 720 dpi for A2_Roll_Paper_Portrait (page 11744 x
16668 dots) made of filled polygons, for the page benchmark and the end-to-end test.

  host/samples/make_dense_sheet.py > host/samples/dense_sheet.drawing

The sheet is the same on every run (a fixed seed). It holds 846 filled polygons with about 28,600
points: a frame, a grid of 2 and 3 dot lines every 360 dots, 450 triangles and rectangles, 240
stars of 50 to 160 points, 30 discs, 12 rings and a cross hatch in six colours clipped to a ring of
two contours; and sheet_image.png placed once. The image, one disc, ring and star each and the
lower part of the hatch lie in the sheet's bottom left corner (x below 2891, y up to 4124), the
part an A4 page at 360 dpi shows, so that a plot of that corner meets every kind of shape.
"""
import math
import random

PAGE_WIDTH, PAGE_HEIGHT = 11744, 16668
FRAME_OUTER, FRAME_INNER = 120, 160
CORNER = (2891, 4124)  # the part of the sheet an A4 page at 360 dpi shows
# The hatch's ring reaches over the corner's top edge, so that the corner shows its lower part (and
# the hole's) without the plot of the corner costing much.
HATCH_CENTRE = (1450, 4250)

PALETTE = [(200, 40, 40), (40, 90, 200), (30, 140, 60), (230, 160, 20), (120, 50, 160), (0, 150, 160),
           (90, 90, 90), (220, 90, 150), (150, 110, 60), (20, 20, 20)]
HATCH_COLOURS = [(230, 30, 30), (240, 150, 0), (220, 210, 0), (30, 170, 60), (30, 90, 220), (140, 40, 180)]

rng = random.Random(20240611)
lines = []


def emit(command, points):
    lines.append(command + " " + " ".join(f"{x} {y}" for x, y in points))


def colour(rgb):
    lines.append("colour %d %d %d" % rgb)


def whole(value):
    return int(math.floor(value + 0.5))


def circle(cx, cy, radius, count, start=0.0):
    return [(whole(cx + radius * math.cos(start + 2 * math.pi * i / count)),
             whole(cy + radius * math.sin(start + 2 * math.pi * i / count))) for i in range(count)]


def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def inside_frame(margin):
    return (rng.randrange(FRAME_INNER + margin, PAGE_WIDTH - FRAME_INNER - margin),
            rng.randrange(FRAME_INNER + margin, PAGE_HEIGHT - FRAME_INNER - margin))


def inside_corner(margin):
    return (rng.randrange(FRAME_INNER + margin, CORNER[0] - margin),
            rng.randrange(FRAME_INNER + margin, CORNER[1] - margin))


def triangle():
    cx, cy = inside_frame(300)
    size = rng.randrange(60, 300)
    return [(cx + rng.randrange(-size, size), cy + rng.randrange(-size, size)) for _ in range(3)]


def box():
    # Half of them turned by an arbitrary angle, so that their edges are slanted.
    cx, cy = inside_frame(400)
    half_w, half_h = rng.randrange(20, 300), rng.randrange(10, 200)
    if rng.random() < 0.5:
        return rectangle(cx - half_w, cy - half_h, cx + half_w, cy + half_h)
    angle = rng.uniform(0, math.pi)
    c, s = math.cos(angle), math.sin(angle)
    return [(whole(cx + x * c - y * s), whole(cy + x * s + y * c))
            for x, y in ((-half_w, -half_h), (half_w, -half_h), (half_w, half_h), (-half_w, half_h))]


def star(centre, points):
    cx, cy = centre
    outer = rng.randrange(150, 450)
    inner = outer * rng.uniform(0.35, 0.7)
    turn = rng.uniform(0, math.pi)
    return [(whole(cx + (outer if i % 2 == 0 else inner) * math.cos(turn + math.pi * i / (points // 2))),
             whole(cy + (outer if i % 2 == 0 else inner) * math.sin(turn + math.pi * i / (points // 2))))
            for i in range(points)]


def disc(centre):
    return circle(centre[0], centre[1], rng.randrange(150, 550), 180)


def ring(centre):
    # One polygon: the outer circle, back to its first point, the inner circle the other way round
    # and back to its first point; by the even-odd rule the two joins cancel.
    outer = rng.randrange(300, 650)
    inner = int(outer * rng.uniform(0.5, 0.75))
    out = circle(centre[0], centre[1], outer, 180)
    into = list(reversed(circle(centre[0], centre[1], inner, 180)))
    return out + [out[0]] + into + [into[0]]


def star_points():
    # From 50 to 160, even, most of them few.
    return 50 + 2 * int(55.99 * rng.random() ** 4)


lines.append("# A dense A2 sheet at 720 dpi: plot on A2_Roll_Paper_Portrait (page 11744 x 16668 dots).")
lines.append("# Written by make_dense_sheet.py; filled polygons only, but for one image.")
lines.append("clear")

lines.append("# Frame: one polygon, the inner rectangle a hole by the even-odd rule.")
colour((0, 0, 0))
o, i = FRAME_OUTER, FRAME_INNER
inner = rectangle(i, i, PAGE_WIDTH - i, PAGE_HEIGHT - i)
emit("polygon", rectangle(o, o, PAGE_WIDTH - o, PAGE_HEIGHT - o) + [(o, o)] + inner[:1] + inner[:0:-1] + inner[:1])

lines.append("# Grid: lines of 2 and 3 dots every 360 dots inside the frame.")
colour((180, 190, 210))
for k, x in enumerate(range(360, PAGE_WIDTH - FRAME_INNER, 360)):
    emit("polygon", rectangle(x, FRAME_INNER, x + 2 + k % 2, PAGE_HEIGHT - FRAME_INNER))
for k, y in enumerate(range(360, PAGE_HEIGHT - FRAME_INNER, 360)):
    emit("polygon", rectangle(FRAME_INNER, y, PAGE_WIDTH - FRAME_INNER, y + 2 + k % 2))

# The shapes in an arbitrary order, each in a colour of its own: one disc, ring and star first in
# the corner, the rest anywhere inside the frame.
shapes = [triangle() for _ in range(225)] + [box() for _ in range(225)]
shapes += [disc(inside_corner(600))] + [disc(inside_frame(600)) for _ in range(29)]
shapes += [ring(inside_corner(700))] + [ring(inside_frame(700)) for _ in range(11)]
shapes += [star(inside_corner(500), star_points())] + [star(inside_frame(500), star_points()) for _ in range(239)]
rng.shuffle(shapes)
lines.append("# Triangles, rectangles, discs, rings and stars.")
for shape in shapes:
    colour(rng.choice(PALETTE))
    emit("polygon", shape)

lines.append("# A cross hatch in six colours clipped to a ring: two contours, even-odd over both.")
centre, radius = HATCH_CENTRE, 1000
emit("clip", circle(centre[0], centre[1], radius, 180))
emit("clip", circle(centre[0], centre[1], 360, 60))
low_x, low_y = centre[0] - radius, centre[1] - radius
span = 2 * radius
reach = whole(radius * math.sqrt(2))  # how far a 45 degree bar's foot lies from the box's corner
for k in range(18):
    # Bars at 45 degrees one way and the other, 160 dots apart and 50 wide, across the ring.
    colour(HATCH_COLOURS[k % len(HATCH_COLOURS)])
    offset = low_x - reach + 160 * k
    emit("polygon", [(offset, low_y), (offset + 50, low_y), (offset + 50 + span, low_y + span),
                     (offset + span, low_y + span)])
    offset = low_x + span + reach - 160 * k
    emit("polygon", [(offset, low_y), (offset - 50, low_y), (offset - 50 - span, low_y + span),
                     (offset - span, low_y + span)])
lines.append("unclip")

lines.append("# The picture with its own pixels.")
lines.append("image 1700 2800 sheet_image.png")

print("\n".join(lines))
