#!/usr/bin/python3
"""Writes the dialog template assets/Menu/MyDialog.json and the button icon templates
assets/Menu/ButtonIcon/{Icon,IconL,IconR}.json. Laid out in the 800 x 480 reference
pixels of the screen canvases."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Menu")
ROWS = 10
CREAM = [1.0, 0.95, 0.84, 1.0]
DARK = [0.12, 0.05, 0.02, 0.9]


def rect(amin, amax, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def caption(size):
    return {"name": "Text", "rect": rect((0, 0), (1, 1), (-16, -6)),
            "components": [
                {"type": "Text", "text": "", "fontSize": size, "fontStyle": "Bold",
                 "alignment": "MiddleCenter", "color": CREAM, "raycastTarget": False,
                 "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow"},
                {"type": "Outline", "effectColor": DARK, "effectDistance": [1.5, -1.5]}]}


def row(i):
    button = {
        "name": "Button",
        "rect": rect((0.5, 0.5), (0.5, 0.5), (200, 56)),
        "components": [
            {"type": "Image", "sprite": "Texture/Menu/ButtonNormal"},
            {"type": "Button", "transition": "SpriteSwap",
             "spriteState": {"highlightedSprite": "Texture/Menu/ButtonHighlighted",
                             "pressedSprite": "Texture/Menu/ButtonPressed",
                             "selectedSprite": "Texture/Menu/ButtonSelected",
                             "disabledSprite": "Texture/Menu/ButtonDisabled"}}],
        "children": [caption(24)]}
    return {"name": "PanelLine_%02d" % i,
            "rect": rect((0.5, 0.5), (0.5, 0.5), (460, 56)),
            "components": [
                {"type": "LayoutElement", "preferredHeight": 56, "minHeight": 40},
                {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter",
                 "childControlWidth": True, "childControlHeight": True,
                 "childForceExpandWidth": True, "childForceExpandHeight": True}],
            "children": [button]}


def dialog():
    panel = {
        "name": "Panel",
        "rect": rect((0.5, 0.5), (0.5, 0.5), (500, 300)),
        "components": [
            {"type": "Image", "sprite": "Texture/Menu/DialogPanel"},
            {"type": "CanvasGroup", "alpha": 0},
            {"type": "VerticalLayoutGroup",
             "padding": {"left": 34, "right": 34, "top": 30, "bottom": 34},
             "spacing": 10, "childAlignment": "MiddleCenter",
             "childControlWidth": True, "childControlHeight": True,
             "childForceExpandWidth": True, "childForceExpandHeight": False},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
        "children": [
            {"name": "TextMessage", "rect": rect((0.5, 0.5), (0.5, 0.5), (432, 60)),
             "components": [
                 {"type": "Text", "text": "", "fontSize": 26, "alignment": "MiddleCenter",
                  "color": CREAM, "raycastTarget": False, "lineSpacing": 1.1},
                 {"type": "Shadow", "effectColor": DARK, "effectDistance": [2, -2]},
                 {"type": "LayoutElement", "minHeight": 48}]},
            {"name": "MainImage", "rect": rect((0.5, 0.5), (0.5, 0.5), (432, 160)),
             "components": [
                 {"type": "RawImage", "raycastTarget": False},
                 {"type": "LayoutElement", "minHeight": 120}]},
        ] + [row(i) for i in range(ROWS)]}
    return {
        "name": "MyDialog",
        "rect": {"sizeDelta": [800, 480]},
        "components": [
            {"type": "Canvas", "sortingOrder": 40, "referenceResolution": [800, 480],
             "match": 1},
            {"type": "MyCanvas", "dialogMode": True, "fadeEffect": "POPUP",
             "termFadeIn": 0.3, "termFadeOut": 0.25}],
        "children": [
            {"name": "FadePanel", "rect": full(),
             "components": [{"type": "Image", "sprite": "Texture/Menu/FadePanel",
                             "color": [0.06, 0.02, 0.0, 0.5], "raycastTarget": False}]},
            {"name": "ScreenCancel", "rect": full(),
             "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                            {"type": "Button", "transition": "None"},
                            {"type": "MyCanvasButton"}]},
            panel]}


def icon(name, amin, amax, size):
    return {"name": name, "rect": rect(amin, amax, size),
            "components": [{"type": "RawImage", "raycastTarget": False}]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(ROOT, "MyDialog.json"), dialog())
    write(os.path.join(ROOT, "ButtonIcon", "Icon.json"), icon("Icon", (0.5, 0.5), (0.5, 0.5), (84, 84)))
    write(os.path.join(ROOT, "ButtonIcon", "IconL.json"), icon("IconL", (0, 0.5), (0, 0.5), (44, 44)))
    write(os.path.join(ROOT, "ButtonIcon", "IconR.json"), icon("IconR", (1, 0.5), (1, 0.5), (44, 44)))
