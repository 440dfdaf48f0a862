"""The bandage and pad decal content: the bandage roll (tool 15, golden 25), the decal sheet
(tool 11), their clips, the paw they work on and levels 13 (the tweezers, then the bandage) and 16
(the X-ray, then the decal). generate.py calls make() from its main().

Both tools work in one close-up beside the table: the camera at CAMERA looks along +X (screen right
is world -Z, screen up nearly +Y), at a front paw held up with its sole to the camera. The bandage
goes round the leg where the wound is; the decal goes on the big pad of the sole.
"""
import math

import generate as g
import gen_xray

CAMERA = g.View([0.269, 1.411, -1.67], [10.824, 90.0, 0.0], 90.0)
DEPTH = 0.62                              # the sole's distance from the camera
SOLE = g.r3(CAMERA.world((320, 568), DEPTH))
LEG_RADIUS = 0.08
FOOT_AT = g.add(SOLE, [0.06, 0, 0])       # the foot's middle, behind the sole
LEG_AXIS = g.add(SOLE, [0.11, 0, 0])      # the leg stands straight up behind the toes
WOUND_HEIGHT = 0.2                        # above the sole's middle
BANDAGE_POINT = g.r3(g.add(LEG_AXIS, [0, WOUND_HEIGHT, 0]))
DECAL_POINT = g.r3(g.add(SOLE, [-0.026, 0, 0]))
REST_PX = (470, 930)                      # where both tools wait on screen

BANDAGE, DECAL = ("BANDAGE", 0), ("PAD_DECAL", 0)
OWN = ("BANDAGE", "PAD_DECAL")

WIND_TIME = 1.6      # the "Ugo" clip
PEEL_TIME = 0.75     # the "Boc ra" clip: 0.4 of it is the 0.3 s peel
ROLL_ORBIT = 0.13    # the roll's path round the leg
WRAPS = [0.06, 0.02, -0.02, -0.06]
FLAP_REST, FLAP_OPEN = 25, 160    # the sheet's turn about its hinge: at rest, folded open

MATERIALS = {
    "WrapBandage": {"color": [0.99, 0.98, 0.95, 1], "specular": 0.1},
    "WrapBandageStripe": {"color": [0.55, 0.8, 0.95, 1], "specular": 0.1},
    "WrapRollCore": {"color": [0.96, 0.72, 0.5, 1], "specular": 0.2},
    "WrapWound": {"color": [0.88, 0.3, 0.33, 1], "specular": 0.3},
    "WrapWoundSkin": {"color": [0.98, 0.7, 0.7, 1], "specular": 0.1},
    "WrapCover": {"color": [0.56, 0.85, 0.77, 1], "specular": 0.2},
    "WrapCoverCross": {"color": [1.0, 1.0, 1.0, 1], "lit": False},
    "WrapPad": {"color": [0.93, 0.55, 0.62, 1], "specular": 0.35},
    "WrapDecal": {"texture": "Sprites/Level/Pad Decal", "transparent": True, "specular": 0.4},
    "WrapOutline": {"color": [0.3, 0.92, 0.42, 0.9], "lit": False, "transparent": True},
    "WrapSheet": {"color": [0.55, 0.8, 0.98, 1], "specular": 0.2},
    "WrapSheetBack": {"color": [1.0, 0.98, 0.93, 1], "specular": 0.1},
    "WrapTab": {"color": [1.0, 0.63, 0.29, 1], "specular": 0.3},
}


def rest_point():
    return g.r3(CAMERA.world(REST_PX, DEPTH))


def drag_box(target):
    """The drag box: from the tool's rest to its target, with room round both."""
    return g.bounds([rest_point(), target], 0.08)


# --- the paw

FOOT_RADIUS, FOOT_FLAT = 0.13, 0.6


