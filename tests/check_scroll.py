#!/usr/bin/env python3
"""Maps every row of a SCROLL capture back to the scroller's content (tests/scroller.cpp):

  check_scroll.py PICTURE FIRST LAST [--header N] [--footer N] [--run A B] [--bar N] [--width W]
                  [--blank N]

PICTURE (any format ImageMagick reads) must be, top to bottom: header rows 0..N-1, content
rows FIRST..LAST-1 (rows A..B-1 of the run all alike), N white rows (--blank), footer rows
0..N-1, each exactly once,
each row one colour across all but the N columns of a scroll bar at the right. Prints what
the first wrong row holds; exit code 1 then.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_pixels import load  # noqa: E402


def name(colour):
    r, g, b = colour
    if b == 0xA0 and g == 0:
        return "header %d" % r
    if b == 0xC0 and g == 0:
        return "footer %d" % r
    if colour == (0xEE, 0xEE, 0xEE):
        return "run"
    if 0x10 <= b < 0x20:
        return "content %d" % (r + (g << 8) + ((b - 0x10) << 16))
    return "colour %02x%02x%02x" % colour


def main():
    p = argparse.ArgumentParser()
    p.add_argument("picture")
    p.add_argument("first", type=int)
    p.add_argument("last", type=int)
    p.add_argument("--header", type=int, default=0)
    p.add_argument("--footer", type=int, default=0)
    p.add_argument("--run", type=int, nargs=2, default=(-1, -1))
    p.add_argument("--bar", type=int, default=0)
    p.add_argument("--width", type=int)
    p.add_argument("--blank", type=int, default=0, help="white rows after the content (a list's end)")
    a = p.parse_args()
    width, height, pixels = load(a.picture)
    want = ["header %d" % k for k in range(a.header)]
    # LAST -1: as far as the picture goes (a capture that Esc stopped).
    last = a.first + height - a.header - a.footer - a.blank if a.last < 0 else a.last
    want += ["run" if a.run[0] <= n < a.run[1] else "content %d" % n for n in range(a.first, last)]
    want += ["colour ffffff"] * a.blank
    want += ["footer %d" % k for k in range(a.footer)]
    if a.width is not None and width != a.width:
        print("%d columns, not %d" % (width, a.width))
        return 1
    for y in range(min(height, len(want))):
        row = pixels[3 * width * y:3 * width * (y + 1)]
        colour = tuple(row[0:3])
        if row[:3 * (width - a.bar)] != bytes(colour) * (width - a.bar):
            print("row %d is not one colour (%s at the left)" % (y, name(colour)))
            return 1
        if name(colour) != want[y]:
            print("row %d holds %s where %s belongs (%d rows, %d expected)" % (y, name(colour), want[y], height,
                                                                               len(want)))
            return 1
    if height != len(want):
        extra = name(tuple(pixels[3 * width * len(want):3 * width * len(want) + 3])) if height > len(want) else ""
        print("%d rows, %d expected %s" % (height, len(want), extra))
        return 1
    print("ok: %d rows" % height)
    return 0


if __name__ == "__main__":
    sys.exit(main())
