# Broken puzzle sources must stop the generator with a message naming the file and line, never a bad pack.
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "..", "assets", "src")
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets", "gen"))
sys.dont_write_bytecode = True

import assetgen  # noqa: E402
import colour  # noqa: E402
import hashlib  # noqa: E402
import imported  # noqa: E402
import json  # noqa: E402
import numpy as np  # noqa: E402
import puzzles  # noqa: E402

FAMILIES = colour.Families(os.path.join(SRC, "colours.txt"))
PALETTE = assetgen.load_palette(SRC)
GOOD = 'puzzle p1 1 "Thing"\ntheme things\nanswer #FF0000 Red\ncircle 50 50 20 @1\n'
HEAD = 'puzzle p1 1 "T"\ntheme things\n'
TAKER = 'puzzle p3 1 "Taker"\ntheme things\nplace p1\nanswer #1E88E5\ncircle 50 50 20 @1\n'
POOL4 = ('puzzle p4 4 "T"\ntheme things\nanswer #E53935\nanswer #1E88E5\nanswer #FDD835\nanswer #43A047\n'
         'rect 0 0 50 50 @1\nrect 50 0 50 50 @2\nrect 0 50 50 50 @3\nrect 50 50 50 50 @4\n')


def full(text):
    """Parses, names the answers from the colour table, checks written decoys and renders: every generator check."""
    for p in puzzles.parse(text, "t.pz"):
        puzzles.name_answers(p, FAMILIES)
        puzzles.choose_decoys(p, PALETTE)
        puzzles.render(p)


CASES = [
    # (what is wrong, source, text the message must hold)
    ("shape before any puzzle", "circle 1 2 3 @1\n", "t.pz:1"),
    ("title missing its quotes", "puzzle p1 1 Thing\n", "t.pz:1"),
    ("colour that is not hex", HEAD + "answer #FF00GG Red\ncircle 1 1 1 @1\n", "t.pz:3"),
    ("key that is not a colour", HEAD + "answer #FF0000 Red\ncircle 1 1 1 red\n", "t.pz:4"),
    ("unknown command", HEAD + "answer #FF0000 Red\nsquare 1 1 1 @1\n", "square"),
    ("numbers that are not numbers", HEAD + "answer #FF0000 Red\ncircle a b c @1\n", "t.pz:4"),
    ("answer declared but never drawn", HEAD + "answer #FF0000 Red\nanswer #1E88E5\ncircle 1 1 1 @1\n", "p1"),
    ("region drawn for an undeclared answer", HEAD + "answer #FF0000 Red\ncircle 1 1 1 @2\n", "p1"),
    ("pool out of range", 'puzzle p1 5 "T"\ntheme t\nanswer #FF0000 Red\ncircle 1 1 1 @1\n', "pool"),
    ("three answers in pool 1", HEAD + "answer #E53935\nanswer #1E88E5\nanswer #FDD835\n"
     "circle 10 10 5 @1\ncircle 30 30 5 @2\ncircle 60 60 5 @3\n", "pool 1 asks for 1 to 2 answers, not 3"),
    ("ordinary id that reads as a special", 'puzzle sun 1 "Sun"\ntheme t\nanswer #FF0000 Red\ncircle 1 1 1 @1\n',
     "special"),
    ("puzzle without answers", HEAD + "circle 1 1 1 #000000\n", "no answer"),
    ("ordinary puzzle without a theme", 'puzzle p1 1 "T"\nanswer #FF0000 Red\ncircle 1 1 1 @1\n', "theme"),
    ("colour name with a list separator", HEAD + "answer #FF0000 Red, dark\ncircle 1 1 1 @1\n", "separator"),
    ("colour name that disagrees with the table", HEAD + "answer #1E88E5 Sea Blue\ncircle 50 50 20 @1\n",
     "is Blue in the colour table"),
    ("two answers of one colour family", HEAD + "answer #E53935\nanswer #F44336\n"
     "circle 30 50 20 @1\ncircle 70 50 20 @2\n", "both Red"),
    ("a sliver region", HEAD + "answer #E53935\nrect 0 0 100 100 #FFFFFF\nrect 10 10 80 0.6 @1\n",
     "less than 0.4 %"),
    ("a region hidden under a later shape", HEAD + "answer #E53935\ncircle 50 50 20 @1\ncircle 50 50 30 #FFFFFF\n",
     "covers 0.00 %"),
    ("a written decoy too close to an answer", POOL4 + "decoys #E8554F #6677BB #CCDD44 #668800\n",
     "decoy #E8554F is 5.5 from the nearest answer"),
    ("a written decoy too far for pool 4", POOL4 + "decoys #8E24AA #6677BB #CCDD44 #668800\n", "wants 10 to 22"),
    ("written decoys that are too alike", POOL4 + "decoys #BB0000 #BB0001 #BBBB22 #88BB88\n", "too alike"),
    ("a written decoy a tritanope sees as the red answer", POOL4 + "decoys #FF5511 #88AAEE #BBBB22 #88BB88\n",
     "decoy #FF5511 is only 3.4 from an answer for a colour-blind viewer"),
    ("a written decoy with an answer's colour name", POOL4 + "decoys #0055CC #BB0000 #BBBB22 #88BB88\n",
     "decoy #0055CC is Blue in the colour table, like another tile"),
    ("written decoys that do not make 8 colours", POOL4 + "decoys #FF5511 #6677BB\n", "make 8 colours"),
    ("window across the turn of the year",
     'puzzle s1 1 "T"\nanswer #FF0000 Red\nwindow 20 12 5 1\ndeadline 5 January\ncircle 1 1 1 @1\n', "window"),
    ("window ending on 31 April",
     'puzzle s1 1 "T"\nanswer #FF0000 Red\nwindow 1 4 31 4\ndeadline 31 April\ncircle 1 1 1 @1\n', "window"),
    ("window in month 13",
     'puzzle s1 1 "T"\nanswer #FF0000 Red\nwindow 1 12 31 13\ndeadline soon\ncircle 1 1 1 @1\n', "window"),
    ("special without a deadline text", 'puzzle s1 1 "T"\nanswer #FF0000 Red\nwindow 1 12 31 12\ncircle 1 1 1 @1\n',
     "needs a deadline text"),
]