def sole_front(y, z):
    """How far the foot's front lies towards the camera (-x) of the sole's middle, at (y, z)."""
    r2 = (y * y + z * z) / (FOOT_RADIUS * FOOT_RADIUS)
    return FOOT_AT[0] - SOLE[0] - FOOT_RADIUS * FOOT_FLAT * math.sqrt(max(0.0, 1 - r2))

def paw(decal):
    """The leg and the sole, in world axes round SOLE; the wound (bandage) or the pad's green outline
    (decal) on it."""
    leg = g.sub(LEG_AXIS, SOLE)
    parts = [
        g.obj("Leg", position=g.add(leg, [0, 0.42, 0]),
              components=[g.renderer("capsule", "Fur", Radius=LEG_RADIUS, Height=0.84 + 2 * LEG_RADIUS, Segments=20)]),
        g.obj("Foot", position=g.sub(FOOT_AT, SOLE), scale=[FOOT_FLAT, 1, 1],
              components=[g.renderer("sphere", "Fur", Radius=FOOT_RADIUS, Segments=24)]),
        # The sole faces the camera: a cylinder's top (its +Y) towards it, its +Z up the screen.
        g.obj("Pad", position=[-0.02, 0, 0], rotation=g.basis_euler(g.mul(CAMERA.forward, -1), CAMERA.up),
              scale=[1.1, 1, 0.9], components=[g.renderer("cylinder", "WrapPad", Radius=0.062, Height=0.014, Segments=28)]),
    ]
    for i, (y, z) in enumerate(((0.075, 0.075), (0.105, 0.027), (0.105, -0.027), (0.075, -0.075))):
        parts.append(g.obj("Bean %d" % (i + 1), position=[round(sole_front(y, z) - 0.006, 4), y, z], rotation=g.basis_euler(g.mul(CAMERA.forward, -1), CAMERA.up),
                           components=[g.renderer("cylinder", "WrapPad", Radius=0.022, Height=0.012, Segments=16)]))
    if decal:
        ring = g.obj("Ring", active=False, components=[
            g.renderer("torus", "WrapOutline", Radius=0.078, TubeRadius=0.006, Segments=32)])
        parts.append(g.obj("Pad Outline", position=[-0.03, 0, 0], rotation=g.basis_euler(g.mul(CAMERA.forward, -1), CAMERA.up),
                           scale=[1.1, 1, 0.9], components=[{"type": "ClipPlayer", "m_Clip": g.ANIM + "PadOutlineFlicker",
                                                              "m_PlayAutomatically": False}], children=[ring]))
        parts.append(g.obj("DecalPoint", tag="DecalPoint", position=g.sub(DECAL_POINT, SOLE),
                           components=[{"type": "SphereCollider", "m_Radius": 0.05}]))
    else:
        front = g.add(leg, [-LEG_RADIUS + 0.004, WOUND_HEIGHT, 0])
        parts.append(g.obj("Wound", position=front, children=[
            g.obj("Skin", scale=[0.3, 1, 1], components=[g.renderer("sphere", "WrapWoundSkin", Radius=0.04, Segments=16)]),
            g.obj("Scratch 1", position=[-0.008, 0.006, 0], rotation=[55, 0, 0],
                  components=[g.renderer("capsule", "WrapWound", Radius=0.006, Height=0.06, Segments=10)]),
            g.obj("Scratch 2", position=[-0.008, -0.01, 0.004], rotation=[70, 0, 0],
                  components=[g.renderer("capsule", "WrapWound", Radius=0.005, Height=0.045, Segments=10)])]))
        parts.append(g.obj("BandagePoint", tag="BandagePoint", position=g.sub(BANDAGE_POINT, SOLE),
                           components=[{"type": "SphereCollider", "m_Radius": LEG_RADIUS}]))
    # Its own lamp from above the camera: the level's spot light shines on the table, not out here.
    lamp = g.View.looking_at(g.add(SOLE, [0, 0.12, 0]), 75.0, 32.0, 1.1)
    parts.append(g.obj("Paw Lamp", position=g.sub(lamp.position, SOLE), rotation=lamp.rotation, components=[
        {"type": "Light", "m_Type": "Spot", "m_Color": "#FFF1DCFF", "m_Intensity": 1.0, "m_Range": 3.0, "m_SpotAngle": 45}]))
    # Hidden until one of the two tools comes: the close-up looks out past the table, where the level's
    # other views would see it too.
    return g.obj("Wrap Paw", position=SOLE, active=False, children=parts)


