#!/usr/bin/env python3
"""Writes the screens of the levels played with hearts: the boss level screen (resources/Views/boss.json:
HUD with the heart row, revive, game over, result with the multiplier roulette), the challenge level
screen (resources/Views/challenge.json), the heart slot template (resources/Views/HeartSlot.json), their
pictures (resources/Sprites/Boss/*.svg) and texts (resources/Localization/ModesBoss/<LANG>.json).
The shared buttons and panels are the main level screen's (tools/art/make_result.py).

Run from the repository root: python3 tools/art/make_boss_views.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, BOTTOM, CENTRE, STRETCH  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Boss")
B = "Sprites/Boss/"
W = "#ffffff"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
HEART = "M48 84 Q12 60 12 36 Q12 16 31 16 Q42 16 48 28 Q54 16 65 16 Q84 16 84 36 Q84 60 48 84 Z"

TEXTS = {
    "boss_revive_title": ["Out of lives!", "Plus de vies !", "Keine Leben mehr!", "생명이 없어요!", "ライフがありません！", "生命用完了！", "生命用完了！"],
    "boss_revive_text": ["Get {{0}} more tries!", "Obtiens {{0}} essais de plus !", "Hol dir {{0}} weitere Versuche!",
                         "{{0}}번 더 도전하세요!", "あと{{0}}回挑戦しよう！", "再获得{{0}}次机会！", "再獲得{{0}}次機會！"],
    "boss_give_up": ["Give up", "Abandonner", "Aufgeben", "포기", "あきらめる", "放弃", "放棄"],
    "boss_game_over": ["Game over", "Partie terminée", "Spiel vorbei", "게임 오버", "ゲームオーバー", "游戏结束", "遊戲結束"],
    "boss_game_over_body": ["The boss won this time.", "Le boss a gagné cette fois.", "Diesmal hat der Boss gewonnen.",
                            "이번엔 보스가 이겼어요.", "今回はボスの勝ち。", "这次首领赢了。", "這次首領贏了。"],
    "boss_home": ["Home", "Accueil", "Start", "홈", "ホーム", "主页", "主頁"],
    "boss_result_title": ["Boss beaten!", "Boss vaincu !", "Boss besiegt!", "보스 격파!", "ボスに勝った！", "击败首领！", "擊敗首領！"],
    "boss_result_get": ["GET x{{0}}", "x{{0}}", "x{{0}} HOLEN", "x{{0}} 받기", "x{{0}}ゲット", "获得 x{{0}}", "獲得 x{{0}}"],
    "challenge_revive_title": ["Out of attempts!", "Plus d'essais !", "Keine Versuche mehr!", "기회가 없어요!", "挑戦回数切れ！",
                               "机会用完了！", "機會用完了！"],
    "challenge_revive_text": ["Get <size=90><b>{{0}}</b></size> more attempts?", "<size=90><b>{{0}}</b></size> essais de plus ?",
                              "<size=90><b>{{0}}</b></size> weitere Versuche?", "<size=90><b>{{0}}</b></size>번 더 도전할까요?",
                              "あと<size=90><b>{{0}}</b></size>回挑戦する？", "再来<size=90><b>{{0}}</b></size>次？",
                              "再來<size=90><b>{{0}}</b></size>次？"],
    "challenge_result_title": ["Challenge won!", "Défi réussi !", "Herausforderung geschafft!", "도전 성공!", "チャレンジ成功！",
                               "挑战成功！", "挑戰成功！"],
    "challenge_continue": ["Continue", "Continuer", "Weiter", "계속", "続ける", "继续", "繼續"],
}


def pictures():
    uiart.write_svg(SPRITES, "heart_full", f'  <path d="{HEART}" fill="#f05a6e" {LINE}/>\n'
                    f'  <path d="M30 30 Q26 36 28 44" fill="none" stroke="{W}" stroke-width="6" stroke-linecap="round"/>\n')
    uiart.write_svg(SPRITES, "heart_empty", f'  <path d="{HEART}" fill="#c9d1dc" {LINE}/>\n')
    uiart.write_svg(SPRITES, "heart_broken", f'  <path d="{HEART}" fill="#c9d1dc" {LINE}/>\n'
                    f'  <path d="M48 28 L40 46 L54 54 L46 78" fill="none" {LINE}/>\n', size=96)
    # One roulette cell and the dark veil laid over every cell but the highlighted one.
    uiart.write_svg(SPRITES, "roulette_cell", f'  <rect x="4" y="4" width="88" height="88" rx="22" fill="#ffc83d" {LINE}/>\n',
                    meta={"border": [30, 30, 30, 30], "rasterScale": 2})
    uiart.write_svg(SPRITES, "roulette_veil", '  <rect x="4" y="4" width="88" height="88" rx="22" fill="#2b303d" fill-opacity="0.55"/>\n',
                    meta={"border": [30, 30, 30, 30], "rasterScale": 2})
    uiart.write_svg(SPRITES, "trophy", f'  <path d="M28 14 L68 14 L66 48 Q62 62 48 64 Q34 62 30 48 Z" fill="#ffc83d" {LINE}/>\n'
                    f'  <path d="M28 22 Q12 22 14 36 Q16 46 30 46 M68 22 Q84 22 82 36 Q80 46 66 46" fill="none" {LINE}/>\n'
                    f'  <path d="M42 64 L42 74 L54 74 L54 64 M30 84 L66 84 L62 74 L34 74 Z" fill="#f0a860" {LINE}/>\n')


def heart_slot():
    return node("HeartSlot", rect(CENTRE, (0, 0), (86, 86)), [image(B + "heart_empty")],
                [node("Filled", rect(STRETCH, (0, 0), (0, 0)), [image(B + "heart_full")])])


def hud(extra=()):
    top = [
        button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
               id="buttonClose", kind="Simple"),
        button("ButtonRetry", "round_white", (-270, -110), (150, 150), TOP, [icon("Icon", "icon_retry", (0, 4), (84, 84))],
               id="buttonRetry", kind="Simple"),
        node("LevelPill", rect(TOP, (0, -100), (220, 110)), [image("pill", kind="Sliced")],
             [label("LevelText", "1", 64, (0, 0), (200, 100), id="levelText")]),
        node("PanelCoins", rect(TOP, (300, -100), (240, 96)), [image("pill", kind="Sliced"),
                                                               {"type": "PanelCoins", "valueText": ref("coinsText")}],
             [icon("Coin", "coin", (-70, 0), (110, 56)), label("Amount", "0", 40, (30, 0), (140, 80), id="coinsText")], id="panelCoins"),
        button("ButtonShop", "round_green", (465, -110), (130, 130), TOP, [icon("Icon", "icon_shop", (0, 4), (76, 76))],
               id="buttonShop", kind="Simple"),
        node("PanelLives", rect(TOP, (0, -232), (640, 96)), [{"type": "HorizontalLayoutGroup", "spacing": 14,
                                                               "childAlignment": "MiddleCenter"}], id="panelLives"),
    ]
    timer = node("PanelTimer", rect(TOP, (-420, -330), (170, 170)), [image("icon_clock")],
                 [label("Seconds", "3", 68, (0, -5), (128, 102), id="panelTimerText")], id="panelTimer", active=False)
    return top + [timer] + list(extra)


def veil(name, children, id):
    return node(name, rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303de6", raycast=True, aspect=False)], children,
                id=id, active=False)


def revive_panel(title_id, punch_window):
    window = node("Window", rect(CENTRE, (0, 80), (900, 900)), [image("panel", kind="Sliced")], [
        label("Title", "Out of lives!", 70, (0, 330), (780, 110), loc=title_id),
        icon("Heart", B + "heart_broken", (0, 110), (260, 260)),
        node("Text", rect(CENTRE, (0, -110), (800, 120)), [dict(text("", 56)[0], richText=True)], id="panelRetryRVText"),
        button("ButtonWatch", "button_green", (0, -290), (600, 170), children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)),
            label("Text", "Watch", 60, (40, 8), (380, 100), color=W, loc="watch_video")], id="buttonRetryRVWatch"),
    ], id="panelRetryRVWindow" if punch_window else None)
    give_up = node("GiveUp", rect(CENTRE, (0, -500), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                   [label("Text", "Give up", 44, (0, 0), (440, 90), color=W, loc="boss_give_up")], id="panelRetryRVGiveUp")
    return veil("PanelRetryRV", [window, give_up], "panelRetryRV")


def game_over_panel():
    window = node("Window", rect(CENTRE, (0, 60), (900, 860)), [image("panel", kind="Sliced")], [
        label("Title", "Game over", 80, (0, 310), (780, 120), loc="boss_game_over"),
        icon("Boss", "boss_glass", (0, 60), (300, 325)),
        label("Body", "The boss won this time.", 44, (0, -160), (780, 80), loc="boss_game_over_body"),
        button("ButtonHome", "button_blue", (0, -310), (560, 160), children=[
            icon("Icon", "icon_home", (-170, 6), (90, 90)),
            label("Text", "Home", 60, (40, 8), (320, 100), color=W, loc="boss_home")], id="buttonGameOverHome"),
    ], id="panelGameOverWindow")
    return veil("PanelGameOver", [window], "panelGameOver")


def roulette():
    cells, veils = [], []
    for i, m in enumerate((2, 3, 4, 3, 2)):
        x = -320 + i * 160
        cells.append(node(f"Cell{i}", rect(CENTRE, (x, 0), (146, 120)), [image(B + "roulette_cell", kind="Sliced")],
                          [label("Text", f"x{m}", 54, (0, 2), (130, 100))]))
        veils.append(node(f"Veil{i}", rect(CENTRE, (x, 0), (146, 120)), [image(B + "roulette_veil", kind="Sliced")], id=f"veil{i}"))
    return node("Roulette", rect(CENTRE, (0, -60), (820, 130)),
                [{"type": "RouletteController", "overlays": [ref(f"veil{i}") for i in range(5)]}], cells + veils, id="roulette")


def boss_result_panel():
    window = node("Window", rect(CENTRE, (0, 120), (940, 1000)), [image("panel", kind="Sliced")], [
        label("Title", "Boss beaten!", 76, (0, 390), (800, 110), loc="boss_result_title"),
        icon("Trophy", B + "trophy", (0, 200), (240, 240)),
        node("Reward", rect(CENTRE, (0, 60), (420, 110)), [image("pill", kind="Sliced")], [
            icon("Coin", "coin", (-120, 0), (140, 70)), label("Text", "250", 60, (50, 0), (240, 90), id="panelResultRewardText")]),
        roulette(),
        button("ButtonMultiplier", "button_green", (0, -300), (640, 180), children=[
            icon("Video", "icon_video", (-220, 6), (96, 96)),
            node("Text", rect(CENTRE, (40, 8), (420, 110)), text("GET x2", 66, W), id="panelResultGetText")],
               id="buttonResultMultiplier"),
    ], id="panelResultWindow")
    no = node("NoThanks", rect(CENTRE, (0, -520), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
              [label("Text", "No, thanks", 44, (0, 0), (440, 90), color=W, loc="no_thanks")], id="panelResultNoThanks")
    return veil("PanelResult", [window, no], "panelResult")


def canvas(name, view, children):
    return {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10},
        {"type": "RectTransform"}, view], "children": children}


def common_refs():
    ids = ["panelTimer", "panelTimerText", "levelText", "buttonClose", "buttonRetry", "buttonShop", "panelLives", "panelRetryRV",
           "panelRetryRVText", "panelRetryRVGiveUp", "buttonRetryRVWatch", "panelResult", "panelResultRewardText"]
    refs = {i: ref(i) for i in ids + ["panelGame"]}
    refs["buttonRetryRVGiveUp"] = ref("panelRetryRVGiveUp")
    refs["heartSlot"] = "Views/HeartSlot"
    return refs


def boss_view():
    view = {"type": "BossFlowView"}
    view.update(common_refs())
    view.update({k: ref(k) for k in ["panelRetryRVWindow", "panelResultWindow", "panelResultGetText", "panelResultNoThanks",
                                     "buttonResultMultiplier", "panelGameOver", "panelGameOverWindow", "buttonGameOverHome"]})
    view["panelResultRoulette"] = ref("roulette")
    view["buttonResultNoThanks"] = ref("panelResultNoThanks")
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], hud(), id="panelGame")
    return canvas("BossFlowView", view, [game, revive_panel("boss_revive_title", True), game_over_panel(), boss_result_panel()])


def challenge_result_panel():
    window = node("Window", rect(CENTRE, (0, 120), (940, 900)), [image("panel", kind="Sliced")], [
        label("Title", "Challenge won!", 76, (0, 330), (800, 110), loc="challenge_result_title"),
        icon("Trophy", B + "trophy", (0, 120), (260, 260)),
        node("Reward", rect(CENTRE, (0, -90), (420, 110)), [image("pill", kind="Sliced")], [
            icon("Coin", "coin", (-120, 0), (140, 70)), label("Text", "150", 60, (50, 0), (240, 90), id="panelResultRewardText")]),
        button("ButtonContinue", "button_green", (0, -280), (600, 170), children=[
            label("Text", "Continue", 64, (0, 8), (520, 110), color=W, loc="challenge_continue")], id="buttonContinue"),
    ])
    return veil("PanelResult", [window], "panelResult")


def challenge_view():
    view = {"type": "ChallengeFlowView"}
    view.update(common_refs())
    hint = node("ButtonHint", rect(TOP, (420, -330), (170, 170)),
                [image("round_gold", raycast=True), {"type": "ButtonEx"}, {"type": "CanvasGroup"},
                 {"type": "ButtonWatchAds", "forceEnabled": True}],
                [icon("Bulb", "icon_bulb", (0, 4), (100, 100)),
                 node("Inventory", rect(CENTRE, (58, 58), (74, 74)), [image("badge")],
                      [label("Count", "0", 36, (0, 0), (64, 64), color=W, id="hintQuantity")], id="hintInventory"),
                 icon("Video", "icon_video", (58, 58), (74, 74), id="hintVideo")], id="buttonHint")
    view.update({"panelGame": ref("panelGame"), "buttonHintInventory": ref("hintInventory"), "buttonHintVideo": ref("hintVideo"),
                 "buttonHintWatchAds": ref("buttonHint"), "buttonHintQuantityText": ref("hintQuantity"),
                 "buttonHint": ref("buttonHint"), "buttonContinue": ref("buttonContinue")})
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], hud([hint]), id="panelGame")
    return canvas("ChallengeFlowView", view, [game, revive_panel("challenge_revive_title", False), challenge_result_panel()])



if __name__ == "__main__":
    pictures()
    write_json("resources/Views/HeartSlot.json", heart_slot())
    write_json("resources/Views/boss.json", boss_view())
    write_json("resources/Views/challenge.json", challenge_view())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "ModesBoss"), LANGS, TEXTS)
