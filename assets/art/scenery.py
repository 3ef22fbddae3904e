"""Backdrops: the work surface of each workshop step, the shop counter, the dressing corner, and the
town that the night transition darkens.

The screen backdrops are 1400 x 768 and opaque (SVG y down). Most screens centre them and stretch them
by the window's design scale, so the middle 960 x 640 (x 220..1180, y 64..704) is what a player sees;
the order pop-up and the dressing corner hang them from the window's bottom-left corner instead
(x 0..1280, y 48..768 are seen), and the marking step squeezes the whole picture into the window.
Surfaces stay pale and quiet where the garment, the boards and the buttons lie on them.
"""

import math

from artlib import (CORAL, CREAM, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, OLIVE, PEACH, PINK, PLUM, ROSE,
                    SKY, TEAL, TERRA, WHITE, WOOD, circle, darker, ellipse, flower, lighter, line, path, rect, star,
                    svg, text)

BW, BH = 1400, 768


def backdrop(body, defs=""):
    return svg(BW, BH, body, defs)


def soft(colour, k=0.35):
    """A colour paled towards white so that things on top stay readable."""
    return lighter(colour, k)


def planks(x, y, w, h, colour, plank=64, vertical=False, seed=0):
    """Wooden boards with seams and a few grain strokes, filling the box."""
    out = [rect(x, y, w, h, colour, 0, None)]
    seam, grain = darker(colour, 0.86), darker(colour, 0.93)
    span = w if vertical else h
    for k in range(int(span // plank) + 1):
        a = (x if vertical else y) + k * plank
        if vertical:
            out.append(line(a, y, a, y + h, seam, 3))
            for j in range(3):
                gy = y + ((k * 137 + j * 251 + seed) % max(1, int(h)))
                out.append(line(a + plank * 0.3, gy, a + plank * 0.3, gy + 60, grain, 2))
        else:
            out.append(line(x, a, x + w, a, seam, 3))
            for j in range(3):
                gx = x + ((k * 173 + j * 389 + seed) % max(1, int(w)))
                out.append(line(gx, a + plank * 0.4, gx + 90, a + plank * 0.4, grain, 2))
    return "".join(out)


def stripes(x, y, w, h, base, stripe, step=56, width=22):
    return rect(x, y, w, h, base, 0, None) + "".join(
        rect(x + s, y, width, h, stripe, 0, None) for s in range(0, int(w), step))


def dots(x, y, w, h, colour, step=64, r=4, opacity=0.5):
    return "".join(circle(x + i + (j // step % 2) * step / 2, y + j, r, colour, None, f' opacity="{opacity}"')
                   for j in range(step // 2, int(h), step) for i in range(step // 2, int(w), step))


def fabric_bolt(x, y, w, h, colour):
    """A folded stack of cloth seen from the front, on a shelf at y + h."""
    out = rect(x, y, w, h, colour, 8)
    for k in range(1, 4):
        out += line(x + 6, y + h * k / 4, x + w - 6, y + h * k / 4, darker(colour), 2)
    return out


def fabric_roll(cx, base, r, colour):
    """A roll of cloth lying on a shelf, seen end-on."""
    cy = base - r
    return circle(cx, cy, r, colour) + circle(cx, cy, r * 0.62, "none", darker(colour), 2) + circle(cx, cy, r * 0.25,
                                                                                                  CREAM, INK, 2)


def spool(cx, base, colour, h=54):
    return (rect(cx - 20, base - 10, 40, 10, WOOD, 3, INK, 2) + rect(cx - 14, base - h + 10, 28, h - 20, colour, 3,
                                                                       INK, 2) +
            rect(cx - 20, base - h, 40, 10, WOOD, 3, INK, 2))


def shelf(x, y, w, colour=WOOD):
    return rect(x, y, w, 18, colour, 4) + rect(x + 10, y + 18, w - 20, 8, darker(colour), 0, None, ' opacity="0.5"')


# ---------------------------------------------------------------------------------------------------
# Order pop-up: the fabric shelves behind the counter


def select_shelves():
    wall = stripes(0, 0, BW, BH, "#f8e9d6", "#f3dfc6", 70, 30)
    body = [wall, rect(20, 110, 1260, 560, soft(WOOD, 0.2), 10)]  # the shelf unit's back
    body.append(rect(40, 130, 1220, 520, darker(soft(WOOD, 0.45), 0.95), 6, INK, 2))
    colours = [CORAL, TEAL, MUSTARD, LILAC, LEAF, ROSE, SKY, PEACH, PLUM, GOLD, OLIVE, PINK]
    for row, top in enumerate((150, 330, 510)):  # stock, paled so the board in front stays the thing to read
        base = top + 140
        x, k = 60, row * 5
        while x < 1220:
            colour = soft(colours[k % len(colours)], 0.45)
            if k % 3 == 2:
                r = 44
                body.append(fabric_roll(x + r, base, r, colour))
                x += 2 * r + 16
            else:
                w, h = 110 + (k * 37) % 40, 90 + (k * 53) % 40
                body.append(fabric_bolt(x, base - h, w, h, colour))
                x += w + 14
            k += 1
        body.append(shelf(30, base, 1240))
    for sx in (20, 1262):
        body.append(rect(sx, 110, 18, 580, WOOD, 4))
    body.append(planks(0, 690, BW, 78, WOOD, 26, seed=3))  # the counter in front
    body.append(rect(0, 684, BW, 12, darker(WOOD), 0, None))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Measuring: the tailor's bench, a tape measure along its edge


def tape_measure(x, y, w, h=44, unit=40):
    out = [rect(x, y, w, h, "#f4d35e", 4)]
    for k in range(int(w // (unit / 4)) + 1):
        tx = x + k * unit / 4
        if tx > x + w - 4:
            break
        tall = h * (0.5 if k % 4 == 0 else 0.25)
        out.append(line(tx, y + 2, tx, y + 2 + tall, INK, 2 if k % 4 == 0 else 1.5))
        if k % 8 == 0 and k:
            out.append(text(tx, y + h - 6, str(k // 4), 14, INK))
    return "".join(out)


def pin_cushion(cx, cy, r=56):
    out = ellipse(cx, cy + r * 0.25, r, r * 0.8, CORAL)
    for k in range(6):
        a = math.radians(-150 + k * 24)
        x, y = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        out += line(x, y, x + r * 0.45 * math.cos(a), y + r * 0.45 * math.sin(a), GREY, 3)
        out += circle(x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a), 7, [GOLD, TEAL, WHITE][k % 3], INK, 2)
    for k in range(6):  # the segment seams
        a = math.radians(k * 60)
        out += path(f"M{cx},{cy + r * 0.25} Q{cx + r * 0.5 * math.cos(a)},{cy + r * 0.1} "
                    f"{cx + r * 0.95 * math.cos(a)},{cy + r * 0.25 + r * 0.75 * math.sin(a)}", "none", TERRA, 2)
    return out


def measure_bench():
    body = [planks(0, 0, BW, BH, "#dcb283", 96, seed=11)]
    body.append(rect(0, 0, BW, 30, darker("#dcb283", 0.9), 0, None))
    body.append(rect(0, 738, BW, 30, darker("#dcb283", 0.9), 0, None))
    body.append(tape_measure(200, 62, 1000))
    body.append(rect(1196, 58, 14, 52, GREY, 4))  # the tape's metal tip
    body.append(pin_cushion(1010, 380, 52))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Marking and cutting: a cutting mat with its grid


def cutting_mat():
    mat, x0, y0, x1, y1 = "#5f9e84", 40, 34, 1360, 734
    body = [planks(0, 0, BW, BH, "#c79a6a", 80, seed=5)]
    body.append(rect(x0 + 6, y0 + 10, x1 - x0, y1 - y0, INK, 26, None, ' opacity="0.22"'))
    body.append(rect(x0, y0, x1 - x0, y1 - y0, mat, 26, INK, 4))
    grid = lighter(mat, 0.25)
    step = 32
    for x in range(x0 + step, x1, step):
        major = (x - x0) % (step * 5) == 0
        body.append(line(x, y0 + 36, x, y1 - 10, lighter(mat, 0.45) if major else grid, 2.5 if major else 1.2))
    for y in range(y0 + step, y1, step):
        major = (y - y0) % (step * 5) == 0
        body.append(line(x0 + 36, y, x1 - 10, y, lighter(mat, 0.45) if major else grid, 2.5 if major else 1.2))
    body.append(line(x0 + 60, y1 - 40, x1 - 360, y0 + 40, lighter(mat, 0.3), 1.5, ' stroke-dasharray="10 8"'))
    for x in range(x0 + step * 5, x1 - 20, step * 5):  # the numbered edges
        body.append(text(x, y0 + 28, str((x - x0) // step), 16, lighter(mat, 0.6)))
    for y in range(y0 + step * 5, y1 - 20, step * 5):
        body.append(text(x0 + 20, y + 6, str((y - y0) // step), 16, lighter(mat, 0.6)))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Sewing: the sewing table with the machine's bed; the needle comes down at (700, 320)


def sewing_table():
    body = [stripes(0, 0, BW, 200, "#e6eef5", "#dde8f1", 80, 36)]
    body.append(shelf(230, 150, 940, soft(WOOD, 0.1)))
    for k, colour in enumerate([CORAL, MUSTARD, TEAL, LILAC, LEAF, ROSE, SKY, TERRA, PLUM, GOLD, OLIVE, PINK]):
        body.append(spool(290 + k * 76, 150, soft(colour, 0.15), 58))
    body.append(planks(0, 190, BW, 578, "#c98b55", 72, seed=7))
    body.append(rect(0, 186, BW, 14, darker(WOOD), 0, None))
    bed = "#eef0ee"
    body.append(rect(316, 240, 780, 400, INK, 34, None, ' opacity="0.2"'))
    body.append(rect(310, 230, 780, 400, bed, 34, INK, 4))
    body.append(rect(322, 240, 756, 36, WHITE, 18, None, ' opacity="0.5"'))
    # the needle plate with its feed-dog slots, and the seam guide lines beside it
    body.append(rect(610, 262, 180, 130, "#c9ced3", 12, INK, 3))
    for k in range(4):
        body.append(rect(650 + k * 28, 290, 12, 70, darker("#c9ced3", 0.7), 5, None))
    body.append(circle(700, 320, 7, INK, None))
    for k, gx in enumerate(range(810, 1010, 40)):
        body.append(line(gx, 270, gx, 380, darker(bed, 0.8), 2))
        body.append(text(gx, 402, str(k + 1), 14, darker(bed, 0.6)))
    body.append(circle(624, 276, 5, GREY, INK, 1.5) + circle(776, 276, 5, GREY, INK, 1.5))
    body.append(circle(624, 378, 5, GREY, INK, 1.5) + circle(776, 378, 5, GREY, INK, 1.5))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Ironing: the ironing board, nose to the left, its iron rest on the right


def ironing_board():
    floor = "#e8d6bd"
    body = [rect(0, 0, BW, BH, floor, 0, None)]
    for y in range(0, BH, 96):  # floor tiles
        body.append(line(0, y, BW, y, darker(floor, 0.92), 2))
    for x in range(0, BW, 96):
        body.append(line(x, 0, x, BH, darker(floor, 0.92), 2))
    outline = "M260,384 C260,200 420,110 640,106 L1130,106 Q1170,106 1170,146 L1170,622 Q1170,662 1130,662 L640,662 " \
              "C420,658 260,568 260,384Z"
    body.append(f'<g transform="translate(8,14)" opacity="0.22">{path(outline, INK, None)}</g>')
    cover = "#fbf0d9"
    body.append(path(outline, "#d7d2c9", INK, 4))  # the board's padded edge
    inner = "M284,384 C284,216 436,132 644,128 L1132,128 Q1148,128 1148,144 L1148,624 Q1148,640 1132,640 L644,640 " \
            "C436,636 284,552 284,384Z"
    body.append(f'<clipPath id="cover"><path d="{inner}"/></clipPath>')
    pattern = "".join(flower(x + (y // 80 % 2) * 60, y, 14, soft(CORAL, 0.55), soft(MUSTARD, 0.4), stroke="none")
                      for y in range(140, 640, 80) for x in range(300, 1160, 120))
    body.append(path(inner, cover, None) + f'<g clip-path="url(#cover)" opacity="0.7">{pattern}</g>')
    body.append(path(inner, "none", darker(cover, 0.85), 2))
    # the iron rest: a metal plate with vents
    body.append(path("M1170,200 L1290,220 L1290,548 L1170,568Z", "#c9ced3", INK, 4))
    for k in range(5):
        body.append(rect(1196, 262 + k * 54, 70, 12, darker("#c9ced3", 0.75), 6, None))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Decorating: the craft corner, trims on a pegboard and a shelf, the garment's stand in the middle


def ribbon_reel(cx, cy, colour, r=34):
    return circle(cx, cy, r, colour) + circle(cx, cy, r * 0.4, CREAM, INK, 2) + path(
        f"M{cx + r * 0.7},{cy + r * 0.7} q10,{r * 1.2:g} -6,{r * 2:g}", "none", colour, 8)


def button_jar(x, base, colour):
    out = rect(x, base - 96, 74, 96, "#e6f2f5", 14, INK, 3) + rect(x + 6, base - 104, 62, 14, WOOD, 4)
    for k in range(6):
        out += circle(x + 18 + (k % 3) * 19, base - 18 - (k // 3) * 20, 8, [colour, GOLD, CORAL][k % 3], INK, 1.5)
    return out


def craft_corner():
    body = [stripes(0, 0, BW, BH, "#fbe7eb", "#f7dde3", 64, 26)]
    body.append(rect(0, 520, BW, 16, darker("#f2c6cf", 0.9), 0, None))
    body.append(rect(0, 536, BW, 232, soft(ROSE, 0.35), 0, None))  # the wainscot
    for x in range(20, BW, 120):
        body.append(rect(x, 560, 90, 180, "none", 8, darker(soft(ROSE, 0.35), 0.9), 3))
    board, bx, by = "#ecd3ae", 800, 320  # the pegboard, beside the garment and below the Next button
    body.append(rect(bx, by, 260, 170, board, 14))
    body.append(dots(bx, by, 260, 170, darker(board, 0.75), 40, 4, 0.5))
    for k, colour in enumerate((CORAL, TEAL, LILAC)):
        body.append(ribbon_reel(bx + 50 + 80 * k, by + 44, soft(colour, 0.35), 26))
    lace = f"M{bx + 30},{by + 130} " + "q25,25 50,0 " * 4
    body.append(path(lace, "none", WHITE, 9) + path(lace, "none", darker(board, 0.6), 2))
    body.append(shelf(230, 300, 240))
    body.append(button_jar(246, 300, TEAL) + button_jar(336, 300, LILAC))
    body.append(spool(444, 300, soft(MUSTARD, 0.1), 62))
    body.append(shelf(230, 450, 240))
    body.append(fabric_bolt(250, 380, 96, 70, soft(TEAL, 0.3)) + fabric_bolt(356, 394, 96, 56, soft(CORAL, 0.3)))
    body.append(planks(0, 700, BW, 68, "#c98b55", 34, seed=9))
    body.append(rect(0, 696, BW, 10, darker(WOOD), 0, None))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Payment: the shop counter


def gift_box(x, base, w, h, colour, ribbon=GOLD):
    return rect(x, base - h, w, h, colour, 6) + rect(x + w / 2 - 7, base - h, 14, h, ribbon, 0, INK, 2)


def shop_counter():
    """The wall behind the customer at the payment. The counter top she stands behind is a picture of
    the screen's own, drawn over her; its far edge is seen down to y 519 here on the tallest windows,
    so the counter's front starts below that."""
    body = [stripes(0, 0, BW, BH, "#f8ecd8", "#f4e2c6", 80, 34)]
    body.append(rect(0, 528, BW, 12, darker(WOOD), 0, None))
    body.append(planks(0, 540, BW, 228, "#b97a48", 140, vertical=True, seed=2))  # the counter's front
    body.append(rect(0, 540, BW, 26, "#d9a06a", 0, INK, 3))  # its top edge
    for x in range(40, BW, 140):
        body.append(rect(x, 590, 100, 160, "none", 10, darker("#b97a48", 0.85), 3))
    for sx in (230, 940):  # shelves of wrapped orders on both sides
        body.append(shelf(sx, 250, 230))
        body.append(gift_box(sx + 14, 250, 70, 60, soft(CORAL, 0.2)) + gift_box(sx + 92, 250, 54, 80, soft(TEAL, 0.2),
                                                                                 WHITE) +
                    gift_box(sx + 156, 250, 60, 50, soft(LILAC, 0.2)))
        body.append(shelf(sx, 380, 230))
        body.append(fabric_bolt(sx + 16, 316, 96, 64, soft(MUSTARD, 0.3)) + fabric_bolt(sx + 120, 326, 96, 54,
                                                                                       soft(ROSE, 0.3)))
    body.append(rect(0, 0, BW, 84, soft(WOOD, 0.2), 0, None) + rect(0, 84, BW, 10, darker(WOOD), 0, None))  # cornice
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# Dress-up: a dressing corner; the assistant stands at x 330 with her feet at y 728


def curtain_drape(x0, x1, top, bottom, colour, tie_y, tie_x):
    """A curtain from a rod at `top`, gathered by a tie at (tie_x, tie_y)."""
    out = path(f"M{x0},{top} L{x1},{top} Q{x1},{tie_y - 60} {tie_x},{tie_y} Q{x1 + (x0 - x1) * 0.1},{tie_y + 80} "
               f"{x1},{bottom} L{x0},{bottom}Z", colour)
    for k in range(1, 4):
        fx = x0 + (x1 - x0) * k / 4
        out += path(f"M{fx},{top + 6} Q{fx},{tie_y - 40} {x0 + (tie_x - x0) * k / 4},{tie_y}", "none", darker(colour), 3)
        out += path(f"M{x0 + (tie_x - x0) * k / 4},{tie_y} Q{fx},{tie_y + 120} {fx},{bottom - 6}", "none", darker(colour),
                    3)
    return out + ellipse(tie_x, tie_y, 16, 24, GOLD)


def standing_mirror(cx, top, w, h):
    out = ellipse(cx, top + h / 2, w / 2 + 16, h / 2 + 16, WOOD, INK, 4)
    out += ellipse(cx, top + h / 2, w / 2, h / 2, "#dff1f6", INK, 3)
    out += path(f"M{cx - w * 0.3},{top + h * 0.3} L{cx - w * 0.1},{top + h * 0.12}", "none", WHITE, 10)
    out += path(f"M{cx - w * 0.3},{top + h * 0.45} L{cx + w * 0.05},{top + h * 0.2}", "none", WHITE, 6)
    legs = top + h + 14
    out += path(f"M{cx - 40},{legs + 70} L{cx},{legs - 10} L{cx + 40},{legs + 70}", "none", WOOD, 10)
    return out


def dressing_corner():
    body = [stripes(0, 0, BW, BH, "#fbe3e8", "#f6d4dc", 90, 40)]
    body.append(dots(0, 0, BW, 620, WHITE, 90, 5, 0.6))
    body.append(rect(0, 612, BW, 14, darker(WOOD), 0, None))
    body.append(planks(0, 626, BW, 142, "#d9a06a", 36, seed=4))
    body.append(rect(0, 90, BW, 16, darker(WOOD), 8))  # the curtain rail
    body.append(curtain_drape(0, 160, 100, 640, soft(PLUM, 0.25), 420, 60))
    body.append(circle(12, 98, 12, GOLD) + circle(1388, 98, 12, GOLD))
    body.append(standing_mirror(590, 250, 140, 290))  # beside her, clear of the tab bar
    body.append(rect(1000, 360, 220, 26, WOOD, 6))  # a low dresser
    body.append(rect(1010, 386, 200, 226, soft(WOOD, 0.3), 8))
    for k in range(3):
        body.append(rect(1024, 398 + k * 72, 172, 60, soft(WOOD, 0.45), 6, INK, 2) + circle(1110, 428 + k * 72, 7, GOLD,
                                                                                          INK, 2))
    body.append(ellipse(1060, 340, 30, 22, soft(TEAL, 0.3)) + rect(1130, 300, 40, 60, soft(PINK, 0.2), 8))
    body.append(ellipse(330, 724, 250, 38, INK, None, ' opacity="0.15"'))  # the rug under her feet
    body.append(ellipse(330, 718, 240, 36, soft(CORAL, 0.25), INK, 3))
    body.append(ellipse(330, 718, 196, 26, "none", soft(MUSTARD, 0.2), 6))
    return backdrop("".join(body))


# ---------------------------------------------------------------------------------------------------
# The town of the night transition: a sky (1000 x 680) and, drawn in front of the sun and the moon, the
# houses and the grass (1000 x TOWN_H, its bottom at the sky's bottom). SVG y down.

TOWN_W, TOWN_H = 1000, 360
STREET = 236  # where the houses stand

DAY = {"sky": ("#8fd0f0", "#e4f5fb"), "hill": "#a9d39a", "grass": "#8cc26c", "path": "#e9d2a8",
       "walls": [PEACH, "#f6d7a7", CREAM, "#cfe3ee", "#e9c9d8", "#f2c7a0"], "roof": [TERRA, CORAL, NAVY, PLUM],
       "window": "#cfe9f5", "frame": CREAM, "tree": LEAF, "trunk": "#8a5a3a", "lamp": "#f4e7c4", "line": INK}
NIGHT = {"sky": ("#101a38", "#34456e"), "hill": "#273f46", "grass": "#22392f", "path": "#3e4458",
         "walls": ["#3b4566", "#444a6a", "#4a5274", "#384a66", "#4a4466", "#46496a"],
         "roof": ["#5a3848", "#5e4050", "#2a3450", "#4a3454"], "window": "#ffd66b", "frame": "#6a6488",
         "tree": "#2d4a3c", "trunk": "#3a3040", "lamp": "#ffe58a", "line": "#1a1630"}

# (left, width, wall height, roof: "gable" | "flat" | "tower" | "hip", colour index)
HOUSES = [(-10, 120, 130, "gable", 0), (104, 96, 170, "flat", 1), (196, 70, 160, "tower", 2),
          (300, 140, 120, "hip", 3), (436, 110, 150, "gable", 4), (560, 90, 190, "flat", 5),
          (646, 130, 140, "gable", 2), (790, 84, 110, "hip", 0), (872, 138, 165, "gable", 3)]
TREES = [(282, 42), (546, 36), (782, 40), (996, 44)]
LAMPS = [(90, 300), (420, 300), (740, 300)]


def town_sky(pal):
    top, bottom = pal["sky"]
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = f'<rect width="1000" height="680" fill="url(#sky)"/>'
    if pal is NIGHT:
        body += "".join(star(30 + (k * 137) % 940, 24 + (k * 71) % 300, 4 + k % 3, "#fff6c8", None) for k in range(30))
    else:
        for cx, cy, s in ((160, 120, 1.0), (620, 80, 0.8), (860, 200, 0.7)):
            body += "".join(ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s, WHITE, None, ' opacity="0.85"')
                            for dx, dy, rx, ry in ((0, 0, 70, 30), (-50, 10, 40, 22), (50, 8, 46, 24), (10, -18, 40, 26)))
    return svg(1000, 680, body, defs)


def window(x, y, w, h, pal, lit=True):
    out = rect(x - 3, y - 3, w + 6, h + 6, pal["frame"], 3, pal["line"], 2)
    pane = pal["window"] if lit else pal["walls"][2]
    if pal is NIGHT and lit:
        out = circle(x + w / 2, y + h / 2, w * 0.95, pane, None, ' opacity="0.22"') + out
    out += rect(x, y, w, h, pane, 2, None)
    return out + line(x + w / 2, y, x + w / 2, y + h, pal["frame"], 2) + line(x, y + h / 2, x + w, y + h / 2,
                                                                               pal["frame"], 2)


def roof(left, w, top, kind, colour, pal):
    ink = pal["line"]
    if kind == "gable":
        return path(f"M{left - 10},{top} L{left + w / 2},{top - 62} L{left + w + 10},{top}Z", colour, ink, 3)
    if kind == "hip":
        return path(f"M{left - 8},{top} L{left + 24},{top - 40} L{left + w - 24},{top - 40} L{left + w + 8},{top}Z",
                    colour, ink, 3)
    if kind == "tower":
        return (path(f"M{left - 8},{top} L{left + w / 2},{top - 70} L{left + w + 8},{top}Z", colour, ink, 3) +
                circle(left + w / 2, top + 34, 20, pal["frame"], ink, 3) +
                line(left + w / 2, top + 34, left + w / 2, top + 20, ink, 3) +
                line(left + w / 2, top + 34, left + w / 2 + 10, top + 34, ink, 3))
    return rect(left - 6, top - 12, w + 12, 14, colour, 3, ink, 3)  # a flat roof's parapet


def house(left, w, h, kind, k, pal, n):
    top = STREET - h
    ink = pal["line"]
    out = ""
    if kind in ("gable", "hip"):  # a chimney behind the roof
        out += rect(left + w * 0.68, top - 56, 18, 46, pal["roof"][(k + 1) % 4], 2, ink, 3)
    out += rect(left, top, w, h, pal["walls"][k], 4, ink, 3)
    out += roof(left, w, top, kind, pal["roof"][k % 4], pal)
    cols = max(1, int((w - 20) // 40))
    gap = (w - cols * 24) / (cols + 1)
    first = top + (60 if kind == "tower" else 22)
    rows = int((STREET - 50 - first) // 44) + 1
    for row in range(rows):
        for c in range(cols):
            lit = (n + row * 3 + c * 5) % 4 != 0  # a few rooms stay dark at night
            out += window(left + gap + c * (24 + gap), first + row * 44, 24, 28, pal, lit)
    door_x = left + w / 2 - 13
    out += rect(door_x, STREET - 40, 26, 40, pal["roof"][(k + 2) % 4], 4, ink, 3)
    return out


def town_front(pal):
    ink = pal["line"]
    body = path("M0,200 C120,150 220,170 330,190 C460,140 600,150 700,185 C800,150 900,160 1000,178 L1000,260 L0,260Z",
                pal["hill"], None)
    far = darker(pal["hill"], 0.9)
    for k in range(12):  # the far side of town, one flat shade
        left, h = k * 86 - 20, 60 + (k * 47) % 70
        body += rect(left, STREET - 40 - h, 70, h + 40, far, 0, None)
        body += path(f"M{left - 6},{STREET - 40 - h} L{left + 35},{STREET - 80 - h} L{left + 76},{STREET - 40 - h}Z", far, None)
    for n, (left, w, h, kind, k) in enumerate(HOUSES):
        body += house(left, w, h, kind, k, pal, n)
    for x, r in TREES:
        body += rect(x - 6, STREET - 50, 12, 50, pal["trunk"], 3, ink, 2) + circle(x, STREET - 50 - r * 0.7, r,
                                                                                    pal["tree"], ink, 3)
    body += rect(0, STREET - 4, 1000, TOWN_H - STREET + 4, pal["grass"], 0, None)
    body += line(0, STREET - 4, 1000, STREET - 4, ink, 3)
    body += path(f"M0,{STREET + 22} L1000,{STREET + 22} L1000,{STREET + 52} L0,{STREET + 52}Z", pal["path"], None)
    for x, _ in LAMPS:
        body += rect(x - 4, STREET - 70, 8, 92, ink, 2, None)
        if pal is NIGHT:
            body += circle(x, STREET - 78, 30, pal["lamp"], None, ' opacity="0.3"')
        body += rect(x - 12, STREET - 92, 24, 24, pal["lamp"], 6, ink, 2)
    for k in range(14):  # tufts of grass
        x = 30 + k * 72
        body += path(f"M{x},{STREET + 90} l6,-14 l6,14 l6,-16 l6,16", "none", darker(pal["grass"], 0.8), 3)
    return svg(TOWN_W, TOWN_H, body)