# --- clips

def make_anims():
    # The roll goes twice round the leg (first to the screen's left, +Z), spinning and running out,
    # and a turn of bandage comes out of the leg behind it each half turn.
    steps = 16
    roll_pos, roll_rot, roll_scale = [], [], []
    for s in range(steps + 1):
        t = WIND_TIME * s / steps
        a = 4 * math.pi * s / steps
        y = WRAPS[0] - (WRAPS[0] - WRAPS[-1]) * s / steps
        roll_pos.append(g.key(t, g.r3([-ROLL_ORBIT * math.cos(a), y, ROLL_ORBIT * math.sin(a)])))
        roll_rot.append(g.key(t, [0, round(-720 * s / steps, 2), 0]))
        k = 1 - 0.45 * s / steps
        roll_scale.append(g.key(t, g.r3([k, 1, k])))
    roll_scale[-1] = g.key(WIND_TIME, [0, 0, 0])  # used up: the end shows the bandage alone
    roll_scale.insert(-1, g.key(WIND_TIME * 0.94, g.r3([0.55, 1, 0.55])))
    curves = [g.curve("Roll", "position", roll_pos), g.curve("Roll", "rotation", roll_rot),
              g.curve("Roll", "scale", roll_scale)]
    for i in range(len(WRAPS)):
        at = WIND_TIME * (0.1 + 0.22 * i)
        path = "Wraps/Wrap %d" % (i + 1)
        curves.append(g.curve(path, "active", [g.key(0, False), g.key(at, True)]))
        curves.append(g.curve(path, "scale", [g.key(at, [0.9, 0.9, 0.9]), g.key(at + 0.18, [1, 1, 1])]))
    wind = named_clip("BandageWind", "Ugo", WIND_TIME, "once", curves)

    # The sheet turns on its hinge: folded open below the pad (0), resting (0.4), pressed flat on it (1).
    flap = [g.key(0, [0, 0, FLAP_OPEN]), g.key(PEEL_TIME * 0.4, [0, 0, FLAP_REST]), g.key(PEEL_TIME * 0.9, [0, 0, -2]),
            g.key(PEEL_TIME, [0, 0, 0])]
    press = [g.key(0, [1, 1, 1]), g.key(PEEL_TIME * 0.9, [1, 1, 1]), g.key(PEEL_TIME * 0.95, [1.4, 1, 1]),
             g.key(PEEL_TIME, [1, 1, 1])]
    peel = named_clip("DecalPeel", "Boc ra", PEEL_TIME, "once", [g.curve("Pivot/Flap", "rotation", flap),
                                                   g.curve("Pivot/Flap", "scale", press)])

    # The outline blinks and breathes round the pad until the sheet is on it.
    blink = [g.key(0, True), g.key(0.35, False), g.key(0.5, True), g.key(0.85, False)]
    breathe = [g.key(0, [1, 1, 1]), g.key(0.25, [1.12, 1, 1.12]), g.key(0.5, [1, 1, 1]), g.key(1.0, [1, 1, 1])]
    flicker = g.clip("PadOutlineFlicker", 1.0, "loop", [g.curve("Ring", "active", blink), g.curve("Ring", "scale", breathe)])
    return {"wind": wind, "peel": peel, "flicker": flicker}


