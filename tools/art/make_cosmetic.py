#!/usr/bin/env python3
"""Writes the skin screen: its pictures (resources/Sprites/Cosmetic/*.svg), its scene
(resources/Scenes/Cosmetic.json), the four tile templates (resources/Screens/Cosmetic/Tile<Kind>.json)
and its texts (resources/Localization/EconomySkins/<LANG>.json), those of the skin browser and of the
home screen's new-skins badge included. Buttons reuse the home screen's pictures.

Run from the repository root: python3 tools/art/make_cosmetic.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import rect, INK, LANGS, ROOT  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Cosmetic")
SCENES = os.path.join(ROOT, "resources", "Scenes")
TILES = os.path.join(ROOT, "resources", "Screens", "Cosmetic")
TEXTS_DIR = os.path.join(ROOT, "resources", "Localization", "EconomySkins")
WHITE = "#ffffff"
GREEN = "#6fcf6b"
RED = "#f25a5a"
LINE = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK

TEXTS = {
    "skins_title": ["Skins", "Apparences", "Skins", "스킨", "スキン", "皮肤", "造型"],
    "skins_tab_pencil": ["Pencil", "Crayon", "Stift", "연필", "ペン", "铅笔", "鉛筆"],
    "skins_tab_glass": ["Glass", "Verre", "Glas", "컵", "コップ", "杯子", "杯子"],
    "skins_tab_water": ["Water", "Eau", "Wasser", "물", "水", "水", "水"],
    "skins_tab_ink": ["Ink", "Encre", "Tinte", "잉크", "インク", "墨水", "墨水"],
    "skins_equipped": ["In use", "Équipé", "Aktiv", "사용 중", "使用中", "使用中", "使用中"],
    "skins_use": ["Use", "Utiliser", "Nutzen", "사용", "使う", "使用", "使用"],
    "skins_free": ["Free", "Gratuit", "Gratis", "무료", "無料", "免费", "免費"],
    "skins_reward_only": ["Reward", "Récompense", "Belohnung", "보상", "ごほうび", "奖励", "獎勵"],
    "skins_daily_title": ["Daily rewards", "Récompenses du jour", "Tagesbelohnungen", "일일 보상", "デイリー報酬",
                          "每日奖励", "每日獎勵"],
    "skins_bonus_level_title": ["Bonus levels", "Niveaux bonus", "Bonuslevel", "보너스 레벨", "ボーナスレベル", "奖励关卡",
                                "獎勵關卡"],
    "skins_chest_title": ["Chest rewards", "Récompenses du coffre", "Truhenbelohnungen", "상자 보상", "宝箱の報酬", "宝箱奖励",
                          "寶箱獎勵"],
    "skins_new": ["New", "Nouveau", "Neu", "신규", "新着", "新", "新"],
    "skins_browser_title": ["Skin browser", "Catalogue des apparences", "Skin-Übersicht", "스킨 목록", "スキン一覧",
                            "皮肤目录", "造型目錄"],
}
# The reward sub-panels of a page: field part, title, header colour, icon. No ink is a reward.
REWARDS = [("Daily", "skins_daily_title", "#4aa3ff", "calendar"),
           ("BonusLevel", "skins_bonus_level_title", "#a77bf0", "flag"),
           ("Chest", "skins_chest_title", "#f0a860", "chest")]


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def pictures():
    write("tile", '  <rect x="4" y="4" width="88" height="88" rx="26" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (WHITE, INK), meta={"border": [34, 34, 34, 34], "rasterScale": 2})
    write("frame", '  <rect x="5" y="5" width="86" height="86" rx="26" fill="none" stroke="%s" stroke-width="10"/>\n'
          % GREEN, meta={"border": [34, 34, 34, 34], "rasterScale": 2})
    write("check", '  <circle cx="48" cy="48" r="40" fill="%s" %s/>\n'
          '  <path d="M28 50 L42 64 L68 34" fill="none" stroke="%s" stroke-width="10" stroke-linejoin="round" '
          'stroke-linecap="round"/>\n' % (GREEN, LINE, WHITE))
    write("lock", '  <path d="M30 44 L30 30 Q30 12 48 12 Q66 12 66 30 L66 44" fill="none" %s/>\n'
          '  <rect x="20" y="42" width="56" height="44" rx="10" fill="#fcd872" %s/>\n'
          '  <circle cx="48" cy="62" r="6" fill="%s"/>\n' % (LINE, LINE, INK))
    write("badge", '  <circle cx="48" cy="48" r="40" fill="%s" %s/>\n'
          '  <path d="M48 26 L48 54" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>\n'
          '  <circle cx="48" cy="70" r="6" fill="%s"/>\n' % (RED, LINE, WHITE, WHITE))
    write("drop", '  <path d="M48 8 Q80 50 80 62 Q80 88 48 88 Q16 88 16 62 Q16 50 48 8 Z" fill="%s" %s/>\n'
          % (WHITE, LINE))
    write("clock", '  <circle cx="48" cy="48" r="38" fill="%s" %s/>\n'
          '  <path d="M48 26 L48 50 L64 58" fill="none" %s/>\n' % (WHITE, LINE, LINE))
    # The home screen's new-skins mark: a red pill that holds a word.
    write("badge-pill", '  <rect x="4" y="4" width="88" height="88" rx="44" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (RED, INK), meta={"border": [46, 46, 46, 46], "rasterScale": 1})
    # Reward sub-panel headers: a white band, tinted per reward, and the reward's icon.
    write("header", '  <rect x="4" y="4" width="88" height="88" rx="24" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (WHITE, INK), meta={"border": [32, 32, 32, 32], "rasterScale": 2})
    write("calendar", '  <rect x="12" y="18" width="72" height="66" rx="10" fill="%s" %s/>\n'
          '  <path d="M12 38 L84 38" fill="none" %s/>\n'
          '  <rect x="12" y="18" width="72" height="20" rx="8" fill="%s" %s/>\n'
          '  <path d="M30 10 L30 26 M66 10 L66 26" fill="none" %s/>\n'
          '  <path d="M36 62 L46 72 L62 50" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" '
          'stroke-linejoin="round"/>\n' % (WHITE, LINE, LINE, RED, LINE, LINE, GREEN))
    write("flag", '  <path d="M24 88 L24 10" fill="none" %s/>\n'
          '  <path d="M24 14 L76 14 L64 32 L76 50 L24 50 Z" fill="#fcd872" %s/>\n'
          '  <path d="M42 24 L45 30 L52 31 L47 36 L48 42 L42 39 L36 42 L37 36 L32 31 L39 30 Z" fill="%s"/>\n'
          % (LINE, LINE, WHITE))
    write("chest", '  <path d="M12 44 L12 30 Q12 16 26 16 L70 16 Q84 16 84 30 L84 44 Z" fill="#c9803a" %s/>\n'
          '  <rect x="12" y="44" width="72" height="40" rx="6" fill="#f0a860" %s/>\n'
          '  <rect x="40" y="36" width="16" height="20" rx="4" fill="#fcd872" %s/>\n' % (LINE, LINE, LINE))


def center(pos, size):
    return rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=pos, sizeDelta=size)


def label(text_id, size, color=WHITE, bold=True, text=""):
    c = [{"type": "Text", "text": text or text_id, "fontSize": size, "alignment": "MiddleCenter", "color": color,
          "bold": bold, "raycastTarget": False, "bestFit": True, "minSize": 16, "maxSize": size}]
    if text_id:
        c.append({"type": "LocalizedText", "ID": text_id})
    return c


def image(name, sprite, pos, size, obj_id=None, color=None, sliced=False, children=None, active=True):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if sliced:
        img["imageType"] = "Sliced"
    else:
        img["preserveAspect"] = True
    if color:
        img["color"] = color
    n = {"name": name, "components": [center(pos, size), img]}
    if obj_id:
        n["id"] = obj_id
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text_node(name, pos, size, text_id, font, color=INK, obj_id=None, text=""):
    n = {"name": name, "components": [center(pos, size)] + label(text_id, font, color, text=text)}
    if obj_id:
        n["id"] = obj_id
    return n


def picture(kind):
    if kind == "Water":
        return [image("WaterColor", "Sprites/Cosmetic/drop", [0, 40], [150, 150], obj_id="picture")], {}
    if kind == "Glass":
        return [image("Glass", "Sprites/Cosmetic/drop", [0, 40], [170, 190], obj_id="picture"),
                image("FaceIcon", "Sprites/Cosmetic/drop", [0, 40], [110, 110], obj_id="faceIcon")], {"faceIcon": "faceIcon"}
    if kind == "Pencil":
        return [image("PencilIcon", "Sprites/Cosmetic/drop", [0, 40], [190, 190], obj_id="picture")], {}
    swatch = {"name": "Ink", "id": "ink",
              "components": [center([0, 40], [150, 180]),
                             {"type": "Image", "sprite": "Sprites/Economy/InkDrop", "preserveAspect": True,
                              "raycastTarget": False, "color": "#ffffff00"},
                             {"type": "InkUI", "liquid": {"ref": "liquid"}, "rainbow": {"ref": "rainbow"},
                              "shine": {"ref": "shine"}}],
              "children": [
                  {"name": "Liquid", "id": "liquid", "components": [
                      rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-20, -20]),
                      {"type": "Image", "sprite": "Sprites/Economy/InkDrop", "preserveAspect": True, "raycastTarget": False}]},
                  {"name": "Rainbow", "id": "rainbow", "components": [
                      rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-40, -40]), {"type": "Mask"},
                      {"type": "Image", "color": "#ffffff01", "raycastTarget": False},
                      {"type": "RainbowUI", "rainbow": {"ref": "strip"}}],
                   "children": [{"name": "Strip", "id": "strip", "components": [
                       rect(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[512, 0]),
                       {"type": "Image", "sprite": "Sprites/Economy/Rainbow", "raycastTarget": False}]}]},
                  image("Shine", "Sprites/Economy/Sparkle", [45, 50], [50, 50], obj_id="shine")]}
    return [swatch], {"ink": "ink"}


def tile(kind):
    pics, extra_refs = picture(kind)
    children = [image("EquippedFrame", "Sprites/Cosmetic/frame", [0, 0], [300, 340], obj_id="imageEquipped", sliced=True)]
    children += pics
    children += [
        {"name": "Locked", "id": "panelLocked", "components": [center([0, -110], [260, 80])], "children": [
            image("Coin", "Sprites/Economy/Coin", [-100, 0], [56, 56]),
            text_node("Price", [30, 0], [180, 70], "", 44, obj_id="textPrice", text="0")]},
        {"name": "Locked2", "id": "panelLocked2", "components": [center([0, -110], [280, 90])], "children": [
            image("Lock", "Sprites/Cosmetic/lock", [-105, 0], [60, 60]),
            text_node("Text", [30, 0], [200, 90], "skins_reward_only", 32, obj_id="panelLocked2Text")]},
        {"name": "WatchVideo", "id": "panelWatchVideo", "components": [center([0, -110], [260, 90])], "children": [
            image("Video", "Sprites/Economy/Video", [0, 0], [220, 86], children=[
                text_node("Free", [30, 0], [130, 70], "skins_free", 36, color=WHITE)])]},
        {"name": "Unlocked", "id": "panelUnlocked", "components": [center([0, -110], [220, 80])], "children": [
            image("Use", "Sprites/Shell/button-blue", [0, 0], [200, 76], sliced=True, children=[
                text_node("Text", [0, 4], [180, 60], "skins_use", 38, color=WHITE)])]},
        {"name": "Equipped", "id": "panelEquipped", "components": [center([0, -110], [260, 80])], "children": [
            image("Check", "Sprites/Cosmetic/check", [-95, 0], [60, 60]),
            text_node("Text", [30, 0], [180, 70], "skins_equipped", 36, color="#3f9a3b")]},
        {"name": "Timer", "id": "panelTimer", "active": False, "components": [center([0, 140], [260, 50])], "children": [
            image("Clock", "Sprites/Cosmetic/clock", [-110, 0], [40, 40]),
            text_node("Text", [15, 0], [210, 50], "", 30, obj_id="panelTimerText", text="00:00:00")]},
        image("Badge", "Sprites/Cosmetic/badge", [120, 140], [56, 56], obj_id="badge", active=False),
    ]
    refs = {"textPrice": "textPrice", "panelUnlocked": "panelUnlocked", "panelLocked": "panelLocked",
            "panelLocked2": "panelLocked2", "panelEquipped": "panelEquipped", "panelWatchVideo": "panelWatchVideo",
            "panelTimer": "panelTimer", "panelTimerText": "panelTimerText", "badge": "badge", "button": "tile",
            "picture": "picture"}
    if kind == "Ink":
        refs["panelLocked2Text"] = "panelLocked2Text"
    if kind != "Water":
        refs["imageEquipped"] = "imageEquipped"
    refs.update(extra_refs)
    if kind == "Ink":
        refs.pop("picture")
    view = {"type": "Cosmetic%sItem" % kind}
    view.update({k: {"ref": v} for k, v in refs.items()})
    view["soundUnlock"] = "Sounds/Unlock"
    node = {"name": "Tile" + kind, "id": "tile", "active": False,
            "components": [rect(sizeDelta=[300, 340]), {"type": "Image", "sprite": "Sprites/Cosmetic/tile",
                                                          "imageType": "Sliced"}, {"type": "ButtonEx"}, view],
            "children": children}
    if kind == "Water":
        # Water tiles carry no equipped frame of their own.
        node["children"] = node["children"][1:]
    os.makedirs(TILES, exist_ok=True)
    with open(os.path.join(TILES, "Tile%s.json" % kind), "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=1)
        f.write("\n")


KINDS = ["Pencil", "Glass", "Water", "Ink"]  # tab order


def grid(name, obj_id):
    return {"name": name, "id": obj_id, "components": [
        rect(sizeDelta=[0, 0]),
        {"type": "GridLayoutGroup", "cellSize": [300, 340], "spacing": [20, 20], "constraint": "FixedColumnCount",
         "constraintCount": 3, "padding": [10, 10, 20, 20], "fitContent": True, "childAlignment": "UpperCenter"}]}


def reward_panel(kind, reward):
    """A titled block under the page's own grid holding the skins one reward hands out."""
    part, title, color, icon = reward
    header = {"name": "Header", "components": [
        rect(sizeDelta=[0, 120]), {"type": "Image", "sprite": "Sprites/Cosmetic/header", "imageType": "Sliced",
                                   "color": color, "raycastTarget": False}],
        "children": [image("Icon", "Sprites/Cosmetic/" + icon, [-400, 0], [90, 90]),
                     text_node("Title", [40, 0], [760, 90], title, 50, color=WHITE)]}
    return {"name": "Rewards" + part, "id": "panel%s%s" % (kind, part), "components": [
        rect(sizeDelta=[0, 0]),
        {"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": True, "fitContent": True}],
        "children": [header, grid("Items", "panel%s%sItems" % (kind, part))]}


