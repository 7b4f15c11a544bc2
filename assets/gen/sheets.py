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


def contact_sheet(asset_dir, out_path, thumb=150, cols=6):
    records = []
    with open(os.path.join(asset_dir, "pics.txt"), "rb") as f:
        for line in f.read().decode("latin-1").split("\n"):
            fields = line.split("|")
            if len(fields) >= 6:
                records.append((fields[0], fields[2], len([c for c in fields[3].split(",") if c])))
    rows = (len(records) + cols - 1) // cols
    cw, ch = thumb * 2 + 16, thumb + 22
    sheet = Image.new("RGB", (cols * cw, rows * ch), (210, 231, 177))
    draw = ImageDraw.Draw(sheet)
    font = _font(12)
    for i, (pid, title, n) in enumerate(records):
        base = Image.open(os.path.join(asset_dir, "pics", pid + "_base.jpg")).convert("RGBA")
        coloured = base.copy()
        for k in range(1, n + 1):
            coloured.alpha_composite(Image.open(os.path.join(asset_dir, "pics", "%s_%d.png" % (pid, k))).convert("RGBA"))
        x, y = (i % cols) * cw, (i // cols) * ch
        sheet.paste(base.resize((thumb, thumb), Image.LANCZOS).convert("RGB"), (x + 4, y + 2))
        sheet.paste(coloured.resize((thumb, thumb), Image.LANCZOS).convert("RGB"), (x + thumb + 8, y + 2))
        draw.text((x + 4, y + thumb + 4), "%s  %s" % (pid, title), fill=(30, 40, 20), font=font)
    sheet.save(out_path, "PNG")


if __name__ == "__main__":
    assets, docs = sys.argv[1], sys.argv[2]
    os.makedirs(docs, exist_ok=True)
    interface_sheet(assets, os.path.join(docs, "interface-hd.png"), "gfx_hd")
    interface_sheet(assets, os.path.join(docs, "interface-sd.png"), "gfx_sd", cell=120)
    if os.path.exists(os.path.join(assets, "pics.txt")):
        contact_sheet(assets, os.path.join(docs, "contact-sheet.png"))
