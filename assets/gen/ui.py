# Interface pictures: every button, panel, bar, icon and logo, drawn as vectors at full and half resolution.
import math

import cairo
from PIL import Image, ImageFilter

import art
from art import (BLUE_BTN, CREAM, GREEN_BTN, INK, LEAF, LEAF_DARK, MEADOW, MOSS, ORANGE, PINK, PURPLE, RED_BTN,
                 YELLOW, darker, lighter, rounded_rect, shadowed, surface, to_image)

LOGO_FONT = "Comfortaa"
TEXT_FONT = "Quicksand"

PICTURES = {}  # name -> (kind, width, height, draw); kind "scaled" (gfx_hd + gfx_sd), "gfx" or "jpg-scaled"/"jpg-gfx"


def picture(name, kind, w, h, shadow=None):
    def wrap(fn):
        PICTURES[name] = (kind, w, h, fn, shadow)
        return fn
    return wrap


def fill(ctx, rgb, a=1.0):
    ctx.set_source_rgba(rgb[0], rgb[1], rgb[2], a)
    ctx.fill()


def fill_keep(ctx, rgb, a=1.0):
    ctx.set_source_rgba(rgb[0], rgb[1], rgb[2], a)
    ctx.fill_preserve()


def vgrad(ctx, y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)


def round_button(ctx, size, colour):
    """A round, slightly raised button face that fills a size x size box (shadow margin included)."""
    r = size * 0.42
    c = size / 2.0
    ctx.arc(c, c + size * 0.03, r, 0, 2 * math.pi)
    fill(ctx, darker(colour, 0.72))
    ctx.arc(c, c - size * 0.01, r, 0, 2 * math.pi)
    vgrad(ctx, c - r, c + r, lighter(colour, 0.18), colour)
    ctx.fill()
    ctx.arc(c, c - size * 0.01, r - size * 0.035, math.pi * 1.1, math.pi * 1.9)
    ctx.set_line_width(size * 0.025)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.stroke()


def white(ctx, a=1.0):
    ctx.set_source_rgba(1, 1, 1, a)


# ---------------------------------------------------------------- bars and frames

@picture("bg_actionbar.png", "scaled", 1536, 176)
def bg_actionbar(ctx):
    ctx.rectangle(0, 150, 1536, 26)
    g = cairo.LinearGradient(0, 150, 0, 176)
    g.add_color_stop_rgba(0, 0.12, 0.18, 0.05, 0.35)
    g.add_color_stop_rgba(1, 0.12, 0.18, 0.05, 0.0)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(0, 0, 1536, 156)
    vgrad(ctx, 0, 156, lighter(LEAF, 0.08), LEAF)
    ctx.fill()
    ctx.rectangle(0, 148, 1536, 8)
    fill(ctx, LEAF_DARK)


@picture("bg_bottom.png", "scaled", 1536, 64)
def bg_bottom(ctx):
    ctx.rectangle(0, 0, 1536, 20)
    g = cairo.LinearGradient(0, 0, 0, 20)
    g.add_color_stop_rgba(0, 0.15, 0.2, 0.05, 0.0)
    g.add_color_stop_rgba(1, 0.15, 0.2, 0.05, 0.22)
    ctx.set_source(g)
    ctx.fill()
    ctx.rectangle(0, 18, 1536, 12)
    fill(ctx, lighter(MOSS, 0.25))
    ctx.rectangle(0, 30, 1536, 34)
    fill(ctx, MOSS)


@picture("pic_frame.png", "scaled", 704, 704, shadow=(14, (0, 8), 0.30))
def pic_frame(ctx):
    rounded_rect(ctx, 60, 60, 584, 584, 36)
    fill(ctx, CREAM)
    rounded_rect(ctx, 84, 84, 536, 536, 14)
    fill(ctx, (0.86, 0.89, 0.82))


@picture("tile_outer.png", "scaled", 82, 82, shadow=(2.0, (0, 2), 0.35))
def tile_outer(ctx):
    rounded_rect(ctx, 4, 3, 74, 74, 17)
    fill(ctx, (1, 1, 1))
    rounded_rect(ctx, 4, 3, 74, 74, 17)
    ctx.set_line_width(1.2)
    ctx.set_source_rgba(0.55, 0.6, 0.5, 0.5)
    ctx.stroke()


@picture("tile_inner.png", "scaled", 82, 82)
def tile_inner(ctx):
    rounded_rect(ctx, 10, 9, 62, 62, 12)
    fill(ctx, (1, 1, 1))


