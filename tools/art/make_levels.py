#!/usr/bin/env python3
"""Writes the level browser: its pictures (resources/Sprites/Levels/*.svg), its scene
(resources/Scenes/Levels.json), its two tile templates (resources/Views/Levels*.json) and its texts
(resources/Localization/ShellLevels/<LANG>.json). The buttons reuse the home screen's sliced button
pictures.

Run from the repository root: python3 tools/art/make_levels.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import rect, INK, LANGS, ROOT  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Levels")
SCENES = os.path.join(ROOT, "resources", "Scenes")
VIEWS = os.path.join(ROOT, "resources", "Views")
TEXTS_DIR = os.path.join(ROOT, "resources", "Localization", "ShellLevels")
WHITE = "#ffffff"
WATER = "#4fb3ef"
YELLOW = "#fcd872"
GREEN = "#6fcf7c"
GREY = "#c9d2dc"
LINE = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK
STAR = "M48 8 L59 35 L88 37 L66 56 L73 85 L48 69 L23 85 L30 56 L8 37 L37 35 Z"

TEXTS = {
    "levels_title": ["LEVELS", "NIVEAUX", "LEVEL", "레벨", "レベル", "关卡", "關卡"],
    "levels_coming_soon": ["More levels coming soon!", "D'autres niveaux arrivent bientôt !",
                           "Bald kommen weitere Level!", "새로운 레벨이 곧 추가됩니다!", "新しいレベルを近日追加！",
                           "更多关卡即将推出！", "更多關卡即將推出！"],
}


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def pictures():
    write("tile", '  <rect x="4" y="4" width="88" height="88" rx="30" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (WHITE, INK), meta={"border": [40, 40, 40, 40], "rasterScale": 2})
    write("frame", '  <rect x="4" y="4" width="88" height="88" rx="18" fill="#dfe9f2" stroke="%s" stroke-width="6"/>\n'
          % INK, meta={"border": [30, 30, 30, 30], "rasterScale": 2})
    write("shade", '  <rect x="0" y="0" width="96" height="96" rx="30" fill="#2b303d" fill-opacity="0.62"/>\n',
          meta={"border": [36, 36, 36, 36], "rasterScale": 2})
    write("star-on", '  <path d="%s" fill="%s" %s/>\n' % (STAR, YELLOW, LINE))
    write("star-off", '  <path d="%s" fill="%s" %s/>\n' % (STAR, GREY, LINE))
    write("lock",
          '  <path d="M30 44 L30 32 Q30 14 48 14 Q66 14 66 32 L66 44" fill="none" %s/>\n'
          '  <rect x="20" y="42" width="56" height="44" rx="10" fill="%s" %s/>\n'
          '  <circle cx="48" cy="62" r="6" fill="%s"/>\n' % (LINE, YELLOW, LINE, INK))
    write("check",
          '  <circle cx="48" cy="48" r="40" fill="%s" %s/>\n'
          '  <path d="M28 50 L42 64 L68 34" fill="none" stroke="%s" stroke-width="10" stroke-linejoin="round" '
          'stroke-linecap="round"/>\n' % (GREEN, LINE, WHITE))
    write("icon-home",
          '  <path d="M14 48 L48 18 L82 48 M24 40 L24 80 L72 80 L72 40" fill="none" stroke="%s" stroke-width="11" '
          'stroke-linejoin="round" stroke-linecap="round"/>\n' % WHITE)
    write("icon-back",
          '  <path d="M58 18 L28 48 L58 78" fill="none" stroke="%s" stroke-width="12" stroke-linejoin="round" '
          'stroke-linecap="round"/>\n' % WHITE)


def label(text_id, size, color=WHITE, bold=True, text="", align="MiddleCenter"):
    c = [{"type": "Text", "text": text or text_id, "fontSize": size, "alignment": align, "color": color,
          "bold": bold, "raycastTarget": False, "bestFit": True, "minSize": 18, "maxSize": size}]
    if text_id:
        c.append({"type": "LocalizedText", "ID": text_id})
    return c


def image(sprite, **k):
    d = {"type": "Image", "raycastTarget": False}
    if sprite:
        d["sprite"] = sprite
    d.update(k)
    return d


def node(name, components, children=None, obj_id=None, active=None):
    n = {"name": name, "components": components}
    if obj_id:
        n["id"] = obj_id
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


S = "Sprites/Levels/"


def lock_overlay(obj_id, size, needed=False, lock_y=0):
    # On a chapter tile the lock sits over the preview with the stars needed below it; on a level tile
    # over the preview too, clear of the level's number.
    x, y = (-275, 35) if needed else (0, lock_y)
    kids = [node("Lock", [rect(anchoredPosition=[x, y], sizeDelta=[size, size]),
                          image(S + "lock", preserveAspect=True)])]
    if needed:
        kids.append(node("Needed", [rect(anchoredPosition=[-205, -85], sizeDelta=[150, 70])]
                         + label("", 56, YELLOW, text="24", align="MiddleLeft"), obj_id="needed"))
        kids.append(node("NeededStar", [rect(anchoredPosition=[-320, -85], sizeDelta=[66, 66]),
                                        image(S + "star-on", preserveAspect=True)]))
    return node("Locked", [rect(stretch=True), image(S + "shade", imageType="Sliced")], kids, obj_id=obj_id)


def chapter_tile():
    tile = node("Chapter", [rect(sizeDelta=[900, 340]), {"type": "Image", "sprite": S + "tile", "imageType": "Sliced"},
                            {"type": "ButtonEx"},
                            {"type": "LevelsCategoryItem", "previewImage": {"ref": "preview"}, "levelText": {"ref": "range"},
                             "starText": {"ref": "stars"}, "panelLocked": {"ref": "locked"},
                             "starNeededText": {"ref": "needed"}, "button": {"ref": "root"}}],
                [node("Frame", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[175, 0],
                                     sizeDelta=[280, 280]), image(S + "frame", imageType="Sliced")],
                      [node("Preview", [rect(stretch=True, sizeDelta=[-24, -24]),
                                        image("", preserveAspect=True)], obj_id="preview")]),
                 node("Range", [rect(anchoredPosition=[160, 50], sizeDelta=[500, 120])]
                      + label("", 96, INK, text="1-10"), obj_id="range"),
                 node("Star", [rect(anchoredPosition=[60, -70], sizeDelta=[90, 90]),
                               image(S + "star-on", preserveAspect=True)]),
                 node("Stars", [rect(anchoredPosition=[240, -70], sizeDelta=[240, 90])]
                      + label("", 64, INK, text="0/30", align="MiddleLeft"), obj_id="stars"),
                 lock_overlay("locked", 150, needed=True)], obj_id="root", active=False)
    return tile


def level_tile():
    stars = [node("Star%d" % i, [rect(anchoredPosition=[(i - 1) * 72, 0], sizeDelta=[66, 66]),
                                 image(S + "star-off", preserveAspect=True)], obj_id="star%d" % i) for i in range(3)]
    return node("Level", [rect(sizeDelta=[290, 360]), {"type": "Image", "sprite": S + "tile", "imageType": "Sliced"},
                          {"type": "ButtonEx"},
                          {"type": "LevelsItem", "previewImage": {"ref": "preview"},
                           "starImages": [{"ref": "star0"}, {"ref": "star1"}, {"ref": "star2"}],
                           "checkImage": {"ref": "check"}, "levelText": {"ref": "number"},
                           "panelLocked": {"ref": "locked"}, "starActive": S + "star-on",
                           "starInactive": S + "star-off", "button": {"ref": "root"}}],
                [node("Frame", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                     anchoredPosition=[0, -18], sizeDelta=[250, 210]),
                                image(S + "frame", imageType="Sliced")],
                      [node("Preview", [rect(stretch=True, sizeDelta=[-20, -20]), image("", preserveAspect=True)],
                            obj_id="preview")]),
                 node("Number", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                      anchoredPosition=[0, 70], sizeDelta=[250, 70])] + label("", 56, INK, text="1"),
                      obj_id="number"),
                 node("Stars", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                     anchoredPosition=[0, 14], sizeDelta=[220, 66])], stars),
                 node("Check", [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-26, -26],
                                     sizeDelta=[76, 76]), image(S + "check", preserveAspect=True)],
                      obj_id="check", active=False),
                 lock_overlay("locked", 110, lock_y=57)], obj_id="root", active=False)


def button(name, obj_id, sprite, icon, anchor, pos, size=150):
    return node(name, [rect(anchorMin=anchor, anchorMax=anchor, pivot=anchor, anchoredPosition=pos, sizeDelta=[size, size]),
                       {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, {"type": "ButtonEx"}],
                [node("Icon", [rect(sizeDelta=[90, 90]), image(icon, preserveAspect=True)])], obj_id=obj_id)


def scroll(name, obj_id, content_id, layout, children=None, top=-300):
    return node(name, [rect(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, top],
                            sizeDelta=[0, top - 40]),
                       {"type": "Image", "color": "#00000000"}, {"type": "Mask", "showMaskGraphic": False},
                       {"type": "ScrollRect", "content": {"ref": content_id}, "vertical": True, "horizontal": False,
                        "movementType": "Clamped"}],
                [node("Content", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], sizeDelta=[940, 0]),
                                  layout], children, obj_id=content_id)], obj_id=obj_id)


def scene():
    grey, blue = "Sprites/Shell/button-grey", "Sprites/Shell/button-blue"
    coming = node("ComingSoon", [rect(sizeDelta=[900, 200]), image(S + "frame", imageType="Sliced")],
                  [node("Text", [rect(stretch=True, sizeDelta=[-60, -40])] + label("levels_coming_soon", 54, INK))],
                  obj_id="comingSoon")
    header_star = [node("Star", [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-290, -190],
                                      sizeDelta=[80, 80]), image(S + "star-on", preserveAspect=True)]),
                   node("Stars", [rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[-240, -190],
                                       sizeDelta=[220, 80])] + label("", 56, INK, text="0/600", align="MiddleLeft"))]
    header_star[1]["id"] = "starText"
    category = node("Chapters", [rect(stretch=True)],
                    header_star + [scroll("List", "categoryScroll", "categoryContent",
                                          {"type": "VerticalLayoutGroup", "spacing": 36, "padding": [20, 20, 20, 60],
                                           "childAlignment": "UpperCenter", "fitContent": True}, [coming]),
                                   button("Home", "home", blue, S + "icon-home", [0, 1], [40, -40])],
                    obj_id="panelCategory")
    bar = node("Bar", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[-60, -190], sizeDelta=[520, 50]),
                       {"type": "Image", "sprite": "Sprites/Shell/bar", "imageType": "Sliced", "color": "#dfe9f2"},
                       {"type": "Slider", "fillRect": {"ref": "barFill"}, "maxValue": 10, "value": 0,
                        "interactable": False}],
               [node("FillArea", [rect(stretch=True, sizeDelta=[-12, -12])],
                     [node("Fill", [rect(stretch=True), {"type": "Image", "sprite": "Sprites/Shell/bar",
                                                         "imageType": "Sliced", "color": GREEN}], obj_id="barFill")])])
    levels = node("Levels", [rect(stretch=True)],
                  [bar,
                   node("Completed", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[-60, -250],
                                           sizeDelta=[300, 60])] + label("", 44, INK, text="0/10"),
                        obj_id="levelCompletedText"),
                   node("Star", [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-250, -190],
                                      sizeDelta=[70, 70]), image(S + "star-on", preserveAspect=True)]),
                   node("Stars", [rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[-205, -190],
                                       sizeDelta=[190, 70])] + label("", 50, INK, text="0/30", align="MiddleLeft"),
                        obj_id="levelStarText"),
                   scroll("Grid", "levelScroll", "levelContent",
                          {"type": "GridLayoutGroup", "cellSize": [290, 360], "spacing": [30, 36],
                           "constraint": "FixedColumnCount", "constraintCount": 3, "padding": [0, 0, 20, 60],
                           "childAlignment": "UpperCenter", "fitContent": True}, top=-320),
                   button("Back", "back", grey, S + "icon-back", [0, 1], [40, -40])],
                  obj_id="panelLevels", active=False)
    canvas = node("Levels Canvas", [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                                     "sortingOrder": 100}, rect()],
                  [node("Backdrop", [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]),
                   node("Title", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -45],
                                       sizeDelta=[640, 120])] + label("", 84, INK, text="1-200"), obj_id="levelText"),
                   category, levels], obj_id="canvas")
    uiart.keep_clear_of_banner(canvas)
    refs = {"starText": "starText", "levelText": "levelText", "panelCategory": "panelCategory",
            "categoryContent": "categoryContent", "categoryScrollRect": "categoryScroll", "comingSoon": "comingSoon",
            "panelLevels": "panelLevels", "levelContent": "levelContent", "levelScrollRect": "levelScroll",
            "levelStarText": "levelStarText", "levelCompletedBar": "bar", "levelCompletedText": "levelCompletedText",
            "buttonHome": "home", "buttonBack": "back"}
    bar["id"] = "bar"
    view = {"type": "LevelsController", "categoryTemplate": "Views/LevelsCategoryItem",
            "levelTemplate": "Views/LevelsItem"}
    view.update({k: {"ref": v} for k, v in refs.items()})
    dump(os.path.join(SCENES, "Levels.json"), {"objects": [canvas, {"name": "Levels", "components": [view]}]})
    dump(os.path.join(VIEWS, "LevelsCategoryItem.json"), chapter_tile())
    dump(os.path.join(VIEWS, "LevelsItem.json"), level_tile())


def dump(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def texts():
    uiart.write_texts(TEXTS_DIR, LANGS, TEXTS)


pictures()
scene()
texts()
