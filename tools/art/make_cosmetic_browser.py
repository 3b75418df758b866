#!/usr/bin/env python3
"""Writes the developer's skin browser: its scene (resources/Scenes/CosmeticBrowser.json) and the cell
template of each skin kind (resources/Screens/CosmeticBrowser/Item<Kind>.json). Pictures and texts are
the skin screen's (tools/art/make_cosmetic.py).

Run from the repository root: python3 tools/art/make_cosmetic_browser.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from uiart import rect, INK, ROOT  # noqa: E402

SCENES = os.path.join(ROOT, "resources", "Scenes")
CELLS = os.path.join(ROOT, "resources", "Screens", "CosmeticBrowser")
KINDS = ["Pencil", "Glass", "Water", "Ink"]  # the browser's order
CELL = [190, 230]


def center(pos, size):
    return rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=pos, sizeDelta=size)


def picture(name, obj_id, sprite, pos, size, children=None):
    node = {"name": name, "id": obj_id, "components": [
        center(pos, size), {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": False}]}
    if children:
        node["children"] = children
    return node


def cell(kind):
    pics = {
        "Pencil": [picture("Image", "picture", "Sprites/Cosmetic/drop", [0, 22], [150, 150])],
        "Glass": [picture("Glass", "picture", "Sprites/Cosmetic/drop", [0, 22], [120, 150],
                          [picture("Face", "face", "Sprites/Cosmetic/drop", [0, 0], [80, 80])])],
        "Water": [picture("Image", "picture", "Sprites/Cosmetic/drop", [0, 22], [120, 120])],
        "Ink": [picture("Bottle", "bottle", "Sprites/Economy/InkDrop", [0, 22], [120, 140],
                        [picture("Ink", "picture", "Sprites/Economy/InkDrop", [0, 0], [96, 116])])],
    }[kind]
    # Skin ids are data, shown as they are.
    label = {"name": "Id", "id": "label", "components": [
        rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 8], sizeDelta=[-12, 44]),
        {"type": "Text", "text": "", "fontSize": 24, "alignment": "MiddleCenter", "color": INK, "bold": True,
         "raycastTarget": False, "bestFit": True, "minSize": 12, "maxSize": 24}]}
    view = {"type": "CosmeticBrowserItem", "label": {"ref": "label"}, "picture": {"ref": "picture"}}
    if kind == "Glass":
        view["face"] = {"ref": "face"}
    node = {"name": "Item" + kind, "id": "item", "active": False,
            "components": [rect(sizeDelta=CELL), {"type": "Image", "sprite": "Sprites/Cosmetic/tile",
                                                  "imageType": "Sliced", "raycastTarget": False}, view],
            "children": pics + [label]}
    if kind == "Ink":
        # The bottle is the empty drop; the ink inside it takes the colour.
        pics[0]["components"][1]["color"] = "#d7dde6"
    os.makedirs(CELLS, exist_ok=True)
    with open(os.path.join(CELLS, "Item%s.json" % kind), "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=1)
        f.write("\n")


def section(kind):
    title = {"name": "Title", "components": [
        rect(sizeDelta=[0, 90]),
        {"type": "Text", "text": "", "fontSize": 54, "alignment": "MiddleLeft", "color": INK, "bold": True,
         "raycastTarget": False},
        {"type": "LocalizedText", "ID": "skins_tab_" + kind.lower()}]}
    grid = {"name": "Items", "id": "content" + kind, "components": [
        rect(sizeDelta=[0, 0]),
        {"type": "GridLayoutGroup", "cellSize": CELL, "spacing": [10, 10], "constraint": "FixedColumnCount",
         "constraintCount": 5, "padding": [0, 0, 0, 0], "fitContent": True, "childAlignment": "UpperCenter"}]}
    return {"name": "Section" + kind, "components": [
        rect(sizeDelta=[0, 0]),
        {"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True, "fitContent": True}],
        "children": [title, grid]}


def scene():
    column = {"name": "Column", "id": "column", "components": [
        rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 0]),
        {"type": "VerticalLayoutGroup", "spacing": 30, "childControlWidth": True, "fitContent": True,
         "padding": [10, 10, 10, 40]}],
        "children": [section(k) for k in KINDS]}
    page = {"name": "Page", "components": [
        rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, -110], sizeDelta=[-60, -280]),
        {"type": "Image", "color": "#ffffff01"}, {"type": "Mask"},
        {"type": "ScrollRect", "content": {"ref": "column"}, "vertical": True, "horizontal": False}],
        "children": [column]}
    home = {"name": "Home", "id": "home", "components": [
        rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[40, -40], sizeDelta=[150, 150]),
        {"type": "Image", "sprite": "Sprites/Shell/button-grey", "imageType": "Sliced"}, {"type": "ButtonEx"}],
        "children": [picture("Icon", "homeIcon", "Sprites/Settings/icon-back", [-4, 4], [90, 90])]}
    title = {"name": "Title", "components": [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[60, -60], sizeDelta=[700, 110]),
        {"type": "Text", "text": "", "fontSize": 72, "alignment": "MiddleCenter", "color": INK, "bold": True,
         "raycastTarget": False, "bestFit": True, "minSize": 30, "maxSize": 72},
        {"type": "LocalizedText", "ID": "skins_browser_title"}]}
    canvas = {
        "name": "CosmeticBrowser Canvas", "id": "canvas",
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                        "sortingOrder": 120}, rect()],
        "children": [{"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]},
                     title, page, home]}
    view = {"type": "CosmeticBrowserController", "buttonHome": {"ref": "home"}}
    for kind in KINDS:
        view["content" + kind] = {"ref": "content" + kind}
        view["item" + kind] = "Screens/CosmeticBrowser/Item" + kind
    out = {"objects": [canvas, {"name": "CosmeticBrowser", "components": [view]}]}
    with open(os.path.join(SCENES, "CosmeticBrowser.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")


for k in KINDS:
    cell(k)
scene()
