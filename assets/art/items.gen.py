#!/usr/bin/env python3
"""Draws the pictures named by the item tables: buttons (config/Fastener.json), stickers
(config/Decoration.json) and the shop assistant's outfit items (config/Avatar.json).

Run by the asset build as `python3 items.gen.py OUTDIR`; writes OUTDIR/art/<picture>.svg for every
picture a row names.

Outfit pictures share one canvas, AVATAR_W x AVATAR_H, whose centre is the assistant's origin: a layer
image centred on the armature's origin lines up with her head (see README.md).
"""

import json
import math
import os
import sys

from artlib import (BROWN, CORAL, CREAM, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, OLIVE, PAPER, PEACH, PINK,
                    PLUM, ROSE, SKIN, SKY, TEAL, TERRA, WHITE, WOOD, circle, darker, ellipse, flower, handbag, heart,
                    lighter, line, path, rect, star, svg, text, write)


def table(name):
    with open(os.path.join("..", "config", name), encoding="utf-8") as f:
        return json.load(f)


def point(text_):
    x, y = text_.strip("{}").split(",")
    return float(x), float(y)


# ---------------------------------------------------------------------------------------------------
# Buttons (fasteners): AniIcon 160 x 160 with the holes where the row says (origin bottom-left).

BUTTON_STYLES = {
    1: ("round", CORAL), 2: ("flower", MUSTARD), 3: ("heart", PINK),
    4: ("round", NAVY), 5: ("square", TEAL), 6: ("wood", WOOD),
}


def button_body(shape, fill, size=160):
    c = size / 2
    if shape == "flower":
        out = "".join(circle(c + 40 * math.cos(math.radians(a)), c + 40 * math.sin(math.radians(a)), 34, fill, INK, 4)
                      for a in range(0, 360, 60))
        return out + circle(c, c, 52, fill, None)
    if shape == "heart":
        return heart(c, c + 4, 66, fill, INK, 4)
    if shape == "square":
        return rect(16, 16, size - 32, size - 32, fill, 30, INK, 4)
    body = circle(c, c, 70, fill, INK, 4)
    if shape == "wood":
        body += "".join(path(f"M{c - 50 + k * 25},{c - 40} q10,40 0,80", "none", darker(fill), 3) for k in range(5))
    return body


def button_svg(row):
    shape, fill = BUTTON_STYLES.get(row["ID"], ("round", CORAL))
    size = 160
    holes = [point(row[f"Hole{k}"]) for k in range(1, 5)]
    holes = holes[:2] if row.get("HoleCount", 0) == 0 else holes
    body = f'<g opacity="0.25" transform="translate(3,5)">{button_body(shape, INK)}</g>'
    body += button_body(shape, fill)
    body += circle(80, 80, 46, "none", darker(fill), 4)
    body += ellipse(58, 48, 22, 10, WHITE, None, extra=' opacity="0.4" transform="rotate(-25 58 48)"')
    for x, y in holes:
        body += circle(x, size - y, 9, darker(fill, 0.45), None)
    return svg(size, size, body)


def button_tool_svg(row):
    shape, fill = BUTTON_STYLES.get(row["ID"], ("round", CORAL))
    body = rect(4, 6, 112, 112, PAPER, 22, INK, 3)
    body += f'<g transform="translate(16,18) scale(0.55)">{button_body(shape, fill)}</g>'
    holes = [point(row[f"Hole{k}"]) for k in range(1, 5)]
    holes = holes[:2] if row.get("HoleCount", 0) == 0 else holes
    for x, y in holes:
        body += circle(16 + x * 0.55, 18 + (160 - y) * 0.55, 5, darker(fill, 0.45), None)
    return svg(120, 124, body)


# ---------------------------------------------------------------------------------------------------
# Stickers: four classes of six. AniIcon 96 x 96 (its size is the sticker's base size), UIIcon 110 x 110.


