#!/usr/bin/env python3
"""Draws the pictures of the screens' layouts: labelled buttons, icon buttons, digit strips for atlas
labels, badges, boards, tool icons and the backgrounds of every screen and mini-game.

Run by the asset build as `python3 ui.gen.py OUTDIR`; writes OUTDIR/art/imgs/ui/<group>/<name>.svg.
They are image files (not sprite frames), so any layout may use them whatever sheets are loaded. The
catalogue is listed in README.md.
"""

import math
import sys

import scenery

from artlib import (BROWN, CORAL, CREAM, GOLD, GREY, INK, LEAF, LILAC, MUSTARD, NAVY, OLIVE, PAPER, PEACH, PINK,
                    PLUM, ROSE, SKIN, SKY, TEAL, TERRA, WHITE, WOOD, button, circle, coin, darker, ellipse, flower,
                    handbag, heart, lighter, line, panel, path, rect, round_button, star, svg, text, wordmark, write)

# ---------------------------------------------------------------------------------------------------
# Buttons

LABELLED = {
    # name: (label, colour, width)
    "btn_ok": ("OK", LEAF, 200), "btn_yes": ("Yes", LEAF, 200), "btn_no": ("No", CORAL, 200),
    "btn_next": ("Next", LEAF, 220), "btn_start": ("Start", LEAF, 240), "btn_play": ("Play", LEAF, 240),
    "btn_retry": ("Retry", LEAF, 220), "btn_restart": ("Restart", MUSTARD, 220), "btn_quit": ("Quit", CORAL, 220),
    "btn_save": ("Save", TEAL, 200), "btn_share": ("Share", SKY, 200), "btn_email": ("Email", MUSTARD, 200),
    "btn_video": ("Watch", CORAL, 220), "btn_rate": ("Rate us", GOLD, 220), "btn_collect": ("Collect", LEAF, 220),
    "btn_more_games": ("More games", LILAC, 260), "btn_parents": ("Parents", SKY, 200),
}


def icon(kind):
    """Icons drawn in a 100 x 100 box (white on a coloured button)."""
    if kind == "close":
        return path("M28,28 L72,72 M72,28 L28,72", "none", WHITE, 14)
    if kind == "back":
        return path("M60,22 L30,50 L60,78", "none", WHITE, 14)
    if kind == "home":
        return path("M18,52 L50,22 L82,52 L72,52 L72,82 L28,82 L28,52Z", WHITE, None)
    if kind == "sound_on":
        return path("M18,40 L34,40 L54,22 L54,78 L34,60 L18,60Z", WHITE, None) + \
            path("M64,34 Q76,50 64,66 M72,24 Q92,50 72,76", "none", WHITE, 7)
    if kind == "sound_off":
        return path("M18,40 L34,40 L54,22 L54,78 L34,60 L18,60Z", WHITE, None) + path("M64,36 L88,64 M88,36 L64,64", "none",
                                                                                      WHITE, 8)
    if kind == "camera":
        return rect(14, 32, 72, 50, WHITE, 10, None) + rect(36, 22, 28, 14, WHITE, 4, None) + circle(50, 57, 15, INK, None) + \
            circle(50, 57, 9, WHITE, None)
    if kind == "random":
        return rect(20, 20, 60, 60, WHITE, 12, None) + "".join(circle(x, y, 6, INK, None) for x, y in
                                                               ((35, 35), (65, 35), (50, 50), (35, 65), (65, 65)))
    if kind == "pause":
        return rect(28, 22, 16, 56, WHITE, 4, None) + rect(56, 22, 16, 56, WHITE, 4, None)
    if kind == "menu":
        return "".join(rect(22, y, 56, 12, WHITE, 6, None) for y in (26, 44, 62))
    if kind == "gift":
        return path("M50,32 C36,10 20,22 34,32Z M50,32 C64,10 80,22 66,32Z", "none", WHITE, 6) + \
            rect(22, 48, 56, 36, WHITE, 4, None) + rect(17, 34, 66, 16, WHITE, 4, None) + rect(45, 34, 10, 50, GOLD, 0, None)
    if kind == "games":
        return rect(12, 30, 76, 44, WHITE, 20, None) + rect(24, 48, 20, 6, INK, 2, None) + rect(31, 41, 6, 20, INK, 2, None) + \
            circle(66, 46, 5, CORAL, None) + circle(76, 58, 5, GOLD, None)
    if kind == "video":
        return rect(12, 28, 56, 44, WHITE, 8, None) + path("M68,42 L88,30 L88,70 L68,58Z", WHITE, None) + \
            path("M32,38 L50,50 L32,62Z", CORAL, None)
    if kind == "trash":
        return rect(24, 32, 52, 56, WHITE, 6, None) + rect(18, 22, 64, 10, WHITE, 3, None) + rect(40, 14, 20, 10, WHITE, 3, None)
    if kind == "check":
        return path("M22,52 L42,72 L80,30", "none", WHITE, 14)
    return ""


