#!/usr/bin/python3
"""Writes docs/contact_sheet.png: every stage's board look, the other block kinds,
the sheets, the particle textures and the signboard pictures, and
docs/contact_sheet_menu.png: the menu pictures and dialogs put together from them, so the
whole look is judged at a glance."""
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
    sheet = Image.new("RGBA", (W, rows_h + 2200), (24, 22, 30, 255))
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
    d.text((PAD, y), "Pause and all-cleared signs over the sky; the screenshot watermark (2x and 1x)",
           font=font, fill=(255, 230, 200))
    y += 22
    t = tex(SIGN + "Pause")
    h = half * t.height // t.width
    sheet.alpha_composite(Image.alpha_composite(sky(half, h), t.resize((half, h), Image.LANCZOS)), (PAD, y))
    t = tex(SIGN + "Complete")
    ch = half * 3 // 8
    cw = ch * t.width // t.height
    sheet.alpha_composite(Image.alpha_composite(sky(cw, ch), t.resize((cw, ch), Image.LANCZOS)),
                          (PAD * 2 + half, y))
    wm = tex("Texture/WaterMark/WaterMark")
    sheet.alpha_composite(wm.resize((wm.width * 2, wm.height * 2), Image.LANCZOS), (PAD * 3 + half + cw, y))
    sheet.alpha_composite(wm, (PAD * 3 + half + cw, y + wm.height * 2 + PAD))
    y += max(h, ch) + PAD
    sheet = sheet.crop((0, 0, W, y))
    save_small(sheet, os.path.join(ROOT, "docs", "contact_sheet.png"))


LIMIT = 600 * 1024


def save_small(sheet, out):
    """Saves the sheet as a plain PNG when that is under LIMIT, else as a 256-colour PNG,
    scaled down in steps until it is, so the review pictures stay small in the repository."""
    img = sheet.convert("RGB")
    img.save(out, optimize=True)
    scale = 1.0
    while os.path.getsize(out) > LIMIT and scale > 0.3:
        img = sheet.convert("RGB")
        if scale < 1.0:
            img = img.resize((int(sheet.width * scale), int(sheet.height * scale)), Image.LANCZOS)
        img = img.quantize(256, method=Image.FASTOCTREE, dither=Image.FLOYDSTEINBERG)
        img.save(out, optimize=True)
        scale *= 0.85
    print(out, img.size, os.path.getsize(out))


