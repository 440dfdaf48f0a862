"""The care content: the healing cream (tool 4) with its tube and rubbing hand, the perfume (tool 10,
golden 27) and the smell clouds it clears, the vacuum cleaner (tool 6, golden 26), and two levels:
12 (the perfume, then the cream) and 14 (the pliers, then the vacuum on fleas hopping on the dog).
generate.py calls make() from its main().

The perfume works in the flank view, like the newspaper: its spray box reaches from the nozzle
straight along the view, so a cloud is sprayed when it shows under the bottle's nozzle. The cream
works in a close-up of a paw held out beside the table, its sole up: the hand hovers over the pad
and paints along the line of sight through its fingertips. The vacuum works in the level's own view
(it leaves the camera where the tool before it left it: in level 14 the pliers' flank view); its
suction box, too, runs along the view.
"""
import math

import generate as g
import gen_pests

PERFUME = ("PERFUME", 0)
CREAM = ("HEALING_CREAM", 0)
VACUUM = ("VACUUMER", 0)
PLIERS = ("TONGS", 0)

PAW_AT = [-2.6, 1.0, -4.0]    # the cream paw's place in the world, beside the table
PAD_AT = g.add(PAW_AT, [0, 0.055, 0.01])  # the top of the big pad
CREAM_VIEW = g.View.looking_at(g.add(PAD_AT, [0, 0, 0.02]), 0.0, 65.0, 0.62, 50.0)
PAD_SIZE = [0.07, 0.022, 0.06]  # half sizes of the big pad
HAND_LIFT = 0.05               # the hand hovers this far in front of the pad, along the view
HAND_REST_PX = (470, 880)
BRUSH_RADIUS = 0.022

SPRAY_DEPTH = 1.2     # the perfume hangs this far from the camera
SPRAY_REACH = 1.3     # its spray box reaches this far beyond it along the view
SPRAY_WIDTH = 0.12
CLOUD_RADIUS = 0.09
CLOUD_LIFT = 0.1      # a cloud floats this far off the skin
CLOUD_RATE = 10       # particles a second: a multiple of the perfume's quarter step

VACUUM_DEPTH = 1.2    # the vacuum hangs this far from the camera
SUCK_REACH = 1.6      # its suction box reaches this far beyond it along the view
SUCK_WIDTH = 0.14
FLEA_SCALE = 2.5      # the flea part is tiny: drawn larger, to be seen on a phone

MATERIALS = {
    "CareTube": {"color": [0.97, 0.98, 1.0, 1], "specular": 0.5},
    "CareTubeBand": {"color": [0.42, 0.80, 0.66, 1], "specular": 0.4},
    "CareTubeCap": {"color": [0.98, 0.56, 0.46, 1], "specular": 0.5},
    "CareCream": {"color": [1.0, 0.98, 0.93, 1], "specular": 0.7},
    "CareGlove": {"color": [0.55, 0.76, 0.98, 1], "specular": 0.35},
    "CarePad": {"color": [0.93, 0.55, 0.60, 1], "specular": 0.3},
    # The pad's top layer takes the cream; it fades out to the pad below when the cream soaks in.
    "CarePadLayer": {"color": [0.93, 0.55, 0.60, 1], "specular": 0.45, "transparent": True},
    "CareBottle": {"color": [0.98, 0.70, 0.86, 0.8], "specular": 0.9, "transparent": True},
    "CareBottleGold": {"color": [1.0, 0.84, 0.40, 0.85], "specular": 0.95, "transparent": True},
    "CareBottleCap": {"color": [0.72, 0.52, 0.90, 1], "specular": 0.8},
    "CareBulb": {"color": [0.98, 0.46, 0.62, 1], "specular": 0.4},
    "CareGerm": {"color": [0.60, 0.84, 0.30, 1], "specular": 0.4},
    "CareGermSpot": {"color": [0.42, 0.64, 0.20, 1], "specular": 0.3},
    "CareGermEye": {"color": [1.0, 1.0, 1.0, 1], "specular": 0.6},
    "CareGermPupil": {"color": [0.20, 0.14, 0.12, 1], "specular": 0.8},
    "CareVacuum": {"color": [0.98, 0.62, 0.28, 1], "specular": 0.5},
    "CareVacuumDeep": {"color": [0.36, 0.42, 0.52, 1], "specular": 0.5},
    "CareVacuumClear": {"color": [0.80, 0.92, 1.0, 0.6], "specular": 0.9, "transparent": True},
}