ROUND = {
    "btn_close": ("close", CORAL), "btn_back": ("back", MUSTARD), "btn_home": ("home", TEAL),
    "btn_sound_on": ("sound_on", TEAL), "btn_sound_off": ("sound_off", GREY), "btn_capture": ("camera", CORAL),
    "btn_random": ("random", LILAC), "btn_pause": ("pause", MUSTARD), "btn_menu_open": ("menu", TEAL),
    "btn_menu_close": ("close", TEAL), "btn_giftbox": ("gift", CORAL), "btn_minigame": ("games", LILAC),
    "btn_video_ad": ("video", CORAL), "btn_trash": ("trash", GREY), "btn_done": ("check", LEAF),
}


def buttons(out):
    n = 0
    for name, (label, colour, width) in LABELLED.items():
        write(out, "art", f"imgs/ui/button/{name}.png", button(width, 84, label, colour))
        write(out, "art", f"imgs/ui/button/{name}_pressed.png", button(width, 84, label, colour, pressed=True))
        write(out, "art", f"imgs/ui/button/{name}_disabled.png", button(width, 84, label, colour, disabled=True))
        n += 3
    for name, (kind, colour) in ROUND.items():
        write(out, "art", f"imgs/ui/button/{name}.png", round_button(84, icon(kind), colour))
        write(out, "art", f"imgs/ui/button/{name}_pressed.png", round_button(84, icon(kind), colour, pressed=True))
        n += 2
    return n


# ---------------------------------------------------------------------------------------------------
# Digit strips for atlas labels: the characters "0" to "9" then ":", in cells of equal size.

DIGITS = {
    "digits_coin": (26, 36, WHITE, INK),
    "digits_length": (36, 50, INK, WHITE),
    "digits_small": (18, 26, INK, WHITE),
    "digits_gold": (30, 42, GOLD, INK),
}


def digit_strip(w, h, fill, outline):
    chars = "0123456789:"
    body = "".join(text(w * k + w / 2, h * 0.8, c, h * 0.78, fill, stroke=outline, stroke_width=max(2, h * 0.09))
                   for k, c in enumerate(chars))
    return svg(w * len(chars), h, body)


# ---------------------------------------------------------------------------------------------------
# Badges, boards and small pieces


