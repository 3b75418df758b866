#!/usr/bin/env python3
"""Writes resources/Scenes/GameWidgetShowcase.json: the shared game widgets on one screen (counters and
the fly effect, switch, tabs, roulette, ink swatches, pulsing video button, hint label, link text and a
world object placed at an interface element).

Run from the repository root: python3 tools/art/make_game_showcase.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = "#2b303d"


def rect(pos, size, anchor=(0.5, 1), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, components, children=None, id=None, active=True):
    n = {"name": name, "components": components}
    if id:
        n["id"] = id
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, pos, size, value, font=44, color=INK, align="MiddleCenter", bold=False, extra=None):
    c = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color, "raycastTarget": False, "bold": bold}
    return node(name, [rect(pos, size), c] + (extra or []))


def image(name, sprite, pos, size, id=None, color=None, anchor=(0.5, 1), raycast=False, extra=None, children=None, active=True):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sprite in ("Sprites/UI/Button", "Sprites/UI/Panel"):
        c["imageType"] = "Sliced"      # nine-sliced plates
    elif sprite:
        c["preserveAspect"] = True
    if color:
        c["color"] = color
    return node(name, [rect(pos, size, anchor), c] + (extra or []), children, id, active)


def caption(pos, value):
    return text("Caption", pos, [1000, 50], value, font=32, color="#6f7b92")


def scene():
    kids = [text("Title", [0, -90], [1000, 110], "Game widgets", font=72, color="#23384d", bold=True)]

    # Counters and the fly effect.
    kids.append(caption([0, -190], "Counters: a click on +50 pays coins and flies them in"))
    # Template copies take a pose only, so they sit in a row anchored to the top.
    kids.append(node("Counters", [rect([0, -280], [1000, 100])], [
        {"template": "Currency/PanelCoins", "name": "Coins", "id": "coins", "position": [-300, 0]},
        {"template": "Currency/PanelHints", "name": "Hints", "position": [40, 0]}]))
    kids.append(image("Grant", "Sprites/UI/Button", [350, -280], [220, 100], id="grant", raycast=True, extra=[{"type": "ButtonEx"}],
                      children=[text("Label", [0, 0], [220, 100], "+50", font=48, color="#ffffff", bold=True,
                                     extra=[])]))
    kids[-1]["children"][0]["components"][0] = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}

    # Switch.
    kids.append(caption([0, -390], "Switch with its two knobs"))
    track = image("Switch", "Sprites/Economy/SwitchTrack", [-200, -470], [200, 100], raycast=True,
                  extra=[{"type": "ButtonEx"}, {"type": "ToggleSetting", "isOn": True, "knobOn": {"ref": "knobOn"},
                                                "knobOff": {"ref": "knobOff"}}],
                  children=[image("KnobOn", "Sprites/Economy/KnobOn", [50, 0], [90, 90], id="knobOn", anchor=(0.5, 0.5)),
                            image("KnobOff", "Sprites/Economy/KnobOff", [-50, 0], [90, 90], id="knobOff", anchor=(0.5, 0.5))])
    kids.append(track)
    kids.append(text("SwitchLabel", [120, -470], [360, 100], "Consent", font=44, align="MiddleLeft"))

    # Tabs with pages of skins.
    kids.append(caption([0, -580], "Tabs: each opens its page"))
    tabs, pages, tab_nodes = [], [], []
    contents = [
        ("Glass", [("Cosmetics/Glasses/glass_color-06", None), ("Cosmetics/Glasses/glass_33", None), ("Cosmetics/Glasses/glass_38", None),
                   ("Cosmetics/Glasses/glass_color-37", None)]),
        ("Pencil", [("Cosmetics/Pencils/pencil-03", None), ("Cosmetics/Pencils/pencil-19", None), ("Cosmetics/Pencils/pencil_39", None),
                    ("Cosmetics/Pencils/pencil_43", None)]),
        ("Face", [("Cosmetics/Faces/emotions_dog-02", None), ("Cosmetics/Faces/devil_face_1-01", None),
                  ("Cosmetics/Faces/emotions_panda-03", None), ("Cosmetics/Faces/doc_face_2-01", None)]),
    ]
    for i, (label, pictures) in enumerate(contents):
        x = -300 + 300 * i
        tab_nodes.append(image("Tab" + label, "Sprites/Economy/TabInactive", [x, -660], [280, 100], id="tab%d" % i, raycast=True,
                               extra=[{"type": "ButtonEx"}],
                               children=[text("Label", [0, -10], [280, 80], label, font=40, bold=True)]))
        tab_nodes[-1]["children"][0]["components"][0]["anchorMin"] = [0.5, 0.5]
        tab_nodes[-1]["children"][0]["components"][0]["anchorMax"] = [0.5, 0.5]
        pics = [image("Picture%d" % k, p, [-330 + 220 * k, 0], [180, 200], anchor=(0.5, 0.5)) for k, (p, _) in enumerate(pictures)]
        pages.append(node("Page" + label, [rect([0, -830], [980, 240]), {"type": "Image", "sprite": "Sprites/UI/Panel",
                                                                           "imageType": "Sliced", "raycastTarget": False}],
                          pics, id="page%d" % i))
        tabs.append({"tab": {"ref": "tab%d" % i}, "page": {"ref": "page%d" % i}, "image": {"ref": "tab%d" % i},
                     "activeSprite": "Sprites/Economy/TabActive", "inactiveSprite": "Sprites/Economy/TabInactive"})
    kids.append(node("Tabs", [rect([0, 0], [0, 0]), {"type": "TabGroup", "activeTab": 0, "pages": tabs}], tab_nodes + pages))

    # Roulette: every overlay but the highlighted one darkens its choice.
    kids.append(caption([0, -990], "Roulette over five choices"))
    cells, overlays = [], []
    for i, label in enumerate(["x2", "x3", "x5", "x3", "x2"]):
        cells.append(image("Choice%d" % i, "Sprites/Economy/Plate", [-400 + 200 * i, 0], [180, 110], anchor=(0.5, 0.5),
                           children=[text("Label", [0, 0], [180, 110], label, font=48, bold=True),
                                     image("Overlay", "Sprites/Economy/Plate", [0, 0], [180, 110], id="overlay%d" % i,
                                           anchor=(0.5, 0.5), color="#2b303d99")]))
        for c in cells[-1]["children"]:
            c["components"][0]["anchorMin"] = [0.5, 0.5]
            c["components"][0]["anchorMax"] = [0.5, 0.5]
        overlays.append({"ref": "overlay%d" % i})
    kids.append(node("Roulette", [rect([0, -1080], [1000, 120]), {"type": "RouletteController", "overlays": overlays}], cells))
    kids.append(text("RouletteLabel", [0, -1170], [600, 50], "", font=34, color="#6f7b92", extra=[]))
    kids[-1]["id"] = "rouletteLabel"

    # Ink swatches.
    kids.append(caption([0, -1240], "Ink swatches: plain, shining, rainbow"))
    inks, ink_refs = [], []
    for i, ink in enumerate(["ink-01", "ink-royal-blue", "ink-shiny-pink", "ink-rainbow"]):
        swatch = node("Ink%d" % i, [rect([-375 + 250 * i, -1330], [200, 90]), {"type": "Mask"},
                                    {"type": "Image", "sprite": "Sprites/Economy/Plate", "raycastTarget": False},
                                    {"type": "InkUI", "liquid": {"ref": "liquid%d" % i}, "rainbow": {"ref": "rainbow%d" % i},
                                     "shine": {"ref": "shine%d" % i}}],
                      [node("Liquid", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -30]},
                                       {"type": "Image", "raycastTarget": False}], id="liquid%d" % i),
                       node("Rainbow", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -30]},
                                        {"type": "Mask"}, {"type": "Image", "color": "#ffffff01", "raycastTarget": False},
                                        {"type": "RainbowUI", "rainbow": {"ref": "strip%d" % i}}],
                            [node("Strip", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                             "sizeDelta": [512, 0]},
                                            {"type": "Image", "sprite": "Sprites/Economy/Rainbow", "raycastTarget": False}],
                                  id="strip%d" % i)], id="rainbow%d" % i),
                       image("Shine", "Sprites/Economy/Sparkle", [60, 0], [60, 60], id="shine%d" % i, anchor=(0.5, 0.5))])
        inks.append(swatch)
        ink_refs.append({"ref": "ink%d" % i})
        swatch["id"] = "ink%d" % i
    kids.extend(inks)

    # Video button, hint label, link text.
    kids.append(caption([0, -1440], "Pulsing video button and the hint button"))
    kids.append(image("Video", "Sprites/Economy/Video", [-250, -1530], [300, 120], raycast=True,
                      extra=[{"type": "ButtonEx"}, {"type": "WatchVideoButton", "targetScale": 1.08, "speed": 1.5}],
                      children=[text("Label", [40, 0], [180, 100], "FREE", font=44, color="#ffffff", bold=True)]))
    kids[-1]["children"][0]["components"][0].update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5]})
    kids.append(image("Hint", "Sprites/UI/Button", [250, -1530], [300, 120], raycast=True, extra=[{"type": "ButtonEx"}],
                      children=[image("Icon", "Sprites/Economy/Hint", [-90, 0], [90, 90], anchor=(0.5, 0.5),
                                      extra=[{"type": "HintSkipIcon", "hint": "Sprites/Economy/Hint", "skip": "Sprites/Economy/Skip"}]),
                                text("Label", [40, 0], [180, 100], "HINT", font=44, color="#ffffff", bold=True,
                                     extra=[{"type": "HintSkipText"}])]))
    kids[-1]["children"][1]["components"][0].update({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5]})
    link = text("Link", [0, -1650], [1000, 60], 'Read the <color=#2f80c8><link="https://example.org/terms">terms</link></color> here',
                font=40, extra=[{"type": "TextLinkOpener"}])
    link["components"][1]["raycastTarget"] = True
    kids.append(link)

    # A world object placed at an interface element.
    kids.append(caption([0, -1730], "A world glass placed at the frame by FollowUI"))
    kids.append(image("Frame", None, [0, -1820], [140, 140], id="frame", color="#ffffff00"))

    canvas = node("Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "match": 0}, {"type": "RectTransform"},
                             {"type": "GameWidgetShowcase", "inks": ink_refs,
                              "inkIds": ["ink-01", "ink-royal-blue", "ink-shiny-pink", "ink-rainbow"],
                              "grant": {"ref": "grant"}, "coins": {"ref": "coins"}, "rouletteLabel": {"ref": "rouletteLabel"}}],
                  kids)
    world = {"name": "WorldGlass", "scale": [0.5, 0.5],
             "components": [{"type": "SpriteRenderer", "sprite": "Cosmetics/Glasses/glass_44"},
                            {"type": "FollowUI", "rectTransform": {"ref": "frame"}}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 8.89,
                                                                          "backgroundColor": "#eef3f7"}]}
    return {"objects": [camera, canvas, world]}


def main():
    with open(os.path.join(ROOT, "resources", "Scenes", "GameWidgetShowcase.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
