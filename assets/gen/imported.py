# Puzzles imported from an outside flat picture set: the curated list, the set's licence and checksum, and
# the regions made from each picture's fills.
import hashlib
import json
import os
import re

import cairosvg
import cairosvg.parser
import cairosvg.surface
import numpy as np
from scipy import ndimage

import colour
import puzzles
from srctext import source_lines

# Licences whose terms allow shipping the pictures with the game (with the licence text and a credit).
KNOWN_LICENCES = {"MIT", "Apache-2.0", "OFL-1.1", "CC-BY-4.0"}

N = puzzles.SIZE * puzzles.SS     # side of the label map
A = puzzles.SIZE // 2             # side of the map the regions are worked out on (a sample per 2 x 2 pixels)
MARGIN = 0.07                     # free border around the picture, as a share of the side
MERGE_DE = 10.0                   # fills nearer than this (CIEDE2000) become one region
SLIVER_AREA = 0.0004 * A * A      # pieces smaller than this fold into their neighbour
SLIVER_THICK = 1                  # ... and pieces that vanish after this many erosion steps (at A)
PIECE_AREA = 0.0025 * A * A       # every piece of an answer region (about 16 px square at 540 x 960)
PIECE_THICK = 2                   # ... survives this many erosion steps (8 px across at 720)
ANSWER_SHARE = 0.012              # an answer region covers at least this share of the picture
BG = (250, 247, 238)              # background around the picture


class Entry:
    """One line of the curated list."""

    def __init__(self, pid, pool, theme, name, title, where):
        self.id, self.pool, self.theme, self.name, self.title, self.where = pid, pool, theme, name, title, where


def parse_list(path):
    """Reads the curated list: a 'set' line naming the package, then 'ID POOL THEME NAME "TITLE"' lines."""
    rel = os.path.basename(path)
    header, entries = None, []
    for lineno, line in source_lines(path):
        where = "%s:%d" % (rel, lineno)
        if line.startswith("set "):
            tok = line.split()
            if len(tok) != 5:
                raise puzzles.SourceError("%s: expected: set PACKAGE VERSION LICENCE SHA256-OF-ICONS.JSON" % where)
            header = (tok[1], tok[2], tok[3], tok[4].lower(), where)
            continue
        m = re.fullmatch(r'([A-Za-z0-9_-]+)\s+([1-4])\s+([a-z]+)\s+([a-z0-9-]+)\s+"([^"|]+)"', line)
        if not m:
            raise puzzles.SourceError('%s: expected: ID POOL THEME SOURCE-NAME "TITLE"' % where)
        entries.append(Entry(m.group(1), int(m.group(2)), m.group(3), m.group(4), m.group(5), where))
    if header is None and entries:
        raise puzzles.SourceError("%s: the list names no picture set (a 'set' line)" % rel)
    return header, entries


def licence_file(src, package):
    """The licence text shipped with the pictures of package (assets/src/licences/<name>.txt)."""
    return os.path.join(src, "licences", package.split("/")[-1] + ".txt")


def load_set(header, art_dir, src):
    """Opens the pinned package in art_dir; refuses an unknown licence, another version or other bytes."""
    package, version, licence, digest, where = header
    if licence not in KNOWN_LICENCES:
        raise puzzles.SourceError("%s: licence %r is not one the generator knows may be shipped (%s)" %
                                  (where, licence, ", ".join(sorted(KNOWN_LICENCES))))
    if not os.path.exists(licence_file(src, package)):
        raise puzzles.SourceError("%s: no licence text %s to ship with the pictures" %
                                  (where, os.path.relpath(licence_file(src, package), src)))
    folder = os.path.join(art_dir, "node_modules", package)
    try:
        with open(os.path.join(folder, "package.json"), encoding="utf-8") as f:
            meta = json.load(f)
        with open(os.path.join(folder, "icons.json"), "rb") as f:
            raw = f.read()
    except OSError as e:
        raise puzzles.SourceError("%s: picture set %s is not in %s (%s); scripts/fetch-art.sh fetches it" %
                                  (where, package, art_dir, e.strerror))
    if meta.get("version") != version:
        raise puzzles.SourceError("%s: %s is version %s, the list wants %s" % (where, package, meta.get("version"), version))
    if meta.get("license") != licence:
        raise puzzles.SourceError("%s: %s declares licence %r, the list says %r" % (where, package, meta.get("license"), licence))
    if hashlib.sha256(raw).hexdigest() != digest:
        raise puzzles.SourceError("%s: %s/icons.json does not match the pinned checksum" % (where, package))
    data = json.loads(raw.decode("utf-8"))
    return data["icons"], data.get("width", 16), data.get("height", 16)


