#!/usr/bin/env python3
"""Pixel checks on screenshots and captures, decoded by ImageMagick.

  same A B [L T R B]            A and B are of one size and hold the same pixels (optionally
                                only in the inclusive rectangle L,T..R,B, inside both)
  band SHOT SNAP L T R B [OPTIONS]
                                SHOT shows SNAP everywhere but a dotted focus rectangle on
                                RECT (L,T,R,B; right and bottom exclusive) and its label
      --text RRGGBB             label text colour that must appear, centred in RECT
      --back RRGGBB             label background colour that must appear
      --back-height MIN MAX     its box is MIN to MAX pixels high (the font's size)
      --no-back RRGGBB          colour that must not appear (transparent label)
      --no-label                nothing but the dotted rectangle
      --ignore L T R B          leave out that area (a loupe) from both checks
      --handles SIZE            SIZE x SIZE handles on the corners and edge middles: framed
                                in the label's text colour (--text), filled with its
                                background (--back, default ffff00 and ff0000)
  loupe SHOT SNAP X Y [--band L T R B] [--back RRGGBB] [--dpi DPI] [--strip SX SY]
                                SHOT shows the loupe for the pointer at (X,Y): wholly on the
                                screen, each of its 15x15 blocks of 8x8 pixels (at 96 DPI;
                                sizes grow with the DPI) the SNAP pixel
                                it magnifies (black off the screen), the pointer's block
                                outlined black inside white, the caption strip in the label's
                                background, under it the colour strip in the pointer's SNAP
                                colour with text in black on a light one, white on a dark one;
                                everywhere else SHOT is SNAP, but for the band block L,T..R,B
                                (right and bottom exclusive) when given; with --strip the
                                colour strip is SNAP's pixel at (SX,SY) instead
  at IMAGE X Y R|G|B             IMAGE's pixel at (X,Y) is red, green, blue as COLOR gives them
  differ IMAGE MIN X1 Y1 X2 Y2...  in each pair of IMAGE's pixels, some channel differs by MIN
                                or more
  pattern SHOT L T R B          SHOT shows tvhost's pattern window in the inclusive rectangle
                                L,T..R,B: 10x10 blocks, each of its own colour
  cut CAPTURE SCREEN L T W H [TOL] [--black L T R B]...
                                CAPTURE is W x H and equals SCREEN's pixels from (L,T) on;
                                outside SCREEN, and in each --black area of SCREEN (right and
                                bottom exclusive), it is black; TOL is the largest mean
                                channel error
  cursor WITH WITHOUT X Y KIND  WITH is WITHOUT with a pointer drawn in at (X,Y), its top-left:
                                "color" (16x16 red, then 16x16 blue at half alpha), "inverted"
                                (16x16 black, then 16x16 inverted), or "any" (changed pixels,
                                all in the 32x32 box); everywhere else the two are the same
  fill SHOT L T R B RRGGBB      every pixel of SHOT in L,T..R,B (right and bottom exclusive)
                                is that colour
  bmp FILE W H                  FILE is a 24-bit bottom-up BMP of W x H with the exact header
                                fields and zero filler bytes
  png FILE W H LEVEL OUT.ppm    FILE is an 8-bit RGB PNG of W x H, valid chunk by chunk, whose
                                zlib stream declares LEVEL (0 fastest .. 3 maximum, or "-");
                                decoded here with zlib alone and written to OUT.ppm
  kind FILE KIND [QUALITY]      FILE is "bmp", "jpeg" (of that estimated quality), "png" or "none"
  notemp DIR                    DIR holds no temporary file left by a failed write
Prints what differs; exits 1 when a check fails.
"""
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def pixel(image, x, y):
    width, _, data = image
    i = 3 * (y * width + x)
    return data[i:i + 3]


def fail(message):
    print("check_pixels: " + message)
    sys.exit(1)


def color(text):
    return bytes.fromhex(text)


