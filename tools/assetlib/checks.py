"""Checks of source files: SVG headers, strict JSON, well-formed XML, sox argument lines."""

import json
import re
import shlex
import xml.etree.ElementTree as ElementTree

SVG_NAMESPACE = "{http://www.w3.org/2000/svg}"
_PIXELS = re.compile(r"^\s*([0-9]+(?:\.0*)?)\s*(px)?\s*$")


class SourceError(Exception):
    pass


def svg_size(data):
    """(width, height) in pixels of SVG bytes, or SourceError saying what is wrong."""
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise SourceError(f"not well-formed XML ({error})") from None
    if root.tag not in ("svg", SVG_NAMESPACE + "svg"):
        raise SourceError(f"the root element is <{root.tag}>, not <svg>")
    size = []
    for attribute in ("width", "height"):
        value = root.get(attribute)
        if value is None:
            raise SourceError(f"the <svg> element has no {attribute} (the picture's size comes from it)")
        match = _PIXELS.match(value)
        if not match or float(match.group(1)) < 1:
            raise SourceError(f'{attribute}="{value}" is not a whole number of pixels')
        size.append(int(float(match.group(1))))
    return tuple(size)


def _reject_constant(name):
    raise ValueError(f"{name} is not allowed in JSON")


def _no_duplicate_keys(pairs):
    seen = set()
    for key, _ in pairs:
        if key in seen:
            raise ValueError(f'duplicate key "{key}"')
        seen.add(key)
    return dict(pairs)


def parse_strict_json(text):
    """Parses JSON as the game's strict reader does; raises SourceError with line and column."""
    try:
        return json.loads(text, parse_constant=_reject_constant, object_pairs_hook=_no_duplicate_keys)
    except json.JSONDecodeError as error:
        raise SourceError(f"not strict JSON: {error.msg} (line {error.lineno}, column {error.colno})") from None
    except ValueError as error:
        raise SourceError(f"not strict JSON: {error}") from None


def check_xml(data):
    try:
        ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise SourceError(f"not well-formed XML ({error})") from None


def sox_arguments(text):
    """The effect arguments of a .sox source: lines joined, blank and # lines dropped."""
    lines = [line.strip() for line in text.splitlines()]
    joined = " ".join(line for line in lines if line and not line.startswith("#"))
    try:
        arguments = shlex.split(joined)
    except ValueError as error:
        raise SourceError(f"cannot split the sox arguments: {error}") from None
    if not arguments:
        raise SourceError("no sox arguments")
    return arguments
