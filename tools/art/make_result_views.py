#!/usr/bin/env python3
"""Writes the screen template of the main levels (resources/Views/main.json: the in-level controls,
the result panel, the boss offer and the fill bonus panel) and the two-star offer popup
(resources/Scenes/CompleteStars.json). Pictures come from tools/art/make_result.py.

Canvas units: a 1080 wide portrait reference; elements are anchored to the top or the bottom edge so
that taller screens (443x960) only add room in the middle.

Run from the repository root: python3 tools/art/make_result_views.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from uiart import INK, write_json  # noqa: E402

S = "Sprites/Result/"
TOP, BOTTOM, CENTRE, STRETCH = (0.5, 1), (0.5, 0), (0.5, 0.5), None


def rect(anchor=CENTRE, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    if anchor is None:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [size[0], size[1]],
                "anchoredPosition": list(pos)}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, r, comps=(), children=(), id=None, active=True):
    n = {"name": name, "components": [r] + list(comps)}
    if id:
        n["id"] = id
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color="#ffffff", kind="Simple", raycast=False, aspect=True):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = S + sprite if "/" not in sprite else sprite
    if kind != "Simple":
        c["imageType"] = kind
    elif aspect:
        c["preserveAspect"] = True
    return c


def text(s, size, color=INK, align="MiddleCenter", bold=True, loc=None, data=None, best=True):
    comps = [{"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "bold": bold,
              "raycastTarget": False, "wrap": False, "bestFit": best, "minSize": 16, "maxSize": size}]
    if loc:
        lt = {"type": "LocalizedText", "ID": loc}
        if data:
            lt["data"] = [{"key": k, "value": v} for k, v in data.items()]
        comps.append(lt)
    return comps


def label(name, s, size, pos, box, anchor=CENTRE, color=INK, loc=None, id=None, align="MiddleCenter"):
    return node(name, rect(anchor, pos, box), text(s, size, color, align, loc=loc), id=id)


def button(name, sprite, pos, size, anchor=CENTRE, children=(), id=None, active=True, kind="Sliced", extra=()):
    return node(name, rect(anchor, pos, size), [image(sprite, kind=kind, raycast=True), {"type": "ButtonEx"}] + list(extra),
                children, id=id, active=active)


def icon(name, sprite, pos, size, id=None, active=True, anchor=CENTRE):
    return node(name, rect(anchor, pos, size), [image(sprite)], id=id, active=active)


def ref(i):
    return {"ref": i}


# ---- in-level controls ----

def hint_button():
    faces = [
        node("Free", rect(CENTRE, (0, -78), (150, 66)), [image("tag_free")],
             [label("Text", "Free", 30, (10, 0), (120, 56), color="#ffffff", loc="free")], id="hintFree"),
        node("Inventory", rect(CENTRE, (58, 58), (74, 74)), [image("badge")],
             [label("Count", "0", 36, (0, 0), (64, 64), color="#ffffff", id="hintQuantity")], id="hintInventory"),
        node("Buy", rect(CENTRE, (0, -78), (170, 62)), [image("pill", kind="Sliced")],
             [icon("Coin", "coin", (-52, 0), (48, 48)), label("Price", "100", 32, (20, 0), (96, 52), id="hintPrice")], id="hintBuy"),
        icon("Video", "icon_video", (58, 58), (74, 74), id="hintVideo"),
    ]
    return node("ButtonHint", rect(TOP, (420, -330), (170, 170)),
                [image("round_gold", raycast=True), {"type": "ButtonEx"}, {"type": "CanvasGroup"},
                 {"type": "ButtonWatchAds", "forceEnabled": True}],
                [icon("Bulb", "icon_bulb", (0, 4), (100, 100))] + faces, id="buttonHint")


def hint_and_skip():
    hint = node("ButtonHint", rect(CENTRE, (-100, 0), (150, 150)), [image("round_gold", raycast=True), {"type": "ButtonEx"}],
                [icon("Bulb", "icon_bulb", (0, 4), (90, 90)),
                 node("Price", rect(CENTRE, (0, -72), (150, 56)), [image("pill", kind="Sliced")],
                      [icon("Coin", "coin", (-46, 0), (44, 44)), label("Text", "100", 28, (18, 0), (84, 48), id="panelHintPriceText")],
                      id="panelHintPrice"),
                 node("Quantity", rect(CENTRE, (52, 52), (64, 64)), [image("badge")],
                      [label("Text", "0", 30, (0, 0), (56, 56), color="#ffffff", id="panelHintQuantityText")], id="panelHintQuantity")],
                id="panelHintButtonHint")
    skip = node("ButtonSkip", rect(CENTRE, (100, 0), (150, 150)),
                [image("round_green", raycast=True), {"type": "ButtonEx"}, {"type": "CanvasGroup"}, {"type": "ButtonWatchAds"}],
                [icon("Skip", "icon_skip", (0, 4), (80, 80)), icon("Video", "icon_video", (52, 52), (60, 60))], id="buttonSkip")
    return node("PanelHintAndSkip", rect(TOP, (330, -345), (360, 170)), [], [hint, skip], id="panelHintAndSkip", active=False)


def panel_game():
    stars = [icon(f"Star{i + 1}", "star", (205 + i * 58, -20), (58, 58), id=f"inkStar{i}") for i in range(3)]
    ink = node("PanelInk", rect(TOP, (0, -210), (700, 110)), [{"type": "CanvasGroup"}], [
        node("Ink", rect(CENTRE, (-90, -20), (460, 60)), [image("ink_back", kind="Sliced"), {"type": "Slider", "interactable": False,
                                                                                          "fillRect": ref("inkFill"), "maxValue": 1, "value": 1}],
             [node("Fill Area", rect(STRETCH, (0, 0), (-24, -24)), [], [
                 node("Fill", rect(STRETCH, (0, 0), (0, 0)), [image("ink_fill", kind="Sliced")], id="inkFill")]),
              label("InkText", "100%", 34, (0, 0), (200, 50), id="inkText")], id="ink"),
    ] + stars, id="panelInk")
    top = [
        button("ButtonHome", "round_white", (-440, -110), (150, 150), TOP, [icon("Icon", "icon_home", (0, 4), (84, 84))],
               id="buttonHome", kind="Simple"),
        button("ButtonRetry", "round_white", (-270, -110), (150, 150), TOP, [icon("Icon", "icon_retry", (0, 4), (84, 84))],
               id="buttonRetry", kind="Simple"),
        node("LevelPill", rect(TOP, (0, -100), (220, 110)), [image("pill", kind="Sliced")],
             [label("LevelText", "1", 64, (0, 0), (200, 100), id="levelText")]),
        node("PanelCoins", rect(TOP, (300, -100), (240, 96)), [image("pill", kind="Sliced"), {"type": "PanelCoins", "valueText": ref("coinsText")}],
             [icon("Coin", "coin", (-70, 0), (110, 56)),
              label("Amount", "0", 40, (30, 0), (140, 80), id="coinsText")], id="panelCoins"),
        button("ButtonShop", "round_green", (465, -110), (130, 130), TOP, [icon("Icon", "icon_shop", (0, 4), (76, 76))],
               id="buttonShop", kind="Simple"),
    ]
    # The countdown mirrors the hint button on the left, inside the rows the camera keeps clear.
    timer = node("PanelTimer", rect(TOP, (-420, -330), (170, 170)), [image("icon_clock")],
                 [label("Seconds", "3", 68, (0, -5), (128, 102), color=INK, id="panelTimerText")], id="panelTimer", active=False)
    hand = node("TutorialHandHint", rect(TOP, (420, -330), (140, 160), pivot=(0.35, 0.95)), [image("icon_hand")], id="tutorialHandHint",
                active=False)
    debug = node("PanelDebug", rect(BOTTOM, (0, 120), (600, 140)), [image("panel", kind="Sliced", raycast=True)], [
        button(f"Variant{v.upper()}", "button_blue", (-190 + i * 190, 0), (160, 100), children=[label("Text", v.upper(), 44, (0, 4), (140, 80), color="#ffffff")],
               id=f"debug{v}") for i, v in enumerate("abc")], id="panelDebug", active=False)
    new_menu = node("PanelNewMenu", rect(STRETCH, (0, 0), (0, 0)), [], id="panelNewMenu")
    # The key slots (pictures from tools/art/make_bonus.py), shown with the menu over the level.
    keys = node("PanelKeys", rect(TOP, (0, -315), (300, 90)), [
        {"type": "PanelKeys", "keys": [ref(f"keySlot{i}") for i in range(3)], "keyCollected": "Sprites/Bonus/key_full",
         "keyEmpty": "Sprites/Bonus/key_empty", "sfxCollected": "Sounds/KeyCollected"}],
        [node(f"Key{i + 1}", rect(CENTRE, ((i - 1) * 95, 0), (86, 86)), [image("Sprites/Bonus/key_empty")], id=f"keySlot{i}")
         for i in range(3)], id="panelKeys", active=False)
    return node("PanelGame", rect(STRETCH, (0, 0), (0, 0)), [], top + [ink, hint_button(), hint_and_skip(), timer, debug, new_menu, keys,
                                                                        hand],
                id="panelGame")


# ---- result ----

def panel_result():
    stars, effects, confetti = [], [], []
    places = ((-240, -40, 200), (0, 0, 250), (240, -40, 200))
    for i, (x, y, s) in enumerate(places):
        effects.append(icon(f"Burst{i + 1}", "star_burst", (x, y), (s * 1.5, s * 1.5), id=f"starEffect{i}", active=False))
        stars.append(node(f"Star{i + 1}", rect(CENTRE, (x, y), (s, s)), [image("star"), {"type": "CanvasGroup"}], id=f"star{i}"))
        confetti.append(icon(f"Confetti{i + 1}", "confetti", (x, 230 + y), (s * 1.2, s * 1.2), id=f"confetti{i}", active=False))
    empty = [icon(f"Empty{i + 1}", "star_empty", (x, y), (s, s)) for i, (x, y, s) in enumerate(places)]
    ribbon = node("Ribbon", rect(CENTRE, (0, 440), (820, 164)), [image("ribbon"), {"type": "CanvasGroup"}],
                  [label("Text", "Level complete!", 56, (0, 14), (600, 90), color="#ffffff", loc="level_complete")], id="ribbon")
    confetti.append(icon("ConfettiRibbon", "confetti", (0, 520), (600, 600), id="confettiRibbon", active=False))
    window = node("Window", rect(CENTRE, (0, 230), (960, 900)), [image("panel", kind="Sliced")], [
        label("Title", "Level 1", 64, (0, 370), (700, 90), id="resultLevelText"),
        node("Total", rect(CENTRE, (0, -280), (360, 80)), [], [
            icon("Star", "star", (-110, 0), (70, 70)), label("Text", "0/600", 48, (40, 0), (240, 70), id="starsText")]),
    ] + effects + empty + stars)
    prizes = [
        button("ButtonGacha", "button_purple", (0, -330), (560, 150), children=[
            icon("Icon", "icon_wheel", (-190, 4), (110, 110)), icon("Video", "icon_video", (200, 4), (80, 80)),
            label("Text", "Free prize", 48, (5, 6), (250, 90), color="#ffffff", loc="free_prize")], id="buttonGacha", active=False),
        button("ButtonGachaBall", "button_purple", (0, -330), (560, 150), children=[
            icon("Icon", "icon_balls", (-190, 4), (110, 110)), icon("Video", "icon_video", (200, 4), (80, 80)),
            label("Text", "Free prize", 48, (5, 6), (250, 90), color="#ffffff", loc="free_prize")], id="buttonGachaBall", active=False),
        button("ButtonRateUs", "button_orange", (0, -330), (560, 150), children=[
            icon("Icon", "icon_heart", (-190, 4), (90, 90)),
            label("Text", "Rate us", 48, (30, 6), (320, 90), color="#ffffff", loc="rate_us_button")], id="buttonRateUs", active=False),
    ]
    prizes += cosmetic_prize_buttons()
    next_button = button("ButtonNext", "button_green", (0, -520), (620, 180), children=[
        label("Text", "Next", 72, (0, 8), (520, 120), color="#ffffff", loc="next_level")], id="buttonNextLevel")
    small = node("PanelButtons", rect(CENTRE, (0, -700), (700, 160)), [], [
        button("ButtonHome", "round_white", (-180, 0), (150, 150), children=[icon("Icon", "icon_home", (0, 4), (84, 84))], kind="Simple",
               id="resultHome"),
        button("ButtonLevels", "round_white", (0, 0), (150, 150), children=[icon("Icon", "star", (0, 4), (84, 84))], kind="Simple",
               id="resultLevels"),
        button("ButtonRetry", "round_white", (180, 0), (150, 150), children=[icon("Icon", "icon_retry", (0, 4), (84, 84))], kind="Simple",
               id="resultRetry"),
    ], id="panelButtons")
    return node("PanelResult", rect(STRETCH, (0, 0), (0, 0)), [{"type": "Touchable"}],
                [window, ribbon] + prizes + [next_button, small] + confetti + [panel_free_prize()], id="panelResult", active=False)


def price_tag(text_id, pos):
    """The prize's coin price on a white tag."""
    return node("Price", rect(CENTRE, pos, (220, 60)), [image("price_tag", kind="Sliced")], [
        icon("Coin", "coin", (-70, 0), (60, 46)),
        label("Text", "2000", 36, (24, 0), (130, 50), id=text_id)])