def badges(out):
    pics = {
        "imgs/ui/common/ui_coin_bg.png": svg(200, 60, rect(3, 3, 194, 54, "#00000040", 27, None) + rect(3, 3, 194, 50, CREAM, 25, INK, 3) +
                                            coin(30, 28, 22, "$")),
        "imgs/ui/common/ui_price_bg.png": svg(130, 44, rect(3, 3, 124, 38, MUSTARD, 19, INK, 3) + coin(22, 22, 14)),
        "imgs/ui/common/ui_star_on.png": svg(56, 56, star(28, 30, 24, GOLD)),
        "imgs/ui/common/ui_star_off.png": svg(56, 56, star(28, 30, 24, GREY)),
        "imgs/ui/common/ui_star_big.png": svg(110, 110, star(55, 58, 50, GOLD, INK, 4)),
        "imgs/ui/common/ui_lock.png": svg(40, 46, path("M10,22 L10,14 Q10,4 20,4 Q30,4 30,14 L30,22", "none", INK, 5) +
                                          rect(4, 20, 32, 22, GOLD, 6) + circle(20, 30, 4, INK, None)),
        "imgs/ui/common/ui_video_badge.png": svg(48, 36, rect(4, 4, 32, 28, CORAL, 7) + path("M36,14 L44,8 L44,28 L36,22Z", CORAL) +
                                                 path("M14,11 L26,18 L14,25Z", WHITE, None)),
        "imgs/ui/common/ui_new_badge.png": svg(80, 40, rect(3, 3, 74, 34, CORAL, 17, INK, 3) + text(40, 28, "NEW", 20, WHITE)),
        "imgs/ui/common/ui_day_bg.png": svg(120, 44, rect(3, 3, 114, 38, SKY, 19, INK, 3)),
        "imgs/ui/common/ui_calendar_bg.png": svg(80, 84, rect(6, 10, 68, 70, WHITE, 10) + rect(6, 10, 68, 18, CORAL, 8)),
        "imgs/ui/common/ui_slot.png": svg(130, 130, rect(4, 6, 122, 120, PAPER, 22, INK, 3)),
        "imgs/ui/common/ui_slot_selected.png": svg(130, 130, rect(4, 6, 122, 120, lighter(GOLD, 0.5), 22, GOLD, 6)),
        "imgs/ui/common/ui_bubble.png": svg(220, 190, path("M30,10 L190,10 Q210,10 210,30 L210,130 Q210,150 190,150 L120,150 "
                                                           "L100,182 L92,150 L30,150 Q10,150 10,130 L10,30 Q10,10 30,10Z", WHITE)),
        "imgs/ui/common/ui_bubble_small.png": svg(150, 130, path("M20,8 L130,8 Q144,8 144,22 L144,88 Q144,102 130,102 L84,102 "
                                                                 "L70,124 L64,102 L20,102 Q6,102 6,88 L6,22 Q6,8 20,8Z", WHITE)),
        # A customer's order: narrow enough for the waiting places, 120 points apart.
        "imgs/ui/common/ui_bubble_order.png": svg(118, 136, path("M16,4 L102,4 Q114,4 114,16 L114,98 Q114,110 102,110 "
                                                                 "L70,110 L58,132 L50,110 L16,110 Q4,110 4,98 L4,16 "
                                                                 "Q4,4 16,4Z", WHITE)),
        "imgs/ui/common/ui_hand.png": svg(90, 110, path("M38,8 Q46,2 52,10 L54,52 L70,50 Q86,52 84,70 L78,100 L34,104 L18,66 "
                                                        "Q14,56 24,56 L36,64 Z", SKIN)),
        "imgs/ui/common/ui_light.png": svg(300, 300, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff6c8"/>'
                                                     '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>'
                                                     '</defs><circle cx="150" cy="150" r="150" fill="url(#g)"/>'),
        "imgs/ui/common/ui_dot.png": svg(24, 24, circle(12, 12, 9, WHITE, INK, 3)),
        "imgs/ui/common/ui_blank.png": svg(4, 4, ""),
        "imgs/ui/common/ui_shade.png": svg(16, 16, rect(0, 0, 16, 16, "#000000", 0, None, ' opacity="0.5"')),
        "imgs/ui/common/ui_title_ribbon.png": svg(460, 90, path("M10,14 L450,14 L426,46 L450,78 L10,78 L34,46Z", CORAL)),
        "imgs/ui/common/ui_frame.png": svg(520, 520, rect(6, 6, 508, 508, "none", 30, WOOD, 18) + rect(6, 6, 508, 508, "none", 30, INK, 3)),
        "imgs/ui/common/ui_progress_bg.png": svg(400, 40, rect(3, 3, 394, 34, CREAM, 17, INK, 3)),
        "imgs/ui/common/ui_progress_fill.png": svg(388, 26, rect(0, 0, 388, 26, LEAF, 13, None) +
                                                   rect(8, 4, 372, 7, WHITE, 3, None, ' opacity="0.4"')),
        "imgs/ui/common/ui_hero_frame.png": svg(300, 360, rect(6, 6, 288, 348, lighter(SKY, 0.3), 30, INK, 4)),
        "imgs/ui/common/ui_board_small.png": panel(300, 200),
        "imgs/ui/common/ui_board.png": panel(620, 420),
        "imgs/ui/common/ui_board_tall.png": panel(520, 600),
        "imgs/ui/common/ui_board_wide.png": panel(860, 460),
        "imgs/ui/common/ui_board_items.png": panel(300, 520),
        "imgs/ui/common/ui_toolbar.png": panel(150, 560, CREAM, WOOD, 40),
        "imgs/ui/common/ui_toolbar_wide.png": panel(560, 150, CREAM, WOOD, 40),
        "imgs/ui/common/ui_toolbar_short.png": panel(120, 210, CREAM, WOOD, 36),
        "imgs/ui/common/ui_item_board.png": panel(420, 300, CREAM, TEAL, 30),
        "imgs/ui/common/ui_toolbar_square.png": panel(200, 210, CREAM, WOOD, 36),
        "imgs/ui/common/ui_board_day_end.png": panel(880, 330),
        "imgs/ui/common/ui_card_day_end.png": panel(180, 166, CREAM, WOOD, 30),
        "imgs/ui/common/ui_item_board_tall.png": panel(240, 340, CREAM, TEAL, 30),
        "imgs/ui/common/ui_summary_board.png": panel(420, 420, CREAM, WOOD, 30),
        "imgs/ui/common/ui_summary_frame.png": svg(360, 360, rect(0, 0, 360, 360, WHITE, 0, None) +
                                                   rect(8, 8, 344, 344, "none", 16, WOOD, 12) +
                                                   rect(8, 8, 344, 344, "none", 16, INK, 3)),
    }
    for name, pic in pics.items():
        write(out, "art", name, pic)
    for name, (w, h, fill, outline) in DIGITS.items():
        write(out, "art", f"imgs/ui/common/{name}.png", digit_strip(w, h, fill, outline))
    return len(pics) + len(DIGITS)