def clip(file, name, length, wrap, curves, events=None):
    return gen_pests.named_clip(file, name, length, wrap, curves, events)


def make_anims():
    out = {}
    k = g.key
    # The tube: squeezed flat, the cream wells out of the nozzle, then the tube lifts away and the
    # blob spreads onto the pad as the hand comes.
    out["squeeze"] = clip("CareTubeSqueeze", "Squeeze", 2.0, "once", [
        g.curve("Body", "scale", [k(0, [1, 1, 1]), k(0.35, [1.35, 0.8, 0.55]), k(1.2, [1.3, 0.82, 0.5]),
                                  k(1.5, [1, 1, 1])]),
        g.curve("Body", "position", [k(0, [0, 0.05, 0]), k(1.2, [0, 0.05, 0]), k(2.0, [0, 0.9, 0])]),
        g.curve("Blob", "scale", [k(0, [0.01, 0.01, 0.01]), k(0.4, [0.2, 0.2, 0.2]), k(1.2, [1, 1, 1]),
                                  k(1.7, [1.3, 0.6, 1.3]), k(2.0, [0.01, 0.01, 0.01])])])
    # The hand, idle: it rubs in little circles.
    out["rub"] = clip("CareHandRub", "Rub", 0.8, "loop", [
        g.curve("Model", "position", [k(0, [0, 0, 0]), k(0.2, [0.008, 0, 0.004]), k(0.4, [0, 0, 0.008]),
                                      k(0.6, [-0.008, 0, 0.004]), k(0.8, [0, 0, 0])]),
        g.curve("Model", "rotation", [k(0, [0, 0, 0]), k(0.4, [0, 8, 0]), k(0.8, [0, 0, 0])])])
    # A germ wobbles in its cloud, and shrivels and spins away when sprayed.
    out["germ"] = clip("CareGermIdle", "Germ Idle", 0.9, "loop", [
        g.curve("Body", "scale", [k(0, [1, 1, 1]), k(0.45, [1.15, 0.88, 1.15]), k(0.9, [1, 1, 1])])])
    out["germ_die"] = clip("CareGermDie", "Die vi khuan", 0.6, "once", [
        g.curve("Body", "scale", [k(0, [1, 1, 1]), k(0.15, [1.3, 1.3, 1.3]), k(0.6, [0.001, 0.001, 0.001])]),
        g.curve("Body", "rotation", [k(0, [0, 0, 0]), k(0.6, [0, 0, 270])])])
    return out


def make_fx():
    return {
        # The smell: soft green puffs that drift up; the template gradient is the perfume's green.
        # The perfume's gradient multiplies the start colour, so that is a light green: the smell
        # turns a deeper green as it thins.
        "smell": g.particles("CareSmell", Loop=True, PlayOnEnable=True, EmissionRate=CLOUD_RATE, Duration=2,
                             Lifetime=2.2, Speed=0.06, Size=0.3, SpreadAngle=180, StartColor=[1.0, 1.0, 0.8, 0.9],
                             Gravity=-0.003, ColorOverLifetime=True, LifetimeStartColor=[0.62, 0.9, 0.42, 1],
                             LifetimeEndColor=[0.62, 0.9, 0.42, 0]),
        # The perfume's mist, always on while the bottle is out.
        "mist": g.particles("CareMist", Loop=True, PlayOnEnable=True, EmissionRate=14, Duration=1, Lifetime=0.7,
                            Speed=0.35, Size=0.05, SpreadAngle=30, StartColor=[1.0, 0.80, 0.92, 0.7],
                            ColorOverLifetime=True, LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 1, 1, 0]),
        # The vacuum's suction: air drawn into the nozzle.
        "suction": g.particles("CareSuction", Loop=True, PlayOnEnable=True, EmissionRate=18, Duration=1,
                               Lifetime=0.16, Speed=-0.45, Size=0.025, SpreadAngle=90,
                               StartColor=[0.85, 0.95, 1.0, 0.8], ColorOverLifetime=True,
                               LifetimeStartColor=[1, 1, 1, 0], LifetimeEndColor=[1, 1, 1, 1]),
    }


