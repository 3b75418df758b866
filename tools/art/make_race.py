#!/usr/bin/env python3
"""Draws the race and writes its panels and widgets:

- pictures (resources/Sprites/Race/): the five cars (by place, first place first), the five place
  medals, the road, the finish flag, the player's marker and the strip's back;
- the template resources/Singletons/Water.Rewards.RaceController.json: the offer, the progress panel
  with its five rows, and the win and lose panels, on a canvas kept over every screen below the fade;
- the level screen's strip resources/Views/RaceTrackInGame.json (with the floating button it gives way
  to) and the home screen's race button resources/Views/RaceHomeButton.json;
- their texts in seven languages (resources/Localization/RewardsRace/).

Flat shapes, dark outline #2b303d, the palette of the level items. Buttons, panels and the coin come
from tools/art/make_result.py. Run from the repository root: python3 tools/art/make_race.py
"""
import json
import os

from uiart import write_picture, write_texts, INK, LANGS, ROOT
from make_result_views import rect, node  # noqa: E402
from make_prize_games import number, picture, close_button, ref  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Race")
STROKE = 6
CAR_COLOURS = [("#e8553f", "#ffb347"), ("#4aa3ff", "#a9def5"), ("#7fc77a", "#b8e6b0"), ("#f0a860", "#f8cf98"),
               ("#a98be0", "#d5c4f5")]
MEDALS = [("#ffc83d", "#ffe9a3"), ("#c9d6e2", "#ffffff"), ("#d98c4a", "#f2c194"), ("#4aa3ff", "#a9def5"),
          ("#8e9aaf", "#c9d6e2")]
CARS = ["Sprites/Race/car_%d" % (i + 1) for i in range(5)]
ICONS = ["Sprites/Race/medal_%d" % (i + 1) for i in range(5)]
GOAL = 30
STRETCH = {"type": "RectTransform", "stretch": True}

TEXTS = {
    "race_title": ["Race!", "Course !", "Rennen!", "레이스!", "レース!", "比赛！", "比賽！"],
    "race_description": ["Beat {{0}} levels to finish the race in 1st Place",
                         "Réussis {{0}} niveaux pour finir la course à la 1re place",
                         "Schaffe {{0}} Level, um das Rennen als Erster zu beenden",
                         "{{0}}개 레벨을 깨고 1등으로 레이스를 끝내세요",
                         "{{0}}レベルをクリアして1位でゴールしよう",
                         "通过{{0}}关，以第1名完成比赛",
                         "通過{{0}}關，以第1名完成比賽"],
    "race_join_prize": ["1st place wins 3 new skins", "La 1re place gagne 3 styles", "Platz 1 gewinnt 3 neue Looks",
                        "1등은 새 스킨 3개 획득", "1位は新スキン3つ", "第1名赢得3款新皮肤", "第1名贏得3款新造型"],
    "race_join": ["Join", "Participer", "Mitmachen", "참가", "参加", "参加", "參加"],
    "race_no_thanks": ["No, thanks", "Non merci", "Nein, danke", "괜찮아요", "結構です", "不用了", "不用了"],
    "race_levels": ["{{0}} LEVELS", "{{0}} NIVEAUX", "{{0}} LEVEL", "{{0}} 레벨", "{{0}} レベル", "{{0}} 关", "{{0}} 關"],
    "race_progress_title": ["Race", "Course", "Rennen", "레이스", "レース", "比赛", "比賽"],
    "race_win_title": ["Well raced!", "Belle course !", "Gut gefahren!", "멋진 레이스!", "ナイスレース!", "跑得漂亮！", "跑得漂亮！"],
    "race_new_skins": ["3 new skins!", "3 nouveaux styles !", "3 neue Looks!", "새 스킨 3개!", "新スキン3つ!", "3款新皮肤！",
                       "3款新造型！"],
    "race_claim": ["Claim", "Récupérer", "Abholen", "받기", "受け取る", "领取", "領取"],
    "race_lose_title": ["Race over", "Course finie", "Rennen vorbei", "레이스 종료", "レース終了", "比赛结束", "比賽結束"],
    "race_lose_body": ["Better luck next time!", "Plus de chance la prochaine fois !", "Mehr Glück beim nächsten Mal!",
                       "다음엔 더 잘될 거예요!", "次はきっと勝てる!", "下次好运！", "下次好運！"],
    "race_ok": ["OK", "OK", "OK", "확인", "OK", "好的", "好的"],
    "race_you": ["YOU", "TOI", "DU", "나", "あなた", "你", "你"],
    "race_finished": ["Finish!", "Arrivée !", "Ziel!", "완주!", "ゴール!", "终点！", "終點！"],
}