# ---------------------------------------------------------------------------------------------------
# Tools of the workshop steps (icons of the tool bars)


def tools(out):
    pics = {
        "ruler": svg(120, 120, path("M10,90 L90,10 L110,30 L30,110Z", GOLD) +
                     "".join(line(30 + 10 * k, 70 - 10 * k, 38 + 10 * k, 78 - 10 * k, INK, 2) for k in range(7))),
        "scissors": svg(120, 120, path("M60,60 L108,14", "none", INK, 10) + path("M60,60 L108,14", "none", "#d7dde3", 6) +
                        path("M60,60 L108,106", "none", INK, 10) + path("M60,60 L108,106", "none", "#d7dde3", 6) +
                        circle(32, 36, 18, "none", CORAL, 8) + circle(32, 84, 18, "none", CORAL, 8) + circle(60, 60, 5, INK, None)),
        "chalk": svg(120, 120, rect(20, 50, 80, 50, CORAL, 8) + path("M36,50 L44,20 L56,50Z", WHITE) +
                     path("M64,50 L72,14 L84,50Z", SKY)),
        "needle": svg(120, 120, path("M20,100 L96,24", "none", INK, 8) + path("M20,100 L96,24", "none", "#d7dde3", 4) +
                      ellipse(90, 30, 4, 8, INK, None, ' transform="rotate(45 90 30)"') +
                      path("M92,28 Q110,60 70,80 Q40,96 60,110", "none", CORAL, 3)),
        "zipper": svg(120, 120, rect(50, 6, 20, 108, NAVY, 4) + "".join(rect(44 if k % 2 else 60, 12 + 12 * k, 16, 8, GOLD, 2, INK, 1.5)
                                                                        for k in range(8)) + rect(46, 40, 28, 34, GREY, 6)),
        "iron_flat": svg(120, 100, path("M8,84 Q16,34 66,30 L112,30 L112,84Z", CORAL) + rect(4, 82, 112, 12, GREY, 5) +
                         path("M60,30 Q64,8 86,8 L104,8 L104,30", "none", INK, 7)),
        "iron_steam": svg(120, 100, path("M8,84 Q16,34 66,30 L112,30 L112,84Z", TEAL) + rect(4, 82, 112, 12, GREY, 5) +
                          path("M60,30 Q64,8 86,8 L104,8 L104,30", "none", INK, 7) + circle(30, 20, 10, WHITE, None) +
                          circle(16, 10, 7, WHITE, None)),
        "tape": svg(100, 420, rect(30, 0, 40, 420, GOLD, 6) + "".join(line(30, 10 + 20 * k, 44 if k % 5 else 54, 10 + 20 * k, INK, 2)
                                                                      for k in range(21))),
        "board": svg(640, 420, rect(6, 6, 628, 408, WOOD, 20) + rect(26, 26, 588, 368, "#e8c89a", 10, INK, 2)),
        "needle_rope": svg(40, 300, path("M20,0 Q34,80 18,150 Q4,220 20,300", "none", WHITE, 5)),
        "button_panel": panel(420, 200, CREAM, WOOD, 30),
        # The sewing step's thread, button and zipper choices, opened beside the tool bar.
        "tool_panel": panel(200, 340, CREAM, WOOD, 30),
        # Buttons or a zipper: the sewing step's fastener tool for either kind of garment.
        "fasteners": svg(120, 120, rect(72, 8, 18, 104, NAVY, 4) +
                         "".join(rect(66 if k % 2 else 80, 14 + 12 * k, 14, 7, GOLD, 2, INK, 1.5) for k in range(8)) +
                         rect(68, 52, 26, 30, GREY, 6) + circle(40, 60, 30, CORAL) + circle(30, 52, 5, INK, None) +
                         circle(50, 52, 5, INK, None) + circle(30, 70, 5, INK, None) + circle(50, 70, 5, INK, None)),
    }
    for k, (colour, name) in enumerate((("#f40909", "red"), ("#f4cd01", "yellow"), ("#01bb01", "green"))):
        pics[f"thread_{name}"] = svg(90, 110, rect(10, 4, 70, 16, WOOD, 5) + rect(18, 20, 54, 70, colour, 6) +
                                     "".join(line(18, 30 + 12 * j, 72, 26 + 12 * j, darker(colour), 2) for j in range(5)) +
                                     rect(10, 90, 70, 16, WOOD, 5))
    for k, (art, colour) in enumerate(((flower(50, 50, 36, PINK, GOLD), PINK), (heart(50, 54, 34, CORAL), CORAL),
                                       (star(50, 54, 40, GOLD), GOLD), (circle(50, 50, 34, SKY) + circle(50, 50, 14, WHITE), SKY))):
        pics[f"sticker_class_{k + 1}"] = round_button(100, art, lighter(colour, 0.55))
    for k, colour in enumerate((PINK, CORAL, NAVY, MUSTARD, TEAL, LILAC)):
        pics[f"outfit_class_{k + 1}"] = round_button(100, outfit_class_icon(k), lighter(colour, 0.55))
    for name, pic in pics.items():
        write(out, "art", f"imgs/ui/tools/{name}.png", pic)
    return len(pics)


