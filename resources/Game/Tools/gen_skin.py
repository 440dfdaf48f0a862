"""The skin tools: the acne extractor (tool 18, golden 30), the callus remover (tool 12) and the
claw covers (tool 3), their parts, and two levels:

  18: a pimple squeezed out of the paw's fur, then the hard skin rubbed off its pad;
  20: the nail clippers on the claws (as in level 5), then a bright cover snapped onto each claw.

generate.py calls make() from its main() after the nails module, whose clippers (and their reach)
level 20 must fit.

The extractor and the remover work in the level's own view (they keep the camera where the level
has it), so level 18 holds the paw up close in front of that camera, its pad towards the player.
The covers work in the nails' close-up of the paw held out beside the table.
"""
import math

import generate as g
import gen_fur
import gen_mixed
import gen_nails

SPRITES = "Sprites/Skin/"

MATERIALS = {
    "SkinPad": {"color": [0.95, 0.62, 0.66, 1], "specular": 0.3},
    "SkinPimple": {"color": [0.96, 0.48, 0.50, 1], "specular": 0.4},
    "SkinPore": {"color": [0.62, 0.30, 0.32, 1], "specular": 0.1},
    "SkinCore": {"color": [1.0, 0.95, 0.72, 1], "specular": 0.5},
    # The callus picture's soft oval keeps the rubbed (pad-pink) part inside it.
    "SkinCallus": {"color": [1.0, 0.88, 0.56, 1], "texture": SPRITES + "Callus", "transparent": True,
                   "specular": 0.15},
    "SkinStone": {"color": [0.80, 0.72, 0.95, 1], "specular": 0.2},
    "SkinCoverCoral": {"color": [1.0, 0.50, 0.42, 1], "specular": 0.6},
    "SkinCoverMint": {"color": [0.42, 0.88, 0.70, 1], "specular": 0.6},
    "SkinCoverSky": {"color": [0.42, 0.72, 1.0, 1], "specular": 0.6},
    "SkinCoverSun": {"color": [1.0, 0.84, 0.28, 1], "specular": 0.6},
    "SkinCoverRim": {"color": [1.0, 0.98, 0.94, 1], "specular": 0.4},
}
COVER_COLOURS = ["SkinCoverCoral", "SkinCoverMint", "SkinCoverSky", "SkinCoverSun"]

EXTRACTOR = ("EXTRACTOR", 0)
CALLUS = ("CALLUS_REMOVER", 0)
NAILS = ("NAIL_CLIPPERS", 0)
COVERS = ("NAIL_COVER", 0)

# --- level 18: the paw up close in the level's view

PAW_DEPTH = 0.6          # the held-up paw's distance from the level camera
PAW_PX = (330, 760)      # where it shows
FOOT = (0.11, 0.12, 0.055)  # the foot's half sizes in the paw's frame; -Z faces the camera
PAD_AT = [0.012, -0.035, -0.045]
CALLUS_SIZE = [0.085, 1.0, 0.06]   # the hard-skin patch on the pad (a plane, x by z)
PIMPLE_XY = (-0.062, 0.03)
CORE_UNIT = 0.002        # world length of one unit of the core's length cursor
CORE_START = 5.0         # its starting rest length: about a second of squeezing
TOOL_REST_PX = (540, 1010)
EXTRACTOR_RADIUS = 0.012   # the extractor's loop: its trigger
HOLE_RADIUS = 0.015        # the pore's trigger
RELEASE_OUT = 0.02         # the extractor rests this far out of the pore
PRESS_OUT = 0.008          # and squeezes this close
BRUSH_RADIUS = 0.012       # the remover's painting sphere
REMOVER_OUT = 0.012        # the remover's root stands this far in front of its brush


def level_view():
    """The level camera as the game scene places it: these tools never move it."""
    scene = g.load("Scenes/Game.json")
    cam = next(c for c in scene["objects"] if c.get("name") == "Main Camera")
    fov = next(c for c in cam["components"] if c["type"] == "Camera")["m_FieldOfView"]
    return g.View(cam["position"], cam["rotation"], fov)


