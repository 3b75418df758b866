#!/usr/bin/env python3
"""Draws the pictures of the main level screen: the in-level controls (ink bar, hint button faces,
Home, Retry and Shop, the hand, the countdown), the result panel (stars, ribbon, confetti, prize
buttons), the boss offer, the two-star offer and the fill bonus bottle. Flat shapes with the dark
outline and palette of the level items (tools/itemart/make_items.py).

The bottle is also a world piece: its template (resources/Items/Result/FillBottle.json) gets edge
colliders from the same outline the picture is drawn from, so the poured drops stay inside what is
drawn.

Run from the repository root: python3 tools/art/make_result.py
"""
import json
import math
import os

from uiart import write_picture, INK, ROOT

SPRITES = os.path.join(ROOT, "resources", "Sprites", "Result")
ITEMS = os.path.join(ROOT, "resources", "Items", "Result")
STROKE = 6

ORANGE = ("#f0a860", "#f8cf98")
SLATE = ("#4b5569", "#6f7b92")
RED = ("#e8553f", "#ffb347")
ICE = ("#a9def5", "#ffffff")
GREEN = ("#7fc77a", "#b8e6b0")
GOLD = ("#ffc83d", "#ffe9a3")
BLUE = ("#4aa3ff", "#a9def5")
PURPLE = ("#a98be0", "#d5c4f5")
WHITE = ("#ffffff", "#eef3f7")


