#!/usr/bin/env python3
"""Writes the tweezers and pliers content: their materials, animation clips and controllers, effect
templates, the worm, solid, hole and tick parts, the tool templates (every id and version of the
two slots), levels 1-4 and special levels 1-10. Edit the numbers here, run it, commit the output.

    python3 resources/Game/Tools/generate.py

The special levels put the same tools together in other mixes. The special animal in the clinic
is the level scene's dog until animal patients exist (the home screen shows the table's animal).

The levels sit on the level scene's dog ("Game/Dog", posed as "Game/Patient" poses it): parts are
children of the dog, placed on the surface of its body shapes, so run this again whenever the dog
changes. Camera views and the tools' drag boxes are worked out from where the parts end up.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
SCREEN = (640, 1136)


# --- small vector maths (the engine's conventions: left-handed, +Y up, +Z forward, Euler Z then X
# then Y, so R = Ry * Rx * Rz)

def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def mul(a, k):
    return [x * k for x in a]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    n = math.sqrt(dot(a, a))
    return [x / n for x in a]


def matmul(m, n):
    return [[sum(m[i][k] * n[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def euler_matrix(e):
    x, y, z = (math.radians(a) for a in e)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return matmul(ry, matmul(rx, rz))


def matrix_euler(m):
    sx = max(-1.0, min(1.0, -m[1][2]))
    x = math.asin(sx)
    if abs(sx) < 0.99999:
        y = math.atan2(m[0][2], m[2][2])
        z = math.atan2(m[1][0], m[1][1])
    else:
        y = math.atan2(-m[2][0], m[0][0])
        z = 0.0
    return [round(math.degrees(a), 3) for a in (x, y, z)]


def basis_euler(up, facing):
    """Euler angles of a rotation whose local +Y is `up` and whose local +Z leans towards `facing`."""
    y = norm(up)
    z = sub(facing, mul(y, dot(facing, y)))
    z = norm(z)
    x = cross(y, z)
    return matrix_euler([[x[0], y[0], z[0]], [x[1], y[1], z[1]], [x[2], y[2], z[2]]])


def r3(v):
    return [round(a, 4) for a in v]


class View:
    """A camera pose and the projection the engine uses (vertical field of view, pixels from the
    top-left)."""

    def __init__(self, position, rotation, fov):
        self.position, self.rotation, self.fov = position, rotation, fov
        m = euler_matrix(rotation)
        self.right = [m[0][0], m[1][0], m[2][0]]
        self.up = [m[0][1], m[1][1], m[2][1]]
        self.forward = [m[0][2], m[1][2], m[2][2]]

    @staticmethod
    def looking_at(target, yaw, pitch, distance, fov=60.0):
        f = [math.cos(math.radians(pitch)) * math.sin(math.radians(yaw)), -math.sin(math.radians(pitch)),
             math.cos(math.radians(pitch)) * math.cos(math.radians(yaw))]
        return View(r3(sub(target, mul(f, distance))), [round(pitch, 3), round(yaw, 3), 0.0], fov)

    def depth(self, p):
        return dot(sub(p, self.position), self.forward)

    def screen(self, p):
        d = sub(p, self.position)
        z = dot(d, self.forward)
        t = math.tan(math.radians(self.fov) / 2)
        aspect = SCREEN[0] / SCREEN[1]
        nx = dot(d, self.right) / (z * t * aspect)
        ny = dot(d, self.up) / (z * t)
        return [(nx + 1) / 2 * SCREEN[0], (1 - ny) / 2 * SCREEN[1]]

    def world(self, px, depth):
        t = math.tan(math.radians(self.fov) / 2)
        aspect = SCREEN[0] / SCREEN[1]
        nx = px[0] / SCREEN[0] * 2 - 1
        ny = 1 - px[1] / SCREEN[1] * 2
        return add(self.position, add(mul(self.forward, depth),
                                      add(mul(self.right, nx * depth * t * aspect), mul(self.up, ny * depth * t))))


# --- writing

def write_json(rel, value):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def renderer(mesh, material, **sizes):
    c = {"type": "MeshRenderer", "m_Mesh": mesh, "m_Materials": ["Materials/" + material]}
    for k, v in sizes.items():
        c["m_" + k] = v
    return c


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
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


def nested(template, name, position, rotation=None, components=None, children=None, tag=None, overrides=None):
    o = {"template": template, "name": name, "position": r3(position)}
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if components:
        o["components"] = components
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


# --- materials

MATERIALS = {
    "ToolSteel": {"color": [0.80, 0.84, 0.88, 1], "specular": 0.8},
    "ToolSteelDark": {"color": [0.60, 0.66, 0.72, 1], "specular": 0.7},
    "ToolGrip": {"color": [0.45, 0.80, 0.72, 1], "specular": 0.3},
    "ToolHandle": {"color": [0.98, 0.52, 0.44, 1], "specular": 0.3},
    "ToolGold": {"color": [1.0, 0.80, 0.32, 1], "specular": 0.95},
    "ToolGoldDeep": {"color": [0.93, 0.64, 0.22, 1], "specular": 0.9},
    "WormPink": {"color": [0.98, 0.64, 0.70, 1], "specular": 0.45},
    "WormGreen": {"color": [0.62, 0.86, 0.52, 1], "specular": 0.45},
    "WormRed": {"color": [0.94, 0.40, 0.38, 1], "specular": 0.45},
    "WormEyeWhite": {"color": [1.0, 1.0, 1.0, 1], "specular": 0.6},
    "WormEyePupil": {"color": [0.24, 0.16, 0.12, 1], "specular": 0.9},
    "WormCheek": {"color": [1.0, 0.50, 0.55, 1], "specular": 0.1},
    "WormHole": {"color": [0.42, 0.22, 0.20, 1], "specular": 0.05},
    "WormHoleRim": {"color": [0.93, 0.62, 0.56, 1], "specular": 0.1},
    "WormBone": {"color": [0.98, 0.95, 0.86, 1], "specular": 0.35},
    "WormButton": {"color": [0.40, 0.70, 0.92, 1], "specular": 0.5},
    "WormButtonHole": {"color": [0.25, 0.42, 0.60, 1], "specular": 0.2},
    "WormThorn": {"color": [0.56, 0.66, 0.32, 1], "specular": 0.2},
    "WormThornTip": {"color": [0.48, 0.36, 0.22, 1], "specular": 0.2},
    "TickBody": {"color": [0.56, 0.32, 0.27, 1], "specular": 0.7},
    "TickBack": {"color": [0.44, 0.24, 0.21, 1], "specular": 0.7},
    "TickLeg": {"color": [0.38, 0.24, 0.20, 1], "specular": 0.3},
    "TickEye": {"color": [1.0, 1.0, 1.0, 1], "specular": 0.9},
}


# --- animation clips and controllers

ANIM = "Game/Tools/Anim/"


def key(t, v):
    return {"time": round(t, 4), "value": v}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def clip(name, length, wrap, curves, events=None):
    c = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        c["events"] = events
    write_json("Game/Tools/Anim/%s.anim.json" % name, c)
    return ANIM + name


def controller(name, parameters, states, transitions=None, default=None):
    layer = {"states": states}
    if default:
        layer["defaultState"] = default
    if transitions:
        layer["transitions"] = transitions
    write_json("Game/Tools/Anim/%s.controller.json" % name, {"parameters": parameters, "layers": [layer]})
    return ANIM + name


def wave(t, period, amp, phase=0.0):
    return amp * math.sin(2 * math.pi * (t / period + phase))


WORM_CHAIN = ["Body", "Body/S1", "Body/S1/S2", "Body/S1/S2/S3", "Body/S1/S2/S3/Head"]
SEG = 0.034  # spacing of the worm's segments at rest, before WORM_SIZE
WORM_SIZE = 1.3  # the whole chain is scaled up from its "Body"


def worm_wiggle_curves(period, amp, steps=8):
    curves = []
    for i, path in enumerate(WORM_CHAIN[1:]):
        keys = []
        for s in range(steps + 1):
            t = period * s / steps
            keys.append(key(t, [round(wave(t, period, amp * 0.5, 0.25 + i * 0.18), 3), 0,
                                round(wave(t, period, amp, i * 0.18), 3)]))
        curves.append(curve(path, "rotation", keys))
    return curves


def chain_pose(base_y, spacing, bends):
    """Key values (single pose) for the worm chain: base height, segment spacing, per-link z bends."""
    curves = [curve("Body", "position", [key(0, [0, base_y * WORM_SIZE, 0])])]
    for i, path in enumerate(WORM_CHAIN[1:]):
        curves.append(curve(path, "position", [key(0, [0, spacing if i < 3 else spacing * 1.15, 0])]))
        curves.append(curve(path, "rotation", [key(0, [0, 0, bends[i]])]))
    return curves


def make_anims():
    out = {}
    # The worm in the skin: a slow wriggle, stopped by its "Idle" bool (one level worm keeps still).
    wiggle = clip("WormWiggle", 1.2, "loop", worm_wiggle_curves(1.2, 9))
    still = clip("WormStill", 0.5, "once", chain_pose(0, SEG, [0, 0, 0, 0]))
    out["worm"] = controller("Worm", [{"name": "Idle", "type": "bool", "default": True}], [
        {"name": "Wiggle", "clip": wiggle}, {"name": "Still", "clip": still}], [
        {"from": "Wiggle", "to": "Still", "conditions": [{"parameter": "Idle", "mode": "ifNot"}], "duration": 0.3},
        {"from": "Still", "to": "Wiggle", "conditions": [{"parameter": "Idle", "mode": "if"}], "duration": 0.3}])

    # The worm model the tweezers pull: it lengthens out of its hole with "Blend" (0 at rest, 2 fully
    # stretched), then wriggles free; its burst fires on the way out.
    rest = clip("WormPullRest", 0.5, "loop", chain_pose(0, SEG, [0, 0, 0, 0]))
    stretched = clip("WormPullStretched", 0.5, "loop", chain_pose(-0.08, 0.07, [5, -4, 4, -3]))
    out_curves = [curve("Body", "position", [key(t, [0, y * WORM_SIZE, 0]) for t, y in
                                             ((0, -0.08), (0.18, 0.1), (0.45, 0.16), (1.0, 0.15))])]
    bends = [(22, -18, 15, -10), (-25, 20, -16, 12), (18, -14, 10, -8)]
    for i, path in enumerate(WORM_CHAIN[1:]):
        out_curves.append(curve(path, "position", [key(0, [0, 0.07, 0]), key(0.3, [0, SEG * 1.05, 0])]))
        out_curves.append(curve(path, "rotation", [
            key(0, [0, 0, 0]), key(0.25, [0, 0, bends[0][i]]), key(0.5, [0, 0, bends[1][i]]),
            key(0.75, [0, 0, bends[2][i]]), key(1.0, [0, 0, bends[0][i] * 0.5])]))
    wriggle_out = clip("WormPullOut", 1.0, "once", out_curves, [{"time": 0.05, "operation": "PlayPhotFX"}])
    idle = clip("WormPullIdle", 1.2, "loop", worm_wiggle_curves(1.2, 9))
    out["worm_model"] = controller("WormModel", [
        {"name": "Blend", "type": "float", "default": 0}, {"name": "IsPull", "type": "bool", "default": False},
        {"name": "Idle", "type": "trigger"}, {"name": "reset", "type": "trigger"}], [
        {"name": "Idle", "clip": idle},
        {"name": "Pull", "blend": {"parameter": "Blend", "children": [
            {"threshold": 0, "clip": rest}, {"threshold": 2, "clip": stretched}]}},
        {"name": "EndRutSau", "clip": wriggle_out}], [
        # "Idle" is fired when the model first shows, which is already mid-grip: it starts nothing,
        # so it can never pull the model out of its pull-out.
        {"from": "any", "to": "Idle", "conditions": [{"parameter": "reset"}]},
        {"from": "Idle", "to": "Pull", "conditions": [{"parameter": "IsPull", "mode": "if"}], "duration": 0.1}])

    # A worm hole closes once its last worm is out; a solid's hole plays its one clip.
    open_clip = clip("HoleOpen", 1.0, "loop", [curve("", "scale", [key(0, [1, 1, 1])])])
    close_curves = [curve("", "scale", [key(0, [1, 1, 1]), key(0.12, [1.15, 1, 1.15]), key(0.5, [0, 0, 0])])]
    close = clip("HoleClose", 0.5, "once", close_curves)
    out["hole"] = controller("Hole", [], [{"name": "Open", "clip": open_clip}, {"name": "CoLai", "clip": close}])
    out["hole_clip"] = close

    # Tweezers: "isUse" closes the arms on what they hold.
    def arms(a):
        return [curve("Model/Pivot L", "rotation", [key(0, [0, 0, -a])]),
                curve("Model/Pivot R", "rotation", [key(0, [0, 0, a])])]
    t_open = clip("TweezersOpen", 0.2, "once", arms(4.5))
    t_grip = clip("TweezersGrip", 0.2, "once", arms(0.4))
    out["tweezers"] = controller("Tweezers", [{"name": "isUse", "type": "bool", "default": False}], [
        {"name": "Open", "clip": t_open}, {"name": "Grip", "clip": t_grip}], [
        {"from": "Open", "to": "Grip", "conditions": [{"parameter": "isUse", "mode": "if"}], "duration": 0.12},
        {"from": "Grip", "to": "Open", "conditions": [{"parameter": "isUse", "mode": "ifNot"}], "duration": 0.2}])

    # Pliers: open at rest, "Kep" grips, "Kill" squeezes with a small punch.
    def jaws(a):
        return [curve("Model/Pivot L", "rotation", [key(0, [0, 0, -a])]),
                curve("Model/Pivot R", "rotation", [key(0, [0, 0, a])])]
    p_idle = clip("PliersIdle", 0.3, "once", jaws(7))
    p_grip = clip("PliersGrip", 0.15, "once", [curve("Model/Pivot L", "rotation", [key(0, [0, 0, -7]), key(0.15, [0, 0, -1.5])]),
                                               curve("Model/Pivot R", "rotation", [key(0, [0, 0, 7]), key(0.15, [0, 0, 1.5])])])
    p_kill = clip("PliersSqueeze", 0.3, "once", [
        curve("Model/Pivot L", "rotation", [key(0, [0, 0, -1.5]), key(0.08, [0, 0, 1.0])]),
        curve("Model/Pivot R", "rotation", [key(0, [0, 0, 1.5]), key(0.08, [0, 0, -1.0])]),
        curve("Model", "scale", [key(0, [1, 1, 1]), key(0.08, [1.08, 0.94, 1.08]), key(0.3, [1, 1, 1])])])
    out["pliers"] = controller("Pliers", [], [
        {"name": "Idle", "clip": p_idle}, {"name": "Kep", "clip": p_grip}, {"name": "Kill", "clip": p_kill}])

    # Tick: legs paddle at rest; "GapVeCho 0" pulls it up with "Blend" (0 to 0.6 and past), then it
    # pops free ("GapVeChoEnd", whose end lets a tap squash it) and flattens when squashed ("Die").
    def legs(period, amp, phase0=0.0, steps=6):
        cs = []
        for side, sgn in (("L", -1), ("R", 1)):
            for i in range(4):
                ks = []
                for s in range(steps + 1):
                    t = period * s / steps
                    ks.append(key(t, [round(wave(t, period, amp, phase0 + i * 0.25 + (0.5 if side == "L" else 0)), 2),
                                      0, sgn * 55]))
                cs.append(curve("Legs/Leg %s%d" % (side, i + 1), "rotation", ks))
        return cs
    tick_idle = clip("TickIdle", 0.8, "loop", legs(0.8, 12))
    tick_stuck = clip("TickStuck", 0.5, "loop", [curve("", "position", [key(0, [0, 0, 0])]),
                                                 curve("Body", "scale", [key(0, [1, 1, 1])])] + legs(0.5, 6))
    tick_pulled = clip("TickPulled", 0.5, "loop", [curve("", "position", [key(0, [0, 0.04, 0])]),
                                                   curve("Body", "scale", [key(0, [0.9, 1.25, 0.9])])] + legs(0.25, 18))
    pop_curves = [curve("", "position", [key(0, [0, 0.04, 0]), key(0.15, [0, 0.07, 0]), key(0.45, [0, 0.05, 0])]),
                  curve("Body", "scale", [key(0, [0.9, 1.25, 0.9]), key(0.12, [1.12, 0.88, 1.12]), key(0.45, [1, 1, 1])])]
    pop_curves += legs(0.15, 30)
    tick_out = clip("TickOut", 0.45, "once", pop_curves, [{"time": 0.45, "operation": "killVeCho"}])
    tick_out2 = clip("TickOut2", 0.35, "once", pop_curves[:2] + legs(0.12, 25), [{"time": 0.35, "operation": "killVeCho"}])
    tick_die = clip("TickSquash", 0.25, "once", [curve("", "scale", [key(0, [1, 1, 1]), key(0.08, [1.5, 0.3, 1.5]),
                                                                      key(0.25, [1.4, 0.35, 1.4])])])
    out["tick"] = controller("Tick", [{"name": "Blend", "type": "float", "default": 0}], [
        {"name": "Idle", "clip": tick_idle},
        {"name": "GapVeCho 0", "blend": {"parameter": "Blend", "children": [
            {"threshold": 0, "clip": tick_stuck}, {"threshold": 0.6, "clip": tick_pulled}]}},
        {"name": "GapVeChoEnd", "clip": tick_out}, {"name": "GapVeChoEnd2", "clip": tick_out2},
        {"name": "Die", "clip": tick_die}])
    return out


# --- effects

FX = "Game/Tools/Fx/"


def particles(name, **fields):
    c = {"type": "ParticleSystem", "m_Loop": False, "m_PlayOnEnable": False, "m_Emitting": True,
         "m_EmissionRate": 0, "m_Duration": 1}
    for k, v in fields.items():
        c["m_" + k] = v
    write_json("Game/Tools/Fx/%s.json" % name, obj(name, components=[c]))
    return FX + name


def make_fx():
    return {
        # Droplets that spring from a hole when its worm comes free.
        "splash": particles("WormSplash", Bursts=[[0, 16]], Lifetime=0.55, Speed=0.9, Size=0.025, SpreadAngle=70,
                            StartColor=[0.98, 0.78, 0.82, 1], Gravity=0.5, ColorOverLifetime=True,
                            LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 1, 1, 0]),
        # A soft pop of sparkles when a solid comes out of its hole.
        "solid_pop": particles("SolidPop", Bursts=[[0, 12]], Lifetime=0.5, Speed=0.7, Size=0.03, SpreadAngle=80,
                               StartColor=[0.62, 0.95, 0.72, 1], Gravity=0.1, Additive=True,
                               Texture="Sprites/Level/Sparkle", ColorOverLifetime=True,
                               LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 1, 1, 0]),
        # A squashed tick: a puff of warm dots and stars.
        "tick_pop": particles("TickPop", Bursts=[[0, 18]], Lifetime=0.5, Speed=0.8, Size=0.03, SpreadAngle=120,
                              StartColor=[1.0, 0.88, 0.55, 1], Gravity=0.2, Additive=True,
                              Texture="Sprites/Level/Sparkle", ColorOverLifetime=True,
                              LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 0.7, 0.5, 0]),
        # The soft sparkle that marks a golden tool.
        "gold": particles("GoldSparkle", Loop=True, PlayOnEnable=True, EmissionRate=5, Duration=2, Lifetime=0.9,
                          Speed=0.05, Size=0.035, SpreadAngle=180, StartColor=[1.0, 0.93, 0.6, 1], Additive=True,
                          Texture="Sprites/Level/Sparkle", ColorOverLifetime=True,
                          LifetimeStartColor=[1, 1, 1, 0.9], LifetimeEndColor=[1, 0.85, 0.4, 0]),
    }


# --- parts: worms, worm models, holes, solids, ticks

PARTS = "Game/Tools/Parts/"
TICK_SIZE = 1.35


def worm_chain(material, grab, size=1.0):
    """The six-deep worm: Body / S1 / S2 / S3 / Head / Grab (the grab sphere, tag "WormSphere1"),
    scaled as a whole from its Body."""
    rs = [0.03, 0.029, 0.028, 0.027]
    head_r = 0.033
    eyes = obj("eyes", position=[0, 0.008, head_r * 0.72], children=[
        obj("Eye L", position=[-0.013, 0, 0], components=[renderer("sphere", "WormEyeWhite", Radius=0.011, Segments=14)]),
        obj("Eye R", position=[0.013, 0, 0], components=[renderer("sphere", "WormEyeWhite", Radius=0.011, Segments=14)]),
        obj("Pupil L", position=[-0.013, 0.001, 0.008], components=[renderer("sphere", "WormEyePupil", Radius=0.006, Segments=12)]),
        obj("Pupil R", position=[0.013, 0.001, 0.008], components=[renderer("sphere", "WormEyePupil", Radius=0.006, Segments=12)]),
        obj("Cheek L", position=[-0.021, -0.013, -0.002], scale=[1, 0.6, 0.5], components=[renderer("sphere", "WormCheek", Radius=0.007, Segments=10)]),
        obj("Cheek R", position=[0.021, -0.013, -0.002], scale=[1, 0.6, 0.5], components=[renderer("sphere", "WormCheek", Radius=0.007, Segments=10)]),
    ])
    head_children = [eyes]
    if grab:
        head_children.append(obj("Grab", position=[0, 0.018, 0], tag="WormSphere1",
                                  components=[{"type": "SphereCollider", "m_Radius": 0.05}]))
    head = obj("Head", position=[0, SEG * 1.15, 0], components=[renderer("sphere", material, Radius=head_r, Segments=20)],
               children=head_children)
    s3 = obj("S3", position=[0, SEG, 0], components=[renderer("sphere", material, Radius=rs[3], Segments=18)], children=[head])
    s2 = obj("S2", position=[0, SEG, 0], components=[renderer("sphere", material, Radius=rs[2], Segments=18)], children=[s3])
    s1 = obj("S1", position=[0, SEG, 0], components=[renderer("sphere", material, Radius=rs[1], Segments=18)], children=[s2])
    return obj("Body", position=[0, 0, 0], scale=[WORM_SIZE * size] * 3,
               components=[renderer("sphere", material, Radius=rs[0], Segments=18)], children=[s1])


def make_parts(anims, fx):
    parts = {}
    # A worm in the skin, standing out of its hole along its +Y.
    write_json("Game/Tools/Parts/Worm.json", obj("Worm", tag="Worm", components=[
        {"type": "WormController", "notWorm": False,
         "spheres": ["Body/S1/S2/S3/Head/Grab"], "delayAnim": 0},
        {"type": "StateMachine", "m_Controller": anims["worm"]}], children=[worm_chain("WormPink", True)]))
    parts["worm"] = PARTS + "Worm"

    # The worm models the tweezers pull (the second, plumper one is the red worm's).
    for name, scale in (("WormModel", 1.0), ("WormModelRed", 1.12)):
        write_json("Game/Tools/Parts/%s.json" % name, obj(name, components=[
            {"type": "WormReplaceController"},
            {"type": "StateMachine", "m_Controller": anims["worm_model"]}], children=[worm_chain("WormPink", False, scale)]))
    parts["models"] = [PARTS + "WormModel", PARTS + "WormModelRed"]

    # A hole in the skin; a worm's closes with its "CoLai" state, a solid's with its one clip, and a
    # solid's hole also carries the trigger volume (tag "Hole") the solid is pulled out of.
    def hole_look():
        return [obj("Pit", position=[0, -0.004, 0], scale=[1, 0.22, 1], components=[renderer("sphere", "WormHole", Radius=0.042, Segments=20)]),
                obj("Rim", position=[0, 0.002, 0], scale=[1, 0.55, 1], components=[renderer("torus", "WormHoleRim", Radius=0.045, TubeRadius=0.011, Segments=24)])]
    write_json("Game/Tools/Parts/Hole.json", obj("Hole", components=[{"type": "StateMachine", "m_Controller": anims["hole"]}],
                                                   children=hole_look() + [nested(fx["splash"], "Splash", [0, 0.01, 0], [-90, 0, 0])]))
    write_json("Game/Tools/Parts/SolidHole.json", obj("Solid Hole", components=[
        {"type": "ClipPlayer", "m_Clip": anims["hole_clip"], "m_PlayAutomatically": False}],
        children=hole_look() + [obj("Volume", position=[0, 0.005, 0], tag="Hole",
                                    components=[{"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": 0.035}]),
                                nested(fx["solid_pop"], "Pop", [0, 0.02, 0], [-90, 0, 0])]))
    parts["hole"], parts["solid_hole"] = PARTS + "Hole", PARTS + "SolidHole"

    # Solids stand out of their hole along +Y; the root is where the tweezers grip (child "Grip").
    def solid(name, look, radius):
        write_json("Game/Tools/Parts/%s.json" % name, obj(name, tag="Solid", components=[
            {"type": "WormController", "notWorm": True, "targetOnSolid": "Grip"},
            {"type": "SolidController"},
            {"type": "SphereCollider", "m_Radius": radius}], children=look + [obj("Grip", position=[0, 0.02, 0])]))
        return PARTS + name
    bone = [obj("Shaft", rotation=[0, 0, 0], components=[renderer("capsule", "WormBone", Radius=0.016, Height=0.12, Segments=16)]),
            obj("Knob A", position=[-0.014, 0.055, 0], components=[renderer("sphere", "WormBone", Radius=0.02, Segments=16)]),
            obj("Knob B", position=[0.014, 0.055, 0], components=[renderer("sphere", "WormBone", Radius=0.02, Segments=16)]),
            obj("Knob C", position=[-0.014, -0.055, 0], components=[renderer("sphere", "WormBone", Radius=0.02, Segments=16)]),
            obj("Knob D", position=[0.014, -0.055, 0], components=[renderer("sphere", "WormBone", Radius=0.02, Segments=16)])]
    button = [obj("Disc", rotation=[90, 0, 0], components=[renderer("cylinder", "WormButton", Radius=0.042, Height=0.016, Segments=24)]),
              obj("Rim", rotation=[90, 0, 0], scale=[1, 1, 0.5], components=[renderer("torus", "WormButton", Radius=0.038, TubeRadius=0.008, Segments=24)])]
    for i, (x, y) in enumerate(((-0.011, 0.011), (0.011, 0.011), (-0.011, -0.011), (0.011, -0.011))):
        button.append(obj("Eyelet %d" % (i + 1), position=[x, y, 0.006], scale=[1, 1, 0.5],
                          components=[renderer("sphere", "WormButtonHole", Radius=0.0065, Segments=10)]))
    thorn = [obj("Stem", position=[0, -0.01, 0], rotation=[0, 0, 180], components=[renderer("cone", "WormThorn", Radius=0.017, Height=0.1, Segments=16)]),
             obj("Cap", position=[0, 0.04, 0], components=[renderer("sphere", "WormThorn", Radius=0.018, Segments=16)]),
             obj("Leaf", position=[0.015, 0.03, 0], rotation=[0, 0, -50], scale=[0.5, 1, 0.25],
                 components=[renderer("sphere", "WormThornTip", Radius=0.018, Segments=12)])]
    parts["bone"] = solid("Bone", bone, 0.03)
    parts["button"] = solid("Button", button, 0.032)
    parts["thorn"] = solid("Thorn", thorn, 0.028)

    # A tick: round body, small legs, stuck to the skin along its +Y.
    leg_objs = []
    for side, sgn in (("L", -1), ("R", 1)):
        for i in range(4):
            z = 0.024 - i * 0.016
            leg_objs.append(obj("Leg %s%d" % (side, i + 1), position=[sgn * 0.03, 0.008, z], rotation=[0, 0, sgn * 55],
                                children=[obj("Shin", position=[0, 0.022, 0],
                                              components=[renderer("capsule", "TickLeg", Radius=0.0055, Height=0.046, Segments=8)])]))
    model = obj("Model", scale=[TICK_SIZE] * 3, components=[{"type": "StateMachine", "m_Controller": anims["tick"]}, {"type": "VechoAnim"}], children=[
        obj("Body", position=[0, 0.024, -0.004], scale=[1, 0.72, 1.15], components=[renderer("sphere", "TickBody", Radius=0.04, Segments=20)]),
        obj("Shield", position=[0, 0.036, 0.012], scale=[1, 0.5, 0.9], components=[renderer("sphere", "TickBack", Radius=0.03, Segments=16)]),
        obj("Head", position=[0, 0.02, 0.04], components=[renderer("sphere", "TickBack", Radius=0.015, Segments=14)]),
        obj("Eye L", position=[-0.008, 0.03, 0.049], components=[renderer("sphere", "TickEye", Radius=0.005, Segments=10)]),
        obj("Eye R", position=[0.008, 0.03, 0.049], components=[renderer("sphere", "TickEye", Radius=0.005, Segments=10)]),
        obj("Legs", children=leg_objs)])
    write_json("Game/Tools/Parts/Tick.json", obj("Tick", tag="VeCho", components=[
        {"type": "VeChoController", "vechoAnim": "Model", "photFX": "Pop", "targetOnSolid": "Grip", "delayAnim": 0},
        {"type": "SphereCollider", "m_Radius": 0.055 * TICK_SIZE, "m_Center": [0, 0.025 * TICK_SIZE, 0]}], children=[
        model, obj("Grip", position=[0, 0.03 * TICK_SIZE, 0]),
        nested(fx["tick_pop"], "Pop", [0, 0.03 * TICK_SIZE, 0], [-90, 0, 0])]))
    parts["tick"] = PARTS + "Tick"
    return parts


# --- the dog, read from the level scene's own templates

def load(rel):
    with open(os.path.join(RES, rel)) as f:
        return json.load(f)


class Dog:
    SHAPES = ("Body", "Saddle", "Chest", "Head", "Muzzle")

    def __init__(self):
        patient = load("Game/Patient.json")
        dog = next(c for c in patient["children"] if c.get("template") == "Game/Dog")
        self.position = dog.get("position", [0, 0, 0])
        self.rotation = dog.get("rotation", [0, 0, 0])
        self.matrix = euler_matrix(self.rotation)
        tree = load("Game/Dog.json")
        self.shapes = {}
        self.points = {}
        for c in tree["children"]:
            if c["name"] in self.SHAPES:
                radius = 0.5
                for comp in c.get("components", []):
                    radius = comp.get("m_Radius", radius)
                self.shapes[c["name"]] = (c["position"], [s * radius for s in c.get("scale", [1, 1, 1])])
            if c["name"] == "Points":
                for p in c["children"]:
                    self.points[p["name"]] = p["position"]

    def world(self, local):
        return add(self.position, apply(self.matrix, local))

    def world_dir(self, local):
        return apply(self.matrix, local)

    def local_dir(self, world):
        return apply(transpose(self.matrix), world)

    def surface(self, origin, toward):
        """The first point of the dog's shapes on the way from `origin` (dog-local) along `toward`,
        with the outward normal there."""
        d = norm(toward)
        best = None
        for centre, axes in self.shapes.values():
            o = [(origin[i] - centre[i]) / axes[i] for i in range(3)]
            v = [d[i] / axes[i] for i in range(3)]
            a, b, c = dot(v, v), 2 * dot(o, v), dot(o, o) - 1
            disc = b * b - 4 * a * c
            if disc < 0:
                continue
            t = (-b - math.sqrt(disc)) / (2 * a)
            if t > 0 and (best is None or t < best[0]):
                p = add(origin, mul(d, t))
                n = norm([(p[i] - centre[i]) / (axes[i] ** 2) for i in range(3)])
                best = (t, p, n)
        assert best, "no dog along %s" % (toward,)
        return best[1], best[2]


# --- the views the tools work in, and where parts go on the dog

class Spot:
    """A place on the dog's skin, found by looking at the dog from `view` through a screen point."""

    def __init__(self, dog, view, px, sink=0.0):
        o = view.world(px, 0.5)
        d = sub(view.world(px, 1.5), o)
        local_o = dog.local_dir(sub(o, dog.position))
        local_d = dog.local_dir(d)
        p, n = dog.surface(local_o, local_d)
        self.normal = n
        self.local = sub(p, mul(n, sink))
        self.world = dog.world(self.local)
        # Parts face the camera: their +Z leans towards it.
        self.facing = dog.local_dir(sub(view.position, self.world))
        self.screen_up = dog.local_dir(view.up)
        outward = dot(PULL, dog.world_dir(n))
        assert outward > -0.12, "a pull at %s would push into the dog (%.2f)" % (px, outward)

    def rotation(self, lean=(0, 0, 0)):
        base = basis_euler(self.normal, self.facing)
        if lean == (0, 0, 0):
            return base
        m = matmul(euler_matrix(base), euler_matrix(list(lean)))
        return matrix_euler(m)

    def offset(self, along_normal):
        return add(self.local, mul(self.normal, along_normal))

    def stand_dir(self):
        return norm(add(self.normal, mul(self.screen_up, 0.9)))

    def stand(self, lean=(0, 0, 0)):
        """A worm's rotation: out of the skin but tipped up the screen, so its length shows."""
        base = basis_euler(self.stand_dir(), self.facing)
        return matrix_euler(matmul(euler_matrix(base), euler_matrix(list(lean))))