class PawFrame:
    """The held-up paw: its frame turns local -Z to the camera, keeping +X to the right."""

    def __init__(self, view):
        self.view = view
        self.position = g.r3(view.world(PAW_PX, PAW_DEPTH))
        self.rotation = [view.rotation[0], view.rotation[1], 0.0]
        self.m = g.euler_matrix(self.rotation)

    def world(self, local):
        return g.add(self.position, g.apply(self.m, local))

    @staticmethod
    def foot_front(x, y):
        """A point on the foot's face towards the camera (local z), and how far it stands out."""
        a, b, c = FOOT
        k = 1 - (x / a) ** 2 - (y / b) ** 2
        assert k > 0.2, "a part off the foot's face: (%s, %s)" % (x, y)
        return [x, y, 0.02 - c * math.sqrt(k)]


def skin_paw_look():
    toes = []
    for i, (x, y) in enumerate([(-0.07, 0.06), (-0.024, 0.08), (0.024, 0.08), (0.07, 0.06)]):
        toes.append(g.obj("Bean %d" % (i + 1), position=[x, y, -0.03], scale=[1, 1.1, 0.55],
                          components=[g.renderer("sphere", "SkinPad", Radius=0.022, Segments=14)]))
    return g.obj("Skin Paw Look", children=[
        g.obj("Leg", position=[0, -0.2, 0.07], components=[g.renderer("capsule", "Fur", Radius=0.075, Height=0.34, Segments=18)]),
        g.obj("Foot", position=[0, 0, 0.02], scale=[FOOT[0] / 0.1, FOOT[1] / 0.1, FOOT[2] / 0.1],
              components=[g.renderer("sphere", "Fur", Radius=0.1, Segments=22)]),
        g.obj("Pad", position=PAD_AT, scale=[1.25, 0.95, 0.3],
              components=[g.renderer("sphere", "SkinPad", Radius=0.05, Segments=18)])] + toes)


def pimple(name, x, y):
    """A pimple on the foot's face, in the paw's frame (its own frame keeps the paw's axes)."""
    at = PawFrame.foot_front(x, y)
    core_head = [0.004, -0.01, -0.012]
    hole = g.obj("Hole", tag="Hole", position=[0, 0, -0.006], components=[
        {"type": "SphereCollider", "m_Radius": HOLE_RADIUS, "m_IsTrigger": True}], children=[
        g.obj("Pore", scale=[1, 1, 0.4], components=[g.renderer("sphere", "SkinPore", Radius=0.0045, Segments=10)])])
    core = g.obj("Core", position=[0, 0, -0.007], components=[
        {"type": "RopeRenderer", "m_End": "../Head", "m_PinEnd": True, "m_RestLength": CORE_START * CORE_UNIT,
         "m_Segments": 10, "m_Radius": 0.0028, "m_Sides": 8, "m_Material": "Materials/SkinCore"},
        {"type": "RopeLengthCursor", "m_Unit": CORE_UNIT}])
    head = g.obj("Head", position=core_head, components=[
        g.renderer("sphere", "SkinCore", Radius=0.0042, Segments=10),
        {"type": "SphereCollider", "m_Radius": 0.0042}])
    return g.obj(name, position=at, components=[
        {"type": "AcneScript", "head": "Head", "releasePoint": "Release", "pressPoint": "Press", "hole": "Hole"}],
        children=[
            g.obj("Bump", scale=[1, 1, 0.55], components=[g.renderer("sphere", "SkinPimple", Radius=0.015, Segments=14)]),
            hole, core, head,
            g.obj("Release", position=[0, 0, -RELEASE_OUT]),
            g.obj("Press", position=[0, 0, -PRESS_OUT])])