# Whole source folders: the catalogue-wide checks of the generator.
FOLDER_CASES = [
    ("an id used twice", GOOD + GOOD.replace('"Thing"', '"Other"'), "used twice"),
    ("a title used twice", GOOD + GOOD.replace("p1", "p2").replace('"Thing"', '"thing"'), "already used by p1"),
    ("a place naming no drawn puzzle", GOOD + TAKER.replace("place p1", "place p9"), "names no ordinary drawn puzzle"),
    ("a place taken twice", GOOD + TAKER + TAKER.replace("p3", "p4").replace('"Taker"', '"Other"'),
     "already taken by p3"),
]



# A tiny picture set: a red square with a sliver of a near-identical red and a thin dark line, beside a
# green square; and the list that imports it.
ICON = ('<path fill="#E53935" d="M2 2h14v28H2z"/><path fill="#E33A36" d="M16 2h1v28h-1z"/>'
        '<path fill="#43A047" d="M17 2h13v28H17z"/><path fill="#212121" d="M4 15h10v0.15H4z"/>')
PACKAGE = "@test/flat"


def import_fixture(d, licence="MIT", digest=None, name="squares", licence_text=True, version="1.0.0", mends=None):
    """Writes a source folder and an art cache into d; returns (src, art)."""
    src, art = os.path.join(d, "src"), os.path.join(d, "art")
    pkg = os.path.join(art, "node_modules", PACKAGE)
    os.makedirs(os.path.join(src, "puzzles"))
    os.makedirs(os.path.join(src, "licences"))
    os.makedirs(pkg)
    with open(os.path.join(src, "colours.txt"), "w") as f:
        f.write(open(os.path.join(SRC, "colours.txt")).read())
    raw = json.dumps({"icons": {"squares": {"body": ICON}}, "width": 32, "height": 32}).encode()
    with open(os.path.join(pkg, "icons.json"), "wb") as f:
        f.write(raw)
    with open(os.path.join(pkg, "package.json"), "w") as f:
        json.dump({"version": "1.0.0", "license": licence}, f)
    if licence_text:
        with open(os.path.join(src, "licences", "flat.txt"), "w") as f:
            f.write("licence\n")
    with open(os.path.join(src, "imported.txt"), "w") as f:
        f.write("set %s %s %s %s\n" % (PACKAGE, version, licence, digest or hashlib.sha256(raw).hexdigest()))
        f.write('e_sq 2 things %s "Squares"\n' % name)
    if mends is not None:
        with open(os.path.join(src, imported.COLOURS_LIST), "w") as f:
            f.write(mends)
    return src, art


