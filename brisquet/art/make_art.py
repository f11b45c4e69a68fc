#!/usr/bin/env python3
"""Draws Brisquet's pictures and writes them beside this script:

  Brisquet.ico  the program and notification-area icon (16, 32 and 48 pixels):
                a blue speech balloon holding a white "i".
  toolbar.bmp   the frame's toolbar strip, 16 x 15 per button, on the light grey
                RGB(192, 192, 192) that the toolbar treats as transparent:
                New, Open, Save, Cut, Copy, Paste, About.

Run: python3 brisquet/art/make_art.py  (needs Pillow)
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
BLUE = (32, 96, 200, 255)
DARK = (16, 48, 120, 255)
WHITE = (255, 255, 255, 255)


def balloon(size):
    """The icon at one size, drawn four times larger and scaled down smoothly."""
    s = size * 4
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = s / 16.0  # one pixel of the 16-pixel design
    body = [0.5 * u, 1 * u, 15.5 * u, 11.5 * u]
    d.rounded_rectangle(body, radius=3 * u, fill=BLUE, outline=DARK, width=max(1, int(0.75 * u)))
    # The tail under the balloon, pointing down to the left.
    d.polygon([(3.5 * u, 10.5 * u), (7.5 * u, 10.5 * u), (2.5 * u, 15.2 * u)], fill=BLUE)
    d.line([(3.5 * u, 11.2 * u), (2.5 * u, 15.2 * u), (7.5 * u, 11.2 * u)], fill=DARK, width=max(1, int(0.75 * u)))
    # The "i": a dot and a stem.
    d.ellipse([7 * u, 2.5 * u, 9 * u, 4.5 * u], fill=WHITE)
    d.rounded_rectangle([7 * u, 5.5 * u, 9 * u, 10 * u], radius=0.6 * u, fill=WHITE)
    return img.resize((size, size), Image.LANCZOS)


def write_icon():
    images = [balloon(n) for n in (16, 32, 48)]
    path = os.path.join(HERE, "Brisquet.ico")
    images[2].save(path, format="ICO", sizes=[(16, 16), (32, 32), (48, 48)], append_images=images[:2],
                   bitmap_format="bmp")


GREY = (192, 192, 192)
BLACK = (0, 0, 0)
PAPER = (255, 255, 255)
YELLOW = (236, 196, 64)
NAVY = (24, 56, 150)


def page(d, x, y):
    d.polygon([(x + 3, y + 1), (x + 10, y + 1), (x + 13, y + 4), (x + 13, y + 14), (x + 3, y + 14)], fill=PAPER, outline=BLACK)
    d.line([(x + 10, y + 1), (x + 10, y + 4), (x + 13, y + 4)], fill=BLACK)


def folder(d, x, y):
    d.rectangle([x + 1, y + 4, x + 14, y + 13], fill=YELLOW, outline=BLACK)
    d.rectangle([x + 1, y + 2, x + 6, y + 4], fill=YELLOW, outline=BLACK)


def disk(d, x, y):
    d.rectangle([x + 1, y + 1, x + 14, y + 14], fill=NAVY, outline=BLACK)
    d.rectangle([x + 4, y + 1, x + 11, y + 6], fill=PAPER, outline=BLACK)
    d.rectangle([x + 4, y + 9, x + 11, y + 14], fill=GREY, outline=BLACK)


def scissors(d, x, y):
    d.line([(x + 4, y + 1), (x + 10, y + 9)], fill=BLACK)
    d.line([(x + 11, y + 1), (x + 5, y + 9)], fill=BLACK)
    d.ellipse([x + 2, y + 9, x + 6, y + 13], outline=NAVY)
    d.ellipse([x + 9, y + 9, x + 13, y + 13], outline=NAVY)


def copy(d, x, y):
    d.rectangle([x + 1, y + 1, x + 8, y + 9], fill=PAPER, outline=BLACK)
    d.rectangle([x + 6, y + 5, x + 13, y + 13], fill=PAPER, outline=BLACK)


def paste(d, x, y):
    d.rectangle([x + 2, y + 2, x + 12, y + 14], fill=YELLOW, outline=BLACK)
    d.rectangle([x + 5, y + 1, x + 9, y + 3], fill=GREY, outline=BLACK)
    d.rectangle([x + 6, y + 6, x + 13, y + 13], fill=PAPER, outline=BLACK)


def about(d, x, y):
    d.ellipse([x + 1, y + 0, x + 14, y + 13], fill=NAVY, outline=BLACK)
    d.arc([x + 5, y + 2, x + 10, y + 7], 180, 90, fill=PAPER)
    d.line([(x + 7, y + 7), (x + 7, y + 9)], fill=PAPER)
    d.point((x + 7, y + 11), fill=PAPER)


def write_toolbar():
    drawers = [page, folder, disk, scissors, copy, paste, about]
    img = Image.new("RGB", (16 * len(drawers), 15), GREY)
    d = ImageDraw.Draw(img)
    for i, draw in enumerate(drawers):
        draw(d, 16 * i, 0)
    img.save(os.path.join(HERE, "toolbar.bmp"), format="BMP")


if __name__ == "__main__":
    write_icon()
    write_toolbar()
