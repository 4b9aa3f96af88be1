"""The one PNG writer of the demo's picture scripts: 8-bit RGBA, rows unfiltered, packed at
zlib's best level, so a script run twice writes the same bytes."""
import struct
import zlib


def write_png(path, width, height, rgba):
    """Writes the picture whose pixel (x, y) is the (r, g, b, a) tuple rgba(x, y)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(rgba(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)