def scene():
    tab_nodes, pages, tabs = [], [], []
    for i, kind in enumerate(KINDS):
        x = -375 + 250 * i
        tab_nodes.append({"name": "Tab" + kind, "id": "tab%d" % i, "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[x, -300], sizeDelta=[240, 120]),
            {"type": "Image", "sprite": "Sprites/Economy/TabInactive", "imageType": "Sliced"}, {"type": "ButtonEx"}],
            "children": [text_node("Label", [0, -6], [220, 80], "skins_tab_" + kind.lower(), 44, color=INK),
                         image("Badge", "Sprites/Cosmetic/badge", [100, 45], [50, 50], obj_id="tab%sBadge" % kind,
                               active=False)]})
        column = {"name": "Column", "id": "column%s" % kind, "components": [
            rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 0]),
            {"type": "VerticalLayoutGroup", "spacing": 30, "childControlWidth": True, "fitContent": True,
             "padding": [0, 0, 0, 40]}],
            "children": [grid("Grid", "content%s" % kind)] + ([] if kind == "Ink" else
                                                             [reward_panel(kind, r) for r in REWARDS])}
        pages.append({"name": "Page" + kind, "id": "page%d" % i, "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, -160], sizeDelta=[-80, -440]),
            {"type": "Image", "color": "#ffffff01"}, {"type": "Mask"},
            {"type": "ScrollRect", "content": {"ref": "column%s" % kind}, "vertical": True, "horizontal": False}],
            "children": [column]})
        tabs.append({"tab": {"ref": "tab%d" % i}, "page": {"ref": "page%d" % i}, "image": {"ref": "tab%d" % i},
                     "activeSprite": "Sprites/Economy/TabActive", "inactiveSprite": "Sprites/Economy/TabInactive"})
    back = {"name": "Back", "id": "back", "components": [
        rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[40, -40], sizeDelta=[150, 150]),
        {"type": "Image", "sprite": "Sprites/Shell/button-grey", "imageType": "Sliced"}, {"type": "ButtonEx"}],
        "children": [image("Icon", "Sprites/Settings/icon-back", [-4, 4], [90, 90])]}
    title = {"name": "Title", "components": [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -60], sizeDelta=[600, 120])]
        + label("skins_title", 90, INK)}
    canvas = {
        "name": "Cosmetic Canvas", "id": "canvas",
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                        "sortingOrder": 100}, rect()],
        "children": [
            {"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]},
            title,
            {"name": "Tabs", "id": "tabs", "components": [rect(stretch=True), {"type": "TabGroup", "activeTab": 0,
                                                                                 "pages": tabs}],
             "children": pages + tab_nodes},
            back]}
    uiart.keep_clear_of_banner(canvas)
    refs = {"tabGroup": "tabs", "buttonBack": "back",
            "panelPencil": "contentPencil", "panelGlass": "contentGlass", "panelWater": "contentWater",
            "panelInk": "contentInk"}
    for kind in KINDS:
        refs["tab%sBadge" % kind] = "tab%sBadge" % kind
        for part, _, _, _ in REWARDS if kind != "Ink" else []:
            refs["panel%s%s" % (kind, part)] = "panel%s%s" % (kind, part)
            refs["panel%s%sItems" % (kind, part)] = "panel%s%sItems" % (kind, part)
    view = {"type": "CosmeticController"}
    view.update({k: {"ref": v} for k, v in refs.items()})
    for kind in KINDS:
        view[kind.lower() + "Template"] = "Screens/Cosmetic/Tile" + kind
    out = {"objects": [canvas, {"name": "Cosmetic", "components": [view]}]}
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, "Cosmetic.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")


def texts():
    uiart.write_texts(TEXTS_DIR, LANGS, TEXTS)


pictures()
for k in KINDS:
    tile(k)
scene()
texts()