@picture("tile_glow.png", "scaled", 82, 82)
def tile_glow(ctx):
    rounded_rect(ctx, 14, 12, 54, 12, 6)
    white(ctx, 0.28)
    ctx.fill()


@picture("heart.png", "scaled", 112, 100, shadow=(3, (0, 3), 0.3))
def heart(ctx):
    art.heart_path(ctx, 56, 52, 96)
    vgrad(ctx, 10, 95, (1.0, 0.40, 0.42), (0.87, 0.15, 0.22))
    ctx.fill()
    ctx.arc(34, 34, 9, 0, 2 * math.pi)
    white(ctx, 0.55)
    ctx.fill()


@picture("hint_count.png", "scaled", 68, 68, shadow=(2, (0, 2), 0.3))
def hint_count(ctx):
    ctx.arc(34, 33, 29, 0, 2 * math.pi)
    fill(ctx, (1, 1, 1))
    ctx.arc(34, 33, 24, 0, 2 * math.pi)
    fill(ctx, RED_BTN)


def mini_tile(ctx, x, y, s, colour):
    rounded_rect(ctx, x, y, s, s, s * 0.22)
    fill(ctx, (1, 1, 1))
    rounded_rect(ctx, x + s * 0.14, y + s * 0.14, s * 0.72, s * 0.72, s * 0.14)
    fill(ctx, colour)


@picture("hint_add_letter.png", "scaled", 150, 150, shadow=(3, (0, 4), 0.3))
def hint_add_letter(ctx):
    round_button(ctx, 150, ORANGE)
    mini_tile(ctx, 44, 44, 62, (0.36, 0.70, 0.25))
    draw_plus(ctx, 98, 50, 15, 8)


def draw_plus(ctx, cx, cy, r, w):
    ctx.arc(cx, cy, r + 5, 0, 2 * math.pi)
    fill(ctx, (1, 1, 1))
    ctx.set_line_width(w * 0.7)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx - r * 0.6, cy)
    ctx.line_to(cx + r * 0.6, cy)
    ctx.move_to(cx, cy - r * 0.6)
    ctx.line_to(cx, cy + r * 0.6)
    ctx.set_source_rgb(*ORANGE)
    ctx.stroke()


def draw_cross(ctx, cx, cy, r, w, colour):
    ctx.set_line_width(w)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx - r, cy - r)
    ctx.line_to(cx + r, cy + r)
    ctx.move_to(cx + r, cy - r)
    ctx.line_to(cx - r, cy + r)
    ctx.set_source_rgb(*colour)
    ctx.stroke()


@picture("hint_remove_letters.png", "scaled", 150, 150, shadow=(3, (0, 4), 0.3))
def hint_remove_letters(ctx):
    round_button(ctx, 150, PURPLE)
    mini_tile(ctx, 44, 44, 62, (0.95, 0.45, 0.55))
    ctx.arc(98, 50, 20, 0, 2 * math.pi)
    fill(ctx, (1, 1, 1))
    draw_cross(ctx, 98, 50, 8, 6, PURPLE)


def rect_button(colour):
    # A transparent margin keeps neighbouring buttons apart when their boxes touch.
    def draw(ctx):
        rounded_rect(ctx, 6, 16, 288, 124, 40)
        fill(ctx, darker(colour, 0.7))
        rounded_rect(ctx, 6, 10, 288, 120, 40)
        vgrad(ctx, 10, 130, lighter(colour, 0.2), colour)
        ctx.fill()
        rounded_rect(ctx, 28, 18, 244, 28, 14)
        white(ctx, 0.22)
        ctx.fill()
    return draw


for _name, _col in (("green", GREEN_BTN), ("blue", BLUE_BTN), ("red", RED_BTN)):
    PICTURES["button_rectangle_%s.png" % _name] = ("scaled", 300, 150, rect_button(_col), None)


@picture("dialog_frame.png", "scaled", 300, 300)
def dialog_frame(ctx):
    rounded_rect(ctx, 0, 0, 300, 300, 64)
    fill(ctx, LEAF)
    rounded_rect(ctx, 12, 12, 276, 276, 54)
    fill(ctx, CREAM)


