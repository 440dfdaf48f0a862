"""The floss content: the floss pick (tool 17, golden 28), its flossing clip "xia rang", the open
mouth the floss works in, the morsels stuck between the teeth, and two levels: 17 (the floss, then
the pliers) and 21 (the tweezers, then the floss). generate.py calls make() from its main().

The floss works in a close-up of the dog's open mouth, held out beside the table like the nail
clippers' paw: the camera looks along +Z straight at the front teeth, so a stroke to the left is a
move to world -X. The floss keeps its depth while dragged, and every gap it snaps to lies at that
depth, so the drag never drifts nearer or further.
"""
import generate as g
import gen_pests

MOUTH_AT = [1.6, 1.5, -6.5]   # the mouth's place in the world (its frame keeps the world's axes)
VIEW_DISTANCE = 0.8           # from the camera to the front of the teeth
VIEW = g.View([MOUTH_AT[0], MOUTH_AT[1] + 0.02, MOUTH_AT[2] - VIEW_DISTANCE], [0.0, 0.0, 0.0], 50.0)
FLOSS_Z = -0.03               # the floss's depth in the mouth's frame: just in front of the morsels
REST_PX = (470, 930)          # where the floss waits, below the lower teeth

TOOTH_XS = [-0.125, -0.075, -0.025, 0.025, 0.075, 0.125]
UPPER_Y, LOWER_Y = 0.035, -0.095   # the middle of each row's teeth
MORSEL_Z = -0.016
MORSEL_R = 0.016
SNAP_RADIUS = 0.02            # the floss's trigger volume: its half width on screen
SNAP_DEPTH = 0.16             # and its depth along the view
STROKE = 1.0                  # seconds of leftward strokes the clip takes
MORSEL_MASS = 0.08            # light: the push along its path pops it out of the close-up

MATERIALS = {
    "FlossTooth": {"color": [1.0, 0.99, 0.95, 1], "specular": 0.7},
    "FlossGum": {"color": [0.98, 0.56, 0.62, 1], "specular": 0.3},
    "FlossMouth": {"color": [0.55, 0.16, 0.22, 1], "lit": False},
    "FlossTongue": {"color": [1.0, 0.50, 0.58, 1], "specular": 0.35},
    "FlossLip": {"color": [0.36, 0.24, 0.24, 1], "specular": 0.2},
    "FlossNose": {"color": [0.22, 0.16, 0.16, 1], "specular": 0.8},
    "FlossString": {"color": [0.92, 1.0, 0.98, 1], "lit": False},
    "FlossPick": {"color": [0.45, 0.82, 0.80, 1], "specular": 0.5},
    "FlossPickDeep": {"color": [0.32, 0.66, 0.70, 1], "specular": 0.5},
    "FlossKibble": {"color": [0.72, 0.46, 0.26, 1], "specular": 0.2},
    "FlossCarrot": {"color": [1.0, 0.58, 0.22, 1], "specular": 0.3},
    "FlossPea": {"color": [0.50, 0.82, 0.36, 1], "specular": 0.3},
}

PARTS = g.PARTS
FLOSS = ("FLOSS", 0)


def world(local):
    return g.add(MOUTH_AT, local)


def make_anims():
    """The flossing: the pick saws up and down in the gap three times and settles where it began, so
    the clip can stop at its end with the floss at rest."""
    n = 6
    ys, zs = [], []
    for i in range(n + 1):
        t = STROKE * i / n
        a = 0.0 if i in (0, n) else (0.012 if i % 2 else -0.012)
        ys.append(g.key(t, [0, a, 0]))
        zs.append(g.key(t, [0, 0, 0.0 if i in (0, n) else (6 if i % 2 else -6)]))
    return gen_pests.named_clip("FlossStroke", "xia rang", STROKE, "once", [
        g.curve("Model", "position", ys), g.curve("Model", "rotation", zs)])


