#!/usr/bin/python3
"""Cuts the pictures of the help pages out of the real game.

The game is played by script, headless: first without drawing, to find with a seed a
board and a few safe taps that show each rule (a burning soil block, a bomb's blast,
walls in a line vanishing, an item, a rescue, the danger display); then the same taps
are replayed drawn off screen (EMBERFALL_RENDER=offscreen) with screenshots at the
moments found, and the pictures are cropped around the cells and saved as
assets/Texture/Help/<Page>.jpg (480 x 360). Run through tools/help_shots.sh.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "assets", "Texture", "Help")
W, H = 1280, 720
SIZE = (480, 360)
# Where the board's cells are drawn in a 1280 x 720 frame (measured on a screenshot:
# the camera fits the board's height to the window).
CELL = 75.5
LEFT, TOP = 262.0, 35.0
# The opening sign covers the board for its first 2.5 s.
AFTER_SIGN = 170
MAX_TAPS = 14
SOIL, BOMB, WALL, SURVIVOR, ITEM2, ITEM1 = 0, 1, 2, 3, 4, 5


def cell_box(x0, y0, x1, y1, margin=0.35):
    """Pixel box of cells (x0..x1, y0..y1), row 0 at the bottom, with a margin in cells."""
    left = LEFT + (min(x0, x1) - margin) * CELL
    right = LEFT + (max(x0, x1) + 1 + margin) * CELL
    top = TOP + (7 - max(y0, y1) - margin) * CELL
    bottom = TOP + (8 - min(y0, y1) + margin) * CELL
    return left, top, right, bottom


def fit_box(box, aspect=4 / 3):
    """Widens the box to the pictures' aspect around its centre, inside the frame."""
    l, t, r, b = box
    w, h = r - l, b - t
    if w / h < aspect:
        w = h * aspect
    else:
        h = w / aspect
    w, h = min(w, W), min(h, H)
    cx, cy = (l + r) / 2, (t + b) / 2
    l = min(max(cx - w / 2, 0), W - w)
    t = min(max(cy - h / 2, 0), H - h)
    return int(l), int(t), int(l + w), int(t + h)


class Game:
    def __init__(self, exe, seed, work):
        self.exe, self.seed, self.work = exe, seed, work
        self.runs = 0

    def run(self, lines, frames, draw=False):
        """Plays a script; returns the trace events."""
        self.runs += 1
        tag = "%d_%d" % (self.seed, self.runs)
        script = os.path.join(self.work, "play_%s.txt" % tag)
        trace = os.path.join(self.work, "trace_%s.jsonl" % tag)
        data = os.path.join(self.work, "data_%s" % tag)
        os.makedirs(data, exist_ok=True)
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ)
        if draw:
            env["EMBERFALL_RENDER"] = "offscreen"
        cmd = [self.exe, "--headless", "--stage", "1", "--seed", str(self.seed), "--script", script,
               "--trace", trace, "--frames", str(frames), "--data-dir", data, "--language",
               "English"]
        subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False, timeout=600)
        events = []
        if os.path.exists(trace):
            with open(trace) as f:
                events = [json.loads(line) for line in f if line.strip()]
        return events


def grid_of(event):
    """The evaluation's grid as [x][y] kind codes, row 0 at the bottom."""
    rows = event["grid"]
    g = [[-1] * len(rows) for _ in range(len(rows[0]))]
    for r, line in enumerate(rows):
        for x, ch in enumerate(line):
            g[x][len(rows) - 1 - r] = int(ch) if ch.isdigit() else -1
    return g


def cells(g, kind):
    return [(x, y) for x in range(len(g)) for y in range(len(g[0])) if g[x][y] == kind]


def blast_row(g, bx, by):
    """The cells a bomb at (bx, by) blasts: its row up to the nearest walls."""
    lo, hi = bx, bx
    while lo > 0 and g[lo - 1][by] != WALL:
        lo -= 1
    while hi < len(g) - 1 and g[hi + 1][by] != WALL:
        hi += 1
    return lo, hi


