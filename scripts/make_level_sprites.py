#!/usr/bin/env python3
"""Draws the level scene's pictures into resources/Sprites/Level/: a round badge icon for each tool
slot (Tool 1.png .. Tool 18.png), the task bar's tick and current-task ring, the flying check mark,
the tutorial bubble, the two "ouch" pictures, the progress bar, the panel, a sparkle and the pad
decal's heart sticker.

Shapes are signed-distance functions sampled 4x4 per pixel, so edges are smooth and every run
writes the same bytes. Python's standard library only: python3 scripts/make_level_sprites.py
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sprites", "Level")
SS = 4  # samples per pixel along each axis


# --- PNG --------------------------------------------------------------------------------------
def write_png(path, w, h, rgba):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        raw.extend(rgba[y * w * 4:(y + 1) * w * 4])

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- shapes: each is f(x, y) -> signed distance in pixels (negative inside) --------------------
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rbox(cx, cy, hw, hh, r, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def f(x, y):
        dx, dy = x - cx, y - cy
        lx, ly = dx * ca + dy * sa, -dx * sa + dy * ca
        qx, qy = abs(lx) - hw + r, abs(ly) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return f


def seg(ax, ay, bx, by, ra, rb=None):
    """A stroke from a to b, radius ra at a and rb at b (tapered when they differ)."""
    rb = ra if rb is None else rb

    def f(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        ll = vx * vx + vy * vy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * vx + py * vy) / ll))
        return math.hypot(px - vx * t, py - vy * t) - (ra + (rb - ra) * t)

    return f


def poly(points, r):
    """A stroked polyline."""
    parts = [seg(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], r) for i in range(len(points) - 1)]
    return union(*parts)


def star(cx, cy, r_out, r_in, n, turn=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn) + math.pi * i / n
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return polygon(pts)


def polygon(pts):
    def f(x, y):
        d = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            ll = vx * vx + vy * vy
            t = max(0.0, min(1.0, (px * vx + py * vy) / ll))
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -d if inside else d

    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def offset(f, dx, dy, grow=0.0):
    return lambda x, y: f(x - dx, y - dy) - grow


# --- canvas ------------------------------------------------------------------------------------
def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, shape, colour, soft=0.0, bounds=None):
        """Paints colour where shape < 0; soft > 0 blurs the edge over that many pixels (shadows)."""
        r, g, b, a = colour
        x0, y0, x1, y1 = bounds or (0, 0, self.w, self.h)
        step = 1.0 / SS
        for py in range(max(0, y0), min(self.h, y1)):
            for px in range(max(0, x0), min(self.w, x1)):
                if soft > 0:
                    d = shape(px + 0.5, py + 0.5)
                    cover = max(0.0, min(1.0, 0.5 - d / soft))
                else:
                    d = shape(px + 0.5, py + 0.5)
                    if d > 1.5:
                        continue
                    if d < -1.5:
                        cover = 1.0
                    else:
                        hits = 0
                        for sy in range(SS):
                            for sx in range(SS):
                                if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step) < 0:
                                    hits += 1
                        cover = hits / (SS * SS)
                if cover <= 0:
                    continue
                sa = a * cover
                p = self.px[py * self.w + px]
                da = p[3]
                oa = sa + da * (1 - sa)
                if oa > 0:
                    p[0] = (r * sa + p[0] * da * (1 - sa)) / oa
                    p[1] = (g * sa + p[1] * da * (1 - sa)) / oa
                    p[2] = (b * sa + p[2] * da * (1 - sa)) / oa
                p[3] = oa

    def gradient_fill(self, shape, top, bottom):
        """Fills with a vertical blend from top to bottom colour (buttons, bars)."""
        for py in range(self.h):
            t = py / max(1, self.h - 1)
            c = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
            self.fill(shape, c, bounds=(0, py, self.w, py + 1))

    def save(self, name):
        out = bytearray()
        for p in self.px:
            out.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
        write_png(os.path.join(OUT, name + ".png"), self.w, self.h, out)


# --- palette (the game's look: cream, mint, teal, coral, sky, sunny yellow, warm brown) --------
CREAM = hexc("FFF7EA")
WHITE = hexc("FFFFFF")
BROWN = hexc("5A3E2B")
SHADOW = hexc("3B2A20", 0.28)
MINT = hexc("8FD9C4")
TEAL = hexc("3AAE9F")
CORAL = hexc("FF7F6B")
TANGERINE = hexc("FFA14A")
SKY = hexc("7EC8F2")
SUN = hexc("FFD54A")
GREEN = hexc("4CC76A")
DARK_GREEN = hexc("2E9C4C")
RED = hexc("F0504A")
STEEL = hexc("B9C6D2")
STEEL_DARK = hexc("7D8C99")
PINK = hexc("FF9DB5")

# One badge colour per slot, so neighbours in the task bar differ.
BADGES = {
    1: SKY, 2: CORAL, 3: PINK, 4: MINT, 5: SKY, 6: TANGERINE, 7: TEAL, 8: SUN, 9: TEAL,
    10: PINK, 11: TANGERINE, 12: MINT, 13: CORAL, 14: SKY, 15: PINK, 16: SUN, 17: MINT, 18: CORAL,
}


def badge(c, colour):
    s = c.w
    c.fill(offset(circle(s / 2, s / 2, s * 0.44), 0, s * 0.035), SHADOW, soft=s * 0.05)
    c.fill(circle(s / 2, s / 2, s * 0.44), WHITE)
    c.fill(circle(s / 2, s / 2, s * 0.39), colour)
    c.fill(circle(s / 2 - s * 0.1, s / 2 - s * 0.12, s * 0.2), hexc("FFFFFF", 0.12))


# Each tool's silhouette on a 128 px badge: a light body with a brown outline drawn first.
def outlined(c, shape, colour, line=3.0):
    c.fill(offset(shape, 0, 0, line), BROWN)
    c.fill(shape, colour)


def tool_icon(slot):
    c = Canvas(128, 128)
    badge(c, BADGES[slot])
    m = 64
    if slot == 1:  # sprayer: bottle, head and trigger
        outlined(c, union(rbox(m - 4, 78, 17, 24, 8), rbox(m - 4, 50, 8, 6, 2)), WHITE)
        outlined(c, union(rbox(m, 40, 18, 7, 4), seg(m + 16, 40, m + 26, 38, 3)), CORAL)
        outlined(c, seg(m + 6, 47, m + 12, 60, 3), CORAL)
        c.fill(rbox(m - 4, 82, 10, 8, 3), hexc("BDE7FF"))
    elif slot == 2:  # nail clippers
        outlined(c, union(seg(40, 84, 88, 58, 6), seg(40, 84, 86, 74, 6)), STEEL)
        outlined(c, circle(44, 82, 7), STEEL_DARK)
        outlined(c, rbox(m + 10, 48, 18, 4, 3, -25), STEEL)
    elif slot == 3:  # claw cover: a rounded cap
        outlined(c, union(circle(m, 56, 20), rbox(m, 74, 20, 16, 4)), PINK)
        c.fill(rbox(m, 84, 20, 3, 1), hexc("FFFFFF", 0.7))
    elif slot == 4:  # healing cream: a tube with a cap
        outlined(c, polygon([(44, 40), (84, 40), (78, 84), (50, 84)]), WHITE)
        outlined(c, rbox(m, 92, 10, 8, 3), TEAL)
        c.fill(circle(m, 58, 8), MINT)
        c.fill(rbox(m, 58, 2.5, 6, 1), WHITE)
        c.fill(rbox(m, 58, 6, 2.5, 1), WHITE)
    elif slot == 5:  # soap with bubbles
        outlined(c, rbox(m - 4, 72, 24, 15, 9, -12), hexc("FFE0EC"))
        for (x, y, r) in ((82, 44, 9), (66, 38, 6), (92, 60, 5)):
            outlined(c, ring(x, y, r, 2.5), WHITE, line=1.2)
    elif slot == 6:  # vacuum: canister, hose and nozzle
        outlined(c, rbox(48, 76, 15, 18, 7), TANGERINE)
        outlined(c, poly([(56, 60), (70, 42), (86, 46), (88, 78)], 4), STEEL_DARK)
        outlined(c, rbox(88, 86, 10, 4, 2), STEEL)
        c.fill(circle(48, 72, 5), WHITE)
    elif slot == 7:  # trimmer: body with a toothed head
        outlined(c, rbox(m, 72, 13, 26, 9, 20), WHITE)
        outlined(c, rbox(m - 8, 47, 14, 5, 2, 20), STEEL)
        c.fill(rbox(m + 4, 76, 5, 8, 3, 20), TEAL)
    elif slot == 8:  # rolled newspaper
        outlined(c, rbox(m, m, 14, 32, 5, -35), hexc("F4F1E8"))
        for k in (-12, -2, 8):
            c.fill(rbox(m + k * 0.57, m + k * 0.82, 10, 1.5, 0.7, -35 + 90), hexc("8A8A8A"))
        c.fill(circle(m + 18, m - 26, 4), hexc("D9D3C3"))
    elif slot == 9:  # x-ray scanner: chunky frame, glowing screen, a bone
        outlined(c, rbox(m, 60, 30, 24, 7), STEEL)
        c.fill(rbox(m, 60, 22, 16, 4), hexc("1E5C73"))
        c.fill(union(seg(m - 12, 60, m + 12, 60, 3), circle(m - 13, 56, 4), circle(m - 13, 64, 4),
                     circle(m + 13, 56, 4), circle(m + 13, 64, 4)), hexc("DDF6FF"))
        outlined(c, rbox(m, 92, 8, 8, 2), STEEL_DARK)
    elif slot == 10:  # perfume: round bottle, cap and puffer
        outlined(c, circle(m, 74, 21), hexc("FFC9E0"))
        outlined(c, rbox(m, 48, 7, 6, 2), SUN)
        c.fill(circle(m - 7, 68, 6), hexc("FFFFFF", 0.6))
        outlined(c, seg(m + 7, 46, m + 24, 40, 2.5), STEEL_DARK, line=2)
    elif slot == 11:  # pad decal: a paw print
        outlined(c, circle(m, 74, 15), WHITE)
        for (x, y) in ((m - 20, 52), (m - 7, 42), (m + 7, 42), (m + 20, 52)):
            outlined(c, circle(x, y, 7), WHITE)
    elif slot == 12:  # callus remover: a rasp
        outlined(c, rbox(m, 56, 12, 24, 6, 30), STEEL)
        for k in range(-2, 3):
            c.fill(rbox(m + k * 4.5 * 0.87 + 2, 56 + k * 4.5 * -0.5 - 2, 8, 1.2, 0.5, 30 - 90 + 90), STEEL_DARK)
        outlined(c, rbox(m - 16, 88, 7, 12, 4, 30), TEAL)
    elif slot == 13:  # tweezers: two long tapered arms meeting at the top
        outlined(c, union(seg(m - 3, 30, m - 13, 96, 6, 2.5), seg(m + 3, 30, m + 13, 96, 6, 2.5)), STEEL)
        c.fill(circle(m, 32, 6), STEEL_DARK)
    elif slot == 14:  # pliers: round handles
        outlined(c, union(seg(m - 3, 58, m + 6, 30, 5, 3), seg(m + 3, 58, m - 6, 30, 5, 3)), STEEL)
        outlined(c, ring(m - 14, 82, 11, 7), CORAL)
        outlined(c, ring(m + 14, 82, 11, 7), CORAL)
        outlined(c, circle(m, 60, 5), STEEL_DARK)
    elif slot == 15:  # bandage
        outlined(c, rbox(m, m, 36, 12, 11, -40), hexc("F7D7B5"))
        c.fill(rbox(m, m, 11, 10, 3, -40), hexc("E8BB8E"))
        for (dx, dy) in ((-3, -3), (3, -3), (-3, 3), (3, 3)):
            c.fill(circle(m + dx, m + dy, 1.5), hexc("C99A6D"))
    elif slot == 16:  # comb
        outlined(c, union(rbox(m, 50, 32, 8, 4), *[rbox(m - 27 + k * 7.7, 66, 2.4, 12, 2.4) for k in range(8)]), TEAL)
    elif slot == 17:  # floss: a tooth and a string
        outlined(c, union(circle(m - 10, 52, 13), circle(m + 10, 52, 13), rbox(m, 60, 21, 9, 5),
                          seg(m - 12, 64, m - 10, 88, 7, 5), seg(m + 12, 64, m + 10, 88, 7, 5)), WHITE)
        outlined(c, poly([(30, 76), (50, 70), (78, 70), (98, 64)], 1.8), SKY, line=1.5)
    elif slot == 18:  # extractor: a stick with a loop
        outlined(c, seg(44, 92, 76, 44, 5), STEEL)
        outlined(c, ring(82, 38, 9, 4), STEEL_DARK)
        outlined(c, rbox(46, 89, 6, 12, 4, -34), CORAL)
    c.save("Tool %d" % slot)


def tick_badge():
    c = Canvas(128, 128)
    badge(c, GREEN)
    outlined(c, poly([(40, 66), (56, 82), (88, 46)], 7), WHITE, line=0.1)
    c.save("Tick")


def check_mark():
    c = Canvas(96, 96)
    c.fill(offset(circle(48, 48, 40), 0, 3), SHADOW, soft=5)
    c.fill(circle(48, 48, 40), WHITE)
    c.fill(circle(48, 48, 35), GREEN)
    c.fill(poly([(29, 50), (42, 63), (67, 35)], 6.5), WHITE)
    c.save("Check")


def current_ring():
    c = Canvas(160, 160)
    c.fill(ring(80, 80, 66, 14), hexc("FFD54A", 0.35), soft=6)
    c.fill(ring(80, 80, 66, 7), SUN)
    c.save("Current")


def sparkle():
    c = Canvas(64, 64)
    c.fill(circle(32, 32, 14), hexc("FFFFFF", 0.5), soft=12)
    c.fill(star(32, 32, 28, 6, 4), WHITE)
    c.save("Sparkle")


def rounded_panel(name, w, h, r, fill, shadow=True, border=None):
    """A nine-slice panel: corners of radius r inside a margin for the shadow."""
    c = Canvas(w, h)
    m = 8
    body = rbox(w / 2, h / 2 - 2, w / 2 - m, h / 2 - m, r)
    if shadow:
        c.fill(offset(body, 0, 4), SHADOW, soft=8)
    if border:
        c.fill(offset(body, 0, 0, 3), border)
    c.fill(body, fill)
    c.save(name)


def bubble():
    """The tutorial bubble, its tail up at the left towards the dog; nine-slice border 60, 40, 40, 48."""
    c = Canvas(128, 128)
    body = rbox(64, 72, 54, 42, 24)
    tail = polygon([(34, 40), (58, 40), (30, 8)])
    shape = union(body, tail)
    c.fill(offset(shape, 0, 4), SHADOW, soft=8)
    c.fill(offset(shape, 0, 0, 3), hexc("3AAE9F"))
    c.fill(shape, WHITE)
    c.save("Bubble")


def bar():
    w, h = 96, 40
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2 - 4, h / 2 - 6, 14), hexc("3B2A20", 0.25), soft=3)
    c.fill(rbox(w / 2, h / 2 - 1, w / 2 - 4, h / 2 - 6, 14), hexc("FFF1DA"))
    c.save("Bar Back")
    c = Canvas(w, h)
    c.gradient_fill(rbox(w / 2, h / 2 - 1, w / 2 - 7, h / 2 - 9, 11), hexc("7BE08F"), DARK_GREEN)
    c.fill(rbox(w / 2, h / 2 - 6, w / 2 - 14, 2.5, 2.5), hexc("FFFFFF", 0.45))
    c.save("Bar Fill")


# "OUCH" in fat strokes on a soft red burst; index 0 (a clipped nail) and 1 (a swat) tilt apart.
def letters(x, y, s):
    o = ring(x + 0 * s, y, 0.42 * s, 0.2 * s)
    u = poly([(x + 0.62 * s, y - 0.42 * s), (x + 0.62 * s, y + 0.1 * s)], 0.1 * s)
    u = union(u, poly([(x + 1.32 * s, y - 0.42 * s), (x + 1.32 * s, y + 0.1 * s)], 0.1 * s),
              cut(ring(x + 0.97 * s, y + 0.08 * s, 0.35 * s, 0.2 * s), rbox(x + 0.97 * s, y - 0.2 * s, 0.5 * s, 0.3 * s, 0)))
    ch = cut(ring(x + 1.95 * s, y, 0.42 * s, 0.2 * s), polygon([(x + 2.0 * s, y), (x + 2.6 * s, y - 0.5 * s), (x + 2.6 * s, y + 0.5 * s)]))
    h = union(poly([(x + 2.55 * s, y - 0.42 * s), (x + 2.55 * s, y + 0.42 * s)], 0.1 * s),
              poly([(x + 3.2 * s, y - 0.42 * s), (x + 3.2 * s, y + 0.42 * s)], 0.1 * s),
              poly([(x + 2.55 * s, y), (x + 3.2 * s, y)], 0.1 * s))
    return union(o, u, ch, h)


def ouch(index):
    w, h = 256, 160
    c = Canvas(w, h)
    burst = star(w / 2, h / 2, 78, 60, 12, turn=index * 7.5)
    squash = lambda f: (lambda x, y: f(w / 2 + (x - w / 2) * 0.62, h / 2 + (y - h / 2)) * 0.8)
    c.fill(offset(squash(burst), 0, 4), SHADOW, soft=8)
    c.fill(offset(squash(burst), 0, 0, 4), WHITE)
    c.fill(squash(burst), RED if index == 0 else CORAL)
    c.fill(squash(ring(w / 2, h / 2, 58, 4)), hexc("FFFFFF", 0.35))
    text = letters(w / 2 - 1.6 * 34, h / 2, 34)
    c.fill(offset(text, 0, 0, 5), BROWN)
    c.fill(text, WHITE)
    c.save("Ouch %d" % index)


def poster():
    """The clinic's wall poster: a paw and a heart on mint, drawn as a material texture."""
    w, h = 160, 200
    c = Canvas(w, h)
    c.fill(rbox(w / 2, h / 2, w / 2, h / 2, 0), hexc("CFF1E6"))
    c.fill(rbox(w / 2, h / 2, w / 2 - 10, h / 2 - 10, 10), hexc("E9FBF5"))
    c.fill(circle(w / 2, 112, 28), TEAL)
    for (x, y) in ((w / 2 - 36, 74), (w / 2 - 13, 58), (w / 2 + 13, 58), (w / 2 + 36, 74)):
        c.fill(circle(x, y, 12), TEAL)
    heart = union(circle(w / 2 - 9, 108, 10), circle(w / 2 + 9, 108, 10),
                  polygon([(w / 2 - 18.5, 111), (w / 2 + 18.5, 111), (w / 2, 132)]))
    c.fill(heart, CORAL)
    for k in range(3):
        c.fill(rbox(w / 2, 156 + k * 12, 50 - k * 12, 3, 3), hexc("8FD9C4"))
    c.save("Poster")