def sticker_art(cls, index):
    """A sticker drawn in a 100 x 100 box."""
    k = index % 6
    if cls == 0:
        return flower_sticker(k)
    if cls == 1:  # shapes
        if k == 0:
            return heart(50, 52, 38, CORAL)
        if k == 1:
            return star(50, 52, 44, GOLD)
        if k == 2:
            return path("M50,8 L88,50 L50,92 L12,50Z", TEAL) + path("M50,22 L74,50 L50,78 L26,50Z", lighter(TEAL))
        if k == 3:  # crescent moon with a small star
            return (path("M58,10 A40,40 0 1,0 86,70 A32,32 0 1,1 58,10Z", LILAC) +
                    star(72, 30, 12, GOLD, INK, 2.5))
        if k == 4:  # rainbow over two clouds
            bands = "".join(path(f"M{50 - r},70 A{r},{r} 0 0,1 {50 + r},70Z", colour)
                            for r, colour in ((42, CORAL), (34, MUSTARD), (26, LEAF), (18, SKY)))
            return bands + rainbow_cloud(25, 70) + rainbow_cloud(75, 70)
        return (circle(50, 50, 40, MUSTARD) + circle(50, 50, 26, CORAL) + circle(50, 50, 12, WHITE))
    if cls == 2:  # animals
        if k == 0:  # cat face
            return (path("M20,40 L26,10 L44,30Z", MUSTARD) + path("M80,40 L74,10 L56,30Z", MUSTARD) +
                    circle(50, 55, 36, MUSTARD) + circle(38, 50, 4, INK, None) + circle(62, 50, 4, INK, None) +
                    path("M46,62 L54,62 L50,67Z", CORAL, INK, 2) + line(22, 62, 36, 64, INK, 2) + line(78, 62, 64, 64, INK, 2))
        if k == 1:  # bunny
            return (ellipse(36, 28, 9, 24, WHITE) + ellipse(64, 28, 9, 24, WHITE) + ellipse(36, 30, 4, 15, PINK, None) +
                    ellipse(64, 30, 4, 15, PINK, None) + circle(50, 62, 30, WHITE) + circle(40, 58, 3.5, INK, None) +
                    circle(60, 58, 3.5, INK, None) + circle(50, 68, 4, PINK, INK, 2))
        if k == 2:  # bear
            return (circle(26, 30, 13, WOOD) + circle(74, 30, 13, WOOD) + circle(50, 56, 34, WOOD) +
                    ellipse(50, 68, 14, 10, CREAM) + circle(50, 64, 4, INK, None) + circle(38, 50, 4, INK, None) +
                    circle(62, 50, 4, INK, None))
        if k == 3:  # fish
            return (path("M14,50 C30,20 66,20 78,50 C66,80 30,80 14,50Z", SKY) + path("M78,50 L96,32 L96,68Z", TEAL) +
                    circle(32, 46, 4, INK, None) + path("M46,36 q8,14 0,28", "none", TEAL, 3))
        if k == 4:  # bird
            return (circle(48, 54, 30, CORAL) + path("M74,50 L92,56 L74,62Z", GOLD) + circle(58, 46, 4, INK, None) +
                    path("M30,56 q14,-20 26,6", "none", darker(CORAL), 3) + line(42, 84, 40, 94, INK, 3) +
                    line(54, 84, 56, 94, INK, 3))
        return (ellipse(50, 58, 34, 28, GOLD) + circle(50, 34, 18, GOLD) + path("M66,34 L82,38 L66,42Z", CORAL) +
                circle(54, 30, 3.5, INK, None))  # duck
    # patches
    if k == 0:  # bow
        return (path("M50,50 L14,28 L14,72Z", CORAL) + path("M50,50 L86,28 L86,72Z", CORAL) + circle(50, 50, 11, TERRA))
    if k == 1:  # cherries
        return (path("M36,64 Q44,24 66,12 M62,62 Q60,30 66,12", "none", OLIVE, 3.5) + circle(34, 70, 16, TERRA) +
                circle(64, 68, 16, TERRA) + path("M66,12 q12,-4 18,8 q-12,4 -18,-8z", LEAF, INK, 2))
        return ""
    if k == 2:  # strawberry
        return (path("M50,90 C20,70 18,40 30,30 Q50,22 70,30 C82,40 80,70 50,90Z", CORAL) +
                path("M32,30 L42,20 L50,28 L58,20 L68,30 Q50,36 32,30Z", LEAF, INK, 2.5) +
                "".join(circle(x, y, 2.2, GOLD, None) for x, y in ((40, 46), (56, 44), (48, 60), (38, 66), (60, 64), (50, 76))))
    if k == 3:  # lemon
        return (ellipse(50, 52, 38, 28, GOLD) + ellipse(50, 52, 28, 19, lighter(GOLD, 0.5), None) +
                "".join(line(50, 52, 50 + 26 * math.cos(math.radians(a)), 52 + 17 * math.sin(math.radians(a)), MUSTARD, 2)
                        for a in range(0, 360, 45)))
    if k == 4:  # anchor
        return (circle(50, 50, 42, NAVY) + circle(50, 28, 7, "none", WHITE, 4) + line(50, 35, 50, 76, WHITE, 5) +
                path("M28,58 Q32,78 50,78 Q68,78 72,58", "none", WHITE, 5) + line(38, 44, 62, 44, WHITE, 5))
    return (rect(12, 24, 76, 52, SKY, 12) + path("M12,30 L50,56 L88,30", "none", INK, 3) +  # letter
            heart(50, 62, 9, CORAL, INK, 2))