def write(name, w, h, body, meta=None):
    write_picture(SPRITES, name, w, h, body, meta)


# ---- pictures ----

def car(name, body, light):
    """A small racing car seen from the side, facing right."""
    write(name, 220, 130, [
        f'<path d="M 14 92 L 20 62 Q 24 52 36 50 L 70 46 L 96 18 Q 102 12 112 12 L 150 12 Q 162 12 168 22 L 184 48 '
        f'L 198 52 Q 208 56 208 68 L 208 92 Z" fill="{INK}" transform="translate(0 6)"/>',
        f'<path d="M 14 92 L 20 62 Q 24 52 36 50 L 70 46 L 96 18 Q 102 12 112 12 L 150 12 Q 162 12 168 22 L 184 48 '
        f'L 198 52 Q 208 56 208 68 L 208 92 Z" fill="{body}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        f'<path d="M 88 46 L 106 24 L 124 24 L 124 46 Z" fill="#a9def5" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M 134 24 L 152 24 Q 158 24 162 30 L 172 46 L 134 46 Z" fill="#a9def5" stroke="{INK}" stroke-width="4" '
        'stroke-linejoin="round"/>',
        f'<path d="M 30 66 L 196 66" stroke="{light}" stroke-width="8" stroke-linecap="round"/>',
        f'<circle cx="58" cy="96" r="22" fill="{INK}"/>', '<circle cx="58" cy="96" r="9" fill="#c9d6e2"/>',
        f'<circle cx="166" cy="96" r="22" fill="{INK}"/>', '<circle cx="166" cy="96" r="9" fill="#c9d6e2"/>',
        f'<rect x="196" y="58" width="10" height="10" rx="3" fill="#ffe9a3" stroke="{INK}" stroke-width="3"/>'])


def medal(i, face, light):
    lines = [f'<path d="M 60 10 L 90 110 L 120 10 Z" fill="#e8553f" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
             f'<path d="M 140 10 L 110 110 L 80 10 Z" fill="#4aa3ff" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
             f'<circle cx="100" cy="138" r="62" fill="{INK}"/>',
             f'<circle cx="100" cy="132" r="62" fill="{face}" stroke="{INK}" stroke-width="{STROKE}"/>',
             f'<circle cx="100" cy="132" r="44" fill="none" stroke="{light}" stroke-width="8"/>']
    lines += number(str(i + 1), 100, 132, 46)
    write("medal_%d" % (i + 1), 200, 210, lines)


