"""The X-ray content: the scanner (tool 9), its clips, the leg in its two looks (the furry one the
player sees first and the glowing see-through one with the broken bones) and level 7, the X-ray
and then the tweezers. generate.py calls make() from its main().

The scanner works in a view of its own, off to the side of the table: the camera looks along +Z
from SCAN_CAMERA, so the leg stands upright in front of it. Each broken piece hangs from its break
under a parent turned a quarter round Y, so its local X (the axis the finger turns it about) points
into the screen and the piece swings across the screen, plainly out of line until it is set.
"""
import generate as g

SCAN_CAMERA = [2.48, 2.1, -4.0]  # where the scanner puts the camera (looking along +Z, field 90)
LEG_DEPTH = 1.8                  # the leg's distance in front of it: clear of the task bar and the hint
LEG_AT = [SCAN_CAMERA[0], 0.0, SCAN_CAMERA[2] + LEG_DEPTH]
GROUP_TURN = [0, 90, 0]          # a bone parent's turn: its local X points into the screen

MATERIALS = {
    "XrayFilm": {"color": [0.03, 0.08, 0.2, 1], "lit": False},
    "XrayFilmEdge": {"color": [0.12, 0.28, 0.52, 1], "lit": False},
    "XraySkin": {"color": [0.45, 0.72, 1.0, 0.3], "lit": False, "transparent": True},
    "XrayBone": {"color": [0.9, 0.97, 1.0, 1], "lit": False},
    "XrayCrack": {"color": [1.0, 0.38, 0.36, 0.9], "lit": False, "transparent": True},
    "XrayTurn": {"color": [0.4, 1.0, 0.55, 0.5], "lit": False, "transparent": True},
    "XrayMend": {"color": [0.6, 1.0, 0.95, 0.55], "lit": False, "transparent": True},
    "XrayMachine": {"color": [0.88, 0.91, 0.95, 1], "specular": 0.6},
    "XrayMachineDark": {"color": [0.3, 0.37, 0.46, 1], "specular": 0.4},
    "XrayLamp": {"color": [0.55, 0.88, 1.0, 1], "lit": False},
    "XrayBeam": {"color": [0.55, 0.85, 1.0, 0.25], "lit": False, "transparent": True, "doubleSided": True},
    "XrayBandage": {"color": [0.98, 0.97, 0.95, 1], "specular": 0.1},
}

# The broken pieces, in the order the player sets them: (parent, piece, break height, length,
# sideways offset, starting angle). Targets and snaps are 0: in line with the part above.
BONES = [
    ("Upper Arm", "Humerus", 2.5, 0.34, 0.0, -35),
    ("Forearm", "Radius", 1.86, 0.3, -0.045, 30),
    ("Forearm", "Ulna", 1.86, 0.3, 0.045, -40),
]
TURN_LIMIT = 80   # kept inside +-90, where the engine reads a local X angle back as it was set
TURN_SPEED = 8.0
TOLERANCE = 10.0


def cap(name, material, top, bottom, radius, z=0.0):
    """A capsule standing between two heights, in its parent's frame."""
    return g.obj(name, position=[0, (top + bottom) / 2, z], components=[
        g.renderer("capsule", material, Radius=radius, Height=top - bottom + 2 * radius, Segments=16)])


