#!/usr/bin/python3
"""Writes the layouts of the game's screens under assets/Menu/ from the tables below.

  Menu/CanvasTitle, Menu/CanvasPlaying, Menu/CanvasPause, Menu/CanvasResult
      the four screen canvases the Game scene places (Scenes/Main refers to them)
  Menu/MyHelp, Menu/MyHelp(Eng)
      the help dialog in Japanese and in every other language

Every canvas is laid out in units of an 800 x 480 reference, matched half by width and
half by height, so the short side of any window from 800 x 480 to 2560 x 1440 (and the
same turned upright) is 400 to 540 units. Nodes whose place differs in windows taller
than wide carry a ScreenLayout with their portrait rectangle. Texts are keys of the
language files; each canvas localizes them when it first shows.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Menu")

REFERENCE = [800, 480]
WHITE = [1, 1, 1, 1]
CAPTION = [1.0, 0.96, 0.88, 1]
SHADOW = {"type": "Shadow", "effectColor": [0, 0, 0, 0.75], "effectDistance": [1.5, -1.5]}

# Stage panels: cards in a row in landscape, three over two in portrait.
CARD = [130, 112]
CARD_GAP = 8
PORTRAIT_CARD = [140, 100]


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    amax = amin if amax is None else amax
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


FULL = rect((0, 0), (1, 1), size=(0, 0))


def node(name, r, components=(), children=(), active=None):
    n = {"name": name, "rect": r, "components": list(components)}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def portrait(**fields):
    """A ScreenLayout with the portrait rectangle (fields as in rect(), only those given)."""
    names = {"amin": "anchorMin", "amax": "anchorMax", "pivot": "pivot", "size": "sizeDelta",
             "pos": "anchoredPosition"}
    return {"type": "ScreenLayout", "portrait": {names[k]: list(v) for k, v in fields.items()}}


def text(key, size, align="MiddleCenter", bold=False, color=CAPTION, wrap=True, spacing=None):
    t = {"type": "Text", "text": key, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    if not wrap:
        t["horizontalOverflow"] = "Overflow"
    if spacing:
        t["lineSpacing"] = spacing
    return t


def caption(key, size=22, name="Text"):
    return node(name, rect((0, 0), (1, 1), size=(-16, -6)), [text(key, size, bold=True), SHADOW])


def row_button(name, r, key, message=None, extra=(), text_name="Text", text_size=22):
    """A plain UI button in the row-button look that reports to its canvas."""
    click = {"type": "MyCanvasButton"}
    if message:
        click["message"] = message
    return node(name, r, [
        {"type": "Image", "sprite": "Texture/Menu/ButtonNormal"},
        {"type": "Button", "transition": "SpriteSwap",
         "spriteState": {"highlightedSprite": "Texture/Menu/ButtonHighlighted",
                         "pressedSprite": "Texture/Menu/ButtonPressed",
                         "selectedSprite": "Texture/Menu/ButtonSelected",
                         "disabledSprite": "Texture/Menu/ButtonDisabled"}},
        click] + list(extra), [caption(key, text_size, text_name)])


def corner_sprites(kind, on_kind=None):
    base = "Texture/Button/Corner/"
    on_kind = on_kind or kind
    s = {}
    for state, suffix in (("", ""), ("Press", "Press"), ("Focus", "Focus"),
                          ("Disabled", "Disabled")):
        s["spriteOn" + state] = base + on_kind + "On" + suffix
        s["spriteOff" + state] = base + kind + "Off" + suffix
    return s


def system_button(name, r, button_type, kind, position="FREE", toggle=False, message=None,
                  extra=()):
    """A MyButton: its canvas unfolds, folds and hides it with the others of its list."""
    b = {"type": "MyButton", "buttonType": button_type, "position": position, "toggle": toggle}
    b.update(corner_sprites(kind))
    if message:
        b["message"] = message
    return node(name, r, [
        {"type": "Image", "sprite": "Texture/Button/Corner/" + kind + "Off"},
        {"type": "Button", "transition": "SpriteSwap"},
        b] + list(extra))


def icon_button(name, r, icon, message, label):
    """A free MyButton of type OTHER with an icon and a caption under it."""
    return node(name, r, [
        {"type": "Image", "sprite": "Texture/Button/" + icon},
        {"type": "Button", "transition": "ColorTint",
         "colors": {"highlightedColor": [1, 0.92, 0.75, 1], "pressedColor": [0.75, 0.7, 0.6, 1]}},
        {"type": "MyButton", "buttonType": "OTHER", "position": "FREE", "message": message}],
        [node("Label", rect((0.5, 0), pivot=(0.5, 1), size=(120, 24), pos=(0, -2)),
              [text(label, 15, bold=True), SHADOW])])


def canvas(name, order, my_canvas, children):
    mc = {"type": "MyCanvas"}
    mc.update(my_canvas)
    return {"name": name, "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": REFERENCE, "matchWidthOrHeight": 0.5},
        mc], "children": children}


def panel(children):
    return node("Panel", FULL, [{"type": "CanvasGroup", "alpha": 0}], children)


def fade_panel(color=(0.04, 0.03, 0.06, 1)):
    return node("FadePanel", FULL, [{"type": "Image", "color": list(color)}])


# --- title -------------------------------------------------------------------------------

def stage_panel(n):
    i = n - 1
    # Landscape: one row; portrait: stages 1-3 over 4-5, centred.
    land = (i * (CARD[0] + CARD_GAP), 0)
    if i < 3:
        port = (i * (PORTRAIT_CARD[0] + CARD_GAP), PORTRAIT_CARD[1] + CARD_GAP)
    else:
        port = ((i - 3) * (PORTRAIT_CARD[0] + CARD_GAP) + (PORTRAIT_CARD[0] + CARD_GAP) / 2, 0)
    button = node("Button", FULL, [
        {"type": "Image", "sprite": "Texture/Menu/StagePanel"},
        {"type": "Button", "transition": "SpriteSwap",
         "spriteState": {"highlightedSprite": "Texture/Menu/StagePanelCleared",
                         "pressedSprite": "Texture/Menu/StagePanelCleared",
                         "disabledSprite": "Texture/Menu/StagePanelLocked"}},
        {"type": "MyCanvasButton", "message": "Stage:%d" % n}, {"type": "LockMark"}],
        [node("Lock", rect((1, 1), pivot=(1, 1), size=(30, 30), pos=(-6, -6)),
              [{"type": "Image", "sprite": "Texture/Menu/Lock", "raycastTarget": False}],
              active=False)])
    return node("Panel_%02d" % n, rect((0, 0), pivot=(0, 0), size=CARD, pos=land),
                [portrait(size=PORTRAIT_CARD, pos=port)], [
        button,
        node("Text_Stage", rect((0, 1), (1, 1), (0.5, 1), size=(-10, 30), pos=(0, -8)),
             [text("STAGE %d" % n if n < 5 else "FINAL STAGE", 16, bold=True), SHADOW]),
        node("Text_Score", rect((0, 0.5), (1, 0.5), size=(-10, 30), pos=(0, -4)),
             [text("0 pt", 20, bold=True, color=[1, 0.9, 0.55, 1]), SHADOW]),
        node("Text_Unit", rect((0, 0), (1, 0), (0.5, 0), size=(-10, 24), pos=(0, 10)),
             [text("0", 15), SHADOW]),
    ])


def title():
    row_w = 5 * CARD[0] + 4 * CARD_GAP
    port_w = 3 * PORTRAIT_CARD[0] + 2 * CARD_GAP
    port_h = 2 * PORTRAIT_CARD[1] + CARD_GAP
    return canvas("CanvasTitle", 5, {"fadeEffect": "ZOOM", "ScaleFadeOut": 1.1}, [panel([
        node("Panels", rect((0.5, 0), pivot=(0.5, 0), size=(row_w, CARD[1]), pos=(0, 14)),
             [portrait(size=(port_w, port_h), pos=(0, 20))],
             [stage_panel(n) for n in range(1, 6)]),
        node("Text_Message", rect((0.5, 0), pivot=(0.5, 0), size=(600, 40), pos=(0, 146)),
             [portrait(size=(440, 64), pos=(0, port_h + 40)),
              text("SelectStage", 22, bold=True, color=WHITE), SHADOW]),
        row_button("Button_Suspend", rect((0.5, 0), pivot=(0.5, 0), size=(260, 52),
                                          pos=(0, 140)), "Resume", "Suspend",
                   [portrait(pos=(0, port_h + 44))]),
        system_button("MuteSound", rect((0, 1), pivot=(0, 1), size=(56, 56), pos=(10, -10)),
                      "MUTE_SOUND", "Sound", toggle=True),
        system_button("MuteMusic", rect((0, 1), pivot=(0, 1), size=(56, 56), pos=(74, -10)),
                      "MUTE_MUSIC", "Music", toggle=True),
        system_button("QuitUR", rect((1, 1), pivot=(1, 1), size=(64, 64), pos=(-10, -10)),
                      "OTHER", "Quit", "CORNER_UR", toggle=True),
    ])])


# --- playing -----------------------------------------------------------------------------

def hud_text(name, r, key, size, align, extra=()):
    return node(name, r, [text(key, size, align, color=WHITE, wrap=False)] + list(extra))


def playing():
    # The displays stand in the corners, clear of the board; none of them takes the pointer.
    return canvas("CanvasPlaying", 10, {"fadeEffect": "ZOOM", "ScaleFadeOut": 1.0}, [panel([
        hud_text("TextScore", rect((0, 1), pivot=(0, 1), size=(200, 40), pos=(14, -8)), "0", 32,
                 "UpperLeft", [SHADOW, {"type": "MyGuiEffect"}]),
        hud_text("TextGoal", rect((0, 1), pivot=(0, 1), size=(200, 26), pos=(16, -54)), "/1000",
                 20, "UpperLeft", [SHADOW]),
        hud_text("TextEscape", rect((1, 1), pivot=(1, 1), size=(180, 36), pos=(-14, -8)), "0", 26,
                 "UpperRight", [SHADOW, {"type": "MyGuiEffect"}]),
        hud_text("TextExtreme", rect((1, 1), pivot=(1, 1), size=(180, 36), pos=(-14, -50)), "---%",
                 26, "UpperRight", [
                     {"type": "Gradient", "topColor": WHITE, "bottomColor": [0.85, 0.85, 0.85, 1]},
                     SHADOW]),
        node("ScrollView", rect((0, 0), pivot=(0, 0), size=(250, 84), pos=(10, 84)),
             [{"type": "MyScroll", "PfLin": "PreFab/Scroll/Line", "maxLine": 4}]),
        system_button("MenuDL", rect((0, 0), pivot=(0, 0), size=(64, 64), pos=(10, 10)),
                      "OTHER", "Menu", "CORNER_DL", toggle=True),
        system_button("HelpDR", rect((1, 0), pivot=(1, 0), size=(64, 64), pos=(-10, 10)),
                      "HELP", "Help", "CORNER_DR"),
    ])])


# --- pause -------------------------------------------------------------------------------

def pause():
    w, h, gap = 230, 54, 12

    def cell(name, key, col, row, message=None, text_name="Text"):
        land = (col * (w + gap), (1 - row) * (h + gap))
        port = (0, (3 - (row * 2 + col)) * (h + gap))
        return row_button(name, rect((0, 0), pivot=(0, 0), size=(w, h), pos=land), key, message,
                          [portrait(size=(300, h), pos=port)], text_name)

    return canvas("CanvasPause", 30, {"fadeEffect": "POPUP"}, [fade_panel(), panel([
        node("Buttons", rect((0.5, 0), pivot=(0.5, 0), size=(2 * w + gap, 2 * h + gap),
                             pos=(0, 26)),
             [portrait(size=(300, 4 * h + 3 * gap), pos=(0, 96))], [
                 cell("Back", "Back", 0, 0),
                 cell("Speed", "Speedx5", 1, 0, text_name="Text_Speed"),
                 cell("GiveUp", "GiveUp", 0, 1),
                 cell("Suspend", "Suspend", 1, 1),
             ]),
        # Where the menu button stood: pressing it again goes back to the game.
        node("Cancel", rect((0, 0), pivot=(0, 0), size=(64, 64), pos=(10, 10)), [
            {"type": "Image", "sprite": "Texture/Button/Corner/MenuOn"},
            {"type": "Button", "transition": "SpriteSwap",
             "spriteState": {"pressedSprite": "Texture/Button/Corner/MenuOnPress",
                             "highlightedSprite": "Texture/Button/Corner/MenuOnFocus"}},
            {"type": "MyButton", "buttonType": "OTHER", "position": "CORNER_DL"}]),
    ])])


# --- game over ---------------------------------------------------------------------------

def result():
    icon = 64
    return canvas("CanvasResult", 30, {"fadeEffect": "ZOOM"}, [panel([
        row_button("Back", rect((0.5, 0), pivot=(0.5, 0), size=(240, 60), pos=(0, 28)), "Back",
                   extra=[portrait(pos=(0, 118))]),
        icon_button("LeaderBoard", rect((0, 0), pivot=(0, 0), size=(icon, icon), pos=(22, 32)),
                    "Leaderboard", "Leaderboard", "Leaderboard"),
        icon_button("Share", rect((0, 0), pivot=(0, 0), size=(icon, icon), pos=(22 + 96, 32)),
                    "Share(Android)", "Share", "Share"),
        icon_button("Review", rect((1, 0), pivot=(1, 0), size=(icon, icon), pos=(-22, 32)),
                    "Review", "Review", "Review"),
    ])])


def fix_result_portrait(c):
    # In portrait the three icons share a row under the button.
    row = {"LeaderBoard": -100, "Share": 0, "Review": 100}
    for n in c["children"][0]["children"]:
        if n["name"] in row:
            n["components"].append(portrait(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0),
                                            pos=(row[n["name"]], 32)))
    return c


# --- help --------------------------------------------------------------------------------

HELP_PAGES = [("Tap", "HelpTap"), ("FirePower", "HelpFirePower"), ("Bomb", "HelpBomb"),
              ("Wall", "HelpWall"), ("Item", "HelpItem"), ("Survivor", "HelpSurvivor"),
              ("Danger", "HelpDanger")]


def help_page(i, picture, key, english):
    n = len(HELP_PAGES)
    body_size = 16 if english else 18
    return node("Item_%02d_00" % i, rect((i / n, 0), ((i + 1) / n, 1), size=(0, 0)), [], [
        node("Picture", rect((0, 0.5), pivot=(0, 0.5), size=(300, 225), pos=(14, 0)),
             [portrait(amin=(0.5, 1), amax=(0.5, 1), pivot=(0.5, 1), size=(328, 246),
                       pos=(0, -8)),
              {"type": "RawImage", "texture": "Texture/Help/" + picture, "raycastTarget": False}]),
        node("Title", rect((0, 1), (1, 1), (0, 1), size=(-340, 34), pos=(328, -14)),
             [portrait(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(-32, 34),
                       pos=(0, -262)),
              text(key + "Title", 21, "MiddleLeft", bold=True, color=[1, 0.85, 0.45, 1]),
              SHADOW]),
        node("Text", rect((0, 0), (1, 1), (0, 1), size=(-344, -70), pos=(328, -52)),
             [portrait(amin=(0, 0), amax=(1, 1), pivot=(0.5, 1), size=(-32, -350),
                       pos=(0, -298)),
              text(key, body_size, "UpperLeft", color=WHITE, spacing=1.15), SHADOW]),
        node("PageNo", rect((1, 0), pivot=(1, 0), size=(80, 22), pos=(-10, 4)),
             [text("%d / %d" % (i + 1, n), 14, "LowerRight", color=[1, 1, 1, 0.7])]),
    ])


def turn_button(name, glyph, step, edge):
    return node(name, rect((edge, 0.5), pivot=(edge, 0.5), size=(34, 64), pos=(0, 6)), [
        {"type": "Image", "color": [0, 0, 0, 0.001]},
        {"type": "Button", "transition": "ColorTint"},
        {"type": "PageTurn", "pages": "Panel/Pages", "step": step}],
        [node("Glyph", FULL, [text(glyph, 40, bold=True, color=[1, 0.85, 0.45, 1]), SHADOW])])


def help_layout(english):
    n = len(HELP_PAGES)
    pages = node("Pages", rect((0, 0), (1, 1), size=(-72, -128), pos=(0, 6)), [
        {"type": "Image", "color": [0, 0, 0, 0.001]},
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "Panel/Pages/Content", "horizontal": True,
         "vertical": False, "movementType": "Elastic", "inertia": False,
         "elasticity": 0.5},
        {"type": "MyScrollRect", "divideH": n, "divideV": 1, "snapInV": False,
         "messageSnap": "", "messageStop": "", "zoomUpScale": [1, 1, 1],
         "zoomOutScale": [1, 1, 1]}],
        [node("Content", rect((0, 0), (n, 1), (0, 0.5), size=(0, 0)), [],
              [help_page(i, p, k, english) for i, (p, k) in enumerate(HELP_PAGES)])])
    close = row_button("Close", rect((0.5, 0), pivot=(0.5, 0), size=(200, 48), pos=(0, 14)),
                       "Close", text_size=20)
    return {"name": "MyHelp(Eng)" if english else "MyHelp", "rect": {}, "components": [
        {"type": "Canvas", "sortingOrder": 60},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": REFERENCE, "matchWidthOrHeight": 0.5},
        {"type": "MyCanvas", "dialogMode": True, "fadeEffect": "POPUP"}], "children": [
        fade_panel((0, 0, 0, 1)),
        node("ScreenCancel", FULL, [{"type": "Image", "color": [0, 0, 0, 0.001]},
                                    {"type": "Button", "transition": "None"},
                                    {"type": "MyCanvasButton"}]),
        node("Panel", rect(size=(700, 420), pos=(0, 6)),
             [portrait(size=(440, 720)), {"type": "CanvasGroup", "alpha": 0}], [
                 node("Back", FULL, [{"type": "Image", "sprite": "Texture/Menu/DialogPanel"}]),
                 node("Heading", rect((0, 1), (1, 1), (0.5, 1), size=(-40, 40), pos=(0, -12)),
                      [text("HowToPlay", 24, bold=True, color=WHITE), SHADOW]),
                 pages,
                 turn_button("PagePrev", "<", -1, 0),
                 turn_button("PageNext", ">", 1, 1),
                 close,
             ]),
    ]}


def write(name, tree):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("CanvasTitle", title())
    write("CanvasPlaying", playing())
    write("CanvasPause", pause())
    write("CanvasResult", fix_result_portrait(result()))
    write("MyHelp", help_layout(False))
    write("MyHelp(Eng)", help_layout(True))


if __name__ == "__main__":
    main()
