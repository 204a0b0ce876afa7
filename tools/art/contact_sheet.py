#!/usr/bin/python3
"""Writes docs/contact_sheet.png: every stage's board look, the other block kinds,
the sheets, the particle textures and the signboard pictures, so the whole look is
judged at a glance."""
import os

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, FONT_BOLD, ROOT

CELL = 96
SIGN = "Texture/Signboard/"
PAD = 12


def tex(respath):
    return Image.open(os.path.join(ASSETS, respath + ".png")).convert("RGBA")


def checker(w, h):
    img = Image.new("RGBA", (w, h), (70, 70, 80, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 12):
        for x in range(0, w, 12):
            if (x // 12 + y // 12) % 2:
                d.rectangle([x, y, x + 11, y + 11], fill=(100, 100, 110, 255))
    return img


def tile(img, w, h, bg=True):
    img = img.resize((w, h), Image.LANCZOS)
    if bg:
        base = checker(w, h)
        return Image.alpha_composite(base, img)
    return img


def main():
    font = ImageFont.truetype(FONT_BOLD, 16)
    kinds = ["Bomb", "Survivor", "ItemDown2", "ItemDown1", "Corpse", "Dummy"]
    parts = sorted(f[:-4] for f in os.listdir(os.path.join(ASSETS, "Texture/Particle")) if f.endswith(".png"))
    cols = 10
    W = PAD + cols * (CELL + PAD)
    rows_h = 5 * (CELL * 2 + PAD + 24) + 3 * (CELL + 40) + 2 * (CELL + 40)
    sheet = Image.new("RGBA", (W, rows_h + 1800), (24, 22, 30, 255))
    d = ImageDraw.Draw(sheet)
    y = PAD
    bg = tex("Texture/Block/BG")
    floor = tex("Texture/Block/Floor")
    # One mock board strip per stage: soil and walls of the stage mixed with the other kinds.
    layout = [
        "SSWSBSSHSS",
        "WSS2SWSS1S",
    ]
    for stage in range(1, 6):
        d.text((PAD, y), "Stage %d" % stage, font=font, fill=(255, 230, 200))
        y += 22
        strip = tile(bg, W - 2 * PAD, CELL * 2 + PAD, False)
        sheet.paste(strip, (PAD, y))
        names = {"S": "Soil_%02d" % stage, "W": "Wall_%02d" % stage, "B": "Bomb", "2": "ItemDown2",
                 "1": "ItemDown1", "H": "Survivor"}
        for row, line in enumerate(reversed(layout)):
            for col, ch in enumerate(line):
                t = tex("Texture/Block/" + names[ch])
                if ch == "H":
                    t = t.crop((0, 0, t.width // 4, t.height))
                t = t.resize((CELL, CELL), Image.LANCZOS)
                sheet.alpha_composite(t, (PAD + col * (CELL + 2) + 40, y + row * CELL))
        y += CELL * 2 + PAD
    d.text((PAD, y), "Kinds", font=font, fill=(255, 230, 200))
    y += 22
    x = PAD
    for k in kinds + ["Floor", "BombShine"]:
        t = tex("Texture/Block/" + k)
        if k == "Survivor":
            t = t.crop((0, 0, t.width // 4, t.height))
        sheet.alpha_composite(tile(t, CELL, CELL), (x, y))
        d.text((x, y + CELL + 2), k, font=font, fill=(200, 200, 210))
        x += CELL + PAD
    y += CELL + 30
    d.text((PAD, y), "Sheets: Survivor 4x1, Escaper 2x1", font=font, fill=(255, 230, 200))
    y += 22
    s = tex("Texture/Block/Survivor")
    sheet.alpha_composite(tile(s, CELL * 4, CELL), (PAD, y))
    e = tex("Texture/Block/Escaper")
    sheet.alpha_composite(tile(e, CELL * 2, CELL), (PAD + CELL * 4 + PAD * 2, y))
    y += CELL + 20
    d.text((PAD, y), "Particles", font=font, fill=(255, 230, 200))
    y += 22
    x = PAD
    for p in parts:
        if x + CELL > W:
            x = PAD
            y += CELL + 26
        t = tex("Texture/Particle/" + p)
        sheet.alpha_composite(tile(t, CELL, CELL), (x, y))
        d.text((x, y + CELL + 2), p, font=font, fill=(200, 200, 210))
        x += CELL + PAD
    y += CELL + 30
    d.text((PAD, y), "Fades, gauge pip, fire-power signs, checkmate banner", font=font, fill=(255, 230, 200))
    y += 22
    x = PAD
    for p in ("Texture/Fade/Fade", "Texture/Fade/FadeEdge", "Texture/Gauge/FirePower"):
        sheet.alpha_composite(tile(tex(p), CELL, CELL), (x, y))
        d.text((x, y + CELL + 2), p.split("/")[-1], font=font, fill=(200, 200, 210))
        x += CELL + PAD
    for n in (1, 2, 3):
        sheet.alpha_composite(tile(tex(SIGN + "Power/FirePower_0%d" % n), CELL * 2, CELL // 2),
                              (x, y + (n - 1) * (CELL // 2 + 6)))
    x += CELL * 2 + PAD
    y += 3 * (CELL // 2 + 6) + 16
    x = PAD
    for p in ("CheckmatedL", "Checkmated", "CheckmatedL(Eng)", "Checkmated(Eng)"):
        sheet.alpha_composite(tile(tex(SIGN + "Checkmated/" + p), CELL * 2, CELL * 2), (x, y))
        x += CELL * 2 + PAD
    y += CELL * 2 + 20
    d.text((PAD, y), "Title logo (Japanese, other languages) and game start, over the sky",
           font=font, fill=(255, 230, 200))
    y += 22
    # Signs are shown over the sky they appear on in the game, dialog pictures over the
    # checker (the dialog's panel is not theirs), two to a row at half width.
    half = (W - 3 * PAD) // 2

    def sky(w, h):
        # A band of the sky at its own aspect, not a squashed whole.
        band = bg.width * h // w
        return tile(bg.crop((0, bg.height // 3, bg.width, bg.height // 3 + band)), w, h, False)

    def pair(y, cells):
        for i, (name, on_sky) in enumerate(cells):
            t = tex(SIGN + name)
            h = half * t.height // t.width
            img = Image.alpha_composite(sky(half, h), t.resize((half, h), Image.LANCZOS)) if on_sky \
                else tile(t, half, h)
            sheet.alpha_composite(img, (PAD + i * (half + PAD), y))
        return y + h + PAD

    y = pair(y, [("Title", True), ("Title(Eng)", True)])
    y = pair(y, [("GameStart", True), ("GameStart", False)]) + 8
    d.text((PAD, y), "Game over, new record; stage clear and ending dialog pictures", font=font,
           fill=(255, 230, 200))
    y += 22
    y = pair(y, [("GameOver", True), ("NewRecord", True)])
    y = pair(y, [("StageClear", False), ("Ending", False)]) + 8
    sheet = sheet.crop((0, 0, W, y))
    out = os.path.join(ROOT, "docs", "contact_sheet.png")
    sheet.convert("RGB").save(out, optimize=True)
    print(out)


if __name__ == "__main__":
    main()
