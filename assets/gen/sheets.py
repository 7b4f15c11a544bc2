# Review sheets for the docs: every interface picture on the game's green, and every puzzle base beside its coloured form.
import os
import sys

from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def _font(size):
    return ImageFont.truetype(LABEL_FONT, size)


def interface_sheet(asset_dir, out_path, folder="gfx_hd", cell=220, cols=8):
    names = []
    for sub in (folder, "gfx"):
        d = os.path.join(asset_dir, sub)
        names += [(sub, n) for n in sorted(os.listdir(d)) if n.endswith((".png", ".jpg"))]
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 24)), (210, 231, 177, 255))
    draw = ImageDraw.Draw(sheet)
    font = _font(13)
    for i, (sub, n) in enumerate(names):
        img = Image.open(os.path.join(asset_dir, sub, n)).convert("RGBA")
        x, y = (i % cols) * cell, (i // cols) * (cell + 24)
        # Checker behind each picture so white and transparent parts stay visible.
        for cy in range(0, cell - 8, 16):
            for cx in range(0, cell - 8, 16):
                if (cx // 16 + cy // 16) % 2 == 0:
                    draw.rectangle([x + 4 + cx, y + 4 + cy, x + 4 + cx + 15, y + 4 + cy + 15], fill=(196, 218, 160, 255))
        img.thumbnail((cell - 12, cell - 12), Image.LANCZOS) if max(img.size) > cell - 12 else None
        if img.size == (1, 1) or max(img.size) < 8:
            img = img.resize((24, 24), Image.NEAREST)
        sheet.alpha_composite(img, (x + (cell - img.width) // 2, y + (cell - img.height) // 2))
        draw.text((x + 4, y + cell + 4), "%s/%s" % (sub, n), fill=(40, 50, 30, 255), font=font)
    sheet.convert("RGB").save(out_path, "PNG")


def _records(asset_dir):
    with open(os.path.join(asset_dir, "pics.txt"), "rb") as f:
        return [line.split("|") for line in f.read().decode("latin-1").split("\n") if line.count("|") >= 5]


PAGE = 40   # puzzles on one contact sheet page


def contact_sheets(asset_dir, docs, pool):
    """The pool's contact sheet, PAGE puzzles a page: contact-sheet-pool<P>-<page>.png; returns the names."""
    records = [(n, r[0], r[2], len([c for c in r[3].split(",") if c]))
               for n, r in enumerate(_records(asset_dir), 1) if r[1] == str(pool) and len(r) < 8]
    names = []
    for page in range(0, len(records), PAGE):
        name = "contact-sheet-pool%d-%d.png" % (pool, page // PAGE + 1)
        contact_sheet(asset_dir, records[page:page + PAGE], os.path.join(docs, name),
                      "pool %d, page %d of %d" % (pool, page // PAGE + 1, (len(records) + PAGE - 1) // PAGE))
        names.append(name)
    return names


def contact_sheet(asset_dir, records, out_path, heading, thumb=150, cols=8):
    """Puzzles in play order: base and coloured side by side, with number, id and title."""
    rows = (len(records) + cols - 1) // cols
    cw, ch = thumb * 2 + 16, thumb + 24
    sheet = Image.new("RGB", (cols * cw, rows * ch + 30), (210, 231, 177))
    draw = ImageDraw.Draw(sheet)
    font = _font(13)
    draw.text((6, 6), "%s: %d puzzles (number in the catalogue, id, title)" % (heading, len(records)),
              fill=(30, 40, 20), font=_font(15))
    for i, (num, pid, title, n) in enumerate(records):
        base = Image.open(os.path.join(asset_dir, "pics", pid + "_base.jpg")).convert("RGBA")
        coloured = base.copy()
        for k in range(1, n + 1):
            coloured.alpha_composite(Image.open(os.path.join(asset_dir, "pics", "%s_%d.png" % (pid, k))).convert("RGBA"))
        x, y = (i % cols) * cw, 30 + (i // cols) * ch
        sheet.paste(base.resize((thumb, thumb), Image.LANCZOS).convert("RGB"), (x + 4, y + 2))
        sheet.paste(coloured.resize((thumb, thumb), Image.LANCZOS).convert("RGB"), (x + thumb + 8, y + 2))
        draw.text((x + 4, y + thumb + 4), "%d %s  %s" % (num, pid, title), fill=(30, 40, 20), font=font)
    # A palette keeps the flat drawings exact enough and the sheet small.
    sheet.quantize(256, method=Image.MEDIANCUT, dither=Image.NONE).save(out_path, "PNG", optimize=True)


def badge_sheet(asset_dir, out_path, cols=3, cell=300):
    """The mystery pictures' badges beside their solved pictures, with title, window and deadline, in catalogue order."""
    specials = [r for r in _records(asset_dir) if len(r) >= 8]
    rows = (len(specials) + cols - 1) // cols
    cw = cell * 2 - 20
    sheet = Image.new("RGBA", (cols * cw, rows * (cell + 50)), (70, 140, 200, 255))
    draw = ImageDraw.Draw(sheet)
    font = _font(16)
    for i, r in enumerate(specials):
        x, y = (i % cols) * cw, (i // cols) * (cell + 50)
        badge = Image.open(os.path.join(asset_dir, "gfx", r[0] + ".png")).convert("RGBA")
        badge.thumbnail((cell - 20, cell - 20), Image.LANCZOS)
        sheet.alpha_composite(badge, (x + 6, y + 6))
        solved = Image.open(os.path.join(asset_dir, "pics", r[0] + "_base.jpg")).convert("RGBA")
        for k in range(1, len([c for c in r[3].split(",") if c]) + 1):
            solved.alpha_composite(Image.open(os.path.join(asset_dir, "pics", "%s_%d.png" % (r[0], k))).convert("RGBA"))
        sheet.alpha_composite(solved.resize((cell - 60, cell - 60), Image.LANCZOS), (x + cell - 6, y + 24))
        d1, m1, d2, m2 = r[6].split(",")
        draw.text((x + 10, y + cell - 10), "%s  %s  (%s/%s to %s/%s)" % (r[0], r[2], d1, m1, d2, m2),
                  fill=(255, 255, 255, 255), font=font)
        draw.text((x + 10, y + cell + 12), "before %s" % r[7], fill=(255, 255, 230, 255), font=font)
    sheet.convert("RGB").save(out_path, "PNG", optimize=True)


def _tinted(pic, tint):
    """pic (RGBA) multiplied by an RGB tint, as the engine's sprite colour does."""
    r, g, b, a = pic.split()
    return Image.merge("RGBA", tuple(ch.point(lambda v, k=k: v * k // 255) for ch, k in zip((r, g, b), tint)) + (a,))


def _striped_backdrop(img, load, W, H):
    """The tiled background: 480 texels across the width, squashed to 79 % vertically."""
    stripes = load("gfx/background.png")
    a = W / 480.0
    tile = stripes.resize((int(round(stripes.width * a)), int(round(stripes.height * a * 0.79))), Image.LANCZOS)
    for ty in range(0, H, tile.height):
        for tx in range(0, W, tile.width):
            img.alpha_composite(tile, (tx, ty))


def _parse_fnt(path):
    info = {"chars": {}}
    with open(path, encoding="ascii") as f:
        for line in f:
            tok = line.split()
            if not tok:
                continue
            kv = dict(t.split("=", 1) for t in tok[1:] if "=" in t)
            if tok[0] == "common":
                info["lineHeight"], info["base"] = int(kv["lineHeight"]), int(kv["base"])
            elif tok[0] == "page":
                info["page"] = kv["file"].strip('"')
            elif tok[0] == "char":
                info["chars"][int(kv["id"])] = {k: int(v) for k, v in kv.items()}
    return info


def draw_bmfont(canvas, fnt_path, text, x, y, tint=(255, 255, 255)):
    """Draws text with a BMFont the way the engine places glyphs: pen + xoffset, line top + yoffset."""
    info = _parse_fnt(fnt_path)
    page = Image.open(os.path.join(os.path.dirname(fnt_path), info["page"])).convert("RGBA")
    page = _tinted(page, tint)
    pen = x
    for ch in text:
        c = info["chars"].get(ord(ch))
        if c is None:
            continue
        if c["width"] and c["height"]:
            glyph = page.crop((c["x"], c["y"], c["x"] + c["width"], c["y"] + c["height"]))
            canvas.alpha_composite(glyph, (pen + c["xoffset"], y + c["yoffset"]))
        pen += c["xadvance"]
    return info


def font_sheet(asset_dir, out_path):
    names = ["museosans", "museosans_shadow", "poetsen", "roboto_bold", "gotham"]
    sample = "Puzzle 12 / 102  Level 3  WELL DONE! Agjpqy 0123456789 ?!&@#"
    sheet = Image.new("RGBA", (1900, 100 * len(names) + 20), (104, 140, 46, 255))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        y = 10 + i * 100
        info = draw_bmfont(sheet, os.path.join(asset_dir, "fonts", name + ".fnt"), sample, 250, y)
        draw.line([(250, y + info["base"]), (1890, y + info["base"])], fill=(255, 220, 0, 160))
        draw.text((10, y + 30), name, fill=(255, 255, 255, 255), font=_font(20))
    sheet.convert("RGB").save(out_path, "PNG")


def share_mockup(asset_dir, out_path, pid):
    """The 1200 x 630 share picture composed from its parts in drawing order."""
    W, H = 1200, 630
    img = Image.new("RGBA", (W, H), (15, 15, 15, 255))

    def load(path):
        return Image.open(os.path.join(asset_dir, path)).convert("RGBA")

    def put(pic, x, y, scale, tint=None):
        w, h = int(round(pic.width * scale)), int(round(pic.height * scale))
        pic = pic.resize((w, h), Image.LANCZOS)
        if tint is not None:
            pic = _tinted(pic, tint)
        img.alpha_composite(pic, (int(round(x - w / 2)), int(round(H - y - h / 2))))

    img.alpha_composite(load("gfx/fb_underlay.jpg").resize((W, H)), (0, 0))
    frame = load("gfx_hd/pic_frame.png")
    put(frame, 320, 315, 675.0 / frame.width)
    base = load("pics/%s_base.jpg" % pid)
    put(base, 320, 315, 675.0 * 0.75 / base.width)
    colours = []
    with open(os.path.join(asset_dir, "pics.txt"), "rb") as f:
        for line in f.read().decode("latin-1").split("\n"):
            fields = line.split("|")
            if len(fields) >= 6 and fields[0] == pid:
                colours = [c for c in (fields[3] + "," + fields[4]).split(",") if c]
    outer, inner = load("gfx_hd/tile_outer.png"), load("gfx_hd/tile_inner.png")
    for t, c in enumerate(colours[:8]):
        x, y = 706 + (t % 4) * 130, 206 if t < 4 else 96
        rgb = tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
        put(outer, x, y, 140.0 / outer.width)
        put(inner, x, y, 140.0 / inner.width, tint=rgb)
    img.alpha_composite(load("gfx/fb_overlay.png").resize((W, H)), (0, 0))
    img.convert("RGB").save(out_path, "PNG")


def _nine(pic, w, h, corner=1.0):
    """Stretches a picture to w x h keeping its outer thirds (drawn at scale corner), as a nine-slice does."""
    cw, ch = pic.width // 3, pic.height // 3
    xs, ys = [0, cw, pic.width - cw, pic.width], [0, ch, pic.height - ch, pic.height]
    kw, kh = int(round(cw * corner)), int(round(ch * corner))
    tx, ty = [0, kw, max(kw, w - kw), w], [0, kh, max(kh, h - kh), h]
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for i in range(3):
        for j in range(3):
            cell = pic.crop((xs[i], ys[j], xs[i + 1], ys[j + 1]))
            tw, th = tx[i + 1] - tx[i], ty[j + 1] - ty[j]
            if tw > 0 and th > 0:
                out.alpha_composite(cell.resize((tw, th), Image.LANCZOS), (tx[i], ty[j]))
    return out


def _text(asset_dir, font, text, scale):
    probe = Image.new("RGBA", (3000, 200), (0, 0, 0, 0))
    info = draw_bmfont(probe, os.path.join(asset_dir, "fonts", font + ".fnt"), text, 10, 10)
    box = probe.getbbox() or (0, 0, 1, 1)
    probe = probe.crop((0, 10, box[2] + 10, 10 + info["lineHeight"]))
    return probe.resize((max(1, int(probe.width * scale)), max(1, int(probe.height * scale))), Image.LANCZOS)


def landing_mockup(asset_dir, out_path, special_id, width=1080, height=1920, u=0.80859375):
    """The landing screen's pictures at their places once the entrance animations have settled."""
    W, H = width, height
    img = Image.new("RGBA", (W, H), (0xD2, 0xE7, 0xB1, 255))

    def load(path):
        return Image.open(os.path.join(asset_dir, path)).convert("RGBA")

    def put(pic, x, y, scale=1.0, rot=0.0, tint=None):
        pic = pic.resize((max(1, int(round(pic.width * scale))), max(1, int(round(pic.height * scale)))), Image.LANCZOS)
        if tint is not None:
            pic = _tinted(pic, tint)
        if rot:
            pic = pic.rotate(rot, resample=Image.BICUBIC, expand=True)
        img.alpha_composite(pic, (int(round(x - pic.width / 2)), int(round(H - y - pic.height / 2))))

    _striped_backdrop(img, load, W, H)
    T = H - H / 3.0
    put(load("gfx_hd/logo_top.png"), W / 2, T, u)
    put(load("gfx_hd/logo_bottom.png"), W / 2, T, u)
    d1 = H / 2 + 160 * u
    d2 = d1 + 220 * u
    d3 = d2 + 320 * u
    for name, caption, cap_scale, bw, d in (("green", "PLAY", 0.7, 1050, d1), ("blue", "DAILY CHALLENGE", 0.6, 950, d2),
                                            ("blue", "MORE APPS", 0.6, 950, d3)):
        btn = _nine(load("gfx_hd/button_rectangle_%s.png" % name), int(bw * u), int(230 * u), u)
        put(btn, W / 2, H - d)
        put(_text(asset_dir, "museosans", caption, cap_scale * u), W / 2, H - d + 6 * u)
    label = _text(asset_dir, "museosans", "Complete Level 1 to unlock", 0.45 * u)
    tw = int(label.width + 150 * u)
    tag = _nine(load("gfx/label.png"), tw, int(130 * u), 30 * u / 100)
    put(tag, W / 2, H - (d2 + 58 * u + 65 * u), tint=(0xFF, 0xD9, 0x00))
    put(label, W / 2, H - (d2 + 140 * u), tint=(0x36, 0x36, 0x36))
    lock = load("gfx/locked.png")
    put(lock, W / 2 + 370 * u, H - d2, 130 * u / lock.width, rot=-20, tint=(0xED, 0xC3, 0x1B))
    put(load("gfx_hd/more_games.png"), W / 2 + 370 * u, H - (d3 - 75 * u), u)
    put(load("gfx_hd/settings.png"), 150 * u, H - 150 * u, u)
    put(load("gfx/%s.png" % special_id), W - 225 * u, H - 275 * u, u, rot=9)
    img.convert("RGB").save(out_path, "PNG")


def game_mockup(asset_dir, out_path, pid, width=1080, height=1920, device_scale=0.80859375):
    """The game screen laid out from the asset sizes as the screen builds it, with one colour found."""
    W, H, s = width, height, device_scale
    img = Image.new("RGBA", (W, H), (210, 231, 177, 255))
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, H - 430 * s, W, H], fill=(150, 170, 57, 255))

    def load(path):
        return Image.open(os.path.join(asset_dir, path)).convert("RGBA")

    def put(pic, x, y, sx, sy=None, tint=None):
        sy = sx if sy is None else sy
        w, h = max(1, int(round(pic.width * sx))), max(1, int(round(pic.height * sy)))
        pic = pic.resize((w, h), Image.LANCZOS)
        if tint is not None:
            pic = _tinted(pic, tint)
        img.alpha_composite(pic, (int(round(x - w / 2)), int(round(H - y - h / 2))))

    F = 445 * s
    bottom = load("gfx_hd/bg_bottom.png")
    put(bottom, W / 2, F, W / bottom.width, s)
    _striped_backdrop(img, load, W, H)
    bar = load("gfx_hd/bg_actionbar.png")
    B = bar.height * s
    b = B / 2 - 7 * s
    put(bar, W / 2, H - B / 2, W / bar.width, s)
    put(load("gfx/back.png"), 100 * s, H - b, s)
    put(load("gfx/level_bar.png"), W / 2, H - b, s)
    prog = load("gfx/level_bar_progress.png")
    fill = int((460 - 118) * 0.4 + 59)
    put(prog.crop((0, 0, fill, prog.height)), W / 2 - (460 - fill) / 2 * s, H - b, s)
    poetsen = ImageFont.truetype(os.path.join(asset_dir, "fonts/lemonmilk.ttf"), int(64 * 0.6 * s))
    draw.text((W / 2 - 40 * s, H - (H - b)), "Level 3", font=poetsen, fill=(255, 255, 255, 255), anchor="mm")
    small = ImageFont.truetype(os.path.join(asset_dir, "fonts/lemonmilk.ttf"), int(64 * 0.45 * s))
    draw.text((W - 50 * s, H - (H - b)), "Puzzle 23 / 400", font=small, fill=(255, 255, 255, 200), anchor="rm")

    A = H - B - F
    P = min(W, A) * 0.6
    C = B + A / 2 - 50 * s
    L = ((C - 0.55 * P) + B) / 2
    S = ((C + 0.55 * P) + (H - F)) / 2
    frame = load("gfx_hd/pic_frame.png")
    put(frame, W / 2, H - C, P / 528)
    record = None
    with open(os.path.join(asset_dir, "pics.txt"), "rb") as f:
        for line in f.read().decode("latin-1").split("\n"):
            fields = line.split("|")
            if len(fields) >= 6 and fields[0] == pid:
                record = fields
    base = load("pics/%s_base.jpg" % pid)
    put(base, W / 2, H - C, P / base.width)
    put(load("pics/%s_1.png" % pid), W / 2, H - C, P / base.width)

    d = 290 * s
    for name, x, dy in (("achievements.png", 80 * s, d), ("store.png", 80 * s, 0), ("leaderboard.png", 80 * s, -d),
                        ("skip_level.png", W - 80 * s, d), ("facebook.png", W - 80 * s, 0),
                        ("show_video.png", W - 80 * s, -d)):
        put(load("gfx/" + name), x, H - C + dy, s)
    heart = load("gfx_hd/heart.png")
    for i in range(3):
        put(heart, W / 2 - 140 * s + i * 140 * s, H - L, s)

    outer, inner, glow = load("gfx_hd/tile_outer.png"), load("gfx_hd/tile_inner.png"), load("gfx_hd/tile_glow.png")
    k = 150 * s / 82

    def tile_at(x, y, colour):
        put(outer, x, y, k)
        put(inner, x, y, k, tint=colour)
        put(glow, x, y, k)

    answers = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in record[3].split(",") if c]
    decoys = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4)) for c in record[4].split(",") if c]
    n = len(answers)
    w, g = 150 * s, 65 * s
    x = (W - n * w - (n - 1) * g) / 2 + w / 2
    for i in range(n):
        tile_at(x, H - S, answers[0] if i == 0 else (237, 237, 237))
        x += w + g
    colours = answers[1:] + decoys
    g, e = 75 * s, 30 * s
    t = 0
    badge = load("gfx_hd/hint_count.png")
    for y, hint in ((338 * s, "hint_add_letter.png"), (127 * s, "hint_remove_letters.png")):
        x = (W - 5 * w - 4 * g - e) / 2 + w / 2
        for j in range(1, 6):
            if j <= 4:
                if t < len(colours):
                    tile_at(x, y, colours[t])
                t += 1
            else:
                btn = load("gfx_hd/" + hint)
                put(btn, x, y, s)
                bx, by = x + btn.width * s / 2, y + btn.height * s * 0.4
                put(badge, bx, by, s)
                draw.text((bx, H - by), "3", font=poetsen, fill=(255, 255, 255, 255), anchor="mm")
            x += w + g
            if j == 4:
                x += e
    img.convert("RGB").save(out_path, "PNG")


if __name__ == "__main__":
    assets, docs = sys.argv[1], sys.argv[2]
    os.makedirs(docs, exist_ok=True)
    interface_sheet(assets, os.path.join(docs, "interface-hd.png"), "gfx_hd")
    interface_sheet(assets, os.path.join(docs, "interface-sd.png"), "gfx_sd", cell=160, cols=7)
    font_sheet(assets, os.path.join(docs, "fonts.png"))
    for pool in (1, 2, 3, 4):
        for old in os.listdir(docs):
            if old.startswith("contact-sheet-pool%d" % pool):
                os.unlink(os.path.join(docs, old))
        contact_sheets(assets, docs, pool)
    badge_sheet(assets, os.path.join(docs, "mystery-badges.png"))
    game_mockup(assets, os.path.join(docs, "game-screen.png"), "ladybird")
    share_mockup(assets, os.path.join(docs, "share-picture.png"), "house")
    landing_mockup(assets, os.path.join(docs, "landing-screen.png"), "s_balloon")
