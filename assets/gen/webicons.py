# The web page's home-screen icons: four colour tiles on the meadow green, safe for round and square masks.
import os

import art
from art import BLUE_BTN, LEAF, MEADOW, RED_BTN, YELLOW, darker, rounded_rect, surface, to_image

SIZES = (192, 512)


def draw_icon(size):
    """A full-bleed square: launchers cut it to their own shape, so the tiles keep to the middle 60 %."""
    surf, ctx = surface(size, size)
    ctx.set_source_rgb(*LEAF)
    ctx.paint()
    ctx.scale(size / 100.0, size / 100.0)
    ctx.set_source_rgb(*MEADOW)
    rounded_rect(ctx, 18, 18, 64, 64, 10)
    ctx.fill()
    for (x, y), colour in zip(((24, 24), (51, 24), (24, 51), (51, 51)), (RED_BTN, YELLOW, BLUE_BTN, LEAF)):
        rounded_rect(ctx, x, y + 1.5, 25, 25, 6)
        ctx.set_source_rgb(*darker(colour))
        ctx.fill()
        rounded_rect(ctx, x, y, 25, 25, 6)
        ctx.set_source_rgb(*colour)
        ctx.fill()
    return to_image(surf)


def generate(out):
    folder = os.path.join(out, "web")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        art.save_png(draw_icon(size), os.path.join(folder, "icon-%d.png" % size))
