#!/usr/bin/env python3
"""Writes a small plain (uncompressed) Allegro datafile for end-to-end tests:
a palette and named 8-bit bitmaps, each filled with one colour.
Usage: make_datafile.py [--palette=RAW] OUT NAME:WIDTHxHEIGHT:COLOUR ...
RAW: a file of 768 bytes, the 6-bit components of the palette to write
instead of the made-up one."""
import struct
import sys


def chunk(tag, body, name=None):
    out = b""
    if name:
        out += b"prop" + b"NAME" + struct.pack(">I", len(name)) + name.encode()
    return out + tag + struct.pack(">II", len(body), len(body)) + body


def main():
    args = sys.argv[1:]
    palette = b"".join(bytes((i % 64, (i * 3) % 64, (i * 7) % 64, 0)) for i in range(256))
    if args and args[0].startswith("--palette="):
        with open(args.pop(0).split("=", 1)[1], "rb") as f:
            raw = f.read()
        palette = b"".join(raw[3 * i:3 * i + 3] + b"\0" for i in range(256))
    out, sprites = args[0], args[1:]
    objects = [chunk(b"PAL ", palette, "PALETTE")]
    for sprite in sprites:
        name, size, colour = sprite.split(":")
        w, h = (int(v) for v in size.split("x"))
        body = struct.pack(">HHH", 8, w, h) + bytes([int(colour)]) * (w * h)
        objects.append(chunk(b"BMP ", body, name))
    with open(out, "wb") as f:
        f.write(b"slh.ALL." + struct.pack(">I", len(objects)) + b"".join(objects))


main()