def same(a_path, b_path, box=None):
    a, b = load(a_path), load(b_path)
    if a[:2] != b[:2]:
        fail("sizes differ: %s %s" % (a[:2], b[:2]))
    left, top, right, bottom = box or (0, 0, a[0] - 1, a[1] - 1)
    if not (0 <= left <= right < a[0] and 0 <= top <= bottom < a[1]):
        fail("box %s is not inside the %dx%d pictures" % (box, a[0], a[1]))
    bad = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
           if pixel(a, x, y) != pixel(b, x, y)]
    if bad:
        fail("%d pixels differ, first at %s" % (len(bad), bad[0]))


def centred(shot, points, want, rect, tolerance):
    """Pixels of this colour exist and their bounding box is centred in rect."""
    hits = [p for p in points if pixel(shot, *p) == want]
    if not hits:
        return False
    left, top, right, bottom = rect
    cx = (min(x for x, _ in hits) + max(x for x, _ in hits) + 1) / 2
    cy = (min(y for _, y in hits) + max(y for _, y in hits) + 1) / 2
    print("label colour %s centred at (%.1f,%.1f), band centre (%.1f,%.1f)"
          % (want.hex(), cx, cy, (left + right) / 2, (top + bottom) / 2))
    return abs(cx - (left + right) / 2) <= tolerance and abs(cy - (top + bottom) / 2) <= tolerance


def loupe_sizes(dpi):
    """Block, square, each of the two strips and gap: 8, 120, 16 and 16 at 96 DPI."""
    scaled = lambda value: (value * dpi + 48) // 96
    return scaled(8), 15 * scaled(8), scaled(16), scaled(16)


def place_span(pointer, length, limit, gap):
    start = pointer + gap
    if start + length > limit:
        start = pointer - gap - length
    if start + length > limit:
        start = limit - length
    return max(start, 0)


def loupe_box(x, y, width, height, sizes):
    _, square, caption, gap = sizes
    left = place_span(x, square, width, gap)
    top = place_span(y, square + 2 * caption, height, gap)
    return left, top, left + square, top + square + 2 * caption


def at(image_path, x, y, rgb):
    got = tuple(pixel(load(image_path), x, y))
    want = tuple(int(n) for n in rgb.split("|"))
    if got != want:
        fail("pixel (%d,%d) is %d|%d|%d, want %s" % ((x, y) + got + (rgb,)))


def differ(image_path, least, points):
    image = load(image_path)
    for i in range(0, len(points), 4):
        a, b = pixel(image, *points[i:i + 2]), pixel(image, *points[i + 2:i + 4])
        if max(abs(u - v) for u, v in zip(a, b)) < least:
            fail("pixels %s and %s are %s and %s, want a channel %d apart"
                 % (tuple(points[i:i + 2]), tuple(points[i + 2:i + 4]), a.hex(), b.hex(), least))


def option_rect(options, name):
    if name not in options:
        return None
    i = options.index(name)
    return tuple(map(int, options[i + 1:i + 5]))


def inside(rect, x, y):
    return rect is not None and rect[0] <= x < rect[2] and rect[1] <= y < rect[3]



