#!/usr/bin/env python3
"""Draws every skeleton the game plays (docs/skeleton-format.md) with the animation, skin and event
names it uses.

Run by the asset build as `python3 skeletons.gen.py OUTDIR`. Where each skeleton's origin lies follows
how the game places it (see README.md): the hall, title, night and cashier skeletons are drawn in screen
coordinates of the 960 x 640 design (origin bottom-left, backgrounds reaching 1400 x 768 round its
centre; the hall's room reaches on to the right edge of a 21:9 window); the sewing machine's origin is its needle point, the stitch's the button hole, the customers'
the point between their feet (facing left), the others' their centre.
"""

import json
import math
import os
import sys

from artlib import (BROWN, CORAL, CREAM, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, OLIVE, PAPER, PEACH, PINK,
                    PLUM, ROSE, SKIN, SKY, TEAL, TERRA, WHITE, WOOD, circle, darker, ellipse, flower, heart, lighter,
                    line, path, rect, star, svg, text)
from skellib import Skeleton, bob, inner, sway

import scenery

# ---------------------------------------------------------------------------------------------------
# Hall (hall layer coordinates, 960 x 640)

WALL = "#f7e6cf"
FLOOR = "#d9a86c"
SCENERY_LEFT, SCENERY_BOTTOM, SCENERY_RIGHT, SCENERY_TOP = -220, -64, 1500, 768  # the room's picture