def stubs(entries, icons, size, mends=None):
    """Puzzle records for the entries, their pictures still to be analysed (answers come from the worker).

    mends maps a puzzle id to {source fill: colour shown} (see parse_colours)."""
    out = []
    for e in entries:
        if e.name not in icons:
            raise puzzles.SourceError("%s: the picture set has no %r" % (e.where, e.name))
        body = icons[e.name]["body"]
        if re.search(r"Gradient|<filter|<image|<text", body):
            raise puzzles.SourceError("%s: %s is not drawn in flat fills" % (e.where, e.name))
        p = puzzles.Puzzle(e.id, e.pool, e.title, e.where)
        p.theme = e.theme
        p.bg = BG
        p.svg = (body, size)
        p.recolour = (mends or {}).get(e.id, {})
        out.append(p)
    return out


# ---------------------------------------------------------------- colour mends

COLOURS_LIST = "imported-colours.txt"


def neutral_grey(rgb):
    """The neutral grey of the same CIELAB lightness as rgb."""
    lightness = float(colour.lab(np.array(rgb, dtype=np.float64))[0])
    y = ((lightness + 16) / 116) ** 3 if lightness > 8 else lightness / 903.3
    g = 12.92 * y if y <= 0.0031308 else 1.055 * y ** (1 / 2.4) - 0.055
    v = int(round(min(max(g, 0.0), 1.0) * 255))
    return (v, v, v)


def _source_fills(body):
    return {_hex(m.group(2)) for m in _FILL.finditer(body) if m.group(2).startswith("#")}


def parse_colours(path, entries, icons):
    """Reads the colour mends: 'neutral #.. #..' (tinted greys made neutral in every picture), 'keep ID ..'
    (pictures whose tinted fills are meant) and 'recolour ID #FROM #TO' (one fill of one picture).

    Returns {puzzle id: {source fill: colour shown}}; a missing file mends nothing."""
    if not os.path.exists(path):
        return {}
    rel = os.path.basename(path)
    by_id = {e.id: e for e in entries}
    neutral, keep, recolour = [], set(), []

    def entry(pid, where):
        if pid not in by_id:
            raise puzzles.SourceError("%s: %s is not a puzzle of the imported list" % (where, pid))
        return by_id[pid]

    for lineno, line in source_lines(path):
        where = "%s:%d" % (rel, lineno)
        tok = line.split()
        if tok[0] == "neutral" and len(tok) > 1:
            neutral += [puzzles.parse_colour(t, where) for t in tok[1:]]
        elif tok[0] == "keep" and len(tok) > 1:
            keep.update(entry(pid, where).id for pid in tok[1:])
        elif tok[0] == "recolour" and len(tok) == 4:
            e = entry(tok[1], where)
            old, new = puzzles.parse_colour(tok[2], where), puzzles.parse_colour(tok[3], where)
            if old not in _source_fills(icons[e.name]["body"]):
                raise puzzles.SourceError("%s: picture %s has no fill %s" % (where, e.name, tok[2]))
            recolour.append((e.id, old, new))
        else:
            raise puzzles.SourceError("%s: expected: neutral #RRGGBB ... | keep ID ... | recolour ID #FROM #TO" % where)
    out = {e.id: ({} if e.id in keep else {c: neutral_grey(c) for c in neutral}) for e in entries}
    for pid, old, new in recolour:
        out[pid][old] = new
    return out


