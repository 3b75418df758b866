#!/usr/bin/env python3
"""Writes the shell's pictures (resources/Sprites/Shell/*.svg) and the home scene
(resources/Scenes/Main.json). Flat shapes with the dark outline and palette of the level items.

Run from the repository root: python3 tools/art/make_shell.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import rect, INK, ROOT  # noqa: E402
import make_menu  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Shell")
SCENES = os.path.join(ROOT, "resources", "Scenes")
WATER = "#4fb3ef"
GREEN = ("#34c28a", "#23966a")
BLUE = ("#4aa3ff", "#2f7fd0")
ORANGE = ("#f0a860", "#c9803a")
WHITE = "#ffffff"


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def button(name, face, shade):
    """A rounded button, sliced, with a darker lip under its face and the dark outline."""
    write(name, '  <rect x="3" y="9" width="90" height="84" rx="30" fill="%s" stroke="%s" stroke-width="5"/>\n'
                '  <rect x="3" y="3" width="90" height="80" rx="30" fill="%s" stroke="%s" stroke-width="5"/>\n'
                '  <rect x="18" y="12" width="44" height="10" rx="5" fill="%s" fill-opacity="0.45"/>\n'
          % (shade, INK, face, INK, WHITE), meta={"border": [40, 40, 40, 40], "rasterScale": 2})


def icons():
    line = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK
    write("icon-play", '  <path d="M32 20 L76 48 L32 76 Z" fill="%s" %s/>\n' % (WHITE, line))
    grid = "".join('  <rect x="%d" y="%d" width="26" height="26" rx="6" fill="%s" %s/>\n' % (x, y, WHITE, line)
                   for x in (18, 52) for y in (18, 52))
    write("icon-levels", grid)
    write("icon-challenges",
          '  <path d="M26 16 L70 16 L68 44 Q66 60 48 62 Q30 60 28 44 Z" fill="#fcd872" %s/>\n'
          '  <path d="M26 24 Q10 24 14 38 Q18 48 28 46 M70 24 Q86 24 82 38 Q78 48 68 46" fill="none" %s/>\n'
          '  <rect x="40" y="62" width="16" height="14" fill="#fcd872" %s/>\n'
          '  <rect x="28" y="76" width="40" height="10" rx="4" fill="#fcd872" %s/>\n' % (line, line, line, line))
    write("icon-shop",
          '  <path d="M14 22 L24 22 L32 62 L74 62 L82 32 L28 32" fill="none" %s/>\n'
          '  <circle cx="38" cy="76" r="7" fill="%s" %s/>\n  <circle cx="68" cy="76" r="7" fill="%s" %s/>\n'
          % (line, WHITE, line, WHITE, line))
    write("icon-skins",
          '  <path d="M30 14 L66 14 L62 80 Q60 86 54 86 L42 86 Q36 86 34 80 Z" fill="#8fd3fa" %s/>\n'
          '  <path d="M32 46 L64 46 L62 80 Q60 86 54 86 L42 86 Q36 86 34 80 Z" fill="%s" %s/>\n'
          % (line, WATER, line))
    teeth = "".join('  <rect x="42" y="8" width="12" height="20" rx="3" fill="%s" %s transform="rotate(%d 48 48)"/>\n'
                    % (WHITE, line, a) for a in range(0, 360, 60))
    write("icon-settings", teeth + '  <circle cx="48" cy="48" r="24" fill="%s" %s/>\n'
          '  <circle cx="48" cy="48" r="9" fill="%s" %s/>\n' % (WHITE, line, INK, line))
    write("icon-rate", '  <path d="M48 12 L58 36 L84 38 L64 55 L70 81 L48 67 L26 81 L32 55 L12 38 L38 36 Z" '
                       'fill="#fcd872" %s/>\n' % line)
    write("icon-wheel",
          '  <circle cx="48" cy="48" r="36" fill="#fcd872" %s/>\n'
          '  <path d="M48 12 L48 84 M12 48 L84 48 M23 23 L73 73 M73 23 L23 73" %s/>\n'
          '  <circle cx="48" cy="48" r="8" fill="%s" %s/>\n' % (line, line, WHITE, line))
    write("bar", '  <rect x="3" y="3" width="90" height="90" rx="44" fill="%s" stroke="%s" stroke-width="5"/>\n'
          % (WHITE, INK), meta={"border": [44, 44, 44, 44], "rasterScale": 2})


def label(text_id, size, color=WHITE, bold=True, align="MiddleCenter", extra=None):
    # One line each, shrunk to fit its box: captions run long in German and CJK lines stand tall.
    c = [{"type": "Text", "text": text_id, "fontSize": size, "alignment": align, "color": color, "bold": bold,
          "raycastTarget": False, "wrap": False, "bestFit": True, "minSize": max(16, size // 2), "maxSize": size}]
    if text_id:
        c.append({"type": "LocalizedText", "ID": text_id})
    return c


def icon_button(name, obj_id, sprite, icon, caption, pos, size=(300, 210)):
    return {"name": name, "id": obj_id,
            "components": [rect(anchoredPosition=list(pos), sizeDelta=list(size)),
                           {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, {"type": "ButtonEx"}],
            "children": [
                {"name": "Icon", "components": [rect(anchoredPosition=[0, 26], sizeDelta=[100, 100]),
                                                {"type": "Image", "sprite": icon, "preserveAspect": True,
                                                 "raycastTarget": False}]},
                {"name": "Caption", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                                        anchoredPosition=[0, 22], sizeDelta=[-20, 60])]
                 + label(caption, 38)}]}


def skins_badge():
    """The new-skins mark on the Skins button (its picture and text come with the skin screen)."""
    return {"name": "Badge", "id": "skinsBadge", "components": [
        rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[20, 26], sizeDelta=[150, 84]),
        {"type": "Image", "sprite": "Sprites/Cosmetic/badge-pill", "imageType": "Sliced", "raycastTarget": False},
        {"type": "CosmeticMenuBadge", "background": {"ref": "skinsBadge"}, "text": {"ref": "skinsBadgeText"}}],
        "children": [{"name": "Text", "id": "skinsBadgeText", "components": [
            rect(anchoredPosition=[0, 2], sizeDelta=[124, 56]),
            {"type": "Text", "text": "skins_new", "fontSize": 36, "alignment": "MiddleCenter", "color": WHITE,
             "bold": True, "raycastTarget": False, "bestFit": True, "minSize": 16, "maxSize": 36},
            {"type": "LocalizedText", "ID": "skins_new"}]}]}


def challenges_badge():
    """The count of new rungs and modes on the Challenges button."""
    return {"name": "Badge", "id": "challengesBadge", "components": [
        rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[20, 26], sizeDelta=[84, 84]),
        {"type": "Image", "sprite": "Sprites/Challenges/badge_dot", "raycastTarget": False},
        {"type": "ChallengesMenuBadge", "background": {"ref": "challengesBadge"}, "text": {"ref": "challengesBadgeText"}}],
        "children": [{"name": "Text", "id": "challengesBadgeText", "active": False, "components": [
            rect(anchoredPosition=[0, 2], sizeDelta=[64, 56]),
            {"type": "Text", "text": "0", "fontSize": 40, "alignment": "MiddleCenter", "color": WHITE, "bold": True,
             "raycastTarget": False, "wrap": False, "bestFit": True, "minSize": 16, "maxSize": 40}]}]}


def challenge_button(kind, key, title_id, picture, y):
    """One mode's launcher: its picture and title, under them the progress or what opens it."""
    def line(name, obj_id, size, color=WHITE, text="", text_id=None, data=None, x=60, w=310):
        comps = [rect(anchoredPosition=[x, -30], sizeDelta=[w, 52])] + label(text_id or "", size, color)
        comps[1]["text"] = text or (text_id or "")
        if data:
            comps[2]["data"] = [{"key": "0", "value": data}]
        return {"name": name, "id": obj_id, "components": comps}

    def panel(name, obj_id, children, active=True):
        return {"name": name, "id": obj_id, "active": active, "components": [rect(stretch=True)], "children": children}

    padlock = {"name": "Lock", "components": [rect(anchoredPosition=[-120, -30], sizeDelta=[44, 44]),
                                              {"type": "Image", "sprite": "Sprites/Challenges/padlock",
                                               "preserveAspect": True, "raycastTarget": False}]}
    # Two lines: what opens a mode runs long in every language.
    locked_text = line("Text", key + "LockedText", 24, text="Complete level 10 to unlock", x=40, w=270)
    # Kept inside the button's face with a margin below, where a second line would touch its edge.
    locked_text["components"][0] = rect(anchoredPosition=[54, -30], sizeDelta=[300, 64])
    locked_text["components"][1].update(wrap=True, minSize=14)
    children = [
        {"name": "Icon", "components": [rect(anchoredPosition=[-165, 0], sizeDelta=[96, 96]),
                                        {"type": "Image", "sprite": "Sprites/Challenges/" + picture,
                                         "preserveAspect": True, "raycastTarget": False}]},
        {"name": "Title", "components": [rect(anchoredPosition=[60, 34], sizeDelta=[310, 52])] + label(title_id, 40)},
        panel("Panel Unlocked", key + "Unlocked", [line("Progress", key + "Progress", 36, text="0/0")]),
        panel("Panel Locked", key + "Locked", [padlock, locked_text], active=False),
    ]
    component = {"type": kind, "button": {"ref": key}, "panelUnlocked": {"ref": key + "Unlocked"},
                 "panelLocked": {"ref": key + "Locked"}, "lockedText": {"ref": key + "LockedText"},
                 "progressText": {"ref": key + "Progress"}}
    if kind == "ButtonChallengeZeduZizor":
        browse = {"name": "Browse", "id": key + "Browse", "active": False, "components": [
            rect(anchoredPosition=[60, -30], sizeDelta=[48, 48]),
            {"type": "Image", "sprite": "Sprites/Shell/icon-levels", "preserveAspect": True, "raycastTarget": False}]}
        children[2]["children"].append(browse)
        # A part played out while the main level that opens the next one is not yet won.
        for part, level in ((2, "25"), (3, "60")):
            children.append(panel("Panel Locked %d" % part, "%sLocked%d" % (key, part), [
                dict(padlock), line("Text", None, 30, text_id="challenge_tile_locked", data=level, x=40, w=270)],
                active=False))
            del children[-1]["children"][1]["id"]
        component.update(browseIcon={"ref": key + "Browse"}, panelLocked2={"ref": key + "Locked2"},
                         panelLocked3={"ref": key + "Locked3"})
    return {"name": key[0].upper() + key[1:], "id": key, "components": [
        rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[40, -y], sizeDelta=[470, 142]),
        {"type": "Image", "sprite": "Sprites/Shell/button-blue", "imageType": "Sliced"}, {"type": "ButtonEx"},
        component], "children": children}


