#!/usr/bin/python3
"""Draws every picture of the comparer: icons, toolbar strips, button bitmaps, menu
images and the divider cursor, and writes ART.md, the table that says which file is
which resource.

Run it from anywhere: `python3 make_art.py` (Debian's python3 with python3-pil). It
writes into its own folder and gives the same bytes on every run: shapes are drawn
eight times larger and reduced by area averaging, and every file format is written
here byte by byte (PNG only for the 256-pixel icon images, by PIL, without metadata).
"""

import io
import math
import os
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 8  # supersampling factor

# Palette: flat colours with one darker edge colour each.
INK = (38, 42, 48)
WHITE = (252, 252, 252)
FOLDER = (246, 190, 60)
FOLDER_BACK = (214, 150, 30)
FOLDER_EDGE = (150, 100, 10)
DISK = (48, 104, 186)
DISK_EDGE = (22, 56, 116)
SHUTTER = (176, 186, 200)
RED = (214, 44, 44)
RED_EDGE = (140, 20, 20)
GREEN = (44, 158, 76)
GREEN_EDGE = (22, 98, 44)
BLUE = (44, 116, 206)
BLUE_EDGE = (22, 62, 134)
PURPLE = (124, 84, 190)
PURPLE_EDGE = (72, 44, 124)
STEEL = (150, 158, 168)
STEEL_EDGE = (84, 90, 100)
GOLD = (232, 180, 40)
GOLD_EDGE = (150, 106, 10)
ORANGE = (242, 142, 44)
ORANGE_EDGE = (160, 80, 14)
GLASS = (206, 230, 248)
WOOD = (130, 84, 40)
PAPER = (250, 250, 246)
PAPER_EDGE = (110, 116, 124)
BALLOON = (255, 240, 160)
BALLOON_EDGE = (150, 120, 20)

# Transparent colour of the 24-bit toolbar strips, and the face colour that
# half-covered edge pixels and the opaque button bitmaps are blended with.
MASK = (192, 192, 192)
FACE = (240, 240, 240)
# Colours that a loader may remap (3-D colours, and the main window's colour key):
# artwork pixels never take them exactly.
RESERVED = {(192, 192, 192), (128, 128, 128), (223, 223, 223), (255, 0, 255)}


