"""Waits, with a time limit, until the virtual display shows Tallowin's comparison
painted: a picture of the screen (or of the rectangle "x y width height" in RECT_FILE,
when given and not empty) holds text pixels of all three row colours, black, red and
blue, and the next picture is the same. Writes the last picture to OUT.
    wait-for-rows.py OUT SECONDS [RECT_FILE]
Exit code 0 once shown, 1 when the limit passed first (OUT then holds what was seen)."""
import os
import subprocess
import sys
import time

from PIL import Image, ImageChops


def text_pixels(img):
    counts = {"black": 0, "red": 0, "blue": 0}
    for r, g, b in img.getdata():
        if r < 60 and g < 60 and b < 60:
            counts["black"] += 1
        elif r > 180 and g < 70 and b < 70:
            counts["red"] += 1
        elif b > 180 and r < 70 and g < 70:
            counts["blue"] += 1
    return counts


def main():
    out, seconds = sys.argv[1], float(sys.argv[2])
    rect_file = sys.argv[3] if len(sys.argv) > 3 else ""
    box = None
    if rect_file and os.path.exists(rect_file) and os.path.getsize(rect_file) > 0:
        x, y, w, h = (int(v) for v in open(rect_file).read().split()[:4])
        box = (x, y, x + w, y + h)
    least = 50 if box else 200
    deadline = time.monotonic() + seconds
    previous = None
    while True:
        subprocess.run(["import", "-window", "root", out], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            img = Image.open(out).convert("RGB")
        except OSError:
            img = None
        if img is not None:
            if box:
                img = img.crop(box)
            painted = all(v >= least for v in text_pixels(img).values())
            if painted and previous is not None and ImageChops.difference(img, previous).getbbox() is None:
                return 0
            previous = img if painted else None
        if time.monotonic() > deadline:
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
