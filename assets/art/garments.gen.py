#!/usr/bin/env python3
"""Draws the garment bundle: fabrics, silhouettes, shading, outlines, pieces, icons and layouts.

Run by the asset build as `python3 garments.gen.py OUTDIR`; writes OUTDIR/art/imgs/... (SVG sources of
the pictures) and OUTDIR/ui/garment/UI_Garment_<g>.json (the garment layouts).

Every garment is described once (its outline, chalk and cutting dots, button line, zipper, iron and
decoration areas) and every picture and layout point is derived from that description, so the chalk
outline, the cut pieces, the mask and the layout can never drift apart. All garment pictures share one
canvas of CANVAS x CANVAS pixels, centred on the same point.

Pixel rules kept here:
- masks and stencils are filled with crisp (non anti-aliased) edges: alpha is exactly 0 or 255;
- shading is drawn through a crisp mask of the silhouette, so it is alpha 0 outside it;
- fabrics are a fully opaque rectangle with the pattern on top.
"""

import json
import math
import os
import sys

CANVAS = 512


# ---------------------------------------------------------------------------------------------------
# Fabrics

# (base colour, ink colour, pattern kind); fabric 1 is the plain starter linen.
FABRICS = {
    1: ("#f3e3c7", "#dcc7a3", "linen"),
    2: ("#fbeee4", "#d9473f", "gingham"),
    3: ("#2f4a6d", "#f7efe2", "dots"),
    4: ("#f6d27a", "#e58a3a", "stripes"),
    5: ("#f2b8b0", "#fff4ec", "flowers"),
    6: ("#3f9a8c", "#f3e3c7", "chevron"),
    7: ("#b5583a", "#f2b134", "plaid"),
    8: ("#4f6f9f", "#8fb0d8", "denim"),
    9: ("#283a5c", "#f6d27a", "stars"),
    10: ("#f8cfd8", "#e0607e", "hearts"),
    11: ("#8a9a5b", "#e9e2b8", "leaves"),
    12: ("#b9a3d6", "#f5eefb", "waves"),
}
TILE = 64  # power of two: the pattern tile


def pattern_body(kind, ink, base):
    """SVG content of one TILE x TILE pattern tile (drawn over the base colour)."""
    t = TILE
    if kind == "linen":
        return "".join(
            f'<rect x="0" y="{y}" width="{t}" height="1" fill="{ink}" opacity="0.5"/>' for y in range(0, t, 4)
        ) + "".join(
            f'<rect x="{x}" y="0" width="1" height="{t}" fill="{ink}" opacity="0.35"/>' for x in range(2, t, 6)
        )
    if kind == "gingham":
        return (
            f'<rect x="0" y="0" width="32" height="{t}" fill="{ink}" opacity="0.45"/>'
            f'<rect x="0" y="0" width="{t}" height="32" fill="{ink}" opacity="0.45"/>'
        )
    if kind == "dots":
        return (
            f'<circle cx="16" cy="16" r="7" fill="{ink}"/><circle cx="48" cy="48" r="7" fill="{ink}"/>'
        )
    if kind == "stripes":
        return (
            f'<rect x="0" y="0" width="{t}" height="14" fill="{ink}"/>'
            f'<rect x="0" y="32" width="{t}" height="5" fill="{ink}"/>'
        )
    if kind == "flowers":
        petals = "".join(
            f'<circle cx="{20 + 8 * math.cos(a * math.pi / 2.5):.1f}" cy="{20 + 8 * math.sin(a * math.pi / 2.5):.1f}" '
            f'r="6" fill="{ink}"/>'
            for a in range(5)
        )
        return (
            petals + '<circle cx="20" cy="20" r="4.5" fill="#f2b134"/>'
            '<path d="M44 48 q6 -10 14 -6 q-6 10 -14 6z" fill="#7f9a58"/>'
            f'<circle cx="50" cy="14" r="3" fill="{ink}" opacity="0.8"/>'
        )
    if kind == "chevron":
        return (
            f'<path d="M0 16 L16 4 L32 16 L48 4 L64 16 L64 26 L48 14 L32 26 L16 14 L0 26 Z" fill="{ink}"/>'
            f'<path d="M0 48 L16 36 L32 48 L48 36 L64 48 L64 58 L48 46 L32 58 L16 46 L0 58 Z" fill="{ink}"/>'
        )
    if kind == "plaid":
        return (
            f'<rect x="0" y="20" width="{t}" height="12" fill="{ink}" opacity="0.55"/>'
            f'<rect x="20" y="0" width="12" height="{t}" fill="{ink}" opacity="0.55"/>'
            f'<rect x="0" y="50" width="{t}" height="3" fill="#3b2a20" opacity="0.6"/>'
            f'<rect x="50" y="0" width="3" height="{t}" fill="#3b2a20" opacity="0.6"/>'
        )
    if kind == "denim":
        lines = "".join(
            f'<path d="M{x} 0 L{x + t} {t}" stroke="{ink}" stroke-width="2" opacity="0.6"/>'
            for x in range(-t, t, 8)
        )
        return lines
    if kind == "stars":
        return star_path(18, 18, 9, ink) + star_path(50, 48, 6, ink) + f'<circle cx="48" cy="14" r="1.6" fill="{ink}"/>'
    if kind == "hearts":
        return heart_path(18, 20, 10, ink) + heart_path(50, 50, 8, ink)
    if kind == "leaves":
        return (
            f'<path d="M10 30 Q22 6 40 12 Q28 34 10 30Z" fill="{ink}"/>'
            f'<path d="M36 58 Q46 38 60 44 Q52 62 36 58Z" fill="{ink}" opacity="0.8"/>'
            f'<path d="M12 29 L34 14" stroke="{base}" stroke-width="1.5"/>'
        )
    if kind == "waves":
        return (
            f'<path d="M0 20 Q16 6 32 20 T64 20" stroke="{ink}" stroke-width="5" fill="none"/>'
            f'<path d="M0 52 Q16 38 32 52 T64 52" stroke="{ink}" stroke-width="5" fill="none"/>'
        )
    return ""


def star_path(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'


def heart_path(cx, cy, s, fill):
    return (
        f'<path d="M{cx} {cy + s * 0.9} C{cx - s * 1.4} {cy} {cx - s * 0.8} {cy - s} {cx} {cy - s * 0.35} '
        f'C{cx + s * 0.8} {cy - s} {cx + s * 1.4} {cy} {cx} {cy + s * 0.9}Z" fill="{fill}"/>'
    )


def fabric_defs(fid, pid="fab", scale=1.0):
    base, ink, kind = FABRICS[fid]
    tf = f' patternTransform="scale({scale})"' if scale != 1.0 else ""
    return (
        f'<pattern id="{pid}" width="{TILE}" height="{TILE}" patternUnits="userSpaceOnUse"{tf}>'
        f'<rect width="{TILE}" height="{TILE}" fill="{base}"/>{pattern_body(kind, ink, base)}</pattern>'
    )


# ---------------------------------------------------------------------------------------------------
# Geometry helpers


def quad(p0, c, p1, n=8):
    """Points of a quadratic curve after p0, up to and including p1."""
    out = []
    for i in range(1, n + 1):
        t = i / n
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]
        out.append((round(x, 1), round(y, 1)))
    return out