def outfit_class_icon(k):
    return [
        path("M36,18 L64,18 L70,40 L84,86 L16,86 L30,40Z", PINK),  # dress
        path("M30,20 L70,20 L88,40 L78,50 L70,44 L70,84 L30,84 L30,44 L22,50 L12,40Z", CORAL),  # top
        path("M28,16 L72,16 L78,86 L56,86 L50,40 L44,86 L22,86Z", NAVY),  # trousers
        path("M24,40 L28,14 L44,32Z", MUSTARD) + path("M76,40 L72,14 L56,32Z", MUSTARD) + circle(50, 52, 30, MUSTARD),  # cat
        handbag(TEAL),  # the things she holds
        star(50, 52, 36, LILAC),
    ][k]


# ---------------------------------------------------------------------------------------------------
# Backgrounds: 1400 x 768, so they cover every window the game supports without being stretched.

BW, BH = 1400, 768


def gradient_bg(top, bottom, extra=""):
    defs = (f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg(BW, BH, f'<rect width="{BW}" height="{BH}" fill="url(#bg)"/>{extra}', defs)


def dots_pattern(colour, step=70, r=5, opacity=0.25):
    return "".join(circle(x + (y // step % 2) * step / 2, y, r, colour, None, f' opacity="{opacity}"')
                   for y in range(20, BH, step) for x in range(20, BW, step))


def backgrounds(out):
    pics = {
        # the loading screen's logo is a picture of its own, drawn over this
        "bg_loading": gradient_bg("#ffe8c8", "#f6b48f", dots_pattern(WHITE, 90, 8, 0.4)),
        "bg_title_sky": gradient_bg("#8fd3f0", "#d6f1fb"),
        "bg_select": scenery.select_shelves(),
        "bg_measure": scenery.measure_bench(),
        "bg_line": scenery.cutting_mat(),
        "bg_sewing": scenery.sewing_table(),
        "bg_ironing": scenery.ironing_board(),
        "bg_decoration": scenery.craft_corner(),
        "bg_checkout": scenery.shop_counter(),
        "bg_summary": gradient_bg("#fff3e0", "#f6c98f", "".join(star(x, y, 12, WHITE, None) for x, y in
                                                                ((120, 100), (380, 60), (1020, 90), (1280, 140), (700, 40)))),
        "bg_statistics": gradient_bg("#ffe9c4", "#f2b134", dots_pattern(WHITE, 80, 6, 0.35)),
        "bg_avatar": scenery.dressing_corner(),
        "bg_popup_shade": svg(BW, BH, rect(0, 0, BW, BH, "#000000", 0, None, ' opacity="0.45"')),
        "mini_bg_menu": gradient_bg("#c9b6e6", "#8e5572", dots_pattern(WHITE, 80, 6, 0.3)),
        "mini_bg_findcat": gradient_bg("#f2e6f7", "#b9a3d6", rect(0, 560, BW, 208, WOOD, 0, None)),
        "mini_bg_fishing_sky": gradient_bg("#8fd3f0", "#d6f1fb"),
        "mini_bg_fishing_sea": svg(BW, 440, '<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
                                   '<stop offset="0" stop-color="#3f9ac8"/><stop offset="1" stop-color="#1f4f7a"/>'
                                   f'</linearGradient></defs><rect width="{BW}" height="440" fill="url(#sea)"/>' +
                                   "".join(path(f"M{x},20 q20,-12 40,0 t40,0", "none", WHITE, 3, ' opacity="0.5"')
                                           for x in range(0, BW, 160))),
        "mini_boat": svg(300, 160, path("M10,80 L290,80 L250,150 L50,150Z", WOOD) + rect(140, 10, 10, 70, BROWN, 3) +
                         path("M150,14 L230,70 L150,70Z", WHITE)),
        "mini_bg_hitmouse": svg(800, 640, rect(0, 0, 800, 640, "#9fd07a", 0, None) +
                                "".join(rect(0, 90 + 115 * k, 800, 6, darker(LEAF), 0, None, ' opacity="0.4"')
                                        for k in range(5)) + dots_pattern(WHITE, 60, 3, 0.3).replace("1400", "800")),
        "mini_house": svg(300, 640, rect(0, 0, 300, 640, "#f7e6cf", 0, None) + rect(40, 200, 220, 300, PEACH, 8) +
                          path("M20,210 L150,110 L280,210Z", TERRA) + rect(110, 380, 80, 120, WOOD, 6) +
                          circle(150, 280, 36, SKY, WOOD, 6)),
        "mini_line": svg(20, 640, rect(6, 0, 8, 640, WHITE, 0, None, ' opacity="0.8"')),
        "mini_line_shadow": svg(20, 640, rect(8, 0, 8, 640, INK, 0, None, ' opacity="0.25"')),
        "mini_board": svg(800, 440, "".join(rect(0, 110 * k, 800, 110, ["#a8d88a", "#98cc7a"][k % 2], 0, None) for k in range(4))),
        "mini_bar_top": svg(960, 90, rect(0, 0, 960, 90, "#00000040", 0, None) + rect(0, 0, 960, 84, BROWN, 0, INK, 0) +
                            rect(0, 80, 960, 6, WOOD, 0, None)),
        "mini_score_board": svg(420, 170, rect(4, 4, 412, 162, BROWN, 24, INK, 4)),
        "mini_panel": panel(620, 460, CREAM, LILAC, 30),
        "mini_title_pause": svg(360, 90, rect(4, 6, 352, 78, MUSTARD, 36, INK, 4) + text(180, 60, "Paused", 40, WHITE, stroke=INK,
                                                                                         stroke_width=5)),
        "mini_title_success": svg(360, 90, rect(4, 6, 352, 78, LEAF, 36, INK, 4) + text(180, 60, "Well done!", 38, WHITE,
                                                                                        stroke=INK, stroke_width=5)),
        "mini_title_fail": svg(360, 90, rect(4, 6, 352, 78, CORAL, 36, INK, 4) + text(180, 60, "Game over", 38, WHITE,
                                                                                      stroke=INK, stroke_width=5)),
        "mini_ticket": svg(120, 70, rect(4, 4, 112, 62, GOLD, 10, INK, 3) + star(60, 36, 20, WHITE, None)),
        "mini_loading": svg(360, 90, text(180, 60, "Loading", 48, WHITE, stroke=INK, stroke_width=6)),
        "mini_loading_dot": svg(30, 30, circle(15, 15, 11, WHITE, INK, 3)),
        "mini_list_row": svg(820, 180, rect(4, 6, 812, 168, CREAM, 30, INK, 4)),
    }
    for name, pic in pics.items():
        write(out, "art", f"imgs/ui/background/{name}.png", pic)
    return len(pics)


# ---------------------------------------------------------------------------------------------------
# Props of particular screens


def yarn_ball(d=80, colour=CORAL):
    r = d / 2 - 3
    return svg(d, d, circle(d / 2, d / 2, r, colour) + "".join(
        path(f"M{d / 2 - r * 0.8},{d / 2 + k * 8} Q{d / 2},{d / 2 + k * 8 - 20} {d / 2 + r * 0.8},{d / 2 + k * 8 - 6}", "none",
             darker(colour), 3) for k in (-2, -1, 0, 1, 2)))


def dress_form_stand():
    """The dresses' stand on the decorating table: a dress form on a pole whose foot rests on the table top
    (the table's top edge is 320 px down this picture, as the decorating layout places them)."""
    foot = ellipse(100, 314, 46, 9, darker(WOOD)) + rect(90, 298, 20, 14, WOOD, 4)
    pole = rect(94, 150, 12, 160, WOOD, 4)
    knob = rect(90, 10, 20, 18, WOOD, 6)
    form = path("M52,40 Q100,18 148,40 L142,92 Q128,120 136,160 Q138,178 128,186 L72,186 Q62,178 64,160 Q72,120 58,92Z",
                CREAM)
    seam = path("M100,30 Q96,110 100,184", "none", darker(CREAM, 0.85), 2.5)
    collar = rect(86, 182, 28, 12, darker(WOOD), 4)
    return svg(200, 420, foot + pole + knob + form + seam + collar)


def skirt_stand():
    """The skirts' and trousers' stand on the decorating table: a tall pole on a round foot, its clip bar
    hidden behind the garment's waist (the foot's bottom is 395 px down this picture, on the table's top
    edge as the decorating layout places them)."""
    foot = ellipse(120, 384, 62, 11, darker(WOOD)) + rect(106, 362, 28, 18, WOOD, 5)
    pole = rect(114, 34, 12, 332, WOOD, 4)
    bar = rect(62, 22, 116, 14, darker(WOOD), 6)
    clips = rect(68, 32, 14, 20, GREY, 3) + rect(158, 32, 14, 20, GREY, 3)
    return svg(240, 400, pole + foot + bar + clips)


def props(out):
    pics = {
        "screen/ui_receipt": svg(160, 200, path("M10,6 L150,6 L150,186 L135,196 L120,186 L105,196 L90,186 L75,196 L60,186 "
                                                "L45,196 L30,186 L15,196 L10,186Z", WHITE) +
                                 "".join(line(30, 40 + 24 * k, 130, 40 + 24 * k, GREY, 4) for k in range(5)) +
                                 text(80, 170, "PAID", 26, LEAF)),
        "screen/ui_flower_left": svg(180, 260, path("M90,250 Q80,160 90,90", "none", LEAF, 8) +
                                     path("M88,180 Q50,160 40,130 Q76,140 88,170", LEAF) +
                                     flower(90, 80, 70, PINK, GOLD, 6)),
        # A pot standing on the payment counter (its foot 6 points above the picture's bottom).
        "screen/ui_flower_right": svg(180, 260, path("M90,196 Q100,140 90,90", "none", LEAF, 8) +
                                      path("M92,160 Q130,140 140,110 Q104,120 92,150", LEAF) +
                                      flower(90, 80, 70, LILAC, GOLD, 6) +
                                      path("M60,204 L120,204 L112,254 L68,254Z", TERRA) +
                                      rect(52, 190, 76, 18, lighter(TERRA, 0.2), 5)),
        # The payment counter's top, wide enough to span any window: a wooden lip along its far edge,
        # where the customer behind it is cut off, and its front edge at the bottom.
        "screen/ui_counter": svg(1320, 232, rect(0, 0, 1320, 232, PAPER, 0, None) +
                                 rect(0, 0, 1320, 16, WOOD, 0, None) + line(-4, 1.5, 1324, 1.5, INK, 3) +
                                 line(-4, 16, 1324, 16, INK, 3) +
                                 rect(0, 17.5, 1320, 8, darker(PAPER, 0.93), 0, None) +
                                 rect(0, 206, 1320, 26, WOOD, 0, None) + line(-4, 206, 1324, 206, INK, 3)),
        "screen/ui_bag_big": svg(220, 250, path("M64,80 Q64,16 110,16 Q156,16 156,80", "none", INK, 10) +
                                 path("M20,76 L200,76 L214,244 L6,244Z", CORAL) + circle(110, 160, 40, WHITE, INK, 3) +
                                 text(110, 176, "Q", 44, CORAL)),
        "screen/ui_check": svg(80, 80, circle(40, 40, 34, LEAF) + path("M22,42 L36,56 L60,28", "none", WHITE, 9)),
        "screen/ui_rule_bar": svg(600, 40, rect(0, 0, 600, 40, GOLD, 8, None) +
                                  "".join(line(10 + 48 * k, 0, 10 + 48 * k, 22 if k % 2 else 30, INK, 3) for k in range(13))),
        "screen/ui_rule_bar_bg": svg(600, 40, rect(0, 0, 600, 40, CREAM, 8, INK, 3)),
        # The ruler under the tape: marks 0..12 every 48 points from x 10, the numbers below them.
        "screen/ui_rule_scale": svg(600, 70, rect(0, 2, 600, 66, CREAM, 10, INK, 3) +
                                    "".join(line(10 + 48 * k, 4, 10 + 48 * k, 28 if k % 2 else 36, INK, 3) +
                                            text(10 + 48 * k, 60, str(k), 20) for k in range(13))),
        "screen/ui_tape_handle": svg(56, 80, rect(10, 4, 36, 60, "#d7dde3", 8, INK, 3) + rect(18, 12, 20, 44, GOLD, 5, INK, 2) +
                                     path("M28,64 L28,78", "none", INK, 4)),
        "screen/ui_length_bg": svg(200, 90, rect(4, 4, 192, 82, NAVY, 20, INK, 3) + text(100, 30, "LENGTH", 16, WHITE)),
        "screen/ui_rack": svg(420, 520, rect(40, 20, 340, 14, WOOD, 6) + rect(60, 30, 12, 470, darker(WOOD), 4) +
                              rect(348, 30, 12, 470, darker(WOOD), 4) + rect(20, 490, 380, 20, WOOD, 8)),
        "screen/ui_stand_1": dress_form_stand(),
        "screen/ui_stand_2": skirt_stand(),
        "screen/ui_table": svg(700, 180, rect(10, 10, 680, 40, WOOD, 10) + rect(40, 48, 24, 128, darker(WOOD), 6) +
                               rect(636, 48, 24, 128, darker(WOOD), 6)),
        "screen/ui_spotlight": svg(300, 500, path("M120,0 L180,0 L300,500 L0,500Z", "#fff6c8", None, ' opacity="0.45"')),
        "screen/ui_photo_frame": svg(640, 520, rect(6, 6, 628, 508, WHITE, 18) + rect(30, 30, 580, 400, "#e8e2d8", 6, None) +
                                     text(320, 480, "Quillmere", 32, TERRA)),
        "screen/ui_photo_frame_wide": svg(860, 480, rect(6, 6, 848, 468, WHITE, 18) + rect(24, 24, 812, 432, "#e8e2d8", 6, None)),
        "screen/ui_dress_form": svg(300, 520, rect(144, 380, 12, 120, WOOD, 4) + ellipse(150, 504, 80, 12, WOOD) +
                                    path("M90,40 Q150,14 210,40 L196,200 Q230,300 224,380 L76,380 Q70,300 104,200Z", CREAM)),
        "screen/ui_needle_hand": svg(160, 140, path("M20,120 Q10,60 60,50 L120,40 Q140,40 140,56 Q140,70 120,72 L80,76 "
                                                    "Q96,96 80,120Z", SKIN) + path("M110,40 L156,4", "none", "#d7dde3", 4)),
        "screen/ui_needle_hole": svg(60, 60, circle(30, 30, 24, "none", WHITE, 4, ' stroke-dasharray="6 5"')),
        "screen/ui_sewing_point": svg(20, 20, circle(10, 10, 7, WHITE, INK, 2)),
        "screen/ui_thread": svg(24, 300, path("M12,0 Q22,80 10,150 Q0,220 12,300", "none", WHITE, 6)),
        "screen/ui_cloud_title": svg(300, 130, ellipse(110, 80, 100, 44, WHITE, None) + ellipse(190, 64, 90, 56, WHITE, None)),
        "screen/ui_road": svg(40, 40, circle(20, 20, 6, WHITE, None, ' opacity="0.01"')),
        "loading/ui_loading_logo": svg(520, 180, wordmark(520, 180)),
        "loading/ui_loading_rope": svg(600, 24, path("M0,12 Q25,2 50,12 T100,12 T150,12 T200,12 T250,12 T300,12 T350,12 "
                                                     "T400,12 T450,12 T500,12 T550,12 T600,12", "none", CORAL, 8)),
        "loading/ui_loading_rope_shadow": svg(600, 24, path("M0,12 Q25,2 50,12 T100,12 T150,12 T200,12 T250,12 T300,12 "
                                                            "T350,12 T400,12 T450,12 T500,12 T550,12 T600,12", "none", INK, 8,
                                                            ' opacity="0.2"')),
        "loading/ui_loading_ball": yarn_ball(),
        "loading/ui_loading_ball_shadow": svg(90, 30, ellipse(45, 15, 40, 10, INK, None, ' opacity="0.2"')),
    }
    for k, name in enumerate(("zipper_tool_1", "zipper_tool_2", "zipper_tool_3")):
        metal, tape = [(GOLD, NAVY), ("#c9ccd1", TERRA), (CORAL, TEAL)][k]
        pics[f"tools/{name}"] = svg(100, 130, rect(4, 4, 92, 122, PAPER, 18, INK, 3) + rect(40, 14, 20, 102, tape, 3) +
                                    "".join(rect(34 if j % 2 else 50, 20 + 12 * j, 16, 8, metal, 2, INK, 1.5) for j in range(7)) +
                                    rect(36, 52, 28, 32, metal, 6))
    for k in range(1, 6):
        pics[f"screen/ui_measure_marker_{k}"] = svg(30, 40 + 20 * k, rect(11, 0, 8, 40 + 20 * k, WHITE, 3) +
                                                    path(f"M3,{28 + 20 * k} L27,{28 + 20 * k} L15,{40 + 20 * k}Z", WHITE))
    for name, pic in pics.items():
        write(out, "art", f"imgs/ui/{name}.png", pic)
    return len(pics)


def main():
    out = sys.argv[1]
    n = buttons(out) + badges(out) + tools(out) + backgrounds(out) + props(out)
    print(f"ui: {n} pictures")


if __name__ == "__main__":
    main()
