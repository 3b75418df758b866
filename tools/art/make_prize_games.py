#!/usr/bin/env python3
"""Draws the daily reward, the prize wheel and the ball machine and writes their popups:

- pictures (resources/Sprites/Rewards/): the two wheels (one per prize table), the pointer and hub,
  the day tile, the gift box, the plus sign, the ball machine and its balls;
- the scenes resources/Scenes/DailyReward.json, DeepLinkReward.json, Gacha.json and GachaBall.json;
- their texts in seven languages (resources/Localization/RewardsPrizes/).

The wheel pictures draw sector k where it comes under the pointer once the wheel has turned clockwise
by an angle t with 6 - floor(t / (360/7)) = k: in the unturned picture sector k spans the angles
(6 - k) * 360/7 to (7 - k) * 360/7, counted anticlockwise from the top. SVG text is not rendered by
the game's picture loader, so the amounts on the wheel are drawn as strokes.

Flat shapes, dark outline #2b303d, the palette of the level items. Buttons, panels, the coin and the
glow come from tools/art/make_result.py and make_result_prizes.py.

Run from the repository root: python3 tools/art/make_prize_games.py
"""
import json
import math
import os

import uiart
from uiart import write_picture, write_texts, INK, LANGS, ROOT
from make_result_views import rect, node  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Rewards")
SCENES = os.path.join(ROOT, "resources", "Scenes")
STROKE = 6
GOLD = ("#ffc83d", "#ffe9a3")
RED = ("#e8553f", "#ffb347")
BLUE = ("#4aa3ff", "#a9def5")
GREEN = ("#7fc77a", "#b8e6b0")
PURPLE = ("#a98be0", "#d5c4f5")
ORANGE = ("#f0a860", "#f8cf98")
ICE = ("#a9def5", "#ffffff")
SECTOR_COLOURS = [BLUE[0], GOLD[0], GREEN[0], PURPLE[0], RED[0], ORANGE[0], "#3fc1b0"]
SECTOR = 360.0 / 7
TOP = (0.5, 1)
MACHINE_Y = 170 - 960

# The prizes by sector, as GachaPrizes draws them: ("coin", n) or ("hint", n).
WHEEL_A = [("hint", 1), ("coin", 150), ("coin", 50), ("hint", 3), ("coin", 250), ("coin", 100), ("coin", 25)]
WHEEL_B = [("hint", 1), ("coin", 90), ("coin", 50), ("coin", 30), ("coin", 20), ("coin", 100), ("coin", 5)]
LADDER = [("coin", 100), ("gift", 0), ("coin", 500), ("coin", 750), ("gift", 0), ("coin", 1000), ("gift", 0)]

