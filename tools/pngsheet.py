#!/usr/bin/env python3
"""Lays PNG images out on a grid, each scaled down and labelled, into one contact sheet.

    tools/pngsheet.py OUT.png --columns 10 --width 180 IMAGE.png[=LABEL] ...

Each tile is the image scaled to the given width (nearest pixel, aspect kept) with its label (the
file's name without extension unless given after '=') underneath. Only the standard library is
used, so the sheet needs nothing the project does not install.
"""
import argparse
import struct
import sys
import zlib

# A 5x7 pixel font for labels: each glyph is seven rows of five bits.
FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "a": "00000 00000 01110 00001 01111 10001 01111", "b": "10000 10000 10110 11001 10001 10001 11110",
    "c": "00000 00000 01110 10000 10000 10001 01110", "d": "00001 00001 01101 10011 10001 10001 01111",
    "e": "00000 00000 01110 10001 11111 10000 01110", "f": "00110 01001 01000 11100 01000 01000 01000",
    "g": "00000 01111 10001 10001 01111 00001 01110", "h": "10000 10000 10110 11001 10001 10001 10001",
    "i": "00100 00000 01100 00100 00100 00100 01110", "j": "00010 00000 00110 00010 00010 10010 01100",
    "k": "10000 10000 10010 10100 11000 10100 10010", "l": "01100 00100 00100 00100 00100 00100 01110",
    "m": "00000 00000 11010 10101 10101 10001 10001", "n": "00000 00000 10110 11001 10001 10001 10001",
    "o": "00000 00000 01110 10001 10001 10001 01110", "p": "00000 00000 11110 10001 11110 10000 10000",
    "q": "00000 00000 01101 10011 01111 00001 00001", "r": "00000 00000 10110 11001 10000 10000 10000",
    "s": "00000 00000 01110 10000 01110 00001 11110", "t": "01000 01000 11100 01000 01000 01001 00110",
    "u": "00000 00000 10001 10001 10001 10011 01101", "v": "00000 00000 10001 10001 10001 01010 00100",
    "w": "00000 00000 10001 10001 10101 10101 01010", "x": "00000 00000 10001 01010 00100 01010 10001",
    "y": "00000 00000 10001 10001 01111 00001 01110", "z": "00000 00000 11111 00010 00100 01000 11111",
    "_": "00000 00000 00000 00000 00000 00000 11111", "-": "00000 00000 00000 11111 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100", " ": "00000 00000 00000 00000 00000 00000 00000",
    "?": "01110 10001 00001 00010 00100 00000 00100",
}


def read_png(path):
    """Returns (width, height, rows of RGB byte triples) for an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA PNGs without interlacing are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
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
        rows.append(bytes(line[i] for i in range(stride) if i % channels < 3))
        prev = line
    return width, height, rows


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("images", nargs="+")
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--width", type=int, default=160, help="tile width in pixels")
    parser.add_argument("--scale", type=int, default=2, help="label pixel size")
    args = parser.parse_args()

    tiles = []
    for item in args.images:
        path, _, label = item.partition("=")
        label = label or path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        try:
            tiles.append((read_png(path), label))
        except (OSError, ValueError) as e:
            print(f"pngsheet: {e}", file=sys.stderr)
            tiles.append((None, label + "?"))
    tile_w = args.width
    tile_h = max((int(img[1] * tile_w / img[0]) for img, _ in tiles if img), default=tile_w)
    label_h = 9 * args.scale
    cols = max(1, min(args.columns, len(tiles)))
    rows = (len(tiles) + cols - 1) // cols
    pad = 6
    width = cols * (tile_w + pad) + pad
    height = rows * (tile_h + label_h + pad) + pad
    pixels = bytearray([48, 48, 56] * width * height)

    for i, (img, label) in enumerate(tiles):
        ox = pad + (i % cols) * (tile_w + pad)
        oy = pad + (i // cols) * (tile_h + label_h + pad)
        if img:
            w, h, src = img
            th = int(h * tile_w / w)
            for y in range(th):
                row = src[y * h // th]
                for x in range(tile_w):
                    sx = x * w // tile_w * 3
                    o = ((oy + y) * width + ox + x) * 3
                    pixels[o:o + 3] = row[sx:sx + 3]
        ly = oy + tile_h + args.scale
        for n, ch in enumerate(label.lower()[: tile_w // (6 * args.scale)]):
            glyph = FONT.get(ch, FONT["?"]).split()
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        for dy in range(args.scale):
                            for dx in range(args.scale):
                                o = ((ly + gy * args.scale + dy) * width + ox + (n * 6 + gx) * args.scale + dx) * 3
                                pixels[o:o + 3] = b"\xff\xff\xff"
    write_png(args.out, width, height, pixels)


if __name__ == "__main__":
    main()