def pick_model(gold):
    """A floss pick in the tool's frame: the string runs up and down through the origin (the gap),
    its two prongs bow out to the right and the handle leads down to the lower right."""
    body, deep = ("ToolGold", "ToolGoldDeep") if gold else ("FlossPick", "FlossPickDeep")
    half = 0.032
    prongs = [g.obj("Prong %s" % side, position=[0, sgn * half, 0],
                    components=[g.renderer("sphere", deep, Radius=0.005, Segments=10)]) for side, sgn in (("Top", 1), ("Bottom", -1))]
    arms = [g.obj("Arm %s" % side, position=[0.022, sgn * (half + 0.004), -0.004], rotation=[0, 0, 90 - sgn * 10],
                  components=[g.renderer("capsule", body, Radius=0.0055, Height=0.05, Segments=10)]) for side, sgn in (("Top", 1), ("Bottom", -1))]
    bow = g.obj("Bow", position=[0.046, 0, -0.008],
                components=[g.renderer("capsule", body, Radius=0.007, Height=0.085, Segments=12)])
    handle = g.obj("Handle", position=[0.09, -0.07, -0.012], rotation=[0, 0, 40],
                   components=[g.renderer("capsule", body, Radius=0.01, Height=0.14, Segments=12)])
    string = {"type": "RopeRenderer", "m_Anchor": "Prong Top", "m_End": "Prong Bottom", "m_PinEnd": True,
              "m_Segments": 6, "m_Radius": 0.0022, "m_Sides": 6, "m_Material": "Materials/FlossString"}
    return g.obj("Model", components=[string], children=prongs + arms + [bow, handle])


def make_tool(name, gold, stroke, box):
    rest = VIEW.world(REST_PX, VIEW.depth(world([0, 0, FLOSS_Z])))
    children = [pick_model(gold)]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0.09, -0.07, -0.01], [-90, 0, 0]))
    lo, hi = box
    root = g.obj(name, position=rest, components=[
        dict({"type": "FlossController", "m_image": "Sprites/Level/Tool 17"}, **g.view_fields(VIEW)),
        {"type": "DragMover"}, g.limit(lo, hi),
        # Deep along the view, so a floss dragged a little off its depth still finds the gap.
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [2 * SNAP_RADIUS, 2 * SNAP_RADIUS, SNAP_DEPTH]},
        {"type": "ClipPlayer", "m_Clip": stroke, "m_PlayAutomatically": False}], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)


def tooth(name, x, y, down):
    """A rounded front tooth; the outer ones are canines with a short, blunt point."""
    canine = abs(x) > 0.1
    tip = -1 if down else 1
    kids = [g.obj("Crown", scale=[1, 1, 0.7], components=[g.renderer("capsule", "FlossTooth", Radius=0.02, Height=0.06, Segments=14)])]
    if canine:
        kids.append(g.obj("Point", position=[0, tip * 0.03, 0], rotation=[0, 0, 0 if not down else 180], scale=[1, 1, 0.7],
                          components=[g.renderer("sphere", "FlossTooth", Radius=0.017, Segments=12)]))
    return g.obj(name, position=[x, y, 0], children=kids)


def make_mouth_part():
    """The open mouth in its own frame (+Y up, the camera in front along -Z): a furry face, a shiny
    nose, the dark inside with a tongue, and a row of teeth top and bottom on pink gums."""
    face = [
        g.obj("Face", position=[0, 0.03, 0.2], scale=[0.42, 0.56, 0.17], components=[g.renderer("sphere", "Fur", Radius=1.0, Segments=28)]),
        g.obj("Cheek L", position=[-0.2, -0.06, 0.05], scale=[0.11, 0.09, 0.06], components=[g.renderer("sphere", "DogCream", Radius=1.0, Segments=16)]),
        g.obj("Cheek R", position=[0.2, -0.06, 0.05], scale=[0.11, 0.09, 0.06], components=[g.renderer("sphere", "DogCream", Radius=1.0, Segments=16)]),
        g.obj("Nose", position=[0, 0.175, -0.01], scale=[0.06, 0.04, 0.04], components=[g.renderer("sphere", "FlossNose", Radius=1.0, Segments=18)]),
        g.obj("Nose Shine", position=[-0.016, 0.195, -0.046], scale=[0.014, 0.008, 0.005], components=[g.renderer("sphere", "FlossString", Radius=1.0, Segments=10)]),
        g.obj("Inside", position=[0, -0.03, 0.02], scale=[0.175, 0.115, 0.02], components=[g.renderer("sphere", "FlossMouth", Radius=1.0, Segments=24)]),
        g.obj("Tongue", position=[0, -0.04, 0.012], scale=[0.075, 0.022, 0.025], components=[g.renderer("sphere", "FlossTongue", Radius=1.0, Segments=18)]),
        g.obj("Lip Top", position=[0, 0.088, 0.0], rotation=[0, 0, 90], scale=[0.9, 1, 0.6],
              components=[g.renderer("capsule", "FlossLip", Radius=0.018, Height=0.36, Segments=14)]),
        g.obj("Lip Bottom", position=[0, -0.148, 0.0], rotation=[0, 0, 90], scale=[0.9, 1, 0.6],
              components=[g.renderer("capsule", "FlossLip", Radius=0.018, Height=0.34, Segments=14)]),
        g.obj("Gum Top", position=[0, 0.07, -0.002], rotation=[0, 0, 90], scale=[1, 1, 0.6],
              components=[g.renderer("capsule", "FlossGum", Radius=0.02, Height=0.32, Segments=14)]),
        g.obj("Gum Bottom", position=[0, -0.13, -0.002], rotation=[0, 0, 90], scale=[1, 1, 0.6],
              components=[g.renderer("capsule", "FlossGum", Radius=0.02, Height=0.3, Segments=14)]),
    ]
    upper = [tooth("Upper %d" % (i + 1), x, UPPER_Y, True) for i, x in enumerate(TOOTH_XS)]
    lower = [tooth("Lower %d" % (i + 1), x, LOWER_Y, False) for i, x in enumerate(TOOTH_XS)]
    g.write_json(PARTS + "FlossMouth.json", g.obj("Mouth", children=face + [g.obj("Teeth", children=upper + lower)]))
    return PARTS + "FlossMouth"


