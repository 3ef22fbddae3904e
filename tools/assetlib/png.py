"""A small PNG reader and writer for 8-bit pictures (what rsvg-convert writes: RGBA, or RGB when opaque).

Pixels are kept as one bytes object of rows, top row first, four bytes (R, G, B, A) per pixel,
straight (not premultiplied) alpha; pictures without alpha read as opaque.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = 4
# Colour type -> channels, for 8-bit samples.
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngError(Exception):
    pass


class Image:
    def __init__(self, width, height, pixels=None):
        self.width = width
        self.height = height
        self.pixels = bytearray(pixels) if pixels is not None else bytearray(width * height * 4)

    def row(self, y):
        stride = self.width * BYTES_PER_PIXEL
        return self.pixels[y * stride:(y + 1) * stride]

    def pixel(self, x, y):
        offset = (y * self.width + x) * BYTES_PER_PIXEL
        return tuple(self.pixels[offset:offset + BYTES_PER_PIXEL])

    def paste(self, other, left, top):
        stride = self.width * BYTES_PER_PIXEL
        other_stride = other.width * BYTES_PER_PIXEL
        for y in range(other.height):
            start = (top + y) * stride + left * BYTES_PER_PIXEL
            self.pixels[start:start + other_stride] = other.pixels[y * other_stride:(y + 1) * other_stride]


def _chunks(data):
    offset = len(SIGNATURE)
    while offset + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if len(body) != length:
            raise PngError("truncated chunk " + kind.decode("latin-1"))
        yield kind, body
        offset += 12 + length


# Byte-wise addition modulo 256 of two rows held as little-endian integers, all lanes at once.
def _lane_add(a, b, low, high):
    return ((a & low) + (b & low)) ^ ((a ^ b) & high)


def _unfilter_sub(raw, length, bpp):
    low = int.from_bytes(b"\x7f" * length, "little")
    high = int.from_bytes(b"\x80" * length, "little")
    mask = (1 << (8 * length)) - 1
    total = int.from_bytes(raw, "little")
    shift = bpp
    while shift < length:
        total = _lane_add(total, (total << (8 * shift)) & mask, low, high)
        shift *= 2
    return total.to_bytes(length, "little")


def _unfilter_up(raw, prior, length):
    low = int.from_bytes(b"\x7f" * length, "little")
    high = int.from_bytes(b"\x80" * length, "little")
    total = _lane_add(int.from_bytes(raw, "little"), int.from_bytes(prior, "little"), low, high)
    return total.to_bytes(length, "little")


def _unfilter_average(raw, prior, bpp):
    out = bytearray(raw)
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        out[i] = (out[i] + ((left + prior[i]) >> 1)) & 0xFF
    return bytes(out)


def _unfilter_paeth(raw, prior, bpp):
    out = bytearray(raw)
    for i in range(len(out)):
        if i >= bpp:
            a = out[i - bpp]
            c = prior[i - bpp]
        else:
            a = c = 0
        b = prior[i]
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        if pa <= pb and pa <= pc:
            predictor = a
        elif pb <= pc:
            predictor = b
        else:
            predictor = c
        out[i] = (out[i] + predictor) & 0xFF
    return bytes(out)


def decode(data):
    """Decodes PNG bytes into an RGBA Image; raises PngError for what it cannot read."""
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file")
    header = None
    compressed = []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise PngError("only 8-bit grey, RGB or RGBA pictures without interlacing are supported "
                       f"(depth {depth}, colour type {colour}, interlace {interlace})")
    bpp = CHANNELS[colour]
    try:
        raw = zlib.decompress(b"".join(compressed))
    except zlib.error as error:
        raise PngError(f"broken image data: {error}") from None
    stride = width * bpp
    if len(raw) != (stride + 1) * height:
        raise PngError("image data has the wrong length")
    rows = []
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = raw[start + 1:start + 1 + stride]
        if kind == 0:
            current = line
        elif kind == 1:
            current = _unfilter_sub(line, stride, bpp)
        elif kind == 2:
            current = _unfilter_up(line, prior, stride)
        elif kind == 3:
            current = _unfilter_average(line, prior, bpp)
        elif kind == 4:
            current = _unfilter_paeth(line, prior, bpp)
        else:
            raise PngError(f"unknown row filter {kind} in row {y}")
        rows.append(current)
        prior = current
    return Image(width, height, _to_rgba(b"".join(rows), colour, width * height))


def _to_rgba(samples, colour, count):
    if colour == 6:
        return samples
    out = bytearray(count * 4)
    if colour == 2:
        for channel in range(3):
            out[channel::4] = samples[channel::3]
        out[3::4] = b"\xff" * count
    elif colour == 0:
        for channel in range(3):
            out[channel::4] = samples
        out[3::4] = b"\xff" * count
    else:
        for channel in range(3):
            out[channel::4] = samples[0::2]
        out[3::4] = samples[1::2]
    return out


def read(path):
    with open(path, "rb") as handle:
        return decode(handle.read())


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def encode(image):
    """Encodes an Image as PNG bytes (no row filters, deterministic)."""
    stride = image.width * BYTES_PER_PIXEL
    raw = bytearray()
    for y in range(image.height):
        raw.append(0)
        raw += image.pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + _chunk(b"IEND", b"")


def write(path, image):
    with open(path, "wb") as handle:
        handle.write(encode(image))


def size_of(data):
    """(width, height) from the header of PNG bytes."""
    if not data.startswith(SIGNATURE) or data[12:16] != b"IHDR":
        raise PngError("not a PNG file")
    return struct.unpack(">II", data[16:24])