def flower_sticker(k):
    """Six flowers of six shapes, in a 100 x 100 box."""
    leaf = path("M50,82 q-26,-2 -30,-22 q24,0 30,22z", LEAF, INK, 2.5)
    if k == 0:  # round petals
        return flower(50, 48, 40, PINK, GOLD, 5)
    if k == 1:  # sunflower
        petals = "".join(ellipse(50, 24, 7, 16, GOLD, INK, 2.5, f' transform="rotate({a} 50 46)"') for a in range(0, 360, 30))
        seeds = "".join(circle(50 + 7 * math.cos(math.radians(a)), 46 + 7 * math.sin(math.radians(a)), 2, MUSTARD, None)
                        for a in range(0, 360, 60))
        return leaf + petals + circle(50, 46, 15, BROWN, INK, 2.5) + seeds
    if k == 2:  # tulip
        return (line(50, 90, 50, 58, LEAF, 5) + path("M50,86 Q30,80 26,58 Q44,64 50,80Z", LEAF, INK, 2.5) +
                path("M28,22 L39,36 L50,14 L61,36 L72,22 Q76,60 50,64 Q24,60 28,22Z", LILAC) +
                path("M50,14 L44,40 Q50,52 56,40Z", lighter(LILAC, 0.45), INK, 2))
    if k == 3:  # daisy
        petals = "".join(ellipse(50, 22, 6, 18, WHITE, INK, 2.5, f' transform="rotate({a} 50 48)"') for a in range(0, 360, 36))
        return petals + circle(50, 48, 13, GOLD, INK, 2.5)
    if k == 4:  # rose
        swirl = path("M50,48 q7,-5 10,3 q3,11 -10,13 q-17,1 -16,-16 q2,-17 20,-17 q21,1 23,22", "none", darker(CORAL), 3)
        return (ellipse(30, 76, 16, 8, LEAF, INK, 2.5, ' transform="rotate(-30 30 76)"') +
                ellipse(70, 76, 16, 8, LEAF, INK, 2.5, ' transform="rotate(30 70 76)"') +
                circle(50, 48, 34, CORAL) + swirl)
    # four-leaf clover
    leaves = "".join(f'<g transform="rotate({a} 50 46)">{heart(50, 27, 15, LEAF, INK, 2.5)}</g>' for a in (0, 90, 180, 270))
    return path("M50,50 Q56,74 68,88", "none", darker(LEAF), 5) + leaves + circle(50, 46, 4, darker(LEAF), None)


def rainbow_cloud(cx, cy):
    puffs = ((-8, 2, 8), (0, -4, 10), (8, 2, 8))
    outline = "".join(circle(cx + dx, cy + dy, r, WHITE, INK, 5) for dx, dy, r in puffs)
    return outline + "".join(circle(cx + dx, cy + dy, r, WHITE, None) for dx, dy, r in puffs)


def sticker_svg(cls, index, size=96):
    s = size / 100
    art = sticker_art(cls, index)
    return svg(size, size, f'<g transform="scale({s:g})"><g opacity="0.2" transform="translate(2,3)">{art}</g>{art}</g>')