def loupe(shot_path, snap_path, px, py, options):
    shot, snap = load(shot_path), load(snap_path)
    width, height = shot[0], shot[1]
    sizes = loupe_sizes(int(options[options.index("--dpi") + 1]) if "--dpi" in options else 96)
    zoom, square, caption = sizes[0], sizes[1], sizes[2]
    box = loupe_box(px, py, width, height, sizes)
    if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
        fail("loupe box %s is not wholly on the %dx%d screen" % (box, width, height))
    centre = (box[0] + 7 * zoom, box[1] + 7 * zoom)
    for j in range(15):
        for i in range(15):
            sx, sy = px - 7 + i, py - 7 + j
            want = pixel(snap, sx, sy) if 0 <= sx < width and 0 <= sy < height else b"\0\0\0"
            for dy in range(zoom):
                for dx in range(zoom):
                    x, y = box[0] + i * zoom + dx, box[1] + j * zoom + dy
                    ring = max(centre[0] - x, x - centre[0] - zoom + 1, centre[1] - y, y - centre[1] - zoom + 1)
                    if ring in (1, 2):
                        continue
                    if pixel(shot, x, y) != want:
                        fail("loupe block (%d,%d) pixel (%d,%d) = %s, source (%d,%d) = %s"
                             % (i, j, x, y, pixel(shot, x, y).hex(), sx, sy, want.hex()))
    for ring, want in ((1, b"\0\0\0"), (2, b"\xff\xff\xff")):
        for x in range(centre[0] - ring, centre[0] + zoom + ring):
            for y in (centre[1] - ring, centre[1] + zoom - 1 + ring):
                if pixel(shot, x, y) != want:
                    fail("outline ring %d at (%d,%d) is %s" % (ring, x, y, pixel(shot, x, y).hex()))
    back = color(options[options.index("--back") + 1]) if "--back" in options else b"\xff\xff\x00"
    strip = [(x, y) for y in range(box[1] + square, box[1] + square + caption) for x in range(box[0], box[2])]
    filled = sum(pixel(shot, *p) == back for p in strip)
    if filled < 0.6 * len(strip) or filled == len(strip):
        fail("caption strip: %d of %d pixels in %s, want most but not all" % (filled, len(strip), back.hex()))
    strip_at = options.index("--strip") if "--strip" in options else None
    under = pixel(snap, px, py) if strip_at is None else pixel(snap, *map(int, options[strip_at + 1:strip_at + 3]))
    luma = 299 * under[0] + 587 * under[1] + 114 * under[2]
    ink = b"\0\0\0" if luma >= 128000 else b"\xff\xff\xff"
    strip = [pixel(shot, x, y) for y in range(box[1] + square + caption, box[3]) for x in range(box[0], box[2])]
    filled = strip.count(under)
    inked = strip.count(ink)
    # Smoothed text edges lie between the two.
    between = lambda c: all(min(u, k) <= v <= max(u, k) for v, u, k in zip(c, under, ink))
    if filled < 0.6 * len(strip) or inked == 0 or not all(map(between, strip)):
        fail("colour strip: %d of %d pixels in %s and %d in %s, want most in the first and the rest in the other"
             % (filled, len(strip), under.hex(), inked, ink.hex()))
    band_block = option_rect(options, "--band")
    if band_block:
        band_block = (band_block[0] - 1, band_block[1] - 1, band_block[2], band_block[3])
    for y in range(height):
        if shot[2][3 * y * width:3 * (y + 1) * width] == snap[2][3 * y * width:3 * (y + 1) * width]:
            continue
        for x in range(width):
            if inside(box, x, y) or inside(band_block, x, y):
                continue
            if pixel(shot, x, y) != pixel(snap, x, y):
                fail("pixel (%d,%d) outside the loupe differs from the snapshot" % (x, y))
    print("loupe at %s for the pointer at (%d,%d)" % (box, px, py))