@picture("dialog_frame2.png", "scaled", 300, 300)
def dialog_frame2(ctx):
    rounded_rect(ctx, 0, 0, 300, 300, 64)
    fill(ctx, (0.85, 0.93, 0.62))
    rounded_rect(ctx, 10, 10, 280, 280, 56)
    vgrad(ctx, 10, 290, (0.31, 0.45, 0.13), (0.22, 0.33, 0.09))
    ctx.fill()


@picture("arrow_down.png", "scaled", 80, 80)
def arrow_down(ctx):
    ctx.set_line_width(14)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(16, 28)
    ctx.line_to(40, 54)
    ctx.line_to(64, 28)
    white(ctx)
    ctx.stroke()


@picture("blank.png", "scaled", 4, 4)
def blank(ctx):
    pass


@picture("close_banner.png", "scaled", 120, 120, shadow=(3, (0, 3), 0.3))
def close_banner(ctx):
    ctx.arc(60, 58, 50, 0, 2 * math.pi)
    fill(ctx, (1, 1, 1))
    ctx.arc(60, 58, 42, 0, 2 * math.pi)
    fill(ctx, RED_BTN)
    draw_cross(ctx, 60, 58, 15, 11, (1, 1, 1))


@picture("settings.png", "scaled", 150, 150, shadow=(3, (0, 4), 0.3))
def settings(ctx):
    round_button(ctx, 150, (0.45, 0.55, 0.40))
    ctx.save()
    ctx.translate(75, 74)
    for i in range(8):
        ctx.save()
        ctx.rotate(i * math.pi / 4)
        rounded_rect(ctx, -9, -42, 18, 20, 4)
        ctx.restore()
    ctx.arc(0, 0, 31, 0, 2 * math.pi)
    white(ctx)
    ctx.fill()
    ctx.arc(0, 0, 13, 0, 2 * math.pi)
    ctx.set_source_rgb(0.45, 0.55, 0.40)
    ctx.fill()
    ctx.restore()


