"""Palette files for the command line's tests, read and made from outside the
program: each format parsed by its own published layout, so that a file the
program writes is checked by a reader that shares none of its code.

  palette_files.py read FORMAT FILE OUT      OUT gets 768 bytes: the file's
      256 colours as 6-bit components (8-bit values >> 2; raw taken as it is)
  palette_files.py make FORMAT OUT SEED N    a file of N colours of that format
      (gimp-pal: a GIMP palette, riff: a RIFF "PAL " file)
  palette_files.py expect PAL6 SEED N OUT    OUT gets PAL6 (768 bytes) with its
      first N entries the colours `make` gives for SEED, as 6 bits
  palette_files.py shuffled PAL6 OUT         PAL6's colours in another order,
      the last entry's colour first, and a few others brightened
  palette_files.py remapped OLD NEW BEFORE AFTER FIRST   checks that every pixel
      of AFTER (indices) is the entry of NEW nearest the colour OLD gave the
      pixel of BEFORE, searched from FIRST (remap-not-0: 1, and 0 stays 0);
      prints the count of pixels that changed and of those that became 0
"""
import re
import struct
import sys


def six(v):
    return v >> 2


def parse_text_rgb(line):
    parts = line.split()
    assert len(parts) >= 3, line
    return [int(p) for p in parts[:3]]


def read(fmt, path):
    data = open(path, "rb").read()
    colors = []
    if fmt == "raw":
        assert len(data) == 768, len(data)
        return data
    if fmt == "jasc":
        lines = data.decode("ascii").split("\r\n")
        assert lines[0] == "JASC-PAL" and lines[1] == "0100" and lines[2] == "256", lines[:3]
        colors = [parse_text_rgb(line) for line in lines[3:259]]
        assert lines[259:] == [""], lines[259:]
    elif fmt == "gpl":
        lines = data.decode("utf-8").split("\n")
        assert lines[0] == "GIMP Palette", lines[0]
        for line in lines[1:]:
            if not line or line.startswith("#") or re.match(r"(Name|Columns):", line):
                continue
            colors.append(parse_text_rgb(line))
    elif fmt == "hex":
        for line in data.decode("ascii").split("\n"):
            if line:
                assert re.fullmatch(r"[0-9a-f]{6}", line), line
                colors.append([int(line[i:i + 2], 16) for i in (0, 2, 4)])
    elif fmt == "act":
        assert len(data) == 772, len(data)
        count, transparent = struct.unpack(">HH", data[768:])
        assert (count, transparent) == (256, 0), (count, transparent)
        colors = [list(data[3 * i:3 * i + 3]) for i in range(256)]
    elif fmt == "rgb":  # ImageMagick's rgb: dump of a 256 x 1 picture
        assert len(data) == 768, len(data)
        colors = [list(data[3 * i:3 * i + 3]) for i in range(256)]
    assert len(colors) == 256, len(colors)
    out = bytearray()
    for c in colors:
        assert all(0 <= v <= 255 for v in c), c
        # Written by widening: the low bits repeat the top ones.
        assert all((v & 3) == (v >> 6) for v in c), c
        out += bytes(six(v) for v in c)
    return bytes(out)


def colors_of(seed, n):
    return [((i * 37 + seed * 11) % 256, (i * 91 + seed * 5) % 256, (255 - i * 13 + seed) % 256) for i in range(n)]


def make(fmt, out, seed, n):
    colors = colors_of(seed, n)
    if fmt == "gimp-pal":
        text = "GIMP Palette\nName: test\nColumns: 4\n# made for a test\n"
        text += "".join("%3d %3d %3d\tcolour %d\n" % (c + (i,)) for i, c in enumerate(colors))
        open(out, "w").write(text)
    elif fmt == "riff":
        body = struct.pack("<HH", 0x0300, n) + b"".join(bytes(c) + b"\0" for c in colors)
        chunk = b"data" + struct.pack("<I", len(body)) + body
        open(out, "wb").write(b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"PAL " + chunk)
    elif fmt == "hex":
        open(out, "w").write("".join("%02x%02x%02x\n" % c for c in colors))
    else:
        raise SystemExit("unknown format " + fmt)


def expect(pal6, seed, n, out):
    p = bytearray(open(pal6, "rb").read())
    for i, c in enumerate(colors_of(seed, n)):
        p[3 * i:3 * i + 3] = bytes(six(v) for v in c)
    open(out, "wb").write(bytes(p))


def shuffled(pal6, out):
    p = open(pal6, "rb").read()
    entries = [p[3 * i:3 * i + 3] for i in range(256)]
    order = [(i * 97 + 255) % 256 for i in range(256)]  # 97 is prime to 256: every entry once
    new = bytearray()
    for k, i in enumerate(order):
        r, g, b = entries[i]
        if k % 5 == 1:
            r, g, b = min(63, r + 3), min(63, g + 1), b
        new += bytes((r, g, b))
    open(out, "wb").write(bytes(new))


def remapped(old, new, before, after, first):
    old, new = open(old, "rb").read(), open(new, "rb").read()
    before, after = open(before, "rb").read(), open(after, "rb").read()
    assert len(before) == len(after)

    def nearest(c):
        r, g, b = old[3 * c:3 * c + 3]
        return min(range(first, 256), key=lambda i: ((r - new[3 * i]) ** 2 + (g - new[3 * i + 1]) ** 2
                                                       + (b - new[3 * i + 2]) ** 2, i))

    table = list(range(first)) + [nearest(c) for c in range(first, 256)]
    changed = to_zero = 0
    for i, (b, a) in enumerate(zip(before, after)):
        assert a == table[b], "pixel %d: %d became %d, not %d" % (i, b, a, table[b])
        changed += a != b
        to_zero += a == 0 and b != 0
    print(changed, to_zero)


def main():
    what = sys.argv[1]
    if what == "read":
        open(sys.argv[4], "wb").write(read(sys.argv[2], sys.argv[3]))
    elif what == "make":
        make(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    elif what == "expect":
        expect(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == "shuffled":
        shuffled(sys.argv[2], sys.argv[3])
    elif what == "remapped":
        remapped(*sys.argv[2:6], int(sys.argv[6]))


if __name__ == "__main__":
    main()
