"""The asset build: finds the sources, decides what is out of date, builds it and cleans up."""

import concurrent.futures
import hashlib
import json
import multiprocessing
import os
import subprocess

from . import checks, packer, png
from .sources import SourceTree

# Bump when the way an output is made changes, so that every output is rebuilt once.
PIPELINE_VERSION = "1"
FONT_OUTPUT = "fonts/DejaVuSans.ttf"


def _digest(*parts):
    hasher = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else str(part).encode("utf-8")
        hasher.update(len(data).to_bytes(8, "little"))
        hasher.update(data)
    return hasher.hexdigest()


def _read(path):
    with open(path, "rb") as handle:
        return handle.read()


def _write_atomically(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "wb") as handle:
        handle.write(data)
    os.replace(temporary, path)


def _tool_version(program):
    try:
        result = subprocess.run([program, "--version"], capture_output=True, text=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return (result.stdout + result.stderr).strip()


class Job:
    """One thing to build: its outputs (relative to the asset root) and the hash of its inputs."""

    def __init__(self, kind, outputs, label, key, **details):
        self.kind = kind
        self.outputs = outputs
        self.label = label
        self.key = key
        self.details = details


class Pipeline:
    def __init__(self, arguments):
        self.source = os.path.abspath(arguments.source)
        self.out = os.path.abspath(arguments.out)
        self.cache = os.path.abspath(arguments.cache)
        self.font = arguments.font
        self.rsvg = arguments.rsvg
        self.sox = arguments.sox
        self.jobs = max(1, arguments.jobs)
        self.raster_dir = os.path.join(self.cache, "raster")
        self.state_path = os.path.join(self.cache, "state.json")
        self.errors = []
        self.work_done = 0
        self.removed = 0
        self._versions = {}

    # ---- planning -------------------------------------------------------------------------------

    def _version(self, program):
        if program not in self._versions:
            self._versions[program] = _tool_version(program)
        return self._versions[program]

    def _svg_key(self, data):
        return _digest("svg", PIPELINE_VERSION, self._version(self.rsvg), data)

    def _plan(self):
        tree = SourceTree(self.source, os.path.join(self.cache, "gen"))
        tree.scan()
        self.errors += tree.errors
        jobs = {}

        def add(job):
            for output in job.outputs:
                if output in jobs:
                    self.errors.append(f"{output}: made by both {jobs[output].label} and {job.label}")
                    return
            for output in job.outputs:
                jobs[output] = job

        for item in tree.copies:
            add(Job("copy", [item.output], item.label, _digest("copy", PIPELINE_VERSION, item.data()), source=item))
        for item in tree.pictures:
            add(Job("svg", [item.output], item.label, self._svg_key(item.data()), source=item))
        for item in tree.sounds:
            add(Job("sound", [item.output], item.label,
                    _digest("sound", PIPELINE_VERSION, self._version(self.sox), item.data()), source=item))
        for sheet, frames in sorted(tree.sheets.items()):
            parts = ["sheet", PIPELINE_VERSION]
            for frame in frames:
                parts += [frame.frame_name, self._svg_key(frame.data())]
            label = f"sheet {sheet} ({os.path.dirname(frames[0].label)})"
            add(Job("sheet", [sheet + ".plist", sheet + ".png"], label, _digest(*parts), sheet=sheet, frames=frames))
        if os.path.isfile(self.font):
            add(Job("copy", [FONT_OUTPUT], self.font, _digest("copy", PIPELINE_VERSION, _read(self.font)),
                    source=_FileSource(self.font, FONT_OUTPUT)))
        else:
            self.errors.append(f"{self.font}: the font is missing (install fonts-dejavu-core)")
        return jobs

    # ---- running --------------------------------------------------------------------------------

    def run(self, threads):
        state = self._load_state()
        jobs = self._plan()
        self._require_tools(jobs.values())
        pending = {}
        for output, job in jobs.items():
            fresh = state.get(output) == job.key and os.path.isfile(os.path.join(self.out, output))
            if not fresh:
                pending[id(job)] = job
        built = self._build(list(pending.values()), threads)
        new_state = {}
        for output, job in jobs.items():
            if id(job) not in pending or id(job) in built:
                new_state[output] = job.key
        self._remove_stale(state, jobs)
        self._prune_rasters(jobs.values())
        self._save_state(new_state)
        return self.errors

    def _require_tools(self, jobs):
        kinds = {job.kind for job in jobs}
        if kinds & {"svg", "sheet"} and self._version(self.rsvg) is None:
            self.errors.append(f"{self.rsvg}: not found (install librsvg2-bin)")
        if "sound" in kinds and self._version(self.sox) is None:
            self.errors.append(f"{self.sox}: not found (install sox and libsox-fmt-all)")

    def _build(self, jobs, threads):
        """Builds the jobs; returns the ids of those that succeeded."""
        built = set()
        pictures = {}
        for job in jobs:
            if job.kind == "svg":
                pictures[job.key] = job.details["source"]
            elif job.kind == "sheet":
                for frame in job.details["frames"]:
                    pictures[self._svg_key(frame.data())] = frame
        failed_rasters = self._rasterise(pictures, threads)

        sounds = {threads.submit(self._make_sound, job): job for job in jobs if job.kind == "sound"}
        sheets = [job for job in jobs if job.kind == "sheet"]
        # Packing decodes pictures in Python, so it runs in processes. They are spawned, not forked: a fork
        # while the threads run sox could copy a held lock into the child and hang it.
        spawn = multiprocessing.get_context("spawn")
        with concurrent.futures.ProcessPoolExecutor(max(1, min(self.jobs, len(sheets))), mp_context=spawn) as processes:
            packing = {}
            for job in sheets:
                frames = job.details["frames"]
                if any(self._svg_key(frame.data()) in failed_rasters for frame in frames):
                    self._forget(job)
                    continue
                packing[self._submit_sheet(processes, job)] = job
            for job in jobs:
                if job.kind == "copy":
                    self._finish(job, self._copy(job), built)
                elif job.kind == "svg" and job.key in failed_rasters:
                    self._forget(job)
                elif job.kind == "svg":
                    raster = os.path.join(self.raster_dir, job.key + ".png")
                    _write_atomically(os.path.join(self.out, job.outputs[0]), _read(raster))
                    self._finish(job, None, built)
            for future, job in sounds.items():
                self._finish(job, future.result(), built)
            for future, job in packing.items():
                try:
                    future.result()
                    self._finish(job, None, built)
                except (png.PngError, OSError) as error:
                    self._finish(job, f"{job.label}: cannot pack: {error}", built)
        return built

    def _finish(self, job, error, built):
        if error:
            self.errors.append(error)
            self._forget(job)
        else:
            built.add(id(job))
            self.work_done += len(job.outputs)

    def _forget(self, job):
        for output in job.outputs:
            path = os.path.join(self.out, output)
            if os.path.isfile(path):
                os.remove(path)

    def _rasterise(self, pictures, threads):
        """Rasterises each distinct SVG once into the raster cache; returns the keys that failed."""
        os.makedirs(self.raster_dir, exist_ok=True)
        futures = {}
        for key, item in sorted(pictures.items()):
            if not os.path.isfile(os.path.join(self.raster_dir, key + ".png")):
                futures[threads.submit(self._rasterise_one, key, item)] = key
        failed = set()
        for future, key in futures.items():
            error = future.result()
            if error:
                self.errors.append(error)
                failed.add(key)
        return failed

    def _rasterise_one(self, key, item):
        data = item.data()
        try:
            width, height = checks.svg_size(data)
        except checks.SourceError as error:
            return f"{item.label}: {error}"
        target = os.path.join(self.raster_dir, key + ".png")
        temporary = target + ".part.png"
        try:
            result = subprocess.run([self.rsvg, "--format=png", "-o", temporary, item.path],
                                    capture_output=True, text=True, timeout=300)
        except (OSError, subprocess.TimeoutExpired) as error:
            return f"{item.label}: rsvg-convert did not run: {error}"
        if result.returncode != 0 or not os.path.isfile(temporary):
            reason = (result.stderr or result.stdout).strip() or f"exit status {result.returncode}"
            self._discard(temporary)
            return f"{item.label}: rsvg-convert failed: {reason}"
        output = _read(temporary)
        try:
            size = png.size_of(output)
        except png.PngError as error:
            self._discard(temporary)
            return f"{item.label}: rsvg-convert wrote no picture: {error}"
        if size != (width, height):
            self._discard(temporary)
            return f"{item.label}: rendered at {size[0]}x{size[1]}, but the SVG says {width}x{height}"
        os.replace(temporary, target)
        return None

    @staticmethod
    def _discard(path):
        if os.path.exists(path):
            os.remove(path)

    def _submit_sheet(self, processes, job):
        sheet = job.details["sheet"]
        frames = [(frame.frame_name, os.path.join(self.raster_dir, self._svg_key(frame.data()) + ".png"))
                  for frame in job.details["frames"]]
        plist = os.path.join(self.out, sheet + ".plist")
        texture = os.path.join(self.out, sheet + ".png")
        os.makedirs(os.path.dirname(plist), exist_ok=True)
        return processes.submit(packer.build_sheet, frames, plist, texture, os.path.basename(texture))

    def _copy(self, job):
        item = job.details["source"]
        data = item.data()
        extension = os.path.splitext(job.outputs[0])[1].lower()
        try:
            if extension in (".json", ".csb"):
                checks.parse_strict_json(data.decode("utf-8"))
            elif extension == ".plist":
                checks.check_xml(data)
        except UnicodeDecodeError:
            return f"{item.label}: not UTF-8 text"
        except checks.SourceError as error:
            return f"{item.label}: {error}"
        _write_atomically(os.path.join(self.out, job.outputs[0]), data)
        return None

    def _make_sound(self, job):
        item = job.details["source"]
        try:
            arguments = checks.sox_arguments(item.data().decode("utf-8"))
        except UnicodeDecodeError:
            return f"{item.label}: not UTF-8 text"
        except checks.SourceError as error:
            return f"{item.label}: {error}"
        temporary_dir = os.path.join(self.cache, "sound")
        os.makedirs(temporary_dir, exist_ok=True)
        temporary = os.path.join(temporary_dir, job.key + ".ogg")
        try:
            result = subprocess.run([self.sox, "-R", "-n", temporary] + arguments,
                                    capture_output=True, text=True, timeout=300)
        except (OSError, subprocess.TimeoutExpired) as error:
            return f"{item.label}: sox did not run: {error}"
        if result.returncode != 0 or not os.path.isfile(temporary) or os.path.getsize(temporary) == 0:
            self._discard(temporary)
            reason = (result.stderr or result.stdout).strip() or f"exit status {result.returncode}"
            return f"{item.label}: sox failed: {reason}"
        _write_atomically(os.path.join(self.out, job.outputs[0]), _read(temporary))
        os.remove(temporary)
        return None

    # ---- state ----------------------------------------------------------------------------------

    def _load_state(self):
        try:
            with open(self.state_path, encoding="utf-8") as handle:
                state = json.load(handle)
        except (OSError, ValueError):
            return {}
        return state.get("outputs", {}) if isinstance(state, dict) else {}

    def _save_state(self, outputs):
        os.makedirs(self.cache, exist_ok=True)
        text = json.dumps({"version": 1, "outputs": dict(sorted(outputs.items()))}, indent=0)
        _write_atomically(self.state_path, text.encode("utf-8"))

    def _remove_stale(self, state, jobs):
        for output in sorted(set(state) - set(jobs)):
            path = os.path.join(self.out, output)
            if os.path.isfile(path):
                os.remove(path)
                self.removed += 1
                self._remove_empty_folders(os.path.dirname(path))

    def _remove_empty_folders(self, folder):
        while folder.startswith(self.out + os.sep) and os.path.isdir(folder) and not os.listdir(folder):
            os.rmdir(folder)
            folder = os.path.dirname(folder)

    def _prune_rasters(self, jobs):
        if not os.path.isdir(self.raster_dir):
            return
        wanted = set()
        for job in jobs:
            if job.kind == "svg":
                wanted.add(job.key + ".png")
            elif job.kind == "sheet":
                wanted.update(self._svg_key(frame.data()) + ".png" for frame in job.details["frames"])
        for name in os.listdir(self.raster_dir):
            if name not in wanted:
                os.remove(os.path.join(self.raster_dir, name))


class _FileSource:
    def __init__(self, path, output):
        self.path = path
        self.output = output
        self.label = path

    def data(self):
        return _read(self.path)

