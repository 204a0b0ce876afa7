#!/usr/bin/python3
"""Announcement pictures shown by the signboards (all under Texture/Signboard/): the
fire-power sign (one per power, language-neutral), the two halves of the checkmate
banner and the title logo in Japanese (no suffix) and English ("(Eng)"), and the
language-neutral game-start sign."""
import math

import numpy as np
from PIL import Image, ImageFilter, ImageFont

from common import FONT_BOLD, SS, Canvas, glow, ramp, rng, save, to_image, value_noise

SIGN = "Texture/Signboard/"

CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FLAME_OUT = (255, 120, 30, 255)
FLAME_IN = (255, 220, 90, 255)


def flame(c, cx, cy, s, lit=True):
    pts = [(0, -1.0), (0.42, -0.25), (0.45, 0.25), (0.25, 0.58), (-0.25, 0.58), (-0.45, 0.25),
           (-0.36, -0.12), (-0.16, 0.05)]
    core = [(0, -0.3), (0.22, 0.18), (0.16, 0.5), (-0.16, 0.5), (-0.22, 0.22)]
    if lit:
        c.poly([(cx + x * s, cy + y * s) for x, y in pts], fill=FLAME_OUT)
        c.poly([(cx + x * s, cy + y * s) for x, y in core], fill=FLAME_IN)
    else:
        c.poly([(cx + x * s, cy + y * s) for x, y in pts], fill=(90, 60, 50, 160), outline=(150, 110, 90, 200),
               width=3)


def fire_power(n):
    W, H = 512, 128
    c = Canvas(W, H)
    c.rect([6, 10, W - 6, H - 10], fill=(30, 14, 12, 215), outline=(255, 170, 80, 255), width=5, radius=40)
    for i in range(3):
        flame(c, 70 + i * 86, 70, 52, lit=i < n)
    c.text((410, 64), "\u00d7%d" % n, 88, (255, 255, 255, 255), stroke=5, stroke_fill=(140, 40, 10, 255))
    layer = c.result()
    out = Image.alpha_composite(glow(layer, 8, (255, 120, 30), 0.7), layer)
    return out


def text(c, xy, s, size, font, fill, stroke, stroke_fill):
    f = ImageFont.truetype(font, int(size * SS))
    c.d.text((xy[0] * SS, xy[1] * SS), s, font=f, fill=fill, anchor="mm", stroke_width=int(stroke * SS),
             stroke_fill=stroke_fill)


def banner_right(lines, font, size):
    """The right half: a slanted red ribbon carrying the word, anchored at its right edge."""
    S = 512
    c = Canvas(S, S)
    c.poly([(60, 130), (S, 90), (S, 420), (20, 390)], fill=(170, 20, 30, 235))
    c.poly([(60, 130), (S, 90), (S, 112), (58, 152)], fill=(255, 200, 80, 255))
    c.poly([(20, 390), (S, 420), (S, 398), (22, 368)], fill=(255, 200, 80, 255))
    for i, ln in enumerate(lines):
        y = 255 + (i - (len(lines) - 1) / 2) * size * 1.05
        text(c, (270, y), ln, size, font, (255, 255, 255, 255), 8, (60, 0, 10, 255))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 12, (255, 60, 40), 0.8), layer)


def banner_left(caption, font, size):
    """The left half: a warning triangle over the caption, anchored at its left edge."""
    S = 512
    c = Canvas(S, S)
    cx, cy, r = 220, 220, 170
    pts = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (-math.pi / 2, math.pi / 6, 5 * math.pi / 6)]
    c.poly(pts, fill=(255, 200, 40, 255), outline=(60, 20, 10, 255), width=14)
    c.rect([cx - 18, cy - 80, cx + 18, cy + 30], fill=(40, 10, 10, 255), radius=10)
    c.ellipse([cx - 20, cy + 52, cx + 20, cy + 92], fill=(40, 10, 10, 255))
    text(c, (240, 430), caption, size, font, (255, 255, 255, 255), 7, (120, 10, 20, 255))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 12, (255, 60, 40), 0.8), layer)

# ---- lettering in flame colours (title logo, game-start sign) ----

SERIF_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
FIRE_RAMP = [(0.0, (255, 250, 200)), (0.35, (255, 205, 70)), (0.7, (250, 110, 20)),
             (1.0, (190, 30, 10))]
