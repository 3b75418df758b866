"""Pencil pictures: the pencil lies along the diagonal with its point at the bottom-left (the pivot the
drawing follows). Each pencil has its own body colour, pattern and end piece."""
import math

INK = "#2b303d"


def star_path(cx, cy, r_out, r_in, n=5, rot=0):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


# End pieces, drawn in the pencil's own frame (the body runs x 22..78, y 41..59; the end starts at x 78).
def end_piece(kind, colour):
    if kind == "eraser":
        return ['<rect x="78" y="41" width="8" height="18" fill="#b8c2cf" stroke="%s" stroke-width="4"/>' % INK,
                '<path d="M86 41 L94 41 Q98 50 94 59 L86 59 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                % (colour, INK)]
    if kind == "heart":
        return ['<path d="M80 50 C84 36 98 38 96 48 C98 58 86 62 80 50 Z" fill="%s" stroke="%s" stroke-width="3.5"/>' % (colour, INK)]
    if kind == "star":
        return ['<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (star_path(88, 50, 11, 5), colour, INK)]
    if kind == "ball":
        return ['<circle cx="88" cy="50" r="9" fill="%s" stroke="%s" stroke-width="3.5"/>' % (colour, INK)]
    if kind == "flat":
        return ['<rect x="78" y="41" width="12" height="18" rx="2" fill="%s" stroke="%s" stroke-width="4"/>' % (colour, INK)]
    if kind == "cap":
        return ['<path d="M78 39 L92 39 Q98 50 92 61 L78 61 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                % (colour, INK)]
    if kind == "egg":
        return ['<ellipse cx="88" cy="50" rx="9" ry="11" fill="%s" stroke="%s" stroke-width="3.5"/>' % (colour, INK)]
    if kind == "lantern":
        return ['<ellipse cx="88" cy="50" rx="8" ry="11" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK),
                '<path d="M88 39 L88 61" stroke="%s" stroke-width="2.5"/>' % INK]
    if kind == "cloud":
        return ['<path d="M80 56 Q78 44 86 44 Q90 36 96 44 Q100 52 94 58 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK)]
    if kind == "moon":
        return ['<path d="M90 38 A12 12 0 1 0 96 60 A9 9 0 1 1 90 38 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK)]
    if kind == "trident":
        return ['<path d="M78 50 L92 50 M92 40 L92 60 M92 40 L98 40 M92 50 L98 50 M92 60 L98 60" stroke="%s" stroke-width="4" '
                'stroke-linecap="round"/>' % colour]
    if kind == "flower":
        out = []
        for k in range(5):
            a = math.radians(72 * k)
            out.append('<circle cx="%.1f" cy="%.1f" r="4.5" fill="%s" stroke="%s" stroke-width="2"/>'
                       % (88 + 6 * math.cos(a), 50 + 6 * math.sin(a), colour, INK))
        out.append('<circle cx="88" cy="50" r="3.5" fill="#ffd400"/>')
        return out
    if kind == "bone":
        return ['<path d="M80 46 L92 46 M80 54 L92 54" stroke="%s" stroke-width="0"/>' % INK,
                '<rect x="78" y="45" width="14" height="10" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK),
                '<circle cx="94" cy="44" r="4.5" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK),
                '<circle cx="94" cy="56" r="4.5" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK)]
    if kind == "drop":
        return ['<path d="M98 50 Q88 38 80 50 Q88 62 98 50 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK)]
    if kind == "lips":
        return ['<path d="M80 50 q4 -7 8 -3 q4 -4 8 3 q-8 9 -16 0 z" fill="%s" stroke="%s" stroke-width="3"/>' % (colour, INK)]
    if kind == "cross":
        return ['<rect x="78" y="41" width="16" height="18" fill="#ffffff" stroke="%s" stroke-width="3.5"/>' % INK,
                '<path d="M86 44 L86 56 M80 50 L92 50" stroke="%s" stroke-width="3.5"/>' % colour]
    if kind == "point":   # a second point: the pencil that draws both ways
        return ['<path d="M78 41 L96 50 L78 59 Z" fill="#f3d9b1" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK,
                '<path d="M96 50 L89 47 L89 53 Z" fill="%s"/>' % colour]
    if kind == "slime":
        return ['<path d="M78 41 L92 41 Q96 46 92 48 Q96 56 90 59 L78 59 Z" fill="%s" stroke="%s" stroke-width="3.5"/>' % (colour, INK)]
    raise ValueError(kind)


def pattern(kind, colour):
    if kind == "none":
        return []
    if kind == "line":
        return ['<line x1="24" y1="50" x2="76" y2="50" stroke="%s" stroke-width="3"/>' % colour]
    if kind == "bands":
        return ['<rect x="%d" y="41" width="6" height="18" fill="%s"/>' % (x, colour) for x in (32, 48, 64)]
    if kind == "dots":
        return ['<circle cx="%d" cy="%d" r="2.6" fill="%s"/>' % (x, 45 + 10 * (i % 2), colour) for i, x in enumerate(range(27, 77, 7))]
    if kind == "spiral":
        return ['<path d="M%d 41 L%d 59" stroke="%s" stroke-width="4"/>' % (x, x - 8, colour) for x in range(32, 80, 10)]
    if kind == "stitch":
        return ['<line x1="24" y1="50" x2="76" y2="50" stroke="%s" stroke-width="3" stroke-dasharray="5 4"/>' % colour]
    if kind == "half":
        return ['<rect x="22" y="50" width="56" height="9" fill="%s"/>' % colour]
    if kind == "hearts":
        return ['<path d="M%d 53 c-3 -3 0 -6 2.5 -3 c2.5 -3 5.5 0 2.5 3 l-2.5 2.5 z" fill="%s"/>' % (x, colour) for x in (30, 46, 62)]
    if kind == "zigzag":
        return ['<path d="M22 50 L28 44 L34 56 L40 44 L46 56 L52 44 L58 56 L64 44 L70 56 L76 50" fill="none" stroke="%s" '
                'stroke-width="3"/>' % colour]
    if kind == "stars":
        return ['<path d="%s" fill="%s"/>' % (star_path(x, 50, 5, 2.2, rot=-90), colour) for x in (32, 50, 68)]
    if kind == "vstripes":
        return ['<rect x="%d" y="41" width="7" height="18" fill="%s"/>' % (x, colour) for x in range(22, 78, 14)]
    raise ValueError(kind)


def pencil(body, lead, pat, pat_colour, end, end_colour, wood="#f3d9b1"):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">',
             '  <g transform="rotate(-45 50 50)">',
             '    <path d="M2 50 L22 41 L22 59 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (wood, INK),
             '    <path d="M2 50 L9 47 L9 53 Z" fill="%s"/>' % lead,
             '    <rect x="22" y="41" width="56" height="18" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (body, INK)]
    parts += ["    " + p for p in pattern(pat, pat_colour)]
    parts += ["    " + p for p in end_piece(end, end_colour)]
    parts += ['    <rect x="22" y="41" width="56" height="18" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % INK,
              "  </g>", "</svg>"]
    return "\n".join(parts)


# name: (body, lead, pattern, pattern colour, end, end colour)
PENCILS = {
    "pencil-01": ("#ffc94a", INK, "line", "#e9a91f", "eraser", "#f28b9a"),
    "pencil-02": ("#e8553f", INK, "line", "#b93a28", "eraser", "#f28b9a"),
    "pencil-03": ("#4f7fd6", "#4f7fd6", "bands", "#ffffff", "star", "#ffd400"),
    "pencil-04": ("#7fc77a", "#3d8a38", "dots", "#ffffff", "ball", "#ffffff"),
    "pencil-05": ("#c64cc3", "#c64cc3", "spiral", "#f7aeff", "cap", "#f7aeff"),
    "pencil-06": ("#343334", INK, "line", "#6f7b92", "flat", "#b8c2cf"),
    "pencil-07": ("#ffffff", "#ff599f", "zigzag", "#ff599f", "heart", "#ff599f"),
    "pencil-08": ("#00d4c6", INK, "half", "#009e55", "eraser", "#ffffff"),
    "pencil-09": ("#ffd400", "#ffd400", "stars", "#ffffff", "star", "#ffffff"),
    "pencil-10": ("#b56e29", INK, "none", "#000000", "ball", "#343334"),
    "pencil-19": ("#ffb3c8", "#fc5376", "hearts", "#fc5376", "heart", "#fc5376"),
    "pencil-21": ("#fcee21", "#ff9a3c", "zigzag", "#ffffff", "egg", "#9fd37a"),
    "pencil-24": ("#e8423f", "#e8423f", "bands", "#ffcf4d", "lantern", "#ffcf4d"),
    "pencil-25": ("#4b8fe0", "#4b8fe0", "line", "#ffcf4d", "cloud", "#ffffff"),
    "pencil-26": ("#a98de8", "#7a6bff", "stars", "#fff1a8", "moon", "#fff1a8"),
    "pencil_32": ("#5aa6e8", INK, "stitch", "#ffffff", "flat", "#2d6fb8"),
    "pencil_33": ("#ffffff", "#e8553f", "dots", "#e8553f", "ball", "#e8553f"),
    "pencil_34": ("#c9f0a0", "#74c442", "half", "#74c442", "slime", "#74c442"),
    "pencil_35": ("#f7f7f7", "#4db8ff", "dots", "#d36bff", "star", "#ff6e6e"),
    "pencil_36": ("#e02b2b", "#e02b2b", "zigzag", "#ffb347", "trident", "#2b303d"),
    "pencil_37": ("#c39bff", "#9a00ff", "none", "#000000", "flower", "#f7aeff"),
    "pencil_38": ("#8a5a2b", INK, "stars", "#ffd400", "cap", "#c98b4f"),
    "pencil_39": ("#f0c48a", INK, "spiral", "#7a4a24", "bone", "#ffffff"),
    "pencil_40": ("#ffffff", "#4db8ff", "vstripes", "#4db8ff", "eraser", "#4db8ff"),
    "pencil_41": ("#ffc2dc", "#e8214f", "hearts", "#e8214f", "lips", "#e8214f"),
    "pencil_42": ("#8fd0ff", "#4db8ff", "none", "#000000", "drop", "#ffffff"),
    "pencil_43": ("#ffd400", "#095ace", "half", "#095ace", "point", "#095ace"),
    "pencil_44": ("#ffffff", INK, "line", "#dfe6ee", "cross", "#e02b2b"),
    "pencil_45": ("#ffffff", INK, "vstripes", "#2b303d", "flat", "#2b303d"),
}


def all_pictures():
    return {name: pencil(*look) for name, look in PENCILS.items()}