def named_clip(file, name, length, wrap, curves):
    """A clip in its own file that players know by `name` (what the tools ask for)."""
    g.write_json("Game/Tools/Anim/%s.anim.json" % file, {"name": name, "length": length, "wrap": wrap, "curves": curves})
    return g.ANIM + file


# --- tools

def make_bandage(name, gold, anims):
    roll_mat, core = ("ToolGold", "ToolGoldDeep") if gold else ("WrapBandage", "WrapRollCore")
    lo, hi = drag_box(BANDAGE_POINT)
    roll = g.obj("Roll", position=[-ROLL_ORBIT, WRAPS[0], 0], children=[
        g.obj("Bandage", components=[g.renderer("cylinder", roll_mat, Radius=0.045, Height=0.075, Segments=24)]),
        g.obj("Stripe Top", position=[0, 0.03, 0], components=[g.renderer("torus", "WrapBandageStripe", Radius=0.045, TubeRadius=0.004, Segments=24)]),
        g.obj("Stripe Bottom", position=[0, -0.03, 0], components=[g.renderer("torus", "WrapBandageStripe", Radius=0.045, TubeRadius=0.004, Segments=24)]),
        g.obj("Core", components=[g.renderer("cylinder", core, Radius=0.018, Height=0.079, Segments=16)]),
        g.obj("Tail", position=[0.03, 0, -0.03], rotation=[0, 45, 0], components=[g.renderer("box", roll_mat, Size=[0.004, 0.07, 0.05])])])
    wraps = g.obj("Wraps", children=[
        g.obj("Wrap %d" % (i + 1), position=[0, y, 0], active=False, children=[
            g.obj("Turn", components=[g.renderer("torus", roll_mat if gold else "WrapBandage", Radius=LEG_RADIUS + 0.006, TubeRadius=0.022, Segments=32)]),
            g.obj("Edge", position=[0, 0.02 if i == 0 else -0.02, 0],
                  components=[g.renderer("torus", "WrapBandageStripe", Radius=LEG_RADIUS + 0.01, TubeRadius=0.004, Segments=32)])])
        for i, y in enumerate(WRAPS)])
    # A sterile card in front of the wound that hides the snap, then slides off to the right.
    cover = g.obj("Cover", position=[-0.22, 0, 0], active=False, children=[
        g.obj("Card", components=[g.renderer("box", "WrapCover", Size=[0.01, 0.3, 0.3])]),
        g.obj("Cross A", position=[-0.006, 0, 0], components=[g.renderer("box", "WrapCoverCross", Size=[0.004, 0.13, 0.04])]),
        g.obj("Cross B", position=[-0.006, 0, 0], components=[g.renderer("box", "WrapCoverCross", Size=[0.004, 0.04, 0.13])])])
    children = [roll, wraps, cover]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [-ROLL_ORBIT, 0.08, 0], [-90, 0, 0]))
    root = g.obj(name, position=rest_point(), components=[
        {"type": "BandageController", "m_image": "Sprites/Level/Tool 15", "m_Cover": "Cover", "isKeep": True},
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [0.1, 0.1, 0.1]},
        {"type": "DragMover"}, g.limit(lo, hi),
        {"type": "ClipPlayer", "m_Clip": anims["wind"], "m_PlayAutomatically": False}], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)