def hall_background():
    # The room is drawn on SCENERY_RIGHT - SCENERY_LEFT x 768, far enough right for a 21:9 window; the wall
    # goes on `top` points higher, so the 960 x 768 design of a 5:4 window shows wall up to its top edge.
    # The furniture is placed from hall x -220; wallpaper and floor run on across the whole picture.
    w, h, top = SCENERY_RIGHT - SCENERY_LEFT, 768, 64
    ox = -220 - SCENERY_LEFT
    wall = rect(0, 0, w, h + top, WALL, 0, None)
    wall += "".join(rect(x, 0, 28, top + 430, "#f1d9bb", 0, None) for x in range(ox % 70 - 70, w, 70))  # stripes
    floor = rect(0, 420, w, 18, WOOD, 0, None) + rect(0, 430, w, h - 430, FLOOR, 0, None)  # skirting and floor
    floor += "".join(line(0, y, w, y, darker(FLOOR, 0.9), 2) for y in range(470, h, 50))
    floor += "".join(line(x + (y // 50 % 2) * 60, y, x + (y // 50 % 2) * 60, y + 50, darker(FLOOR, 0.9), 2)
                     for y in range(430, h, 50) for x in range(ox % 120 - 120, w, 120))
    body = ""
    # windows with a street view
    for x in (860, 1080):
        body += rect(x, 110, 170, 150, SKY, 8, WOOD, 8) + line(x + 85, 110, x + 85, 260, WOOD, 6) + \
            line(x, 185, x + 170, 185, WOOD, 6) + ellipse(x + 50, 150, 30, 12, WHITE, None)
    # the street seen through the doorway (the door skeleton's frame is hollow)
    body += rect(296, 270, 148, 290, "#9fd9f2", 0, None) + rect(296, 500, 148, 60, "#cdbda4", 0, None) + \
        rect(330, 380, 80, 120, PEACH, 4, None) + path("M322,384 L370,340 L418,384Z", TERRA, None)
    # shelves with fabric rolls
    body += rect(520, 150, 240, 14, WOOD, 4) + rect(520, 250, 240, 14, WOOD, 4) + rect(520, 350, 240, 14, WOOD, 4)
    for k, colour in enumerate((CORAL, SKY, MUSTARD, LEAF, LILAC, PINK, TEAL, TERRA, GOLD)):
        row, col = divmod(k, 3)
        body += rect(535 + col * 75, 96 + row * 100, 60, 54, colour, 10)
    # the counter (checkout bar) on the right
    body += rect(1000, 330, 200, 150, WOOD, 10) + rect(990, 320, 220, 20, darker(WOOD), 6)
    body += rect(1040, 360, 120, 60, darker(WOOD, 0.9), 8, INK, 2)
    return svg(w, h + top, wall + f'<g transform="translate(0,{top})">{floor}'
               f'<g transform="translate({ox},0)">{body}</g></g>')


def hall_clock(hand=False):
    if hand:
        return svg(12, 34, rect(3, 0, 6, 30, INK, 3, None))  # ends inside the ticks (radius 30)
    return svg(90, 90, circle(45, 45, 40, WHITE, WOOD, 7) + "".join(
        line(45 + 30 * math.cos(a), 45 + 30 * math.sin(a), 45 + 34 * math.cos(a), 45 + 34 * math.sin(a), INK, 3)
        for a in [k * math.pi / 6 for k in range(12)]))


def curtain():
    return svg(130, 200, path("M6,4 L124,4 Q120,100 96,196 L40,196 Q10,100 6,4Z", CORAL) +
               path("M30,10 Q40,100 56,190 M70,10 Q74,100 80,190", "none", darker(CORAL), 3))


def curtain_rod():
    return svg(170, 18, rect(8, 5, 154, 8, WOOD, 4, INK, 2) + circle(9, 9, 6, GOLD, INK, 2) + circle(161, 9, 6, GOLD, INK, 2))


def hall_jingse():
    s = Skeleton("imgs/skeleton/hall/diannei_jingse")
    s.part("back", hall_background(), x=(SCENERY_LEFT + SCENERY_RIGHT) / 2, y=(SCENERY_BOTTOM + SCENERY_TOP) / 2)
    s.bone("curtainL", x=620, y=600)
    s.part("curtain", curtain(), "curtainL", y=-96)
    s.part("curtainRod", curtain_rod(), x=620, y=604)
    s.bone("clock", x=150, y=520)
    s.part("clockFace", hall_clock(), "clock")
    s.bone("hand", "clock")
    s.part("clockHand", hall_clock(True), "hand", y=13)
    # The hand goes round clockwise once a minute while the curtain keeps its gentle 4 s sway.
    curtain_sway = [(4 * k + t, a) for k in range(15) for t, a in sway(4, 2)[:-1]] + [(60, -2)]
    s.animation("stand", bones={"curtainL": {"rotate": curtain_sway}, "hand": {"rotate": [(0, 0), (60, 360)]}})
    return s


def door_picture(sign, colour):
    return svg(150, 250, rect(6, 6, 138, 238, TEAL, 10) + rect(26, 26, 98, 90, SKY, 6, INK, 3) +
               circle(122, 140, 7, GOLD, INK, 2) + rect(30, 140, 90, 90, darker(TEAL), 6, INK, 2) +
               rect(20, 50, 110, 40, colour, 8, INK, 3) + text(75, 78, sign, 22, WHITE))


def room_piece(s, name, x0, y0, x1, y1):
    """A part showing the room's picture between hall points (x0, y0) and (x1, y1), over what it hides."""
    room = f'<g transform="translate({SCENERY_LEFT - x0},{y1 - SCENERY_TOP})">{inner(hall_background())}</g>'
    s.part(name, svg(x1 - x0, y1 - y0, room), x=(x0 + x1) / 2, y=(y0 + y1) / 2)


def hall_door():
    s = Skeleton("imgs/skeleton/hall/diannei_008")
    # Customers outside (z -2) walk behind this skeleton: the wall left of the doorway and the floor
    # under it are the room's picture again, drawn over them, so they show only through the doorway.
    # Their edges lie under the frame's left post (x 61..81) or over the same picture in the scenery.
    room_piece(s, "wallOutside", SCENERY_LEFT, SCENERY_BOTTOM, 71, SCENERY_TOP)
    room_piece(s, "floorOutside", 71, SCENERY_BOTTOM, 245, 155)
    # a hollow frame: through the doorway the street of the scenery shows, and customers outside on it
    s.part("frame", svg(190, 290, path("M16,6 L174,6 Q184,6 184,16 L184,290 L164,290 L164,26 L26,26 L26,290 L6,290 "
                                       "L6,16 Q6,6 16,6Z", WOOD)), x=150, y=300)
    s.bone("door", x=85, y=300)  # hinge on the left edge of the doorway
    s.region("door_closed", door_picture("CLOSED", CORAL))
    s.region("door_open", door_picture("OPEN", LEAF))
    s.slot("door", "door", "door")
    s.attach("door", "door", "door_closed", x=65, y=-4, skin="001")
    s.attach("door", "door", "door_open", x=65, y=-4, skin="002")
    s.animation("close_stand", bones={"door": {"scale": [(0, 1, 1), (2, 1, 1)]}})
    s.animation("open", bones={"door": {"scale": [(0, 1, 1), (0.4, 0.15, 1)]}})
    s.animation("open_stand", bones={"door": {"scale": [(0, 0.15, 1), (2, 0.15, 1)]}})
    s.animation("close", bones={"door": {"scale": [(0, 0.15, 1), (0.4, 1, 1)]}})
    return s


def plant(w=160, h=220, pot=TERRA):
    reach = (h - 80) / 140  # the leaves grow with the plant and stay inside it
    leaves = "".join(path(f"M{w / 2},{h - 70} Q{w / 2 + dx * 0.6},{h - 70 - (80 - dy) * reach} "
                          f"{w / 2 + dx},{h - 70 - (100 - dy) * reach}", "none", LEAF, 14)
                     for dx, dy in ((-60, 10), (-30, -30), (0, -40), (30, -30), (60, 10)))
    return svg(w, h, leaves + path(f"M{w / 2 - 44},{h - 76} L{w / 2 + 44},{h - 76} L{w / 2 + 34},{h - 4} L{w / 2 - 34},{h - 4}Z", pot))


def mannequin():
    return svg(140, 300, rect(66, 230, 8, 60, WOOD, 3) + ellipse(70, 290, 40, 8, WOOD) +
               path("M30,40 Q70,20 110,40 L100,120 Q120,200 116,236 L24,236 Q20,200 40,120Z", PINK) +
               circle(70, 26, 18, CREAM) + path("M40,120 Q70,130 100,120", "none", darker(PINK), 5))


def sewing_table():
    return svg(220, 170, rect(10, 70, 200, 18, WOOD, 6) + rect(24, 88, 12, 78, darker(WOOD), 3) +
               rect(184, 88, 12, 78, darker(WOOD), 3) + path("M60,70 L60,30 Q60,14 80,14 L150,14 Q166,14 166,30 L166,44 "
                                                           "L120,44 L120,70Z", WHITE) +
               rect(64, 54, 20, 16, GREY, 3) + circle(152, 28, 8, CORAL, INK, 2))


def mirror():
    return svg(120, 200, ellipse(60, 90, 50, 80, GOLD, INK, 5) + ellipse(60, 90, 40, 70, SKY) +
               path("M36,60 L60,36 M40,90 L80,50", "none", WHITE, 5) + rect(50, 170, 20, 26, WOOD, 3))


def thread_basket():
    return svg(150, 110, path("M10,40 L140,40 L126,106 L24,106Z", WOOD) +
               "".join(line(24 + 18 * k, 44, 30 + 16 * k, 102, darker(WOOD), 2) for k in range(7)) +
               "".join(circle(23 + 26 * k, 32, 16, c) for k, c in enumerate((CORAL, SKY, GOLD, LEAF, LILAC))))


def lamp():
    return svg(120, 260, line(60, 0, 60, 170, INK, 3) + path("M14,226 Q60,150 106,226Z", MUSTARD) +
               ellipse(60, 232, 22, 10, "#fff6c8", None))


def cat_sleeping():
    return svg(150, 80, ellipse(80, 52, 56, 24, GREY) + circle(34, 44, 22, GREY) + path("M18,28 L20,10 L32,24Z", GREY) +
               path("M38,24 L48,10 L50,28Z", GREY) + path("M24,46 Q28,50 32,46 M38,46 Q42,50 46,46", "none", INK, 2) +
               path("M134,56 Q150,40 140,24", "none", GREY, 10))


DECORATIONS = {
    # stem: (picture, position on the hall layer of its bottom centre, animation of its idle loop)
    "diannei_001": (lambda: plant(180, 260, TEAL), (900, 0)),
    "diannei_002": (lambda: plant(140, 200), (320, 236)),
    "diannei_003": (mannequin, (620, 236)),
    "diannei_004": (mirror, (790, 300)),
    "diannei_005": (thread_basket, (260, 8)),
    "diannei_006": (sewing_table, (600, 4)),
}


def hall_decoration(stem):
    draw, (x, y) = DECORATIONS[stem]
    picture = draw()
    s = Skeleton(f"imgs/skeleton/hall/{stem}")
    h = int(picture.split('height="')[1].split('"')[0])
    s.bone("item", x=x, y=y)
    s.part("item", picture, "item", y=h / 2)
    s.bone("spark", x=x, y=y + h)
    s.part("sparkle", svg(40, 40, star(20, 20, 18, WHITE, None, inner=0.25, n=4)), "spark", color="ffffff00")
    s.animation("jing", bones={"item": {"scale": [(0, 1, 1), (1.5, 1.01, 0.99), (3, 1, 1)]}})
    s.animation("dong", bones={"item": {"rotate": [(0, 0), (0.1, -6), (0.25, 5), (0.4, -3), (0.55, 0)],
                                        "scale": [(0, 1, 1), (0.1, 1.06, 0.94), (0.3, 0.97, 1.04), (0.55, 1, 1)]}},
                slots={"sparkle": {"color": [(0, "ffffffff"), (0.55, "ffffff00")]}})
    return s


def hall_lamp_cat():
    s = Skeleton("imgs/skeleton/hall/diannei_007")
    s.bone("lamp", x=698, y=704)  # swings clear of the assistant's bubble
    s.part("lamp", lamp(), "lamp", y=-80)
    s.bone("cat", x=150, y=446)
    s.part("cat", cat_sleeping(), "cat", y=40)
    s.animation("stand", bones={"lamp": {"rotate": sway(4, 3)}, "cat": {"scale": [(0, 1, 1), (1.5, 1, 1.05), (3, 1, 1)]}})
    return s


# ---------------------------------------------------------------------------------------------------
# Shop sign (centred, shown at half scale at the window centre)


def shop_sign():
    s = Skeleton("imgs/skeleton/menpai/menpai")
    s.bone("hook", y=300)
    s.part("ropes", svg(520, 120, line(60, 118, 260, 4, INK, 5) + line(460, 118, 260, 4, INK, 5) + circle(260, 6, 6, GOLD)),
           "hook", y=-56)
    s.bone("board", "hook", y=-110)
    s.part("board", svg(620, 280, rect(10, 16, 600, 254, darker(WOOD), 40) + rect(10, 6, 600, 254, WOOD, 40) +
                        rect(34, 30, 552, 206, CREAM, 28, INK, 3) + text(310, 118, "Quillmere", 74, TERRA) +
                        text(310, 190, "Tailor Shop", 40, INK)), "board", y=-130)
    s.bone("open", "board", y=-330)
    s.part("openTag", svg(300, 110, rect(6, 6, 288, 98, LEAF, 40) + text(150, 76, "OPEN!", 60, WHITE, stroke=INK,
                                                                             stroke_width=6)), "open")
    s.animation("animation_open", bones={
        "hook": {"translate": [(0, 0, 700), (0.6, 0, -20), (0.8, 0, 10), (1.0, 0, 0)]},
        "board": {"rotate": [(0, 0), (0.8, 8), (1.2, -6), (1.6, 3), (2.0, 0)]},
        "open": {"scale": [(0, 0, 0), (1.6, 0, 0), (2.0, 1.2, 1.2), (2.3, 1, 1)]}},
        duration=2.8)
    return s


# ---------------------------------------------------------------------------------------------------
# Cashier (payment screen coordinates): a cash register whose drawer slides out towards the player.


def cashier():
    s = Skeleton("imgs/skeleton/shouyin/shouyin")
    s.bone("register", x=480, y=150)
    s.part("body", svg(420, 260, rect(10, 60, 400, 190, CORAL, 24) + rect(60, 10, 300, 80, darker(CORAL), 16) +
                       rect(84, 24, 252, 50, "#2a3a2a", 8, INK, 3) + text(210, 60, "$ 0.00", 30, LEAF) +
                       "".join(rect(60 + 62 * (k % 5), 110 + 40 * (k // 5), 48, 28, CREAM, 6, INK, 2) for k in range(10))),
           "register", y=150)
    s.bone("drawer", "register")
    s.part("drawer", svg(460, 150, rect(6, 6, 448, 138, WOOD, 14) + "".join(rect(22 + 108 * k, 22, 96, 100, darker(WOOD), 8,
                                                                                   INK, 2) for k in range(4)) +
                         rect(200, 126, 60, 14, GOLD, 6, INK, 2)), "drawer", y=-10)
    s.bone("bell", "register", x=160, y=290)
    s.part("bell", svg(60, 60, path("M10,48 Q10,10 30,10 Q50,10 50,48Z", GOLD) + rect(4, 46, 52, 10, GOLD, 4)), "bell")
    s.animation("close_stand01", bones={"register": {"scale": [(0, 1, 1), (1, 1.005, 1), (2, 1, 1)]}})
    s.animation("open", bones={"drawer": {"translate": [(0, 0, 0), (0.3, 0, -60), (0.4, 0, -54)]},
                               "bell": {"rotate": [(0, 0), (0.1, 15), (0.2, -15), (0.3, 0)]}})
    s.animation("open_stand", bones={"drawer": {"translate": [(0, 0, -54), (1, 0, -54)]}})
    s.animation("close", bones={"drawer": {"translate": [(0, 0, -54), (0.35, 0, 0)]},
                                "bell": {"rotate": [(0.35, 0), (0.45, 15), (0.55, -15), (0.7, 0)]}}, duration=0.8)
    s.animation("close_stand02", bones={"register": {"scale": [(0, 1, 1), (1, 1.005, 1), (2, 1, 1)]}})
    return s


# ---------------------------------------------------------------------------------------------------
# Title screen (scenery layer coordinates, 960 x 640)


def title_background():
    s = Skeleton("imgs/skeleton/home/beijing", ["beijing.png"])
    w, h = 1400, 768
    # the sky's top is the title screen's own colour layer (89, 212, 255), which shows above it on tall windows
    body = rect(0, 0, w, h, "url(#sky)", 0, None) + ellipse(300, 560, 520, 200, "#9bcf7a", None) + \
        ellipse(1100, 580, 520, 220, "#86c06a", None) + rect(0, 600, w, 168, "#b9a58a", 0, None) + \
        rect(0, 640, w, 128, "#d8c7a8", 0, None)
    for k, x in enumerate(range(40, 1400, 230)):  # houses along the street
        if 440 < x < 900:
            continue
        colour = [PEACH, PINK, CREAM, SKY, LILAC, MUSTARD][k % 6]
        body += rect(x, 380, 180, 230, colour, 6) + path(f"M{x - 10},{384} L{x + 90},{300} L{x + 190},{384}Z", TERRA) + \
            rect(x + 30, 430, 40, 50, SKY, 4, INK, 2) + rect(x + 110, 430, 40, 50, SKY, 4, INK, 2) + \
            rect(x + 70, 520, 40, 90, WOOD, 4)
    sky = '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#59d4ff"/>' \
          '<stop offset="0.45" stop-color="#8fd3f0"/></linearGradient>'
    s.part("sky", svg(w, h, body, sky), x=480, y=320)
    cloud = svg(220, 100, ellipse(80, 60, 70, 32, WHITE, None) + ellipse(140, 48, 64, 40, WHITE, None) +
                ellipse(110, 70, 100, 26, WHITE, None))
    s.region("cloud", cloud)
    for k, (x, y) in enumerate(((120, 560), (720, 600), (1040, 530))):
        s.bone(f"cloud{k}", x=x, y=y)
        s.slot(f"cloud{k}", f"cloud{k}", "cloud")
        s.attach(f"cloud{k}", "cloud", "cloud")
    s.animation("beijing", bones={f"cloud{k}": {"translate": [(0, 0, 0), (10, 60 - 20 * k, 0), (20, 0, 0)]}
                                  for k in range(3)})
    return s


def title_shop():
    s = Skeleton("imgs/skeleton/home/shop", ["shop.png"])
    s.bone("shop", x=480, y=110)
    # the doorway is a hole: the door skeleton, drawn behind the shop, shows through it
    wall = path("M20,60 L440,60 Q450,60 450,70 L450,400 L10,400 L10,70 Q10,60 20,60Z M160,146 L160,400 L300,400 L300,146Z",
                CREAM, extra=' fill-rule="evenodd"')
    s.part("front", svg(460, 400, wall + rect(0, 40, 460, 40, TERRA, 8) +
                        rect(30, 150, 120, 130, SKY, 8, WOOD, 6) + rect(310, 150, 120, 130, SKY, 8, WOOD, 6) +
                        path("M70,270 L90,180 L110,270Z", PINK) + path("M350,270 L370,190 L390,270Z", LILAC) +
                        rect(90, 10, 280, 54, WOOD, 14) +
                        text(230, 48, "Quillmere", 34, CREAM)), "shop", y=200)
    s.bone("awning", "shop", y=330)
    stripes = "".join(rect(k * 40, 0, 20, 70, WHITE, 0, None) for k in range(12))
    edge = ("M0,0 L480,0 L470,60 Q450,70 430,60 Q410,70 390,60 Q370,70 350,60 Q330,70 310,60 Q290,70 270,60 "
            "Q250,70 230,60 Q210,70 190,60 Q170,70 150,60 Q130,70 110,60 Q90,70 70,60 Q50,70 30,60 Q20,70 10,60Z")
    # The stripes are cut to the scalloped cloth and the outline drawn over them, all inside the picture.
    awning = (f'<clipPath id="shop_awning_cloth"><path d="{edge}"/></clipPath>' + path(edge, CORAL, None) +
              f'<g opacity="0.5" clip-path="url(#shop_awning_cloth)">{stripes}</g>' + path(edge, "none"))
    s.part("awning", svg(486, 76, f'<g transform="translate(3,3)">{awning}</g>'), "awning", y=-30)
    s.animation("shop", bones={"awning": {"scale": [(0, 1, 1), (1, 1, 1.05), (2, 1, 1)]},
                               "shop": {"scale": [(0, 1, 1), (2, 1, 1)]}})
    return s


def title_door():
    s = Skeleton("imgs/skeleton/home/door", ["door.png"])
    # the doorway is 254 points high, so the tallest customer walks in with room above the head
    s.part("inside", svg(144, 258, rect(0, 0, 144, 258, "#4a3426", 0, None) + rect(20, 40, 104, 14, WOOD, 3, None) +
                         circle(72, 132, 30, LILAC, None)), x=480, y=237)
    s.bone("door", x=410, y=237)  # hinge of the shop's doorway
    s.part("door", svg(140, 254, rect(4, 4, 132, 246, TEAL, 8) + rect(22, 22, 96, 92, SKY, 6, INK, 3) +
                       circle(118, 142, 7, GOLD, INK, 2)), "door", x=70)
    s.animation("door_close_stand", bones={"door": {"scale": [(0, 1, 1), (2, 1, 1)]}})
    s.animation("door_open", bones={"door": {"scale": [(0, 1, 1), (0.5, 0.12, 1)]}})
    s.animation("door_open_stand", bones={"door": {"scale": [(0, 0.12, 1), (2, 0.12, 1)]}})
    s.animation("door_close", bones={"door": {"scale": [(0, 0.12, 1), (0.5, 1, 1)]}})
    return s


def bird_picture(wing_up):
    wing = "M40,40 Q30,6 8,14 Q22,30 40,44Z" if wing_up else "M40,40 Q30,70 8,62 Q22,48 40,38Z"
    return svg(96, 80, ellipse(46, 44, 30, 20, SKY) + circle(70, 32, 14, SKY) + path("M82,30 L92,34 L82,38Z", GOLD) +
               circle(72, 28, 3, INK, None) + path(wing, lighter(SKY, 0.3)) + path("M18,46 L2,40 L6,54Z", SKY))


def title_bird():
    s = Skeleton("imgs/skeleton/home/bird", ["bird.png"])
    s.bone("bird", x=-80, y=520)
    s.region("wing_up", bird_picture(True))
    s.region("wing_down", bird_picture(False))
    s.slot("bird", "bird", "wing_up")
    s.attach("bird", "wing_up", "wing_up")
    s.attach("bird", "wing_down", "wing_down")
    flaps = [(t / 5, "wing_up" if k % 2 == 0 else "wing_down") for k, t in enumerate(range(0, 40))]
    s.animation("bird", bones={"bird": {"translate": [(0, 0, 0), (3, 500, 40), (4, 560, -40), (6, 560, -40), (8, 1200, 60)]}},
                slots={"bird": {"attachment": [(t, n) for t, n in flaps if not 3.8 <= t <= 6]
                                + [(3.8, "wing_up"), (6, "wing_down")]}},
                events=[(1.0, "chirp"), (4.6, "chirp")], duration=8)
    # keys must be sorted by time
    s.animations["bird"]["slots"]["bird"]["attachment"].sort(key=lambda k: k["time"])
    return s


def title_foreground():
    s = Skeleton("imgs/skeleton/home/qianjing", ["qianjing.png"])
    w = 1400
    fence = "".join(rect(x, 20, 24, 90, WHITE, 6) for x in range(10, w, 60)) + rect(0, 50, w, 14, WHITE, 4)
    s.part("fence", svg(w, 130, fence), x=480, y=-4)
    bush = svg(260, 140, ellipse(80, 90, 80, 50, LEAF, None) + ellipse(170, 80, 90, 60, "#6c9c4a", None) +
               flower(60, 70, 20, PINK, GOLD) + flower(180, 50, 20, WHITE, GOLD) + flower(120, 100, 18, CORAL, GOLD))
    s.region("bush", bush)
    for k, x in enumerate((-120, 1060)):
        s.bone(f"bush{k}", x=x, y=0)
        s.slot(f"bush{k}", f"bush{k}", "bush")
        s.attach(f"bush{k}", "bush", "bush", y=70)
    s.animation("qianjing", bones={f"bush{k}": {"scale": [(0, 1, 1), (1.5 + k * 0.3, 1.02, 0.97), (3 + k * 0.6, 1, 1)]}
                                   for k in range(2)})
    return s


# ---------------------------------------------------------------------------------------------------
# Night transition (screen coordinates, scaled to the window by the game): two pages, day and night.


def night():
    s = Skeleton("imgs/skeleton/night/zhouyejiaoti", ["zhouyejiaoti.png", "zhouyejiaoti2.png"])
    s.part("day", scenery.town_sky(scenery.DAY), x=480, y=320)
    s.part("night", scenery.town_sky(scenery.NIGHT), x=480, y=320, page=1, color="ffffff00")
    s.bone("sun", x=760, y=500)
    s.part("sun", svg(150, 150, circle(75, 75, 50, GOLD, None) + "".join(
        line(75 + 58 * math.cos(a), 75 + 58 * math.sin(a), 75 + 68 * math.cos(a), 75 + 68 * math.sin(a), GOLD, 6)
        for a in [k * math.pi / 6 for k in range(12)])), "sun")
    s.bone("moon", x=200, y=-120)
    s.part("moon", svg(120, 120, '<mask id="night_moon_bite"><circle cx="60" cy="60" r="46" fill="#ffffff"/>'
                              '<circle cx="80" cy="46" r="40" fill="#000000"/></mask>' +
                              circle(60, 60, 46, "#fff6c8", None, extra=' mask="url(#night_moon_bite)"')), "moon", page=1)
    # the town and the grass are drawn after the sun and the moon, so they set and rise behind it
    town_y = -20 + scenery.TOWN_H / 2
    s.part("front_day", scenery.town_front(scenery.DAY), x=480, y=town_y)
    s.part("front_night", scenery.town_front(scenery.NIGHT), x=480, y=town_y, page=1, color="ffffff00")
    s.animation("heizhuanbai", bones={"sun": {"translate": [(0, 0, 0), (1.6, 0, -640)]},
                                      "moon": {"translate": [(0, 0, 0), (0.8, 0, 0), (2.0, 0, 620)]}},
                slots={slot: {"color": [(0, "ffffff00"), (1.6, "ffffffff")]} for slot in ("night", "front_night")},
                duration=2.2)
    s.animation("baizhuanhei", bones={"sun": {"translate": [(0, 0, -640), (0.6, 0, -640), (2.0, 0, 0)]},
                                      "moon": {"translate": [(0, 0, 620), (1.2, 0, 1000)]}},
                slots={slot: {"color": [(0, "ffffffff"), (0.4, "ffffffff"), (1.8, "ffffff00")]}
                       for slot in ("night", "front_night")}, duration=2.2)
    return s


# ---------------------------------------------------------------------------------------------------
# Sewing machine (origin = the needle point) and the stitch on a button hole (origin = the hole)

THREAD_SKINS = {"xian_red": "#f40909", "xian_yellow": "#f4cd01", "xian_green": "#01bb01", "xian_wu": None}


def machine():
    s = Skeleton("imgs/skeleton/sewing/fengrenji")
    s.part("body", svg(520, 330, rect(20, 270, 480, 50, GREY, 12) + path("M60,280 L60,90 Q60,30 130,30 L440,30 Q490,30 "
                                                                         "490,90 L490,280 L400,280 L400,130 L170,130 "
                                                                         "L170,280Z", WHITE) +
                       path("M60,280 L60,90 Q60,30 130,30 L440,30 Q490,30 490,90 L490,280", "none", CORAL, 10) +
                       rect(90, 40, 90, 60, CORAL, 10, INK, 2) + text(330, 90, "Quillmere", 28, TERRA) +
                       rect(100, 118, 60, 40, GREY, 8)), x=180, y=80)
    s.bone("needleBar", x=0, y=140)
    s.part("needle", svg(24, 150, rect(4, 0, 16, 100, GREY, 4) + path("M10,100 L14,100 L12,148Z", "#c9ccd1", INK, 2)),
           "needleBar", y=-70)
    s.bone("wheel", x=420, y=200)
    s.part("wheel", svg(110, 110, circle(55, 55, 50, CORAL, INK, 4) + circle(55, 55, 12, GREY, INK, 3) +
                        "".join(line(55, 55, 55 + 40 * math.cos(a), 55 + 40 * math.sin(a), INK, 5)
                                for a in [k * math.pi / 3 for k in range(6)])), "wheel")
    s.bone("spool", x=300, y=212)  # standing on the machine's arm
    s.slot("spool", "spool")
    s.slot("thread", "root")
    for skin, colour in THREAD_SKINS.items():
        if colour is None:
            s.region("spool_empty", svg(50, 80, rect(8, 0, 34, 12, WOOD, 4) + rect(14, 12, 22, 56, CREAM, 2) +
                                        rect(8, 68, 34, 12, WOOD, 4)))
            s.attach("spool", "spool", "spool_empty", y=40, skin=skin)
            continue
        name = skin.replace("xian_", "")
        s.region(f"spool_{name}", svg(50, 80, rect(8, 0, 34, 12, WOOD, 4) + rect(12, 12, 26, 56, colour, 4, INK, 2) +
                                      rect(8, 68, 34, 12, WOOD, 4)))
        s.region(f"thread_{name}", svg(320, 200, path("M318,4 Q200,20 140,60 Q60,100 14,196", "none", colour, 3)))
        s.attach("spool", "spool", f"spool_{name}", y=40, skin=skin)
        s.attach("thread", "thread", f"thread_{name}", x=150, y=175, skin=skin)
    for anim in ("wu", "stand"):
        s.animation(anim, bones={"wheel": {"rotate": [(0, 0), (2, 0)]}})
    s.slots[-1]["attachment"] = "thread"
    s.slots[-2]["attachment"] = "spool"
    s.animation("work", bones={"needleBar": {"translate": [(k * 0.15, 0, -24 if k % 2 else 0) for k in range(9)]},
                               "wheel": {"rotate": [(0, 0), (1.2, 360)]}})
    return s


def stitch():
    s = Skeleton("imgs/skeleton/button/skeleton")
    s.bone("needle", y=40)
    s.part("needle", svg(24, 120, path("M12,118 L6,30 Q6,8 12,6 Q18,8 18,30Z", "#d7dde3") + ellipse(12, 20, 2.5, 7, GREY, None)),
           "needle", y=60)
    s.slot("thread", "root")
    s.region("thread", svg(60, 24, path("M6,18 Q30,2 54,18", "none", CORAL, 4)))
    s.attach("thread", "thread", "thread", x=20, y=4)
    s.animation("animation", bones={"needle": {"translate": [(0, 0, 40), (0.2, 0, 0), (0.35, 0, 40), (0.5, 40, 40),
                                                             (0.65, 40, 0), (0.8, 40, 40), (0.9, 20, 60)]}},
                slots={"thread": {"attachment": [(0, None), (0.65, "thread")]}}, duration=1.0)
    return s


# ---------------------------------------------------------------------------------------------------
# Gift boxes (centred) and the menu bar's mini-game offer (centred)

BOX_SKINS = {"skins": (CORAL, GOLD), "skins1": (SKY, WHITE), "skins2": (LEAF, CORAL), "skins3": (LILAC, GOLD)}


def gift_boxes():
    s = Skeleton("skeleton/baohe/baohe")
    s.bone("box", y=-30)
    s.bone("lid", "box", y=80)
    s.slot("box", "box", "box")
    s.slot("lid", "lid", "lid")
    s.bone("burst", y=40)
    s.part("burst", svg(200, 200, "".join(star(100 + 70 * math.cos(a), 100 + 70 * math.sin(a), 16, GOLD, None)
                                          for a in [k * math.pi / 4 for k in range(8)])), "burst", color="ffffff00")
    for skin, (colour, ribbon) in BOX_SKINS.items():
        s.region(f"box_{skin}", svg(160, 130, rect(6, 6, 148, 118, colour, 12) + rect(68, 6, 24, 118, ribbon, 2)))
        s.region(f"lid_{skin}", svg(190, 90, rect(6, 46, 178, 38, lighter(colour, 0.2), 10) + rect(83, 46, 24, 38, ribbon, 2) +
                                    path("M95,46 C60,0 40,40 95,46 C150,40 130,0 95,46Z", ribbon)))
        s.attach("box", "box", f"box_{skin}", y=30, skin=skin)
        s.attach("lid", "lid", f"lid_{skin}", y=10, skin=skin)
    s.animation("baohe01", bones={"box": {"rotate": [(0, 0), (0.15, -4), (0.3, 4), (0.45, 0), (1.6, 0)],
                                          "scale": [(0, 1, 1), (0.8, 1.03, 0.97), (1.6, 1, 1)]}})
    opening = {"lid": {"translate": [(0, 0, 0), (0.2, 0, -10), (0.5, 30, 140)], "rotate": [(0, 0), (0.5, 30)]},
               "box": {"scale": [(0, 1, 1), (0.2, 1.1, 0.9), (0.4, 1, 1)]}}
    s.animation("baohe03", bones=dict(opening, burst={"scale": [(0.3, 0.3, 0.3), (0.9, 1.3, 1.3)]}),
                slots={"burst": {"color": [(0, "ffffff00"), (0.3, "ffffffff"), (1.0, "ffffff00")]},
                       "lid": {"color": [(0.5, "ffffffff"), (0.9, "ffffff00")]}}, duration=1.2)
    s.animation("baohe04", bones=opening, slots={"lid": {"color": [(0.5, "ffffffff"), (0.9, "ffffff00")]}}, duration=1.0)
    return s


def menu_offer():
    s = Skeleton("skeleton/ui/ui")
    s.bone("icon")
    s.part("icon", svg(120, 100, rect(6, 16, 108, 74, TEAL, 30) + circle(34, 52, 14, WHITE, None) +
                       rect(26, 48, 16, 8, TEAL, 0, None) + rect(30, 44, 8, 16, TEAL, 0, None) +
                       circle(80, 46, 7, CORAL, None) + circle(94, 60, 7, GOLD, None)), "icon")
    s.bone("badge", "icon", x=40, y=40)
    s.part("badge", svg(80, 40, rect(3, 3, 74, 34, CORAL, 17, INK, 3) + text(40, 28, "PLAY", 18, WHITE)), "badge")
    s.animation("xiaoyouxi_chuxian", bones={"icon": {"scale": [(0, 0, 0), (0.3, 1.2, 1.2), (0.45, 0.95, 0.95), (0.6, 1, 1)]},
                                            "badge": {"scale": [(0, 0, 0), (0.45, 0, 0), (0.7, 1, 1)]}},
                events=[(0.6, "event")], duration=0.8)
    s.animation("xiaoyouxi_stand", bones={"icon": {"rotate": [(0, 0), (0.2, -8), (0.4, 8), (0.6, 0), (2.0, 0)]},
                                          "badge": {"scale": [(0, 1, 1), (1, 1.1, 1.1), (2, 1, 1)]}})
    return s


# ---------------------------------------------------------------------------------------------------
# Customers: four people you can tell apart, facing left, origin between the feet. Each is drawn large
# and shrunk by the "figure" bone to its height in the hall (`HEIGHT`), where doors and touch boxes
# are made for it.

ROLES = [
    # hair, skin, top, bottom, shoes, style
    {"hair": TERRA, "skin": SKIN, "top": LEAF, "bottom": LEAF, "shoes": BROWN, "style": "dress"},
    {"hair": "#d9d2ca", "skin": "#eec5a0", "top": BROWN, "bottom": "#5c5c6e", "shoes": INK, "style": "hat"},
    {"hair": "#3b2a20", "skin": "#f3c9a7", "top": GOLD, "bottom": SKY, "shoes": CORAL, "style": "pigtails"},
    {"hair": INK, "skin": "#c99a76", "top": NAVY, "bottom": NAVY, "shoes": BROWN, "style": "glasses"},
]
# Height of each customer in points, feet to the top of the hair or hat: a woman, an old man in a hat,
# a girl, a tall man. The hall's doorway is 264 points high and the shop's on the title 254.
HEIGHT = {"dress": 212, "hat": 218, "pigtails": 182, "glasses": 220}
SW = 4  # outline width of the drawing, about 3 points once shrunk
HEAD_R = 34
MOUTH = "#8a3a2a"
FACES = ("neutral", "happy", "sad", "blink")


def head_box(style):
    """Width, height and the head centre of the head pictures (all layers share one box)."""
    top = 70 if style == "hat" else 48
    bottom = 50 if style == "hat" else 70 if style in ("dress", "pigtails") else 40
    return 124, top + bottom, (62, top)


def head_picture(style, body):
    w, h, (cx, cy) = head_box(style)
    return svg(w, h, f'<g transform="translate({cx},{cy})">{body}</g>')


def hair_back(d):
    hair, style = d["hair"], d["style"]
    if style == "dress":  # long hair falling behind her shoulders
        return path("M-30,-20 Q-24,-44 4,-43 Q40,-41 38,0 Q42,40 30,66 L12,66 Q22,30 12,8Z", hair, INK, SW)
    if style == "hat":
        return path("M12,-10 Q40,-12 38,14 Q36,26 26,26 Q28,8 12,2Z", hair, INK, SW)
    if style == "pigtails":
        bunch = lambda x, y, r: circle(x, y, r, hair, INK, SW)
        return bunch(40, 18, 15) + bunch(-38, 18, 12) + circle(30, 6, 6, CORAL, INK, 3) + circle(-32, 8, 5, CORAL, INK, 3)
    return ellipse(6, -16, 34, 24, hair, INK, SW)


def beard(d):
    strands = "M-22,26 Q-19,32 -15,36 M-8,29 Q-6,36 -4,41 M6,27 Q8,33 11,37 M18,20 Q20,26 22,28"
    return (path("M31,-2 Q34,30 10,42 Q-6,48 -22,38 Q-36,28 -33,10 Q-22,14 -10,12 Q4,12 16,10 Q26,8 31,-2Z",
                 d["hair"], INK, SW) + path(strands, "none", darker(d["hair"], 0.8), 2.5))


def head_base(d):
    """Hair behind the head, the head with its ear, and the old man's beard."""
    body = hair_back(d) + circle(0, 0, HEAD_R, d["skin"], INK, SW)
    body += ellipse(27, 3, 6, 9, d["skin"], INK, 3) + path("M26,0 Q29,3 26,7", "none", darker(d["skin"]), 2.5)
    if d["style"] == "hat":
        body += beard(d)
    return head_picture(d["style"], body)


def face(d, mood):
    """Eyes, brows, nose, mouth and cheeks for one mood; the near eye at (0, 0), the far one at (-20, 0)."""
    my = 7 if d["style"] == "hat" else 0  # the mouth sits below the moustache
    eyes = {
        "neutral": "".join(ellipse(x, 0, 3.6, 4.6, INK, None) + circle(x + 1.2, -1.6, 1.3, WHITE, None) for x in (-20, 0)),
        "happy": path("M-24,2 Q-20,-5 -16,2 M-4,2 Q0,-5 4,2", "none", INK, 3.5),
        "sad": "".join(ellipse(x, 2, 3.2, 4, INK, None) for x in (-20, 0)),
        "blink": path("M-24,1 Q-20,3 -16,1 M-4,1 Q0,3 4,1", "none", INK, 3),
    }[mood]
    brows = {
        "neutral": "M-25,-12 Q-20,-15 -15,-12 M-5,-12 Q0,-15 5,-12",
        "happy": "M-25,-15 Q-20,-19 -15,-15 M-5,-15 Q0,-19 5,-15",
        "sad": "M-26,-9 L-15,-14 M-5,-14 L6,-9",
        "blink": "M-25,-12 Q-20,-15 -15,-12 M-5,-12 Q0,-15 5,-12",
    }[mood]
    mouth = {
        "neutral": path(f"M-16,{16 + my} Q-10,{21 + my} -4,{16 + my}", "none", INK, 3),
        "happy": path(f"M-18,{13 + my} Q-10,{28 + my} -2,{13 + my} Q-10,{16 + my} -18,{13 + my}Z", MOUTH, INK, 2.5),
        "sad": path(f"M-16,{21 + my} Q-10,{15 + my} -4,{21 + my}", "none", INK, 3),
        "blink": path(f"M-16,{16 + my} Q-10,{21 + my} -4,{16 + my}", "none", INK, 3),
    }[mood]
    cheeks = ellipse(10, 11, 6 if mood == "happy" else 5, 3.5, PINK, None, ' opacity="0.8"') + \
        ellipse(-28, 12, 3.5, 3, PINK, None, ' opacity="0.6"')
    nose = path("M-11,4 Q-15,8 -10,9", "none", darker(d["skin"], 0.7), 2.5)
    tear = path("M5,8 Q9,14 5,16 Q1,14 5,8Z", SKY, INK, 2) if mood == "sad" else ""
    return head_picture(d["style"], cheeks + nose + eyes + path(brows, "none", INK, 3) + mouth + tear)


def head_front(d):
    """What lies over the face: fringe, hat, moustache, glasses."""
    hair, style = d["hair"], d["style"]
    if style == "dress":
        body = path("M-36,2 Q-42,-42 2,-43 Q38,-42 38,-4 Q32,-20 16,-25 Q8,-16 -4,-23 Q-18,-31 -28,-17 Q-33,-9 -36,2Z",
                    hair, INK, SW) + path("M-16,-35 Q2,-40 20,-33", "none", lighter(hair, 0.35), 3)
    elif style == "hat":
        body = path("M-24,11 Q-17,5 -10,9 Q-3,5 4,11 Q-3,16 -10,13 Q-17,16 -24,11Z", hair, INK, 3)  # moustache
        body += path("M-27,-24 L-23,-58 Q2,-66 26,-58 L30,-24Z", BROWN, INK, SW) + \
            rect(-27, -36, 57, 9, CORAL, 2, INK, 3) + \
            path("M-50,-26 Q-10,-34 42,-26 Q46,-20 38,-19 L-48,-19 Q-56,-21 -50,-26Z", darker(BROWN), INK, SW)
    elif style == "pigtails":
        body = path("M-35,-2 Q-38,-41 0,-42 Q36,-41 36,-4 Q30,-22 12,-25 L0,-21 L-10,-25 L-20,-20 L-29,-22 Q-33,-12 -35,-2Z",
                    hair, INK, SW)
    else:
        body = path("M-34,-6 Q-36,-41 2,-41 Q36,-39 36,-4 Q34,-18 26,-22 Q0,-32 -20,-25 Q-30,-20 -34,-6Z", hair, INK, SW)
        body += circle(-20, 0, 9, "none", INK, 3) + circle(0, 0, 9, "none", INK, 3) + \
            path("M-11,-1 Q-10,-4 -9,-1", "none", INK, 3) + line(9, -1, 24, -3, INK, 3)
    return head_picture(style, body)


def role_parts(r):
    d = ROLES[r]
    body_shape = {"dress": "M10,4 L50,4 L62,120 L-2,120Z", "hat": "M6,4 L54,4 L58,110 L2,110Z",
                  "pigtails": "M8,4 L52,4 L56,96 L4,96Z", "glasses": "M4,4 L56,4 L56,112 L4,112Z"}[d["style"]]
    details = {"dress": path("M14,4 Q30,20 46,4", "none", darker(d["top"]), 3) +
               rect(4, 58, 52, 10, darker(d["top"]), 3, INK, 3),
               "hat": rect(22, 40, 26, 30, lighter(d["top"]), 6, INK, 3) + line(30, 8, 30, 106, darker(d["top"]), 3),
               "pigtails": path("M12,4 Q30,18 48,4", "none", WHITE, 4) + circle(30, 40, 5, CORAL, INK, 2.5),
               "glasses": path("M20,4 L30,26 L40,4Z", WHITE, INK, 3) + path("M30,12 L26,24 L30,64 L34,24Z", CORAL, INK, 2.5) +
               path("M20,4 L30,40 M40,4 L30,40", "none", darker(d["top"], 0.7), 3)}[d["style"]]
    torso = svg(70, 124, f'<g transform="translate(5,0)">{path(body_shape, d["top"], INK, SW) + details}</g>')
    arm = svg(26, 92, rect(5, 3, 16, 66, d["top"], 8, INK, SW) + circle(13, 77, 9, d["skin"], INK, SW - 1))
    leg = svg(34, 112, '<g transform="translate(7,0)">' +
              rect(5, 3, 16, 92, d["bottom"] if d["style"] != "dress" else d["skin"], 6, INK, SW) +
              path("M2,92 L24,92 L22,106 L-2,106 Q-5,98 2,92Z", d["shoes"], INK, SW) + "</g>")
    return torso, arm, leg


def walk(t, stride, swing, bounce, lean=0, tilt=0, slump=0):
    """A walking loop of t seconds: legs and arms swing, the hips rise `bounce` at each step; `lean`
    turns the body (negative bends it forward), `tilt` the head (negative looks down) and `slump`
    drops the head and shoulders."""
    step = [(0, 0, 0), (t / 4, 0, bounce), (t / 2, 0, 0), (3 * t / 4, 0, bounce), (t, 0, 0)]
    bones = {"legFront": {"rotate": [(0, stride), (t / 2, -stride), (t, stride)]},
             "legBack": {"rotate": [(0, -stride), (t / 2, stride), (t, -stride)]},
             "armFront": {"rotate": [(0, -swing), (t / 2, swing), (t, -swing)]},
             "armBack": {"rotate": [(0, swing), (t / 2, -swing), (t, swing)]},
             "hip": {"translate": step},
             "torso": {"rotate": [(0, lean), (t, lean)]},
             "head": {"rotate": [(0, tilt), (t / 2, tilt + 2), (t, tilt)]}}
    if slump:
        sink = [(0, -slump * 0.4, -slump), (t, -slump * 0.4, -slump)]
        bones["head"]["translate"] = sink
        for arm_ in ("armFront", "armBack"):
            bones[arm_]["translate"] = [(0, 0, -slump * 0.6), (t, 0, -slump * 0.6)]
    return bones


def mood(name, t=0):
    return {"face": {"attachment": [(t, name)]}}


def role(r):
    d = ROLES[r]
    s = Skeleton(f"imgs/skeleton/role/role_{r}")
    torso, arm, leg = role_parts(r)
    hip = 104 if d["style"] != "pigtails" else 92
    shoulder = 106 if hip > 100 else 90
    neck = 120 if hip > 100 else 100
    w, h, (cx, cy) = head_box(d["style"])
    head_y = 30 + cy - h / 2  # head centre 30 above the neck
    drawn = hip + neck + 30 + (66 if d["style"] == "hat" else 43)
    k = round(HEIGHT[d["style"]] / drawn, 4)
    s.bone("figure", scale_x=k, scale_y=k)
    s.bone("hip", "figure", x=0, y=hip)
    s.bone("legBack", "hip", x=8, y=0)
    s.bone("legFront", "hip", x=-8, y=0)
    s.bone("torso", "hip", y=0)
    s.bone("armBack", "torso", x=26, y=shoulder)
    s.bone("head", "torso", y=neck)
    s.bone("armFront", "torso", x=-26, y=shoulder)
    s.region("arm", arm)
    s.slot("armBack", "armBack", "arm", color="ccccccff")
    s.attach("armBack", "arm", "arm", y=-36)
    s.region("leg", leg)
    for bone_ in ("legBack", "legFront"):
        s.slot(bone_, bone_, "leg", color="ccccccff" if bone_ == "legBack" else None)
        s.attach(bone_, "leg", "leg", y=52 - hip)  # the soles on the ground
    s.part("torso", torso, "torso", y=58 if hip > 100 else 48)
    s.part("head", head_base(d), "head", y=head_y)
    s.slot("face", "head", "neutral")
    for name in FACES:
        s.region(f"face_{name}", face(d, name))
        s.attach("face", name, f"face_{name}", y=head_y)
    s.part("hair", head_front(d), "head", y=head_y)
    s.slot("armFront", "armFront", "arm")
    s.attach("armFront", "arm", "arm", y=-36)

    s.animation("idle", bones={"torso": {"scale": [(0, 1, 1), (1, 1.0, 1.02), (2, 1, 1)]},
                               "head": {"rotate": [(0, 0), (1, -2), (2, 0)]}},
                slots={"face": {"attachment": [(0, "neutral"), (1.7, "blink"), (1.82, "neutral")]}})
    s.animation("happy", bones={"hip": {"translate": [(0, 0, 0), (0.2, 0, 30), (0.4, 0, 0), (0.6, 0, 24), (0.8, 0, 0)]},
                                "armFront": {"rotate": [(0, 0), (0.2, 150), (0.6, 150), (0.8, 0)]},
                                "armBack": {"rotate": [(0, 0), (0.2, -150), (0.6, -150), (0.8, 0)]},
                                "head": {"rotate": [(0, 0), (0.2, 8), (0.6, 8), (0.8, 0)]}},
                slots=mood("happy"))
    s.animation("refuse", bones={"head": {"rotate": [(0, 0), (0.15, -15), (0.3, 10), (0.45, -15), (0.6, 10), (0.8, -8)],
                                          "translate": [(0, 0, 0), (0.8, -2, -5)]},
                                 "torso": {"rotate": [(0, 0), (0.3, -3), (0.8, -6)]},
                                 "armFront": {"rotate": [(0, 0), (0.2, 60), (0.6, 60), (0.8, 0)]}},
                slots=mood("sad"))
    s.animation("fidget", bones={"torso": {"rotate": [(0, 0), (0.3, -6), (0.6, 6), (0.9, 0)]},
                                 "armFront": {"rotate": [(0, 0), (0.3, 40), (0.9, 0)]}},
                slots=mood("neutral"))
    s.animation("pay_loop", bones={"armFront": {"rotate": [(0, 70), (0.5, 80), (1, 70)]},
                                   "torso": {"rotate": [(0, -4), (1, -4)]}},
                slots=mood("happy"))
    s.animation("pay_once", bones={"armFront": {"rotate": [(0, 0), (0.4, 80), (0.8, 70)]},
                                   "torso": {"rotate": [(0, 0), (0.4, -6), (0.8, -4)]}},
                slots=mood("happy"))
    s.animation("fidget2", bones={"head": {"rotate": [(0, 0), (0.3, 12), (0.9, 12), (1.2, 0)]},
                                  "armBack": {"rotate": [(0, 0), (0.3, -120), (0.9, -120), (1.2, 0)]}},
                slots={"face": {"attachment": [(0, "neutral"), (0.5, "blink"), (0.62, "neutral")]}})
    s.animation("fidget3", bones={"torso": {"rotate": [(0, 0), (0.3, 3), (0.9, 3), (1.2, 0)]},
                                  "legFront": {"rotate": [(0, 0), (0.3, 20), (0.6, 0), (0.9, 20), (1.2, 0)]}},
                slots=mood("neutral"))
    # The walks take about a stride a second at the walking speed of 100 points per second; the sad one
    # drags its feet with its head hung, the happy one skips.
    s.animation("walk_back", bones=walk(1.0, 18, 16, 4, lean=-2), slots=mood("neutral"))
    s.animation("walk_sad", bones=walk(1.3, 12, 5, 2, lean=-7, tilt=-16, slump=8), slots=mood("sad"))
    s.animation("walk", bones=walk(1.0, 18, 16, 4, lean=-2), slots=mood("neutral"))
    s.animation("walk_happy", bones=walk(0.7, 22, 34, 12, lean=3, tilt=6), slots=mood("happy"))
    return s


def all_skeletons():
    out = [hall_jingse(), hall_door(), hall_lamp_cat(), shop_sign(), cashier(), title_background(), title_shop(),
           title_door(), title_bird(), title_foreground(), night(), machine(), stitch(), gift_boxes(), menu_offer()]
    out += [hall_decoration(stem) for stem in DECORATIONS]
    with open(os.path.join("..", "config", "Role.json"), encoding="utf-8") as f:
        for row in json.load(f):
            s = role(row["ID"] % len(ROLES))
            s.stem = row["Json"][:-5]
            out.append(s)
    return out


def main():
    out = sys.argv[1]
    skeletons = all_skeletons()
    for s in skeletons:
        s.write(out)
    print(f"skeletons: {len(skeletons)}")


if __name__ == "__main__":
    main()
