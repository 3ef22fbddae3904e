#!/usr/bin/env python3
"""Draws the frame-based armatures (docs/armature-format.md): the armatures of config/Ani.json and the
two mini-game armatures "FindCatAni" and "HitMouseAni", with the sprite frames they show.

Run by the asset build as `python3 armatures.gen.py OUTDIR`; writes the armature files to
OUTDIR/anim/<file> and their frames to OUTDIR/sheets/<sheet>/<frame>.svg. The frames of the table's
armatures go into the always-loaded sheet "imgs/sheets/common_ui" (the armatures appear on many
screens and in pop-ups); the mini-game ones into the sheet their game loads.
"""

import json
import math
import os
import sys

from artlib import (BROWN, CORAL, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, PAPER, PINK, SKIN, SKY, TEAL,
                    TERRA, WHITE, WOOD, circle, darker, ellipse, heart, lighter, line, path, rect, star, svg, text,
                    wordmark, write)

COMMON_SHEET = "imgs/sheets/common_ui"
CAT_SHEET = "Minigames/FindCat/FindCatAni"
MOUSE_SHEET = "Minigames/HitMouse/hitmouse"


class Builder:
    def __init__(self, out):
        self.out = out
        self.frames = 0

    def frame(self, sheet, name, picture):
        write(self.out, "sheets", f"{sheet}/{name}", picture)
        self.frames += 1
        return name

    def armature_file(self, path_, armatures):
        full = os.path.join(self.out, "anim", path_)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            json.dump({"frameRate": 24, "armatures": armatures}, f, indent=1)
            f.write("\n")


def bone(name, displays, x=0, y=0, z=0, parent=None, **pose):
    b = {"name": name, "x": x, "y": y, "z": z, "displays": displays}
    if parent:
        b["parent"] = parent
    b.update(pose)
    return b


def movement(name, duration, bones, loop=True, events=None):
    m = {"name": name, "duration": duration, "loop": loop, "blend": 0, "bones": bones}
    if events:
        m["events"] = events
    return m


def keys(*items):
    """keys((frame, {values}), ...)"""
    return [dict({"frame": f}, **v) for f, v in items]


def hidden():
    return keys((0, {"display": -1}))


def shown(display=0):
    return keys((0, {"display": display}))


def pulse(frames, low=1.0, high=1.08):
    half = frames // 2
    return keys((0, {"scaleX": low, "scaleY": low}), (half, {"scaleX": high, "scaleY": high}),
                (frames, {"scaleX": low, "scaleY": low}))


# ---------------------------------------------------------------------------------------------------
# Pictures


def start_button():
    return svg(260, 110, rect(4, 14, 252, 90, darker(LEAF), 45) + rect(4, 4, 252, 90, LEAF, 45) +
               rect(20, 12, 220, 26, WHITE, 13, None, ' opacity="0.35"') +
               text(130, 66, "PLAY", 46, WHITE, stroke=darker(LEAF, 0.5), stroke_width=6))


def logo_board():
    return svg(440, 160, wordmark(440, 160))


def sparkle(size=48, colour=WHITE):
    c = size / 2
    return svg(size, size, star(c, c, c - 2, colour, None, inner=0.25, n=4))


def broom():
    return svg(90, 200, rect(40, 4, 10, 130, WOOD, 4) + path("M20,128 L70,128 L86,196 L4,196Z", MUSTARD) +
               "".join(line(14 + 12 * k, 140, 8 + 13 * k, 192, darker(MUSTARD), 2) for k in range(7)) +
               rect(18, 122, 54, 14, CORAL, 4))


def flat_iron():
    return svg(150, 100, path("M10,84 Q20,34 80,30 L140,30 L140,84Z", CORAL) + rect(6, 82, 138, 12, GREY, 5) +
               path("M70,30 Q76,6 104,6 L126,6 Q134,6 134,16 L134,30", "none", INK, 8) +
               path("M70,30 Q76,6 104,6 L126,6 Q134,6 134,16 L134,30", "none", darker(CORAL), 4) +
               circle(110, 58, 8, GOLD, INK, 2))


def steam_iron():
    return svg(150, 100, path("M10,84 Q20,34 80,30 L140,30 L140,84Z", TEAL) + rect(6, 82, 138, 12, GREY, 5) +
               path("M70,30 Q76,6 104,6 L126,6 Q134,6 134,16 L134,30", "none", INK, 8) +
               path("M70,30 Q76,6 104,6 L126,6 Q134,6 134,16 L134,30", "none", darker(TEAL), 4) +
               rect(90, 44, 34, 24, SKY, 6, INK, 2) + circle(30, 86, 3, INK, None) + circle(46, 86, 3, INK, None))


