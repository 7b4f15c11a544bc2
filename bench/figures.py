#!/usr/bin/env python3
"""Whole-process figures of the engine beside raw SDL2 baselines, in interleaved rounds (medians).

Start-up: from exec of `zentaro --headless --automation` (which is sent `start` and one frame at once)
to the answer of that first drawn frame, beside `bench_raw_pictures splash` (decode the splash's two
pictures with SDL2_image, make their textures, draw the frame into an offscreen 1080x1920 software
renderer) from exec to its line, and beside `bench_raw_pictures splash-unturned` (the background
stretched without its quarter turn: not the same frame, the cheapest raw draw of those pictures).
Memory: VmRSS on the landing screen (`stats`), beside
`bench_raw_pictures landing` holding the landing's pictures as textures after one frame.

Usage: python3 bench/figures.py [--build build/default] [--rounds 15]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time


def engine_round(exe, assets):
    cmd = [exe, "--headless", "--automation", "--assets", assets, "--store", ":memory:", "--seed", "1"]
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, bufsize=1)
    p.stdin.write('{"cmd":"start"}\n{"cmd":"step","seconds":0.016}\n')
    p.stdin.flush()
    started = json.loads(p.stdout.readline())
    t_start = time.monotonic()
    stepped = json.loads(p.stdout.readline())
    t_frame = time.monotonic()

    def ask(req):
        p.stdin.write(json.dumps(req) + "\n")
        p.stdin.flush()
        return json.loads(p.stdout.readline())

    first = ask({"cmd": "stats"})
    if not (started.get("ok") and stepped.get("ok") and first.get("drawn", 0) >= 1):
        sys.exit("engine: no first frame: %r %r %r" % (started, stepped, first))
    ask({"cmd": "step", "seconds": 3})
    scene = ask({"cmd": "scene"})["scene"]
    landing = scene["children"][0].get("class") if scene and scene["children"] else None
    if landing != "LandingLayer":
        sys.exit("engine: the landing screen is not on show (%r)" % landing)
    rss = ask({"cmd": "stats"})["rss_kb"]
    anon = AnonKb(p.pid)
    ask({"cmd": "quit"})
    p.wait()
    return (t_frame - t0) * 1e3, rss, (t_start - t0) * 1e3, sorted(Textures(scene)), anon


# RssAnon of a live process (kB): its heap and other private memory, without mapped files.
def AnonKb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    return 0


# Pictures the scene's nodes show (asset paths), for the raw program to hold the same.
def Textures(node, out=None):
    out = set() if out is None else out
    if node.get("texture"):
        out.add(node["texture"])
    for child in node.get("children", []):
        Textures(child, out)
    return out


# Landing pictures the raw "landing" mode already holds itself.
RAW_LANDING_OWN = {"gfx/pixel.png", "gfx/background.png", "gfx_hd/logo_top.png", "fonts/museosans.png"}


def raw_round(exe, mode, assets, extra=()):
    t0 = time.monotonic()
    p = subprocess.Popen([exe, mode, assets] + list(extra), stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = json.loads(p.stdout.readline())
    t1 = time.monotonic()
    anon = AnonKb(p.pid)
    p.stdin.close()
    p.wait()
    return (t1 - t0) * 1e3, line["rss_kb"], anon


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/default")
    ap.add_argument("--rounds", type=int, default=15)
    args = ap.parse_args()
    zentaro = os.path.join(args.build, "zentaro")
    raw = os.path.join(args.build, "bench", "bench_raw_pictures")
    assets = os.path.join(args.build, "assets")
    e_ms, e_rss, r_ms, r_rss, u_ms, e_start, e_anon, r_anon = [], [], [], [], [], [], [], []
    for i in range(args.rounds + 1):
        # The order changes every round; round 0 warms the file cache and is not counted.
        if i % 2:
            a = raw_round(raw, "splash", assets)
            b = engine_round(zentaro, assets)
        else:
            b = engine_round(zentaro, assets)
            a = raw_round(raw, "splash", assets)
        extra = [t for t in b[3] if t not in RAW_LANDING_OWN and os.path.isfile(os.path.join(assets, t))]
        c = raw_round(raw, "landing", assets, extra)
        u = raw_round(raw, "splash-unturned", assets)
        if i == 0:
            continue
        u_ms.append(u[0])
        r_ms.append(a[0])
        e_ms.append(b[0])
        e_start.append(b[2])
        e_rss.append(b[1])
        r_rss.append(c[1])
        e_anon.append(b[4])
        r_anon.append(c[2])
    em, rm, um = statistics.median(e_ms), statistics.median(r_ms), statistics.median(u_ms)
    es, rs = statistics.median(e_rss) / 1024, statistics.median(r_rss) / 1024
    print("rounds: %d (medians)" % args.rounds)
    print("| figure | engine | raw baseline | ratio |")
    print("|---|---|---|---|")
    print("| exec -> start -> first drawn splash frame | %.1f ms | %.1f ms | %.2fx |" % (em, rm, em / rm))
    print("| the same, raw background unturned | %.1f ms | %.1f ms | %.2fx |" % (em, um, em / um))
    print("| RSS on the landing screen | %.1f MiB | %.1f MiB | %.2fx |" % (es, rs, es / rs))
    ea, ra = statistics.median(e_anon) / 1024, statistics.median(r_anon) / 1024
    print("| its anonymous part (RssAnon) | %.1f MiB | %.1f MiB | %.2fx |" % (ea, ra, ea / ra))
    st = statistics.median(e_start)
    print("engine start-up: %.1f ms to the answer of start (exec, process set-up, game launch), %.1f ms more to"
          " the first drawn frame" % (st, em - st))


if __name__ == "__main__":
    main()
