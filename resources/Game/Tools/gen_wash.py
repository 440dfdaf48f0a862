"""The washing content: the soap (tool 5, golden 20) with the hidden foam it brings out on the coat,
the water sprayer (tool 1, golden 19) that washes foam and dirt off, the muddy leg the spray cleans,
and levels 11 (soap, then sprayer) and 15 (newspaper, soap, sprayer: the swatted insects are washed
off too). generate.py calls make() from its main(); run generate.py, not this file.

Both tools work in the flank view and reach along the player's line of sight: the tool hangs
TOOL_AT from the camera and its trigger volume runs REACH further into the scene along its own -Y,
which its ViewAxis keeps on the line from the camera through the tool.
"""
import math

import generate as g
import gen_mixed
import gen_pests

MATERIALS = {
    "WashSoap": {"color": [1.0, 0.66, 0.78, 1], "specular": 0.6},
    "WashSoapStripe": {"color": [1.0, 0.88, 0.93, 1], "specular": 0.6},
    "WashSoapGold": {"color": [1.0, 0.82, 0.36, 1], "specular": 0.95},
    "WashSoapGoldStripe": {"color": [1.0, 0.93, 0.62, 1], "specular": 0.95},
    "WashFoam": {"color": [0.97, 0.99, 1.0, 0.92], "specular": 0.9, "transparent": True},
    "WashFoamBlue": {"color": [0.80, 0.91, 1.0, 0.92], "specular": 0.9, "transparent": True},
    "WashBottle": {"color": [0.36, 0.74, 0.96, 1], "specular": 0.7},
    "WashBottleCap": {"color": [0.98, 0.96, 0.92, 1], "specular": 0.5},
    "WashTrigger": {"color": [1.0, 0.62, 0.30, 1], "specular": 0.4},
    "WashBottleGold": {"color": [1.0, 0.80, 0.32, 1], "specular": 0.95},
    "WashBottleGoldCap": {"color": [0.93, 0.64, 0.22, 1], "specular": 0.9},
    "WashLegCoat": {"color": [0.93, 0.72, 0.45, 1], "specular": 0.15},
}

SOAP = ("SOAP", 0)
SPRAYER = ("SPRAYER", 0)
PAPER = ("NEWSPAPERS", 0)

TOOL_AT = 1.2        # the tools hang this far from the camera
REACH = 1.5          # and reach this much further, past the dog's far side
SOAP_WIDTH = 0.12    # the soap's scrubbing volume across
SPRAY_WIDTH = 0.12   # the spray's wetting volume across
BUBBLE_RADIUS = 0.032
FOAM_LOOK = 0.042    # a bubble is drawn this big, a bit over its hit ball, so neighbours touch
LEG_AT = [0.22, 0.22, -0.22]   # the dog's front right leg ("Leg FR"), dog-local
LEG_RADIUS = 0.095
LEG_HEIGHT = 0.45
MUD = [0.40, 0.24, 0.11, 1.0]  # the muddy leg's mask at the start; the spray paints it clear
LEG_NAME = "Chan_2_5"
DIRTY_LEG = "Chan_2_5_P3d"
SPRAY_LINE = "Spray Line"
# The bottle is held below and right of the line of sight (+X is the screen's right) with its water
# aimed back to meet the line about where the coat is: the jet then shows on screen from the nozzle
# to the spot it washes, and the bottle no longer hides that spot.
HOLD_AT = [0.1, 0, -0.06]
AIM_AT = [0, -1.0, 0]
AIM = g.norm(g.sub(AIM_AT, HOLD_AT))
# The water leaves along the effect's +Z; the bottle's nozzle points along its model's -Y.
SPRAY_TURN = g.basis_euler(g.cross(AIM, [1, 0, 0]), AIM)
NOZZLE_TURN = g.basis_euler(g.mul(AIM, -1), [0, 0, 1])


def skin(dog, view, px):
    """The point of the dog's body under a screen point, dog-local, with its outward normal."""
    o = view.world(px, 0.5)
    d = g.sub(view.world(px, 1.5), o)
    return dog.surface(dog.local_dir(g.sub(o, dog.position)), dog.local_dir(d))


def leg_points(dog, view, heights, angles, out=0.012):
    """Points on the front right leg's side that faces the camera, dog-local."""
    toward = dog.local_dir(g.sub(view.position, dog.world(LEG_AT)))
    base = math.atan2(toward[0], toward[2])
    pts = []
    for y in heights:
        for a in angles:
            t = base + math.radians(a)
            r = LEG_RADIUS + out
            pts.append([LEG_AT[0] + r * math.sin(t), y, LEG_AT[2] + r * math.cos(t)])
    return pts


