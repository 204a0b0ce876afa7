#!/usr/bin/python3
"""Menu pictures: the dialog panel and its fade panel, the five looks of a row button,
the button icons, the corner buttons and toggles in every on/off x state look, the
stage panels and the lock. One look with the board: dark soil plates with an ember rim,
cream glyphs with a dark outline, lit (on) plates glowing orange."""
import math

import numpy as np
from PIL import Image, ImageFilter

from common import Canvas, fbm, glow, ramp, rng, save, to_image
from gen_signs import dilate, layer_of, star

MENU = "Texture/Menu/"
BUTTON = "Texture/Button/"

CREAM = (255, 240, 212)
INK = (45, 12, 6)           # outlines, the same dark as the sign lettering
RIM = (255, 165, 70)        # ember rim
GOLD = (255, 214, 110)
SOIL = [(0.0, (34, 20, 16)), (0.5, (52, 30, 22)), (1.0, (70, 40, 26))]
EMBER = [(0.0, (250, 150, 55)), (0.55, (214, 88, 28)), (1.0, (150, 42, 16))]
# Row buttons carry a plain light caption: a deeper ember keeps it readable.
EMBER_ROW = [(0.0, (220, 110, 40)), (0.55, (176, 60, 22)), (1.0, (116, 32, 12))]


# ---------------------------------------------------------------- helpers

def noise(w, h, seed, octaves=4, base=4):
    return fbm(max(w, h), rng(seed), octaves, base)[:h, :w]


def mask_of(w, h, draw):
    """Alpha in [0, 1] of a shape drawn (white) by draw(canvas) at 1x coordinates."""
    c = Canvas(w, h)
    draw(c)
    return np.array(c.result())[..., 3].astype(float) / 255


def vertical(h, w, stops, top=0, bottom=None):
    bottom = h if bottom is None else bottom
    t = (np.arange(h, dtype=float)[:, None] - top) / max(bottom - top, 1)
    return ramp(np.clip(t, 0, 1) * np.ones((1, w)), stops)


def compose(*layers):
    out = layers[0]
    for l in layers[1:]:
        out = Image.alpha_composite(out, l)
    return out


def shadow_of(a, dx, dy, blur, opacity):
    s = np.zeros_like(a)
    h, w = a.shape
    s[max(dy, 0):, max(dx, 0):] = a[:h - max(dy, 0), :w - max(dx, 0)]
    img = layer_of((10, 2, 0), s * opacity)
    return img.filter(ImageFilter.GaussianBlur(blur)) if blur else img


def rim_light(a, shift=2):
    """Where the mask moved down leaves the mask, the edge faces up (a lit top rim)."""
    s = np.zeros_like(a)
    s[shift:] = a[:-shift]
    return np.clip(a - s, 0, 1)


def desaturate(img, amount=0.85, dim=0.75, alpha=0.7):
    a = np.array(img).astype(float)
    grey = a[..., :3] @ np.array([0.3, 0.59, 0.11])
    a[..., :3] = (a[..., :3] * (1 - amount) + grey[..., None] * amount) * dim
    a[..., 3] *= alpha
    return to_image(a[..., :3], a[..., 3])


# ---------------------------------------------------------------- glyphs
# Each glyph draws white shapes into a Canvas centred at (cx, cy) with half-size s; the
# caller turns the mask into cream lettering with a dark outline.

def g_back(c, cx, cy, s):
    c.line([(cx + 0.55 * s, cy), (cx - 0.45 * s, cy)], (255, 255, 255, 255), 0.28 * s)
    c.line([(cx - 0.05 * s, cy - 0.5 * s), (cx - 0.55 * s, cy), (cx - 0.05 * s, cy + 0.5 * s)],
           (255, 255, 255, 255), 0.28 * s)


def g_forward(c, cx, cy, s):
    c.poly([(cx - 0.4 * s, cy - 0.62 * s), (cx + 0.62 * s, cy), (cx - 0.4 * s, cy + 0.62 * s)],
           fill=(255, 255, 255, 255), outline=(255, 255, 255, 255), width=0.12 * s)


def g_help(c, cx, cy, s):
    c.text((cx, cy - 0.08 * s), "?", 1.45 * s, (255, 255, 255, 255))


