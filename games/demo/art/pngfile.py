"""The one PNG writer of the demo's picture scripts: 8-bit RGBA with rows unfiltered, or 8-bit
grey with each row stored as differences from the pixel to its left (smooth gradients pack
small), at zlib's best level, so a script run twice writes the same bytes."""
import struct
import zlib


def _write(path, width, height, colour_type, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def write_png(path, width, height, rgba):
    """Writes the picture whose pixel (x, y) is the (r, g, b, a) tuple rgba(x, y)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(rgba(x, y))
    _write(path, width, height, 6, rows)


def write_grey_png(path, width, height, level):
    """Writes the grey picture whose pixel (x, y) has the level(x, y), 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(1)  # filter "sub": each byte minus the one to its left
        left = 0
        for x in range(width):
            value = level(x, y)
            rows.append((value - left) & 0xFF)
            left = value
    _write(path, width, height, 0, rows)