def make_views(dog):
    # The tools look down on the dog's back from its right, and at its head and chest from the
    # front right, so world -x (the pull) reads as a move to the left; parts sit where a pull leads
    # along or away from the skin (a worm or tick never sinks into the dog).
    yaw = -32.0
    return {
        "flank": View.looking_at(dog.world([0.25, 0.85, 0.15]), yaw, 40, 1.9),
        "neck": View.looking_at(dog.world([0.2, 1.02, -0.5]), yaw + 20, 26, 1.75),
    }


PULL = norm([-1.0, 0.3, 0.0])  # how a pull moves the tool, in the world


# --- tools

TOOL_REST_PX = (470, 760)   # where a tool waits on screen for the player
TOOL_DEPTH = 1.45           # its distance from the camera then
QUAD_DEPTHS = (1.0, 0.9, 0.8, 0.7)  # the drag surface, in front of everything the tools aim at


def tweezers_model(steel, grip, tip_dir, face_dir):
    rot = basis_euler(tip_dir, face_dir)
    arm = []
    for side, sgn in (("L", -1), ("R", 1)):
        arm.append(obj("Pivot " + side, position=[sgn * 0.012, 0.44, 0], children=[
            obj("Arm", position=[0, -0.215, 0], rotation=[0, 0, 180], scale=[1, 1, 0.38],
                components=[renderer("cone", steel, Radius=0.03, Height=0.43, Segments=16)]),
            obj("Grip", position=[sgn * 0.006, -0.19, 0], scale=[0.55, 1, 0.45],
                components=[renderer("capsule", grip, Radius=0.03, Height=0.16, Segments=12)]),
            obj("Tip", position=[-sgn * 0.006, -0.438, 0], scale=[1, 1, 0.6],
                components=[renderer("sphere", steel, Radius=0.007, Segments=10)])]))
    cap = obj("Cap", position=[0, 0.45, 0], scale=[1, 0.7, 0.45], components=[renderer("sphere", steel, Radius=0.035, Segments=16)])
    return obj("Model", rotation=rot, children=arm + [cap])