def germ(anims, name, position):
    eyes = []
    for side, sx in (("L", -1), ("R", 1)):
        eyes.append(g.obj("Eye " + side, position=[sx * 0.008, 0.006, -0.015], components=[
            g.renderer("sphere", "CareGermEye", Radius=0.006, Segments=8)], children=[
            g.obj("Pupil", position=[0, 0, -0.004], components=[g.renderer("sphere", "CareGermPupil", Radius=0.003, Segments=6)])]))
    spikes = [g.obj("Spike %d" % i, position=g.mul([math.cos(a), math.sin(a), 0], 0.02), rotation=[0, 0, math.degrees(a) - 90],
                    components=[g.renderer("cone", "CareGermSpot", Radius=0.005, Height=0.012, Segments=6)])
              for i, a in enumerate([j * math.pi / 3 for j in range(6)])]
    body = g.obj("Body", components=[g.renderer("sphere", "CareGerm", Radius=0.02, Segments=12)], children=eyes + spikes)
    return g.obj(name, position=position, components=[
        {"type": "ClipPlayer", "m_Clip": anims["germ"], "m_Clips": [anims["germ_die"]]}], children=[body])


def make_parts(anims, fx):
    """The smell cloud: its collider (tag "Foul") and its puffs on the root, three germs inside."""
    germs = [germ(anims, "Germ %d" % (i + 1), p) for i, p in enumerate(
        [[-0.04, 0.01, 0], [0.035, 0.03, 0.01], [0.0, -0.03, -0.01]])]
    smell = g.load(fx["smell"] + ".json")["components"][0]
    cloud = g.obj("Smell Cloud", tag="Foul", components=[
        {"type": "SphereCollider", "m_Radius": CLOUD_RADIUS}, smell, {"type": "Thoi"}], children=germs)
    g.write_json(g.PARTS + "CareSmellCloud.json", cloud)
    return {"cloud": g.PARTS + "CareSmellCloud"}


# --- the perfume

def bottle_model(gold):
    glass = "CareBottleGold" if gold else "CareBottle"
    cap = "ToolGold" if gold else "CareBottleCap"
    # In the bottle's frame: its nozzle at the origin spraying down -Y (into the view), the bottle
    # standing up the screen (+Z) beside it, so it shows from the side.
    return g.obj("Model", children=[
        g.obj("Glass", position=[0, 0.02, 0.12], scale=[1, 0.7, 1.15], components=[g.renderer("sphere", glass, Radius=0.07, Segments=20)]),
        g.obj("Neck", position=[0, 0.02, 0.04], rotation=[90, 0, 0], components=[
            g.renderer("cylinder", cap, Radius=0.022, Height=0.04, Segments=14)]),
        g.obj("Nozzle", position=[0, 0.0, 0.012], components=[g.renderer("sphere", cap, Radius=0.015, Segments=10)]),
        g.obj("Tube", position=[0.055, 0.02, 0.06], rotation=[0, 60, 0], components=[
            g.renderer("capsule", "CareBulb", Radius=0.006, Height=0.1, Segments=8)]),
        g.obj("Bulb", position=[0.1, 0.02, 0.1], components=[g.renderer("sphere", "CareBulb", Radius=0.032, Segments=14)])])