def make_morsel_parts():
    """Bits of food, each as a morsel: a collider tagged "Meat" on its root with a kinematic body,
    its look, and the two markers - where the floss snaps to (in front, at the floss's depth) and
    where a stroke draws it to (out of the gap to the left and towards the camera)."""
    looks = {
        "kibble": [g.obj("Bit", scale=[1, 0.8, 0.8], components=[g.renderer("sphere", "FlossKibble", Radius=MORSEL_R, Segments=12)]),
                   g.obj("Crumb", position=[0.006, 0.008, -0.006], components=[g.renderer("sphere", "FlossKibble", Radius=0.006, Segments=8)])],
        "carrot": [g.obj("Bit", rotation=[0, 0, 20], components=[g.renderer("cone", "FlossCarrot", Radius=MORSEL_R * 0.9, Height=0.034, Segments=10)])],
        "pea": [g.obj("Bit", components=[g.renderer("sphere", "FlossPea", Radius=MORSEL_R, Segments=14)])],
    }
    out = {}
    for kind, look in looks.items():
        name = "FlossMorsel" + kind.capitalize()
        g.write_json(PARTS + name + ".json", g.obj(name, tag="Meat", components=[
            {"type": "Meat", "m_Target": "Target", "m_FlossPos": "Floss Pos"},
            {"type": "SphereCollider", "m_Radius": MORSEL_R},
            {"type": "Rigidbody", "m_IsKinematic": True, "m_UseGravity": False, "m_Mass": MORSEL_MASS}],
            children=look + [g.obj("Floss Pos", position=[0, 0, FLOSS_Z - MORSEL_Z]), g.obj("Target")]))
        out[kind] = PARTS + name
    return out


class Mouth:
    """The morsels of one level, in gaps of the teeth: (kind, row, gap) with gap 0..4 between the
    six teeth from the left."""

    def __init__(self, morsels):
        self.morsels = morsels

    @staticmethod
    def gap(row, k):
        x = (TOOTH_XS[k] + TOOTH_XS[k + 1]) / 2
        # Nearer the tips than the gum, where food sticks and the floss gets in.
        y = UPPER_Y - 0.008 if row == "upper" else LOWER_Y + 0.008
        return [x, y, MORSEL_Z]

    def path(self, row):
        """Where a morsel is drawn to: left, away from its gum, and out towards the camera."""
        return [-0.07, -0.02 if row == "upper" else 0.02, -0.05]

    def nodes(self, parts):
        out = []
        for i, (kind, row, k) in enumerate(self.morsels):
            out.append(g.nested(parts[kind], "Morsel %d" % (i + 1), self.gap(row, k), overrides=[
                {"path": "Target", "position": g.r3(self.path(row))}]))
        return out

    def snaps(self):
        return [world([self.gap(row, k)[0], self.gap(row, k)[1], FLOSS_Z]) for _, row, k in self.morsels]


def all_gaps():
    return [world([Mouth.gap(row, k)[0], Mouth.gap(row, k)[1], FLOSS_Z]) for row in ("upper", "lower") for k in range(5)]


def reach_box():
    """The floss's drag box: every gap of both rows at its depth, its resting place, and room for
    the handle to swing; it holds whatever morsels a level puts in the gaps."""
    rest = VIEW.world(REST_PX, VIEW.depth(world([0, 0, FLOSS_Z])))
    return g.bounds(all_gaps() + [rest], 0.06)