def cosmetic_prize_buttons():
    """The free glass and the free pencil: the skin's picture, its price and the video sign."""
    glass = button("ButtonFreeGlass", "button_purple", (0, -330), (560, 150), children=[
        icon("Glow", "prize_glow", (-195, 4), (136, 136)),
        icon("Glass", "Cosmetics/Glasses/glass-0", (-195, 4), (92, 114), id="freeGlassImage"),
        icon("Face", "Cosmetics/Faces/emotions_2-02", (-195, -6), (66, 66), id="freeGlassFace"),
        label("Text", "Free prize", 44, (20, 28), (240, 64), color="#ffffff", loc="free_prize"),
        price_tag("freeGlassPrice", (10, -34)),
        icon("Video", "icon_video", (205, 4), (80, 80))], id="buttonFreeGlass", active=False)
    pencil = button("ButtonFreePencil", "button_purple", (0, -330), (560, 150), children=[
        icon("Glow", "prize_glow", (-195, 4), (136, 136)),
        icon("Pencil", "Cosmetics/Pencils/pencil-0", (-195, 4), (130, 130), id="freePencilImage"),
        label("Text", "Free prize", 44, (20, 28), (240, 64), color="#ffffff", loc="free_prize"),
        price_tag("freePencilPrice", (10, -34)),
        icon("Video", "icon_video", (205, 4), (80, 80))], id="buttonFreePencil", active=False)
    return [glass, pencil]