def make_anims():
    out = {}
    # The scanner comes down over the leg and its beam sweeps once; the X-ray view opens at the
    # end. "End" takes it back up a little faster, closing the view as it starts.
    down = [g.curve("Scanner", "position", [g.key(0, [0, 1.6, 0]), g.key(0.7, [0, -0.04, 0]), g.key(0.85, [0, 0, 0])]),
            g.curve("Scanner/Beam", "active", [g.key(0, False), g.key(0.8, True), g.key(1.4, False)]),
            g.curve("Scanner/Beam", "position", [g.key(0.8, [0, -0.1, 0]), g.key(1.4, [0, -2.0, 0])])]
    begin = g.clip("XrayBegin", 1.4, "once", down, [{"time": 1.4, "operation": "RunAnimXray"}])
    up = [g.curve("Scanner", "position", [g.key(0, [0, 0, 0]), g.key(0.8, [0, 1.6, 0])]),
          g.curve("Scanner/Beam", "active", [g.key(0, False)])]
    end = g.clip("XrayEnd", 0.8, "once", up, [{"time": 0, "operation": "RunAnimXray"}])
    rest = g.clip("XrayIdle", 0.5, "once", [g.curve("Scanner", "position", [g.key(0, [0, 1.6, 0])]),
                                          g.curve("Scanner/Beam", "active", [g.key(0, False)])])
    out["machine"] = g.controller("XrayMachine", [], [
        {"name": "Idle", "clip": rest}, {"name": "Begin", "clip": begin},
        {"name": "End", "clip": end, "speed": 1.25}])

    # A broken piece: waiting (its crack shows), live (a ring pulses round the break), turning
    # (it glows green), set (clean).
    def look(glow, crack, hint):
        return [g.curve("Glow", "active", [g.key(0, glow)]), g.curve("Crack", "active", [g.key(0, crack)]),
                g.curve("Hint", "active", [g.key(0, hint)])]
    pulse = look(False, True, True) + [g.curve("Hint", "scale", [g.key(0, [1, 1, 1]), g.key(0.4, [1.35, 1.35, 1.35]),
                                                                  g.key(0.8, [1, 1, 1])])]
    out["bone"] = g.controller("XrayBone", [], [
        {"name": "Wait", "clip": g.clip("XrayBoneWait", 0.5, "once", look(False, True, False))},
        {"name": "AnimBone", "clip": g.clip("XrayBoneLive", 0.8, "loop", pulse)},
        {"name": "AnimBoneGreen", "clip": g.clip("XrayBoneTurn", 0.5, "once", look(True, False, False))},
        {"name": "Idle", "clip": g.clip("XrayBoneSet", 0.5, "once", look(False, False, False))}])

    # A bone parent: a ring of new bone pops round each mended break in turn and stays.
    def mend(path):
        return [g.curve(path, "active", [g.key(0, True)]),
                g.curve(path, "scale", [g.key(0, [0.2, 0.2, 0.2]), g.key(0.25, [1.3, 1.3, 1.3]), g.key(0.5, [1, 1, 1])])]
    hidden = [g.curve("Mend 1", "active", [g.key(0, False)]), g.curve("Mend 2", "active", [g.key(0, False)])]
    out["group"] = g.controller("XrayBoneParent", [], [
        {"name": "Rest", "clip": g.clip("XrayMendRest", 0.5, "once", hidden)},
        {"name": "BoneParent1", "clip": g.clip("XrayMend1", 0.5, "once", mend("Mend 1"))},
        {"name": "BoneParent2", "clip": g.clip("XrayMend2", 0.5, "once",
                                               mend("Mend 2") + [g.curve("Mend 1", "active", [g.key(0, True)])])}])
    return out


def make_tool(anims):
    """Tool 9: a scanner head on two rails that comes down over the leg."""
    rails = [g.obj("Rail %s" % side, position=[sgn * 0.52, -1.0, 0.05],
                   components=[g.renderer("box", "XrayMachineDark", Size=[0.05, 2.0, 0.05])]) for side, sgn in (("L", -1), ("R", 1))]
    head = g.obj("Head", position=[0, 0.02, 0.05], children=[
        g.obj("Casing", components=[g.renderer("box", "XrayMachine", Size=[1.16, 0.18, 0.3])]),
        g.obj("Lamp", position=[0, -0.095, -0.02], components=[g.renderer("box", "XrayLamp", Size=[0.86, 0.03, 0.16])]),
        g.obj("Light L", position=[-0.45, 0.02, -0.155], rotation=[90, 0, 0],
              components=[g.renderer("cylinder", "XrayLamp", Radius=0.025, Height=0.01, Segments=12)]),
        g.obj("Light R", position=[0.45, 0.02, -0.155], rotation=[90, 0, 0],
              components=[g.renderer("cylinder", "XrayLamp", Radius=0.025, Height=0.01, Segments=12)])])
    beam = g.obj("Beam", position=[0, -0.1, 0.0], active=False,
                 components=[g.renderer("box", "XrayBeam", Size=[1.0, 0.05, 0.02])])
    scanner = g.obj("Scanner", position=[0, 1.6, 0], children=[head, beam] + rails)
    # The scanner's rest sits just above the top of the view.
    root = g.obj("Tool 9", position=[LEG_AT[0], 3.25, LEG_AT[2]], components=[
        {"type": "NanXuongController", "m_image": "Sprites/Level/Tool 9", "m_anim": "."},
        {"type": "StateMachine", "m_Controller": anims["machine"]}], children=[scanner])
    g.write_json("Game/Tools/Tool 9.json", root)