def pliers_model(steel, handle, tip_dir, face_dir):
    rot = basis_euler(tip_dir, face_dir)
    halves = []
    for side, sgn in (("L", -1), ("R", 1)):
        halves.append(obj("Pivot " + side, position=[0, 0.1, 0], children=[
            obj("Jaw", position=[sgn * 0.01, -0.05, 0], rotation=[0, 0, sgn * 4], scale=[1, 1, 0.5],
                components=[renderer("capsule", steel, Radius=0.014, Height=0.11, Segments=12)]),
            obj("Arm", position=[-sgn * 0.028, 0.1, 0], rotation=[0, 0, sgn * 16], scale=[1, 1, 0.5],
                components=[renderer("capsule", steel, Radius=0.012, Height=0.2, Segments=12)]),
            obj("Handle", position=[-sgn * 0.058, 0.2, 0], rotation=[0, 0, sgn * 16],
                components=[renderer("capsule", handle, Radius=0.016, Height=0.08, Segments=12)]),
            obj("Ring", position=[-sgn * 0.085, 0.275, 0], rotation=[90, 0, 0],
                components=[renderer("torus", handle, Radius=0.042, TubeRadius=0.013, Segments=24)])]))
    pin = obj("Pin", position=[0, 0.1, 0], rotation=[90, 0, 0], components=[renderer("cylinder", steel, Radius=0.02, Height=0.03, Segments=16)])
    return obj("Model", rotation=rot, children=halves + [pin])


