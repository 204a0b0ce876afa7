"""Shared drawing helpers for the texture generators.

Everything is deterministic: each picture seeds its own generator, so a rerun
reproduces the committed files byte for byte (PNG encoding aside).
"""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SS = 4  # supersampling factor for vector shapes


def rng(name):
    return np.random.default_rng(abs(hash_str(name)) % (2**32))


def hash_str(s):
    h = 2166136261
    for c in s.encode():
        h = ((h ^ c) * 16777619) & 0xFFFFFFFF
    return h


def value_noise(size, cells, r, tile=True):
    """Smooth tileable value noise in [0, 1], size x size."""
    grid = r.random((cells, cells))
    if tile:
        grid = np.pad(grid, ((0, 1), (0, 1)), mode="wrap")
    else:
        grid = np.pad(grid, ((0, 1), (0, 1)), mode="edge")
    t = np.linspace(0, cells, size, endpoint=False)
    i = t.astype(int)
    f = t - i
    f = f * f * (3 - 2 * f)
    a = grid[i][:, i]
    b = grid[i][:, i + 1]
    c = grid[i + 1][:, i]
    d = grid[i + 1][:, i + 1]
    fx = f[None, :]
    fy = f[:, None]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(size, r, octaves=5, base=4):
    out = np.zeros((size, size))
    amp, tot = 1.0, 0.0
    for o in range(octaves):
        out += amp * value_noise(size, base * 2**o, r)
        tot += amp
        amp *= 0.5
    return out / tot


def lerp_color(c0, c1, t):
    c0 = np.asarray(c0, float)
    c1 = np.asarray(c1, float)
    t = np.asarray(t, float)[..., None]
    return c0 * (1 - t) + c1 * t


def ramp(t, stops):
    """Colour ramp: stops = [(pos, (r, g, b)), ...] with pos ascending in [0, 1]."""
    t = np.clip(t, 0, 1)
    out = np.zeros(t.shape + (3,))
    for (p0, c0), (p1, c1) in zip(stops[:-1], stops[1:]):
        m = (t >= p0) & (t <= p1)
        u = (t[m] - p0) / max(p1 - p0, 1e-6)
        out[m] = lerp_color(c0, c1, u)
    return out


def bevel(rgb, width, strength=0.35, corner=0):
    """Lightens the top/left rim and darkens the bottom/right rim of a square tile."""
    h, w, _ = rgb.shape
    y, x = np.mgrid[0:h, 0:w].astype(float)
    d_left, d_top = x, y
    d_right, d_bottom = w - 1 - x, h - 1 - y
    light = np.clip(1 - np.minimum(d_left, d_top) / width, 0, 1)
    dark = np.clip(1 - np.minimum(d_right, d_bottom) / width, 0, 1)
    out = rgb * (1 - dark[..., None] * strength) + (255 - rgb) * light[..., None] * strength * 0.6
    return out


def vignette(rgb, amount=0.25):
    h, w, _ = rgb.shape
    y, x = np.mgrid[0:h, 0:w].astype(float)
    d = np.maximum(np.abs(x / (w - 1) * 2 - 1), np.abs(y / (h - 1) * 2 - 1))
    return rgb * (1 - amount * d[..., None] ** 4)


def to_image(rgb, alpha=None):
    rgb = np.clip(rgb, 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb, "RGB").convert("RGBA")
    a = np.clip(alpha, 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, a]), "RGBA")


class Canvas:
    """A supersampled RGBA layer for vector shapes, composited onto a base picture."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def s(self, v):
        if isinstance(v, (list, tuple)):
            return [x * SS for x in v]
        return v * SS

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self.s(box), fill=fill, outline=outline, width=int(width * SS))

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        self.d.rounded_rectangle(self.s(box), radius=radius * SS, fill=fill, outline=outline,
                                 width=int(width * SS))

    def poly(self, pts, fill=None, outline=None, width=0):
        p = [(x * SS, y * SS) for x, y in pts]
        self.d.polygon(p, fill=fill)
        if outline and width:
            self.d.line(p + [p[0]], fill=outline, width=int(width * SS), joint="curve")

    def line(self, pts, fill, width):
        p = [(x * SS, y * SS) for x, y in pts]
        self.d.line(p, fill=fill, width=int(width * SS), joint="curve")
        r = width * SS / 2
        for x, y in (p[0], p[-1]):
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def arc(self, box, start, end, fill, width):
        self.d.arc(self.s(box), start, end, fill=fill, width=int(width * SS))

    def text(self, xy, s, size, fill, anchor="mm", stroke=0, stroke_fill=None):
        f = ImageFont.truetype(FONT_BOLD, int(size * SS))
        self.d.text((xy[0] * SS, xy[1] * SS), s, font=f, fill=fill, anchor=anchor,
                    stroke_width=int(stroke * SS), stroke_fill=stroke_fill)

    def result(self, blur=0):
        img = self.img.resize((self.w, self.h), Image.LANCZOS)
        if blur:
            img = img.filter(ImageFilter.GaussianBlur(blur))
        return img


def shadowed(base, layer, offset=(3, 4), blur=4, opacity=0.55):
    """Composites layer over base with a soft drop shadow."""
    a = np.array(layer)[..., 3].astype(float) * opacity
    sh = Image.fromarray(np.dstack([np.zeros(a.shape + (3,), np.uint8), a.astype(np.uint8)]), "RGBA")
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out = base.copy()
    canvas = Image.new("RGBA", base.size, (0, 0, 0, 0))
    canvas.paste(sh, offset, sh)
    out = Image.alpha_composite(out, canvas)
    return Image.alpha_composite(out, layer)


def glow(layer, radius, color, strength=1.0):
    a = np.array(layer)[..., 3].astype(float)
    g = Image.fromarray(a.astype(np.uint8), "L").filter(ImageFilter.GaussianBlur(radius))
    ga = np.array(g).astype(float) * strength
    rgb = np.zeros(a.shape + (3,))
    rgb[:] = color
    return to_image(rgb, ga)


def save(img, respath):
    path = os.path.join(ASSETS, respath + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path
