#!/usr/bin/env python3
"""Draws the pet-kind icons of the tabbed sample screen (standard library only; the same bytes on
every run). Run it again after changing a drawing; do not edit the PNGs by hand."""
import math
import os
import struct
import zlib

SIZE = 256
SS = 3  # samples per pixel side

BROWN = (110, 72, 50)
CREAM = (255, 246, 228)
PINK = (240, 150, 150)


def ellipse(cx, cy, rx, ry, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0

    return inside


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d1, d2, d3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)

    return inside


def face(fur, extra):
    """Shapes in drawing order: (test, colour). Coordinates in 0..1."""
    shapes = list(extra.get("back", []))
    shapes.append((ellipse(0.5, 0.56, 0.34, 0.31), fur))
    shapes.append((ellipse(0.5, 0.66, 0.17, 0.13), CREAM))
    shapes += extra.get("front", [])
    shapes.append((ellipse(0.38, 0.52, 0.035, 0.045), BROWN))
    shapes.append((ellipse(0.62, 0.52, 0.035, 0.045), BROWN))
    shapes.append((ellipse(0.5, 0.63, 0.045, 0.032), BROWN))
    shapes.append((ellipse(0.3, 0.64, 0.05, 0.03), PINK))
    shapes.append((ellipse(0.7, 0.64, 0.05, 0.03), PINK))
    return shapes


PETS = {
    "Dog": face((214, 160, 110), {"back": [
        (ellipse(0.2, 0.5, 0.1, 0.22, 0.35), (150, 100, 66)),
        (ellipse(0.8, 0.5, 0.1, 0.22, -0.35), (150, 100, 66))]}),
    "Cat": face((246, 170, 90), {"back": [
        (triangle((0.18, 0.18), (0.22, 0.5), (0.45, 0.32)), (246, 170, 90)),
        (triangle((0.82, 0.18), (0.78, 0.5), (0.55, 0.32)), (246, 170, 90)),
        (triangle((0.22, 0.26), (0.25, 0.44), (0.38, 0.34)), PINK),
        (triangle((0.78, 0.26), (0.75, 0.44), (0.62, 0.34)), PINK)]}),
    "Bunny": face((236, 232, 240), {"back": [
        (ellipse(0.38, 0.2, 0.07, 0.2, -0.12), (236, 232, 240)),
        (ellipse(0.62, 0.2, 0.07, 0.2, 0.12), (236, 232, 240)),
        (ellipse(0.38, 0.2, 0.035, 0.14, -0.12), PINK),
        (ellipse(0.62, 0.2, 0.035, 0.14, 0.12), PINK)]}),
    "Hamster": face((232, 190, 120), {"back": [
        (ellipse(0.24, 0.3, 0.08, 0.08), (200, 150, 90)),
        (ellipse(0.76, 0.3, 0.08, 0.08), (200, 150, 90))],
        "front": [(ellipse(0.5, 0.36, 0.12, 0.06), CREAM)]}),
}


def render(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / SIZE
                    y = (py + (sy + 0.5) / SS) / SIZE
                    for test, colour in reversed(shapes):
                        if test(x, y):
                            acc[0] += colour[0]
                            acc[1] += colour[1]
                            acc[2] += colour[2]
                            acc[3] += 255
                            break
            n = SS * SS
            a = acc[3] // n
            cov = acc[3] // 255
            rgb = [c // cov if cov else 0 for c in acc[:3]]
            row += bytes(rgb + [a])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shapes in PETS.items():
        with open(os.path.join(here, name + ".png"), "wb") as f:
            f.write(png(render(shapes)))
