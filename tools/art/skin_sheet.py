"""A contact sheet of every skin, dressed as the game dresses it: each glass skin is its picture tinted
by the skin colour and wearing its three faces; then the pencils, the water colours and the inks."""
import re

import skin_faces
import skin_glasses
import skin_pencils

# The glass skins: (id, picture, tint, face set), in catalogue order.
GLASSES = [
    ("glass-01", "glass-01", "#95a5a6", "emotions_2"), ("glass-02", "glass-01", "#b56d29", "emotions_dog"),
    ("glass-03", "glass-01", "#ff8f8f", "emotions_pig"), ("glass-04", "glass-01", "#f2f2f2", "emotions_panda"),
    ("glass-05", "glass-01", "#656665", "emotions_cat_1"), ("glass-06", "glass-01", "#ffff00", "emotions_cat_2"),
    ("glass-07", "glass_color-08", "#ffffff", "emotions_unicorn"), ("glass-08", "glass-01", "#8c9e9c", "emotions_person_1"),
    ("glass-09", "glass-01", "#94a5a5", "emotions_person_2"), ("glass-010", "glass-01", "#ffffff", "emotions_person_3"),
    ("glass-11", "glass-01", "#ffffff", "emotions_squirrel"), ("glass-bird01", "glass-01", "#ffff00", "emotions_bird_1"),
    ("glass-giraffe01", "glass_color-06", "#ffffff", "emotions_giraffe"),
    ("glass-person06", "glass_color-07", "#ffffff", "emotions_person_6"),
    ("glass-bear01", "glass-01", "#e69340", "emotions_bear_1"), ("glass-cupid", "glass_color-16", "#ffffff", "emotions_cupid"),
    ("glass-chicken", "glass_color-19", "#ffffff", "emotions_chicken_easter"),
    ("glass-mooncake-boy", "glass_color-36", "#ffffff", "emotions_mid_autumn_boy"),
    ("glass-mooncake-girl", "glass_color-35", "#ffffff", "emotions_mid_autumn_girl"),
    ("glass-mooncake-goddess", "glass_color-37", "#ffffff", "emotions_mid_autumn_goddess"),
] + [("glass-%d" % n, "glass_%d" % n, "#ffffff", w) for n, w in zip(range(32, 46), [
    "stitch", "polka", "slimy", "dot", "devil", "violet", "cowboy", "dog", "stripes", "flirty", "crybaby", "upside", "doc",
    "straight"])]

WATERS = ["#52aeeb", "#94d242", "#ffff00", "#fdb13c", "#fd553c", "#b2b3b2", "#343334", "#c64cc3", "#ff599f", "#b56e29",
          "#4f50ff", "#00d4c6", "#009e55", "#9f7aff", "#ec4f63", "#fc5376", "#fcee21", "#59cbff", "#ffc44d", "#ff90df",
          "#8e827e", "#574aff", "#fbb03b", "#ff80d8", "#e02b2b", "#f7aeff", "#ff9a4d", "#c15f1e", "#fff000", "#ff6e6e",
          "#75d6ff", "#ffd400", "#095ace", "#69b8ff"]
INKS = [("#000000", ""), ("#095ace", ""), ("#de2122", ""), ("#9a00ff", ""), ("#324ac8", "shine"), ("#ff698c", "shine"),
        ("#b900ff", "shine"), ("#000000", "rainbow")]


def inner(svg):
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", svg.strip())


def tinted(svg, tint):
    tr, tg, tb = (int(tint[i:i + 2], 16) for i in (1, 3, 5))

    def mul(m):
        c = m.group(0)
        r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
        return "#%02x%02x%02x" % (r * tr // 255, g * tg // 255, b * tb // 255)
    return re.sub(r"#[0-9a-fA-F]{6}", mul, svg)


def sheet():
    faces = skin_faces.all_faces()
    glasses = skin_glasses.all_pictures()
    pencils = skin_pencils.all_pictures()
    cell_w, cell_h, cols = 330, 250, 6
    rows_glass = (len(GLASSES) + cols - 1) // cols
    pencil_top = rows_glass * cell_h + 20
    pencil_rows = (len(pencils) + 9) // 10
    swatch_top = pencil_top + pencil_rows * 130 + 30
    width, height = cols * cell_w, swatch_top + 260
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (width, height, width, height),
           '<rect x="0" y="0" width="%d" height="%d" fill="#eef3f7"/>' % (width, height)]
    for i, (gid, picture, tint, face_set) in enumerate(GLASSES):
        x, y = (i % cols) * cell_w + 10, (i // cols) * cell_h + 20
        out.append('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="#ffffff" stroke="#c9d3de" stroke-width="2"/>'
                   % (x, y, cell_w - 20, cell_h - 30))
        out.append('<g transform="translate(%d %d)">%s</g>' % (x + 10, y + 10, tinted(inner(glasses[picture]), tint)))
        sad, jolvy, excited = skin_faces.face_names(face_set)
        out.append('<g transform="translate(%d %d)">%s</g>' % (x + 45, y + 90, inner(faces[sad])))
        for k, name in enumerate((jolvy, excited)):
            out.append('<g transform="translate(%d %d)">%s</g>' % (x + 190, y + 20 + 80 * k, inner(faces[name])))
    for i, name in enumerate(sorted(pencils)):
        x, y = (i % 10) * 195 + 20, pencil_top + (i // 10) * 130
        out.append('<g transform="translate(%d %d)">%s</g>' % (x, y, inner(pencils[name])))
    for i, colour in enumerate(WATERS):
        x, y = (i % 17) * 114 + 20, swatch_top + (i // 17) * 80
        out.append('<circle cx="%d" cy="%d" r="30" fill="%s" stroke="#2b303d" stroke-width="5"/>' % (x + 30, y + 30, colour))
    for i, (colour, kind) in enumerate(INKS):
        x, y = i * 230 + 20, swatch_top + 180
        if kind == "rainbow":
            for k, c in enumerate(["#ff4d4d", "#ff9a3c", "#ffe14d", "#6fd66f", "#4db8ff", "#7a6bff"]):
                out.append('<rect x="%d" y="%d" width="30" height="40" fill="%s"/>' % (x + 30 * k, y, c))
        else:
            out.append('<rect x="%d" y="%d" width="180" height="40" rx="20" fill="%s"/>' % (x, y, colour))
        if kind == "shine":
            out.append('<path d="M%d %d l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 z" fill="#ffffff"/>' % (x + 140, y))
    out.append("</svg>")
    return "\n".join(out)