FLAME_RAMP = [(0.0, (150, 20, 5)), (0.45, (235, 80, 10)), (0.8, (255, 170, 40)),
              (1.0, (255, 235, 150))]
OUTLINE = (45, 8, 4)


def fit_font(s, font, max_w, max_h, spacing=0):
    """The largest font (supersampled) whose rendering of s fits max_w x max_h pixels."""
    size = int(max_h * SS)
    while size > 8:
        f = ImageFont.truetype(font, size)
        l, t, r, b = f.getbbox(s)
        w = r - l + spacing * SS * (len(s) - 1)
        if w <= max_w * SS and b - t <= max_h * SS:
            return f
        size = int(size * 0.96)
    return ImageFont.truetype(font, size)


def text_alpha(W, H, s, f, center, stroke=0, spacing=0, shear=0.0):
    """Alpha in [0, 1] of s drawn with font f centred at center (1x pixels); optional
    letter spacing and a forward slant."""
    img = Image.new("L", (W * SS, H * SS), 0)
    from PIL import ImageDraw
    d = ImageDraw.Draw(img)
    if spacing:
        widths = [f.getlength(ch) for ch in s]
        total = sum(widths) + spacing * SS * (len(s) - 1)
        x = center[0] * SS - total / 2
        for ch, w in zip(s, widths):
            d.text((x, center[1] * SS), ch, font=f, fill=255, anchor="lm", stroke_width=int(stroke * SS),
                   stroke_fill=255)
            x += w + spacing * SS
    else:
        d.text((center[0] * SS, center[1] * SS), s, font=f, fill=255, anchor="mm",
               stroke_width=int(stroke * SS), stroke_fill=255)
    if shear:
        cy = center[1] * SS
        img = img.transform(img.size, Image.AFFINE, (1, shear, -shear * cy, 0, 1, 0), Image.BICUBIC)
    return np.array(img.resize((W, H), Image.LANCZOS)).astype(float) / 255


def dilate(a, r):
    """Grows an alpha mask by about r pixels (a soft max filter)."""
    img = Image.fromarray((np.clip(a, 0, 1) * 255).astype(np.uint8), "L")
    img = img.filter(ImageFilter.MaxFilter(2 * int(r) + 1))
    return np.array(img).astype(float) / 255


def layer_of(color, alpha):
    rgb = np.zeros(alpha.shape + (3,))
    rgb[:] = color
    return to_image(rgb, alpha * 255)


def flame_tongues(a, seed, height=0.93, strength=1.0):
    """Flames licking up from the mask a: each row carries the row below it upwards with
    a noisy decay, so tongues of uneven height rise from every top edge."""
    H, W = a.shape
    r = rng(seed)
    side = max(W, H)
    # Columns get their own reach (narrow noise, stretched tall), sharpened into tongues.
    rows = (np.arange(H) * 0.2).astype(int)
    wob = value_noise(side, 40, r)[rows][:, :W]
    tall = value_noise(side, 14, r)[(np.arange(H) * 0.35).astype(int)][:, :W]
    decay = np.minimum(height + 0.07 * wob ** 2, 0.99)
    f = a.copy()
    for y in range(H - 2, -1, -1):
        f[y] = np.maximum(a[y], f[y + 1] * decay[y])
    heat = f * (0.45 + 0.75 * tall) * strength
    alpha = np.clip((heat - 0.28) / 0.3, 0, 1)
    rgb = ramp(np.clip(heat, 0, 1), FLAME_RAMP)
    return to_image(rgb, alpha * 235)


def fire_fill(a, seed, top, bottom, stops=FIRE_RAMP):
    """Lettering colour: a hot vertical ramp from top to bottom (pixel rows) with a little
    noise, and a bright rim on the upper edges."""
    H, W = a.shape
    side = max(W, H)
    n = value_noise(side, 32, rng(seed))[:H, :W]
    y = np.arange(H, dtype=float)[:, None]
    t = (y - top) / max(bottom - top, 1) + (n - 0.5) * 0.18
    rgb = ramp(np.clip(t, 0, 1) * np.ones((1, W)), stops)
    # The rim: where the mask shifted down leaves the mask, the edge faces up.
    shifted = np.zeros_like(a)
    shifted[3:] = a[:-3]
    rim = np.clip(a - shifted, 0, 1)
    rgb = rgb + (255 - rgb) * rim[..., None] * 0.7
    return to_image(rgb, a * 255)