def panel_free_prize():
    """The prize panel: the chosen skin's picture on a glow. The sequence fills it; it starts hidden."""
    window = node("Window", rect(CENTRE, (0, 80), (760, 760)), [image("panel", kind="Sliced")], [
        label("Title", "Free prize", 64, (0, 290), (640, 100), loc="free_prize"),
        icon("Glow", "prize_glow", (0, 0), (460, 460)),
        icon("Water", "water_drop", (0, 0), (220, 264), id="prizeWater", active=False),
        node("Glass", rect(CENTRE, (0, 10), (240, 300)), [image("Cosmetics/Glasses/glass-0")],
             [icon("Face", "Cosmetics/Faces/emotions_2-02", (0, -20), (170, 170), id="prizeGlassFace")], id="prizeGlass", active=False),
        icon("Pencil", "Cosmetics/Pencils/pencil-0", (0, 0), (300, 300), id="prizePencil", active=False),
        icon("Ink", "Sprites/Economy/InkDrop", (0, 0), (220, 264), id="prizeInk", active=False)])
    return node("PanelFreePrize", rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303dcc", raycast=True, aspect=False)],
                [window], id="panelFreePrize", active=False)


# The result's prize references, beside the screen's other fields.
PRIZE_FIELDS = {
    "buttonFreeGlass": "buttonFreeGlass", "buttonFreeGlassImage": "freeGlassImage", "buttonFreeGlassFace": "freeGlassFace",
    "buttonFreeGlassPriceText": "freeGlassPrice", "buttonFreePencil": "buttonFreePencil",
    "buttonFreePencilImage": "freePencilImage", "buttonFreePencilPriceText": "freePencilPrice",
    "panelFreePrize": "panelFreePrize", "panelFreePrizeWater": "prizeWater", "panelFreePrizeGlass": "prizeGlass",
    "panelFreePrizeGlassFace": "prizeGlassFace", "panelFreePrizePencil": "prizePencil", "panelFreePrizeInk": "prizeInk",
}