# --- effects and parts

def make_fx():
    # The water: a dense jet of bright droplets from the nozzle to the coat, in a soft mist fan that
    # spreads wider; both die about where the spray meets the dog, so nothing flies through it.
    jet = {"type": "ParticleSystem", "m_Loop": True, "m_PlayOnEnable": True, "m_Emitting": True, "m_Duration": 1,
           "m_EmissionRate": 280, "m_Lifetime": 0.3, "m_Speed": 3.4, "m_Size": 0.05, "m_SpreadAngle": 5,
           "m_StartColor": [0.55, 0.80, 1.0, 1], "m_Gravity": 0.1, "m_ColorOverLifetime": True,
           "m_LifetimeStartColor": [1, 1, 1, 1], "m_LifetimeEndColor": [1, 1, 1, 0.5], "m_MaxParticles": 160}
    drops = dict(jet, m_EmissionRate=120, m_Lifetime=0.34, m_Speed=3.0, m_Size=0.028, m_SpreadAngle=14,
                 m_StartColor=[0.96, 0.99, 1.0, 1], m_LifetimeEndColor=[0.8, 0.92, 1, 0.2], m_MaxParticles=80)
    mist = dict(jet, m_EmissionRate=100, m_Lifetime=0.4, m_Speed=2.6, m_Size=0.12, m_SpreadAngle=22,
                m_StartColor=[0.86, 0.95, 1.0, 0.55], m_LifetimeStartColor=[1, 1, 1, 0.7],
                m_LifetimeEndColor=[1, 1, 1, 0], m_MaxParticles=80)
    g.write_json("Game/Tools/Fx/WashSpray.json", g.obj("WashSpray", components=[jet], children=[
        g.obj("Drops", components=[drops]), g.obj("Mist", components=[mist])]))
    return {
        "spray": g.FX + "WashSpray",
        # Suds flying off the soap when it comes in.
        "suds": g.particles("WashSuds", Bursts=[[0, 14]], Lifetime=0.7, Speed=0.4, Size=0.03, SpreadAngle=120,
                            StartColor=[0.85, 0.93, 1.0, 1], Gravity=-0.05, ColorOverLifetime=True,
                            LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 1, 1, 0], PlayOnEnable=True),
    }


def bubble(name, local, k):
    """One foam bubble, hidden until the soap passes: a white or pale blue ball on the coat."""
    mat = "WashFoam" if k % 3 else "WashFoamBlue"
    return g.obj(name, position=local, tag="Bubble", components=[
        dict(g.renderer("sphere", mat, Radius=FOAM_LOOK, Segments=14), enabled=False),
        {"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": BUBBLE_RADIUS}])


def foam(points):
    """The foam container; its bubbles get their own sizes when the level starts."""
    return g.obj("Bubbles ", components=[{"type": "BubbleController"}],
                 children=[bubble("Bubble %d" % (k + 1), p, k) for k, p in enumerate(points)])


def leg_parts(dirty):
    """The leg the soap scrubs ("Chan_2_5", a solid volume) and, when muddy, the paintable mud
    sleeve over it that the spray cleans."""
    out = [g.obj(LEG_NAME, position=LEG_AT, components=[
        {"type": "CapsuleCollider", "m_Radius": LEG_RADIUS + 0.015, "m_Height": LEG_HEIGHT + 0.03}])]
    if dirty:
        # A capsule, not a cylinder: a cylinder's caps share their texels with its side.
        out.append(g.obj(DIRTY_LEG, position=[LEG_AT[0], LEG_AT[1] + 0.01, LEG_AT[2]], components=[
            g.renderer("capsule", "WashLegCoat", Radius=LEG_RADIUS + 0.004, Height=LEG_HEIGHT + 0.02, Segments=24),
            {"type": "PaintableMesh", "m_Width": 128, "m_Height": 128, "m_InitialColor": MUD}]))
    return out


def spray_line():
    """The painting line the sprayer takes over; its brush paints the mud away (clear)."""
    return g.obj(SPRAY_LINE, components=[
        {"type": "PaintSphere", "enabled": False, "m_Radius": 0.1, "m_Color": [1, 1, 1, 0], "m_Hardness": 0.85},
        {"type": "LineHitter", "m_Sphere": "."}])


# --- tools

