#!/usr/bin/env python3
"""Writes the seasonal events' screens: the level screens (resources/Views/<class>.json), the home-screen
promo panels (resources/Views/EventPromos.json), the day tile of the level select
(resources/Views/EventDayTile.json), the event popups (resources/Scenes/Event<Name>.json), their
pictures (resources/Sprites/Events/*.svg) and texts (resources/Localization/ModesEvents/<LANG>.json).
The shared buttons and panels are the main level screen's (tools/art/make_result.py).

Run from the repository root: python3 tools/art/make_event_views.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from make_result_views import BOTTOM, CENTRE, STRETCH, TOP, button, icon, image, label, node, rect, ref, text  # noqa: E402
from uiart import INK, LANGS, ROOT, write_json  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Events")
E = "Sprites/Events/"
W = "#ffffff"
LINE = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"'

# Per event: game class, registered event id, popup scene, theme colour, emblem, daily or not, level count.
EVENTS = [
    dict(key="valentine", cls="valentine2019", id="valentine2020", scene="EventValentine", color="#f0708a", dark="#c94763",
         emblem="heart", daily=True, count=14, view="ValentineFlowView"),
    dict(key="easter", cls="easter2019", id="easter2019", scene="EventEaster", color="#8fd16a", dark="#5ea23b",
         emblem="egg", daily=True, count=14, view="EasterFlowView"),
    dict(key="mooncake", cls="mooncake2019", id="mooncake2019", scene="EventMooncake", color="#f2b84b", dark="#c98a1d",
         emblem="mooncake", daily=True, count=30, view="MooncakeFlowView"),
    dict(key="winter", cls="winter2019", id="winter2019", scene="EventWinter", color="#6cbcf0", dark="#3b8cc4",
         emblem="snowflake", daily=False, count=10, view="WinterFlowView"),
]

TEXTS = {
    "event_valentine_title": ["Valentine's Week", "Semaine de la Saint-Valentin", "Valentinswoche", "밸런타인 주간", "バレンタイン週間",
                              "情人节周", "情人節週"],
    "event_easter_title": ["Easter Hunt", "Chasse de Pâques", "Osterjagd", "부활절 사냥", "イースターハント", "复活节寻蛋", "復活節尋蛋"],
    "event_mooncake_title": ["Mooncake Festival", "Fête de la Lune", "Mondfest", "월병 축제", "月餅まつり", "月饼节", "月餅節"],
    "event_winter_title": ["Winter Wonders", "Merveilles d'hiver", "Winterwunder", "겨울의 기적", "冬のふしぎ", "冬日奇迹", "冬日奇蹟"],
    "event_daily_body": ["A new level every day.\nWin them all for the prize!", "Un niveau chaque jour.\nGagne-les tous pour le prix !",
                         "Jeden Tag ein neues Level.\nGewinne alle für den Preis!", "매일 새 레벨.\n모두 깨고 상품을 받으세요!",
                         "毎日新しいレベル。\n全部クリアして賞品をゲット！", "每天一个新关卡。\n全部通关赢取奖品！", "每天一個新關卡。\n全部通關贏取獎品！"],
    "event_winter_body": ["Ten chilly levels,\na gift for every one!", "Dix niveaux glacés,\nun cadeau pour chacun !",
                          "Zehn eisige Level,\nein Geschenk für jedes!", "차가운 10개 레벨,\n레벨마다 선물!", "冷たい10レベル、\nどれにもプレゼント！",
                          "十个冰冷关卡，\n每关都有礼物！", "十個冰冷關卡，\n每關都有禮物！"],
    "event_mooncake_objective": ["Collect {{0}} stamps for nine skins!", "Collecte {{0}} tampons pour neuf skins !",
                                 "Sammle {{0}} Stempel für neun Skins!", "도장 {{0}}개를 모아 스킨 9개를 받으세요!",
                                 "スタンプを{{0}}個集めて9つのスキン！", "收集{{0}}个印章换九款皮肤！", "收集{{0}}個印章換九款造型！"],
    "event_play": ["Play", "Jouer", "Spielen", "플레이", "プレイ", "开始", "開始"],
    "event_next_in": ["Next level in", "Niveau suivant dans", "Nächstes Level in", "다음 레벨까지", "次のレベルまで", "下一关还有", "下一關還有"],
    "event_skip": ["Play now", "Jouer maintenant", "Jetzt spielen", "지금 플레이", "今すぐプレイ", "立即开始", "立即開始"],
    "event_days": ["Days", "Jours", "Tage", "일차", "日程", "日程", "日程"],
    "event_grand_prize": ["Grand prize", "Grand prix", "Hauptpreis", "대상", "大賞", "大奖", "大獎"],
    "event_reward": ["Reward", "Récompense", "Belohnung", "보상", "ごほうび", "奖励", "獎勵"],
    "event_tap_to_close": ["Tap to close", "Touche pour fermer", "Tippen zum Schließen", "탭하여 닫기", "タップして閉じる", "点击关闭",
                           "點擊關閉"],
    "event_stamps": ["Stamps", "Tampons", "Stempel", "도장", "スタンプ", "印章", "印章"],
    "event_skins_won": ["Nine skins are yours!", "Neuf skins pour toi !", "Neun Skins gehören dir!", "스킨 9개 획득!", "9つのスキンをゲット！",
                        "九款皮肤归你了！", "九款造型歸你了！"],
}


# ---- pictures ----

def pictures():
    uiart.write_svg(SPRITES, "heart", f'  <path d="M48 84 Q12 60 12 36 Q12 16 31 16 Q42 16 48 28 Q54 16 65 16 Q84 16 84 36 Q84 60 48 84 Z" '
                    f'fill="#f0708a" {LINE}/>\n  <path d="M28 32 Q26 38 28 44" fill="none" stroke="{W}" stroke-width="6" '
                    'stroke-linecap="round"/>\n')
    uiart.write_svg(SPRITES, "egg", f'  <path d="M48 10 Q76 12 80 54 Q80 86 48 88 Q16 86 16 54 Q20 12 48 10 Z" fill="#fff3b0" {LINE}/>\n'
                    f'  <path d="M18 52 L30 44 L42 54 L54 44 L66 54 L78 46" fill="none" stroke="#8fd16a" stroke-width="7" '
                    'stroke-linejoin="round"/>\n  <circle cx="36" cy="70" r="5" fill="#f0708a"/>\n  <circle cx="58" cy="72" r="5" '
                    'fill="#6cbcf0"/>\n  <circle cx="48" cy="28" r="5" fill="#f2b84b"/>\n')
    uiart.write_svg(SPRITES, "mooncake", f'  <circle cx="48" cy="50" r="36" fill="#f2b84b" {LINE}/>\n'
                    f'  <circle cx="48" cy="50" r="22" fill="none" stroke="#c98a1d" stroke-width="5"/>\n'
                    '  <path d="M48 36 L48 64 M34 50 L62 50" stroke="#c98a1d" stroke-width="5" stroke-linecap="round"/>\n')
    arms = "".join(f'  <path d="M48 48 L{48 + 36 * dx:.1f} {48 + 36 * dy:.1f}" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>\n'
                   for dx, dy in ((0, -1), (0.866, -0.5), (0.866, 0.5), (0, 1), (-0.866, 0.5), (-0.866, -0.5)))
    inner = "".join(f'  <path d="M48 48 L{48 + 36 * dx:.1f} {48 + 36 * dy:.1f}" stroke="#bfe6ff" stroke-width="5" stroke-linecap="round"/>\n'
                    for dx, dy in ((0, -1), (0.866, -0.5), (0.866, 0.5), (0, 1), (-0.866, 0.5), (-0.866, -0.5)))
    uiart.write_svg(SPRITES, "snowflake", arms + inner + f'  <circle cx="48" cy="48" r="9" fill="#6cbcf0" {LINE}/>\n')
    uiart.write_svg(SPRITES, "gift", f'  <rect x="14" y="38" width="68" height="46" rx="6" fill="#f0708a" {LINE}/>\n'
                    f'  <rect x="10" y="26" width="76" height="18" rx="5" fill="#f59aac" {LINE}/>\n'
                    f'  <path d="M48 26 L48 84" stroke="#ffc83d" stroke-width="10"/>\n'
                    f'  <path d="M48 26 Q30 6 24 18 Q22 26 48 26 Q66 26 72 18 Q66 6 48 26 Z" fill="#ffc83d" {LINE}/>\n')
    uiart.write_svg(SPRITES, "lock", f'  <path d="M30 44 L30 32 Q30 14 48 14 Q66 14 66 32 L66 44" fill="none" {LINE}/>\n'
                    f'  <rect x="20" y="42" width="56" height="42" rx="8" fill="#ffc83d" {LINE}/>\n'
                    f'  <circle cx="48" cy="60" r="6" fill="{INK}"/>\n')
    uiart.write_svg(SPRITES, "stamp", f'  <circle cx="48" cy="48" r="36" fill="#f0708a" {LINE}/>\n'
                    f'  <circle cx="48" cy="48" r="24" fill="none" stroke="{W}" stroke-width="5" stroke-dasharray="6 5"/>\n'
                    f'  <path d="M36 48 L45 57 L61 39" fill="none" stroke="{W}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>\n')
    for ev in EVENTS:
        # A banner in the event's colour behind each popup's title and each promo panel.
        uiart.write_svg(SPRITES, "banner_" + ev["key"], f'  <rect x="4" y="4" width="88" height="88" rx="22" fill="{ev["color"]}" {LINE}/>\n'
                        f'  <rect x="14" y="12" width="68" height="10" rx="5" fill="{W}" fill-opacity="0.35"/>\n',
                        meta={"border": [30, 30, 30, 30], "rasterScale": 2})
    uiart.write_svg(SPRITES, "tile", f'  <rect x="4" y="4" width="88" height="88" rx="18" fill="{W}" {LINE}/>\n',
                    meta={"border": [26, 26, 26, 26], "rasterScale": 2})
    uiart.write_svg(SPRITES, "tile_veil", '  <rect x="4" y="4" width="88" height="88" rx="18" fill="#2b303d" fill-opacity="0.55"/>\n',
                    meta={"border": [26, 26, 26, 26], "rasterScale": 2})


# ---- the level screens ----

def hint_button():
    faces = [
        node("Inventory", rect(CENTRE, (58, 58), (74, 74)), [image("badge")],
             [label("Count", "0", 36, (0, 0), (64, 64), color=W, id="hintQuantity")], id="hintInventory"),
        node("Buy", rect(CENTRE, (0, -78), (170, 62)), [image("pill", kind="Sliced")],
             [icon("Coin", "coin", (-52, 0), (48, 48)), label("Price", "100", 32, (20, 0), (96, 52), id="hintPrice")], id="hintBuy"),
        icon("Video", "icon_video", (58, 58), (74, 74), id="hintVideo"),
    ]
    return node("ButtonHint", rect(TOP, (420, -330), (170, 170)),
                [image("round_gold", raycast=True), {"type": "ButtonEx"}, {"type": "CanvasGroup"},
                 {"type": "ButtonWatchAds", "forceEnabled": True}],
                [icon("Bulb", "icon_bulb", (0, 4), (100, 100))] + faces, id="buttonHint")


def panel_game(ev):
    top = [
        button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
               id="buttonHome", kind="Simple"),
        button("ButtonRetry", "round_white", (-270, -110), (150, 150), TOP, [icon("Icon", "icon_retry", (0, 4), (84, 84))],
               id="buttonRetry", kind="Simple"),
        node("LevelPill", rect(TOP, (-30, -100), (280, 110)), [image(E + "banner_" + ev["key"], kind="Sliced")],
             [icon("Emblem", E + ev["emblem"], (-100, 0), (76, 76)),
              label("LevelText", "Level 1", 46, (32, 0), (190, 90), color=W, id="levelText")]),
        # The hint stock, where paid hints fly to; laid out as the main screen's coin counter.
        node("PanelHints", rect(TOP, (300, -100), (240, 96)), [image("pill", kind="Sliced"), {"type": "PanelHints", "valueText": ref("hintsText")}],
             [icon("Bulb", "icon_bulb", (-75, 0), (80, 80)), label("Amount", "0", 40, (30, 0), (140, 80), id="hintsText")]),
        button("ButtonShop", "round_green", (465, -110), (130, 130), TOP, [icon("Icon", "icon_shop", (0, 4), (76, 76))],
               id="buttonShop", kind="Simple"),
    ]
    timer = node("PanelTimer", rect(TOP, (-420, -330), (170, 170)), [image("icon_clock")],
                 [label("Seconds", "3", 68, (0, -5), (128, 102), id="panelTimerText")], id="panelTimer", active=False)
    hand = node("TutorialHandHint", rect(TOP, (420, -330), (140, 160), pivot=(0.35, 0.95)), [image("icon_hand")], id="tutorialHandHint",
                active=False)
    ink = []
    if ev["key"] == "mooncake":
        stars = [icon(f"Star{i + 1}", "star", (205 + i * 58, -20), (58, 58), id=f"inkStar{i}") for i in range(3)]
        ink = [node("PanelInk", rect(TOP, (0, -210), (700, 110)), [], [
            node("Ink", rect(CENTRE, (-90, -20), (460, 60)), [image("ink_back", kind="Sliced"),
                                                              {"type": "Slider", "interactable": False, "fillRect": ref("inkFill"),
                                                               "maxValue": 1, "value": 1}],
                 [node("Fill Area", rect(STRETCH, (0, 0), (-24, -24)), [], [
                     node("Fill", rect(STRETCH, (0, 0), (0, 0)), [image("ink_fill", kind="Sliced")], id="inkFill")]),
                  label("InkText", "100%", 34, (0, 0), (200, 50), id="inkText")], id="ink")] + stars)]
    return node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], top + ink + [hint_button(), timer, hand], id="panelGame")


def panel_result(ev):
    reward = node("PanelReward", rect(CENTRE, (0, 20), (420, 200)), [image("pill", kind="Sliced")], [
        icon("Coin", "coin", (-110, 0), (130, 130), id="rewardCoin"),
        icon("Hint", "icon_bulb", (-110, 0), (130, 130), id="rewardHint", active=False),
        icon("GrandPrize", E + "gift", (0, 0), (180, 180), id="rewardGrandPrize", active=False),
        label("Amount", "25", 72, (60, 0), (200, 110), id="rewardText")], id="panelReward")
    title = node("PanelRewardTitle", rect(CENTRE, (0, 175), (600, 80)), [],
                 [label("Text", "Reward", 56, (0, 0), (600, 90), loc="event_reward")], id="panelRewardTitle")
    timer = node("PanelNextLevel", rect(CENTRE, (0, -300), (700, 330)), [], [
        label("Caption", "Next level in", 44, (0, 120), (640, 70), loc="event_next_in"),
        label("Timer", "24:00:00", 80, (0, 40), (500, 100), id="panelNextLevelTimerText"),
        button("ButtonSkip", "button_green", (0, -100), (560, 150), children=[
            icon("Video", "icon_video", (-190, 6), (90, 90)),
            label("Text", "Play now", 54, (40, 8), (340, 100), color=W, loc="event_skip")], id="buttonSkipTimer"),
    ], id="panelNextLevel", active=False)
    next_button = button("ButtonNext", "button_green", (0, -300), (620, 180), children=[
        label("Text", "Next", 72, (0, 8), (520, 120), color=W, loc="next_level")], id="buttonNextLevel", active=False)
    ok = button("ButtonOk", "button_green", (0, -300), (620, 180), children=[
        label("Text", "OK", 72, (0, 8), (520, 120), color=W, loc="ok")], id="buttonOk", active=False)
    middle = [title, reward]
    extra_top = []
    if ev["key"] == "mooncake":
        middle = []
        places = ((-220, 60, 180), (0, 90, 220), (220, 60, 180))
        for i, (x, y, sz) in enumerate(places):
            middle.append(icon(f"Empty{i + 1}", "star_empty", (x, y), (sz, sz)))
        for i, (x, y, sz) in enumerate(places):
            middle.append(icon(f"Burst{i + 1}", "star_burst", (x, y), (sz * 1.5, sz * 1.5), id=f"starEffect{i}", active=False))
            middle.append(node(f"Star{i + 1}", rect(CENTRE, (x, y), (sz, sz)), [image("star"), {"type": "CanvasGroup"}], id=f"star{i}"))
            middle.append(icon(f"Confetti{i + 1}", "confetti", (x, 230 + y), (sz * 1.2, sz * 1.2), id=f"starConfetti{i}", active=False))
        grand = node("WindowCompleteCanvas", rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303de6", raycast=True, aspect=False)], [
            node("Window", rect(CENTRE, (0, 60), (900, 1000)), [image("panel", kind="Sliced")], [
                label("Title", "Nine skins are yours!", 60, (0, 380), (800, 100), loc="event_skins_won"),
                icon("Stamp", E + "stamp", (0, 170), (220, 220)),
                icon("Boy", "Cosmetics/Pencils/pencil-25", (-250, -100), (150, 260)),
                icon("Goddess", "Cosmetics/Pencils/pencil-26", (0, -100), (150, 260)),
                icon("Girl", "Cosmetics/Pencils/pencil-24", (250, -100), (150, 260)),
                button("ButtonClose", "button_green", (0, -360), (500, 160), children=[
                    label("Text", "OK", 66, (0, 8), (420, 110), color=W, loc="ok")], id="windowCompleteClose"),
                icon("Confetti", "confetti", (0, 300), (700, 700), id="windowCompleteConfetti", active=False)],
                 id="windowComplete")], id="windowCompleteCanvas", active=False)
        extra_top = [grand]
    window = node("Window", rect(CENTRE, (0, 60), (940, 1060)), [image("panel", kind="Sliced")], [
        label("Title", "Level 1", 64, (0, 420), (760, 90), id="resultLevelText"),
        icon("Emblem", E + ev["emblem"], (0, 300), (150, 150)) if ev["key"] != "mooncake" else
        icon("Emblem", E + ev["emblem"], (0, 300), (120, 120)),
        ] + middle + [timer, next_button, ok])
    ribbon = node("Ribbon", rect(CENTRE, (0, 650), (820, 164)), [image("ribbon"), {"type": "CanvasGroup"}],
                  [label("Text", "Level complete!", 56, (0, 14), (600, 90), color=W, loc="level_complete")], id="ribbon")
    confetti = icon("Confetti", "confetti", (0, 720), (600, 600), id="confetti", active=False)
    counters = [node("CoinsSlot", rect(TOP, (-250, -100), (300, 100)), [], [{"template": "Currency/PanelCoins", "name": "Coins"}]),
                node("HintsSlot", rect(TOP, (250, -100), (300, 100)), [], [{"template": "Currency/PanelHints", "name": "Hints"}])]
    tap = node("TapToClose", rect(BOTTOM, (0, 160), (700, 90)), [],
               [label("Text", "Tap to close", 44, (0, 0), (700, 90), loc="event_tap_to_close")], id="tapToClose")
    overlay = node("TapToCloseOverlay", rect(BOTTOM, (0, 160), (760, 140)), [image(None, color="#ffffff01", raycast=True), {"type": "ButtonEx"}],
                   id="tapToCloseOverlay", active=False)
    extra = [tap, overlay] if ev["daily"] else []
    return node("PanelResult", rect(STRETCH, (0, 0), (0, 0)), [{"type": "Touchable"}],
                counters + [window, ribbon, confetti] + extra + extra_top, id="panelResult", active=False)


def level_view(ev):
    view = {"type": ev["view"], "eventId": ev["id"]}
    for k in ["panelGame", "levelText", "buttonHint", "panelTimer", "panelTimerText", "tutorialHandHint", "buttonHome", "buttonRetry",
              "buttonShop", "panelResult", "resultLevelText", "panelRewardTitle", "panelReward", "rewardCoin", "rewardHint",
              "rewardGrandPrize", "rewardText", "panelNextLevel", "panelNextLevelTimerText", "buttonSkipTimer", "buttonNextLevel",
              "buttonOk", "confetti"]:
        view[k] = ref(k)
    view.update({"hintQuantityText": ref("hintQuantity"), "buttonHintInventory": ref("hintInventory"), "buttonHintBuy": ref("hintBuy"),
                 "buttonHintVideo": ref("hintVideo"), "buttonHintWatchAds": ref("buttonHint"), "buttonHintPriceText": ref("hintPrice"),
                 "ribbonCompleted": ref("ribbon")})
    if ev["daily"]:
        view.update({"tapToClose": ref("tapToClose"), "tapToCloseOverlay": ref("tapToCloseOverlay")})
    if ev["key"] == "mooncake":
        for k in ["panelRewardTitle", "panelReward", "rewardCoin", "rewardHint", "rewardGrandPrize", "rewardText"]:
            del view[k]
        view.update({"ink": ref("ink"), "inkText": ref("inkText"), "inkStars": [ref(f"inkStar{i}") for i in range(3)],
                     "stars": [ref(f"star{i}") for i in range(3)], "starEffects": [ref(f"starEffect{i}") for i in range(3)],
                     "starConfetti": [ref(f"starConfetti{i}") for i in range(3)], "windowCompleteCanvas": ref("windowCompleteCanvas"),
                     "windowComplete": ref("windowComplete"), "windowCompleteConfetti": ref("windowCompleteConfetti"),
                     "buttonWindowCompleteClose": ref("windowCompleteClose")})
    return {"name": ev["view"], "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10},
        {"type": "RectTransform"}, view], "children": [node("SafeArea", rect(STRETCH, (0, 0), (0, 0)), [{"type": "SafeArea"}],
                                                            [panel_game(ev), panel_result(ev)])]}


# ---- the home-screen promo panels ----

def promo(ev):
    comp = {"type": "PanelEventPromo", "id": ev["id"], "popupSceneName": ev["scene"], "timerText": ref(ev["key"] + "Timer"),
            "progressText": ref(ev["key"] + "Progress"), "button": ref(ev["key"] + "Promo"),
            "progressVariableName": "stamp" if ev["key"] == "mooncake" else "level"}
    # Under the race's home button, which stands in the top left corner while a race runs.
    return node("Promo" + ev["key"].capitalize(), rect((0, 1), (110, -335), (160, 160)),
                [image(E + "banner_" + ev["key"], kind="Sliced", raycast=True), {"type": "ButtonEx"}, comp], [
                    icon("Emblem", E + ev["emblem"], (0, 20), (80, 80)),
                    node("Progress", rect(CENTRE, (46, 54), (84, 40)), [image("pill", kind="Sliced")],
                         [label("Text", "0/14", 24, (0, 0), (76, 34), id=ev["key"] + "Progress")]),
                    label("Timer", "00:00:00", 28, (0, -50), (150, 42), color=W, id=ev["key"] + "Timer"),
                ], id=ev["key"] + "Promo", active=False)


def promos():
    return node("EventPromos", rect(STRETCH, (0, 0), (0, 0)), [], [promo(ev) for ev in EVENTS])


# ---- the day tile and the popups ----

def day_tile():
    stars = [icon(f"Star{i + 1}", "star", (-60 + i * 60, -60), (56, 56), id=f"star{i}", active=False) for i in range(3)]
    return node("EventDayTile", rect(CENTRE, (0, 0), (250, 250)),
                [image(E + "tile", kind="Sliced", raycast=True), {"type": "ButtonEx"},
                 {"type": "EventLevelItem", "dayText": ref("day"), "stars": [ref(f"star{i}") for i in range(3)],
                  "panelLock": ref("lock"), "panelWatchVideo": ref("video"), "timerText": ref("timer"), "button": ref("root")}],
                [label("Day", "1", 80, (0, 24), (200, 110), id="day")] + stars + [
                    node("Lock", rect(STRETCH, (0, 0), (0, 0)), [image(E + "tile_veil", kind="Sliced")],
                         [icon("Icon", E + "lock", (0, -60), (90, 90))], id="lock", active=False),
                    node("Video", rect(STRETCH, (0, 0), (0, 0)), [image(E + "tile_veil", kind="Sliced")],
                         [icon("Icon", "icon_video", (0, 30), (100, 100)),
                          label("Timer", "24:00:00", 38, (0, -60), (230, 60), color=W, id="timer")], id="video", active=False)],
                id="root")


def popup(ev):
    k = ev["key"]
    top = 470 if ev["daily"] else 440  # the shorter window of an event without days
    title = node("Banner", rect(CENTRE, (0, top), (820, 150)), [image(E + "banner_" + k, kind="Sliced")],
                 [label("Title", "", 64, (0, 6), (760, 110), color=W, loc=f"event_{k}_title")])
    close = node("ButtonClose", rect(CENTRE, (420, top + 60), (130, 130)), [image("icon_close", raycast=True), {"type": "ButtonEx"}],
                 id="close")
    body_id = "event_daily_body" if ev["daily"] else "event_winter_body"
    cake = k == "mooncake"  # room for the stamps objective under the body
    body = node("Body", rect(CENTRE, (0, 110 if cake else 60), (820, 140 if cake else 160)),
                [dict(text("", 46, loc=body_id)[0], wrap=True)] + [{"type": "LocalizedText", "ID": body_id}])
    progress = node("Progress", rect(CENTRE, (0, -90), (360, 100)), [image("pill", kind="Sliced")],
                    [icon("Icon", E + ("stamp" if k == "mooncake" else ev["emblem"]), (-120, 0), (80, 80)),
                     label("Text", "0/14", 52, (40, 0), (220, 86), id="progress")])
    play = button("ButtonPlay", "button_green", (0, -300), (600, 170), children=[
        label("Text", "Play", 66, (0, 8), (520, 110), color=W, loc="event_play")], id="play")
    emblem = icon("Emblem", E + ev["emblem"], (0, 290), (180, 180)) if cake else icon("Emblem", E + ev["emblem"], (0, 270), (220, 220))
    children = [title, close, emblem, body, progress, play]
    daily = None
    if ev["daily"]:
        gift = node("PanelReward", rect(CENTRE, (300, 270), (200, 200)), [], [
            icon("Gift", E + "gift", (0, 10), (150, 150)),
            label("Text", "Grand prize", 30, (0, -85), (220, 44), loc="event_grand_prize")], id="reward")
        wait = node("PanelNext", rect(CENTRE, (0, -320), (760, 240)), [], [
            label("Caption", "Next level in", 40, (0, 105), (600, 56), loc="event_next_in"),
            label("Timer", "24:00:00", 64, (-150, -15), (320, 90), id="timer"),
            button("ButtonSkip", "button_green", (190, -15), (340, 130), children=[
                icon("Video", "icon_video", (-110, 6), (80, 80)),
                label("Text", "Play now", 40, (40, 8), (200, 90), color=W, loc="event_skip")], id="skip")], id="panelNext", active=False)
        days = button("ButtonDays", "button_blue", (0, -470), (400, 120), children=[
            label("Text", "Days", 50, (0, 6), (340, 90), color=W, loc="event_days")], id="days")
        children += [gift, wait, days]
        if k == "mooncake":
            children.append(node("Objective", rect(CENTRE, (0, -5), (820, 50)), text("", 36), id="objective"))
        grid = node("Content", rect(TOP, (0, 0), (800, 0), pivot=(0.5, 1)),
                    [{"type": "GridLayoutGroup", "cellSize": [250, 250], "spacing": [25, 25], "constraint": "FixedColumnCount",
                      "constraintCount": 3, "childAlignment": "UpperCenter", "fitContent": True}], id="container")
        scroll = node("List", rect(CENTRE, (0, -40), (820, 860)),
                      [{"type": "Image", "color": "#ffffff01"}, {"type": "Mask"},
                       {"type": "ScrollRect", "content": ref("container"), "vertical": True, "horizontal": False}], [grid], id="scroll")
        select = node("WindowLevelSelect", rect(CENTRE, (0, 40), (920, 1260)), [image("panel", kind="Sliced")], [
            node("Banner", rect(CENTRE, (0, 560), (820, 130)), [image(E + "banner_" + k, kind="Sliced")],
                 [label("Title", "Days", 60, (0, 6), (700, 100), color=W, loc="event_days")]),
            node("ButtonClose", rect(CENTRE, (400, 600), (130, 130)), [image("icon_close", raycast=True), {"type": "ButtonEx"}],
                 id="selectClose"),
            scroll,
            node("Progress", rect(CENTRE, (0, -540), (360, 90)), [image("pill", kind="Sliced")],
                 [label("Text", "0/14", 48, (0, 0), (300, 80), id="selectProgress")])], id="select", active=False)
        daily = {"type": "EventDailyChallengeController", "buttonPlay": ref("play"), "timerText": ref("timer"),
                 "progressText": ref("progress"), "panelNext": ref("panelNext"), "buttonSkip": ref("skip"), "panelReward": ref("reward"),
                 "windowLevelSelect": ref("select"), "levelSelectProgressText": ref("selectProgress"),
                 "levelSelectScrollRect": ref("scroll"), "levelSelectContainer": ref("container"), "levelItem": "Views/EventDayTile",
                 "levelCount": ev["count"], "buttonLevelSelect": ref("days"), "buttonLevelSelectClose": ref("selectClose")}
        if k == "mooncake":
            daily.update({"customMainVariable": "stamp", "objectiveText": ref("objective"),
                          "objectiveLocalizationId": "event_mooncake_objective"})
    else:
        # Without days, the window only keeps its progress text up to date.
        daily = {"type": "EventDailyChallengeController", "progressText": ref("progress")}
    window = node("Window", rect(CENTRE, (0, 40), (920, 1200 if ev["daily"] else 1100)), [image("panel", kind="Sliced")], children,
                  id="window")
    controller = {"type": "EventChallengeController", "window": ref("window"), "eventId": ev["id"], "gameClass": ev["cls"],
                  "sceneName": ev["scene"], "buttonPlay": ref("play"), "buttonClose": ref("close")}
    comps = [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1080, 1920], "match": 0, "sortingOrder": 30},
             {"type": "Image", "color": "#2b303dcc", "raycastTarget": True}, controller]
    if daily:
        comps.append(daily)
    root = {"name": ev["scene"], "components": comps, "id": "root",
            "children": [window] + ([select] if ev["daily"] else [])}
    uiart.keep_clear_of_banner(root)
    return {"objects": [root]}



if __name__ == "__main__":
    pictures()
    for ev in EVENTS:
        write_json(f"resources/Views/{ev['cls']}.json", level_view(ev))
        write_json(f"resources/Scenes/{ev['scene']}.json", popup(ev))
    write_json("resources/Views/EventPromos.json", promos())
    write_json("resources/Views/EventDayTile.json", day_tile())
    uiart.write_texts(os.path.join(ROOT, "resources", "Localization", "ModesEvents"), LANGS, TEXTS)
