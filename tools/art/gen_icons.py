#!/usr/bin/python3
"""The application icon, from the block art: a survivor on a burning ember block over a
wall and soil. Writes the hicolor PNGs (16..512) and the SVG under dist/icons, and the
window's icon under assets/Texture/Icon.

The PNGs are the block textures themselves; the SVG draws the same picture in vector
form, its colours taken from the same textures.
"""
import os

import numpy as np
from PIL import Image

from common import ASSETS, ROOT, Canvas

OUT = os.path.join(ROOT, "dist", "icons")
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
N = 512
GAP = 16       # between blocks
MARGIN = 24    # around the picture
CELL = (N - 2 * MARGIN - GAP) // 2
RADIUS = 28

# Where each block stands, left to right, top to bottom, and which texture it shows.
BLOCKS = [
    ("Block/Survivor", (0, 0), (0, 0, 256, 256)),  # the first frame of the sheet
    ("Block/Soil_05", (1, 0), None),
    ("Block/Wall_01", (0, 1), None),
    ("Block/Soil_01", (1, 1), None),
]

# The flame over the ember block, in 512-unit coordinates relative to the block's corner.
FLAME = [(0.50, 0.08), (0.66, 0.30), (0.80, 0.52), (0.78, 0.74), (0.66, 0.90), (0.50, 0.95),
         (0.34, 0.90), (0.22, 0.74), (0.22, 0.52), (0.34, 0.40), (0.40, 0.55), (0.44, 0.30)]
CORE = [(0.52, 0.42), (0.62, 0.60), (0.64, 0.76), (0.52, 0.88), (0.40, 0.78), (0.40, 0.62)]


def texture(path, crop):
    img = Image.open(os.path.join(ASSETS, "Texture", path + ".png")).convert("RGBA")
    if crop:
        img = img.crop(crop)
    return img


def origin(col, row):
    return MARGIN + col * (CELL + GAP), MARGIN + row * (CELL + GAP)


def rounded_mask(size, radius):
    c = Canvas(size, size)
    c.rect([0, 0, size, size], fill=(255, 255, 255, 255), radius=radius)
    return c.result().split()[3]


def flame_points(col, row, shape):
    x0, y0 = origin(col, row)
    return [(x0 + u * CELL, y0 + v * CELL) for u, v in shape]


def picture():
    img = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    mask = rounded_mask(CELL, RADIUS)
    for path, (col, row), crop in BLOCKS:
        tile = texture(path, crop).resize((CELL, CELL), Image.LANCZOS)
        back = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        back.paste(tile, (0, 0), mask)
        img.alpha_composite(back, origin(col, row))
    c = Canvas(N, N)
    c.poly(flame_points(1, 0, FLAME), fill=(255, 120, 20, 235))
    c.poly(flame_points(1, 0, CORE), fill=(255, 214, 90, 255))
    return Image.alpha_composite(img, c.result())


def mean_colour(path, crop):
    a = np.asarray(texture(path, crop)).astype(float)
    w = a[..., 3:4] / 255.0
    rgb = (a[..., :3] * w).sum((0, 1)) / max(w.sum(), 1)
    return "#%02x%02x%02x" % tuple(int(v) for v in rgb)


def svg():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{N}" height="{N}" viewBox="0 0 {N} {N}">',
             "<title>Emberfall</title>"]
    for path, (col, row), crop in BLOCKS:
        x, y = origin(col, row)
        parts.append(f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" rx="{RADIUS}" '
                     f'fill="{mean_colour(path, crop)}"/>')
    # The wall's bricks, the survivor's face and body: enough to read at any size.
    x, y = origin(0, 1)
    for k in range(1, 3):
        parts.append(f'<rect x="{x}" y="{y + k * CELL // 3 - 4}" width="{CELL}" height="8" fill="#3c3a3a"/>')
    for k, dx in enumerate((CELL // 2, CELL // 4, CELL // 2)):
        parts.append(f'<rect x="{x + dx - 4}" y="{y + k * CELL // 3}" width="8" height="{CELL // 3}" '
                     'fill="#3c3a3a"/>')
    x, y = origin(0, 0)
    cx = x + CELL // 2
    parts.append(f'<rect x="{cx - 34}" y="{y + 122}" width="68" height="62" rx="10" fill="#e0412e"/>')
    parts.append(f'<circle cx="{cx}" cy="{y + 82}" r="44" fill="#f6d2b4"/>')
    parts.append(f'<path d="M{cx - 46},{y + 78} Q{cx},{y + 10} {cx + 46},{y + 78} Q{cx},{y + 50} {cx - 46},{y + 78}Z" '
                 'fill="#6a3a1e"/>')
    parts.append(f'<rect x="{cx - 30}" y="{y + 184}" width="18" height="40" fill="#2c3c8c"/>')
    parts.append(f'<rect x="{cx + 12}" y="{y + 184}" width="18" height="40" fill="#2c3c8c"/>')
    for shape, colour in ((FLAME, "#ff7814"), (CORE, "#ffd65a")):
        pts = " ".join(f"{px:.1f},{py:.1f}" for px, py in flame_points(1, 0, shape))
        parts.append(f'<polygon points="{pts}" fill="{colour}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    big = picture()
    for s in SIZES:
        img = big if s == N else big.resize((s, s), Image.LANCZOS)
        img.save(os.path.join(OUT, f"emberfall-{s}.png"), optimize=True)
    with open(os.path.join(OUT, "emberfall.svg"), "w") as f:
        f.write(svg())
    os.makedirs(os.path.join(ASSETS, "Texture", "Icon"), exist_ok=True)
    big.resize((64, 64), Image.LANCZOS).save(os.path.join(ASSETS, "Texture", "Icon", "Emberfall.png"),
                                             optimize=True)


if __name__ == "__main__":
    main()
