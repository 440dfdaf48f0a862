"""The nail clipping content: the clippers (tool 2, golden 21), the claw part, the paw the claws
grow from, their clips, and level 5: the claws, then the tweezers. generate.py calls make() from
its main().

The clippers work in a close-up of a front paw held out beside the table: the camera looks down on
it from the front, so the claws point down the screen. The clippers keep facing the camera, which
makes the blade's cast run along the player's line of sight through the clippers' hole, and their
"up" (world -Z, flattened) is the claw's direction there, so the blade's plane cuts straight across.
"""
import math

import generate as g

PAW_AT = [-2.6, 1.0, -4.0]   # the paw's place in the world (its frame keeps the world's axes)
VIEW = g.View.looking_at(g.add(PAW_AT, [0, 0.02, -0.12]), 0.0, 70.0, 0.75, 50.0)
BLADE_DEPTH = 0.5            # the clippers' distance from the camera
QUAD_DEPTH = 0.36            # their drag surface, nearer than the clippers
REST_PX = (470, 860)

CLAW_LENGTH = 0.1
CLAW_RADIUS = 0.016
CUT_AT = 0.012               # the ring, from the claw's middle towards its tip
LINE_HALF = 0.006            # the "MongDone" band's half width along the claw
QUICK_END = -0.02            # the live part ("MongHurt") runs from the base up to here
RING_SIZE = 0.012            # NailRingScript's shown scale
TOES = [-0.105, -0.035, 0.035, 0.105]
PAW_PART = "Chan_2_5"        # the toe bean of the second claw: squeezing it hurts

MATERIALS = {
    "NailsClaw": {"color": [0.96, 0.93, 0.84, 1], "specular": 0.5},
    "NailsCut": {"color": [0.99, 0.86, 0.80, 1], "specular": 0.2},
    "NailsRing": {"color": [1.0, 0.86, 0.3, 1], "lit": False},
    "NailsBean": {"color": [0.95, 0.58, 0.62, 1], "specular": 0.3},
}

PARTS = g.PARTS


def claw_dir():
    """The claws' direction: the clippers' flattened world -Z at the middle of the view."""
    f = g.mul(VIEW.forward, -1)
    up = [0, 0, -1]
    return g.norm(g.sub(up, g.mul(f, g.dot(up, f))))


def make_anims():
    out = {}
    # The squeeze: the handles close on the hole and the edge slides across it.
    keys = lambda a, b: [g.key(0, a), g.key(0.08, b), g.key(0.2, a)]
    out["squeeze"] = g.clip("NailsSqueeze", 0.2, "once", [
        g.curve("Model/Handle L", "rotation", keys([0, 0, 10], [0, 0, 2])),
        g.curve("Model/Handle R", "rotation", keys([0, 0, -10], [0, 0, -2])),
        g.curve("Model/Edge", "position", keys([-0.04, 0, 0.004], [0, 0, 0.004]))])
    s = RING_SIZE
    out["ring"] = g.clip("NailsRingPulse", 0.8, "loop", [g.curve("", "scale", [
        g.key(0, [s, s, s]), g.key(0.4, [s * 1.15, s * 1.15, s * 1.15]), g.key(0.8, [s, s, s])])])
    return out


def dog_flinch(dog, paw_local):
    """The dog's hurt reaction: the paw jerks back and settles."""
    back = g.add(paw_local, dog.local_dir([0, 0.015, 0.03]))
    return g.clip("NailsDogFlinch", 0.4, "once", [g.curve("Nail Paw", "position", [
        g.key(0, paw_local), g.key(0.06, back), g.key(0.2, g.add(paw_local, dog.local_dir([0, 0.004, 0.008]))),
        g.key(0.4, paw_local)])])


def clippers_model(steel, handle):
    """A guillotine clipper in the clippers' frame: the hole faces the camera (+Z), the handles run
    down the screen (+Y)."""
    hole = g.obj("Hole", rotation=[90, 0, 0], components=[
        g.renderer("torus", steel, Radius=0.034, TubeRadius=0.007, Segments=28)])
    edge = g.obj("Edge", position=[-0.04, 0, 0.004], components=[g.renderer("box", steel, Size=[0.012, 0.05, 0.004])])
    handles = []
    for side, sgn in (("L", -1), ("R", 1)):
        handles.append(g.obj("Handle " + side, position=[sgn * 0.012, 0.035, 0], rotation=[0, 0, sgn * -10], children=[
            g.obj("Arm", position=[0, 0.07, 0], components=[g.renderer("capsule", steel, Radius=0.007, Height=0.14, Segments=10)]),
            g.obj("Grip", position=[0, 0.17, 0], components=[g.renderer("capsule", handle, Radius=0.013, Height=0.12, Segments=12)])]))
    return g.obj("Model", children=[hole, edge] + handles)


