#!/usr/bin/env python3
"""Draws the ZIRPO icon: a blue text screen with program lines, the frame
line and memory cells, and a yellow Z. Writes zirpo.svg (scalable) and
zirpo-48.png (48 x 48) from the same shapes, and the browser app's icons
web/icons/zirpo-192.png and zirpo-512.png."""
import pathlib
import struct
import zlib

SIZE = 48
SHAPES = [
    # (colour, polygon)
    ("#2e3436", [(2, 5), (46, 5), (46, 39), (2, 39)]),      # the monitor
    ("#0000aa", [(5, 8), (43, 8), (43, 36), (5, 36)]),      # the screen
    ("#555555", [(20, 39), (28, 39), (31, 44), (17, 44)]),  # the stand
    ("#aaaaaa", [(7, 11), (17, 11), (17, 13), (7, 13)]),    # program lines
    ("#aaaaaa", [(7, 15), (13, 15), (13, 17), (7, 17)]),
    ("#aaaaaa", [(7, 19), (19, 19), (19, 21), (7, 21)]),
    ("#aaaaaa", [(7, 23), (15, 23), (15, 25), (7, 25)]),
    ("#aaaaaa", [(7, 27), (18, 27), (18, 29), (7, 29)]),
    ("#aaaaaa", [(7, 31), (11, 31), (11, 33), (7, 33)]),
    ("#ffffff", [(21, 8), (22, 8), (22, 36), (21, 36)]),    # the frame line
    ("#00aaaa", [(36, 11), (41, 11), (41, 14), (36, 14)]),  # memory cells
    ("#00aaaa", [(36, 16), (41, 16), (41, 19), (36, 19)]),
    ("#00aaaa", [(36, 21), (41, 21), (41, 24), (36, 24)]),
    ("#00aaaa", [(36, 26), (41, 26), (41, 29), (36, 29)]),
    ("#ffff55", [(24, 11), (34, 11), (34, 14), (28.5, 27), (34, 27), (34, 31),  # the Z
                 (24, 31), (24, 28), (29.5, 15), (24, 15)]),
]


def inside(x, y, poly):
    hit = False
    for i, (x1, y1) in enumerate(poly):
        x2, y2 = poly[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def png(path, size=SIZE):
    sub = 4
    scale = SIZE / size
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(sub):
                for sx in range(sub):
                    x, y = (px + (sx + 0.5) / sub) * scale, (py + (sy + 0.5) / sub) * scale
                    colour = None
                    for c, poly in SHAPES:
                        if inside(x, y, poly):
                            colour = c
                    if colour:
                        r, g, b = rgb(colour)
                        acc[0] += r; acc[1] += g; acc[2] += b; acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / sub / sub)])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(data)


def svg(path):
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">']
    for colour, poly in SHAPES:
        points = " ".join(f"{x:g},{y:g}" for x, y in poly)
        lines.append(f'  <polygon fill="{colour}" points="{points}"/>')
    lines.append("</svg>")
    path.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    here = pathlib.Path(__file__).resolve().parent
    svg(here / "zirpo.svg")
    png(here / "zirpo-48.png")
    for size in (192, 512):
        png(here.parent / "web" / "icons" / f"zirpo-{size}.png", size)