def mirror(p):
    return (CANVAS - p[0], p[1])


def poly_d(points, close=True):
    d = "M" + " L".join(f"{x:g},{y:g}" for x, y in points)
    return d + (" Z" if close else "")


def seg_length(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


class Outline:
    """A closed garment outline: named key vertices joined by straight or curved runs."""

    def __init__(self):
        self.points = []
        self.names = {}

    def start(self, name, p):
        self.points = [p]
        self.names = {name: 0}
        return self

    def line(self, name, p):
        self.points.append(p)
        self.names[name] = len(self.points) - 1
        return self

    def curve(self, name, ctrl, p, n=8):
        self.points.extend(quad(self.points[-1], ctrl, p, n))
        self.names[name] = len(self.points) - 1
        return self

    def to(self, name, p, ctrl=None, n=None):
        """A straight step, or a curve when a control point is given; a step without a name is not a key
        vertex."""
        if ctrl:
            self.points.extend(quad(self.points[-1], ctrl, p, n or CURVE_STEPS))
        else:
            self.points.append(p)
        if name:
            self.names[name] = len(self.points) - 1
        return self

    def close_curve(self, ctrl, n=8):
        """Curves from the last point back to the first one (the first point is not repeated)."""
        self.points.extend(quad(self.points[-1], ctrl, self.points[0], n)[:-1])
        return self

    def at(self, name):
        return self.points[self.names[name]]


# ---------------------------------------------------------------------------------------------------
# Garment classes. Each returns a Garment built from a variant number 0..5 (the garment's Index).
#
# The cutting dots of a class run round its outline; its pieces (config/Chips.json copies them) are
# polygons over those dots: shirts and coats are cut into body and two sleeves, dresses into bodice and
# skirt, skirts and trousers into a left and a right half.

SHIRT_PIECES = [([1, 2, 5, 6, 7, 8, 11, 12, 13, 1], 2), ([2, 3, 4, 5, 2], 3), ([11, 10, 9, 8, 11], 1)]
CURVE_STEPS = 6
IRON = (72, 64)  # size of an iron block (the wrinkle masks are a little larger)
# Button markers stand at least this far apart across or down: a dragged button tool (72 x 74 px) centred on
# one marker (44 px) must not touch the next, and the sewn buttons (40 px) must not touch each other.
BUTTON_GAP = 60


def button_column(x, top, bottom, count=4):
    """Buttons from top to bottom, evenly spaced, both ends included."""
    return [(x, top + k * (bottom - top) / (count - 1)) for k in range(count)]


def button_grid(xs, ys):
    """Buttons in rows, a double-breasted front or a waistband pair, each row right to left: the button
    panel stands right of the garment, and a button carried in from it lands on the first free marker it
    touches, so the right one of a row is the one the game asks for first."""
    return [(x, y) for y in ys for x in sorted(xs, reverse=True)]


class Garment:
    def __init__(self, kind):
        self.kind = kind
        self.outline = None  # Outline
        self.chalk = []  # six chalk dots (names of key vertices, in outline order)
        self.cut = []  # cutting dots: names of key vertices or (x, y) points
        self.pieces = []  # (1-based cutting dots in cutting order, move direction)
        self.buttons = button_column(256, 150, 400)  # the four button markers (canvas, y down)
        self.zipper = (256, 120, 400)  # x, top y, bottom y (canvas, y down)
        self.iron = []  # top-left corners of the iron blocks, canvas y down
        self.deco_centre = (256, 220)
        self.deco = []  # decoration rectangles (x, y, w, h)
        self.fills = []  # shading areas under the strokes: (path d, colour, opacity)
        self.details = []  # shading strokes: (path d, stroke colour, width, opacity, dash)
        self.colour = 1  # fabric of the icon


def symmetric_outline(left):
    """A garment outline symmetric about the canvas' centre line. `left` runs down the left half from the
    top point on the centre line to the bottom one: (name, point, control or None) steps; a control makes
    the step a curve. The right half is its mirror image, run upwards; names ending in L end in R there."""
    o = Outline().start(left[0][0], left[0][1])
    for name, p, ctrl in left[1:]:
        o.to(name, p, ctrl)
    for k in range(len(left) - 1, 1, -1):
        name = left[k - 1][0]
        ctrl = left[k][2]
        o.to(name[:-1] + "R" if name and name.endswith("L") else None, mirror(left[k - 1][1]),
             ctrl and mirror(ctrl))
    if left[1][2]:
        o.close_curve(mirror(left[1][2]), CURVE_STEPS)
    return o


# One row per shirt: neckline (from the centre-front point up to neckL), sleeve (outer and inner end,
# an optional control that rounds a puffed sleeve), the body below the armpit down to hemL (points
# between are the waist) and the hem's middle (point and control).
SHIRT_STYLES = [
    # 0 T-shirt: crew neck, short sleeves, straight hem
    {"neck": [("neckC", (256, 128), None), ("neckL", (212, 86), (222, 128))],
     "shoulder": (150, 106), "sleeve": ((100, 200), (136, 228), None), "armpit": (172, 200),
     "body": [("hemL", (174, 440), None)], "hem": ((256, 442), (214, 442))},
    # 1 cropped V-neck with cap sleeves and a fitted waist
    {"neck": [("neckC", (256, 176), None), ("neckL", (214, 86), None)],
     "shoulder": (156, 104), "sleeve": ((120, 156), (146, 178), None), "armpit": (176, 190),
     "body": [("waistL", (192, 300), None), ("hemL", (182, 392), None)], "hem": ((256, 396), (218, 396))},
    # 2 collared button shirt, long sleeves, rounded shirt-tail hem
    {"neck": [("neckC", (256, 124), None), ("neckL", (214, 78), None)],
     "shoulder": (148, 106), "sleeve": ((88, 384), (128, 392), None), "armpit": (172, 208),
     "body": [("hemL", (172, 420), None)], "hem": ((256, 470), (190, 470))},
    # 3 boat neck, three-quarter sleeves, peplum flaring below a nipped waist
    {"neck": [("neckC", (256, 102), None), ("neckL", (194, 88), (214, 102))],
     "shoulder": (144, 110), "sleeve": ((94, 300), (132, 312), None), "armpit": (170, 206),
     "body": [("waistL", (186, 314), None), ("hemL", (140, 410), None)], "hem": ((256, 424), (196, 426))},
    # 4 turtleneck with slim long sleeves and a ribbed band
    {"neck": [("neckC", (256, 46), None), ("neckL", (222, 48), (238, 44)), (None, (222, 92), None)],
     "shoulder": (154, 110), "sleeve": ((106, 398), (136, 400), None), "armpit": (176, 214),
     "body": [("waistL", (184, 330), None), ("hemL", (178, 426), None)], "hem": ((256, 426), None)},
    # 5 tunic: square neck, puffed short sleeves, long A-line hem
    {"neck": [("neckC", (256, 122), None), (None, (216, 122), None), ("neckL", (212, 86), None)],
     "shoulder": (154, 104), "sleeve": ((94, 212), (140, 228), (84, 120)), "armpit": (172, 198),
     "body": [("hemL", (142, 456), None)], "hem": ((256, 472), (196, 474))},
]


def top_outline(style, sleeve_names):
    out_name, in_name = sleeve_names
    (s_out, s_in, puff) = style["sleeve"]
    left = list(style["neck"])
    left.append(("shoulderL", style["shoulder"], None))
    left.append((out_name, s_out, puff))
    left.append((in_name, s_in, None))
    left.append(("armpitL", style["armpit"], None))
    left.extend(style["body"])
    left.append(("hemC",) + style["hem"])
    return symmetric_outline(left)


def fit_block(o, x, y, size=IRON):
    """The top-left corner nearest (x, y), in steps of 2 px, of a block that lies wholly on the garment."""
    w, h = size
    edge = [(dx, dy) for dx in (0, w / 2, w) for dy in (0, h / 2, h)]
    for r in range(0, 60, 2):
        for dx, dy in sorted({(a, b) for a in (-r, r, 0) for b in (-r, r, 0)}, key=lambda d: abs(d[0]) + abs(d[1])):
            if all(inside(o.points, (x + dx + ex, y + dy + ey)) for ex, ey in edge):
                return x + dx, y + dy
    sys.exit(f"garments: no room for a {w} x {h} block near ({x}, {y})")


def hem_top(o):
    """The highest point of the hem between the hem corners: what the body's blocks must stay above."""
    return min(o.at("hemL")[1], o.at("hemC")[1])


def shirt(v):
    g = Garment("shirt")
    style = SHIRT_STYLES[v]
    o = top_outline(style, ("sleeveOutL", "sleeveInL"))
    g.outline = o
    g.chalk = ["neckL", "sleeveOutL", "hemL", "hemR", "sleeveOutR", "neckR"]
    g.cut = ["neckL", "shoulderL", "sleeveOutL", "sleeveInL", "armpitL", "hemL", "hemR", "armpitR",
             "sleeveInR", "sleeveOutR", "shoulderR", "neckR", "neckC"]
    g.pieces = SHIRT_PIECES
    hem = hem_top(o)
    neck = max(o.at("neckC")[1], 120)
    top = neck + (20 if v == 1 else 28)  # a V's point leaves the top button more room than a round neck
    g.buttons = button_column(256, top, max(hem - 30, top + 3 * BUTTON_GAP))
    g.zipper = (256, neck + 20, hem - 14)
    # the lower two blocks overlap, so one spot of the iron can lie on both
    g.iron = [fit_block(o, 190, 182), fit_block(o, 226, hem - 146), fit_block(o, 188, hem - 106)]
    g.deco_centre = (256, (neck + hem) // 2 + 20)
    g.deco = [(196, neck + 44, 120, hem - neck - 130), (196, hem - 60, 120, 36)]
    hl, hr = o.at("hemL"), o.at("hemR")
    arm = style["armpit"]
    g.details = [
        (poly_d([(style["shoulder"][0] + 2, style["shoulder"][1] + 4), (arm[0], arm[1])], False), "#3b2a20", 3,
         0.25, "6 5"),
        (poly_d([mirror((style["shoulder"][0] + 2, style["shoulder"][1] + 4)), mirror(arm)], False), "#3b2a20", 3,
         0.25, "6 5"),
        (poly_d([(hl[0] + 6, hl[1] - 14), (hr[0] - 6, hr[1] - 14)], False), "#3b2a20", 2, 0.3, "6 5"),
    ]
    s_out, s_in, _ = style["sleeve"]
    cuff = [(s_out[0] + (s_in[0] - s_out[0]) * t + 4, s_out[1] + (s_in[1] - s_out[1]) * t - 18) for t in (0, 1)]
    g.details.append((poly_d(cuff, False), "#3b2a20", 4, 0.3, None))
    g.details.append((poly_d([mirror(p) for p in cuff], False), "#3b2a20", 4, 0.3, None))
    if v == 2:  # collar points and the button placket
        g.fills.append(("M214,78 L244,150 L256,126 Z", "#ffffff", 0.5))
        g.fills.append(("M298,78 L268,150 L256,126 Z", "#ffffff", 0.5))
        g.details.append(("M214,78 L244,150 L256,126 L268,150 L298,78", "#3b2a20", 3, 0.35, None))
        g.details.append(("M256,150 L256,462", "#3b2a20", 2, 0.3, None))
        g.details.append(("M190,250 L226,250 L226,286 L190,286 Z", "#3b2a20", 3, 0.3, "5 4"))
    if v == 3:  # peplum seam
        g.details.append(("M186,314 Q256,324 326,314", "#3b2a20", 4, 0.35, None))
    if v == 4:  # turtleneck folds and the ribbed band
        g.details.append(("M224,70 Q256,78 288,70", "#3b2a20", 3, 0.3, None))
        g.details.append(("M224,84 Q256,92 288,84", "#3b2a20", 3, 0.3, None))
        g.fills.append(("M178,400 L334,400 L334,426 L178,426 Z", "#3b2a20", 0.18))
    if v == 5:  # gathers of the puffed sleeves
        g.details.append(("M112,150 Q124,170 120,196", "#3b2a20", 3, 0.25, None))
        g.details.append(("M400,150 Q388,170 392,196", "#3b2a20", 3, 0.25, None))
    g.colour = [2, 4, 1, 8, 6, 10][v]
    return g


# Coats are longer, broader and heavier than shirts: lapels or a collar, pockets, long sleeves.
COAT_STYLES = [
    # 0 overcoat: deep notched lapels, knee length, straight
    {"neck": [("neckC", (256, 196), None), ("neckL", (216, 62), None)],
     "shoulder": (138, 90), "sleeve": ((78, 396), (124, 404), None), "armpit": (164, 196),
     "body": [("hemL", (150, 488), None)], "hem": ((256, 488), None)},
    # 1 short blazer with lapels and a cutaway front
    {"neck": [("neckC", (256, 212), None), ("neckL", (218, 64), None)],
     "shoulder": (140, 92), "sleeve": ((82, 384), (124, 394), None), "armpit": (166, 198),
     "body": [("hemL", (164, 402), None), (None, (234, 404), None)], "hem": ((256, 372), None)},
    # 2 belted trench: nipped waist, long flared skirt
    {"neck": [("neckC", (256, 178), None), ("neckL", (214, 62), None)],
     "shoulder": (134, 88), "sleeve": ((74, 392), (120, 402), None), "armpit": (162, 196),
     "body": [("waistL", (178, 262), None), ("hemL", (122, 494), None)], "hem": ((256, 498), (190, 500))},
    # 3 double-breasted pea coat, its wide collar turned up into points, boxy
    {"neck": [("neckC", (256, 150), None), (None, (230, 98), None), ("neckL", (196, 52), None),
              (None, (186, 84), None)],
     "shoulder": (140, 96), "sleeve": ((80, 390), (124, 400), None), "armpit": (164, 200),
     "body": [("hemL", (150, 450), None)], "hem": ((256, 452), None)},
    # 4 swing coat: round collar, wide three-quarter sleeves, A-line hem, patch pockets
    {"neck": [("neckC", (256, 112), None), ("neckL", (216, 62), (222, 112))],
     "shoulder": (144, 90), "sleeve": ((70, 336), (122, 350), None), "armpit": (168, 196),
     "body": [("waistL", (162, 320), None), ("hemL", (108, 478), None)], "hem": ((256, 488), (176, 490))},
    # 5 hooded parka with a drawstring waist
    {"neck": [("neckC", (256, 10), None), ("neckL", (204, 80), (160, 8))],
     "shoulder": (138, 92), "sleeve": ((80, 392), (124, 402), None), "armpit": (164, 198),
     "body": [("waistL", (172, 320), None), ("hemL", (158, 452), None)], "hem": ((256, 456), (206, 458))},
]


def lapels(neck, neck_c, width):
    """Fills and edges of two lapels lying along a V neckline from neck (left top) to neck_c."""
    x0, y0 = neck
    yc = neck_c[1]
    left = [(x0, y0), (x0 - width, y0 + 22), (x0 - width + 6, y0 + 62), (x0 - width + 20, y0 + 58),
            (256 - 6, yc + 34), (256, yc)]
    fills = [(poly_d(left), "#ffffff", 0.42), (poly_d([mirror(p) for p in left]), "#ffffff", 0.42)]
    edges = [(poly_d(left[1:5], False), "#3b2a20", 4, 0.5, None),
             (poly_d([mirror(p) for p in left[1:5]], False), "#3b2a20", 4, 0.5, None)]
    return fills, edges


def pocket(x, y, w, h, flap=True):
    d = f"M{x},{y} L{x + w},{y} L{x + w},{y + h} L{x},{y + h} Z"
    fills = [(d, "#3b2a20", 0.22)]
    edges = [(d, "#3b2a20", 4, 0.5, "6 4" if not flap else None)]
    if flap:
        fills.append((f"M{x - 2},{y - 2} L{x + w + 2},{y - 2} L{x + w + 2},{y + 14} L{x - 2},{y + 14} Z",
                      "#3b2a20", 0.3))
    return fills, edges


def coat(v):
    g = Garment("coat")
    style = COAT_STYLES[v]
    o = top_outline(style, ("cuffOutL", "cuffInL"))
    g.outline = o
    g.chalk = ["neckL", "cuffOutL", "hemL", "hemR", "cuffOutR", "neckR"]
    g.cut = ["neckL", "shoulderL", "cuffOutL", "cuffInL", "armpitL", "hemL", "hemR", "armpitR", "cuffInR",
             "cuffOutR", "shoulderR", "neckR", "neckC"]
    g.pieces = SHIRT_PIECES
    hem = hem_top(o)
    neck = o.at("neckC")[1]
    low_neck = neck > 150
    g.buttons = button_column(256, max(neck + 54, 150), hem - 50)  # below the lapels' tips
    if v == 1:  # the short blazer is double-breasted below its lapels
        g.buttons = button_grid((226, 286), (246, 306))
    if v in (2, 3):  # the trench's two rows above and below its belt, the pea coat's left of its front edge
        g.buttons = button_grid((226, 286), (214, 300))
    if v == 5:  # the parka's toggles clear of its drawstring
        g.buttons = button_column(256, 182, 374)
    g.zipper = (256, max(neck, 100) + 22, hem - 12)
    g.iron = [fit_block(o, 178, 130 if not low_neck else 156), fit_block(o, 236, (140 + hem) // 2 - 20),
              fit_block(o, 184, hem - 96)]
    g.deco_centre = (256, (max(neck, 120) + hem) // 2 + 20)
    g.deco = [(186, max(neck, 120) + 30, 140, hem - max(neck, 120) - 80)]
    s_out, s_in, _ = style["sleeve"]
    cuff = [(s_out[0] + (s_in[0] - s_out[0]) * t + 4, s_out[1] + (s_in[1] - s_out[1]) * t - 30) for t in (0, 1)]
    g.details = [
        (poly_d(cuff, False), "#3b2a20", 6, 0.3, None),
        (poly_d([mirror(p) for p in cuff], False), "#3b2a20", 6, 0.3, None),
        (poly_d([(style["shoulder"][0] + 4, style["shoulder"][1] + 6), style["armpit"]], False), "#3b2a20", 3,
         0.25, "6 5"),
        (poly_d([mirror((style["shoulder"][0] + 4, style["shoulder"][1] + 6)), mirror(style["armpit"])], False),
         "#3b2a20", 3, 0.25, "6 5"),
    ]
    if low_neck:
        fills, edges = lapels(o.at("neckL"), o.at("neckC"), 34 if v != 2 else 44)
        g.fills += fills
        g.details += edges
        g.details.append((f"M256,{neck + 30} L256,{hem}", "#3b2a20", 3, 0.3, None))
    if v == 0:
        for x in (172, 284):
            f, e = pocket(x, 360, 56, 40)
            g.fills += f
            g.details += e
    if v == 1:
        for x in (178, 286):
            f, e = pocket(x, 340, 48, 30)
            g.fills += f
            g.details += e
    if v == 2:  # belt with its buckle, flap pockets on the skirt
        g.details.append(("M178,262 L334,262", "#3b2a20", 16, 0.35, None))
        g.fills.append(("M240,250 L272,250 L272,274 L240,274 Z", "#f2b134", 0.7))
        for x in (168, 296):
            f, e = pocket(x, 330, 48, 34)
            g.fills += f
            g.details += e
    if v == 3:  # turned-up collar, double-breasted front edge, slash pockets
        collar = [(256, 150), (230, 98), (196, 52), (184, 88), (202, 138), (244, 196)]
        for side in (collar, [mirror(p) for p in collar]):
            g.fills.append((poly_d(side), "#ffffff", 0.3))
            g.details.append((poly_d(side[2:], False), "#3b2a20", 3, 0.4, None))
        g.details.append(("M310,190 L310,452", "#3b2a20", 3, 0.3, None))
        g.details.append(("M178,330 L202,390", "#3b2a20", 5, 0.35, None))
        g.details.append(("M334,330 L310,390", "#3b2a20", 5, 0.35, None))
    if v == 4:  # round collar and the hem band
        g.fills.append(("M216,62 Q222,112 256,112 Q290,112 296,62 L312,70 Q308,138 256,140 Q204,138 200,70 Z",
                        "#ffffff", 0.4))
        g.details.append(("M200,70 Q204,138 256,140 Q308,138 312,70", "#3b2a20", 3, 0.35, None))
        g.details.append(("M256,140 L256,488", "#3b2a20", 3, 0.3, None))
        g.details.append(("M118,454 Q256,470 394,454", "#3b2a20", 5, 0.3, None))
        for x in (160, 296):
            f, e = pocket(x, 350, 56, 56, flap=False)
            g.fills += f
            g.details += e
    if v == 5:  # hood lining, zip, drawstring and patch pockets
        face = "M218,78 Q204,34 256,32 Q308,34 294,78 Q284,106 256,110 Q228,106 218,78 Z"
        g.fills.append((face, "#3b2a20", 0.4))
        g.details.append((face, "#fff8ec", 6, 0.6, None))
        g.details.append(("M256,104 L256,456", "#3b2a20", 4, 0.35, "8 4"))
        g.details.append(("M172,320 Q256,330 340,320", "#3b2a20", 4, 0.35, None))
        for x in (180, 282):
            f, e = pocket(x, 360, 50, 50, flap=False)
            g.fills += f
            g.details += e
    g.colour = [7, 11, 3, 5, 12, 9][v]
    return g


def dress(v):
    g = Garment("dress")
    flare = [80, 64, 96, 20, 50, 116][v]  # 3: a slim sheath
    hem_y = [458, 436, 482, 420, 470, 430][v]
    sleeve = v in (1, 4)
    o = Outline().start("neckL", (214, 76))
    o.line("shoulderL", (176, 82))
    if sleeve:
        o.line("sleeveL", (140, 140)).line("armL", (168, 160))
    else:
        o.curve("armL", (180, 140), (168, 158), 5)
    o.line("waistL", (198, 244)).curve("hemL", (180, 330), (96 - (flare - 80), hem_y), 6)
    o.curve("hemC", (180, hem_y + 14), (256, hem_y + 16), 5)
    o.curve("hemR", (332, hem_y + 14), (416 + (flare - 80), hem_y), 5)
    o.curve("waistR", (332, 330), (314, 244), 6)
    if sleeve:
        o.line("armR", (344, 160)).line("sleeveR", (372, 140))
    else:
        o.line("armR", (344, 158))
    o.line("shoulderR", (336, 82)).line("neckR", (298, 76))
    if v in (2, 5):
        o.line("neckC", (256, 150))
    else:
        o.curve("neckC", (292, 122), (256, 122), 5)
        o.points.extend(quad((256, 122), (220, 122), (214, 76), 5)[:-1])
    g.outline = o
    g.chalk = ["neckL", "waistL", "hemL", "hemR", "waistR", "neckR"]
    g.cut = ["neckL", "shoulderL", "armL", "waistL", "hemL", "hemC", "hemR", "waistR", "armR", "shoulderR",
             "neckR", "neckC"]
    g.pieces = [([1, 2, 3, 4, 8, 9, 10, 11, 12, 1], 0), ([4, 5, 6, 7, 8, 4], 2)]
    g.zipper = (256, 172 if v in (2, 5) else 160, 330)  # below the point of a V neck
    g.iron = [fit_block(o, 216, 156), fit_block(o, 216, 270), fit_block(o, 216, min(370, hem_y - 70))]
    g.deco_centre = (256, 330)
    g.deco = [(206, 150, 100, 80), (200, 270, 112, 150)]
    g.details = [
        ("M198,244 Q256,254 314,244", "#3b2a20", 4, 0.35, None),
        ("M198,252 Q256,262 314,252", "#ffffff", 3, 0.35, "7 5"),
        (f"M220,270 Q200,{hem_y - 60} 170,{hem_y}", "#3b2a20", 3, 0.18, None),
        (f"M292,270 Q312,{hem_y - 60} 342,{hem_y}", "#3b2a20", 3, 0.18, None),
        (f"M256,266 L256,{hem_y + 10}", "#3b2a20", 3, 0.12, None),
    ]
    if v == 3:
        g.details.append(("M160,400 Q256,420 352,400", "#ffffff", 8, 0.4, None))
    g.colour = [5, 10, 12, 3, 2, 9][v]
    return g


def skirt(v):
    g = Garment("skirt")
    hem_y = [400, 360, 484, 430, 470, 396][v]
    half = [140, 110, 186, 164, 130, 204][v]
    if v == 3:  # tiered: each tier flares out from under the one above
        left = [("waistC", (256, 96), None), ("waistL", (170, 96), None), ("hipL", (154, 180), None),
                (None, (146, 244), None), (None, (130, 250), (132, 244)), (None, (118, 334), None),
                (None, (102, 340), (104, 334)), ("hemL", (256 - half, hem_y), None),
                ("hemC", (256, hem_y + 10), (256 - half / 2, hem_y + 10))]
        o = symmetric_outline(left)
    else:
        o = Outline().start("waistL", (170, 96))
        o.line("hipL", (154, 180)).curve("hemL", (140, (180 + hem_y) / 2), (256 - half, hem_y), 6)
        o.curve("hemC", (256 - half / 2, hem_y + 14), (256, hem_y + 16), 5)
        o.curve("hemR", (256 + half / 2, hem_y + 14), (256 + half, hem_y), 5)
        o.curve("hipR", (372, (180 + hem_y) / 2), (358, 180), 6).line("waistR", (342, 96))
        o.line("waistC", (256, 96))
    g.outline = o
    g.chalk = ["waistL", "hipL", "hemL", "hemR", "hipR", "waistR"]
    g.cut = ["waistL", "hipL", "hemL", "hemC", "hemR", "hipR", "waistR", "waistC"]
    g.pieces = [([1, 2, 3, 4, 8, 1], 3), ([8, 4, 5, 6, 7, 8], 1)]
    g.zipper = (310, 112, 236)
    g.iron = [(160, 190), (252, 190), (206, hem_y - 100)]
    g.deco_centre = (256, (hem_y + 150) // 2)
    g.deco = [(170, 140, 172, hem_y - 170)]
    g.details = [
        ("M168,128 L344,128", "#3b2a20", 4, 0.35, None),
        ("M168,120 L344,120", "#ffffff", 2, 0.4, "6 5"),
        (f"M210,140 L{256 - half * 0.55:.0f},{hem_y}", "#3b2a20", 3, 0.15, None),
        (f"M302,140 L{256 + half * 0.55:.0f},{hem_y}", "#3b2a20", 3, 0.15, None),
    ]
    if v == 3:  # the seams under the upper tiers
        g.details.append(("M132,250 Q256,262 380,250", "#3b2a20", 4, 0.35, None))
        g.details.append(("M104,340 Q256,354 408,340", "#3b2a20", 4, 0.35, None))
    g.colour = [7, 4, 11, 5, 3, 12][v]
    return g


def trousers(v):
    g = Garment("trousers")
    # 0 straight, 1 shorts, 2 wide palazzo, 3 capri, 4 skinny, 5 bell-bottoms (narrow knee, flared hem)
    cuff_y = [466, 300, 474, 400, 476, 474][v]
    out_x = [150, 146, 108, 154, 182, 114][v]
    in_x = [236, 238, 226, 236, 240, 222][v]
    knee = [((166, 330), (244, 330))] if v == 5 else []
    left = [("waistC", (256, 58), None), ("waistL", (172, 58), None), ("hipL", (156, 160), None)]
    left += [(None, k[0], None) for k in knee]
    left += [("cuffOutL", (out_x, cuff_y), None), ("cuffInL", (in_x, cuff_y), None)]
    left += [(None, k[1], None) for k in knee]
    left += [("crotch", (256, 236), None)]
    o = symmetric_outline(left)
    g.outline = o
    g.chalk = ["waistL", "cuffOutL", "cuffInL", "cuffInR", "cuffOutR", "waistR"]
    g.cut = ["waistL", "hipL", "cuffOutL", "cuffInL", "crotch", "cuffInR", "cuffOutR", "hipR", "waistR", "waistC"]
    g.pieces = [([1, 2, 3, 4, 5, 10, 1], 3), ([10, 5, 6, 7, 8, 9, 10], 1)]
    g.buttons = button_grid((226, 286), (80,)) + button_column(256, 140, 200, 2)  # waistband, then the fly
    g.zipper = (256, 84, 214)
    low = min(cuff_y - 90, 340 if v != 4 else 260)
    g.iron = [fit_block(o, 220, 96), fit_block(o, 160, low), fit_block(o, 280, low)]
    g.deco_centre = (256, 150)
    g.deco = [(180, 90, 152, 110), (176, 220, 50, min(120, cuff_y - 250)), (286, 220, 50, min(120, cuff_y - 250))]
    g.details = [
        ("M174,100 L338,100", "#3b2a20", 4, 0.35, None),
        ("M256,106 L256,210", "#3b2a20", 3, 0.3, None),
        ("M180,110 Q196,140 222,112", "#3b2a20", 3, 0.3, None),
        ("M332,110 Q316,140 290,112", "#3b2a20", 3, 0.3, None),
        (f"M{(out_x + in_x) // 2 + 4},240 L{(out_x + in_x) // 2},{cuff_y - 10}", "#3b2a20", 2, 0.2, "6 5"),
        (f"M{CANVAS - (out_x + in_x) // 2 - 4},240 L{CANVAS - (out_x + in_x) // 2},{cuff_y - 10}",
         "#3b2a20", 2, 0.2, "6 5"),
    ]
    g.colour = [8, 7, 1, 3, 11, 6][v]
    return g


CLASSES = {1: shirt, 2: dress, 3: skirt, 4: trousers, 5: coat}


# ---------------------------------------------------------------------------------------------------
# Dots and containment


def run_points(o, a, b):
    """Outline points from vertex a to vertex b, going forward (wrapping round)."""
    n = len(o.points)
    idx = [a]
    i = a
    while i != b:
        i = (i + 1) % n
        idx.append(i)
    return [o.points[i] for i in idx]


def cut_points(g):
    return [g.outline.at(n) if isinstance(n, str) else n for n in g.cut]


def inside(points, p):
    """Even-odd point-in-polygon test."""
    x, y = p
    result = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i - 1) % n]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            result = not result
    return result


def check_inside(g, name, label, points):
    for p in points:
        if not inside(g.outline.points, p):
            sys.exit(f"garments: {name}: {label} point {p} lies outside the silhouette")


# ---------------------------------------------------------------------------------------------------
# SVG pictures


def svg(w, h, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f"<defs>{defs}</defs>{body}</svg>\n"
    )


def crisp_fill(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" shape-rendering="crispEdges"{extra}/>'


def silhouette_mask_def(g, mid="shape"):
    d = poly_d(g.outline.points)
    return (
        f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{CANVAS}" height="{CANVAS}">'
        f'{crisp_fill(d, "#fff")}</mask>'
    )


def mask_svg(g):
    return svg(CANVAS, CANVAS, crisp_fill(poly_d(g.outline.points), "#fefaf2"))


def shading_body(g):
    d = poly_d(g.outline.points)
    parts = [
        f'<path d="{d}" fill="url(#side)"/>',
        f'<path d="{d}" fill="url(#top)"/>',
    ]
    for path, colour, opacity in g.fills:
        parts.append(f'<path d="{path}" fill="{colour}" fill-opacity="{opacity}"/>')
    for path, colour, width, opacity, dash in g.details:
        dash_attr = f' stroke-dasharray="{dash}"' if dash else ""
        parts.append(
            f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="{opacity}" '
            f'stroke-linecap="round" stroke-linejoin="round"{dash_attr}/>'
        )
    parts.append(f'<path d="{d}" fill="none" stroke="#3b2a20" stroke-width="8" stroke-opacity="0.45"/>')
    return "".join(parts)


SHADING_DEFS = (
    '<linearGradient id="side" x1="0" y1="0" x2="1" y2="0">'
    '<stop offset="0" stop-color="#ffffff" stop-opacity="0.25"/>'
    '<stop offset="0.35" stop-color="#ffffff" stop-opacity="0"/>'
    '<stop offset="0.7" stop-color="#000000" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#2a1a10" stop-opacity="0.3"/></linearGradient>'
    '<linearGradient id="top" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#ffffff" stop-opacity="0.12"/>'
    '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#2a1a10" stop-opacity="0.18"/></linearGradient>'
)


def shadow_svg(g):
    return svg(CANVAS, CANVAS, f'<g mask="url(#shape)">{shading_body(g)}</g>', SHADING_DEFS + silhouette_mask_def(g))


def chalk_stroke(points, close=False):
    d = poly_d(points, close)
    return (
        f'<path d="{d}" fill="none" stroke="#5a3a28" stroke-opacity="0.35" stroke-width="9" '
        f'stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="{d}" fill="none" stroke="#fffaf0" stroke-width="5" stroke-linecap="round" '
        f'stroke-linejoin="round"/>'
    )


def segment_svg(g, a, b):
    return svg(CANVAS, CANVAS, chalk_stroke(run_points(g.outline, a, b)))


def outline_svg(g):
    return svg(CANVAS, CANVAS, chalk_stroke(g.outline.points, True))


PIECE_REACH = 48  # how far a piece's outer dots are pushed out so its polygon covers curved edges


def outward(g, p):
    """Unit vector pointing out of the silhouette at the outline vertex p."""
    pts = g.outline.points
    i = pts.index(p)
    (x0, y0), (x1, y1) = pts[i - 1], pts[(i + 1) % len(pts)]
    nx, ny = y1 - y0, -(x1 - x0)
    length = math.hypot(nx, ny) or 1
    nx, ny = nx / length, ny / length
    if inside(pts, (p[0] + nx * 2, p[1] + ny * 2)):
        nx, ny = -nx, -ny
    return nx, ny


def piece_polygon(g, cut, index):
    """The polygon of piece `index` over its cutting dots; the dots that no other piece shares are pushed
    out of the silhouette, so that clipped to it the piece reaches the curved edges between its dots."""
    dots = g.pieces[index][0]
    shared = set()
    for k, (other, _) in enumerate(g.pieces):
        if k != index:
            shared |= set(other)
    out = []
    for n in dots[:-1]:
        x, y = cut[n - 1]
        if n not in shared:
            nx, ny = outward(g, (x, y))
            x, y = x + nx * PIECE_REACH, y + ny * PIECE_REACH
        out.append((round(x, 1), round(y, 1)))
    return out


def piece_svg(g, cut, index):
    """Stencil of a piece. The first piece is the rest of the silhouette once the others are cut out, so
    the pieces share the silhouette's pixels exactly, one piece each."""
    if index == 0:
        holes = "".join(crisp_fill(poly_d(piece_polygon(g, cut, k)), "#000") for k in range(1, len(g.pieces)))
        rest = (f'<mask id="rest" maskUnits="userSpaceOnUse" x="0" y="0" width="{CANVAS}" height="{CANVAS}">'
                f'{crisp_fill(poly_d(g.outline.points), "#fff")}{holes}</mask>')
        body = f'<rect width="{CANVAS}" height="{CANVAS}" fill="#ffffff" mask="url(#rest)"/>'
        return svg(CANVAS, CANVAS, body, rest)
    body = f'<g mask="url(#shape)">{crisp_fill(poly_d(piece_polygon(g, cut, index)), "#ffffff")}</g>'
    return svg(CANVAS, CANVAS, body, silhouette_mask_def(g))


def preview_svg(g):
    return svg(CANVAS, CANVAS, crisp_fill(poly_d(g.outline.points), "#ffffff"))


def cutlines_svg(g, cut, pieces):
    lines = []
    for dots, _ in pieces:
        pts = [cut[(n - 1) % len(cut)] for n in dots]
        d = poly_d(pts, False)
        lines.append(
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#3b2a20" stroke-width="3" stroke-dasharray="12 8" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
        )
    return svg(CANVAS, CANVAS, "".join(lines))


def icon_svg(g, size=256):
    d = poly_d(g.outline.points)
    s = size / CANVAS
    body = (
        f'<g transform="scale({s})">'
        f'<path d="{d}" fill="#3b2a20" opacity="0.18" transform="translate(6,8)"/>'
        f'<path d="{d}" fill="url(#fab)"/>'
        f'<g mask="url(#shape)">{shading_body(g)}</g>'
        f'<path d="{d}" fill="none" stroke="#5a3a28" stroke-width="6" stroke-linejoin="round"/></g>'
    )
    return svg(size, size, body, fabric_defs(g.colour, scale=1.25) + SHADING_DEFS + silhouette_mask_def(g))


# Fabric pictures


def fabric_big_svg(fid):
    return svg(CANVAS, CANVAS, f'<rect width="{CANVAS}" height="{CANVAS}" fill="url(#fab)"/>', fabric_defs(fid))


FABRIC_BOARD = (560, 360)
FABRIC_SWATCH = 112
FABRIC_SCROLL = (128, 360)


def fabric_board_svg(fid):
    w, h = FABRIC_BOARD
    body = (
        f'<rect x="5" y="9" width="{w - 8}" height="{h - 10}" rx="6" fill="#3b2a20" opacity="0.2"/>'
        f'<rect x="2" y="2" width="{w - 8}" height="{h - 10}" rx="6" fill="url(#fab)"/>'
        f'<rect x="2" y="2" width="{w - 8}" height="{h - 10}" rx="6" fill="none" stroke="#5a3a28" '
        f'stroke-opacity="0.35" stroke-width="3"/>'
    )
    return svg(w, h, body, fabric_defs(fid))


def fabric_swatch_svg(fid):
    s = FABRIC_SWATCH
    body = (
        f'<rect x="7" y="9" width="{s - 12}" height="{s - 12}" rx="12" fill="#3b2a20" opacity="0.25"/>'
        f'<rect x="4" y="4" width="{s - 12}" height="{s - 12}" rx="12" fill="url(#fab)"/>'
        f'<path d="M{s - 32},4 L{s - 10},4 L{s - 10},26 Z" fill="#ffffff" opacity="0.35"/>'
        f'<rect x="4" y="4" width="{s - 12}" height="{s - 12}" rx="12" fill="none" stroke="#fff8ec" '
        f'stroke-width="4"/>'
    )
    return svg(s, s, body, fabric_defs(fid, scale=0.6))


def fabric_scroll_svg(fid):
    w, h = FABRIC_SCROLL
    body = (
        f'<rect x="30" y="10" width="{w - 60}" height="{h - 20}" fill="url(#fab)"/>'
        f'<rect x="30" y="10" width="{w - 60}" height="{h - 20}" fill="url(#roll)"/>'
        f'<ellipse cx="{w / 2}" cy="14" rx="{w / 2 - 30}" ry="10" fill="url(#fab)"/>'
        f'<ellipse cx="{w / 2}" cy="14" rx="{w / 2 - 30}" ry="10" fill="#ffffff" opacity="0.25"/>'
        f'<ellipse cx="{w / 2}" cy="14" rx="10" ry="4" fill="#7a4e2d"/>'
        f'<rect x="{w / 2 - 6}" y="0" width="12" height="{h}" rx="5" fill="#7a4e2d" opacity="0.0"/>'
        f'<ellipse cx="{w / 2}" cy="{h - 10}" rx="{w / 2 - 30}" ry="8" fill="#3b2a20" opacity="0.25"/>'
    )
    roll = (
        '<linearGradient id="roll" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#000" stop-opacity="0.3"/>'
        '<stop offset="0.35" stop-color="#fff" stop-opacity="0.25"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="0.35"/></linearGradient>'
    )
    return svg(w, h, body, fabric_defs(fid, scale=0.5) + roll)


# ---------------------------------------------------------------------------------------------------
# ---------------------------------------------------------------------------------------------------
# Shared pictures of the garment layouts


DOT = 36
MARKER = 44
INDICATOR = (24, 256)  # scaled vertically to the zipper's length by the layout


def dot_svg():
    c = DOT / 2
    return svg(DOT, DOT, f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="#ffffff" stroke="#5a3a28" stroke-width="3"/>'
                         f'<circle cx="{c}" cy="{c}" r="5" fill="#5a3a28"/>')


def marker_svg():
    c = MARKER / 2
    return svg(MARKER, MARKER, f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="#ffffff" fill-opacity="0.45" '
                               f'stroke="#ffffff" stroke-width="3" stroke-dasharray="6 4"/>'
                               f'<circle cx="{c}" cy="{c}" r="4" fill="#ffffff"/>')


def indicator_svg():
    w, h = INDICATOR
    return svg(w, h, f'<rect x="{w / 2 - 3}" y="0" width="6" height="{h}" rx="3" fill="#ffffff" fill-opacity="0.7"/>'
                     f'<path d="M{w / 2},4 L{w / 2},{h - 4}" stroke="#5a3a28" stroke-width="2" stroke-dasharray="8 6"/>')


def stand_svg():
    return svg(CANVAS, 40, f'<rect x="40" y="10" width="{CANVAS - 80}" height="20" rx="10" fill="#7a4e2d" opacity="0.5"/>')


DOT_FILE = "imgs/garment/ui_garment_dot.png"
MARKER_FILE = "imgs/garment/ui_garment_button_marker.png"
INDICATOR_FILE = "imgs/garment/ui_garment_zipper_marker.png"


# ---------------------------------------------------------------------------------------------------
# Garment layouts (docs/layout-format.md): every panel is anchored at its centre with the canvas as its
# size, so its children are in canvas pixels (origin bottom-left, y up).


def to_layout(p):
    return [int(round(p[0])), int(round(CANVAS - p[1]))]


def canvas_panel(name, children, kind="Panel"):
    return {"kind": kind, "name": name, "position": [480, 320], "anchor": [0.5, 0.5], "size": [CANVAS, CANVAS],
            "children": children}


def dot_node(name, p):
    return {"kind": "ImageView", "name": name, "position": to_layout(p), "texture": DOT_FILE}


def garment_layout(g, cid, buttons):
    chalk = [dot_node(f"Img_Panel_Line_Dot{k + 1}", g.outline.at(n)) for k, n in enumerate(g.chalk)]
    tailor = [dot_node(f"Panel_Tailor_Dot{k + 1}", p) for k, p in enumerate(cut_points(g))]
    w, h = IRON
    iron = [{"kind": "Panel", "name": f"Panel_IronBlock{k + 1}", "position": [x, CANVAS - y - h],
             "anchor": [0, 0], "size": [w, h]} for k, (x, y) in enumerate(g.iron)]
    deco = [{"kind": "Panel", "name": f"Panel_DecoBlock{k + 1}", "position": [x, CANVAS - y - dh], "anchor": [0, 0],
             "size": [dw, dh], "backgroundColor": [255, 255, 255], "backgroundOpacity": 0}
            for k, (x, y, dw, dh) in enumerate(g.deco)]
    children = [canvas_panel("Panel_Line", chalk), canvas_panel("Panel_Tailor", tailor),
                canvas_panel("Panel_Iron", iron)]
    if buttons:
        markers = [{"kind": "ImageView", "name": f"Img_Button{k + 1}", "position": to_layout(p),
                    "texture": MARKER_FILE} for k, p in enumerate(button_points(g, buttons))]
        children.append(canvas_panel("Panel_Fastener", markers))
    else:
        x, top, bottom = g.zipper
        children.append(canvas_panel("Panel_Zipper", [{
            "kind": "ImageView", "name": "Img_Tailor_Indicator", "tag": 0, "position": [x, CANVAS - bottom],
            "anchor": [0.5, 0], "scale": [1, round((bottom - top) / INDICATOR[1], 4)], "texture": INDICATOR_FILE}]))
    children.append(canvas_panel("Img_Preview", [{"kind": "Widget", "name": "Img_Decoration_Center",
                                                  "position": to_layout(g.deco_centre), "size": [10, 10],
                                                  "anchor": [0.5, 0.5]}], kind="Widget"))
    children.append(canvas_panel("Panel_Decoration", deco))
    children.append(canvas_panel("Panel_Decoration_Stand", []))
    return {"root": {"kind": "Panel", "name": f"Garment_{cid}", "size": [960, 640], "children": children}}


def button_points(g, count):
    return g.buttons[:count]


def check_button_gaps(name, points):
    for k, (x, y) in enumerate(points):
        for u, v in points[k + 1:]:
            if abs(u - x) < BUTTON_GAP and abs(v - y) < BUTTON_GAP:
                sys.exit(f"garments: {name}: buttons at {(x, y)} and {(u, v)} stand closer than {BUTTON_GAP} px")


# ---------------------------------------------------------------------------------------------------
# The bundle. Names follow the tables (config/Cloth.json, Chips.json, Material.json): garment g of class
# (g - 1) / 6 + 1, variant (g - 1) mod 6.

GARMENTS = 30
FABRIC_COUNT = 12
BUTTON_MARKERS = 4
BUTTON_CLASSES = (1, 4, 5)  # shirts, trousers and coats take buttons; dresses and skirts a zipper
DECORATION_BLOCKS = {1: 2, 2: 2, 3: 1, 4: 3, 5: 1}


def garment_files(cid):
    cls, variant = (cid - 1) // 6 + 1, (cid - 1) % 6
    g = CLASSES[cls](variant)
    name = f"garment {cid} ({g.kind} {variant})"
    buttons = BUTTON_MARKERS if cls in BUTTON_CLASSES else 0
    g.deco = g.deco[: DECORATION_BLOCKS[cls]]
    check_inside(g, name, "button", button_points(g, buttons))
    check_button_gaps(name, button_points(g, buttons))
    x, top, bottom = g.zipper
    check_inside(g, name, "zipper", [(x, top), (x, bottom)])
    w, h = IRON
    for x, y in g.iron:
        check_inside(g, name, "iron block", [(x, y), (x + w, y), (x, y + h), (x + w, y + h)])
    for x, y, dw, dh in g.deco:
        check_inside(g, name, "decoration block", [(x, y), (x + dw, y), (x, y + dh), (x + dw, y + dh)])
    check_inside(g, name, "decoration centre", [g.deco_centre])

    d = f"imgs/line/c{cid}/"
    chalk = [g.outline.names[n] for n in g.chalk]
    cut = cut_points(g)
    files = {
        f"imgs/cloth/icon/cloth_icon_{cid}.png": icon_svg(g),
        f"imgs/cloth/mask/cloth_mask_{cid}.png": mask_svg(g),
        f"imgs/cloth/shadow/cloth_shadow_{cid}.png": shadow_svg(g),
        d + "line_all.png": outline_svg(g),
        d + "chip_preview.png": preview_svg(g),
        d + "chip_line.png": cutlines_svg(g, cut, g.pieces),
    }
    for k in range(len(g.pieces)):
        files[f"{d}chip_piece_{k + 1}.png"] = piece_svg(g, cut, k)
    for n in range(len(chalk)):
        files[f"{d}line_{n + 1}.png"] = segment_svg(g, chalk[n], chalk[(n + 1) % len(chalk)])
    layout = garment_layout(g, cid, buttons)
    return files, layout


def build(out_dir):
    files = {DOT_FILE: dot_svg(), MARKER_FILE: marker_svg(), INDICATOR_FILE: indicator_svg()}
    layouts = {}
    for cid in range(1, GARMENTS + 1):
        pictures, layout = garment_files(cid)
        files.update(pictures)
        layouts[f"ui/garment/UI_Garment_{cid}.json"] = layout
    for m in range(1, FABRIC_COUNT + 1):
        files[f"imgs/material/big/material_big_{m}.png"] = fabric_big_svg(m)
        files[f"imgs/material/board/material_board_{m}.png"] = fabric_board_svg(m)
        files[f"imgs/material/scroll/material_scroll_{m}.png"] = fabric_scroll_svg(m)
        files[f"imgs/material/swatch/material_swatch_{m}.png"] = fabric_swatch_svg(m)
    for name, text in files.items():
        write(os.path.join(out_dir, "art", name[:-4] + ".svg"), text)
    for name, layout in layouts.items():
        write(os.path.join(out_dir, name), json.dumps(layout, indent=1) + "\n")
    return len(files), len(layouts)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: garments.gen.py OUTDIR")
    pictures, layouts = build(sys.argv[1])
    print(f"garments: {pictures} pictures, {layouts} layouts")


if __name__ == "__main__":
    main()
