#!/usr/bin/env python3
"""Draws the result's prize pieces and writes the full bottle's reward popup:

- pictures (resources/Sprites/Result/): the glow behind a prize, the water drop the popup tints with
  the won water's colour, the close cross and the price tag of the free glass and pencil buttons;
- the popup scene resources/Scenes/FillBonusReward.json (the won water, Use and close);
- the texts of these pieces in seven languages (resources/Localization/ModesResult/).

The free glass and pencil buttons and the prize panel of the result screen are laid out by
tools/art/make_result_views.py with the pictures drawn here. Flat shapes, dark outline #2b303d, the
palette of tools/itemart/make_items.py.

Run from the repository root: python3 tools/art/make_result_prizes.py
"""
import json
import math
import os

from uiart import write_picture, write_texts, INK, LANGS, ROOT

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Result")
STROKE = 6
GOLD = ("#ffc83d", "#ffe9a3")
RED = ("#e8553f", "#ffb347")

TEXTS = {
    "fill_bonus_reward_title": ["New water!", "Nouvelle eau !", "Neues Wasser!", "새로운 물!", "新しい水!", "新的水！", "新的水！"],
    "fill_bonus_reward_body": [
        "Your full bottle won this water.", "Ta bouteille pleine t'a fait gagner cette eau.",
        "Deine volle Flasche hat dieses Wasser gewonnen.", "가득 찬 병으로 이 물을 얻었어요.",
        "ボトルがいっぱいになって、この水をゲット!", "装满的瓶子为你赢得了这种水。", "裝滿的瓶子為你贏得了這種水。"],
    "fill_bonus_reward_use": ["Use it", "L'utiliser", "Benutzen", "사용하기", "使う", "使用", "使用"],
}


def write(name, w, h, body, meta=None):
    write_picture(SPRITES, name, w, h, body, meta)


def pictures():
    # soft rays behind the prize
    rays = [f'<circle cx="150" cy="150" r="96" fill="#fff3c4" opacity="0.7"/>']
    for k in range(16):
        a0, a1 = math.radians(k * 22.5 - 5), math.radians(k * 22.5 + 5)
        p = [(150, 150), (150 + 146 * math.cos(a0), 150 + 146 * math.sin(a0)), (150 + 146 * math.cos(a1), 150 + 146 * math.sin(a1))]
        rays.append(f'<polygon points="{" ".join(f"{x:.1f},{y:.1f}" for x, y in p)}" fill="#fff3c4" opacity="0.8"/>')
    write("prize_glow", 300, 300, rays)
    # a white drop: the popup tints it with the water's colour, the outline stays dark
    write("water_drop", 200, 240, [
        f'<path d="M 100 10 C 130 60 180 110 180 150 C 180 200 144 232 100 232 C 56 232 20 200 20 150 C 20 110 70 60 100 10 Z" '
        f'fill="#ffffff" stroke="{INK}" stroke-width="{STROKE + 2}" stroke-linejoin="round"/>',
        '<path d="M 58 150 C 58 126 70 108 84 92" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" opacity="0.9"/>',
        f'<circle cx="76" cy="182" r="10" fill="#ffffff" opacity="0.9"/>'])
    # close cross on a round red button
    write("icon_close", 120, 120, [
        f'<circle cx="60" cy="65" r="54" fill="{INK}"/>',
        f'<circle cx="60" cy="60" r="52" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<path d="M 40 40 L 80 80 M 80 40 L 40 80" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>',
        '<path d="M 40 40 L 80 80 M 80 40 L 40 80" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'])
    # the price tag under a prize: a white pill with a dark outline (sliced)
    write("price_tag", 120, 64, [
        f'<rect x="3" y="3" width="114" height="58" rx="29" fill="#ffffff" stroke="{INK}" stroke-width="{STROKE}"/>'],
        {"border": [32, 30, 32, 30], "rasterScale": 2})


# ---- the popup scene ----

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def node(name, r, comps=(), children=(), id=None):
    n = {"name": name, "components": [r] + list(comps)}
    if id:
        n["id"] = id
    if children:
        n["children"] = list(children)
    return n


def picture(sprite, color="#ffffff", raycast=False, kind=None):
    c = {"type": "Image", "sprite": "Sprites/Result/" + sprite, "color": color, "raycastTarget": raycast}
    if kind:
        c["imageType"] = kind
    else:
        c["preserveAspect"] = True
    return c


def label(name, text, size, pos, box, loc, color=INK):
    return node(name, rect(pos=pos, size=box), [
        {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": True,
         "raycastTarget": False, "wrap": False, "bestFit": True, "minSize": 16, "maxSize": size},
        {"type": "LocalizedText", "ID": loc}])


def fill_bonus_reward():
    window = node("Window", rect(pos=(0, 40), size=(900, 1000)), [picture("panel", kind="Sliced")], [
        label("Title", "New water!", 72, (0, 405), (760, 110), "fill_bonus_reward_title"),
        node("Glow", rect(pos=(0, 100), size=(480, 480)), [picture("prize_glow")]),
        node("Water", rect(pos=(0, 100), size=(250, 300)), [picture("water_drop")], id="water"),
        label("Body", "Your full bottle won this water.", 40, (0, -220), (800, 70), "fill_bonus_reward_body"),
        node("ButtonUse", rect(pos=(0, -370), size=(560, 170)),
             [picture("button_green", raycast=True, kind="Sliced"), {"type": "ButtonEx"}],
             [label("Text", "Use it", 64, (0, 8), (460, 110), "fill_bonus_reward_use", color="#ffffff")], id="use"),
        node("ButtonClose", rect(pos=(400, 450), size=(130, 130)),
             [picture("icon_close", raycast=True), {"type": "ButtonEx"}], id="close"),
    ], id="window")
    root = node("FillBonusReward", {"type": "RectTransform"}, [
        {"type": "Canvas", "referenceResolution": [1080, 1920], "match": 0, "sortingOrder": 30},
        {"type": "Image", "color": "#2b303dcc", "raycastTarget": True},
        {"type": "FillBonusRewardController", "window": {"ref": "window"}, "water": {"ref": "water"},
         "buttonUse": {"ref": "use"}, "buttonClose": {"ref": "close"}}],
        [window], id="root")
    return {"objects": [root]}


def main():
    pictures()
    with open(os.path.join(ROOT, "resources", "Scenes", "FillBonusReward.json"), "w") as f:
        json.dump(fill_bonus_reward(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    write_texts(os.path.join(ROOT, "resources", "Localization", "ModesResult"), LANGS, TEXTS)


if __name__ == "__main__":
    main()
