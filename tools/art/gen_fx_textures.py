#!/usr/bin/python3
"""Particle textures (white shapes, tinted by the particle colours), the fire-power
pip, and the full-screen fade and edge-flash pictures."""
import math

import numpy as np
from PIL import Image, ImageFilter

from common import Canvas, fbm, glow, ramp, rng, save, to_image

S = 128


def radial(s=S):
    y, x = np.mgrid[0:s, 0:s]
    return np.hypot(x - s / 2 + 0.5, y - s / 2 + 0.5) / (s / 2)


def white(alpha, s=S, tint=(255, 255, 255)):
    rgb = np.zeros((s, s, 3))
    rgb[:] = tint
    return to_image(rgb, alpha)


def soft_glow():
    return white(np.clip(1 - radial(), 0, 1) ** 2 * 255)


def flame():
    """A teardrop flame with a hot core; brighter at the base."""
    y, x = np.mgrid[0:S, 0:S] / S
    n = fbm(S, rng("flame"), 4, 4)
    # Teardrop: wide at the bottom, narrowing to a tip at the top.
    t = np.clip((y - 0.04) / 0.9, 0, 1)  # 0 at the tip, 1 at the base
    width = 0.36 * np.sin(np.pi * t ** 1.6)
    dx = np.abs(x - 0.5 - 0.05 * (n - 0.5))
    body = np.clip(1 - dx / np.maximum(width, 1e-3), 0, 1) * (t > 0) * (t < 1)
    a = np.clip(body ** 0.9 * (0.8 + 0.4 * n) * 1.15, 0, 1)
    core = np.clip(a * 1.6 - 0.6, 0, 1)
    rgb = ramp(core, [(0, (255, 200, 120)), (1, (255, 255, 235))])
    img = to_image(rgb, a * 255).filter(ImageFilter.GaussianBlur(1.5))
    return img


def spark():
    c = Canvas(S, S)
    m = S / 2
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4 * 0
        dx, dy = math.cos(a), math.sin(a)
        c.poly([(m + dx * 60, m + dy * 60), (m - dy * 6, m + dx * 6), (m - dx * 60, m - dy * 60),
                (m + dy * 6, m - dx * 6)], fill=(255, 255, 255, 255))
    layer = c.result(1)
    base = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    base = Image.alpha_composite(base, white(np.clip(1 - radial() * 1.6, 0, 1) ** 2 * 255))
    return Image.alpha_composite(base, layer)


def star():
    c = Canvas(S, S)
    m = S / 2
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 56 if k % 2 == 0 else 22
        pts.append((m + rr * math.cos(a), m + rr * math.sin(a)))
    c.poly(pts, fill=(255, 255, 255, 255))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 5, (255, 255, 255), 0.8), layer)


def ring():
    d = radial()
    a = np.clip(1 - np.abs(d - 0.78) / 0.1, 0, 1) ** 1.5 + 0.25 * np.clip(1 - np.abs(d - 0.78) / 0.3, 0, 1)
    return white(np.clip(a, 0, 1) * 255)


def smoke():
    n = fbm(S, rng("smoke"), 5, 3)
    a = np.clip(1 - radial(), 0, 1) ** 1.3 * np.clip(n * 1.6 - 0.3, 0, 1)
    return white(a * 230)


def debris():
    """A 2x2 sheet of rock chips; each cell one chip."""
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    r = rng("debris")
    for cell in range(4):
        c = Canvas(S // 2, S // 2)
        m = S / 4
        k = 5 + cell
        pts = []
        for i in range(k):
            a = i * 2 * math.pi / k + r.uniform(-0.3, 0.3)
            rr = r.uniform(14, 26)
            pts.append((m + rr * math.cos(a), m + rr * math.sin(a)))
        c.poly(pts, fill=(230, 230, 230, 255))
        c.poly([(m + (x - m) * 0.55 - 4, m + (y - m) * 0.55 - 4) for x, y in pts], fill=(255, 255, 255, 255))
        img.paste(c.result(), ((cell % 2) * S // 2, (cell // 2) * S // 2))
    return img


def shard():
    c = Canvas(S, S)
    c.poly([(64, 8), (84, 70), (64, 120), (46, 66)], fill=(255, 255, 255, 255))
    c.poly([(64, 8), (84, 70), (64, 64)], fill=(220, 230, 255, 255))
    return c.result(0.5)


def heart():
    """A small heart for the rescued survivor's confetti."""
    c = Canvas(S, S)
    c.ellipse([20, 24, 68, 72], fill=(255, 255, 255, 255))
    c.ellipse([60, 24, 108, 72], fill=(255, 255, 255, 255))
    c.poly([(24, 58), (104, 58), (64, 110)], fill=(255, 255, 255, 255))
    return c.result()


def pip():
    """The fire-power pip: a flame emblem on a dark round badge."""
    s = 128
    c = Canvas(s, s)
    c.ellipse([6, 6, s - 6, s - 6], fill=(40, 20, 16, 230), outline=(255, 190, 90, 255), width=6)
    c.poly([(64, 18), (90, 62), (92, 84), (80, 104), (48, 104), (36, 84), (40, 60), (54, 70)],
           fill=(255, 120, 30, 255))
    c.poly([(64, 52), (78, 80), (74, 100), (54, 100), (50, 84)], fill=(255, 220, 90, 255))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 6, (255, 140, 40), 0.8), layer)


def fade():
    return Image.new("RGBA", (16, 16), (255, 255, 255, 255))


def fade_edge():
    s = 256
    y, x = np.mgrid[0:s, 0:s] / (s - 1)
    d = np.minimum(np.minimum(x, 1 - x), np.minimum(y, 1 - y))
    a = np.clip(1 - d / 0.22, 0, 1) ** 2
    return white(a * 255, s)


def main():
    for name, fn in [("Glow", soft_glow), ("Flame", flame), ("Spark", spark), ("Star", star),
                     ("Ring", ring), ("Smoke", smoke), ("Debris", debris), ("Shard", shard),
                     ("Heart", heart)]:
        save(fn(), "Texture/Particle/" + name)
    save(pip(), "Texture/Gauge/FirePower")
    save(fade(), "Texture/Fade/Fade")
    save(fade_edge(), "Texture/Fade/FadeEdge")


if __name__ == "__main__":
    main()
