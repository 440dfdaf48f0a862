#!/usr/bin/env python3
"""Writes the home room: the room itself with its door and the small special room behind it
(Home/Room), the twelve decorations (Home/Decors), the eight picture frames (Home/Frames), their
meshes (OBJ files beside each template, in Meshes/), their materials (Materials/Room*, Decor*,
Frame*), the door's clips, and the pictures (Sprites/Pictures) and window views they show.

    python3 resources/Home/generate_room.py [--out DIR]

Edit the numbers here, run it, commit the output. With --out everything goes under DIR instead of
resources/ (the room's test compares such a run with the committed files). Python's standard
library only, and no randomness but our own seeded generator, so every run writes the same bytes.

Room layout, in metres: floor x, z in [-3.5, 3.5] at y = 0, walls 3 m high; the pet stands at
(0, 0, 0.6) facing -Z; the back wall (z = 3.5) has the window and the special room's door; the
decorations and frames go on the front wall (z = -3.5), the left wall (x = -3.5) and the floor
between them; the tool shelf takes the right wall around z = 0.6. Models face -Z with their base
(floor things) or their centre (wall things) at the origin.
"""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, ".."))
OUT = RES


# ------------------------------------------------------------------------------------------------
# Small vector maths (the engine's conventions: left-handed, +Y up, +Z forward, Euler Z then X then
# Y, so R = Ry * Rx * Rz).

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return a + (b - a) * t