def callus_picture():
    """The hard skin: a raised yellowish oval, lighter on its crown and fading out at its edge,
    with a few darker flecks."""
    def pixel(u, v):
        x, y = (u - 0.5) / 0.5, (v - 0.5) / 0.5
        r = math.sqrt(x * x + y * y)
        edge = min(1.0, max(0.0, (1.0 - r) / 0.3))
        alpha = edge * edge * (3 - 2 * edge)
        crown = math.sqrt(max(0.0, 1 - r * r))
        fleck = 0.93 if math.sin(u * 91.0) * math.sin(v * 77.0 + u * 13.0) > 0.93 else 1.0
        shade = (0.80 + 0.20 * crown) * fleck
        return (shade, shade, shade * 0.97, alpha)
    return gen_fur.write_png(SPRITES + "Callus", 64, 64, pixel)


def callus():
    """The hard skin on the pad: a patch whose mask the remover paints pad-pink."""
    return g.obj("Dem_thit_to(breakable)", tag="Callus", position=callus_face(), rotation=[-90, 0, 0],
                 components=[g.renderer("plane", "SkinCallus", Size=CALLUS_SIZE),
                             {"type": "PaintableMesh", "m_Width": 64, "m_Height": 64},
                             {"type": "PaintChannelCounter"}])


def skin_paw(frame):
    lamp = g.View.looking_at(frame.position, 15.0, 40.0, 0.9)
    light = g.obj("Skin Lamp", position=lamp.position, rotation=lamp.rotation, components=[
        {"type": "Light", "m_Type": "Spot", "m_Color": "#FFF1DCFF", "m_Intensity": 1.1, "m_Range": 2.5, "m_SpotAngle": 45}])
    paw = g.obj("Skin Paw", position=frame.position, rotation=frame.rotation, children=[
        g.nested(g.PARTS + "SkinPaw", "Paw Look", [0, 0, 0]),
        pimple("Pimple", *PIMPLE_XY), callus()])
    return [paw, light]


def extractor_model(steel, grip):
    """A comedone extractor in its own frame: the loop at the origin facing the camera (-Z), the rod
    running up and to the right on screen, out towards the player."""
    rod_dir = g.norm([0.55, 0.75, -0.35])
    rot = g.basis_euler(rod_dir, [0, 0, -1])
    return g.obj("Model", children=[
        # A torus rings its Y axis: turned so the loop faces the camera.
        g.obj("Loop", rotation=[90, 0, 0], components=[g.renderer("torus", steel, Radius=0.008, TubeRadius=0.0018, Segments=20)]),
        g.obj("Rod", position=g.mul(rod_dir, 0.06), rotation=rot,
              components=[g.renderer("cylinder", steel, Radius=0.0025, Height=0.11, Segments=10)]),
        g.obj("Grip", position=g.mul(rod_dir, 0.15), rotation=rot,
              components=[g.renderer("capsule", grip, Radius=0.008, Height=0.09, Segments=12)])])


def make_extractor(name, gold, frame, box):
    view = frame.view
    rest = rest_point(frame, release_point())
    steel, grip = ("ToolGold", "ToolGoldDeep") if gold else ("ToolSteel", "ToolGrip")
    children = [extractor_model(steel, grip)]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0.03, 0.05, -0.02], [-90, 0, 0]))
    lo, hi = box
    root = g.obj(name, position=rest, rotation=frame.rotation, components=[
        {"type": "AcneRemoverController", "m_image": "Sprites/Level/Tool 18"},
        {"type": "SphereCollider", "m_Radius": EXTRACTOR_RADIUS, "m_IsTrigger": True},
        {"type": "DragMover"}, g.limit(lo, hi)], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)
    assert view.depth(rest) > 0


def rest_point(frame, work):
    """Where a hand tool waits: on screen beside the paw, as deep as the point it works at (in the
    paw's frame), so a drag keeps it at that depth."""
    return g.r3(frame.view.world(TOOL_REST_PX, frame.view.depth(frame.world(work))))


def release_point():
    return g.add(PawFrame.foot_front(*PIMPLE_XY), [0, 0, -RELEASE_OUT])


def callus_face():
    return [PAD_AT[0], PAD_AT[1], PAD_AT[2] - 0.05 * 0.3 - 0.001]