def check_snaps(lvl, mouth):
    lo, hi = reach_box()
    for p in mouth.snaps():
        assert all(lo[i] <= p[i] <= hi[i] for i in range(3)), "level %d: a morsel is out of the floss's reach" % lvl.number
        px = VIEW.screen(p)
        assert 40 <= px[0] <= g.SCREEN[0] - 40 and 200 <= px[1] <= g.SCREEN[1] - 80, \
            "level %d: a morsel shows at %s, off the open screen" % (lvl.number, [round(v) for v in px])
    pts = mouth.snaps()
    for i, a in enumerate(pts):
        for b in pts[i + 1:]:
            # Far enough apart that the floss on one never touches the next.
            d = sum((a[j] - b[j]) ** 2 for j in range(3)) ** 0.5
            assert d > 2 * (SNAP_RADIUS + MORSEL_R), "level %d: two morsels share the floss's reach" % lvl.number


class FlossLevelBuilder(g.LevelBuilder):
    """A level with the floss: the open mouth is held out beside the table with a lamp of its own,
    and the drag surfaces are only those of the other tools (the floss reads no surface)."""

    def __init__(self, *args, mouth_part=None, mouth=None, morsel_parts=None, **kw):
        super().__init__(*args, **kw)
        self.mouth_part, self.mouth, self.morsel_parts = mouth_part, mouth, morsel_parts

    def surfaces(self, views_by_tool, depth):
        saved = self.tools
        self.tools = [t for t in saved if t[0] != "FLOSS"]
        try:
            return super().surfaces(views_by_tool, depth)
        finally:
            self.tools = saved

    def write(self, views_by_tool):
        # Under the dog, but keeping the world's axes.
        local = self.dog.local_dir(g.sub(MOUTH_AT, self.dog.position))
        assert self.dog.rotation[0] == 0 and self.dog.rotation[2] == 0, "the mouth's turn undoes a turn about Y only"
        lamp = g.View.looking_at(MOUTH_AT, 15.0, 25.0, 1.1)
        light = g.obj("Mouth Lamp", position=g.sub(lamp.position, MOUTH_AT), rotation=lamp.rotation, components=[
            {"type": "Light", "m_Type": "Spot", "m_Color": "#FFF4E4FF", "m_Intensity": 1.1, "m_Range": 3.0, "m_SpotAngle": 60}])
        self.dog_children.append(g.obj("Open Mouth", position=local, rotation=[-r for r in self.dog.rotation], children=[
            g.nested(self.mouth_part, "Mouth Look", [0, 0, 0])] + self.mouth.nodes(self.morsel_parts) + [light]))
        super().write(views_by_tool)


def make(dog, parts, tool_views, levels):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    stroke = make_anims()
    mouth_part = make_mouth_part()
    morsels = make_morsel_parts()
    box = reach_box()
    for tool_id, gold in ((17, False), (28, True)):
        make_tool("Tool %d" % tool_id, gold, stroke, box)

    views = dict(tool_views)
    views[FLOSS] = VIEW
    fl, ne = tool_views[("CHOPSTICKS", 0)], tool_views[("CHOPSTICKS", 1)]
    t0, c1 = ("TONGS", 0), ("CHOPSTICKS", 1)

    def finish(lvl, mouth):
        check_snaps(lvl, mouth)
        for tool in lvl.tools:
            if tool[0] in ("CHOPSTICKS", "TONGS"):
                pts = [p for l in levels for p in l.targets.get(tool, [])]
                grips = [p for l in levels for p in l.grips.get(tool, [])]
                g.check_reach(lvl, tool, views[tool], g.tool_box(views[tool], pts, grips))
        g.check_apart(lvl, views)
        lvl.write(views)

    # Day 17: kibble, a bit of carrot and a pea between the teeth; then two ticks on the back where
    # day 1 had them.
    m17 = Mouth([("kibble", "lower", 1), ("carrot", "upper", 2), ("pea", "lower", 3)])
    l17 = FlossLevelBuilder(dog, parts, 17, [FLOSS, t0], mouth_part=mouth_part, mouth=m17, morsel_parts=morsels)
    l17.tick(t0, "Tick 1", g.Spot(dog, fl, (430, 470)), delay=0.2, turn=20)
    l17.tick(t0, "Tick 2", g.Spot(dog, fl, (240, 565)), delay=0.5, turn=-30)
    finish(l17, m17)

    # Day 21: on the chest and head a worm and a thorn, as on day 3; then a pea and kibble.
    m21 = Mouth([("pea", "upper", 1), ("kibble", "lower", 3)])
    l21 = FlossLevelBuilder(dog, parts, 21, [c1, FLOSS], mouth_part=mouth_part, mouth=m21, morsel_parts=morsels)
    h = l21.hole("Hole A", g.Spot(dog, ne, (300, 705)))
    l21.worm(c1, "Worm", g.Spot(dog, ne, (300, 705)), h, lean=(0, 0, -12))
    l21.solid(c1, "Thorn", "thorn", g.Spot(dog, ne, (200, 420)), lean=(0, 0, -30))
    finish(l21, m21)
