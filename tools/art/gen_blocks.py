#!/usr/bin/python3
"""Block textures: soil and wall per stage theme, and every other block kind.

Kinds are told apart by pattern and symbol, not colour alone: soil is a loose
organic surface without a frame, a wall is a framed brick grid, a bomb a round
bomb inside hazard stripes, items a circle (2) or a diamond (1) badge with a
down arrow and a numeral, a survivor a face, a corpse a tombstone, a dummy a
riveted crate with an X brace.
"""
import math

import numpy as np
from PIL import Image, ImageFilter

from common import Canvas, bevel, fbm, glow, ramp, rng, save, shadowed, to_image, value_noise, vignette

N = 256

# name, soil ramp, soil speck colour, wall base, wall mortar, decoration
THEMES = [
    ("Meadow", [(0, (84, 54, 30)), (0.5, (128, 86, 48)), (1, (164, 118, 70))], (196, 170, 130),
     (150, 150, 156), (70, 66, 64), "sprout"),
    ("Dune", [(0, (176, 132, 72)), (0.5, (214, 176, 108)), (1, (240, 212, 150))], (150, 100, 56),
     (178, 92, 56), (96, 46, 30), "ripple"),
    ("Grove", [(0, (40, 34, 26)), (0.5, (70, 58, 40)), (1, (96, 82, 58))], (120, 160, 70),
     (156, 166, 146), (52, 58, 48), "moss"),
    ("Frost", [(0, (160, 184, 206)), (0.5, (204, 222, 236)), (1, (240, 248, 255))], (120, 150, 190),
     (58, 104, 168), (22, 44, 86), "frost"),
    ("Ember", [(0, (36, 30, 30)), (0.5, (66, 56, 54)), (1, (96, 84, 80))], (255, 120, 30),
     (112, 94, 132), (255, 90, 20), "magma"),
]


def soil(idx):
    name, stops, speck, _, _, deco = THEMES[idx]
    r = rng("soil" + name)
    n = fbm(N, r, 5, 4)
    if deco == "ripple":
        y, x = np.mgrid[0:N, 0:N] / N
        n = 0.6 * n + 0.4 * (0.5 + 0.5 * np.sin((y * 7 + 0.15 * np.sin(x * 2 * math.pi)) * 2 * math.pi))
    rgb = ramp(n, stops)
    if deco == "moss":
        m = fbm(N, rng("moss"), 4, 3)
        mask = np.clip((m - 0.55) * 6, 0, 1)[..., None]
        rgb = rgb * (1 - mask) + np.array([62, 110, 44]) * mask * (0.7 + 0.6 * n[..., None])
    if deco == "magma":
        m = value_noise(N, 8, rng("cracks"))
        crack = np.clip(1 - np.abs(m - 0.5) * 28, 0, 1)[..., None]
        rgb = rgb * (1 - crack) + np.array([255, 110, 20]) * crack
    base = to_image(bevel(vignette(rgb, 0.35), 18, 0.4))
    c = Canvas(N, N)
    # Pebbles / specks: the soil's own loose texture.
    for _ in range(26):
        x, y = r.uniform(16, N - 16, 2)
        s = r.uniform(3, 9)
        col = tuple(int(v * r.uniform(0.8, 1.1)) for v in speck) + (220,)
        c.ellipse([x - s, y - s * 0.7, x + s, y + s * 0.7], fill=col)
        c.ellipse([x - s * 0.5, y - s * 0.55, x, y - s * 0.1], fill=(255, 255, 255, 70))
    if deco == "sprout":
        for _ in range(7):
            x, y = r.uniform(30, N - 30, 2)
            c.line([(x, y), (x - 6, y - 14)], (90, 170, 60, 255), 4)
            c.line([(x, y), (x + 7, y - 12)], (110, 190, 70, 255), 4)
    if deco == "frost":
        for _ in range(6):
            x, y = r.uniform(30, N - 30, 2)
            for a in range(3):
                t = a * math.pi / 3
                dx, dy = 12 * math.cos(t), 12 * math.sin(t)
                c.line([(x - dx, y - dy), (x + dx, y + dy)], (255, 255, 255, 200), 2.5)
    if deco == "magma":
        for _ in range(10):
            x, y = r.uniform(20, N - 20, 2)
            s = r.uniform(2, 4)
            c.ellipse([x - s, y - s, x + s, y + s], fill=(255, 200, 80, 255))
    layer = c.result()
    if deco == "magma":
        base = Image.alpha_composite(base, glow(layer, 5, (255, 110, 20), 1.2))
    return Image.alpha_composite(base, layer)


