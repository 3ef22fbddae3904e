"""Finds the asset sources (committed and generated) and sorts them by what they become."""

import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys

SOURCE_FOLDERS = ("art", "sheets", "sounds", "anim")
SKIPPED_FOLDERS = ("manifest",)
BINARY_EXTENSIONS = (".png", ".jpg", ".jpeg", ".ogg", ".wav", ".mp3", ".ttf", ".otf")
GENERATOR_SUFFIX = ".gen.py"
GENERATOR_TIMEOUT_SECONDS = 600
GENERATOR_JOBS = 4


class SourceFile:
    def __init__(self, path, relative, label):
        self.path = path
        self.relative = relative
        self.label = label
        self.output = None
        self.frame_name = None
        self._data = None

    def data(self):
        if self._data is None:
            with open(self.path, "rb") as handle:
                self._data = handle.read()
        return self._data


def _walk(root):
    """Relative posix paths of every non-hidden file below root, sorted."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if not name.startswith("."))
        for name in files:
            if not name.startswith("."):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def _is_note(relative):
    name = os.path.basename(relative)
    return name.endswith(".py") or name.endswith(".md") or name.startswith("README")


class SourceTree:
    def __init__(self, source, generated_root):
        self.source = source
        self.generated_root = generated_root
        self.label_base = os.path.dirname(source)
        self.copies = []
        self.pictures = []
        self.sounds = []
        self.sheets = {}
        self.errors = []
        self._frame_homes = {}

    def scan(self):
        generated = self._run_generators()
        self._scan_root(self.source, None)
        for root, label in generated:
            self._scan_root(root, label)
        for frames in self.sheets.values():
            frames.sort(key=lambda item: item.frame_name)

    # ---- generators -----------------------------------------------------------------------------

    def _generators(self):
        scripts = []
        for folder in SOURCE_FOLDERS:
            base = os.path.join(self.source, folder)
            if os.path.isdir(base):
                scripts += [os.path.join(base, relative) for relative in _walk(base)
                            if relative.endswith(GENERATOR_SUFFIX)]
        return scripts

    def _label(self, path):
        return os.path.relpath(path, self.label_base).replace(os.sep, "/")

    def _run_generators(self):
        """Runs the generators whose inputs changed (in parallel); returns (output root, label) pairs."""
        planned = []
        for script in self._generators():
            label = self._label(script)
            out = os.path.join(self.generated_root, label.replace("/", "__"))
            planned.append((script, label, out, self._generator_key(script)))
        used = {os.path.basename(out) for _, _, out, _ in planned}
        with concurrent.futures.ThreadPoolExecutor(GENERATOR_JOBS) as threads:
            runs = [threads.submit(self._refresh_generator, *plan) for plan in planned]
            results = [run.result() for run in runs]
        roots = [(out, label) for (_, label, out, _), ok in zip(planned, results) if ok]
        if os.path.isdir(self.generated_root):
            for entry in os.listdir(self.generated_root):
                if entry.removesuffix(".key") not in used:
                    path = os.path.join(self.generated_root, entry)
                    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        return roots

    def _generator_key(self, script):
        """Hash of what a generator may read: the .py files of its folder and the tables."""
        hasher = hashlib.sha256(os.path.basename(script).encode("utf-8") + b"\0")
        folder = os.path.dirname(script)
        inputs = [os.path.join(folder, name) for name in sorted(os.listdir(folder)) if name.endswith(".py")]
        tables = os.path.join(self.source, "config")
        if os.path.isdir(tables):
            inputs += [os.path.join(tables, relative) for relative in _walk(tables)]
        for path in inputs:
            with open(path, "rb") as handle:
                hasher.update(os.path.relpath(path, self.source).encode("utf-8") + b"\0" + handle.read() + b"\0")
        return hasher.hexdigest()

    def _refresh_generator(self, script, label, out, key):
        key_file = out + ".key"
        if os.path.isdir(out) and os.path.isfile(key_file):
            with open(key_file) as handle:
                if handle.read() == key:
                    return True
        return self._run_generator(script, label, out, key_file, key)

    def _run_generator(self, script, label, out, key_file, key):
        if os.path.isdir(out):
            shutil.rmtree(out)
        if os.path.isfile(key_file):
            os.remove(key_file)
        os.makedirs(out)
        try:
            result = subprocess.run([sys.executable, os.path.basename(script), out], cwd=os.path.dirname(script),
                                    capture_output=True, text=True, timeout=GENERATOR_TIMEOUT_SECONDS)
        except (OSError, subprocess.TimeoutExpired) as error:
            self.errors.append(f"{label}: the generator did not run: {error}")
            return False
        if result.returncode != 0:
            output = (result.stderr or result.stdout).strip()
            self.errors.append(f"{label}: the generator failed (exit status {result.returncode}): {output}")
            shutil.rmtree(out)
            return False
        with open(key_file, "w") as handle:
            handle.write(key)
        return True

    # ---- classification -------------------------------------------------------------------------

    def _scan_root(self, root, generator_label):
        for relative in _walk(root):
            path = os.path.join(root, relative)
            if generator_label is None:
                label = self._label(path)
            else:
                label = f"{generator_label} -> {relative}"
            self._classify(SourceFile(path, relative, label), generator_label is not None)

    def _classify(self, item, generated):
        relative = item.relative
        top, _, rest = relative.partition("/")
        if top in SKIPPED_FOLDERS or _is_note(relative):
            return
        if not generated and relative.lower().endswith(BINARY_EXTENSIONS):
            self.errors.append(f"{item.label}: binary files are not committed; draw pictures as SVG under "
                               "art/ or sheets/, sounds as .sox lines under sounds/")
            return
        if top == "art":
            self._add_picture(item, rest)
        elif top == "sheets":
            self._add_frame(item, rest)
        elif top == "sounds":
            self._add_sound(item, rest)
        elif top == "anim":
            item.output = rest
            self.copies.append(item)
        else:
            item.output = relative
            self.copies.append(item)

    def _add_picture(self, item, rest):
        if not rest.endswith(".svg"):
            self.errors.append(f"{item.label}: only .svg pictures belong under art/")
            return
        item.output = rest[:-4] + ".png"
        self.pictures.append(item)

    def _add_frame(self, item, rest):
        sheet, _, name = rest.rpartition("/")
        if not name.endswith(".svg"):
            self.errors.append(f"{item.label}: only .svg frames belong under sheets/")
            return
        if not sheet:
            self.errors.append(f"{item.label}: a frame must sit in a sheet folder (sheets/<sheet path>/<frame>.svg)")
            return
        item.frame_name = name[:-4] + ".png"
        home = self._frame_homes.get(item.frame_name)
        if home is not None:
            other_sheet, other = home
            if other_sheet == sheet:
                self.errors.append(f'{item.label}: frame "{item.frame_name}" of sheet {sheet} is also made by '
                                   f"{other.label}")
            else:
                self.errors.append(f'frame "{item.frame_name}" is in two sheets: {other_sheet} ({other.label}) '
                                   f"and {sheet} ({item.label})")
            return
        self._frame_homes[item.frame_name] = (sheet, item)
        self.sheets.setdefault(sheet, []).append(item)

    def _add_sound(self, item, rest):
        if not rest.endswith(".sox"):
            self.errors.append(f"{item.label}: only .sox sound lines belong under sounds/")
            return
        item.output = rest[:-4] + ".ogg"
        self.sounds.append(item)