def reach_box(view, targets, rest):
    """The drag box: on the line of sight to each target at the tools' depth, and the resting place."""
    return g.bounds(g.reach_points(view, targets, TOOL_AT) + [rest], 0.1)


def soap_model(gold):
    bar, stripe = ("WashSoapGold", "WashSoapGoldStripe") if gold else ("WashSoap", "WashSoapStripe")
    # A rounded bar lying across the view, its face to the player, with a few suds on top.
    parts = [g.obj("Bar", scale=[1, 0.42, 0.62], components=[g.renderer("sphere", bar, Radius=0.07, Segments=20)]),
             g.obj("Stripe", position=[0, 0.02, 0], scale=[0.8, 0.2, 0.5],
                   components=[g.renderer("sphere", stripe, Radius=0.07, Segments=16)])]
    for k, (x, z, r) in enumerate(((-0.03, 0.01, 0.016), (0.0, -0.012, 0.02), (0.028, 0.014, 0.014), (0.045, -0.01, 0.011))):
        parts.append(g.obj("Suds %d" % (k + 1), position=[x, 0.03, z],
                           components=[g.renderer("sphere", "WashFoam" if k % 2 else "WashFoamBlue", Radius=r, Segments=10)]))
    return g.obj("Model", rotation=[0, 0, 0], children=parts)


def make_soap(tool_name, view, targets, gold, icon):
    rest = view.world(g.TOOL_REST_PX, TOOL_AT)
    rot = g.basis_euler(g.mul(view.forward, -1), view.up)
    lo, hi = reach_box(view, targets, rest)
    children = [soap_model(gold), g.nested(g.FX + "WashSuds", "Suds", [0, 0.02, 0], [-90, 0, 0])]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0, 0.04, 0], [-90, 0, 0]))
    root = g.obj(tool_name, position=rest, rotation=rot, components=[
        dict({"type": "SoapController", "m_image": icon, "audioSource": "."}, **g.view_fields(view)),
        {"type": "AudioSource", "m_Clip": "Sounds/Sfx/sfx_soap_loop", "m_Loop": True, "m_Volume": 0,
         "m_PlayOnEnable": True},
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [SOAP_WIDTH, REACH, SOAP_WIDTH],
         "m_Center": [0, -REACH / 2, 0]},
        {"type": "DragMover"}, g.limit(lo, hi), {"type": "ViewAxis"}], children=children)
    g.write_json("Game/Tools/%s.json" % tool_name, root)


def sprayer_model(gold):
    body, cap = ("WashBottleGold", "WashBottleGoldCap") if gold else ("WashBottle", "WashBottleCap")
    # A spray bottle standing up the screen (+Z), its head at the origin and the nozzle pointing into
    # the scene (-Y, where the water goes); lengthwise parts turn a quarter about X to lie along Z.
    along = [90, 0, 0]
    return g.obj("Model", position=HOLD_AT, rotation=NOZZLE_TURN, children=[
        g.obj("Nozzle", position=[0, 0.02, 0], components=[g.renderer("cylinder", cap, Radius=0.011, Height=0.04, Segments=12)]),
        g.obj("Head", position=[0, 0.05, 0.005], scale=[0.9, 1.1, 1.2], components=[g.renderer("sphere", cap, Radius=0.035, Segments=14)]),
        g.obj("Trigger", position=[0, 0.025, -0.05], rotation=[75, 0, 0],
              components=[g.renderer("capsule", "WashTrigger", Radius=0.011, Height=0.07, Segments=8)]),
        g.obj("Neck", position=[0, 0.06, -0.05], rotation=along, components=[g.renderer("cylinder", cap, Radius=0.024, Height=0.04, Segments=14)]),
        g.obj("Bottle", position=[0, 0.07, -0.16], rotation=along, components=[g.renderer("capsule", body, Radius=0.055, Height=0.18, Segments=18)]),
        g.obj("Label", position=[0, 0.07, -0.17], rotation=along, components=[g.renderer("cylinder", cap, Radius=0.057, Height=0.06, Segments=18)]),
    ])