def remover_point():
    """The remover's root stands REMOVER_OUT in front of the callus, its brush on the face."""
    return g.add(callus_face(), [0, 0, -REMOVER_OUT])


def make_remover(name, frame, box):
    lo, hi = box
    stone = g.obj("Model", children=[
        g.obj("Stone", position=[0, 0, REMOVER_OUT - 0.01], scale=[1.3, 0.9, 0.5],
              components=[g.renderer("sphere", "SkinStone", Radius=0.02, Segments=16)]),
        g.obj("Handle", position=[0.045, 0.06, -0.03], rotation=[0, 0, -35],
              components=[g.renderer("capsule", "ToolHandle", Radius=0.011, Height=0.11, Segments=12)])])
    brush = g.obj("Brush", position=[0, 0, REMOVER_OUT], components=[
        {"type": "PaintSphere", "m_Radius": BRUSH_RADIUS, "m_Color": MATERIALS["SkinPad"]["color"], "m_Opacity": 1.0,
         "m_Hardness": 0.5}])
    dust = g.obj("Dust", position=[0, -0.015, -0.01], rotation=[90, 0, 0], components=[
        {"type": "ParticleSystem", "m_Loop": True, "m_PlayOnEnable": True, "m_Emitting": False, "m_EmissionRate": 40,
         "m_Duration": 1, "m_Lifetime": 0.6, "m_Speed": 0.12, "m_Size": 0.008, "m_SpreadAngle": 120,
         "m_StartColor": [0.96, 0.90, 0.74, 1], "m_Gravity": 0.15, "m_ColorOverLifetime": True,
         "m_LifetimeStartColor": [1, 1, 1, 1], "m_LifetimeEndColor": [1, 1, 1, 0]}])
    root = g.obj(name, position=rest_point(frame, remover_point()), rotation=frame.rotation, components=[
        {"type": "CallusRemoverController", "m_image": "Sprites/Level/Tool 12", "ps": "Dust"},
        {"type": "ChannelCounter", "channel": 3},
        {"type": "DragMover"}, g.limit(lo, hi)], children=[stone, brush, dust])
    g.write_json("Game/Tools/%s.json" % name, root)


def hand_tool_box(frame):
    """Both hand tools may go over the whole foot at their working depths, and back to their rest;
    the extractor also to the pimple's press point."""
    pts = [frame.world(g.add(PawFrame.foot_front(*PIMPLE_XY), [0, 0, -PRESS_OUT]))]
    for work in (release_point(), remover_point()):
        rest = rest_point(frame, work)
        d = frame.view.depth(rest)
        pts.append(rest)
        for x in (-FOOT[0], FOOT[0]):
            for y in (-FOOT[1], FOOT[1]):
                p = frame.world([x, y, 0])
                pts.append(g.add(frame.view.position, g.mul(g.sub(p, frame.view.position), d / frame.view.depth(p))))
    return g.bounds(pts, 0.05)


class SkinLevel(g.LevelBuilder):
    """A level with the held-up paw in front of the level camera, beside the dog on the table."""

    def __init__(self, *args, extra=None, **kw):
        super().__init__(*args, **kw)
        self.extra = extra or []

    def write(self, views_by_tool):
        super().write(views_by_tool)
        path = "%s/Level %d.json" % (self.folder, self.number)
        root = g.load(path)
        root["children"][1:1] = self.extra
        g.write_json(path, root)


# --- level 20: covers on the clipped claws

SEAT_ALONG = -0.03       # where a cover sits on a claw, from its middle towards the tip
SEAT_RADIUS = 0.008
COVER_RADIUS = 0.019
COVER_TRIGGER = 0.02
COVER_REST_PX = (470, 790)   # above the hint bubble
COVER_FROM_PX = (720, 790)   # the next cover slides in from off the right edge
TARGET_AWAY = 3.0        # the covers face a point this far out along the claws