def g_yes(c, cx, cy, s):
    c.line([(cx - 0.55 * s, cy + 0.02 * s), (cx - 0.15 * s, cy + 0.42 * s), (cx + 0.6 * s, cy - 0.45 * s)],
           (255, 255, 255, 255), 0.3 * s)


def g_no(c, cx, cy, s):
    k = 0.46 * s
    c.line([(cx - k, cy - k), (cx + k, cy + k)], (255, 255, 255, 255), 0.3 * s)
    c.line([(cx + k, cy - k), (cx - k, cy + k)], (255, 255, 255, 255), 0.3 * s)


def g_reset(c, cx, cy, s):
    r = 0.5 * s
    c.arc([cx - r, cy - r, cx + r, cy + r], 200, 500, (255, 255, 255, 255), 0.22 * s)
    # Arrow head at the arc's open end (200 degrees: upper left).
    a = math.radians(200)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    c.poly([(ex - 0.32 * s, ey + 0.05 * s), (ex + 0.26 * s, ey + 0.02 * s), (ex - 0.05 * s, ey - 0.42 * s)],
           fill=(255, 255, 255, 255))


def g_share(c, cx, cy, s):
    pts = [(cx + 0.42 * s, cy - 0.48 * s), (cx - 0.42 * s, cy), (cx + 0.42 * s, cy + 0.48 * s)]
    c.line([pts[0], pts[1], pts[2]], (255, 255, 255, 255), 0.14 * s)
    for x, y in pts:
        r = 0.22 * s
        c.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, 255))


def g_review(c, cx, cy, s):
    star(c, cx, cy + 0.05 * s, 0.68 * s, (255, 255, 255, 255), points=5, inner=0.45)


def g_brindle(c, cx, cy, s):
    # The maker's catalogue: a two by two grid of game tiles.
    for i in (-1, 1):
        for j in (-1, 1):
            x, y = cx + i * 0.27 * s, cy + j * 0.27 * s
            c.rect([x - 0.21 * s, y - 0.21 * s, x + 0.21 * s, y + 0.21 * s], fill=(255, 255, 255, 255),
                   radius=0.07 * s)


def g_brindle_app(c, cx, cy, s):
    # A handset with a small tile grid on its screen.
    c.rect([cx - 0.4 * s, cy - 0.65 * s, cx + 0.4 * s, cy + 0.65 * s], fill=(255, 255, 255, 255),
           radius=0.14 * s)
    c.rect([cx - 0.28 * s, cy - 0.48 * s, cx + 0.28 * s, cy + 0.4 * s], fill=(0, 0, 0, 0), radius=0.04 * s)
    for i in (-1, 1):
        for j in (-1, 1):
            x, y = cx + i * 0.13 * s, cy - 0.04 * s + j * 0.18 * s
            c.rect([x - 0.09 * s, y - 0.11 * s, x + 0.09 * s, y + 0.11 * s], fill=(255, 255, 255, 255),
                   radius=0.03 * s)
    c.ellipse([cx - 0.06 * s, cy + 0.47 * s, cx + 0.06 * s, cy + 0.59 * s], fill=(0, 0, 0, 0))


def g_privacy(c, cx, cy, s):
    # A shield with a keyhole.
    pts = [(cx, cy - 0.68 * s), (cx + 0.55 * s, cy - 0.45 * s), (cx + 0.5 * s, cy + 0.12 * s),
           (cx, cy + 0.7 * s), (cx - 0.5 * s, cy + 0.12 * s), (cx - 0.55 * s, cy - 0.45 * s)]
    c.poly(pts, fill=(255, 255, 255, 255), outline=(255, 255, 255, 255), width=0.08 * s)
    r = 0.15 * s
    c.ellipse([cx - r, cy - 0.2 * s - r, cx + r, cy - 0.2 * s + r], fill=(0, 0, 0, 0))
    c.poly([(cx - 0.08 * s, cy - 0.15 * s), (cx + 0.08 * s, cy - 0.15 * s), (cx + 0.12 * s, cy + 0.25 * s),
            (cx - 0.12 * s, cy + 0.25 * s)], fill=(0, 0, 0, 0))


def g_pause(c, cx, cy, s):
    for sx in (-1, 1):
        c.rect([cx + sx * 0.28 * s - 0.14 * s, cy - 0.55 * s, cx + sx * 0.28 * s + 0.14 * s, cy + 0.55 * s],
               fill=(255, 255, 255, 255), radius=0.06 * s)