def wall(idx):
    name, _, _, col, mortar, deco = THEMES[idx]
    r = rng("wall" + name)
    n = fbm(N, r, 4, 8)
    rgb = np.zeros((N, N, 3))
    rgb[:] = mortar
    # Three courses of staggered bricks inside a thick frame: the wall's signature grid.
    frame, gap = 14, 8
    rows = 3
    rh = (N - 2 * frame - (rows - 1) * gap) / rows
    bricks = []
    for row in range(rows):
        y0 = frame + row * (rh + gap)
        cols = 2
        bw = (N - 2 * frame - (cols - 1) * gap) / cols
        off = 0 if row % 2 == 0 else -(bw + gap) / 2
        for k in range(cols + 1):
            x0 = frame + off + k * (bw + gap)
            x1 = x0 + bw
            x0c, x1c = max(x0, frame), min(x1, N - frame)
            if x1c - x0c > 10:
                bricks.append((x0c, y0, x1c, y0 + rh))
    for bi, (x0, y0, x1, y1) in enumerate(bricks):
        xi0, yi0, xi1, yi1 = int(x0), int(y0), int(x1), int(y1)
        tone = 0.88 + 0.2 * r.random()
        sub = np.array(col, float) * tone * (0.8 + 0.4 * n[yi0:yi1, xi0:xi1, None])
        rgb[yi0:yi1, xi0:xi1] = bevel(sub, 7, 0.45)
    if deco == "magma":
        glowmask = np.clip(1 - np.abs(value_noise(N, 6, rng("mortar")) - 0.5) * 3, 0, 1)
        mortar_mask = np.all(np.abs(rgb - np.array(mortar)) < 1, axis=-1)
        rgb[mortar_mask] = (np.array([255, 150, 40]) * (0.7 + 0.3 * glowmask[mortar_mask, None]))
    if deco == "moss":
        m = fbm(N, rng("wallmoss"), 4, 4)
        mask = np.clip((m - 0.6) * 4, 0, 0.6)[..., None]
        rgb = rgb * (1 - mask) + np.array([70, 120, 50]) * mask
    if deco in ("frost", "magma"):
        # Glassy sheen across ice and obsidian.
        y, x = np.mgrid[0:N, 0:N]
        shine = np.clip(1 - np.abs((x + y) - N * 0.7) / 18, 0, 1) * (0.5 if deco == "frost" else 0.3)
        rgb = rgb + (255 - rgb) * shine[..., None]
    if deco == "ripple":
        y, x = np.mgrid[0:N, 0:N] / N
        rgb *= (0.94 + 0.06 * np.sin(y * 60))[..., None]
    # Dark outer frame with a light inner rim.
    rgb[:frame // 2], rgb[-frame // 2:], rgb[:, :frame // 2], rgb[:, -frame // 2:] = [
        np.array(mortar) * 0.5] * 4
    return to_image(bevel(rgb, 10, 0.3))


