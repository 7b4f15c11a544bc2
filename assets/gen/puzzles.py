# Puzzle pictures: parses the drawing sources, paints a label map, and derives base picture and colour layers from it.
import math
import re

import cairo
import numpy as np
from PIL import Image

import art
import colour

SIZE = 720          # output pictures are SIZE x SIZE
SS = 3              # supersampling of the label map
UNITS = 100.0       # drawing coordinates run 0..100 across the picture
OUTLINE = (52, 58, 48)
BLANK = (236, 236, 232)
OUTLINE_GROW = 5    # dilation steps of the edge mask at supersampled resolution
MIN_SHARE = 0.004   # every answer shows on at least this share of the picture's pixels (fully opaque)

# Difficulty by pool: how many answers, and how far (CIEDE2000) decoys stay from the nearest answer.
POOL_ANSWERS = {1: (1, 2), 2: (2, 3), 3: (3, 4), 4: (4, 6)}
POOL_DECOY_MIN = {1: 30.0, 2: 20.0, 3: 14.0, 4: 10.0}     # never nearer than this
POOL_DECOY_TARGET = {1: 46.0, 2: 30.0, 3: 19.0, 4: 13.0}  # preferred distance
POOL_DECOY_MAX = {1: None, 2: None, 3: 32.0, 4: 22.0}     # harder pools keep decoys close
DECOY_GAP = 10.0    # decoys stay this far from each other
# Under each colour-vision-deficiency simulation (colour.CVD_KINDS) a decoy stays at least this far from every
# answer, so no player sees a decoy as an answer; the easy pools keep a wider margin.
POOL_SEEN_MIN = {1: 10.0, 2: 10.0, 3: 5.0, 4: 5.0}
DECOY_NAMES_FILE = "pics_decoy_names.txt"   # id|decoy names in decoy order, one line per catalogue record
SEEN_WARN = 5.0     # two answers nearer than this under a simulation are reported (decoys cannot mend that)
ANSWER_GAP = 12.0   # and the answers of one puzzle from each other


class SourceError(Exception):
    pass


class Puzzle:
    def __init__(self, pid, pool, title, where):
        self.id, self.pool, self.title, self.where = pid, pool, title, where
        self.answers = []        # (rgb tuple, name)
        self.decoys = None       # explicit decoys or None
        self.window = None       # (d1, m1, d2, m2) for specials
        self.deadline = ""
        self.theme = None
        self.bg = (255, 255, 255)
        self.shapes = []         # (kind, params, key, transform)
        self.transform = None    # (ox, oy, sx, sy) applied to coordinates
        self.families = None     # the colour-name table that named the answers (name_answers)
        self.place = None        # id of the drawn puzzle whose catalogue place this one takes


def parse_colour(text, where):
    if not re.fullmatch(r"#[0-9A-Fa-f]{6}", text):
        raise SourceError("%s: bad colour %r" % (where, text))
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def _nums(tokens, where):
    try:
        return [float(t) for t in tokens]
    except ValueError:
        raise SourceError("%s: expected numbers in %r" % (where, " ".join(tokens)))


SHAPES = {"rect", "rrect", "circle", "ellipse", "poly", "path", "line", "star", "polyline"}