TEXTS = {
    "daily_reward_title": ["Daily reward", "Récompense du jour", "Tagesbelohnung", "일일 보상", "デイリー報酬", "每日奖励", "每日獎勵"],
    "daily_reward_day": ["Day {{0}}", "Jour {{0}}", "Tag {{0}}", "{{0}}일차", "{{0}}日目", "第{{0}}天", "第{{0}}天"],
    "daily_reward_gift": ["Gift", "Cadeau", "Geschenk", "선물", "ギフト", "礼物", "禮物"],
    "daily_reward_claim": ["Claim", "Récupérer", "Abholen", "받기", "受け取る", "领取", "領取"],
    "daily_reward_next": ["Next reward in", "Prochaine dans", "Nächste in", "다음 보상까지", "次の報酬まで", "下次奖励", "下次獎勵"],
    "daily_reward_gift_title": ["A gift for you!", "Un cadeau pour toi !", "Ein Geschenk für dich!", "선물이 도착했어요!",
                                "プレゼントだよ!", "送你一份礼物！", "送你一份禮物！"],
    "daily_reward_open": ["Open", "Ouvrir", "Öffnen", "열기", "開ける", "打开", "打開"],
    "daily_reward_new_skin": ["New skin!", "Nouveau style !", "Neuer Look!", "새 스킨!", "新しいスキン!", "新皮肤！", "新造型！"],
    "daily_reward_coins_title": ["Bonus coins!", "Pièces bonus !", "Bonusmünzen!", "보너스 코인!", "ボーナスコイン!", "奖励金币！",
                                 "獎勵金幣！"],
    "daily_reward_coins_body": ["You own every gift skin.", "Tu as tous les styles cadeaux.", "Du hast alle Geschenk-Looks.",
                                "선물 스킨을 모두 가지고 있어요.", "ギフトのスキンは全部持っています。", "你已拥有全部礼物皮肤。",
                                "你已擁有全部禮物造型。"],
    "deep_link_title": ["Gift set!", "Ensemble cadeau !", "Geschenk-Set!", "선물 세트!", "ギフトセット!", "礼物套装！", "禮物套裝！"],
    "deep_link_body": ["These skins are yours now.", "Ces styles sont à toi.", "Diese Looks gehören dir.", "이제 이 스킨들은 당신 거예요.",
                       "このスキンはあなたのものです。", "这些皮肤归你了。", "這些造型歸你了。"],
    "gacha_title": ["Prize wheel", "Roue des prix", "Glücksrad", "행운의 룰렛", "ルーレット", "幸运转盘", "幸運轉盤"],
    "gacha_spin": ["Spin!", "Tourner !", "Drehen!", "돌리기!", "回す!", "转动！", "轉動！"],
    "gacha_double_up": ["Double it", "Doubler", "Verdoppeln", "두 배로", "2倍にする", "翻倍", "翻倍"],
    "gacha_spin_again": ["Spin again", "Rejouer", "Nochmal", "다시 돌리기", "もう一回", "再转一次", "再轉一次"],
    "gacha_skip": ["No, thanks", "Non merci", "Nein, danke", "괜찮아요", "結構です", "不用了", "不用了"],
    "gacha_ball_title": ["Ball machine", "Machine à boules", "Kugelautomat", "공 뽑기 기계", "ボールマシン", "彩球机", "彩球機"],
    "gacha_ball_get": ["Get a ball!", "Une boule !", "Kugel holen!", "공 뽑기!", "ボールを出す!", "抽一个球！", "抽一顆球！"],
    "gacha_ball_roll_again": ["Roll again", "Encore une", "Nochmal", "한 번 더", "もう一回", "再抽一次", "再抽一次"],
}


def write(name, w, h, body, meta=None):
    write_picture(SPRITES, name, w, h, body, meta)


def pt(cx, cy, r, deg):
    """The point at radius r, deg degrees anticlockwise from the top, in SVG's y-down frame."""
    a = math.radians(deg)
    return cx - r * math.sin(a), cy - r * math.cos(a)


# ---- stroke digits: the game's picture loader draws no SVG text ----

DIGITS = {
    "0": [[(5, 0), (9, 2), (10, 8), (9, 14), (5, 16), (1, 14), (0, 8), (1, 2), (5, 0)]],
    "1": [[(2, 3), (5.5, 0), (5.5, 16)], [(2, 16), (9, 16)]],
    "2": [[(0.5, 3), (3, 0), (7, 0), (10, 3), (10, 6), (0, 16), (10, 16)]],
    "3": [[(0.5, 1.5), (3, 0), (7, 0), (10, 3), (9, 6), (5, 7.5), (9, 9), (10, 12.5), (7, 16), (3, 16), (0, 14)]],
    "4": [[(7.5, 16), (7.5, 0), (0, 11), (10, 11)]],
    "5": [[(9.5, 0), (1, 0), (0.5, 7), (6, 6), (10, 9), (10, 13), (7, 16), (3, 16), (0, 14)]],
    "6": [[(9, 1), (5, 0), (1, 4), (0, 10), (1, 15), (5, 16), (9, 14.5), (10, 11), (8, 7.5), (4, 7.5), (0.5, 10)]],
    "7": [[(0, 0), (10, 0), (4, 16)]],
    "8": [[(5, 7.5), (9, 5.5), (9, 2), (5, 0), (1, 2), (1, 5.5), (5, 7.5), (10, 10.5), (9, 15), (5, 16), (1, 15),
           (0, 10.5), (5, 7.5)]],
    "9": [[(1, 15), (5, 16), (9, 12), (10, 6), (9, 1), (5, 0), (1, 1.5), (0, 5), (2, 8.5), (6, 8.5), (9.5, 6)]],
    "x": [[(1, 6), (9, 16)], [(9, 6), (1, 16)]],
}


