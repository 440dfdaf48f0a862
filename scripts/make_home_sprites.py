#!/usr/bin/env python3
"""Draws the home room's reward sprites into resources/Sprites/Home/.

Standard library only; shares the signed-distance drawing of make_ui_sprites.py, so edges are
anti-aliased the same way and the output is the same byte for byte on every run.

Usage: scripts/make_home_sprites.py [OUT_DIR]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from make_ui_sprites import (  # noqa: E402
    cover,
    hex_rgb,
    mix,
    render,
    sd_circle,
    sd_ellipse,
    sd_polygon,
    sd_round_rect,
    write_sprites,
)

OUT = os.path.join(HERE, "..", "resources", "Sprites", "Home")

GOLD_LIGHT, GOLD, GOLD_DARK = hex_rgb("#FFE98A"), hex_rgb("#FFC93C"), hex_rgb("#D99A1E")
BROWN = hex_rgb("#6B4A32")


def clamp01(t):
    return max(0.0, min(1.0, t))


def paw_sd(x, y, cx, cy, s):
    """A paw print (pad and four toes) centred at (cx, cy); s = 1 fits a 64 px box."""
    blobs = [(0, 10, 15, 12), (-20, -5, 6.5, 8), (-8, -18, 6.5, 8.5), (8, -18, 6.5, 8.5), (20, -5, 6.5, 8)]
    return min(sd_ellipse(x, y, cx + bx * s, cy + by * s, rx * s, ry * s) for bx, by, rx, ry in blobs)


def coin(size):
    # A gold coin: darker rim, a raised face with a light upper left, an embossed paw.
    c = size / 2.0
    r = size / 2.0 - 2

    def shade(x, y):
        d = sd_circle(x, y, c, c, r)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        t = clamp01((x + y) / (2.0 * size))
        face = mix(GOLD_LIGHT, GOLD, t)
        col = mix(GOLD_DARK, face, cover(d + r * 0.16))  # the rim
        inner = sd_circle(x, y, c, c, r * 0.72)
        col = mix(col, mix(face, GOLD_DARK, 0.18), 0.6 * cover(-abs(inner) + 1.2))  # a groove ring
        p = paw_sd(x, y, c, c + r * 0.02, r / 52.0)
        col = mix(col, mix(GOLD_DARK, BROWN, 0.2), cover(p))
        hl = cover(sd_ellipse(x, y, c - r * 0.42, c - r * 0.5, r * 0.22, r * 0.12)) * cover(d + r * 0.2)
        col = mix(col, (1, 1, 1), 0.55 * hl)
        return (*col, a)

    return size, size, render(size, size, shade)


def video_icon():
    # A coral badge with a white rounded play triangle: "watch a video" on a button.
    w = h = 96
    top, bottom, rim = hex_rgb("#FF9080"), hex_rgb("#FF6A5A"), hex_rgb("#D9574A")
    tri = [(38, 28), (38, 68), (72, 48)]

    def shade(x, y):
        d = sd_round_rect(x, y, 2, 2, w - 2, h - 2, 26)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        face = sd_round_rect(x, y, 2, 2, w - 2, h - 8, 26)
        fill = mix(top, bottom, clamp01((y - 8) / 80.0))
        col = mix(rim, fill, cover(face))
        col = mix(col, (1, 1, 1), cover(sd_polygon(x, y, tri) - 5))
        return (*col, a)

    return w, h, render(w, h, shade)


def light_glow():
    # Soft white rays around a bright core; tinted and spun behind a reward.
    size = 512
    c = size / 2.0
    rays = 12

    def shade(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy) / c
        if r >= 1.0:
            return (1, 1, 1, 0)
        ang = math.atan2(dy, dx)
        ray = 0.5 + 0.5 * math.cos(ang * rays)
        ray = ray**2
        fade = (1.0 - r) ** 1.4
        halo = math.exp(-(r * r) / 0.12) * (1.0 - r)
        core = math.exp(-(r * r) / 0.03)
        a = clamp01(0.5 * ray * fade + 0.35 * halo + 0.7 * core)
        return (1, 1, 1, a)

    return size, size, render(size, size, shade)


def shield():
    # A soft white round blob, stretched over the screen and tinted dark to dim it.
    size = 128
    c = size / 2.0

    def shade(x, y):
        r = math.hypot(x - c, y - c) / c
        t = clamp01((1.0 - r) / 0.35)
        return (1, 1, 1, t * t * (3 - 2 * t))

    return size, size, render(size, size, shade)


def arrow():
    # A chunky green "upgrade available" arrow pointing up, with a white outline.
    w, h = 80, 96
    green, dark = hex_rgb("#5FD36A"), hex_rgb("#2FA04A")
    pts = [(40, 6), (74, 44), (54, 44), (54, 88), (26, 88), (26, 44), (6, 44)]

    def shade(x, y):
        d = sd_polygon(x, y, pts) - 4
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        fill = mix(green, dark, clamp01((y - 10) / 80.0))
        col = mix((1, 1, 1), fill, cover(d + 5))
        return (*col, a)

    return w, h, render(w, h, shade)


def tip_note():
    # A cheerful mint banknote: rounded bill, a lighter centre oval with a paw, corner coins.
    w, h = 256, 144
    mint, mint_dark, centre = hex_rgb("#7ED9B0"), hex_rgb("#3FAE86"), hex_rgb("#D9F5E6")

    def shade(x, y):
        d = sd_round_rect(x, y, 4, 4, w - 4, h - 4, 18)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        col = mix(mint_dark, mint, cover(d + 6))
        border = sd_round_rect(x, y, 18, 18, w - 18, h - 18, 10)
        col = mix(col, mix(mint, (1, 1, 1), 0.35), 0.7 * cover(-abs(border) + 1.5))
        oval = sd_ellipse(x, y, w / 2, h / 2, 52, 40)
        col = mix(col, centre, cover(oval))
        col = mix(col, mint_dark, cover(paw_sd(x, y, w / 2, h / 2 + 2, 0.85)))
        for cx, cy in ((40, 40), (w - 40, h - 40)):
            cd = sd_circle(x, y, cx, cy, 13)
            col = mix(col, mix(GOLD_DARK, GOLD, cover(cd + 3)), cover(cd))
        return (*col, a)

    return w, h, render(w, h, shade)


SPRITES = {
    "Coin": lambda: coin(96),
    "CoinIcon": lambda: coin(64),
    "VideoIcon": video_icon,
    "LightGlow": light_glow,
    "Shield": shield,
    "Arrow": arrow,
    "TipNote": tip_note,
}


def main():
    write_sprites(SPRITES, OUT)


if __name__ == "__main__":
    main()