def bomb():
    r = rng("bomb")
    # Hazard stripes around a warm centre: the bomb's tile reads even without colour.
    y, x = np.mgrid[0:N, 0:N]
    stripes = ((x + y) // 24) % 2
    rgb = np.where(stripes[..., None] == 1, np.array([250, 196, 40]), np.array([34, 30, 30])).astype(float)
    inner = (x > 22) & (x < N - 22) & (y > 22) & (y < N - 22)
    centre = ramp(fbm(N, r, 3, 4), [(0, (220, 120, 40)), (1, (250, 170, 70))])
    rgb[inner] = centre[inner]
    base = to_image(bevel(rgb, 12, 0.4))
    c = Canvas(N, N)
    cx, cy, rad = 124, 142, 70
    c.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=(26, 26, 40, 255))
    c.rect([cx - 20, cy - rad - 20, cx + 20, cy - rad + 8], fill=(70, 70, 86, 255), radius=4)
    c.ellipse([cx - 44, cy - 46, cx - 8, cy - 18], fill=(130, 140, 170, 150))
    c.ellipse([cx - 36, cy - 40, cx - 22, cy - 28], fill=(255, 255, 255, 220))
    c.line([(cx, cy - rad - 18), (cx + 16, cy - rad - 40), (cx + 40, cy - rad - 44)], (120, 90, 60, 255), 7)
    # Spark at the fuse tip: an eight-point star.
    sx, sy = cx + 44, cy - rad - 46
    pts = []
    for k in range(16):
        a = k * math.pi / 8
        rr = 22 if k % 2 == 0 else 8
        pts.append((sx + rr * math.cos(a), sy + rr * math.sin(a)))
    c.poly(pts, fill=(255, 240, 140, 255))
    c.ellipse([sx - 6, sy - 6, sx + 6, sy + 6], fill=(255, 255, 255, 255))
    layer = c.result()
    base = Image.alpha_composite(base, glow(layer.crop((0, 0, N, N)), 6, (255, 230, 120), 0.5))
    return shadowed(base, layer)


def bomb_shine():
    s = 128
    y, x = np.mgrid[0:s, 0:s]
    d = np.hypot(x - s / 2 + 0.5, y - s / 2 + 0.5) / (s / 2)
    a = np.clip(1 - d, 0, 1) ** 2.2 * 255
    rgb = np.zeros((s, s, 3))
    rgb[:] = (255, 190, 90)
    return to_image(rgb, a)


SKIN = (250, 206, 160, 255)
HAIR = (90, 50, 30, 255)
OUTLINE = (50, 30, 20, 255)


def face(c, cx, cy, rad, eyes="worried", mouth="o"):
    c.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=SKIN, outline=OUTLINE, width=5)
    c.d.chord(c.s([cx - rad, cy - rad, cx + rad, cy + rad]), 180, 360, fill=HAIR)
    c.ellipse([cx - rad * 0.95, cy - rad * 0.45, cx + rad * 0.95, cy + rad * 0.98], fill=SKIN)
    ex = rad * 0.38
    if eyes == "x":
        for sx in (-1, 1):
            x0 = cx + sx * ex
            c.line([(x0 - 9, cy - 9), (x0 + 9, cy + 9)], OUTLINE, 5)
            c.line([(x0 - 9, cy + 9), (x0 + 9, cy - 9)], OUTLINE, 5)
    else:
        big = 12 if eyes == "shock" else 9
        for sx in (-1, 1):
            x0 = cx + sx * ex
            c.ellipse([x0 - big, cy - big - 2, x0 + big, cy + big - 2], fill=(255, 255, 255, 255),
                      outline=OUTLINE, width=3)
            c.ellipse([x0 - 5, cy - 6, x0 + 5, cy + 4], fill=OUTLINE)
            # Worried brows slant up towards the middle.
            c.line([(x0 - sx * 14, cy - 24), (x0 + sx * 10, cy - 32)], OUTLINE, 5)
    if mouth == "o":
        c.ellipse([cx - 10, cy + rad * 0.42, cx + 10, cy + rad * 0.42 + 22], fill=(150, 40, 40, 255),
                  outline=OUTLINE, width=3)
    elif mouth == "wide":
        c.ellipse([cx - 18, cy + rad * 0.36, cx + 18, cy + rad * 0.36 + 30], fill=(150, 40, 40, 255),
                  outline=OUTLINE, width=3)
    else:
        c.arc([cx - 16, cy + rad * 0.45, cx + 16, cy + rad * 0.45 + 20], 200, 340, OUTLINE, 4)


def hand(c, x, y):
    c.ellipse([x - 15, y - 15, x + 15, y + 15], fill=SKIN, outline=OUTLINE, width=4)