def embers(W, H, seed, count, region, trail=(-5, -9)):
    """Small glowing embers drifting down: a bright dot with a fading streak behind it."""
    r = rng(seed)
    c = Canvas(W, H)
    x0, y0, x1, y1 = region
    for _ in range(count):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = r.uniform(1.2, 3.4)
        hot = r.random()
        col = (255, int(150 + 100 * hot), int(40 + 120 * hot * hot))
        k = r.uniform(1.0, 2.5)
        for i in range(6, 0, -1):
            u = i / 6
            c.ellipse([x + trail[0] * k * u - s * (1 - u * 0.6), y + trail[1] * k * u - s * (1 - u * 0.6),
                       x + trail[0] * k * u + s * (1 - u * 0.6), y + trail[1] * k * u + s * (1 - u * 0.6)],
                      fill=col + (int(150 * (1 - u)),))
        c.ellipse([x - s, y - s, x + s, y + s], fill=col + (255,))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 3, (255, 120, 30), 1.4), layer)


def fiery_word(W, H, s, font, center, max_w, max_h, seed, spacing=0, shear=-0.14,
               outline=9, flames=True, stops=FIRE_RAMP, halo=(255, 90, 20)):
    """One word in flame colours: outer glow, rising flames, a dark outline, the hot fill."""
    f = fit_font(s, font, max_w, max_h, spacing)
    a = text_alpha(W, H, s, f, center, 0, spacing, shear)
    rows = np.nonzero(a.max(axis=1) > 0.5)[0]
    top, bottom = (rows[0], rows[-1]) if len(rows) else (0, H)
    ring = dilate(a, outline)
    ring = np.array(Image.fromarray((ring * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(1))
                    ).astype(float) / 255
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    out = Image.alpha_composite(out, glow(layer_of((0, 0, 0), ring), 18, halo, 0.9))
    if flames:
        out = Image.alpha_composite(out, flame_tongues(ring, seed))
    shadow = np.zeros_like(ring)
    shadow[6:, 4:] = ring[:-6, :-4]
    out = Image.alpha_composite(out, layer_of((20, 2, 0), shadow * 0.6))
    out = Image.alpha_composite(out, layer_of(OUTLINE, ring))
    out = Image.alpha_composite(out, fire_fill(a, seed + "fill", top, bottom, stops))
    return out, (top, bottom), a


def ornament(c, cx, y, half, color=(255, 190, 80, 255)):
    """A thin rule with an ember diamond in the middle and at both ends."""
    for sx in (-1, 1):
        c.poly([(cx + sx * 30, y - 2), (cx + sx * half, y), (cx + sx * 30, y + 2)], fill=color)
        e = cx + sx * half
        c.poly([(e, y - 6), (e + 6, y), (e, y + 6), (e - 6, y)], fill=color)
    c.poly([(cx, y - 14), (cx + 14, y), (cx, y + 14), (cx - 14, y)], fill=(255, 230, 140, 255),
           outline=OUTLINE, width=3)


def title_logo(word, sub):
    """The title: the word in flame lettering over rising flames with falling embers;
    with sub, a spaced subtitle between ornament rules below it."""
    W, H = 1024, 384
    font = SERIF_CJK_BOLD if sub is None else CJK_BOLD
    main_h = 190 if sub is None else 160
    cy = 200 if sub is None else 165
    word_img, (top, bottom), _ = fiery_word(W, H, word, font, (W / 2, cy), 900, main_h, "title" + word)
    out = Image.alpha_composite(embers(W, H, "embers" + word, 26, (40, 10, W - 40, top + 40)), word_img)
    c = Canvas(W, H)
    if sub is None:
        ornament(c, W / 2, min(bottom + 40, H - 24), 300)
        deco = c.result()
        out = Image.alpha_composite(out, Image.alpha_composite(glow(deco, 5, (255, 110, 30), 1.0), deco))
    else:
        sy = min(bottom + 62, H - 44)
        sub_img, _, _ = fiery_word(W, H, sub, SERIF_CJK_BOLD, (W / 2, sy), 420, 56, "sub" + sub,
                                       spacing=12, shear=0, outline=5, flames=False)
        ornament(c, W / 2 - 0, sy, 470)
        # Clear the rule's middle where the subtitle sits.
        c.rect([W / 2 - 250, sy - 20, W / 2 + 250, sy + 20], fill=(0, 0, 0, 0))
        deco = c.result()
        out = Image.alpha_composite(out, Image.alpha_composite(glow(deco, 5, (255, 110, 30), 1.0), deco))
        out = Image.alpha_composite(out, sub_img)
    return out


def game_start():
    """"START!" bursting out of a dark slanted ribbon with flames: no words to translate."""
    W, H = 1024, 256
    c = Canvas(W, H)
    c.poly([(90, 60), (W - 40, 40), (W - 90, 210), (40, 226)], fill=(30, 10, 8, 225),
           outline=(255, 160, 60, 255), width=6)
    for sx in (1, -1):
        x = W / 2 + sx * 470
        c.poly([(x, 133 - 16), (x + sx * 18, 133), (x, 133 + 16), (x - sx * 18, 133)],
               fill=(255, 210, 90, 255))
    ribbon = c.result()
    word, _, _ = fiery_word(W, H, "START!", FONT_BOLD, (W / 2, 136), 800, 170, "start",
                                     spacing=6, shear=-0.2, outline=8)
    out = Image.alpha_composite(glow(ribbon, 10, (255, 100, 30), 0.8), ribbon)
    out = Image.alpha_composite(out, embers(W, H, "startembers", 16, (60, 20, W - 60, 120)))
    return Image.alpha_composite(out, word)


GOLD_RAMP = [(0.0, (255, 255, 235)), (0.35, (255, 228, 120)), (0.7, (235, 165, 35)),
             (1.0, (150, 80, 10))]
ASH_RAMP = [(0.0, (225, 215, 205)), (0.4, (150, 135, 125)), (0.75, (95, 70, 62)),
            (1.0, (60, 30, 24))]


def star(c, cx, cy, r, fill, points=4, inner=0.35, outline=None, width=0):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, fill=fill, outline=outline, width=width)