def cover_seats(paw):
    """Adds to each claw a seat tagged "Cased" for its cover, and returns the seats' world points."""
    holder = next(c for c in paw["children"] if c["name"] == "MongHolder")
    d = gen_nails.claw_dir()
    pts = []
    for claw in holder["children"]:
        seat = g.obj("Seat", tag="Cased", position=[0, SEAT_ALONG, 0], components=[
            {"type": "SphereCollider", "m_Radius": SEAT_RADIUS, "m_IsTrigger": True}])
        claw["children"] = (claw.get("children") or []) + [seat]
        pts.append(g.add(gen_nails.PAW_AT, g.add(claw["position"], g.mul(d, SEAT_ALONG))))
    return pts


def cover(i, rest, target, active):
    colour = COVER_COLOURS[i % len(COVER_COLOURS)]
    # The cover's +Z faces its target, out along the claw: the cap runs that way from its opening.
    cap = g.obj("Cap", position=[0, 0, 0.025], rotation=[90, 0, 0],
                components=[g.renderer("capsule", colour, Radius=COVER_RADIUS, Height=0.065, Segments=16)])
    rim = g.obj("Rim", rotation=[90, 0, 0],
                components=[g.renderer("torus", "SkinCoverRim", Radius=COVER_RADIUS, TubeRadius=0.004, Segments=20)])
    return g.obj("Cover %d" % (i + 1), position=rest, active=active, components=[
        {"type": "DragMover", "enabled": False},
        {"type": "CasingScript", "m_TargetPosition": g.r3(target)},
        {"type": "SphereCollider", "m_Radius": COVER_TRIGGER, "m_IsTrigger": True}], children=[cap, rim])


def make_covers(name, seats):
    view = gen_nails.VIEW
    depth = sum(view.depth(p) for p in seats) / len(seats)
    for p in seats:
        # A cover is dragged at its resting depth; each seat must lie within its trigger's reach.
        assert abs(view.depth(p) - depth) < COVER_TRIGGER, "claw covers: a claw is out of the covers' depth"
    rest = g.r3(view.world(COVER_REST_PX, depth))
    for p in seats:
        assert math.dist(p, rest) > 2 * COVER_TRIGGER, "claw covers: a cover waits on a claw"
    slide_from = g.r3(g.sub(view.world(COVER_FROM_PX, depth), rest))
    target = g.add(gen_nails.PAW_AT, g.mul(gen_nails.claw_dir(), TARGET_AWAY))
    covers = [cover(i, rest, target, i == 0) for i in range(len(seats))]
    root = g.obj(name, components=[
        # Kept after the task: the covers stay on the claws.
        dict({"type": "CasingControler", "m_image": "Sprites/Level/Tool 3", "isKeep": True,
              "m_SlideFrom": slide_from}, **g.view_fields(view))],
        children=covers)
    g.write_json("Game/Tools/%s.json" % name, root)


def make(dog, parts, tool_views, levels):
    callus_picture()
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    g.write_json(g.PARTS + "SkinPaw.json", skin_paw_look())

    view = level_view()
    frame = PawFrame(view)
    box = hand_tool_box(frame)
    for tool_id, gold in ((18, False), (30, True)):
        make_extractor("Tool %d" % tool_id, gold, frame, box)
    make_remover("Tool 12", frame, box)

    views = dict(tool_views)
    views[EXTRACTOR] = views[CALLUS] = view
    views[NAILS] = views[COVERS] = gen_nails.VIEW

    # Day 18: a pimple on the fur of the held-up paw, then the callus on its pad.
    l18 = SkinLevel(dog, parts, 18, [EXTRACTOR, CALLUS], extra=skin_paw(frame))
    l18.write(views)

    # Day 20: all four claws clipped as on day 5, then a cover on each.
    paw_of, flinch, lines = gen_mixed.paw_parts(dog)
    paw = paw_of(["Claw 1", "Claw 2", "Claw 3", "Claw 4"])
    seats = cover_seats(paw)
    l20 = gen_nails.NailsLevelBuilder(dog, parts, 20, [NAILS, COVERS], paw=paw, flinch=flinch)
    gen_mixed.check_claws(l20, lines)
    l20.write(views)
    make_covers("Tool 3", seats)