def make_sprayer(tool_name, view, targets, gold, icon):
    rest = view.world(g.TOOL_REST_PX, TOOL_AT)
    rot = g.basis_euler(g.mul(view.forward, -1), view.up)
    lo, hi = reach_box(view, targets, rest)
    children = [sprayer_model(gold),
                g.nested(g.FX + "WashSpray", "Spray", HOLD_AT, SPRAY_TURN),
                g.obj("Point A", position=[0, 0, 0]), g.obj("Point B", position=[0, -REACH, 0])]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", g.add(HOLD_AT, [0, 0.08, -0.16]), [-90, 0, 0]))
    root = g.obj(tool_name, position=rest, rotation=rot, components=[
        dict({"type": "SprayerController", "m_image": icon, "m_PointA": "Point A", "m_PointB": "Point B"},
             **g.view_fields(view)),
        {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [SPRAY_WIDTH, REACH, SPRAY_WIDTH],
         "m_Center": [0, -REACH / 2, 0]},
        {"type": "DragMover"}, g.limit(lo, hi), {"type": "ViewAxis"}], children=children)
    g.write_json("Game/Tools/%s.json" % tool_name, root)


# --- levels

class WashLevel(gen_pests.PestLevel):
    """A level with foam on the coat and, maybe, a muddy leg and insects flying in."""

    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        self.extra = []

    def foam(self, points):
        self.dog_children.append(foam(points))
        for p in points:
            w = self.dog.world(p)
            for tool in (SOAP, SPRAYER):
                self.targets.setdefault(tool, []).append(w)

    def leg(self, dirty):
        self.dog_children += leg_parts(dirty)
        if dirty:
            self.extra.append(spray_line())
            for y in (0.05, 0.22, 0.4):
                self.targets.setdefault(SPRAYER, []).append(self.dog.world([LEG_AT[0], y, LEG_AT[2]]))

    def write(self, views_by_tool):
        self.paths += self.extra
        super().write(views_by_tool)
        if not self.extra:
            return
        # The level hands its paint colour to the scene's brush: clear, so the spray takes the mud off.
        rel = "%s/Level %d.json" % (self.folder, self.number)
        level = g.load(rel)
        for c in level["components"]:
            if c["type"] == "Level":
                c["m_PaintColor"] = [1, 1, 1, 0]
        g.write_json(rel, level)


def make(dog, parts, tool_views, views):
    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    make_fx()
    fl = views["flank"]
    all_views = dict(tool_views)
    all_views.update({SOAP: fl, SPRAYER: fl, PAPER: fl})
    pests, _ = gen_pests.make_parts()

    # Day 11: the front leg came back muddy: soap brings up foam on the leg and shoulder, the
    # sprayer washes the foam and the mud away.
    l11 = WashLevel(dog, parts, 11, [SOAP, SPRAYER])
    shoulder = [skin(dog, fl, px)[0] for px in ((190, 640), (230, 620), (270, 650), (215, 675), (250, 690),
                                                 (290, 620), (180, 690), (300, 675))]
    l11.foam(leg_points(dog, fl, (0.12, 0.2, 0.28, 0.36), (-45, -15, 15)) + shoulder)
    l11.leg(dirty=True)
    l11.write(all_views)

    # Day 15: insects land on the back and are swatted, the soap foams the leg and flank, and the
    # sprayer washes off the foam and the squashed insects.
    l15 = WashLevel(dog, parts, 15, [PAPER, SOAP, SPRAYER])
    l15.parts_pests = pests
    l15.insect(PAPER, "fly", g.Spot(dog, fl, (280, 480)), 1.0)
    l15.insect(PAPER, "ant", g.Spot(dog, fl, (390, 520)), 1.6)
    l15.insect(PAPER, "roach", g.Spot(dog, fl, (300, 580)), 2.2)
    for tool_target in l15.targets[PAPER]:
        l15.targets.setdefault(SPRAYER, []).append(tool_target)
    flank = [skin(dog, fl, px)[0] for px in ((330, 640), (370, 610), (410, 650), (350, 680), (395, 700),
                                              (430, 610), (240, 650), (200, 690))]
    l15.foam(leg_points(dog, fl, (0.25, 0.35), (-40, -10, 20)) + flank)
    l15.leg(dirty=False)
    gen_mixed.check_paper_reach(l15, fl)
    g.check_apart(l15, {PAPER: fl})
    l15.write(all_views)

    def gather(tool):
        return [p for lvl in (l11, l15) for p in lvl.targets.get(tool, [])]
    for tool_id, gold in ((5, False), (20, True)):
        make_soap("Tool %d" % tool_id, fl, gather(SOAP), gold, "Sprites/Level/Tool 5")
    for tool_id, gold in ((1, False), (19, True)):
        make_sprayer("Tool %d" % tool_id, fl, gather(SPRAYER), gold, "Sprites/Level/Tool 1")
