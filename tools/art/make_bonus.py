#!/usr/bin/env python3
"""Writes the screens of the bonus levels and of the key chest:

- resources/Views/bonus.json: the bonus level screen (Home, the title, the skip for a video, the
  countdown, the drag tutorial, the gift box, the skin and coin reveals);
- resources/Scenes/BonusLevelOffer.json: the popup that offers a bonus level for a video;
- resources/Scenes/UnlockChest.json: the chest that three keys open (free once, again for a video);
- their pictures (resources/Sprites/Bonus/) and texts (resources/Localization/Bonus/<LANG>.json).

Flat shapes, dark outline #2b303d, the palette of the level items. Buttons, panels, the coin, the glow
and the gift box come from tools/art/make_result.py and make_prize_games.py.

Run from the repository root: python3 tools/art/make_bonus.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, CENTRE, STRETCH  # noqa: E402
from make_prize_games import canvas_root, counters  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Bonus")
B = "Sprites/Bonus/"
R = "Sprites/Rewards/"
W = "#ffffff"
GOLD, GOLD_DARK, WOOD, WOOD_DARK, GREY = "#ffc83d", "#f0a020", "#c9793a", "#9a5527", "#c9d1dc"
STROKE = 8

TEXTS = {
    "bonus_level_title": ["Bonus Level", "Niveau bonus", "Bonuslevel", "보너스 레벨", "ボーナスレベル", "奖励关卡", "獎勵關卡"],
    "bonus_drag_tip": ["Drag the pieces into place!", "Place les pièces !", "Zieh die Teile an ihren Platz!",
                       "조각을 끌어다 놓으세요!", "ピースをドラッグして置こう！", "把方块拖到位！", "把方塊拖到位！"],
    "bonus_skip": ["Skip", "Passer", "Überspringen", "건너뛰기", "スキップ", "跳过", "跳過"],
    "bonus_result_title": ["Level complete!", "Niveau réussi !", "Level geschafft!", "레벨 완료!", "レベルクリア！", "关卡完成！",
                           "關卡完成！"],
    "bonus_open": ["Open", "Ouvrir", "Öffnen", "열기", "開ける", "打开", "打開"],
    "bonus_new_skin": ["New skin!", "Nouveau skin !", "Neuer Skin!", "새 스킨!", "新しいスキン！", "新皮肤！", "新外觀！"],
    "bonus_use": ["Use it", "Utiliser", "Benutzen", "사용하기", "使う", "使用", "使用"],
    "bonus_coins_title": ["Bonus coins!", "Pièces bonus !", "Bonusmünzen!", "보너스 코인!", "ボーナスコイン！", "奖励金币！", "獎勵金幣！"],
    "bonus_coins_body": ["You own every bonus skin.", "Tu as tous les skins bonus.", "Du hast alle Bonus-Skins.",
                         "보너스 스킨을 모두 가졌어요.", "ボーナススキンは全部持っています。", "你已拥有全部奖励皮肤。", "你已擁有全部獎勵外觀。"],
    "bonus_continue": ["Continue", "Continuer", "Weiter", "계속", "続ける", "继续", "繼續"],
    "bonus_offer_title": ["Bonus level!", "Niveau bonus !", "Bonuslevel!", "보너스 레벨!", "ボーナスレベル！", "奖励关卡！", "獎勵關卡！"],
    "bonus_offer_body": ["Play a bonus level and win a new skin!", "Joue un niveau bonus et gagne un skin !",
                         "Spiel ein Bonuslevel und gewinn einen Skin!", "보너스 레벨을 하고 새 스킨을 받으세요!",
                         "ボーナスレベルで新しいスキンをゲット！", "玩奖励关卡，赢取新皮肤！", "玩獎勵關卡，贏得新外觀！"],
    "bonus_offer_play": ["Play", "Jouer", "Spielen", "플레이", "プレイ", "开始", "開始"],
    "chest_title": ["Treasure chest!", "Coffre au trésor !", "Schatztruhe!", "보물 상자!", "宝箱！", "宝箱！", "寶箱！"],
    "chest_open": ["Open", "Ouvrir", "Öffnen", "열기", "開ける", "打开", "打開"],
    "chest_open_again": ["Open again", "Rouvrir", "Nochmal öffnen", "한 번 더 열기", "もう一度開ける", "再开一次", "再開一次"],
    "chest_ask": ["Open it once more?", "L'ouvrir encore ?", "Noch einmal öffnen?", "한 번 더 열까요?", "もう一度開ける？",
                  "再打开一次？", "再打開一次？"],
    "chest_no_thanks": ["No, thanks", "Non merci", "Nein, danke", "괜찮아요", "いいえ", "不用了", "不用了"],
    "chest_no_video": ["No video right now", "Pas de vidéo pour l'instant", "Gerade kein Video", "지금은 영상이 없어요",
                       "今は動画がありません", "暂时没有视频", "暫時沒有影片"],
    "chest_coins_body": ["You own every chest skin.", "Tu as tous les skins du coffre.", "Du hast alle Truhen-Skins.",
                         "상자 스킨을 모두 가졌어요.", "宝箱のスキンは全部持っています。", "你已拥有全部宝箱皮肤。", "你已擁有全部寶箱外觀。"],
}

KEY = ("M 28 48 m -22 0 a 22 22 0 1 0 44 0 a 22 22 0 1 0 -44 0 "
       "M 46 40 L 90 40 L 90 56 L 84 56 L 84 70 L 72 70 L 72 56 L 64 56 L 64 66 L 54 66 L 54 56 L 46 56 Z")


def pictures():
    uiart.write_svg(SPRITES, "key_full", f'  <path d="{KEY}" fill="{GOLD}" stroke="{INK}" stroke-width="6" stroke-linejoin="round" '
                    'fill-rule="evenodd"/>\n  <circle cx="28" cy="48" r="9" fill="#ffffff" stroke="#2b303d" stroke-width="4"/>\n')
    uiart.write_svg(SPRITES, "key_empty", f'  <path d="{KEY}" fill="{GREY}" stroke="{INK}" stroke-width="6" stroke-linejoin="round" '
                    'fill-rule="evenodd" opacity="0.8"/>\n')
    uiart.write_svg(SPRITES, "sparkle", '  <path d="M 48 6 L 56 40 L 90 48 L 56 56 L 48 90 L 40 56 L 6 48 L 40 40 Z" '
                    'fill="#fff6c2" stroke="#ffc83d" stroke-width="4" stroke-linejoin="round"/>\n')
    # the chest: a wooden box with gold bands and a lock; the lid is its own picture so it can lift
    uiart.write_picture(SPRITES, "chest_body", 400, 260, [
        f'<rect x="20" y="20" width="360" height="230" rx="22" fill="{INK}" transform="translate(0 8)"/>',
        f'<rect x="20" y="12" width="360" height="230" rx="22" fill="{WOOD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="40" y="40" width="320" height="16" rx="6" fill="{WOOD_DARK}"/>',
        f'<rect x="60" y="12" width="40" height="230" fill="{GOLD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="300" y="12" width="40" height="230" fill="{GOLD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="160" y="20" width="80" height="92" rx="14" fill="{GOLD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<circle cx="200" cy="56" r="12" fill="{INK}"/>', f'<rect x="194" y="60" width="12" height="30" rx="4" fill="{INK}"/>'])
    uiart.write_picture(SPRITES, "chest_lid", 420, 190, [
        f'<path d="M 20 180 L 20 90 Q 20 14 110 14 L 310 14 Q 400 14 400 90 L 400 180 Z" fill="{INK}" transform="translate(0 6)"/>',
        f'<path d="M 20 176 L 20 90 Q 20 10 110 10 L 310 10 Q 400 10 400 90 L 400 176 Z" fill="{WOOD}" stroke="{INK}" '
        f'stroke-width="{STROKE}" stroke-linejoin="round"/>',
        f'<path d="M 60 40 Q 80 24 110 24 L 300 24" fill="none" stroke="#e8a86a" stroke-width="12" stroke-linecap="round"/>',
        f'<rect x="70" y="10" width="40" height="166" fill="{GOLD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="310" y="10" width="40" height="166" fill="{GOLD}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="170" y="120" width="80" height="60" rx="12" fill="{GOLD_DARK}" stroke="{INK}" stroke-width="{STROKE}"/>'])
    # the badge of the offer: a piece with an arrow, what a bonus level is played with
    uiart.write_picture(SPRITES, "drag_piece", 300, 300, [
        f'<path d="M 150 40 L 245 95 L 245 205 L 150 260 L 55 205 L 55 95 Z" fill="{INK}" transform="translate(0 8)"/>',
        f'<path d="M 150 36 L 245 91 L 245 201 L 150 256 L 55 201 L 55 91 Z" fill="#8fd3ff" stroke="{INK}" stroke-width="{STROKE}" '
        'stroke-linejoin="round"/>',
        f'<path d="M 100 150 L 200 150 M 170 120 L 200 150 L 170 180" fill="none" stroke="{INK}" stroke-width="16" '
        'stroke-linecap="round" stroke-linejoin="round"/>'])


def veil(name, children, id, active=False):
    return node(name, rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303de6", raycast=True, aspect=False)], children,
                id=id, active=active)


def green(name, pos, size, loc, s, id, video=False, sprite="button_green"):
    kids = [label("Text", s, 60, (40 if video else 0, 8), (size[0] - (220 if video else 80), 110), color=W, loc=loc)]
    if video:
        kids.insert(0, icon("Video", "icon_video", (-size[0] / 2 + 90, 6), (90, 90)))
    return button(name, sprite, pos, size, children=kids, id=id)


def text_button(name, pos, loc, s, id, active=True):
    return node(name, rect(CENTRE, pos, (460, 100)), [image(None, color="#ffffff00", raycast=True, aspect=False), {"type": "ButtonEx"}],
                [label("Text", s, 44, (0, 0), (440, 90), color=W, loc=loc)], id=id, active=active)


def skin_panel(use_id):
    items = node("Items", rect(CENTRE, (0, 40), (900, 400)),
                 [{"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter"}], [
        node("GlassGroup", rect(CENTRE, (0, 0), (260, 340)), [], [
            node("Glass", rect(CENTRE, (0, 0), (240, 320)), [image("Sprites/Glass")], id="skinGlass"),
            node("Face", rect(CENTRE, (0, -30), (150, 150)), [image("Sprites/Glass", color="#ffffff00")], id="skinFace")],
             id="skinGlassParent"),
        node("PlusWater", rect(CENTRE, (0, 0), (80, 80)), [image(R + "plus")], id="skinPlusWater"),
        node("Water", rect(CENTRE, (0, 0), (180, 220)), [image("water_drop")], id="skinWater"),
        node("PlusPencil", rect(CENTRE, (0, 0), (80, 80)), [image(R + "plus")], id="skinPlusPencil"),
        node("Pencil", rect(CENTRE, (0, 0), (220, 300)), [image("Sprites/Glass", color="#ffffff00")], id="skinPencil")])
    window = node("Window", rect(CENTRE, (0, 0), (920, 1000)), [image("panel", kind="Sliced")], [
        node("Glow", rect(CENTRE, (0, 40), (560, 560)), [image("prize_glow")]),
        label("Title", "New skin!", 76, (0, 380), (760, 110), loc="bonus_new_skin"),
        items,
        green("ButtonUse", (0, -370), (560, 170), "bonus_use", "Use it", use_id)], id="skinWindow")
    return veil("PanelRewardSkin", [window], "skin")


def coins_panel(body_loc, close_id, close_loc, close_text):
    window = node("Window", rect(CENTRE, (0, 0), (900, 900)), [image("panel", kind="Sliced")], [
        node("Glow", rect(CENTRE, (0, 130), (350, 350)), [image("prize_glow")]),
        label("Title", "Bonus coins!", 76, (0, 360), (760, 100), loc="bonus_coins_title"),
        icon("Coin", "coin", (0, 130), (190, 190)),
        label("Amount", "1,000", 80, (0, -105), (500, 90), id="coinsText"),
        label("Body", "You own every bonus skin.", 40, (0, -200), (800, 60), loc=body_loc),
        green("ButtonOk", (0, -340), (480, 150), close_loc, close_text, close_id)], id="coinsWindow")
    return veil("PanelRewardCoins", [window], "coins")


def skin_refs():
    return {"panelRewardSkin": ref("skin"), "panelRewardSkinWindow": ref("skinWindow"),
            "panelRewardSkinItemGlassParent": ref("skinGlassParent"), "panelRewardSkinItemGlass": ref("skinGlass"),
            "panelRewardSkinItemFace": ref("skinFace"), "panelRewardSkinItemPlusWater": ref("skinPlusWater"),
            "panelRewardSkinItemWater": ref("skinWater"), "panelRewardSkinItemPlusPencil": ref("skinPlusPencil"),
            "panelRewardSkinItemPencil": ref("skinPencil"), "panelRewardSkinButtonUse": ref("skinUse"),
            "panelRewardCoins": ref("coins"), "panelRewardCoinsWindow": ref("coinsWindow"),
            "panelRewardCoinsText": ref("coinsText"), "sfxReward": "Sounds/Reward"}


# ---- the bonus level screen ----

def bonus_view():
    top = [
        button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
               id="buttonHome", kind="Simple"),
        node("LevelPill", rect(TOP, (-20, -100), (400, 110)), [image("pill", kind="Sliced")],
             [node("LevelText", rect(CENTRE, (0, 0), (370, 100)), text("Bonus Level", 56, loc="bonus_level_title"), id="levelText")]),
        button("ButtonSkip", "button_orange", (385, -110), (290, 130), TOP, [
            icon("Video", "icon_video", (-90, 4), (70, 70)),
            label("Text", "Skip", 40, (42, 4), (166, 70), color=W, loc="bonus_skip")], id="buttonSkip"),
    ]
    timer = node("PanelTimer", rect(TOP, (-420, -330), (170, 170)), [image("icon_clock")],
                 [label("Seconds", "3", 68, (0, -5), (128, 102), id="panelTimerText")], id="panelTimer", active=False)
    ink = node("PanelInk", rect(TOP, (0, -230), (700, 110)), [{"type": "CanvasGroup"}], [
        node("Ink", rect(CENTRE, (-90, 0), (460, 60)), [image("ink_back", kind="Sliced"), {"type": "Slider", "interactable": False,
                                                                                        "fillRect": ref("inkFill"), "maxValue": 1,
                                                                                        "value": 1}],
             [node("Fill", rect(STRETCH, (0, 0), (0, 0)), [image("ink_fill", kind="Sliced")], id="inkFill")], id="ink"),
        label("InkText", "100%", 34, (220, 0), (200, 50), id="inkText")], id="panelInk", active=False)
    tip = node("TutorialDrag", rect(STRETCH, (0, 0), (0, 0)), [], [
        node("Tip", rect((0.5, 0), (0, 330), (900, 100)), [image("pill", kind="Sliced")],
             [label("Text", "Drag the pieces into place!", 50, (0, 0), (840, 84), loc="bonus_drag_tip")]),
        node("Hand", rect(CENTRE, (0, 0), (150, 150), pivot=(0.3, 0.9)), [image("icon_hand")], id="tutorialDragHand")],
               id="tutorialDrag", active=False)
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], top + [ink, timer, tip], id="panelGame")
    result = veil("PanelResult", [
        label("Title", "Level complete!", 84, (0, 560), (940, 130), color=W, loc="bonus_result_title"),
        node("Light", rect(CENTRE, (0, 60), (800, 800)), [image("prize_glow")], id="giftLight"),
        node("Gift", rect(CENTRE, (0, 60), (480, 480)), [image(R + "gift_box")], id="giftBox"),
        green("ButtonOpen", (0, -420), (560, 170), "bonus_open", "Open", "giftClaim")], "panelResult")
    view = {"type": "BonusFlowView", "panelGame": ref("panelGame"), "levelText": ref("levelText"), "panelTimer": ref("panelTimer"),
            "panelTimerText": ref("panelTimerText"), "panelInk": ref("panelInk"), "ink": ref("ink"), "inkText": ref("inkText"),
            "buttonHome": ref("buttonHome"), "buttonSkip": ref("buttonSkip"), "panelResult": ref("panelResult"),
            "panelResultGift": ref("giftBox"), "panelResultLight": ref("giftLight"), "panelResultButtonClaim": ref("giftClaim"),
            "panelRewardCoinsButtonClose": ref("coinsClose"), "tutorialDrag": ref("tutorialDrag"),
            "tutorialDragHand": ref("tutorialDragHand")}
    view.update(skin_refs())
    return {"name": "BonusFlowView", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10},
        {"type": "RectTransform"}, view],
            "children": [game, result, skin_panel("skinUse"), coins_panel("bonus_coins_body", "coinsClose", "bonus_continue", "Continue")]}


# ---- the bonus level offer ----

def bonus_offer():
    window = node("Window", rect(CENTRE, (0, 0), (920, 1100)), [image("panel", kind="Sliced")], [
        label("Title", "Bonus level!", 84, (-20, 420), (600, 120), loc="bonus_offer_title"),
        node("Glow", rect(CENTRE, (0, 110), (560, 560)), [image("prize_glow")]),
        icon("Piece", B + "drag_piece", (-110, 130), (300, 300)),
        icon("Gift", R + "gift_box", (150, 70), (260, 260)),
        node("Body", rect(CENTRE, (0, -170), (800, 140)), [dict(text("", 46)[0], text="Play a bonus level and win a new skin!",
                                                                 wrap=True), {"type": "LocalizedText", "ID": "bonus_offer_body"}]),
        green("ButtonPlay", (0, -390), (600, 170), "bonus_offer_play", "Play", "play", video=True,),
        node("ButtonClose", rect(CENTRE, (400, 490), (130, 130)), [image("icon_close", raycast=True), {"type": "ButtonEx"}], id="close"),
    ], id="window")
    controller = {"type": "BonusLevelOfferController", "window": ref("window"), "buttonPlay": ref("play"), "buttonClose": ref("close")}
    return canvas_root("BonusLevelOffer", controller, [window], order=40)


# ---- the chest ----

def chest():
    keys = []
    for i in range(3):
        keys.append(node(f"Key{i + 1}", rect(CENTRE, ((i - 1) * 200, 0), (170, 170)), [image(B + "key_full")], [
            node("Sparkle", rect(CENTRE, (50, 50), (80, 80)), [image(B + "sparkle")], id=f"keyParticle{i}")], id=f"key{i}"))
    panel = node("PanelChest", rect(CENTRE, (0, 120), (1000, 1000)), [], [
        node("Light", rect(CENTRE, (0, 60), (900, 900)), [image("prize_glow")], id="chestLight"),
        node("Chest", rect(CENTRE, (0, 0), (460, 300)), [image(B + "chest_body")], [
            node("Lid", rect(CENTRE, (0, 200), (480, 217)), [image(B + "chest_lid")], id="chestTop")], id="chest"),
    ], id="panelChest")
    row = node("Keys", rect(CENTRE, (0, -260), (700, 180)), [], keys)
    title = label("Title", "Treasure chest!", 84, (0, 700), (940, 130), color=W, loc="chest_title")
    ask = label("Ask", "Open it once more?", 60, (0, -470), (900, 90), color=W, loc="chest_ask", id="textAsk")
    ask["active"] = False
    claim = green("ButtonClaim", (0, -620), (560, 170), "chest_open", "Open", "buttonClaim")
    claim["active"] = False
    free = green("ButtonFree", (0, -620), (620, 170), "chest_open_again", "Open again", "buttonFree", video=True)
    free["components"].append({"type": "ButtonWatchAds"})
    free["components"].append({"type": "CanvasGroup"})
    free["active"] = False
    skip = text_button("ButtonSkip", (0, -780), "chest_no_thanks", "No, thanks", "buttonSkip", active=False)
    controller = {"type": "UnlockChestController", "panelChest": ref("panelChest"), "chest": ref("chest"), "chestTop": ref("chestTop"),
                  "chestLight": ref("chestLight"), "keys": [ref(f"key{i}") for i in range(3)],
                  "keyParticles": [ref(f"keyParticle{i}") for i in range(3)], "buttonClaim": ref("buttonClaim"),
                  "buttonFree": ref("buttonFree"), "buttonSkip": ref("buttonSkip"), "textAsk": ref("textAsk"),
                  "keyCollected": B + "key_full", "keyEmpty": B + "key_empty", "panelRewardCoinsButtonClose": ref("coinsClose")}
    controller.update(skin_refs())
    return canvas_root("UnlockChest", controller, counters(hints=False) + [title, panel, row, ask, claim, free, skip,
                                                                           skin_panel("skinUse"),
                                                                           coins_panel("chest_coins_body", "coinsClose", "bonus_continue",
                                                                                       "Continue")], order=40)



if __name__ == "__main__":
    pictures()
    write_json("resources/Views/bonus.json", bonus_view())
    write_json("resources/Scenes/BonusLevelOffer.json", bonus_offer())
    write_json("resources/Scenes/UnlockChest.json", chest())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "Bonus"), LANGS, TEXTS)
