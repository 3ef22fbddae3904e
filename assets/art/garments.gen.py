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
IRON = (72, 64)  # size of an iron block (the wrinkle masks are a little larger)


class Garment:
    def __init__(self, kind):
        self.kind = kind
        self.outline = None  # Outline
        self.chalk = []  # six chalk dots (names of key vertices, in outline order)
        self.cut = []  # cutting dots: names of key vertices or (x, y) points
        self.pieces = []  # (1-based cutting dots in cutting order, move direction)
        self.button_line = ((256, 150), (256, 400))
        self.zipper = (256, 120, 400)  # x, top y, bottom y (canvas, y down)
        self.iron = []  # top-left corners of the iron blocks, canvas y down
        self.deco_centre = (256, 220)
        self.deco = []  # decoration rectangles (x, y, w, h)
        self.details = []  # shading strokes: (path d, stroke colour, width, opacity, dash)
        self.colour = 1  # fabric of the icon


def shirt(v):
    g = Garment("shirt")
    long_sleeve = v in (2, 4)
    three_q = v == 3
    if long_sleeve:
        s_out, s_in = (86, 380), (126, 390)
    elif three_q:
        s_out, s_in = (92, 300), (130, 312)
    else:
        s_out, s_in = (98, 206), (134, 236)
    hem_y = 446 if v != 5 else 436
    o = Outline().start("neckL", (212, 86))
    o.line("shoulderL", (148, 108)).line("sleeveOutL", s_out).line("sleeveInL", s_in)
    o.line("armpitL", (170, 206)).line("hemL", (172, hem_y))
    if v == 5:
        o.curve("hemC", (214, 470), (256, 470), 5).curve("hemR", (298, 470), (340, hem_y), 5)
    else:
        o.curve("hemC", (214, hem_y + 3), (256, hem_y + 3), 3).curve("hemR", (298, hem_y + 3), (340, hem_y), 3)
    o.line("armpitR", mirror((170, 206))).line("sleeveInR", mirror(s_in)).line("sleeveOutR", mirror(s_out))
    o.line("shoulderR", mirror((148, 108))).line("neckR", mirror((212, 86)))
    if v == 1:
        o.line("neckC", (256, 160))
    else:
        o.curve("neckC", (290, 128), (256, 128), 5)
        o.points.extend(quad((256, 128), (222, 128), (212, 86), 5)[:-1])
    g.outline = o
    g.chalk = ["neckL", "sleeveOutL", "hemL", "hemR", "sleeveOutR", "neckR"]
    g.cut = ["neckL", "shoulderL", "sleeveOutL", "sleeveInL", "armpitL", "hemL", "hemR", "armpitR",
             "sleeveInR", "sleeveOutR", "shoulderR", "neckR", "neckC"]
    g.pieces = SHIRT_PIECES
    g.button_line = ((256, 190 if v != 1 else 210), (256, 400))
    g.zipper = (256, 150 if v != 1 else 176, 430)
    g.iron = [(186, 180), (226, 300), (186, 340)]
    g.deco_centre = (256, 290)
    g.deco = [(186, 180, 140, 200), (180, 390, 150, 40)]
    g.details = [
        (poly_d([(150, 112), (172, 206)], False), "#3b2a20", 3, 0.25, "6 5"),
        (poly_d([mirror((150, 112)), mirror((172, 206))], False), "#3b2a20", 3, 0.25, "6 5"),
        (poly_d([(176, hem_y - 14), (336, hem_y - 14)], False), "#3b2a20", 2, 0.3, "6 5"),
    ]
    if v == 2:  # collar and button placket
        g.details.append(("M212,90 L236,140 L256,132 L276,140 L300,90", "#ffffff", 5, 0.55, None))
        g.details.append(("M256,140 L256,440", "#3b2a20", 2, 0.3, None))
    if v == 4:
        g.details.append(("M200,300 L236,300 L236,336 L200,336 Z", "#3b2a20", 3, 0.3, "5 4"))
    if long_sleeve:
        g.details.append((poly_d([(92, 350), (130, 360)], False), "#3b2a20", 4, 0.3, None))
        g.details.append((poly_d([mirror((92, 350)), mirror((130, 360))], False), "#3b2a20", 4, 0.3, None))
    g.colour = [2, 4, 1, 8, 6, 10][v]
    return g


