#!/usr/bin/env python3
"""Writes assets/Texture/Telop/Band.png, the telop's background band.

A dark, translucent band that fades out towards its top and bottom edges, so the
white outlined telop text reads over any scene. The telop tints it white with an
alpha, so the picture carries the colour. Standard library only; deterministic.
"""
import os
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "assets", "Texture", "Telop", "Band.png")
W, H = 8, 64
COLOUR = (16, 20, 40)
ALPHA = 0.78
EDGE = 0.22  # fraction of the height over which each edge fades


def alpha_at(y):
    t = (y + 0.5) / H
    d = min(t, 1.0 - t) / EDGE
    d = max(0.0, min(1.0, d))
    return ALPHA * d * d * (3 - 2 * d)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = []
    for y in range(H):
        a = round(alpha_at(y) * 255)
        rows.append(bytes(COLOUR + (a,)) * W)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png(W, H, rows))


if __name__ == "__main__":
    main()