def parse(text, filename):
    """Parses one source file into Puzzle records, in file order."""
    out, cur = [], None
    for lineno, raw in enumerate(text.split("\n"), 1):
        where = "%s:%d" % (filename, lineno)
        line = raw.split("//")[0].strip()
        if not line:
            continue
        if line.startswith("puzzle "):
            m = re.fullmatch(r'puzzle\s+(\S+)\s+(\d+)\s+"([^"|]+)"', line)
            if not m:
                raise SourceError("%s: expected: puzzle ID POOL \"TITLE\"" % where)
            cur = Puzzle(m.group(1), int(m.group(2)), m.group(3), where)
            out.append(cur)
            continue
        if cur is None:
            raise SourceError("%s: drawing before any puzzle line" % where)
        tok = line.split()
        cmd = tok[0]
        if cmd == "answer":
            if len(tok) < 2:
                raise SourceError("%s: expected: answer #RRGGBB [Name]" % where)
            cur.answers.append((parse_colour(tok[1], where), " ".join(tok[2:]) or None))
        elif cmd == "theme":
            if len(tok) != 2 or not re.fullmatch(r"[a-z]+", tok[1]):
                raise SourceError("%s: expected: theme WORD (lower-case letters)" % where)
            cur.theme = tok[1]
        elif cmd == "decoys":
            cur.decoys = [parse_colour(t, where) for t in tok[1:]]
        elif cmd == "window":
            nums = [int(v) for v in _nums(tok[1:5], where)]
            if len(nums) != 4:
                raise SourceError("%s: expected: window D1 M1 D2 M2" % where)
            cur.window = tuple(nums)
        elif cmd == "deadline":
            cur.deadline = line[len("deadline"):].strip()
        elif cmd == "place":
            if len(tok) != 2:
                raise SourceError("%s: expected: place ID (the puzzle whose catalogue place this one takes)" % where)
            cur.place = tok[1]
        elif cmd == "bg":
            cur.bg = parse_colour(tok[1], where)
        elif cmd == "flag":
            # Flag coordinates: the flag is W x H units, drawn centred, 86 units wide (or tall).
            w, h = _nums(tok[1:3], where)
            span = 86.0
            sx = span / max(w, h)
            cur.transform = ((UNITS - w * sx) / 2, (UNITS - h * sx) / 2, sx, sx)
            cur.flag_size = (w, h)
            cur.shapes.append(("clip", [0, 0, w, h], None, cur.transform))
        elif cmd == "units":
            cur.transform = None
        elif cmd in SHAPES:
            if len(tok) < 3:
                raise SourceError("%s: %s needs coordinates and a colour key" % (where, cmd))
            key = tok[-1]
            if not (re.fullmatch(r"@[1-9]", key) or re.fullmatch(r"#[0-9A-Fa-f]{6}", key) or key == "bg"):
                raise SourceError("%s: last token must be @N, #RRGGBB or bg, not %r" % (where, key))
            body = tok[1:-1]
            if cmd == "path":
                params = " ".join(body)
            else:
                params = _nums(" ".join(body).replace(",", " ").split(), where)
            cur.shapes.append((cmd, params, key, cur.transform))
        else:
            raise SourceError("%s: unknown command %r" % (where, cmd))
    for p in out:
        check(p)
    return out


def check(p):
    if not p.answers:
        raise SourceError("%s: puzzle %s has no answer colour" % (p.where, p.id))
    if not 1 <= p.pool <= 4:
        raise SourceError("%s: pool must be 1 to 4" % p.where)
    lo, hi = POOL_ANSWERS[p.pool]
    if p.window is None and not lo <= len(p.answers) <= hi:
        raise SourceError("%s: puzzle %s: pool %d asks for %d to %d answers, not %d" %
                          (p.where, p.id, p.pool, lo, hi, len(p.answers)))
    if p.window is None and p.theme is None:
        raise SourceError("%s: puzzle %s needs a theme line" % (p.where, p.id))
    if p.decoys is not None and len(p.decoys) + len(p.answers) != 8:
        raise SourceError("%s: puzzle %s: answers and decoys must make 8 colours" % (p.where, p.id))
    used = {k for (_, _, k, _) in p.shapes if k and k.startswith("@")}
    wanted = {"@%d" % (i + 1) for i in range(len(p.answers))}
    if used != wanted:
        raise SourceError("%s: puzzle %s draws %s but declares %s" % (p.where, p.id, sorted(used), sorted(wanted)))
    for _, name in p.answers:
        if name and ("," in name or "|" in name):
            raise SourceError("%s: colour name %r may not hold ',' or '|' (catalogue separators)" % (p.where, name))
    if "|" in p.deadline or not re.fullmatch(r"[A-Za-z0-9_-]+", p.id):
        raise SourceError("%s: puzzle %s: the id is letters, digits, '_' and '-'; no '|' in the deadline" % (p.where, p.id))
    if p.window is not None and not valid_window(p.window):
        raise SourceError("%s: window must be two real dates (day month) running forward within one year" % p.where)
    if p.window is not None and not p.deadline:
        # The game drops an empty last field, and a special line with fewer than 8 fields is an ordinary puzzle.
        raise SourceError("%s: special %s needs a deadline text" % (p.where, p.id))
    if p.id.startswith("s") and p.window is None:
        raise SourceError("%s: an id starting with 's' marks a special puzzle and needs a window" % p.where)