def sticker_icon_svg(cls, index):
    back = [PINK, SKY, CREAM, LILAC][cls % 4]
    art = sticker_art(cls, index)
    body = circle(55, 57, 50, INK, None, extra=' opacity="0.2"') + circle(55, 54, 50, back, INK, 3)
    body += f'<g transform="translate(15,14) scale(0.8)">{art}</g>'
    return svg(110, 112, body)


# ---------------------------------------------------------------------------------------------------
# The shop assistant's outfit. Canvas AVATAR_W x AVATAR_H (y down); her head (drawn by the "assistant"
# armature) sits above the neck at (160, 150). Dresses and bottoms carry the legs and shoes, dresses and
# tops the arms; the default clothing carries everything.

AVATAR_W, AVATAR_H = 320, 560
NECK = (160, 150)


def arms(sleeve_colour, sleeve_len):
    """Both arms hanging at her sides: a sleeve of `sleeve_len` (0..1) over a skin arm."""
    out = []
    for side in (-1, 1):
        sx, hx = 160 + side * 56, 160 + side * 76
        arm = f"M{sx},{170} Q{sx + side * 20},{200} {hx},{330}"
        out.append(path(arm, "none", INK, 26) + path(arm, "none", SKIN, 20))
        out.append(circle(hx, 336, 12, SKIN, INK, 3))
        if sleeve_len > 0:
            ex = sx + (hx - sx) * sleeve_len
            ey = 170 + 160 * sleeve_len
            out.append(path(f"M{sx},{166} Q{sx + side * 18},{170 + 40 * sleeve_len} {ex:.0f},{ey:.0f}", "none", INK, 32) +
                       path(f"M{sx},{166} Q{sx + side * 18},{170 + 40 * sleeve_len} {ex:.0f},{ey:.0f}", "none", sleeve_colour, 26))
    return "".join(out)


def legs(shoe=BROWN, skin=SKIN):
    out = []
    for x in (140, 180):
        out.append(rect(x - 11, 400, 22, 122, skin, 8, INK, 3))
        out.append(path(f"M{x - 14},{518} Q{x - 16},{540} {x + (8 if x > 160 else -8)},{542} L{x + 14},{542} L{x + 12},{518}Z",
                        shoe, INK, 3))
    return "".join(out)


def torso(colour, bottom=300, neckline=True):
    d = f"M112,160 Q160,150 208,160 L204,{bottom} L116,{bottom}Z"
    out = path(d, colour)
    if neckline:
        out += path("M140,156 Q160,182 180,156", lighter(colour, 0.3), INK, 2.5)
    return out


def dress_art(k):
    colour = [CORAL, SKY, LILAC, MUSTARD, TEAL, PINK][k]
    flare = [60, 80, 50, 70, 90, 56][k]
    hem = [420, 440, 460, 410, 430, 450][k]
    body = legs() + arms(colour, [0.35, 0, 0.7, 0.35, 0, 0.5][k])
    body += path(f"M114,160 Q160,150 206,160 L198,270 Q{160 + flare + 40},{hem - 40} {160 + flare + 40},{hem} "
                 f"Q160,{hem + 18} {160 - flare - 40},{hem} Q{160 - flare - 40},{hem - 40} 122,270Z", colour)
    body += path("M122,270 Q160,282 198,270", "none", darker(colour), 6)
    body += path("M140,156 Q160,182 180,156", lighter(colour, 0.3), INK, 2.5)
    if k in (1, 4):
        body += "".join(circle(130 + 20 * i, 340 + (i % 2) * 40, 7, WHITE, None) for i in range(4))
    if k == 2:
        body += path(f"M{110 - flare // 2},{hem - 20} Q160,{hem} {210 + flare // 2},{hem - 20}", "none", WHITE, 5)
    if k == 3:
        body += heart(160, 215, 16, CORAL, INK, 2.5)
    if k == 5:
        body += "".join(flower(130 + 30 * i, 380, 12, WHITE, GOLD) for i in range(3))
    return body


