#!/usr/bin/python3
"""Screenshots of every screen and dialog of the game, in English and Japanese, for review.

Each sequence is a play script (the game's --script commands) run headless and drawn off
screen (EMBERFALL_RENDER=offscreen), from a settings store prepared for it: a first run
(the help opens by itself), a returning player, a suspended game one rescue short of the
stage goal, a suspended game beside a survivor, a review prompt that is due. The frames
are downscaled to 640 pixels wide JPEGs under docs/screens/<language>/, with a contact
sheet of all of them (docs/screens/contact_sheet.jpg).

  tools/screens.py [--exe build/release/emberfall] [--out docs/screens] [--window 1280x720]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
WIDTH = 640
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LANGUAGES = ["English", "Japanese"]


def board(cells):
    """A suspended board: soil everywhere but the given cells ({(x, y): kind}), row 0 first."""
    return "".join(str(cells.get((x, y), 0)) for y in range(8) for x in range(10))


# A survivor in column 0, three soil cells above the floor: burning (0, 0) brings it down
# (fire of power 3 spreads two steps), burning (0, 2) reaches it. Walls keep the other
# cells calm.
SURVIVOR_BOARD = board({(0, 3): 3, (3, 0): 2, (3, 1): 2, (3, 2): 2, (1, 4): 2, (2, 4): 2,
                        (6, 2): 1, (8, 5): 5, (5, 6): 4})

RETURNING = {"AlreadyPlay": 1, "GameSpeed": 0, "ClearedStage": 2, "HighScore_1": 1450,
             "RescueNumber_1": 12, "HighScore_2": 3120, "RescueNumber_2": 21}


def suspended(score, cleared=2):
    s = dict(RETURNING, ClearedStage=cleared)
    s.update({"Suspended_Stage": SURVIVOR_BOARD, "Suspended_Level": 1, "Suspended_Power": 3,
              "Suspended_Score": score, "Suspended_Escaper": 9})
    return s


def row(dialog, line, button):
    return "click Dialog_%s/Panel/PanelLine_%02d/Button_%02d" % (dialog, line, button)


# (name, settings, frames, script lines with "shot NAME" for a screenshot)
SEQUENCES = [
    ("first", {"GameSpeed": 0}, 1700, [
        "wait-scene TITLE", "wait-frames 300", "shot title",
        "click CanvasTitle/Panel/Panels/Panel_01/Button", "wait-frames 200", "shot help_1",
    ] + sum([["click Dialog_Help/Panel/PageNext", "wait-frames 50", "shot help_%d" % p]
             for p in range(2, 8)], []) + [
        "click Dialog_Help/Panel/Close", "wait-scene PLAY", "wait-frames 120", "wait-rest",
        "shot playing",
    ]),
    ("menus", RETURNING, 2600, [
        "wait-scene TITLE", "wait-frames 300", "shot title_records",
        "key Escape", "wait-frames 60", "shot system_menu",
        row("SystemMenu", 0, 1), "wait-frames 60", "shot reset_record",
        row("ResetRecord", 0, 1), "wait-frames 40",
        "click CanvasTitle/Panel/Panels/Panel_02/Button", "wait-scene PLAY", "wait-frames 300",
        # The menu button takes clicks once it has unfolded after the opening sign.
        "wait-rest", "click CanvasPlaying/Panel/MenuDL", "wait-scene PAUSE", "wait-frames 60",
        "shot pause",
        "click CanvasPause/Panel/Buttons/GiveUp", "wait-frames 60", "shot confirm_giveup",
        row("ConfirmGiveup", 0, 1), "wait-frames 40",
        "click CanvasPause/Panel/Buttons/Suspend", "wait-frames 60", "shot confirm_suspend",
        row("ConfirmSuspend", 0, 1), "wait-frames 40",
    ]),
    # Stage 1 not cleared yet, so its clear unlocks stage 2.
    ("clear", suspended(999, cleared=0), 1500, [
        "wait-scene TITLE", "wait-frames 300", "shot title_resume",
        "click CanvasTitle/Panel/Panels/Panel_01/Button", "wait-frames 60",
        "shot confirm_suspend_clear", row("ConfirmSuspendClear", 0, 1), "wait-frames 40",
        "click CanvasTitle/Panel/Button_Suspend", "wait-scene PLAY", "wait-frames 200",
        "wait-rest", "tap-cell 0 0", "wait-frames 240", "shot stage_clear",
        row("StageClear", 0, 0), "wait-frames 60", "shot unlock",
    ]),
    ("gameover", suspended(640), 1700, [
        "wait-scene TITLE", "wait-frames 120", "click CanvasTitle/Panel/Button_Suspend",
        "wait-scene PLAY", "wait-frames 200", "wait-rest", "tap-cell 0 2",
        "wait-scene GAMEOVER", "wait-frames 210", "shot game_over_sign", "wait-frames 240",
        "shot game_over", "click CanvasResult/Panel/Back", "wait-scene TITLE",
        "wait-frames 300", "shot title_new_record",
    ]),
    ("review", dict(RETURNING, CountForReview=1), 400, [
        "wait-scene TITLE", "wait-frames 200", "shot review",
    ]),
]


def run(exe, lang, size, name, settings, frames, lines, work):
    data = os.path.join(work, "%s_%s" % (lang, name))
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump(settings, f)
    shots, script = [], []
    for line in lines:
        if line.startswith("shot "):
            shot = line.split()[1]
            shots.append(shot)
            script.append("screenshot " + os.path.join(data, shot + ".png"))
        else:
            script.append(line)
    path = os.path.join(data, "play.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    env = dict(os.environ, EMBERFALL_RENDER="offscreen")
    cmd = [exe, "--headless", "--seed", "7", "--language", lang, "--window", size, "--data-dir",
           data, "--script", path, "--frames", str(frames), "--log", os.path.join(data, "log.txt")]
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=1200, check=False)
    got, missing = [], False
    for shot in shots:
        png = os.path.join(data, shot + ".png")
        if os.path.exists(png):
            got.append((shot, png))
        else:
            missing = True
            print("screens: %s %s: no '%s'" % (lang, name, shot), file=sys.stderr)
    if missing and os.path.exists(os.path.join(data, "log.txt")):
        with open(os.path.join(data, "log.txt")) as f:
            tail = [line for line in f if "error" in line or "warn" in line][-6:]
        sys.stderr.write("".join(tail))
    return got


def save_small(png, out):
    img = Image.open(png).convert("RGB")
    img = img.resize((WIDTH, round(img.height * WIDTH / img.width)), Image.LANCZOS)
    img.save(out, quality=80, optimize=True)
    return img


def contact_sheet(entries, out, cols=6):
    thumb_w = 300
    thumbs = []
    for label, img in entries:
        t = img.resize((thumb_w, round(img.height * thumb_w / img.width)), Image.LANCZOS)
        thumbs.append((label, t))
    th = max(t.height for _, t in thumbs) + 22
    rows = (len(thumbs) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * (thumb_w + 8) + 8, rows * (th + 8) + 8), (24, 20, 28))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 13)
    for i, (label, t) in enumerate(thumbs):
        x, y = 8 + (i % cols) * (thumb_w + 8), 8 + (i // cols) * (th + 8)
        sheet.paste(t, (x, y))
        draw.text((x + 2, y + t.height + 3), label, fill=(240, 225, 200), font=font)
    sheet.save(out, quality=78, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "emberfall"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screens"))
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--only", default="", help="run only the sequences named (comma list)")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    entries = []
    with tempfile.TemporaryDirectory(prefix="emberfall-screens-") as work:
        for lang in LANGUAGES:
            os.makedirs(os.path.join(args.out, lang), exist_ok=True)
            for name, settings, frames, lines in SEQUENCES:
                if only and name not in only:
                    continue
                for shot, png in run(args.exe, lang, args.window, name, settings, frames, lines,
                                     work):
                    img = save_small(png, os.path.join(args.out, lang, shot + ".jpg"))
                    entries.append(("%s %s" % (lang[:2], shot), img))
    if entries and not only:
        contact_sheet(entries, os.path.join(args.out, "contact_sheet.jpg"))
    print("screens: %d screenshots under %s" % (len(entries), os.path.relpath(args.out, ROOT)),
          file=sys.stderr)


if __name__ == "__main__":
    main()
