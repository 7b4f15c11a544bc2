# Colour science for the puzzles: sRGB to CIELAB (D65), CIEDE2000 distances, and the named colour families.
import numpy as np

from srctext import source_lines


def lab(rgb):
    """CIELAB (D65) of sRGB triples; rgb is an (..., 3) array of 0..255 values."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    x = (0.4124 * c[..., 0] + 0.3576 * c[..., 1] + 0.1805 * c[..., 2]) / 0.95047
    y = 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]
    z = (0.0193 * c[..., 0] + 0.1192 * c[..., 1] + 0.9505 * c[..., 2]) / 1.08883

    def f(t):
        return np.where(t > 0.008856, np.cbrt(t), 7.787 * t + 16 / 116.0)
    fx, fy, fz = f(x), f(y), f(z)
    return np.stack([116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)], axis=-1)


def de2000_lab(lab1, lab2):
    """CIEDE2000 between broadcastable (..., 3) Lab arrays (kL = kC = kH = 1)."""
    L1, a1, b1 = lab1[..., 0], lab1[..., 1], lab1[..., 2]
    L2, a2, b2 = lab2[..., 0], lab2[..., 1], lab2[..., 2]
    C1, C2 = np.hypot(a1, b1), np.hypot(a2, b2)
    Cm = (C1 + C2) / 2
    G = 0.5 * (1 - np.sqrt(Cm ** 7 / (Cm ** 7 + 25.0 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = np.hypot(a1p, b1), np.hypot(a2p, b2)
    h1p = np.degrees(np.arctan2(b1, a1p)) % 360
    h2p = np.degrees(np.arctan2(b2, a2p)) % 360
    dLp = L2 - L1
    dCp = C2p - C1p
    dh = h2p - h1p
    dh = np.where(dh > 180, dh - 360, np.where(dh < -180, dh + 360, dh))
    dh = np.where(C1p * C2p == 0, 0.0, dh)
    dHp = 2 * np.sqrt(C1p * C2p) * np.sin(np.radians(dh) / 2)
    Lpm = (L1 + L2) / 2
    Cpm = (C1p + C2p) / 2
    hsum = h1p + h2p
    hpm = np.where(np.abs(h1p - h2p) > 180, np.where(hsum < 360, (hsum + 360) / 2, (hsum - 360) / 2), hsum / 2)
    hpm = np.where(C1p * C2p == 0, hsum, hpm)
    T = (1 - 0.17 * np.cos(np.radians(hpm - 30)) + 0.24 * np.cos(np.radians(2 * hpm)) +
         0.32 * np.cos(np.radians(3 * hpm + 6)) - 0.20 * np.cos(np.radians(4 * hpm - 63)))
    dtheta = 30 * np.exp(-(((hpm - 275) / 25) ** 2))
    Rc = 2 * np.sqrt(Cpm ** 7 / (Cpm ** 7 + 25.0 ** 7))
    Sl = 1 + 0.015 * (Lpm - 50) ** 2 / np.sqrt(20 + (Lpm - 50) ** 2)
    Sc = 1 + 0.045 * Cpm
    Sh = 1 + 0.015 * Cpm * T
    Rt = -np.sin(np.radians(2 * dtheta)) * Rc
    return np.sqrt((dLp / Sl) ** 2 + (dCp / Sc) ** 2 + (dHp / Sh) ** 2 + Rt * (dCp / Sc) * (dHp / Sh))


def de2000(a, b):
    """CIEDE2000 between two sRGB triples."""
    return float(de2000_lab(lab(a), lab(b)))


class Families:
    """The colour-name table: reference colours, each with the family name a player would use."""

    def __init__(self, path):
        self.names, refs = [], []
        for lineno, line in source_lines(path):
            tok = line.split(None, 1)
            if len(tok) != 2 or len(tok[0]) != 7 or tok[0][0] != "#":
                raise ValueError("%s:%d: expected: #RRGGBB Name" % (path, lineno))
            refs.append(tuple(int(tok[0][i:i + 2], 16) for i in (1, 3, 5)))
            self.names.append(tok[1].strip())
        self.labs = lab(np.array(refs))

    def name(self, rgb):
        """Family name of the nearest reference colour."""
        d = de2000_lab(lab(rgb)[None, :], self.labs)
        return self.names[int(np.argmin(d))]

    def names_of(self, rgbs):
        """Family names of the nearest reference colours of an (n, 3) array of sRGB triples."""
        d = de2000_lab(lab(rgbs)[:, None, :], self.labs[None, :, :])
        return [self.names[int(i)] for i in np.argmin(d, axis=1)]


# Colour vision deficiency: the matrices of Machado, Oliveira and Fernandes (2009) at severity 1.0, applied to
# linear RGB. Rows give the simulated red, green and blue from the original linear red, green and blue.
MACHADO = {
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}
CVD_KINDS = tuple(MACHADO)


def to_linear(rgb):
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def from_linear(lin):
    c = np.clip(lin, 0.0, 1.0)
    return 255.0 * np.where(c <= 0.0031308, 12.92 * c, 1.055 * c ** (1 / 2.4) - 0.055)


def simulate(rgb, kind):
    """sRGB triples (..., 3) as a viewer with the given deficiency sees them, as (unrounded) sRGB 0..255."""
    return from_linear(to_linear(rgb) @ MACHADO[kind].T)


def simulated_labs(rgb):
    """{kind: Lab array} of sRGB triples under each simulation."""
    return {k: lab(simulate(rgb, k)) for k in CVD_KINDS}


def de2000_seen(a, b):
    """The smallest CIEDE2000 between two sRGB triples over the three simulations: how far apart the
    viewer for whom they are nearest sees them."""
    return min(float(de2000_lab(lab(simulate(a, k)), lab(simulate(b, k)))) for k in CVD_KINDS)