def g_sound(c, cx, cy, s, waves=True):
    x = cx - 0.2 * s
    c.poly([(x - 0.42 * s, cy - 0.2 * s), (x - 0.18 * s, cy - 0.2 * s), (x + 0.16 * s, cy - 0.52 * s),
            (x + 0.16 * s, cy + 0.52 * s), (x - 0.18 * s, cy + 0.2 * s), (x - 0.42 * s, cy + 0.2 * s)],
           fill=(255, 255, 255, 255))
    if waves:
        for r in (0.36, 0.64):
            rr = r * s
            c.arc([x + 0.1 * s - rr, cy - rr, x + 0.1 * s + rr, cy + rr], -48, 48, (255, 255, 255, 255), 0.12 * s)


def g_music(c, cx, cy, s):
    w = 0.12 * s
    xa, xb = cx - 0.3 * s, cx + 0.38 * s
    c.poly([(xa, cy - 0.38 * s), (xb + w / 2, cy - 0.62 * s), (xb + w / 2, cy - 0.38 * s),
            (xa, cy - 0.14 * s)], fill=(255, 255, 255, 255))
    for x, y in ((xa, cy + 0.42 * s), (xb, cy + 0.3 * s)):
        c.rect([x - w / 2, y - 0.78 * s if x == xa else y - 0.9 * s, x + w / 2, y], fill=(255, 255, 255, 255))
        c.ellipse([x - 0.26 * s - w / 2 + 0.02 * s, y - 0.15 * s, x + w / 2 + 0.02 * s, y + 0.17 * s],
                  fill=(255, 255, 255, 255))


def gear(c, cx, cy, ro, ri, teeth, hole):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * (i + 0.5) / (teeth * 4)
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.poly(pts, fill=(255, 255, 255, 255))
    c.ellipse([cx - hole, cy - hole, cx + hole, cy + hole], fill=(0, 0, 0, 0))


def g_setting(c, cx, cy, s):
    gear(c, cx, cy, 0.68 * s, 0.5 * s, 8, 0.2 * s)


def g_language(c, cx, cy, s):
    r, w = 0.6 * s, 0.1 * s
    white = (255, 255, 255, 255)
    c.ellipse([cx - r, cy - r, cx + r, cy + r], outline=white, width=w)
    c.ellipse([cx - r * 0.42, cy - r, cx + r * 0.42, cy + r], outline=white, width=w * 0.9)
    c.line([(cx, cy - r), (cx, cy + r)], white, w * 0.9)
    c.line([(cx - r, cy), (cx + r, cy)], white, w * 0.9)
    for y in (-0.5, 0.5):
        half = r * math.sqrt(1 - y * y) * 0.95
        c.line([(cx - half, cy + y * r), (cx + half, cy + y * r)], white, w * 0.8)


def g_leaderboard(c, cx, cy, s):
    white = (255, 255, 255, 255)
    # A trophy: cup, handles, stem and base.
    c.poly([(cx - 0.42 * s, cy - 0.6 * s), (cx + 0.42 * s, cy - 0.6 * s), (cx + 0.36 * s, cy - 0.15 * s),
            (cx + 0.12 * s, cy + 0.12 * s), (cx - 0.12 * s, cy + 0.12 * s), (cx - 0.36 * s, cy - 0.15 * s)],
           fill=white)
    c.ellipse([cx - 0.42 * s, cy - 0.4 * s, cx + 0.42 * s, cy + 0.08 * s], fill=white)
    for sx in (-1, 1):
        x = cx + sx * 0.5 * s
        c.arc([x - 0.2 * s, cy - 0.52 * s, x + 0.2 * s, cy - 0.1 * s], 0, 360, white, 0.09 * s)
    c.rect([cx - 0.07 * s, cy + 0.05 * s, cx + 0.07 * s, cy + 0.42 * s], fill=white)
    c.rect([cx - 0.34 * s, cy + 0.4 * s, cx + 0.34 * s, cy + 0.62 * s], fill=white, radius=0.05 * s)


def g_menu(c, cx, cy, s):
    for y in (-0.42, 0, 0.42):
        c.line([(cx - 0.48 * s, cy + y * s), (cx + 0.48 * s, cy + y * s)], (255, 255, 255, 255), 0.18 * s)


