"""The manifest check: every name the game or its tables use is in the built pack, with the right kind."""

import os
import re

from . import checks, plist

ALWAYS_ENFORCED = ("json", "frames-unique", "configs", "table-ids")
CATEGORIES = ALWAYS_ENFORCED + ("layouts", "layout-nodes", "layout-textures", "images", "table-images", "frames",
                                "sheets", "skeletons", "armatures", "particles", "sounds")
TEXTURE_FIELDS = ("texture", "normal", "pressed", "disabled")
MAX_PATH_POINTS = 100


class Report:
    def __init__(self):
        self.problems = {category: [] for category in CATEGORIES}

    def add(self, category, message):
        if message not in self.problems[category]:
            self.problems[category].append(message)


def _walk_nodes(node, ancestors=()):
    """(node, names of its ancestors) for the node and every descendant, depth-first in file order."""
    if not isinstance(node, dict):
        return
    yield node, ancestors
    name = node.get("name", "")
    for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
        yield from _walk_nodes(child, ancestors + (name,))


def _is_below(ancestors, parent):
    """Whether the names of "A/B" (or "A") occur among the ancestors in that order, outermost first."""
    names = iter(ancestors)
    return all(name in names for name in parent.split("/")) if parent else True


class ManifestCheck:
    def __init__(self, pack, literals, layout_scenes):
        self.pack = pack
        self.literals = literals
        self.layout_scenes = layout_scenes
        self.report = Report()
        self.scene_of_sheet = {}

    def run(self):
        self.pack.parse_all()
        for relative, reason in sorted(self.pack.broken.items()):
            self.report.add("json", f"{relative}: {reason}")
        for row in self.pack.table("gather"):
            self.scene_of_sheet.setdefault(str(row.get("File", "")), []).append(row.get("Scene"))
        self._frames_unique()
        self._configs()
        self._table_ids()
        self._layouts()
        self._layout_textures()
        self._images()
        self._table_images()
        self._frames()
        self._sheets()
        self._skeletons()
        self._armatures()
        self._particles()
        self._sounds()
        return self.report

    # ---- helpers --------------------------------------------------------------------------------

    def _sheets_for(self, scenes, sheets=()):
        chosen = [sheet for sheet, owners in self.scene_of_sheet.items() if any(s in scenes for s in owners)]
        return set(chosen) | set(sheets)

    def _describe_frame_home(self, frame):
        homes = [sheet for sheet, frames in self.pack.sheets.items() if frame in frames]
        if not homes:
            return "missing"
        scenes = sorted({scene for sheet in homes for scene in self.scene_of_sheet.get(sheet, [])})
        where = ", ".join(homes)
        return f"only in {where} (scenes {scenes or 'none'})"

    def _need_frame(self, category, frame, scenes, sheets, context):
        allowed = self._sheets_for(scenes, sheets)
        if any(frame in self.pack.sheets.get(sheet, ()) for sheet in allowed):
            return
        wanted = f"a sheet of scene {sorted(scenes)}" if scenes else ""
        if sheets:
            wanted += (" or " if wanted else "") + ", ".join(sorted(sheets))
        self.report.add(category, f'{context}: frame "{frame}" must be in {wanted}; it is '
                                  f"{self._describe_frame_home(frame)}")

    def _need_image(self, category, name, context):
        if not name:
            self.report.add(category, f"{context}: no picture named")
        elif self.pack.is_image(name):
            return
        elif name in self.pack.files:
            self.report.add(category, f"{context}: {name} is not a PNG picture")
        elif any(name in frames for frames in self.pack.sheets.values()):
            self.report.add(category, f"{context}: {name} is only a sprite frame, but it is loaded as an image file")
        else:
            self.report.add(category, f"{context}: {name} is missing")

    # ---- categories -----------------------------------------------------------------------------

    def _frames_unique(self):
        for frame, sheets in sorted(self.pack.frame_sheets().items()):
            if len(sheets) > 1:
                self.report.add("frames-unique", f'frame "{frame}" is in {len(sheets)} sheets: {", ".join(sheets)}')

    def _configs(self):
        for name in self.literals["configs"]:
            value = self.pack.json(name)
            if name not in self.pack.files:
                self.report.add("configs", f"{name} is missing")
            elif value is not None and not isinstance(value, list):
                self.report.add("configs", f"{name}: the root is not an array, so the game reads no rows")

    def _table_ids(self):
        ids = self.literals["ids"]
        table_keys = {"sound": ("Sound", "SoundID"), "ani": ("Ani", "ID"), "message": ("Message", "MessageID"),
                      "store": ("Store", "ID"), "path": ("Path", "PathID"), "role": ("Role", "ID"),
                      "scene": ("gather", "Scene")}
        for kind, (table, key) in table_keys.items():
            present = {row.get(key) for row in self.pack.table(table)}
            for wanted in ids[kind]:
                if wanted not in present:
                    self.report.add("table-ids", f"config/{table}.json has no row with {key} {wanted}")
        sounds = {row.get("SoundID") for row in self.pack.table("Sound")}
        for role in self.pack.table("Role"):
            for key in ("Click1SoundID", "Click2SoundID", "HelpSoundID", "LeaveSoundID", "DespairSoundID"):
                if role.get(key) not in sounds:
                    self.report.add("table-ids", f"config/Role.json role {role.get('ID')}: {key} {role.get(key)} "
                                                 "has no row in config/Sound.json")
        actions = {(row.get("ID"), row.get("ActionID")) for row in self.pack.table("RoleAction")}
        for role in ids["role"]:
            for action in ids["roleAction"]:
                if (role, action) not in actions:
                    self.report.add("table-ids", f"config/RoleAction.json: role {role} has no action {action}")
        fasteners = {row.get("ID") for row in self.pack.table("Fastener")}
        for cloth in self.pack.table("Cloth"):
            if cloth.get("ButtonStyle") == 0:
                for number in _int_list(cloth.get("ButtonIDs", "")):
                    if number not in fasteners:
                        self.report.add("table-ids", f"config/Cloth.json garment {cloth.get('ID')}: ButtonIDs names "
                                                     f"fastener {number}, which config/Fastener.json lacks")
        reserved = set(ids["reservedKeys"])
        keys = {}
        for table, key_field in (("Cloth", "Key"), ("Material", "Key"), ("Decoration", "ItemKey"),
                                 ("Avatar", "ItemKey")):
            for row in self.pack.table(table):
                key = row.get(key_field, "")
                if not key:
                    continue
                if key in reserved:
                    self.report.add("table-ids", f"config/{table}.json: key {key} is one the game itself uses")
                if key in keys:
                    self.report.add("table-ids", f"config/{table}.json: key {key} is also used in {keys[key]}")
                keys[key] = f"config/{table}.json"

    def _layout_files(self):
        """(layout name, required node entries, authored tags, frame scenes, extra sheets) of every layout."""
        fixed = self.layout_scenes["layouts"]
        tags = self.literals.get("tags", {})
        for name, nodes in self.literals["layouts"].items():
            entry = fixed.get(name, {"scenes": [0]})
            yield name, nodes, tags.get(name, {}), entry.get("scenes", []), entry.get("sheets", [])
        garment = self.layout_scenes["garmentLayouts"]
        garment_tags = self.literals.get("garmentLayoutTags", {})
        for cloth in self.pack.table("Cloth"):
            name = cloth.get("UIWidget", "")
            if name:
                own_tags = {node: tag for node, tag in garment_tags.items()
                            if any(entry.endswith("/" + node) or entry == node for entry in _garment_nodes(cloth))}
                yield name, _garment_nodes(cloth), own_tags, garment.get("scenes", []), garment.get("sheets", [])

    def _check_tags(self, name, found, tags):
        """The first node of each name (the one the game finds) must carry the authored tag."""
        for node_name, wanted in tags.items():
            node = next((node for node, _ in found if node.get("name") == node_name), None)
            if node is None:
                continue  # reported as a missing node
            tag = node.get("tag", -1)
            if (wanted == "nonzero" and tag == 0) or (wanted != "nonzero" and tag != wanted):
                expected = "a tag other than 0" if wanted == "nonzero" else f"tag {wanted}"
                self.report.add("layout-nodes", f"{name}: {node_name} needs {expected}, has {tag}")

    def _check_downward_path(self, context, path):
        """A sewing path: integer points Img_Point1.. whose vertical and slanted segments run downward."""
        children = {child.get("name"): child for child in path.get("children", []) if isinstance(child, dict)}
        points = []
        while len(points) < MAX_PATH_POINTS and f"Img_Point{len(points) + 1}" in children:
            points.append(children[f"Img_Point{len(points) + 1}"].get("position", [0, 0]))
        if len(points) < 2:
            self.report.add("layout-nodes", f"{context}: needs the points Img_Point1 and Img_Point2 at least")
            return
        for number, point in enumerate(points, start=1):
            if not all(isinstance(v, (int, float)) and float(v).is_integer() for v in point):
                self.report.add("layout-nodes", f"{context}: Img_Point{number} must have whole-number coordinates")
        for number, (start, end) in enumerate(zip(points, points[1:]), start=1):
            if start[1] != end[1] and end[1] > start[1]:
                self.report.add("layout-nodes", f"{context}: Img_Point{number} to Img_Point{number + 1} runs upward")

    def _layouts(self):
        for name, nodes, tags, _, _ in self._layout_files():
            if name not in self.pack.files:
                self.report.add("layouts", f"{name} is missing")
                continue
            document = self.pack.json(name)
            root = document.get("root") if isinstance(document, dict) else None
            if not isinstance(root, dict):
                self.report.add("layouts", f"{name}: no root node")
                continue
            found = list(_walk_nodes(root))
            for entry in nodes:
                parent, _, child = entry.rpartition("/")
                if not any(node.get("name") == child and _is_below(ancestors, parent)
                           for node, ancestors in found):
                    where = f" under {parent}" if parent else ""
                    self.report.add("layout-nodes", f"{name}: no node {child}{where}")
            self._check_tags(name, found, tags)
            for path in self.literals.get("downwardPaths", {}).get(name, []):
                node = next((node for node, _ in found if node.get("name") == path), None)
                if node is not None:
                    self._check_downward_path(f"{name}: {path}", node)

    def _layout_textures(self):
        known = {name: (scenes, sheets) for name, _, _, scenes, sheets in self._layout_files()}
        for relative in sorted(self.pack.files):
            document = self.pack.json(relative) if relative.endswith((".json", ".csb")) else None
            if not (isinstance(document, dict) and isinstance(document.get("root"), dict)):
                continue
            if relative.startswith("config/") or relative not in known and not relative.startswith(("ui/", "Minigames/")):
                continue
            scenes, sheets = known.get(relative, ([0], []))
            for node, _ in _walk_nodes(document["root"]):
                self._node_textures(relative, node, scenes, sheets)

    def _node_textures(self, layout, node, scenes, sheets):
        context = f"{layout} node {node.get('name', '?')}"
        as_frame = node.get("textureType") == "frame"
        for field in TEXTURE_FIELDS:
            name = node.get(field)
            if not isinstance(name, str) or not name:
                continue
            if as_frame:
                self._need_frame("layout-textures", name, scenes, sheets, f"{context} {field}")
            elif self.pack.resolve(name) is None:
                self.report.add("layout-textures", f"{context} {field}: image file {name} is missing")
        for field in ("charMap", "fontFile"):
            name = node.get(field)
            if isinstance(name, str) and name and self.pack.resolve(name) is None:
                self.report.add("layout-textures", f"{context} {field}: {name} is missing")

    def _images(self):
        for name in self.literals["images"]:
            self._need_image("images", name, "the game")
        for name in self.literals["powerOfTwoImages"]:
            if self.pack.is_image(name):
                width, height = _png_size(self.pack.read(name))
                if width & (width - 1) or height & (height - 1):
                    self.report.add("images", f"{name} is repeated, so its size must be powers of two, "
                                              f"not {width}x{height}")

    def _table_images(self):
        for cloth in self.pack.table("Cloth"):
            context = f"config/Cloth.json garment {cloth.get('ID')}"
            names = [cloth.get("Icon", ""), cloth.get("ProductMask", ""), cloth.get("ProductShadow", "")]
            line_dir, chip_dir = cloth.get("LineDir", ""), cloth.get("ChipDir", "")
            names += [f"{line_dir}{n}.png" for n in range(1, int(cloth.get("LineCount", 0) or 0) + 1)]
            names += [line_dir + cloth.get("LinePreview", ""), chip_dir + cloth.get("ChipPreview", ""),
                      chip_dir + cloth.get("ChipLine", "")]
            for name in names:
                self._need_image("table-images", name, context)
        fields = {"Chips": ("Icon",), "Material": ("BgFile", "ScrollFile", "MaterialFile", "BgFileBig"),
                  "Fastener": ("AniIcon", "UiIcon"), "Decoration": ("UIIcon", "AniIcon"),
                  "Avatar": ("UIIcon", "AniIcon")}
        for table, names in fields.items():
            for index, row in enumerate(self.pack.table(table), start=1):
                for field in names:
                    self._need_image("table-images", row.get(field, ""), f"config/{table}.json row {index} {field}")

    def _frames(self):
        for frame, where in self.literals["frames"].items():
            sheets = [where["sheet"]] if "sheet" in where else []
            self._need_frame("frames", frame, where.get("scenes", []), sheets, "the game")
        for frame, limit in self.literals.get("frameMaxHeight", {}).items():
            size = self.pack.frame_sizes.get(frame)
            if size and size[1] > limit:
                self.report.add("frames", f'frame "{frame}" is {size[1]:g} high; the game needs at most {limit}')
        for pattern in self.literals.get("frameSequences", []):
            self._frame_sequence(pattern)
        scenes = self.literals["storeFrameScenes"]
        for row in self.pack.table("Store"):
            for field in ("UnlockPanelIcon", "UnlockItemNameIcon"):
                self._need_frame("frames", row.get(field, ""), scenes, [], f"config/Store.json {row.get('ID')} {field}")

    def _frame_sequence(self, pattern):
        """Numbered frames the game plays until the first missing number: 01 must exist, with no gaps."""
        numbers = sorted(int(match.group(1)) for frame in self.pack.frame_sizes
                         if (match := re.fullmatch(pattern.replace("%02d", r"(\d{2})"), frame)))
        if not numbers or numbers[0] != 1:
            self.report.add("frames", f'the game: frame "{pattern % 1}" is missing')
        elif numbers != list(range(1, len(numbers) + 1)):
            gap = next(n for n, found in enumerate(numbers, start=1) if n != found)
            self.report.add("frames", f'the game: frame "{pattern % gap}" is missing, so the frames after it never play')

    def _sheets(self):
        wanted = list(self.literals["sheets"]) + [str(row.get("File", "")) for row in self.pack.table("gather")]
        for sheet in dict.fromkeys(wanted):
            if sheet + ".plist" not in self.pack.files:
                self.report.add("sheets", f"{sheet}.plist is missing")
            elif sheet not in self.pack.sheets:
                self.report.add("sheets", f"{sheet}.plist is not a sprite sheet (no frames)")
            elif not self.pack.is_image(self.pack.sheet_textures.get(sheet, "")):
                self.report.add("sheets", f"{sheet}.plist: its texture {self.pack.sheet_textures.get(sheet)} is missing")

    def _skeletons(self):
        wanted = dict(self.literals["skeletons"])
        role_actions = {}
        for row in self.pack.table("RoleAction"):
            role_actions.setdefault(row.get("ID"), []).append(row.get("ActionName", ""))
        roles = []
        for role in self.pack.table("Role"):
            stem = str(role.get("Json", "")).removesuffix(".json")
            roles.append((stem, role.get("Json", ""), role.get("Atals", ""),
                          {"animations": role_actions.get(role.get("ID"), [])}))
        for stem, needs in wanted.items():
            self._skeleton(stem + ".json", stem + ".atlas", needs)
        for _, json_file, atlas, needs in roles:
            self._skeleton(json_file, atlas, needs)

    def _skeleton(self, json_file, atlas, needs):
        for name in (json_file, atlas):
            if name not in self.pack.files:
                self.report.add("skeletons", f"{name} is missing")
        document = self.pack.json(json_file)
        if isinstance(document, dict):
            animations = document.get("animations") if isinstance(document.get("animations"), dict) else {}
            skins = document.get("skins") if isinstance(document.get("skins"), dict) else {}
            for animation in needs.get("animations", []):
                if animation not in animations:
                    self.report.add("skeletons", f"{json_file}: no animation {animation}")
            for skin in needs.get("skins", []):
                if skin not in skins:
                    self.report.add("skeletons", f"{json_file}: no skin {skin}")
            events = [event.get("name") for animation in animations.values() if isinstance(animation, dict)
                      for event in animation.get("events", []) if isinstance(event, dict)]
            if needs.get("events") and not events:
                self.report.add("skeletons", f"{json_file}: no animation event (the game plays a sound on each)")
            for event in needs.get("eventNames", []):
                if event not in events:
                    self.report.add("skeletons", f"{json_file}: no event named {event}")
            self._skeleton_frames(json_file, skins)
        if atlas in self.pack.files:
            folder = os.path.dirname(atlas)
            pages = []
            for line in self.pack.read(atlas).decode("utf-8", "replace").splitlines():
                words = line.strip().split(None, 1)
                if len(words) == 2 and words[0] == "page":
                    pages.append(words[1].strip())
                    page = f"{folder}/{pages[-1]}" if folder else pages[-1]
                    if not self.pack.is_image(page):
                        self.report.add("skeletons", f"{atlas}: page picture {page} is missing")
            for page in needs.get("pages", []):
                if page not in pages:
                    self.report.add("skeletons", f"{atlas}: the game loads {folder}/{page} by name, so it must be "
                                                 "a page of this atlas")

    def _skeleton_frames(self, json_file, skins):
        """Attachments drawn from sprite frames need those frames in some sheet."""
        for skin in skins.values():
            for slot in skin.values() if isinstance(skin, dict) else []:
                for attachment in slot.values() if isinstance(slot, dict) else []:
                    frame = attachment.get("frame") if isinstance(attachment, dict) else None
                    if isinstance(frame, str) and not any(frame in frames for frames in self.pack.sheets.values()):
                        self.report.add("skeletons", f'{json_file}: frame "{frame}" is in no sheet')

    def _armature(self, file, name, context):
        """The armature object of that name in that file, or None (reported)."""
        document = self.pack.json(file)
        if file not in self.pack.files:
            self.report.add("armatures", f"{context}: {file} is missing")
            return None
        armatures = document.get("armatures", []) if isinstance(document, dict) else []
        for armature in armatures if isinstance(armatures, list) else []:
            if isinstance(armature, dict) and armature.get("name") == name:
                return armature
        self.report.add("armatures", f"{context}: {file} has no armature {name}")
        return None

    def _armature_frames(self, armature, scenes, sheets, context):
        """Every display of the armature's bones is a frame of a sheet loaded where it plays."""
        for bone in armature.get("bones", []) if isinstance(armature.get("bones"), list) else []:
            for display in bone.get("displays", []) if isinstance(bone, dict) else []:
                frame = display.get("frame") if isinstance(display, dict) else display
                if isinstance(frame, str) and frame:
                    self._need_frame("armatures", frame, scenes, sheets, context)

    def _armatures(self):
        counts = self.literals.get("aniMovementCounts", {})
        ani_scenes = self.literals.get("aniScenes", {})
        for row in self.pack.table("Ani"):
            context = f"config/Ani.json {row.get('ID')}"
            armature = self._armature(row.get("FilePath", ""), row.get("FileName", ""), context)
            if armature is None:
                continue
            self._armature_frames(armature, ani_scenes.get(str(row.get("ID")), [0]), [],
                                  f"{context} armature {row.get('FileName')}")
            movements = [m.get("name") for m in armature.get("movements", []) if isinstance(m, dict)]
            if row.get("AniName", "") not in movements:
                self.report.add("armatures", f"{context}: armature {row.get('FileName')} has no movement "
                                             f"{row.get('AniName')}")
            least = counts.get(str(row.get("ID")), 0)
            if len(movements) < least:
                self.report.add("armatures", f"{context}: armature {row.get('FileName')} needs {least} movements, "
                                             f"has {len(movements)}")
        for entry in self.literals["armatures"]:
            armature = self._armature(entry["file"], entry["name"], "the game")
            if armature is None:
                continue
            if len(armature.get("movements", [])) < entry["movements"]:
                self.report.add("armatures", f"{entry['file']}: {entry['name']} needs {entry['movements']} movements")
            self._armature_frames(armature, [0], [entry["sheet"]] if "sheet" in entry else [],
                                  f"{entry['file']} armature {entry['name']}")

    def _particles(self):
        for name in self.literals["particles"]:
            if name not in self.pack.files:
                self.report.add("particles", f"{name} is missing")
                continue
            try:
                value = plist.parse(self.pack.read(name))
            except plist.PlistError:
                continue  # reported under json
            texture = value.get("textureFileName", "") if isinstance(value, dict) else ""
            if texture:
                folder = os.path.dirname(name)
                local = f"{folder}/{texture}" if folder else texture
                if not self.pack.is_image(local) and self.pack.resolve(texture) is None:
                    self.report.add("particles", f"{name}: its texture {texture} is missing")

    def _sounds(self):
        for row in self.pack.table("Sound"):
            if row.get("MusicFile") == "null":
                continue
            name = f"{row.get('AndroidFile', '')}{row.get('MusicFile', '')}.ogg"
            if not self.pack.is_sound(name):
                self.report.add("sounds", f"config/Sound.json {row.get('SoundID')}: {name} is missing")
        for name in self.literals["sounds"]:
            if not self.pack.is_sound(name):
                self.report.add("sounds", f"the mini-games: {name} is missing")