def sparkles(W, H, seed, count, region):
    r = rng(seed)
    c = Canvas(W, H)
    x0, y0, x1, y1 = region
    for _ in range(count):
        star(c, r.uniform(x0, x1), r.uniform(y0, y1), r.uniform(8, 20), (255, 245, 200, 255))
    layer = c.result()
    return Image.alpha_composite(glow(layer, 5, (255, 200, 80), 1.2), layer)


def cracks(W, H, a, seed, count=40):
    """Glowing veins through burnt-out lettering: short random walks kept inside a."""
    r = rng(seed)
    c = Canvas(W, H)
    ys, xs = np.nonzero(a > 0.9)
    for _ in range(count):
        i = r.integers(len(xs))
        x, y = float(xs[i]), float(ys[i])
        ang = r.uniform(0, 2 * math.pi)
        pts = [(x, y)]
        for _ in range(int(r.integers(3, 7))):
            ang += r.uniform(-0.9, 0.9)
            step = r.uniform(8, 18)
            x, y = x + step * math.cos(ang), y + step * math.sin(ang)
            pts.append((x, y))
        c.line(pts, (255, 150, 50, 255), r.uniform(2.5, 4.0))
    layer = np.array(c.result()).astype(float)
    layer[..., 3] *= a
    layer = to_image(layer[..., :3], layer[..., 3])
    return Image.alpha_composite(glow(layer, 4, (255, 80, 10), 1.5), layer)


def game_over():
    """"GAME OVER": the flame lettering burnt out to ash, with embers still glowing in
    its cracks."""
    W, H = 1024, 256
    word, _, a = fiery_word(W, H, "GAME OVER", SERIF_CJK_BOLD, (W / 2, 140), 920, 150, "gameover",
                            shear=0, flames=False, stops=ASH_RAMP, halo=(170, 30, 10))
    out = Image.alpha_composite(embers(W, H, "overembers", 14, (40, 10, W - 40, 90), trail=(0, -10)), word)
    return Image.alpha_composite(out, cracks(W, H, a, "overcracks"))


