"""Glass pictures: one tumbler outline (the shape the glass item collides with) dressed in a pattern of
its own per picture. Patterns stay inside the outline by computing their pieces against its edges, so
no clipping is needed. Tints multiply the picture: plain glasses are drawn light."""
import math

INK = "#2b303d"
W, H = 160, 200
TOP, BOTTOM = 6, 196          # y of rim and base
TOP_X, BOTTOM_X = 8, 22       # left edge at the rim and at the base (mirrored on the right)


def left_at(y):
    return TOP_X + (BOTTOM_X - TOP_X) * (y - TOP) / (BOTTOM - TOP)


def right_at(y):
    return W - left_at(y)


def outline_path():
    return "M8 6 L22 190 Q23 196 30 196 L130 196 Q137 196 138 190 L152 6"


def band(y0, y1, inset=5):
    """The inside of the glass between two heights, as a polygon."""
    y0, y1 = max(y0, TOP + inset), min(y1, BOTTOM - inset)
    pts = [(left_at(y0) + inset, y0), (right_at(y0) - inset, y0), (right_at(y1) - inset, y1), (left_at(y1) + inset, y1)]
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def vstripe(x0, x1, y0=TOP + 6, y1=BOTTOM - 6):
    """A vertical stripe cut to the inside of the glass."""
    pts_top = [(max(x0, left_at(y0) + 5), y0), (min(x1, right_at(y0) - 5), y0)]
    pts_bot = [(min(x1, right_at(y1) - 5), y1), (max(x0, left_at(y1) + 5), y1)]
    pts = pts_top + pts_bot
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def inside(x, y, margin):
    return left_at(y) + margin <= x <= right_at(y) - margin and TOP + margin <= y <= BOTTOM - margin


def glass(body, body_opacity, decor, rim=None):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H)]
    parts.append('  <path d="%s Z" fill="%s" fill-opacity="%.2f"/>' % (outline_path(), body, body_opacity))
    parts.extend("  " + d for d in decor)
    if rim:
        parts.append('  <path d="%s" fill="%s"/>' % (band(TOP, TOP + 16, 4), rim))
    parts.append('  <path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>'
                 % (outline_path(), INK))
    parts.append('  <path d="M26 30 L34 150" stroke="#ffffff" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>')
    parts.append('  <path d="M36 172 L38 182" stroke="#ffffff" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>')
    parts.append("</svg>")
    return "\n".join(parts)


def dots(color, r, step_x, step_y, offset_rows=True, y_from=24, opacity=0.9, stroke=True):
    out, row = [], 0
    y = y_from
    while y < BOTTOM - 10:
        x = 30 + (step_x / 2 if offset_rows and row % 2 else 0)
        while x < W - 20:
            if inside(x, y, r + 6):
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="%.2f"%s/>'
                           % (x, y, r, color, opacity, ' stroke="%s" stroke-width="3"' % INK if stroke else ""))
            x += step_x
        y += step_y
        row += 1
    return out


def heart(cx, cy, s, color):
    return ('<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" '
            'stroke-width="3" stroke-linejoin="round"/>' % (
                cx, cy + s, cx - 1.6 * s, cy, cx - s, cy - 1.2 * s, cx, cy - 0.45 * s,
                cx + s, cy - 1.2 * s, cx + 1.6 * s, cy, cx, cy + s, color, INK))


def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def flower(cx, cy, r, petal, centre):
    out = []
    for k in range(5):
        a = math.radians(72 * k - 90)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2.5"/>'
                   % (cx + r * math.cos(a), cy + r * math.sin(a), r * 0.75, petal, INK))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2.5"/>' % (cx, cy, r * 0.6, centre, INK))
    return out


