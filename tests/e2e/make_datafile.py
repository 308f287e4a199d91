#!/usr/bin/env python3
"""Writes a small plain (uncompressed) Allegro datafile for end-to-end tests:
a palette and named 8-bit bitmaps, each filled with one colour.
Usage: make_datafile.py OUT NAME:WIDTHxHEIGHT:COLOUR ..."""
import struct
import sys


def chunk(tag, body, name=None):
    out = b""
    if name:
        out += b"prop" + b"NAME" + struct.pack(">I", len(name)) + name.encode()
    return out + tag + struct.pack(">II", len(body), len(body)) + body


def main():
    out, sprites = sys.argv[1], sys.argv[2:]
    palette = b"".join(bytes((i % 64, (i * 3) % 64, (i * 7) % 64, 0)) for i in range(256))
    objects = [chunk(b"PAL ", palette, "PALETTE")]
    for sprite in sprites:
        name, size, colour = sprite.split(":")
        w, h = (int(v) for v in size.split("x"))
        body = struct.pack(">HHH", 8, w, h) + bytes([int(colour)]) * (w * h)
        objects.append(chunk(b"BMP ", body, name))
    with open(out, "wb") as f:
        f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))


main()
