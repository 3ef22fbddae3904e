#!/usr/bin/env python3
"""Renders armatures of a built asset pack (docs/armature-format.md) posed at a frame of a movement,
each in its own cell, so their pictures and bone layout can be looked at.

Usage: tools/contact_sheet_armature.py --pack build/dev/assets --out arm.png FILE:ARMATURE[:MOVEMENT[@FRAME]] ...
MOVEMENT is a name or an index. Needs rsvg-convert.
"""

import argparse
import json
import math
import os
import re
import shutil
import tempfile
import xml.etree.ElementTree as ET

from contact_sheet import render_sheet
from contact_sheet_skeleton import local, mul


def sheet_frames(pack):
    """{frame name: (png path, x, y, w, h)} over every sheet of the pack."""
    frames = {}
    for root, _, names in os.walk(pack):
        for name in names:
            if not name.endswith(".plist"):
                continue
            tree = ET.parse(os.path.join(root, name)).getroot().find("dict")
            items = list(tree)
            entries = dict(zip([e.text for e in items[0::2]], items[1::2]))
            if "frames" not in entries or "metadata" not in entries:
                continue
            meta = list(entries["metadata"])
            texture = dict(zip([e.text for e in meta[0::2]], meta[1::2]))["textureFileName"].text
            kids = list(entries["frames"])
            for key, value in zip(kids[0::2], kids[1::2]):
                fields = list(value)
                info = dict(zip([e.text for e in fields[0::2]], fields[1::2]))
                x, y, w, h = map(float, re.findall(r"-?[\d.]+", info["frame"].text))
                frames[key.text] = (os.path.join(root, texture), x, y, w, h)
    return frames


def pose(bone, keys, frame):
    """The bone's pose at `frame` (absolute key values; missing ones from the setup pose)."""
    setup = {k: bone.get(k, 1 if k.startswith("scale") else 0) for k in ("x", "y", "rotation", "scaleX", "scaleY")}
    if not keys:
        return setup, 0, 255
    before = [k for k in keys if k["frame"] <= frame] or keys[:1]
    after = [k for k in keys if k["frame"] > frame]
    a = before[-1]
    display = -2
    for k in before:
        display = k.get("display", display)
    display = 0 if display == -2 else display
    values = {f: a.get(f, setup[f]) for f in setup}
    alpha = a.get("alpha", 255)
    if after and a.get("tween", True):
        b = after[0]
        t = (frame - a["frame"]) / (b["frame"] - a["frame"])
        values = {f: values[f] + (b.get(f, setup[f]) - values[f]) * t for f in setup}
        alpha = alpha + (b.get("alpha", 255) - alpha) * t
    return values, display, alpha


def draw(pack, frames, spec, tmp, cx, cy):
    parts = spec.split(":")
    file, name = parts[0], parts[1]
    moving = parts[2] if len(parts) > 2 else ""
    moving, _, at = moving.partition("@")
    data = json.load(open(os.path.join(pack, file), encoding="utf-8"))
    arm = next(a for a in data["armatures"] if a["name"] == name)
    movements = arm.get("movements", [])
    mv = {}
    if moving:
        mv = movements[int(moving)] if moving.isdigit() else next(m for m in movements if m["name"] == moving)
    frame = float(at or 0)
    world, out = {}, []
    for bone in arm["bones"]:
        values, display, alpha = pose(bone, mv.get("bones", {}).get(bone["name"], []), frame)
        parent = world[bone["parent"]][0] if bone.get("parent") in world else (1, 0, 0, -1, cx, cy)
        world[bone["name"]] = (mul(parent, local(values["x"], values["y"], values["rotation"], values["scaleX"],
                                                 values["scaleY"])), display, alpha)
    for order, bone in sorted(enumerate(arm["bones"]), key=lambda it: (it[1].get("z", 0), it[0])):
        matrix, display, alpha = world[bone["name"]]
        displays = bone.get("displays", [])
        if display < 0 or display >= len(displays):
            continue
        d = displays[display]
        d = {"frame": d} if isinstance(d, str) else d
        if d["frame"] not in frames:
            continue
        png, fx, fy, fw, fh = frames[d["frame"]]
        w, h = d.get("width", fw), d.get("height", fh)
        copy = os.path.join(tmp, f"{len(os.listdir(tmp))}.png")
        shutil.copy(png, copy)
        a = mul(matrix, (w / fw, 0, 0, -h / fh, d.get("x", 0) - w / 2, d.get("y", 0) + h / 2))
        out.append(f'<g transform="matrix({",".join(f"{v:.4f}" for v in a)})" opacity="{alpha / 255:.3f}">'
                   f'<svg width="{fw:g}" height="{fh:g}" viewBox="{fx:g} {fy:g} {fw:g} {fh:g}">'
                   f'<image href="{os.path.basename(copy)}"/></svg></g>')
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pack", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cell", type=int, default=300)
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("armatures", nargs="+")
    args = parser.parse_args()
    frames = sheet_frames(args.pack)
    tmp = tempfile.mkdtemp(prefix="armature_sheet_")
    try:
        cell, cols = args.cell, args.columns
        rows = (len(args.armatures) + cols - 1) // cols
        body = []
        for k, spec in enumerate(args.armatures):
            x0, y0 = (k % cols) * cell, (k // cols) * (cell + 20)
            box = f'x="{x0 + 2}" y="{y0 + 2}" width="{cell - 4}" height="{cell - 4}"'
            body.append(f'<rect {box} fill="#cde7f2"/>')
            # a big armature stays inside its own cell instead of covering its neighbours
            body.append(f'<clipPath id="cell{k}"><rect {box}/></clipPath>'
                        f'<g clip-path="url(#cell{k})">{draw(args.pack, frames, spec, tmp, x0 + cell / 2, y0 + cell / 2)}</g>')
            label = spec.split(":", 1)[1]
            body.append(f'<text x="{x0 + cell / 2}" y="{y0 + cell + 12}" font-family="DejaVu Sans" font-size="11" '
                        f'text-anchor="middle">{label}</text>')
        render_sheet(f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell}" height="{rows * (cell + 20)}">'
                     f'<rect width="100%" height="100%" fill="#fff"/>{"".join(body)}</svg>', tmp, args.out)
        print(f"armature sheet: {len(args.armatures)} armatures -> {args.out}")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
