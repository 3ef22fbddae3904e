"""Shared drawing helpers of the picture generators: one palette, one outline colour, one font.

Every picture is a flat shape drawing with a soft drop shadow and a dark-brown outline, in a warm palette.
"""

import math
import os
from xml.sax.saxutils import escape

FONT = "DejaVu Sans"
INK = "#5a3a28"  # outlines and text
CREAM = "#fff3e0"
PAPER = "#fdf7ec"
PEACH = "#f6b48f"
CORAL = "#e8735a"
TERRA = "#c8553d"
MUSTARD = "#f2b134"
GOLD = "#f6c945"
OLIVE = "#8a9a5b"
LEAF = "#7fae5a"
TEAL = "#3f9a8c"
NAVY = "#2f4a6d"
PLUM = "#8e5572"
ROSE = "#e29595"
PINK = "#f4b6c2"
BROWN = "#7a4e2d"
WOOD = "#c98b55"
SKY = "#9fd3e6"
LILAC = "#b9a3d6"
WHITE = "#ffffff"
SKIN = "#f7d2b5"
GREY = "#b8aca0"


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="0 0 {w:g} {h:g}">'
            f"{d}{body}</svg>\n")


def text(x, y, s, size=24, fill=INK, anchor="middle", weight="bold", stroke=None, stroke_width=0, extra="", font=FONT):
    st = f' stroke="{stroke}" stroke-width="{stroke_width}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    return (f'<text x="{x:g}" y="{y:g}" font-family="{font}" font-size="{size:g}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}"{st}{extra}>{escape(s)}</text>')


def shadowed(shape, dx=0, dy=4, opacity=0.22):
    """A shape drawn twice: a dark offset copy below, then itself."""
    return (f'<g transform="translate({dx:g},{dy:g})" opacity="{opacity:g}" fill="{INK}" stroke="none">'
            f'{strip_fill(shape)}</g>{shape}')


def strip_fill(shape):
    # the shadow copy is flat: drop colours but keep geometry
    import re
    shape = re.sub(r' fill="[^"]*"', "", shape)
    shape = re.sub(r' stroke="[^"]*"', "", shape)
    return shape


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=3, extra=""):
    if isinstance(sw, str):  # extra attributes given in place of the width
        sw, extra = 3, sw
    s = f' stroke="{stroke}" stroke-width="{sw:g}"' if stroke else ""
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=3, extra=""):
    if isinstance(sw, str):  # extra attributes given in place of the width
        sw, extra = 3, sw
    s = f' stroke="{stroke}" stroke-width="{sw:g}"' if stroke else ""
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=3, extra=""):
    if isinstance(sw, str):  # extra attributes given in place of the width
        sw, extra = 3, sw
    s = f' stroke="{stroke}" stroke-width="{sw:g}"' if stroke else ""
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"{s}{extra}/>'


def path(d, fill, stroke=INK, sw=3, extra=""):
    if isinstance(sw, str):  # extra attributes given in place of the width
        sw, extra = 3, sw
    s = f' stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=3, extra=""):
    return (f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{stroke}" stroke-width="{sw:g}" '
            f'stroke-linecap="round"{extra}/>')


def star_points(cx, cy, r, inner=0.45, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r, fill=GOLD, stroke=INK, sw=3, inner=0.45, n=5):
    s = f' stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{star_points(cx, cy, r, inner, n)}" fill="{fill}"{s}/>'


def heart_d(cx, cy, s):
    return (f"M{cx:g},{cy + s * 0.9:g} C{cx - s * 1.5:g},{cy - s * 0.1:g} {cx - s * 0.8:g},{cy - s * 1.1:g} "
            f"{cx:g},{cy - s * 0.4:g} C{cx + s * 0.8:g},{cy - s * 1.1:g} {cx + s * 1.5:g},{cy - s * 0.1:g} "
            f"{cx:g},{cy + s * 0.9:g}Z")


def heart(cx, cy, s, fill=CORAL, stroke=INK, sw=3):
    return path(heart_d(cx, cy, s), fill, stroke, sw)


