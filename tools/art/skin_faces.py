"""Face pictures of the glass skins: every face set has its own features (eyes, nose, snout, beak,
whiskers, brows, glasses, ...) and three moods: sad (waiting), excited (wet) and jolvy (full and
smiling). The mood changes the eyes and the mouth; the features stay, so a set is known in every mood."""

INK = "#2b303d"
W, H = 90, 60
LX, RX, EY = 26, 64, 22   # eye centres


def svg(parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  ' % (W, H, W, H)
            + "\n  ".join(parts) + "\n</svg>")


def eyes(kind, mood):
    out = []
    for x in (LX, RX):
        if mood == "jolvy" and kind not in ("square", "closed", "heart"):
            out.append('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                       % (x - 7, EY + 3, x, EY - 7, x + 7, EY + 3, INK))
            continue
        big = 1.35 if mood == "excited" else 1.0
        if kind == "dot":
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x, EY, 6 * big, INK))
        elif kind == "oval":
            out.append('<ellipse cx="%d" cy="%d" rx="%.1f" ry="%.1f" fill="%s"/>' % (x, EY, 5 * big, 8 * big, INK))
            out.append('<circle cx="%d" cy="%d" r="2.2" fill="#ffffff"/>' % (x + 2, EY - 3))
        elif kind == "big":
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (x, EY, 9 * big, INK))
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x + 1, EY + 1, 4.5 * big, INK))
        elif kind == "lash":
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x, EY, 5.5 * big, INK))
            s = -1 if x == LX else 1
            out.append('<path d="M%d %d l%d -6 M%d %d l%d -7" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
                       % (x + 3 * s, EY - 4, 4 * s, x, EY - 5, s, INK))
        elif kind == "ring":
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="none" stroke="%s" stroke-width="4"/>' % (x, EY, 6 * big, INK))
        elif kind == "tiny":
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x, EY, 3.2 * big, INK))
        elif kind == "square":
            s = 6 * big
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x - s, EY - s, 2 * s, 2 * s, INK))
        elif kind == "closed":
            out.append('<path d="M%d %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                       % (x - 7, EY, x, EY + (7 if mood != "jolvy" else -6), x + 7, EY, INK))
        elif kind == "heart":
            s = 6 * big
            out.append('<path d="M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" fill="#e8214f"/>'
                       % (x, EY + s, x - 1.7 * s, EY, x - s, EY - 1.3 * s, x, EY - 0.4 * s,
                          x + s, EY - 1.3 * s, x + 1.7 * s, EY, x, EY + s))
        elif kind == "slit":
            out.append('<ellipse cx="%d" cy="%d" rx="%.1f" ry="%.1f" fill="#c9e86b" stroke="%s" stroke-width="2.5"/>'
                       % (x, EY, 7 * big, 6 * big, INK))
            out.append('<ellipse cx="%d" cy="%d" rx="1.8" ry="%.1f" fill="%s"/>' % (x, EY, 5 * big, INK))
        elif kind == "odd":
            r = 9 if x == LX else 5
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (x, EY, r * big, INK))
            out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x, EY + 1, r * 0.45 * big, INK))
        elif kind == "wink":
            if x == LX:
                out.append('<circle cx="%d" cy="%d" r="%.1f" fill="%s"/>' % (x, EY, 6 * big, INK))
            else:
                out.append('<path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" '
                           'stroke-linejoin="round"/>' % (x - 7, EY - 5, x + 5, EY, x - 7, EY + 5, INK))
    return out