def g_quit(c, cx, cy, s):
    # The power mark: an open ring and a bar through its gap.
    r = 0.52 * s
    c.arc([cx - r, cy - r + 0.06 * s, cx + r, cy + r + 0.06 * s], -55, 235, (255, 255, 255, 255), 0.16 * s)
    c.line([(cx, cy - 0.7 * s), (cx, cy - 0.05 * s)], (255, 255, 255, 255), 0.16 * s)


def g_rotate(c, cx, cy, s):
    white = (255, 255, 255, 255)
    # A screen turning: a small handset inside two curved arrows chasing each other round.
    c.rect([cx - 0.17 * s, cy - 0.28 * s, cx + 0.17 * s, cy + 0.28 * s], fill=white, radius=0.05 * s)
    c.rect([cx - 0.09 * s, cy - 0.18 * s, cx + 0.09 * s, cy + 0.16 * s], fill=(0, 0, 0, 0))
    r = 0.6 * s
    for a0, a1 in ((200, 315), (20, 135)):
        c.arc([cx - r, cy - r, cx + r, cy + r], a0, a1, white, 0.13 * s)
        # The head sits past the arc's end, pointing along it (PIL angles run clockwise).
        a = math.radians(a1)
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        ex, ey = cx + r * nx, cy + r * ny
        k = 0.22 * s
        c.poly([(ex + tx * k * 1.3, ey + ty * k * 1.3), (ex + nx * k, ey + ny * k),
                (ex - nx * k, ey - ny * k)], fill=white)


GLYPHS = {
    "Back": g_back, "Forward": g_forward, "Help": g_help, "Yes": g_yes, "No": g_no, "Reset": g_reset,
    "Share(Android)": g_share, "Review": g_review, "Brindle": g_brindle, "BrindleApp": g_brindle_app,
    "PrivacyPolicy": g_privacy, "Pause": g_pause, "Sound": g_sound, "Music": g_music,
    "Setting": g_setting, "Language": g_language, "Leaderboard": g_leaderboard,
    "Menu": g_menu, "Quit": g_quit, "Share": g_share, "Rotate": g_rotate,
}


def glyph_layers(name, size, cx, cy, s, outline, fill=CREAM, slash=False):
    """The glyph as cream shapes with a dark outline and a small drop shadow."""
    def draw(c):
        GLYPHS[name](c, cx, cy, s)
    a = mask_of(size, size, draw)
    if slash:
        # A muted toggle: the glyph cut by a bar, the bar itself drawn in red.
        cut = mask_of(size, size, lambda c: c.line([(cx - 0.62 * s, cy - 0.62 * s),
                                                    (cx + 0.62 * s, cy + 0.62 * s)], (255,) * 4, 0.42 * s))
        bar = mask_of(size, size, lambda c: c.line([(cx - 0.62 * s, cy - 0.62 * s),
                                                    (cx + 0.62 * s, cy + 0.62 * s)], (255,) * 4, 0.2 * s))
        a = np.clip(a - cut, 0, 1)
    ring = dilate(a, outline)
    layers = [shadow_of(ring, 1, 2, 1.5, 0.5), layer_of(INK, ring)]
    rgb = np.zeros(a.shape + (3,))
    rgb[:] = fill
    rgb = rgb * (1 - 0.12 * np.linspace(0, 1, size)[:, None, None])  # a little shading downwards
    layers.append(to_image(rgb, a * 255))
    if slash:
        layers.append(layer_of(INK, dilate(bar, outline)))
        layers.append(layer_of((235, 50, 35), bar))
    return layers


# ---------------------------------------------------------------- badges and plates

def disc_plate(size, r, stops, seed, rim=RIM, rim_w=None, dy=0):
    """A round plate: dark outline, coloured rim, a ramp-filled face with a little grain and
    a lit upper edge."""
    cx, cy = size / 2, size / 2 + dy
    rim_w = rim_w or max(3, r * 0.1)
    outer = mask_of(size, size, lambda c: c.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255,) * 4))
    ring = mask_of(size, size, lambda c: c.ellipse([cx - r + 2, cy - r + 2, cx + r - 2, cy + r - 2],
                                                    fill=(255,) * 4))
    face = mask_of(size, size, lambda c: c.ellipse([cx - r + rim_w, cy - r + rim_w, cx + r - rim_w,
                                                     cy + r - rim_w], fill=(255,) * 4))
    n = noise(size, size, seed)
    rgb = vertical(size, size, stops, cy - r, cy + r) * (0.9 + 0.2 * n[..., None])
    hl = rim_light(face, max(2, int(r * 0.08)))
    rgb = rgb + (255 - rgb) * hl[..., None] * 0.35
    rim_rgb = vertical(size, size, [(0, tuple(min(255, v + 40) for v in rim)), (1, tuple(v * 0.7 for v in rim))],
                       cy - r, cy + r)
    return [shadow_of(outer, 0, 3, 3, 0.55), layer_of(INK, outer), to_image(rim_rgb, ring * 255),
            to_image(rgb, face * 255)]