def flower(cx, cy, r, petal=PINK, centre=GOLD, n=5, stroke=INK, sw=2.5):
    out = []
    for i in range(n):
        a = math.radians(-90 + i * 360 / n)
        out.append(circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.45, petal, stroke, sw))
    out.append(circle(cx, cy, r * 0.33, centre, stroke, sw))
    return "".join(out)


def coin(cx, cy, r, label="", fill=GOLD):
    body = circle(cx, cy, r, fill, INK, max(2, r * 0.1)) + circle(cx, cy, r * 0.72, "none", "#d99a1e", max(1.5, r * 0.08))
    if label:
        body += text(cx, cy + r * 0.32, label, r * 0.9, "#a8680f")
    return body


def gloss(x, y, w, h, rx, opacity=0.35):
    """A soft highlight band across the top of a rounded shape."""
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{rx:g}" fill="#ffffff" opacity="{opacity:g}"/>'


def button(w, h, label, fill=CORAL, size=None, text_fill=WHITE, rx=None, pressed=False, disabled=False):
    """A labelled, rounded button picture standing on a darker lip; pressed, it sinks onto the lip and darkens."""
    rx = h / 2.6 if rx is None else rx
    lip = 8
    if disabled:
        fill = GREY
    push = pressed_push(lip, pressed)
    face = pressed_face(fill) if pressed else fill
    body = rect(3, lip + 3, w - 6, h - lip - 6, darker(fill), rx, INK, 3)
    body += rect(3, push + 3, w - 6, h - lip - 6, face, rx, INK, 3)
    body += gloss(12, push + 8, w - 24, (h - lip) * 0.28, rx / 2, 0.2 if pressed else 0.35)
    if label:
        size = size or min(h * 0.42, (w - 20) / max(1, len(label)) * 1.7)
        body += text(w / 2, push + (h - lip) / 2 + size * 0.36, label, size, text_fill, stroke=darker(face, 0.55),
                     stroke_width=max(2, size * 0.12))
    return svg(w, h, body)


def pressed_push(lip, pressed):
    """How far a button's face sinks when pressed: 40 % of its lip, so a thinner lip still shows below it."""
    return round(lip * 0.4) if pressed else 0


def pressed_face(fill):
    return darker(fill, 0.84)


def round_button(d, icon, fill=TEAL, pressed=False, disabled=False):
    """A round icon button; `icon` is drawn in a 100 x 100 box centred on the button."""
    if disabled:
        fill = GREY
    lip = d * 0.08
    y0 = pressed_push(lip, pressed)
    face = pressed_face(fill) if pressed else fill
    r = (d - lip) / 2 - 3
    body = circle(d / 2, r + 3 + lip, r, darker(fill), INK, 3)
    body += circle(d / 2, r + 3 + y0, r, face, INK, 3)
    body += ellipse(d / 2, r * 0.55 + y0, r * 0.6, r * 0.25, "#ffffff", None,
                    extra=f' opacity="{0.18 if pressed else 0.3}"')
    s = (r * 1.3) / 100
    body += f'<g transform="translate({d / 2 - 50 * s:g},{r + 3 + y0 - 50 * s:g}) scale({s:g})">{icon}</g>'
    return svg(d, d, body)


def darker(colour, k=0.78):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighter(colour, k=0.4):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))


# The shop's name as lettering: DejaVu Serif bold (advances in 1/2048 em), every letter tilted and lifted a
# little in its own colour, outlined and haloed; the dot of the i is a sewing button; a stitched rule below.
WORDMARK = [("Q", 1784, CORAL), ("u", 1489, MUSTARD), ("\u0131", 778, TEAL), ("l", 778, CORAL), ("l", 778, LILAC),
            ("m", 2167, MUSTARD), ("e", 1303, TEAL), ("r", 1079, CORAL), ("e", 1303, LILAC)]
WORDMARK_FONT = "DejaVu Serif"
WORDMARK_LIFT = [0, -5, 3, -4, 2, -3, 4, -4, 1]
WORDMARK_TILT = [-6, 4, -3, 5, -4, 3, -5, 4, -2]