def new_record():
    """"NEW RECORD!" in gold flame lettering on a red ribbon, with sparkles."""
    W, H = 1024, 256
    c = Canvas(W, H)
    c.poly([(70, 78), (W - 70, 78), (W - 30, 200), (30, 200)], fill=(150, 15, 20, 235),
           outline=(255, 210, 90, 255), width=6)
    ribbon = c.result()
    out = Image.alpha_composite(glow(ribbon, 10, (255, 120, 40), 0.8), ribbon)
    word, _, _ = fiery_word(W, H, "NEW RECORD!", FONT_BOLD, (W / 2, 136), 900, 140, "newrecord",
                            shear=-0.15, outline=8, stops=GOLD_RAMP, halo=(255, 170, 40))
    out = Image.alpha_composite(out, word)
    return Image.alpha_composite(out, sparkles(W, H, "recordstars", 9, (40, 10, W - 40, 70)))


def rays(W, H, cx, cy, n, r0, r1, fade, color, seed):
    """A burst of rays widening outwards behind a dialog picture."""
    r = rng(seed)
    c = Canvas(W, H)
    for i in range(n):
        a = 2 * math.pi * (i + r.uniform(-0.2, 0.2)) / n
        w = r.uniform(0.035, 0.07)
        ln = r.uniform(0.75, 1.0) * r1
        c.poly([(cx + r0 * math.cos(a), cy + r0 * math.sin(a) * 0.6),
                (cx + ln * math.cos(a - w), cy + ln * math.sin(a - w) * 0.6),
                (cx + ln * math.cos(a + w), cy + ln * math.sin(a + w) * 0.6)], fill=color)
    layer = np.array(c.result(blur=1.5)).astype(float)
    # Fade the rays out towards their tips.
    y, x = np.mgrid[0:H, 0:W].astype(float)
    d = np.hypot(x - cx, (y - cy) / 0.6) / fade
    layer[..., 3] *= np.clip(1 - d, 0, 1) ** 1.5
    return to_image(layer[..., :3], layer[..., 3])


def clear_picture(lines, seed, five_stars=False):
    """A dialog picture: a burst of warm rays behind two lines of flame lettering, and
    for the ending a row of five stars, one per stage."""
    W, H = 1024, 512
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    burst = rays(W, H, W / 2, 250, 28, 40, 560, 420, (255, 190, 80, 190), seed)
    out = Image.alpha_composite(out, glow(burst, 16, (255, 110, 30), 0.7))
    out = Image.alpha_composite(out, burst)
    ys = (150, 310) if not five_stars else (120, 265)
    hs = (130, 170) if not five_stars else (120, 150)
    # The lower line first, so the upper line covers the flames rising from it.
    for i, (ln, y, h) in reversed(list(enumerate(zip(lines, ys, hs)))):
        word, _, _ = fiery_word(W, H, ln, FONT_BOLD, (W / 2, y), 900, h, seed + ln, shear=-0.12,
                                outline=8, stops=GOLD_RAMP if five_stars and i == 0 else FIRE_RAMP)
        out = Image.alpha_composite(out, word)
    if five_stars:
        c = Canvas(W, H)
        for i in range(5):
            star(c, W / 2 + (i - 2) * 120, 420, 44, (255, 215, 70, 255), points=5, inner=0.45,
                 outline=OUTLINE, width=6)
        layer = c.result()
        out = Image.alpha_composite(out, Image.alpha_composite(glow(layer, 8, (255, 150, 40), 1.0), layer))
    out = Image.alpha_composite(out, sparkles(W, H, seed + "stars", 10, (60, 20, W - 60, H - 20)))
    return out


COOL_RAMP = [(0.0, (255, 250, 225)), (0.4, (255, 215, 150)), (0.75, (235, 140, 60)),
             (1.0, (150, 60, 20))]


