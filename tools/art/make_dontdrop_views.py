#!/usr/bin/env python3
"""Writes the Zed'u Zizor level screen (resources/Views/dont_drop.json: HUD with the hint video and the
countdown, the first-level tutorial, the result with its bonus video, the level-10 and level-20 ink
panels), its pictures (resources/Sprites/DontDrop/*.svg), the hint's piece label (resources/Items/Label.json) and texts (resources/Localization/ModesDontDrop).
The shared buttons and panels are the main level screen's (tools/art/make_result.py).

Run from the repository root: python3 tools/art/make_dontdrop_views.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, BOTTOM, CENTRE, STRETCH  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "DontDrop")
D = "Sprites/DontDrop/"
W = "#ffffff"
LINE = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
HOT = "#ff6a3d"

TEXTS = {
    "dont_drop_tutorial": ["Tap a piece to remove it", "Touche une pièce pour l'enlever", "Tippe ein Teil an, um es zu entfernen",
                           "조각을 눌러 없애세요", "ピースをタップして消そう", "点击方块将其移除", "點擊方塊將其移除"],
    "dont_drop_tutorial_goal": ["Get the glass onto the hot plate, but never let a drop touch it!",
                                "Pose le verre sur la plaque chaude, sans qu'une goutte ne la touche !",
                                "Bring das Glas auf die heiße Platte, aber kein Tropfen darf sie berühren!",
                                "컵을 뜨거운 판에 올리세요. 물방울은 닿으면 안 돼요!",
                                "グラスを熱い板へ。でも水滴は一滴も触れさせないで！",
                                "让杯子落到热板上，但不能让一滴水碰到它！", "讓杯子落到熱板上，但不能讓一滴水碰到它！"],
    "dont_drop_result_title": ["Well done!", "Bravo !", "Gut gemacht!", "잘했어요!", "よくできました！", "干得好！", "做得好！"],
    "dont_drop_ink_title": ["Shining inks!", "Encres brillantes !", "Glanztinten!", "반짝이는 잉크!", "きらめくインク！", "闪亮墨水！", "閃亮墨水！"],
    "dont_drop_ink_get_text": ["Three shining inks are yours. Try them now!", "Trois encres brillantes pour toi. Essaie-les !",
                               "Drei Glanztinten gehören dir. Probier sie aus!", "반짝이는 잉크 세 개를 얻었어요. 써 보세요!",
                               "きらめくインクを3つ手に入れた。使ってみよう！", "三种闪亮墨水归你了，快试试！", "三種閃亮墨水歸你了，快試試！"],
    "dont_drop_ink_next_text": ["Three shining inks are yours, and part 2 is open!", "Trois encres brillantes, et la partie 2 est ouverte !",
                                "Drei Glanztinten, und Teil 2 ist offen!", "반짝이는 잉크 세 개와 함께 2부가 열렸어요!",
                                "きらめくインク3つ、そしてパート2が開いた！", "三种闪亮墨水到手，第2部分已开启！", "三種閃亮墨水到手，第2部分已開啟！"],
    "dont_drop_try_inks": ["Try them", "Essayer", "Ausprobieren", "써 보기", "使ってみる", "试一试", "試一試"],
    "dont_drop_try_ink": ["Try it", "Essayer", "Ausprobieren", "써 보기", "使ってみる", "试一试", "試一試"],
    "dont_drop_rainbow_title": ["Rainbow ink!", "Encre arc-en-ciel !", "Regenbogentinte!", "무지개 잉크!", "虹色インク！", "彩虹墨水！", "彩虹墨水！"],
    "dont_drop_rainbow_text": ["Every level beaten: the rainbow ink is yours!", "Tous les niveaux réussis : l'encre arc-en-ciel est à toi !",
                               "Alle Level geschafft: die Regenbogentinte gehört dir!", "모든 레벨 완료! 무지개 잉크를 얻었어요!",
                               "全レベルクリア！虹色インクはきみのもの！", "全部关卡通过：彩虹墨水归你了！", "全部關卡通過：彩虹墨水歸你了！"],
}


def pictures():
    # A pointing hand over a plank that pops, and the hot plate the glass must reach.
    uiart.write_svg(SPRITES, "tap_piece",
                    f'  <rect x="10" y="30" width="76" height="20" rx="6" fill="#f0a860" {LINE}/>\n'
                    f'  <path d="M14 22 L6 14 M48 22 L48 8 M82 22 L90 14" fill="none" {LINE}/>\n'
                    f'  <path d="M44 92 L40 62 Q40 54 47 54 Q54 54 54 62 L54 70 Q62 66 68 72 L70 92 Z" fill="#ffe0c2" {LINE}/>\n')
    uiart.write_svg(SPRITES, "hot_plate",
                    f'  <rect x="8" y="62" width="80" height="22" rx="6" fill="{HOT}" {LINE}/>\n'
                    f'  <path d="M30 54 Q22 42 30 30 Q36 22 32 12 M50 54 Q42 42 50 30 Q56 22 52 12 M70 54 Q62 42 70 30 Q76 22 72 12" '
                    f'fill="none" stroke="{HOT}" stroke-width="6" stroke-linecap="round"/>\n')
    uiart.write_svg(SPRITES, "no_drop",
                    f'  <path d="M48 12 Q70 44 70 58 Q70 80 48 80 Q26 80 26 58 Q26 44 48 12 Z" fill="#5ab4ff" {LINE}/>\n'
                    f'  <circle cx="48" cy="50" r="40" fill="none" stroke="#e8403a" stroke-width="8"/>\n'
                    f'  <path d="M20 22 L76 78" stroke="#e8403a" stroke-width="8" stroke-linecap="round"/>\n')
    uiart.write_svg(SPRITES, "glass_hot",
                    f'  <path d="M26 10 L70 10 L64 66 L32 66 Z" fill="#dff3ff" {LINE}/>\n'
                    f'  <path d="M30 34 L66 34 L64 64 L32 64 Z" fill="#5ab4ff"/>\n'
                    f'  <path d="M26 10 L70 10 L64 66 L32 66 Z" fill="none" {LINE}/>\n'
                    f'  <rect x="8" y="70" width="80" height="18" rx="6" fill="{HOT}" {LINE}/>\n')


def hint_label():
    """The hint's label on a piece (Items/Label): its text on a round badge, above the glasses."""
    uiart.write_svg(SPRITES, "label_badge", f'  <circle cx="40" cy="40" r="34" fill="#ffffff" {LINE}/>\n', size=80,
                    meta={"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "rasterScale": 2})
    return {"name": "Label", "components": [
        {"type": "SpriteRenderer", "sortingLayerName": "Foreground", "sortingOrder": 21},
        {"type": "WorldText", "text": "Label", "fontSize": 0.5},
        {"type": "Label"}],
        "children": [{"name": "Badge", "components": [
            {"type": "SpriteRenderer", "sprite": D + "label_badge", "sortingLayerName": "Foreground", "sortingOrder": 20}]}]}


def ink_tile(name, tile_id, width=230):
    """An ink swatch as the collection shows it (InkUI): the ink's liquid, or the rainbow strip, in a
    plate-shaped window with the shine mark of the shining inks."""
    liquid, rainbow, strip, shine = (f"{tile_id}Liquid", f"{tile_id}Rainbow", f"{tile_id}Strip", f"{tile_id}Shine")
    fill = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -30], "anchoredPosition": [0, 0]}
    return node(name, rect(CENTRE, (0, 0), (width, round(width * 0.45))),
                [{"type": "Mask"}, image("Sprites/Economy/Plate", aspect=False),
                 {"type": "InkUI", "liquid": ref(liquid), "rainbow": ref(rainbow), "shine": ref(shine)}], [
        node("Liquid", dict(fill), [image(None, aspect=False)], id=liquid),
        node("Rainbow", dict(fill), [{"type": "Mask"}, image(None, color="#ffffff01", aspect=False),
                                     {"type": "RainbowUI", "rainbow": ref(strip)}], [
            node("Strip", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                           "sizeDelta": [512, 0], "anchoredPosition": [0, 0]}, [image("Sprites/Economy/Rainbow", aspect=False)], id=strip)],
             id=rainbow),
        icon("Shine", "Sprites/Economy/Sparkle", (round(width * 0.3), 0), (64, 64), id=shine)], id=tile_id)


