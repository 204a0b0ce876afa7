#!/usr/bin/python3
"""Materials (assets/Material), particle templates (assets/Particle) and the fire-power
pip (assets/PreFab/GaugeFirePower.json), written as JSON from the tables below.

Particle systems that play once carry AutoDestruct, so their node goes when the last
particle has died. Extra layers of an effect are child nodes; the root's system always
lives longest, so it is the one AutoDestruct waits for.

Blocks are cubes centred on their cell, and most effects start at the block's centre,
inside a cube that may still be drawn (an item's sparkle, a flame). Those effects send
their particles towards the viewer (world -z) so they come out through the front face
instead of staying hidden inside it.
"""
import json
import os

from common import ASSETS

BLOCK_KINDS = ["Soil", "Bomb", "Wall", "Survivor", "ItemDown2", "ItemDown1", "Corpse", "Dummy"]


def write(respath, data):
    path = os.path.join(ASSETS, respath + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def material(shader, texture, color=(1, 1, 1, 1), tint=None, offset=(0, 0), scale=(1, 1)):
    m = {"shader": shader, "texture": texture, "color": list(color),
         "mainTextureOffset": list(offset), "mainTextureScale": list(scale)}
    if tint:
        m["colors"] = {"_TintColor": list(tint)}
    return m


def materials():
    for s in range(1, 6):
        for kind in ("Soil", "Wall"):
            write("Material/Block/%s_%02d" % (kind, s), material("Lit", "Texture/Block/%s_%02d" % (kind, s)))
    for k in ("Bomb", "ItemDown2", "ItemDown1", "Corpse", "Dummy", "Floor"):
        write("Material/Block/" + k, material("Lit", "Texture/Block/" + k))
    # Sheets show their first cell until a sprite animation takes over the offset.
    write("Material/Block/Survivor", material("Lit", "Texture/Block/Survivor", scale=(0.25, 1)))
    write("Material/Block/Escaper", material("Transparent", "Texture/Block/Escaper", scale=(0.5, 1)))
    write("Material/Block/BombShine", material("ParticleAdditive", "Texture/Block/BombShine",
                                               tint=(1, 0.75, 0.4, 0.8)))
    write("Material/Block/BG", material("Unlit", "Texture/Block/BG"))
    write("Material/Gauge/FirePower", material("Transparent", "Texture/Gauge/FirePower"))
    for name, shader in (("Glow", "ParticleAdditive"), ("Flame", "ParticleAdditive"),
                         ("Spark", "ParticleAdditive"), ("Star", "ParticleAdditive"),
                         ("Ring", "ParticleAdditive"), ("Smoke", "Particle"), ("Debris", "Particle"),
                         ("Shard", "Particle"), ("Heart", "Particle")):
        write("Material/Particle/" + name, material(shader, "Texture/Particle/" + name,
                                                    tint=(1, 1, 1, 1)))


def ps(tex, **kw):
    """A ParticleSystem component with this project's defaults for a one-shot burst: a wide
    cone towards the viewer, so a burst from a block's centre spills out in front of the
    board instead of hiding in the neighbouring blocks."""
    additive = tex in ("Glow", "Flame", "Spark", "Star", "Ring")
    c = {"type": "ParticleSystem", "duration": 1.0, "looping": False, "playOnAwake": True,
         "startDelay": 0.0, "startLifetime": [0.5, 1.0], "startSpeed": [1.0, 2.0],
         "startSize": [0.2, 0.4], "startColor": "#ffffffff", "startColor2": "#ffffffff",
         "endColor": "#ffffff00", "sizeOverLifetime": [1.0, 1.0], "gravityModifier": 0.0,
         "emissionRate": 0.0, "bursts": [], "maxParticles": 64, "shape": "cone",
         "shapeRadius": 0.3, "coneAngle": 55.0, "boxSize": [1, 1, 1], "direction": [0, 0, -1],
         "simulationSpace": "world", "material": "Material/Particle/" + tex,
         "texture": "Texture/Particle/" + tex, "additive": additive, "rotationSpeed": [0, 0],
         "drag": 0.0, "sheetTiles": [1, 1]}
    c.update(kw)
    return c


def node(name, system, children=(), destruct=True, tag="Untagged", rotation=(0, 0, 0), position=(0, 0, 0)):
    comps = [system] + ([{"type": "AutoDestruct"}] if destruct else [])
    return {"name": name, "tag": tag, "active": True, "position": list(position),
            "rotation": list(rotation), "scale": [1, 1, 1], "components": comps,
            "children": [child(n, s) for n, s in children]}


def child(name, system):
    return {"name": name, "active": True, "position": [0, 0, 0], "rotation": [0, 0, 0],
            "scale": [1, 1, 1], "components": [system], "children": []}


def burst(n, t=0.0):
    return [{"time": t, "count": n}]


def debris(color, color2, count=14, gravity=1.4, speed=(5.0, 7.0), size=(0.12, 0.26)):
    return ps("Debris", sheetTiles=[2, 2], bursts=burst(count), startColor=color, startColor2=color2,
              endColor=color[:7] + "00", startLifetime=[0.7, 1.1], startSpeed=list(speed),
              startSize=list(size), gravityModifier=gravity, rotationSpeed=[-360, 360], shapeRadius=0.35, drag=3.0,
              maxParticles=count)


def dust(color, count=8, life=(1.0, 1.6), size=(0.5, 0.9)):
    return ps("Smoke", bursts=burst(count), startColor=color, startColor2=color, endColor=color[:7] + "00",
              startLifetime=list(life), startSpeed=[5.0, 7.0], startSize=list(size),
              sizeOverLifetime=[0.8, 1.8], gravityModifier=-0.05, drag=7.0, rotationSpeed=[-40, 40],
              shapeRadius=0.4, maxParticles=count)


def flash(color, size=1.6, life=0.25):
    return ps("Glow", bursts=burst(1), startColor=color, startColor2=color, endColor=color[:7] + "00",
              startLifetime=[life, life], startSpeed=[14, 14], startSize=[size, size], drag=16.0,
              sizeOverLifetime=[0.6, 1.4], shape="point", maxParticles=1)


def stars(color, color2, count=16, speed=(5.0, 8.0), life=(0.5, 0.9), direction=(0, 0, -1), gravity=0.3):
    return ps("Star", bursts=burst(count), startColor=color, startColor2=color2, endColor=color2[:7] + "00",
              startLifetime=list(life), startSpeed=list(speed), startSize=[0.12, 0.28],
              sizeOverLifetime=[1.0, 0.2], gravityModifier=gravity, drag=5.0, rotationSpeed=[-180, 180],
              shapeRadius=0.2, direction=list(direction), maxParticles=count)


def particles():
    # Flame of a burning block: looping until the block collapses. Spawned turned -90 deg
    # about x, so local +z is world up and local +y points at the viewer. It starts at
    # the block's centre, so the particles leave fast towards the viewer and are braked
    # by drag just in front of the face; the negative gravity then lifts them.
    write("Particle/Fire", node("Fire", ps(
        "Flame", duration=1.0, looping=True, emissionRate=44, startLifetime=[0.6, 1.0],
        startSpeed=[5.0, 6.5], startSize=[0.55, 0.9], startColor="#ffe6a0ff", startColor2="#ff9a30ff",
        endColor="#d0301000", sizeOverLifetime=[1.0, 0.3], gravityModifier=-0.5, drag=6.0,
        shape="cone", shapeRadius=0.35, coneAngle=15, direction=[0, 1, 0.3], rotationSpeed=[-45, 45],
        maxParticles=64), children=[
        ("Embers", ps("Spark", looping=True, emissionRate=10, startLifetime=[0.5, 0.9],
                      startSpeed=[1.5, 2.5], startSize=[0.05, 0.1], startColor="#ffd070ff",
                      startColor2="#ff7020ff", endColor="#ff300000", gravityModifier=-0.2,
                      shape="cone", shapeRadius=0.4, coneAngle=35, direction=[0, 1, 0.8],
                      maxParticles=16))]))
    # Tapped soil: a burst of sparks, spawned in front of the block and turned like Fire.
    write("Particle/Spark", node("Spark", ps(
        "Spark", bursts=burst(18), startLifetime=[0.3, 0.6], startSpeed=[2.0, 4.5],
        startSize=[0.08, 0.18], startColor="#fff2b0ff", startColor2="#ffa040ff", endColor="#ff402000",
        gravityModifier=1.2, drag=0.5, shape="cone", coneAngle=50, shapeRadius=0.1, direction=[0, 0.5, 1],
        maxParticles=18), children=[("Flash", flash("#ffc060ff", 1.4, 0.2))]))
    # Cursor: a ring that swells on the picked block, drifting towards the viewer so it
    # stays in front of the block's face.
    write("Particle/Cursor", node("Cursor", ps(
        "Ring", bursts=burst(1), startLifetime=[0.45, 0.45], startSpeed=[0.5, 0.5], startSize=[1.1, 1.1],
        startColor="#fff0c0ff", startColor2="#fff0c0ff", endColor="#ffb04000", sizeOverLifetime=[0.8, 1.3],
        shape="point", direction=[0, 0, -1], maxParticles=1), children=[
        ("Twinkle", stars("#ffffffff", "#ffe080ff", 6, (0.8, 1.4), (0.3, 0.45), gravity=0))]))
    write("Particle/ItemAppear", node("ItemAppear", ps(
        "Star", bursts=burst(10), startLifetime=[0.6, 1.0], startSpeed=[5.0, 7.0], startSize=[0.15, 0.3],
        startColor="#ffffffff", startColor2="#fff4a0ff", endColor="#ffe06000", sizeOverLifetime=[1, 0.1],
        shapeRadius=0.45, coneAngle=60, drag=5.0, rotationSpeed=[-200, 200],
        maxParticles=10), destruct=True, children=[("Ring", ps(
            "Ring", bursts=burst(1), startLifetime=[0.5, 0.5], startSpeed=[10, 10], startSize=[1.2, 1.2], drag=12.0,
            startColor="#ffffffc0", startColor2="#ffffffc0", endColor="#ffffff00",
            sizeOverLifetime=[0.5, 1.6], shape="point", direction=[0, 0, -1], maxParticles=1))]))
    for kind, c1, c2, ring in (("ItemDown2", "#a0ffe0ff", "#30d0a0ff", "#60f0c0ff"),
                               ("ItemDown1", "#f0c0ffff", "#a050f0ff", "#c080ffff")):
        write("Particle/" + kind, node(kind, stars(c1, c2, 24, (2.0, 4.0), (0.6, 1.0), gravity=0.6),
                                       children=[("Ring", ps(
                                           "Ring", bursts=burst(1), startLifetime=[0.5, 0.5], startSpeed=[0, 0],
                                           startSize=[1.4, 1.4], startColor=ring, startColor2=ring,
                                           endColor=ring[:7] + "00", sizeOverLifetime=[0.4, 2.0],
                                           shape="point", maxParticles=1)),
                                           ("Flash", flash(ring, 1.8, 0.3))]))
    collapse = {
        "Soil": node("Collapse", dust("#b09070c0", 8), children=[
            ("Clods", debris("#5a3a20ff", "#c8a070ff")), ("Embers", ps(
                "Spark", bursts=burst(8), startLifetime=[0.4, 0.8], startSpeed=[3.0, 4.5], startSize=[0.05, 0.1],
                startColor="#ffc060ff", startColor2="#ff6020ff", endColor="#ff200000", gravityModifier=-0.3,
                shapeRadius=0.4, maxParticles=8))]),
        "Bomb": node("Collapse", dust("#403838d0", 14, (1.4, 2.2), (0.8, 1.4)), children=[
            ("Fireball", ps("Glow", bursts=burst(26), startLifetime=[0.4, 0.75], startSpeed=[7.0, 11.0],
                            startSize=[1.0, 1.8], startColor="#fff0b0ff", startColor2="#ff8020ff",
                            endColor="#c0200000", sizeOverLifetime=[1.0, 0.4], drag=6.0, shapeRadius=0.3,
                            maxParticles=26)),
            ("Flash", flash("#fff0c0ff", 3.2, 0.3)),
            ("Shrapnel", ps("Spark", bursts=burst(20), startLifetime=[0.4, 0.9], startSpeed=[4, 8],
                            startSize=[0.06, 0.14], startColor="#ffe090ff", startColor2="#ff9030ff",
                            endColor="#ff300000", gravityModifier=1.0, shapeRadius=0.2, maxParticles=20))]),
        "Wall": node("Collapse", dust("#a0a0a8c0", 8), children=[
            ("Stones", debris("#8c8c94ff", "#c8c8d0ff", 16, 1.6, (2.0, 4.0), (0.15, 0.3))),
            ("Flash", flash("#ffffffff", 1.6, 0.2))]),
        "Survivor": node("Collapse", stars("#fff6a0ff", "#ffffffff", 14, (1.0, 2.5), (0.9, 1.4), (0, 0.6, -1), -0.3),
                         children=[("Hearts", ps(
                             "Heart", bursts=burst(6), startLifetime=[0.8, 1.2], startSpeed=[3.5, 4.5],
                             startSize=[0.2, 0.32], startColor="#ff6080ff", startColor2="#ff90b0ff",
                             endColor="#ff608000", gravityModifier=-0.3, drag=3.5, shape="cone", coneAngle=40,
                             direction=[0, 0.8, -1], rotationSpeed=[-30, 30], maxParticles=6))]),
        "ItemDown2": node("Collapse", stars("#a0ffe0ff", "#30d0a0ff", 14), children=[
            ("Flash", flash("#60f0c0ff", 1.5, 0.25))]),
        "ItemDown1": node("Collapse", stars("#f0c0ffff", "#a050f0ff", 14), children=[
            ("Flash", flash("#c080ffff", 1.5, 0.25))]),
        "Corpse": node("Collapse", dust("#605c70c0", 10), children=[
            ("Chips", debris("#8a8a96ff", "#5a5a66ff", 8))]),
        "Dummy": node("Collapse", debris("#8890a0ff", "#c0c8d4ff", 14, 1.8, (2.0, 4.0)), children=[
            ("Sparks", ps("Spark", bursts=burst(16), startLifetime=[0.3, 0.6], startSpeed=[3, 6],
                          startSize=[0.05, 0.12], startColor="#ffffffff", startColor2="#a0d0ffff",
                          endColor="#6080ff00", gravityModifier=1.2, shapeRadius=0.3, maxParticles=16))]),
    }
    assert set(collapse) == set(BLOCK_KINDS)
    for kind, tpl in collapse.items():
        tpl["name"] = "Collapse" + kind
        write("Particle/Collapse/" + kind, tpl)
    # One pip of the fire-power gauge: a flame badge with a small living flame. It stays
    # until the gauge is redrawn, so it has no AutoDestruct.
    write("PreFab/GaugeFirePower", {
        "name": "GaugeFirePower", "tag": "Gauge", "active": True, "position": [0, 0, 0],
        "rotation": [0, 0, 0], "scale": [0.6, 0.6, 0.6],
        "components": [{"type": "MeshRenderer", "mesh": "Quad", "material": "Material/Gauge/FirePower"}],
        "children": [{"name": "Flame", "active": True, "position": [0, 0.3, -0.05], "rotation": [-90, 0, 0],
                      "scale": [1, 1, 1], "components": [ps(
                          "Flame", looping=True, emissionRate=16, startLifetime=[0.3, 0.5], startSpeed=[0.3, 0.6],
                          startSize=[0.15, 0.28], startColor="#ffe6a0ff", startColor2="#ff9a30ff",
                          endColor="#d0301000", sizeOverLifetime=[1.0, 0.2], shape="cone", shapeRadius=0.08,
                          coneAngle=10, direction=[0, 0, 1], simulationSpace="local", maxParticles=12)],
                      "children": []}]})


def main():
    materials()
    particles()


if __name__ == "__main__":
    main()