def puff(size=40):
    c = size / 2
    return svg(size, size, circle(c, c, c - 3, WHITE, None, ' opacity="0.85"'))


def rate_star():
    return svg(64, 64, star(32, 34, 28, GOLD, INK, 3))


def arrow():
    return svg(70, 90, path("M35,86 L66,46 L48,46 L48,4 L22,4 L22,46 L4,46Z", GOLD))


def blade(top):
    if top:
        return svg(120, 40, path("M4,24 Q60,2 116,14 L60,28Z", "#d7dde3") + circle(60, 22, 5, INK, None))
    return svg(120, 40, path("M4,16 Q60,38 116,26 L60,12Z", "#d7dde3"))


def handle(top):
    return svg(60, 60, circle(30, 30, 20, "none", INK, 12) + circle(30, 30, 20, "none", CORAL if top else TEAL, 8))


def ring():
    return svg(120, 120, circle(60, 60, 52, "none", WHITE, 7) + circle(60, 60, 52, "none", CORAL, 3,
                                                                      ' stroke-dasharray="10 6"'))


def chalk_stick():
    return svg(60, 90, path("M22,86 L10,24 L38,6 L50,68Z", WHITE) + path("M10,24 L38,6 L42,14 L16,30Z", "#e6ddd0", INK, 2))


def pointing_hand():
    return svg(90, 110, path("M38,8 Q46,2 52,10 L54,52 L70,50 Q86,52 84,70 L78,100 L34,104 L18,66 Q14,56 24,56 "
                             "L36,64 Z", SKIN) + line(54, 52, 56, 74, INK, 2) + line(68, 52, 70, 76, INK, 2))


def head():
    body = ellipse(90, 140, 22, 14, SKIN)  # neck base
    body += rect(78, 110, 24, 34, SKIN, 6)
    body += path("M26,96 Q20,20 90,16 Q160,20 154,96 L154,150 Q140,160 128,136 L52,136 Q40,160 26,150Z", BROWN)
    body += ellipse(90, 86, 52, 58, SKIN)
    body += path("M38,74 Q50,20 100,30 Q130,36 142,70 Q110,52 80,44 Q58,62 38,74Z", BROWN)
    body += ellipse(62, 104, 10, 6, PINK, None, ' opacity="0.7"') + ellipse(118, 104, 10, 6, PINK, None, ' opacity="0.7"')
    body += circle(138, 40, 14, CORAL) + circle(138, 40, 5, GOLD, None)  # hair bow
    return svg(180, 170, body)


def eyes(open_):
    if open_:
        return svg(80, 24, ellipse(16, 12, 7, 9, INK, None) + ellipse(64, 12, 7, 9, INK, None) +
                   circle(18, 9, 2.5, WHITE, None) + circle(66, 9, 2.5, WHITE, None))
    return svg(80, 24, path("M8,12 Q16,18 24,12", "none", INK, 3) + path("M56,12 Q64,18 72,12", "none", INK, 3))


def mouth(open_):
    if open_:
        return svg(40, 30, ellipse(20, 15, 11, 10, TERRA) + ellipse(20, 20, 6, 4, PINK, None))
    return svg(40, 30, path("M8,10 Q20,24 32,10", "none", INK, 3))


# Find the cat


def box_body():
    return svg(170, 120, rect(6, 6, 158, 108, WOOD, 10) + rect(6, 6, 158, 22, darker(WOOD, 0.85), 6) +
               "".join(line(30 + 40 * k, 32, 30 + 40 * k, 108, darker(WOOD), 2) for k in range(4)) +
               circle(85, 70, 14, GOLD, INK, 3) + text(85, 77, "?", 18))


def box_lid():
    return svg(180, 40, rect(4, 6, 172, 30, darker(WOOD, 0.9), 10))