def mat_mul(m, n):
    return tuple(tuple(sum(m[i][k] * n[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def mat_apply(m, v):
    return (m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2])


def euler(e):
    x, y, z = (math.radians(a) for a in e)
    rx = ((1, 0, 0), (0, math.cos(x), -math.sin(x)), (0, math.sin(x), math.cos(x)))
    ry = ((math.cos(y), 0, math.sin(y)), (0, 1, 0), (-math.sin(y), 0, math.cos(y)))
    rz = ((math.cos(z), -math.sin(z), 0), (math.sin(z), math.cos(z), 0), (0, 0, 1))
    return mat_mul(ry, mat_mul(rx, rz))


def mat_inverse_transpose(m):
    a, b, c = m[0]
    d, e, f = m[1]
    g, h, i = m[2]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    # cofactor matrix / det is the inverse transpose
    return ((( e * i - f * h) / det, -(d * i - f * g) / det, (d * h - e * g) / det),
            (-(b * i - c * h) / det, (a * i - c * g) / det, -(a * h - b * g) / det),
            (( b * f - c * e) / det, -(a * f - c * d) / det, (a * e - b * d) / det))


class Xf:
    """An affine placement: p -> m p + t (m may scale)."""

    def __init__(self, m=((1, 0, 0), (0, 1, 0), (0, 0, 1)), t=(0, 0, 0)):
        self.m, self.t = m, tuple(t)
        self.n = mat_inverse_transpose(m)

    @staticmethod
    def at(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
        r = euler(rot)
        s = scale if isinstance(scale, (tuple, list)) else (scale, scale, scale)
        m = tuple(tuple(r[i][j] * s[j] for j in range(3)) for i in range(3))
        return Xf(m, pos)

    def __mul__(self, o):
        return Xf(mat_mul(self.m, o.m), add(mat_apply(self.m, o.t), self.t))

    def point(self, p):
        return add(mat_apply(self.m, p), self.t)

    def normal(self, n):
        return norm(mat_apply(self.n, n))


I = Xf()


def at(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    return Xf.at(pos, rot, scale)


class Rand:
    """A small seeded generator, so the output never depends on Python's own."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def range(self, a, b):
        return a + (b - a) * self.next()


# ------------------------------------------------------------------------------------------------
# Meshes. A mesh is a list of groups, each drawn with one material (one OBJ sub-mesh). Triangles
# are wound from their normals, so shapes below only need the right normals.

class Group:
    def __init__(self, material):
        self.material = material
        self.pos, self.nrm, self.uv, self.tris = [], [], [], []

    def vert(self, p, n, uv=None):
        self.pos.append(p)
        self.nrm.append(n)
        self.uv.append(uv)
        return len(self.pos) - 1

    def tri(self, a, b, c):
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        fn = cross(sub(pb, pa), sub(pc, pa))
        if length(fn) < 1e-10:
            return
        # Counter-clockwise seen from the side the normals point to (the engine's outside).
        if dot(fn, add(add(self.nrm[a], self.nrm[b]), self.nrm[c])) < 0:
            b, c = c, b
        self.tris.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)


class Mesh:
    def __init__(self):
        self.groups = []
        self.keys = {}

    def g(self, material, key=None):
        """The group for `material`; a separate `key` makes another group with the same material
        (a flat wall kept apart from others, so the renderer can light it as one plane)."""
        k = key or material
        if k not in self.keys:
            self.keys[k] = Group(material)
            self.groups.append(self.keys[k])
        return self.keys[k]

    def materials(self):
        return ["Materials/" + g.material for g in self.groups if g.tris]

    def bounds(self):
        pts = [p for g in self.groups if g.tris for p in g.pos]
        return (tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3)))

    def obj_text(self):
        out = ["# written by resources/Home/generate_room.py"]
        vmap, nmap, tmap = {}, {}, {}
        vlines, nlines, tlines, flines = [], [], [], []

        def idx(table, lines, prefix, key):
            if key not in table:
                table[key] = len(table) + 1
                lines.append(prefix + " " + " ".join(key))
            return table[key]

        for g in self.groups:
            if not g.tris:
                continue
            flines.append("usemtl " + g.material)
            for t in g.tris:
                corners = []
                for i in t:
                    v = idx(vmap, vlines, "v", tuple(fmt(c, 4) for c in g.pos[i]))
                    n = idx(nmap, nlines, "vn", tuple(fmt(c, 3) for c in g.nrm[i]))
                    if g.uv[i] is None:
                        corners.append("%d//%d" % (v, n))
                    else:
                        uv = idx(tmap, tlines, "vt", tuple(fmt(c, 4) for c in g.uv[i]))
                        corners.append("%d/%d/%d" % (v, uv, n))
                flines.append("f " + " ".join(corners))
        return "\n".join(out + vlines + tlines + nlines + flines) + "\n"


def fmt(x, digits):
    s = ("%." + str(digits) + "f") % x
    s = s.rstrip("0").rstrip(".") if "." in s else s
    return "0" if s in ("-0", "") else s


# --- shapes (each adds to a group, placed by an Xf) -----------------------------------------------

def quad(g, xf, corners, normal, uvs=None):
    n = xf.normal(normal)
    ids = [g.vert(xf.point(c), n, uvs[i] if uvs else None) for i, c in enumerate(corners)]
    g.quad(*ids)


def rect(g, xf, x0, y0, x1, y1, uv=None):
    """A rectangle in the local XY plane facing -Z (towards a viewer in front of a wall)."""
    corners = [(x0, y0, 0), (x1, y0, 0), (x1, y1, 0), (x0, y1, 0)]
    uvs = None
    if uv:
        u0, v0, u1, v1 = uv
        uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
    quad(g, xf, corners, (0, 0, -1), uvs)


def box(g, xf, size, centre=(0, 0, 0)):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    cx, cy, cz = centre
    for axis in range(3):
        for s in (-1, 1):
            n = [0, 0, 0]
            n[axis] = s
            u = [0, 0, 0]
            v = [0, 0, 0]
            u[(axis + 1) % 3] = 1
            v[(axis + 2) % 3] = 1
            h = (hx, hy, hz)
            corners = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [cx, cy, cz]
                p[axis] += s * h[axis]
                p[(axis + 1) % 3] += a * h[(axis + 1) % 3]
                p[(axis + 2) % 3] += b * h[(axis + 2) % 3]
                corners.append(tuple(p))
            quad(g, xf, corners, tuple(n))


def rbox(g, xf, size, r, seg=2, centre=(0, 0, 0)):
    """A box with rounded edges and corners of radius r (seg steps per quarter round)."""
    r = min(r, size[0] / 2, size[1] / 2, size[2] / 2)
    if r <= 1e-6:
        return box(g, xf, size, centre)
    inner = (size[0] / 2 - r, size[1] / 2 - r, size[2] / 2 - r)
    # Latitude from the top (0) to the bottom (pi), duplicated at the equator; longitude in four
    # quarters, duplicated at each quarter's end: the duplicates open up into the flat faces.
    lats = [(math.pi / 2 * i / seg, 1) for i in range(seg + 1)] + \
           [(math.pi / 2 + math.pi / 2 * i / seg, -1) for i in range(seg + 1)]
    lons = []
    for q in range(4):
        for i in range(seg + 1):
            lons.append((math.pi / 2 * (q + i / seg), q))
    signs = {0: (1, 1), 1: (-1, 1), 2: (-1, -1), 3: (1, -1)}  # (x, z) sign per quarter
    rows = []
    for lat, sy in lats:
        row = []
        for lon, q in lons:
            d = (math.sin(lat) * math.cos(lon), math.cos(lat), math.sin(lat) * math.sin(lon))
            sx, sz = signs[q]
            p = (centre[0] + sx * inner[0] + r * d[0], centre[1] + sy * inner[1] + r * d[1],
                 centre[2] + sz * inner[2] + r * d[2])
            row.append(g.vert(xf.point(p), xf.normal(d)))
        rows.append(row)
    for i in range(len(rows) - 1):
        for j in range(len(lons)):
            k = (j + 1) % len(lons)
            g.quad(rows[i][j], rows[i + 1][j], rows[i + 1][k], rows[i][k])


def lathe(g, xf, profile, seg=24, sharp=()):
    """Turns a profile of (radius, height) points around Y. Points listed in `sharp` get a hard
    edge. The solid's outside is on the +radius side; normals come from the profile."""
    sharp = set(sharp)
    sections, cur = [], [profile[0]]
    for i in range(1, len(profile)):
        cur.append(profile[i])
        if i in sharp and i < len(profile) - 1:
            sections.append(cur)
            cur = [profile[i]]
    sections.append(cur)
    cols = seg + 1
    for sec in sections:
        # 2D normals per point: the mean of the neighbouring segments' normals (-dy, dr).
        normals = []
        for i in range(len(sec)):
            acc = [0.0, 0.0]
            for j in (i - 1, i):
                if 0 <= j < len(sec) - 1:
                    dr, dy = sec[j + 1][0] - sec[j][0], sec[j + 1][1] - sec[j][1]
                    ln = math.hypot(dr, dy) or 1
                    acc[0] += -dy / ln
                    acc[1] += dr / ln
            ln = math.hypot(*acc) or 1
            normals.append((acc[0] / ln, acc[1] / ln))
        rows = []
        for (r, y), (nr, ny) in zip(sec, normals):
            row = []
            for j in range(cols):
                a = 2 * math.pi * j / seg
                c, s = math.cos(a), math.sin(a)
                n = (nr * c, ny, nr * s)
                if abs(nr) < 1e-9 and r < 1e-9:
                    n = (0, 1 if ny >= 0 else -1, 0)
                row.append(g.vert(xf.point((r * c, y, r * s)), xf.normal(n)))
            rows.append(row)
        for i in range(len(rows) - 1):
            for j in range(seg):
                g.quad(rows[i][j], rows[i + 1][j], rows[i + 1][j + 1], rows[i][j + 1])


def cylinder(g, xf, r, h, seg=20, y0=0.0, top=True, bottom=True):
    prof = []
    if top:
        prof.append((0, y0 + h))
    prof += [(r, y0 + h), (r, y0)]
    if bottom:
        prof.append((0, y0))
    sharp = [i for i in range(1, len(prof) - 1)]
    lathe(g, xf, prof, seg, sharp)


def sphere(g, xf, r, seg=16, rings=10, centre=(0, 0, 0)):
    prof = [(r * math.sin(math.pi * i / rings), r * math.cos(math.pi * i / rings)) for i in range(rings + 1)]
    lathe(g, xf * at(centre), prof, seg)


def torus(g, xf, R, r, seg=24, sides=10):
    prof = [(R + r * math.cos(2 * math.pi * i / sides), -r * math.sin(2 * math.pi * i / sides))
            for i in range(sides + 1)]
    lathe(g, xf, prof, seg)


def disc(g, xf, r, seg=32, y=0.0, uv=False):
    """A flat disc facing +Y."""
    c = g.vert(xf.point((0, y, 0)), xf.normal((0, 1, 0)), (0.5, 0.5) if uv else None)
    ring = []
    for j in range(seg):
        a = 2 * math.pi * j / seg
        p = (r * math.cos(a), y, r * math.sin(a))
        ring.append(g.vert(xf.point(p), xf.normal((0, 1, 0)),
                           (0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)) if uv else None))
    for j in range(seg):
        g.tri(c, ring[j], ring[(j + 1) % seg])


def annulus(g, xf, r0, r1, seg=32, y=0.0):
    """A flat ring facing +Y."""
    a_ids, b_ids = [], []
    for j in range(seg):
        a = 2 * math.pi * j / seg
        a_ids.append(g.vert(xf.point((r0 * math.cos(a), y, r0 * math.sin(a))), xf.normal((0, 1, 0))))
        b_ids.append(g.vert(xf.point((r1 * math.cos(a), y, r1 * math.sin(a))), xf.normal((0, 1, 0))))
    for j in range(seg):
        k = (j + 1) % seg
        g.quad(a_ids[j], b_ids[j], b_ids[k], a_ids[k])


def flat_poly(g, xf, poly, y=0.0, up=True):
    """A flat polygon in the XZ plane (points as (x, z)) facing +Y (or -Y)."""
    n = xf.normal((0, 1 if up else -1, 0))
    ids = [g.vert(xf.point((p[0], y, p[1])), n) for p in poly]
    for a, b, c in triangulate(poly):
        g.tri(ids[a], ids[b], ids[c])


def tube(g, xf, path, radius, sides=10, closed=False, caps=True):
    """A round tube along a path of points; `radius` is a number or one per point."""
    n = len(path)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    tangents = []
    for i in range(n):
        if closed:
            a, b = path[(i - 1) % n], path[(i + 1) % n]
        else:
            a, b = path[max(i - 1, 0)], path[min(i + 1, n - 1)]
        tangents.append(norm(sub(b, a)))
    # Frames carried along the path so the tube does not twist.
    ref = (0, 1, 0) if abs(tangents[0][1]) < 0.9 else (1, 0, 0)
    u = norm(cross(ref, tangents[0]))
    frames = []
    for i in range(n):
        t = tangents[i]
        u = norm(sub(u, mul(t, dot(u, t))))
        frames.append((u, cross(t, u)))
    rings = []
    for i in range(n):
        u, v = frames[i]
        row = []
        for j in range(sides + 1):
            a = 2 * math.pi * j / sides
            d = add(mul(u, math.cos(a)), mul(v, math.sin(a)))
            row.append(g.vert(xf.point(add(path[i], mul(d, radii[i]))), xf.normal(d)))
        rings.append(row)
    last = n if closed else n - 1
    for i in range(last):
        k = (i + 1) % n
        for j in range(sides):
            g.quad(rings[i][j], rings[k][j], rings[k][j + 1], rings[i][j + 1])
    if caps and not closed:
        for i, s in ((0, -1), (n - 1, 1)):
            u, v = frames[i]
            tn = mul(tangents[i], s)
            c = g.vert(xf.point(path[i]), xf.normal(tn))
            ids = []
            for j in range(sides):
                a = 2 * math.pi * j / sides
                d = add(mul(u, math.cos(a)), mul(v, math.sin(a)))
                ids.append(g.vert(xf.point(add(path[i], mul(d, radii[i]))), xf.normal(tn)))
            for j in range(sides):
                g.tri(c, ids[j], ids[(j + 1) % sides])


def extrude(g, xf, poly, z0, z1):
    """A flat shape in the XY plane (points (x, y), any winding) from z0 (front, facing -Z) to z1
    (back, facing +Z), with flat sides."""
    if signed_area(poly) < 0:
        poly = poly[::-1]
    tris = triangulate(poly)
    for z, nz in ((z0, -1), (z1, 1)):
        ids = [g.vert(xf.point((p[0], p[1], z)), xf.normal((0, 0, nz))) for p in poly]
        for a, b, c in tris:
            g.tri(ids[a], ids[b], ids[c])
    m = len(poly)
    for i in range(m):
        a, b = poly[i], poly[(i + 1) % m]
        e = (b[0] - a[0], b[1] - a[1])
        ln = math.hypot(*e) or 1
        n = (e[1] / ln, -e[0] / ln, 0)  # outward for a counter-clockwise outline
        quad(g, xf, [(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)], n)


def sweep_loop(g, xf, loop, profile):
    """Sweeps a cross-section along a flat outline in the XY plane (points (x, y), counter-
    clockwise): each profile point is (out, z) with `out` the offset outward from the outline and z
    the depth (negative towards the viewer). Corners are mitred; faces are flat-shaded per span."""
    m = len(loop)
    if signed_area(loop) < 0:
        loop = loop[::-1]

    def outward(i):
        a, b = loop[i], loop[(i + 1) % m]
        e = (b[0] - a[0], b[1] - a[1])
        ln = math.hypot(*e) or 1
        return (e[1] / ln, -e[0] / ln)

    offs = []
    for i in range(m):
        n0, n1 = outward((i - 1) % m), outward(i)
        s = (n0[0] + n1[0], n0[1] + n1[1])
        k = 1 + n0[0] * n1[0] + n0[1] * n1[1]
        offs.append((s[0] / k, s[1] / k) if k > 1e-6 else n1)
    for i in range(m):
        j = (i + 1) % m
        on = outward(i)
        for p in range(len(profile) - 1):
            (o0, z0), (o1, z1) = profile[p], profile[p + 1]
            do, dz = o1 - o0, z1 - z0
            ln = math.hypot(do, dz) or 1
            # 2D normal of the profile step in (out, z), away from the solid: the profile is walked
            # from the inner edge round the front (-z) to the outer edge.
            pn = (dz / ln, -do / ln)
            n = (on[0] * pn[0], on[1] * pn[0], pn[1])
            pts = []
            for (o, z) in ((o0, z0), (o1, z1)):
                pts.append((loop[i][0] + offs[i][0] * o, loop[i][1] + offs[i][1] * o, z))
            for (o, z) in ((o1, z1), (o0, z0)):
                pts.append((loop[j][0] + offs[j][0] * o, loop[j][1] + offs[j][1] * o, z))
            quad(g, xf, pts, n)


def signed_area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def triangulate(poly):
    """Ear clipping of a simple polygon (points (x, y)); returns index triples."""
    idx = list(range(len(poly)))
    if signed_area(poly) < 0:
        idx.reverse()
    out = []

    def inside(p, a, b, c):
        def s(p1, p2, p3):
            return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
        d1, d2, d3 = s(p, a, b), s(p, b, c), s(p, c, a)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-12:
                continue
            if any(inside(poly[j], a, b, c) for j in idx if j not in (i0, i1, i2)):
                continue
            out.append((i0, i1, i2))
            idx.pop(k)
            break
        else:
            break
    if len(idx) == 3:
        out.append(tuple(idx))
    return out


def ellipse(rx, ry, n=32, cx=0.0, cy=0.0, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def rounded_rect(w, h, r, seg=4, cx=0.0, cy=0.0):
    pts = []
    r = min(r, w / 2, h / 2)
    for q, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        ccx, ccy = cx + sx * (w / 2 - r), cy + sy * (h / 2 - r)
        for i in range(seg + 1):
            a = math.pi / 2 * (q + i / seg)
            pts.append((ccx + r * math.cos(a), ccy + r * math.sin(a)))
    return pts


def star(r_out, r_in, points=5, cx=0.0, cy=0.0):
    return [(cx + (r_out if i % 2 == 0 else r_in) * math.cos(math.pi / 2 + math.pi * i / points),
             cy + (r_out if i % 2 == 0 else r_in) * math.sin(math.pi / 2 + math.pi * i / points))
            for i in range(points * 2)]


def heart(s, n=28, cx=0.0, cy=0.0):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 17, cy + y * s / 17))
    return pts


def blade(g, xf, length_, width, bend=0.3, fold=0.25, steps=6, tip=1.0):
    """A leaf along +Y from the origin, widest near the middle, curling over by `bend` (towards
    -Z) and folded along its midrib. Both sides are made, so it shows from anywhere."""
    for side in (1, -1):
        rows = []
        for i in range(steps + 1):
            t = i / steps
            w = width * math.sin(math.pi * min(t * tip, 1.0)) ** 0.8 * (1 - 0.15 * t)
            y = length_ * t * (1 - 0.25 * bend * t)
            z = -bend * length_ * t * t
            pts = []
            for k in (-1, 0, 1):
                x = k * w / 2
                zz = z + (fold * w / 2 if k != 0 else 0)
                pts.append((x, y, zz))
            rows.append(pts)
        ids = []
        for i, pts in enumerate(rows):
            t = i / steps
            # normal of the surface roughly: facing -Z, leaning up with the curl
            base_n = norm((0, 2 * bend * t, -1))
            row = []
            for k, p in enumerate(pts):
                lean = (-0.35 * (k - 1), 0, 0)
                n = norm(add(base_n, lean))
                if side < 0:
                    n = mul(n, -1)
                row.append(g.vert(xf.point(p), xf.normal(n)))
            ids.append(row)
        for i in range(steps):
            for k in range(2):
                g.quad(ids[i][k], ids[i + 1][k], ids[i + 1][k + 1], ids[i][k + 1])


# ------------------------------------------------------------------------------------------------
# Pictures: shapes painted one over another with their edges smoothed from signed distances, only
# inside each shape's bounds, so the pure-Python drawing stays quick.

class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def paint(self, sdf, colour, bbox=None, soft=1.0):
        """sdf(x, y) in pixels (negative inside); colour is (r, g, b, a) in 0..1 or a function of
        (x, y) giving one."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0 - 2))), max(0, int(math.floor(y0 - 2)))
        x1, y1 = min(self.w, int(math.ceil(x1 + 2))), min(self.h, int(math.ceil(y1 + 2)))
        fn = colour if callable(colour) else None
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                cov = 0.5 - d / soft
                if cov <= 0:
                    continue
                c = fn(x + 0.5, y + 0.5) if fn else colour
                a = min(cov, 1.0) * c[3]
                p = self.px[row + x]
                oa = p[3]
                na = a + oa * (1 - a)
                if na <= 0:
                    continue
                for i in range(3):
                    p[i] = (c[i] * a + p[i] * oa * (1 - a)) / na
                p[3] = na

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(max(0, min(255, int(round(c * 255)))) for c in p)

        def chunk(kind, data):
            c = struct.pack(">I", len(data)) + kind + data
            return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def sd_circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def sd_ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def f(x, y):
        dx, dy = x - cx, y - cy
        lx, ly = dx * ca + dy * sa, -dx * sa + dy * ca
        k = math.hypot(lx / rx, ly / ry)
        return (k - 1) * min(rx, ry)

    r = max(rx, ry)
    return f, (cx - r, cy - r, cx + r, cy + r)


def sd_rbox(cx, cy, hw, hh, r=0.0, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def f(x, y):
        dx, dy = x - cx, y - cy
        lx, ly = dx * ca + dy * sa, -dx * sa + dy * ca
        qx, qy = abs(lx) - hw + r, abs(ly) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    e = math.hypot(hw, hh)
    return f, (cx - e, cy - e, cx + e, cy + e)


def sd_seg(ax, ay, bx, by, ra, rb=None):
    rb = ra if rb is None else rb

    def f(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        dd = dx * dx + dy * dy or 1
        t = max(0.0, min(1.0, (px * dx + py * dy) / dd))
        return math.hypot(px - dx * t, py - dy * t) - (ra + (rb - ra) * t)

    r = max(ra, rb)
    return f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def sd_poly(pts):
    def f(x, y):
        d = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            dd = dx * dx + dy * dy or 1
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / dd))
            d = min(d, math.hypot(x - ax - dx * t, y - ay - dy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -d if inside else d

    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return f, (min(xs), min(ys), max(xs), max(ys))


def sd_ring(cx, cy, r, width, a0=None, a1=None):
    def f(x, y):
        d = abs(math.hypot(x - cx, y - cy) - r) - width / 2
        if a0 is not None:
            a = math.atan2(-(y - cy), x - cx)
            if not (a0 <= a <= a1):
                return max(d, 2)
        return d

    e = r + width
    return f, (cx - e, cy - e, cx + e, cy + e)


def sd_union(*shapes):
    fs = [s[0] for s in shapes]
    bx = (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
          max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))
    return (lambda x, y: min(f(x, y) for f in fs)), bx


def fill(cv, shape, colour, soft=1.0):
    cv.paint(shape[0], colour, shape[1], soft)


def vgrad(y0, y1, c0, c1):
    def f(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(lerp(c0[i], c1[i], t) for i in range(4))
    return f


def radial(cx, cy, r, c0, c1):
    def f(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return tuple(lerp(c0[i], c1[i], t) for i in range(4))
    return f


def full(cv):
    return (lambda x, y: -1e9), (0, 0, cv.w, cv.h)


def cloud(cv, cx, cy, s, colour=None):
    colour = colour or hexc("#FFFFFF", 0.95)
    parts = [sd_circle(cx - 0.9 * s, cy + 0.15 * s, 0.55 * s), sd_circle(cx - 0.2 * s, cy - 0.25 * s, 0.75 * s),
             sd_circle(cx + 0.6 * s, cy, 0.6 * s), sd_rbox(cx - 0.1 * s, cy + 0.35 * s, 1.35 * s, 0.35 * s, 0.35 * s)]
    fill(cv, sd_union(*parts), colour)


def hill(cv, cx, base_y, half_w, height, colour):
    fill(cv, sd_ellipse(cx, base_y, half_w, height), colour)


def tree(cv, x, ground, s):
    fill(cv, sd_rbox(x, ground - 0.5 * s, 0.09 * s, 0.5 * s, 0.05 * s), hexc("#9A6A48"))
    fill(cv, sd_union(sd_circle(x, ground - 1.25 * s, 0.5 * s), sd_circle(x - 0.35 * s, ground - 0.9 * s, 0.38 * s),
                      sd_circle(x + 0.35 * s, ground - 0.92 * s, 0.38 * s)), hexc("#6DBF6A"))
    fill(cv, sd_circle(x - 0.12 * s, ground - 1.4 * s, 0.18 * s), hexc("#8CD488"))


def sun(cv, cx, cy, r):
    fill(cv, sd_circle(cx, cy, r * 1.9), radial(cx, cy, r * 1.9, hexc("#FFF3B0", 0.7), hexc("#FFF3B0", 0.0)))
    fill(cv, sd_circle(cx, cy, r), hexc("#FFD45A"))
    fill(cv, sd_circle(cx - r * 0.25, cy - r * 0.25, r * 0.45), hexc("#FFE58A"))


def paw(cv, cx, cy, s, colour):
    fill(cv, sd_ellipse(cx, cy + 0.25 * s, 0.55 * s, 0.45 * s), colour)
    for dx, dy, r in ((-0.62, -0.32, 0.2), (-0.22, -0.68, 0.22), (0.22, -0.68, 0.22), (0.62, -0.32, 0.2)):
        fill(cv, sd_ellipse(cx + dx * s, cy + dy * s, r * s, r * 1.2 * s), colour)


def bone_shape(cx, cy, s, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def rot(dx, dy):
        return cx + dx * ca - dy * sa, cy + dx * sa + dy * ca

    parts = [sd_seg(*rot(-0.8 * s, 0), *rot(0.8 * s, 0), 0.22 * s)]
    for ex in (-1, 1):
        for ey in (-1, 1):
            parts.append(sd_circle(*rot(ex * 0.95 * s, ey * 0.25 * s), 0.3 * s))
    return sd_union(*parts)


def eye(cv, cx, cy, r):
    fill(cv, sd_circle(cx, cy, r), hexc("#4A2F24"))
    fill(cv, sd_circle(cx - r * 0.3, cy - r * 0.35, r * 0.32), hexc("#FFFFFF"))


# ------------------------------------------------------------------------------------------------
# Writing

def out_path(rel):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_json(rel, value):
    with open(out_path(rel), "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def write_text(rel, text):
    with open(out_path(rel), "w") as f:
        f.write(text)


def write_bytes(rel, data):
    with open(out_path(rel), "wb") as f:
        f.write(data)


MATERIALS = {}


def material(name, colour, specular=0.1, lit=True, transparent=False, texture=None, alpha=1.0):
    m = {"color": [round(c, 3) for c in hexc(colour, alpha)]}
    if texture:
        m["texture"] = texture
    if transparent:
        m["transparent"] = True
    if not lit:
        m["lit"] = False
    m["specular"] = specular
    assert name not in MATERIALS or MATERIALS[name] == m, name
    MATERIALS[name] = m
    return name


def r3(v):
    return [round(a, 4) + 0.0 for a in v]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh_node(name, mesh, mesh_path):
    """An object drawing `mesh`, which is written to `mesh_path` (a resource path, no ending)."""
    write_text(mesh_path + ".obj", mesh.obj_text())
    return obj(name, components=[{"type": "MeshRenderer", "m_Mesh": mesh_path, "m_Materials": mesh.materials()}])


def light(name, rotation, colour, intensity):
    return obj(name, rotation=rotation, components=[
        {"type": "Light", "m_Type": "Directional", "m_Color": colour, "m_Intensity": intensity}])


def surface(g, xf, fn, nu, nv, both=False, facing=None):
    """A smooth sheet p = fn(u, v) for u, v in 0..1 with normals from its slopes. `facing` (a
    direction, or a function of the point giving one) picks which side the normals point to;
    `both` adds the other side too."""
    grid = [[fn(i / nu, j / nv) for i in range(nu + 1)] for j in range(nv + 1)]
    normals = []
    for j in range(nv + 1):
        row = []
        for i in range(nu + 1):
            du = sub(grid[j][min(i + 1, nu)], grid[j][max(i - 1, 0)])
            dv = sub(grid[min(j + 1, nv)][i], grid[max(j - 1, 0)][i])
            n = norm(cross(du, dv))
            want = facing(grid[j][i]) if callable(facing) else facing
            if want is not None and dot(n, want) < 0:
                n = mul(n, -1)
            row.append(n)
        normals.append(row)
    for side in ((1, -1) if both else (1,)):
        ids = [[g.vert(xf.point(grid[j][i]), xf.normal(mul(normals[j][i], side))) for i in range(nu + 1)]
               for j in range(nv + 1)]
        for j in range(nv):
            for i in range(nu):
                g.quad(ids[j][i], ids[j][i + 1], ids[j + 1][i + 1], ids[j + 1][i])


def rect_minus(r, holes):
    """Pieces of rectangle r = (x0, y0, x1, y1) outside every hole."""
    pieces = [r]
    for h in holes:
        nxt = []
        for (x0, y0, x1, y1) in pieces:
            if h[0] >= x1 or h[2] <= x0 or h[1] >= y1 or h[3] <= y0:
                nxt.append((x0, y0, x1, y1))
                continue
            if h[0] > x0:
                nxt.append((x0, y0, h[0], y1))
            if h[2] < x1:
                nxt.append((h[2], y0, x1, y1))
            mx0, mx1 = max(x0, h[0]), min(x1, h[2])
            if h[1] > y0:
                nxt.append((mx0, y0, mx1, h[1]))
            if h[3] < y1:
                nxt.append((mx0, h[3], mx1, y1))
        pieces = nxt
    return [p for p in pieces if p[2] - p[0] > 1e-6 and p[3] - p[1] > 1e-6]


def spans_minus(a, b, cuts):
    """Parts of the interval [a, b] outside the cut intervals."""
    out = [(a, b)]
    for c0, c1 in cuts:
        nxt = []
        for s0, s1 in out:
            if c1 <= s0 or c0 >= s1:
                nxt.append((s0, s1))
                continue
            if c0 > s0:
                nxt.append((s0, c0))
            if c1 < s1:
                nxt.append((c1, s1))
        out = nxt
    return [s for s in out if s[1] - s[0] > 1e-6]


# ------------------------------------------------------------------------------------------------
# The room

HALF = 3.5  # the room is 7 x 7 m
HEIGHT = 3.0
RAIL = 0.95  # top of the wainscot
PET = (0.0, 0.0, 0.6)
WINDOW = (-2.2, 1.05, -0.8, 2.35)  # back wall opening: x0, y0, x1, y1
DOOR_X, DOOR_W, DOOR_H = 2.2, 1.0, 2.0
WALL_T = 0.12  # thickness of the back wall, whose far side is the special room's
SPECIAL = (0.7, 3.5, 3.7, 6.5)  # x0, z0, x1, z1
SPECIAL_PET = (2.2, 0.0, 5.3)

# Where the decorations and frames go (the scene's slots sit here); the room keeps these clear.
DECOR_PLACES = {1: (-3.0, 0, -3.0), 2: (1.9, 0, -3.0), 3: (-1.0, 0.005, -1.6), 4: (-2.6, 0, -0.4),
                5: (-2.2, 0, -2.4), 6: (0.4, 2.2, -3.45)}
FRAME_PLACES = {1: (-1.5, 1.7, -3.45), 2: (1.4, 1.5, -3.45), 3: (-3.45, 1.7, -1.9), 4: (-3.45, 1.6, 0.4)}

# The four walls as seen from inside: local X runs left to right along the wall, local -Z points
# into the room. s = distance along the wall from its left end.
WALLS = {
    "Back": at((-HALF, 0, HALF), (0, 0, 0)),
    "Front": at((HALF, 0, -HALF), (0, 180, 0)),
    "Left": at((-HALF, 0, -HALF), (0, 270, 0)),
    "Right": at((HALF, 0, HALF), (0, 90, 0)),
}
WINDOW_S = (WINDOW[0] + HALF, WINDOW[2] + HALF)
DOOR_S = (DOOR_X - DOOR_W / 2 + HALF, DOOR_X + DOOR_W / 2 + HALF)


def room_materials():
    material("RoomFloorA", "#E2B485", 0.05)
    material("RoomFloorB", "#D9A979", 0.05)
    material("RoomFloorC", "#E8BF90", 0.05)
    material("RoomWall", "#FDE8D6", 0.0)
    material("RoomWallStripe", "#FADDC8", 0.0)
    material("RoomWainscot", "#B8DECE", 0.0)
    material("RoomTrim", "#FFF8EE", 0.2)
    material("RoomCeiling", "#F4E6D8", 0.0, lit=False)
    material("RoomBrass", "#E9B95C", 0.8)
    material("RoomSky", "#FFFFFF", 0.0, lit=False, texture="Home/Room/Textures/Sky")
    material("RoomNightSky", "#FFFFFF", 0.0, lit=False, texture="Home/Room/Textures/Night Sky")
    material("RoomSunPatch", "#FFF4CC", 0.0, lit=False, transparent=True, alpha=0.5,
             texture="Home/Room/Textures/Sun Patch")
    material("RoomCurtain", "#F5A793", 0.15)
    material("RoomCurtainLight", "#FFD9C9", 0.1)
    material("RoomWood", "#C98F60", 0.25)
    material("RoomWoodLight", "#E4B584", 0.2)
    material("RoomCream", "#FFF1DD", 0.2)
    material("RoomDoor", "#86C9C3", 0.25)
    material("RoomDoorPanel", "#9ED6CF", 0.25)
    material("RoomMat", "#9FD6C8", 0.05)
    material("RoomMatInner", "#FFF3E0", 0.05)
    material("RoomMatDot", "#7CC3B3", 0.05)
    material("RoomLampShade", "#FFE2AE", 0.3)
    material("RoomGlow", "#FFF4CF", 0.0, lit=False)
    material("RoomCord", "#8A6A58", 0.1)
    material("RoomBookRed", "#EC8A77", 0.15)
    material("RoomBookBlue", "#82B6E3", 0.15)
    material("RoomBookYellow", "#F7D06C", 0.15)
    material("RoomBookGreen", "#8ECF9E", 0.15)
    material("RoomBookPurple", "#BBA5DE", 0.15)
    material("RoomLeaf", "#79C07A", 0.2)
    material("RoomLeafDark", "#5AA865", 0.2)
    material("RoomPot", "#E98E6C", 0.2)
    material("RoomFlower", "#FF9FB7", 0.2)
    material("RoomFlowerYellow", "#FFD45A", 0.3)
    material("RoomGlass", "#CFEAF2", 0.6)
    material("RoomCookie", "#D89A5B", 0.1)
    material("RoomRed", "#EE7A6E", 0.3)
    material("RoomWhite", "#FFFFFF", 0.3)
    material("RoomSpecialWall", "#DCD0F3", 0.0)
    material("RoomSpecialStripe", "#D2C4EE", 0.0)
    material("RoomSpecialLower", "#FFF3E6", 0.0)
    material("RoomTileA", "#FFF0DC", 0.05)
    material("RoomTileB", "#F8D6C2", 0.05)
    material("RoomCushion", "#FFCB6E", 0.15)
    material("RoomCushionRim", "#F7A95A", 0.15)
    material("RoomSpotlight", "#FFF1B8", 0.0, lit=False, transparent=True, alpha=0.35,
             texture="Home/Room/Textures/Glow")
    material("RoomStar", "#FFD45A", 0.5)
    material("RoomFlagCoral", "#F59A86", 0.1)
    material("RoomFlagBlue", "#8CC4EC", 0.1)
    material("RoomFlagYellow", "#FFD66E", 0.1)
    material("RoomFlagMint", "#9EDCC4", 0.1)


def wall_surface(m, name, xf, length_, holes, wall_mat, stripe_mat, lower_mat, stripe=(0.30, 0.10)):
    """A wall's flat faces: the lower band below the rail and striped paper above it, with holes
    cut out. Each wall keeps its own groups so each stays one flat plane."""
    ga, gb, gw = m.g(wall_mat, name + " A"), m.g(stripe_mat, name + " B"), m.g(lower_mat, name + " W")
    for piece in rect_minus((0, 0, length_, RAIL), holes):
        rect(gw, xf, *piece)
    s, k = 0.0, 0
    while s < length_ - 1e-6:
        w = stripe[k % 2]
        s1 = min(length_, s + w)
        for piece in rect_minus((s, RAIL, s1, HEIGHT), holes):
            rect(ga if k % 2 == 0 else gb, xf, *piece)
        s, k = s1, k + 1


def wall_trim(g, xf, length_, cuts, panels=True, crown=True):
    """Skirting, chair rail, crown moulding and the wainscot's panel mouldings along one wall;
    `cuts` are spans of s left bare (doorways)."""
    for s0, s1 in spans_minus(0, length_, cuts):
        w = s1 - s0
        c = (s0 + s1) / 2
        box(g, xf, (w, 0.13, 0.03), (c, 0.065, -0.015))
        box(g, xf, (w, 0.03, 0.045), (c, 0.135, -0.0225))
        box(g, xf, (w, 0.05, 0.045), (c, RAIL, -0.0225))
        box(g, xf, (w, 0.02, 0.06), (c, RAIL + 0.025, -0.03))
        if panels:
            inner = (s0 + 0.12, s1 - 0.12)
            n = max(1, int(round((inner[1] - inner[0]) / 0.75)))
            pw = (inner[1] - inner[0]) / n
            for i in range(n):
                a, b = inner[0] + i * pw + 0.06, inner[0] + (i + 1) * pw - 0.06
                y0, y1 = 0.27, RAIL - 0.12
                for (x0, x1, ya, yb) in ((a, b, y0, y0 + 0.025), (a, b, y1 - 0.025, y1),
                                         (a, a + 0.025, y0, y1), (b - 0.025, b, y0, y1)):
                    box(g, xf, (x1 - x0, yb - ya, 0.012), ((x0 + x1) / 2, (ya + yb) / 2, -0.006))
    if crown:
        box(g, xf, (length_, 0.09, 0.035), (length_ / 2, HEIGHT - 0.045, -0.0175))
        box(g, xf, (length_, 0.035, 0.07), (length_ / 2, HEIGHT - 0.0175, -0.035))


def opening_reveal(g, top_g, xf, x0, y0, x1, y1, depth, bottom=True):
    """The inner faces of a hole through a wall, from its room face back `depth`; the top one,
    which no light reaches, in `top_g`."""
    quad(top_g, xf, [(x0, y1, 0), (x1, y1, 0), (x1, y1, depth), (x0, y1, depth)], (0, -1, 0))
    quad(g, xf, [(x0, y0, 0), (x0, y1, 0), (x0, y1, depth), (x0, y0, depth)], (1, 0, 0))
    quad(g, xf, [(x1, y0, 0), (x1, y1, 0), (x1, y1, depth), (x1, y0, depth)], (-1, 0, 0))
    if bottom:
        quad(g, xf, [(x0, y0, 0), (x1, y0, 0), (x1, y0, depth), (x0, y0, depth)], (0, 1, 0))


def architrave(g, soffit, xf, x0, y0, x1, y1, w=0.09, d=0.035, bottom=False):
    """Mouldings round an opening; the lintel's underside, seen from below, goes in `soffit`."""
    quad(soffit, xf, [(x0, y1 - 0.001, -d - 0.01), (x1, y1 - 0.001, -d - 0.01), (x1, y1 - 0.001, 0), (x0, y1 - 0.001, 0)],
         (0, -1, 0))
    box(g, xf, (w, y1 - y0 + w, d), (x0 - w / 2, (y0 + y1 + w) / 2, -d / 2))
    box(g, xf, (w, y1 - y0 + w, d), (x1 + w / 2, (y0 + y1 + w) / 2, -d / 2))
    box(g, xf, (x1 - x0 + 2 * w + 0.04, w, d + 0.01), ((x0 + x1) / 2, y1 + w / 2, -(d + 0.01) / 2))
    if bottom:
        box(g, xf, (x1 - x0 + 2 * w, w, d), ((x0 + x1) / 2, y0 - w / 2, -d / 2))


def floor_planks(m, x0, x1, z0, z1, width, mats, seed, key):
    """Planks running along Z in staggered rows. Each plank's long sides also carry the corners of
    the planks beside it, so no edge ends halfway along another (those leave pinholes)."""
    rnd = Rand(seed)
    groups = [m.g(mat, key + " " + mat) for mat in mats]
    columns = []
    x = x0
    while x < x1 - 1e-6:
        xe = min(x1, x + width)
        planks = []
        z = z0 - rnd.range(0, 1.6)
        while z < z1 - 1e-6:
            ze = z + rnd.range(1.3, 2.4)
            a, b = max(z, z0), min(ze, z1)
            if b > a:
                planks.append((a, b, groups[int(rnd.next() * len(groups)) % len(groups)]))
            z = ze
        columns.append((x, xe, planks))
        x = xe
    up = (0, 1, 0)
    for i, (xa, xb, planks) in enumerate(columns):
        def joints(k):
            return [p[0] for p in columns[k][2]] if 0 <= k < len(columns) else []
        left, right = joints(i - 1), joints(i + 1)
        for a, b, g in planks:
            lz = [a] + [z for z in left if a + 1e-6 < z < b - 1e-6] + [b]
            rz = [a] + [z for z in right if a + 1e-6 < z < b - 1e-6] + [b]
            li = [g.vert((xa, 0, z), up) for z in lz]
            ri = [g.vert((xb, 0, z), up) for z in rz]
            # Zip the two sides together from one end to the other.
            p, q = 0, 0
            while p < len(li) - 1 or q < len(ri) - 1:
                if q == len(ri) - 1 or (p < len(li) - 1 and lz[p + 1] <= rz[q + 1]):
                    g.tri(li[p], li[p + 1], ri[q])
                    p += 1
                else:
                    g.tri(li[p], ri[q + 1], ri[q])
                    q += 1


def tile_floor(m, x0, x1, z0, z1, size, mats, key):
    ga, gb = m.g(mats[0], key + " A"), m.g(mats[1], key + " B")
    i = 0
    x = x0
    while x < x1 - 1e-6:
        z, j = z0, 0
        while z < z1 - 1e-6:
            g = ga if (i + j) % 2 == 0 else gb
            quad(g, I, [(x, 0, z), (x + size, 0, z), (x + size, 0, z + size), (x, 0, z + size)], (0, 1, 0))
            z, j = z + size, j + 1
        x, i = x + size, i + 1


def hook(g, wall_xf, s, y):
    """A small brass picture hook on a wall, where a frame or clock hangs."""
    cylinder(g, wall_xf * at((s, y, 0), (-90, 0, 0)), 0.012, 0.035, 10)
    sphere(g, wall_xf, 0.02, 10, 6, (s, y, -0.035))


def build_shell():
    m = Mesh()
    floor_planks(m, -HALF, HALF, -HALF, HALF, 0.2, ["RoomFloorA", "RoomFloorB", "RoomFloorC"], 7, "Floor")
    trim = m.g("RoomTrim")
    window_hole = (WINDOW_S[0], WINDOW[1], WINDOW_S[1], WINDOW[3])
    door_hole = (DOOR_S[0], 0, DOOR_S[1], DOOR_H)
    for name, xf in WALLS.items():
        holes = [window_hole, door_hole] if name == "Back" else []
        wall_surface(m, name, xf, 2 * HALF, holes, "RoomWall", "RoomWallStripe", "RoomWainscot")
        wall_trim(trim, xf, 2 * HALF, [(DOOR_S[0] - 0.09, DOOR_S[1] + 0.09)] if name == "Back" else [])
    back = WALLS["Back"]
    # Window: reveal, architrave and a deep sill.
    soffit = m.g("RoomCeiling", "Soffits")
    opening_reveal(trim, soffit, back, WINDOW_S[0], WINDOW[1], WINDOW_S[1], WINDOW[3], WALL_T, bottom=False)
    architrave(trim, soffit, back, WINDOW_S[0], WINDOW[1], WINDOW_S[1], WINDOW[3])
    sill_w = WINDOW_S[1] - WINDOW_S[0] + 0.34
    rbox(trim, back, (sill_w, 0.05, 0.26), 0.015, 1, ((WINDOW_S[0] + WINDOW_S[1]) / 2, WINDOW[1] - 0.025, -0.07))
    box(trim, back, (WINDOW_S[1] - WINDOW_S[0] + 0.2, 0.08, 0.03), ((WINDOW_S[0] + WINDOW_S[1]) / 2, WINDOW[1] - 0.09, -0.015))
    # Doorway: reveal, architrave, threshold.
    opening_reveal(trim, soffit, back, DOOR_S[0], 0, DOOR_S[1], DOOR_H, WALL_T, bottom=False)
    architrave(trim, soffit, back, DOOR_S[0], 0, DOOR_S[1], DOOR_H)
    box(trim, back, (DOOR_W, 0.01, WALL_T + 0.06), ((DOOR_S[0] + DOOR_S[1]) / 2, 0.005, WALL_T / 2))
    # Ceiling over both rooms.
    ceil = m.g("RoomCeiling", "Ceiling")
    quad(ceil, I, [(-HALF, HEIGHT, -HALF), (HALF, HEIGHT, -HALF), (HALF, HEIGHT, HALF), (-HALF, HEIGHT, HALF)], (0, -1, 0))
    x0, z0, x1, z1 = SPECIAL
    quad(ceil, I, [(x0, HEIGHT, z0), (x1, HEIGHT, z0), (x1, HEIGHT, z1), (x0, HEIGHT, z1)], (0, -1, 0))
    # Hooks where the frames and the clock hang, so the empty places look ready.
    brass = m.g("RoomBrass")
    for place in list(FRAME_PLACES.values()) + [DECOR_PLACES[6]]:
        x, y, z = place
        if abs(z + 3.45) < 1e-6:
            hook(brass, WALLS["Front"], HALF - x, y + 0.3)
        else:
            hook(brass, WALLS["Left"], z + HALF, y + 0.3)
    return m


def build_window():
    m = Mesh()
    x0, y0, x1, y1 = WINDOW
    cx = (x0 + x1) / 2
    # The view: a painted garden far enough behind the opening to shift a little as the camera moves.
    sky = m.g("RoomSky")
    quad(sky, I, [(-3.6, 0.3, 4.0), (0.4, 0.3, 4.0), (0.4, 3.3, 4.0), (-3.6, 3.3, 4.0)], (0, 0, -1),
         [(0, 0), (1, 0), (1, 1), (0, 1)])
    frame = m.g("RoomTrim")
    z = HALF + WALL_T - 0.03
    w = 0.06
    for (bx0, by0, bx1, by1) in ((x0, y0, x0 + w, y1), (x1 - w, y0, x1, y1), (x0, y0, x1, y0 + w),
                                 (x0, y1 - w, x1, y1), (cx - w / 2, y0, cx + w / 2, y1),
                                 (x0, y0 + (y1 - y0) * 0.62 - w / 2, x1, y0 + (y1 - y0) * 0.62 + w / 2)):
        box(frame, I, (bx1 - bx0, by1 - by0, 0.05), ((bx0 + bx1) / 2, (by0 + by1) / 2, z))
    # Curtains: two gathered, folded panels on a rod, tied back.
    rod_y, rod_z = y1 + 0.22, HALF - 0.1
    tube(m.g("RoomWood"), I, [(x0 - 0.5, rod_y, rod_z), (x1 + 0.5, rod_y, rod_z)], 0.022, 10)
    for ex in (x0 - 0.52, x1 + 0.52):
        sphere(m.g("RoomWood"), I, 0.045, 12, 8, (ex, rod_y, rod_z))
    for ex in (x0 - 0.3, x1 + 0.3):
        cylinder(m.g("RoomWood"), at((ex, rod_y, rod_z + 0.05), (90, 0, 0)), 0.012, 0.1, 8)
    curtain = m.g("RoomCurtain")
    tie_y = y0 + 0.25
    for side in (-1, 1):
        outer = x0 - 0.46 if side < 0 else x1 + 0.46
        inner_top = x0 + 0.22 if side < 0 else x1 - 0.22
        inner_tie = x0 - 0.08 if side < 0 else x1 + 0.08
        inner_bottom = x0 + 0.05 if side < 0 else x1 - 0.05
        top, bottom = rod_y - 0.03, 0.08

        def panel(u, v, outer=outer, it=inner_top, itie=inner_tie, ib=inner_bottom, top=top, bottom=bottom):
            y = lerp(top, bottom, v)
            if y > tie_y:
                t = (top - y) / (top - tie_y)
                inner = lerp(it, itie, t * t)
                gather = lerp(1.0, 0.45, t)
            else:
                t = (tie_y - y) / (tie_y - bottom)
                inner = lerp(itie, ib, math.sqrt(t))
                gather = lerp(0.45, 0.9, math.sqrt(t))
            x = lerp(outer, inner, u)
            folds = 0.035 * gather * math.sin(u * math.pi * 7) + 0.02
            return (x, y, HALF - 0.06 - folds - 0.04 * (1 - gather))

        surface(curtain, I, panel, 28, 12, both=True, facing=(0, 0, -1))
        tb = (inner_tie + outer) / 2
        band = [(tb + p[0], tie_y, HALF - 0.1 + p[1]) for p in ellipse(abs(outer - inner_tie) / 2 + 0.03, 0.09, 24)]
        tube(m.g("RoomFlagYellow"), I, band, 0.028, 6, closed=True)
    # Scalloped valance across the top.
    val = m.g("RoomCurtainLight")

    def valance(u, v):
        x = lerp(x0 - 0.5, x1 + 0.5, u)
        scallop = 0.06 * abs(math.sin(u * math.pi * 6))
        y = lerp(rod_y + 0.06, rod_y - 0.2 + scallop, v)
        return (x, y, HALF - 0.13 - 0.015 * math.sin(u * math.pi * 24))

    surface(val, I, valance, 72, 2, both=True, facing=(0, 0, -1))
    # A little flower pot on the sill.
    sx, sz = x0 + 0.3, HALF - 0.02
    lathe(m.g("RoomPot"), at((sx, y0, sz)), [(0, 0.16), (0.085, 0.16), (0.09, 0.13), (0.075, 0.125), (0.06, 0), (0, 0)],
          16, sharp=[1, 2, 3, 4])
    sphere(m.g("RoomLeaf"), at((sx, y0 + 0.2, sz), scale=(1, 0.9, 1)), 0.075, 12, 8)
    for i in range(5):
        a = 2 * math.pi * i / 5
        sphere(m.g("RoomFlower"), I, 0.028, 8, 5, (sx + 0.06 * math.cos(a), y0 + 0.25, sz + 0.06 * math.sin(a)))
    # Sun falling through the window onto the floor.
    patch = m.g("RoomSunPatch")
    quad(patch, I, [(x0 - 0.1, 0.003, 1.5), (x1 + 0.3, 0.003, 1.5), (x1 + 0.1, 0.003, HALF - 0.05), (x0 - 0.3, 0.003, HALF - 0.05)],
         (0, 1, 0), [(0, 0), (1, 0), (1, 1), (0, 1)])
    return m


def build_furniture():
    m = Mesh()
    wood, light, cream, brass = m.g("RoomWood"), m.g("RoomWoodLight"), m.g("RoomCream"), m.g("RoomBrass")
    # Sideboard against the back wall, behind the pet.
    sx0, sx1, depth, h = -0.45, 1.35, 0.42, 0.78
    cx, cz = (sx0 + sx1) / 2, HALF - depth / 2 - 0.01
    rbox(light, I, (sx1 - sx0, 0.62, depth), 0.03, 2, (cx, 0.14 + 0.31, cz))
    rbox(wood, I, (sx1 - sx0 + 0.06, 0.04, depth + 0.05), 0.015, 1, (cx, h - 0.02, cz - 0.01))
    for lx in (sx0 + 0.08, sx1 - 0.08):
        for lz in (cz - depth / 2 + 0.07, cz + depth / 2 - 0.07):
            lathe(wood, at((lx, 0, lz)), [(0, 0.15), (0.035, 0.15), (0.022, 0), (0, 0)], 10, sharp=[1, 2])
    n = 3
    dw = (sx1 - sx0 - 0.1) / n
    for i in range(n):
        dx = sx0 + 0.05 + dw * (i + 0.5)
        rbox(cream, I, (dw - 0.05, 0.5, 0.03), 0.02, 1, (dx, 0.45, cz - depth / 2 - 0.005))
        sphere(brass, I, 0.025, 10, 6, (dx, 0.58, cz - depth / 2 - 0.035))
    # On top: a vase of tulips, a pile of books and a jar of treats.
    top = h
    vx = sx0 + 0.3
    lathe(m.g("RoomFlagBlue"), at((vx, top, cz)), [(0, 0.26), (0.05, 0.26), (0.045, 0.22), (0.09, 0.1), (0.07, 0), (0, 0)],
          16, sharp=[1, 5])
    for i, (ox, oz, hh) in enumerate(((0, 0, 0.5), (-0.05, 0.02, 0.44), (0.05, -0.02, 0.46))):
        tube(m.g("RoomLeafDark"), I, [(vx, top + 0.2, cz), (vx + ox, top + hh, cz + oz)], 0.008, 6)
        lathe(m.g("RoomFlower" if i != 1 else "RoomFlowerYellow"), at((vx + ox, top + hh - 0.02, cz + oz)),
              [(0, 0.1), (0.02, 0.1), (0.04, 0.06), (0.035, 0.01), (0, 0)], 10)
    for i, (mat, w, hh, rot) in enumerate((("RoomBookRed", 0.3, 0.05, 4), ("RoomBookYellow", 0.27, 0.045, -6),
                                           ("RoomBookGreen", 0.28, 0.05, 3))):
        y = top + sum(b for b in (0.05, 0.045, 0.05)[:i]) + hh / 2
        rbox(m.g(mat), at((sx0 + 0.85, y, cz), (0, rot, 0)), (w, hh, 0.2), 0.008, 1)
        box(cream, at((sx0 + 0.85, y, cz), (0, rot, 0)), (w - 0.02, hh - 0.012, 0.202))
    jx = sx1 - 0.3
    lathe(m.g("RoomGlass"), at((jx, top, cz)), [(0, 0.24), (0.09, 0.24), (0.11, 0.2), (0.11, 0.03), (0.09, 0), (0, 0)],
          16, sharp=[1, 5])
    lathe(m.g("RoomRed"), at((jx, top + 0.24, cz)), [(0, 0.06), (0.08, 0.06), (0.1, 0.03), (0.1, 0), (0, 0)], 16, sharp=[3])
    sphere(m.g("RoomRed"), I, 0.025, 10, 6, (jx, top + 0.32, cz))
    cookie = m.g("RoomCookie")
    for (bx, by, rot) in ((-0.03, 0.07, 20), (0.04, 0.12, -15), (-0.01, 0.17, 60)):
        xf = at((jx + bx, top + by, cz - 0.1), (0, 0, rot))
        tube(cookie, xf, [(-0.035, 0, 0), (0.035, 0, 0)], 0.012, 8)
        for ex in (-0.04, 0.04):
            for ey in (-0.012, 0.012):
                sphere(cookie, xf, 0.016, 8, 5, (ex, ey, 0))
    # Bookshelf in the back-left corner, against the left wall.
    bz0, bz1, bd, bh = 1.6, 2.95, 0.34, 1.9
    bxf = WALLS["Left"]
    s0, s1 = bz0 + HALF, bz1 + HALF
    sc = (s0 + s1) / 2
    for s in (s0 + 0.02, s1 - 0.02):
        box(wood, bxf, (0.04, bh, bd), (s, bh / 2, -bd / 2))
    box(wood, bxf, (s1 - s0, 0.02, bd), (sc, bh / 2, -0.01 - bd / 2 + 0.01))
    box(light, bxf, (s1 - s0 - 0.06, bh - 0.04, 0.01), (sc, bh / 2, -0.005))
    rnd = Rand(11)
    shelves = [0.06, 0.5, 0.95, 1.4, bh - 0.02]
    for y in shelves:
        rbox(wood, bxf, (s1 - s0 + 0.02, 0.04, bd + 0.02), 0.01, 1, (sc, y, -bd / 2))
    books = ["RoomBookRed", "RoomBookBlue", "RoomBookYellow", "RoomBookGreen", "RoomBookPurple"]
    for k, y in enumerate(shelves[:-1]):
        s = s0 + 0.06
        while s < s1 - 0.12:
            w = rnd.range(0.04, 0.075)
            hb = rnd.range(0.26, 0.36)
            lean = 0 if rnd.next() > 0.12 else 8
            mat = books[int(rnd.next() * 5) % 5]
            rbox(m.g(mat), bxf * at((s + w / 2, y + 0.02, -bd / 2 + 0.02), (0, 0, -lean)), (w, hb, 0.22), 0.006, 1,
                 (0, hb / 2, 0))
            s += w + (0.005 if lean == 0 else 0.04)
            if k == 1 and s > s0 + 0.6 and s < s0 + 0.7:
                s += 0.35  # room for a little plant on the second shelf
        if k == 1:
            px = s0 + 0.85
            lathe(m.g("RoomPot"), bxf * at((px, y + 0.02, -bd / 2)), [(0, 0.13), (0.07, 0.13), (0.05, 0), (0, 0)], 12,
                  sharp=[1, 2])
            for i in range(6):
                a = 360 * i / 6
                blade(m.g("RoomLeaf"), bxf * at((px, y + 0.14, -bd / 2), (0, a, 0)), 0.16, 0.06, 0.9, 0.2, 4)
    # A globe on top.
    gxf = bxf * at((s0 + 0.3, bh, -bd / 2))
    cylinder(wood, gxf, 0.06, 0.02, 12)
    tube(brass, gxf, [(0, 0.02, 0), (0, 0.08, 0)], 0.008, 6)
    sphere(m.g("RoomFlagBlue"), gxf, 0.12, 16, 10, (0, 0.2, 0))
    sphere(m.g("RoomLeaf"), gxf * at((0, 0.2, 0), scale=(1, 0.7, 1)), 0.101, 10, 6, (0.04, 0.06, -0.05))
    # Dresser on the right wall near the front, with a first-aid box and a cactus.
    rxf = WALLS["Right"]
    d0, d1, dd, dh = -2.9 + 0, -1.75, 0.44, 0.84
    s0, s1 = HALF - d1, HALF - d0
    sc = (s0 + s1) / 2
    rbox(light, rxf, (s1 - s0, dh - 0.1, dd), 0.03, 2, (sc, 0.1 + (dh - 0.1) / 2, -dd / 2 - 0.01))
    rbox(wood, rxf, (s1 - s0 + 0.05, 0.04, dd + 0.04), 0.015, 1, (sc, dh, -dd / 2 - 0.01))
    for ls in (s0 + 0.07, s1 - 0.07):
        for lz in (-0.08, -dd + 0.06):
            lathe(wood, rxf * at((ls, 0, lz)), [(0, 0.11), (0.03, 0.11), (0.02, 0), (0, 0)], 10, sharp=[1, 2])
    for i in range(3):
        y = 0.2 + i * 0.21 + 0.1
        rbox(cream, rxf, (s1 - s0 - 0.1, 0.17, 0.03), 0.02, 1, (sc, y, -dd - 0.015))
        for ks in (sc - 0.25, sc + 0.25):
            sphere(brass, rxf, 0.022, 10, 6, (ks, y, -dd - 0.04))
    kit = rxf * at((sc - 0.2, dh + 0.02, -dd / 2), (0, 8, 0))
    rbox(m.g("RoomWhite"), kit, (0.34, 0.2, 0.22), 0.03, 2, (0, 0.1, 0))
    red = m.g("RoomRed")
    box(red, kit, (0.1, 0.03, 0.01), (0, 0.11, -0.112))
    box(red, kit, (0.03, 0.1, 0.01), (0, 0.11, -0.112))
    tube(red, kit, [(-0.06, 0.2, 0), (-0.05, 0.25, 0), (0.05, 0.25, 0), (0.06, 0.2, 0)], 0.012, 8)
    cxf = rxf * at((sc + 0.3, dh + 0.02, -dd / 2))
    lathe(m.g("RoomPot"), cxf, [(0, 0.12), (0.075, 0.12), (0.08, 0.1), (0.06, 0), (0, 0)], 14, sharp=[1, 2, 3])
    sphere(m.g("RoomLeaf"), cxf * at((0, 0.12, 0), scale=(1, 1.25, 1)), 0.075, 12, 8, (0, 0.06, 0))
    sphere(m.g("RoomFlower"), cxf, 0.025, 8, 5, (0, 0.28, 0))
    # Bunting across the back wall between the window and the door.
    flags = ["RoomFlagCoral", "RoomFlagYellow", "RoomFlagMint", "RoomFlagBlue"]
    ax, bx, ytop, sag = -0.55, 1.55, 2.62, 0.16
    z = HALF - 0.03
    line = []
    for i in range(17):
        t = i / 16
        line.append((lerp(ax, bx, t), ytop - sag * 4 * t * (1 - t), z))
    tube(m.g("RoomCord"), I, line, 0.006, 5)
    nflags = 9
    for i in range(nflags):
        t = (i + 0.5) / nflags
        x = lerp(ax, bx, t)
        y = ytop - sag * 4 * t * (1 - t)
        tri = [(x - 0.085, y), (x + 0.085, y), (x, y - 0.2)]
        extrude(m.g(flags[i % 4]), I, tri, z - 0.01, z - 0.002)
    # The pendant lamp over the pet.
    lx, lz = PET[0], PET[2] + 0.3
    tube(m.g("RoomCord"), I, [(lx, HEIGHT, lz), (lx, 2.62, lz)], 0.008, 6)
    cylinder(m.g("RoomCord"), at((lx, HEIGHT - 0.02, lz)), 0.06, 0.02, 12)
    lathe(m.g("RoomLampShade"), at((lx, 2.38, lz)),
          [(0, 0.26), (0.04, 0.26), (0.1, 0.22), (0.2, 0.12), (0.28, 0.02), (0.29, 0)], 24)
    # The inside of the shade glows with the bulb.
    lathe(m.g("RoomGlow"), at((lx, 2.38, lz)), [(0.29, 0), (0.27, 0.0), (0.19, 0.11), (0.09, 0.2), (0.035, 0.24), (0, 0.24)],
          24, sharp=[1])
    sphere(m.g("RoomGlow"), I, 0.08, 12, 8, (lx, 2.44, lz))
    return m


def build_pet_mat():
    m = Mesh()
    x, _, z = PET
    disc(m.g("RoomMat", "Mat"), at((x, 0.004, z)), 0.9, 48)
    disc(m.g("RoomMatInner", "Inner"), at((x, 0.006, z)), 0.74, 48)
    dots = m.g("RoomMatDot", "Dots")
    for i in range(24):
        a = 2 * math.pi * i / 24
        disc(dots, at((x + 0.82 * math.cos(a), 0.006, z + 0.82 * math.sin(a))), 0.035, 10)
    annulus(m.g("RoomMat", "Ring"), at((x, 0.008, z)), 0.6, 0.64, 48)
    return m


def build_special_room():
    m = Mesh()
    x0, z0, x1, z1 = SPECIAL
    tile_floor(m, x0, x1, z0, z1, 0.5, ["RoomTileA", "RoomTileB"], "Tiles")
    trim = m.g("RoomTrim")
    walls = {"Back": at((x0, 0, z1), (0, 0, 0)), "Left": at((x0, 0, z0), (0, 270, 0)),
             "Right": at((x1, 0, z1), (0, 90, 0))}
    lengths = {"Back": x1 - x0, "Left": z1 - z0, "Right": z1 - z0}
    window_c = ((x1 - x0) / 2, 1.75)
    for name, xf in walls.items():
        holes = []
        wall_surface(m, "Special " + name, xf, lengths[name], holes, "RoomSpecialWall", "RoomSpecialStripe",
                     "RoomSpecialLower", stripe=(0.22, 0.22))
        wall_trim(trim, xf, lengths[name], [], panels=False)
    back = walls["Back"]
    # A round window full of stars, trimmed in white, with gold stars scattered round it.
    wx, wy = window_c
    sky = m.g("RoomNightSky")
    sxf = back * at((wx, wy, -0.004), (-90, 0, 0))
    disc(sky, sxf, 0.42, 32, uv=True)
    torus(trim, back * at((wx, wy, -0.02), (90, 0, 0)), 0.45, 0.045, 32, 8)
    tube(trim, back, [(wx - 0.42, wy, -0.02), (wx + 0.42, wy, -0.02)], 0.018, 6)
    tube(trim, back, [(wx, wy - 0.42, -0.02), (wx, wy + 0.42, -0.02)], 0.018, 6)
    stars = m.g("RoomStar")
    for (sx, sy, r, rot) in ((0.45, 2.35, 0.09, 10), (2.55, 2.45, 0.11, -12), (0.75, 1.35, 0.07, 20),
                             (2.35, 1.15, 0.08, -5), (2.75, 1.85, 0.06, 30), (0.3, 1.9, 0.06, -20)):
        pts = star(r, r * 0.48)
        extrude(stars, back * at((sx, sy, 0), (0, 0, rot)), pts, -0.02, -0.001)
    # Bunting along the back wall.
    flags = ["RoomFlagCoral", "RoomFlagYellow", "RoomFlagMint", "RoomFlagBlue"]
    line = [(lerp(0.1, x1 - x0 - 0.1, i / 16), 2.75 - 0.25 * 4 * (i / 16) * (1 - i / 16), -0.03) for i in range(17)]
    tube(m.g("RoomCord"), back, line, 0.006, 5)
    for i in range(11):
        t = (i + 0.5) / 11
        x = lerp(0.1, x1 - x0 - 0.1, t)
        y = 2.75 - 0.25 * 4 * t * (1 - t)
        extrude(m.g(flags[i % 4]), back, [(x - 0.08, y), (x + 0.08, y), (x, y - 0.19)], -0.04, -0.03)
    # The cushion where the special friend stands: a soft mat inside a plump ring.
    px, _, pz = SPECIAL_PET
    lathe(m.g("RoomCushion"), at((px, 0, pz)), [(0, 0.035), (0.5, 0.035), (0.56, 0.02), (0.57, 0), (0, 0)], 40)
    torus(m.g("RoomCushionRim"), at((px, 0.07, pz), scale=(1, 0.8, 1)), 0.62, 0.09, 40, 12)
    glow = m.g("RoomSpotlight")
    quad(glow, I, [(px - 1.1, 0.002, pz - 1.1), (px + 1.1, 0.002, pz - 1.1), (px + 1.1, 0.002, pz + 1.1),
                   (px - 1.1, 0.002, pz + 1.1)], (0, 1, 0), [(0, 0), (1, 0), (1, 1), (0, 1)])
    # Plants in the far corners.
    for (qx, qz) in ((x0 + 0.35, z1 - 0.35), (x1 - 0.35, z1 - 0.35)):
        lathe(m.g("RoomPot"), at((qx, 0, qz)), [(0, 0.32), (0.19, 0.32), (0.2, 0.28), (0.17, 0.27), (0.13, 0), (0, 0)],
              16, sharp=[1, 2, 3, 4])
        for i in range(7):
            a = 360 * i / 7 + 20
            blade(m.g("RoomLeaf" if i % 2 else "RoomLeafDark"), at((qx, 0.3, qz), (0, a, 0)), 0.55, 0.16, 0.6, 0.3, 6)
    return m


def build_door_leaf():
    m = Mesh()
    w, h, t = DOOR_W - 0.04, DOOR_H - 0.03, 0.05
    cx = w / 2 + 0.02
    rbox(m.g("RoomDoor"), I, (w, h, t), 0.02, 2, (cx, 0.01 + h / 2, 0))
    panel = m.g("RoomDoorPanel")
    for side in (-1, 1):
        for (py, ph) in ((0.5, 0.7), (1.42, 0.55)):
            rbox(panel, I, (w - 0.24, ph, 0.012), 0.03, 1, (cx, py, side * (t / 2 + 0.002)))
        # Round brass knobs on both sides.
        sphere(m.g("RoomBrass"), I, 0.04, 12, 8, (w - 0.08, 1.0, side * (t / 2 + 0.06)))
        cylinder(m.g("RoomBrass"), at((w - 0.08, 1.0, side * (t / 2)), (90, 0, 0)), 0.012, 0.12, 8, y0=-0.06)
    # A heart on the room side, for the friend behind it.
    extrude(m.g("RoomFlagCoral"), at((cx, 1.45, -t / 2 - 0.008)), heart(0.13), -0.012, 0.0)
    return m


def door_clips():
    def clip(name, keys):
        return {"name": name, "length": keys[-1][0], "wrap": "once", "curves": [
            {"path": "", "property": "rotation", "keys": [{"time": t, "value": [0, a, 0]} for t, a in keys]}]}

    # The door swings into the room (yaw grows) with a little bounce against its stop.
    write_json("Home/Room/Anim/DoorOpen.anim.json",
               clip("Open", [(0, 0), (0.2, 40), (0.45, 104), (0.6, 96), (0.75, 101), (0.9, 100)]))
    write_json("Home/Room/Anim/DoorClose.anim.json",
               clip("Close", [(0, 100), (0.25, 60), (0.5, -3), (0.62, 1.5), (0.75, 0)]))
    return ["Home/Room/Anim/DoorOpen", "Home/Room/Anim/DoorClose"]


def build_room():
    room_materials()
    mesh_dir = "Home/Room/Meshes/"
    hinge = (DOOR_X - DOOR_W / 2, 0, HALF + WALL_T / 2)
    door = mesh_node("Leaf", build_door_leaf(), mesh_dir + "Door")
    children = [
        obj("Lights", children=[
            # Warm key from the front and above (onto the pet and the back wall), a fill from
            # behind the pet's left for the front and left walls, and a bounce onto the right wall.
            light("Key Light", (30, -17, 0), "#FFF0DCFF", 0.75),
            light("Fill Light", (20.5, 220, 0), "#FFF4EAFF", 0.6),
            light("Bounce Light", (17.5, 108.5, 0), "#FFE8D8FF", 0.55),
        ]),
        mesh_node("Shell", build_shell(), mesh_dir + "Shell"),
        mesh_node("Window", build_window(), mesh_dir + "Window"),
        mesh_node("Furniture", build_furniture(), mesh_dir + "Furniture"),
        mesh_node("Pet Mat", build_pet_mat(), mesh_dir + "Pet Mat"),
        # Behind the door: the home screen shows it only while the door is open.
        dict(mesh_node("Special Room", build_special_room(), mesh_dir + "Special Room"), active=False),
        # Bodies for the room's tap rays: a press on the floor or a wall hits something that is not
        # the gift box, so a later tap there cannot open a box aimed at by an earlier press.
        obj("Colliders", children=[
            obj(name, centre, components=[{"type": "BoxCollider", "m_Size": r3(size)}])
            for name, centre, size in [
                ("Floor", (0, -0.05, 0), (2 * HALF, 0.1, 2 * HALF)),
                ("Back Wall", (0, HEIGHT / 2, HALF + 0.05), (2 * HALF, HEIGHT, 0.1)),
                ("Front Wall", (0, HEIGHT / 2, -HALF - 0.05), (2 * HALF, HEIGHT, 0.1)),
                ("Left Wall", (-HALF - 0.05, HEIGHT / 2, 0), (0.1, HEIGHT, 2 * HALF)),
                ("Right Wall", (HALF + 0.05, HEIGHT / 2, 0), (0.1, HEIGHT, 2 * HALF)),
            ]]),
        obj("Door", hinge, (0, 0, 0), components=[
            {"type": "ClipPlayer", "m_Clips": door_clips(), "m_PlayAutomatically": False}], children=[door]),
    ]
    write_json("Home/Room/Room.json", obj("Room", children=children))


# --- textures for the room --------------------------------------------------------------------

def draw_sky(w=256, h=192):
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h * 0.62, hexc("#7CC4F2"), hexc("#CFEFFF")))
    sun(cv, w * 0.78, h * 0.2, h * 0.1)
    cloud(cv, w * 0.28, h * 0.22, h * 0.07)
    cloud(cv, w * 0.55, h * 0.36, h * 0.05)
    cloud(cv, w * 0.1, h * 0.45, h * 0.04)
    hill(cv, w * 0.2, h * 0.82, w * 0.5, h * 0.28, hexc("#9ED98C"))
    hill(cv, w * 0.85, h * 0.85, w * 0.55, h * 0.26, hexc("#86CF7C"))
    for x, s in ((0.3, 0.1), (0.42, 0.075), (0.7, 0.09)):
        tree(cv, w * x, h * 0.66 + (h * 0.04 if x > 0.5 else 0), h * s)
    fill(cv, sd_rbox(w / 2, h * 0.93, w, h * 0.1), hexc("#74C26E"))
    # A white picket fence along the bottom.
    for i in range(14):
        x = (i + 0.5) * w / 14
        fill(cv, sd_poly([(x - 5, h), (x - 5, h * 0.78), (x, h * 0.74), (x + 5, h * 0.78), (x + 5, h)]), hexc("#FFFFFF"))
    fill(cv, sd_rbox(w / 2, h * 0.84, w, 2.5), hexc("#F4F0EA"))
    return cv


def draw_night_sky(s=128):
    cv = Canvas(s, s)
    fill(cv, full(cv), vgrad(0, s, hexc("#4B4E9E"), hexc("#B38BD6")))
    fill(cv, sd_circle(s * 0.68, s * 0.32, s * 0.14), hexc("#FFF3C4"))
    fill(cv, sd_circle(s * 0.74, s * 0.27, s * 0.12), hexc("#6A5CB0"))
    rnd = Rand(5)
    for _ in range(22):
        x, y, r = rnd.range(4, s - 4), rnd.range(4, s * 0.8), rnd.range(0.8, 2.2)
        fill(cv, sd_circle(x, y, r), hexc("#FFFBE8"))
    for (x, y, r) in ((0.25, 0.3, 0.07), (0.4, 0.62, 0.05)):
        fill(cv, sd_poly([(s * x + p[0] * s, s * y - p[1] * s) for p in star(r, r * 0.45)]), hexc("#FFE07A"))
    fill(cv, sd_ellipse(s * 0.5, s * 1.02, s * 0.7, s * 0.2), hexc("#6E63B6"))
    return cv


def draw_sun_patch(w=128, h=128):
    """Light through the window's four panes: soft-edged, with the bars' shadows."""
    cv = Canvas(w, h)
    for (px0, py0, px1, py1) in ((0.06, 0.06, 0.47, 0.36), (0.53, 0.06, 0.94, 0.36),
                                 (0.06, 0.42, 0.47, 0.94), (0.53, 0.42, 0.94, 0.94)):
        cx, cy = (px0 + px1) / 2 * w, (py0 + py1) / 2 * h
        fill(cv, sd_rbox(cx, cy, (px1 - px0) / 2 * w - 3, (py1 - py0) / 2 * h - 3, 4), hexc("#FFFFFF"), soft=6)
    return cv


def draw_glow(s=64):
    cv = Canvas(s, s)
    fill(cv, sd_circle(s / 2, s / 2, s / 2), radial(s / 2, s / 2, s / 2, hexc("#FFFFFF", 1), hexc("#FFFFFF", 0)))
    return cv


# ------------------------------------------------------------------------------------------------
# Decorations: id d and d + 6 share place d, the plain one first, then the nicer one. Sizes of the
# places (width x depth x height; wall things width x height x depth).

DECOR_SIZES = {1: (0.7, 0.7, 1.7), 2: (0.7, 0.7, 1.4), 3: (2.0, 1.4, 0.03), 4: (1.2, 0.9, 0.5),
               5: (0.6, 0.6, 0.3), 6: (0.7, 0.7, 0.15)}
FRAME_SIZE = (0.9, 0.75, 0.06)


def decor_materials():
    material("DecorShadow", "#5A3C28", 0.0, lit=False, transparent=True, alpha=0.32, texture="Home/Room/Textures/Glow")
    material("DecorBrass", "#E8B65A", 0.8)
    material("DecorCream", "#FFF4E4", 0.25)
    material("DecorShade", "#FFE6B5", 0.2)
    material("DecorGlow", "#FFF5D2", 0.0, lit=False)
    material("DecorWood", "#C88B5B", 0.25)
    material("DecorWoodLight", "#E6B888", 0.2)
    material("DecorCoral", "#F39A86", 0.2)
    material("DecorTerracotta", "#E58B62", 0.15)
    material("DecorSoil", "#7A5240", 0.05)
    material("DecorLeaf", "#7CC47C", 0.25)
    material("DecorLeafDark", "#5DAA66", 0.25)
    material("DecorLeafLight", "#A6DB8E", 0.25)
    material("DecorFlowerPink", "#FF9DB8", 0.25)
    material("DecorFlowerYellow", "#FFD65E", 0.3)
    material("DecorTeal", "#6CC3BE", 0.45)
    material("DecorRugPeach", "#F6C99C", 0.0)
    material("DecorRugCream", "#FFF3E2", 0.0)
    material("DecorRugCoral", "#F29C88", 0.0)
    material("DecorRugTeal", "#86CBC4", 0.0)
    material("DecorRugYellow", "#FFD77A", 0.0)
    material("DecorWicker", "#DDAA6C", 0.15)
    material("DecorWickerDark", "#C08A52", 0.15)
    material("DecorCushionPink", "#F7B8AC", 0.1)
    material("DecorPlush", "#A9B9EE", 0.1)
    material("DecorPlushCream", "#FFF1DF", 0.1)
    material("DecorBowlRed", "#EE7B6C", 0.55)
    material("DecorBowlBlue", "#7DB7E8", 0.55)
    material("DecorKibble", "#B97A4B", 0.15)
    material("DecorWater", "#BFE6F7", 0.9)
    material("DecorBone", "#FFF2D8", 0.3)
    material("DecorClockFace", "#FFF9EE", 0.2)
    material("DecorClockRim", "#7FCAC1", 0.45)
    material("DecorHands", "#6B4A3A", 0.3)
    material("DecorRoof", "#B96B4B", 0.2)
    material("DecorBird", "#FFD45A", 0.35)


def shadow(m, rx, rz, y=0.002):
    quad(m.g("DecorShadow"), I, [(-rx, y, -rz), (rx, y, -rz), (rx, y, rz), (-rx, y, rz)], (0, 1, 0),
         [(0, 0), (1, 0), (1, 1), (0, 1)])


def flower(m, xf, r, petal="DecorFlowerPink", centre="DecorFlowerYellow", petals=5):
    for i in range(petals):
        a = 360 * i / petals
        sphere(m.g(petal), xf * at((0, 0, 0), (0, a, 0)) * at((r * 0.6, 0, 0), scale=(1, 0.35, 0.7)), r * 0.6, 10, 6)
    sphere(m.g(centre), xf * at(scale=(1, 0.7, 1)), r * 0.4, 10, 6, (0, r * 0.15, 0))


def decor_1():
    """A plain floor lamp: round base, slim brass pole, cream drum shade."""
    m = Mesh()
    shadow(m, 0.3, 0.3)
    lathe(m.g("DecorCream"), I, [(0, 0.045), (0.15, 0.045), (0.17, 0.03), (0.17, 0.01), (0.16, 0), (0, 0)], 24, sharp=[1, 4])
    cylinder(m.g("DecorBrass"), I, 0.018, 1.3, 10, y0=0.04)
    sphere(m.g("DecorBrass"), I, 0.03, 10, 6, (0, 0.06, 0))
    lathe(m.g("DecorShade"), I, [(0.19, 1.56), (0.26, 1.2), (0.25, 1.2), (0.18, 1.56)], 28, sharp=[1, 2, 3])
    annulus(m.g("DecorBrass"), at(scale=(1, 1, 1)), 0.185, 0.195, 28, 1.561)
    for y, r in ((1.21, 0.262), (1.55, 0.192)):
        torus(m.g("DecorBrass"), at((0, y, 0)), r, 0.008, 28, 5)
    sphere(m.g("DecorGlow"), I, 0.07, 12, 8, (0, 1.33, 0))
    tube(m.g("DecorBrass"), I, [(0.05, 1.3, 0), (0.05, 1.18, 0)], 0.003, 4)
    sphere(m.g("DecorBrass"), I, 0.012, 6, 4, (0.05, 1.17, 0))
    return m


def decor_7():
    """A fancy lamp: wooden tripod, a little round tray, a pleated coral shade with pom-poms."""
    m = Mesh()
    shadow(m, 0.34, 0.34)
    wood = m.g("DecorWood")
    top = (0, 0.95, 0)
    for i in range(3):
        a = 2 * math.pi * i / 3 + math.pi / 2
        foot = (0.29 * math.cos(a), 0.022, 0.29 * math.sin(a))
        tube(wood, I, [foot, (0.15 * math.cos(a), 0.5, 0.15 * math.sin(a)), top], [0.022, 0.02, 0.02], 8)
        sphere(m.g("DecorBrass"), I, 0.025, 8, 5, add(foot, (0, 0.004, 0)))
    lathe(m.g("DecorBrass"), at(top), [(0, 0.06), (0.04, 0.06), (0.045, 0), (0.03, -0.04), (0, -0.04)], 14)
    cylinder(m.g("DecorBrass"), I, 0.016, 0.45, 10, y0=1.0)
    # The tray halfway down, held by the legs.
    lathe(m.g("DecorWoodLight"), at((0, 0.55, 0)), [(0, 0.03), (0.17, 0.03), (0.185, 0.045), (0.19, 0.03), (0.18, 0), (0, 0)],
          24, sharp=[1, 2, 3])
    lathe(m.g("DecorTeal"), at((0.06, 0.58, -0.04)), [(0, 0.1), (0.04, 0.1), (0.05, 0.05), (0.03, 0), (0, 0)], 12)
    sphere(m.g("DecorFlowerPink"), I, 0.035, 10, 6, (0.06, 0.7, -0.04))
    # Pleated shade with a scalloped hem.
    y0, y1 = 1.22, 1.62

    def shade(u, v):
        a = 2 * math.pi * u
        r = lerp(0.31, 0.17, v) * (1 + 0.035 * abs(math.sin(a * 12)))
        hem = 0.025 * abs(math.sin(a * 8)) if v == 0 else 0.0
        return (r * math.cos(a), lerp(y0 - hem, y1, v), r * math.sin(a))

    surface(m.g("DecorCoral"), I, shade, 96, 4, both=True)
    torus(m.g("DecorCream"), at((0, y1, 0)), 0.17, 0.012, 32, 5)
    for i in range(16):
        a = 2 * math.pi * (i + 0.5) / 16
        sphere(m.g("DecorCream"), I, 0.026, 8, 5, (0.31 * math.cos(a), y0 - 0.045, 0.31 * math.sin(a)))
    sphere(m.g("DecorGlow"), I, 0.075, 12, 8, (0, 1.36, 0))
    sphere(m.g("DecorBrass"), I, 0.025, 10, 6, (0, 1.64, 0))
    return m


def pot(m, mat, r, h, rim=0.025, y=0.0, soil=True):
    lathe(m.g(mat), at((0, y, 0)), [(0, h - 0.02), (r - 0.02, h - 0.02), (r - 0.015, h), (r + 0.01, h), (r + 0.012, h - rim),
                                   (r, h - rim - 0.005), (r * 0.75, 0), (0, 0)], 20, sharp=[1, 2, 3, 4, 5, 6])
    if soil:
        disc(m.g("DecorSoil"), at((0, y + h - 0.03, 0)), r - 0.015, 20)


def decor_2():
    """A small potted plant: a terracotta pot and a fan of leaves."""
    m = Mesh()
    shadow(m, 0.24, 0.24)
    pot(m, "DecorTerracotta", 0.14, 0.24)
    rnd = Rand(2)
    for i in range(9):
        a = 360 * i / 9 + rnd.range(-10, 10)
        mat = ("DecorLeaf", "DecorLeafDark", "DecorLeafLight")[i % 3]
        ln = rnd.range(0.3, 0.42)
        blade(m.g(mat), at((0, 0.2, 0), (0, a, 0)) * at(rot=(-rnd.range(5, 20), 0, 0)), ln, 0.1, 0.55, 0.3, 6)
    return m


def decor_8():
    """A big leafy plant with flowers in a glazed teal pot."""
    m = Mesh()
    shadow(m, 0.34, 0.34)
    pot(m, "DecorTeal", 0.22, 0.42, rim=0.04)
    torus(m.g("DecorCream"), at((0, 0.22, 0)), 0.185, 0.012, 28, 5)
    rnd = Rand(8)
    stem = m.g("DecorLeafDark")
    # Broad leaves on short stalks, in three tiers, each tier turned against the last.
    tiers = ((0.45, 7, 0.09, (40, 52), 0.24), (0.7, 6, 0.07, (26, 36), 0.28), (0.95, 5, 0.04, (8, 20), 0.3))
    k = 0
    for t, (base, count, reach, pitch, ln) in enumerate(tiers):
        for i in range(count):
            a = 2 * math.pi * (i + 0.5 * t) / count + rnd.range(-0.15, 0.15)
            root = (reach * math.cos(a), base + rnd.range(-0.04, 0.04), reach * math.sin(a))
            tube(stem, I, [(0, 0.38, 0), (root[0] * 0.5, (0.38 + root[1]) / 2, root[2] * 0.5), root], 0.009, 5, caps=False)
            yaw = -math.degrees(math.atan2(root[2], root[0])) + 90
            leaf = at(root, (0, yaw, 0)) * at(rot=(rnd.range(*pitch), 0, 0))
            mat = ("DecorLeaf", "DecorLeafLight", "DecorLeafDark")[k % 3]
            blade(m.g(mat), leaf, ln * rnd.range(0.9, 1.05), 0.2, -0.35, 0.3, 6)
            k += 1
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.4
        h = rnd.range(1.0, 1.2)
        p = (0.12 * math.cos(a), h, 0.12 * math.sin(a))
        tube(stem, I, [(0, 0.4, 0), (p[0] * 0.5, h * 0.8, p[2] * 0.5), p], 0.007, 5, caps=False)
        flower(m, at(p, (-25, math.degrees(a), 0)), 0.065,
               "DecorFlowerPink" if i % 2 == 0 else "DecorFlowerYellow", "DecorCream" if i % 2 else "DecorFlowerYellow")
    return m


def rug_top(m, mat, key, poly, y):
    flat_poly(m.g(mat, key), I, poly, y)


def rug_edge(m, mat, poly, y):
    """The rug's soft edge, from its top down to the floor."""
    g = m.g(mat)
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        e = (b[0] - a[0], b[1] - a[1])
        ln = math.hypot(*e) or 1
        out = (e[1] / ln, 0, -e[0] / ln)
        if signed_area(poly) < 0:
            out = mul(out, -1)
        quad(g, I, [(a[0], y, a[1]), (b[0], y, b[1]), (b[0], 0, b[1]), (a[0], 0, a[1])], norm(add(out, (0, 0.6, 0))))


def decor_3():
    """A plain oval rug with a cream border."""
    m = Mesh()
    outer = ellipse(0.95, 0.66, 56)
    rug_top(m, "DecorRugCream", "Border", outer, 0.012)
    rug_top(m, "DecorRugPeach", "Field", ellipse(0.85, 0.56, 56), 0.013)
    rug_top(m, "DecorRugCream", "Line", ellipse(0.62, 0.38, 48), 0.014)
    rug_top(m, "DecorRugPeach", "Middle", ellipse(0.59, 0.35, 48), 0.015)
    rug_edge(m, "DecorRugCream", outer, 0.012)
    return m


def decor_9():
    """A patterned rug: coral border, teal field with paw prints and diamonds, tassels."""
    m = Mesh()
    w, d = 1.84, 1.26
    outer = rounded_rect(w, d, 0.08, 3)
    rug_top(m, "DecorRugCoral", "Border", outer, 0.012)
    rug_top(m, "DecorRugCream", "Band", rounded_rect(w - 0.14, d - 0.14, 0.05, 3), 0.013)
    rug_top(m, "DecorRugTeal", "Field", rounded_rect(w - 0.22, d - 0.22, 0.04, 3), 0.014)
    deco = m.g("DecorRugCream", "Pattern")
    for (cx, cz) in ((-0.5, 0.2), (0.5, -0.2), (0.0, 0.0)):
        flat_poly(deco, I, [(cx, cz - 0.2), (cx + 0.14, cz), (cx, cz + 0.2), (cx - 0.14, cz)], 0.015)
    paws = m.g("DecorRugYellow", "Paws")
    for (cx, cz, rot) in ((-0.62, -0.3, 20), (-0.2, -0.32, -10), (0.22, 0.3, 15), (0.62, 0.3, -20)):
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        for (dx, dz, rx, rz) in ((0, 0.02, 0.07, 0.055), (-0.075, -0.05, 0.028, 0.034), (-0.027, -0.085, 0.028, 0.034),
                                 (0.027, -0.085, 0.028, 0.034), (0.075, -0.05, 0.028, 0.034)):
            px, pz = cx + dx * ca - dz * sa, cz + dx * sa + dz * ca
            flat_poly(paws, I, ellipse(rx, rz, 12, px, pz), 0.015)
    rug_edge(m, "DecorRugCoral", outer, 0.012)
    tassel = m.g("DecorRugCream")
    for side in (-1, 1):
        for i in range(12):
            z = lerp(-d / 2 + 0.08, d / 2 - 0.08, i / 11)
            tube(tassel, I, [(side * (w / 2 - 0.01), 0.009, z), (side * (w / 2 + 0.07), 0.008, z)], 0.008, 5)
    return m


def decor_4():
    """A wicker basket bed, low at the front, with a pink cushion."""
    m = Mesh()
    shadow(m, 0.58, 0.44)
    rx, rz = 0.55, 0.4

    def top(a):
        front = max(0.0, -math.sin(a))
        return 0.44 - 0.2 * front ** 2

    def wall(scale, side):
        def f(u, v):
            a = 2 * math.pi * u
            y = lerp(0.02, top(a), v)
            weave = 1 + 0.012 * math.sin(y * 70) * side
            return (rx * scale * weave * math.cos(a), y, rz * scale * weave * math.sin(a))
        return f

    surface(m.g("DecorWicker"), I, wall(1.0, 1), 48, 10, facing=lambda p: (p[0], 0, p[2]))
    surface(m.g("DecorWickerDark"), I, wall(0.9, 1), 48, 6, facing=lambda p: (-p[0], 0, -p[2]))
    rim = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        rim.append((rx * 0.95 * math.cos(a), top(a), rz * 0.95 * math.sin(a)))
    tube(m.g("DecorWicker"), I, rim, 0.035, 8, closed=True)
    disc(m.g("DecorWickerDark"), at((0, 0.03, 0), scale=(rx * 0.9, 1, rz * 0.9)), 1.0, 36)
    lathe(m.g("DecorWicker"), at((0, 0, 0), scale=(rx, 1, rz)), [(0.98, 0.03), (1.0, 0.0), (0.0, 0.0)], 36)
    sphere(m.g("DecorCushionPink"), at((0, 0.12, 0.02), scale=(rx * 0.82, 0.11, rz * 0.8)), 1.0, 28, 10)
    # A little bone stitched on the cushion.
    bone = m.g("DecorCream")
    xf = at((0.12, 0.205, -0.05), (0, 20, 0))
    tube(bone, xf, [(-0.06, 0, 0), (0.06, 0, 0)], 0.018, 8)
    for ex in (-0.07, 0.07):
        for ez in (-0.02, 0.02):
            sphere(bone, xf, 0.024, 8, 5, (ex, 0, ez))
    return m


def decor_10():
    """A plush bed: a soft bolster round a tufted cushion, with a bone-shaped pillow."""
    m = Mesh()
    shadow(m, 0.58, 0.43)
    # The bolster runs lower across the front, where the dog steps in.
    flat = [p for p in rounded_rect(0.88, 0.58, 0.25, 8)]
    radii = [0.15 - (0.05 if z < -0.2 else 0.0) * max(0.0, 1 - abs(x) / 0.35) for (x, z) in flat]
    loop = [(x, r + 0.004, z) for (x, z), r in zip(flat, radii)]
    tube(m.g("DecorPlush"), I, loop, radii, 14, closed=True)
    rbox(m.g("DecorPlushCream"), I, (0.84, 0.13, 0.56), 0.06, 2, (0, 0.065, 0))
    for (bx, bz) in ((-0.2, -0.1), (0.2, -0.1), (0, 0.1), (-0.2, 0.15), (0.2, 0.15)):
        sphere(m.g("DecorPlush"), at(scale=(1, 0.5, 1)), 0.02, 8, 5, (bx, 0.26, bz))
    pillow = at((0.05, 0.2, 0.08), (0, -12, 0))
    tube(m.g("DecorFlowerYellow"), pillow, [(-0.16, 0, 0), (0.16, 0, 0)], 0.055, 12)
    for ex in (-0.19, 0.19):
        for ez in (-0.055, 0.055):
            sphere(m.g("DecorFlowerYellow"), pillow, 0.07, 12, 8, (ex, 0, ez))
    return m


def bowl(m, mat, r, h, xf=I, fill_mat=None, fill_y=None):
    lathe(m.g(mat), xf, [(0, h * 0.3), (r * 0.7, h * 0.3), (r * 0.78, h * 0.9), (r * 0.8, h), (r * 0.86, h),
                         (r * 0.92, h * 0.8), (r, h * 0.12), (r, 0.0), (0, 0)], 24, sharp=[1, 3, 4, 6, 7])
    if fill_mat:
        disc(m.g(fill_mat), xf, r * 0.76, 24, fill_y)


def kibble(m, xf, r, y, n, seed):
    rnd = Rand(seed)
    sphere(m.g("DecorKibble"), xf * at((0, y, 0), scale=(1, 0.35, 1)), r, 14, 6)
    for i in range(n):
        a = rnd.range(0, 2 * math.pi)
        d = r * math.sqrt(rnd.next()) * 0.8
        sphere(m.g("DecorKibble"), xf, 0.018, 6, 4, (d * math.cos(a), y + r * 0.3 * (1 - (d / r) ** 2) + 0.004, d * math.sin(a)))


def decor_5():
    """A dog bowl full of kibble."""
    m = Mesh()
    shadow(m, 0.24, 0.24)
    bowl(m, "DecorBowlRed", 0.2, 0.11)
    torus(m.g("DecorCream"), at((0, 0.055, 0)), 0.19, 0.01, 28, 5)
    kibble(m, I, 0.15, 0.065, 16, 5)
    return m


def bone_toy(m, mat, xf, length_, r):
    tube(m.g(mat), xf, [(-length_ / 2, 0, 0), (length_ / 2, 0, 0)], r, 10)
    for ex in (-1, 1):
        for ez in (-1, 1):
            sphere(m.g(mat), xf, r * 1.35, 10, 6, (ex * (length_ / 2 + r * 0.4), 0, ez * r * 0.95))


def decor_11():
    """A wooden stand with a food bowl and a water bowl, and a bone toy in front."""
    m = Mesh()
    shadow(m, 0.3, 0.3)
    stand = at((0, 0, 0.06))
    rbox(m.g("DecorWoodLight"), stand, (0.58, 0.1, 0.34), 0.03, 2, (0, 0.05, 0))
    for sx in (-0.15, 0.15):
        disc(m.g("DecorWood"), stand * at((sx, 0.101, 0)), 0.13, 24)
    bowl(m, "DecorBowlRed", 0.135, 0.085, stand * at((-0.145, 0.085, 0)))
    kibble(m, stand * at((-0.145, 0.085, 0)), 0.1, 0.05, 10, 11)
    bowl(m, "DecorBowlBlue", 0.135, 0.085, stand * at((0.145, 0.085, 0)), "DecorWater", 0.065)
    bone_toy(m, "DecorBone", at((0.02, 0.04, -0.2), (0, 12, 0)), 0.2, 0.028)
    return m


def clock_hands(m, xf, z, r, hour=-60, minute=60):
    for k, (ang, ln, wd) in enumerate(((hour, r * 0.5, 0.018), (minute, r * 0.78, 0.012))):
        pts = [(-wd, -0.02), (wd, -0.02), (wd * 0.6, ln), (0, ln + wd), (-wd * 0.6, ln)]
        extrude(m.g("DecorHands"), xf * at((0, 0, z - 0.004 * k), (0, 0, ang)), pts, -0.003, 0.0)


def decor_6():
    """A round wall clock with a mint rim."""
    m = Mesh()
    r = 0.25
    face = at(rot=(-90, 0, 0))  # lathe axis along -Z (towards the viewer)
    cylinder(m.g("DecorClockRim"), face, r + 0.02, 0.08, 40, y0=-0.05)
    disc(m.g("DecorClockFace"), face, r - 0.01, 40, 0.032)
    torus(m.g("DecorClockRim"), face * at((0, 0.03, 0)), r + 0.005, 0.03, 40, 10)
    marks = m.g("DecorHands")
    for i in range(12):
        a = 2 * math.pi * i / 12
        big = i % 3 == 0
        ln = 0.05 if big else 0.025
        c = (r - 0.05) if big else (r - 0.04)
        box(marks, at((c * math.sin(a), c * math.cos(a), -0.035), (0, 0, -math.degrees(a))),
            (0.016 if big else 0.01, ln, 0.006))
    clock_hands(m, I, -0.04, r)
    sphere(m.g("DecorClockRim"), at((0, 0, -0.05), scale=(1, 1, 0.5)), 0.02, 10, 6)
    return m


def decor_12():
    """A cuckoo clock: a little wooden house with a bird at its door, pendulum and pine-cone weights."""
    m = Mesh()
    wood, dark = m.g("DecorWoodLight"), m.g("DecorWood")
    bw, bh, bd = 0.34, 0.3, 0.11
    rbox(wood, I, (bw, bh, bd), 0.015, 1, (0, 0.05, 0.012))
    # Gable roof with a scalloped fascia.
    for side in (-1, 1):
        xf = at((side * 0.11, 0.255, 0.0), (0, 0, side * -36))
        rbox(m.g("DecorRoof"), xf, (0.3, 0.025, 0.14), 0.01, 1)
        for i in range(6):
            sphere(m.g("DecorRoof"), xf * at((-0.125 + i * 0.05, -0.012, -0.062), scale=(1, 0.6, 0.25)), 0.026, 8, 5)
    gable = [(-bw / 2, 0.2), (bw / 2, 0.2), (0, 0.335)]
    extrude(wood, I, gable, -0.043, 0.065)
    # The bird's arched door and the bird looking out.
    extrude(dark, I, rounded_rect(0.08, 0.09, 0.04, 4, 0, 0.245), -0.046, -0.043)
    bird = at((0, 0.235, -0.045))
    sphere(m.g("DecorBird"), bird, 0.024, 10, 6)
    sphere(m.g("DecorBird"), bird, 0.018, 8, 5, (0, 0.026, -0.005))
    cylinder(m.g("DecorCoral"), bird * at((0, 0.026, -0.015), (-90, 0, 0)), 0.006, 0.012, 6)
    # Clock face.
    face = at((0, 0.04, -0.043), (-90, 0, 0))
    cylinder(m.g("DecorWood"), face, 0.1, 0.008, 32, bottom=False)
    disc(m.g("DecorClockFace"), face, 0.095, 32, 0.0085)
    torus(m.g("DecorBrass"), face * at((0, 0.008, 0)), 0.1, 0.008, 32, 5)
    for i in range(12):
        a = 2 * math.pi * i / 12
        sphere(m.g("DecorHands"), I, 0.006, 5, 3, (0.08 * math.sin(a), 0.04 + 0.08 * math.cos(a), -0.052))
    clock_hands(m, at((0, 0.04, 0)), -0.053, 0.1, -40, 70)
    # Leaves carved at the top corners and a little heart under the face.
    for side in (-1, 1):
        blade(m.g("DecorLeafDark"), at((side * 0.14, -0.08, -0.05), (0, 0, side * 60)), 0.07, 0.04, 0.1, 0.1, 4)
    extrude(m.g("DecorCoral"), at((0, -0.06, -0.043)), heart(0.03), -0.006, 0.0)
    # Pendulum and the two weights on their chains.
    brass = m.g("DecorBrass")
    tube(brass, I, [(0, -0.1, -0.01), (0, -0.27, -0.01)], 0.005, 5)
    cylinder(brass, at((0, -0.29, -0.01), (-90, 0, 0)), 0.045, 0.012, 20, y0=-0.006)
    for wx, low in ((-0.09, -0.19), (0.09, -0.25)):
        tube(m.g("DecorHands"), I, [(wx, -0.1, 0.0), (wx, low, 0.0)], 0.004, 4)
        lathe(m.g("DecorWood"), at((wx, low, 0.0)),
              [(0, 0.0), (0.02, -0.01), (0.026, -0.025), (0.022, -0.04), (0.026, -0.055), (0.02, -0.07), (0.01, -0.08),
               (0, -0.082)], 12)
    return m


DECORS = {1: decor_1, 2: decor_2, 3: decor_3, 4: decor_4, 5: decor_5, 6: decor_6,
          7: decor_7, 8: decor_8, 9: decor_9, 10: decor_10, 11: decor_11, 12: decor_12}


# ------------------------------------------------------------------------------------------------
# Picture frames: id f and f + 4 share place f; the first four are wood or painted, the last four
# gilded. Each shows its own picture, Sprites/Pictures/Picture N.

def frame_materials():
    material("FrameWood", "#C98C5B", 0.3)
    material("FrameMint", "#8FD3C2", 0.35)
    material("FrameCoral", "#F39C88", 0.35)
    material("FrameSky", "#8EC5EC", 0.35)
    material("FrameGold", "#F2C45B", 0.9)
    material("FrameGoldDeep", "#D9A441", 0.85)
    material("FrameMat", "#FFF7EA", 0.05)
    for i in range(1, 9):
        material("FramePicture%d" % i, "#FFFFFF", 0.05, texture="Sprites/Pictures/Picture %d" % i)


# Moulding cross-sections as (outward offset, depth) from the inner edge round the front (-z) to
# the outer edge and back to the wall (+z 0.03).
PLAIN = [(0, 0.0), (0, -0.012), (0.012, -0.024), (0.05, -0.026), (0.062, -0.014), (0.064, 0.03)]
ROUNDED = [(0, 0.0), (0.0, -0.01), (0.008, -0.022), (0.022, -0.028), (0.04, -0.026), (0.052, -0.016),
           (0.056, 0.0), (0.056, 0.03)]
GILDED = [(0, 0.0), (0, -0.008), (0.01, -0.013), (0.016, -0.01), (0.022, -0.016), (0.034, -0.022),
          (0.05, -0.022), (0.06, -0.017), (0.066, -0.02), (0.078, -0.022), (0.09, -0.015), (0.092, 0.03)]


def picture(m, n, loop, z=0.001):
    """The picture behind the frame's opening, a little larger than it so no gap shows."""
    xs, ys = [p[0] for p in loop], [p[1] for p in loop]
    x0, x1, y0, y1 = min(xs) - 0.01, max(xs) + 0.01, min(ys) - 0.01, max(ys) + 0.01
    g = m.g("FramePicture%d" % n)
    grown = [(p[0] * (1 + 0.02 / max(x1 - x0, 0.01) * 2), p[1] * (1 + 0.02 / max(y1 - y0, 0.01) * 2)) for p in loop]
    ids = [g.vert((p[0], p[1], z), (0, 0, -1), ((p[0] - x0) / (x1 - x0), (p[1] - y0) / (y1 - y0))) for p in grown]
    for a, b, c in triangulate(grown):
        g.tri(ids[a], ids[b], ids[c])


def mat_board(m, outer, inner, z=-0.001):
    """A flat cream mat between the frame and a smaller picture (rectangles only)."""
    g = m.g("FrameMat")
    for r in rect_minus(outer, [inner]):
        rect(g, at((0, 0, z)), *r)


def beads(m, mat, loop, r, every, z):
    """Small beads along an outline, about `every` apart."""
    total = sum(math.hypot(loop[(i + 1) % len(loop)][0] - loop[i][0], loop[(i + 1) % len(loop)][1] - loop[i][1])
                for i in range(len(loop)))
    n = max(4, int(total / every))
    i, seg_start = 0, 0.0
    for k in range(n):
        target = total * k / n
        while True:
            a, b = loop[i % len(loop)], loop[(i + 1) % len(loop)]
            ln = math.hypot(b[0] - a[0], b[1] - a[1])
            if seg_start + ln >= target or ln == 0:
                t = (target - seg_start) / ln if ln else 0
                sphere(m.g(mat), at((lerp(a[0], b[0], t), lerp(a[1], b[1], t), z), scale=(1, 1, 0.6)), r, 6, 4)
                break
            seg_start += ln
            i += 1


def rosette(m, mat, x, y, r, z=-0.02):
    sphere(m.g(mat), at((x, y, z), scale=(1, 1, 0.35)), r, 12, 6)
    for i in range(6):
        a = 2 * math.pi * i / 6
        sphere(m.g(mat), at((x + r * 1.1 * math.cos(a), y + r * 1.1 * math.sin(a), z + 0.004), scale=(1, 1, 0.4)),
               r * 0.5, 8, 5)


def frame_rect(m, n, w, h, mat, profile, corner=0.0, mat_inset=0.0):
    """A rectangular frame of outside size w x h; the opening is inset by the moulding's width."""
    mw = profile[-1][0]
    iw, ih = w - 2 * mw, h - 2 * mw
    loop = rounded_rect(iw, ih, corner, 4) if corner else [(-iw / 2, -ih / 2), (iw / 2, -ih / 2), (iw / 2, ih / 2), (-iw / 2, ih / 2)]
    sweep_loop(m.g(mat), I, loop, profile)
    if mat_inset:
        pw, ph = iw - 2 * mat_inset, ih - 2 * mat_inset
        mat_board(m, (-iw / 2 - 0.01, -ih / 2 - 0.01, iw / 2 + 0.01, ih / 2 + 0.01), (-pw / 2, -ph / 2, pw / 2, ph / 2))
        picture(m, n, [(-pw / 2, -ph / 2), (pw / 2, -ph / 2), (pw / 2, ph / 2), (-pw / 2, ph / 2)], 0.0005)
    else:
        picture(m, n, loop)
    return iw, ih


def frame_oval(m, n, rx, ry, mat, profile, segs=48):
    mw = profile[-1][0]
    loop = ellipse(rx - mw, ry - mw, segs)
    sweep_loop(m.g(mat), I, loop, profile)
    picture(m, n, loop)
    return rx - mw, ry - mw


def frame_1():
    """Plain wood, a sunny landscape."""
    m = Mesh()
    frame_rect(m, 1, 0.78, 0.6, "FrameWood", PLAIN)
    return m


def frame_2():
    """A mint painted square frame with a cream mat, a paw print."""
    m = Mesh()
    frame_rect(m, 2, 0.56, 0.56, "FrameMint", ROUNDED, mat_inset=0.07)
    return m


def frame_3():
    """A coral painted portrait frame with rounded corners: the dog."""
    m = Mesh()
    frame_rect(m, 3, 0.5, 0.64, "FrameCoral", ROUNDED, corner=0.05)
    return m


def frame_4():
    """A round sky-blue frame: a bone."""
    m = Mesh()
    frame_oval(m, 4, 0.28, 0.28, "FrameSky", ROUNDED)
    return m


def frame_5():
    """A wide gilded frame with corner rosettes and beads: a rainbow."""
    m = Mesh()
    w, h = 0.86, 0.66
    iw, ih = frame_rect(m, 5, w, h, "FrameGold", GILDED)
    bead_loop = [(-iw / 2 - 0.028, -ih / 2 - 0.028), (iw / 2 + 0.028, -ih / 2 - 0.028), (iw / 2 + 0.028, ih / 2 + 0.028),
                 (-iw / 2 - 0.028, ih / 2 + 0.028)]
    beads(m, "FrameGoldDeep", bead_loop, 0.006, 0.022, -0.017)
    for sx in (-1, 1):
        for sy in (-1, 1):
            rosette(m, "FrameGoldDeep", sx * (w / 2 - 0.045), sy * (h / 2 - 0.045), 0.026)
    # A shell crest on top.
    for i in range(7):
        a = math.radians(180 * i / 6)
        tube(m.g("FrameGold"), I, [(0, h / 2 - 0.02, -0.018), (0.06 * math.cos(a), h / 2 - 0.02 + 0.05 * math.sin(a), -0.018)],
             0.009, 6)
    sphere(m.g("FrameGoldDeep"), at((0, h / 2 - 0.02, -0.02), scale=(1, 1, 0.5)), 0.02, 10, 6)
    return m


def frame_6():
    """A gilded oval with beads and a bow on top: the cat."""
    m = Mesh()
    rx, ry = 0.3, 0.34
    irx, iry = frame_oval(m, 6, rx, ry, "FrameGold", GILDED)
    beads(m, "FrameGoldDeep", ellipse(irx + 0.028, iry + 0.028, 64), 0.006, 0.022, -0.017)
    bow = at((0, ry - 0.03, -0.02))
    for side in (-1, 1):
        torus(m.g("FrameCoral"), bow * at((side * 0.045, 0, 0), (90, 0, 0), (1, 0.7, 1)), 0.035, 0.012, 16, 6)
        tube(m.g("FrameCoral"), bow, [(0, 0, 0), (side * 0.03, -0.06, 0), (side * 0.05, -0.1, 0)], 0.009, 6)
    sphere(m.g("FrameCoral"), bow * at(scale=(1, 1, 0.5)), 0.018, 10, 6)
    return m


def frame_7():
    """A gilded frame with scrolls at the corners and a mat: the house."""
    m = Mesh()
    w, h = 0.84, 0.64
    frame_rect(m, 7, w, h, "FrameGold", GILDED, mat_inset=0.05)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = sx * (w / 2 - 0.03), sy * (h / 2 - 0.03)
            torus(m.g("FrameGoldDeep"), at((x, y, -0.024), (90, 0, 0), (1, 0.6, 1)), 0.03, 0.009, 16, 6)
            sphere(m.g("FrameGold"), at((x, y, -0.02), scale=(1, 1, 0.5)), 0.016, 8, 5)
    return m


def frame_8():
    """A round gilded frame ringed with beads and topped with a star: the goldfish."""
    m = Mesh()
    r = 0.33
    ir, _ = frame_oval(m, 8, r, r, "FrameGold", GILDED, 56)
    beads(m, "FrameGoldDeep", ellipse(ir + 0.028, ir + 0.028, 64), 0.006, 0.022, -0.017)
    beads(m, "FrameGoldDeep", ellipse(r - 0.004, r - 0.004, 64), 0.008, 0.04, -0.012)
    extrude(m.g("FrameGoldDeep"), at((0, r - 0.01, -0.022)), star(0.05, 0.024), -0.008, 0.0)
    return m


FRAMES = {1: frame_1, 2: frame_2, 3: frame_3, 4: frame_4, 5: frame_5, 6: frame_6, 7: frame_7, 8: frame_8}


# --- the pictures ------------------------------------------------------------------------------

def picture_1(w=220, h=160):
    """A sunny landscape."""
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h * 0.6, hexc("#86C9F2"), hexc("#D8F1FF")))
    sun(cv, w * 0.2, h * 0.22, h * 0.1)
    cloud(cv, w * 0.62, h * 0.18, h * 0.06)
    cloud(cv, w * 0.86, h * 0.32, h * 0.045)
    hill(cv, w * 0.8, h * 0.75, w * 0.55, h * 0.3, hexc("#A8DC94"))
    hill(cv, w * 0.15, h * 0.8, w * 0.5, h * 0.28, hexc("#93D383"))
    hill(cv, w * 0.5, h * 1.15, w * 0.8, h * 0.42, hexc("#7CC872"))
    fill(cv, sd_poly([(w * 0.44, h), (w * 0.56, h), (w * 0.52, h * 0.74), (w * 0.5, h * 0.74)]), hexc("#F3DDB0"))
    tree(cv, w * 0.76, h * 0.66, h * 0.16)
    rnd = Rand(31)
    for _ in range(26):
        x, y = rnd.range(6, w - 6), rnd.range(h * 0.8, h - 5)
        c = ("#FF9DB8", "#FFD65E", "#FFFFFF")[int(rnd.next() * 3) % 3]
        fill(cv, sd_circle(x, y, 2.4), hexc(c))
    return cv


