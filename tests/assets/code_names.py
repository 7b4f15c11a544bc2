# Finds every asset name written as a literal in the game's sources and checks the generated folder has it.
import argparse
import os
import re
import sys

LITERAL = re.compile(r'"([A-Za-z0-9_/.-]+\.(?:png|jpg|fnt|ttf|ogg|txt))"')
GAME_DIRS = ("frame", "model", "progress", "game", "menus", "toolkit", "host", "promo")


def candidates(name):
    """Where the game looks for a name: a path with its folder as written, or a bare picture name
    through the picture choice (gfx/ for single pictures, both resolution folders otherwise)."""
    if "/" in name:
        return [[name]]
    if name.endswith((".png", ".jpg")):
        return [["gfx/" + name], ["gfx_hd/" + name, "gfx_sd/" + name]]
    if name == "cross_android.txt":
        return [["crosspromo/" + name]]
    return [[name]]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    found, missing = {}, []
    for d in GAME_DIRS:
        for root, _, files in os.walk(os.path.join(args.src, d)):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    for lineno, line in enumerate(fh, 1):
                        code = line.split("//")[0]
                        for name in LITERAL.findall(code):
                            # The tail of a name put together at run time ("pics/" + id + "_base.jpg").
                            if name.startswith("_"):
                                continue
                            found.setdefault(name, "%s:%d" % (os.path.relpath(path, args.src), lineno))
    for name, where in sorted(found.items()):
        if not any(all(os.path.isfile(os.path.join(args.assets, p)) for p in group) for group in candidates(name)):
            missing.append("%s (%s)" % (name, where))
    for m in missing:
        print("missing asset: " + m)
    print("code names: %d literal asset names, %d missing" % (len(found), len(missing)))
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