def write(name, w, h, body, meta=None):
    write_picture(SPRITES, name, w, h, body, meta)


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def star_points(cx, cy, outer, inner, n=5, start=-90.0):
    out = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(start + 180.0 * k / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_button(name, colour, w=120, h=120, radius=40):
    """A sliced button: a darker lip under a lighter face, outlined."""
    fill, light = colour
    body = [
        f'<rect x="3" y="9" width="{w - 6}" height="{h - 12}" rx="{radius}" fill="{INK}"/>',
        f'<rect x="3" y="3" width="{w - 6}" height="{h - 14}" rx="{radius}" fill="{fill}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<rect x="{radius * 0.6:.0f}" y="12" width="{w - radius * 1.2:.0f}" height="10" rx="5" fill="{light}" opacity="0.8"/>',
    ]
    b = radius + 4
    write(name, w, h, body, {"border": [b, b, b, b], "rasterScale": 2})


def round_button(name, colour, d=160):
    fill, light = colour
    r = d / 2
    body = [
        f'<circle cx="{r}" cy="{r + 5}" r="{r - 4}" fill="{INK}"/>',
        f'<circle cx="{r}" cy="{r}" r="{r - 6}" fill="{fill}" stroke="{INK}" stroke-width="{STROKE}"/>',
        f'<path d="M {r * 0.45:.0f} {r * 0.55:.0f} A {r * 0.7:.0f} {r * 0.7:.0f} 0 0 1 {r * 1.2:.0f} {r * 0.28:.0f}" '
        f'fill="none" stroke="{light}" stroke-width="9" stroke-linecap="round"/>',
    ]
    write(name, d, d, body)


def panel():
    body = [
        '<rect x="4" y="10" width="152" height="146" rx="44" fill="#c9d6e2"/>',
        f'<rect x="4" y="4" width="152" height="146" rx="44" fill="#ffffff" stroke="{INK}" stroke-width="{STROKE}"/>',
    ]
    write("panel", 160, 160, body, {"border": [56, 56, 56, 56], "rasterScale": 2})
    body = [f'<rect x="3" y="3" width="114" height="74" rx="36" fill="#ffffff" fill-opacity="0.85" stroke="{INK}" stroke-width="{STROKE}"/>']
    write("pill", 120, 80, body, {"border": [40, 38, 40, 38], "rasterScale": 2})


def ink_bar():
    body = [f'<rect x="3" y="3" width="114" height="50" rx="25" fill="#dfe7ef" stroke="{INK}" stroke-width="{STROKE}"/>']
    write("ink_back", 120, 56, body, {"border": [30, 28, 30, 28], "rasterScale": 2})
    body = [
        f'<rect x="0" y="0" width="100" height="36" rx="18" fill="{BLUE[0]}"/>',
        f'<rect x="14" y="6" width="72" height="8" rx="4" fill="{BLUE[1]}"/>',
    ]
    write("ink_fill", 100, 36, body, {"border": [20, 18, 20, 18], "rasterScale": 2})


def stars():
    for name, size, fill, light in (("star", 120, GOLD[0], GOLD[1]), ("star_empty", 120, "#d3dbe4", "#eef3f7")):
        c = size / 2
        body = [
            f'<polygon points="{pts(star_points(c, c + 4, c - 6, c * 0.45))}" fill="{fill}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
            f'<polygon points="{pts(star_points(c - 6, c - 4, c * 0.42, c * 0.2))}" fill="{light}" opacity="0.7"/>',
        ]
        write(name, size, size, body)
    # the burst behind a revealed star
    rays = []
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        rays.append(f'<polygon points="{pts([(100, 100), (100 + 96 * math.cos(a0), 100 + 96 * math.sin(a0)), (100 + 96 * math.cos(a1), 100 + 96 * math.sin(a1))])}" fill="#fff3c4"/>')
    write("star_burst", 200, 200, rays)


def ribbon():
    body = [
        f'<polygon points="6,40 70,40 70,110 40,110 54,76 6,76" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        f'<polygon points="594,40 530,40 530,110 560,110 546,76 594,76" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        f'<path d="M 50 20 Q 300 -4 550 20 L 550 100 Q 300 76 50 100 Z" fill="#ff7a5c" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        '<path d="M 80 32 Q 300 12 520 32" fill="none" stroke="#ffb8a3" stroke-width="8" stroke-linecap="round"/>',
    ]
    write("ribbon", 600, 120, body)


def confetti():
    colours = ["#ffc83d", "#e8553f", "#4aa3ff", "#7fc77a", "#a98be0", "#f0a860"]
    body = []
    for k in range(26):
        a = k * 2.399963
        r = 30 + (k * 37) % 110
        x = 150 + r * math.cos(a)
        y = 150 + r * math.sin(a)
        c = colours[k % len(colours)]
        if k % 3 == 0:
            body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="8" fill="{c}" stroke="{INK}" stroke-width="3"/>')
        else:
            rot = (k * 47) % 180
            body.append(f'<rect x="{x - 5:.0f}" y="{y - 11:.0f}" width="10" height="22" rx="3" fill="{c}" stroke="{INK}" stroke-width="3" transform="rotate({rot} {x:.0f} {y:.0f})"/>')
    write("confetti", 300, 300, body)


def icons():
    w = f'stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round"'
    write("icon_home", 100, 100, [
        f'<polygon points="50,10 92,48 80,48 80,90 20,90 20,48 8,48" fill="#ffffff" {w}/>',
        f'<rect x="40" y="60" width="20" height="30" rx="3" fill="{ORANGE[0]}" {w}/>'])
    write("icon_retry", 100, 100, [
        f'<path d="M 78 50 A 28 28 0 1 1 64 25" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>',
        '<path d="M 78 50 A 28 28 0 1 1 64 25" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>',
        f'<polygon points="52,6 84,22 56,42" fill="#ffffff" {w}/>'])
    write("icon_shop", 100, 100, [
        f'<path d="M 8 18 L 22 18 L 32 64 L 82 64 L 90 30 L 26 30" fill="none" stroke="{INK}" stroke-width="16" stroke-linejoin="round" stroke-linecap="round"/>',
        '<path d="M 8 18 L 22 18 L 32 64 L 82 64 L 90 30 L 26 30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>',
        f'<circle cx="38" cy="82" r="9" fill="#ffffff" {w}/>', f'<circle cx="76" cy="82" r="9" fill="#ffffff" {w}/>'])
    write("icon_bulb", 100, 100, [
        f'<path d="M 50 8 C 24 8 14 30 20 46 C 25 58 34 62 36 72 L 64 72 C 66 62 75 58 80 46 C 86 30 76 8 50 8 Z" fill="{GOLD[0]}" {w}/>',
        f'<rect x="36" y="72" width="28" height="18" rx="6" fill="{SLATE[1]}" {w}/>',
        f'<path d="M 34 32 Q 38 20 50 18" fill="none" stroke="{GOLD[1]}" stroke-width="7" stroke-linecap="round"/>'])
    write("icon_video", 100, 100, [
        f'<rect x="6" y="26" width="62" height="50" rx="10" fill="#ffffff" {w}/>',
        f'<polygon points="68,44 94,28 94,74 68,58" fill="#ffffff" {w}/>',
        f'<polygon points="28,38 28,64 48,51" fill="{RED[0]}"/>'])
    write("icon_skip", 100, 100, [
        f'<polygon points="10,20 50,50 10,80" fill="#ffffff" {w}/>', f'<polygon points="46,20 86,50 46,80" fill="#ffffff" {w}/>'])
    write("icon_wheel", 120, 120, [
        f'<circle cx="60" cy="60" r="52" fill="#ffffff" {w}/>',
        *[f'<path d="M 60 60 L {60 + 50 * math.cos(math.radians(a)):.1f} {60 + 50 * math.sin(math.radians(a)):.1f} '
          f'A 50 50 0 0 1 {60 + 50 * math.cos(math.radians(a + 60)):.1f} {60 + 50 * math.sin(math.radians(a + 60)):.1f} Z" fill="{c}"/>'
          for a, c in ((0, RED[0]), (60, GOLD[0]), (120, GREEN[0]), (180, BLUE[0]), (240, PURPLE[0]), (300, ORANGE[0]))],
        f'<circle cx="60" cy="60" r="52" fill="none" {w}/>',
        f'<circle cx="60" cy="60" r="12" fill="#ffffff" {w}/>',
        f'<polygon points="60,2 72,20 48,20" fill="{INK}"/>'])
    write("icon_balls", 120, 120, [
        f'<path d="M 16 58 A 44 44 0 0 1 104 58 Z" fill="{ICE[0]}" fill-opacity="0.8" {w}/>',
        f'<circle cx="44" cy="46" r="12" fill="{RED[0]}" {w}/>', f'<circle cx="72" cy="42" r="12" fill="{GOLD[0]}" {w}/>',
        f'<rect x="14" y="58" width="92" height="52" rx="10" fill="{PURPLE[0]}" {w}/>',
        f'<rect x="48" y="76" width="24" height="20" rx="4" fill="{INK}"/>'])
    write("icon_heart", 100, 100, [
        f'<path d="M 50 88 C 10 60 4 38 14 24 C 24 10 44 14 50 30 C 56 14 76 10 86 24 C 96 38 90 60 50 88 Z" fill="{RED[0]}" {w}/>'])
    write("icon_hand", 140, 160, [
        f'<path d="M 56 10 C 48 10 44 16 44 24 L 44 78 L 34 68 C 26 60 12 64 14 76 C 16 84 34 108 46 124 C 56 138 70 150 92 150 '
        f'C 116 150 130 132 130 108 L 130 74 C 130 64 116 60 110 68 C 110 58 96 54 90 62 C 90 52 76 48 70 58 L 70 24 C 70 16 64 10 56 10 Z" '
        f'fill="#ffe0c2" {w}/>',
        f'<path d="M 52 20 L 52 50" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'])
    write("icon_clock", 120, 120, [
        f'<circle cx="60" cy="64" r="50" fill="#ffffff" {w}/>',
        f'<rect x="50" y="4" width="20" height="12" rx="4" fill="{SLATE[0]}" {w}/>',
        f'<circle cx="60" cy="64" r="40" fill="none" stroke="{RED[0]}" stroke-width="6" stroke-dasharray="6 10"/>'])
    write("coin", 100, 100, [
        f'<circle cx="50" cy="54" r="42" fill="#d99a1c" {w}/>', f'<circle cx="50" cy="48" r="42" fill="{GOLD[0]}" {w}/>',
        f'<circle cx="50" cy="48" r="26" fill="none" stroke="#e09a12" stroke-width="6"/>',
        f'<path d="M 36 34 Q 44 26 54 28" fill="none" stroke="{GOLD[1]}" stroke-width="6" stroke-linecap="round"/>'])
    write("badge", 80, 80, [f'<circle cx="40" cy="40" r="34" fill="{RED[0]}" stroke="{INK}" stroke-width="{STROKE}"/>'])
    write("tag_free", 160, 70, [
        f'<polygon points="4,35 30,4 156,4 156,66 30,66" fill="{GREEN[0]}" {w}/>', f'<circle cx="30" cy="35" r="7" fill="#ffffff" {w}/>'])


def boss():
    w = f'stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"'
    write("boss_glass", 240, 260, [
        f'<polygon points="40,60 200,60 182,250 58,250" fill="{ICE[0]}" fill-opacity="0.85" {w}/>',
        f'<polygon points="54,6 84,40 120,8 156,40 186,6 196,60 44,60" fill="{GOLD[0]}" {w}/>',
        f'<circle cx="120" cy="30" r="9" fill="{RED[0]}" {w}/>',
        f'<path d="M 78 120 L 108 134 M 162 120 L 132 134" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>',
        f'<circle cx="98" cy="148" r="9" fill="{INK}"/>', f'<circle cx="142" cy="148" r="9" fill="{INK}"/>',
        f'<path d="M 96 200 Q 120 180 144 200" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'])


# ---- the fill bonus bottle: outline in world units, picture and colliders from the same points ----

PPU = 100
BOTTLE_INNER = [(-0.78, 0.0), (0.78, 0.0), (0.78, 2.35), (0.26, 2.85), (0.26, 3.3), (0.46, 3.6)]  # right half, bottom up
WALL = 0.12


def bottle():
    right = BOTTLE_INNER
    inner = [(-x, y) for x, y in reversed(right[1:])] + right  # from the left lip down, across and up
    outer_r = [(x + WALL, y - WALL if i == 0 else y) for i, (x, y) in enumerate(right)]
    outer_r[0] = (right[0][0] + WALL, -WALL)
    outer_r[1] = (right[1][0] + WALL, -WALL)
    outer = [(-x, y) for x, y in reversed(outer_r[1:])] + outer_r
    top = 3.6
    half_w = max(x for x, _ in BOTTLE_INNER) + WALL
    w_px = (2 * half_w + 0.2) * PPU
    h_px = (top + WALL + 0.2) * PPU
    ox, oy = w_px / 2, (top + 0.1) * PPU

    def px(p):
        return (ox + p[0] * PPU, oy - p[1] * PPU)

    glass = [px(p) for p in outer] + [px(p) for p in reversed(inner)]
    body = [
        f'<polygon points="{pts([px(p) for p in inner])}" fill="#ffffff" fill-opacity="0.35"/>',
        f'<polygon points="{pts(glass)}" fill="#dff2fb" fill-opacity="0.9" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>',
        f'<path d="M {ox - 0.6 * PPU:.0f} {oy - 0.3 * PPU:.0f} L {ox - 0.6 * PPU:.0f} {oy - 2.0 * PPU:.0f}" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.8"/>',
    ]
    # the pivot sits at the inner floor's centre
    pivot = [ox / w_px, 1 - oy / h_px]
    write("bottle", round(w_px), round(h_px), body, {"pixelsPerUnit": PPU, "pivot": [round(pivot[0], 4), round(pivot[1], 4)], "rasterScale": 2})
    # colliders: the inner wall as one chain and the outer wall as another, so drops rest on the floor
    os.makedirs(ITEMS, exist_ok=True)
    template = {
        "name": "FillBottle",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Static"},
            {"type": "EdgeCollider2D", "points": [[round(x, 3), round(y, 3)] for x, y in inner], "friction": 0.1},
            {"type": "EdgeCollider2D", "points": [[round(x, 3), round(y, 3)] for x, y in outer], "friction": 0.1},
            {"type": "SpriteRenderer", "sprite": "Sprites/Result/bottle", "sortingLayerName": "Foreground", "sortingOrder": 5},
        ],
    }
    with open(os.path.join(ITEMS, "FillBottle.json"), "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


def main():
    panel()
    ink_bar()
    stars()
    ribbon()
    confetti()
    icons()
    boss()
    bottle()
    rounded_button("button_green", GREEN)
    rounded_button("button_orange", ORANGE)
    rounded_button("button_blue", BLUE)
    rounded_button("button_purple", PURPLE)
    rounded_button("button_grey", ("#c9d6e2", "#eef3f7"))
    round_button("round_white", WHITE)
    round_button("round_gold", GOLD)
    round_button("round_green", GREEN)


if __name__ == "__main__":
    main()