def survivor_frame(k):
    r = rng("surv%d" % k)
    y, x = np.mgrid[0:N, 0:N]
    rgb = ramp(y / N * 0.7 + 0.3 * fbm(N, rng("survbg"), 3, 4),
               [(0, (120, 200, 240)), (1, (60, 140, 200))])
    # A white "SOS" ring marks the survivor tile as well as the face does.
    base = to_image(bevel(rgb, 14, 0.35))
    c = Canvas(N, N)
    c.ellipse([16, 16, N - 16, N - 16], outline=(255, 255, 255, 140), width=8)
    cx, cy = 128, 138
    body = [(cx - 50, N - 18), (cx - 38, cy + 52), (cx + 38, cy + 52), (cx + 50, N - 18)]
    c.poly(body, fill=(230, 80, 60, 255), outline=OUTLINE, width=4)
    arms = {
        0: [((cx - 38, cy + 60), (cx - 82, cy - 20)), ((cx + 38, cy + 60), (cx + 62, cy + 100))],
        1: [((cx - 38, cy + 60), (cx - 84, cy - 46)), ((cx + 38, cy + 60), (cx + 84, cy - 46))],
        2: [((cx - 38, cy + 60), (cx - 62, cy + 100)), ((cx + 38, cy + 60), (cx + 82, cy - 20))],
        3: [((cx - 38, cy + 60), (cx - 70, cy + 10)), ((cx + 38, cy + 60), (cx + 70, cy + 10))],
    }[k]
    for a, b in arms:
        c.line([a, b], (230, 80, 60, 255), 18)
    for a, b in arms:
        hand(c, *b)
    face(c, cx, cy - 8 + (4 if k == 1 else 0), 56, "shock" if k == 3 else "worried",
         "wide" if k in (1, 3) else "o")
    if k == 3:
        c.text((cx + 84, cy - 82), "!", 54, (255, 255, 255, 255), stroke=5, stroke_fill=OUTLINE)
    return shadowed(base, c.result(), (3, 5), 5, 0.45)


def survivor_sheet():
    sheet = Image.new("RGBA", (N * 4, N))
    for k in range(4):
        sheet.paste(survivor_frame(k), (k * N, 0))
    return sheet


def escaper_frame(k):
    c = Canvas(N, N)
    cx, cy = 128, 96
    legs = [((cx, 170), (cx - 46, 236)), ((cx, 170), (cx + 40, 226))] if k == 0 else \
        [((cx, 170), (cx - 18, 238)), ((cx, 170), (cx + 14, 236))]
    arms = [((cx, 130), (cx + 46, 104)), ((cx, 130), (cx - 44, 166))] if k == 0 else \
        [((cx, 130), (cx + 30, 158)), ((cx, 130), (cx - 28, 110))]
    for a, b in legs:
        c.line([a, b], (40, 60, 120, 255), 20)
    c.poly([(cx - 30, 178), (cx - 26, 118), (cx + 26, 118), (cx + 30, 178)], fill=(230, 80, 60, 255),
           outline=OUTLINE, width=4)
    for a, b in arms:
        c.line([a, b], (230, 80, 60, 255), 15)
        hand(c, *b)
    # Cheerful now: rescued.
    c.ellipse([cx - 44, cy - 50, cx + 44, cy + 38], fill=SKIN, outline=OUTLINE, width=4)
    c.d.chord(c.s([cx - 44, cy - 50, cx + 44, cy + 38]), 180, 360, fill=HAIR)
    c.ellipse([cx - 41, cy - 20, cx + 41, cy + 35], fill=SKIN)
    for sx in (-1, 1):
        c.arc([cx + sx * 16 - 8, cy - 8, cx + sx * 16 + 8, cy + 6], 200, 340, OUTLINE, 4)
    c.arc([cx - 16, cy + 4, cx + 16, cy + 26], 20, 160, OUTLINE, 5)
    layer = c.result()
    out = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    out = Image.alpha_composite(out, glow(layer, 6, (255, 255, 255), 0.9))
    return Image.alpha_composite(out, layer)