def panel_boss():
    window = node("Window", rect(CENTRE, (0, 80), (900, 1100)), [image("panel", kind="Sliced")], [
        label("Title", "Boss level!", 72, (0, 440), (760, 110), loc="boss_level_title"),
        icon("Boss", "boss_glass", (0, 140), (380, 410)),
        label("Body", "Beat the boss to win coins", 40, (0, -130), (760, 70), loc="boss_level_body"),
        node("Reward", rect(CENTRE, (0, -230), (400, 100)), [image("pill", kind="Sliced")], [
            icon("Coin", "coin", (-100, 0), (130, 66)), label("Text", "250", 52, (50, 0), (200, 80), id="panelBossRewardText")]),
        button("ButtonPlay", "button_green", (0, -400), (560, 170), children=[
            label("Text", "Play", 68, (0, 8), (460, 110), color="#ffffff", loc="boss_level_play")], id="bossPlay"),
    ], id="panelBossWindow")
    no = node("NoThanks", rect(CENTRE, (0, -600), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
              [label("Text", "No, thanks", 44, (0, 0), (440, 90), color="#ffffff", loc="no_thanks")], id="panelBossNoThanks")
    # Nearly opaque: the result's buttons must not show through beside the offer's own "No, thanks".
    return node("PanelBoss", rect(STRETCH, (0, 0), (0, 0)), [image(None, color="#2b303df2", raycast=True, aspect=False)], [window, no],
                id="panelBoss", active=False)


def panel_fill_bonus():
    buttons = [
        button("ButtonClaimCoins", "button_green", (0, 560), (600, 170), BOTTOM, children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)), icon("Coin", "coin", (40, 6), (120, 60)),
            label("Text", "+250", 56, (170, 8), (200, 90), color="#ffffff", id="fillClaimCoinsText")],
               id="fillClaimCoins", active=False, extra=[{"type": "CanvasGroup"}, {"type": "ButtonWatchAds"}]),
        node("Decline", rect(BOTTOM, (0, 400), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
             [label("Text", "No, thanks", 44, (0, 0), (440, 90), loc="no_thanks")], id="fillClaimCoinsDecline", active=False),
        button("ButtonClaim", "button_green", (0, 560), (600, 170), BOTTOM, children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)),
            label("Text", "Claim", 60, (40, 8), (380, 100), color="#ffffff", loc="claim")],
               id="fillClaim", active=False, extra=[{"type": "CanvasGroup"}, {"type": "ButtonWatchAds"}]),
        button("ButtonClaimFirstTime", "button_green", (0, 560), (600, 170), BOTTOM, children=[
            label("Text", "Claim", 60, (0, 8), (460, 100), color="#ffffff", loc="claim")], id="fillClaimFirst", active=False),
        node("DontGetReward", rect(BOTTOM, (0, 400), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
             [label("Text", "No, thanks", 44, (0, 0), (440, 90), loc="no_thanks")], id="fillDontGet", active=False),
    ]
    head = [
        label("Title", "Fill the bottle!", 72, (0, -170), (900, 110), TOP, loc="fill_bonus_title"),
        label("Body", "Every new level pours a little water in.", 38, (0, -260), (900, 70), TOP, loc="fill_bonus_body"),
        node("Prize", rect(TOP, (0, -360), (420, 96)), [image("pill", kind="Sliced")], [
            node("Coins", rect(STRETCH, (0, 0), (0, 0)), [], [
                icon("Coin", "coin", (-110, 0), (120, 60)), label("Text", "300", 48, (50, 0), (200, 80), id="fillRewardText")],
                 id="fillRewardCoins"),
            node("Water", rect(CENTRE, (0, 0), (70, 84)), [image("water_drop", color="#52ade9")], id="fillRewardWater", active=False)]),
        node("PanelText", rect(CENTRE, (0, 330), (300, 130)), [image("pill", kind="Sliced")], [
            label("Percent", "0%", 80, (0, 0), (260, 110), id="fillText")], id="fillPanelText", active=False),
        node("CoinMarker", rect(CENTRE, (0, 180), (10, 10)), [], id="fillCoinMarker"),
        node("PanelCoins", rect(TOP, (330, -80), (260, 96)), [image("pill", kind="Sliced"), {"type": "PanelCoins", "valueText": ref("fillCoinsText")}],
             [icon("Coin", "coin", (-80, 0), (110, 56)), label("Amount", "0", 40, (30, 0), (150, 80), id="fillCoinsText")]),
        icon("BottleConfetti", "confetti", (0, 0), (700, 700), id="fillBottleConfetti", active=False),
        icon("PanelConfetti", "confetti", (0, -200), (1000, 1000), id="fillPanelConfetti", active=False, anchor=TOP),
    ]
    comp = {"type": "FillBonusPanel", "panelFillBonusPanelText": ref("fillPanelText"), "panelFillBonusText": ref("fillText"),
            "panelFillBonusCoinMarker": ref("fillCoinMarker"), "panelFillBonusButtonClaimCoins": ref("fillClaimCoins"),
            "panelFillBonusButtonClaimCoinsDecline": ref("fillClaimCoinsDecline"),
            "panelFillBonusButtonClaimCoinsText": ref("fillClaimCoinsText"), "panelFillBonusButtonClaim": ref("fillClaim"),
            "panelFillBonusButtonClaimFirstTime": ref("fillClaimFirst"), "panelFillBonusDontGetReward": ref("fillDontGet"),
            "panelFillBonusBottleConfetti": ref("fillBottleConfetti"), "panelFillBonusPanelConfetti": ref("fillPanelConfetti"),
            "panelFillBonusRewardText": ref("fillRewardText"),
            "panelFillBonusRewardCoins": ref("fillRewardCoins"), "panelFillBonusRewardWater": ref("fillRewardWater"), "bottlePosition": [0, -2.2], "pourHeight": 2.0}
    return node("PanelFillBonus", rect(STRETCH, (0, 0), (0, 0)), [comp], head + buttons, id="panelFillBonus", active=False)