def cat_head():
    body = path("M20,52 L26,8 L56,36Z", MUSTARD) + path("M120,52 L114,8 L84,36Z", MUSTARD)
    body += path("M26,46 L30,20 L46,36Z", PINK, None) + path("M114,46 L110,20 L94,36Z", PINK, None)
    body += ellipse(70, 64, 56, 44, MUSTARD)
    body += ellipse(50, 58, 8, 10, LEAF, INK, 2) + ellipse(90, 58, 8, 10, LEAF, INK, 2)
    body += circle(50, 58, 3, INK, None) + circle(90, 58, 3, INK, None)
    body += path("M64,74 L76,74 L70,81Z", PINK, INK, 2) + path("M58,86 Q70,94 82,86", "none", INK, 2.5)
    body += line(10, 72, 40, 76, INK, 2) + line(130, 72, 100, 76, INK, 2)
    return svg(140, 110, body)


def cross():
    return svg(90, 90, path("M14,26 L26,14 L45,33 L64,14 L76,26 L57,45 L76,64 L64,76 L45,57 L26,76 L14,64 L33,45Z", CORAL))


# Hit the mice


def mouse_body(kind):
    fur = [GREY, WOOD, WHITE][kind]
    body = path("M8,56 Q-4,40 12,40", "none", PINK, 4)
    body += ellipse(64, 52, 50, 30, fur)
    body += circle(102, 30, 16, fur) + circle(102, 30, 8, PINK, None)
    body += path("M104,46 Q138,44 142,58 Q128,70 104,66Z", fur)
    body += circle(120, 52, 4, INK, None) + circle(142, 58, 5, PINK, INK, 2)
    if kind == 1:
        body += path("M40,30 L56,22 L50,40Z", CORAL)  # a little hat: the lane changer
    if kind == 2:
        body += path("M20,37 L4,33 M12,50 L3,50 M17,63 L4,67", "none", SKY, 3)  # speed lines
    return svg(150, 90, body)


def mouse_knocked(kind):
    fur = [GREY, WOOD, WHITE][kind]
    body = ellipse(70, 60, 52, 24, fur) + circle(112, 50, 16, fur)
    body += path("M110,44 L122,56 M122,44 L110,56", "none", INK, 3)
    body += "".join(star(40 + 30 * k, 18, 9, GOLD, INK, 2) for k in range(3))
    return svg(150, 90, body)


def mouse_leg():
    return svg(20, 30, rect(6, 2, 8, 24, PINK, 4, INK, 2))


def hammer_head():
    return svg(120, 70, rect(4, 6, 112, 58, CORAL, 14) + rect(4, 6, 22, 58, darker(CORAL), 10) +
               rect(94, 6, 22, 58, darker(CORAL), 10))


def hammer_handle():
    return svg(30, 170, rect(8, 4, 14, 162, WOOD, 6))


def label(value):
    return svg(110, 44, rect(3, 3, 104, 38, CORAL, 19, INK, 3) + text(55, 30, f"-{value}s", 24, WHITE, stroke=INK,
                                                                    stroke_width=3))


# ---------------------------------------------------------------------------------------------------
# Armatures