def coat(v):
    g = Garment("coat")
    hem_y = [478, 440, 478, 460, 478, 420][v]
    hem_x = [150, 160, 140, 156, 146, 164][v]
    o = Outline().start("neckL", (214, 66))
    o.line("shoulderL", (144, 90)).line("cuffOutL", (78, 388)).line("cuffInL", (120, 398))
    o.line("armpitL", (166, 198)).line("hemL", (hem_x, hem_y)).line("hemC", (256, hem_y))
    o.line("hemR", mirror((hem_x, hem_y)))
    o.line("armpitR", mirror((166, 198))).line("cuffInR", mirror((120, 398))).line("cuffOutR", mirror((78, 388)))
    o.line("shoulderR", mirror((144, 90))).line("neckR", mirror((214, 66)))
    if v == 5:  # hooded
        o.curve("neckC", (320, 10), (256, 12), 6)
        o.points.extend(quad((256, 12), (192, 10), (214, 66), 6)[:-1])
    else:
        o.curve("neckC", (290, 112), (256, 112), 5)
        o.points.extend(quad((256, 112), (222, 112), (214, 66), 5)[:-1])
    g.outline = o
    g.chalk = ["neckL", "cuffOutL", "hemL", "hemR", "cuffOutR", "neckR"]
    g.cut = ["neckL", "shoulderL", "cuffOutL", "cuffInL", "armpitL", "hemL", "hemR", "armpitR", "cuffInR",
             "cuffOutR", "shoulderR", "neckR", "neckC"]
    g.pieces = SHIRT_PIECES
    g.button_line = ((272, 170), (272, hem_y - 60))
    g.zipper = (256, 122, hem_y - 12)
    g.iron = [(176, 130), (236, 250), (180, hem_y - 110)]
    g.deco_centre = (256, 300)
    g.deco = [(180, 140, 152, hem_y - 180)]
    g.details = [
        ("M214,70 L236,170 L256,118", "#ffffff", 5, 0.4, None),
        ("M298,70 L276,170 L256,118", "#ffffff", 5, 0.4, None),
        (f"M256,118 L256,{hem_y}", "#3b2a20", 3, 0.3, None),
        ("M186,330 L226,330", "#3b2a20", 4, 0.35, None),
        ("M286,330 L326,330", "#3b2a20", 4, 0.35, None),
        ("M148,96 L168,198", "#3b2a20", 3, 0.25, "6 5"),
        ("M364,96 L344,198", "#3b2a20", 3, 0.25, "6 5"),
        ("M86,360 L124,370", "#3b2a20", 5, 0.3, None),
        ("M426,360 L388,370", "#3b2a20", 5, 0.3, None),
    ]
    if v == 5:
        g.details.append(("M214,66 Q256,40 298,66", "#3b2a20", 4, 0.35, None))
    if v in (2, 4):  # belted
        g.details.append(("M170,262 L342,262", "#3b2a20", 14, 0.35, None))
    g.colour = [7, 11, 3, 4, 9, 6][v]
    return g


def dress(v):
    g = Garment("dress")
    flare = [80, 64, 104, 90, 50, 116][v]
    hem_y = [462, 440, 474, 454, 470, 430][v]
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
    g.button_line = ((256, 170), (256, 236))
    g.zipper = (256, 160, 330)
    g.iron = [(216, 156), (216, 270), (216, 370)]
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
    hem_y = [410, 360, 450, 420, 470, 400][v]
    half = [150, 110, 176, 160, 130, 190][v]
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
    g.button_line = ((300, 140), (300, hem_y - 40))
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
    if v == 3:  # tiered
        g.details.append((f"M150,{(180 + hem_y) // 2} Q256,{(200 + hem_y) // 2} 362,{(180 + hem_y) // 2}",
                          "#3b2a20", 4, 0.3, None))
    g.colour = [7, 4, 11, 5, 3, 12][v]
    return g


def trousers(v):
    g = Garment("trousers")
    cuff_y = [466, 300, 470, 420, 466, 470][v]
    out_x = [150, 146, 128, 154, 160, 112][v]
    in_x = [236, 238, 228, 236, 238, 226][v]
    o = Outline().start("waistL", (172, 58))
    o.line("hipL", (156, 160)).line("cuffOutL", (out_x, cuff_y)).line("cuffInL", (in_x, cuff_y))
    o.line("crotch", (256, 236)).line("cuffInR", mirror((in_x, cuff_y))).line("cuffOutR", mirror((out_x, cuff_y)))
    o.line("hipR", mirror((156, 160))).line("waistR", mirror((172, 58))).line("waistC", (256, 58))
    g.outline = o
    g.chalk = ["waistL", "cuffOutL", "cuffInL", "cuffInR", "cuffOutR", "waistR"]
    g.cut = ["waistL", "hipL", "cuffOutL", "cuffInL", "crotch", "cuffInR", "cuffOutR", "hipR", "waistR", "waistC"]
    g.pieces = [([1, 2, 3, 4, 5, 10, 1], 3), ([10, 5, 6, 7, 8, 9, 10], 1)]
    g.button_line = ((256, 74), (256, 200))
    g.zipper = (256, 84, 214)
    low = min(cuff_y - 90, 340)
    g.iron = [(220, 96), (160, low), (280, low)]
    g.deco_centre = (256, 150)
    g.deco = [(180, 90, 152, 110), (176, 220, 50, min(120, cuff_y - 250)), (286, 220, 50, min(120, cuff_y - 250))]
    g.details = [
        ("M174,86 L338,86", "#3b2a20", 4, 0.35, None),
        ("M256,92 L256,210", "#3b2a20", 3, 0.3, None),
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
    (x0, y0), (x1, y1) = g.button_line
    return [(x0 + (k + 0.5) / count * (x1 - x0), y0 + (k + 0.5) / count * (y1 - y0)) for k in range(count)]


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