def make_tool(name, gold, anims, box):
    rest = VIEW.world(REST_PX, BLADE_DEPTH)
    steel, handle = ("ToolGold", "ToolGoldDeep") if gold else ("ToolSteel", "ToolHandle")
    # The blade looks away from the camera (its cast) with its right along the clippers' up (the
    # claw), so its plane lies across the claw and the tip is the piece that falls.
    blade = g.obj("Blade", rotation=g.basis_euler([1, 0, 0], [0, 0, -1]), components=[
        {"type": "BladeScript", "capMaterial": "Materials/NailsCut", "time": 0.1, "stroke": 0.02}])
    s = 0.03  # room for the stroke
    clippers = g.obj("Clippers", components=[
        {"type": "BamMongTayController", "center": VIEW.position,
         "minX": -s, "maxX": s, "minY": -s, "maxY": s, "minZ": -s, "maxZ": s},
        {"type": "ClipPlayer", "m_Clip": anims["squeeze"], "m_PlayAutomatically": False}],
        children=[blade, clippers_model(steel, handle)])
    children = [clippers]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0, 0.02, 0], [-90, 0, 0]))
    lo, hi = box
    root = g.obj(name, position=rest, components=[
        dict({"type": "CatMongTayController", "m_image": "Sprites/Level/Tool 2"}, **g.view_fields(VIEW)),
        {"type": "DragMover"}, g.limit(lo, hi)], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)


def make_parts(anims):
    """The claw (with its ring and markers, in the claw's frame: +Y to the tip) and the paw's look."""
    half = CLAW_LENGTH / 2
    quick = QUICK_END - (-half)
    claw = g.obj("Claw", tag="Mong", components=[
        g.renderer("cone", "NailsClaw", Radius=CLAW_RADIUS, Height=CLAW_LENGTH, Segments=16),
        {"type": "CapsuleCollider", "m_Radius": CLAW_RADIUS, "m_Height": CLAW_LENGTH}], children=[
        g.obj("Ring", tag="NailRing", position=[0, CUT_AT, 0], scale=[RING_SIZE] * 3, components=[
            dict(g.renderer("torus", "NailsRing", Radius=0.024 / RING_SIZE, TubeRadius=0.0035 / RING_SIZE, Segments=24),
                 enabled=False),
            {"type": "NailRingScript"},
            {"type": "ClipPlayer", "m_Clip": anims["ring"]}]),
        g.obj("Line", tag="MongDone", position=[0, CUT_AT, 0], components=[
            {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [0.05, 2 * LINE_HALF, 0.05]}]),
        g.obj("Quick", tag="MongHurt", position=[0, -half + quick / 2, 0], components=[
            {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [0.05, quick, 0.05]}])])
    g.write_json(PARTS + "NailsClaw.json", claw)

    toes = [g.obj("Toe %d" % (i + 1), position=[x, 0.035, -0.06], scale=[1, 0.8, 1.1],
                  components=[g.renderer("sphere", "Fur", Radius=0.036, Segments=16)]) for i, x in enumerate(TOES)]
    paw = g.obj("Paw", children=[
        g.obj("Leg", position=[0, 0.07, 0.16], rotation=[70, 0, 0],
              components=[g.renderer("capsule", "Fur", Radius=0.1, Height=0.32, Segments=20)]),
        g.obj("Foot", position=[0, 0.05, 0.0], scale=[1.3, 0.6, 1.1],
              components=[g.renderer("sphere", "Fur", Radius=0.1, Segments=20)])] + toes)
    g.write_json(PARTS + "NailsPaw.json", paw)
    return {"claw": PARTS + "NailsClaw", "paw": PARTS + "NailsPaw"}


def claws(parts):
    """The four claws under "MongHolder", in the paw's frame; the second one carries the toe bean."""
    d = claw_dir()
    rot = g.basis_euler(d, g.mul(VIEW.forward, -1))
    out, lines = [], []
    for i, x in enumerate(TOES):
        base = [x, 0.03, -0.09]
        centre = g.add(base, g.mul(d, CLAW_LENGTH / 2))
        kids = None
        if i == 1:
            kids = [g.obj(PAW_PART, position=[0, -CLAW_LENGTH / 2 - 0.022, -0.03], scale=[1, 0.7, 1], components=[
                g.renderer("sphere", "NailsBean", Radius=0.016, Segments=12),
                {"type": "SphereCollider", "m_Radius": 0.016}])]
        out.append(g.nested(parts["claw"], "Claw %d" % (i + 1), centre, rot, children=kids))
        lines.append(g.add(PAW_AT, g.add(centre, g.mul(d, CUT_AT))))
    return g.obj("MongHolder", children=out), lines