def normal_leg():
    """The leg as it looks before the scan: fur, a cream paw and a bandage over the breaks."""
    return g.obj("Leg Normal", tag="NotXRay", position=LEG_AT, children=[
        cap("Upper", "Fur", 2.95, 2.12, 0.17),
        cap("Lower", "Fur", 2.12, 1.5, 0.14),
        g.obj("Paw", position=[0, 1.38, -0.03], scale=[1, 0.7, 1.1],
              components=[g.renderer("sphere", "DogCream", Radius=0.17, Segments=20)]),
        g.obj("Bandage", position=[0, 2.45, 0], components=[g.renderer("cylinder", "XrayBandage", Radius=0.18, Height=0.12, Segments=20)]),
        g.obj("Bandage 2", position=[0, 1.84, 0], components=[g.renderer("cylinder", "XrayBandage", Radius=0.15, Height=0.1, Segments=20)])])


def piece(name, top, length, x, angle, anims):
    """A broken piece hanging from its break, in its parent's frame (local +Z is screen right)."""
    r = 0.04
    return g.obj(name, position=[0, top, x], rotation=[angle, 0, 0], components=[
        {"type": "BreakBone", "m_angleX": 0, "m_eulerXTarget": 0, "m_complateValue": TOLERANCE,
         "m_MinX": -TURN_LIMIT, "m_MaxX": TURN_LIMIT, "m_reveseDirX": True, "m_speed": TURN_SPEED},
        {"type": "RotateBone"},
        {"type": "StateMachine", "m_Controller": anims["bone"]}], children=[
        g.obj("Shaft", position=[0, -length / 2, 0],
              components=[g.renderer("capsule", "XrayBone", Radius=r, Height=length, Segments=14)]),
        g.obj("End", position=[0, -length, 0], scale=[1.3, 0.8, 1.3],
              components=[g.renderer("sphere", "XrayBone", Radius=r * 1.35, Segments=14)]),
        g.obj("Glow", position=[0, -length / 2, 0], active=False,
              components=[g.renderer("capsule", "XrayTurn", Radius=r * 1.9, Height=length + r * 2, Segments=14)]),
        g.obj("Crack", position=[0, -0.01, 0], components=[g.renderer("sphere", "XrayCrack", Radius=r * 1.2, Segments=12)]),
        g.obj("Hint", active=False, rotation=[0, 0, 90],
              components=[g.renderer("torus", "XrayCrack", Radius=r * 2.4, TubeRadius=0.008, Segments=20)])])


