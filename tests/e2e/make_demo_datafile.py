#!/usr/bin/env python3
"""Writes the demo datafile of the README's screenshot: a few drawn sprites in
the editor's own start-up palette (read from pelkin.dat, object 66), so that
the interface keeps its colours.
Usage: make_demo_datafile.py PELKIN_DAT OUT"""
import math
import struct
import sys

START_PALETTE = 66


def objects_of(path):
    """The (type, data) of every object of a plain datafile."""
    data = open(path, "rb").read()
    assert data[:8] == b"slh.ALL.", "a plain named datafile"
    count = struct.unpack(">I", data[8:12])[0]
    pos, out = 12, []
    for _ in range(count):
        while data[pos:pos + 4] == b"prop":
            length = struct.unpack(">I", data[pos + 8:pos + 12])[0]
            pos += 12 + length
        kind = data[pos:pos + 4]
        stored = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        out.append((kind, data[pos + 12:pos + 12 + stored]))
        pos += 12 + stored
    return out


def chunk(tag, body, name):
    prop = b"prop" + b"NAME" + struct.pack(">I", len(name)) + name.encode()
    return prop + tag + struct.pack(">II", len(body), len(body)) + body


def bitmap(w, h, pixel):
    body = struct.pack(">HHH", 8, w, h)
    return body + bytes(pixel(x, y) for y in range(h) for x in range(w))


# Ramps of the start palette: hue h (0 red, 2 yellow, 4 green, 8 blue) from
# dark (step 0) to light (15) at 16 (1 + h) + step; greys at 240 + step.
def hue(h, step):
    return 16 * (1 + h) + max(0, min(15, int(step)))


def ball(x, y):
    dx, dy = x - 15.5, y - 15.5
    r = math.hypot(dx, dy)
    if r > 14.5:
        return 0
    nz = math.sqrt(max(0.0, 14.5 * 14.5 - r * r)) / 14.5
    light = (-dx * 0.5 - dy * 0.6 + nz * 0.62 * 14.5) / 14.5
    return hue(0, 2 + 11 * max(0.0, light))


def coin(frame):
    half_width = [7.5, 5.5, 2.5, 5.5][frame]

    def pixel(x, y):
        dx, dy = (x - 7.5) / half_width, (y - 7.5) / 7.5
        d = dx * dx + dy * dy
        if d > 1:
            return 0
        if d > 0.65:
            return hue(2, 6)
        return hue(2, 9 + 3 * (dx < -0.2))
    return pixel


def gem(x, y):
    dx, dy = abs(x - 11.5), abs(y - 11.5)
    if dx + dy > 11:
        return 0
    return hue(8, 4 + (x < 12) * 4 + (y < 12) * 3 + (dx + dy < 4) * 3)


def tree(x, y):
    if y >= 36:
        return 224 + 3 if 13 <= x <= 18 else 0
    dx, dy = x - 15.5, y - 18
    if (dx / 15) ** 2 + (dy / 18) ** 2 > 1:
        return 0
    return hue(4, 4 + ((x * 7 + y * 3) % 5) + (dx < 0) * 3)


def main():
    resources, out = sys.argv[1], sys.argv[2]
    kind, palette = objects_of(resources)[START_PALETTE]
    assert kind == b"PAL "
    objects = [chunk(b"PAL ", palette, "PALETTE"),
               chunk(b"BMP ", bitmap(32, 32, ball), "BALL"),
               chunk(b"BMP ", bitmap(24, 24, gem), "GEM"),
               chunk(b"BMP ", bitmap(32, 48, tree), "TREE")]
    for frame in range(4):
        objects.append(chunk(b"BMP ", bitmap(16, 16, coin(frame)), "COIN_%d" % (frame + 1)))
    with open(out, "wb") as f:
        f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))


main()