IMPORT_CASES = [
    # (what is wrong, fixture arguments, text the message must hold)
    ("a licence the generator does not know", {"licence": "CC-BY-NC-4.0"}, "not one the generator knows"),
    ("icons.json with other bytes than pinned", {"digest": "0" * 64}, "pinned checksum"),
    ("another version than the list wants", {"version": "1.0.1"}, "the list wants 1.0.1"),
    ("no licence text to ship", {"licence_text": False}, "no licence text"),
    ("a picture the set does not hold", {"name": "circles"}, "has no 'circles'"),
    ("a colour mend for a puzzle the list lacks", {"mends": "keep e_nope\n"}, "e_nope is not a puzzle"),
    ("a recolour of a fill the picture lacks", {"mends": "recolour e_sq #123456 #000000\n"},
     "imported-colours.txt:1: picture squares has no fill #123456"),
    ("a colour mend line of no known kind", {"mends": "paint e_sq #E53935\n"}, "imported-colours.txt:1: expected"),
]


def check_colour_mends():
    """Tinted greys become the neutral grey of their lightness, kept pictures keep them, a recolour wins."""
    problems = []
    for rgb in ((0x32, 0x1B, 0x41), (0x63, 0x59, 0x94), (0xF3, 0xEE, 0xF8)):
        g = imported.neutral_grey(rgb)
        lab, glab = colour.lab(np.array(rgb)), colour.lab(np.array(g))
        if g[0] != g[1] or g[1] != g[2] or abs(lab[0] - glab[0]) > 0.5:
            problems.append("neutral grey of %s is %s (L %.1f, was %.1f)" % (rgb, g, glab[0], lab[0]))
    green = (0x43, 0xA0, 0x47)
    cases = [("neutral #43A047\n", [(0xE5, 0x39, 0x35), imported.neutral_grey(green)]),
             ("neutral #43A047\nkeep e_sq\n", [(0xE5, 0x39, 0x35), green]),
             ("neutral #43A047\nrecolour e_sq #43a047 #1E88E5\n", [(0xE5, 0x39, 0x35), (0x1E, 0x88, 0xE5)])]
    for mends, want in cases:
        with tempfile.TemporaryDirectory() as d:
            src, art = import_fixture(d, mends=mends)
            records, families = assetgen.load_puzzles(src, art)
            answers = imported.regions(records[0], families)[2]
            if answers != want:
                problems.append("mends %r gave answers %s, not %s" % (mends, answers, want))
    for line in problems:
        print("FAIL colour mends: %s" % line)
    return len(problems)


def check_imported_cache_key():
    """An imported picture's cache key follows imported-colours.txt as far as the file changes that picture."""
    def key(mends):
        with tempfile.TemporaryDirectory() as d:
            src, art = import_fixture(d, mends=mends)
            return assetgen.picture_key(assetgen.load_puzzles(src, art)[0][0], "code")
    base = "neutral #43A047\n"
    problems = []
    for mends in (None, "neutral #43A047\nkeep e_sq\n", "neutral #43A047\nrecolour e_sq #43a047 #1E88E5\n",
                  "neutral #43A047 #E53935\n"):
        if key(mends) == key(base):
            problems.append("unchanged when the colour mends become %r" % mends)
    # The order of the neutral fills draws the same picture.
    if key("neutral #43A047 #123456\n") != key("neutral #123456 #43A047\n"):
        problems.append("changed by the order of the neutral fills")
    for line in problems:
        print("FAIL imported cache key: %s" % line)
    return len(problems)


def check_import_regions():
    """Near-identical fills merge, slivers fold away, and the answers are the two large squares."""
    with tempfile.TemporaryDirectory() as d:
        src, art = import_fixture(d)
        records, families = assetgen.load_puzzles(src, art)
        p = records[0]
        labels, table, answers = imported.regions(p, families)
        problems = []
        if answers != [(0xE5, 0x39, 0x35), (0x43, 0xA0, 0x47)]:
            problems.append("answers %s" % answers)
        if not set(np.unique(labels)) <= {0, 1, 2}:
            problems.append("the sliver or the line kept a region of its own: %s" % table)
        p.answers = [(rgb, families.name(rgb)) for rgb in answers]
        base, layers = puzzles.render(p, (labels, table))
        red = np.asarray(layers[0])[..., 3]
        # The merged sliver is red now, so the red layer reaches the green square's edge.
        if red[360, 370] != 255 and red[360, 375] != 255:
            problems.append("the near-identical sliver did not join the red region")
        for line in problems:
            print("FAIL import regions: %s" % line)
        return len(problems)