def _garment_nodes(cloth):
    def count(key):
        value = cloth.get(key, 0)
        return value if isinstance(value, int) and value > 0 else 0

    nodes = ["Panel_Line"] + [f"Panel_Line/Img_Panel_Line_Dot{n}" for n in range(1, count("LineCount") + 1)]
    nodes += ["Panel_Tailor"] + [f"Panel_Tailor/Panel_Tailor_Dot{n}" for n in range(1, count("ChipPointCount") + 1)]
    prefix = cloth.get("IronBlockNamePrefix", "")
    nodes += ["Panel_Iron"] + [f"Panel_Iron/{prefix}{n}" for n in range(1, count("IronBlockCount") + 1)]
    if cloth.get("ButtonStyle", 0) == 0:
        prefix = cloth.get("ButtonNamePrefix", "")
        nodes += ["Panel_Fastener"] + [f"Panel_Fastener/{prefix}{n}" for n in range(1, count("ButtonCount") + 1)]
    else:
        nodes += ["Panel_Zipper", "Panel_Zipper/Img_Tailor_Indicator"]
    prefix = cloth.get("DecorationBlockNamePrefix", "")
    nodes += ["Img_Preview", "Img_Preview/Img_Decoration_Center", "Panel_Decoration"]
    nodes += [f"Panel_Decoration/{prefix}{n}" for n in range(1, count("DecorationBlockCount") + 1)]
    return nodes + ["Panel_Decoration_Stand"]


def _int_list(text):
    if not isinstance(text, str) or text == "null":
        return []
    return [int(piece) for piece in re.findall(r"-?\d+", text)]


def _png_size(data):
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def load_manifest(folder):
    def read(name):
        with open(os.path.join(folder, name), encoding="utf-8") as handle:
            return checks.parse_strict_json(handle.read())

    complete = read("complete.json")
    return (read("literals.json"), read("layouts.json"), complete.get("complete", []),
            complete.get("landedLayouts", []))


LAYOUT_CATEGORIES = ("layouts", "layout-nodes", "layout-textures")


def is_about_layout(problem, layout):
    """Whether a problem of a layout category concerns that layout file."""
    return problem == f"{layout} is missing" or problem.startswith((f"{layout}:", f"{layout} "))
