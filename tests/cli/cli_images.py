#!/usr/bin/env python3
"""Files for the command line's end-to-end tests, and checks of what it wrote.

  cli_images.py pcx OUT W H SEED       an 8-bit PCX of W x H pixels, values and
                                       palette (all 256 colours differ) from SEED
  cli_images.py names OUT              a plain named datafile of sprites whose
                                       names hold what file names must not
  cli_images.py sprites OUT [--palette-bytes N] NAME...
                                       a plain named datafile: a palette object of N
                                       bytes (1024 by default), then a sprite per
                                       NAME ("-" for an unnamed one), the i-th of
                                       (3 + i) x (2 + i) pixels of the value i + 1
  cli_images.py pbm-indices PBM OUT W  the pixel values of the first W columns of a
                                       PBM of either variant (the others must be 0)
  cli_images.py frames JSON            one line per frame of a sheet description,
                                       "x y w h name" (Python's json reads it)
  cli_images.py snapshot DIR           every file below DIR with a hash of it
  cli_images.py nearest PALETTE R G B FIRST
                                       the entry from FIRST on of a 768-byte 6-bit
                                       palette nearest to an 8-bit colour, as the
                                       editor matches colours (lowest on a tie)
"""
import hashlib
import json
import os
import struct
import sys


def pixel(seed, x, y):
    return (seed * 31 + x * 7 + y * 13 + (x * y) % 5) % 256


def pcx(out, w, h, seed):
    head = struct.pack("<BBBBHHHHHH", 10, 5, 1, 8, 0, 0, w - 1, h - 1, 72, 72)
    head += bytes(48) + bytes([0, 1]) + struct.pack("<HH", w + (w & 1), 1)
    head += bytes(128 - len(head))
    body = bytearray()
    for y in range(h):
        row = [pixel(seed, x, y) for x in range(w)] + ([0] if w & 1 else [])
        for v in row:
            if v >= 0xC0:
                body.append(0xC1)
            body.append(v)
    # Distinct colours, each a multiple of 4 so that 6 bits hold it exactly.
    palette = bytearray()
    for i in range(256):
        c = (i * 4 + seed * 12) % 256
        palette += bytes((c, (i * 36 + 4 * seed) % 256 & 0xFC, (255 - i * 4) % 256 & 0xFC))
    with open(out, "wb") as f:
        f.write(head + bytes(body) + b"\x0c" + bytes(palette))


def chunk(tag, body, name):
    return (b"prop" + b"NAME" + struct.pack(">I", len(name)) + name + tag
            + struct.pack(">II", len(body), len(body)) + body)


def names(out):
    palette = b"".join(bytes((i % 64, (i * 3) % 64, (i * 7) % 64, 0)) for i in range(256))
    objects = [chunk(b"PAL ", palette, b"PAL")]
    sprite_names = [b"../../ESCAPE", b"A/B", b"-RF", b"..", b".HIDDEN", b"TAB\tNEW\nLINE",
                    b"DUP", b"DUP", b"", b"QUOTE\"BACK\\", b"HIGH\xe9\xff"]
    for i, name in enumerate(sprite_names):
        body = struct.pack(">HHH", 8, 2 + i, 3) + bytes([i + 1]) * ((2 + i) * 3)
        if name:
            objects.append(chunk(b"BMP ", body, name))
        else:
            objects.append(b"BMP " + struct.pack(">II", len(body), len(body)) + body)
    with open(out, "wb") as f:
        f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))


def sprites(out, args):
    palette_bytes = 1024
    if args[:1] == ["--palette-bytes"]:
        palette_bytes, args = int(args[1]), args[2:]
    palette = b"".join(bytes((i % 64, (i * 3) % 64, (i * 7) % 64, 0)) for i in range(256))
    objects = [chunk(b"PAL ", (palette * 2)[:palette_bytes], b"PAL")]
    for i, name in enumerate(os.fsencode(a) for a in args):
        body = struct.pack(">HHH", 8, 3 + i, 2 + i) + bytes([i + 1]) * ((3 + i) * (2 + i))
        if name != b"-":
            objects.append(chunk(b"BMP ", body, name))
        else:
            objects.append(b"BMP " + struct.pack(">II", len(body), len(body)) + body)
    with open(out, "wb") as f:
        f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))


def pbm_indices(path, out, width):
    data = open(path, "rb").read()
    b, h = data[0], data[1]
    if len(data) == 2 + 4 * b * h:
        planes = data[2:]
    else:
        b, h = struct.unpack_from("<HH", data, 0)
        assert len(data) == 4 + 4 * b * h, "no PBM variant fits the length"
        planes = data[4:]
    w = 4 * b
    pixels = bytearray(w * h)
    at = 0
    for p in range(4):
        for y in range(h):
            for k in range(b):
                pixels[y * w + p + 4 * k] = planes[at]
                at += 1
    assert width <= w and all(pixels[y * w + x] == 0 for y in range(h) for x in range(width, w))
    with open(out, "wb") as f:
        f.write(b"".join(bytes(pixels[y * w:y * w + width]) for y in range(h)))


def frames(path):
    doc = json.load(open(path, "rb"))
    for f in doc["frames"]:
        r = f["frame"]
        print(r["x"], r["y"], r["w"], r["h"], f["filename"])


def snapshot(top):
    for root, dirs, files in sorted(os.walk(top)):
        dirs.sort()
        for name in sorted(dirs):
            print(repr(os.path.join(root, name)))
        for name in sorted(files):
            path = os.path.join(root, name)
            if os.path.islink(path) and not os.path.exists(path):
                print(repr(path), "link to", repr(os.readlink(path)))  # a link to a file yet to be made
                continue
            print(repr(path), hashlib.sha1(open(path, "rb").read()).hexdigest()
                  if os.access(path, os.R_OK) else "unreadable", oct(os.stat(path).st_mode))


def nearest(path, r, g, b, first):
    p = open(path, "rb").read()
    r, g, b = r >> 2, g >> 2, b >> 2
    best = min(range(first, 256), key=lambda i: ((r - p[3 * i]) ** 2 + (g - p[3 * i + 1]) ** 2
                                                   + (b - p[3 * i + 2]) ** 2, i))
    print(best)


def main():
    what = sys.argv[1]
    if what == "pcx":
        pcx(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    elif what == "names":
        names(sys.argv[2])
    elif what == "sprites":
        sprites(sys.argv[2], sys.argv[3:])
    elif what == "pbm-indices":
        pbm_indices(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    elif what == "frames":
        frames(sys.argv[2])
    elif what == "nearest":
        nearest(sys.argv[2], *(int(v) for v in sys.argv[3:7]))
    elif what == "snapshot":
        snapshot(sys.argv[2])
    else:
        raise SystemExit(__doc__)


main()