def make_decal(name, anims):
    lo, hi = drag_box(DECAL_POINT)
    # The sheet stands up from its hinge below the pad: its face (-X) shows the blue liner, its back
    # the sticker that goes on the pad (upright when the sheet is folded open towards the camera).
    flap = g.obj("Flap", position=[-0.012, -0.1, 0], rotation=[0, 0, FLAP_REST], children=[
        g.obj("Liner", position=[0, 0.1, 0], components=[g.renderer("box", "WrapSheet", Size=[0.006, 0.2, 0.19])]),
        g.obj("Backing", position=[0.0035, 0.1, 0], components=[g.renderer("box", "WrapSheetBack", Size=[0.002, 0.19, 0.18])]),
        g.obj("Sticker", position=[0.0055, 0.1, 0], rotation=g.basis_euler([1, 0, 0], [0, -1, 0]), scale=[1.1, 1, 0.9],
              components=[g.renderer("cylinder", "WrapDecal", Radius=0.062, Height=0.001, Segments=28)])])
    tab = g.obj("Tab", position=[-0.012, -0.11, 0], components=[g.renderer("capsule", "WrapTab", Radius=0.016, Height=0.24, Segments=16)],
                rotation=[90, 0, 0])
    pivot = g.obj("Pivot", children=[tab, flap])
    root = g.obj(name, position=rest_point(), components=[
        {"type": "DecalController", "m_image": "Sprites/Level/Tool 11", "m_DecalMaterial": "Materials/WrapDecal", "m_Pivot": "Pivot"},
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [0.1, 0.1, 0.1]},
        {"type": "DragMover"}, g.limit(lo, hi),
        {"type": "ClipPlayer", "m_Clip": anims["peel"], "m_PlayAutomatically": False}], children=[pivot])
    g.write_json("Game/Tools/%s.json" % name, root)


# --- levels

class WrapLevel(g.LevelBuilder):
    """A level that ends in the close-up: the paw stands beside the table, the level's paw pad is its
    sole, and only the tools with a pull of their own get drag surfaces."""

    decal = False

    def surfaces(self, views_by_tool, depth):
        saved = self.tools
        self.tools = [t for t in saved if t[0] not in OWN + ("XRAY_SCANNER",)]
        try:
            return super().surfaces(views_by_tool, depth) if self.tools else []
        finally:
            self.tools = saved

    def write(self, views_by_tool):
        super().write(views_by_tool)
        path = "%s/Level %d.json" % (self.folder, self.number)
        root = g.load(path)
        root["children"].append(paw(self.decal))
        level = next(c for c in root["components"] if c["type"] == "Level")
        level["m_PawPad"] = "Wrap Paw/Pad"
        if self.decal:
            root["components"].append({"type": "DecalLevel", "m_GreenPawPad": "Wrap Paw/Pad Outline/Ring",
                                       "m_GreenPawPadAnim": "Wrap Paw/Pad Outline"})
        g.write_json(path, root)


class DecalXrayLevel(WrapLevel, gen_xray.XrayLevelBuilder):
    decal = True


def make(dog, parts, tool_views, levels):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    anims = make_anims()
    make_bandage("Tool 15", False, anims)
    make_bandage("Tool 25", True, anims)
    make_decal("Tool 11", anims)

    views = dict(tool_views)
    views[BANDAGE] = views[DECAL] = CAMERA
    views[("XRAY_SCANNER", 0)] = tool_views[("CHOPSTICKS", 0)]
    fl = tool_views[("CHOPSTICKS", 0)]
    c0 = ("CHOPSTICKS", 0)

    # Day 13: a thorn and a worm come out of the back, then the wound on the leg is bandaged.
    l13 = WrapLevel(dog, parts, 13, [c0, BANDAGE])
    l13.solid(c0, "Thorn", "thorn", g.Spot(dog, fl, (250, 560)), lean=(0, 0, 20))
    h = l13.hole("Hole A", g.Spot(dog, fl, (380, 500)))
    l13.worm(c0, "Worm", g.Spot(dog, fl, (380, 500)), h, lean=(0, 0, -12))
    targets = [p for l in levels for p in l.targets.get(c0, [])]
    g.check_reach(l13, c0, fl, g.tool_box(fl, targets, []))
    g.check_apart(l13, views)
    l13.write(views)

    # Day 16: the scanner sets the broken leg, then a sticker goes on the paw's big pad.
    l16 = DecalXrayLevel(dog, parts, 16, [("XRAY_SCANNER", 0), DECAL], anims=gen_xray.make_anims())
    l16.write(views)
