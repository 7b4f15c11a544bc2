#!/usr/bin/env python3
"""Before/after crops of small text on the review sheets: the same states drawn with every picture
taken from its full size (REVIEW_DOWNSCALED_COPIES=off) and as the game draws them (downscaled
copies), cut out side by side and enlarged 3x without smoothing, into docs/crops/.

Usage: python3 scripts/review-crops.py [--build build/default] [--out docs/crops]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

# name, sheet ("menus" or "screens"), picture, crop (x, y, w, h, top-left origin), what it shows
CROPS = [
    ("dialog_body_540", "menus", "dialog_message_long_title_540x960.png", (200, 400, 140, 140),
     "a dialog's body text, 540x960"),
    ("dialog_title_540", "menus", "dialog_message_long_title_540x960.png", (80, 340, 190, 30),
     "a dialog's title, 540x960"),
    ("dialog_body_1080", "menus", "dialog_message_long_title_1080x1920.png", (270, 800, 540, 260),
     "a dialog's body text, 1080x1920"),
    ("toast_540", "menus", "toast_three_lines_540x960.png", (200, 15, 140, 200),
     "the toast, 540x960"),
    ("levels_labels_540", "screens", "levels-1-540x960.png", (40, 290, 140, 40),
     "the level list's small labels, 540x960"),
    ("levels_unlock_540", "screens", "levels-1-540x960.png", (170, 465, 200, 30),
     "a locked level's line, 540x960"),
]
ZOOM = 3


def draw_sheets(build, kind, out, plain):
    env = dict(os.environ)
    if plain:
        env["REVIEW_DOWNSCALED_COPIES"] = "off"
    else:
        env.pop("REVIEW_DOWNSCALED_COPIES", None)
    if kind == "menus":
        cmd = [os.path.join(build, "tests/menus/menus_review_sheet"), out]
    else:
        cmd = [os.path.join(build, "tests/screens/screens_review_sheet"), out, "--only", "levels-1"]
    subprocess.run(cmd, env=env, check=True, stdout=subprocess.DEVNULL)


def side_by_side(before, after, box, label):
    x, y, w, h = box
    a = before.crop((x, y, x + w, y + h)).resize((w * ZOOM, h * ZOOM), Image.NEAREST)
    b = after.crop((x, y, x + w, y + h)).resize((w * ZOOM, h * ZOOM), Image.NEAREST)
    gap, band = 12, 22
    sheet = Image.new("RGB", (w * ZOOM * 2 + gap, h * ZOOM + band), (255, 255, 255))
    sheet.paste(a, (0, band))
    sheet.paste(b, (w * ZOOM + gap, band))
    pen = ImageDraw.Draw(sheet)
    pen.text((4, 4), "before: from the full-size picture", fill=(0, 0, 0))
    pen.text((w * ZOOM + gap + 4, 4), "after: from the downscaled copy", fill=(0, 0, 0))
    return sheet


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/default")
    ap.add_argument("--out", default="docs/crops")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        dirs = {}
        for kind in ("menus", "screens"):
            for plain in (True, False):
                d = os.path.join(work, kind + ("-before" if plain else "-after"))
                draw_sheets(args.build, kind, d, plain)
                dirs[(kind, plain)] = d
        for name, kind, picture, box, label in CROPS:
            before = Image.open(os.path.join(dirs[(kind, True)], picture)).convert("RGB")
            after = Image.open(os.path.join(dirs[(kind, False)], picture)).convert("RGB")
            side_by_side(before, after, box, label).save(os.path.join(args.out, name + ".png"))
            print("wrote %s (%s)" % (os.path.join(args.out, name + ".png"), label))
    return 0


if __name__ == "__main__":
    sys.exit(main())
