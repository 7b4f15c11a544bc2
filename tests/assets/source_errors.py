# Broken puzzle sources must stop the generator with a message naming the file and line, never a bad pack.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "gen"))

import puzzles  # noqa: E402

GOOD = 'puzzle p1 1 "Thing"\nanswer #FF0000 Red\ncircle 50 50 20 @1\n'

CASES = [
    # (what is wrong, source, text the message must hold)
    ("shape before any puzzle", "circle 1 2 3 @1\n", "t.pz:1"),
    ("title missing its quotes", "puzzle p1 1 Thing\n", "t.pz:1"),
    ("colour that is not hex", 'puzzle p1 1 "T"\nanswer #FF00GG Red\ncircle 1 1 1 @1\n', "t.pz:2"),
    ("key that is not a colour", 'puzzle p1 1 "T"\nanswer #FF0000 Red\ncircle 1 1 1 red\n', "t.pz:3"),
    ("unknown command", 'puzzle p1 1 "T"\nanswer #FF0000 Red\nsquare 1 1 1 @1\n', "square"),
    ("numbers that are not numbers", 'puzzle p1 1 "T"\nanswer #FF0000 Red\ncircle a b c @1\n', "t.pz:3"),
    ("answer declared but never drawn", 'puzzle p1 1 "T"\nanswer #FF0000 Red\nanswer #00FF00 G\ncircle 1 1 1 @1\n',
     "p1"),
    ("region drawn for an undeclared answer", 'puzzle p1 1 "T"\nanswer #FF0000 Red\ncircle 1 1 1 @2\n', "p1"),
    ("pool out of range", 'puzzle p1 5 "T"\nanswer #FF0000 Red\ncircle 1 1 1 @1\n', "pool"),
    ("ordinary id that reads as a special", 'puzzle sun 1 "Sun"\nanswer #FF0000 Red\ncircle 1 1 1 @1\n', "special"),
    ("puzzle without answers", 'puzzle p1 1 "T"\ncircle 1 1 1 #000000\n', "no answer"),
    ("colour name with a list separator", 'puzzle p1 1 "T"\nanswer #FF0000 Red, dark\ncircle 1 1 1 @1\n', "separator"),
    ("window across the turn of the year",
     'puzzle s1 1 "T"\nanswer #FF0000 Red\nwindow 20 12 5 1\ncircle 1 1 1 @1\n', "window"),
]


def main():
    failures = 0
    puzzles.parse(GOOD, "t.pz")  # the baseline parses
    for what, text, needle in CASES:
        try:
            puzzles.parse(text, "t.pz")
        except puzzles.SourceError as e:
            if needle not in str(e):
                print("FAIL %s: message %r lacks %r" % (what, str(e), needle))
                failures += 1
            continue
        print("FAIL %s: accepted" % what)
        failures += 1

    # Decoys: always enough, never close to an answer or to each other, and the same on every run.
    palette = [puzzles.parse_colour(line.split()[0], "decoys")
               for line in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "src",
                                             "decoys.txt"), encoding="utf-8")
               if line.strip() and not line.startswith("//")]
    for pool, answers in ((1, ["#BC002D"]), (2, ["#FFFFFF", "#E53935"]), (4, ["#E53935", "#FB8C00", "#FDD835",
                                                                             "#43A047", "#1E88E5"])):
        p = puzzles.parse('puzzle q %d "Q"\n' % pool + "".join("answer %s C%d\n" % (a, i) for i, a in enumerate(answers))
                          + "".join("circle 1 1 1 @%d\n" % (i + 1) for i in range(len(answers))), "q.pz")[0]
        decoys = puzzles.choose_decoys(p, palette)
        again = puzzles.choose_decoys(p, palette)
        ok = len(decoys) + len(answers) == 8 and decoys == again
        ok = ok and all(puzzles.delta_e(d, a) >= puzzles.MIN_DELTA for d in decoys for a, _ in p.answers)
        ok = ok and all(puzzles.delta_e(d, e) >= puzzles.MIN_DELTA for i, d in enumerate(decoys) for e in decoys[i + 1:])
        if not ok:
            print("FAIL decoys for pool %d %s: %s" % (pool, answers, decoys))
            failures += 1
    print("%d passed, %d failed" % (len(CASES) + 3 - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
