"""A read-only view of a built asset pack: its files, its sheets and their frames, its tables."""

import os
import re

from . import checks, plist

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
OGG_SIGNATURE = b"OggS"
# The game's search paths, in order; the asset root itself is the empty prefix.
SEARCH_PATHS = ("res/Minigames/", "res/ui/imgs/", "res/ui/", "res/", "", "Minigames/", "particle/", "skeleton/")


class Pack:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.files = set()
        for folder, _, names in os.walk(self.root):
            for name in names:
                self.files.add(os.path.relpath(os.path.join(folder, name), self.root).replace(os.sep, "/"))
        self.broken = {}  # relative path -> reason, for files that do not parse
        self.sheets = {}  # sheet path without .plist -> set of frame names
        self.sheet_textures = {}  # sheet path -> texture path relative to the root
        self.frame_sizes = {}  # frame name -> (width, height)
        self._json = {}

    def path(self, relative):
        return os.path.join(self.root, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as handle:
            return handle.read()

    def resolve(self, name):
        """The pack path the game finds for a relative name through its search paths, or None."""
        for prefix in SEARCH_PATHS:
            if prefix + name in self.files:
                return prefix + name
        return None

    def is_image(self, relative):
        return relative in self.files and self.read(relative)[:8] == PNG_SIGNATURE

    def is_sound(self, relative):
        return relative in self.files and self.read(relative)[:4] == OGG_SIGNATURE

    def json(self, relative):
        """The parsed JSON of a pack file, or None when it is missing or broken."""
        if relative not in self._json:
            value = None
            if relative in self.files and relative not in self.broken:
                try:
                    value = checks.parse_strict_json(self.read(relative).decode("utf-8"))
                except (checks.SourceError, UnicodeDecodeError) as error:
                    self.broken[relative] = str(error)
            self._json[relative] = value
        return self._json[relative]

    def table(self, name):
        """Rows of config/<name>.json; an unreadable table has none, as in the game."""
        rows = self.json(f"config/{name}.json")
        return [row for row in rows if isinstance(row, dict)] if isinstance(rows, list) else []

    def parse_all(self):
        """Parses every JSON and plist file; sheets are recorded with their frames."""
        for relative in sorted(self.files):
            extension = os.path.splitext(relative)[1].lower()
            if extension in (".json", ".csb"):
                self.json(relative)
            elif extension == ".plist":
                self._parse_plist(relative)

    def _parse_plist(self, relative):
        try:
            value = plist.parse(self.read(relative))
        except plist.PlistError as error:
            self.broken[relative] = str(error)
            return
        if isinstance(value, dict) and isinstance(value.get("frames"), dict):
            sheet = relative[: -len(".plist")]
            self.sheets[sheet] = set(value["frames"])
            for frame, entry in value["frames"].items():
                rect = entry.get("frame", "") if isinstance(entry, dict) else ""
                numbers = re.findall(r"-?\d+(?:\.\d+)?", rect if isinstance(rect, str) else "")
                if len(numbers) == 4:
                    self.frame_sizes[frame] = (float(numbers[2]), float(numbers[3]))
            metadata = value.get("metadata") if isinstance(value.get("metadata"), dict) else {}
            texture = metadata.get("textureFileName", "")
            folder = os.path.dirname(relative)
            self.sheet_textures[sheet] = f"{folder}/{texture}" if folder else texture

    def frame_sheets(self):
        """frame name -> sorted list of the sheets that hold it."""
        homes = {}
        for sheet, frames in self.sheets.items():
            for frame in frames:
                homes.setdefault(frame, []).append(sheet)
        return {frame: sorted(sheets) for frame, sheets in homes.items()}