def picture_2(s=160):
    """A big paw print with hearts."""
    cv = Canvas(s, s)
    fill(cv, full(cv), hexc("#C4EADF"))
    for i in range(5):
        for j in range(5):
            fill(cv, sd_circle((i + 0.5 + (j % 2) * 0.5) * s / 5, (j + 0.5) * s / 5, 3.5), hexc("#D8F2EA"))
    paw(cv, s * 0.5, s * 0.56, s * 0.3, hexc("#F28C7A"))
    for (x, y, r) in ((0.2, 0.2, 0.07), (0.82, 0.8, 0.06)):
        fill(cv, sd_poly([(s * x + p[0], s * y - p[1]) for p in heart(s * r)]), hexc("#FF9DB8"))
    return cv


def picture_3(w=144, h=196):
    """A portrait of a happy dog with floppy ears and a red collar."""
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h, hexc("#A9D8F5"), hexc("#E4F4FF")))
    cx = w / 2
    fill(cv, sd_ellipse(cx, h * 1.02, w * 0.46, h * 0.28), hexc("#F6E2C3"))  # shoulders
    fill(cv, sd_rbox(cx, h * 0.79, w * 0.3, h * 0.035, 6), hexc("#EE6F62"))  # collar
    fill(cv, sd_circle(cx, h * 0.84, 8), hexc("#FFD45A"))
    for side in (-1, 1):
        fill(cv, sd_ellipse(cx + side * w * 0.32, h * 0.45, w * 0.12, h * 0.2, side * 18), hexc("#B9794E"))
    fill(cv, sd_ellipse(cx, h * 0.45, w * 0.32, h * 0.25), hexc("#F8E6C8"))  # head
    fill(cv, sd_ellipse(cx + w * 0.13, h * 0.38, w * 0.11, h * 0.08), hexc("#D49A6A"))  # eye patch
    fill(cv, sd_ellipse(cx, h * 0.57, w * 0.18, h * 0.1), hexc("#FFF5E6"))  # muzzle
    eye(cv, cx - w * 0.12, h * 0.39, w * 0.045)
    eye(cv, cx + w * 0.12, h * 0.39, w * 0.045)
    fill(cv, sd_ellipse(cx, h * 0.53, w * 0.07, h * 0.035), hexc("#4A2F24"))  # nose
    fill(cv, sd_circle(cx - w * 0.025, h * 0.52, 2.2), hexc("#8A6A5C"))
    fill(cv, sd_ellipse(cx, h * 0.64, w * 0.05, h * 0.045), hexc("#F58FA0"))  # tongue
    for side in (-1, 1):
        fill(cv, sd_ring(cx + side * w * 0.06, h * 0.575, w * 0.06, 2.4, -math.pi, 0), hexc("#6B4A3A"))
    for side in (-1, 1):
        fill(cv, sd_circle(cx + side * w * 0.2, h * 0.52, w * 0.04), hexc("#FFB9B0", 0.7))  # cheeks
    return cv