def refused(what, run, needle):
    """0 when run() refuses its source with a message holding needle, else 1 (and a FAIL line)."""
    try:
        run()
    except puzzles.SourceError as e:
        if needle in str(e):
            return 0
        print("FAIL %s: message %r lacks %r" % (what, str(e), needle))
        return 1
    print("FAIL %s: accepted" % what)
    return 1

def main():
    failures = 0
    full(GOOD)  # the baselines pass every check
    full(POOL4 + "decoys #BB0000 #88AAEE #BBBB22 #88BB88\n")
    for what, text, needle in CASES:
        failures += refused(what, lambda: full(text), needle)

    for what, text, needle in FOLDER_CASES:
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "puzzles"))
            with open(os.path.join(d, "colours.txt"), "w") as f:
                f.write(open(os.path.join(SRC, "colours.txt")).read())
            with open(os.path.join(d, "puzzles", "a.pz"), "w") as f:
                f.write(text)
            failures += refused(what, lambda: assetgen.load_puzzles(d), needle)

    # A puzzle with a place line stands where the drawing it names stood, and that drawing leaves.
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, "puzzles"))
        with open(os.path.join(d, "colours.txt"), "w") as f:
            f.write(open(os.path.join(SRC, "colours.txt")).read())
        with open(os.path.join(d, "puzzles", "a.pz"), "w") as f:
            f.write(GOOD + GOOD.replace("p1", "p2").replace('"Thing"', '"Second"'))
        with open(os.path.join(d, "puzzles", "b.pz"), "w") as f:
            f.write(TAKER.replace('"Taker"', '"Thing"'))
        ids = [p.id for p in assetgen.load_puzzles(d)[0]]
        if ids != ["p3", "p2"]:
            print("FAIL place: catalogue order %s, wanted p3 in the place of p1" % ids)
            failures += 1

    # The picture cache's key follows everything a puzzle's pictures are made from, and nothing else.
    def key(text, salt="code"):
        q = puzzles.parse(text, "k.pz")[0]
        puzzles.name_answers(q, FAMILIES)
        return assetgen.picture_key(q, salt)
    same = [GOOD.replace('"Thing"', '"Other Title"'), GOOD.replace("things", "toys"), "// note\n" + GOOD]
    changed = [GOOD.replace("#FF0000 Red", "#E53935"), GOOD.replace("50 50 20", "50 50 21"), GOOD.replace("p1", "p7"),
               GOOD.replace("theme", "bg #FFEEDD\ntheme")]
    for text in same:
        if key(text) != key(GOOD):
            print("FAIL cache key: changed by an edit that leaves the pictures alone:\n%s" % text)
            failures += 1
    for text in changed + [None]:
        if (key(GOOD, "other code") if text is None else key(text)) == key(GOOD):
            print("FAIL cache key: unchanged by %s" % ("other generator code" if text is None else text))
            failures += 1

    failures += check_imported_cache_key()

    for what, args, needle in IMPORT_CASES:
        with tempfile.TemporaryDirectory() as d:
            src, art = import_fixture(d, **args)
            failures += refused(what, lambda: assetgen.load_puzzles(src, art), needle)
    failures += check_import_regions()
    failures += check_colour_mends()

    # Chosen decoys: always enough, at the pool's distance for every simulated viewer, apart from each other,
    # each with its own colour name, and the same on every run.
    palette = PALETTE
    for pool, answers in ((1, ["#BC002D"]), (1, ["#FFFFFF", "#E53935"]), (2, ["#FFFFFF", "#E53935"]),
                          (3, ["#212121", "#FFFFFF", "#E53935"]),
                          (4, ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5"]),
                          (4, ["#FFFFFF", "#212121", "#9E9E9E", "#E53935", "#FDD835", "#1E88E5"])):
        p = puzzles.parse('puzzle q %d "Q"\ntheme t\n' % pool + "".join("answer %s\n" % a for a in answers)
                          + "".join("circle 1 1 1 @%d\n" % (i + 1) for i in range(len(answers))), "q.pz")[0]
        puzzles.name_answers(p, FAMILIES)
        decoys = puzzles.choose_decoys(p, palette)
        ok = len(decoys) + len(answers) == 8 and decoys == puzzles.choose_decoys(p, palette)
        try:
            puzzles.check_decoys(p, decoys)
        except puzzles.SourceError as e:
            print("FAIL decoys for pool %d %s: %s" % (pool, answers, e))
            ok = False
        if not ok:
            print("FAIL decoys for pool %d %s: %s" % (pool, answers, decoys))
            failures += 1
    total = len(CASES) + len(FOLDER_CASES) + len(IMPORT_CASES) + 2 + 6
    print("%d passed, %d failed" % (total - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
