# Writes the composed puzzle sets (assets/src/puzzles/set<N>-<theme>.pz) from the drawing families in families.py.
"""Each family is one drawing with named parts; a variant colours it and decides how many parts are answers.

The parts are listed largest first: a variant with n answers asks for the first n parts, and the others are
drawn in their fixed colours. So one drawing gives an easy puzzle (one or two big parts to find) and a hard one
(five or six parts), and the catalogue gets its difficulty curve from the variants' pools.

Run: python3 assets/gen/compose.py [--check]   (--check only tells whether the committed files are current)
"""
import argparse
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import families  # noqa: E402

HEADER = ("// Composed by assets/gen/compose.py from the families in assets/gen/families.py: edit those and rerun it.\n"
          "// Theme: %s.\n")


def puzzle_text(fam, index, variant):
    """One puzzle block; its id is the family name and the variant's place in the family's list."""
    title, pool, n, colours = variant
    roles = [k for k, _ in fam.roles]
    fill = dict(fam.roles)
    fill.update(colours)
    unknown = set(colours) - set(fill) - {"bg"}
    if unknown or n > len(roles):
        raise SystemExit("compose: %s variant %r: unknown parts %s or too many answers" % (fam.name, title, unknown))
    keys = {}
    for i, r in enumerate(roles):
        keys[r] = "@%d" % (i + 1) if i < n else fill[r]
    lines = ['puzzle %s%d %d "%s"' % (fam.name, index, pool, title), "theme " + fam.theme]
    lines += ["answer " + fill[r] for r in roles[:n]]
    lines.append("bg " + colours.get("bg", fam.bg))
    for shape in fam.shapes:
        lines.append(shape.format(**keys))
    return "\n".join(lines) + "\n"


def compose():
    """Returns {file name: text}, one file per set and theme."""
    groups = {}
    for fam in families.FAMILIES:
        if not 3 <= fam.set_no <= 9:  # one digit, so that file-name order is set order
            raise SystemExit("compose: %s: set_no must be 3 to 9" % fam.name)
        groups.setdefault((fam.set_no, fam.theme), []).append(fam)
    out = {}
    for set_no, theme in sorted(groups):
        parts = [HEADER % theme]
        for fam in groups[(set_no, theme)]:
            for i, v in enumerate(fam.variants, 1):
                parts.append("\n" + puzzle_text(fam, i, v))
        out["set%d-%s.pz" % (set_no, theme)] = "".join(parts)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "puzzles"))
    args = ap.parse_args()
    files = compose()
    stale = []
    for name, text in files.items():
        path = os.path.join(args.dir, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(name)
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    present = {n for n in os.listdir(args.dir) if re.fullmatch(r"set[3-9]-\w+\.pz", n)}
    for name in sorted(present - set(files)):
        stale.append(name)
        if not args.check:
            os.unlink(os.path.join(args.dir, name))
    if args.check:
        for name in stale:
            print("compose: %s is not what families.py composes; run assets/gen/compose.py" % name)
        sys.exit(1 if stale else 0)
    print("compose: %d families, %d puzzles, %d files rewritten" %
          (len(families.FAMILIES), sum(len(f.variants) for f in families.FAMILIES), len(stale)))


if __name__ == "__main__":
    main()