def safe_taps(g, bad):
    """Taps that harm no survivor, those that bring a survivor down to the floor first.
    Fire from a tapped soil block spreads two steps at the starting power of 3, so a tap
    three steps from every survivor and bomb is safe; a tapped bomb blasts its row."""
    survivors, bombs = cells(g, SURVIVOR), cells(g, BOMB)
    out = []
    for x, y in cells(g, SOIL):
        if (x, y) in bad:
            continue
        ds = min([abs(x - a) + abs(y - b) for a, b in survivors] or [99])
        db = min([abs(x - a) + abs(y - b) for a, b in bombs] or [99])
        if ds < 3 or db < 3:
            continue
        # The three cells under a survivor in row 3 burn away and it lands on the floor.
        rescue = y == 0 and g[x][3] == SURVIVOR and all(g[x][k] == SOIL for k in range(3))
        out.append((rescue, min(ds, db), x, y))
    for x, y in bombs:
        if (x, y) in bad or y != 0:
            continue
        lo, hi = blast_row(g, x, y)
        if any(g[k][0] == SURVIVOR or g[k][0] == BOMB and k != x for k in range(lo, hi + 1)):
            continue
        if any(g[k][1] == SURVIVOR for k in range(lo, hi + 1)):
            out.append((True, 9, x, y))
    return [(x, y) for _, _, x, y in sorted(out, reverse=True)]


def safe_bomb(g):
    """A bomb whose blast (its row up to the nearest walls) meets no survivor or other bomb."""
    for bx, by in cells(g, BOMB):
        lo, hi = blast_row(g, bx, by)
        row = [g[x][by] for x in range(lo, hi + 1)]
        if SURVIVOR not in row and row.count(BOMB) == 1 and hi - lo >= 2:
            return bx, by, lo, hi
    return None


def script_for(taps, shot=None):
    """wait for the sign, then each tap at rest; shot = (after tap i, frames, file)."""
    lines = ["wait-frames %d" % AFTER_SIGN, "wait-rest"]
    for i, (x, y) in enumerate(taps):
        lines.append("tap-cell %d %d" % (x, y))
        if shot and shot[0] == i:
            lines += ["wait-frames %d" % shot[1], "screenshot %s" % shot[2]]
            return lines
        lines.append("wait-rest")
    if shot and shot[0] == len(taps):
        lines += ["wait-frames %d" % shot[1], "screenshot %s" % shot[2]]
    return lines


def search(exe, seeds, work, firsts):
    """A seed and safe taps after which walls vanish and a survivor is rescued."""
    for seed in seeds:
        game = Game(exe, seed, work)
        taps, bad = [], set()
        events = game.run(script_for([]), 900)
        evals = [e for e in events if e["event"] == "evaluation"]
        if not evals:
            continue
        first = grid_of(evals[0])
        firsts[seed] = first
        found = {}
        while len(taps) < MAX_TAPS and not ("wall" in found and "rescue" in found):
            g = grid_of(evals[-1])
            choice = safe_taps(g, bad)
            if not choice:
                break
            tap = choice[0]
            events = game.run(script_for(taps + [tap]), 900 + 700 * (len(taps) + 1))
            if any(e["event"] == "gameover" for e in events):
                bad.add(tap)
                continue
            taps.append(tap)
            evals = [e for e in events if e["event"] == "evaluation"]
            tap_frames = [e["frame"] for e in events if e["event"] == "tap"]
            for e in events:
                before = [i for i, f in enumerate(tap_frames) if f < e["frame"]]
                if not before:
                    continue
                i = before[-1]
                if e["event"] == "evaluation" and e.get("wallsRemoved", 0) > 0 and "wall" not in found:
                    found["wall"] = (i, e["frame"] - tap_frames[i], grid_of(e))
                if e["event"] == "rescue" and "rescue" not in found:
                    found["rescue"] = (i, e["frame"] - tap_frames[i])
        print("seed %d: %d taps, found %s" % (seed, len(taps), sorted(found)), file=sys.stderr)
        if "wall" in found and "rescue" in found:
            return seed, first, taps, found
    return None