def picture_4(s=160):
    """A bone on sunny yellow."""
    cv = Canvas(s, s)
    fill(cv, full(cv), radial(s / 2, s / 2, s * 0.7, hexc("#FFE48E"), hexc("#FFD05E")))
    rnd = Rand(4)
    for _ in range(18):
        fill(cv, sd_circle(rnd.range(0, s), rnd.range(0, s), rnd.range(2, 4)), hexc("#FFF1BF"))
    f, bb = bone_shape(s / 2, s / 2, s * 0.28, -25)
    fill(cv, ((lambda x, y: f(x, y) - 4), bb), hexc("#C98F60"))
    fill(cv, (f, bb), hexc("#FFF6E4"))
    fill(cv, sd_seg(s * 0.38, s * 0.52, s * 0.6, s * 0.42, 2.5), hexc("#FFFFFF", 0.8))
    return cv


def picture_5(w=228, h=160):
    """A rainbow over two clouds."""
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h, hexc("#7EC2F0"), hexc("#D6F0FF")))
    cx, cy = w / 2, h * 0.86
    colours = ["#F47C74", "#F9A860", "#FFD65E", "#8ED58A", "#7BB8EE", "#B59BE0"]
    for i, c in enumerate(colours):
        fill(cv, sd_ring(cx, cy, w * 0.42 - i * 9, 9.5, 0, math.pi), hexc(c))
    cloud(cv, w * 0.14, h * 0.8, h * 0.11)
    cloud(cv, w * 0.86, h * 0.8, h * 0.11)
    fill(cv, sd_rbox(w / 2, h * 0.98, w, h * 0.06), hexc("#9ED98C"))
    for (x, y) in ((0.5, 0.18), (0.3, 0.3), (0.7, 0.28)):
        fill(cv, sd_poly([(w * x + p[0], h * y - p[1]) for p in star(6, 2.6)]), hexc("#FFFFFF", 0.9))
    return cv