def handle_boxes(rect, size):
    left, top, right, bottom = rect
    xs, ys = (left, (left + right - 1) // 2, right - 1), (top, (top + bottom - 1) // 2, bottom - 1)
    spots = ((0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1))
    return [(xs[i] - size // 2, ys[j] - size // 2, xs[i] - size // 2 + size, ys[j] - size // 2 + size)
            for i, j in spots]


def check_handles(shot, boxes, options):
    frame = color(options[options.index("--text") + 1]) if "--text" in options else b"\xff\0\0"
    fill = color(options[options.index("--back") + 1]) if "--back" in options else b"\xff\xff\0"
    for box in boxes:
        for y in range(box[1], box[3]):
            for x in range(box[0], box[2]):
                edge = x in (box[0], box[2] - 1) or y in (box[1], box[3] - 1)
                want = frame if edge else fill
                if pixel(shot, x, y) != want:
                    fail("handle %s pixel (%d,%d) = %s, want %s" % (box, x, y, pixel(shot, x, y).hex(), want.hex()))


def band(shot_path, snap_path, rect, options):
    shot, snap = load(shot_path), load(snap_path)
    left, top, right, bottom = rect
    width, height = shot[0], shot[1]
    ignored = option_rect(options, "--ignore")
    handles = handle_boxes(rect, int(options[options.index("--handles") + 1])) if "--handles" in options else []
    if handles:
        check_handles(shot, handles, options)
    # Outside the band's block every pixel is the frozen screen's.
    for y in range(height):
        inside_rows = top - 1 <= y <= bottom - 1
        row_shot = shot[2][3 * y * width:3 * (y + 1) * width]
        row_snap = snap[2][3 * y * width:3 * (y + 1) * width]
        if row_shot == row_snap:
            continue
        for x in range(width):
            if inside_rows and left - 1 <= x <= right - 1 or inside(ignored, x, y):
                continue
            if any(inside(h, x, y) for h in handles):
                continue
            if pixel(shot, x, y) != pixel(snap, x, y):
                fail("pixel (%d,%d) outside the band differs from the snapshot" % (x, y))
    # The border is dotted: about every other pixel changed.
    for name, points in (("top", [(x, top) for x in range(left, right)]),
                         ("bottom", [(x, bottom - 1) for x in range(left, right)]),
                         ("left", [(left, y) for y in range(top, bottom)]),
                         ("right", [(right - 1, y) for y in range(top, bottom)])):
        points = [p for p in points if not inside(ignored, *p) and not any(inside(h, *p) for h in handles)]
        changed = sum(pixel(shot, x, y) != pixel(snap, x, y) for x, y in points)
        if not 0.3 * len(points) <= changed <= 0.7 * len(points):
            fail("%s edge: %d of %d pixels changed, not a dotted line" % (name, changed, len(points)))
    inner = [(x, y) for y in range(top + 1, bottom - 1) for x in range(left + 1, right - 1)
             if not inside(ignored, x, y) and not any(inside(h, x, y) for h in handles)]
    changed_inside = [p for p in inner if pixel(shot, *p) != pixel(snap, *p)]
    if "--no-label" in options and changed_inside:
        fail("%d pixels inside the band changed with no label" % len(changed_inside))
    if "--text" in options:
        want = color(options[options.index("--text") + 1])
        if not centred(shot, inner, want, rect, 8):
            fail("no label text of colour %s centred in the band" % want.hex())
    if "--back" in options:
        want = color(options[options.index("--back") + 1])
        if not centred(shot, inner, want, rect, 1.5):
            fail("no label background of colour %s centred in the band" % want.hex())
        if "--back-height" in options:
            i = options.index("--back-height")
            low, high = int(options[i + 1]), int(options[i + 2])
            rows = [y for x, y in inner if pixel(shot, x, y) == want]
            tall = max(rows) - min(rows) + 1
            print("label background %d pixels high" % tall)
            if not low <= tall <= high:
                fail("label background %d pixels high, want %d to %d" % (tall, low, high))
    if "--no-back" in options:
        unwanted = color(options[options.index("--no-back") + 1])
        count = sum(pixel(shot, *p) == unwanted for p in inner)
        if count:
            fail("%d pixels of colour %s inside a transparent label" % (count, unwanted.hex()))


def cursor(with_path, without_path, cx, cy, kind):
    drawn, plain = load(with_path), load(without_path)
    if drawn[:2] != plain[:2]:
        fail("sizes differ: %s %s" % (drawn[:2], plain[:2]))
    changed = 0
    for y in range(drawn[1]):
        for x in range(drawn[0]):
            got, under = pixel(drawn, x, y), pixel(plain, x, y)
            dx, dy = x - cx, y - cy
            in_box = 0 <= dx < 32 and 0 <= dy < 32
            changed += got != under
            if kind == "any":
                if got != under and not in_box:
                    fail("pixel (%d,%d) changed outside the pointer's box" % (x, y))
                continue
            first = 0 <= dx < 16 and 0 <= dy < 16
            second = 16 <= dx < 32 and 0 <= dy < 16
            if first:
                want = b"\xff\0\0" if kind == "color" else b"\0\0\0"
                ok = got == want
            elif second and kind == "color":
                want = bytes(round(u / 2) for u in under[:2]) + bytes([round((under[2] + 255) / 2)])
                ok = all(abs(g - w) <= 3 for g, w in zip(got, want))
            elif second:
                want = bytes(255 - u for u in under)
                ok = got == want
            else:
                want = under
                ok = got == want
            if not ok:
                fail("pixel (%d,%d) = %s, want %s (pointer at %d,%d)" % (x, y, got.hex(), want.hex(), cx, cy))
    if kind == "any" and changed < 10:
        fail("only %d pixels changed: no pointer drawn" % changed)
    print("pointer drawn at (%d,%d), %d pixels changed" % (cx, cy, changed))


def pattern(shot_path, left, top, right, bottom):
    shot = load(shot_path)
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            bx, by = (x - left) // 10, (y - top) // 10
            want = bytes([(bx * 37) & 255, (by * 53) & 255, ((bx + by) * 29 + 64) & 255])
            if pixel(shot, x, y) != want:
                fail("pixel (%d,%d) = %s, want %s" % (x, y, pixel(shot, x, y).hex(), want.hex()))


def cut(capture_path, screen_path, left, top, size, tolerance, black=()):
    capture, screen = load(capture_path), load(screen_path)
    if capture[:2] != size:
        fail("capture is %dx%d, want %dx%d" % (capture[:2] + size))
    total, count, worst = 0, 0, 0
    for y in range(capture[1]):
        for x in range(capture[0]):
            sx, sy = left + x, top + y
            shown = 0 <= sx < screen[0] and 0 <= sy < screen[1] and not any(inside(b, sx, sy) for b in black)
            want = pixel(screen, sx, sy) if shown else b"\0\0\0"
            got = pixel(capture, x, y)
            error = sum(abs(g - w) for g, w in zip(got, want))
            if tolerance == 0 and error:
                fail("capture (%d,%d) = %s, screen (%d,%d) = %s"
                     % (x, y, got.hex(), sx, sy, want.hex()))
            total += error
            count += 3
            worst = max(worst, error)
    mean = total / count if count else 0
    print("cut: %dx%d mean channel error %.2f" % (capture[0], capture[1], mean))
    if mean > tolerance:
        fail("mean channel error %.2f above %.2f" % (mean, tolerance))


def fill(shot_path, rect, want):
    shot = load(shot_path)
    left, top, right, bottom = rect
    if not (0 <= left < right <= shot[0] and 0 <= top < bottom <= shot[1]):
        fail("rectangle %s is not inside the %dx%d picture" % (rect, shot[0], shot[1]))
    bad = [(x, y) for y in range(top, bottom) for x in range(left, right) if pixel(shot, x, y) != want]
    if bad:
        fail("%d pixels are not %s, first at %s: %s" % (len(bad), want.hex(), bad[0], pixel(shot, *bad[0]).hex()))


def bmp(path, width, height):
    import os
    import struct
    data = open(path, "rb").read()
    stride = (width * 3 + 3) // 4 * 4
    image = stride * height
    want = [b"BM", 54 + image, 0, 0, 54, 40, width, height, 1, 24, 0, image, 0, 0, 0, 0]
    got = [data[0:2]] + list(struct.unpack("<IHHIIiiHHIIiiII", data[2:54]))
    if got != want:
        fail("header %s, want %s" % (got, want))
    if len(data) != 54 + image or os.path.getsize(path) != 54 + image:
        fail("file is %d bytes, want %d" % (len(data), 54 + image))
    for row in range(height):
        filler = data[54 + row * stride + 3 * width:54 + (row + 1) * stride]
        if filler.strip(b"\0"):
            fail("row %d filler bytes %s" % (row, filler.hex()))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def png(path, width, height, level, out_path):
    import struct
    import zlib
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("no PNG signature")
    pos, chunks = 8, []
    while pos < len(data):
        length, kind_ = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind_ + body) != crc:
            fail("chunk %s: bad CRC" % kind_)
        chunks.append((kind_, body))
        pos += 12 + length
    names = [k for k, _ in chunks]
    if names[0] != b"IHDR" or names[-1] != b"IEND" or b"IDAT" not in names:
        fail("chunks %s" % names)
    got = struct.unpack(">IIBBBBB", chunks[0][1])
    if got != (width, height, 8, 2, 0, 0, 0):
        fail("IHDR %s, want %dx%d 8-bit RGB, not interlaced" % (got, width, height))
    stream = b"".join(body for k, body in chunks if k == b"IDAT")
    if level != "-" and stream[1] >> 6 != int(level):
        fail("zlib level class %d, want %s" % (stream[1] >> 6, level))
    raw = zlib.decompress(stream)
    stride = 3 * width
    if len(raw) != height * (stride + 1):
        fail("%d bytes of rows, want %d" % (len(raw), height * (stride + 1)))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = previous[i], previous[i - 3] if i >= 3 else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind_]) & 0xFF
        rows.append(bytes(line))
        previous = line
    with open(out_path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))


