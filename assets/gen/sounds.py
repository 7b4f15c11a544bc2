# Sound effects: synthesised from the note table in sfx.txt and encoded to Ogg Vorbis by the bundled encoder.
import os
import subprocess
import tempfile

import numpy as np

from srctext import source_lines

RATE = 44100


def read_table(path):
    """sfx.txt: 'NAME SERIAL' starts an effect; 'note START LENGTH FREQ [FREQ_END] GAIN WAVE' lines follow."""
    effects, cur = [], None
    for lineno, line in source_lines(path):
        tok = line.split()
        if tok[0] == "effect":
            cur = (tok[1], int(tok[2]), [])
            effects.append(cur)
        elif tok[0] == "note" and cur is not None and len(tok) in (6, 7):
            start, length, f0 = float(tok[1]), float(tok[2]), float(tok[3])
            f1 = float(tok[4]) if len(tok) == 7 else f0
            gain, wave = float(tok[-2]), tok[-1]
            cur[2].append((start, length, f0, f1, gain, wave))
        else:
            raise ValueError("%s:%d: bad sound line" % (path, lineno))
    return effects


def synth(notes):
    end = max(s + l for s, l, *_ in notes) + 0.05
    out = np.zeros(int(end * RATE), dtype=np.float64)
    for start, length, f0, f1, gain, wave in notes:
        n = int(length * RATE)
        t = np.arange(n) / RATE
        freq = f0 * (f1 / f0) ** (t / length)           # exponential glide
        phase = 2 * np.pi * np.cumsum(freq) / RATE
        if wave == "sine":
            sig = np.sin(phase)
        elif wave == "bell":
            sig = np.sin(phase) + 0.35 * np.sin(2 * phase) + 0.12 * np.sin(3.01 * phase)
        elif wave == "soft":
            sig = np.tanh(2.2 * np.sin(phase)) * 0.7
        else:
            raise ValueError("unknown wave %s" % wave)
        attack = np.minimum(1.0, t / 0.004)
        decay = np.exp(-t * (4.5 / length))
        env = attack * decay * np.minimum(1.0, (length - t) / 0.01)
        i = int(start * RATE)
        out[i:i + n] += sig * env * gain
    peak = np.max(np.abs(out))
    if peak > 0.89:
        out *= 0.89 / peak
    return np.rint(out * 32767).astype("<i2")


def generate(src_dir, out_dir, encoder):
    written = []
    os.makedirs(os.path.join(out_dir, "sfx"), exist_ok=True)
    for name, serial, notes in read_table(os.path.join(src_dir, "sfx.txt")):
        pcm = synth(notes)
        with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as tmp:
            tmp.write(pcm.tobytes())
            raw = tmp.name
        try:
            target = os.path.join(out_dir, "sfx", name + ".ogg")
            subprocess.run([encoder, raw, target, str(RATE), str(serial)], check=True)
        finally:
            os.unlink(raw)
        written.append("sfx/%s.ogg" % name)
    return written