def placed(n, pos, size=None):
    r = n["components"][0]
    r["anchoredPosition"] = list(pos)
    if size:
        r["sizeDelta"] = list(size)
    return n


def hud():
    top = [
        button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
               id="buttonClose", kind="Simple"),
        button("ButtonRetry", "round_white", (-270, -110), (150, 150), TOP, [icon("Icon", "icon_retry", (0, 4), (84, 84))],
               id="buttonRetry", kind="Simple"),
        node("LevelPill", rect(TOP, (40, -100), (260, 110)), [image("pill", kind="Sliced")],
             [label("LevelText", "1/20", 60, (0, 0), (240, 100), id="levelText")]),
        button("Button Hint", "round_gold", (420, -110), (160, 160), TOP,
               [icon("Bulb", "icon_bulb", (0, 4), (96, 96)), icon("Video", "icon_video", (56, 56), (72, 72))],
               id="buttonHint", kind="Simple"),
    ]
    timer = node("PanelTimer", rect(TOP, (0, -300), (190, 190)), [image("icon_clock")],
                 [label("Seconds", "3", 76, (0, -6), (140, 110), id="panelTimerText")], id="panelTimer", active=False)
    tutorial = node("Tutorial", rect(BOTTOM, (0, 260), (980, 330)), [image("panel", kind="Sliced")], [
        icon("Tap", D + "tap_piece", (-360, 50), (170, 170)),
        label("Text", "Tap a piece to remove it", 50, (90, 80), (700, 80), loc="dont_drop_tutorial"),
        icon("Plate", D + "hot_plate", (-360, -95), (120, 120)),
        node("Goal", rect(CENTRE, (90, -60), (700, 150)), [dict(text("", 38)[0], wrap=True, bestFit=True),
                                                            {"type": "LocalizedText", "ID": "dont_drop_tutorial_goal"}])],
                    id="tutorial")
    return top + [timer, tutorial]


