#!/usr/bin/env python3
"""Draws the interface sprites of Wagwell into resources/Sprites/UI/.

Standard library only. Every shape is a signed distance field; a pixel's cover is taken from its
distance to the edge (analytic anti-aliasing), so edges are smooth at one sprite pixel per design
unit and the output is the same byte for byte on every run.

Usage: scripts/make_ui_sprites.py [OUT_DIR]
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Sprites", "UI")


# ---------------------------------------------------------------------------------------------
# PNG out


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a) floats in 0..1 (straight alpha)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter: keeps the encoder trivial and the output stable
        for r, g, b, a in row:
            raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------------------------
# Shapes: distances in pixels, negative inside


def sd_round_rect(px, py, x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - radius, (y1 - y0) * 0.5 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_ellipse(px, py, cx, cy, rx, ry):
    # Close enough for soft blobs: the scaled circle distance, rescaled by the smaller radius.
    d = math.hypot((px - cx) / rx, (py - cy) / ry) - 1.0
    return d * min(rx, ry)


def sd_polygon(px, py, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def cover(d):
    """Share of a pixel inside the shape, from the distance of its centre to the edge."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, src):
    """Straight-alpha 'source over destination'."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return (
        (sr * sa + dr * da * (1 - sa)) / a,
        (sg * sa + dg * da * (1 - sa)) / a,
        (sb * sa + db * da * (1 - sa)) / a,
        a,
    )


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) at a pixel centre."""
    return [[shade(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)]


# ---------------------------------------------------------------------------------------------
# Sprites. Nine-slice borders the scenes give them (left, bottom, right, top, in sprite pixels):
#   Panel 28 28 28 28, PanelShadow 60 60 60 60, Button* 30 38 30 30. The rest draw whole.


def panel():
    # Cream, corner radius 24, a thin peach rim and a slightly warmer lower band for depth.
    w = h = 80
    cream, rim, warm = hex_rgb("#FFF8EE"), hex_rgb("#F2D9C0"), hex_rgb("#FCEBDA")

    def shade(x, y):
        d = sd_round_rect(x, y, 0, 0, w, h, 24)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        base = mix(cream, warm, max(0.0, min(1.0, (y - (h - 22)) / 12.0)))
        col = mix(rim, base, cover(d + 3))  # rim: within 3 px of the edge
        return (*col, a)

    return w, h, render(w, h, shade)


def panel_shadow():
    # A blurred rounded rectangle in warm brown; drawn 32 px wider than the panel on every side.
    w = h = 128
    brown = hex_rgb("#5A3E2B")
    sigma = 11.0

    def shade(x, y):
        d = sd_round_rect(x, y, 32, 32, w - 32, h - 32, 24)
        a = 0.5 * math.erfc(d / (sigma * math.sqrt(2)))
        return (*brown, 0.55 * a)

    return w, h, render(w, h, shade)


def button(face_hex, edge_hex):
    # A rounded face over a darker lower edge 8 px deep, a soft light band on the upper half.
    w, h = 80, 88
    face, edge = hex_rgb(face_hex), hex_rgb(edge_hex)
    light = mix(face, (1, 1, 1), 0.22)

    def shade(x, y):
        outer = sd_round_rect(x, y, 0, 0, w, h, 28)
        a = cover(outer)
        if a <= 0:
            return (0, 0, 0, 0)
        top = sd_round_rect(x, y, 0, 0, w, h - 8, 28)
        t = max(0.0, min(1.0, (y - 6) / 34.0))
        col = mix(light, face, t)
        col = mix(edge, col, cover(top))
        return (*col, a)

    return w, h, render(w, h, shade)


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


def star(lit):
    w = h = 112
    pts = star_points(56, 60, 48, 26)

    def sd(x, y):
        return sd_polygon(x, y, pts) - 6  # rounded points

    if lit:
        outline, top, bottom = hex_rgb("#E89A12"), hex_rgb("#FFE37A"), hex_rgb("#FFC23C")
    else:
        outline, top, bottom = hex_rgb("#B9AFA4"), hex_rgb("#EFEAE3"), hex_rgb("#E2DBD2")

    def shade(x, y):
        d = sd(x, y)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        fill = mix(top, bottom, max(0.0, min(1.0, (y - 20) / 80.0)))
        col = mix(outline, fill, cover(d + 6))  # 6 px outline
        if lit:
            # A soft highlight on the upper left, kept inside the outline.
            hl = cover(sd_ellipse(x, y, 42, 44, 12, 8)) * cover(d + 8)
            col = mix(col, (1, 1, 1), 0.65 * hl)
        return (*col, a)

    return w, h, render(w, h, shade)


def badge():
    # A round badge: white ring, tangerine disc with a darker lower rim, for an icon to sit in.
    w = h = 112
    ring, top, bottom, rim = (1, 1, 1), hex_rgb("#FFB067"), hex_rgb("#FF8A50"), hex_rgb("#E66A3A")

    def shade(x, y):
        d = sd_circle(x, y, 56, 56, 54)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        disc = sd_circle(x, y, 56, 56, 46)
        inner = sd_circle(x, y, 56, 52, 44)  # the face, lifted: the rim shows below it
        fill = mix(top, bottom, max(0.0, min(1.0, (y - 12) / 84.0)))
        col = mix(rim, fill, cover(inner))
        col = mix(ring, col, cover(disc))
        return (*col, a)

    return w, h, render(w, h, shade)


def paw():
    # A white paw print (tint it): a pad and four toes.
    w = h = 64
    blobs = [
        ("e", 32, 42, 15, 12),
        ("e", 12, 27, 6.5, 8),
        ("e", 24, 14, 6.5, 8.5),
        ("e", 40, 14, 6.5, 8.5),
        ("e", 52, 27, 6.5, 8),
    ]

    def shade(x, y):
        d = min(sd_ellipse(x, y, cx, cy, rx, ry) for _, cx, cy, rx, ry in blobs)
        return (1, 1, 1, cover(d))

    return w, h, render(w, h, shade)


def soft_circle():
    # White, fading smoothly to nothing at the edge: glows and blob shadows.
    w = h = 64

    def shade(x, y):
        r = math.hypot(x - 32, y - 32) / 32.0
        t = max(0.0, 1.0 - r)
        return (1, 1, 1, t * t * (3 - 2 * t))

    return w, h, render(w, h, shade)


def switch_track():
    # A white pill (tint it: the switch's colour eases between off and on), a little darker below.
    w, h = 112, 64

    def shade(x, y):
        a = cover(sd_round_rect(x, y, 0, 0, w, h, 32))
        if a <= 0:
            return (0, 0, 0, 0)
        t = max(0.0, min(1.0, (y - 30) / 30.0))
        return (*mix((1, 1, 1), (0.88, 0.88, 0.88), t), a)

    return w, h, render(w, h, shade)


def switch_knob():
    # The white knob of a switch with a soft warm shadow under it.
    w = h = 64
    brown = hex_rgb("#5A3E2B")

    def shade(x, y):
        d = sd_circle(x, y, 32, 30, 24)
        shadow = 0.3 * 0.5 * math.erfc(sd_circle(x, y, 32, 34, 24) / (3.0 * math.sqrt(2)))
        knob = cover(d)
        col = mix(brown, (1, 1, 1), knob)
        return (*col, knob + shadow * (1 - knob))

    return w, h, render(w, h, shade)


def icon_close():
    # A white cross with round ends (tint it), for close buttons.
    w = h = 48

    def bar(x, y, sign):
        # distance to the segment from (12, 12) to (36, 36), mirrored for the other bar
        px, py = x - 24, (y - 24) * sign
        t = max(-12.0, min(12.0, (px + py) / 2))
        return math.hypot(px - t, py - t) - 4.5

    def shade(x, y):
        return (1, 1, 1, cover(min(bar(x, y, 1), bar(x, y, -1))))

    return w, h, render(w, h, shade)


def icon_arrow():
    # A white chevron pointing down (tint it): "this opens a list".
    w = h = 32
    pts = [(4, 10), (28, 10), (16, 24)]

    def shade(x, y):
        return (1, 1, 1, cover(sd_polygon(x, y, pts) - 2))

    return w, h, render(w, h, shade)


SPRITES = {
    "Panel": panel,
    "PanelShadow": panel_shadow,
    "ButtonCoral": lambda: button("#FF7A66", "#D9574A"),
    "ButtonTangerine": lambda: button("#FF9E45", "#DD7624"),
    "ButtonSky": lambda: button("#5BB5E8", "#3A8CC2"),
    "ButtonMint": lambda: button("#4FC9A4", "#2FA07E"),
    "StarOn": lambda: star(True),
    "StarOff": lambda: star(False),
    "Badge": badge,
    "Paw": paw,
    "SoftCircle": soft_circle,
    "SwitchTrack": switch_track,
    "SwitchKnob": switch_knob,
    "IconClose": icon_close,
    "IconArrow": icon_arrow,
}


def write_sprites(sprites, default_out):
    """Draws each sprite of `sprites` (name -> maker) into the folder given on the command line."""
    out = sys.argv[1] if len(sys.argv) > 1 else default_out
    os.makedirs(out, exist_ok=True)
    for name, make in sprites.items():
        w, h, pixels = make()
        write_png(os.path.join(out, name + ".png"), w, h, pixels)
        print(f"{name}.png {w}x{h}")


def main():
    write_sprites(SPRITES, OUT)


if __name__ == "__main__":
    main()