def number(text, cx, cy, height, width=None):
    """Stroke glyphs of text centred on (cx, cy): a dark outline under a white line."""
    s = height / 16.0
    advance = 13 * s
    total = advance * len(text) - 3 * s
    x0 = cx - total / 2
    lines = []
    w = width or max(5.0, height * 0.2)
    for pass_colour, pass_width in ((INK, w + 8), ("#ffffff", w)):
        for i, ch in enumerate(text):
            for stroke in DIGITS[ch]:
                pts = " ".join(f"{x0 + i * advance + x * s:.1f},{cy - 8 * s + y * s:.1f}" for x, y in stroke)
                lines.append(f'<polyline points="{pts}" fill="none" stroke="{pass_colour}" stroke-width="{pass_width:.1f}" '
                             f'stroke-linecap="round" stroke-linejoin="round"/>')
    return lines


def coin(cx, cy, r):
    return [f'<circle cx="{cx:.1f}" cy="{cy + 4:.1f}" r="{r:.1f}" fill="{INK}"/>',
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
            f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.62:.1f}" fill="none" stroke="#e0a020" stroke-width="{r * 0.16:.1f}"/>',
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.16:.1f}" fill="{GOLD[1]}"/>']


def bulb(cx, cy, r):
    """The hint: a light bulb."""
    return [f'<rect x="{cx - r * 0.42:.1f}" y="{cy + r * 0.55:.1f}" width="{r * 0.84:.1f}" height="{r * 0.6:.1f}" rx="{r * 0.15:.1f}" '
            f'fill="#c9d6e2" stroke="{INK}" stroke-width="{STROKE}"/>',
            f'<circle cx="{cx:.1f}" cy="{cy - r * 0.1:.1f}" r="{r * 0.8:.1f}" fill="{GOLD[1]}" stroke="{INK}" stroke-width="{STROKE}"/>',
            f'<path d="M {cx - r * 0.25:.1f} {cy + r * 0.1:.1f} L {cx:.1f} {cy - r * 0.3:.1f} L {cx + r * 0.25:.1f} {cy + r * 0.1:.1f}" '
            f'fill="none" stroke="#e0a020" stroke-width="{r * 0.14:.1f}" stroke-linecap="round"/>',
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.45:.1f}" r="{r * 0.14:.1f}" fill="#ffffff"/>']


