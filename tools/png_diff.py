#!/usr/bin/env python3
"""Counts the pixels that differ between screenshots of two runs.

    tools/png_diff.py BEFORE_DIR AFTER_DIR    every *.png of BEFORE_DIR against its namesake
    tools/png_diff.py BEFORE.png AFTER.png

Prints one line a picture ("03-home.png 0 of 2073600 pixels differ") and exits 1 when any picture
differs or is missing. Reads the 8-bit, non-interlaced PNGs the app writes; needs no library.
"""
import os
import struct
import sys
import zlib


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit grey/RGB/RGBA non-interlaced PNGs are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def differing(before, after):
    """Pixels that differ, and the pixel count; -1 when the sizes differ."""
    with open(before, "rb") as a, open(after, "rb") as b:
        same_file = a.read() == b.read()
    wa, ha, ca, ra = decode(before)
    if same_file:
        return 0, wa * ha
    wb, hb, cb, rb = decode(after)
    if (wa, ha, ca) != (wb, hb, cb):
        return -1, wa * ha
    n = 0
    for la, lb in zip(ra, rb):
        if la != lb:
            n += sum(la[i:i + ca] != lb[i:i + ca] for i in range(0, len(la), ca))
    return n, wa * ha


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    before, after = argv[1], argv[2]
    if os.path.isdir(before):
        pairs = [(os.path.join(before, f), os.path.join(after, f), f)
                 for f in sorted(os.listdir(before)) if f.endswith(".png")]
    else:
        pairs = [(before, after, os.path.basename(before))]
    bad = 0
    for a, b, name in pairs:
        if not os.path.exists(b):
            print(f"{name} missing in {after}")
            bad += 1
            continue
        n, total = differing(a, b)
        print(f"{name} {'size differs' if n < 0 else f'{n} of {total} pixels differ'}")
        bad += n != 0
    print(f"{len(pairs) - bad} same, {bad} differing")
    return 1 if bad or not pairs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