def picture_6(w=168, h=200):
    """A ginger cat's face."""
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h, hexc("#FFD3DC"), hexc("#FFEFF2")))
    cx, cy = w / 2, h * 0.55
    for side in (-1, 1):
        fill(cv, sd_poly([(cx + side * w * 0.38, cy - h * 0.05), (cx + side * w * 0.33, cy - h * 0.38),
                          (cx + side * w * 0.08, cy - h * 0.2)]), hexc("#F4A55A"))
        fill(cv, sd_poly([(cx + side * w * 0.32, cy - h * 0.1), (cx + side * w * 0.3, cy - h * 0.3),
                          (cx + side * w * 0.15, cy - h * 0.19)]), hexc("#FFB9B0"))
    fill(cv, sd_ellipse(cx, cy, w * 0.38, h * 0.27), hexc("#F4A55A"))
    for dx in (-0.08, 0, 0.08):
        fill(cv, sd_seg(cx + dx * w, cy - h * 0.25, cx + dx * w * 0.8, cy - h * 0.15, 2.6, 1.2), hexc("#D97E38"))
    fill(cv, sd_ellipse(cx, cy + h * 0.11, w * 0.2, h * 0.1), hexc("#FFF1E0"))
    for side in (-1, 1):
        ex = cx + side * w * 0.15
        fill(cv, sd_ellipse(ex, cy - h * 0.03, w * 0.065, h * 0.06), hexc("#8FD27A"))
        fill(cv, sd_ellipse(ex, cy - h * 0.03, w * 0.018, h * 0.05), hexc("#3E2A20"))
        fill(cv, sd_circle(ex - w * 0.02, cy - h * 0.055, 2.2), hexc("#FFFFFF"))
        for k in (-1, 0, 1):
            fill(cv, sd_seg(cx + side * w * 0.12, cy + h * 0.1 + k * 5, cx + side * w * 0.42, cy + h * 0.07 + k * 10, 0.9),
                 hexc("#6B4A3A", 0.8))
    fill(cv, sd_poly([(cx - 7, cy + h * 0.06), (cx + 7, cy + h * 0.06), (cx, cy + h * 0.1)]), hexc("#F58FA0"))
    for side in (-1, 1):
        fill(cv, sd_ring(cx + side * 6, cy + h * 0.12, 6, 2, -math.pi, 0), hexc("#6B4A3A"))
    return cv