def wheel(name, prizes):
    size, c, R = 900, 450, 428
    body = [f'<circle cx="{c}" cy="{c + 8}" r="{R + 14}" fill="{INK}"/>',
            f'<circle cx="{c}" cy="{c}" r="{R + 14}" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>']
    for k in range(7):
        a0, a1 = (6 - k) * SECTOR, (7 - k) * SECTOR
        x0, y0 = pt(c, c, R - 12, a0)
        x1, y1 = pt(c, c, R - 12, a1)
        # anticlockwise on screen is sweep-flag 0 in SVG's y-down frame
        body.append(f'<path d="M {c} {c} L {x0:.1f} {y0:.1f} A {R - 12} {R - 12} 0 0 0 {x1:.1f} {y1:.1f} Z" '
                    f'fill="{SECTOR_COLOURS[k]}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
    for k, (kind, amount) in enumerate(prizes):
        mid = (6.5 - k) * SECTOR
        label = (coin(c, c - 300, 46) if kind == "coin" else bulb(c, c - 305, 50))
        label += number(str(amount) if kind == "coin" else "x" + str(amount), c, c - 200, 58)
        body.append(f'<g transform="rotate({-mid:.3f} {c} {c})">' + "".join(label) + "</g>")
    for k in range(7):  # studs on the rim between the sectors
        x, y = pt(c, c, R, (6 - k) * SECTOR)
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="#ffffff" stroke="{INK}" stroke-width="4"/>')
    write(name, size, size, body, {"rasterScale": 1})


def pictures():
    wheel("wheel_a", WHEEL_A)
    wheel("wheel_b", WHEEL_B)
    write("wheel_pointer", 140, 170, [
        f'<path d="M 20 24 L 120 24 L 70 160 Z" fill="{INK}" transform="translate(0 6)"/>',
        f'<path d="M 20 20 L 120 20 L 70 156 Z" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        '<path d="M 44 34 L 70 34 L 62 70 Z" fill="#ffffff" opacity="0.6"/>'])
    write("wheel_hub", 160, 160, [
        f'<circle cx="80" cy="86" r="66" fill="{INK}"/>',
        f'<circle cx="80" cy="80" r="66" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<circle cx="80" cy="80" r="34" fill="{GOLD[1]}" stroke="{INK}" stroke-width="4"/>'])
    write("day_tile", 160, 160, [
        '<rect x="4" y="10" width="152" height="146" rx="30" fill="#c9d6e2"/>',
        f'<rect x="4" y="4" width="152" height="146" rx="30" fill="#ffffff" stroke="{INK}" stroke-width="{STROKE}"/>'],
        {"border": [40, 40, 40, 40], "rasterScale": 2})
    write("gift_box", 300, 300, [
        f'<rect x="40" y="130" width="220" height="150" rx="14" fill="{INK}" transform="translate(0 8)"/>',
        f'<rect x="40" y="130" width="220" height="150" rx="14" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="24" y="92" width="252" height="56" rx="14" fill="{RED[1]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="128" y="92" width="44" height="188" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<path d="M 150 92 C 110 40 60 40 70 76 C 76 96 120 96 150 92 Z" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<path d="M 150 92 C 190 40 240 40 230 76 C 224 96 180 96 150 92 Z" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>'])
    write("plus", 100, 100, [
        f'<path d="M 50 18 L 50 82 M 18 50 L 82 50" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>',
        f'<path d="M 50 18 L 50 82 M 18 50 L 82 50" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>'])
    # the ball machine: a glass dome over a red stand with its chute
    write("machine", 760, 1000, [
        f'<rect x="110" y="560" width="540" height="420" rx="40" fill="{INK}" transform="translate(0 10)"/>',
        f'<rect x="110" y="560" width="540" height="420" rx="40" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="150" y="600" width="460" height="60" rx="20" fill="{RED[1]}" opacity="0.6"/>',
        f'<rect x="270" y="790" width="220" height="150" rx="30" fill="{INK}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="290" y="810" width="180" height="110" rx="22" fill="#4b5569"/>',
        f'<circle cx="380" cy="700" r="44" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="366" y="672" width="28" height="56" rx="10" fill="{GOLD[1]}" stroke="{INK}" stroke-width="4"/>',
        f'<circle cx="380" cy="330" r="310" fill="{ICE[0]}" opacity="0.45" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="140" y="540" width="480" height="50" rx="20" fill="{GOLD[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        '<path d="M 170 250 C 190 150 260 90 330 70" fill="none" stroke="#ffffff" stroke-width="22" stroke-linecap="round" opacity="0.8"/>',
        '<circle cx="160" cy="330" r="12" fill="#ffffff" opacity="0.8"/>'])
    for name, face in (("ball_red", RED[0]), ("ball_blue", BLUE[0]), ("ball_green", GREEN[0]), ("ball_gold", GOLD[0]),
                       ("ball_purple", PURPLE[0])):
        write(name, 120, 120, [
            f'<circle cx="60" cy="64" r="52" fill="{INK}"/>',
            '<circle cx="60" cy="60" r="52" fill="#ffffff"/>',
            f'<path d="M 8 60 A 52 52 0 0 1 112 60 Z" fill="{face}"/>',
            f'<circle cx="60" cy="60" r="52" fill="none" stroke="{INK}" stroke-width="{STROKE}"/>',
            f'<path d="M 8 60 L 112 60" stroke="{INK}" stroke-width="{STROKE}"/>',
            '<circle cx="40" cy="36" r="10" fill="#ffffff" opacity="0.8"/>'])


# ---- scene pieces ----



def picture(sprite, color="#ffffff", raycast=False, kind=None):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if kind:
        c["imageType"] = kind
    else:
        c["preserveAspect"] = True
    return c


def label(name, text, size, pos, box, loc=None, color=INK, id=None, data=None, active=True, anchor=(0.5, 0.5)):
    comps = [{"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": True,
              "raycastTarget": False, "wrap": False, "bestFit": True, "minSize": 16, "maxSize": size}]
    if loc:
        loc_comp = {"type": "LocalizedText", "ID": loc}
        if data:
            loc_comp["data"] = data
        comps.append(loc_comp)
    return node(name, rect(anchor=anchor, pos=pos, size=box), comps, id=id, active=active)


def button(name, sprite, pos, size, text, loc, id, icon=None, active=True, children=()):
    inner = []
    if icon:
        inner.append(node("Icon", rect(pos=(-size[0] / 2 + 80, 6), size=(100, 100)), [picture(icon)]))
        inner.append(label("Text", text, 60, (50, 8), (size[0] - 200, 110), loc, color="#ffffff"))
    elif text:
        inner.append(label("Text", text, 64, (0, 8), (size[0] - 80, 110), loc, color="#ffffff"))
    return node(name, rect(pos=pos, size=size), [picture(sprite, raycast=True, kind="Sliced"), {"type": "ButtonEx"}],
                inner + list(children), id=id, active=active)


def close_button(pos, id):
    return node("ButtonClose", rect(pos=pos, size=(130, 130)), [picture("Sprites/Result/icon_close", raycast=True), {"type": "ButtonEx"}],
                id=id)


def counters(coins=True, hints=True):
    out = []
    if coins:
        out.append(node("CoinsSlot", rect(anchor=(0, 1), pos=(200, -80), size=(300, 100)), [],
                        [{"template": "Currency/PanelCoins", "name": "Coins"}]))
    if hints:
        out.append(node("HintsSlot", rect(anchor=(1, 1), pos=(-200, -80), size=(300, 100)), [],
                        [{"template": "Currency/PanelHints", "name": "Hints"}]))
    return out


def canvas_root(name, controller, children, order=30, group=False):
    comps = [{"type": "Canvas", "referenceResolution": [1080, 1920], "match": 0, "sortingOrder": order},
             {"type": "Image", "color": "#2b303dcc", "raycastTarget": True}]
    if group:
        comps.append({"type": "CanvasGroup"})
    comps.append(controller)
    root = node(name, {"type": "RectTransform"}, comps, children, id="root")
    # the dimmer stays full-screen on the root; the popup's content keeps above a banner
    uiart.keep_clear_of_banner(root)
    return {"objects": [root]}


def ref(id):
    return {"ref": id}


# ---- the daily reward ----

def day_tile(i):
    kind, amount = LADDER[i]
    wide = i == 6
    size = (880, 250) if wide else (280, 300)
    pos = (0, -330) if wide else ((i % 3 - 1) * 300, 330 - (i // 3) * 320)
    day = label("Day", "Day %d" % (i + 1), 40, (0, size[1] / 2 - 40), (size[0] - 30, 56), "daily_reward_day",
                data=[{"key": "0", "value": str(i + 1)}])
    if kind == "coin":
        icon = node("Icon", rect(pos=(-150 if wide else 0, 0 if wide else 10), size=(120, 120)), [picture("Sprites/Result/coin")])
        text = label("Amount", str(amount), 52, (80 if wide else 0, -20 if wide else -95), (400 if wide else 250, 70))
    else:
        icon = node("Icon", rect(pos=(-150 if wide else 0, -10 if wide else 0), size=(150 if wide else 140, 150 if wide else 140)),
                    [picture("Sprites/Rewards/gift_box")])
        text = label("Gift", "Gift", 48, (80 if wide else 0, -30 if wide else -105), (400 if wide else 250, 66), "daily_reward_gift")
    return node("Day%d" % (i + 1), rect(pos=pos, size=size), [picture("Sprites/Rewards/day_tile", kind="Sliced")],
                [day, icon, text], id="day%d" % (i + 1))


def daily_reward():
    tiles = [day_tile(i) for i in range(7)]
    claim = node("ButtonClaim", rect(pos=(0, -600), size=(600, 180)),
                 [picture("Sprites/Result/button_green", raycast=True, kind="Sliced"), {"type": "ButtonEx"}], [
                     label("ClaimText", "Claim", 66, (0, 8), (520, 110), "daily_reward_claim", color="#ffffff", id="claimText"),
                     node("TimerText", rect(pos=(0, -18), size=(520, 80)),
                          [{"type": "Text", "text": "00:00:00", "fontSize": 60, "color": "#ffffff", "alignment": "MiddleCenter",
                            "bold": True, "raycastTarget": False, "wrap": False}],
                          [label("Next", "Next reward in", 32, (0, 58), (520, 44), "daily_reward_next", color="#ffffff")],
                          id="timerText", active=False)],
                 id="claim")
    ladder = node("PanelDailyReward", rect(size=(1000, 1700)), [], [
        node("Back", rect(size=(1000, 1500)), [picture("Sprites/Result/panel", kind="Sliced")]),
        label("Title", "Daily reward", 80, (0, 580), (820, 120), "daily_reward_title"),
        node("Tiles", rect(pos=(0, 0), size=(1000, 1200)), [], tiles),
        claim, close_button((430, 690), "close")], id="ladder")
    gift = node("PanelGift", rect(size=(1000, 1400)), [], [
        label("Title", "A gift for you!", 80, (0, 520), (900, 120), "daily_reward_gift_title", color="#ffffff"),
        node("Light", rect(pos=(0, 60), size=(760, 760)), [picture("Sprites/Result/prize_glow")], id="giftLight"),
        node("Gift", rect(pos=(0, 60), size=(460, 460)), [picture("Sprites/Rewards/gift_box")], id="giftBox"),
        button("ButtonOpen", "Sprites/Result/button_orange", (0, -420), (560, 170), "Open", "daily_reward_open", "giftClaim")],
        id="gift", active=False)
    # a row that closes up round the pieces the gift holds (most gifts are one skin)
    skin_items = node("Items", rect(pos=(0, 60), size=(900, 400)),
                      [{"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter"}], [
        node("GlassGroup", rect(size=(260, 340)), [], [
            node("Glass", rect(size=(240, 320)), [picture("Sprites/Glass")], id="skinGlass"),
            node("Face", rect(pos=(0, -30), size=(150, 150)), [picture("Sprites/Glass", color="#ffffff00")], id="skinFace")], id="skinGlassParent"),
        node("PlusWater", rect(size=(80, 80)), [picture("Sprites/Rewards/plus")], id="skinPlusWater"),
        node("Water", rect(size=(180, 220)), [picture("Sprites/Result/water_drop")], id="skinWater"),
        node("PlusPencil", rect(size=(80, 80)), [picture("Sprites/Rewards/plus")], id="skinPlusPencil"),
        node("Pencil", rect(size=(220, 300)), [picture("Sprites/Glass", color="#ffffff00")], id="skinPencil")])
    skin = node("PanelRewardSkin", rect(size=(1000, 1400)), [], [
        node("Window", rect(pos=(0, 0), size=(920, 1000)), [picture("Sprites/Result/panel", kind="Sliced")], [
            node("Glow", rect(pos=(0, 50), size=(500, 500)), [picture("Sprites/Result/prize_glow")]),
            label("Title", "New skin!", 76, (0, 380), (760, 110), "daily_reward_new_skin"),
            skin_items,
            button("ButtonUse", "Sprites/Result/button_green", (0, -370), (560, 170), "Use it", "fill_bonus_reward_use", "skinUse")],
             id="skinWindow")], id="skin", active=False)
    coins = node("PanelRewardCoins", rect(size=(1000, 1400)), [], [
        node("Window", rect(pos=(0, 0), size=(900, 900)), [picture("Sprites/Result/panel", kind="Sliced")], [
            node("Glow", rect(pos=(0, 130), size=(350, 350)), [picture("Sprites/Result/prize_glow")]),
            label("Title", "Bonus coins!", 76, (0, 360), (760, 100), "daily_reward_coins_title"),
            node("Coin", rect(pos=(0, 130), size=(190, 190)), [picture("Sprites/Result/coin")]),
            label("Amount", "1,000", 80, (0, -105), (500, 90), id="coinsText"),
            label("Body", "You own every gift skin.", 40, (0, -200), (800, 60), "daily_reward_coins_body"),
            button("ButtonOk", "Sprites/Result/button_green", (0, -340), (480, 150), "OK", "ok", "coinsClose")],
             id="coinsWindow")], id="coins", active=False)
    window = node("Window", rect(pos=(0, -40), size=(1000, 1700)), [], [ladder], id="window")
    controller = {"type": "DailyRewardController", "window": ref("window"), "panelDailyReward": ref("ladder"),
                  "days": [ref("day%d" % (i + 1)) for i in range(7)], "buttonClaim": ref("claim"),
                  "buttonClaimText": ref("claimText"), "buttonClaimTimerText": ref("timerText"), "buttonClose": ref("close"),
                  "panelGift": ref("gift"), "panelGiftGift": ref("giftBox"), "panelGiftLight": ref("giftLight"),
                  "panelGiftButtonClaim": ref("giftClaim"), "panelRewardSkin": ref("skin"), "panelRewardSkinWindow": ref("skinWindow"),
                  "panelRewardSkinItemGlassParent": ref("skinGlassParent"), "panelRewardSkinItemGlass": ref("skinGlass"),
                  "panelRewardSkinItemFace": ref("skinFace"), "panelRewardSkinItemPlusWater": ref("skinPlusWater"),
                  "panelRewardSkinItemWater": ref("skinWater"), "panelRewardSkinItemPlusPencil": ref("skinPlusPencil"),
                  "panelRewardSkinItemPencil": ref("skinPencil"), "panelRewardSkinButtonUse": ref("skinUse"),
                  "panelRewardCoins": ref("coins"), "panelRewardCoinsWindow": ref("coinsWindow"),
                  "panelRewardCoinsText": ref("coinsText"), "panelRewardCoinsButtonClose": ref("coinsClose"),
                  "sfxReward": "Sounds/Reward"}
    return canvas_root("DailyReward", controller, counters(hints=False) + [window, gift, skin, coins])


def deep_link_reward():
    window = node("Window", rect(pos=(0, 40), size=(920, 1000)), [picture("Sprites/Result/panel", kind="Sliced")], [
        node("Glow", rect(pos=(0, 90), size=(500, 500)), [picture("Sprites/Result/prize_glow")]),
        label("Title", "Gift set!", 76, (0, 400), (640, 100), "deep_link_title"),
        node("Glass", rect(pos=(-240, 90), size=(240, 320)), [picture("Sprites/Glass")], [
            node("Face", rect(pos=(0, -30), size=(150, 150)), [picture("Sprites/Glass", color="#ffffff00")], id="face")], id="glass"),
        node("Water", rect(pos=(20, 90), size=(180, 220)), [picture("Sprites/Result/water_drop")], id="water"),
        node("Pencil", rect(pos=(260, 90), size=(220, 300)), [picture("Sprites/Glass", color="#ffffff00")], id="pencil"),
        label("Body", "These skins are yours now.", 40, (0, -215), (800, 60), "deep_link_body"),
        button("ButtonUse", "Sprites/Result/button_green", (0, -360), (560, 170), "Use it", "fill_bonus_reward_use", "use"),
        close_button((400, 450), "close")], id="window")
    controller = {"type": "DeepLinkRewardController", "window": ref("window"), "glass": ref("glass"), "face": ref("face"),
                  "water": ref("water"), "pencil": ref("pencil"), "buttonUse": ref("use"), "buttonClose": ref("close")}
    return canvas_root("DeepLinkReward", controller, [window])


# ---- the prize wheel ----

def gacha():
    # the turning wheel's bounding box grows to its diagonal: the group sits low enough under the title
    # Title and wheel hang from the top beside the counters; the buttons keep to the middle, so a banner
    # that lifts them leaves the wheel where it is.
    wheel_group = node("WheelGroup", rect(anchor=TOP, pos=(0, 140 - 960), size=(800, 800)), [], [
        node("Wheel", rect(size=(780, 780)), [picture("Sprites/Rewards/wheel_a"),
                                              {"type": "GachaWheelAlternative",
                                               "wheels": ["Sprites/Rewards/wheel_a", "Sprites/Rewards/wheel_b"]}], id="wheel"),
        node("Hub", rect(size=(140, 140)), [picture("Sprites/Rewards/wheel_hub")]),
        node("Pointer", rect(pos=(0, 395), size=(124, 150)), [picture("Sprites/Rewards/wheel_pointer")])])
    buttons = [
        button("ButtonSpin", "Sprites/Result/button_green", (0, -520), (600, 190), "Spin!", "gacha_spin", "spin"),
        button("ButtonDoubleUp", "Sprites/Result/button_orange", (0, -520), (640, 190), "Double it", "gacha_double_up", "doubleUp",
               icon="Sprites/Result/icon_video", active=False),
        button("ButtonSpinAgain", "Sprites/Result/button_blue", (0, -520), (640, 190), "Spin again", "gacha_spin_again", "spinAgain",
               icon="Sprites/Result/icon_video", active=False),
        button("ButtonSkip", "Sprites/Result/button_grey", (0, -740), (460, 150), "No, thanks", "gacha_skip", "skip", active=False)]
    controller = {"type": "GachaController", "wheel": ref("wheel"), "buttonSpin": ref("spin"), "buttonSpinAgain": ref("spinAgain"),
                  "buttonDoubleUp": ref("doubleUp"), "buttonSkip": ref("skip"), "soundSpin": "Sounds/SpinTick"}
    title = label("Title", "Prize wheel", 88, (0, 770 - 960), (900, 110), "gacha_title", color="#ffffff", anchor=TOP)
    return canvas_root("Gacha", controller, counters() + [title, wheel_group] + buttons)


# ---- the ball machine ----

# Balls resting in the dome, by their centres relative to the machine's centre (the dome's rim is at -40).
BALLS = [("ball_red", (-180, 20)), ("ball_blue", (-60, 20)), ("ball_green", (60, 20)), ("ball_gold", (180, 20)),
         ("ball_purple", (-120, 125)), ("ball_blue", (0, 125)), ("ball_gold", (120, 125)), ("ball_red", (-60, 228)),
         ("ball_green", (60, 228)), ("ball_purple", (0, 330))]


def gacha_ball():
    # The ball layer lies exactly over the machine, so a ball moved into it keeps its place.
    balls = [node("Ball%d" % i, rect(pos=(x, y), size=(120, 120)), [picture("Sprites/Rewards/" + s)], id="ball%d" % i)
             for i, (s, (x, y)) in enumerate(BALLS)]
    # hung from the top like the wheel; MACHINE_Y is the machine's centre below the top edge
    machine = node("Machine", rect(anchor=TOP, pos=(0, MACHINE_Y), size=(760, 1000)), [picture("Sprites/Rewards/machine")], balls,
                   id="machine")
    ball_layer = node("BallLayer", rect(anchor=TOP, pos=(0, MACHINE_Y), size=(760, 1000)), [], id="ballLayer")
    # the chute's mouth in the machine picture lies 365 below its centre; the ball lands in front of the stand
    markers = [node("DropStart", rect(anchor=TOP, pos=(0, MACHINE_Y - 365), size=(10, 10)), [], id="dropStart"),
               node("DropEnd", rect(anchor=TOP, pos=(0, MACHINE_Y - 590), size=(10, 10)), [], id="dropEnd")]
    dropped = node("DroppedBall", rect(anchor=TOP, pos=(0, MACHINE_Y - 365), size=(150, 150)), [], [
        node("Image", rect(size=(150, 150)), [picture("Sprites/Rewards/ball_gold")], id="droppedImage", active=False)], id="dropped")
    buttons = [
        button("ButtonGet", "Sprites/Result/button_green", (0, -620), (600, 190), "Get a ball!", "gacha_ball_get", "get"),
        button("ButtonDoubleUp", "Sprites/Result/button_orange", (0, -620), (640, 190), "Double it", "gacha_double_up", "doubleUp",
               icon="Sprites/Result/icon_video", active=False),
        button("ButtonRollAgain", "Sprites/Result/button_blue", (0, -620), (640, 190), "Roll again", "gacha_ball_roll_again",
               "rollAgain", icon="Sprites/Result/icon_video", active=False),
        button("ButtonSkip", "Sprites/Result/button_grey", (0, -810), (460, 150), "No, thanks", "gacha_skip", "skip", active=False)]
    controller = {"type": "GachaBallController", "canvasGroup": ref("root"), "buttonGet": ref("get"),
                  "buttonRollAgain": ref("rollAgain"), "buttonDoubleUp": ref("doubleUp"), "buttonSkip": ref("skip"),
                  "gachaBox": ref("machine"), "gachaBalls": [ref("ball%d" % i) for i in range(len(BALLS))],
                  "gachaBallStartPos": ref("dropStart"), "gachaBallEndPos": ref("dropEnd"), "rewardedGachaBall": ref("dropped"),
                  "rewardedGachaBallImage": ref("droppedImage"),
                  "gachaBallSprites": ["Sprites/Rewards/" + s for s in ("ball_red", "ball_blue", "ball_green", "ball_gold",
                                                                           "ball_purple")],
                  "ballParent": ref("ballLayer")}
    title = label("Title", "Ball machine", 88, (0, -205), (900, 110), "gacha_ball_title", color="#ffffff", anchor=TOP)
    return canvas_root("GachaBall", controller, counters() + [title, machine, ball_layer] + markers + [dropped] + buttons,
                       group=True)


def main():
    pictures()
    for name, scene in (("DailyReward", daily_reward()), ("DeepLinkReward", deep_link_reward()), ("Gacha", gacha()),
                        ("GachaBall", gacha_ball())):
        with open(os.path.join(SCENES, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")
    write_texts(os.path.join(ROOT, "resources", "Localization", "RewardsPrizes"), LANGS, TEXTS)


if __name__ == "__main__":
    main()