def veil(name, children, id):
    return node(name, rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303de6", raycast=True, aspect=False)], children,
                id=id, active=False)


def result_panel():
    title = label("Title", "Well done!", 80, (0, 330), (800, 120), loc="dont_drop_result_title")
    title["id"] = "resultTitle"
    picture = icon("Glass", D + "glass_hot", (0, 120), (260, 260), id="resultGlass")
    reward = node("Reward", rect(CENTRE, (0, -70), (420, 110)), [image("pill", kind="Sliced")], [
        icon("Coin", "coin", (-120, 0), (140, 70)), label("Text", "5", 60, (50, 0), (240, 90), id="rewardText")], id="panelReward")
    bonus = label("BonusText", "+15 COINS?", 54, (0, -190), (800, 80), id="bonusRewardText")
    watch = button("ButtonWatch", "button_green", (0, -330), (600, 160), children=[
        icon("Video", "icon_video", (-200, 6), (90, 90)),
        label("Text", "Watch", 60, (40, 8), (380, 100), color=W, loc="watch_video")], id="buttonWatchVideo")
    nxt = button("ButtonNext", "button_green", (0, -330), (600, 160), children=[
        label("Text", "Next level", 60, (0, 8), (520, 100), color=W, loc="next_level")], id="buttonNextLevel")
    window = node("Window", rect(CENTRE, (0, 100), (940, 980)), [image("panel", kind="Sliced")], [title, picture, reward, bonus, watch, nxt])
    skip = node("Skip", rect(CENTRE, (0, -500), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                [label("Text", "No, thanks", 44, (0, 0), (440, 90), color=W, loc="no_thanks")], id="buttonSkip")
    # The coins the win pays fly here.
    coins = node("PanelCoins", rect(TOP, (300, -100), (240, 96)), [image("pill", kind="Sliced"),
                                                                  {"type": "PanelCoins", "valueText": ref("coinsText")}],
                 [icon("Coin", "coin", (-70, 0), (110, 56)), label("Amount", "0", 40, (30, 0), (140, 80), id="coinsText")])
    return veil("PanelResult", [coins, window, skip], "panelResult")


def level10_panel():
    tiles = [placed(ink_tile(f"Ink{i + 1}", f"ink10_{i + 1}"), (-270 + 270 * i, 110)) for i in range(3)]
    for i, t in enumerate(tiles):
        t["id"] = f"ink10_{i + 1}"
    title = label("Title", "Shining inks!", 80, (0, 350), (800, 120), loc="dont_drop_ink_title")
    title["id"] = "level10Title"
    get_text = node("TextGetReward", rect(CENTRE, (0, -110), (820, 130)),
                    [dict(text("", 46)[0], wrap=True), {"type": "LocalizedText", "ID": "dont_drop_ink_get_text"}], id="level10TextGet")
    next_text = node("TextNextLevel", rect(CENTRE, (0, -110), (820, 130)),
                     [dict(text("", 46)[0], wrap=True), {"type": "LocalizedText", "ID": "dont_drop_ink_next_text"}], id="level10TextNext")
    get = button("ButtonGetReward", "button_green", (0, -300), (600, 160), children=[
        label("Text", "Try them", 60, (0, 8), (520, 100), color=W, loc="dont_drop_try_inks")], id="level10ButtonGet")
    nxt = button("ButtonNextLevel", "button_green", (0, -300), (600, 160), children=[
        label("Text", "Next level", 60, (0, 8), (520, 100), color=W, loc="next_level")], id="level10ButtonNext")
    window = node("Window", rect(CENTRE, (0, 80), (960, 900)), [image("panel", kind="Sliced")],
                  [title] + tiles + [get_text, next_text, get, nxt], id="level10Window")
    return veil("PanelLevel10", [window], "panelLevel10")


def level20_panel():
    title = label("Title", "Rainbow ink!", 80, (0, 330), (800, 120), loc="dont_drop_rainbow_title")
    title["id"] = "level20Title"
    tile = placed(ink_tile("Ink", "ink20", 360), (0, 90))
    body = node("Text", rect(CENTRE, (0, -130), (820, 130)),
                [dict(text("", 46)[0], wrap=True), {"type": "LocalizedText", "ID": "dont_drop_rainbow_text"}], id="level20Text")
    get = button("ButtonGetReward", "button_green", (0, -300), (600, 160), children=[
        label("Text", "Try it", 60, (0, 8), (520, 100), color=W, loc="dont_drop_try_ink")], id="level20ButtonGet")
    window = node("Window", rect(CENTRE, (0, 80), (940, 860)), [image("panel", kind="Sliced")], [title, tile, body, get],
                  id="level20Window")
    return veil("PanelLevel20", [window], "panelLevel20")


def view():
    v = {"type": "DontDropFlowView"}
    for i in ["panelGame", "buttonHint", "buttonClose", "buttonRetry", "levelText", "panelTimer", "panelTimerText", "tutorial",
              "panelResult", "rewardText", "panelReward", "bonusRewardText", "buttonWatchVideo", "buttonSkip", "buttonNextLevel",
              "panelLevel10", "panelLevel20"]:
        v[i] = ref(i)
    v["resultAnimatedTransforms"] = [ref(i) for i in ["resultTitle", "resultGlass", "panelReward", "bonusRewardText",
                                                      "buttonWatchVideo", "buttonNextLevel"]]
    v.update({"panelLevel10TextGetReward": ref("level10TextGet"), "panelLevel10TextNextLevel": ref("level10TextNext"),
              "panelLevel10ButtonGetReward": ref("level10ButtonGet"), "panelLevel10ButtonNextLevel": ref("level10ButtonNext"),
              "panelLevel10RewardInk1": ref("ink10_1"), "panelLevel10RewardInk2": ref("ink10_2"),
              "panelLevel10RewardInk3": ref("ink10_3"),
              "panelLevel10AnimatedTransforms": [ref(i) for i in ["level10Title", "ink10_1", "ink10_2", "ink10_3", "level10TextGet",
                                                                  "level10TextNext", "level10ButtonGet", "level10ButtonNext"]],
              "panelLevel20RewardInk": ref("ink20"), "panelLevel20ButtonGetReward": ref("level20ButtonGet"),
              "panelLevel20AnimatedTransforms": [ref(i) for i in ["level20Title", "ink20", "level20Text", "level20ButtonGet"]],
              "soundPop": "Sounds/Pop", "soundComplete": "Sounds/Complete"})
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], hud(), id="panelGame")
    return {"name": "DontDropFlowView", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10},
        {"type": "RectTransform"}, v], "children": [game, result_panel(), level10_panel(), level20_panel()]}



if __name__ == "__main__":
    pictures()
    write_json("resources/Views/dont_drop.json", view())
    write_json("resources/Items/Label.json", hint_label())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "ModesDontDrop"), LANGS, TEXTS)
