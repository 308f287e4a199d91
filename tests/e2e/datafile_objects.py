#!/usr/bin/env python3
"""Helpers of the end-to-end tests of mixed datafiles.

  datafile_objects.py wav OUT SAMPLES SEED   writes an 8-bit mono WAV file
  datafile_objects.py pixel FILE NAME X Y    pixel (X, Y) of the 8-bit bitmap NAME
  datafile_objects.py list FILE              one line per object of a plain
      ("slh.") named datafile: type, properties and a digest of its data,
      nested datafiles listed object by object, indented
"""
import hashlib
import struct
import sys


def wav(out, samples, seed):
    data = bytes((seed + i * 7) % 256 for i in range(samples))
    head = b"RIFF" + struct.pack("<I", 36 + samples) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 11025, 11025, 1, 8)
    with open(out, "wb") as f:
        f.write(head + b"data" + struct.pack("<I", samples) + data)


def objects(data, at, depth, lines, bodies=None):
    (count,) = struct.unpack_from(">I", data, at)
    at += 4
    for _ in range(count):
        properties = []
        while data[at:at + 4] == b"prop":
            kind = data[at + 4:at + 8].decode("latin-1")
            (length,) = struct.unpack_from(">I", data, at + 8)
            properties.append(kind + "=" + data[at + 12:at + 12 + length].decode("latin-1"))
            at += 12 + length
        kind = data[at:at + 4].decode("latin-1")
        stored, unpacked = struct.unpack_from(">ii", data, at + 4)
        if unpacked < 0:
            raise SystemExit("packed chunk: list works on plain files only")
        body = data[at + 12:at + 12 + stored]
        lines.append("  " * depth + kind + " " + " ".join(properties) + " " + hashlib.sha1(body).hexdigest())
        if bodies is not None:
            bodies[next((p[5:] for p in properties if p.startswith("NAME=")), "")] = body
        if kind == "FILE":
            objects(body, 0, depth + 1, lines)
        at += 12 + stored
    return at


def main():
    if sys.argv[1] == "wav":
        wav(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return
    data = open(sys.argv[2], "rb").read()
    if data[:8] != b"slh.ALL.":
        raise SystemExit("not a plain named datafile")
    lines, bodies = [], {}
    objects(data, 8, 0, lines, bodies)
    if sys.argv[1] == "pixel":
        body = bodies[sys.argv[3]]
        depth, w, h = struct.unpack_from(">hHH", body, 0)
        x, y = int(sys.argv[4]), int(sys.argv[5])
        print(body[6 + y * w + x] if depth == 8 else "not 8-bit")
        return
    print("\n".join(lines))


main()
