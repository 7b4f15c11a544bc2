#!/usr/bin/python3
# Fairness audit of a built catalogue: how many puzzles a colour-blind player may find unfair (a decoy that
# looks like an answer under a simulated deficiency), by type and pool, and the answer pairs no decoy can mend.
import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colour  # noqa: E402

LIMIT = 5.0


def read_catalogue(path):
    out = []
    with open(path, encoding="ascii") as f:
        for line in f.read().split("\n"):
            fields = line.split("|")
            if len(fields) < 6:
                continue
            cols = [[tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in fields[k].split(",") if c]
                    for k in (3, 4)]
            out.append({"id": fields[0], "pool": int(fields[1]), "answers": cols[0], "decoys": cols[1]})
    return out


def seen(a, b, kind):
    return colour.de2000(colour.simulate(a, kind), colour.simulate(b, kind))


def audit(records):
    unfair = {k: set() for k in colour.CVD_KINDS}
    by_pool = {}
    worst = (1e9, None)
    warned = set()
    normal_min = 1e9
    for r in records:
        tiles = r["answers"] + r["decoys"]
        for i in range(len(tiles)):
            for j in range(i + 1, len(tiles)):
                normal_min = min(normal_min, colour.de2000(tiles[i], tiles[j]))
        for kind in colour.CVD_KINDS:
            for a in r["answers"]:
                for d in r["decoys"]:
                    s = seen(a, d, kind)
                    if s < LIMIT:
                        unfair[kind].add(r["id"])
                    if s < worst[0]:
                        worst = (s, (r["id"], a, d, kind, colour.de2000(a, d)))
            for i, a in enumerate(r["answers"]):
                for b in r["answers"][i + 1:]:
                    if seen(a, b, kind) < LIMIT:
                        warned.add(r["id"])
    anyone = set().union(*unfair.values())
    for r in records:
        if r["id"] in anyone:
            by_pool[r["pool"]] = by_pool.get(r["pool"], 0) + 1
    return unfair, anyone, by_pool, worst, warned, normal_min


def swatches(records, ids, kind, path):
    """One row per catalogue (before, after) of one puzzle: its tiles as seen normally and under kind."""
    from PIL import Image, ImageDraw
    cell, gap = 64, 8
    rows = [(label, r) for label, cat in records for r in cat if r["id"] == ids]
    head = 22
    img = Image.new("RGB", (8 * (cell + gap) * 2 + 3 * gap + 120, head + len(rows) * (cell + gap) + gap),
                    (250, 250, 246))
    draw = ImageDraw.Draw(img)
    draw.text((120, 6), "%s: normal vision (dot: answer)" % ids, fill=(40, 40, 40))
    draw.text((120 + 8 * (cell + gap) + gap, 6), "%s (simulated)" % kind, fill=(40, 40, 40))
    for y, (label, r) in enumerate(rows):
        top = head + gap + y * (cell + gap)
        draw.text((gap, top + cell // 2 - 6), label, fill=(40, 40, 40))
        tiles = r["answers"] + r["decoys"]
        for half, sim in enumerate((False, True)):
            for x, t in enumerate(tiles):
                c = tuple(int(round(v)) for v in colour.simulate(t, kind)) if sim else t
                left = 120 + half * (8 * (cell + gap) + gap) + x * (cell + gap)
                draw.rectangle([left, top, left + cell - 1, top + cell - 1], fill=c)
                if x < len(r["answers"]):   # answers are marked with a small dot
                    draw.ellipse([left + 4, top + 4, left + 12, top + 12], fill=(255, 255, 255), outline=(0, 0, 0))
    img.save(path, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("catalogue", help="a built pics.txt")
    ap.add_argument("--before", help="an older pics.txt: draw --picture from both")
    ap.add_argument("--picture", help="puzzle id for the swatch picture")
    ap.add_argument("--out", help="PNG path of the swatch picture")
    args = ap.parse_args()
    records = read_catalogue(args.catalogue)
    unfair, anyone, by_pool, worst, warned, normal_min = audit(records)
    n = len(records)
    print("puzzles: %d; nearest tile pair for normal vision: %.1f" % (n, normal_min))
    for kind in colour.CVD_KINDS:
        print("%s: %d puzzles with an answer and a decoy under %.0f" % (kind, len(unfair[kind]), LIMIT))
    print("unfair to someone: %d (%.1f %%); by pool: %s" %
          (len(anyone), 100.0 * len(anyone) / max(n, 1), ", ".join("%d: %d" % kv for kv in sorted(by_pool.items()))))
    s, (pid, a, d, kind, normal) = worst
    print("nearest answer and decoy: %s #%02X%02X%02X / #%02X%02X%02X, %.1f normally, %.1f under %s" %
          ((pid,) + a + d + (normal, s, kind)))
    print("puzzles with two answers under %.0f for some type (warnings): %d: %s" %
          (LIMIT, len(warned), " ".join(sorted(warned))))
    if args.picture and args.out:
        cats = ([("before", read_catalogue(args.before))] if args.before else []) + [("after", records)]
        swatches(cats, args.picture, "deuteranopia", args.out)


if __name__ == "__main__":
    main()
