#!/usr/bin/env python3
"""Writes the screens of the Precise, Vovude Glass and Turn On modes (resources/Views/precise.json,
flip.json, turn_on.json), their pictures (resources/Sprites/ChallengeModes/*.svg) and texts
(resources/Localization/ModesChallenges/<LANG>.json). Buttons, panels and icons are the main level
screen's (tools/art/make_result.py); the layout helpers are the result views generator's.

Every screen keeps its in-level controls as rows pinned to the top edge of "PanelGame" (the level camera
keeps the field below them); tutorials and panels lie outside it.

Run from the repository root: python3 tools/art/make_challenge_modes.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import rect, node, image, text, label, button, icon, ref, TOP, BOTTOM, CENTRE, STRETCH  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "ChallengeModes")
C = "Sprites/ChallengeModes/"
W = "#ffffff"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'
DROP = "M48 8 Q74 44 74 60 Q74 86 48 86 Q22 86 22 60 Q22 44 48 8 Z"

TEXTS = {
    "precise_tutorial": ["Hold to pour. Let go at the line!", "Maintiens pour verser. Lâche au trait !",
                         "Halten zum Gießen. Am Strich loslassen!", "누르고 있으면 부어요. 선에서 떼세요!",
                         "長押しで注ぐ。線で離そう！", "按住倒水，到线就松手！", "按住倒水，到線就放手！"],
    "precise_revive_title": ["Out of lives!", "Plus de vies !", "Keine Leben mehr!", "생명이 없어요!", "ライフがありません！",
                             "生命用完了！", "生命用完了！"],
    "precise_revive_text": ["Get 3 lives back and pour this glass again?", "Récupère 3 vies et verse encore ce verre ?",
                            "3 Leben zurück und dieses Glas noch mal füllen?", "생명 3개를 받고 이 잔을 다시 채울까요?",
                            "ライフを3つ戻してこのグラスに再挑戦？", "恢复3条生命，再倒这杯？", "恢復3條生命，再倒這杯？"],
    "vovude_score": ["Score", "Score", "Punkte", "점수", "スコア", "得分", "得分"],
    "vovude_tutorial": ["Swipe up to flip. Land it upright!", "Glisse vers le haut. Retombe debout !",
                        "Nach oben wischen. Aufrecht landen!", "위로 밀어 뒤집기. 똑바로 착지!", "上にスワイプ。まっすぐ着地！",
                        "向上滑动翻转，稳稳落地！", "向上滑動翻轉，穩穩落地！"],
    "vovude_revive_title": ["Keep your score?", "Garder ton score ?", "Punkte behalten?", "점수를 지킬까요?", "スコアを残す？",
                            "保留得分？", "保留得分？"],
    "vovude_revive_text": ["Watch a video and flip on from here.", "Regarde une vidéo et continue d'ici.",
                           "Video ansehen und von hier weiterspielen.", "영상을 보고 여기서 계속하세요.", "動画を見てここから続けよう。",
                           "看视频，从这里继续。", "看影片，從這裡繼續。"],
    "vovude_give_up": ["Give up", "Abandonner", "Aufgeben", "포기", "あきらめる", "放弃", "放棄"],
    "turn_on_title": ["Turn On", "Allume", "Licht an", "불을 켜라", "ライトオン", "点亮", "點亮"],
    "turn_on_win_title": ["Lights on!", "Lumière !", "Licht an!", "불이 켜졌어요!", "点灯！", "灯亮了！", "燈亮了！"],
    "turn_on_progress": ["Level {{0}}/{{1}}", "Niveau {{0}}/{{1}}", "Level {{0}}/{{1}}", "레벨 {{0}}/{{1}}", "レベル {{0}}/{{1}}",
                         "第{{0}}/{{1}}关", "第{{0}}/{{1}}關"],
    "precise_start_over": ["Start over", "Recommencer", "Neu beginnen", "처음부터", "最初から", "从头开始", "從頭開始"],
}


def pinwheel_bulb():
    """The Turn On picture: a pinwheel under a lit bulb."""
    blades = "".join(f'  <path d="M48 62 L{48 + 26 * c:.1f} {62 + 26 * s:.1f} L{48 + 26 * c2:.1f} {62 + 26 * s2:.1f} Z" fill="{col}" {LINE}/>\n'
                     for (c, s, c2, s2, col) in ((0, -1, 0.7, -0.7, "#f0a860"), (1, 0, 0.7, 0.7, "#58b7f0"),
                                                 (0, 1, -0.7, 0.7, "#f0a860"), (-1, 0, -0.7, -0.7, "#58b7f0")))
    bulb = (f'  <circle cx="70" cy="22" r="14" fill="#ffe066" {LINE}/>\n'
            f'  <path d="M64 36 L76 36" {LINE}/>\n'
            f'  <path d="M86 12 L92 8 M88 24 L94 24 M52 12 L46 8" {LINE}/>\n')
    return blades + f'  <circle cx="48" cy="62" r="5" fill="{INK}"/>\n' + bulb


def pictures():
    uiart.write_svg(SPRITES, "mode_turn_on", pinwheel_bulb())
    uiart.write_svg(SPRITES, "life_full", f'  <path d="{DROP}" fill="#58b7f0" {LINE}/>\n'
                    f'  <path d="M36 56 Q34 66 40 74" fill="none" stroke="{W}" stroke-width="6" stroke-linecap="round"/>\n')
    uiart.write_svg(SPRITES, "life_empty", f'  <path d="{DROP}" fill="#c9d1dc" {LINE}/>\n')
    uiart.write_svg(SPRITES, "life_dry", f'  <path d="{DROP}" fill="#c9d1dc" {LINE}/>\n'
                    f'  <path d="M48 30 L40 50 L54 58 L46 80" fill="none" {LINE}/>\n')


def veil(name, children, id):
    return node(name, rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303de6", raycast=True, aspect=False)], children,
                id=id, active=False)


def canvas(name, view, children):
    return {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10},
        {"type": "RectTransform"}, view], "children": children}


def home_button():
    return button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
                  id="buttonHome", kind="Simple")


def coins_panel():
    return node("PanelCoins", rect(TOP, (330, -100), (260, 96)), [image("pill", kind="Sliced"), {"type": "PanelCoins", "valueText": ref("coinsText")}],
                [icon("Coin", "coin", (-76, 0), (110, 56)), label("Amount", "0", 40, (30, 0), (150, 80), id="coinsText")], id="panelCoins")


def level_pill(id="levelText", width=260, sample="1/10"):
    return node("LevelPill", rect(TOP, (0, -100), (width, 110)), [image("pill", kind="Sliced")],
                [label("LevelText", sample, 60, (0, 0), (width - 30, 100), id=id)])


def countdown(pos=(-420, -330)):
    return node("PanelTimer", rect(TOP, pos, (170, 170)), [image("icon_clock")],
                [label("Seconds", "3", 68, (0, -5), (128, 102), id="panelTimerText")], id="panelTimer", active=False)


def tutorial(text_id, sample, id="tutorial"):
    """A hint at the bottom, outside the rows the camera keeps clear; it takes no touch, so a press on it
    still reaches the level."""
    return node("Tutorial", rect(BOTTOM, (0, 260), (900, 170)), [image("pill", kind="Sliced")], [
        node("Hand", rect(CENTRE, (-360, 10), (120, 140)), [image("icon_hand")]),
        label("Text", sample, 50, (60, 0), (700, 120), loc=text_id)], id=id)


# ---- Precise ----

def precise_view():
    lives = node("PanelLives", rect(TOP, (0, -232), (420, 100)), [], [
        node(f"Life{i}", rect(CENTRE, (-120 + i * 120, 0), (96, 96)), [image(C + "life_empty")],
             [node("Full", rect(STRETCH, (0, 0), (0, 0)), [image(C + "life_full")], id=f"life{i}")]) for i in range(3)])
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], [
        home_button(), level_pill(), coins_panel(), lives, countdown()], id="panelGame")
    window = node("Window", rect(CENTRE, (0, 80), (900, 900)), [image("panel", kind="Sliced")], [
        label("Title", "Out of lives!", 70, (0, 330), (780, 110), loc="precise_revive_title"),
        icon("Drop", C + "life_dry", (0, 120), (240, 240)),
        label("Text", "Get 3 lives back and pour this glass again?", 46, (0, -100), (800, 110), loc="precise_revive_text"),
        button("ButtonWatch", "button_green", (0, -290), (600, 170), children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)),
            label("Text", "Watch", 60, (40, 8), (380, 100), color=W, loc="watch_video")], id="buttonRevive"),
    ])
    give_up = node("StartOver", rect(CENTRE, (0, -500), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                   [label("Text", "Start over", 44, (0, 0), (440, 90), color=W, loc="precise_start_over")], id="buttonSkipRevive")
    view = {"type": "PreciseFlowView", "panelGame": ref("panelGame"), "levelText": ref("levelText"),
            "panelTimer": ref("panelTimer"), "panelTimerText": ref("panelTimerText"), "tutorial": ref("tutorial"),
            "panelRevive": ref("panelRevive"), "activeLives": [ref(f"life{i}") for i in range(3)],
            "buttonHome": ref("buttonHome"), "buttonRevive": ref("buttonRevive"), "buttonSkipRevive": ref("buttonSkipRevive")}
    return canvas("PreciseFlowView", view, [game, tutorial("precise_tutorial", "Hold to pour. Let go at the line!"),
                                            veil("PanelRevive", [window, give_up], "panelRevive")])


# ---- Vovude Glass ----

def flip_view():
    score = node("ScorePill", rect(TOP, (0, -105), (300, 130)), [image("pill", kind="Sliced")], [
        label("Title", "Score", 30, (0, 38), (260, 40), loc="vovude_score"),
        label("Score", "0", 64, (0, -14), (260, 80), id="scoreText")])
    best = node("BestPill", rect(TOP, (0, -240), (420, 90)), [image("pill", kind="Sliced")], [
        icon("Star", "star", (-160, 0), (64, 64)),
        label("Title", "Best score", 34, (-20, 0), (220, 70), loc="vovude_best"),
        label("Best", "0", 46, (145, 0), (110, 70), id="bestScoreText")])
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], [home_button(), score, coins_panel(), best], id="panelGame")
    window = node("Window", rect(CENTRE, (0, 80), (900, 860)), [image("panel", kind="Sliced")], [
        label("Title", "Keep your score?", 66, (0, 310), (780, 110), loc="vovude_revive_title"),
        icon("Trophy", "Sprites/Boss/trophy", (0, 100), (240, 240)),
        label("Text", "Watch a video and flip on from here.", 44, (0, -100), (800, 100), loc="vovude_revive_text"),
        button("ButtonWatch", "button_green", (0, -280), (600, 170), children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)),
            label("Text", "Watch", 60, (40, 8), (380, 100), color=W, loc="watch_video")], id="buttonRevive"),
    ])
    give_up = node("GiveUp", rect(CENTRE, (0, -480), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                   [label("Text", "Give up", 44, (0, 0), (440, 90), color=W, loc="vovude_give_up")], id="buttonSkipRevive")
    view = {"type": "FlipFlowView", "panelGame": ref("panelGame"), "scoreText": ref("scoreText"),
            "bestScoreText": ref("bestScoreText"), "tutorial": ref("tutorial"), "panelRevive": ref("panelRevive"),
            "buttonHome": ref("buttonHome"), "buttonRevive": ref("buttonRevive"), "buttonSkipRevive": ref("buttonSkipRevive")}
    return canvas("FlipFlowView", view, [game, tutorial("vovude_tutorial", "Swipe up to flip. Land it upright!"),
                                         veil("PanelRevive", [window, give_up], "panelRevive")])


# ---- Turn On ----

def turn_on_view():
    retry = button("ButtonRetry", "round_white", (-270, -110), (150, 150), TOP, [icon("Icon", "icon_retry", (0, 4), (84, 84))],
                   id="buttonRetry", kind="Simple")
    power = node("PanelPower", rect(TOP, (0, -240), (760, 110)), [], [
        icon("Bulb", "icon_bulb", (-330, 0), (96, 96)),
        node("Power", rect(CENTRE, (40, 0), (640, 64)), [image("ink_back", kind="Sliced"),
                                                         {"type": "Slider", "interactable": False, "fillRect": ref("powerFill"),
                                                          "maxValue": 1, "value": 0}],
             [node("Fill Area", rect(STRETCH, (0, 0), (-24, -24)), [], [
                 node("Fill", rect(STRETCH, (0, 0), (0, 0)), [image("ink_fill", kind="Sliced", color="#ffd43b")], id="powerFill")])],
             id="powerBar")])
    game = node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], [
        home_button(), retry, level_pill(width=220, sample="1/5"), coins_panel(), power, countdown((-420, -370))], id="panelGame")
    window = node("Window", rect(CENTRE, (0, 100), (900, 900)), [image("panel", kind="Sliced")], [
        label("Title", "Lights on!", 76, (0, 330), (780, 110), loc="turn_on_win_title"),
        icon("Picture", C + "mode_turn_on", (0, 110), (280, 280)),
        button("ButtonNext", "button_green", (0, -110), (600, 160), children=[
            label("Text", "Next", 64, (0, 8), (520, 110), color=W, loc="next_level")], id="buttonNext"),
        button("ButtonPrize", "button_purple", (0, -290), (600, 150), children=[
            icon("Icon", "icon_wheel", (-210, 4), (100, 100)), icon("Video", "icon_video", (220, 4), (76, 76)),
            label("Text", "Free prize", 48, (5, 6), (300, 90), color=W, loc="free_prize")], id="buttonPrize"),
    ])
    home = button("ButtonWinHome", "round_white", (0, -520), (150, 150), children=[icon("Icon", "icon_home", (0, 4), (84, 84))],
                  kind="Simple", id="buttonWinHome")
    view = {"type": "TurnOnFlowView", "panelGame": ref("panelGame"), "levelText": ref("levelText"), "panelTimer": ref("panelTimer"),
            "panelTimerText": ref("panelTimerText"), "powerBar": ref("powerBar"), "buttonHome": ref("buttonHome"),
            "buttonRetry": ref("buttonRetry"), "panelWin": ref("panelWin"), "buttonNext": ref("buttonNext"),
            "buttonPrize": ref("buttonPrize"), "buttonWinHome": ref("buttonWinHome")}
    return canvas("TurnOnFlowView", view, [game, veil("PanelWin", [window, home], "panelWin")])



if __name__ == "__main__":
    pictures()
    write_json("resources/Views/precise.json", precise_view())
    write_json("resources/Views/flip.json", flip_view())
    write_json("resources/Views/turn_on.json", turn_on_view())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "ModesChallenges"), LANGS, TEXTS)