def escaper_sheet():
    sheet = Image.new("RGBA", (N * 2, N))
    for k in range(2):
        sheet.paste(escaper_frame(k), (k * N, 0))
    return sheet


def item(num):
    """ItemDown2: green circle badge; ItemDown1: violet diamond badge."""
    r = rng("item%d" % num)
    y, x = np.mgrid[0:N, 0:N]
    if num == 2:
        rgb = ramp(y / N + 0.2 * fbm(N, r, 3, 4), [(0, (60, 200, 150)), (1, (20, 120, 90))])
    else:
        rgb = ramp(y / N + 0.2 * fbm(N, r, 3, 4), [(0, (190, 120, 240)), (1, (100, 50, 160))])
    base = to_image(bevel(rgb, 14, 0.4))
    c = Canvas(N, N)
    # Small dots at the corners: items glitter.
    for px, py in ((34, 34), (N - 34, 34), (34, N - 34), (N - 34, N - 34)):
        c.ellipse([px - 7, py - 7, px + 7, py + 7], fill=(255, 255, 255, 200))
    if num == 2:
        c.ellipse([38, 38, N - 38, N - 38], fill=(250, 250, 240, 255), outline=(20, 80, 60, 255), width=8)
        ink = (20, 90, 70, 255)
    else:
        c.poly([(128, 22), (N - 22, 128), (128, N - 22), (22, 128)], fill=(250, 250, 240, 255),
               outline=(70, 30, 110, 255), width=8)
        ink = (80, 30, 120, 255)
    # Down arrow (the power drops) beside the numeral it drops to.
    ax = 92
    c.poly([(ax - 16, 84), (ax + 16, 84), (ax + 16, 132), (ax + 34, 132), (ax, 176), (ax - 34, 132),
            (ax - 16, 132)], fill=ink)
    c.text((156, 130), str(num), 104, ink)
    return shadowed(base, c.result(), (2, 4), 4, 0.4)


def corpse():
    r = rng("corpse")
    rgb = ramp(fbm(N, r, 4, 4), [(0, (40, 38, 52)), (1, (80, 76, 96))])
    base = to_image(bevel(vignette(rgb, 0.4), 14, 0.35))
    c = Canvas(N, N)
    # The stone: a rounded top over a straight base, drawn dark and then light inset.
    for grow, col in ((6, (60, 60, 70, 255)), (0, (150, 150, 160, 255))):
        x0, x1, top, bottom = 56 - grow, N - 56 + grow, 40 - grow, N - 22 + grow
        c.ellipse([x0, top, x1, top + (x1 - x0)], fill=col)
        c.rect([x0, top + (x1 - x0) / 2, x1, bottom], fill=col)
    c.rect([118, 70, 138, 178], fill=(70, 70, 82, 255), radius=4)
    c.rect([92, 100, 164, 118], fill=(70, 70, 82, 255), radius=4)
    for _ in range(5):
        x, y = r.uniform(70, N - 70), r.uniform(150, N - 40)
        c.ellipse([x - 5, y - 3, x + 5, y + 3], fill=(110, 140, 90, 200))
    return shadowed(base, c.result(), (3, 5), 5, 0.5)


def dummy():
    r = rng("dummy")
    n = fbm(N, r, 4, 8)
    rgb = ramp(n, [(0, (100, 108, 118)), (1, (150, 158, 170))])
    y, x = np.mgrid[0:N, 0:N]
    rgb *= (0.92 + 0.08 * np.sin(x / 3.0))[..., None]  # brushed metal
    base = to_image(bevel(rgb, 20, 0.5))
    c = Canvas(N, N)
    c.rect([20, 20, N - 20, N - 20], outline=(50, 54, 62, 255), width=10, radius=6)
    c.line([(34, 34), (N - 34, N - 34)], (60, 64, 74, 255), 22)
    c.line([(34, N - 34), (N - 34, 34)], (60, 64, 74, 255), 22)
    c.line([(34, 34), (N - 34, N - 34)], (176, 182, 192, 255), 8)
    c.line([(34, N - 34), (N - 34, 34)], (176, 182, 192, 255), 8)
    for px, py in ((36, 36), (N - 36, 36), (36, N - 36), (N - 36, N - 36), (128, 36), (128, N - 36),
                   (36, 128), (N - 36, 128)):
        c.ellipse([px - 8, py - 8, px + 8, py + 8], fill=(200, 204, 212, 255), outline=(40, 40, 48, 255),
                  width=2)
    return shadowed(base, c.result(), (2, 3), 3, 0.4)


