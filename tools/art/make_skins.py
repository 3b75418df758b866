#!/usr/bin/env python3
"""Writes the pictures of the skin catalogue and of the economy's interface:

  resources/Cosmetics/Glasses/<picture>.svg   every glass picture the catalogue names
  resources/Cosmetics/Faces/<face>.svg        three faces per glass skin (sad, jolvy, excited) and the eating frames
  resources/Cosmetics/Pencils/<picture>.svg   every pencil picture
  resources/Sprites/Economy/*.svg             coin and hint icons, switch, tabs, roulette, video button, ink swatch

With --sheet FILE.svg it also writes a contact sheet of every skin as the game dresses it (glass tinted
and wearing its faces, the pencils, the water and ink colours); `build/tools/svgtopng` turns it into a
PNG to look at.

Run from the repository root: python3 tools/art/make_skins.py [--sheet build/skins.svg]
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import economy_icons  # noqa: E402
import skin_faces  # noqa: E402
import skin_glasses  # noqa: E402
import skin_pencils  # noqa: E402
import skin_sheet  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "resources")


def write(folder, name, svg, meta=None):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(svg + "\n")
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(meta or {"rasterScale": 2}, f)


def main():
    economy_icons.write_icons(os.path.join(RES, "Sprites", "Economy"), write)
    glasses = os.path.join(RES, "Cosmetics", "Glasses")
    for name, svg in skin_glasses.all_pictures().items():
        write(glasses, name, svg, {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "rasterScale": 2})
    faces = os.path.join(RES, "Cosmetics", "Faces")
    for name, svg in skin_faces.all_faces().items():
        write(faces, name, svg, {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "rasterScale": 2})
    pencils = os.path.join(RES, "Cosmetics", "Pencils")
    for name, svg in skin_pencils.all_pictures().items():
        write(pencils, name, svg, {"pixelsPerUnit": 110, "pivot": [0.165, 0.165], "rasterScale": 2})
    if "--sheet" in sys.argv:
        out = sys.argv[sys.argv.index("--sheet") + 1]
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        with open(out, "w") as f:
            f.write(skin_sheet.sheet())


if __name__ == "__main__":
    main()