def kind(path, want, quality):
    import os
    if not os.path.exists(path):
        got = "none"
    else:
        head = open(path, "rb").read(3)
        got = {b"BM": "bmp", b"\xff\xd8": "jpeg", b"\x89P": "png"}.get(head[:2], "other:" + head.hex())
    if got != want:
        fail("%s is %s, want %s" % (path, got, want))
    if quality is not None:
        estimated = subprocess.run(["identify", "-format", "%Q", path], check=True,
                                   stdout=subprocess.PIPE).stdout.decode().strip()
        if int(estimated) != quality:
            fail("%s has quality %s, want %d" % (path, estimated, quality))


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    verb = argv[1]
    if verb == "same":
        same(argv[2], argv[3], tuple(map(int, argv[4:8])) if len(argv) >= 8 else None)
    elif verb == "band":
        band(argv[2], argv[3], tuple(map(int, argv[4:8])), argv[8:])
    elif verb == "loupe":
        loupe(argv[2], argv[3], int(argv[4]), int(argv[5]), argv[6:])
    elif verb == "at":
        at(argv[2], int(argv[3]), int(argv[4]), argv[5])
    elif verb == "differ":
        differ(argv[2], int(argv[3]), list(map(int, argv[4:])))
    elif verb == "cut":
        rest = argv[8:]
        tolerance = float(rest.pop(0)) if rest and rest[0] != "--black" else 0
        black = [tuple(map(int, rest[i + 1:i + 5])) for i in range(len(rest)) if rest[i] == "--black"]
        cut(argv[2], argv[3], int(argv[4]), int(argv[5]), (int(argv[6]), int(argv[7])), tolerance, black)
    elif verb == "pattern":
        pattern(argv[2], *map(int, argv[3:7]))
    elif verb == "cursor":
        cursor(argv[2], argv[3], int(argv[4]), int(argv[5]), argv[6])
    elif verb == "fill":
        fill(argv[2], tuple(map(int, argv[3:7])), color(argv[7]))
    elif verb == "bmp":
        bmp(argv[2], int(argv[3]), int(argv[4]))
    elif verb == "png":
        png(argv[2], int(argv[3]), int(argv[4]), argv[5], argv[6])
    elif verb == "notemp":
        import glob
        left = glob.glob(argv[2] + "/tvx*.tmp")
        if left:
            fail("temporary files left: %s" % left)
    elif verb == "kind":
        kind(argv[2], argv[3], int(argv[4]) if len(argv) > 4 else None)
    else:
        fail("unknown check " + verb)


if __name__ == "__main__":
    main(sys.argv)