def make_perfume(name, view, clouds, gold, fx):
    rest = view.world(g.TOOL_REST_PX, SPRAY_DEPTH)
    # The root's -Y looks along the view, as the newspaper's does.
    rot = g.basis_euler(g.mul(view.forward, -1), view.up)
    # The spray goes straight along the view, so the bottle must reach the point in front of each cloud.
    reach = [g.add(c, g.mul(view.forward, SPRAY_DEPTH - view.depth(c))) for c in clouds]
    lo, hi = g.bounds(reach + [rest], 0.08)
    children = [bottle_model(gold), g.nested(fx["mist"], "Mist", [0, 0, 0], [90, 0, 0])]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0, 0.12, 0], [-90, 0, 0]))
    root = g.obj(name, position=rest, rotation=rot, components=[
        dict({"type": "PerfumeController", "m_image": "Sprites/Level/Tool 10"}, **g.view_fields(view)),
        {"type": "BoxCollider", "m_Size": [SPRAY_WIDTH, SPRAY_REACH, SPRAY_WIDTH], "m_Center": [0, -SPRAY_REACH / 2, 0]},
        {"type": "DragMover"}, g.limit(lo, hi)], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)
    return lo, hi


# --- the cream

def paw_model():
    """The paw, sole up, in the world's axes: toes up the screen, the leg dropping away below; the big
    pad is the paintable "Dem_thit_to"."""
    toes = [g.obj("Toe Bean %d" % (i + 1), position=[x, 0.035, z], scale=[1, 0.45, 1], components=[
        g.renderer("sphere", "CarePad", Radius=0.022, Segments=14)])
        for i, (x, z) in enumerate([(-0.075, 0.075), (-0.027, 0.105), (0.027, 0.105), (0.075, 0.075)])]
    s = PAD_SIZE
    layer_scale = [s[0] / 0.05 * 1.05, s[1] / 0.05 * 1.25, s[2] / 0.05 * 1.05]
    return g.obj("Cream Paw", position=PAW_AT, children=[
        g.obj("Leg", position=[0, -0.12, -0.17], rotation=[50, 0, 0], components=[
            g.renderer("capsule", "Fur", Radius=0.09, Height=0.3, Segments=20)]),
        g.obj("Foot", position=[0, -0.015, 0.02], scale=[1.25, 0.55, 1.15], components=[
            g.renderer("sphere", "Fur", Radius=0.1, Segments=22)]),
        g.obj("Pad", position=[0, PAD_AT[1] - PAW_AT[1] - s[1], 0.01], scale=[s[0] / 0.05, s[1] / 0.05, s[2] / 0.05],
              components=[g.renderer("sphere", "CarePad", Radius=0.05, Segments=24)]),
        g.obj("Dem_thit_to", tag="DemThit", position=[0, PAD_AT[1] - PAW_AT[1] - s[1], 0.01], scale=layer_scale,
              components=[g.renderer("sphere", "CarePadLayer", Radius=0.05, Segments=24),
                          {"type": "PaintableMesh", "m_Width": 128, "m_Height": 128},
                          {"type": "PaintChannelCounter"}]),
        g.obj("CreamPos", position=[0, PAD_AT[1] - PAW_AT[1] + 0.01, 0.01]),
        g.obj("Paw Lamp", position=[0.3, 0.9, -0.5], rotation=g.View.looking_at(PAW_AT, -20.0, 60.0, 1.0).rotation,
              components=[{"type": "Light", "m_Type": "Spot", "m_Color": "#FFF1DCFF", "m_Intensity": 1.0,
                           "m_Range": 3.0, "m_SpotAngle": 50}])] + toes)