def xray_leg(anims):
    """The see-through leg: a dark film behind, pale blue skin, white bones, three pieces out of line."""
    groups = {}
    for parent, name, top, length, x, angle in BONES:
        groups.setdefault(parent, []).append(piece(name, top, length, x, angle, anims))

    def group(name, fixed, pieces, mends):
        mend_objs = [g.obj("Mend %d" % (i + 1), position=[0, y, z], rotation=[0, 0, 90], active=False,
                           components=[g.renderer("torus", "XrayMend", Radius=0.06, TubeRadius=0.012, Segments=20)])
                     for i, (y, z) in enumerate(mends)]
        return g.obj(name, rotation=GROUP_TURN, components=[
            {"type": "BreakBoneParent"}, {"type": "StateMachine", "m_Controller": anims["group"]}],
            children=fixed + pieces + mend_objs)

    def fixed_bone(name, top, bottom, x=0.0, r=0.045):
        return cap(name, "XrayBone", top, bottom, r, z=x)
    upper = group("Upper Arm", [fixed_bone("Humerus Top", 2.95, 2.52),
                                g.obj("Shoulder", position=[0, 2.98, 0], components=[g.renderer("sphere", "XrayBone", Radius=0.07, Segments=16)])],
                  groups["Upper Arm"], [(2.5, 0)])
    lower = group("Forearm", [fixed_bone("Radius Top", 2.07, 1.88, -0.045, 0.034), fixed_bone("Ulna Top", 2.07, 1.88, 0.045, 0.034),
                              g.obj("Elbow", position=[0, 2.11, 0], components=[g.renderer("sphere", "XrayBone", Radius=0.06, Segments=16)])],
                  groups["Forearm"], [(1.86, -0.045), (1.86, 0.045)])
    paw = [g.obj("Wrist", position=[0, 1.47, 0], scale=[1.4, 0.7, 1], components=[g.renderer("sphere", "XrayBone", Radius=0.05, Segments=14)])]
    for i, x in enumerate((-0.075, -0.025, 0.025, 0.075)):
        paw.append(g.obj("Toe %d" % (i + 1), position=[x, 1.34, -0.02], components=[
            g.renderer("capsule", "XrayBone", Radius=0.017, Height=0.1, Segments=10)]))
    skin = [cap("Skin Upper", "XraySkin", 2.95, 2.12, 0.17, z=0.02), cap("Skin Lower", "XraySkin", 2.12, 1.5, 0.14, z=0.02),
            g.obj("Skin Paw", position=[0, 1.38, -0.01], scale=[1, 0.7, 1.1],
                  components=[g.renderer("sphere", "XraySkin", Radius=0.17, Segments=20)])]
    h = 2 * LEG_DEPTH + 0.9
    film = [g.obj("Film", position=[0, SCAN_CAMERA[1], 0.45], components=[g.renderer("box", "XrayFilm", Size=[h * 0.62, h, 0.02])]),
            g.obj("Film Edge", position=[0, SCAN_CAMERA[1], 0.47], components=[g.renderer("box", "XrayFilmEdge", Size=[h * 0.66, h * 1.04, 0.02])])]
    order = ["%s/%s" % (p, n) for p, n, _, _, _, _ in BONES]
    return g.obj("Leg XRay", tag="XRay", position=LEG_AT, components=[{"type": "BoneController", "Lst_BreakBone": order}],
                 children=film + [upper, lower] + paw + skin)


class XrayLevelBuilder(g.LevelBuilder):
    """A level whose first tool is the scanner: its legs stand beside the table, and the drag
    surfaces are only those of the other tools."""

    def __init__(self, *args, anims=None, **kw):
        super().__init__(*args, **kw)
        self.anims = anims

    def surfaces(self, views_by_tool, depth):
        saved = self.tools
        self.tools = [t for t in saved if t[0] != "XRAY_SCANNER"]
        try:
            return super().surfaces(views_by_tool, depth)
        finally:
            self.tools = saved

    def write(self, views_by_tool):
        super().write(views_by_tool)
        path = "%s/Level %d.json" % (self.folder, self.number)
        root = g.load(path)
        root["children"] += [normal_leg(), xray_leg(self.anims)]
        g.write_json(path, root)


def make(dog, parts, tool_views, levels):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    anims = make_anims()
    make_tool(anims)

    # Level 7: the scanner sets three broken bones, then the tweezers take a worm and a bone off
    # the back where day 1 and day 2 put them.
    fl = tool_views[("CHOPSTICKS", 0)]
    c0 = ("CHOPSTICKS", 0)
    lvl = XrayLevelBuilder(dog, parts, 7, [("XRAY_SCANNER", 0), c0], anims=anims)
    h = lvl.hole("Hole A", g.Spot(dog, fl, (330, 480)))
    lvl.worm(c0, "Worm", g.Spot(dog, fl, (330, 480)), h, lean=(0, 0, -14))
    lvl.solid(c0, "Bone", "bone", g.Spot(dog, fl, (380, 520)), lean=(0, 30, -35))
    targets = [p for l in levels for p in l.targets.get(c0, [])]
    g.check_reach(lvl, c0, fl, g.tool_box(fl, targets, []))
    views = dict(tool_views)
    views[("XRAY_SCANNER", 0)] = fl
    lvl.write(views)