def pause_sign():
    """"PAUSE": the flame lettering banked low (no flames) on a dark ribbon between two
    pause bars: the fire is waiting. One picture for every language."""
    W, H = 1024, 256
    c = Canvas(W, H)
    c.poly([(70, 70), (W - 70, 70), (W - 40, 190), (40, 190)], fill=(30, 12, 10, 220),
           outline=(255, 170, 80, 255), width=6)
    for x in (125, W - 125):
        for dx in (-16, 16):
            c.rect([x + dx - 9, 96, x + dx + 9, 164], fill=(255, 220, 140, 255), outline=OUTLINE + (255,),
                   width=3, radius=4)
    ribbon = c.result()
    out = Image.alpha_composite(glow(ribbon, 10, (255, 110, 30), 0.7), ribbon)
    word, _, _ = fiery_word(W, H, "PAUSE", FONT_BOLD, (W / 2, 132), 640, 130, "pause", spacing=18,
                            shear=0, outline=8, flames=False, stops=COOL_RAMP, halo=(255, 120, 40))
    return Image.alpha_composite(out, word)


def complete_sign():
    """"COMPLETE!" in gold under a row of five stars (every stage cleared): the small
    decoration that pulses at the title's upper left. One picture for every language."""
    W, H = 512, 192
    c = Canvas(W, H)
    for i in range(5):
        star(c, W / 2 + (i - 2) * 52, 40, 20, (255, 215, 70, 255), points=5, inner=0.45,
             outline=OUTLINE, width=4)
    stars = c.result()
    out = Image.alpha_composite(glow(stars, 6, (255, 150, 40), 1.0), stars)
    word, _, _ = fiery_word(W, H, "COMPLETE!", FONT_BOLD, (W / 2, 124), 480, 92, "complete", shear=-0.12,
                            outline=6, flames=False, stops=GOLD_RAMP, halo=(255, 170, 40))
    return Image.alpha_composite(out, word)


def watermark():
    """The badge mixed into shared screenshots at their lower left. Fully opaque: the mix
    ignores alpha, so every pixel of it shows."""
    W, H = 192, 48
    base = np.zeros((H, W, 3))
    y = np.arange(H, dtype=float)[:, None] / (H - 1)
    base[:] = (1 - y[..., None]) * np.array((70, 36, 22)) + y[..., None] * np.array((30, 14, 10))
    out = to_image(base)
    c = Canvas(W, H)
    c.rect([1, 1, W - 2, H - 2], outline=(255, 165, 70, 255), width=3)
    flame(c, 24, 27, 28)
    frame = c.result()
    out = Image.alpha_composite(out, frame)
    word, _, _ = fiery_word(W, H, "EMBERFALL", SERIF_CJK_BOLD, (116, 25), 136, 26, "watermark", shear=0,
                            outline=2, flames=False, halo=(255, 110, 30))
    out = Image.alpha_composite(out, word)
    a = np.array(out)
    a[..., 3] = 255
    return Image.fromarray(a, "RGBA")


def main():
    for n in (1, 2, 3):
        save(fire_power(n), SIGN + "Power/FirePower_0%d" % n)
    save(banner_right(["CHECK", "MATE!"], FONT_BOLD, 100), SIGN + "Checkmated/Checkmated(Eng)")
    save(banner_right(["チェック", "メイト！"], CJK_BOLD, 100), SIGN + "Checkmated/Checkmated")
    save(banner_left("No safe tap!", FONT_BOLD, 60), SIGN + "Checkmated/CheckmatedL(Eng)")
    save(banner_left("安全なマスなし", CJK_BOLD, 60), SIGN + "Checkmated/CheckmatedL")
    save(title_logo("EMBERFALL", None), SIGN + "Title(Eng)")
    save(title_logo("エンバーフォール", "EMBERFALL"), SIGN + "Title")
    save(game_start(), SIGN + "GameStart")
    save(game_over(), SIGN + "GameOver")
    save(new_record(), SIGN + "NewRecord")
    # Drawn inside the dialog panel (512 wide), never wider than it: 640 x 320 stays sharp there.
    for pic, name in ((clear_picture(["STAGE", "CLEAR!"], "stageclear"), "StageClear"),
                      (clear_picture(["ALL STAGES", "CLEAR!"], "ending", five_stars=True), "Ending")):
        save(pic.resize((640, 320), Image.LANCZOS), SIGN + name)
    save(pause_sign(), SIGN + "Pause")
    save(complete_sign(), SIGN + "Complete")
    save(watermark(), "Texture/WaterMark/WaterMark")


if __name__ == "__main__":
    main()
