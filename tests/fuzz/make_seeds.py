#!/usr/bin/env python3
"""Writes seed corpora for the fuzz targets from cases the tests use: make_seeds.py OUT_DIR."""
import os
import struct
import sys

ENTRY_CALLS = [
    [(1, ["SET", "OSD", "OFF"]), (0, ["RECT"])],
    [(1, ["FIELDSEP", ", "]), (0, ["START"]), (0, ["END"])],
    [(1, ["FIELDSEP", "x" * 250]), (0, ["RECT"])],
    [(1, ["SET", "TEXTCOLOR", "255|128|0"]), (1, ["SET", "BACKCOLOR", "$FF0000"])],
    [(1, ["SET", "CANCELKEY", "PgUp"]), (1, ["SET", "CANCELKEY", "q"])],
    [(1, ["SET", "TEXT", "Area"]), (1, ["SET", "DONEEVENT", ""]), (1, ["INIT"]), (1, ["UNINIT"])],
    [(1, ["SCREENCAPTURE", "shot.jpg", "JPEG:75", "100|50|499|349"])],
    [(1, ["SCREENCAPTURE", "a.bmp", "BMP", " 5| 6|7|8"]), (0, ["WIDTH"]), (0, ["HEIGHT"])],
    [(0, ["VERSION"]), (0, ["NOPE"]), (0, [])],
    [(1, ["SCREENCAPTURE", "a.png", "PNG:9", "0|0|9|9"]), (1, ["NOPE" * 40]), (0, ["ERROR"])],
    [(1, ["CLIPBOARD", "100|50|499|349", "extra"]), (1, ["CLIPBOARD"]), (0, ["ERROR"])],
    [(1, ["SET", "BACKGRND", "\xe9" * 200]), (0, ["ERROR"]), (0, ["ERROR"])],
    [(1, ["SET", "FROZEN", "ON"]), (1, ["INIT"]), (0, ["FROZEN"]), (1, ["UNINIT"]), (1, ["SET", "FROZEN", "x"])],
    [(1, ["SCREENCAPTURE", "w.bmp", "BMP", "WINDOW 65644"]), (1, ["CLIPBOARD", "window"]), (0, ["ERROR"])],
    [(1, ["CLIPBOARD", "WINDOW x\n1"]), (0, ["ERROR"]), (1, ["CLIPBOARD", "WINDOW 99999999999"])],
    [(1, ["SET", "ASPECT", "16:9"]), (0, ["ASPECT"]), (1, ["SET", "ASPECT", "1001:1"]), (0, ["ERROR"])],
    [(1, ["SET", "SIZE", "200x100"]), (0, ["SIZE"]), (1, ["SET", "SIZE", "-1x5"]), (0, ["SIZE"])],
    [(1, ["SET", "ASPECT", "4:99999999999"]), (1, ["SET", "SIZE", "32767X1"]), (1, ["SET", "SIZE", "OFF"])],
    [(1, ["SET", "SELECTION", "300|200|100|100"]), (0, ["SELECTION"]), (1, ["SET", "SELECTION", "5|5|5|10"]),
     (1, ["SET", "SELECTION", "last"]), (0, ["SELECTION"]), (1, ["INIT"]), (1, ["SET", "SELECTION", "1|2|3"])],
    [(1, ["FIELDSEP", "x" * 200]), (1, ["SET", "SELECTION", "-2147483648|0|99999999999|+5"]), (0, ["SELECTION"])],
    [(0, ["COLOR", "0|0"]), (0, ["COLOR", " 1023 | 767 "]), (0, ["COLOR", "-1|0"]), (0, ["COLOR"]),
     (0, ["COLOR", "1|2|3"]), (0, ["COLOR", "||5||6||"]), (1, ["FIELDSEP", "y" * 240]), (0, ["COLOR", "1|1"])],
    [(1, ["SCREENCAPTURE", "p" * 232, "PNG", "0|0|9|9"]), (1, ["SCREENCAPTURE", "p" * 233, "PNG", "0|0|9|9"]),
     (0, ["START", "a" * 253]), (0, ["ERROR"])],
]
RAW_BLOCKS = [b"\0X\0\0", b"A^^B\0\0", b"A^\0B\0\0", b"SET^^ON\0\0", b"x" * 300,
              b"FIELDSEP\0" + bytes(range(128, 255)) + b"\0\0"]