def top_art(k):
    colour = [WHITE, CORAL, SKY, MUSTARD, LEAF, PLUM][k]
    body = arms(colour, [0.3, 1.0, 0.35, 0.7, 0, 0.35][k]) + torso(colour, 318)
    if k == 0:
        body += path("M140,156 L160,200 L180,156", "none", TEAL, 5)
    if k == 1:
        body += "".join(line(116, y, 204, y, darker(CORAL), 5) for y in (210, 250, 290))
    if k == 2:
        body += star(160, 240, 24, GOLD)
    if k == 3:
        body += "".join(circle(160, y, 5, WHITE, INK, 2) for y in (200, 240, 280))
    if k == 4:
        body += heart(160, 236, 20, PINK)
    if k == 5:
        body += rect(132, 230, 56, 40, lighter(PLUM), 8, INK, 2.5)
    return body


def bottom_art(k):
    colour = [NAVY, WOOD, OLIVE, CORAL, SKY, PLUM][k]
    if k < 3:  # trousers
        body = legs()
        body += path("M118,296 L202,296 L206,516 L166,516 L160,360 L154,516 L114,516Z", colour)
        body += line(160, 300, 160, 350, darker(colour), 3)
        if k == 0:
            body += path("M126,310 q12,16 24,0 M170,310 q12,16 24,0", "none", lighter(colour), 3)
    else:  # skirts
        body = legs()
        hem = [410, 400, 430][k - 3]
        body += path(f"M118,296 L202,296 Q{220 + 10 * k},{hem - 50} {226 + 6 * k},{hem} Q160,{hem + 14} "
                     f"{94 - 6 * k},{hem} Q{100 - 10 * k},{hem - 50} 118,296Z", colour)
        if k == 4:
            body += "".join(line(120 + 16 * i, 306, 112 + 18 * i, hem, darker(colour), 2) for i in range(7))
    body += rect(116, 290, 88, 16, darker(colour), 5, INK, 3)
    return body


def cat_art(k):
    fur = [MUSTARD, GREY, INK, WHITE, WOOD, "#e9d8c0"][k]
    eye = LEAF if k != 2 else GOLD
    x, y = 246, 470
    body = path(f"M{x + 30},{y + 60} Q{x + 66},{y + 40} {x + 50},{y}", "none", INK, 14) + \
        path(f"M{x + 30},{y + 60} Q{x + 66},{y + 40} {x + 50},{y}", "none", fur, 9)
    body += ellipse(x, y + 38, 34, 32, fur)
    body += path(f"M{x - 26},{y - 12} L{x - 22},{y - 44} L{x - 4},{y - 24}Z", fur)
    body += path(f"M{x + 26},{y - 12} L{x + 22},{y - 44} L{x + 4},{y - 24}Z", fur)
    body += circle(x, y - 4, 28, fur)
    body += ellipse(x - 10, y - 6, 5, 6, eye, INK, 2) + ellipse(x + 10, y - 6, 5, 6, eye, INK, 2)
    body += path(f"M{x - 4},{y + 6} L{x + 4},{y + 6} L{x},{y + 11}Z", PINK, INK, 2)
    if k == 4:
        body += path(f"M{x - 20},{y + 20} Q{x},{y + 30} {x + 20},{y + 20}", "none", CORAL, 6)
    if k == 5:
        body += circle(x, y + 24, 6, GOLD, INK, 2)
    return body