MONTH_DAYS = (31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)


def valid_window(w):
    d1, m1, d2, m2 = w
    return (1 <= m1 <= 12 and 1 <= m2 <= 12 and 1 <= d1 <= MONTH_DAYS[m1 - 1] and 1 <= d2 <= MONTH_DAYS[m2 - 1]
            and m1 * 100 + d1 <= m2 * 100 + d2)


def name_answers(p, families):
    """Gives every answer its family name from the colour table; a written name must agree with it."""
    named = []
    for rgb, written in p.answers:
        name = families.name(rgb)
        if written is not None and written.lower() != name.lower():
            raise SourceError("%s: puzzle %s: #%s is %s in the colour table, not %r" %
                              (p.where, p.id, hexcol(rgb), name, written))
        named.append((rgb, name))
    names = [n for _, n in named]
    for i, n in enumerate(names):
        if n in names[:i]:
            raise SourceError("%s: puzzle %s: two answers are both %s; pick colours of different families" %
                              (p.where, p.id, n))
    for i in range(len(named)):
        for j in range(i + 1, len(named)):
            if colour.de2000(named[i][0], named[j][0]) < ANSWER_GAP:
                raise SourceError("%s: puzzle %s: answers %d and %d are too alike" % (p.where, p.id, i + 1, j + 1))
    p.answers = named
    p.families = families


def answer_warnings(p):
    """Lines for the answer pairs of p that some simulated viewer sees nearer than SEEN_WARN (CIEDE2000)."""
    out = []
    answers = [a for a, _ in p.answers]
    for i in range(len(answers)):
        for j in range(i + 1, len(answers)):
            for kind in colour.CVD_KINDS:
                d = colour.de2000(colour.simulate(answers[i], kind), colour.simulate(answers[j], kind))
                if d < SEEN_WARN:
                    out.append("%s: answers #%s and #%s are %.1f apart under %s" %
                               (p.id, hexcol(answers[i]), hexcol(answers[j]), d, kind))
    return out


# ---------------------------------------------------------------- drawing

def _path_svg(ctx, d, tr):
    """Absolute and relative M L H V C Q Z commands."""
    tokens = re.findall(r"[MLHVCQZmlhvcqz]|-?\d*\.?\d+(?:e-?\d+)?", d)
    i, cmd = 0, None
    x = y = sx0 = sy0 = 0.0

    def num():
        nonlocal i
        v = float(tokens[i])
        i += 1
        return v

    while i < len(tokens):
        if re.fullmatch(r"[A-Za-z]", tokens[i]):
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                ctx.close_path()
                x, y = sx0, sy0
                continue
        rel = cmd.islower()
        c = cmd.upper()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if c == "M":
            x, y = ox + num(), oy + num()
            ctx.move_to(*tr(x, y))
            sx0, sy0 = x, y
            cmd = "l" if rel else "L"
        elif c == "L":
            x, y = ox + num(), oy + num()
            ctx.line_to(*tr(x, y))
        elif c == "H":
            x = ox + num()
            ctx.line_to(*tr(x, y))
        elif c == "V":
            y = oy + num()
            ctx.line_to(*tr(x, y))
        elif c == "C":
            x1, y1, x2, y2, x3, y3 = (ox + num(), oy + num(), ox + num(), oy + num(), ox + num(), oy + num())
            ctx.curve_to(*tr(x1, y1), *tr(x2, y2), *tr(x3, y3))
            x, y = x3, y3
        elif c == "Q":
            qx, qy, x3, y3 = ox + num(), oy + num(), ox + num(), oy + num()
            cx0, cy0 = x, y
            c1 = (cx0 + 2.0 / 3 * (qx - cx0), cy0 + 2.0 / 3 * (qy - cy0))
            c2 = (x3 + 2.0 / 3 * (qx - x3), y3 + 2.0 / 3 * (qy - y3))
            ctx.curve_to(*tr(*c1), *tr(*c2), *tr(x3, y3))
            x, y = x3, y3
        else:
            raise SourceError("path: unsupported command %r" % cmd)


