#!/usr/bin/env python3
"""Writes the home room's tool models (Home/Tools/Tool 1..30), their materials, the golden sparkle,
and the tool shelf with its slot template and arrival effect (Home/Items). Edit the numbers here, run
it, commit the output.

    python3 resources/Home/Tools/generate.py [--out FOLDER]

--out writes the same files under another folder (a test compares them with the committed ones).

Every model fits a 0.32 m cube with its base on the origin and its front towards -Z, so it stands on
a shelf board facing the room. Ids 19-30 are the golden versions of the tools they name: the same
shapes in warm gold with a soft sparkle. The shelf is built in its own space facing -Z; the scene
turns it onto the wall.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = RES

CUBE = 0.32  # every model fits this cube

# --- the shelf: change the grid here and the boards, slot positions and manager follow
ROWS, COLUMNS = 3, 6
SHELF_WIDTH, ROW_HEIGHT, BOARD = 2.4, 0.4, 0.04
SHELF_DEPTH = 0.32
SLOT_Z = -0.14  # the middle of a board, front is -Z


def r3(v):
    return [round(a, 4) for a in v]


def write_json(rel, value):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


# --- materials: light, warm colours; the golden tools swap each for its gold tone

MATERIALS = {
    "HomeToolSteel": {"color": [0.82, 0.86, 0.90, 1], "specular": 0.85},
    "HomeToolSteelDark": {"color": [0.58, 0.63, 0.70, 1], "specular": 0.7},
    "HomeToolMint": {"color": [0.45, 0.82, 0.72, 1], "specular": 0.35},
    "HomeToolTeal": {"color": [0.26, 0.64, 0.64, 1], "specular": 0.35},
    "HomeToolCoral": {"color": [0.98, 0.52, 0.44, 1], "specular": 0.35},
    "HomeToolTangerine": {"color": [1.0, 0.66, 0.32, 1], "specular": 0.35},
    "HomeToolSky": {"color": [0.56, 0.76, 0.96, 1], "specular": 0.35},
    "HomeToolSun": {"color": [1.0, 0.86, 0.38, 1], "specular": 0.35},
    "HomeToolPink": {"color": [0.99, 0.70, 0.76, 1], "specular": 0.4},
    "HomeToolLavender": {"color": [0.78, 0.68, 0.94, 1], "specular": 0.4},
    "HomeToolCream": {"color": [0.99, 0.95, 0.86, 1], "specular": 0.2},
    "HomeToolWhite": {"color": [1.0, 1.0, 0.98, 1], "specular": 0.3},
    "HomeToolPaper": {"color": [0.94, 0.92, 0.86, 1], "specular": 0.1},
    "HomeToolInk": {"color": [0.55, 0.50, 0.48, 1], "specular": 0.1},
    "HomeToolDark": {"color": [0.36, 0.30, 0.28, 1], "specular": 0.3},
    "HomeToolGlass": {"color": [0.78, 0.92, 1.0, 0.45], "transparent": True, "specular": 0.9},
    "HomeToolPerfume": {"color": [0.86, 0.62, 0.92, 0.55], "transparent": True, "specular": 0.9},
    "HomeToolScreen": {"color": [0.55, 0.96, 0.86, 1], "lit": False},
    "HomeToolBone": {"color": [1.0, 1.0, 0.96, 1], "lit": False},
    "HomeToolGold": {"color": [1.0, 0.80, 0.32, 1], "specular": 0.95},
    "HomeToolGoldDeep": {"color": [0.92, 0.62, 0.20, 1], "specular": 0.9},
    "HomeToolGoldLight": {"color": [1.0, 0.91, 0.56, 1], "specular": 0.95},
    # the shelf
    "HomeToolShelfWood": {"color": [0.86, 0.66, 0.46, 1], "specular": 0.15},
    "HomeToolShelfEdge": {"color": [0.74, 0.52, 0.34, 1], "specular": 0.15},
    "HomeToolShelfBack": {"color": [0.98, 0.88, 0.76, 1], "specular": 0.05},
    "HomeToolLamp": {"color": [0.86, 0.80, 0.70, 1], "specular": 0.6},
    "HomeToolLampBulb": {"color": [1.0, 0.95, 0.78, 1], "lit": False},
    "HomeToolLampGlow": {"color": [1.0, 0.93, 0.66, 0.16], "transparent": True, "lit": False},
}

# Which gold each colour turns into on a golden tool: pale ones light, strong ones gold, dark deep.
GOLDEN = {
    "HomeToolSteel": "HomeToolGoldLight",
    "HomeToolSteelDark": "HomeToolGoldDeep",
    "HomeToolMint": "HomeToolGold",
    "HomeToolTeal": "HomeToolGoldDeep",
    "HomeToolCoral": "HomeToolGold",
    "HomeToolTangerine": "HomeToolGold",
    "HomeToolSky": "HomeToolGold",
    "HomeToolSun": "HomeToolGoldLight",
    "HomeToolPink": "HomeToolGoldLight",
    "HomeToolLavender": "HomeToolGold",
    "HomeToolCream": "HomeToolGoldLight",
    "HomeToolWhite": "HomeToolGoldLight",
    "HomeToolPaper": "HomeToolGoldLight",
    "HomeToolInk": "HomeToolGoldDeep",
    "HomeToolDark": "HomeToolGoldDeep",
    "HomeToolGlass": "HomeToolGoldLight",
    "HomeToolPerfume": "HomeToolGold",
    "HomeToolScreen": "HomeToolGoldLight",
    "HomeToolBone": "HomeToolGoldDeep",
}


# --- parts: one primitive each; sizes in metres

def part(name, mesh, pos, mat, rot=None, scale=None, **sizes):
    c = {"type": "MeshRenderer", "m_Mesh": mesh, "m_Materials": ["Materials/" + mat]}
    for k, v in sizes.items():
        c["m_" + k] = r3(v) if isinstance(v, (list, tuple)) else round(v, 4)
    if mesh in ("sphere", "capsule", "cylinder", "cone", "torus"):
        c["m_Segments"] = 20
    o = {"name": name, "position": r3(pos)}
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    o["components"] = [c]
    return o


def box(name, pos, size, mat, rot=None):
    return part(name, "box", pos, mat, rot, Size=size)


def ball(name, pos, radius, mat, scale=None, rot=None):
    return part(name, "sphere", pos, mat, rot, scale, Radius=radius)


def cyl(name, pos, radius, height, mat, rot=None, scale=None):
    return part(name, "cylinder", pos, mat, rot, scale, Radius=radius, Height=height)


def cap(name, pos, radius, height, mat, rot=None, scale=None):
    return part(name, "capsule", pos, mat, rot, scale, Radius=radius, Height=height)


def cone(name, pos, radius, height, mat, rot=None):
    return part(name, "cone", pos, mat, rot, Radius=radius, Height=height)


def ring(name, pos, radius, tube, mat, rot=None, scale=None):
    return part(name, "torus", pos, mat, rot, scale, Radius=radius, TubeRadius=tube)


def chain(name, points, radius, mat):
    """A bendy tube (hose, thread) as overlapping beads along the points."""
    beads = []
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        n = max(1, int(math.dist(a, b) / (radius * 0.9)))
        for k in range(n):
            t = k / n
            beads.append([a[j] + (b[j] - a[j]) * t for j in range(3)])
    beads.append(points[-1])
    return [ball("%s %d" % (name, i + 1), p, radius, mat) for i, p in enumerate(beads)]


# --- the eighteen tools, each a list of parts in its own space (base on y = 0, front -Z)

def sprayer():
    # The trigger head points left, so the bottle reads by its outline from the front.
    return [
        cyl("Bottle", [0.03, 0.08, 0], 0.058, 0.16, "HomeToolMint"),
        cyl("Label", [0.03, 0.08, 0], 0.06, 0.06, "HomeToolCream"),
        ball("Shoulder", [0.03, 0.16, 0], 0.058, "HomeToolMint", scale=[1, 0.45, 1]),
        cyl("Neck", [0.03, 0.185, 0], 0.024, 0.04, "HomeToolWhite"),
        box("Head", [0.0, 0.228, 0], [0.13, 0.052, 0.05], "HomeToolCoral"),
        ball("Head Back", [0.065, 0.228, 0], 0.026, "HomeToolCoral", scale=[1, 1, 0.96]),
        cyl("Nozzle", [-0.075, 0.232, 0], 0.014, 0.026, "HomeToolDark", rot=[0, 0, 90]),
        box("Trigger", [-0.038, 0.17, 0], [0.022, 0.08, 0.03], "HomeToolCoral", rot=[0, 0, -18]),
        cyl("Tube", [0.03, 0.1, 0], 0.005, 0.17, "HomeToolWhite"),
    ]


def clippers():
    # Scissor-style claw clippers: two straight grips, a spring between them, short curved blades.
    parts = []
    for side, sign in (("L", -1), ("R", 1)):
        parts += [
            cap("Grip " + side, [sign * 0.045, 0.09, 0], 0.026, 0.17, "HomeToolCoral", rot=[0, 0, sign * 14]),
            box("Shank " + side, [sign * 0.014, 0.2, 0], [0.018, 0.07, 0.022], "HomeToolSteel", rot=[0, 0, sign * 8]),
            ball("Blade " + side, [-sign * 0.008, 0.262, 0], 0.5, "HomeToolSteel", scale=[0.03, 0.07, 0.016],
                 rot=[0, 0, sign * 12]),
        ]
    return parts + [
        cyl("Pivot", [0, 0.225, 0], 0.016, 0.04, "HomeToolSteelDark", rot=[90, 0, 0]),
        ring("Spring", [0, 0.16, 0], 0.022, 0.005, "HomeToolSteelDark", rot=[90, 0, 0]),
        cap("Lock", [0, 0.13, 0], 0.006, 0.05, "HomeToolSteelDark", rot=[0, 0, 90]),
    ]


def claw_covers():
    parts = [
        box("Tray", [0, 0.022, 0], [0.28, 0.044, 0.12], "HomeToolCream"),
        box("Tray Rim", [0, 0.046, -0.058], [0.28, 0.012, 0.012], "HomeToolSky"),
    ]
    colours = ["HomeToolCoral", "HomeToolMint", "HomeToolSky", "HomeToolSun", "HomeToolPink"]
    for i, mat in enumerate(colours):
        x = -0.11 + i * 0.055
        tilt = [0, 0, (i - 2) * 8]
        parts.append(cap("Cover %d" % (i + 1), [x, 0.1, 0], 0.022, 0.1, mat, rot=tilt))
        parts.append(ball("Tip %d" % (i + 1), [x - math.sin(math.radians(tilt[2])) * 0.045, 0.146, 0],
                          0.012, "HomeToolWhite"))
    return parts


def cream_tube():
    return [
        cyl("Cap", [0, 0.022, 0], 0.036, 0.044, "HomeToolWhite"),
        cyl("Shoulder", [0, 0.05, 0], 0.03, 0.02, "HomeToolWhite"),
        cap("Tube", [0, 0.16, 0], 0.052, 0.22, "HomeToolCoral", scale=[1.15, 1, 0.6]),
        cap("Label", [0, 0.15, -0.026], 0.03, 0.12, "HomeToolCream", scale=[1.2, 1, 0.3]),
        box("Crimp", [0, 0.285, 0], [0.13, 0.03, 0.024], "HomeToolSteel"),
        box("Cross Bar", [0, 0.15, -0.036], [0.04, 0.012, 0.006], "HomeToolCoral"),
        box("Cross Post", [0, 0.15, -0.036], [0.012, 0.04, 0.006], "HomeToolCoral"),
    ]


def soap():
    return [
        cyl("Dish", [0, 0.01, 0], 0.15, 0.02, "HomeToolSky", scale=[1, 1, 0.8]),
        ring("Dish Rim", [0, 0.022, 0], 0.14, 0.012, "HomeToolSky", scale=[1, 1, 0.8]),
        ball("Bar", [0, 0.07, 0], 0.5, "HomeToolPink", scale=[0.22, 0.09, 0.15]),
        ball("Dimple", [0, 0.108, -0.02], 0.5, "HomeToolWhite", scale=[0.08, 0.012, 0.05]),
        ball("Bubble 1", [-0.05, 0.15, -0.01], 0.035, "HomeToolGlass"),
        ball("Bubble 2", [0.035, 0.19, 0.0], 0.026, "HomeToolGlass"),
        ball("Bubble 3", [-0.01, 0.245, 0.01], 0.02, "HomeToolGlass"),
        ball("Bubble 4", [0.07, 0.135, -0.02], 0.018, "HomeToolGlass"),
    ]


def vacuum():
    hose = [[0.11, 0.15, 0.02], [0.14, 0.09, 0.03], [0.12, 0.04, 0.03], [0.06, 0.025, 0.03],
            [0.0, 0.03, 0.03], [-0.05, 0.06, 0.03]]
    return [
        cap("Body", [0.02, 0.16, 0], 0.06, 0.2, "HomeToolSun", rot=[0, 0, 90]),
        cyl("Dust Cup", [-0.07, 0.16, 0], 0.058, 0.05, "HomeToolGlass", rot=[0, 0, 90]),
        cone("Nozzle", [-0.125, 0.16, 0], 0.045, 0.07, "HomeToolDark", rot=[0, 0, 90]),
        ring("Handle", [0.05, 0.225, 0], 0.045, 0.014, "HomeToolCoral", rot=[90, 0, 0], scale=[1.2, 1, 1]),
        box("Button", [0.04, 0.2, -0.05], [0.03, 0.012, 0.02], "HomeToolCoral"),
        box("Foot", [0.04, 0.012, 0], [0.12, 0.024, 0.08], "HomeToolDark"),
        cyl("Stand", [0.04, 0.06, 0], 0.016, 0.08, "HomeToolSteelDark"),
    ] + chain("Hose", hose, 0.016, "HomeToolTeal")


def trimmer():
    parts = [
        cap("Body", [0, 0.13, 0], 0.045, 0.26, "HomeToolSky", scale=[1, 1, 0.8]),
        cap("Grip", [0, 0.09, -0.02], 0.03, 0.12, "HomeToolTeal", scale=[1.1, 1, 0.5]),
        box("Head", [0, 0.265, 0], [0.095, 0.034, 0.05], "HomeToolSteel"),
        box("Switch", [0, 0.19, -0.037], [0.022, 0.04, 0.012], "HomeToolCoral"),
        ball("Lamp", [0, 0.225, -0.034], 0.008, "HomeToolScreen"),
    ]
    for i in range(6):
        parts.append(box("Tooth %d" % (i + 1), [-0.04 + i * 0.016, 0.289, -0.01], [0.007, 0.016, 0.02],
                         "HomeToolSteelDark"))
    return parts


def newspaper():
    tilt = [0, 0, 14]
    axis = [-math.sin(math.radians(14)), math.cos(math.radians(14)), 0]
    centre = [0.02, 0.153, 0]

    def along(t):
        return [centre[i] + axis[i] * t for i in range(3)]

    parts = [cyl("Roll", centre, 0.05, 0.28, "HomeToolPaper", rot=tilt),
             cyl("Inner Sheet", along(0.146), 0.034, 0.006, "HomeToolCream", rot=tilt),
             ring("Band", along(-0.01), 0.052, 0.008, "HomeToolCoral", rot=tilt)]
    for i, t in enumerate([-0.1, -0.07, 0.06, 0.09]):
        parts.append(cyl("Print %d" % (i + 1), along(t), 0.0505, 0.012, "HomeToolInk", rot=tilt))
    return parts


def xray():
    return [
        box("Frame", [0, 0.17, 0], [0.25, 0.23, 0.07], "HomeToolWhite"),
        box("Bezel", [0, 0.17, -0.036], [0.23, 0.19, 0.004], "HomeToolSky"),
        box("Screen", [0, 0.17, -0.039], [0.2, 0.16, 0.004], "HomeToolScreen"),
        cap("Bone", [0, 0.17, -0.043], 0.008, 0.1, "HomeToolBone", rot=[0, 0, 60]),
        ball("Knob 1", [-0.035, 0.122, -0.043], 0.013, "HomeToolBone"),
        ball("Knob 2", [-0.018, 0.116, -0.043], 0.013, "HomeToolBone"),
        ball("Knob 3", [0.018, 0.224, -0.043], 0.013, "HomeToolBone"),
        ball("Knob 4", [0.035, 0.218, -0.043], 0.013, "HomeToolBone"),
        cap("Handle L", [-0.138, 0.17, 0], 0.02, 0.17, "HomeToolCoral"),
        cap("Handle R", [0.138, 0.17, 0], 0.02, 0.17, "HomeToolCoral"),
        box("Stand", [0, 0.02, 0], [0.16, 0.04, 0.1], "HomeToolSky"),
        box("Neck", [0, 0.05, 0], [0.05, 0.03, 0.04], "HomeToolSteelDark"),
        ball("Power", [0.09, 0.275, -0.03], 0.01, "HomeToolScreen"),
    ]


def perfume():
    return [
        ball("Bottle", [0, 0.085, 0], 0.5, "HomeToolPerfume", scale=[0.17, 0.16, 0.1]),
        ball("Scent", [0, 0.07, 0], 0.5, "HomeToolPink", scale=[0.13, 0.1, 0.07]),
        cyl("Neck", [0, 0.175, 0], 0.018, 0.03, "HomeToolSteel"),
        cyl("Cap", [0, 0.215, 0], 0.03, 0.05, "HomeToolLavender"),
        ball("Cap Top", [0, 0.242, 0], 0.03, "HomeToolLavender", scale=[1, 0.5, 1]),
        cyl("Pipe", [0.07, 0.215, 0], 0.005, 0.1, "HomeToolDark", rot=[0, 0, 90]),
        ball("Bulb", [0.125, 0.205, 0], 0.03, "HomeToolCoral", scale=[1, 1.2, 1]),
        ring("Tassel", [0.125, 0.165, 0], 0.012, 0.005, "HomeToolSun", rot=[90, 0, 0]),
    ]


def pad_decals():
    lean = [10, 0, 0]  # the top rests back against the wall

    def front(y):
        return 0.02 - 0.009 + math.tan(math.radians(10)) * (y - 0.15)

    parts = [
        box("Sheet", [0, 0.15, 0.02], [0.24, 0.29, 0.012], "HomeToolCream", rot=lean),
        box("Foot", [0, 0.012, 0.0], [0.24, 0.024, 0.05], "HomeToolSky"),
    ]
    for n, (x, y, mat) in enumerate([(-0.055, 0.215, "HomeToolCoral"), (0.055, 0.085, "HomeToolMint"),
                                     (0.06, 0.215, "HomeToolSun"), (-0.055, 0.085, "HomeToolPink")]):
        parts.append(ball("Pad %d" % (n + 1), [x, y - 0.012, front(y - 0.012)], 0.5, mat,
                          scale=[0.05, 0.04, 0.008], rot=lean))
        for t, (dx, dy) in enumerate([(-0.026, 0.022), (-0.009, 0.034), (0.009, 0.034), (0.026, 0.022)]):
            parts.append(ball("Toe %d.%d" % (n + 1, t + 1), [x + dx, y + dy, front(y + dy)], 0.5, mat,
                              scale=[0.017, 0.02, 0.008], rot=lean))
    return parts


def callus_file():
    parts = [
        cap("Handle", [0, 0.077, 0], 0.022, 0.15, "HomeToolCoral", scale=[1.2, 1, 0.8]),
        cyl("Collar", [0, 0.145, 0], 0.026, 0.016, "HomeToolSteel", scale=[1.2, 1, 0.8]),
        ball("Paddle", [0, 0.23, 0], 0.5, "HomeToolSteel", scale=[0.12, 0.16, 0.028]),
        ball("Grit", [0, 0.232, -0.008], 0.5, "HomeToolMint", scale=[0.1, 0.135, 0.016]),
    ]
    for i in range(3):
        for j in range(4):
            parts.append(ball("Grain %d.%d" % (i + 1, j + 1), [-0.026 + i * 0.026, 0.19 + j * 0.027, -0.016],
                              0.005, "HomeToolWhite"))
    return parts


def tweezers():
    arms = []
    for side, sign in (("L", -1), ("R", 1)):
        arms += [
            box("Arm " + side, [sign * 0.022, 0.155, 0], [0.018, 0.29, 0.024], "HomeToolSteel", rot=[0, 0, -sign * 3.5]),
            cap("Grip " + side, [sign * 0.021, 0.2, -0.006], 0.013, 0.1, "HomeToolMint", rot=[0, 0, -sign * 3.5]),
            ball("Tip " + side, [sign * 0.031, 0.012, 0], 0.011, "HomeToolSteelDark"),
        ]
    return arms + [
        cap("Joint", [0, 0.295, 0], 0.02, 0.05, "HomeToolSteelDark", rot=[0, 0, 90]),
    ]


def pliers():
    # Tongs: chunky rounded jaws on a pivot, and round loop handles.
    parts = []
    for side, sign in (("L", -1), ("R", 1)):
        parts += [
            cap("Handle " + side, [sign * 0.036, 0.125, 0], 0.02, 0.12, "HomeToolTeal", rot=[0, 0, sign * 16]),
            ring("Loop " + side, [sign * 0.062, 0.05, 0], 0.036, 0.014, "HomeToolTeal", rot=[90, 0, 0]),
            box("Jaw " + side, [sign * 0.016, 0.25, 0], [0.03, 0.1, 0.034], "HomeToolSteelDark",
                rot=[0, 0, -sign * 4]),
            ball("Nose " + side, [sign * 0.012, 0.298, 0], 0.017, "HomeToolSteelDark", scale=[1, 1, 1]),
        ]
        for k in range(3):
            parts.append(box("Ridge %s%d" % (side, k + 1), [sign * 0.016, 0.225 + k * 0.025, -0.018],
                             [0.03, 0.006, 0.004], "HomeToolSteel"))
    return parts + [cyl("Pivot", [0, 0.19, 0], 0.026, 0.05, "HomeToolSteel", rot=[90, 0, 0])]


def bandage():
    return [
        cyl("Roll", [0, 0.1, 0], 0.1, 0.08, "HomeToolCream", rot=[90, 0, 0]),
        cyl("Core", [0, 0.1, 0], 0.038, 0.084, "HomeToolSky", rot=[90, 0, 0]),
        cyl("Hole", [0, 0.1, 0], 0.026, 0.088, "HomeToolDark", rot=[90, 0, 0]),
        box("Tail", [0.09, 0.006, -0.005], [0.12, 0.012, 0.075], "HomeToolCream"),
        box("Cross Bar", [-0.06, 0.1, -0.043], [0.036, 0.012, 0.004], "HomeToolCoral"),
        box("Cross Post", [-0.06, 0.1, -0.043], [0.012, 0.036, 0.004], "HomeToolCoral"),
        box("Clip", [0.035, 0.186, -0.02], [0.03, 0.02, 0.05], "HomeToolSteel", rot=[0, 0, -20]),
    ]


def comb():
    parts = [
        box("Spine", [0, 0.24, 0], [0.29, 0.05, 0.024], "HomeToolMint"),
        cap("Top", [0, 0.266, 0], 0.014, 0.29, "HomeToolTeal", rot=[0, 0, 90]),
    ]
    for i in range(13):
        parts.append(box("Tooth %d" % (i + 1), [-0.132 + i * 0.022, 0.11, 0], [0.011, 0.22, 0.018], "HomeToolMint"))
    return parts


def floss():
    thread = [[-0.06, 0.205, 0], [-0.02, 0.25, -0.01], [0.03, 0.27, -0.02], [0.07, 0.245, -0.03]]
    return [
        box("Box", [-0.06, 0.09, 0], [0.12, 0.18, 0.08], "HomeToolWhite"),
        box("Lid", [-0.06, 0.19, 0], [0.124, 0.024, 0.084], "HomeToolSky"),
        cyl("Spool Window", [-0.06, 0.1, -0.041], 0.035, 0.004, "HomeToolGlass", rot=[90, 0, 0]),
        ring("Spool", [-0.06, 0.1, -0.038], 0.022, 0.01, "HomeToolPink", rot=[90, 0, 0]),
        cap("Pick Handle", [0.085, 0.088, 0], 0.014, 0.17, "HomeToolMint", rot=[0, 0, -8]),
        box("Pick Arm L", [0.078, 0.2, 0], [0.012, 0.07, 0.014], "HomeToolMint", rot=[0, 0, 25]),
        box("Pick Arm R", [0.125, 0.2, 0], [0.012, 0.07, 0.014], "HomeToolMint", rot=[0, 0, -25]),
        box("Pick Thread", [0.1, 0.233, 0], [0.064, 0.004, 0.004], "HomeToolWhite"),
    ] + chain("Thread", thread, 0.004, "HomeToolWhite")


def extractor():
    tilt = [0, 0, -10]
    return [
        cyl("Cup", [0, 0.045, 0], 0.06, 0.09, "HomeToolSky"),
        ring("Cup Rim", [0, 0.09, 0], 0.058, 0.008, "HomeToolTeal"),
        cyl("Shaft", [0.015, 0.18, 0], 0.007, 0.24, "HomeToolSteel", rot=tilt),
        cap("Grip", [0.013, 0.17, 0], 0.013, 0.11, "HomeToolMint", rot=tilt),
        ring("Loop", [0.036, 0.294, 0], 0.017, 0.005, "HomeToolSteel", rot=[90, 0, -10]),
        cyl("Lancet", [-0.035, 0.15, 0], 0.006, 0.2, "HomeToolSteelDark", rot=[0, 0, 12]),
        cone("Lancet Tip", [-0.056, 0.255, 0], 0.006, 0.03, "HomeToolSteel", rot=[0, 0, 12]),
    ]


# Slot order of the tools table (Data/Tools.json): TOOL_SPRAYER, TOOL_NAIL_CLIPPERS, ...
TOOLS = {
    1: ("Sprayer", sprayer),
    2: ("Nail Clippers", clippers),
    3: ("Claw Covers", claw_covers),
    4: ("Cream Tube", cream_tube),
    5: ("Soap", soap),
    6: ("Hand Vacuum", vacuum),
    7: ("Trimmer", trimmer),
    8: ("Newspaper", newspaper),
    9: ("X-ray Scanner", xray),
    10: ("Perfume", perfume),
    11: ("Pad Decals", pad_decals),
    12: ("Callus File", callus_file),
    13: ("Tweezers", tweezers),
    14: ("Pliers", pliers),
    15: ("Bandage", bandage),
    16: ("Comb", comb),
    17: ("Floss", floss),
    18: ("Extractor", extractor),
}
# Golden id: the plain tool it is made from.
GOLDEN_OF = {19: 1, 20: 5, 21: 2, 22: 8, 23: 16, 24: 14, 25: 15, 26: 6, 27: 10, 28: 17, 29: 13, 30: 18}


# --- bounds, so every model provably fits its cube

def euler_matrix(e):
    x, y, z = (math.radians(a) for a in e)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]

    def mm(m, n):
        return [[sum(m[i][k] * n[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mm(ry, mm(rx, rz))


def local_half_extents(c):
    mesh = c["m_Mesh"]
    if mesh == "box":
        return [s / 2 for s in c["m_Size"]]
    r = c.get("m_Radius", 0.5)
    if mesh == "sphere":
        return [r, r, r]
    if mesh == "torus":
        t = c.get("m_TubeRadius", 0.15)
        return [r + t, t, r + t]
    h = c.get("m_Height", 2) / 2
    if mesh == "capsule":
        h = max(h, r)
    return [r, h, r]


def bounds(parts):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for p in parts:
        e = local_half_extents(p["components"][0])
        e = [e[i] * p.get("scale", [1, 1, 1])[i] for i in range(3)]
        m = euler_matrix(p.get("rotation", [0, 0, 0]))
        for i in range(3):
            reach = sum(abs(m[i][k]) * e[k] for k in range(3))
            lo[i] = min(lo[i], p["position"][i] - reach)
            hi[i] = max(hi[i], p["position"][i] + reach)
    return lo, hi


def check_fits(name, parts):
    lo, hi = bounds(parts)
    half = CUBE / 2 + 1e-6
    ok = lo[1] > -0.002 and hi[1] <= CUBE + 1e-6 and all(-half <= lo[i] and hi[i] <= half for i in (0, 2))
    if not ok:
        raise SystemExit("%s does not fit the %.2f m cube: %s .. %s" % (name, CUBE, r3(lo), r3(hi)))


def gilded(parts):
    out = json.loads(json.dumps(parts))
    for p in out:
        mats = p["components"][0]["m_Materials"]
        p["components"][0]["m_Materials"] = ["Materials/" + GOLDEN.get(m.split("/")[-1], m.split("/")[-1])
                                             for m in mats]
    return out


def sparkle():
    return {
        "name": "Gold Sparkle",
        "components": [{
            "type": "ParticleSystem", "m_Loop": True, "m_PlayOnEnable": True, "m_EmissionRate": 4,
            "m_Duration": 2, "m_Lifetime": 1.0, "m_Speed": 0.04, "m_Size": 0.03, "m_SpreadAngle": 180,
            "m_StartColor": [1.0, 0.93, 0.62, 1], "m_Additive": True, "m_Texture": "Sprites/Level/Sparkle",
            "m_ColorOverLifetime": True, "m_LifetimeStartColor": [1, 1, 1, 0.9],
            "m_LifetimeEndColor": [1, 0.85, 0.4, 0], "m_MaxParticles": 16,
        }],
    }


def write_tools():
    for tool_id, (name, build) in TOOLS.items():
        parts = build()
        check_fits(name, parts)
        write_json("Home/Tools/Tool %d.json" % tool_id, {"name": "Tool %d" % tool_id, "children": [
            {"name": name, "children": parts}]})
    for tool_id, plain in GOLDEN_OF.items():
        name, build = TOOLS[plain]
        parts = gilded(build())
        write_json("Home/Tools/Tool %d.json" % tool_id, {"name": "Tool %d" % tool_id, "children": [
            {"name": "Golden " + name, "children": parts},
            {"template": "Home/Tools/Parts/GoldSparkle", "name": "Sparkle", "position": [0, 0.16, -0.05],
             "rotation": [-90, 0, 0]},
        ]})
    write_json("Home/Tools/Parts/GoldSparkle.json", sparkle())


# --- the shelf, its slot template and the arrival effect

def slot_template():
    glow_h = ROW_HEIGHT - BOARD - 0.02
    return {
        "name": "Tool Slot",
        "components": [{
            "type": "ToolSlot", "m_SlotParent": "Holder", "m_CameraPosition": "Camera",
            "m_EffectParent": "Effect", "m_ReceiveEffectPrefab": "Home/Items/ReceiveEffect", "m_Light": "Light",
        }],
        "children": [
            # Empty slots sit at scale 0; a tool grows from its base.
            {"name": "Holder", "scale": [0, 0, 0]},
            # Where the camera hovers while a new tool arrives: in front, looking in (+Z).
            {"name": "Camera", "position": [0, 0.19, -0.86], "rotation": [2, 0, 0]},
            {"name": "Effect", "position": [0, 0.1, -0.12], "rotation": [-90, 0, 0]},
            # A puck lamp under the board above and its soft pool of light, on while a tool is here.
            {"name": "Light", "active": False, "children": [
                part("Lamp", "cylinder", [0, ROW_HEIGHT - BOARD - 0.008, -0.02], "HomeToolLamp", Radius=0.032,
                     Height=0.014),
                part("Bulb", "cylinder", [0, ROW_HEIGHT - BOARD - 0.016, -0.02], "HomeToolLampBulb",
                     Radius=0.022, Height=0.004),
                part("Glow", "cone", [0, glow_h / 2 + 0.005, -0.02], "HomeToolLampGlow", Radius=0.17,
                     Height=glow_h),
            ]},
        ],
    }


def shelf_template():
    half_w, half_h = SHELF_WIDTH / 2, ROWS * ROW_HEIGHT / 2
    board_tops = [half_h - ROW_HEIGHT * (r + 1) + BOARD / 2 for r in range(ROWS)]
    depth_mid = -SHELF_DEPTH / 2 + 0.02
    wood = []
    for r, top in enumerate(board_tops):
        wood.append(box("Board %d" % (r + 1), [0, top - BOARD / 2, depth_mid],
                        [SHELF_WIDTH - 0.04, BOARD, SHELF_DEPTH], "HomeToolShelfWood"))
        wood.append(box("Board %d Edge" % (r + 1), [0, top - BOARD / 2, depth_mid - SHELF_DEPTH / 2 - 0.006],
                        [SHELF_WIDTH - 0.04, BOARD + 0.006, 0.012], "HomeToolShelfEdge"))
    wood += [
        box("Top", [0, half_h, depth_mid], [SHELF_WIDTH + 0.04, BOARD, SHELF_DEPTH + 0.02], "HomeToolShelfEdge"),
        box("Side L", [-half_w, 0, depth_mid], [0.04, 2 * half_h + BOARD, SHELF_DEPTH], "HomeToolShelfEdge"),
        box("Side R", [half_w, 0, depth_mid], [0.04, 2 * half_h + BOARD, SHELF_DEPTH], "HomeToolShelfEdge"),
        box("Back", [0, 0, 0.03], [SHELF_WIDTH, 2 * half_h + BOARD, 0.02], "HomeToolShelfBack"),
    ]
    # Slot 1 sits at the start, top row; the manager counts down and along from there.
    start = [half_w - SHELF_WIDTH / COLUMNS / 2, board_tops[0], SLOT_Z]
    end = [-start[0], board_tops[-1], SLOT_Z]
    return {
        "name": "ToolShelf",
        "components": [{
            "type": "ToolManager", "m_Row": ROWS, "m_Column": COLUMNS, "m_ToolSlotParent": "Slots",
            "m_ToolSlotPrefab": "Home/Items/ToolSlot", "m_StartPosition": r3(start), "m_EndPosition": r3(end),
        }],
        "children": [{"name": "Wood", "children": wood}, {"name": "Slots"}],
    }


def receive_effect():
    def burst(name, colour, count, speed, size, texture=None, additive=False, gravity=0.35, fade_to=0.3):
        c = {
            "type": "ParticleSystem", "m_Loop": False, "m_PlayOnEnable": True, "m_EmissionRate": 0,
            "m_Duration": 1.2, "m_Bursts": [[0, count]], "m_Lifetime": 1.1, "m_Speed": speed, "m_Size": size,
            "m_SpreadAngle": 110, "m_StartColor": colour, "m_Gravity": gravity, "m_Additive": additive,
            "m_ColorOverLifetime": True, "m_LifetimeStartColor": [1, 1, 1, 1], "m_LifetimeEndColor": [1, 1, 1, fade_to],
            "m_MaxParticles": count,
        }
        if texture:
            c["m_Texture"] = texture
        return {"name": name, "components": [c]}

    return {
        "name": "ReceiveEffect",
        "children": [
            burst("Sparkles", [1.0, 0.92, 0.55, 1], 20, 1.0, 0.05, "Sprites/Level/Sparkle", True, 0.15, 0.0),
            burst("Confetti Coral", [0.96, 0.42, 0.34, 1], 16, 1.2, 0.04),
            burst("Confetti Mint", [0.30, 0.80, 0.66, 1], 16, 1.1, 0.04),
            burst("Confetti Sky", [0.40, 0.64, 0.96, 1], 14, 1.3, 0.036),
            burst("Confetti Sun", [1.0, 0.76, 0.16, 1], 14, 1.15, 0.036),
        ],
    }


def main():
    global OUT
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=RES, help="content folder to write into")
    OUT = parser.parse_args().out
    for name, m in MATERIALS.items():
        write_json("Materials/%s.json" % name, m)
    write_tools()
    write_json("Home/Items/ToolSlot.json", slot_template())
    write_json("Home/Items/ToolShelf.json", shelf_template())
    write_json("Home/Items/ReceiveEffect.json", receive_effect())


if __name__ == "__main__":
    main()
