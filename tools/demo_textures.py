#!/usr/bin/env python3
"""Writes the demo scene's textures (assets/Texture/Demo/*.png). Plain Python, no imaging
library: each picture is a small function of (x, y)."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Texture", "Demo")


def write_png(name, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def crate(x, y):
    edge = x < 6 or y < 6 or x > 57 or y > 57 or abs(x - y) < 4
    grain = int(18 * math.sin(y * 0.7 + math.sin(x * 0.2) * 2))
    base = (150 + grain, 100 + grain // 2, 50) if not edge else (95, 60, 30)
    return (*base, 255)


def brick(x, y):
    row = y // 16
    offset = 16 if row % 2 else 0
    mortar = y % 16 < 2 or (x + offset) % 32 < 2
    return (200, 195, 185, 255) if mortar else (170 + (row * 13) % 30, 60, 45, 255)


def floor(x, y):
    light = (x // 8 + y // 8) % 2 == 0
    return (110, 110, 120, 255) if light else (80, 80, 90, 255)


def spark(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16.0
    a = max(0.0, 1.0 - d) ** 2
    return (255, 255, 255, int(255 * a))


def white(x, y):
    return (255, 255, 255, 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("Crate", 64, 64, crate)
    write_png("Brick", 64, 64, brick)
    write_png("Floor", 64, 64, floor)
    write_png("Spark", 32, 32, spark)
    write_png("White", 4, 4, white)