def _shape_path(ctx, kind, v, tr, scale):
    if kind in ("rect", "clip"):
        x, y, w, h = v[:4]
        ctx.move_to(*tr(x, y))
        ctx.line_to(*tr(x + w, y))
        ctx.line_to(*tr(x + w, y + h))
        ctx.line_to(*tr(x, y + h))
        ctx.close_path()
    elif kind == "rrect":
        x, y, w, h, r = v[:5]
        x0, y0 = tr(x, y)
        x1, y1 = tr(x + w, y + h)
        art.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, r * scale)
    elif kind == "circle":
        cx, cy, r = v[:3]
        px, py = tr(cx, cy)
        ctx.new_sub_path()
        ctx.arc(px, py, r * scale, 0, 2 * math.pi)
    elif kind == "ellipse":
        cx, cy, rx, ry = v[:4]
        rot = v[4] if len(v) > 4 else 0.0
        px, py = tr(cx, cy)
        ctx.save()
        ctx.translate(px, py)
        ctx.rotate(math.radians(rot))
        ctx.scale(rx * scale, ry * scale)
        ctx.new_sub_path()
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    elif kind in ("poly", "polyline"):
        pts = list(zip(v[0::2], v[1::2]))
        ctx.move_to(*tr(*pts[0]))
        for pt in pts[1:]:
            ctx.line_to(*tr(*pt))
        if kind == "poly":
            ctx.close_path()
    elif kind == "star":
        cx, cy, ro, ri, n = v[:5]
        rot = v[5] if len(v) > 5 else -90.0
        px, py = tr(cx, cy)
        art.star_path(ctx, px, py, ro * scale, ri * scale, int(n), rot)
    elif kind == "line":
        x1, y1, x2, y2 = v[:4]
        ctx.move_to(*tr(x1, y1))
        ctx.line_to(*tr(x2, y2))
    elif kind == "path":
        _path_svg(ctx, v, tr)


def label_map(p):
    """Paints the shapes in order into an 8-bit map: 0 background, 1..n answers, 101.. fixed colours."""
    n = SIZE * SS
    surf = cairo.ImageSurface(cairo.FORMAT_A8, n, n)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    fixed = {}
    px = n / UNITS
    for kind, v, key, t in p.shapes:
        if t is None:
            ox, oy, sx, sy = 0.0, 0.0, 1.0, 1.0
        else:
            ox, oy, sx, sy = t

        def tr(x, y, ox=ox, oy=oy, sx=sx, sy=sy):
            return ((ox + x * sx) * px, (oy + y * sy) * px)

        scale = sx * px
        if kind == "clip":
            ctx.reset_clip()
            _shape_path(ctx, kind, v, tr, scale)
            ctx.clip()
            continue
        if key == "bg":
            value = 0
        elif key.startswith("@"):
            value = int(key[1:])
        else:
            if key not in fixed:
                fixed[key] = 101 + len(fixed)
            value = fixed[key]
        ctx.set_source_rgba(0, 0, 0, value / 255.0)
        if kind in ("line", "polyline"):
            ctx.set_line_width(v[-1] * scale if kind == "line" else v[-1] * scale)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            if kind == "polyline":
                _shape_path(ctx, kind, v[:-1], tr, scale)
            else:
                _shape_path(ctx, kind, v, tr, scale)
            ctx.stroke()
        else:
            _shape_path(ctx, kind, v, tr, scale)
            ctx.fill()
    surf.flush()
    stride = surf.get_stride()
    data = np.frombuffer(bytes(surf.get_data()), dtype=np.uint8).reshape(n, stride)[:, :n].copy()
    colours = {0: p.bg}
    for key, value in fixed.items():
        colours[value] = art_rgb(key)
    return data, colours