TEXTS = [(0, "255|128|0"), (0, "#FFFFFFFF"), (0, "$-1"), (0, "||255"), (0, "0255|0|0"),
         (1, "JPEG:75"), (1, ":50 JPEG"), (1, "BMP"), (1, "PNG:3"), (1, "png"), (1, "JPEG:99999999999"),
         (2, "10||20|30|40"), (2, "|||"), (2, " 5| 6|7|8"), (3, "DecPt"), (3, "f12"),
         (4, "  -2147483649"), (5, "WINDOW 65644"), (5, "window"), (5, "WINDOW\t 4294967295 "),
         (5, "WINDOW 4294967296"), (5, "WINDOWS"), (6, "1|2|3|4"), (6, "|-5|| +6 |7|8|"), (6, " 512 | 384 "),
         (6, "1|2|3|4x"), (6, "1.5|2")]


# Areas, points, shapes, sizes and grips for fuzz_shape, two bytes a number, each taken from
# its own range's low end: a 1024x768 area at 0,0 (1:1, 200x100, the bottom-right handle),
# a 16:9 drag at its right edge with a size too large, two monitors left of the primary.
SHAPES = [[16384, 16384, 1023, 767, 100, 100, 300, 200, 0, 0, 199, 99, 5, 600, 310],
          [16384, 16384, 1023, 767, 1000, 100, 1023, 500, 15, 8, 32766, 32766, 4, 100, 100],
          [15584, 16384, 1823, 767, 100, 400, 0, 200, 999, 0, 0, 0, 1, 65535, 65535]]


def block(args):
    return b"".join(a.encode("latin-1") + b"\0" for a in args) + b"\0"


def call(kind, data):
    return bytes([kind]) + struct.pack(">H", len(data)) + data


# Windows for fuzz_join: header, footer, view, step, position flags, alphabet, then content.
JOINS = [
    bytes([3, 2, 40, 10, 1, 0]) + bytes(range(200)),
    bytes([0, 0, 20, 25, 0, 0]) + bytes(range(120)),
    bytes([1, 1, 30, 7, 1, 1]) + bytes([0, 1, 2, 3] * 40),
    bytes([0, 4, 16, 5, 2, 1]) + bytes([0] * 30 + [1, 2, 3] * 20),
]


def main(out):
    entry, texts, shape, join = (os.path.join(out, name) for name in ("entry", "texts", "shape", "join"))
    for folder in (entry, texts, shape, join):
        os.makedirs(folder, exist_ok=True)
    selection = struct.pack("<10i", 12, 34, -5, 6, 1, 2, 300, 400, 299, 398)
    for i, calls in enumerate(ENTRY_CALLS):
        data = selection + b"".join(call(3 if kind else 2, block(args)) for kind, args in calls)
        open(os.path.join(entry, "calls%02d" % i), "wb").write(data)
    for i, raw in enumerate(RAW_BLOCKS):
        open(os.path.join(entry, "raw%02d" % i), "wb").write(selection + call(3, raw) + call(0, raw))
    for i, (which, text) in enumerate(TEXTS):
        open(os.path.join(texts, "text%02d" % i), "wb").write(bytes([which]) + text.encode() + b"\0")
    for i, numbers in enumerate(SHAPES):
        open(os.path.join(shape, "shape%02d" % i), "wb").write(struct.pack("<%dH" % len(numbers), *numbers))
    for i, data in enumerate(JOINS):
        open(os.path.join(join, "join%02d" % i), "wb").write(data)


if __name__ == "__main__":
    main(sys.argv[1])