def picture_7(w=234, h=150):
    """A little house with a red roof, a tree and a path."""
    cv = Canvas(w, h)
    fill(cv, full(cv), vgrad(0, h * 0.7, hexc("#8FCDF3"), hexc("#DDF3FF")))
    sun(cv, w * 0.85, h * 0.2, h * 0.09)
    cloud(cv, w * 0.2, h * 0.18, h * 0.06)
    fill(cv, sd_rbox(w / 2, h * 0.9, w, h * 0.2), hexc("#8DD27F"))
    hx, base = w * 0.45, h * 0.8
    fill(cv, sd_rbox(hx + w * 0.1, base - h * 0.52, w * 0.03, h * 0.1), hexc("#C96D5A"))  # chimney
    for i, (dx, dy, r) in enumerate(((0.1, 0.66, 6), (0.13, 0.74, 8), (0.17, 0.82, 10))):
        fill(cv, sd_circle(hx + w * dx, base - h * dy, r), hexc("#FFFFFF", 0.85))
    fill(cv, sd_rbox(hx, base - h * 0.2, w * 0.17, h * 0.2, 2), hexc("#FFF1DC"))
    fill(cv, sd_poly([(hx - w * 0.21, base - h * 0.38), (hx + w * 0.21, base - h * 0.38), (hx, base - h * 0.66)]),
         hexc("#EE6F62"))
    fill(cv, sd_rbox(hx, base - h * 0.1, w * 0.035, h * 0.1, 3), hexc("#8FD3C2"))
    fill(cv, sd_circle(hx + w * 0.02, base - h * 0.1, 1.8), hexc("#FFD45A"))
    for dx in (-0.1, 0.1):
        fill(cv, sd_rbox(hx + dx * w, base - h * 0.24, w * 0.035, h * 0.06, 2), hexc("#A9DCF5"))
        fill(cv, sd_rbox(hx + dx * w, base - h * 0.24, 0.9, h * 0.06), hexc("#FFFFFF"))
        fill(cv, sd_rbox(hx + dx * w, base - h * 0.24, w * 0.035, 0.9), hexc("#FFFFFF"))
    fill(cv, sd_poly([(hx - w * 0.03, base), (hx + w * 0.03, base), (hx + w * 0.09, h), (hx - w * 0.07, h)]), hexc("#F3DDB0"))
    tree(cv, w * 0.82, base + h * 0.02, h * 0.2)
    for i in range(7):
        x = w * (0.03 + i * 0.035)
        fill(cv, sd_rbox(x, base - h * 0.02, 2.2, h * 0.07, 1), hexc("#FFFFFF"))
    fill(cv, sd_rbox(w * 0.135, base - h * 0.04, w * 0.11, 1.3), hexc("#FFFFFF"))
    return cv