def item_art(k):
    hx, hy = 236, 336  # her right hand (the picture's right)
    if k == 0:  # handbag, held by the top of its strap
        return f'<g transform="translate({hx - 35},{hy - 10}) scale(0.7)">{handbag(CORAL)}</g>'
    if k == 1:  # balloon
        return (path(f"M{hx},{hy} Q{hx + 20},{hy - 90} {hx + 10},{hy - 200}", "none", INK, 2) +
                ellipse(hx + 10, hy - 240, 36, 44, CORAL) + ellipse(hx - 2, hy - 256, 8, 12, WHITE, None,
                                                               extra=' opacity="0.5"'))
    if k == 2:  # bouquet
        return (path(f"M{hx - 10},{hy + 40} L{hx - 22},{hy - 30} L{hx + 22},{hy - 30} L{hx + 10},{hy + 40}Z", LEAF) +
                flower(hx - 14, hy - 40, 20, PINK, GOLD) + flower(hx + 14, hy - 44, 20, WHITE, GOLD) +
                flower(hx, hy - 62, 20, LILAC, GOLD))
    if k == 3:  # umbrella
        return (line(hx, hy + 40, hx, hy - 150, INK, 5) + path(f"M{hx - 70},{hy - 130} Q{hx},{hy - 230} {hx + 70},{hy - 130} "
                                                              f"Q{hx + 35},{hy - 146} {hx},{hy - 130} Q{hx - 35},{hy - 146} {hx - 70},{hy - 130}Z", TEAL) +
                path(f"M{hx},{hy + 40} q0,14 -12,14", "none", INK, 5))
    if k == 4:  # shopping bag with the shop's spool mark
        return (rect(hx - 32, hy - 4, 64, 72, MUSTARD, 4) + path(f"M{hx - 16},{hy - 4} Q{hx},{hy - 34} {hx + 16},{hy - 4}",
                                                                 "none", INK, 4) +
                rect(hx - 10, hy + 18, 20, 28, WHITE, 3, INK, 2) + line(hx - 10, hy + 26, hx + 10, hy + 26, CORAL, 3))
    return (circle(hx, hy - 10, 28, WOOD) + circle(hx - 22, hy - 34, 11, WOOD) + circle(hx + 22, hy - 34, 11, WOOD) +
            circle(hx - 9, hy - 16, 3.5, INK, None) + circle(hx + 9, hy - 16, 3.5, INK, None) +
            ellipse(hx, hy - 2, 9, 6, CREAM) + ellipse(hx, hy + 30, 24, 20, WOOD))  # teddy


def default_clothing():
    return legs() + arms(CREAM, 0.3) + torso(CREAM, 318) + path("M116,296 L204,296 L214,420 L106,420Z", TERRA) + \
        rect(112, 290, 96, 14, darker(TERRA), 5, INK, 3) + rect(134, 200, 52, 60, WHITE, 8, INK, 2.5) + \
        text(160, 238, "Q", 26, TERRA)  # apron with the shop's initial


AVATAR_ART = {0: dress_art, 1: top_art, 2: bottom_art, 3: cat_art, 4: item_art}


def avatar_svg(cls, index):
    art = AVATAR_ART[cls](index % 6)
    return svg(AVATAR_W, AVATAR_H, art)


def avatar_icon_svg(cls, index):
    art = AVATAR_ART[cls](index % 6)
    boxes = {0: (70, 130, 180, 420), 1: (60, 140, 200, 210), 2: (80, 280, 160, 270), 3: (210, 410, 110, 140),
             4: (150, 60, 150, 340)}
    x, y, w, h = boxes[cls]
    if cls == 4:
        x, y, w, h = [(200, 300, 72, 90), (200, 90, 90, 250), (206, 250, 60, 130), (160, 150, 150, 250),
                      (196, 296, 80, 110), (196, 286, 80, 76)][index % 6]
    s = 100 / max(w, h)
    tx, ty = 60 - (x + w / 2) * s, 62 - (y + h / 2) * s
    body = (rect(4, 6, 112, 112, PAPER, 20, INK, 3) +
            '<clipPath id="card"><rect x="6" y="8" width="108" height="108" rx="18"/></clipPath>' +
            f'<g clip-path="url(#card)"><g transform="translate({tx:g},{ty:g}) scale({s:g})">{art}</g></g>')
    return svg(120, 124, body)


def main():
    out = sys.argv[1]
    count = 0
    for row in table("Fastener.json"):
        write(out, "art", row["AniIcon"], button_svg(row))
        write(out, "art", row["UiIcon"], button_tool_svg(row))
        count += 2
    for row in table("Decoration.json"):
        write(out, "art", row["AniIcon"], sticker_svg(row["ClassID"], row["Index"]))
        write(out, "art", row["UIIcon"], sticker_icon_svg(row["ClassID"], row["Index"]))
        count += 2
    for row in table("Avatar.json"):
        write(out, "art", row["AniIcon"], avatar_svg(row["ClassID"], row["Index"]))
        write(out, "art", row["UIIcon"], avatar_icon_svg(row["ClassID"], row["Index"]))
        count += 2
    write(out, "art", "imgs/avatar/avatar_default.png", svg(AVATAR_W, AVATAR_H, default_clothing()))
    print(f"items: {count + 1} pictures")


if __name__ == "__main__":
    main()