def nine_slice(img, w, h, b):
    """Stretches img to w x h keeping the b-pixel border cells, as the UI draws a sliced image."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    W, H = img.size
    xs = [(0, b, 0, b), (b, W - b, b, w - b), (W - b, W, w - b, w)]
    ys = [(0, b, 0, b), (b, H - b, b, h - b), (H - b, H, h - b, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            part = img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.LANCZOS)
            out.alpha_composite(part, (dx0, dy0))
    return out


def mock_dialog(bg, lines, buttons, w=520, h=300, icon_row=None):
    """A dialog as the menus put it together: the sliced panel, a message, row buttons with
    a left icon and a caption, over a band of the sky."""
    from PIL import ImageFont as F
    cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
    sky = bg.crop((0, bg.height // 3, bg.width, bg.height // 3 + bg.width * (h + 40) // (w + 40)))
    out = sky.resize((w + 40, h + 40), Image.LANCZOS)
    out = Image.alpha_composite(out, Image.new("RGBA", out.size, (0, 0, 0, 90)))
    out.alpha_composite(nine_slice(tex("Texture/Menu/DialogPanel"), w, h, 48), (20, 20))
    d = ImageDraw.Draw(out)
    f = F.truetype(cjk, 22)
    y = 60
    for ln in lines:
        d.text(((w + 40) // 2, y), ln, font=f, fill=(255, 240, 212), anchor="mm")
        y += 32
    y += 10
    if icon_row:
        n = len(icon_row)
        for i, name in enumerate(icon_row):
            x = (w + 40) // 2 + int((i - (n - 1) / 2) * 130)
            out.alpha_composite(nine_slice(tex("Texture/Menu/ButtonNormal"), 110, 100, 24), (x - 55, y))
            out.alpha_composite(tex("Texture/Button/" + name).resize((80, 80), Image.LANCZOS), (x - 40, y + 10))
        return out
    for name, cap, state in buttons:
        bw, bh = 300, 56
        x = (w + 40 - bw) // 2
        out.alpha_composite(nine_slice(tex("Texture/Menu/Button" + state), bw, bh, 24), (x, y))
        if name:
            out.alpha_composite(tex("Texture/Button/" + name).resize((44, 44), Image.LANCZOS), (x + 10, y + 5))
        d.text((x + bw // 2 + 16, y + bh // 2 - 1), cap, font=f, fill=(255, 240, 212) if state != "Disabled"
               else (200, 195, 190), anchor="mm", stroke_width=2, stroke_fill=(45, 12, 6))
        y += bh + 10
    return out


def menu_sheet():
    """docs/contact_sheet_menu.png: the menu pictures one by one, every corner button in all
    eight looks, and dialogs put together from them."""
    font = ImageFont.truetype(FONT_BOLD, 16)
    W = 1140
    sheet = Image.new("RGBA", (W, 2400), (24, 22, 30, 255))
    d = ImageDraw.Draw(sheet)
    bg = tex("Texture/Block/BG")
    y = PAD
    d.text((PAD, y), "Dialog panel (sliced) and row buttons: Normal, Highlighted, Pressed, Selected, Disabled",
           font=font, fill=(255, 230, 200))
    y += 24
    sheet.alpha_composite(tile(tex("Texture/Menu/DialogPanel"), 256, 192), (PAD, y))
    for i, s in enumerate(("Normal", "Highlighted", "Pressed", "Selected", "Disabled")):
        sheet.alpha_composite(tile(tex("Texture/Menu/Button" + s), 256, 64), (PAD + 270 + (i % 3) * 270,
                                                                             y + (i // 3) * 80))
    y += 200
    d.text((PAD, y), "Icons (Texture/Button/)", font=font, fill=(255, 230, 200))
    y += 24
    icons = sorted(f[:-4] for f in os.listdir(os.path.join(ASSETS, "Texture/Button")) if f.endswith(".png"))
    x = PAD
    for name in icons:
        if x + 96 > W:
            x, y = PAD, y + 96 + 26
        sheet.alpha_composite(tile(tex("Texture/Button/" + name), 96, 96), (x, y))
        d.text((x, y + 98), name[:12], font=font, fill=(200, 200, 210))
        x += 96 + PAD
    y += 96 + 30
    d.text((PAD, y), "Corner buttons: On, OnPress, OnFocus, OnDisabled | Off, OffPress, OffFocus, OffDisabled",
           font=font, fill=(255, 230, 200))
    y += 24
    kinds = ["Menu", "Help", "Quit", "Sound", "Music", "Share", "Review", "Leaderboard", "Setting", "Rotate"]
    C = 54
    for row, kind in enumerate(kinds):
        yy = y + (row % 5) * (C + 8)
        xx = PAD + (row // 5) * 560
        d.text((xx, yy + C // 2 - 8), kind, font=font, fill=(200, 200, 210))
        for i, name in enumerate([kind + o + s for o in ("On", "Off") for s in ("", "Press", "Focus", "Disabled")]):
            sheet.alpha_composite(tile(tex("Texture/Button/Corner/" + name), C, C),
                                  (xx + 110 + i * (C + 2) + (8 if i >= 4 else 0), yy))
    y += 5 * (C + 8) + 16
    d.text((PAD, y), "Stage panels (open, cleared, locked with the lock) and dialogs put together",
           font=font, fill=(255, 230, 200))
    y += 24
    x = PAD
    f2 = ImageFont.truetype(FONT_BOLD, 26)
    for kind, label in (("", "Stage 1"), ("Cleared", "Stage 2"), ("Locked", "")):
        p = tex("Texture/Menu/StagePanel" + kind)
        if kind == "Locked":
            p.alpha_composite(tex("Texture/Menu/Lock"), (96, 64))
        else:
            ImageDraw.Draw(p).text((128, 80), label, font=f2, fill=(255, 240, 212), anchor="mm",
                                   stroke_width=2, stroke_fill=(45, 12, 6))
            ImageDraw.Draw(p).text((128, 124), "1200", font=font, fill=(255, 214, 110), anchor="mm")
        sheet.alpha_composite(tile(p, 256, 192), (x, y))
        x += 256 + PAD
    y += 192 + PAD
    a = mock_dialog(bg, ["このゲームをあきらめますか？"], [("Yes", "はい", "Normal"), ("No", "いいえ", "Highlighted"),
                                                       (None, "もどる", "Disabled")])
    b = mock_dialog(bg, ["Emberfall needs your help!", "Rate it? It only takes a minute."], [],
                    icon_row=["Back", "Review", "No"])
    sheet.alpha_composite(a, (PAD, y))
    sheet.alpha_composite(b, (PAD + a.width + PAD, y))
    y += a.height + PAD
    sheet = sheet.crop((0, 0, W, y))
    save_small(sheet, os.path.join(ROOT, "docs", "contact_sheet_menu.png"))


if __name__ == "__main__":
    main()
    menu_sheet()
