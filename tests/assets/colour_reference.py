# The generator's colour science against published values: Sharma, Wu and Dalal's CIEDE2000 test pairs and
# the simulation matrices of Machado, Oliveira and Fernandes (2009) at severity 1.0.
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets", "gen"))
sys.dont_write_bytecode = True

import colour  # noqa: E402

SHARMA = [  # Lab 1, Lab 2, CIEDE2000 (a selection of the 34 published pairs, hue wrap-around cases included)
    ((50, 2.6772, -79.7751), (50, 0, -82.7485), 2.0425),
    ((50, -1.3802, -84.2814), (50, 0, -82.7485), 1.0000),
    ((50, 0, 0), (50, -1, 2), 2.3669),
    ((50, 2.49, -0.001), (50, -2.49, 0.0009), 7.1792),
    ((50, 2.49, -0.001), (50, -2.49, 0.0011), 7.2195),
    ((50, 2.5, 0), (50, 0, -2.5), 4.3065),
    ((50, 2.5, 0), (73, 25, -18), 27.1492),
    ((50, 2.5, 0), (50, 3.1736, 0.5854), 1.0000),
    ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
    ((63.0109, -31.0961, -5.8663), (62.8187, -29.7946, -4.0864), 1.2630),
    ((22.7233, 20.0904, -46.6940), (23.0331, 14.9730, -42.5619), 2.0373),
    ((90.8027, -2.0831, 1.4410), (91.1528, -1.6435, 0.0447), 1.4441),
    ((2.0776, 0.0795, -1.1350), (0.9033, -0.0636, -0.5514), 0.9082),
]

# A primary in linear RGB maps to one column of the published matrix: pure red for a protanope is linear
# (0.152286, 0.114503, -0.003882), sRGB (108.79, 95.03, 0) once clipped; greys stay where they are.
SIMULATED = [
    ((255, 0, 0), "protanopia", (108.785, 95.027, 0.0)),
    ((255, 0, 0), "deuteranopia", (163.215, 144.281, 0.0)),
    ((0, 0, 255), "tritanopia", (0.0, 107.197, 149.756)),
    ((255, 255, 255), "tritanopia", (255, 255, 255)),
    ((119, 119, 119), "deuteranopia", (119, 119, 119)),
]


def main():
    failures = []
    for a, b, want in SHARMA:
        for x, y in ((a, b), (b, a)):
            got = float(colour.de2000_lab(np.array(x, float), np.array(y, float)))
            if abs(got - want) > 1e-4:
                failures.append("CIEDE2000 %s %s: %.4f, published %.4f" % (x, y, got, want))
    for rgb, kind, want in SIMULATED:
        got = colour.simulate(rgb, kind)
        if np.max(np.abs(got - np.array(want))) > 0.01:
            failures.append("%s of %s: %s, expected %s" % (kind, rgb, np.round(got, 3), want))
    # Amber beside a bright green: far apart for normal vision, one colour for a protanope.
    amber, green = (255, 179, 0), (0, 204, 0)
    if not (colour.de2000(amber, green) > 40 and colour.de2000_seen(amber, green) < 0.5):
        failures.append("amber and green should collapse for a protanope")
    for f in failures:
        print("FAIL " + f)
    print("%d reference checks failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
