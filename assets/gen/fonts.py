# Fonts: copies Debian's font files under the game's names and renders text-format BMFont atlases from them.
import os
import shutil

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import art
from srctext import source_lines


def read_table(path):
    """fonts.txt: 'ttf NAME SOURCE' and 'fnt NAME SOURCE SIZE [shadow]' lines."""
    ttf, fnt = [], []
    for lineno, line in source_lines(path):
        tok = line.split()
        if tok[0] == "ttf" and len(tok) == 3:
            ttf.append((tok[1], tok[2]))
        elif tok[0] == "fnt" and len(tok) in (4, 5):
            fnt.append((tok[1], tok[2], int(tok[3]), len(tok) == 5 and tok[4] == "shadow"))
        else:
            raise ValueError("%s:%d: bad font line" % (path, lineno))
    return ttf, fnt


def charset(path):
    """glyphs.txt lists ranges 'FIRST-LAST' of code points (decimal) and single code points."""
    chars = set()
    for _, line in source_lines(path):
        for part in line.split():
            if "-" in part:
                a, b = part.split("-")
                chars.update(range(int(a), int(b) + 1))
            else:
                chars.add(int(part))
    return sorted(chars)


def build_fnt(name, source, size, shadow, chars, out_dir):
    """Writes out_dir/NAME.fnt and out_dir/NAME.png: white glyphs, so labels tint them exactly."""
    font = ImageFont.truetype(source, size, layout_engine=ImageFont.Layout.BASIC)
    ascent, descent = font.getmetrics()
    pad = 3
    sh = (max(2, size // 22), max(3, size // 14)) if shadow else (0, 0)
    glyphs = []
    for cp in chars:
        ch = chr(cp)
        adv = int(round(font.getlength(ch)))
        # Render on a generous canvas with the baseline at a known row, then crop to the ink.
        span = size * 2
        big = Image.new("L", (span * 2, span * 2), 0)
        ImageDraw.Draw(big).text((span // 2, span), ch, font=font, fill=255, anchor="ls")
        box = big.getbbox()
        if box is None:
            glyphs.append((cp, None, 0, 0, adv))
            continue
        x0, y0 = box[0] - span // 2, box[1] - span
        ink = big.crop(box)
        w, h = ink.width + 2 * pad + sh[0], ink.height + 2 * pad + sh[1]
        mask = Image.new("L", (w, h), 0)
        mask.paste(ink, (pad, pad))
        cell = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        if shadow:
            sm = Image.new("L", (w, h), 0)
            sm.paste(mask, (sh[0], sh[1]))
            sm = sm.filter(ImageFilter.GaussianBlur(1.2)).point(lambda v: v * 6 // 10)
            dark = Image.new("RGBA", (w, h), (20, 30, 10, 0))
            dark.putalpha(sm)
            cell = Image.alpha_composite(cell, dark)
        top = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        top.putalpha(mask)
        cell = Image.alpha_composite(cell, top)
        # Offsets are measured from the line top, whose baseline lies 'ascent' below it.
        glyphs.append((cp, cell, x0 - pad, ascent + y0 - pad, adv))

    # Shelf packing into a power-of-two page.
    width = 512 if size < 48 else 1024
    x = y = shelf = 0
    placed = []
    for cp, cell, xo, yo, adv in glyphs:
        if cell is None:
            placed.append((cp, 0, 0, 0, 0, 0, 0, adv))
            continue
        w, h = cell.size
        if x + w + 1 > width:
            x, y, shelf = 0, y + shelf + 1, 0
        placed.append((cp, x, y, w, h, xo, yo, adv, cell))
        x += w + 1
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + 1:
        height *= 2
    page = Image.new("RGBA", (width, height), (255, 255, 255, 0))
    for item in placed:
        if len(item) == 9:
            page.paste(item[8], (item[1], item[2]))

    kerns = []  # the source fonts kern through GPOS, which the basic layout does not read

    line_height = ascent + descent
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=1,1' % (name, size),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, ascent, width, height),
             'page id=0 file="%s.png"' % name,
             "chars count=%d" % len(placed)]
    for item in placed:
        cp, px, py, w, h, xo, yo, adv = item[:8]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (cp, px, py, w, h, xo, yo, adv))
    lines.append("kernings count=%d" % len(kerns))
    for a, b, k in kerns:
        lines.append("kerning first=%d second=%d amount=%d" % (a, b, k))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, name + ".fnt"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    art.save_png(page, os.path.join(out_dir, name + ".png"))
    return [name + ".fnt", name + ".png"]


def generate(src_dir, out_dir):
    ttf, fnt = read_table(os.path.join(src_dir, "fonts.txt"))
    chars = charset(os.path.join(src_dir, "glyphs.txt"))
    written = []
    fonts_out = os.path.join(out_dir, "fonts")
    os.makedirs(fonts_out, exist_ok=True)
    for name, source in ttf:
        if not os.path.exists(source):
            raise FileNotFoundError("font %s: %s is missing (scripts/setup.sh installs it)" % (name, source))
        shutil.copyfile(source, os.path.join(fonts_out, name))
        written.append("fonts/" + name)
    for name, source, size, shadow in fnt:
        written += ["fonts/" + w for w in build_fnt(name, source, size, shadow, chars, fonts_out)]
    return written