def picture_8(s=176):
    """A goldfish among bubbles and waving weed."""
    cv = Canvas(s, s)
    fill(cv, full(cv), vgrad(0, s, hexc("#9ADCF5"), hexc("#4FA9DB")))
    fill(cv, sd_ellipse(s * 0.5, s * 1.05, s * 0.7, s * 0.16), hexc("#F3DDB0"))
    for (x, hgt, ph) in ((0.18, 0.45, 0), (0.27, 0.32, 1.5), (0.8, 0.4, 0.8)):
        pts = [(s * x + 6 * math.sin(ph + k * 0.9), s * (1 - hgt * k / 6) - 6) for k in range(7)]
        for a, b in zip(pts, pts[1:]):
            fill(cv, sd_seg(a[0], a[1], b[0], b[1], 3.5), hexc("#6CC77A"))
    fx, fy = s * 0.52, s * 0.48
    fill(cv, sd_poly([(fx + s * 0.17, fy), (fx + s * 0.34, fy - s * 0.13), (fx + s * 0.3, fy), (fx + s * 0.34, fy + s * 0.13)]),
         hexc("#FFA24C"))
    fill(cv, sd_ellipse(fx, fy, s * 0.22, s * 0.14), hexc("#FF9A3C"))
    fill(cv, sd_ellipse(fx + s * 0.02, fy - s * 0.13, s * 0.08, s * 0.04, -15), hexc("#FFB765"))
    fill(cv, sd_ellipse(fx + s * 0.02, fy + s * 0.06, s * 0.05, s * 0.03, 25), hexc("#FFB765"))
    for k in range(3):
        fill(cv, sd_ring(fx - s * 0.02 + k * s * 0.06, fy, s * 0.1, 1.6, -0.6, 0.6), hexc("#F07F2A", 0.6))
    eye(cv, fx - s * 0.12, fy - s * 0.03, s * 0.035)
    fill(cv, sd_ring(fx - s * 0.19, fy + s * 0.035, 4, 1.6, -math.pi, 0), hexc("#C4541F"))
    for (x, y, r) in ((0.24, 0.36, 5), (0.2, 0.25, 7), (0.26, 0.13, 4), (0.7, 0.2, 5)):
        fill(cv, sd_ring(s * x, s * y, r, 1.8), hexc("#FFFFFF", 0.85))
        fill(cv, sd_circle(s * x - r * 0.35, s * y - r * 0.35, 1.3), hexc("#FFFFFF"))
    return cv


