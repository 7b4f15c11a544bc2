#!/usr/bin/env python3
"""Checks that the folders of src/ include only the folders below them, and that only the engine,
the desktop and the web page include SDL, libcurl, SQLite or emscripten. With --table prints the
folder include graph."""
import argparse
import os
import re
import sys

# Each folder with the folders it may include (besides itself), bottom first.
BELOW = {
    "engine": [],
    "base": ["engine"],
    "host": ["engine", "base"],
    "model": ["engine", "base", "host"],
    "toolkit": ["engine", "base", "host", "model"],
    "progress": ["engine", "base", "host", "model"],
    "promo": ["engine", "base", "host", "model", "toolkit", "progress"],
    "menus": ["engine", "base", "host", "model", "toolkit", "progress", "promo"],
    "game": ["engine", "base", "host", "model", "toolkit", "progress", "promo", "menus"],
    "frame": ["engine", "base", "host", "model", "toolkit", "progress", "promo", "menus", "game"],
    "desktop": ["engine", "base", "host", "model", "toolkit", "progress", "promo", "menus", "game", "frame"],
    "jnilib": ["engine", "base", "host", "model", "toolkit", "progress", "promo", "menus", "game", "frame"],
    "web": ["engine", "base", "host", "model", "toolkit", "progress", "promo", "menus", "game", "frame", "desktop"],
}
SYSTEM_ONLY = {"engine", "desktop", "web"}
SYSTEM_HEADERS = re.compile(r'#\s*include\s*[<"](SDL|SDL2/|curl/|sqlite3|emscripten)')
LOCAL = re.compile(r'#\s*include\s*"([a-z]+)/')


def scan(src):
    graph, faults = {}, []
    for folder in sorted(os.listdir(src)):
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        used = graph.setdefault(folder, set())
        for dirpath, _, files in os.walk(root):
            for name in files:
                if not name.endswith((".h", ".cpp", ".hpp", ".cc")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src)
                # The engine's JNI entry points belong to the engine; only the library's assembly uses them.
                own = "engine" if rel.startswith("engine/") else folder
                with open(path, encoding="utf-8", errors="replace") as f:
                    for no, line in enumerate(f, 1):
                        m = LOCAL.match(line.strip())
                        if m and m.group(1) != own:
                            used.add(m.group(1))
                            if folder in BELOW and m.group(1) not in BELOW[folder]:
                                faults.append(f"{rel}:{no}: {folder}/ includes {m.group(1)}/ (not below it)")
                        if SYSTEM_HEADERS.match(line.strip()) and folder not in SYSTEM_ONLY:
                            faults.append(f"{rel}:{no}: {folder}/ includes a system library header")
        if folder not in BELOW:
            faults.append(f"{folder}/: a folder with no place in the layers (add it to BELOW)")
    return graph, faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--table", action="store_true")
    args = ap.parse_args()
    graph, faults = scan(args.src)
    if args.table:
        for folder, used in graph.items():
            print(f"| `{folder}/` | {', '.join(sorted(used)) or '—'} |")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