def art_rgb(key):
    return tuple(int(key[i:i + 2], 16) for i in (1, 3, 5))


def _count(mask):
    """How many of the SS x SS supersamples of each output pixel a 0/1 mask covers (0..SS*SS, uint8)."""
    m = mask.view(np.uint8) if mask.dtype == bool else mask
    cols = m[:, 0::SS].copy()
    for k in range(1, SS):
        cols += m[:, k::SS]
    cells = cols[0::SS].copy()
    for k in range(1, SS):
        cells += cols[k::SS]
    return cells


def _outline(labels):
    """Supersample mask of the outlines: label boundaries grown by OUTLINE_GROW steps in x, then in y."""
    e = np.zeros(labels.shape, dtype=bool)
    dx = labels[:, 1:] != labels[:, :-1]
    dy = labels[1:, :] != labels[:-1, :]
    e[:, 1:] |= dx
    e[:, :-1] |= dx
    e[1:, :] |= dy
    e[:-1, :] |= dy
    for _ in range(OUTLINE_GROW):
        g = e.copy()
        g[:, 1:] |= e[:, :-1]
        g[:, :-1] |= e[:, 1:]
        e = g.copy()
        g[1:, :] |= e[:-1, :]
        g[:-1, :] |= e[1:, :]
        e = g
    return e


def render(p, labelled=None):
    """Returns (base RGB image, [layer RGBA images]) for a puzzle; labelled is a ready (label map, colours)."""
    labels, colours = labelled if labelled is not None else label_map(p)
    keep = 1.0 - _count(_outline(labels)).astype(np.float32) / float(SS * SS)   # 1 - outline coverage
    present = np.nonzero(np.bincount(labels.ravel(), minlength=256))[0]
    counts = {int(v): _count(labels == v) for v in present}

    # Base: the mean colour of each pixel's supersamples (answers blank), then the outline ink over it.
    acc = np.zeros((3, SIZE, SIZE), dtype=np.float32)
    for value, cnt in counts.items():
        rgb = BLANK if 1 <= value <= 99 else colours[value]
        for ch in range(3):
            acc[ch] += cnt * np.float32(rgb[ch])
    ink = 1.0 - keep
    planes = [acc[ch] * (keep / np.float32(SS * SS)) + np.float32(OUTLINE[ch]) * ink for ch in range(3)]
    base = np.stack([np.clip(np.rint(c), 0, 255).astype(np.uint8) for c in planes], axis=-1)
    base_img = Image.fromarray(base, "RGB")

    layers = []
    none = np.zeros((SIZE, SIZE), dtype=np.uint8)
    for i, (rgb, _name) in enumerate(p.answers, 1):
        cnt = counts.get(i, none)
        alpha = np.clip(np.rint(cnt * (keep * np.float32(255.0 / (SS * SS)))), 0, 255).astype(np.uint8)
        share = np.count_nonzero(alpha == 255) / float(SIZE * SIZE)
        if share < MIN_SHARE:
            raise SourceError("%s: puzzle %s: answer %d covers %.2f %% of the picture, less than %.1f %%" %
                              (p.where, p.id, i, share * 100, MIN_SHARE * 100))
        shown = alpha > 0
        arr = np.stack([np.where(shown, np.uint8(c), np.uint8(0)) for c in rgb] + [alpha], axis=-1)
        layers.append(Image.fromarray(arr, "RGBA"))
    return base_img, layers


# ---------------------------------------------------------------- decoys