def bounds(points, margin):
    lo = [min(p[i] for p in points) - margin for i in range(3)]
    hi = [max(p[i] for p in points) + margin for i in range(3)]
    return [round(x, 3) for x in lo], [round(x, 3) for x in hi]


def limit(lo, hi):
    return {"type": "LimitScript", "minX": lo[0], "maxX": hi[0], "minY": lo[1], "maxY": hi[1], "minZ": lo[2], "maxZ": hi[2]}


def view_fields(view):
    return {"m_CameraPosition": view.position, "m_CameraRotation": view.rotation, "m_CameraFov": view.fov}


def reach_points(view, targets, depth):
    """Where the tool root must be able to go: on the line of sight to each target, at its drag depth."""
    pts = []
    for t in targets:
        pts.append(add(view.position, mul(sub(t, view.position), depth / view.depth(t))))
    return pts


PULL_ROOM = [[-0.2, 0.06, 0], [0, 0, 0]]  # a pull goes left and a little up


def tool_reach(view, targets, grips):
    """The points a tool's root must be able to reach for these targets (and, for the pliers, grips)."""
    pts = reach_points(view, targets, TOOL_DEPTH) + grips
    return pts + [add(p, d) for p in pts for d in PULL_ROOM]


def tool_box(view, targets, grips):
    """The tool's drag box: every reach point and its resting place, with a margin."""
    rest = view.world(TOOL_REST_PX, TOOL_DEPTH)
    return bounds(tool_reach(view, targets, grips) + [rest, add(rest, PULL_ROOM[0])], 0.06)


