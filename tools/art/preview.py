#!/usr/bin/python3
"""Renders the board art in the game's own renderer: writes a preview scene (a stage's
blocks as plain cubes, the floor, the background, a burning block and the other
effects) into a temporary copy of assets/, runs the game on it and saves a screenshot.

  tools/art/preview.py [--stage N] [--frames F] [--out docs/preview_stageN.png]

Needs a built game (build/debug/emberfall or build/release/emberfall) and, without a
display, xvfb-run.
"""
import argparse
import json
import os
import shutil
import subprocess
import tempfile

from common import ASSETS, ROOT

LAYOUT = [  # top row first; S soil, W wall, B bomb, H survivor, 2/1 items, C corpse, D dummy;
    # a-h: an empty cell showing a collapse effect (the collapsed block's mesh is hidden)
    "SSWSSSSHSS",
    "SSaSBSSbWS",
    "SWSS2SSSSS",
    "SSSSSSWScS",
    "SHSSdSSS1S",
    "SeSWSSCSSS",
    "SSSSfDSgSh",
    "WSSSSSSSSW",
]
COLLAPSE = dict(zip("abcdefgh", ["Soil", "Bomb", "Wall", "Survivor", "ItemDown2", "ItemDown1", "Corpse",
                                  "Dummy"]))


def cube(name, x, y, material, scale=1.0):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, scale],
            "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": material}]}


def scene(stage):
    names = {"S": "Soil_%02d" % stage, "W": "Wall_%02d" % stage, "B": "Bomb", "H": "Survivor",
             "2": "ItemDown2", "1": "ItemDown1", "C": "Corpse", "D": "Dummy"}
    nodes = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.6, -11.5], "rotation": [0, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 50,
                         "clearColor": [0.05, 0.05, 0.1, 1]}]},
        {"name": "BG", "position": [0, 3.6, 6], "scale": [22, 22, 1],
         "components": [{"type": "MeshRenderer", "mesh": "Quad", "material": "Material/Block/BG"}]},
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [10.4, 1, 1.2],
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Material/Block/Floor"}]},
    ]
    for row, line in enumerate(reversed(LAYOUT)):
        for col, ch in enumerate(line):
            if ch in COLLAPSE:
                nodes.append({"name": "Collapse", "template": "Particle/Collapse/" + COLLAPSE[ch],
                              "position": [col - 4.5, row + 0.5, 0]})
            else:
                nodes.append(cube(names[ch], col - 4.5, row + 0.5, "Material/Block/" + names[ch], 0.98))
    # Effects at the cells where the game would spawn them.
    nodes.append({"name": "Fire", "template": "Particle/Fire", "position": [-2.5, 3.5, 0],
                  "rotation": [-90, 0, 0]})
    nodes.append({"name": "Fire2", "template": "Particle/Fire", "position": [-1.5, 3.5, 0],
                  "rotation": [-90, 0, 0]})
    nodes.append({"name": "Cursor", "template": "Particle/Cursor", "position": [2.5, 2.5, -0.5]})
    for i in range(3):
        nodes.append({"name": "Pip", "template": "PreFab/GaugeFirePower", "position": [i - 1, 0.05, -1.2]})
    return {"nodes": nodes}


def strip_autodestruct(folder):
    """The preview never waits for effects to end, and a build may not have the
    self-removal component yet: drop it from the copied effect templates."""
    def strip(node):
        node["components"] = [c for c in node.get("components", []) if c.get("type") != "AutoDestruct"]
        for ch in node.get("children", []):
            strip(ch)
    for dirpath, _, files in os.walk(folder):
        for f in files:
            if f.endswith(".json"):
                p = os.path.join(dirpath, f)
                with open(p) as fh:
                    tpl = json.load(fh)
                strip(tpl)
                with open(p, "w") as fh:
                    json.dump(tpl, fh)


def find_game():
    for b in ("build/release/emberfall", "build/debug/emberfall"):
        p = os.path.join(ROOT, b)
        if os.path.exists(p):
            return p
    raise SystemExit("build the game first")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--stage", type=int, default=1)
    ap.add_argument("--frames", type=int, default=40)
    ap.add_argument("--out", default=None)
    a = ap.parse_args()
    out = a.out or os.path.join(ROOT, "docs", "preview_stage%d.png" % a.stage)
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(ASSETS, assets)
        strip_autodestruct(os.path.join(assets, "Particle"))
        with open(os.path.join(assets, "Scenes", "ContentPreview.json"), "w") as f:
            json.dump(scene(a.stage), f)
        cmd = [find_game(), "--assets", assets, "--scene", "Scenes/ContentPreview", "--frames",
               str(a.frames), "--screenshot", os.path.abspath(out), "--data-dir", tmp, "--window", "1280x720"]
        if not os.environ.get("DISPLAY"):
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + cmd
        subprocess.run(cmd, check=True)
    print(out)


if __name__ == "__main__":
    main()
