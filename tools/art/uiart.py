"""Pieces every interface generator under tools/art shares: the SVG picture with its import settings,
the rect-transform record, and the per-language text tables."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = "#2b303d"  # the outline colour of every picture
LANGS = ["EN", "FR", "DE", "KO", "JA", "ZH", "ZH-TW"]  # the languages the game ships, in table order


def write_json(path, data):
    """A generated file of the game's tree (a view, scene or template), its path from the root."""
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def write_svg(folder, name, body, size=96, meta=None):
    """A square SVG picture and its import settings (rasterScale 2 unless meta says otherwise)."""
    os.makedirs(folder, exist_ok=True)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
           % (size, size, size, size, body))
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(meta or {"rasterScale": 2}, f)
        f.write("\n")


def write_picture(folder, name, w, h, lines, meta=None):
    """A w x h SVG picture from its element lines, and its import settings (rasterScale 2 unless meta says otherwise)."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                + "".join("  " + line + "\n" for line in lines) + "</svg>\n")
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(meta or {"rasterScale": 2}, f)
        f.write("\n")


def rect(**k):
    d = {"type": "RectTransform"}
    d.update(k)
    return d


def write_texts(folder, langs, texts):
    """One table a language: texts maps an id to its text in each language, in the order of langs."""
    os.makedirs(folder, exist_ok=True)
    for i, lang in enumerate(langs):
        items = [{"id": k, "text": v[i]} for k, v in texts.items()]
        with open(os.path.join(folder, lang + ".json"), "w", encoding="utf-8") as f:
            json.dump({"name": lang, "items": items}, f, ensure_ascii=False, indent=2)
            f.write("\n")


def keep_clear_of_banner(canvas, keep=("Backdrop",)):
    """Moves a canvas's content (all but its full-screen backdrop) into a panel fitted to the safe area,
    which ends above the banner band while a banner shows."""
    kids = canvas.get("children", [])
    stay = [c for c in kids if c.get("name") in keep]
    content = [c for c in kids if c.get("name") not in keep]
    canvas["children"] = stay + [{"name": "SafeArea", "components": [rect(stretch=True), {"type": "SafeArea"}],
                                  "children": content}]
    return canvas