def pictures():
    p = {}
    p["glass-01"] = glass("#e8f4ff", 0.30, [])
    # giraffe: sandy with brown patches
    patches = []
    for (x, y, rx, ry) in [(50, 40, 14, 10), (100, 55, 16, 11), (62, 92, 13, 12), (112, 110, 12, 14), (52, 140, 15, 10),
                           (96, 162, 16, 10), (82, 20, 10, 6)]:
        patches.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#b0651f" fill-opacity="0.9" transform="rotate(%d %d %d)"/>'
                       % (x, y, rx, ry, (x * 7) % 40 - 20, x, y))
    p["glass_color-06"] = glass("#f6c65b", 0.62, patches)
    # person 6: a shirt with collar and buttons
    shirt = ['<path d="%s" fill="#4f7fd6" fill-opacity="0.75"/>' % band(60, 196),
             '<path d="M52 60 L80 84 L108 60 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
             '<path d="M80 84 L72 150 L80 162 L88 150 Z" fill="#e8553f" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK]
    p["glass_color-07"] = glass("#dfeaff", 0.45, shirt)
    # unicorn: pastel rainbow bands and a small horn badge
    colours = ["#ffb3d1", "#ffd8a8", "#fff3a8", "#c5f0b5", "#b5dcff", "#dcc5ff"]
    bands = ['<path d="%s" fill="%s" fill-opacity="0.8"/>' % (band(70 + 21 * i, 91 + 21 * i), c) for i, c in enumerate(colours)]
    bands.append('<path d="M72 56 L80 22 L88 56 Z" fill="#fff1a8" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK)
    p["glass_color-08"] = glass("#fff6fb", 0.55, bands)
    # cupid: pink with hearts
    p["glass_color-16"] = glass("#ffc2d4", 0.6, [heart(50, 48, 11, "#ff5a7e"), heart(108, 80, 13, "#ff8fa8"),
                                                   heart(64, 118, 12, "#ff5a7e"), heart(104, 154, 10, "#ff8fa8"),
                                                   heart(56, 176, 8, "#ff5a7e")])
    # chicken: yellow with a zigzag eggshell band
    zig = "M%.1f 120 " % (left_at(120) + 5)
    x, up = left_at(120) + 5, True
    while x < right_at(120) - 18:
        x += 13
        zig += "L%.1f %d " % (x, 106 if up else 120)
        up = not up
    zig += "L%.1f 120 L%.1f 190 L%.1f 190 Z" % (right_at(120) - 5, right_at(190) - 5, left_at(190) + 5)
    p["glass_color-19"] = glass("#ffe45c", 0.6, ['<path d="%s" fill="#fff8e6" fill-opacity="0.95" stroke="%s" stroke-width="3" '
                                                  'stroke-linejoin="round"/>' % (zig, INK)] + dots("#9fd37a", 6, 34, 30, y_from=140))
    # mooncake girl: red with golden lanterns
    lanterns = []
    for (cx, cy) in [(52, 60), (108, 60), (80, 120)]:
        lanterns.append('<ellipse cx="%d" cy="%d" rx="17" ry="21" fill="#ffcf4d" stroke="%s" stroke-width="3"/>' % (cx, cy, INK))
        lanterns.append('<path d="M%d %d L%d %d" stroke="%s" stroke-width="3"/>' % (cx, cy - 21, cx, cy + 21, INK))
        lanterns.append('<path d="M%d %d L%d %d" stroke="#e8553f" stroke-width="4"/>' % (cx, cy + 21, cx, cy + 32))
    p["glass_color-35"] = glass("#e8423f", 0.62, lanterns, rim="#ffcf4d")
    # mooncake boy: blue with cloud swirls
    clouds = []
    for (cx, cy) in [(54, 52), (104, 96), (60, 146)]:
        clouds.append('<path d="M%d %d q8 -14 20 -6 q10 -10 20 2 q10 2 6 12 z" fill="#ffffff" fill-opacity="0.9" stroke="%s" '
                      'stroke-width="3" stroke-linejoin="round"/>' % (cx - 20, cy + 6, INK))
        clouds.append('<path d="M%d %d q6 -6 12 0" fill="none" stroke="%s" stroke-width="2.5"/>' % (cx - 4, cy + 2, INK))
    p["glass_color-36"] = glass("#4b8fe0", 0.62, clouds, rim="#ffcf4d")
    # moon goddess: lavender night with a moon and stars
    night = ['<path d="M96 40 A28 28 0 1 0 116 88 A22 22 0 1 1 96 40 Z" fill="#fff1a8" stroke="%s" stroke-width="3"/>' % INK]
    for (cx, cy, r) in [(52, 46, 9), (62, 110, 7), (104, 134, 10), (50, 170, 6), (98, 176, 6)]:
        night.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (star_path(cx, cy, r, r * 0.45), INK))
    p["glass_color-37"] = glass("#a98de8", 0.65, night)
    # the later numbered set
    p["glass_32"] = glass("#5aa6e8", 0.6, [  # stitch: seams
        '<path d="M40 30 L52 186" stroke="#ffffff" stroke-width="4" stroke-dasharray="9 7"/>',
        '<path d="M120 30 L108 186" stroke="#ffffff" stroke-width="4" stroke-dasharray="9 7"/>',
        '<path d="M%s" stroke="#ffffff" stroke-width="4" stroke-dasharray="9 7" fill="none"/>' % "40 100 L120 100"])
    p["glass_33"] = glass("#ffffff", 0.55, dots("#e8553f", 11, 40, 36))                      # polka
    drips = ["M14 6 L146 6 L144 30 Q138 46 132 30 Q126 62 118 30 Q110 40 100 28 Q92 70 84 28 Q74 44 66 28 Q58 58 50 28 "
             "Q42 40 36 28 Q28 50 20 28 Z"]
    p["glass_34"] = glass("#c9f0a0", 0.5, ['<path d="%s" fill="#74c442" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                                            % (drips[0], INK)])                                   # slimy
    confetti = []
    palette = ["#ff6e6e", "#ffd400", "#4db8ff", "#7fc77a", "#d36bff"]
    k = 0
    for y in range(28, 190, 17):
        for x in range(30, 140, 19):
            xx = x + (k * 7) % 9
            if inside(xx, y, 10):
                confetti.append('<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (xx, y, palette[k % 5]))
            k += 1
    p["glass_35"] = glass("#f7f7f7", 0.55, confetti)                                          # dot
    flames = ('M%.1f 192 L%.1f 150 Q40 160 46 128 Q58 150 62 140 Q66 112 80 104 Q94 112 98 140 Q102 150 114 128 Q120 160 %.1f 150 '
              'L%.1f 192 Z' % (left_at(192) + 5, left_at(150) + 5, right_at(150) - 5, right_at(192) - 5))
    p["glass_36"] = glass("#e02b2b", 0.6, ['<path d="%s" fill="#ffb347" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                                            % (flames, INK)])                                     # devil
    p["glass_37"] = glass("#c39bff", 0.55, flower(54, 60, 10, "#ffffff", "#ffd400") + flower(106, 104, 12, "#f7aeff", "#ffffff")
                          + flower(62, 156, 9, "#ffffff", "#ff80d8"))                              # violet
    cowboy = ['<path d="%s" fill="#8a5a2b" fill-opacity="0.9"/>' % band(150, 196)]
    for x in range(34, 130, 10):
        cowboy.append('<path d="M%d 150 L%d 176" stroke="#f3d9b1" stroke-width="3"/>' % (x, x - 2))
    cowboy.append('<path d="%s" fill="#ffd400" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (star_path(80, 84, 24, 11), INK))
    p["glass_38"] = glass("#c98b4f", 0.6, cowboy)                                              # cowboy
    paws = []
    for (cx, cy) in [(54, 50), (104, 86), (60, 126), (104, 166)]:
        paws.append('<ellipse cx="%d" cy="%d" rx="10" ry="8" fill="#7a4a24"/>' % (cx, cy + 6))
        for dx, dy in [(-10, -6), (-4, -12), (4, -12), (10, -6)]:
            paws.append('<circle cx="%d" cy="%d" r="3.5" fill="#7a4a24"/>' % (cx + dx, cy + dy))
    p["glass_39"] = glass("#f0c48a", 0.6, paws)                                                # dog
    stripes = ['<path d="%s" fill="#4db8ff" fill-opacity="0.85"/>' % band(20 + 30 * i, 35 + 30 * i) for i in range(6)]
    p["glass_40"] = glass("#ffffff", 0.55, stripes)                                             # stripes
    lips = []
    for (cx, cy, s) in [(54, 52, 1.0), (106, 94, 1.2), (62, 146, 0.9)]:
        lips.append('<path d="M%.1f %.1f q%.1f -%.1f %.1f 0 q%.1f -%.1f %.1f 0 q-%.1f %.1f -%.1f 0 z" fill="#e8214f" stroke="%s" '
                    'stroke-width="2.5"/>' % (cx - 14 * s, cy, 7 * s, 8 * s, 14 * s, 7 * s, 8 * s, 14 * s, 14 * s, 16 * s, 28 * s, INK))
    p["glass_41"] = glass("#ffc2dc", 0.6, lips)                                                # flirty
    tears = []
    for (cx, cy) in [(50, 44), (104, 64), (70, 104), (110, 130), (52, 158), (92, 176)]:
        tears.append('<path d="M%d %d q10 14 0 20 q-10 -6 0 -20 z" fill="#ffffff" stroke="%s" stroke-width="2.5"/>' % (cx, cy - 10, INK))
    p["glass_42"] = glass("#8fd0ff", 0.6, tears)                                               # crybaby
    split = "M%.1f 6 L%.1f 6 L%.1f 196 Z" % (left_at(6) + 4, right_at(6) - 4, right_at(196) - 4)
    p["glass_43"] = glass("#ffd400", 0.6, ['<path d="%s" fill="#095ace" fill-opacity="0.85"/>' % split])  # upside
    doc = ['<path d="M64 62 L96 62 L96 86 L120 86 L120 118 L96 118 L96 142 L64 142 L64 118 L40 118 L40 86 L64 86 Z" '
           'fill="#e02b2b" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
           '<rect x="94" y="156" width="26" height="22" rx="3" fill="#dfe6ee" stroke="%s" stroke-width="3"/>' % INK]
    p["glass_44"] = glass("#ffffff", 0.8, doc)                                                  # doc
    bars = ['<path d="%s" fill="#2b303d" fill-opacity="0.85"/>' % vstripe(x, x + 16) for x in range(24, 140, 32)]
    p["glass_45"] = glass("#ffffff", 0.75, bars)                                                # straight
    return p


def all_pictures():
    return pictures()