PICTURES = {1: picture_1, 2: picture_2, 3: picture_3, 4: picture_4, 5: picture_5, 6: picture_6, 7: picture_7,
            8: picture_8}


# ------------------------------------------------------------------------------------------------

def check_fits(name, mesh, lo, hi):
    (x0, y0, z0), (x1, y1, z1) = mesh.bounds()
    eps = 1e-4
    ok = x0 >= lo[0] - eps and y0 >= lo[1] - eps and z0 >= lo[2] - eps and \
        x1 <= hi[0] + eps and y1 <= hi[1] + eps and z1 <= hi[2] + eps
    if not ok:
        sys.exit("%s does not fit its place: bounds %s .. %s, allowed %s .. %s" %
                 (name, r3((x0, y0, z0)), r3((x1, y1, z1)), lo, hi))


def main():
    global OUT
    args = sys.argv[1:]
    if args[:1] == ["--out"] and len(args) == 2:
        OUT = os.path.abspath(args[1])
    elif args:
        sys.exit("usage: generate_room.py [--out DIR]")
    for name, draw in (("Sky", draw_sky), ("Night Sky", draw_night_sky), ("Sun Patch", draw_sun_patch),
                       ("Glow", draw_glow)):
        write_bytes("Home/Room/Textures/%s.png" % name, draw().png())
    for i, draw in PICTURES.items():
        write_bytes("Sprites/Pictures/Picture %d.png" % i, draw().png())
    build_room()
    decor_materials()
    for i, make in DECORS.items():
        mesh = make()
        w, d, h = DECOR_SIZES[(i - 1) % 6 + 1]
        if (i - 1) % 6 + 1 == 6:
            check_fits("Decor %d" % i, mesh, (-w / 2, -d / 2, -h / 2), (w / 2, d / 2, h / 2))
        else:
            check_fits("Decor %d" % i, mesh, (-w / 2, 0, -d / 2), (w / 2, h, d / 2))
        name = "Decor %d" % i
        write_json("Home/Decors/%s.json" % name, obj(name, children=[mesh_node("Model", mesh, "Home/Decors/Meshes/" + name)]))
    frame_materials()
    for i, make in FRAMES.items():
        mesh = make()
        w, h, d = FRAME_SIZE
        check_fits("Frame %d" % i, mesh, (-w / 2, -h / 2, -d / 2), (w / 2, h / 2, d / 2))
        name = "Frame %d" % i
        write_json("Home/Frames/%s.json" % name, obj(name, children=[mesh_node("Model", mesh, "Home/Frames/Meshes/" + name)]))
    for name, m in sorted(MATERIALS.items()):
        write_json("Materials/%s.json" % name, m)


if __name__ == "__main__":
    main()