def table_armatures(b):
    f = lambda name, pic: b.frame(COMMON_SHEET, name, pic)  # noqa: E731
    arms = {}

    button = f("arm_start_button.png", start_button())
    shine = f("arm_sparkle.png", sparkle())
    arms["title_start"] = {
        "name": "title_start", "width": 260, "height": 110,
        "bones": [bone("button", [button]), bone("shine", [shine], 100, 20, 1)],
        "movements": [
            movement("idle", 36, {"button": pulse(36, 1.0, 1.06),
                                  "shine": keys((0, {"alpha": 0, "scaleX": 0.4, "scaleY": 0.4}),
                                                (18, {"alpha": 255, "scaleX": 1, "scaleY": 1, "rotation": 45}),
                                                (36, {"alpha": 0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90}))}),
            movement("press", 10, {"button": keys((0, {"scaleX": 1, "scaleY": 1}), (4, {"scaleX": 1.12, "scaleY": 0.86}),
                                                  (10, {"scaleX": 1, "scaleY": 1})), "shine": hidden()}, loop=False),
        ],
    }

    board = f("arm_logo_board.png", logo_board())
    glint = f("arm_logo_glint.png", svg(40, 150, path("M14,0 L40,0 L26,150 L0,150Z", WHITE, None, ' opacity="0.5"')))
    arms["title_logo"] = {
        "name": "title_logo", "width": 440, "height": 160,
        "bones": [bone("board", [board]), bone("glint", [glint], -180, 0, 1),
                  bone("star1", [shine], -190, 60, 2), bone("star2", [shine], 200, -50, 2)],
        "movements": [
            movement("drop", 18, {"board": keys((0, {"y": 420}), (10, {"y": -10, "scaleY": 0.9, "scaleX": 1.08}),
                                                (14, {"y": 14, "scaleY": 1.04, "scaleX": 0.98}), (18, {"y": 0})),
                                  "glint": hidden(), "star1": hidden(), "star2": hidden()}, loop=False),
            movement("shine", 20, {"glint": keys((0, {"x": -180, "display": 0, "alpha": 0}), (4, {"alpha": 255}),
                                                 (16, {"x": 180, "alpha": 255}), (20, {"x": 200, "alpha": 0})),
                                   "star1": hidden(), "star2": hidden()}, loop=False),
            movement("bounce", 16, {"board": keys((0, {"scaleX": 1, "scaleY": 1}), (6, {"scaleX": 1.08, "scaleY": 0.92}),
                                                  (11, {"scaleX": 0.97, "scaleY": 1.04}), (16, {"scaleX": 1, "scaleY": 1})),
                                    "glint": hidden(), "star1": hidden(), "star2": hidden()}, loop=False),
            movement("sparkle", 48, {"glint": hidden(),
                                     "star1": keys((0, {"alpha": 0, "scaleX": 0.3, "scaleY": 0.3}),
                                                   (12, {"alpha": 255, "scaleX": 1, "scaleY": 1}),
                                                   (24, {"alpha": 0, "scaleX": 0.3, "scaleY": 0.3}), (48, {"alpha": 0})),
                                     "star2": keys((0, {"alpha": 0}), (24, {"alpha": 0, "scaleX": 0.3, "scaleY": 0.3}),
                                                   (36, {"alpha": 255, "scaleX": 1.2, "scaleY": 1.2}),
                                                   (48, {"alpha": 0, "scaleX": 0.3, "scaleY": 0.3}))}),
        ],
    }

    brush = f("arm_broom.png", broom())
    arms["hall_cleaner"] = {
        "name": "hall_cleaner", "width": 90, "height": 200,
        "bones": [bone("broom", [brush])],
        "movements": [
            movement("rest", 24, {"broom": keys((0, {"rotation": 0}))}),
            movement("sweep", 16, {"broom": keys((0, {"rotation": -18, "x": -10}), (8, {"rotation": 18, "x": 10}),
                                                 (16, {"rotation": -18, "x": -10}))}),
        ],
    }

    iron = f("arm_iron_flat.png", flat_iron())
    arms["iron_flat"] = {
        "name": "iron_flat", "width": 150, "height": 100,
        "bones": [bone("iron", [iron])],
        "movements": [
            movement("idle", 30, {"iron": keys((0, {"y": 0}), (15, {"y": 4}), (30, {"y": 0}))}),
            movement("press", 12, {"iron": keys((0, {"y": 0, "scaleY": 1}), (4, {"y": -6, "scaleY": 0.92, "scaleX": 1.05}),
                                                (12, {"y": 0, "scaleY": 1, "scaleX": 1}))}, loop=False),
        ],
    }

    steamer = f("arm_iron_steam.png", steam_iron())
    cloud = f("arm_steam_puff.png", puff())
    puffs = [bone(f"puff{k}", [cloud], -40 + 30 * k, -40, 1) for k in range(3)]
    rising = lambda delay: keys((0, {"alpha": 0, "y": -40, "scaleX": 0.4, "scaleY": 0.4}),  # noqa: E731
                                (delay, {"alpha": 0, "y": -40, "scaleX": 0.4, "scaleY": 0.4}),
                                (delay + 12, {"alpha": 220, "y": -60, "scaleX": 1, "scaleY": 1}),
                                (24, {"alpha": 0, "y": -70, "scaleX": 1.4, "scaleY": 1.4}))
    arms["iron_steam"] = {
        "name": "iron_steam", "width": 150, "height": 100,
        "bones": [bone("iron", [steamer])] + puffs,
        "movements": [
            movement("idle", 30, dict({"iron": keys((0, {"y": 0}), (15, {"y": 4}), (30, {"y": 0}))},
                                      **{f"puff{k}": hidden() for k in range(3)})),
            movement("steam", 24, dict({"iron": keys((0, {"y": 0}), (12, {"y": -4}), (24, {"y": 0}))},
                                       **{f"puff{k}": rising(k * 4) for k in range(3)})),
        ],
    }

    star_frame = f("arm_rate_star.png", rate_star())
    for n in (1, 2, 3):
        xs = [(k - (n - 1) / 2) * 64 for k in range(n)]
        arms[f"rate_star_{n}"] = {
            "name": f"rate_star_{n}", "width": 64 * n, "height": 64,
            "bones": [bone(f"star{k}", [star_frame], x, 0, k) for k, x in enumerate(xs)],
            "movements": [movement("play", 30 + 6 * n, {
                f"star{k}": keys((0, {"scaleX": 0, "scaleY": 0, "alpha": 0}), (6 * k, {"scaleX": 0, "scaleY": 0, "alpha": 0}),
                                 (6 * k + 8, {"scaleX": 1.3, "scaleY": 1.3, "alpha": 255, "rotation": 20}),
                                 (6 * k + 14, {"scaleX": 1, "scaleY": 1, "rotation": 0}),
                                 (30 + 6 * n, {"scaleX": 1, "scaleY": 1, "alpha": 255}))
                for k in range(n)}, loop=False)],
        }

    pointer = f("arm_gate_arrow.png", arrow())
    arms["hall_gate_hint"] = {
        "name": "hall_gate_hint", "width": 70, "height": 90,
        "bones": [bone("arrow", [pointer])],
        "movements": [movement("hint", 24, {"arrow": keys((0, {"y": 0}), (12, {"y": 24}), (24, {"y": 0}))})],
    }

    top_blade, bottom_blade = f("arm_scissors_blade_top.png", blade(True)), f("arm_scissors_blade_bottom.png", blade(False))
    top_handle, bottom_handle = f("arm_scissors_handle_top.png", handle(True)), f("arm_scissors_handle_bottom.png", handle(False))
    arms["scissors"] = {
        "name": "scissors", "width": 150, "height": 90,
        "bones": [bone("pivot", [], 0, 0, 0),
                  bone("bladeBottom", [bottom_blade], 0, 0, 1, "pivot"), bone("handleBottom", [bottom_handle], -62, -18, 1, "bladeBottom"),
                  bone("bladeTop", [top_blade], 0, 0, 2, "pivot"), bone("handleTop", [top_handle], -62, 18, 2, "bladeTop")],
        "movements": [
            movement("cut", 10, {"bladeTop": keys((0, {"rotation": -16}), (5, {"rotation": 0}), (10, {"rotation": -16})),
                                 "bladeBottom": keys((0, {"rotation": 16}), (5, {"rotation": 0}), (10, {"rotation": 16}))}),
            movement("done", 8, {"bladeTop": keys((0, {"rotation": -16}), (8, {"rotation": 0})),
                                 "bladeBottom": keys((0, {"rotation": 16}), (8, {"rotation": 0}))}, loop=False),
        ],
    }

    circle_frame = f("arm_guide_ring.png", ring())
    arms["guide_circle"] = {
        "name": "guide_circle", "width": 120, "height": 120,
        "bones": [bone("ring", [circle_frame])],
        "movements": [movement("pulse", 24, {"ring": keys((0, {"scaleX": 0.8, "scaleY": 0.8, "alpha": 255}),
                                                          (12, {"scaleX": 1.15, "scaleY": 1.15, "alpha": 160}),
                                                          (24, {"scaleX": 0.8, "scaleY": 0.8, "alpha": 255}))})],
    }

    stick = f("arm_chalk.png", chalk_stick())
    dust = f("arm_chalk_dust.png", puff(16))
    arms["chalk"] = {
        "name": "chalk", "width": 60, "height": 90,
        "bones": [bone("stick", [stick]), bone("dust", [dust], -14, -40, 1)],
        "movements": [movement("draw", 12, {"stick": keys((0, {"rotation": -8}), (6, {"rotation": 8}), (12, {"rotation": -8})),
                                            "dust": keys((0, {"alpha": 200, "y": -40}), (12, {"alpha": 0, "y": -30, "x": -24}))})],
    }

    hand = f("arm_guide_hand.png", pointing_hand())
    arms["guide_hand"] = {
        "name": "guide_hand", "width": 90, "height": 110,
        "bones": [bone("hand", [hand], 10, -40)],
        "movements": [movement("tap", 24, {"hand": keys((0, {"y": -40, "scaleX": 1, "scaleY": 1}),
                                                        (8, {"y": -54, "scaleX": 0.9, "scaleY": 0.9}),
                                                        (14, {"y": -40, "scaleX": 1, "scaleY": 1}), (24, {"y": -40}))})],
    }

    face = f("arm_assistant_head.png", head())
    open_eyes, shut_eyes = f("arm_assistant_eyes_open.png", eyes(True)), f("arm_assistant_eyes_shut.png", eyes(False))
    shut_mouth, open_mouth = f("arm_assistant_mouth.png", mouth(False)), f("arm_assistant_mouth_open.png", mouth(True))
    # The head sits on the neck of the outfit canvas: 190 points above the canvas centre (the origin).
    blink = keys((0, {"display": 0}), (40, {"display": 1}), (43, {"display": 0}), (48, {"display": 0}))
    arms["assistant"] = {
        "name": "assistant", "width": 320, "height": 560,
        "bones": [bone("head", [face], 0, 190, 0), bone("eyes", [open_eyes, shut_eyes], 0, 2, 1, "head"),
                  bone("mouth", [shut_mouth, open_mouth], 0, -24, 1, "head")],
        "movements": [
            movement("stand", 48, {"head": keys((0, {"rotation": 0, "y": 190}), (24, {"rotation": 2, "y": 187}),
                                                (48, {"rotation": 0, "y": 190})), "eyes": blink,
                                   "mouth": shown(0)}),
            movement("fidget", 24, {"head": keys((0, {"rotation": 0}), (8, {"rotation": -8}), (16, {"rotation": 6}),
                                                 (24, {"rotation": 0})), "eyes": keys((0, {"display": 1}), (6, {"display": 0})),
                                    "mouth": shown(0)}, loop=False),
            movement("speak", 24, {"head": keys((0, {"y": 190}), (12, {"y": 194}), (24, {"y": 190})), "eyes": shown(0),
                                   "mouth": keys((0, {"display": 1}), (4, {"display": 0}), (8, {"display": 1}),
                                                 (12, {"display": 0}), (16, {"display": 1}), (20, {"display": 0}))},
                     loop=False),
        ],
    }
    return arms


