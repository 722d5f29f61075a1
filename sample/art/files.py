"""Writes the kinds of file that the cooker reads."""

import json
import struct
import wave
import zlib
from pathlib import Path


class Source:
    """The folder that is being filled."""

    def __init__(self, root):
        self.root = Path(root)

    def place(self, path):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        return file

    def text(self, path, text):
        self.place(path).write_text(text, encoding="utf-8")

    def json(self, path, value):
        self.text(path, json.dumps(value, ensure_ascii=False))

    def png(self, path, width, height, paint):
        """`paint(u, v)` gives RGB or RGBA from 0 to 255. Both coordinates run from 0 to 1, v downward."""
        rows = bytearray()
        for y in range(height):
            rows.append(0)
            for x in range(width):
                colour = (*paint((x + 0.5) / width, (y + 0.5) / height), 255)[:4]
                rows.extend(min(255, max(0, round(channel))) for channel in colour)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
        chunks = chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
        self.place(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunks)

    def wav(self, path, samples, rate):
        with wave.open(str(self.place(path)), "wb") as file:
            file.setparams((1, 2, rate, 0, "NONE", ""))
            file.writeframes(b"".join(struct.pack("<h", round(32767 * max(-1, min(1, s)))) for s in samples))


def asset(path):
    return {"$asset": path}


def link(path):
    return {"$object": path}


def component(name, **fields):
    return {"class": name, **fields}