def tube_model():
    """The tube, nozzle down at the origin."""
    return [g.obj("Body", position=[0, 0.05, 0], children=[
        g.obj("Cap", position=[0, 0.0, 0], components=[g.renderer("cone", "CareTubeCap", Radius=0.016, Height=0.03, Segments=14)],
              rotation=[180, 0, 0]),
        g.obj("Shoulder", position=[0, 0.03, 0], components=[g.renderer("cylinder", "CareTubeCap", Radius=0.02, Height=0.025, Segments=14)]),
        g.obj("Tube", position=[0, 0.1, 0], scale=[1, 1, 0.75], components=[g.renderer("cylinder", "CareTube", Radius=0.03, Height=0.12, Segments=18)]),
        g.obj("Band", position=[0, 0.1, 0], scale=[1.02, 1, 0.77], components=[g.renderer("cylinder", "CareTubeBand", Radius=0.03, Height=0.03, Segments=18)]),
        g.obj("Crimp", position=[0, 0.165, 0], components=[g.renderer("box", "CareTube", Size=[0.064, 0.012, 0.012])])]),
        g.obj("Blob", scale=[0.01, 0.01, 0.01], components=[g.renderer("sphere", "CareCream", Radius=0.02, Segments=14)])]


def glove_model():
    """A gloved hand seen from above, fingertips at the origin pointing up the screen."""
    fingers = [g.obj("Finger %d" % (i + 1), position=[x, 0.0, -0.045 + dz], rotation=[90, 0, 0], components=[
        g.renderer("capsule", "CareGlove", Radius=0.011, Height=0.06, Segments=10)])
        for i, (x, dz) in enumerate([(-0.027, 0.01), (-0.009, 0.0), (0.009, 0.0), (0.027, 0.012)])]
    return g.obj("Model", children=fingers + [
        g.obj("Palm", position=[0, 0.004, -0.1], scale=[1.1, 0.45, 1.0], components=[
            g.renderer("sphere", "CareGlove", Radius=0.045, Segments=16)]),
        g.obj("Thumb", position=[-0.05, 0.004, -0.095], rotation=[90, 0, -50], components=[
            g.renderer("capsule", "CareGlove", Radius=0.012, Height=0.055, Segments=10)]),
        g.obj("Cuff", position=[0, 0.006, -0.16], rotation=[90, 0, 0], components=[
            g.renderer("cylinder", "CareGlove", Radius=0.04, Height=0.05, Segments=16)])])


def make_cream(name, anims):
    v = CREAM_VIEW
    f = v.forward
    rest = g.sub(v.world(HAND_REST_PX, v.depth(PAD_AT)), g.mul(f, HAND_LIFT))
    pad_pts = [g.add(PAD_AT, [dx * PAD_SIZE[0], 0, dz * PAD_SIZE[2]]) for dx in (-1.2, 1.2) for dz in (-1.2, 1.2)]
    over = [g.sub(p, g.mul(f, HAND_LIFT)) for p in pad_pts]
    lo, hi = g.bounds(over + [rest], 0.03)
    # The hand's frame keeps the world's axes; it paints on the line of sight through its fingertips.
    hand = g.obj("Hand", position=rest, active=False, components=[
        {"type": "DragMover", "enabled": False}, g.limit(lo, hi),
        {"type": "LineHitter", "m_PointA": "Point A", "m_PointB": "Point B", "m_Sphere": "Brush"},
        {"type": "ClipPlayer", "m_Clip": anims["rub"]}], children=[
        glove_model(),
        g.obj("Brush", components=[{"type": "PaintSphere", "enabled": False, "m_Radius": BRUSH_RADIUS,
                                    "m_Color": [1.0, 0.98, 0.93, 1], "m_Opacity": 0.6, "m_Hardness": 0.5}]),
        g.obj("Point A", position=g.mul(f, -0.2)), g.obj("Point B", position=g.mul(f, 0.3))])
    # The tube lies up the screen, tipped a little towards the camera, so it shows from its side.
    tube_dir = g.norm(g.add(v.up, g.mul(f, -0.3)))
    tube = g.obj("Tube", position=PAD_AT, rotation=g.basis_euler(tube_dir, g.mul(f, -1)), active=False, components=[
        {"type": "ClipPlayer", "m_Clip": anims["squeeze"], "m_PlayAutomatically": False}], children=tube_model())
    root = g.obj(name, components=[
        dict({"type": "CreamControler", "m_image": "Sprites/Level/Tool 4", "m_cream": "Tube", "m_hand": "Hand"},
             **g.view_fields(v)),
        {"type": "PercentageScript", "m_Channel": 3}], children=[tube, hand])
    g.write_json("Game/Tools/%s.json" % name, root)
    return lo, hi