def main_view():
    fields = {
        "panelGame": "panelGame", "panelResult": "panelResult", "levelText": "levelText", "resultLevelText": "resultLevelText",
        "buttonHint": "buttonHint", "buttonHintFree": "hintFree", "buttonHintInventory": "hintInventory", "buttonHintBuy": "hintBuy",
        "buttonHintVideo": "hintVideo", "buttonHintWatchAds": "buttonHint", "buttonHintPriceText": "hintPrice",
        "hintQuantityText": "hintQuantity", "panelHintAndSkip": "panelHintAndSkip", "panelHintButtonHint": "panelHintButtonHint",
        "panelHintPrice": "panelHintPrice", "panelHintPriceText": "panelHintPriceText", "panelHintQuantity": "panelHintQuantity",
        "panelHintQuantityText": "panelHintQuantityText", "panelInk": "panelInk", "ink": "ink", "inkText": "inkText",
        "panelTimer": "panelTimer", "panelTimerText": "panelTimerText", "tutorialHandHint": "tutorialHandHint",
        "buttonHome": "buttonHome", "buttonRetry": "buttonRetry", "buttonShop": "buttonShop", "panelCoins": "panelCoins",
        "panelNewMenu": "panelNewMenu", "panelKeys": "panelKeys", "panelDebug": "panelDebug", "starsText": "starsText", "ribbonCompleted": "ribbon",
        "buttonNextLevel": "buttonNextLevel", "buttonRateUs": "buttonRateUs", "buttonGacha": "buttonGacha",
        "buttonGachaBall": "buttonGachaBall", "panelButtons": "panelButtons", "panelBoss": "panelBoss",
        "panelBossWindow": "panelBossWindow", "panelBossRewardText": "panelBossRewardText", "panelBossNoThanks": "panelBossNoThanks",
        "panelFillBonus": "panelFillBonus",
        "buttonSkip": "buttonSkip", "buttonBossPlay": "bossPlay", "buttonResultHome": "resultHome",
        "buttonResultRetry": "resultRetry", "buttonResultLevels": "resultLevels",
    }
    comp = {"type": "MainFlowView"}
    comp.update({k: ref(v) for k, v in fields.items()})
    comp.update({k: ref(v) for k, v in PRIZE_FIELDS.items()})
    comp["inkStars"] = [ref(f"inkStar{i}") for i in range(3)]
    comp["stars"] = [ref(f"star{i}") for i in range(3)]
    comp["starEffects"] = [ref(f"starEffect{i}") for i in range(3)]
    comp["confetti"] = [ref(f"confetti{i}") for i in range(3)] + [ref("confettiRibbon")]
    comp["panelDebugButtons"] = [ref(f"debug{v}") for v in "abc"]
    comp["animatedTransforms"] = [ref("panelButtons")]
    root = {"name": "MainFlowView", "components": [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 10}, {"type": "RectTransform"}, comp],
        # The panels end above the banner band while a banner shows.
        "children": [node("SafeArea", {"type": "RectTransform", "stretch": True}, [{"type": "SafeArea"}],
                          [panel_game(), panel_result(), panel_fill_bonus(), panel_boss()])]}
    return root