_GRID = np.array([(r, g, b) for r in range(0, 256, 17) for g in range(0, 256, 17) for b in range(0, 256, 17)])
_GRID_LAB = colour.lab(_GRID)


def _tie(pid, n):
    """A fixed pseudo-random order of n candidates for one puzzle, so puzzles of one colour differ."""
    h = 0
    for c in pid:
        h = (h * 131 + ord(c)) % 1000003
    idx = np.arange(n, dtype=np.int64)
    return ((idx * 7919 + h * 104729) % 10007) / 10007.0


_CACHE = {}   # per candidate array: its simulated Lab values and colour names, shared by every puzzle


def _cached(key, make):
    if key not in _CACHE:
        _CACHE[key] = make()
    return _CACHE[key]


def _seen_nearest(cand, answers):
    """For each candidate, its smallest CIEDE2000 to any answer over the three simulated viewers."""
    cand = np.asarray(cand)
    labs = _cached(("seen", cand.tobytes()), lambda: colour.simulated_labs(cand))
    best = None
    for kind in colour.CVD_KINDS:
        a = colour.lab(colour.simulate(np.array(answers), kind))
        d = colour.de2000_lab(labs[kind][:, None, :], a[None, :, :]).min(axis=1)
        best = d if best is None else np.minimum(best, d)
    return best


def decoy_names(p, decoys):
    """The colour name a player would use for each decoy: its nearest family in the colour table."""
    if p.families is None or len(decoys) == 0:
        return []
    arr = np.array(decoys)
    return _cached(("names", p.families, arr.tobytes()), lambda: p.families.names_of(arr))


def check_decoys(p, decoys):
    """Refuses written decoys that break the pool's distances (CIEDE2000) for normal and simulated
    colour-deficient vision, sit too near each other, or share a colour name with another tile."""
    answers = [a for a, _ in p.answers]
    lo, hi = POOL_DECOY_MIN[p.pool], POOL_DECOY_MAX[p.pool]
    seen = _seen_nearest(np.array(decoys), answers)
    for d, s in zip(decoys, seen):
        nearest = min(colour.de2000(d, a) for a in answers)
        if nearest < lo or (hi is not None and p.window is None and nearest > hi):
            raise SourceError("%s: puzzle %s: decoy #%s is %.1f from the nearest answer; pool %d wants %s" %
                              (p.where, p.id, hexcol(d), nearest, p.pool,
                               "%.0f to %.0f" % (lo, hi) if hi is not None else "at least %.0f" % lo))
        if s < POOL_SEEN_MIN[p.pool]:
            raise SourceError("%s: puzzle %s: decoy #%s is only %.1f from an answer for a colour-blind viewer; "
                              "pool %d wants at least %.0f" % (p.where, p.id, hexcol(d), s, p.pool,
                                                                POOL_SEEN_MIN[p.pool]))
    for i, d in enumerate(decoys):
        for e in decoys[i + 1:]:
            if colour.de2000(d, e) < DECOY_GAP:
                raise SourceError("%s: puzzle %s: decoys #%s and #%s are too alike" %
                                  (p.where, p.id, hexcol(d), hexcol(e)))
    taken = [n for _, n in p.answers]
    for d, n in zip(decoys, decoy_names(p, decoys)):
        if n in taken:
            raise SourceError("%s: puzzle %s: decoy #%s is %s in the colour table, like another tile" %
                              (p.where, p.id, hexcol(d), n))
        taken.append(n)