def reach_box(lines):
    """The root's drag box: over every cut line at the clippers' depth, and its resting place."""
    pts = [g.add(VIEW.position, g.mul(g.sub(p, VIEW.position), BLADE_DEPTH / VIEW.depth(p))) for p in lines]
    return g.bounds(pts + [VIEW.world(REST_PX, BLADE_DEPTH)], 0.08)


class NailsLevelBuilder(g.LevelBuilder):
    """A level whose first tool is the clippers: the paw is held out beside the table, with its own
    drag surface close to the camera; the touch plane goes to the other tool's view."""

    def __init__(self, *args, paw=None, flinch=None, **kw):
        super().__init__(*args, **kw)
        self.paw, self.flinch = paw, flinch

    def surfaces(self, views_by_tool, depth):
        saved = self.tools
        self.tools = [t for t in saved if t[0] != "NAIL_CLIPPERS"]
        try:
            out = super().surfaces(views_by_tool, depth)
        finally:
            self.tools = saved
        t = math.tan(math.radians(VIEW.fov) / 2)
        size = [2 * QUAD_DEPTH * t * g.SCREEN[0] / g.SCREEN[1] * 1.15, 2 * QUAD_DEPTH * t * 1.15]
        out.insert(0, (VIEW, g.add(VIEW.position, g.mul(VIEW.forward, QUAD_DEPTH)), size, "Quad Paw", VIEW.rotation, None))
        return out

    def write(self, views_by_tool):
        self.dog_children.append(self.paw)
        super().write(views_by_tool)
        path = "%s/Level %d.json" % (self.folder, self.number)
        root = g.load(path)
        root["children"][0]["components"] = [{"type": "ClipPlayer", "m_Clip": self.flinch, "m_PlayAutomatically": False}]
        g.write_json(path, root)


def make(dog, parts, tool_views, levels):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    anims = make_anims()
    own = make_parts(anims)
    holder, lines = claws(own)

    # The paw hangs under the dog so the dog's flinch can move it, but keeps the world's axes.
    paw_local = dog.local_dir(g.sub(PAW_AT, dog.position))
    assert dog.rotation[0] == 0 and dog.rotation[2] == 0, "the paw's turn undoes a turn about Y only"
    paw_rot = [-r for r in dog.rotation]
    # Off the table the room's lights hardly reach: a lamp of its own over the vet's shoulder.
    lamp = g.View.looking_at(PAW_AT, 20.0, 55.0, 1.2)
    light = g.obj("Paw Lamp", position=g.sub(lamp.position, PAW_AT), rotation=lamp.rotation, components=[
        {"type": "Light", "m_Type": "Spot", "m_Color": "#FFF1DCFF", "m_Intensity": 1.0, "m_Range": 3.0, "m_SpotAngle": 50}])
    paw = g.obj("Nail Paw", position=paw_local, rotation=paw_rot, children=[
        g.nested(own["paw"], "Paw Look", [0, 0, 0]), holder, light])
    flinch = dog_flinch(dog, g.r3(paw_local))

    box = reach_box(lines)
    for tool_id, gold in ((2, False), (21, True)):
        make_tool("Tool %d" % tool_id, gold, anims, box)

    # Level 5: four claws on the front paw, then the tweezers take a worm and a bone off the back
    # where day 1 and day 2 put them.
    fl = tool_views[("CHOPSTICKS", 0)]
    c0 = ("CHOPSTICKS", 0)
    lvl = NailsLevelBuilder(dog, parts, 5, [("NAIL_CLIPPERS", 0), c0], paw=paw, flinch=flinch)
    h = lvl.hole("Hole A", g.Spot(dog, fl, (330, 480)))
    lvl.worm(c0, "Worm", g.Spot(dog, fl, (330, 480)), h, lean=(0, 0, -14))
    lvl.solid(c0, "Bone", "bone", g.Spot(dog, fl, (380, 520)), lean=(0, 30, -35))
    targets = [p for l in levels for p in l.targets.get(c0, [])]
    g.check_reach(lvl, c0, fl, g.tool_box(fl, targets, []))
    views = dict(tool_views)
    views[("NAIL_CLIPPERS", 0)] = VIEW
    lvl.write(views)
