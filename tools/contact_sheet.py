#!/usr/bin/env python3
"""Renders a contact sheet PNG of pictures so they can be looked at in one go.

Usage: tools/contact_sheet.py OUT.png PATH... [--cell 160] [--columns 8]
Each PATH is an .svg or .png file or a folder (searched recursively for .svg and .png). Every picture is
scaled to fit its cell, drawn over a checkerboard (so transparency shows) and labelled with its name and
size. Needs rsvg-convert.
"""

import argparse
import html
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def natural_key(path):
    """Sorts numbers by value, so name_2 comes before name_10."""
    return [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", path)]


def collect(paths):
    """Pictures in the order given; the pictures of a folder in natural order."""
    out = []
    for p in paths:
        if os.path.isdir(p):
            found = []
            for root, _, names in os.walk(p):
                found += [os.path.join(root, n) for n in names if n.endswith((".svg", ".png"))]
            out += sorted(found, key=natural_key)
        elif p.endswith((".svg", ".png")):
            out.append(p)
    return out


def render_sheet(svg, folder, out):
    """Rasterises the sheet's SVG text, whose pictures are named relative to `folder`, into `out`."""
    sheet = os.path.join(folder, "sheet.svg")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", sheet, "-o", os.path.abspath(out)], check=True, cwd=folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("paths", nargs="+")
    parser.add_argument("--cell", type=int, default=160)
    parser.add_argument("--columns", type=int, default=8)
    parser.add_argument("--background", help="a colour for the cells instead of the checkerboard, e.g. #303030")
    args = parser.parse_args()
    files = collect(args.paths)
    if not files:
        sys.exit("contact_sheet: no pictures found")
    tmp = tempfile.mkdtemp(prefix="contact_")
    try:
        cell, cols = args.cell, args.columns
        cell_fill = html.escape(args.background, quote=True) if args.background else "url(#chk)"
        label = 28
        rows = (len(files) + cols - 1) // cols
        width, height = cols * cell, rows * (cell + label)
        parts = [
            f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}">',
            '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#c8c8c8"/><rect width="8" height="8" fill="#f0f0f0"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#f0f0f0"/></pattern></defs>',
            f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
        ]
        for k, path in enumerate(files):
            png = os.path.join(tmp, f"{k}.png")
            if path.endswith(".svg"):
                subprocess.run(["rsvg-convert", path, "-o", png], check=True)
            else:
                shutil.copy(path, png)
            w, h = png_size(png)
            s = min((cell - 8) / w, (cell - 8) / h, 4.0)
            x0, y0 = (k % cols) * cell, (k // cols) * (cell + label)
            dw, dh = w * s, h * s
            parts.append(f'<rect x="{x0 + 2}" y="{y0 + 2}" width="{cell - 4}" height="{cell - 4}" fill="{cell_fill}"/>')
            parts.append(
                f'<image x="{x0 + (cell - dw) / 2:.1f}" y="{y0 + (cell - dh) / 2:.1f}" width="{dw:.1f}" '
                f'height="{dh:.1f}" xlink:href="{k}.png" preserveAspectRatio="none"/>'
            )
            name = os.path.basename(path)
            parts.append(
                f'<text x="{x0 + cell / 2}" y="{y0 + cell + 11}" font-family="DejaVu Sans" font-size="10" '
                f'text-anchor="middle">{escape(name[:28])}</text>'
                f'<text x="{x0 + cell / 2}" y="{y0 + cell + 23}" font-family="DejaVu Sans" font-size="9" '
                f'fill="#666" text-anchor="middle">{w}x{h}</text>'
            )
        parts.append("</svg>")
        render_sheet("\n".join(parts), tmp, args.out)
        print(f"contact sheet: {len(files)} pictures -> {args.out}")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
