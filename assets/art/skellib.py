"""Builds skeleton files (docs/skeleton-format.md): the JSON, the text atlas and the page pictures.

A Skeleton collects named regions (SVG pictures), packs them onto one or more pages, and writes
OUTDIR/anim/<stem>.json, OUTDIR/anim/<stem>.atlas and OUTDIR/art/<folder>/<page>.svg (the page pictures
sit next to the atlas).
"""

import json
import os
import re

PAD = 2


def svg_size(picture):
    m = re.search(r'<svg[^>]* width="([\d.]+)" height="([\d.]+)"', picture)
    return int(float(m.group(1))), int(float(m.group(2)))


def inner(picture):
    """The drawing inside an <svg> element (defs and all)."""
    start = picture.index(">", picture.index("<svg")) + 1
    return picture[start:picture.rindex("</svg>")]


class Skeleton:
    def __init__(self, stem, pages=None):
        self.stem = stem  # e.g. "imgs/skeleton/hall/diannei_008"
        self.pages = pages or [os.path.basename(stem) + ".png"]
        self.regions = []  # (page index, name, picture)
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skins = {"default": {}}
        self.animations = {}

    # content -----------------------------------------------------------------------------------------

    def region(self, name, picture, page=0):
        self.regions.append((page, name, picture))
        return name

    def bone(self, name, parent="root", x=0, y=0, rotation=0, scale_x=1, scale_y=1):
        b = {"name": name, "parent": parent, "x": round(x, 2), "y": round(y, 2)}
        if rotation:
            b["rotation"] = rotation
        if scale_x != 1:
            b["scaleX"] = scale_x
        if scale_y != 1:
            b["scaleY"] = scale_y
        self.bones.append(b)
        return name

    def slot(self, name, bone, attachment=None, color=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        self.slots.append(s)
        return name

    def attach(self, slot, attachment, region, x=0, y=0, skin="default", rotation=0, scale_x=1, scale_y=1):
        a = {"region": region, "x": round(x, 2), "y": round(y, 2)}
        if rotation:
            a["rotation"] = rotation
        if scale_x != 1:
            a["scaleX"] = scale_x
        if scale_y != 1:
            a["scaleY"] = scale_y
        self.skins.setdefault(skin, {}).setdefault(slot, {})[attachment] = a

    def part(self, name, picture, bone="root", x=0, y=0, page=0, color=None):
        """A region shown by its own slot on `bone`, centred at (x, y)."""
        self.region(name, picture, page)
        self.slot(name, bone, name, color)
        self.attach(name, name, name, x, y)
        return name

    def animation(self, name, bones=None, slots=None, events=None, duration=None):
        """bones: {bone: {"rotate": [(t, angle[, stepped])], "translate": [(t, x, y)], "scale": [(t, x, y)]}};
        slots: {slot: {"attachment": [(t, name)], "color": [(t, "rrggbbaa")]}}; events: [(t, name)]."""
        a = {}
        if bones:
            a["bones"] = {}
            for bone, timelines in bones.items():
                out = {}
                for kind, keys in timelines.items():
                    if kind == "rotate":
                        out[kind] = [key({"time": k[0], "angle": k[1]}, k) for k in keys]
                    else:
                        out[kind] = [key({"time": k[0], "x": k[1], "y": k[2]}, k) for k in keys]
                a["bones"][bone] = out
        if slots:
            a["slots"] = {}
            for slot, timelines in slots.items():
                out = {}
                if "attachment" in timelines:
                    out["attachment"] = [{"time": t, "name": n} for t, n in timelines["attachment"]]
                if "color" in timelines:
                    out["color"] = [{"time": t, "color": c} for t, c in timelines["color"]]
                a["slots"][slot] = out
        if events:
            a["events"] = [{"time": t, "name": n} for t, n in events]
        if duration is not None:
            a["duration"] = duration
        self.animations[name] = a

    # output ------------------------------------------------------------------------------------------

    def pack(self):
        """Shelf-packs each page's regions; returns {page: (width, height, [(name, x, y, w, h, picture)])}."""
        result = {}
        for page in range(len(self.pages)):
            items = [(name, pic) + svg_size(pic) for p, name, pic in self.regions if p == page]
            items.sort(key=lambda it: (-it[3], -it[2], it[0]))
            width = max([1024] + [it[2] + 2 * PAD for it in items])
            x = y = PAD
            shelf = 0
            placed = []
            for name, pic, w, h in items:
                if x + w + PAD > width:
                    x, y, shelf = PAD, y + shelf + PAD, 0
                placed.append((name, x, y, w, h, pic))
                x += w + PAD
                shelf = max(shelf, h)
            result[page] = (width, y + shelf + PAD, placed)
        return result

    def write(self, out):
        folder = os.path.dirname(self.stem)
        atlas = [f"# {os.path.basename(self.stem)}.atlas: regions are x y width height from the page's top-left"]
        for page, (width, height, placed) in self.pack().items():
            atlas.append(f"page {self.pages[page]}")
            body = []
            for name, x, y, w, h, pic in placed:
                atlas.append(f"region {name} {x} {y} {w} {h}")
                drawing = re.sub(r'id="([^"]+)"', lambda m: f'id="{name}_{m.group(1)}"', inner(pic))
                drawing = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{name}_{m.group(1)})", drawing)
                body.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{drawing}</svg>')
            picture = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                       f'viewBox="0 0 {width} {height}">{"".join(body)}</svg>\n')
            write_file(os.path.join(out, "art", folder, self.pages[page][:-4] + ".svg"), picture)
        write_file(os.path.join(out, "anim", self.stem + ".atlas"), "\n".join(atlas) + "\n")
        data = {"bones": self.bones, "slots": self.slots, "skins": self.skins, "animations": self.animations}
        write_file(os.path.join(out, "anim", self.stem + ".json"), json.dumps(data, indent=1) + "\n")


def key(out, k):
    if len(k) > (2 if "angle" in out else 3) and k[-1] == "stepped":
        out["curve"] = "stepped"
    return out


def write_file(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def sway(t, angle, period=None):
    """Rotate keys swinging from -angle to angle and back over t seconds."""
    return [(0, -angle), (t / 2, angle), (t, -angle)]


def bob(t, dy):
    return [(0, 0, 0), (t / 2, 0, dy), (t, 0, 0)]
