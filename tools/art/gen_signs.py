#!/usr/bin/python3
"""Sign pictures of the board: the fire-power sign (one per power, language-neutral)
and the two halves of the checkmate banner in Japanese (no suffix) and English
("(Eng)")."""
import math

from PIL import Image, ImageFont

from common import SS, Canvas, glow, save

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


def main():
    from common import FONT_BOLD
    for n in (1, 2, 3):
        save(fire_power(n), "Texture/Power/FirePower_0%d" % n)
    save(banner_right(["CHECK", "MATE!"], FONT_BOLD, 100), "Texture/Checkmated/Checkmated(Eng)")
    save(banner_right(["チェック", "メイト！"], CJK_BOLD, 100), "Texture/Checkmated/Checkmated")
    save(banner_left("No safe tap!", FONT_BOLD, 60), "Texture/Checkmated/CheckmatedL(Eng)")
    save(banner_left("安全なマスなし", CJK_BOLD, 60), "Texture/Checkmated/CheckmatedL")


if __name__ == "__main__":
    main()