def make_tweezers(tool_name, view, targets, gold, models, icon):
    rest = view.world(TOOL_REST_PX, TOOL_DEPTH)
    lo, hi = tool_box(view, targets, [])
    tip_dir = norm(add(add(mul(view.right, 0.42), view.up), mul(view.forward, -0.35)))
    face = mul(view.forward, -1)
    steel, grip = ("ToolGold", "ToolGoldDeep") if gold else ("ToolSteel", "ToolGrip")
    children = [obj("TWormHolder"),
                obj("Nhip", components=[
                    {"type": "TweezerController", "wormReplacePrefab": models,
                     "minX": lo[0], "maxX": hi[0], "minY": lo[1], "maxY": hi[1], "minZ": lo[2], "maxZ": hi[2],
                     "timeMove": 1.0, "posz": 3.0},
                    {"type": "StateMachine", "m_Controller": ANIM + "Tweezers"}],
                    children=[tweezers_model(steel, grip, tip_dir, face)])]
    if gold:
        children.append(nested(FX + "GoldSparkle", "Sparkle", mul(tip_dir, 0.25), [-90, 0, 0]))
    root = obj(tool_name, position=rest, components=[
        dict({"type": "NhipController", "m_image": icon}, **view_fields(view)),
        {"type": "DragMover"}, limit(lo, hi)], children=children)
    write_json("Game/Tools/%s.json" % tool_name, root)