def floor():
    """The floor spans the ten columns: one wide picture of ten flagstones, so it needs
    no texture repeat."""
    W, H = 1024, 128
    r = rng("floor")
    n = np.tile(fbm(256, r, 5, 4), (1, 4))[:H, :W]
    rgb = ramp(n, [(0, (52, 44, 44)), (1, (100, 88, 84))])
    y, x = np.mgrid[0:H, 0:W]
    slab = W / 10
    u = x % slab
    seam = (np.minimum(u, slab - 1 - u) < 3) | (y < 4) | (y > H - 5)
    rgb[seam] *= 0.45
    # Warm rim light on the top edge, where the board stands.
    rgb[4:12] = rgb[4:12] * 0.6 + np.array([255, 150, 70]) * 0.4
    return to_image(rgb)


def background():
    # The backdrop quad is 26 x 15: a picture of the same shape keeps texels square.
    W, H = 1024, 576
    r = rng("bg")
    y, x = np.mgrid[0:H, 0:W] / H
    sky = ramp(y + 0.08 * value_noise(W, 6, r, tile=False)[:H],
               [(0, (14, 12, 40)), (0.45, (48, 26, 70)), (0.75, (140, 52, 50)), (1, (230, 120, 50))])
    img = to_image(sky)
    c = Canvas(W, H)
    for _ in range(140):
        sx, sy = r.uniform(0, W), r.uniform(0, H * 0.5)
        s = r.uniform(0.8, 2.4)
        c.ellipse([sx - s, sy - s, sx + s, sy + s], fill=(255, 255, 230, int(r.uniform(90, 230))))
    img = Image.alpha_composite(img, c.result())
    # Two ridges of far hills silhouetted against the ember glow.
    for layer, (col, base_y, amp) in enumerate([((60, 30, 50), 0.70, 0.08), ((30, 16, 30), 0.82, 0.06)]):
        c = Canvas(W, H)
        hn = value_noise(W, 5 + layer * 3, rng("hill%d" % layer), tile=False)[0]
        # The ridge runs to the right edge itself, or a wedge of sky shows there.
        pts = [(0, H)] + [(i, H * (base_y - amp * hn[min(i, W - 1)])) for i in range(0, W + 8, 8)] + [(W, H)]
        c.poly(pts, fill=col + (255,))
        img = Image.alpha_composite(img, c.result())
    c = Canvas(W, H)
    for _ in range(70):
        ex, ey = r.uniform(0, W), r.uniform(H * 0.35, H)
        s = r.uniform(1.5, 4)
        c.ellipse([ex - s, ey - s, ex + s, ey + s], fill=(255, int(r.uniform(120, 200)), 60, 220))
    sparks = c.result()
    img = Image.alpha_composite(img, glow(sparks, 4, (255, 140, 40), 1.0))
    return Image.alpha_composite(img, sparks).convert("RGB")


def main():
    for i in range(5):
        save(soil(i), "Texture/Block/Soil_%02d" % (i + 1))
        save(wall(i), "Texture/Block/Wall_%02d" % (i + 1))
    save(bomb(), "Texture/Block/Bomb")
    save(bomb_shine(), "Texture/Block/BombShine")
    save(survivor_sheet(), "Texture/Block/Survivor")
    save(escaper_sheet(), "Texture/Block/Escaper")
    save(item(2), "Texture/Block/ItemDown2")
    save(item(1), "Texture/Block/ItemDown1")
    save(corpse(), "Texture/Block/Corpse")
    save(dummy(), "Texture/Block/Dummy")
    save(floor(), "Texture/Block/Floor")
    save(background(), "Texture/Block/BG")


if __name__ == "__main__":
    main()
