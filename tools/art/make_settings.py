#!/usr/bin/env python3
"""Writes the settings screen: its pictures (resources/Sprites/Settings/*.svg), its scene
(resources/Scenes/Settings.json) and its texts (resources/Localization/ShellScreens/<LANG>.json).
The buttons reuse the home screen's sliced button pictures.

Run from the repository root: python3 tools/art/make_settings.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import rect, INK, LANGS, ROOT  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Settings")
SCENES = os.path.join(ROOT, "resources", "Scenes")
TEXTS_DIR = os.path.join(ROOT, "resources", "Localization", "ShellScreens")
WHITE = "#ffffff"
WATER = "#4fb3ef"
YELLOW = "#fcd872"
LINE = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK

TEXTS = {
    # Each language names itself on the language switch.
    "settings_language_name": ["English", "Français", "Deutsch", "한국어", "日本語", "简体中文", "繁體中文"],
    "settings_privacy": ["Privacy", "Confidentialité", "Datenschutz", "개인정보", "プライバシー", "隐私", "隱私"],
    "settings_like_us": ["Like us", "Aimez-nous", "Gefällt mir", "좋아요", "いいね", "点赞", "按讚"],
    "settings_follow_us": ["Follow us", "Suivez-nous", "Folge uns", "팔로우", "フォロー", "关注我们", "追蹤我們"],
    "settings_rate": ["Rate us", "Notez-nous", "Bewerte uns", "평가하기", "評価する", "给我们评分", "為我們評分"],
    "delete": ["Delete", "Supprimer", "Löschen", "삭제", "削除", "删除", "刪除"],
    "delete_progress_confirm": [
        "All your progress will be deleted, are you sure?",
        "Toute votre progression sera supprimée. Êtes-vous sûr ?",
        "Dein gesamter Fortschritt wird gelöscht. Bist du sicher?",
        "모든 진행 상황이 삭제됩니다. 계속할까요?",
        "すべての進行状況が削除されます。よろしいですか？",
        "你的所有进度都将被删除，确定吗？",
        "你的所有進度都將被刪除，確定嗎？"],
}


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def pictures():
    write("panel", '  <rect x="4" y="4" width="88" height="88" rx="34" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (WHITE, INK), meta={"border": [42, 42, 42, 42], "rasterScale": 2})
    write("icon-music",
          '  <path d="M38 66 L38 22 L74 14 L74 58" fill="none" %s/>\n'
          '  <ellipse cx="30" cy="68" rx="11" ry="9" fill="%s" %s/>\n'
          '  <ellipse cx="66" cy="60" rx="11" ry="9" fill="%s" %s/>\n' % (LINE, WHITE, LINE, WHITE, LINE))
    write("icon-sound",
          '  <path d="M16 38 L30 38 L50 20 L50 76 L30 58 L16 58 Z" fill="%s" %s/>\n'
          '  <path d="M62 34 Q72 48 62 62 M70 24 Q86 48 70 72" fill="none" %s/>\n' % (WHITE, LINE, LINE))
    write("icon-language",
          '  <circle cx="48" cy="48" r="34" fill="%s" %s/>\n'
          '  <ellipse cx="48" cy="48" rx="14" ry="34" fill="none" %s/>\n'
          '  <path d="M16 38 L80 38 M16 58 L80 58" fill="none" %s/>\n' % (WATER, LINE, LINE, LINE))
    write("icon-privacy",
          '  <path d="M48 12 L78 24 Q78 66 48 84 Q18 66 18 24 Z" fill="%s" %s/>\n'
          '  <path d="M34 48 L45 59 L63 38" fill="none" %s/>\n' % (WHITE, LINE, LINE))
    write("icon-like",
          '  <path d="M48 80 Q14 58 14 36 Q14 18 31 18 Q42 18 48 30 Q54 18 65 18 Q82 18 82 36 Q82 58 48 80 Z" '
          'fill="#f7869b" %s/>\n' % LINE)
    write("icon-follow",
          '  <circle cx="40" cy="34" r="15" fill="%s" %s/>\n'
          '  <path d="M12 80 Q14 54 40 54 Q66 54 68 80 Z" fill="%s" %s/>\n'
          '  <path d="M74 30 L74 54 M62 42 L86 42" fill="none" %s/>\n' % (WHITE, LINE, WHITE, LINE, LINE))
    write("icon-rate",
          '  <path d="M48 12 L58 36 L84 38 L64 55 L70 81 L48 67 L26 81 L32 55 L12 38 L38 36 Z" fill="%s" %s/>\n'
          % (YELLOW, LINE))
    write("icon-back",
          '  <path d="M58 18 L28 48 L58 78" fill="none" stroke="%s" stroke-width="12" stroke-linejoin="round" '
          'stroke-linecap="round"/>\n' % WHITE)
    write("icon-cloud",
          '  <path d="M26 72 Q10 72 10 58 Q10 44 26 44 Q28 24 48 24 Q66 24 70 42 Q86 42 86 57 Q86 72 70 72 Z" '
          'fill="%s" %s/>\n' % (WHITE, LINE))


def label(text_id, size, color=WHITE, bold=True, text="", wrap=True):
    c = [{"type": "Text", "text": text or text_id, "fontSize": size, "alignment": "MiddleCenter", "color": color,
          "bold": bold, "raycastTarget": False, "bestFit": True, "minSize": 20, "maxSize": size, "wrap": wrap}]
    if text_id:
        c.append({"type": "LocalizedText", "ID": text_id})
    return c


def row_button(name, obj_id, sprite, icon, caption_id, y, caption_obj=None, width=760):
    caption = {"name": "Caption", "components": [rect(anchoredPosition=[50, 4], sizeDelta=[width - 260, 110])]
               + label(caption_id, 54, wrap=False)}
    if caption_obj:
        caption["id"] = caption_obj
    return {"name": name, "id": obj_id,
            "components": [rect(anchoredPosition=[0, y], sizeDelta=[width, 150]),
                           {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, {"type": "ButtonEx"}],
            "children": [
                {"name": "Icon", "components": [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5],
                                                     anchoredPosition=[95, 4], sizeDelta=[96, 96]),
                                                {"type": "Image", "sprite": icon, "preserveAspect": True,
                                                 "raycastTarget": False}]},
                caption]}


def small_button(name, obj_id, sprite, icon, caption_id, x, y):
    return {"name": name, "id": obj_id,
            "components": [rect(anchoredPosition=[x, y], sizeDelta=[360, 190]),
                           {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, {"type": "ButtonEx"}],
            "children": [
                {"name": "Icon", "components": [rect(anchoredPosition=[0, 28], sizeDelta=[90, 90]),
                                                {"type": "Image", "sprite": icon, "preserveAspect": True,
                                                 "raycastTarget": False}]},
                {"name": "Caption", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                                        anchoredPosition=[0, 18], sizeDelta=[-30, 60])]
                 + label(caption_id, 40)}]}


def scene():
    blue, green, orange, grey = ("Sprites/Shell/button-" + c for c in ("blue", "green", "orange", "grey"))
    icon = lambda n: "Sprites/Settings/icon-" + n
    panel_children = [
        {"name": "Title", "components": [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                              anchoredPosition=[0, -50], sizeDelta=[700, 120])]
         + label("home_settings", 90, INK)},
        {"name": "Caption", "id": "satori", "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -170],
                 sizeDelta=[760, 50]),
            {"type": "Text", "text": "", "fontSize": 34, "alignment": "MiddleCenter", "color": "#4b5569",
             "raycastTarget": False}]},
        row_button("Music", "music", blue, icon("music"), "", 330, caption_obj="musicText"),
        row_button("Sound", "sfx", blue, icon("sound"), "", 160, caption_obj="sfxText"),
        row_button("Language", "language", green, icon("language"), "settings_language_name", -10),
        small_button("Privacy", "privacy", grey, icon("privacy"), "settings_privacy", -195, -215),
        small_button("Rate", "rate", orange, icon("rate"), "settings_rate", 195, -215),
        small_button("Like", "like", orange, icon("like"), "settings_like_us", -195, -425),
        small_button("Follow", "follow", blue, icon("follow"), "settings_follow_us", 195, -425),
        {"name": "Cloud", "id": "panelSaveLoad", "components": [rect(anchoredPosition=[0, -600], sizeDelta=[760, 150])],
         "children": [small_button("Save", "save", grey, icon("cloud"), "save", -195, 0),
                      small_button("Load", "load", grey, icon("cloud"), "load", 195, 0)]},
        dict(small_button("Delete", "delete", grey, icon("cloud"), "delete", 0, -780), id="delete"),
    ]
    # The sound captions are written by the screen itself, not by a text id.
    for row in panel_children[2:4]:
        row["children"][1]["components"] = row["children"][1]["components"][:1] + label("", 54, wrap=False)
    back = {"name": "Back", "id": "back", "components": [
        rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[40, -40], sizeDelta=[150, 150]),
        {"type": "Image", "sprite": grey, "imageType": "Sliced"}, {"type": "ButtonEx"}],
        "children": [{"name": "Icon", "components": [rect(anchoredPosition=[-4, 4], sizeDelta=[90, 90]),
                                                     {"type": "Image", "sprite": icon("back"), "preserveAspect": True,
                                                      "raycastTarget": False}]}]}
    canvas = {
        "name": "Settings Canvas", "id": "canvas",
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                        "sortingOrder": 100}, rect()],
        "children": [
            # The screen covers the home screen and takes every touch that misses its buttons.
            {"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]},
            {"name": "Panel", "components": [rect(anchoredPosition=[0, -40], sizeDelta=[940, 1300]),
                                             {"type": "Image", "sprite": "Sprites/Settings/panel",
                                              "imageType": "Sliced"}],
             "children": panel_children},
            back]}
    uiart.keep_clear_of_banner(canvas)
    refs = {"satoriText": "satori", "musicText": "musicText", "sfxText": "sfxText", "panelSaveLoad": "panelSaveLoad",
            "buttonDelete": "delete", "buttonPrivacy": "privacy", "buttonBack": "back", "buttonMusic": "music",
            "buttonSfx": "sfx", "buttonLanguage": "language", "buttonRate": "rate", "buttonLike": "like",
            "buttonFollow": "follow", "buttonSave": "save", "buttonLoad": "load", "buttonDeleteProgress": "delete"}
    view = {"type": "SettingsController"}
    view.update({k: {"ref": v} for k, v in refs.items()})
    out = {"objects": [canvas, {"name": "Settings", "components": [view]}]}
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, "Settings.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")


def texts():
    uiart.write_texts(TEXTS_DIR, LANGS, TEXTS)


pictures()
scene()
texts()