def make_pliers(tool_name, view, targets, grips, gold, icon):
    rest = view.world(TOOL_REST_PX, TOOL_DEPTH)
    # The root goes to each tick when it grips it, then the pull moves it on; the clamp stays on.
    lo, hi = tool_box(view, targets, grips)
    # The pliers grip on the skin itself, so they stand well out towards the camera.
    tip_dir = norm(add(add(mul(view.right, 0.5), view.up), mul(view.forward, -0.5)))
    face = mul(view.forward, -1)
    steel, handle = ("ToolGold", "ToolGoldDeep") if gold else ("ToolSteel", "ToolHandle")
    # A tick held in the pliers sits at (-0.1, 0.24, 0) in the pliers' frame (its controller's
    # default): the jaw tip is put there, and the pliers sit so that point is the tool's aim point.
    hold = [-0.1, 0.24, 0]
    kim_children = [obj("Model Root", position=hold, scale=[1.25] * 3,
                        children=[pliers_model(steel, handle, tip_dir, face)])]
    kim = obj("Kim", position=mul(hold, -1), components=[{"type": "StateMachine", "m_Controller": ANIM + "Pliers"}],
              children=kim_children)
    children = [kim]
    if gold:
        children.append(nested(FX + "GoldSparkle", "Sparkle", mul(tip_dir, 0.22), [-90, 0, 0]))
    root = obj(tool_name, position=rest, components=[
        dict({"type": "KimController", "m_image": icon, "Anim": "Kim", "Kim": "Kim"}, **view_fields(view)),
        {"type": "DragMover"}, limit(lo, hi)], children=children)
    write_json("Game/Tools/%s.json" % tool_name, root)


# --- levels

class LevelBuilder:
    def __init__(self, dog, parts, number, tools, folder="Level"):
        self.dog, self.parts, self.number, self.tools, self.folder = dog, parts, number, tools, folder
        self.dog_children = []
        self.targets = {}  # tool key -> world points the tool must reach
        self.grips = {}
        self.placed = []  # (tool key, name, world point) of every part, to keep them apart on screen

    def hole(self, name, spot, solid=False):
        template = self.parts["solid_hole"] if solid else self.parts["hole"]
        self.dog_children.append(nested(template, name, spot.local, spot.rotation()))
        if not solid:
            # Where the hole's worm model stands, as its worms stand (the tweezers take the "Pos"
            # markers in reverse order: the red worm's hole comes first).
            self.dog_children.append(obj(name + " Pos", position=spot.offset(0.004), rotation=spot.stand(), tag="Pos"))
        return "/Dog/" + name

    def worm(self, tool, name, spot, hole, material="WormPink", lean=(0, 0, 0), delay=0.0):
        comps = [{"type": "WormController", "hole": hole, "photFX": hole + "/Splash", "delayAnim": round(delay, 2)}]
        overrides = []
        if material != "WormPink":
            for path in ["Body"] + WORM_CHAIN[1:]:
                overrides.append({"path": path, "components": [{"type": "MeshRenderer", "m_Materials": ["Materials/" + material]}]})
        self.dog_children.append(nested(self.parts["worm"], name, spot.offset(0.004), spot.stand(lean),
                                        components=comps, overrides=overrides or None))
        top = self.dog.world(add(spot.local, mul(spot.stand_dir(), 0.2)))
        self.targets.setdefault(tool, []).append(top)
        self.placed.append((tool, name, spot.world))

    def solid(self, tool, name, kind, spot, lean=(0, 0, 0)):
        hole = self.hole(name + " Hole", spot, solid=True)
        self.dog_children.append(nested(self.parts[kind], name, spot.offset(0.03), spot.rotation(lean),
                                        components=[{"type": "WormController", "hole": hole, "photFX": hole + "/Pop"}]))
        self.targets.setdefault(tool, []).append(self.dog.world(spot.offset(0.03)))
        self.placed.append((tool, name, spot.world))

    def tick(self, tool, name, spot, delay=0.0, hidden=False, turn=0):
        comps = [{"type": "VeChoController", "delayAnim": round(delay, 2), "autoEnableSphereCollider": not hidden}]
        self.dog_children.append(nested(self.parts["tick"], name, spot.offset(-0.004), spot.rotation((0, turn, 0)),
                                        components=comps))
        self.targets.setdefault(tool, []).append(self.dog.world(spot.offset(0.03)))
        self.grips.setdefault(tool, []).append(self.dog.world(spot.offset(0.026)))
        self.placed.append((tool, name, spot.world))

    def surfaces(self, views_by_tool, depth):
        t = math.tan(math.radians(60) / 2)
        size = [2 * depth * t * SCREEN[0] / SCREEN[1] * 1.15, 2 * depth * t * 1.15]
        out, seen = [], []
        for tool in self.tools:
            view = views_by_tool[tool]
            if any(v is view for v in seen):
                continue
            seen.append(view)
            name = "Quad" if len(seen) == 1 else "Quad %d" % len(seen)
            out.append((view, add(view.position, mul(view.forward, depth)), size, name, view.rotation, None))
        view = views_by_tool[self.tools[0]]
        # The touch plane faces the camera (a quad faces its +Z), switched on only during a pull.
        face = matrix_euler(matmul(euler_matrix(view.rotation), euler_matrix([0, 180, 0])))
        out.append((view, add(view.position, mul(view.forward, depth - 0.01)), size, "PlaneTouch", face, None))
        return out

    def write(self, views_by_tool):
        slots = [t[0] for t in self.tools]
        versions = [t[1] for t in self.tools]
        children = [nested("Game/Dog", "Dog", self.dog.position, self.dog.rotation, children=self.dog_children)]
        # Each tool's drag surface faces its view, just big enough to fill the screen there, so
        # another view's surface never comes between a finger and its own: as far out as that allows.
        for depth in QUAD_DEPTHS:
            surfaces = self.surfaces(views_by_tool, depth)
            if all(check_surfaces(self.number, v, surfaces) for v in {id(s[0]): s[0] for s in surfaces}.values()):
                break
        else:
            raise AssertionError("level %d: no drag surfaces that keep out of each other's way" % self.number)
        for view, centre, size, name, rotation, extra in surfaces:
            if name == "PlaneTouch":
                children.append(obj(name, position=centre, rotation=rotation, scale=[size[0], size[1], 1.0], tag="Quad",
                                    components=[{"type": "MeshCollider", "m_Primitive": "quad", "enabled": False}]))
            else:
                children.append(obj(name, position=centre, rotation=rotation, tag="Quad",
                                    components=[{"type": "BoxCollider", "m_Size": r3([size[0], size[1], 0.01])}]))
        root = obj("Level %d" % self.number, components=[
            {"type": "Level", "m_id": self.number},
            {"type": "LevelExtend", "toolList": slots, "toolVersions": versions}], children=children)
        write_json("%s/Level %d.json" % (self.folder, self.number), root)


def check_surfaces(level, view, surfaces):
    """Every finger ray of `view` meets a drag surface of its own view (its quad, or the touch
    plane when that faces the same view) before any other."""
    for py in range(0, SCREEN[1] + 1, 71):
        for px in range(0, SCREEN[0] + 1, 64):
            o = view.world((px, py), 0.3)
            d = norm(sub(view.world((px, py), 1.3), o))
            best = None
            for v, centre, size, name, _, _ in surfaces:
                denom = dot(d, v.forward)
                if abs(denom) < 1e-6:
                    continue
                t = dot(sub(centre, o), v.forward) / denom
                if t <= 0:
                    continue
                p = sub(add(o, mul(d, t)), centre)
                if abs(dot(p, v.right)) <= size[0] / 2 and abs(dot(p, v.up)) <= size[1] / 2:
                    if best is None or t < best[0]:
                        best = (t, name, v)
            if not best or best[2] is not view:
                return False
    return True


