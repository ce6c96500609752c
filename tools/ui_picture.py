#!/usr/bin/env python3
"""Writes a screen-like picture (desktop gradient, windows with title bars, lines of text in
several fonts, flat buttons) as a 24-bit BMP, drawn by ImageMagick: a stand-in for what
screenshots mostly show. Usage: ui_picture.py OUT.bmp WIDTH HEIGHT"""
import random
import subprocess
import sys

out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(11)
words = ("int return const char static void if else for while struct size_t width height "
         "capture screen rect pixel buffer file path error status event label").split()
mvg = []
for n in range(5):
    w, h = rng.randint(width // 4, width // 2), rng.randint(height // 4, height // 2)
    x, y = rng.randint(0, width - w), rng.randint(0, height - h)
    body = rng.choice(("#ffffff", "#f3f3f3", "#1e1e1e", "#fafafa"))
    mvg.append("fill %s rectangle %d,%d %d,%d" % (body, x, y, x + w, y + h))
    mvg.append("fill #2a5caa rectangle %d,%d %d,%d" % (x, y, x + w, y + 24))
    mvg.append("fill white font DejaVu-Sans-Bold font-size 13 text %d,%d 'Window %d'" % (x + 8, y + 17, n))
    color = "#d0d0d0" if body == "#1e1e1e" else "#202020"
    font = rng.choice(("DejaVu-Sans-Mono", "DejaVu-Sans", "DejaVu-Serif"))
    for line in range(y + 44, y + h - 40, 16):
        text = " ".join(rng.choice(words) for _ in range(rng.randint(2, max(3, w // 60))))
        mvg.append("fill %s font %s font-size 12 text %d,%d '%s'" % (color, font, x + 10, line, text))
    for b in range(3):
        bx = x + w - 90 * (b + 1)
        mvg.append("fill #e0e0e0 stroke #808080 rectangle %d,%d %d,%d stroke none" % (bx, y + h - 32, bx + 80, y + h - 8))
        mvg.append("fill black font DejaVu-Sans font-size 12 text %d,%d 'OK'" % (bx + 30, y + h - 15))
subprocess.run(["convert", "-size", "%dx%d" % (width, height), "gradient:#3a6ea5-#0b2545",
                "-draw", "\n".join(mvg), "-type", "TrueColor", "BMP3:" + out], check=True)
