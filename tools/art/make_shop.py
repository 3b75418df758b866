#!/usr/bin/env python3
"""Writes the shop and the not-enough-coins popup: their pictures (resources/Sprites/Shop/*.svg), their
scenes (resources/Scenes/Shop.json, resources/Scenes/NotEnoughCoins.json) and their texts
(resources/Localization/EconomyScreens/<LANG>.json). The buttons reuse the home screen's sliced button
pictures, the coins the economy's coin picture.

Run from the repository root: python3 tools/art/make_shop.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import uiart  # noqa: E402
from uiart import rect, INK, LANGS, ROOT  # noqa: E402

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Shop")
SCENES = os.path.join(ROOT, "resources", "Scenes")
TEXTS_DIR = os.path.join(ROOT, "resources", "Localization", "EconomyScreens")
WHITE = "#ffffff"
WATER = "#4fb3ef"
YELLOW = "#fcd872"
ORANGE = "#f6a04d"
LINE = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % INK

TEXTS = {
    "shop_title": ["Shop", "Boutique", "Shop", "상점", "ショップ", "商店", "商店"],
    "shop_free_coins": ["Free coins", "Pièces gratuites", "Gratis-Münzen", "무료 코인", "無料コイン", "免费金币", "免費金幣"],
    "shop_watch_video": ["Watch a video", "Regarder une vidéo", "Video ansehen", "동영상 보기", "動画を見る", "观看视频", "觀看影片"],
    "shop_terms": ["Terms of use", "Conditions d'utilisation", "Nutzungsbedingungen", "이용약관", "利用規約", "使用条款", "使用條款"],
    "shop_privacy": ["Privacy policy", "Politique de confidentialité", "Datenschutzerklärung", "개인정보 처리방침",
                     "プライバシーポリシー", "隐私政策", "隱私權政策"],
    "not_enough_coins_title": ["Not enough coins!", "Pas assez de pièces !", "Nicht genug Münzen!", "코인이 부족해요!",
                               "コインが足りません！", "金币不足！", "金幣不足！"],
    "not_enough_coins_message": [
        "Watch a video for free coins, or visit the shop.",
        "Regardez une vidéo pour des pièces gratuites, ou passez à la boutique.",
        "Sieh dir ein Video für Gratis-Münzen an oder besuche den Shop.",
        "동영상을 보고 무료 코인을 받거나 상점에 가 보세요.",
        "動画を見て無料コインをもらうか、ショップへどうぞ。",
        "观看视频领取免费金币，或前往商店。",
        "觀看影片領取免費金幣，或前往商店。"],
    "get_coins": ["Get {{0}}", "Obtenir {{0}}", "{{0}} holen", "{{0}} 받기", "{{0}} もらう", "领取 {{0}}", "領取 {{0}}"],
    "not_enough_coins_shop": ["Shop", "Boutique", "Shop", "상점", "ショップ", "商店", "商店"],
}


def write(name, body, size=96, meta=None):
    uiart.write_svg(SPRITES, name, body, size, meta)


def pictures():
    write("panel", '  <rect x="4" y="4" width="88" height="88" rx="34" fill="%s" stroke="%s" stroke-width="6"/>\n'
          % (WHITE, INK), meta={"border": [42, 42, 42, 42], "rasterScale": 2})
    write("card", '  <rect x="4" y="4" width="88" height="88" rx="30" fill="#dff1fc" stroke="%s" stroke-width="6"/>\n'
          % INK, meta={"border": [40, 40, 40, 40], "rasterScale": 2})
    write("icon-video",
          '  <rect x="10" y="22" width="58" height="52" rx="10" fill="%s" %s/>\n'
          '  <path d="M68 42 L86 30 L86 66 L68 54 Z" fill="%s" %s/>\n'
          '  <path d="M32 36 L50 48 L32 60 Z" fill="%s"/>\n' % (WHITE, LINE, WHITE, LINE, INK))
    write("icon-back",
          '  <path d="M58 18 L28 48 L58 78" fill="none" stroke="%s" stroke-width="12" stroke-linejoin="round" '
          'stroke-linecap="round"/>\n' % WHITE)
    write("icon-close",
          '  <path d="M26 26 L70 70 M70 26 L26 70" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>\n'
          % WHITE)
    # A heap of coins for the free-coins card.
    coin = ('  <ellipse cx="%d" cy="%d" rx="34" ry="14" fill="%s" %s/>\n')
    heap = "".join(coin % (x, y, YELLOW, LINE) for x, y in
                   ((62, 150), (130, 150), (96, 132), (62, 114), (130, 114), (96, 96), (96, 60)))
    heap += '  <circle cx="150" cy="52" r="26" fill="%s" %s/>\n' % (YELLOW, LINE)
    heap += '  <path d="M150 38 L150 66 M140 44 Q150 36 160 44" fill="none" stroke="%s" stroke-width="5" ' \
            'stroke-linecap="round"/>\n' % ORANGE
    write("coin-heap", heap, size=192)


def label(text_id, size, color=WHITE, bold=True, text="", wrap=True):
    c = [{"type": "Text", "text": text or text_id, "fontSize": size, "alignment": "MiddleCenter", "color": color,
          "bold": bold, "raycastTarget": False, "bestFit": True, "minSize": 20, "maxSize": size, "wrap": wrap}]
    if text_id:
        c.append({"type": "LocalizedText", "ID": text_id})
    return c


def image(sprite, **r):
    return [rect(**r), {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": False}]


def button(name, obj_id, sprite, size, position, children, **r):
    return {"name": name, "id": obj_id,
            "components": [rect(anchoredPosition=position, sizeDelta=size, **r),
                           {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, {"type": "ButtonEx"}],
            "children": children}


def icon_button(name, obj_id, sprite, icon, icon_id, caption_id, position, size, caption_obj=None, caption_size=60):
    caption = {"name": "Caption", "components": [rect(anchoredPosition=[55, 4], sizeDelta=[size[0] - 220, size[1] - 40])]
               + label(caption_id, caption_size, wrap=False)}
    if caption_obj:
        caption["id"] = caption_obj
        caption["components"] = caption["components"][:1] + label("", caption_size, wrap=False)
    return button(name, obj_id, sprite, size, position, [
        {"name": "Icon", "components": image(icon, anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[100, 4],
                                             sizeDelta=[icon_id, icon_id])},
        caption])


def back_button(obj_id, icon):
    return button("Back", obj_id, "Sprites/Shell/button-grey", [150, 150], [40, -40], [
        {"name": "Icon", "components": image(icon, anchoredPosition=[-4, 4], sizeDelta=[90, 90])}],
        anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1])


def save_scene(name, objects):
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")


def view(kind, refs, extra=None):
    v = {"type": kind}
    for k, ref in refs.items():
        v[k] = [{"ref": r} for r in ref] if isinstance(ref, list) else {"ref": ref}
    v.update(extra or {})
    return v


def canvas(name, order, children, extra=None):
    c = [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchMode": "Expand", "sortingOrder": order}, rect()]
    return {"name": name, "id": "canvas", "components": c + (extra or []), "children": children}


def shop_scene():
    card = {"name": "FreeCoins", "components": [rect(anchoredPosition=[0, 120], sizeDelta=[900, 860]),
                                                {"type": "Image", "sprite": "Sprites/Shop/card", "imageType": "Sliced"}],
            "children": [
                {"name": "Caption", "components": [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                                        anchoredPosition=[0, -40], sizeDelta=[760, 100])]
                 + label("shop_free_coins", 70, INK)},
                {"name": "Heap", "components": image("Sprites/Shop/coin-heap", anchoredPosition=[0, 110],
                                                     sizeDelta=[330, 330])},
                {"name": "Reward", "id": "rewardText", "components": [rect(anchoredPosition=[0, -120], sizeDelta=[760, 110])]
                 + label("", 80, INK, text="+500 COINS")},
                icon_button("WatchVideo", "watchVideo", "Sprites/Shell/button-green", "Sprites/Shop/icon-video", 110,
                            "shop_watch_video", [0, -290], [720, 170])]}
    legal = {"name": "Legal", "id": "legal", "active": False,
             "components": [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 90],
                                 sizeDelta=[900, 110])],
             "children": [
                 button("Terms", "terms", "Sprites/Shell/button-grey", [430, 110], [-230, 0],
                        [{"name": "Caption", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-40, -20])] + label("shop_terms", 40, wrap=False)}]),
                 button("Privacy", "privacy", "Sprites/Shell/button-grey", [430, 110], [230, 0],
                        [{"name": "Caption", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-40, -20])] + label("shop_privacy", 40, wrap=False)}])]}
    title = {"name": "Title", "components": [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                                  anchoredPosition=[0, -200], sizeDelta=[800, 140])]
             + label("shop_title", 110, INK)}
    coins = {"template": "Currency/PanelCoins", "name": "Coins", "id": "coins"}
    coins_holder = {"name": "CoinsHolder", "components": [rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1],
                                                               anchoredPosition=[-50, -65], sizeDelta=[300, 100])],
                    "children": [coins]}
    root = canvas("Shop Canvas", 200, [
        # The shop covers the screen below and takes every touch that misses its buttons.
        {"name": "Backdrop", "components": [rect(stretch=True), {"type": "Image", "color": "#eef3f7"}]},
        title, card, legal, coins_holder, back_button("back", "Sprites/Shop/icon-back")])
    uiart.keep_clear_of_banner(root)
    refs = {"buttonWatchVideo": ["watchVideo"], "watchVideoRewardText": ["rewardText"], "panelAgreementAndroid": "legal",
            "buttonTerms": "terms", "buttonPrivacy": "privacy", "buttonBack": "back", "panelCoins": "coins"}
    save_scene("Shop", [root, {"name": "Shop", "components": [view("ShopController", refs)]}])


def popup_scene():
    panel = {"name": "Panel", "components": [rect(anchoredPosition=[0, 0], sizeDelta=[900, 1080]),
                                             {"type": "Image", "sprite": "Sprites/Shop/panel", "imageType": "Sliced"}],
             "children": [
                 {"name": "Title", "id": "title", "components": [
                     rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0.5], anchoredPosition=[0, -130],
                          sizeDelta=[700, 120])] + label("not_enough_coins_title", 80, INK)},
                 {"name": "Message", "components": [rect(anchoredPosition=[0, 210], sizeDelta=[740, 130])]
                  + label("not_enough_coins_message", 46, "#4b5569", bold=False)},
                 {"name": "Coin", "components": image("Sprites/Economy/Coin", anchoredPosition=[0, 20],
                                                      sizeDelta=[200, 200])},
                 icon_button("WatchVideo", "watchVideo", "Sprites/Shell/button-green", "Sprites/Shop/icon-video", 110,
                             "", [0, -200], [700, 170], caption_obj="watchVideoText"),
                 icon_button("Shop", "shop", "Sprites/Shell/button-orange", "Sprites/Shell/icon-shop", 110,
                             "not_enough_coins_shop", [0, -400], [700, 170]),
                 button("Close", "close", "Sprites/Shell/button-grey", [130, 130], [20, 20], [
                     {"name": "Icon", "components": image("Sprites/Shop/icon-close", anchoredPosition=[0, 4],
                                                          sizeDelta=[80, 80])}],
                     anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1])]}
    group = {"name": "Group", "id": "group",
             "components": [rect(stretch=True), {"type": "CanvasGroup"}],
             "children": [
                 # Dims the screen below and takes every touch that misses the popup.
                 {"name": "Dim", "components": [rect(stretch=True), {"type": "Image", "color": "#1b1f2acc"}]},
                 panel]}
    root = canvas("NotEnoughCoins Canvas", 150, [group])
    refs = {"canvasGroup": "group", "titleText": "title", "buttonWatchVideo": "watchVideo",
            "buttonWatchVideoText": "watchVideoText", "buttonShop": "shop", "buttonBack": "close"}
    save_scene("NotEnoughCoins", [root, {"name": "NotEnoughCoins",
                                         "components": [view("NotEnoughCoinsController", refs)]}])


def texts():
    uiart.write_texts(TEXTS_DIR, LANGS, TEXTS)


pictures()
shop_scene()
popup_scene()
texts()