def main():
    for name, value in MATERIALS.items():
        write_json("Materials/%s.json" % name, value)
    anims = make_anims()
    fx = make_fx()
    parts = make_parts(anims, fx)
    dog = Dog()
    views = make_views(dog)

    # Which view each tool version works in: tweezers (13, golden 29) and pliers (14, golden 24).
    tool_views = {("CHOPSTICKS", 0): views["flank"], ("CHOPSTICKS", 1): views["neck"],
                  ("TONGS", 0): views["flank"], ("TONGS", 1): views["neck"]}

    levels = []
    fl, ne = views["flank"], views["neck"]

    # Day 1: two worms share a hole on the back, then two ticks.
    l1 = LevelBuilder(dog, parts, 1, [("CHOPSTICKS", 0), ("TONGS", 0)])
    h = l1.hole("Hole A", Spot(dog, fl, (330, 480)))
    l1.worm(("CHOPSTICKS", 0), "Worm", Spot(dog, fl, (330, 480)), h, lean=(0, 0, -14))
    l1.worm(("CHOPSTICKS", 0), "Worm 2", Spot(dog, fl, (330, 480)), h, lean=(10, 40, 16), delay=0.4)
    l1.tick(("TONGS", 0), "Tick 1", Spot(dog, fl, (430, 470)), delay=0.2, turn=20)
    l1.tick(("TONGS", 0), "Tick 2", Spot(dog, fl, (240, 565)), delay=0.5, turn=-30)
    levels.append(l1)

    # Day 2: three ticks, one hiding until another is gone; then a worm and a little bone.
    l2 = LevelBuilder(dog, parts, 2, [("TONGS", 0), ("CHOPSTICKS", 0)])
    l2.tick(("TONGS", 0), "Tick 1", Spot(dog, fl, (260, 470)), turn=10)
    l2.tick(("TONGS", 0), "Tick 2", Spot(dog, fl, (410, 500)), delay=0.3, turn=-40)
    l2.tick(("TONGS", 0), "Tick 3", Spot(dog, fl, (250, 605)), delay=0.6, hidden=True, turn=70)
    h = l2.hole("Hole A", Spot(dog, fl, (230, 520)))
    l2.worm(("CHOPSTICKS", 0), "Worm", Spot(dog, fl, (230, 520)), h, material="WormGreen", lean=(0, 0, 10))
    l2.solid(("CHOPSTICKS", 0), "Bone", "bone", Spot(dog, fl, (380, 520)), lean=(0, 30, -35))
    levels.append(l2)

    # Day 3: on the chest, two pink worms in one hole and the red worm in its own, and a thorn on
    # the head; then three ticks on the back.
    l3 = LevelBuilder(dog, parts, 3, [("CHOPSTICKS", 1), ("TONGS", 0)])
    red = l3.hole("Hole Red", Spot(dog, ne, (365, 650)))
    h = l3.hole("Hole A", Spot(dog, ne, (300, 705)))
    l3.worm(("CHOPSTICKS", 1), "Worm", Spot(dog, ne, (300, 705)), h, lean=(0, 0, -12))
    l3.worm(("CHOPSTICKS", 1), "Worm 2", Spot(dog, ne, (300, 705)), h, lean=(8, 50, 14), delay=0.5)
    l3.worm(("CHOPSTICKS", 1), "RedWorm", Spot(dog, ne, (365, 650)), red, material="WormRed", lean=(0, 0, 8), delay=0.2)
    l3.solid(("CHOPSTICKS", 1), "Thorn", "thorn", Spot(dog, ne, (200, 420)), lean=(0, 0, -30))
    l3.tick(("TONGS", 0), "Tick 1", Spot(dog, fl, (260, 460)), turn=15)
    l3.tick(("TONGS", 0), "Tick 2", Spot(dog, fl, (440, 485)), delay=0.3, turn=-25)
    l3.tick(("TONGS", 0), "Tick 3", Spot(dog, fl, (240, 590)), delay=0.6, turn=50)
    levels.append(l3)

    # Day 4: ticks in harder places (the head, the chest, one hiding); then worms, a button and a
    # thorn on the back.
    l4 = LevelBuilder(dog, parts, 4, [("TONGS", 1), ("CHOPSTICKS", 0)])
    l4.tick(("TONGS", 1), "Tick 1", Spot(dog, ne, (280, 480)), turn=20)
    l4.tick(("TONGS", 1), "Tick 2", Spot(dog, ne, (200, 380)), delay=0.3, turn=-30)
    l4.tick(("TONGS", 1), "Tick 3", Spot(dog, ne, (300, 690)), delay=0.5, turn=40)
    l4.tick(("TONGS", 1), "Tick 4", Spot(dog, ne, (330, 755)), delay=0.7, hidden=True, turn=-60)
    red = l4.hole("Hole Red", Spot(dog, fl, (430, 480)))
    h = l4.hole("Hole A", Spot(dog, fl, (270, 500)))
    l4.worm(("CHOPSTICKS", 0), "Worm", Spot(dog, fl, (270, 500)), h, lean=(0, 0, -15))
    l4.worm(("CHOPSTICKS", 0), "Worm 2", Spot(dog, fl, (270, 500)), h, material="WormGreen", lean=(8, 45, 15), delay=0.4)
    l4.worm(("CHOPSTICKS", 0), "RedWorm", Spot(dog, fl, (430, 480)), red, material="WormRed", delay=0.2)
    l4.solid(("CHOPSTICKS", 0), "Button", "button", Spot(dog, fl, (350, 545)), lean=(0, 20, -25))
    l4.solid(("CHOPSTICKS", 0), "Thorn", "thorn", Spot(dog, fl, (230, 610)), lean=(0, 0, 25))
    levels.append(l4)

    for lvl in levels:
        lvl.write(tool_views)
    specials = make_special_levels(dog, parts, fl, ne)

    # Every tool id and version of the two slots: plain and golden, each version in its own view,
    # its drag box reaching every target the levels give that version.
    def gather(tool, what):
        pts = []
        for lvl in levels:
            pts += getattr(lvl, what).get(tool, [])
        return pts
    for version in (0, 1):
        suffix = "" if version == 0 else "_%d" % version
        tw = ("CHOPSTICKS", version)
        pl = ("TONGS", version)
        for tool_id, gold in ((13, False), (29, True)):
            make_tweezers("Tool %d%s" % (tool_id, suffix), tool_views[tw], gather(tw, "targets"), gold,
                          parts["models"], "Sprites/Level/Tool 13")
        for tool_id, gold in ((14, False), (24, True)):
            make_pliers("Tool %d%s" % (tool_id, suffix), tool_views[pl], gather(pl, "targets"), gather(pl, "grips"),
                        gold, "Sprites/Level/Tool 14")

    # The special levels use the tools as levels 1-4 made them: each of their parts must lie within
    # the reach those levels gave the tool, and apart from the others on screen.
    for lvl in specials:
        for tool in lvl.tools:
            box = tool_box(tool_views[tool], gather(tool, "targets"), gather(tool, "grips"))
            check_reach(lvl, tool, tool_views[tool], box)
        check_apart(lvl, tool_views)
        lvl.write(tool_views)

    import gen_xray  # here, not at the top: it imports this module
    gen_xray.make(dog, parts, tool_views, levels)
    import gen_nails  # the same
    gen_nails.make(dog, parts, tool_views, levels)
    import gen_pests  # the same: the newspaper, its insects and level 6
    gen_pests.make(dog, parts, tool_views, views)
    import gen_mixed  # the same: levels 8-10 mix the tools above
    gen_mixed.make(dog, parts, tool_views, levels)
    import gen_fur  # the same: the comb, the shaver, the pattern trimmer, levels 19 and 22
    gen_fur.make(dog, parts, tool_views, views)
    import gen_floss  # the same: the floss, the open mouth, levels 17 and 21
    gen_floss.make(dog, parts, tool_views, levels)
    import gen_care  # the same: the cream, the perfume, the vacuum, levels 12 and 14
    gen_care.make(dog, parts, tool_views, levels)
    import gen_wash  # the same: the soap, the sprayer, levels 11 and 15
    gen_wash.make(dog, parts, tool_views, views)
    import gen_wrap  # the same: the bandage, the pad decal, levels 13 and 16
    gen_wrap.make(dog, parts, tool_views, levels)
    import gen_skin  # the same: the acne extractor, the callus remover, the claw covers, levels 18 and 20
    gen_skin.make(dog, parts, tool_views, levels)


MIN_APART_PX = 60  # between two parts of one level that show in the same view


def check_reach(lvl, tool, view, box):
    lo, hi = box
    for p in tool_reach(view, lvl.targets.get(tool, []), lvl.grips.get(tool, [])):
        assert all(lo[i] <= p[i] <= hi[i] for i in range(3)), \
            "special level %d: %s %s reaches %s, out of the tool's box %s..%s" % (lvl.number, tool[0], tool[1], r3(p), lo, hi)