def home_scene():
    grey = ("Sprites/Shell/button-grey",)
    buttons = [
        icon_button("Levels", "levels", "Sprites/Shell/button-blue", "Sprites/Shell/icon-levels", "home_levels", (-330, 0)),
        icon_button("Challenges", "challenges", "Sprites/Shell/button-blue", "Sprites/Shell/icon-challenges",
                    "home_challenges", (0, 0)),
        icon_button("Shop", "shop", "Sprites/Shell/button-blue", "Sprites/Shell/icon-shop", "home_shop", (330, 0)),
        icon_button("Skins", "skins", "Sprites/Shell/button-orange", "Sprites/Shell/icon-skins", "home_skins", (-330, -240)),
        icon_button("Settings", "settings", grey[0], "Sprites/Shell/icon-settings", "home_settings", (0, -240)),
        icon_button("Rate", "rate", "Sprites/Shell/button-orange", "Sprites/Shell/icon-rate", "home_rate", (330, -240)),
    ]
    buttons[3]["children"].append(skins_badge())
    buttons[1]["children"].append(challenges_badge())
    challenge_buttons = [
        challenge_button("ButtonChallengeZeduZizor", "challengeZeduZizor", "dont_drop_title", "mode_dont_drop", 592),
        challenge_button("ButtonChallengeVovudeGlass", "challengeVovudeGlass", "vovude_glass_title", "mode_flip", 741),
        challenge_button("ButtonChallengePrecise", "challengePrecise", "precise_title", "mode_precise", 890),
    ]
    free_spin = icon_button("FreeSpin", "freespin", "Sprites/Shell/button-orange", "Sprites/Shell/icon-wheel",
                            "", (0, 0), size=(300, 230))
    free_spin["components"][0] = rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-30, -30],
                                      sizeDelta=[190, 190])
    free_spin["children"][0]["components"][0] = rect(anchoredPosition=[0, 22], sizeDelta=[90, 90])
    free_spin["children"][1]["id"] = "freeText"
    free_spin["children"][1]["components"] = free_spin["children"][1]["components"][:1] + label("free", 38)
    free_spin["children"].append({"name": "Timer", "id": "timerText", "active": False, "components": [
        rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 22], sizeDelta=[-10, 60]),
        {"type": "Text", "text": "", "fontSize": 34, "alignment": "MiddleCenter", "color": WHITE, "bold": True,
         "raycastTarget": False, "wrap": False, "bestFit": True, "minSize": 18, "maxSize": 34}]})
    canvas = {
        "name": "Home Canvas", "id": "canvas",
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand"}, rect()],
        "children": [
            {"name": "Title", "id": "title", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -200],
                     sizeDelta=[1000, 150])] + label("home_title", 120, INK)},
            {"name": "Level Caption", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -355],
                     sizeDelta=[600, 60])] + label("home_level", 44, "#4b5569")},
            {"name": "Level Counter", "id": "levelText", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -410],
                     sizeDelta=[600, 100]),
                {"type": "Text", "text": "1/1", "fontSize": 84, "alignment": "MiddleCenter", "color": INK,
                 "bold": True, "raycastTarget": False}]},
            free_spin,
        ] + make_menu.home_buttons() + [
            {"name": "Challenge Buttons", "components": [rect(stretch=True)], "children": challenge_buttons},
            {"name": "Buttons", "id": "panelButtons", "components": [
                rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 90],
                     sizeDelta=[1000, 760])],
             "children": [
                {"name": "Play", "id": "play", "components": [
                    rect(anchoredPosition=[0, 280], sizeDelta=[640, 180]),
                    {"type": "Image", "sprite": "Sprites/Shell/button-green", "imageType": "Sliced"},
                    {"type": "ButtonEx"}],
                 "children": [
                    {"name": "Icon", "components": [rect(anchoredPosition=[-190, 4], sizeDelta=[120, 120]),
                                                    {"type": "Image", "sprite": "Sprites/Shell/icon-play",
                                                     "preserveAspect": True, "raycastTarget": False}]},
                    {"name": "Caption", "components": [rect(anchoredPosition=[50, 4], sizeDelta=[400, 150])]
                     + label("home_play", 84)}]},
                {"name": "Grid", "components": [rect(anchoredPosition=[0, -5], sizeDelta=[1000, 500])],
                 "children": buttons}]}]}
    preloader = {
        "name": "Preloader", "id": "preloader", "active": False,
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                        "sortingOrder": 1000}, rect()],
        "children": [
            {"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]},
            {"name": "Title", "components": [rect(anchoredPosition=[0, 260], sizeDelta=[1000, 180])]
             + label("home_title", 130, INK)},
            {"name": "Glass", "components": [rect(anchoredPosition=[0, -20], sizeDelta=[260, 338]),
                                             {"type": "Image", "sprite": "Sprites/Glass", "preserveAspect": True}]},
            {"name": "Bar", "components": [rect(anchoredPosition=[0, -320], sizeDelta=[700, 70]),
                                           {"type": "Image", "sprite": "Sprites/Shell/bar", "imageType": "Sliced"}],
             "children": [{"name": "Fill", "id": "barFill", "components": [
                 rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-28, -28]),
                 {"type": "Image", "color": WATER, "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]}]},
            {"name": "Caption", "components": [rect(anchoredPosition=[0, -420], sizeDelta=[1000, 80])]
             + label("home_loading", 44, "#4b5569", bold=False)},
        ]}
    # Shown while an app-open ad is on its way, over the home screen or a level.
    inter_open = {
        "name": "InterOpen Preloader", "id": "interOpenPreloader", "active": False,
        "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand",
                        "sortingOrder": 2000}, rect()],
        "children": [
            {"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#2b303dcc", "raycastTarget": True}]},
            {"name": "Caption", "components": [rect(sizeDelta=[1000, 120])] + label("loading_ellipsis", 64)}]}
    decor = {"name": "Home Objects", "id": "mainObjects", "children": [
        {"name": "Pipe", "position": [1.3, 3.9], "rotation": 180, "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Items/pipe-vertical", "sortingLayerName": "Obstacles"}]},
        {"name": "Stream", "id": "stream", "components": [
            {"type": "LineRenderer", "positions": [[1.3, 3.3], [1.3, 1.2]], "startWidth": 0.22, "endWidth": 0.22,
             "numCapVertices": 6, "sortingLayerName": "Water", "colorGradient": WATER}]},
        # The level's glass without its body: it wears the equipped glass skin and its faces.
        {"name": "Glass", "id": "glass", "position": [1.3, 1.3], "scale": [1.2, 1.2], "components": [
            {"type": "SpriteRenderer", "sprite": "Cosmetics/Glasses/glass-0", "sortingLayerName": "Foreground",
             "sortingOrder": 2},
            {"type": "Glass", "faceSad": "Cosmetics/Faces/sad-0", "faceExcited": "Cosmetics/Faces/excited-0",
             "faceJolvy": "Cosmetics/Faces/jolvy-0"}],
         "children": [{"name": "Face", "position": [0, -0.12], "components": [
             {"type": "SpriteRenderer", "sprite": "Cosmetics/Faces/sad-0", "sortingLayerName": "Foreground",
              "sortingOrder": 3}]}]}]}
    uiart.keep_clear_of_banner(canvas)
    scene = {"objects": [
        {"name": "Main Camera", "id": "camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "orthographicSize": 8.89, "backgroundColor": "#eef3f7"},
                        {"type": "CameraEx", "viewSize": [10, 17.78]}]},
        decor,
        canvas,
        make_menu.menu_nodes(),
        preloader,
        inter_open,
        {"template": "Singletons/Water.GlobalLoadingView"},
        {"name": "Home", "components": [{
            "type": "MainController", "homeCamera": {"ref": "camera"}, "canvas": {"ref": "canvas"},
            "mainObjects": {"ref": "mainObjects"}, "titleImage": {"ref": "title"}, "levelText": {"ref": "levelText"},
            "buttonPlay": {"ref": "play"}, "buttonLevels": {"ref": "levels"}, "buttonChallenges": {"ref": "challenges"},
            "buttonChallengeZeduZizor": {"ref": "challengeZeduZizor"},
            "buttonChallengeVovudeGlass": {"ref": "challengeVovudeGlass"},
            "buttonChallengePrecise": {"ref": "challengePrecise"},
            "buttonShop": {"ref": "shop"}, "buttonCosmetic": {"ref": "skins"}, "buttonSettings": {"ref": "settings"},
            "buttonRate": {"ref": "rate"}, "buttonFreeSpin": {"ref": "freespin"},
            "buttonFreeSpinFreeText": {"ref": "freeText"}, "buttonFreeSpinTimerText": {"ref": "timerText"},
            "panelButtons": {"ref": "panelButtons"}, "mainPreloader": {"ref": "preloader"},
            "mainPreloaderBarFill": {"ref": "barFill"}, "bgm": "Sounds/Music",
            "glass": {"ref": "glass"}, "pipeStream": {"ref": "stream"},
            "interOpenPreloader": {"ref": "interOpenPreloader"}, "newMenu": {"ref": "newMenu"},
            "buttonGDPR": {"ref": "homeConsent"}, "buttonTerms": {"ref": "homeTerms"}}]},
    ]}
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, "Main.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


button("button-green", *GREEN)
button("button-blue", *BLUE)
button("button-orange", *ORANGE)
button("button-grey", "#8a96a8", "#66728a")
icons()
home_scene()