def find_cat(b):
    f = lambda name, pic: b.frame(CAT_SHEET, name, pic)  # noqa: E731
    body, lid, cat, wrong = f("findcat_box.png", box_body()), f("findcat_lid.png", box_lid()), \
        f("findcat_cat.png", cat_head()), f("findcat_wrong.png", cross())
    closed = {"lid": keys((0, {"y": 60, "rotation": 0}))}

    def opening(with_cat, stay, wrong_pick=False):
        lid_keys = keys((0, {"y": 60, "rotation": 0, "x": 0}), (8, {"y": 110, "x": -40, "rotation": -30}))
        cat_keys = (keys((0, {"display": 0, "y": 0, "alpha": 0}), (6, {"y": 0, "alpha": 255}), (14, {"y": 70}))
                    if with_cat else hidden())
        if not stay:
            lid_keys += keys((30, {"y": 110, "x": -40, "rotation": -30}), (38, {"y": 60, "x": 0, "rotation": 0}))
            if with_cat:
                cat_keys += keys((28, {"y": 70}), (34, {"y": 0, "alpha": 0}))
        bones = {"lid": lid_keys, "cat": cat_keys,
                 "wrong": keys((0, {"display": -1}), (10, {"display": 0, "scaleX": 0.2, "scaleY": 0.2}),
                               (18, {"scaleX": 1.1, "scaleY": 1.1}), (24, {"scaleX": 1, "scaleY": 1}))
                 if wrong_pick else hidden(),
                 "box": keys((0, {"rotation": 0}), (20, {"rotation": 0}), (23, {"rotation": -5}), (26, {"rotation": 5}),
                             (29, {"rotation": 0})) if wrong_pick else keys((0, {"rotation": 0}))}
        return bones, (40 if not stay else 30)

    movements = []
    for name, with_cat, stay, wrong_pick in (("start_cat", True, False, False), ("start_empty", False, False, False)):
        bones, length = opening(with_cat, stay, wrong_pick)
        movements.append(movement(name, length, bones, loop=False))
    movements.append(movement("idle", 24, dict(closed, cat=hidden(), wrong=hidden())))
    movements.append(movement("idle_2", 24, dict(closed, cat=hidden(), wrong=hidden())))
    for name, with_cat, wrong_pick in (("open_cat", True, False), ("open_empty", False, False), ("wrong", False, True)):
        bones, length = opening(with_cat, True, wrong_pick)
        movements.append(movement(name, length, bones, loop=False))
    return {
        "name": "FindCatAni", "width": 170, "height": 150,
        "bones": [bone("cat", [cat], 0, 0, 0), bone("box", [body], 0, -10, 1), bone("lid", [lid], 0, 60, 2),
                  bone("wrong", [wrong], 0, 0, 3)],
        "movements": movements,
    }