def pictures():
    for i, (body, light) in enumerate(CAR_COLOURS):
        car("car_%d" % (i + 1), body, light)
    for i, (face, light) in enumerate(MEDALS):
        medal(i, face, light)
    # the road: a grey band with a dashed middle line, sliced so it stretches along its length
    write("road", 160, 80, [
        f'<rect x="3" y="3" width="154" height="74" rx="20" fill="#8e9aaf" stroke="{INK}" stroke-width="{STROKE}"/>',
        '<path d="M 30 40 L 130 40" stroke="#ffffff" stroke-width="6" stroke-dasharray="16 12" stroke-linecap="round"/>'],
        {"border": [36, 30, 36, 30], "rasterScale": 2})
    squares = []
    for r in range(4):
        for c in range(5):
            if (r + c) % 2 == 0:
                squares.append(f'<rect x="{26 + c * 16}" y="{14 + r * 14}" width="16" height="14" fill="{INK}"/>')
    write("flag", 120, 150, [
        f'<path d="M 20 10 L 20 144" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>',
        f'<rect x="24" y="12" width="84" height="60" fill="#ffffff" stroke="{INK}" stroke-width="5"/>'] + squares)
    write("marker", 90, 90, [
        f'<path d="M 45 84 L 12 40 A 36 36 0 1 1 78 40 Z" fill="{INK}" transform="translate(0 4)"/>',
        f'<path d="M 45 84 L 12 40 A 36 36 0 1 1 78 40 Z" fill="#ffc83d" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        '<circle cx="45" cy="30" r="12" fill="#ffffff"/>'])
    write("strip", 200, 120, [
        '<rect x="4" y="10" width="192" height="106" rx="36" fill="#c9d6e2"/>',
        f'<rect x="4" y="4" width="192" height="106" rx="36" fill="#ffffff" stroke="{INK}" stroke-width="{STROKE}"/>'],
        {"border": [50, 50, 50, 50], "rasterScale": 2})


# ---- scene pieces ----

def text(name, value, size, pos, box, loc=None, color=INK, id=None, wrap=False, anchor=(0.5, 0.5), active=True, data=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": True,
              "raycastTarget": False, "wrap": wrap, "bestFit": True, "minSize": 16, "maxSize": size}]
    if loc:
        c = {"type": "LocalizedText", "ID": loc}
        if data:
            c["data"] = data
        comps.append(c)
    return node(name, rect(anchor=anchor, pos=pos, size=box), comps, id=id, active=active)


def image(name, sprite, pos, size, id=None, kind=None, active=True, children=(), anchor=(0.5, 0.5), color="#ffffff"):
    return node(name, rect(anchor=anchor, pos=pos, size=size), [picture(sprite, color=color, kind=kind)], children, id=id,
                active=active)


def button(name, sprite, pos, size, label, loc, id, icon=None, active=True, label_id=None):
    inner = []
    if icon:
        inner.append(image("Icon", icon, (-size[0] / 2 + 80, 6), (100, 100)))
        inner.append(text("Text", label, 60, (50, 8), (size[0] - 200, 110), loc, color="#ffffff", id=label_id))
    else:
        inner.append(text("Text", label, 64, (0, 8), (size[0] - 80, 110), loc, color="#ffffff", id=label_id))
    return node(name, rect(pos=pos, size=size), [picture(sprite, raycast=True, kind="Sliced"), {"type": "ButtonEx"}], inner,
                id=id, active=active)


def panel(name, id, children):
    """A full-screen panel: a dimmer that takes every touch, and its content kept above a banner."""
    return node(name, STRETCH, [{"type": "Image", "color": "#2b303dcc", "raycastTarget": True}],
                [node("SafeArea", STRETCH, [{"type": "SafeArea"}], children)], id=id, active=False)


def window(size, pos=(0, 0), id=None, children=()):
    return node("Window", rect(pos=pos, size=size), [picture("Sprites/Result/panel", kind="Sliced")], children, id=id)


def track_row(k, y):
    """Row k of the progress panel: the place, the road with its car, the goal flag and the level count."""
    start, final = -290, 300
    car_node = node("Car", rect(pos=(start, 4), size=(150, 88)), [picture(CARS[k])], [
        image("Badge", "Sprites/Race/marker", (0, 78), (64, 64), id="rowBadge%d" % k)], id="rowCar%d" % k)
    return node("Row%d" % (k + 1), rect(pos=(0, y), size=(880, 150)), [{"type": "RaceTrack", "car": ref("rowCar%d" % k),
                                                                        "badge": ref("rowBadge%d" % k), "levelText": ref("rowText%d" % k),
                                                                        "startingPosition": start, "finalPosition": final}], [
        image("Place", ICONS[k], (-395, 0), (96, 100)),
        image("Road", "Sprites/Race/road", (10, -10), (700, 90), kind="Sliced"),
        image("Flag", "Sprites/Race/flag", (380, 20), (70, 88)),
        text("Levels", "0 LEVELS", 30, (240, 56), (260, 40), id="rowText%d" % k),
        car_node], id="row%d" % k)


def race_controller():
    join = panel("PanelJoin", "join", [
        window((900, 1160), (0, 60), children=[
            text("Title", "Race!", 92, (0, 460), (760, 120), "race_title"),
            image("Flag", "Sprites/Race/flag", (230, 250), (130, 162)),
            image("CarRed", CARS[0], (-130, 250), (300, 176)),
            text("Description", "Beat 30 levels to finish the race in 1st Place", 50, (0, 20), (780, 200), id="joinText", wrap=True),
            image("Medal", ICONS[0], (-300, -170), (110, 116)),
            text("Prize", "1st place wins 3 new skins", 40, (60, -170), (600, 70), "race_join_prize"),
            button("ButtonJoin", "Sprites/Result/button_green", (0, -400), (560, 170), "Join", "race_join", "joinButton")]),
        button("ButtonNoThanks", "Sprites/Result/button_grey", (0, -660), (460, 140), "No, thanks", "race_no_thanks", "noThanks")])
    rows = [track_row(k, 300 - k * 170) for k in range(5)]
    progress = panel("PanelProgress", "progress", [
        window((980, 1260), (0, 20), id="progressWindow", children=[
            text("Title", "Race", 84, (0, 540), (600, 110), "race_progress_title"),
            node("Timer", rect(pos=(0, 440), size=(300, 70)), [picture("Sprites/Result/pill", kind="Sliced"),
                                                             {"type": "RaceTimerController", "timerText": ref("progressTimer")}], [
                image("Clock", "Sprites/Result/icon_clock", (-110, 0), (56, 56)),
                text("Text", "60:00", 46, (30, 0), (200, 60), id="progressTimer")]),
            text("Description", "Beat 30 levels to finish the race in 1st Place", 42, (0, 335), (860, 120), id="progressText", wrap=True),
            node("Rows", rect(pos=(0, -110), size=(900, 900)), [], rows),
            close_button((420, 560), "progressClose")])])
    skins = node("RewardCosmetic", rect(pos=(0, -60), size=(700, 300)), [], [
        image("Glass", "Cosmetics/Glasses/glass_39", (-220, 20), (180, 240), children=[
            image("Face", "Cosmetics/Faces/dog_face_2-02", (0, -30), (150, 150))]),
        image("Water", "Sprites/Result/water_drop", (0, 20), (140, 170), color="#c15f1e"),
        image("Pencil", "Cosmetics/Pencils/pencil_39", (220, 20), (160, 220)),
        text("Label", "3 new skins!", 46, (0, -140), (600, 64), "race_new_skins")], id="winCosmetic")
    coins = node("RewardCoins", rect(pos=(0, -60), size=(600, 200)), [], [
        image("Coin", "Sprites/Result/coin", (-180, 0), (150, 150)),
        text("Amount", "2,000", 96, (100, 0), (320, 120), id="winCoinsText")], id="winCoins")
    double = node("ButtonDouble", rect(pos=(0, -300), size=(640, 170)),
                  [picture("Sprites/Result/button_orange", raycast=True, kind="Sliced"), {"type": "ButtonEx"}], [
        image("Icon", "Sprites/Result/icon_video", (-240, 6), (100, 100)),
        image("Coin", "Sprites/Result/coin", (-110, 6), (80, 80)),
        text("Text", "4,000", 64, (90, 8), (300, 110), color="#ffffff", id="doubleText")], id="winDouble")
    win = panel("PanelWin", "win", [
        node("CoinsSlot", rect(anchor=(0, 1), pos=(200, -80), size=(300, 100)), [], [{"template": "Currency/PanelCoins", "name": "Coins"}]),
        window((900, 1240), (0, 40), children=[
            image("Glow", "Sprites/Result/prize_glow", (0, 300), (520, 520)),
            text("Header", "Well raced!", 86, (0, 520), (760, 120), "race_win_title", id="winHeader"),
            image("Icon", ICONS[0], (0, 290), (260, 273), id="winIcon"),
            skins, coins, double,
            button("ButtonClaim", "Sprites/Result/button_green", (0, -490), (520, 160), "Claim", "race_claim", "winClaim")])])
    lose = panel("PanelLose", "lose", [
        window((860, 1000), (0, 40), children=[
            text("Title", "Race over", 84, (0, 390), (700, 110), "race_lose_title"),
            image("Icon", ICONS[3], (0, 130), (240, 252), id="loseIcon"),
            text("Body", "Better luck next time!", 48, (0, -120), (760, 80), "race_lose_body"),
            button("ButtonOk", "Sprites/Result/button_green", (0, -330), (460, 160), "OK", "race_ok", "loseClose")])])
    controller = {"type": "RaceController", "panelJoin": ref("join"), "panelJoinDescriptionText": ref("joinText"),
                  "panelJoinButton": ref("joinButton"), "panelJoinNoThanks": ref("noThanks"), "panelProgress": ref("progress"),
                  "panelProgressWindow": ref("progressWindow"), "panelProgressDescriptionText": ref("progressText"),
                  "panelProgressRaceTracks": [ref("row%d" % k) for k in range(5)], "panelProgressClose": ref("progressClose"),
                  "panelWin": ref("win"), "panelWinHeader": ref("winHeader"), "panelWinIcon": ref("winIcon"),
                  "panelWinRewardCosmetic": ref("winCosmetic"), "panelWinRewardCoins": ref("winCoins"),
                  "panelWinRewardCoinsText": ref("winCoinsText"), "panelWinDoubleButton": ref("winDouble"),
                  "panelWinDoubleButtonCoinsText": ref("doubleText"), "panelWinClaimButton": ref("winClaim"),
                  "panelLose": ref("lose"), "panelLoseIcon": ref("loseIcon"), "panelLoseClose": ref("loseClose"),
                  "sfxConfetti": "Sounds/Confetti", "iconSprites": ICONS}
    # above every screen and message box, below the fade and the input blocker
    return node("RaceController", {"type": "RectTransform"},
                [{"type": "Canvas", "referenceResolution": [1080, 1920], "match": 0, "sortingOrder": 29500}, controller],
                [join, progress, win, lose], id="root")


def floating_button(name, anchor, pivot, pos, content=False):
    """The compact race button: the player's place over a car, the countdown, and the finished look."""
    inner = [
        image("Glow", "Sprites/Result/prize_glow", (0, 0), (250, 250), id="fbParticle"),
        node("Button", rect(size=(190, 190)), [picture("Sprites/Result/button_orange", raycast=True, kind="Sliced"),
                                               {"type": "ButtonEx"}], [
            image("Car", CARS[0], (0, 34), (130, 77)),
            node("Timer", rect(pos=(0, -50), size=(170, 56)), [{"type": "RaceTimerController", "timerText": ref("fbTimerText")}], [
                text("Text", "60:00", 44, (0, 0), (170, 56), color="#ffffff", id="fbTimerText")], id="fbTimer"),
            node("Finished", rect(pos=(0, -44), size=(180, 70)), [], [
                image("Flag", "Sprites/Race/flag", (-56, 0), (44, 55)),
                text("Text", "Finish!", 36, (24, 0), (112, 56), "race_finished", color="#ffffff")], id="fbFinished"),
            node("Place", rect(pos=(78, 78), size=(76, 76)), [picture("Sprites/Result/round_white")], [
                text("Rank", "1", 46, (0, 2), (64, 60), id="fbRank")])], id="fbButton")]
    fields = {"type": "RaceFloatingButton", "timer": ref("fbTimer"), "rankText": ref("fbRank"), "particle": ref("fbParticle"),
              "buttonFinished": ref("fbFinished"), "button": ref("fbButton")}
    if content:
        fields["content"] = ref("fbContent")
        inner = [node("Content", STRETCH, [], inner, id="fbContent")]
    return node(name, {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                       "anchoredPosition": list(pos), "sizeDelta": [190, 190]}, [fields], inner, id="fb")


def strip():
    start, final = -400, 330
    cars = [node("Car%d" % (i + 1), rect(pos=(start, 0), size=(110, 65)), [picture(CARS[i])], id="car%d" % i) for i in range(5)]
    s = node("RaceStrip", rect(anchor=(0.5, 0), pos=(0, 130), size=(1000, 150)),
             [picture("Sprites/Race/strip", raycast=True, kind="Sliced"), {"type": "ButtonEx"},
              {"type": "RaceTrackInGame", "players": [ref("car%d" % i) for i in range(5)], "badge": ref("stripBadge"),
               "isInGame": True, "startingPosition": start, "finalPosition": final, "floatingButton": ref("fb"),
               "sprites": CARS, "button": ref("strip")}], [
        image("Road", "Sprites/Race/road", (-30, -12), (860, 70), kind="Sliced"),
        image("Flag", "Sprites/Race/flag", (440, 10), (70, 88))] + list(reversed(cars)) + [
        image("Badge", "Sprites/Race/marker", (start + 34.5, 55), (54, 54), id="stripBadge")], id="strip")
    fb = floating_button("RaceButton", (0, 1), (0.5, 0.5), (120, -400))
    return node("Race", STRETCH, [], [s, fb])


def main():
    pictures()
    out = {os.path.join("Singletons", "Water.Rewards.RaceController.json"): race_controller(),
           os.path.join("Views", "RaceTrackInGame.json"): strip(),
           os.path.join("Views", "RaceHomeButton.json"): floating_button("RaceHomeButton", (0, 1), (0, 1), (30, -30), content=True)}
    for path, tree in out.items():
        with open(os.path.join(ROOT, "resources", path), "w") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)
            f.write("\n")
    write_texts(os.path.join(ROOT, "resources", "Localization", "RewardsRace"), LANGS, TEXTS)


if __name__ == "__main__":
    main()
