#!/usr/bin/env python3
"""Renders skeletons of a built asset pack into one PNG, posed at a moment of an animation, so a scene
made of several skeletons (the hall, the title screen) can be looked at as the game would draw it.

Usage: tools/contact_sheet_skeleton.py --pack build/dev/assets --out hall.png [--size 960x640]
           [--origin 0,0] [--scale 1] STEM[:ANIMATION[@SECONDS]][#SKIN][+X,Y] ...
STEM is the skeleton path without extension (e.g. imgs/skeleton/hall/diannei_008); the skeletons are
drawn in the order given, each placed at (X, Y) (default 0, 0) in design points (origin bottom-left);
--origin is the design point drawn at the picture's bottom-left corner. Needs rsvg-convert.
"""

import argparse
import json
import math
import os
import re
import shutil
import tempfile

from contact_sheet import render_sheet


def mul(a, b):
    """2 x 3 affine matrices (a, b, c, d, e, f) meaning x' = a x + c y + e, y' = b x + d y + f."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def local(x, y, rotation, sx, sy):
    r = math.radians(-rotation)  # clockwise degrees with y up
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(f, 0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped":
                return [a.get(f, 0) for f in fields]
            k = (t - a["time"]) / (b["time"] - a["time"])
            return [a.get(f, 0) + (b.get(f, 0) - a.get(f, 0)) * k for f in fields]
    return [keys[-1].get(f, 0) for f in fields]


def read_atlas(path):
    regions, page = {}, None
    for raw in open(path, encoding="utf-8"):
        parts = raw.split()
        if not parts or parts[0].startswith("#"):
            continue
        if parts[0] == "page":
            page = parts[1]
        elif parts[0] == "region":
            regions[parts[1]] = (page, *map(int, parts[2:6]))
    return regions


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def draw_skeleton(pack, spec, tmp, view):
    m = re.match(r"([^:#+]+)(?::([^@#+]+)(?:@([\d.]+))?)?(?:#([^+]+))?(?:\+(-?[\d.]+),(-?[\d.]+))?$", spec)
    stem, anim_name, seconds, skin, px, py = m.groups()
    t = float(seconds or 0)
    data = json.load(open(os.path.join(pack, stem + ".json"), encoding="utf-8"))
    regions = read_atlas(os.path.join(pack, stem + ".atlas"))
    folder = os.path.dirname(stem)
    anim = data.get("animations", {}).get(anim_name or "", {})
    world = {}
    for b in data["bones"]:
        x, y, rot = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = anim.get("bones", {}).get(b["name"], {})
        if "translate" in tl:
            dx, dy = sample(tl["translate"], t, ["x", "y"])
            x, y = x + dx, y + dy
        if "rotate" in tl:
            rot += sample(tl["rotate"], t, ["angle"])[0]
        if "scale" in tl:
            kx, ky = sample(tl["scale"], t, ["x", "y"])
            sx, sy = sx * kx, sy * ky
        parent = world.get(b.get("parent"), (1, 0, 0, 1, float(px or 0), float(py or 0)))
        world[b["name"]] = mul(parent, local(x, y, rot, sx, sy))
    skins = data.get("skins", {})
    out = []
    for slot in data["slots"]:
        name = slot.get("attachment")
        st = anim.get("slots", {}).get(slot["name"], {})
        if "attachment" in st:
            keys = [k for k in st["attachment"] if k["time"] <= t] or st["attachment"][:1]
            name = keys[-1]["name"]
        colour = slot.get("color", "ffffffff")
        if "color" in st:
            keys = [k for k in st["color"] if k["time"] <= t] or st["color"][:1]
            colour = keys[-1]["color"]
        if not name:
            continue
        att = (skins.get(skin or "", {}).get(slot["name"], {}).get(name) or
               skins.get("default", {}).get(slot["name"], {}).get(name))
        if not att or "region" not in att:
            continue
        page, rx, ry, w, h = regions[att["region"]]
        page_path = os.path.join(pack, folder, page)
        copy = os.path.join(tmp, f"{len(os.listdir(tmp))}.png")
        shutil.copy(page_path, copy)
        pw, ph = png_size(page_path)
        a = mul(world[slot["bone"]], local(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                          att.get("scaleX", 1), att.get("scaleY", 1)))
        a = mul(a, (1, 0, 0, -1, -w / 2, h / 2))
        a = mul(view, a)
        alpha = int(colour[6:8], 16) / 255 if len(colour) >= 8 else 1
        out.append(f'<g transform="matrix({",".join(f"{v:.4f}" for v in a)})" opacity="{alpha:.3f}">'
                   f'<svg width="{w}" height="{h}" viewBox="{rx} {ry} {w} {h}">'
                   f'<image width="{pw}" height="{ph}" href="{os.path.basename(copy)}"/></svg></g>')
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pack", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--size", default="960x640")
    parser.add_argument("--origin", default="0,0")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--background", default="#59d4ff")
    parser.add_argument("skeletons", nargs="+")
    args = parser.parse_args()
    w, h = map(int, args.size.split("x"))
    ox, oy = map(float, args.origin.split(","))
    s = args.scale
    view = (s, 0, 0, -s, -ox * s, h * s + oy * s)  # design points (y up) to picture pixels (y down)
    tmp = tempfile.mkdtemp(prefix="skeleton_sheet_")
    try:
        body = "".join(draw_skeleton(args.pack, spec, tmp, view) for spec in args.skeletons)
        render_sheet(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * s:g}" height="{h * s:g}">'
                     f'<rect width="100%" height="100%" fill="{args.background}"/>{body}</svg>', tmp, args.out)
        print(f"skeleton sheet: {len(args.skeletons)} skeletons -> {args.out}")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
