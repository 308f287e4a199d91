#!/usr/bin/env python3
"""Prints the palette index of pixel (X, Y) of an 8-bit palette PNG, as the
file holds it (not interlaced), read with Python's own zlib: what the editor
must keep when it imports the file index for index.
Usage: png_index.py FILE X Y"""
import struct
import sys
import zlib


def rows(path):
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour_type, interlace) != (8, 3, 0):
                sys.exit(f"{path}: not an 8-bit palette PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, previous = zlib.decompress(idat), bytearray(w)
    for y in range(h):
        start = y * (w + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + w])
        for x in range(w):
            a = line[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        yield line
        previous = line


path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
print(list(rows(path))[y][x])