def check_apart(lvl, tool_views):
    for i, (ta, na, pa) in enumerate(lvl.placed):
        for tb, nb, pb in lvl.placed[i + 1:]:
            view = tool_views[ta]
            if view is not tool_views[tb]:
                continue
            d = math.dist(view.screen(pa), view.screen(pb))
            # Worms that share a hole stand in one place.
            assert d < 1 or d >= MIN_APART_PX, "special level %d: %s and %s are %.0f px apart" % (lvl.number, na, nb, d)


def make_special_levels(dog, parts, fl, ne):
    """Ten special levels, each a mix of the two tools and their versions that no other level has,
    or one of those with other parts; every part sits where levels 1-4 already send that tool."""
    def special(number, tools):
        return LevelBuilder(dog, parts, number, tools, folder="SpecialLevel")
    out = []
    c0, c1, t0, t1 = ("CHOPSTICKS", 0), ("CHOPSTICKS", 1), ("TONGS", 0), ("TONGS", 1)

    # 1: two ticks on the back, then a worm and a thorn on the chest and head.
    s = special(1, [t0, c1])
    s.tick(t0, "Tick 1", Spot(dog, fl, (430, 470)), turn=20)
    s.tick(t0, "Tick 2", Spot(dog, fl, (240, 565)), delay=0.3, turn=-30)
    h = s.hole("Hole A", Spot(dog, ne, (300, 705)))
    s.worm(c1, "Worm", Spot(dog, ne, (300, 705)), h, lean=(0, 0, -12))
    s.solid(c1, "Thorn", "thorn", Spot(dog, ne, (200, 420)), lean=(0, 0, -30))
    out.append(s)

    # 2: the back only, with the tweezers: two worms in one hole, a bone and a thorn.
    s = special(2, [c0])
    h = s.hole("Hole A", Spot(dog, fl, (330, 480)))
    s.worm(c0, "Worm", Spot(dog, fl, (330, 480)), h, lean=(0, 0, -14))
    s.worm(c0, "Worm 2", Spot(dog, fl, (330, 480)), h, material="WormGreen", lean=(10, 40, 16), delay=0.4)
    s.solid(c0, "Bone", "bone", Spot(dog, fl, (380, 520)), lean=(0, 30, -35))
    s.solid(c0, "Thorn", "thorn", Spot(dog, fl, (230, 610)), lean=(0, 0, 25))
    out.append(s)

    # 3: the head and chest only, with the pliers: four ticks, the last hiding.
    s = special(3, [t1])
    s.tick(t1, "Tick 1", Spot(dog, ne, (280, 480)), turn=20)
    s.tick(t1, "Tick 2", Spot(dog, ne, (200, 380)), delay=0.3, turn=-30)
    s.tick(t1, "Tick 3", Spot(dog, ne, (300, 690)), delay=0.5, turn=40)
    s.tick(t1, "Tick 4", Spot(dog, ne, (330, 755)), delay=0.7, hidden=True, turn=-60)
    out.append(s)

    # 4: on the chest the red worm and a pink one, then ticks on the head.
    s = special(4, [c1, t1])
    red = s.hole("Hole Red", Spot(dog, ne, (365, 650)))
    h = s.hole("Hole A", Spot(dog, ne, (300, 705)))
    s.worm(c1, "RedWorm", Spot(dog, ne, (365, 650)), red, material="WormRed", lean=(0, 0, 8), delay=0.2)
    s.worm(c1, "Worm", Spot(dog, ne, (300, 705)), h, lean=(0, 0, -12))
    s.tick(t1, "Tick 1", Spot(dog, ne, (280, 480)), turn=15)
    s.tick(t1, "Tick 2", Spot(dog, ne, (200, 380)), delay=0.3, turn=-40)
    out.append(s)

    # 5: ticks on the head and chest first, then the red worm and a thorn.
    s = special(5, [t1, c1])
    s.tick(t1, "Tick 1", Spot(dog, ne, (280, 480)), turn=25)
    s.tick(t1, "Tick 2", Spot(dog, ne, (330, 755)), delay=0.4, turn=-20)
    red = s.hole("Hole Red", Spot(dog, ne, (365, 650)))
    s.worm(c1, "RedWorm", Spot(dog, ne, (365, 650)), red, material="WormRed", lean=(0, 0, 8))
    s.solid(c1, "Thorn", "thorn", Spot(dog, ne, (200, 420)), lean=(0, 0, -30))
    out.append(s)

    # 6: worms and a button on the back, then three ticks on the head and chest.
    s = special(6, [c0, t1])
    h = s.hole("Hole A", Spot(dog, fl, (270, 500)))
    s.worm(c0, "Worm", Spot(dog, fl, (270, 500)), h, lean=(0, 0, -15))
    s.worm(c0, "Worm 2", Spot(dog, fl, (270, 500)), h, material="WormGreen", lean=(8, 45, 15), delay=0.4)
    s.solid(c0, "Button", "button", Spot(dog, fl, (350, 545)), lean=(0, 20, -25))
    s.tick(t1, "Tick 1", Spot(dog, ne, (280, 480)), turn=10)
    s.tick(t1, "Tick 2", Spot(dog, ne, (200, 380)), delay=0.3, turn=-35)
    s.tick(t1, "Tick 3", Spot(dog, ne, (330, 755)), delay=0.6, hidden=True, turn=50)
    out.append(s)

    # 7: the chest and head only, with the tweezers: the red worm, two pink ones and a button.
    s = special(7, [c1])
    red = s.hole("Hole Red", Spot(dog, ne, (365, 650)))
    h = s.hole("Hole A", Spot(dog, ne, (300, 705)))
    s.worm(c1, "Worm", Spot(dog, ne, (300, 705)), h, lean=(0, 0, -12))
    s.worm(c1, "Worm 2", Spot(dog, ne, (300, 705)), h, lean=(8, 50, 14), delay=0.5)
    s.worm(c1, "RedWorm", Spot(dog, ne, (365, 650)), red, material="WormRed", lean=(0, 0, 8), delay=0.2)
    s.solid(c1, "Button", "button", Spot(dog, ne, (200, 420)), lean=(0, 0, -20))
    out.append(s)

    # 8: the back only, with the pliers: three ticks, the last hiding.
    s = special(8, [t0])
    s.tick(t0, "Tick 1", Spot(dog, fl, (260, 470)), turn=10)
    s.tick(t0, "Tick 2", Spot(dog, fl, (440, 485)), delay=0.3, turn=-25)
    s.tick(t0, "Tick 3", Spot(dog, fl, (240, 590)), delay=0.6, hidden=True, turn=50)
    out.append(s)

    # 9: as on day 1, the tweezers then the pliers on the back, with the red worm and a bone.
    s = special(9, [c0, t0])
    red = s.hole("Hole Red", Spot(dog, fl, (430, 480)))
    s.worm(c0, "RedWorm", Spot(dog, fl, (430, 480)), red, material="WormRed", delay=0.2)
    s.solid(c0, "Bone", "bone", Spot(dog, fl, (350, 545)), lean=(0, 30, -35))
    s.tick(t0, "Tick 1", Spot(dog, fl, (260, 470)), turn=15)
    s.tick(t0, "Tick 2", Spot(dog, fl, (240, 590)), delay=0.4, turn=-30)
    out.append(s)

    # 10: as on day 2, ticks then the tweezers on the back, ending on a worm, a button and a thorn.
    s = special(10, [t0, c0])
    s.tick(t0, "Tick 1", Spot(dog, fl, (410, 500)), turn=-40)
    s.tick(t0, "Tick 2", Spot(dog, fl, (250, 605)), delay=0.3, turn=70)
    h = s.hole("Hole A", Spot(dog, fl, (230, 520)))
    s.worm(c0, "Worm", Spot(dog, fl, (230, 520)), h, material="WormGreen", lean=(0, 0, 10))
    s.solid(c0, "Button", "button", Spot(dog, fl, (350, 545)), lean=(0, 20, -25))
    s.solid(c0, "Thorn", "thorn", Spot(dog, fl, (330, 460)), lean=(0, 0, -25))
    out.append(s)
    return out


if __name__ == "__main__":
    main()