ICON_COLORS = {
    "Yes": [(0.0, (120, 190, 80)), (1.0, (40, 110, 40))],
    "No": [(0.0, (235, 90, 70)), (1.0, (140, 25, 25))],
    "Review": [(0.0, (255, 200, 80)), (1.0, (190, 100, 20))],
    "Reset": [(0.0, (200, 120, 200)), (1.0, (100, 40, 110))],
    "PrivacyPolicy": [(0.0, (110, 150, 200)), (1.0, (40, 60, 110))],
    "Help": [(0.0, (90, 170, 210)), (1.0, (30, 80, 130))],
}


def icon(name):
    """A 96 x 96 round badge carrying the glyph: ember-dark by default, with a colour of
    its own where the meaning is strong (yes, no, rate, reset, privacy, help)."""
    S = 96
    stops = ICON_COLORS.get(name, [(0.0, (110, 56, 34)), (1.0, (48, 24, 16))])
    layers = disc_plate(S, 42, stops, "icon" + name, rim=GOLD, rim_w=5)
    layers += glyph_layers(name, S, S / 2, S / 2, 30, 3)
    return compose(Image.new("RGBA", (S, S), (0, 0, 0, 0)), *layers)


TOGGLES = ("Sound", "Music", "Rotate")


def corner(kind, on, state):
    """A 128 x 128 corner button. On is lit (an ember face): a toggle that is on, or a
    button whose menu is open. Off is the dark soil face; an off toggle also shows its
    glyph struck through. Press sinks the plate, Focus adds a gold halo, Disabled greys."""
    S = 128
    dy = 3 if state == "Press" else 0
    lit = on
    stops = EMBER if lit else SOIL
    rim = GOLD if (lit or state == "Focus") else RIM
    if state == "Press":
        stops = [(p, tuple(v * 0.78 for v in col)) for p, col in stops]
    layers = disc_plate(S, 52, stops, "corner" + kind, rim=rim, rim_w=6, dy=dy)
    if state == "Press":
        layers[0] = shadow_of(mask_of(S, S, lambda c: c.ellipse([12, 12 + dy, 116, 116 + dy],
                                                                 fill=(255,) * 4)), 0, 1, 1.5, 0.5)
    base = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    if state == "Focus":
        ring = mask_of(S, S, lambda c: c.ellipse([8, 8, 120, 120], fill=(255,) * 4))
        base = compose(base, glow(layer_of((0, 0, 0), ring), 5, (255, 220, 120), 1.6))
    if lit:
        face = mask_of(S, S, lambda c: c.ellipse([14, 14 + dy, 114, 114 + dy], fill=(255,) * 4))
        base = compose(base, glow(layer_of((0, 0, 0), face), 6, (255, 130, 30), 1.0))
    slash = (kind in TOGGLES) and not on
    fill = CREAM if (lit or not slash) else (215, 200, 185)
    layers += glyph_layers(kind, S, S / 2, S / 2 + dy, 36, 4, fill=fill, slash=slash)
    out = compose(base, *layers)
    if state == "Disabled":
        out = desaturate(out)
    return out


# ---------------------------------------------------------------- row buttons and panels