def choose_decoys(p, palette):
    """Picks 8 - answers decoys at the pool's distance from the answers (CIEDE2000), also far enough for the
    simulated colour-deficient viewers (POOL_SEEN_MIN) and each with a colour name no other tile has.

    Pools 1 and 2 take named colours from the palette, far from every answer; pools 3 and 4 also take colours of
    a fine sRGB grid, each decoy aimed at one answer in turn, so a careful player can still tell them apart."""
    need = 8 - len(p.answers)
    answers = [a for a, _ in p.answers]
    lo, target, hi = POOL_DECOY_MIN[p.pool], POOL_DECOY_TARGET[p.pool], POOL_DECOY_MAX[p.pool]
    if p.decoys is not None:
        check_decoys(p, p.decoys)
        return p.decoys
    cand = np.array(palette)
    cand_lab = colour.lab(cand)
    if p.pool >= 3:
        cand = np.concatenate([cand, _GRID])
        cand_lab = np.concatenate([cand_lab, _GRID_LAB])
    ans_lab = colour.lab(np.array(answers))
    d = colour.de2000_lab(cand_lab[:, None, :], ans_lab[None, :, :])   # candidates x answers
    nearest = d.min(axis=1)
    ok = nearest >= lo + 0.5
    if hi is not None:
        ok &= nearest <= hi - 0.5
    ok &= _seen_nearest(cand, answers) >= POOL_SEEN_MIN[p.pool] + 0.5
    # Every tile of a puzzle keeps its own colour name, so the name assist never shows one name twice.
    names = np.array(decoy_names(p, cand) if p.families is not None else [""] * len(cand), dtype=object)
    if p.families is not None:
        ok &= ~np.isin(names, [n for _, n in p.answers])
    tie = _tie(p.id, len(cand))
    chosen = []
    for slot in range(need):
        if p.pool >= 3:
            aim = d[:, slot % len(answers)]
            score = np.abs(aim - target) + 3.0 * tie
        else:
            score = np.abs(nearest - target) + 12.0 * tie
        score = np.where(ok, score, np.inf)
        for c in chosen:
            score = np.where(colour.de2000_lab(cand_lab, cand_lab[c][None, :]) < DECOY_GAP, np.inf, score)
            if p.families is not None:
                score = np.where(names == names[c], np.inf, score)
        best = int(np.argmin(score))
        if not np.isfinite(score[best]):
            raise SourceError("%s: not enough distinct decoys for %s" % (p.where, p.id))
        chosen.append(best)
    return [tuple(int(v) for v in cand[c]) for c in chosen]


def hexcol(rgb):
    return "%02X%02X%02X" % rgb


def catalogue_line(p, decoys):
    fields = [p.id, str(p.pool), p.title, ",".join(hexcol(a) for a, _ in p.answers),
              ",".join(hexcol(d) for d in decoys), ",".join(n for _, n in p.answers)]
    if p.window is not None:
        fields += [",".join(str(v) for v in p.window), p.deadline]
    return "|".join(fields)


def badge(base, coloured):
    """Landing-screen badge of a special puzzle: its picture in a tilted card with a question mark."""
    size = 300
    s, ctx = art.surface(size, size)
    art.rounded_rect(ctx, 14, 14, 272, 272, 34)
    ctx.set_source_rgb(1, 0.99, 0.95)
    ctx.fill()
    img = art.to_image(s)
    thumb = base.convert("RGBA").resize((236, 236), Image.LANCZOS)
    mask = Image.new("L", (236, 236), 0)
    ms, mctx = art.surface(236, 236)
    art.rounded_rect(mctx, 0, 0, 236, 236, 22)
    mctx.set_source_rgb(1, 1, 1)
    mctx.fill()
    mask = art.to_image(ms).getchannel("A")
    img.paste(thumb, (32, 32), mask)
    s2, ctx2 = art.surface(size, size)
    ctx2.arc(238, 62, 46, 0, 2 * math.pi)
    ctx2.set_source_rgb(0.96, 0.68, 0.10)
    ctx2.fill_preserve()
    ctx2.set_line_width(8)
    ctx2.set_source_rgb(1, 1, 1)
    ctx2.stroke()
    art.text_path(ctx2, "?", "Comfortaa", 64, 238, 62)
    ctx2.set_source_rgb(1, 1, 1)
    ctx2.fill()
    img = Image.alpha_composite(img, art.to_image(s2))
    return art.shadowed_image(img, 8, (0, 6), 0.3)