# --- the vacuum

def vacuum_model(gold):
    shell, deep = ("ToolGold", "ToolGoldDeep") if gold else ("CareVacuum", "CareVacuumDeep")
    # In the vacuum's frame: the nozzle's mouth at the origin facing down -Y (into the view), the
    # wand and body running up the screen (+Z), a little towards the camera (+Y).
    return g.obj("Model", children=[
        g.obj("Mouth", position=[0, 0.01, 0], components=[g.renderer("cylinder", deep, Radius=0.04, Height=0.03, Segments=16)]),
        g.obj("Wand", position=[0, 0.03, 0.13], rotation=[80, 0, 0], components=[
            g.renderer("cylinder", deep, Radius=0.018, Height=0.24, Segments=12)]),
        g.obj("Body", position=[0, 0.06, 0.3], rotation=[0, 0, 90], scale=[1, 1, 0.9], components=[
            g.renderer("capsule", shell, Radius=0.065, Height=0.25, Segments=18)]),
        g.obj("Bin", position=[-0.075, 0.06, 0.3], rotation=[0, 0, 90], components=[
            g.renderer("cylinder", "CareVacuumClear", Radius=0.058, Height=0.08, Segments=18)]),
        g.obj("Handle", position=[0.04, 0.07, 0.39], rotation=[0, 0, 0], components=[
            g.renderer("torus", deep, Radius=0.05, TubeRadius=0.012, Segments=20)])])


def make_vacuum(name, view, fleas, gold, fx):
    rest = view.world(g.TOOL_REST_PX, VACUUM_DEPTH)
    rot = g.basis_euler(g.mul(view.forward, -1), view.up)
    reach = [g.add(p, g.mul(view.forward, VACUUM_DEPTH - view.depth(p))) for p in fleas]
    lo, hi = g.bounds(reach + [rest], 0.15)
    # The air is drawn up into the mouth from just in front of it.
    children = [vacuum_model(gold), g.obj("MiengOng", position=[0, 0.01, 0]),
                g.nested(fx["suction"], "Suction", [0, -0.07, 0], [90, 0, 0])]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0, 0.35, 0], [-90, 0, 0]))
    root = g.obj(name, position=rest, rotation=rot, components=[
        {"type": "MayHutBuiController", "m_image": "Sprites/Level/Tool 6", "MiengOng": "MiengOng", "eff": "Suction"},
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [SUCK_WIDTH, SUCK_REACH, SUCK_WIDTH],
         "m_Center": [0, -SUCK_REACH / 2, 0]},
        {"type": "AudioSource", "m_Clip": "Sounds/Sfx/sfx_vacuum_loop", "m_Loop": True, "m_PlayOnEnable": True,
         "m_Volume": 0.6},
        {"type": "DragMover"}, g.limit(lo, hi)], children=children)
    g.write_json("Game/Tools/%s.json" % name, root)
    return lo, hi


# --- levels

class Skin(g.Spot):
    """A place on the dog's skin seen through a screen point, as a Spot, for parts no pull leaves:
    clouds and fleas may sit where a pull would lead into the dog."""

    def __init__(self, dog, view, px):
        o = view.world(px, 0.5)
        d = g.sub(view.world(px, 1.5), o)
        p, n = dog.surface(dog.local_dir(g.sub(o, dog.position)), dog.local_dir(d))
        self.normal, self.local = n, p
        self.world = dog.world(p)
        self.facing = dog.local_dir(g.sub(view.position, self.world))
        self.screen_up = dog.local_dir(view.up)