def hit_mouse(b):
    f = lambda name, pic: b.frame(MOUSE_SHEET, name, pic)  # noqa: E731
    bodies = [f(f"hitmouse_mouse_{k}.png", mouse_body(k)) for k in range(3)]
    knocked = [f(f"hitmouse_mouse_{k}_hit.png", mouse_knocked(k)) for k in range(3)]
    leg = f("hitmouse_leg.png", mouse_leg())
    head_, stick = f("hitmouse_hammer_head.png", hammer_head()), f("hitmouse_hammer_handle.png", hammer_handle())
    for seconds in (2, 5, 10):
        f(f"ani_suzi_{seconds}s.png", label(seconds))

    mouse_hidden = {"mouse": hidden(), "legFront": hidden(), "legBack": hidden()}
    hammer_hidden = {"handle": hidden(), "hammer": hidden()}

    def run(kind, speed):
        step = max(2, 6 // speed)
        return movement(["normal_run", "changer_run", "fast_run"][kind], step * 2, dict({
            "mouse": keys((0, {"display": kind, "y": 0}), (step, {"y": 4}), (step * 2, {"y": 0})),
            "legFront": keys((0, {"display": 0, "rotation": -30}), (step, {"rotation": 30}), (step * 2, {"rotation": -30})),
            "legBack": keys((0, {"display": 0, "rotation": 30}), (step, {"rotation": -30}), (step * 2, {"rotation": 30})),
        }, **hammer_hidden))

    def hit(kind):
        return movement(["normal_hit", "changer_hit", "fast_hit"][kind], 18, dict({
            "mouse": keys((0, {"display": 3 + kind, "scaleY": 1}), (4, {"scaleY": 0.6, "scaleX": 1.2}),
                          (10, {"scaleY": 1, "scaleX": 1, "alpha": 255}), (18, {"alpha": 0})),
            "legFront": hidden(), "legBack": hidden()}, **hammer_hidden), loop=False)

    movements = [
        movement("hammer_strike", 10, dict({
            "handle": keys((0, {"display": 0, "rotation": 0}), (3, {"rotation": -80}), (10, {"rotation": 0})),
            "hammer": keys((0, {"display": 0}))}, **mouse_hidden), loop=False),
        movement("hammer_idle", 30, dict({
            "handle": keys((0, {"display": 0, "rotation": 0}), (15, {"rotation": 6}), (30, {"rotation": 0})),
            "hammer": keys((0, {"display": 0}))}, **mouse_hidden)),
        run(1, 1), hit(1), run(2, 3), hit(2), run(0, 1), hit(0),
    ]
    return {
        "name": "HitMouseAni", "width": 150, "height": 90,
        "bones": [bone("legBack", [leg], 30, -34, 0), bone("mouse", bodies + knocked, 0, 0, 1),
                  bone("legFront", [leg], -24, -34, 2),
                  bone("handle", [{"frame": stick, "x": 0, "y": 70}], 40, -60, 3),
                  bone("hammer", [{"frame": head_, "x": -20, "y": 0}], 0, 150, 4, "handle")],
        "movements": movements,
    }


def main():
    b = Builder(sys.argv[1])
    with open(os.path.join("..", "config", "Ani.json"), encoding="utf-8") as f:
        rows = json.load(f)
    arms = table_armatures(b)
    written = set()
    for row in rows:
        if row["FilePath"] in written:
            continue
        armature = arms.get(row["FileName"])
        if armature is None:
            sys.exit(f"armatures: no armature drawn for {row['FileName']} ({row['FilePath']})")
        b.armature_file(row["FilePath"], [armature])
        written.add(row["FilePath"])
    b.armature_file("Minigames/FindCat/FindCatAni.json", [find_cat(b)])
    b.armature_file("Minigames/HitMouse/HitMouseAni.json", [hit_mouse(b)])
    print(f"armatures: {len(written) + 2} files, {b.frames} frames")


if __name__ == "__main__":
    main()
