"""Reads XML property lists (sprite sheets, particles) into Python values."""

import xml.etree.ElementTree as ElementTree


class PlistError(Exception):
    pass


def _value(element):
    tag = element.tag
    if tag == "dict":
        children = list(element)
        if len(children) % 2:
            raise PlistError("a <dict> has a key without a value")
        result = {}
        for key, value in zip(children[0::2], children[1::2]):
            if key.tag != "key":
                raise PlistError(f"<{key.tag}> where a <key> belongs")
            result[key.text or ""] = _value(value)
        return result
    if tag == "array":
        return [_value(child) for child in element]
    if tag in ("string", "date", "data"):
        return element.text or ""
    if tag == "integer":
        return int((element.text or "0").strip())
    if tag == "real":
        return float((element.text or "0").strip())
    if tag == "true":
        return True
    if tag == "false":
        return False
    raise PlistError(f"unknown element <{tag}>")


def parse(data):
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise PlistError(f"not well-formed XML ({error})") from None
    if root.tag != "plist" or len(root) != 1:
        raise PlistError("the root is not a <plist> holding one value")
    try:
        return _value(root[0])
    except ValueError as error:
        raise PlistError(str(error)) from None