class CareLevel(g.LevelBuilder):
    """A level with things of its own at its root (clouds, the cream paw, fleas). Only the grabbing
    tools read a drag surface, so only their views get one."""

    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        self.extra = []

    def surfaces(self, views_by_tool, depth):
        saved = self.tools
        self.tools = [t for t in saved if t[0] in ("CHOPSTICKS", "TONGS")]
        try:
            return super().surfaces(views_by_tool, depth) if self.tools else []
        finally:
            self.tools = saved

    def cloud(self, parts, name, spot):
        at = self.dog.world(spot.offset(CLOUD_LIFT))
        self.extra.append(g.nested(parts["cloud"], name, at))
        self.targets.setdefault(PERFUME, []).append(at)
        self.placed.append((PERFUME, name, at))

    def fleas(self, spots, count):
        marks = [g.obj("Pos %d" % (i + 1), position=self.dog.world(s.offset(0.012))) for i, s in enumerate(spots)]
        self.extra.append(g.obj("Pos Flea", children=marks))
        fleas = []
        for i in range(count):
            flea = g.nested(g.PARTS + "PestFlea", "Flea %d" % (i + 1), marks[i % len(marks)]["position"])
            flea["scale"] = [FLEA_SCALE] * 3
            fleas.append(flea)
        self.extra.append(g.obj("Fleas", components=[
            {"type": "FleaData", "posArray": "/Pos Flea", "SpeedFlyMin": 0.35, "SpeedFlyMax": 0.6,
             "SpeedRotMin": 0.1, "SpeedRotMax": 0.2}], children=fleas))
        self.targets.setdefault(VACUUM, []).extend(m["position"] for m in marks)

    def write(self, views_by_tool):
        super().write(views_by_tool)
        rel = "%s/Level %d.json" % (self.folder, self.number)
        level = g.load(rel)
        level["children"] += self.extra
        g.write_json(rel, level)


def make(dog, parts, tool_views, levels):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    anims = make_anims()
    fx = make_fx()
    own = make_parts(anims, fx)
    fl = tool_views[PLIERS]
    views = dict(tool_views)
    views[PERFUME] = fl
    views[CREAM] = CREAM_VIEW
    views[VACUUM] = fl

    # Day 12: three smell clouds over the back, then cream on the sore paw pad.
    l12 = CareLevel(dog, parts, 12, [PERFUME, CREAM])
    for i, px in enumerate([(250, 470), (390, 455), (320, 590)]):
        l12.cloud(own, "Smell %d" % (i + 1), Skin(dog, fl, px))
    l12.extra.append(paw_model())
    g.check_apart(l12, views)
    l12.write(views)
    for tool_id, gold in ((10, False), (27, True)):
        make_perfume("Tool %d" % tool_id, fl, l12.targets[PERFUME], gold, fx)
    make_cream("Tool 4", anims)

    # Day 14: two ticks on the back, then fleas hop about it until the vacuum has them all.
    l14 = CareLevel(dog, parts, 14, [PLIERS, VACUUM])
    l14.tick(PLIERS, "Tick 1", g.Spot(dog, fl, (430, 470)), delay=0.2, turn=20)
    l14.tick(PLIERS, "Tick 2", g.Spot(dog, fl, (240, 565)), delay=0.5, turn=-30)
    l14.fleas([Skin(dog, fl, px) for px in [(250, 480), (335, 465), (415, 490), (300, 560), (380, 570)]], 4)
    pts = [p for l in levels for p in l.targets.get(PLIERS, [])]
    grips = [p for l in levels for p in l.grips.get(PLIERS, [])]
    g.check_reach(l14, PLIERS, fl, g.tool_box(fl, pts, grips))
    g.check_apart(l14, views)
    l14.write(views)
    for tool_id, gold in ((6, False), (26, True)):
        make_vacuum("Tool %d" % tool_id, fl, l14.targets[VACUUM], gold, fx)
