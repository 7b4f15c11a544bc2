# Regenerates the asset folder into a scratch folder and checks that every file matches the build's bytes.
import argparse
import filecmp
import os
import shutil
import subprocess
import sys


def listing(root):
    """The files the generator wrote, as its manifest names them (the folder may hold others)."""
    with open(os.path.join(root, ".assetgen-files"), encoding="utf-8") as f:
        return {line for line in f.read().split("\n") if line}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--reference", required=True)
    ap.add_argument("--scratch", required=True)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    cmd = [c for c in args.command if c != "--"]
    shutil.rmtree(args.scratch, ignore_errors=True)
    subprocess.run(cmd + ["--out", args.scratch, "--jobs", "2"], check=True)
    ref, new = listing(args.reference), listing(args.scratch)
    problems = ["only in the build: " + p for p in sorted(ref - new)]
    problems += ["only in the regeneration: " + p for p in sorted(new - ref)]
    for p in sorted(ref & new):
        if not filecmp.cmp(os.path.join(args.reference, p), os.path.join(args.scratch, p), shallow=False):
            problems.append("bytes differ: " + p)
    for line in problems:
        print(line)
    if problems:
        sys.exit(1)
    shutil.rmtree(args.scratch, ignore_errors=True)
    print("determinism: %d files identical" % len(ref))


if __name__ == "__main__":
    main()