@picture("more_games.png", "scaled", 180, 180, shadow=(3, (0, 4), 0.3))
def more_games(ctx):
    art.star_path(ctx, 90, 88, 84, 68, 14, -90)
    fill(ctx, YELLOW)
    ctx.arc(90, 88, 58, 0, 2 * math.pi)
    fill(ctx, ORANGE)
    for i, col in enumerate(((0.36, 0.70, 0.25), BLUE_BTN, PINK, (1, 1, 1))):
        x = 62 + (i % 2) * 30
        y = 60 + (i // 2) * 30
        rounded_rect(ctx, x, y, 26, 26, 7)
        fill(ctx, col)


# ---------------------------------------------------------------- logo and splash

LETTER_COLOURS = [(0.92, 0.33, 0.28), (1.0, 0.62, 0.16), (0.98, 0.80, 0.15), (0.38, 0.72, 0.25),
                  (0.18, 0.62, 0.86), (0.55, 0.37, 0.81), (0.95, 0.40, 0.58)]


def wordmark(ctx, text, cx, cy, size, spacing=1.0, outline=12.0):
    """Chunky, multicoloured letters on one baseline, each with a white rim and dark edge."""
    ctx.select_font_face(LOGO_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(opts)
    widths = [ctx.text_extents(ch).x_advance * spacing for ch in text]
    total = sum(widths)
    ext = ctx.text_extents(text)
    x = cx - total / 2
    base = cy - ext.height / 2 - ext.y_bearing
    for layer in range(3):
        xx = x
        for i, ch in enumerate(text):
            ctx.move_to(xx, base + (6 if layer == 0 else 0))
            ctx.text_path(ch)
            if layer == 0:
                ctx.set_line_width(outline * 2.2)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.set_source_rgb(*darker(LEAF_DARK, 0.8))
                ctx.stroke_preserve()
                ctx.fill()
            elif layer == 1:
                ctx.set_line_width(outline * 2)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.set_source_rgb(1, 1, 1)
                ctx.stroke()
            else:
                col = LETTER_COLOURS[i % len(LETTER_COLOURS)]
                vgrad(ctx, base - ext.height, base, lighter(col, 0.2), col)
                ctx.fill()
            xx += widths[i]


def ribbon(ctx, cx, cy, w, h, colour, text, text_size):
    x0, x1 = cx - w / 2, cx + w / 2
    for side in (-1, 1):
        ex = x0 - 30 if side < 0 else x1 + 30
        ix = x0 + 20 if side < 0 else x1 - 20
        ctx.move_to(ix, cy - h / 2 + 14)
        ctx.line_to(ex, cy - h / 2 + 14)
        ctx.line_to(ex + side * -24 + (0 if side < 0 else 0), cy + 14)
        ctx.line_to(ex, cy + h / 2 + 14)
        ctx.line_to(ix, cy + h / 2 + 14)
        ctx.close_path()
        fill(ctx, darker(colour, 0.72))
    rounded_rect(ctx, x0, cy - h / 2, w, h, 18)
    vgrad(ctx, cy - h / 2, cy + h / 2, lighter(colour, 0.15), colour)
    ctx.fill()
    art.text_path(ctx, text, TEXT_FONT, text_size, cx, cy)
    white(ctx)
    ctx.fill()


@picture("logo_top.png", "scaled", 1200, 560, shadow=(8, (0, 8), 0.25))
def logo_top(ctx):
    wordmark(ctx, "ZENTARO", 600, 200, 215, 0.92, 11)


@picture("logo_bottom.png", "scaled", 1200, 560, shadow=(8, (0, 8), 0.25))
def logo_bottom(ctx):
    ribbon(ctx, 600, 420, 760, 120, RED_BTN, "color puzzle", 78)


@picture("splash_logo.png", "scaled", 1000, 700, shadow=(10, (0, 10), 0.25))
def splash_logo(ctx):
    for i in range(8):
        col = LETTER_COLOURS[i % 7] if i < 7 else (0.2, 0.7, 0.65)
        x = 500 - 4 * 96 + i * 96 + 8
        mini_tile(ctx, x, 120 + (18 if i % 2 else 0), 80, col)
    wordmark(ctx, "ZENTARO", 500, 400, 200, 0.92, 10)
    art.text_path(ctx, "guess the colors", TEXT_FONT, 64, 500, 580)
    ctx.set_source_rgb(*LEAF_DARK)
    ctx.fill()


@picture("splash_background.jpg", "jpg-scaled", 1600, 900)
def splash_background(ctx):
    g = cairo.RadialGradient(800, 420, 60, 800, 450, 1000)
    g.add_color_stop_rgb(0, *lighter(MEADOW, 0.45))
    g.add_color_stop_rgb(1, *darker(MEADOW, 0.86))
    ctx.set_source(g)
    ctx.paint()
    for i in range(0, 1700, 120):
        ctx.move_to(i, 0)
        ctx.line_to(i + 60, 0)
        ctx.line_to(i - 840, 900)
        ctx.line_to(i - 900, 900)
        ctx.close_path()
    white(ctx, 0.10)
    ctx.fill()
    # Tiles only towards the corners: the picture is also shown turned a quarter for tall screens, and the
    # middle stays clear for the logo either way.
    for k, (x, y, r, col) in enumerate(((160, 160, 70, YELLOW), (1450, 220, 90, PINK), (260, 760, 100, BLUE_BTN),
                                        (1380, 740, 70, ORANGE), (420, 90, 40, PURPLE), (1200, 820, 46, GREEN_BTN))):
        rounded_rect(ctx, x - r, y - r, 2 * r, 2 * r, r * 0.28)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill()
        rounded_rect(ctx, x - r * 0.74, y - r * 0.74, 1.48 * r, 1.48 * r, r * 0.2)
        ctx.set_source_rgba(col[0], col[1], col[2], 0.55)
        ctx.fill()


# ---------------------------------------------------------------- side buttons (gfx/ only)

def side_button(colour, icon):
    def draw(ctx):
        round_button(ctx, 150, colour)
        ctx.save()
        icon(ctx)
        ctx.restore()
    return draw


def icon_back(ctx):
    ctx.set_line_width(16)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(84, 44)
    ctx.line_to(56, 73)
    ctx.line_to(84, 102)
    white(ctx)
    ctx.stroke()


def icon_trophy(ctx):
    ctx.move_to(50, 42)
    ctx.line_to(100, 42)
    ctx.curve_to(100, 82, 88, 92, 75, 92)
    ctx.curve_to(62, 92, 50, 82, 50, 42)
    ctx.close_path()
    white(ctx)
    ctx.fill()
    ctx.set_line_width(7)
    ctx.arc(50, 58, 12, math.pi * 0.5, math.pi * 1.5)
    ctx.stroke()
    ctx.arc_negative(100, 58, 12, math.pi * 0.5, -math.pi * 0.5)
    ctx.stroke()
    ctx.rectangle(69, 90, 12, 12)
    ctx.fill()
    rounded_rect(ctx, 54, 100, 42, 11, 4)
    ctx.fill()


def icon_store(ctx):
    art.heart_path(ctx, 75, 76, 66)
    white(ctx)
    ctx.fill()
    draw_plus_small(ctx, 104, 48)


def draw_plus_small(ctx, cx, cy):
    ctx.arc(cx, cy, 16, 0, 2 * math.pi)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()
    ctx.set_line_width(6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx - 8, cy)
    ctx.line_to(cx + 8, cy)
    ctx.move_to(cx, cy - 8)
    ctx.line_to(cx, cy + 8)
    white(ctx)
    ctx.stroke()


def icon_leaderboard(ctx):
    white(ctx)
    for x, h in ((42, 30), (64, 52), (86, 40)):
        rounded_rect(ctx, x, 104 - h, 22, h, 4)
        ctx.fill()
    art.star_path(ctx, 75, 38, 12, 5.5)
    ctx.fill()


def icon_skip(ctx):
    white(ctx)
    for x in (44, 74):
        ctx.move_to(x, 48)
        ctx.line_to(x + 30, 73)
        ctx.line_to(x, 98)
        ctx.close_path()
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ctx.fill()


def icon_share(ctx):
    pts = ((96, 46), (54, 73), (96, 100))
    ctx.set_line_width(8)
    white(ctx)
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    ctx.stroke()
    for x, y in pts:
        ctx.arc(x, y, 14, 0, 2 * math.pi)
        ctx.fill()


def icon_video(ctx):
    white(ctx)
    rounded_rect(ctx, 38, 48, 58, 50, 10)
    ctx.fill()
    ctx.move_to(98, 64)
    ctx.line_to(116, 52)
    ctx.line_to(116, 94)
    ctx.line_to(98, 82)
    ctx.close_path()
    ctx.fill()
    ctx.move_to(58, 60)
    ctx.line_to(78, 73)
    ctx.line_to(58, 86)
    ctx.close_path()
    ctx.set_source_rgb(*PURPLE)
    ctx.fill()


for _name, _col, _icon in (("back.png", LEAF_DARK, icon_back), ("back2.png", BLUE_BTN, icon_back),
                           ("achievements.png", (0.96, 0.68, 0.10), icon_trophy),
                           ("store.png", RED_BTN, icon_store), ("leaderboard.png", BLUE_BTN, icon_leaderboard),
                           ("skip_level.png", ORANGE, icon_skip), ("facebook.png", (0.23, 0.40, 0.75), icon_share),
                           ("show_video.png", PURPLE, icon_video)):
    PICTURES[_name] = ("gfx", 150, 150, side_button(_col, _icon), (3, (0, 4), 0.3))


# ---------------------------------------------------------------- gfx/ pictures

@picture("pixel.png", "gfx", 1, 1)
def pixel(ctx):
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()


@picture("background.png", "gfx", 120, 120)
def background(ctx):
    # Diagonal stripes that tile seamlessly: lines x + y = k * 60.
    white(ctx, 0.16)
    for k in range(-2, 5):
        o = k * 60
        ctx.move_to(o, 0)
        ctx.line_to(o + 24, 0)
        ctx.line_to(o + 24 - 120, 120)
        ctx.line_to(o - 120, 120)
        ctx.close_path()
    ctx.fill()


@picture("bg_dialog.png", "gfx", 300, 300)
def bg_dialog(ctx):
    rounded_rect(ctx, 0, 0, 300, 300, 92)
    fill(ctx, (1, 1, 1))


@picture("label.png", "gfx", 300, 300)
def label(ctx):
    rounded_rect(ctx, 0, 0, 300, 300, 100)
    fill(ctx, (1, 1, 1))


def padlock(ctx, x, y, s):
    ctx.set_line_width(s * 0.14)
    ctx.arc(x + s * 0.5, y + s * 0.42, s * 0.26, math.pi, 2 * math.pi)
    ctx.line_to(x + s * 0.76, y + s * 0.55)
    ctx.move_to(x + s * 0.24, y + s * 0.55)
    ctx.line_to(x + s * 0.24, y + s * 0.42)
    ctx.stroke()
    rounded_rect(ctx, x + s * 0.1, y + s * 0.52, s * 0.8, s * 0.6, s * 0.12)
    ctx.fill()


@picture("locked.png", "gfx", 130, 150, shadow=(3, (0, 3), 0.25))
def locked(ctx):
    white(ctx)
    padlock(ctx, 5, 5, 120)
    ctx.arc(65, 100, 10, 0, 2 * math.pi)
    ctx.set_source_rgba(0.45, 0.4, 0.2, 0.55)
    ctx.fill()


@picture("gift.png", "gfx", 160, 160, shadow=(3, (0, 3), 0.25))
def gift(ctx):
    white(ctx)
    rounded_rect(ctx, 24, 70, 112, 80, 10)
    ctx.fill()
    rounded_rect(ctx, 16, 50, 128, 28, 8)
    ctx.fill()
    for sgn in (-1, 1):
        ctx.save()
        ctx.translate(80, 48)
        ctx.scale(sgn, 1)
        ctx.move_to(0, 0)
        ctx.curve_to(20, -40, 52, -30, 40, -8)
        ctx.curve_to(34, 2, 12, 2, 0, 0)
        ctx.close_path()
        ctx.restore()
        ctx.fill()
    ctx.set_source_rgba(0.5, 0.4, 0.1, 0.45)
    ctx.rectangle(72, 50, 16, 100)
    ctx.fill()


@picture("hand.png", "gfx", 240, 230, shadow=(5, (4, 6), 0.3))
def hand(ctx):
    # The fingertip sits at the top-left corner: the picture is anchored there.
    ctx.save()
    ctx.translate(16, 12)
    ctx.rotate(math.radians(-24))
    ctx.scale(0.74, 0.74)
    ctx.translate(26, 14)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(-22, 10)
    ctx.curve_to(-22, -14, 22, -14, 22, 10)
    ctx.line_to(22, 110)
    ctx.curve_to(40, 96, 70, 102, 74, 122)
    ctx.curve_to(92, 110, 120, 118, 122, 140)
    ctx.curve_to(140, 132, 160, 144, 160, 166)
    ctx.line_to(160, 230)
    ctx.curve_to(160, 280, 120, 310, 70, 310)
    ctx.curve_to(20, 310, -10, 290, -34, 240)
    ctx.line_to(-70, 170)
    ctx.curve_to(-84, 142, -52, 126, -34, 150)
    ctx.line_to(-22, 166)
    ctx.close_path()
    ctx.set_source_rgb(1.0, 0.88, 0.74)
    ctx.fill_preserve()
    ctx.set_line_width(7)
    ctx.set_source_rgb(0.45, 0.30, 0.20)
    ctx.stroke()
    ctx.set_line_width(5)
    for x0, y0, y1 in ((74, 124, 160), (122, 142, 176)):
        ctx.move_to(x0, y0)
        ctx.line_to(x0, y1)
    ctx.stroke()
    ctx.restore()


@picture("new_challenge.png", "gfx", 600, 110, shadow=(4, (0, 4), 0.25))
def new_challenge(ctx):
    ribbon(ctx, 300, 50, 500, 84, (0.96, 0.68, 0.10), "NEXT CHALLENGE IN", 40)


def level_track(ctx, w, h, cy, bar_h):
    rounded_rect(ctx, 40, cy - bar_h / 2, w - 80, bar_h, bar_h / 2)


@picture("level_bar.png", "gfx", 460, 180)
def level_bar(ctx):
    level_track(ctx, 460, 180, 90, 76)
    ctx.set_source_rgba(0.12, 0.2, 0.05, 0.45)
    ctx.fill()
    level_track(ctx, 460, 180, 92, 76)
    ctx.set_line_width(4)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.stroke()


@picture("level_bar_progress.png", "gfx", 460, 180)
def level_bar_progress(ctx):
    rounded_rect(ctx, 46, 58, 368, 64, 32)
    vgrad(ctx, 58, 122, (1.0, 0.86, 0.30), (0.98, 0.66, 0.10))
    ctx.fill()
    rounded_rect(ctx, 66, 64, 328, 16, 8)
    white(ctx, 0.35)
    ctx.fill()


@picture("level_bar2.png", "gfx", 1333, 180)
def level_bar2(ctx):
    rounded_rect(ctx, 20, 40, 1293, 100, 50)
    fill(ctx, (1, 1, 1))


@picture("logo_wide.png", "gfx", 760, 150, shadow=(5, (0, 5), 0.25))
def logo_wide(ctx):
    wordmark(ctx, "ZENTARO", 380, 76, 112, 0.92, 6)


@picture("start.png", "gfx", 180, 180, shadow=(4, (0, 4), 0.3))
def start(ctx):
    round_button(ctx, 180, GREEN_BTN)
    ctx.move_to(72, 54)
    ctx.line_to(126, 89)
    ctx.line_to(72, 124)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(10)
    white(ctx)
    ctx.stroke_preserve()
    ctx.fill()


@picture("bg_toast.png", "gfx", 800, 170)
def bg_toast(ctx):
    ctx.move_to(0, 0)
    ctx.line_to(800, 0)
    ctx.line_to(800, 120)
    ctx.curve_to(800, 150, 780, 170, 750, 170)
    ctx.line_to(50, 170)
    ctx.curve_to(20, 170, 0, 150, 0, 120)
    ctx.close_path()
    ctx.set_source_rgba(0.16, 0.24, 0.07, 0.93)
    ctx.fill()


@picture("close.png", "gfx", 90, 90)
def close(ctx):
    ctx.arc(45, 45, 42, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    draw_cross(ctx, 45, 45, 15, 10, (1, 1, 1))


@picture("shop_item.png", "gfx", 400, 200)
def shop_item(ctx):
    # A blue card (the header's family) under the offer's white and gold texts.
    rounded_rect(ctx, 0, 4, 400, 196, 36)
    fill(ctx, (0.15, 0.38, 0.50))
    rounded_rect(ctx, 0, 0, 400, 192, 36)
    fill(ctx, (0.27, 0.58, 0.74))


@picture("store_item.png", "gfx", 160, 160)
def store_item(ctx):
    ctx.arc(80, 80, 76, 0, 2 * math.pi)
    fill(ctx, (1.0, 0.88, 0.89))
    ctx.arc(80, 80, 76, 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgb(1.0, 0.75, 0.78)
    ctx.stroke()


@picture("bg_hints.png", "gfx", 300, 125)
def bg_hints(ctx):
    rounded_rect(ctx, 0, 0, 300, 125, 62)
    fill(ctx, (0, 0, 0))


def heart_icon(ctx, w, h):
    art.heart_path(ctx, w / 2, h / 2 + 2, w * 0.86)
    vgrad(ctx, 4, h, (1.0, 0.40, 0.42), (0.87, 0.15, 0.22))
    ctx.fill()
    ctx.arc(w * 0.32, h * 0.36, w * 0.08, 0, 2 * math.pi)
    white(ctx, 0.55)
    ctx.fill()


PICTURES["heart_store.png"] = ("gfx", 100, 92, lambda ctx: heart_icon(ctx, 100, 92), (2, (0, 2), 0.3))
# The reward dialog draws these at their natural size on a 1080-point phone (the shop scales them to
# its header width).
SHOP_ICON = 150
PICTURES["heart_shop.png"] = ("gfx", SHOP_ICON, 138, lambda ctx: heart_icon(ctx, SHOP_ICON, 138), (2, (0, 2), 0.3))


@picture("hint_add_letter_shop.png", "gfx", SHOP_ICON, SHOP_ICON, shadow=(2, (0, 2), 0.3))
def hint_add_shop(ctx):
    ctx.scale(SHOP_ICON / 150.0, SHOP_ICON / 150.0)
    hint_add_letter(ctx)


@picture("hint_remove_letters_shop.png", "gfx", SHOP_ICON, SHOP_ICON, shadow=(2, (0, 2), 0.3))
def hint_remove_shop(ctx):
    ctx.scale(SHOP_ICON / 150.0, SHOP_ICON / 150.0)
    hint_remove_letters(ctx)


@picture("icon_256.png", "gfx", 256, 256)
def icon_256(ctx):
    rounded_rect(ctx, 0, 0, 256, 256, 56)
    vgrad(ctx, 0, 256, lighter(LEAF, 0.25), LEAF)
    ctx.fill()
    cols = (RED_BTN, YELLOW, BLUE_BTN, (0.38, 0.72, 0.25))
    for i, col in enumerate(cols):
        mini_tile(ctx, 40 + (i % 2) * 92, 40 + (i // 2) * 92, 84, col)


@picture("stars.png", "gfx", 520, 104)
def stars(ctx):
    for i in range(5):
        art.star_path(ctx, 52 + i * 104, 54, 48, 21)
        vgrad(ctx, 8, 100, (1.0, 0.88, 0.30), (0.98, 0.66, 0.08))
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(0.85, 0.52, 0.05)
        ctx.stroke()


@picture("fb_underlay.jpg", "jpg-gfx", 1200, 630)
def fb_underlay(ctx):
    g = cairo.LinearGradient(0, 0, 1200, 630)
    g.add_color_stop_rgb(0, *lighter(MEADOW, 0.2))
    g.add_color_stop_rgb(1, *darker(MEADOW, 0.85))
    ctx.set_source(g)
    ctx.paint()
    for i in range(-700, 1300, 90):
        ctx.move_to(i, 0)
        ctx.line_to(i + 40, 0)
        ctx.line_to(i + 670, 630)
        ctx.line_to(i + 630, 630)
        ctx.close_path()
    white(ctx, 0.10)
    ctx.fill()
    rounded_rect(ctx, 660, 20, 520, 300, 30)
    white(ctx, 0.35)
    ctx.fill()


@picture("fb_overlay.png", "gfx", 1200, 630)
def fb_overlay(ctx):
    wordmark(ctx, "ZENTARO", 920, 80, 78, 0.92, 5)
    for i, line in enumerate(("Can you guess", "the colors?")):
        art.text_path(ctx, line, TEXT_FONT, 56, 920, 180 + i * 68)
        ctx.set_source_rgb(*LEAF_DARK)
        ctx.fill()


def render(name, scale):
    kind, w, h, draw, shadow = PICTURES[name]
    pw, ph = max(1, int(round(w * scale))), max(1, int(round(h * scale)))
    if shadow:
        blur, offset, alpha = shadow
        return art.shadowed(pw, ph, scale, draw, blur, offset, alpha)
    s, ctx = surface(pw, ph)
    ctx.scale(scale, scale)
    draw(ctx)
    return to_image(s)


def generate(out):
    """Writes every interface picture; returns the list of written paths relative to out."""
    written = []
    for name in sorted(PICTURES):
        kind = PICTURES[name][0]
        if kind in ("scaled", "jpg-scaled"):
            targets = (("gfx_hd/", 1.0), ("gfx_sd/", 0.5))
        else:
            targets = (("gfx/", 1.0),)
        for folder, scale in targets:
            img = render(name, scale)
            path = out + "/" + folder + name
            if kind.startswith("jpg"):
                bg = Image.new("RGBA", img.size, (255, 255, 255, 255))
                art.save_jpg(Image.alpha_composite(bg, img), path, 90)
            else:
                art.save_png(img, path)
            written.append(folder + name)
    return written


# ---------------------------------------------------------------- promotion list icons

def promoted_ids(list_path):
    """Ids of the promoted games in the bundled list (every line but this game's own)."""
    ids = []
    with open(list_path, encoding="ascii") as f:
        for line in f.read().split("\n"):
            fields = line.split("|")
            if len(fields) >= 6 and fields[0] != "zentaro":
                ids.append(fields[0])
    return ids


def promo_icon(index):
    """A 256 x 256 store-style icon for a sibling game: tile motif on its own colour."""
    colour = (BLUE_BTN, ORANGE, PURPLE, RED_BTN, GREEN_BTN)[index % 5]
    s, ctx = surface(256, 256)
    ctx.rectangle(0, 0, 256, 256)
    vgrad(ctx, 0, 256, lighter(colour, 0.25), colour)
    ctx.fill()
    if index % 3 == 0:
        for i in range(9):
            mini_tile(ctx, 38 + (i % 3) * 62, 38 + (i // 3) * 62, 56, LETTER_COLOURS[(i + index) % 7])
    elif index % 3 == 1:
        pts = ((60, 190), (110, 80), (170, 150), (200, 60))
        ctx.set_line_width(14)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        white(ctx)
        ctx.stroke()
        for i, (x, y) in enumerate(pts):
            ctx.arc(x, y, 24, 0, 2 * math.pi)
            fill(ctx, LETTER_COLOURS[i + 1])
    else:
        ctx.set_line_width(22)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for path in (((40, 60), (216, 60)), ((216, 60), (216, 128)), ((40, 128), (170, 128)),
                     ((40, 128), (40, 196)), ((40, 196), (216, 196))):
            ctx.move_to(*path[0])
            ctx.line_to(*path[1])
        white(ctx)
        ctx.stroke()
        ctx.arc(216, 196, 20, 0, 2 * math.pi)
        fill(ctx, YELLOW)
    bg = Image.new("RGBA", (256, 256), (255, 255, 255, 255))
    return Image.alpha_composite(bg, to_image(s))