class Canvas:
    """A supersampled drawing surface in design units: the height is 32 units."""

    def __init__(self, wpx, hpx, units_high=32.0):
        self.wpx, self.hpx = wpx, hpx
        self.k = hpx * SS / units_high
        self.img = Image.new("RGBA", (wpx * SS, hpx * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def p(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def w(self, units):
        # A line is never thinner than one pixel of the target size.
        return max(units * self.k, 1.0 * SS)

    def poly(self, pts, fill, edge=None, width=1.5):
        self.d.polygon(self.p(pts), fill=fill)
        if edge:
            self.line(list(pts) + [pts[0]], edge, width)

    def line(self, pts, colour, width, caps=False):
        w = self.w(width)
        self.d.line(self.p(pts), fill=colour, width=int(round(w)), joint="curve")
        if caps:
            for x, y in self.p([pts[0], pts[-1]]):
                self.d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=colour)

    def rect(self, x0, y0, x1, y1, fill, edge=None, width=1.5, radius=0):
        box = (x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1)
        w = int(round(self.w(width))) if edge else 0
        if radius:
            self.d.rounded_rectangle(box, radius * self.k, fill=fill, outline=edge, width=w)
        else:
            self.d.rectangle(box, fill=fill, outline=edge, width=w)

    def circle(self, cx, cy, r, fill, edge=None, width=1.5):
        box = ((cx - r) * self.k, (cy - r) * self.k, (cx + r) * self.k, (cy + r) * self.k)
        self.d.ellipse(box, fill=fill, outline=edge, width=int(round(self.w(width))) if edge else 0)

    def reduce(self):
        small = self.img.convert("RGBa").resize((self.wpx, self.hpx), Image.Resampling.BOX)
        return small.convert("RGBA")


# ---------------------------------------------------------------- shapes


def arrow_pts(x0, x1, yc, shaft, head, head_len):
    """A horizontal arrow from x0 to its tip at x1 (either direction)."""
    s = 1 if x1 > x0 else -1
    hx = x1 - s * head_len
    return [(x0, yc - shaft), (hx, yc - shaft), (hx, yc - head), (x1, yc),
            (hx, yc + head), (hx, yc + shaft), (x0, yc + shaft)]


def vertical(pts):
    """The same shape turned from horizontal to vertical (x and y exchanged)."""
    return [(y, x) for x, y in pts]


def curved_arrow(c, cx, cy, r, a0, a1, colour, edge, width=5.0, head=6.5, head_len=7.0):
    """An arc from angle a0 to a1 (degrees, screen coordinates), its head going on
    along the arc's direction from the arc's end."""
    steps = 32
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    a = math.radians(a1)
    sign = 1 if a1 > a0 else -1
    tx, ty = -math.sin(a) * sign, math.cos(a) * sign  # direction of travel
    nx, ny = -ty, tx
    ex, ey = pts[-1]
    c.line(pts, edge, width + 2.0)
    c.line(pts, colour, width)
    bx, by = ex - tx * 0.5, ey - ty * 0.5
    tip = (ex + tx * head_len, ey + ty * head_len)
    c.poly([tip, (bx + nx * head, by + ny * head), (bx - nx * head, by - ny * head)], colour, edge, 1.2)


def cross(c, x0, y0, x1, y1, t, colour, edge):
    """A thick X inside the box."""
    for (ax, ay), (bx, by) in (((x0, y0), (x1, y1)), ((x1, y0), (x0, y1))):
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy)
        ox, oy = -dy / n * t / 2, dx / n * t / 2
        c.poly([(ax + ox, ay + oy), (bx + ox, by + oy), (bx - ox, by - oy), (ax - ox, ay - oy)], colour, edge, 1.2)
    # Redraw the middle of the first bar's fill so the crossing has no edge line.
    m = t / 2 - 0.4
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c.poly([(cx - m, cy), (cx, cy - m), (cx + m, cy), (cx, cy + m)], colour)


def folder_closed(c, x, y, w, h):
    tab = w * 0.4
    c.poly([(x, y + 2), (x + tab - 2, y + 2), (x + tab, y + 4.5), (x + w, y + 4.5), (x + w, y + h), (x, y + h)],
           FOLDER_BACK, FOLDER_EDGE)
    c.rect(x, y + 7, x + w, y + h, FOLDER, FOLDER_EDGE, 1.4)


def folder_open(c, x, y, w, h):
    tab = w * 0.4
    c.poly([(x, y), (x + tab - 2, y), (x + tab, y + 3), (x + w - 2, y + 3), (x + w - 2, y + h), (x, y + h)],
           FOLDER_BACK, FOLDER_EDGE)
    c.rect(x + 3, y + 3.5, x + w - 5, y + h - 4, PAPER, PAPER_EDGE, 1.0)
    c.poly([(x + 4, y + 8), (x + w + 1, y + 8), (x + w - 3, y + h), (x, y + h)], FOLDER, FOLDER_EDGE)


def disk(c, x, y, s):
    u = s / 24.0
    c.rect(x, y, x + s, y + s, DISK, DISK_EDGE, 1.5, radius=2.5 * u)
    c.rect(x + 6 * u, y, x + 18 * u, y + 8.5 * u, SHUTTER, DISK_EDGE, 1.2)
    c.rect(x + 13.5 * u, y + 2 * u, x + 16 * u, y + 6.5 * u, DISK_EDGE)
    c.rect(x + 4 * u, y + 12.5 * u, x + 20 * u, y + s, WHITE, DISK_EDGE, 1.2)
    c.line([(x + 7 * u, y + 16.5 * u), (x + 17 * u, y + 16.5 * u)], STEEL, 1.2)
    c.line([(x + 7 * u, y + 20 * u), (x + 17 * u, y + 20 * u)], STEEL, 1.2)


def magnifier(c, cx, cy, r, handle):
    c.line([(cx + r * 0.62, cy + r * 0.62), (cx + r * 0.62 + handle, cy + r * 0.62 + handle)], INK, 6.0, caps=True)
    c.line([(cx + r * 0.72, cy + r * 0.72), (cx + r * 0.62 + handle, cy + r * 0.62 + handle)], WOOD, 3.6, caps=True)
    c.circle(cx, cy, r, GLASS, INK, 3.0)
    c.line([(cx - r * 0.45, cy - r * 0.1), (cx - r * 0.1, cy - r * 0.45)], WHITE, 1.6, caps=True)


def plus(c, cx, cy, arm, t, colour, edge):
    a, h = arm, t / 2
    c.poly([(cx - h, cy - a), (cx + h, cy - a), (cx + h, cy - h), (cx + a, cy - h), (cx + a, cy + h), (cx + h, cy + h),
            (cx + h, cy + a), (cx - h, cy + a), (cx - h, cy + h), (cx - a, cy + h), (cx - a, cy - h), (cx - h, cy - h)],
           colour, edge, 1.2)


# ---------------------------------------------------------------- pictures (32 units)


def draw_open(c):
    folder_open(c, 2, 6, 27, 22)


def draw_save(c):
    disk(c, 4, 4, 24)


def draw_cut(c):
    # Blades cross at the pivot; the red handles hang below.
    c.line([(9.5, 2.5), (20.5, 21)], STEEL_EDGE, 4.2)
    c.line([(9.5, 2.5), (20.5, 21)], STEEL, 2.4)
    c.line([(22.5, 2.5), (11.5, 21)], STEEL_EDGE, 4.2)
    c.line([(22.5, 2.5), (11.5, 21)], STEEL, 2.4)
    c.circle(16, 13.3, 1.4, INK)
    for hx in (9.5, 22.5):
        c.circle(hx, 24.5, 5.2, RED_EDGE)
        c.circle(hx, 24.5, 4.1, RED)
        c.circle(hx, 24.5, 2.1, (0, 0, 0, 0))


def draw_delete(c):
    cross(c, 6, 6, 26, 26, 6.5, RED, RED_EDGE)


def draw_delete_all(c):
    # A bin: everything goes.
    c.rect(13, 2.5, 19, 6.5, None, STEEL_EDGE, 1.6, radius=1)
    c.rect(5, 5.5, 27, 9.5, STEEL, STEEL_EDGE, 1.4, radius=1)
    c.poly([(7.5, 10), (24.5, 10), (22.5, 29.5), (9.5, 29.5)], STEEL, STEEL_EDGE, 1.5)
    for x in (12.5, 16, 19.5):
        c.line([(x, 13), (x, 26.5)], STEEL_EDGE, 1.6)
    cross(c, 17, 17, 29, 29, 3.8, RED, RED_EDGE)


def diff_arrow(c, down, bar_colour, bar_edge):
    shaft = [(12.5, 2.5), (19.5, 2.5), (19.5, 12), (26, 12), (16, 22.5), (6, 12), (12.5, 12)]
    bar = (4, 24.5, 28, 29.5)
    if not down:
        shaft = [(x, 32 - y) for x, y in shaft]
        bar = (4, 2.5, 28, 7.5)
    c.rect(*bar, bar_colour, bar_edge, 1.3)
    c.poly(shaft, BLUE, BLUE_EDGE, 1.5)


def draw_next_diff(c):
    diff_arrow(c, True, RED, RED_EDGE)


def draw_prev_diff(c):
    diff_arrow(c, False, RED, RED_EDGE)


def draw_find(c):
    magnifier(c, 13, 13, 9.5, 8.5)


def draw_copy_right(c):
    c.poly(arrow_pts(3, 29.5, 16, 4.5, 11, 12), GREEN, GREEN_EDGE, 1.5)


def draw_copy_left(c):
    c.poly(arrow_pts(29, 2.5, 16, 4.5, 11, 12), GREEN, GREEN_EDGE, 1.5)


def draw_swap(c):
    c.poly(arrow_pts(3, 29.5, 9, 2.8, 7, 9), GREEN, GREEN_EDGE, 1.4)
    c.poly(arrow_pts(29, 2.5, 23, 2.8, 7, 9), BLUE, BLUE_EDGE, 1.4)


def draw_refresh(c):
    # Clockwise round from the right; the head at the top points back to the start.
    curved_arrow(c, 15, 17.5, 10.5, -15, 268, GREEN, GREEN_EDGE, width=4.2, head=6, head_len=7.5)


def draw_move_up(c):
    # The selected row climbs one place.
    curved_arrow(c, 6, 12, 16, 90, 0, PURPLE, PURPLE_EDGE, width=4.6, head=7, head_len=9)


def draw_move_down(c):
    curved_arrow(c, 6, 20, 16, -90, 0, PURPLE, PURPLE_EDGE, width=4.6, head=7, head_len=9)


def draw_key_only(c):
    c.rect(13, 13.5, 30, 18.5, GOLD, GOLD_EDGE, 1.3)
    c.rect(21.5, 17, 24.5, 24, GOLD, GOLD_EDGE, 1.3)
    c.rect(26.5, 17, 29.5, 22.5, GOLD, GOLD_EDGE, 1.3)
    c.rect(22, 14.7, 29, 17.3, GOLD)
    c.circle(9.5, 16, 7.5, GOLD, GOLD_EDGE, 1.5)
    c.circle(8, 16, 2.6, (0, 0, 0, 0))
    c.circle(8, 16, 2.6, None, GOLD_EDGE, 1.2)


def draw_value_only(c):
    # A price tag reading "=v": the values, not the names.
    c.poly([(1.5, 16), (9, 6), (30, 6), (30, 26), (9, 26)], ORANGE, ORANGE_EDGE, 1.5)
    c.circle(7.5, 16, 1.8, WHITE, ORANGE_EDGE, 1.0)
    c.rect(11.5, 11.5, 18.5, 14, WHITE)
    c.rect(11.5, 18, 18.5, 20.5, WHITE)
    c.line([(20, 10.5), (23.5, 21.5), (27, 10.5)], WHITE, 2.8)


def draw_differences_only(c):
    # Both lists with only the rows that differ left: red opposite red, and a blue row
    # opposite a blank; no black rows (the same on both sides).
    for x0 in (1, 17):
        c.rect(x0, 3, x0 + 14, 29, WHITE, INK, 1.6)
    rows = [(7, RED, RED), (13, BLUE, None), (19, RED, RED), (24, RED, RED)]
    for y, lc, rc in rows:
        c.rect(4, y, 13, y + 3, lc)
        if rc:
            c.rect(20, y, 29, y + 3, rc)


def draw_safety(c):
    pts = [(16, 2), (28, 6.5), (28, 15)]
    for i in range(1, 9):
        t = i / 8
        pts.append((28 - 12 * t, 15 + 15 * math.sin(t * math.pi / 2)))
    for i in range(1, 8):
        t = i / 8
        pts.append((16 - 12 * t, 30 - 15 * (1 - math.cos(t * math.pi / 2))))
    pts += [(4, 15), (4, 6.5)]
    c.poly(pts, BLUE, BLUE_EDGE, 1.6)
    c.poly([(16, 4.5), (25.5, 8), (25.5, 15), (16, 15)], (86, 150, 226))
    c.line([(9.5, 16), (14, 21), (22.5, 10.5)], WHITE, 3.6)


def draw_info(c):
    c.circle(16, 16, 13.5, BLUE, BLUE_EDGE, 1.5)
    c.circle(16, 9.3, 2.3, WHITE)
    c.rect(14, 13, 18.3, 24, WHITE)
    c.rect(12, 13, 18.3, 15, WHITE)
    c.rect(12, 22.5, 20, 24.5, WHITE)


def draw_path_editor(c):
    # A folder tree: the Path entries, one folder each.
    c.line([(7, 10), (7, 25.5), (14, 25.5)], INK, 1.6)
    c.line([(7, 16.5), (14, 16.5)], INK, 1.6)
    folder_closed(c, 1.5, 1.5, 13, 10)
    folder_closed(c, 13.5, 11, 16, 10)
    folder_closed(c, 13.5, 20.5, 16, 10)


def draw_brisquet(c):
    # The notifier's balloon.
    c.poly([(8, 20), (15, 20), (5.5, 29.5)], BALLOON, BALLOON_EDGE, 1.4)
    c.rect(2, 3.5, 30, 22, BALLOON, BALLOON_EDGE, 1.5, radius=5)
    c.poly([(8.5, 19), (14.5, 19), (8, 24)], BALLOON)
    for x in (9.5, 16, 22.5):
        c.circle(x, 12.8, 2.2, INK)


def draw_add_new(c):
    c.poly([(4, 2), (18, 2), (23, 7), (23, 29), (4, 29)], PAPER, PAPER_EDGE, 1.4)
    c.poly([(18, 2), (18, 7), (23, 7)], (220, 224, 230), PAPER_EDGE, 1.0)
    for y in (11, 15.5, 20):
        c.line([(7.5, y), (17, y)], STEEL, 1.4)
    c.circle(22, 22, 8.5, GREEN, GREEN_EDGE, 1.4)
    plus(c, 22, 22, 5, 3, WHITE, None)


def draw_new_path(c):
    plus(c, 16, 16, 12, 7, GREEN, GREEN_EDGE)


def draw_browse(c):
    folder_closed(c, 2.5, 4, 27, 23)
    for x in (9.5, 16, 22.5):
        c.circle(x, 20, 2.3, INK)


def draw_explore(c):
    folder_closed(c, 1.5, 3, 24, 20)
    magnifier(c, 19, 19, 6.8, 5.5)


def goto_arrow(c, down):
    shaft = [(12.5, 3), (19.5, 3), (19.5, 13), (26, 13), (16, 23), (6, 13), (12.5, 13)]
    bar = (4, 25, 28, 29.5)
    if not down:
        shaft = [(x, 32 - y) for x, y in shaft]
        bar = (4, 2.5, 28, 7)
    c.rect(*bar, INK)
    c.poly(shaft, BLUE, BLUE_EDGE, 1.5)


def draw_go_bottom(c):
    goto_arrow(c, True)


def draw_go_top(c):
    goto_arrow(c, False)


def draw_app(c):
    # Two lists side by side, rows in the comparison's colours: same, different,
    # same, and one row only on the left opposite a blank. Edges lie on even units,
    # so the 16-pixel image stays sharp.
    c.rect(0, 2, 32, 30, WHITE, INK, 2)
    c.rect(0, 2, 32, 8, BLUE, INK, 2)
    c.rect(14, 8, 16, 30, INK)
    rows = [(10, INK, INK), (14, RED, RED), (18, INK, INK), (22, BLUE, None)]
    for y, lc, rc in rows:
        c.rect(4, y, 12, y + 2, lc)
        if rc:
            c.rect(18, y, 28, y + 2, rc)


def draw_document(c):
    c.poly([(5, 1), (20, 1), (27, 8), (27, 31), (5, 31)], PAPER, PAPER_EDGE, 1.4)
    c.poly([(20, 1), (20, 8), (27, 8)], (220, 224, 230), PAPER_EDGE, 1.0)
    # NAME=VALUE lines: a name, the separator, a value.
    for y, value in ((12, INK), (16, RED), (20, INK), (24, BLUE)):
        c.rect(8, y, 14, y + 2, INK)
        c.rect(18, y, 24, y + 2, value)
    c.rect(15, 12, 17, 26, STEEL)


# The 22 by 16 bitmaps of the Load and Save buttons (44 by 32 units).


def draw_load_button(c):
    folder_open(c, 1, 7, 22, 21)
    c.poly(arrow_pts(22, 43, 17.5, 3.3, 8, 9), GREEN, GREEN_EDGE, 1.6)


def draw_save_button(c):
    disk(c, 10, 3, 26)


# ---------------------------------------------------------------- file formats


def rgba_rows(img):
    return [[img.getpixel((x, y)) for x in range(img.width)] for y in range(img.height)]


def keep_off_reserved(rgb):
    if rgb in RESERVED:
        r, g, b = rgb
        return (r, g, b + 1 if b < 255 else b - 1)
    return rgb


def on_face(px, mask_cut=None):
    """Blends a pixel over the face colour; returns None for a masked pixel."""
    r, g, b, a = px
    if mask_cut is not None and a < mask_cut:
        return None
    f = a / 255.0
    rgb = tuple(int(round(c * f + fc * (1 - f))) for c, fc in zip((r, g, b), FACE))
    return keep_off_reserved(rgb)


def bmp24(img, mask_cut=None):
    """A bottom-up 24-bit BMP; with mask_cut, nearly clear pixels take the mask colour."""
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(rgba_rows(img)):
        line = bytearray()
        for px in row:
            rgb = on_face(px, mask_cut)
            if rgb is None:
                rgb = MASK
            line += bytes((rgb[2], rgb[1], rgb[0]))
        line += b"\0" * (stride - len(line))
        body += line
    return bmp_file(w, h, 24, bytes(body))


def bmp32(img):
    """A bottom-up 32-bit BMP with straight (not premultiplied) alpha."""
    w, h = img.size
    body = bytearray()
    for row in reversed(rgba_rows(img)):
        for r, g, b, a in row:
            body += bytes((b, g, r, a) if a else (0, 0, 0, 0))
    return bmp_file(w, h, 32, bytes(body))


def bmp_file(w, h, bpp, body):
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(body), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return header + info + body


def ico_dib(img):
    """One icon image: a 32-bit colour DIB with alpha, then its 1-bit AND mask."""
    w, h = img.size
    rows = rgba_rows(img)
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a) if a else (0, 0, 0, 0))
    mstride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mstride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def png_bytes(img):
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()


