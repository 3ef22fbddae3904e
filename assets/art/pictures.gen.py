#!/usr/bin/env python3
"""Draws the pictures the game names literally: image files (OUTDIR/art/...) and the sprite frames of
the resource-scene sheets (OUTDIR/sheets/<sheet>/<frame>.svg).

Run by the asset build as `python3 pictures.gen.py OUTDIR`. Which sheet holds a frame follows where the
frame is used (config/gather.json scenes): frames of pop-ups and of the menu bar go into scene-0 sheets.
"""

import json
import math
import os
import sys

from artlib import (BROWN, CORAL, CREAM, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, OLIVE, PAPER, PEACH, PINK,
                    PLUM, ROSE, SKIN, SKY, TEAL, TERRA, WHITE, WOOD, circle, coin, darker, ellipse, flower, handbag,
                    heart, lighter, line, path, rect, star, star_points, svg, text, wordmark, write)

THREADS = [("#f40909", "red"), ("#f4cd01", "yellow"), ("#01bb01", "green")]


def table(name):
    with open(os.path.join("..", "config", name), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------------------------------------------
# Image files named by the code


def light_rays(size=512):
    c = size / 2
    rays = "".join(
        f'<path d="M{c},{c} L{c + c * math.cos(math.radians(a - 7)):.1f},{c + c * math.sin(math.radians(a - 7)):.1f} '
        f'L{c + c * math.cos(math.radians(a + 7)):.1f},{c + c * math.sin(math.radians(a + 7)):.1f}Z" fill="url(#ray)"/>'
        for a in range(0, 360, 30))
    defs = ('<radialGradient id="ray"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffd36b" stop-opacity="0"/></radialGradient>')
    return svg(size, size, rays + f'<circle cx="{c}" cy="{c}" r="{c * 0.3}" fill="url(#ray)"/>', defs)


def gift_box(w=200, h=200, colour=CORAL, ribbon=GOLD):
    body = rect(w * 0.14, h * 0.42, w * 0.72, h * 0.5, colour, 10)
    body += rect(w * 0.08, h * 0.28, w * 0.84, h * 0.18, lighter(colour, 0.2), 8)
    body += rect(w * 0.44, h * 0.28, w * 0.12, h * 0.64, ribbon, 2)
    body += path(f"M{w / 2},{h * 0.28} C{w * 0.2},{h * 0.02} {w * 0.12},{h * 0.3} {w / 2},{h * 0.28} "
                 f"C{w * 0.88},{h * 0.3} {w * 0.8},{h * 0.02} {w / 2},{h * 0.28}Z", ribbon)
    return body


def coin_stack(size=120):
    return "".join(coin(size / 2 + dx, size * 0.68 - k * 14, size * 0.27) for k, dx in enumerate((0, -4, 3, -2)))


def zipper_pictures(style):
    """(upper, lower, tape) for one zipper style; the tape is a 32 x 32 tile repeated upwards."""
    metal = [GOLD, "#c9ccd1", "#e8735a"][style]
    tape_colour = [NAVY, TERRA, TEAL][style]
    tape = rect(4, -1, 24, 34, tape_colour, 0, None)
    tape += "".join(rect(8 if k % 2 == 0 else 14, k * 8 + 1, 10, 6, metal, 2, darker(metal), 1.5) for k in range(4))
    lower = rect(6, 4, 28, 36, metal, 8, INK, 3) + rect(12, 12, 16, 18, darker(metal), 4, None)
    upper = rect(12, 26, 16, 30, metal, 6, INK, 3) + circle(20, 46, 4, darker(metal), None) + \
        rect(9, 8, 22, 22, metal, 6, INK, 3)
    return svg(40, 60, upper), svg(40, 44, lower), svg(32, 32, tape)


def stitch_tile(colour):
    return svg(32, 8, rect(2, 2, 18, 4, colour, 2, darker(colour, 0.6), 1))


def dashed_line_tile():
    return svg(32, 8, rect(0, 2, 32, 4, WHITE, 0, None, extra=' opacity="0.85"') + rect(2, 2, 18, 4, INK, 2, None))


def wrinkle_mask(k, w=84, h=76):
    folds = [
        ["M8,20 Q30,34 76,16", "M6,46 Q40,58 78,40", "M14,66 Q40,70 70,62"],
        ["M10,14 Q26,40 18,70", "M36,8 Q48,40 40,72", "M60,10 Q72,36 66,70"],
        ["M6,30 Q26,10 44,30 T80,30", "M8,58 Q28,40 46,58 T80,56", "M20,12 L64,70"],
    ][k]
    body = "".join(f'<path d="{d}" fill="none" stroke="#6b6258" stroke-width="7" stroke-linecap="round" '
                   f'opacity="0.55"/><path d="{d}" fill="none" stroke="#3c342e" stroke-width="2.5" '
                   f'stroke-linecap="round" opacity="0.6" transform="translate(0,3)"/>' for d in folds)
    return svg(w, h, body)


def label_picture(caption, w=260, h=52):
    return svg(w, h, rect(2, 2, w - 4, h - 6, CREAM, h / 2 - 4, INK, 3) + text(w / 2, h / 2 + 7, caption, 22))


def big_number(label, colour):
    size = 200
    return svg(size, size, circle(100, 104, 88, INK, None, extra=' opacity="0.25"') + circle(100, 98, 88, colour, INK, 6) +
               text(100, 98 + (34 if len(label) == 1 else 24), label, 110 if len(label) == 1 else 72, WHITE, stroke=INK,
                    stroke_width=6))


def clock_icon(size=48):
    c = size / 2
    return svg(size, size, circle(c, c, c - 4, WHITE, INK, 3) + line(c, c, c, c - 12, INK, 3) + line(c, c, c + 9, c, INK, 3) +
               rect(c - 5, 2, 10, 6, CORAL, 2, INK, 2))


def minigame_icon(kind, w=220, h=160):
    back = {"hitmouse": LEAF, "findcat": LILAC, "fishing": SKY}[kind]
    body = rect(4, 6, w - 8, h - 10, back, 24, INK, 4)
    body += minigame_scene(kind, w, h)
    return svg(w, h, body)


def minigame_scene(kind, w, h):
    cx, cy = w / 2, h / 2
    if kind == "hitmouse":
        return (ellipse(cx, cy + 30, 60, 16, BROWN) + circle(cx, cy + 4, 28, GREY) + circle(cx - 22, cy - 20, 12, GREY) +
                circle(cx + 22, cy - 20, 12, GREY) + circle(cx - 9, cy, 4, INK, None) + circle(cx + 9, cy, 4, INK, None) +
                circle(cx, cy + 10, 5, PINK, INK, 2) + rect(cx + 30, cy - 56, 16, 50, WOOD, 4) +
                rect(cx + 10, cy - 70, 56, 24, CORAL, 8))
    if kind == "findcat":
        boxes = "".join(rect(cx - 90 + 64 * i, cy - 10, 52, 46, WOOD, 6) for i in range(3))
        return (boxes + path(f"M{cx - 20},{cy - 10} L{cx - 16},{cy - 36} L{cx - 2},{cy - 22}Z", MUSTARD) +
                path(f"M{cx + 20},{cy - 10} L{cx + 16},{cy - 36} L{cx + 2},{cy - 22}Z", MUSTARD) +
                circle(cx, cy - 12, 20, MUSTARD) + circle(cx - 7, cy - 14, 3, INK, None) + circle(cx + 7, cy - 14, 3, INK, None))
    return (rect(8, cy + 10, w - 16, h / 2 - 18, TEAL, 16, None) + path(f"M{cx - 60},{cy + 6} L{cx + 30},{cy + 6} "
                                                                      f"L{cx + 14},{cy + 26} L{cx - 48},{cy + 26}Z", WOOD) +
            line(cx + 20, cy + 6, cx + 50, cy - 50, INK, 3) + line(cx + 50, cy - 50, cx + 50, cy + 40, INK, 1.5) +
            fish_art(cx - 30, cy + 46, 26, CORAL))


def fish_art(cx, cy, s, colour):
    return (path(f"M{cx - s},{cy} C{cx - s * 0.4},{cy - s * 0.8} {cx + s * 0.6},{cy - s * 0.8} {cx + s},{cy} "
                 f"C{cx + s * 0.6},{cy + s * 0.8} {cx - s * 0.4},{cy + s * 0.8} {cx - s},{cy}Z", colour) +
            path(f"M{cx + s * 0.9},{cy} L{cx + s * 1.5},{cy - s * 0.6} L{cx + s * 1.5},{cy + s * 0.6}Z", darker(colour)) +
            circle(cx - s * 0.5, cy - s * 0.15, max(2, s * 0.12), INK, None))


def name_title(caption, w=360, h=84):
    return svg(w, h, rect(4, 6, w - 8, h - 12, MUSTARD, 30, INK, 4) + text(w / 2, h / 2 + 12, caption, 36, WHITE, stroke=INK,
                                                                         stroke_width=5))


def preview(kind, w=420, h=280):
    back = {"hitmouse": LEAF, "findcat": LILAC, "fishing": SKY}[kind]
    body = rect(4, 4, w - 8, h - 8, back, 20, INK, 4)
    body += f'<g transform="translate({w / 2 - 165},{h / 2 - 120}) scale(1.5)">{minigame_scene(kind, 220, 160)}</g>'
    return svg(w, h, body)


def image_files():
    files = {
        "imgs/common/ani_common_light.png": light_rays(),
        "imgs/common/ui_reward_2.png": svg(200, 200, gift_box()),
        "imgs/common/login/ui_reward_0.png": svg(120, 120, coin_stack()),
        "imgs/fastener/fastener/ui_fastener_indicator.png": svg(36, 36, circle(18, 18, 14, WHITE, CORAL, 4, extra=' fill-opacity="0.5"') +
                                                              circle(18, 18, 4, CORAL, None)),
        "imgs/line/ui_shuzi/xian.png": dashed_line_tile(),
        "res/ui/imgs/measure/ui_measure_label_1.png": label_picture("Order length"),
        "res/ui/imgs/measure/ui_measure_label_2.png": label_picture("Your cut"),
        "Minigames/Common/countdown_03.png": big_number("3", CORAL),
        "Minigames/Common/countdown_02.png": big_number("2", MUSTARD),
        "Minigames/Common/countdown_01.png": big_number("1", TEAL),
        "Minigames/Common/countdown_go.png": big_number("GO!", LEAF),
        "Minigames/Common/ui_minigame_floor_stars.png": svg(52, 52, star(26, 28, 22, GOLD)),
        "Minigames/Common/mini_ui_info_time.png": clock_icon(),
        "Minigames/HitMouse/mini_game_hitmouse.png": minigame_icon("hitmouse"),
        "Minigames/HitMouse/ui_name_hitmouse.png": name_title("Hit the Mice"),
        "Minigames/HitMouse/mini_preview_hitmouse.png": preview("hitmouse"),
        "Minigames/FindCat/mini_game_findcat.png": minigame_icon("findcat"),
        "Minigames/FindCat/ui_name_findcat.png": name_title("Find the Cat"),
        "Minigames/FindCat/mini_preview_findcat.png": preview("findcat"),
        "Minigames/Fishing/mini_game_fishingt.png": minigame_icon("fishing"),
        "Minigames/Fishing/ui_name_fishing.png": name_title("Fishing"),
        "Minigames/Fishing/mini_preview_fishing.png": preview("fishing"),
        "Minigames/Fishing/fishrope.png": svg(8, 2, rect(0, 0, 8, 2, WHITE, 0, None)),
    }
    for style in range(3):
        upper, lower, tape = zipper_pictures(style)
        files[f"imgs/fastener/zipper/ani_zipper_{3 * style + 1}.png"] = upper
        files[f"imgs/fastener/zipper/ani_zipper_{3 * style + 2}.png"] = lower
        files[f"imgs/fastener/zipper/ani_zipper_{3 * style + 3}.png"] = tape
    for k, (colour, _) in enumerate(THREADS):
        files[f"imgs/sewing/ani_sewing_dot_{k + 1}.png"] = stitch_tile(colour)
    for k in range(3):
        files[f"imgs/ironing/ui_iron_mask{k + 1}.png"] = wrinkle_mask(k)
    return files


# ---------------------------------------------------------------------------------------------------
# Sprite frames of the resource-scene sheets


def calendar(day):
    return svg(64, 68, rect(4, 8, 56, 56, WHITE, 8) + rect(4, 8, 56, 18, CORAL, 8) + rect(4, 18, 56, 8, CORAL, 0, None) +
               circle(20, 8, 4, INK, None) + circle(44, 8, 4, INK, None) + text(32, 22, "DAY", 12, WHITE) +
               text(32, 57, str(day), 30))


def padlock():
    return svg(40, 46, path("M10,22 L10,14 Q10,4 20,4 Q30,4 30,14 L30,22", "none", INK, 5) + rect(4, 20, 32, 22, GOLD, 6) +
               circle(20, 30, 4, INK, None) + rect(18, 30, 4, 8, INK, 1, None))


def video_icon():
    return svg(48, 36, rect(4, 4, 32, 28, CORAL, 7) + path("M36,14 L44,8 L44,28 L36,22Z", CORAL) +
               path("M14,11 L26,18 L14,25Z", WHITE, None))


def day_badge(day):
    return svg(240, 64, rect(3, 3, 234, 54, MUSTARD, 27, INK, 3) + text(120, 39, f"Opens on day {day}", 24, WHITE, stroke=INK,
                                                                          stroke_width=4))


def shop_bag():
    return svg(84, 96, path("M24,30 Q24,6 42,6 Q60,6 60,30", "none", INK, 5) + path("M10,28 L74,28 L80,92 L4,92Z", CORAL) +
               circle(42, 60, 14, WHITE, INK, 2.5) + text(42, 67, "Q", 18, CORAL))


def scrap(k):
    colour = [CORAL, SKY, MUSTARD, LEAF, LILAC, PINK, WHITE][k]
    shapes = [
        path("M6,10 L34,4 L38,30 L12,36Z", colour),
        path("M4,20 Q14,4 24,18 T40,16", "none", colour, 5) + path("M4,20 Q14,4 24,18 T40,16", "none", INK, 1.5),
        path("M8,6 L36,12 L28,38 L4,30Z", colour) + line(10, 14, 30, 18, darker(colour), 2),
        circle(22, 22, 14, colour) + path("M14,14 L30,30 M30,14 L14,30", "none", darker(colour), 2),
        path("M4,30 L20,4 L40,26 L24,40Z", colour),
        rect(6, 10, 34, 22, colour, 4) + line(10, 21, 36, 21, WHITE, 2, ' stroke-dasharray="4 3"'),
        path("M6,8 L38,6 L34,22 L40,36 L8,38 L12,22Z", colour),
    ][k]
    return svg(44, 44, shapes)


def waiter_wish(k):
    art = [
        path("M46,18 L58,28 L54,34 L50,32 L50,60 L20,60 L20,32 L16,34 L12,28 L24,18 Q35,26 46,18Z", PINK),
        path("M18,26 L22,8 L32,20Z", MUSTARD) + path("M52,26 L48,8 L38,20Z", MUSTARD) + circle(35, 34, 20, MUSTARD) +
        circle(28, 32, 3, INK, None) + circle(42, 32, 3, INK, None) + ellipse(35, 60, 18, 8, MUSTARD),
        f'<g transform="scale(0.7)">{handbag(CORAL)}</g>',
        flower(35, 30, 22, LILAC, GOLD) + line(35, 44, 35, 64, LEAF, 4),
    ][k]
    return svg(70, 70, art)


def banknote(value, colour):
    return svg(120, 62, rect(3, 3, 114, 54, colour, 6) + rect(11, 11, 98, 38, "none", 4, WHITE, 2) +
               circle(60, 30, 14, lighter(colour, 0.5), INK, 2) + text(60, 37, str(value), 18) +
               text(22, 26, str(value), 12, WHITE, extra='') + text(98, 48, str(value), 12, WHITE))


def chalk_piece():
    return svg(64, 32, path("M6,20 L44,6 L58,12 L20,28Z", WHITE) + path("M44,6 L58,12 L54,18 L40,12Z", "#e6ddd0", INK, 2))


def chalk_box():
    return svg(104, 84, rect(6, 30, 92, 48, CORAL, 8) + path("M24,30 L30,10 L40,30Z", WHITE) + path("M44,30 L50,6 L60,30Z", SKY) +
               path("M64,30 L70,12 L80,30Z", GOLD) + text(52, 62, "CHALK", 16, WHITE))


def needle(back, colour):
    """40 x 160 needle, its eye 15 px above the picture's centre (at (20, 65))."""
    if back:
        body = path("M20,156 L14,80 Q14,48 20,44 Q26,48 26,80Z", "#d7dde3", INK, 2.5)
        body += ellipse(20, 65, 3.2, 9, "#5b6770", None)
        body += path("M20,72 Q8,96 16,130 Q22,150 12,158", "none", colour, 3)
    else:
        body = path("M16,58 Q20,52 24,58", "none", "#d7dde3", 3) + path("M16,72 Q20,78 24,72", "none", "#d7dde3", 3)
        body += line(20, 56, 20, 74, colour, 3)
    return svg(40, 160, body)


def iron_status(k):
    faces = {4: (CORAL, "M18,44 Q28,36 38,44"), 5: (MUSTARD, "M18,40 L38,40"), 6: (LEAF, "M18,38 Q28,48 38,38")}
    colour, mouth = faces[k]
    return svg(56, 56, circle(28, 28, 24, colour) + circle(20, 24, 3.5, INK, None) + circle(36, 24, 3.5, INK, None) +
               path(mouth, "none", INK, 3))


def selection_circle():
    return svg(160, 160, circle(80, 80, 74, "none", WHITE, 5, ' stroke-dasharray="14 8"') +
               circle(80, 80, 74, "none", INK, 1.5, ' opacity="0.4"'))


def logo(w=300, h=110):
    return svg(w, h, wordmark(w, h))


def unlock_title(k):
    caption = ["New Fabric!", "New Garment!", "New Outfit!", "New Sticker!"][k]
    w, h = 360, 80
    return svg(w, h, path(f"M10,10 L{w - 10},10 L{w - 30},{h / 2} L{w - 10},{h - 10} L10,{h - 10} L30,{h / 2}Z", CORAL) +
               text(w / 2, h / 2 + 12, caption, 34, WHITE, stroke=INK, stroke_width=5))


def unlock_name(k):
    caption = ["Fabric", "Garment", "Outfit item", "Sticker"][k]
    return svg(200, 48, rect(3, 3, 194, 40, MUSTARD, 20, INK, 3) + text(100, 31, caption, 22, WHITE, stroke=INK, stroke_width=3))


def star_frame(lit):
    return svg(56, 56, star(28, 30, 24, GOLD if lit else GREY))


# Fishing: fish face left (they swim in from the right); every fish is under 290 px high.


def fish_frame(k):
    if k == 2:  # crab, hooked by its back
        return svg(120, 90, ellipse(60, 56, 40, 26, CORAL) + circle(20, 30, 12, CORAL) + circle(100, 30, 12, CORAL) +
                   line(30, 46, 22, 36, INK, 3) + line(90, 46, 98, 36, INK, 3) + circle(50, 48, 4, INK, None) +
                   circle(70, 48, 4, INK, None) + "".join(line(28 + 16 * i, 76, 20 + 20 * i, 88, INK, 3) for i in range(5)))
    if k == 7:  # jellyfish
        return svg(100, 140, path("M10,60 Q10,8 50,8 Q90,8 90,60Z", LILAC) +
                   "".join(path(f"M{18 + 16 * i},60 q8,20 0,40 q-8,20 0,36", "none", LILAC, 5) for i in range(5)) +
                   circle(38, 38, 4, INK, None) + circle(62, 38, 4, INK, None))
    if k == 3:  # puffer: costs seconds
        spikes = "".join(line(55 + 44 * math.cos(math.radians(a)), 50 + 40 * math.sin(math.radians(a)),
                              55 + 54 * math.cos(math.radians(a)), 50 + 50 * math.sin(math.radians(a)), INK, 3)
                         for a in range(0, 360, 30))
        body = spikes + circle(55, 50, 42, "#b7a46a") + circle(34, 42, 6, WHITE, INK, 2) + \
            circle(33, 42, 2.5, INK, None) + path("M16,60 Q24,56 26,64", "none", INK, 3)
        return svg(124, 112, f'<g transform="translate(6,6)">{body}</g>')
    if k == 4:  # shark: costs more seconds
        return svg(230, 110, path("M6,60 Q60,20 150,30 L170,4 L180,34 Q210,40 224,20 L220,60 L226,96 Q200,80 180,82 "
                                  "Q100,100 6,60Z", "#7d8fa3") + path("M14,62 Q80,80 160,76", "none", WHITE, 4) +
                   circle(40, 48, 5, INK, None) + path("M10,64 L30,66", "none", INK, 3))
    colours = {0: CORAL, 1: SKY, 5: GOLD, 6: MUSTARD, 8: TEAL}
    sizes = {0: 60, 1: 44, 5: 56, 6: 62, 8: 110}
    c, sz = colours[k], sizes[k]
    w, h = int(sz * 2.9), int(sz * 1.6)
    body = fish_art(sz * 1.1, h / 2, sz, c)
    if k in (5, 6):  # time fish wear a little clock
        body += circle(sz * 1.2, h / 2, sz * 0.32, WHITE, INK, 2) + line(sz * 1.2, h / 2, sz * 1.2, h / 2 - sz * 0.22, INK, 2)
    if k == 8:
        body += path(f"M{sz * 0.1},{h / 2} L{-sz * 0.4 + 4},{h / 2 - 3}", "none", INK, 4)
        body = f'<g transform="translate({sz * 0.4},0)">{body}</g>'
    return svg(w + (int(sz * 0.4) if k == 8 else 0), h, body)


def time_label(text_, colour):
    return svg(120, 48, rect(3, 3, 114, 42, colour, 21, INK, 3) + text(60, 33, text_, 26, WHITE, stroke=INK, stroke_width=3))


def buff_frame(k, good):
    """Frame k (0..7) of the sparkle (good) or the grey cloud (bad) over a hooked time fish."""
    t = k / 7
    if good:
        body = "".join(star(60 + 40 * t * math.cos(math.radians(a + 40 * k)), 60 + 40 * t * math.sin(math.radians(a + 40 * k)),
                            12 * (1 - t * 0.6), GOLD, None, inner=0.3, n=4) for a in range(0, 360, 72))
        body += circle(60, 60, 20 * (1 - t), WHITE, None, f' opacity="{1 - t:.2f}"')
    else:
        body = "".join(circle(60 + dx, 50 + dy - 20 * t, 18 + 6 * t, "#6d6670", None, f' opacity="{0.8 - 0.6 * t:.2f}"')
                       for dx, dy in ((-20, 10), (0, 0), (20, 10)))
        body += path(f"M50,{70 + 10 * t} L44,{88 + 10 * t} L56,{86 + 10 * t} L50,{104 + 10 * t}", "none", GOLD, 4)
    return svg(120, 120, body)


def fishing_frames():
    frames = {f"fishing_ani_fiah_{k + 1:02d}.png": fish_frame(k) for k in range(9)}
    frames["fishing_ani_hook.png"] = svg(30, 44, path("M15,2 L15,30 Q15,40 7,38 Q2,36 4,30", "none", "#8d99a6", 4) +
                                         circle(15, 4, 3, INK, None))
    frames["fish_add_5s.png"] = time_label("+5s", LEAF)
    frames["fish_add_10s.png"] = time_label("+10s", LEAF)
    frames["fish_sub_5s.png"] = time_label("-5s", CORAL)
    frames["fish_sub_10s.png"] = time_label("-10s", CORAL)
    frames["fish_attack_effect.png"] = svg(240, 160, rect(0, 0, 240, 160, "#ff3b2f", 0, None, ' opacity="0.45"'))
    for k in range(8):
        frames[f"fish_ani_zengyi_{k + 1:02d}.png"] = buff_frame(k, True)
        frames[f"fish_ani_jianyi_{k + 1:02d}.png"] = buff_frame(k, False)
    return frames


def sheet_frames():
    """{sheet path: {frame name: svg}}"""
    sheets = {
        "imgs/sheets/common_ui": {
            "ui_coin_icon.png": svg(48, 48, coin(24, 24, 21, "$")),
            "ui_lockIcon.png": padlock(),
            "ui_videoIcon.png": video_icon(),
            "ui_select_icon_day2.png": day_badge(2),
            "ui_select_icon_day3.png": day_badge(3),
            "ui_star_on.png": star_frame(True),
            "ui_star_off.png": star_frame(False),
        },
        "imgs/sheets/common_menu": {f"ui_hall_{d}.png": calendar(d) for d in (1, 2, 3)},
        "imgs/sheets/common_popup": {
            "ui_popup_ribbon.png": svg(320, 70, path("M10,10 L310,10 L290,35 L310,60 L10,60 L30,35Z", CORAL)),
        },
        "imgs/sheets/common_unlock": {},
        "imgs/loading/ui_loading": {
            "ui_loading_spool.png": svg(80, 80, rect(14, 6, 52, 10, WOOD, 4) + rect(14, 64, 52, 10, WOOD, 4) +
                                        rect(20, 16, 40, 48, CORAL, 4) + line(20, 28, 60, 28, darker(CORAL), 2) +
                                        line(20, 40, 60, 40, darker(CORAL), 2) + line(20, 52, 60, 52, darker(CORAL), 2)),
        },
        "imgs/sheets/title": {"ui_title_cloud.png": svg(160, 80, ellipse(60, 50, 50, 24, WHITE, None) +
                                                          ellipse(100, 40, 46, 30, WHITE, None) +
                                                          ellipse(80, 56, 70, 20, WHITE, None))},
        "imgs/sheets/hall": {"ui_lianxiangkuang_bag.png": shop_bag()},
        "imgs/sheets/hall_items": {f"ui_waiter_item{k + 1}.png": waiter_wish(k) for k in range(4)},
        "imgs/sheets/measure": {"ui_measure_tick.png": svg(12, 40, rect(3, 0, 6, 40, INK, 2, None))},
        "imgs/sheets/line": {"ani_fenbi.png": chalk_piece(), "ui_fenbi_hezi.png": chalk_box()},
        "imgs/sheets/sewing": {},
        "imgs/sheets/ironing": {f"ui_iron_progress_{k}.png": iron_status(k) for k in (4, 5, 6)},
        "imgs/sheets/decoration": {"ui_decoration_circle1.png": selection_circle()},
        "imgs/sheets/checkout": {
            "ani_money_1.png": banknote(10, LEAF),
            "ani_money_2.png": banknote(5, SKY),
            "ani_money_3.png": svg(52, 52, coin(26, 26, 23, "2")),
            "ani_money_4.png": svg(44, 44, coin(22, 22, 19, "1", "#d9d9d0")),
        },
        "imgs/sheets/decoration_items": {"ui_decoration_sparkle.png": svg(40, 40, star(20, 20, 18, WHITE, None, inner=0.3, n=4))},
        "imgs/sheets/avatar": {"ui_logo.png": logo()},
        "imgs/sheets/summary": {"ui_summary_ribbon.png": svg(400, 80, path("M10,10 L390,10 L370,40 L390,70 L10,70 L30,40Z",
                                                                           TEAL) + text(200, 52, "Well done!", 34, WHITE))},
    }
    sheets["Minigames/Fishing/Fishing"] = fishing_frames()
    sheets["imgs/sheets/hall"].update({f"ani_hall_chip{k + 1}.png": scrap(k) for k in range(7)})
    for k, (colour, _) in enumerate(THREADS):
        sheets["imgs/sheets/sewing"][f"ani_sewing_needle_{2 * k + 1}.png"] = needle(True, colour)
        sheets["imgs/sheets/sewing"][f"ani_sewing_needle_{2 * k + 2}.png"] = needle(False, colour)
    for row in table("Store.json"):
        k = row["ID"] - 1
        sheets["imgs/sheets/common_unlock"][row["UnlockPanelIcon"]] = unlock_title(k)
        sheets["imgs/sheets/common_unlock"][row["UnlockItemNameIcon"]] = unlock_name(k)
    return sheets


def main():
    out = sys.argv[1]
    files = image_files()
    for name, text_ in files.items():
        write(out, "art", name, text_)
    count = len(files)
    for sheet, frames in sheet_frames().items():
        for name, text_ in frames.items():
            write(out, "sheets", f"{sheet}/{name}", text_)
            count += 1
    print(f"pictures: {count}")


if __name__ == "__main__":
    main()