def mouth(mood, y=46, style="plain"):
    if style == "upside":   # the mouth sits above the eyes on the upside-down face
        y = 9
        flip = -1
    else:
        flip = 1
    if mood == "sad":
        return ['<path d="M34 %d Q45 %d 56 %d" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                % (y + 3 * flip, y - 6 * flip, y + 3 * flip, INK)]
    if mood == "excited":
        return ['<ellipse cx="45" cy="%d" rx="7" ry="8" fill="%s"/>' % (y, INK)]
    return ['<path d="M30 %d Q45 %d 60 %d Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % (y - 4 * flip, y + 12 * flip, y - 4 * flip, "#e8553f", INK)]


def feature(name, mood):
    f = {
        "cheeks": ['<ellipse cx="14" cy="36" rx="7" ry="4" fill="#ff8fa8" fill-opacity="0.8"/>',
                   '<ellipse cx="76" cy="36" rx="7" ry="4" fill="#ff8fa8" fill-opacity="0.8"/>'],
        "redcheeks": ['<circle cx="14" cy="36" r="5" fill="#e02b2b"/>', '<circle cx="76" cy="36" r="5" fill="#e02b2b"/>'],
        "dognose": ['<path d="M39 32 L51 32 Q51 40 45 41 Q39 40 39 32 Z" fill="%s"/>' % INK],
        "snout": ['<ellipse cx="45" cy="35" rx="12" ry="8" fill="#ffb3c1" stroke="%s" stroke-width="3"/>' % INK,
                  '<circle cx="41" cy="35" r="2.5" fill="%s"/>' % INK, '<circle cx="49" cy="35" r="2.5" fill="%s"/>' % INK],
        "patches": ['<ellipse cx="%d" cy="%d" rx="12" ry="10" fill="%s" transform="rotate(%d %d %d)"/>' % (x, EY, INK, r, x, EY)
                    for x, r in ((LX, -20), (RX, 20))],
        "whiskers": ['<path d="M4 32 L22 35 M4 40 L22 39 M86 32 L68 35 M86 40 L68 39" stroke="%s" stroke-width="2.5" '
                     'stroke-linecap="round"/>' % INK],
        "catnose": ['<path d="M41 31 L49 31 L45 36 Z" fill="#ff8fa8" stroke="%s" stroke-width="2"/>' % INK],
        "horn": ['<path d="M40 8 L45 -2 L50 8 Z" fill="#fff1a8" stroke="%s" stroke-width="2"/>' % INK],
        "brows": ['<path d="M18 9 L34 11 M56 11 L72 9" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK],
        "thickbrows": ['<path d="M16 10 L36 8 M54 8 L74 10" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK],
        "glasses": ['<circle cx="%d" cy="%d" r="12" fill="#ffffff" fill-opacity="0.35" stroke="%s" stroke-width="3"/>' % (x, EY, INK)
                    for x in (LX, RX)] + ['<path d="M38 %d L52 %d" stroke="%s" stroke-width="3"/>' % (EY, EY, INK)],
        "mustache": ['<path d="M45 38 Q34 32 26 40 Q34 44 45 40 Q56 44 64 40 Q56 32 45 38 Z" fill="#6b3f1d" stroke="%s" '
                     'stroke-width="2"/>' % INK],
        "teeth": ['<rect x="40" y="%d" width="5" height="8" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (38, INK),
                  '<rect x="45" y="%d" width="5" height="8" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (38, INK)],
        "beak": ['<path d="M37 32 L53 32 L45 42 Z" fill="#ff9a3c" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % INK],
        "ossicones": ['<path d="M30 8 L30 0 M60 8 L60 0" stroke="%s" stroke-width="3"/>' % INK,
                      '<circle cx="30" cy="1" r="3" fill="#b0651f"/>', '<circle cx="60" cy="1" r="3" fill="#b0651f"/>'],
        "freckles": ['<circle cx="%d" cy="%d" r="1.8" fill="#b0651f"/>' % (x, y) for x, y in
                     ((12, 34), (17, 38), (20, 33), (70, 33), (73, 38), (78, 34))],
        "muzzle": ['<ellipse cx="45" cy="40" rx="16" ry="11" fill="#f3d9b1" stroke="%s" stroke-width="2.5"/>' % INK,
                   '<ellipse cx="45" cy="33" rx="5" ry="3.5" fill="%s"/>' % INK],
        "blushhearts": ['<path d="M12 38 c-4 -4 0 -8 3 -4 c3 -4 7 0 3 4 l-3 3 z" fill="#ff5a7e"/>',
                        '<path d="M72 38 c-4 -4 0 -8 3 -4 c3 -4 7 0 3 4 l-3 3 z" fill="#ff5a7e"/>'],
        "comb": ['<path d="M36 8 Q36 0 42 4 Q45 -2 48 4 Q54 0 54 8 Z" fill="#e02b2b" stroke="%s" stroke-width="2"/>' % INK],
        "lips": ['<path d="M38 48 q3.5 -4 7 0 q3.5 -4 7 0 q-7 7 -14 0 z" fill="#e8214f"/>'],
        "gem": ['<path d="M45 2 L50 7 L45 12 L40 7 Z" fill="#75d6ff" stroke="%s" stroke-width="2"/>' % INK],
        "scar": ['<path d="M58 34 L78 44" stroke="%s" stroke-width="2.5"/>' % INK,
                 '<path d="M62 32 L60 38 M68 35 L66 41 M74 38 L72 44" stroke="%s" stroke-width="2"/>' % INK],
        "drool": ['<path d="M54 48 q2 8 0 10 q-3 -2 0 -10 z" fill="#8fd0ff" stroke="%s" stroke-width="1.5"/>' % INK],
        "dotnose": ['<circle cx="45" cy="34" r="3" fill="%s"/>' % INK],
        "angrybrows": ['<path d="M16 8 L34 14 M56 14 L74 8" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK],
        "fangs": ['<path d="M38 44 L41 52 L44 45 Z M46 45 L49 52 L52 44 Z" fill="#ffffff" stroke="%s" stroke-width="1.5"/>' % INK],
        "smallhorns": ['<path d="M10 10 L6 0 L18 6 Z M80 10 L84 0 L72 6 Z" fill="#e02b2b" stroke="%s" stroke-width="2"/>' % INK],
        "flower": ['<circle cx="%d" cy="%d" r="4" fill="#f7aeff" stroke="%s" stroke-width="1.5"/>' % (80 + dx, 8 + dy, INK)
                   for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0))] + ['<circle cx="80" cy="8" r="2.5" fill="#ffd400"/>'],
        "curlymustache": ['<path d="M45 38 Q36 34 30 38 Q26 44 22 38 M45 38 Q54 34 60 38 Q64 44 68 38" fill="none" stroke="%s" '
                          'stroke-width="4" stroke-linecap="round"/>' % INK],
        "hatbrim": ['<path d="M4 6 Q45 14 86 6" fill="none" stroke="#8a5a2b" stroke-width="6" stroke-linecap="round"/>'],
        "eyepatchspot": ['<ellipse cx="%d" cy="%d" rx="12" ry="11" fill="#7a4a24"/>' % (RX, EY)],
        "tongue": ['<path d="M41 48 Q45 58 49 48 Z" fill="#ff8fa8" stroke="%s" stroke-width="2"/>' % INK],
        "mask": ['<path d="M6 14 L84 14 L84 30 L6 30 Z" fill="%s" fill-opacity="0.85"/>' % INK],
        "tears": ['<path d="M%d 30 q4 7 0 10 q-4 -3 0 -10 z" fill="#4db8ff" stroke="%s" stroke-width="1.5"/>' % (x, INK)
                  for x in (LX - 4, RX + 4)],
        "mirror": ['<circle cx="45" cy="3" r="7" fill="#dfe6ee" stroke="%s" stroke-width="2.5"/>' % INK,
                   '<circle cx="45" cy="3" r="2.5" fill="#ffffff"/>'],
        "flatbrows": ['<path d="M16 9 L36 9 M54 9 L74 9" stroke="%s" stroke-width="4"/>' % INK],
        "polkacheeks": ['<circle cx="%d" cy="%d" r="3" fill="#e8553f"/>' % (x, y) for x, y in ((12, 34), (18, 39), (72, 39), (78, 34))],
        "ears": ['<ellipse cx="4" cy="22" rx="5" ry="11" fill="#7a4a24" stroke="%s" stroke-width="2"/>' % INK,
                 '<ellipse cx="86" cy="22" rx="5" ry="11" fill="#7a4a24" stroke="%s" stroke-width="2"/>' % INK],
        "bangs": ['<path d="M10 6 Q25 16 40 6 Q55 16 80 6" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK],
    }
    out = f[name]
    if name in ("tongue",) and mood != "jolvy":
        return []
    if name == "tears" and mood == "jolvy":
        return []
    return out


# face set: (eyes, features, mouth style). Features drawn under the eyes come first.
SETS = {
    "emotions_2": ("dot", [], "plain"),
    "emotions_dog": ("oval", ["ears", "dognose", "tongue"], "plain"),
    "emotions_pig": ("dot", ["snout", "cheeks"], "plain"),
    "emotions_panda": ("patches_white", ["patches", "dotnose"], "plain"),
    "emotions_cat_1": ("oval", ["whiskers", "catnose"], "plain"),
    "emotions_cat_2": ("slit", ["whiskers", "catnose", "cheeks"], "plain"),
    "emotions_unicorn": ("lash", ["horn", "cheeks"], "plain"),
    "emotions_person_1": ("dot", ["brows"], "plain"),
    "emotions_person_2": ("tiny", ["glasses"], "plain"),
    "emotions_person_3": ("dot", ["mustache", "brows"], "plain"),
    "emotions_squirrel": ("big", ["teeth", "cheeks"], "plain"),
    "emotions_bird_1": ("big", ["beak"], "beak"),
    "emotions_giraffe": ("lash", ["ossicones", "dotnose"], "plain"),
    "emotions_person_6": ("dot", ["thickbrows", "freckles"], "plain"),
    "emotions_bear_1": ("tiny", ["muzzle"], "low"),
    "emotions_cupid": ("heart", ["blushhearts"], "plain"),
    "emotions_chicken_easter": ("dot", ["comb", "beak"], "beak"),
    "emotions_mid_autumn_boy": ("oval", ["thickbrows", "redcheeks"], "plain"),
    "emotions_mid_autumn_girl": ("lash", ["bangs", "redcheeks", "lips"], "lips"),
    "emotions_mid_autumn_goddess": ("closed", ["gem", "cheeks"], "plain"),
    "stitch": ("big", ["scar"], "plain"),
    "polka": ("ring", ["polkacheeks"], "plain"),
    "slimy": ("odd", ["drool"], "plain"),
    "dot": ("tiny", ["dotnose"], "small"),
    "devil": ("dot", ["smallhorns", "angrybrows", "fangs"], "plain"),
    "violet": ("lash", ["flower", "cheeks"], "plain"),
    "cowboy": ("dot", ["hatbrim", "curlymustache"], "plain"),
    "dog": ("oval", ["eyepatchspot", "dognose", "tongue"], "plain"),
    "stripes": ("mask_white", ["mask"], "plain"),
    "flirty": ("wink", ["lips", "cheeks"], "lips"),
    "crybaby": ("big", ["tears"], "plain"),
    "upside": ("dot", [], "upside"),
    "doc": ("tiny", ["mirror", "glasses"], "plain"),
    "straight": ("square", ["flatbrows"], "flat"),
}


def face(set_name, mood):
    eye_kind, feats, mouth_style = SETS[set_name]
    parts = []
    for name in feats:
        parts.extend(feature(name, mood))
    if eye_kind == "patches_white":     # white pupils on dark patches
        parts += ['<circle cx="%d" cy="%d" r="%.1f" fill="#ffffff"/>' % (x, EY, 4 if mood != "excited" else 5.5) for x in (LX, RX)] \
            if mood != "jolvy" else ['<path d="M%d %d Q%d %d %d %d" fill="none" stroke="#ffffff" stroke-width="4" '
                                     'stroke-linecap="round"/>' % (x - 6, EY + 3, x, EY - 5, x + 6, EY + 3) for x in (LX, RX)]
    elif eye_kind == "mask_white":
        parts += ['<circle cx="%d" cy="%d" r="%.1f" fill="#ffffff"/>' % (x, EY, 4 if mood != "excited" else 5.5) for x in (LX, RX)]
    else:
        parts += eyes(eye_kind, mood)
    if mouth_style in ("plain", "upside"):
        parts += mouth(mood, style=mouth_style)
    elif mouth_style == "beak":          # the beak opens a little when excited, smiles under it when jolvy
        if mood == "excited":
            parts.append('<path d="M39 43 L51 43 L45 50 Z" fill="#e8553f" stroke="%s" stroke-width="2"/>' % INK)
        elif mood == "jolvy":
            parts.append('<path d="M32 48 Q45 56 58 48" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
        else:
            parts.append('<path d="M36 52 Q45 47 54 52" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
    elif mouth_style == "low":
        parts += mouth(mood, y=50)
    elif mouth_style == "small":
        parts.append({"sad": '<path d="M39 48 Q45 44 51 48" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % INK,
                      "excited": '<circle cx="45" cy="46" r="4.5" fill="%s"/>' % INK,
                      "jolvy": '<path d="M37 44 Q45 52 53 44" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                      % INK}[mood])
    elif mouth_style == "lips":
        if mood == "excited":
            parts.append('<ellipse cx="45" cy="47" rx="6" ry="6" fill="#e8214f" stroke="%s" stroke-width="2"/>' % INK)
        elif mood == "sad":
            parts.append('<path d="M36 54 Q45 48 54 54" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
        else:
            parts.append('<path d="M34 52 Q45 60 56 52" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
    elif mouth_style == "flat":
        parts.append({"sad": '<path d="M34 48 L56 45" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK,
                      "excited": '<rect x="38" y="40" width="14" height="12" fill="%s"/>' % INK,
                      "jolvy": '<path d="M32 44 L58 44 L52 52 L38 52 Z" fill="#e8553f" stroke="%s" stroke-width="3" '
                               'stroke-linejoin="round"/>' % INK}[mood])
    return svg(parts)


def eating(set_name, open_mouth):
    """Eating frames: the jolvy eyes with the mouth chewing (open, then closed)."""
    eye_kind, feats, _ = SETS[set_name]
    parts = []
    for name in feats:
        parts.extend(feature(name, "sad"))
    parts += eyes(eye_kind, "jolvy")
    if open_mouth:
        parts.append('<ellipse cx="45" cy="46" rx="11" ry="9" fill="%s"/>' % INK)
        parts.append('<ellipse cx="45" cy="50" rx="6" ry="3.5" fill="#ff8fa8"/>')
    else:
        parts.append('<path d="M33 45 Q39 50 45 45 Q51 50 57 45" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK)
        parts.append('<circle cx="20" cy="42" r="5" fill="#ffcf4d" stroke="%s" stroke-width="2"/>' % INK)
    return svg(parts)


def face_names(set_name):
    """(sad, jolvy, excited) picture names of a set, as the catalogue builds them."""
    if set_name.startswith("emotions_"):
        return set_name + "-03", set_name + "-02", set_name + "-01"
    end = "-02" if set_name == "dog" else "-01"
    return set_name + "_face_3" + end, set_name + "_face_2" + end, set_name + "_face_1" + end


def all_faces():
    out = {}
    for name in SETS:
        sad, jolvy, excited = face_names(name)
        out[sad] = face(name, "sad")
        out[jolvy] = face(name, "jolvy")
        out[excited] = face(name, "excited")
    out["emotions_mid_autumn_goddess-05"] = eating("emotions_mid_autumn_goddess", True)
    out["emotions_mid_autumn_goddess-04"] = eating("emotions_mid_autumn_goddess", False)
    return out