def plate(w, h, radius, stops, seed, rim, rim_w, grain=0.14, inset=0, dy=0):
    """A rounded plate for 9-slicing: the outline, the rim and the face are uniform along
    each edge, so the corners (radius + rim) can stay fixed while the middle stretches."""
    pad = 4
    box = [pad, pad + dy, w - pad, h - pad - 2 + dy]
    outer = mask_of(w, h, lambda c: c.rect(box, fill=(255,) * 4, radius=radius))
    b2 = [box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2]
    ring = mask_of(w, h, lambda c: c.rect(b2, fill=(255,) * 4, radius=radius - 2))
    b3 = [box[0] + rim_w, box[1] + rim_w, box[2] - rim_w, box[3] - rim_w]
    face = mask_of(w, h, lambda c: c.rect(b3, fill=(255,) * 4, radius=max(radius - rim_w, 2)))
    n = noise(w, h, seed, 4, 6)
    rgb = vertical(h, w, stops, b3[1], b3[3]) * ((1 - grain / 2) + grain * n[..., None])
    if inset:
        # Pressed: a shadow along the top inner edge instead of a lit rim.
        sh = np.clip(face - np.roll(face, inset, axis=0), 0, 1)
        rgb = rgb * (1 - 0.45 * sh[..., None])
    else:
        hl = rim_light(face, 3)
        rgb = rgb + (255 - rgb) * hl[..., None] * 0.4
        # A soft sheen over the upper half of the face.
        y = np.arange(h, dtype=float)[:, None]
        sheen = np.clip(1 - (y - b3[1]) / max((b3[3] - b3[1]) * 0.5, 1), 0, 1) * 0.12
        rgb = rgb + (255 - rgb) * sheen[..., None]
    rim_rgb = vertical(h, w, [(0, tuple(min(255, v + 30) for v in rim)), (1, tuple(v * 0.65 for v in rim))],
                       box[1], box[3])
    return [shadow_of(outer, 0, 2, 2, 0.5 if not inset else 0.3), layer_of(INK, outer),
            to_image(rim_rgb, ring * 255), to_image(rgb, face * 255)]


def row_button(state):
    """A 256 x 64 row button: an ember plate with a cream text on it (drawn by the UI).
    Highlighted is brighter, Pressed sinks and darkens, Selected wears a gold ring,
    Disabled is grey stone."""
    W, H = 256, 64
    stops = EMBER_ROW
    rim, dy, inset = RIM, 0, 0
    if state == "Highlighted":
        stops = [(p, tuple(min(255, v * 1.1 + 8) for v in col)) for p, col in stops]
        rim = GOLD
    elif state == "Pressed":
        stops = [(p, tuple(v * 0.72 for v in col)) for p, col in stops]
        dy, inset = 2, 4
    elif state == "Selected":
        rim = (255, 236, 160)
    elif state == "Disabled":
        stops = [(0.0, (120, 108, 100)), (1.0, (72, 64, 60))]
        rim = (150, 135, 120)
    layers = plate(W, H, 20, stops, "row", rim, 5 if state == "Selected" else 4, inset=inset, dy=dy)
    base = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if state in ("Highlighted", "Selected"):
        outer = layers[1]
        base = compose(base, glow(outer, 3, (255, 210, 110) if state == "Selected" else (255, 150, 50), 1.3))
    if state == "Selected":
        # The pad cursor's look: a bright gold band around the plate.
        a = np.array(layers[1])[..., 3].astype(float) / 255
        band = np.clip(dilate(a, 2) - a * 0.0, 0, 1)
        layers.insert(1, layer_of((255, 226, 120), band))
    out = compose(base, *layers)
    if state == "Disabled":
        a = np.array(out).astype(float)
        a[..., 3] *= 0.85
        out = to_image(a[..., :3], a[..., 3])
    return out


def corner_marks(c, w, h, inset, color):
    """Small ember diamonds in the four corners, inside the fixed corner cells of a 9-slice."""
    for x in (inset, w - inset):
        for y in (inset, h - inset):
            c.poly([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)], fill=color, outline=INK + (255,), width=2)


def dialog_panel():
    """512 x 384: a dark soil panel in a double ember frame; corners 48 px, so it
    9-slices with a border of 48."""
    W, H = 512, 384
    layers = plate(W, H, 30, [(0.0, (62, 36, 26)), (0.5, (44, 25, 19)), (1.0, (30, 17, 13))], "dialog",
                   RIM, 7, grain=0.18)
    c = Canvas(W, H)
    c.rect([17, 17, W - 17, H - 19], outline=GOLD + (150,), width=2, radius=20)
    corner_marks(c, W, H - 2, 26, GOLD + (255,))
    deco = c.result()
    return compose(Image.new("RGBA", (W, H), (0, 0, 0, 0)), *layers, deco)


