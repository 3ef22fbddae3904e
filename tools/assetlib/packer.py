"""Packs frame pictures into one sprite-sheet texture and writes its property list."""

from xml.sax.saxutils import escape

from . import png

GAP = 2


class Placement:
    def __init__(self, name, image, x, y):
        self.name = name
        self.image = image
        self.x = x
        self.y = y


def _texture_width(frames):
    widest = max(image.width for _, image in frames) + 2 * GAP
    area = sum((image.width + GAP) * (image.height + GAP) for _, image in frames)
    width = 1
    while width < widest or width * width < area:
        width *= 2
    return width


def pack(frames):
    """Places (name, Image) pairs on shelves; returns (width, height, placements)."""
    ordered = sorted(frames, key=lambda item: (-item[1].height, -item[1].width, item[0]))
    width = _texture_width(ordered)
    placements = []
    x, y, shelf_height = GAP, GAP, 0
    for name, image in ordered:
        if x + image.width + GAP > width:
            x, y, shelf_height = GAP, y + shelf_height + GAP, 0
        placements.append(Placement(name, image, x, y))
        x += image.width + GAP
        shelf_height = max(shelf_height, image.height)
    height = y + shelf_height + GAP
    return width, height, placements


def compose(width, height, placements):
    texture = png.Image(width, height)
    for placement in placements:
        texture.paste(placement.image, placement.x, placement.y)
    return texture


def plist_text(texture_name, width, height, placements):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0">',
        "<dict>",
        "  <key>frames</key>",
        "  <dict>",
    ]
    for placement in sorted(placements, key=lambda item: item.name):
        w, h = placement.image.width, placement.image.height
        lines += [
            f"    <key>{escape(placement.name)}</key>",
            "    <dict>",
            f"      <key>frame</key><string>{{{{{placement.x},{placement.y}}},{{{w},{h}}}}}</string>",
            "      <key>offset</key><string>{0,0}</string>",
            f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
            "    </dict>",
        ]
    lines += [
        "  </dict>",
        "  <key>metadata</key>",
        "  <dict>",
        f"    <key>textureFileName</key><string>{escape(texture_name)}</string>",
        f"    <key>size</key><string>{{{width},{height}}}</string>",
        "  </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def build_sheet(frame_files, plist_path, texture_path, texture_name):
    """frame_files: (frame name, PNG path) pairs. Writes the texture and the plist."""
    frames = [(name, png.read(path)) for name, path in frame_files]
    width, height, placements = pack(frames)
    png.write(texture_path, compose(width, height, placements))
    with open(plist_path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(plist_text(texture_name, width, height, placements))