# ---------------------------------------------------------------- regions

_FILL = re.compile(r'(fill|stroke|stop-color|flood-color)="(#[0-9a-fA-F]{3,6}|[a-z]+)"')


def _hex(text):
    t = text[1:]
    if len(t) == 3:
        t = "".join(c * 2 for c in t)
    return tuple(int(t[i:i + 2], 16) for i in (0, 2, 4))


def fill_map(body, size):
    """Renders the picture without antialiasing, each distinct fill in its own code: (index map, [rgb])."""
    colours = []

    def code(m):
        value = m.group(2)
        if not value.startswith("#"):
            return m.group(0)          # none, currentColor, ...
        rgb = _hex(value)
        if rgb not in colours:
            colours.append(rgb)
        i = colours.index(rgb) + 1
        return '%s="#%02x%02x00"' % (m.group(1), i & 255, i >> 8)

    coded = _FILL.sub(code, body)
    coded = re.sub(r'\s(opacity|fill-opacity)="[^"]*"', "", coded)
    w, h = size
    pad = max(w, h) * MARGIN / (1 - 2 * MARGIN)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
           'viewBox="%g %g %g %g" shape-rendering="crispEdges">%s</svg>' %
           (N, N, -pad, -pad, w + 2 * pad, h + 2 * pad, coded))
    surface = cairosvg.surface.PNGSurface(cairosvg.parser.Tree(bytestring=svg.encode("utf-8")), None, 96)
    surface.cairo.flush()
    stride = surface.cairo.get_stride()
    data = np.frombuffer(surface.cairo.get_data(), dtype=np.uint8).reshape(N, stride)
    # cairo's ARGB32 is B, G, R, A in memory on little-endian machines; the code sits in red and green.
    idx = data[:, 2:N * 4:4].astype(np.int32)
    if len(colours) > 255:
        idx |= data[:, 1:N * 4:4].astype(np.int32) << 8
    idx[data[:, 3:N * 4:4] < 128] = 0
    return idx, colours


def _merge_fills(idx, colours):
    """Near-identical fills become one: each fill joins the largest fill within MERGE_DE of it."""
    area = np.bincount(idx.ravel(), minlength=len(colours) + 1)
    order = sorted(range(1, len(colours) + 1), key=lambda i: (-area[i], i))
    labs = colour.lab(np.array(colours, dtype=np.float64))
    remap = np.arange(len(colours) + 1)
    heads = []
    for i in order:
        if area[i] == 0:
            continue
        for hd in heads:
            if colour.de2000_lab(labs[i - 1], labs[hd - 1]) < MERGE_DE:
                remap[i] = hd
                break
        else:
            heads.append(i)
    return remap[idx]


def _fold(labels, small, allowed=None, folds=None):
    """Folds the pieces small(mask, pieces, count) picks into the neighbour they share most border with.

    allowed limits which labels are checked; each fold is added to folds as (box, old, new); returns True
    when something changed."""
    changed = False
    for value in np.nonzero(np.bincount(labels.ravel()))[0]:
        if allowed is not None and value not in allowed:
            continue
        mask = labels == value
        pieces, count = ndimage.label(mask)
        if count == 0:
            continue
        bad = small(mask, pieces, count)
        if not bad.any():
            continue
        for k, box in enumerate(ndimage.find_objects(pieces), 1):
            if not bad[k - 1]:
                continue
            y0, y1 = max(box[0].start - 1, 0), min(box[0].stop + 1, A)
            x0, x1 = max(box[1].start - 1, 0), min(box[1].stop + 1, A)
            piece = pieces[y0:y1, x0:x1] == k
            ring = ndimage.binary_dilation(piece) & ~piece
            around = labels[y0:y1, x0:x1][ring]
            around = around[around != value]
            if around.size == 0:
                continue
            new = np.bincount(around).argmax()
            labels[y0:y1, x0:x1][piece] = new
            if folds is not None:
                folds.append(((y0, y1, x0, x1), value, new))
            changed = True
    return changed