def stage_panel(kind):
    """256 x 192 stage panel: open is warm soil under an ember rim, cleared the same under
    a gold rim with a star badge, locked is cold grey stone (the lock is drawn over it)."""
    W, H = 256, 192
    if kind == "Locked":
        stops, rim = [(0.0, (96, 90, 88)), (1.0, (46, 42, 42))], (130, 120, 112)
    elif kind == "Cleared":
        stops, rim = [(0.0, (120, 66, 34)), (1.0, (62, 32, 18))], GOLD
    else:
        stops, rim = [(0.0, (104, 56, 32)), (1.0, (52, 28, 18))], RIM
    layers = plate(W, H, 22, stops, "stage" + kind, rim, 7, grain=0.3)
    out = compose(Image.new("RGBA", (W, H), (0, 0, 0, 0)), *layers)
    c = Canvas(W, H)
    if kind == "Locked":
        # Cracks in cold stone.
        r = rng("stagecracks")
        for _ in range(5):
            x, y = r.uniform(30, W - 30), r.uniform(30, H - 40)
            pts = [(x, y)]
            a = r.uniform(0, 2 * math.pi)
            for _ in range(4):
                a += r.uniform(-0.8, 0.8)
                x, y = x + 12 * math.cos(a), y + 12 * math.sin(a)
                pts.append((x, y))
            c.line(pts, (30, 28, 28, 160), 2)
    else:
        c.rect([16, 16, W - 16, H - 20], outline=(GOLD if kind == "Cleared" else RIM) + (110,), width=2, radius=14)
    if kind == "Cleared":
        star(c, W - 34, 34, 24, GOLD + (255,), points=5, inner=0.45, outline=INK + (255,), width=4)
    deco = c.result()
    if kind == "Cleared":
        out = compose(out, glow(deco, 4, (255, 170, 40), 0.8))
    return compose(out, deco)


def lock():
    """64 x 64: an iron padlock with a gold keyhole."""
    S = 64
    c = Canvas(S, S)
    c.arc([18, 6, 46, 36], 180, 360, INK + (255,), 10)
    c.rect([18, 20, 22, 32], fill=INK + (255,))
    c.rect([42, 20, 46, 32], fill=INK + (255,))
    c.arc([18, 6, 46, 36], 180, 360, (180, 175, 170, 255), 5)
    c.rect([18.5, 20, 21.5, 31], fill=(180, 175, 170, 255))
    c.rect([42.5, 20, 45.5, 31], fill=(180, 175, 170, 255))
    c.rect([9, 27, 55, 60], fill=INK + (255,), radius=7)
    c.rect([12, 30, 52, 57], fill=(205, 150, 60, 255), radius=5)
    c.rect([12, 30, 52, 38], fill=(250, 205, 110, 255), radius=5)
    c.ellipse([28, 37, 36, 45], fill=INK + (255,))
    c.poly([(30, 42), (34, 42), (35.5, 52), (28.5, 52)], fill=INK + (255,))
    layer = c.result()
    a = np.array(layer)[..., 3].astype(float) / 255
    return compose(Image.new("RGBA", (S, S), (0, 0, 0, 0)), shadow_of(a, 1, 2, 1.5, 0.6), layer)


def fade_panel():
    return Image.new("RGBA", (16, 16), (255, 255, 255, 255))


ICONS = ["Back", "Help", "Share(Android)", "Forward", "Review", "Brindle", "BrindleApp", "Yes", "No", "Reset",
         "PrivacyPolicy", "Pause", "Sound", "Music", "Setting", "Language", "Leaderboard"]
CORNER_KINDS = ["Menu", "Help", "Quit", "Sound", "Music", "Share", "Review", "Leaderboard", "Setting", "Rotate"]
ROW_STATES = ["Normal", "Highlighted", "Pressed", "Selected", "Disabled"]
CORNER_STATES = ["", "Press", "Focus", "Disabled"]


def main():
    save(dialog_panel(), MENU + "DialogPanel")
    save(fade_panel(), MENU + "FadePanel")
    for s in ROW_STATES:
        save(row_button(s), MENU + "Button" + s)
    for name in ICONS:
        save(icon(name), BUTTON + name)
    for kind in CORNER_KINDS:
        for on in (True, False):
            for state in CORNER_STATES:
                save(corner(kind, on, state), BUTTON + "Corner/%s%s%s" % (kind, "On" if on else "Off", state))
    for kind in ("", "Locked", "Cleared"):
        save(stage_panel(kind), MENU + "StagePanel" + kind)
    save(lock(), MENU + "Lock")


if __name__ == "__main__":
    main()