def removed(g):
    """The box of the cells an evaluation emptied (the walls of its lines)."""
    gone = [(x, y) for x in range(len(g)) for y in range(len(g[0])) if g[x][y] < 0]
    if not gone:
        return None
    xs, ys = [c[0] for c in gone], [c[1] for c in gone]
    return min(xs), min(ys), max(xs), max(ys)


def save(shot, box, name):
    img = Image.open(shot).convert("RGB").crop(fit_box(box)).resize(SIZE, Image.LANCZOS)
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".jpg")
    img.save(path, quality=86, optimize=True)
    print("wrote", os.path.relpath(path, ROOT), file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "emberfall"))
    ap.add_argument("--seeds", default="1-40")
    args = ap.parse_args()
    a, b = (int(v) for v in args.seeds.split("-"))
    with tempfile.TemporaryDirectory(prefix="emberfall-help-") as work:
        firsts = {}
        found = search(args.exe, range(a, b + 1), work, firsts)
        if not found:
            sys.exit("help_shots: no seed in %s showed a wall line and a rescue" % args.seeds)
        seed, first, taps, events = found
        game = Game(args.exe, seed, work)
        shot = lambda n: os.path.join(work, n + ".png")

        # Tapping and fire power: the first safe tap, just after it and once it spread.
        tx, ty = taps[0]
        game.run(script_for(taps, (0, 8, shot("tap"))), 2000, draw=True)
        save(shot("tap"), cell_box(tx - 1, ty - 1, tx + 1, ty + 1), "Tap")
        game.run(script_for(taps, (0, 30, shot("power"))), 2000, draw=True)
        # The flames of the fire-power gauge stand under the board's middle.
        save(shot("power"), cell_box(max(0, tx - 3), max(0, ty - 3), min(9, tx + 3), ty + 2,
                                     margin=0.6), "FirePower")

        # A bomb's blast, on the first board of a seed that has a bomb clear of survivors.
        for bseed in [seed] + sorted(firsts):
            bomb = safe_bomb(firsts[bseed])
            if bomb:
                bx, by, lo, hi = bomb
                Game(args.exe, bseed, work).run(script_for([(bx, by)], (0, 5, shot("bomb"))),
                                                1200, draw=True)
                save(shot("bomb"), cell_box(lo, by - 1, hi, by + 1), "Bomb")
                break

        # Walls in a line, in the frame the board settled into it.
        i, dt, g = events["wall"]
        game.run(script_for(taps, (i, dt + 3, shot("wall"))), 4000, draw=True)
        line = removed(g)
        box = cell_box(*line, margin=1.0) if line else cell_box(2, 0, 7, 7)
        save(shot("wall"), box, "Wall")

        # An item on the first board, with its neighbours.
        items = cells(first, ITEM1) + cells(first, ITEM2)
        game.run(script_for([], (0, 0, shot("board"))), 600, draw=True)
        if items:
            ix, iy = items[0]
            save(shot("board"), cell_box(ix - 1, iy - 1, ix + 1, iy + 1), "Item")
        # Survivors and the danger display on the whole first board.
        save(shot("board"), (W * 0.55, 0, W, H * 0.5), "Danger")

        # A rescue: the survivor on the floor, running off.
        i, dt = events["rescue"]
        game.run(script_for(taps, (i, dt + 8, shot("rescue"))), 4000, draw=True)
        rx = taps[i][0]
        save(shot("rescue"), cell_box(max(0, rx - 1), 0, min(9, rx + 3), 2), "Survivor")


if __name__ == "__main__":
    main()