def _smaller_than(area, thick):
    def small(mask, pieces, count):
        flat = pieces.ravel()
        sizes = np.bincount(flat, minlength=count + 1)[1:]
        solid = ndimage.binary_erosion(mask, iterations=thick)
        kept = np.bincount(flat, weights=solid.ravel(), minlength=count + 1)[1:] > 0
        return (sizes < area) | ~kept
    return small


def _pick_answers(labels, colours, pool, families):
    """The largest fills that make good answers: distinct names, far enough apart, big enough to see."""
    lo, hi = puzzles.POOL_ANSWERS[pool]
    area = np.bincount(labels.ravel(), minlength=len(colours) + 1)
    chosen = []
    for v in sorted(range(1, len(colours) + 1), key=lambda i: (-area[i], i)):
        if len(chosen) == hi or area[v] < ANSWER_SHARE * A * A:
            break
        rgb = colours[v - 1]
        name = families.name(rgb)
        if any(name == families.name(colours[c - 1]) or colour.de2000(rgb, colours[c - 1]) < puzzles.ANSWER_GAP
               for c in chosen):
            continue
        chosen.append(v)
    return chosen, lo


def regions(p, families):
    """The puzzle's label map and answers: (labels 0 bg / 1..n answers / 101.. fixed, colours, answers)."""
    body, size = p.svg
    idx, colours = fill_map(body, size)
    mend = getattr(p, "recolour", {})
    colours = [mend.get(c, c) for c in colours]
    fine = _merge_fills(idx, colours)
    # Pieces are judged on one sample per step x step block; a folded piece takes its new label at full
    # resolution too, while every edge no fold touched keeps its fine shape.
    step = N // A
    merged = fine[step // 2::step, step // 2::step]
    labels = merged.copy()
    sliver = _smaller_than(SLIVER_AREA, SLIVER_THICK)
    folds = []
    for _ in range(3):
        if not _fold(labels, sliver, folds=folds):
            break
    chosen, lo = _pick_answers(labels, colours, p.pool, families)
    # Answer pieces too small to see join their neighbour; the region keeps its large pieces.
    _fold(labels, _smaller_than(PIECE_AREA, PIECE_THICK), set(chosen), folds)
    area = np.bincount(labels.ravel(), minlength=len(colours) + 1)
    chosen = [v for v in chosen if area[v] >= ANSWER_SHARE * A * A * 0.5]
    ys, xs = np.nonzero(labels != merged)
    values = labels[ys, xs]
    coarse, labels = labels, fine
    for dy in range(step):
        for dx in range(step):
            labels[ys * step + dy, xs * step + dx] = values
    # Fine pixels of a folded piece that no coarse sample hit (along its edges) take their block's label.
    for (y0, y1, x0, x1), old, _new in folds:
        box = labels[y0 * step:y1 * step, x0 * step:x1 * step]
        block = np.repeat(np.repeat(coarse[y0:y1, x0:x1], step, axis=0), step, axis=1)
        stray = (box == old) & (block != old)
        box[stray] = block[stray]
    if len(chosen) < lo:
        raise puzzles.SourceError("%s: puzzle %s: the picture gives %d answer regions; pool %d needs %d" %
                                  (p.where, p.id, len(chosen), p.pool, lo))
    table = {0: p.bg}
    lut = np.zeros(len(colours) + 1, dtype=np.uint8)
    fixed = 101
    for v in np.nonzero(np.bincount(labels.ravel(), minlength=len(colours) + 1))[0]:
        if v == 0:
            continue
        if v in chosen:
            lut[v] = chosen.index(v) + 1
        else:
            if fixed > 255:
                raise puzzles.SourceError("%s: puzzle %s has too many fills" % (p.where, p.id))
            lut[v] = fixed
            table[fixed] = colours[v - 1]
            fixed += 1
    return lut[labels], table, [colours[v - 1] for v in chosen]