def ico_file(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for img in images:
        blob = png_bytes(img) if img.width >= 256 else ico_dib(img)
        w = img.width if img.width < 256 else 0
        h = img.height if img.height < 256 else 0
        entries += struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


def cur_file(pixels, hotspot):
    """A 32 by 32 two-colour cursor: pixels maps (x, y) to 'k' black or 'w' white."""
    size = 32
    stride = 4
    xor, andm = bytearray(), bytearray()
    for y in reversed(range(size)):
        xr, ar = bytearray(stride), bytearray(stride)
        for x in range(size):
            v = pixels.get((x, y))
            bit = 0x80 >> (x % 8)
            if v == "w":
                xr[x // 8] |= bit
            elif v is None:
                ar[x // 8] |= bit
        xor += xr
        andm += ar
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 2)
    image = info + palette + bytes(xor) + bytes(andm)
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return header + entry + image


def divider_cursor():
    """West-east split: two upright bars with arrows out to both sides; the hotspot
    sits in the gap between the bars."""
    black = set()
    for y in range(8, 25):
        for x in (13, 14, 18, 19):
            black.add((x, y))
    for x in range(4, 12):  # shafts
        black.add((x, 16))
        black.add((32 - x, 16))
    for i in range(5):  # heads
        for y in range(16 - i, 17 + i):
            black.add((3 + i, y))
            black.add((29 - i, y))
    pixels = {p: "k" for p in black}
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in pixels and 0 <= q[0] < 32 and 0 <= q[1] < 32:
                    pixels[q] = "w"
    return pixels


# ---------------------------------------------------------------- what is made


# name: (drawing, what it shows)
PICTURES = {
    "open": (draw_open, "an open folder"),
    "save": (draw_save, "a floppy disk"),
    "cut": (draw_cut, "scissors"),
    "delete": (draw_delete, "a red cross"),
    "delete_all": (draw_delete_all, "a bin with a small red cross"),
    "next_diff": (draw_next_diff, "a blue arrow down onto a red bar"),
    "prev_diff": (draw_prev_diff, "a blue arrow up onto a red bar"),
    "find": (draw_find, "a magnifier"),
    "copy_right": (draw_copy_right, "a green arrow to the right"),
    "copy_left": (draw_copy_left, "a green arrow to the left"),
    "swap": (draw_swap, "two opposite arrows, green right and blue left"),
    "refresh": (draw_refresh, "a green circular arrow"),
    "move_up": (draw_move_up, "a purple arrow curving up"),
    "move_down": (draw_move_down, "a purple arrow curving down"),
    "key_only": (draw_key_only, "a gold key (names only)"),
    "value_only": (draw_value_only, "an orange tag reading \"=v\" (values only)"),
    "differences_only": (draw_differences_only, "two lists holding only red and blue rows"),
    "safety": (draw_safety, "a blue shield with a white tick"),
    "path_editor": (draw_path_editor, "a folder tree"),
    "info": (draw_info, "a blue circle with a white \"i\""),
    "brisquet": (draw_brisquet, "a yellow message balloon"),
    "add_new": (draw_add_new, "a sheet with a green plus"),
    "app": (draw_app, "a window with two lists, rows black, red, black and blue"),
    "document": (draw_document, "a page of NAME=VALUE lines"),
    "new_path": (draw_new_path, "a green plus"),
    "browse": (draw_browse, "a folder with three dots"),
    "explore": (draw_explore, "a folder with a magnifier"),
    "go_bottom": (draw_go_bottom, "a blue arrow down onto a dark bar"),
    "go_top": (draw_go_top, "a blue arrow up onto a dark bar"),
}

# Icons: id, picture, use. Command icons carry a 13-pixel image for the menus.
ICONS = [
    (128, "app", "the application (main frame, task bar, About box)"),
    (129, "document", "the document type (the id beside the document template's 128)"),
    (133, "open", "Open (32772), menu Open (57601), Path editor menu Open"),
    (134, "cut", "Cut (32773), menu Cut (57635)"),
    (135, "save", "Save selected (32771), menu Save (57603)"),
    (136, "next_diff", "Next difference (32776), menu Next Diference (32801)"),
    (137, "prev_diff", "Previous difference (32777)"),
    (138, "find", "Find (32778), menu Previous Difference (32802)"),
    (139, "copy_right", "Copy to right (32779), menus Copy to Right (32796) and Find (32803)"),
    (140, "swap", "Swap side (32780), menu Swap sides (32811)"),
    (141, "refresh", "Refresh (32781), menu Refresh files (32812)"),
    (148, "move_up", "Move up (32784)"),
    (149, "move_down", "Move down (32785)"),
    (153, "key_only", "Environment key (32787), menu (32813)"),
    (154, "value_only", "Environment key value only (32788), menu (32814)"),
    (155, "safety", "Safe mode (32789), menu Safty Mode Setting (32827)"),
    (161, "copy_left", "Copy to left (32824), menu Copy to Left (32797)"),
    (162, "info", "menus Compare info (32790) and About (57664)"),
    (164, "path_editor", "Path Editor (32828)"),
    (176, "brisquet", "menu Execute Brisquet (32823)"),
    (177, "add_new", "menu Add new items (32816)"),
    (240, "differences_only", "Differences only (32850), menu Differences Only (32850)"),
]
MENU_ICONS = {133, 134, 135, 136, 138, 139, 140, 141, 153, 154, 155, 161, 162, 176, 177, 240}

# Toolbars: id, commands in order (None: separator), the picture of each button.
TOOLBARS = [
    (142, [(32771, "save"), (32772, "open"), (32773, "cut"), None, (32774, "delete"), (32775, "delete_all")]),
    (144, [(32776, "next_diff"), (32777, "prev_diff"), None, (32778, "find"), None, (32850, "differences_only")]),
    (146, [(32779, "copy_right"), (32780, "swap"), None, (32781, "refresh"), None, (32784, "move_up"),
           (32785, "move_down"), (32824, "copy_left")]),
    (151, [(32787, "key_only"), None, (32788, "value_only"), (32789, "safety"), (32828, "path_editor")]),
]

# Opaque button bitmaps: id, picture, size, use.
BUTTON_BITMAPS = [
    (131, "load_button", (22, 16), "Load-left and Load-right buttons (1003, 1007)"),
    (132, "save_button", (22, 16), "Save-left and Save-right buttons (1002, 1006)"),
    (166, "explore", (20, 20), "Path editor button 1036 (check that the entry exists)"),
    (167, "delete", (20, 20), "Path editor button 1033 \"Delete the selected Path\""),
    (168, "go_bottom", (20, 20), "Path editor button 1034 \" Select and go to bottom\""),
    (169, "new_path", (20, 20), "Path editor button 1032 \"Enter new path\""),
    (170, "save", (20, 20), "Path editor button 1009 \"Update the Path\""),
    (172, "go_top", (20, 20), "Path editor button 1035 \"Select and go to top\""),
    (180, "browse", (20, 20), "Path editor button 1031 \"Browse for new path\""),
]
WIDE = {"load_button": (draw_load_button, "an open folder with a green arrow out to the right"),
        "save_button": (draw_save_button, "a floppy disk")}


def render(name, wpx, hpx):
    if name in WIDE:
        c = Canvas(wpx, hpx)
        WIDE[name][0](c)
    else:
        side = min(wpx, hpx)
        c = Canvas(side, side)
        PICTURES[name][0](c)
        if (wpx, hpx) != (side, side):
            out = Image.new("RGBA", (wpx, hpx), (0, 0, 0, 0))
            out.paste(c.reduce(), ((wpx - side) // 2, (hpx - side) // 2))
            return out
    return c.reduce()


def shows(name):
    return WIDE[name][1] if name in WIDE else PICTURES[name][1]


def write(name, data, made):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    made.append(name)


def main():
    made = []
    rows = []  # ART.md table: kind, id, file, size, what it shows / where used

    for rid, pic, use in ICONS:
        sizes = [16, 24, 32, 48]
        if rid in (128, 129):
            sizes.append(256)
        if rid in MENU_ICONS:
            sizes.insert(0, 13)
        images = [render(pic, s, s) for s in sizes]
        fname = "%s.ico" % pic
        write(fname, ico_file(images), made)
        rows.append(("ICON", rid, fname, ", ".join(str(s) for s in sizes), "%s; %s" % (shows(pic), use)))

    for rid, buttons in TOOLBARS:
        pics = [b[1] for b in buttons if b]
        strip = Image.new("RGBA", (32 * len(pics), 32), (0, 0, 0, 0))
        for i, pic in enumerate(pics):
            strip.paste(render(pic, 32, 32), (32 * i, 0))
        fname = "toolbar_%d.bmp" % rid
        write(fname, bmp24(strip, mask_cut=48), made)
        write("toolbar_%d_alpha.bmp" % rid, bmp32(strip), made)
        what = ", ".join("%s (%d)" % (b[1], b[0]) for b in buttons if b)
        rows.append(("BITMAP + TOOLBAR", rid, fname, "%d x 32, 24-bit" % (32 * len(pics)),
                     "buttons in order: %s" % what))

    for rid, pic, (w, h), use in BUTTON_BITMAPS:
        fname = "button_%d_%s.bmp" % (rid, pic)
        write(fname, bmp24(render(pic, w, h)), made)
        rows.append(("BITMAP", rid, fname, "%d x %d, 24-bit" % (w, h), "%s; %s" % (shows(pic), use)))

    for rid, pic, use in ICONS:
        if rid in MENU_ICONS:
            fname = "menu_%s.bmp" % pic
            write(fname, bmp24(render(pic, 13, 13)), made)
            rows.append(("(menu image)", "-", fname, "13 x 13, 24-bit", "icon %d at menu size" % rid))

    write("divider.cur", cur_file(divider_cursor(), (16, 16)), made)
    rows.append(("CURSOR", 130, "divider.cur", "32 x 32, 2 colours, hotspot 16,16",
                 "two upright bars with arrows to the left and right; the divider drag"))

    write("ART.md", art_md(rows).encode("utf-8"), made)
    for name in made:
        print(name)


def art_md(rows):
    out = []
    out.append("# The comparer's pictures\n")
    out.append("Made by `make_art.py` in this folder (`python3 make_art.py`, Debian's python3 with\n"
               "python3-pil); it rewrites every file here, this one included, with the same bytes\n"
               "each run. Edit the script, not the pictures.\n")
    out.append("## Conventions\n")
    out.append("- Icons are 32-bit with alpha (and an AND mask), one image per size listed; the\n"
               "  256-pixel images are PNG. Command icons also hold a 13 x 13 image: loading the icon\n"
               "  with `LoadImageW(..., IMAGE_ICON, 13, 13, 0)` and drawing it at 13 x 13 gives a\n"
               "  crisp menu image without stretching.\n"
               "- Toolbar strips: 32 x 32 buttons side by side, separators take no image.\n"
               "  `toolbar_N.bmp` is 24-bit and its transparent colour is light grey RGB(192,192,192);\n"
               "  `toolbar_N_alpha.bmp` is the same strip as 32-bit BGRA with straight (not\n"
               "  premultiplied) alpha, for an image list made with `ILC_COLOR32`. The 24-bit strips\n"
               "  need their mask applied by the code that builds the image list\n"
               "  (`ImageList_AddMasked` with RGB(192,192,192)); `LR_LOADMAP3DCOLORS` only remaps\n"
               "  bitmaps with a colour table, so it does nothing to these.\n"
               "- Button bitmaps (131, 132 and the Path editor's) and the 13 x 13 menu images are\n"
               "  opaque, drawn on the face colour RGB(240,240,240). 131 and 132 are 22 x 16 for the\n"
               "  28 x 22 flat buttons; the Path editor's are 20 x 20, for buttons of at least\n"
               "  26 x 26 pixels.\n"
               "- No artwork pixel is exactly RGB(192,192,192), (128,128,128), (223,223,223) or\n"
               "  magenta RGB(255,0,255): the mask stays unambiguous, and the main window's magenta\n"
               "  colour key (window transparency) never punches holes into the pictures.\n"
               "- The divider cursor is a real two-colour `.cur` (black with a white rim), hotspot at\n"
               "  (16, 16), between its two bars.\n"
               "- The menu images (`menu_*.bmp`) have no resource id of their own: the menus draw\n"
               "  their icons at 13 x 13; the files are there if the images are made once and kept.\n")
    out.append("## Every picture\n")
    out.append("| Kind | Id | File | Size (pixels) | Shows; used by |")
    out.append("|---|---|---|---|---|")
    for kind, rid, fname, size, what in rows:
        out.append("| %s | %s | `%s` | %s | %s |" % (kind, rid, fname, size, what))
    out.append("")
    out.append("## Lines for the resource script\n")
    out.append("Paths as seen from `tallowin/resources/`.\n")
    out.append("```")
    for rid, pic, _ in ICONS:
        out.append('%d ICON "art/%s.ico"' % (rid, pic))
    out.append('130 CURSOR "art/divider.cur"')
    for rid, pic, _, _ in BUTTON_BITMAPS:
        out.append('%d BITMAP "art/button_%d_%s.bmp"' % (rid, rid, pic))
    for rid, buttons in TOOLBARS:
        out.append('%d BITMAP "art/toolbar_%d.bmp"' % (rid, rid))
    for rid, buttons in TOOLBARS:
        out.append("%d TOOLBAR 32, 32" % rid)
        out.append("BEGIN")
        for b in buttons:
            out.append("    SEPARATOR" if b is None else "    BUTTON %d" % b[0])
        out.append("END")
    out.append("```")
    out.append("")
    return "\n".join(out)


if __name__ == "__main__":
    main()