def complete_stars():
    stars = [node(f"Star{i + 1}", rect(CENTRE, (x, y), (s, s)), [image("star")], id=f"s{i}")
             for i, (x, y, s) in enumerate(((-200, 120, 170), (0, 160, 210), (200, 120, 170)))]
    window = node("Window", rect(CENTRE, (0, 60), (900, 900)), [image("panel", kind="Sliced")], stars + [
        node("Title", rect(CENTRE, (0, 360), (780, 100)), text("Get the third star!", 64, loc="complete_stars_title"), id="title"),
        label("Body", "Watch a video and this level counts three stars.", 38, (0, -80), (780, 70), loc="complete_stars_body"),
        button("ButtonWatch", "button_green", (0, -250), (600, 170), children=[
            icon("Video", "icon_video", (-200, 6), (90, 90)),
            label("Text", "Watch", 60, (40, 8), (380, 100), color="#ffffff", loc="watch_video")],
               id="watch", extra=[{"type": "CanvasGroup"}, {"type": "ButtonWatchAds"}]),
    ])
    skip = node("Skip", rect(CENTRE, (0, -520), (460, 100)), [{"type": "Touchable"}, {"type": "ButtonEx"}],
                [label("Text", "No, thanks", 44, (0, 0), (440, 90), color="#ffffff", loc="no_thanks")], id="skip")
    root = node("CompleteStars", {"type": "RectTransform"}, [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": 30},
        {"type": "CanvasGroup"}, {"type": "Image", "color": "#2b303dcc", "raycastTarget": True},
        {"type": "CompleteStarsController", "canvasGroup": ref("root"), "star1": ref("s0"), "star2": ref("s1"), "star3": ref("s2"),
         "titleText": ref("title"), "buttonWatchVideo": ref("watch"), "buttonSkip": ref("skip")}],
        [window, skip], id="root")
    return {"objects": [root]}



if __name__ == "__main__":
    write_json("resources/Views/main.json", main_view())
    write_json("resources/Scenes/CompleteStars.json", complete_stars())
