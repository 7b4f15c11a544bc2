# Drawing helpers shared by the interface and puzzle generators: cairo surfaces, soft shadows, PNG/JPEG output.
import io
import math
import os

import cairo
from PIL import Image, ImageFilter

# Palette of the interface: the greens of the game screen and a few friendly accents.
LEAF = (0.408, 0.549, 0.180)       # action bar
LEAF_DARK = (0.290, 0.408, 0.122)
MEADOW = (0.824, 0.906, 0.694)     # (210, 231, 177) screen background
MOSS = (0.588, 0.667, 0.224)       # (150, 170, 57) bottom area
CREAM = (1.0, 0.992, 0.957)
INK = (0.20, 0.23, 0.18)
GREEN_BTN = (0.459, 0.741, 0.200)
BLUE_BTN = (0.180, 0.588, 0.859)
RED_BTN = (0.918, 0.318, 0.278)
YELLOW = (1.0, 0.800, 0.153)
ORANGE = (1.0, 0.584, 0.169)
PINK = (0.957, 0.384, 0.545)
PURPLE = (0.553, 0.365, 0.808)


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def darker(c, f=0.78):
    return tuple(max(0.0, x * f) for x in c)


def lighter(c, f=0.35):
    return tuple(x + (1.0 - x) * f for x in c)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    return s, ctx


def to_image(surf):
    """cairo ARGB32 (premultiplied) -> Pillow RGBA."""
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    img = Image.frombuffer("RGBa", (w, h), bytes(surf.get_data()), "raw", "BGRa", surf.get_stride(), 1)
    return img.convert("RGBA")


def from_image(img):
    """Pillow RGBA -> cairo ARGB32 surface."""
    img = img.convert("RGBA").convert("RGBa")
    w, h = img.size
    data = bytearray(img.tobytes("raw", "BGRa"))
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    if stride != w * 4:
        rows = [bytes(data[y * w * 4:(y + 1) * w * 4]) + bytes(stride - w * 4) for y in range(h)]
        data = bytearray(b"".join(rows))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, stride)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, rotation=-90.0):
    for i in range(points * 2):
        rad = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / points)
        x, y = cx + rad * math.cos(a), cy + rad * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def heart_path(ctx, cx, cy, size):
    """A heart of width about size, centred on (cx, cy)."""
    s = size / 2.0
    ctx.move_to(cx, cy + s * 0.85)
    ctx.curve_to(cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.95, cy - s * 1.05, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.85)
    ctx.close_path()


def shadowed(w, h, scale, draw, blur=10.0, offset=(0.0, 6.0), alpha=0.28):
    """Render draw(ctx) at scale with a soft drop shadow under it; returns a Pillow image."""
    s, ctx = surface(w, h)
    ctx.scale(scale, scale)
    draw(ctx)
    body = to_image(s)
    if alpha <= 0:
        return body
    a = body.getchannel("A")
    shadow = Image.new("RGBA", (w, h), (30, 45, 20, 0))
    shadow.putalpha(a.point(lambda v: int(v * alpha)))
    dx, dy = int(round(offset[0] * scale)), int(round(offset[1] * scale))
    moved = Image.new("RGBA", (w, h), (30, 45, 20, 0))
    moved.paste(shadow, (dx, dy))
    moved = moved.filter(ImageFilter.GaussianBlur(max(0.5, blur * scale)))
    return Image.alpha_composite(moved, body)


def text_path(ctx, text, family, size, cx, cy, weight=cairo.FONT_WEIGHT_BOLD):
    """Adds text centred on (cx, cy) to the current path."""
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(opts)
    ext = ctx.text_extents(text)
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    ctx.text_path(text)
    return ext


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    buf = io.BytesIO()
    img.save(buf, "PNG", compress_level=9)
    with open(path, "wb") as f:
        f.write(buf.getvalue())


def save_jpg(img, path, quality=90):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=quality, subsampling=0, optimize=True)
    with open(path, "wb") as f:
        f.write(buf.getvalue())


def shadowed_image(img, blur=8.0, offset=(0.0, 6.0), alpha=0.28):
    """Adds a soft drop shadow under an existing RGBA picture of the same size."""
    w, h = img.size
    shadow = Image.new("RGBA", (w, h), (30, 45, 20, 0))
    shadow.putalpha(img.getchannel("A").point(lambda v: int(v * alpha)))
    moved = Image.new("RGBA", (w, h), (30, 45, 20, 0))
    moved.paste(shadow, (int(offset[0]), int(offset[1])))
    moved = moved.filter(ImageFilter.GaussianBlur(blur))
    return Image.alpha_composite(moved, img)