def wordmark(w, h):
    """The logo drawn in a 440 x 160 box scaled to fit w x h and centred; no board behind it."""
    size, baseline = 70, 100
    x = (440 - sum(adv for _, adv, _ in WORDMARK) * size / 2048) / 2
    shadow, halo, ink, dot = [], [], [], ""
    for (letter, adv, colour), lift, tilt in zip(WORDMARK, WORDMARK_LIFT, WORDMARK_TILT):
        width = adv * size / 2048
        cx, y = x + width / 2, baseline + lift
        turn = f' transform="rotate({tilt} {cx:.1f} {y - size * 0.3:.1f})"'
        glyph = dict(size=size, anchor="middle", extra=turn, font=WORDMARK_FONT)
        shadow.append(text(cx + 3, y + 5, letter, fill=INK, stroke=INK, stroke_width=14, **glyph))
        halo.append(text(cx, y, letter, fill=WHITE, stroke=WHITE, stroke_width=14, **glyph))
        ink.append(text(cx, y, letter, fill=colour, stroke=INK, stroke_width=6, **glyph))
        if letter == "\u0131":
            dot = sewing_button(cx + 2, y - size * 0.74, 9.5)
        x += width
    body = f'<g opacity="0.3">{"".join(shadow)}</g>' + "".join(halo) + "".join(ink) + dot
    body += name_ribbon("TAILOR SHOP")
    s = min(w / 440, h / 160)
    return f'<g transform="translate({(w - 440 * s) / 2:g},{(h - 160 * s) / 2:g}) scale({s:g})">{body}</g>'


def sewing_button(cx, cy, r, fill=GOLD):
    return (circle(cx, cy, r, fill, INK, 2.5) + circle(cx - r * 0.32, cy, r * 0.16, INK, None) +
            circle(cx + r * 0.32, cy, r * 0.16, INK, None))


def name_ribbon(caption):
    """A stitched ribbon across the bottom of the wordmark's box, its folded tails behind it."""
    tails = (path("M104,128 L66,128 L78,140 L66,152 L104,152Z", darker(CORAL)) +
             path("M336,128 L374,128 L362,140 L374,152 L336,152Z", darker(CORAL)))
    band = rect(94, 122, 252, 26, CORAL, 3)
    stitches = "".join(line(100, y, 340, y, CREAM, 1.5, ' stroke-dasharray="5 4"') for y in (126.5, 143.5))
    return tails + band + stitches + text(220, 141, caption, 16, WHITE, stroke=INK, stroke_width=4,
                                           extra=' letter-spacing="3"')


def handbag(fill=TEAL):
    """A handbag in a 100 x 100 box: a flap with a clasp over a body wider at the bottom, a thin strap on rings."""
    d = "M30,44 C30,12 70,12 70,44"
    strap = path(d, "none", INK, 6) + path(d, "none", darker(fill, 0.7), 2.5)
    rings = circle(30, 44, 4, GOLD, INK, 2) + circle(70, 44, 4, GOLD, INK, 2)
    body = path("M24,44 L76,44 L90,82 Q91,88 84,88 L16,88 Q9,88 10,82Z", fill)
    flap = path("M24,44 L76,44 L72,58 Q50,70 28,58Z", darker(fill, 0.85))
    stitches = path("M30,50 L70,50", "none", lighter(fill, 0.6), 2, ' stroke-dasharray="5 4"')
    clasp = rect(44, 60, 12, 9, GOLD, 2, INK, 2)
    return strap + body + flap + stitches + rings + clasp


def panel(w, h, fill=PAPER, border=WOOD, rx=28, title=None):
    """A board or dialog background."""
    body = rect(6, 12, w - 12, h - 18, INK, rx, None, extra=' opacity="0.22"')
    body += rect(4, 4, w - 8, h - 14, border, rx, INK, 4)
    body += rect(16, 16, w - 32, h - 38, fill, rx * 0.7, INK, 2.5)
    if title:
        body += text(w / 2, 60, title, 36)
    return svg(w, h, body)


def write(out_dir, kind, name, text_):
    """Writes `name` ("imgs/x.png" or "sheet/path/frame.png") as an SVG source under OUTDIR/<kind>/."""
    stem = name[:-4] if name.endswith(".png") else name
    path_ = os.path.join(out_dir, kind, stem + ".svg")
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8") as f:
        f.write(text_)