def pad_decal():
    """The sticker the decal presses on the paw pad: a coral heart with a white edge and a shine,
    on clear, drawn as a material texture (laid flat over the pad, so the heart fills the middle)."""
    s = 128
    c = Canvas(s, s)
    heart = union(circle(s / 2 - 17, 52, 20), circle(s / 2 + 17, 52, 20),
                  polygon([(s / 2 - 36, 60), (s / 2 + 36, 60), (s / 2, 104)]))
    c.fill(offset(heart, 0, 0, 6), WHITE)
    c.fill(heart, CORAL)
    c.fill(circle(s / 2 - 20, 46, 6), hexc("FFFFFF", 0.7))
    c.save("Pad Decal")


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    jobs = [("Tool %d" % s, (lambda s=s: tool_icon(s))) for s in range(1, 19)]
    jobs += [("Tick", tick_badge), ("Check", check_mark), ("Current", current_ring), ("Sparkle", sparkle),
             ("Bubble", bubble), ("Bar", bar), ("Ouch 0", lambda: ouch(0)), ("Ouch 1", lambda: ouch(1)),
             ("Panel", lambda: rounded_panel("Panel", 96, 96, 24, CREAM)),
             ("Poster", poster),
             ("Pad Decal", pad_decal),
             ("Title", lambda: rounded_panel("Title", 96, 96, 30, WHITE, border=hexc("FFA14A")))]
    for name, job in jobs:
        if not only or name in only:
            job()
    print("sprites in", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
