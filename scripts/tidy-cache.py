#!/usr/bin/env python3
"""Which sources clang-tidy must check again. A source is skipped when its preprocessed text (so every
header it includes), the tidy configuration files and the clang-tidy version are those of an earlier
clean check.

  tidy-cache.py pending BUILD CACHE REGEX   prints "KEY PATH" for each source of BUILD matching REGEX
                                            that has no clean record in CACHE
  tidy-cache.py mark CACHE < LIST           records each KEY of such a list as clean
"""
import concurrent.futures
import glob
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys


def preprocess_args(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        out.append(arg)
    return out + ["-E", "-P", "-o", "-"]


def config_digest(root):
    digest = hashlib.sha256()
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    digest.update(version.encode())
    for path in sorted(glob.glob(os.path.join(root, "**", ".clang-tidy"), recursive=True)):
        if "/build/" in path:
            continue
        digest.update(os.path.relpath(path, root).encode())
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def key_of(entry, config):
    run = subprocess.run(preprocess_args(entry), cwd=entry["directory"], capture_output=True)
    if run.returncode != 0:
        return None  # checked every time: let clang-tidy report what is wrong
    # Keyed apart from where the checkout lies: the repository's path (in __FILE__ and the
    # like) is taken out of the text and the source named from the repository's root.
    root = os.getcwd().encode()
    digest = hashlib.sha256(config.encode())
    digest.update(os.path.relpath(entry["file"]).encode())
    digest.update(run.stdout.replace(root, b"<root>"))
    return digest.hexdigest()


def pending(build, cache, pattern):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if re.search(pattern, e["file"])]
    config = config_digest(os.getcwd())
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        keys = list(pool.map(lambda e: key_of(e, config), entries))
    for entry, key in zip(entries, keys):
        if key is None or not os.path.exists(os.path.join(cache, key)):
            print(key or "-", entry["file"])


def mark(cache):
    os.makedirs(cache, exist_ok=True)
    for line in sys.stdin:
        key = line.split(" ", 1)[0]
        if re.fullmatch(r"[0-9a-f]{64}", key):
            open(os.path.join(cache, key), "w").close()


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "pending":
        pending(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == "mark":
        mark(sys.argv[2])
    else:
        sys.exit(__doc__)
