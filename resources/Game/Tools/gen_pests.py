"""The newspaper (tools 8 and golden 22), the insects it swats (fly, cockroach, ant, mosquito), the
flea part and level 6. Imported from generate.py's main(), which hands over the dog, the views and
the levels it has built; run generate.py, not this file."""
import json
import os

from generate import (ANIM, FX, PARTS, RES, TOOL_DEPTH, TOOL_REST_PX, LevelBuilder, Spot, add, basis_euler, bounds,
                      curve, key, limit, mul, nested, norm, obj, particles, r3, renderer, view_fields, write_json)

MATERIALS = {
    "PestsPaper": {"color": [0.93, 0.92, 0.86, 1], "specular": 0.1},
    "PestsPaperInk": {"color": [0.46, 0.50, 0.58, 1], "specular": 0.1},
    "PestsPaperGold": {"color": [1.0, 0.82, 0.36, 1], "specular": 0.95},
    "PestsPaperGoldInk": {"color": [0.90, 0.60, 0.20, 1], "specular": 0.9},
    "PestsFly": {"color": [0.30, 0.32, 0.40, 1], "specular": 0.6},
    "PestsWing": {"color": [0.82, 0.92, 1.0, 1], "specular": 0.9},
    "PestsEye": {"color": [0.86, 0.26, 0.24, 1], "specular": 0.8},
    "PestsRoach": {"color": [0.58, 0.34, 0.20, 1], "specular": 0.7},
    "PestsAnt": {"color": [0.36, 0.20, 0.22, 1], "specular": 0.5},
    "PestsMosquito": {"color": [0.55, 0.52, 0.48, 1], "specular": 0.4},
    "PestsFlea": {"color": [0.46, 0.30, 0.18, 1], "specular": 0.6},
}

# Each kind: object name, part file, the operation its path's end calls, idle and death clips.
KINDS = {
    "fly": ("Fly", "PestFly", "OnFlyComplete", "FlyStanding", "Die"),
    "roach": ("Con gian", "PestRoach", "OnCockRoachComplete", "Gian binh thuong", "Gian chet"),
    "ant": ("Con kien", "PestAnt", "OnAntComplete", "Con kien Idle", "Con kien chet"),
    "mosquito": ("Con muoi", "PestMosquito", "OnMosquitoComplete", "Idle", "Die"),
}

PAPER_DEPTH = 1.2   # the newspaper hangs this far from the camera
SWAT_REACH = 1.3    # its hit box reaches this far beyond it, past the dog's skin
FLIGHT_RISE = 0.5   # an insect flies in from this far above where it lands
MAX_X = 2.5         # insects at or past this world x cannot be swatted


def named_clip(file, name, length, wrap, curves, events=None):
    c = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        c["events"] = events
    write_json("Game/Tools/Anim/%s.anim.json" % file, c)
    return ANIM + file


def make_anims():
    out = {}
    # The swat: the roll comes down along its down side and springs back; the slap on contact.
    out["swat"] = named_clip("PestsSwat", "Swat", 0.35, "once", [
        curve("Roll", "position", [key(0, [0, 0, 0]), key(0.12, [0, -0.22, 0]), key(0.35, [0, 0, 0])]),
        curve("Roll", "scale", [key(0, [1, 1, 1]), key(0.12, [1.08, 0.9, 1.08]), key(0.35, [1, 1, 1])])],
        events=[{"time": 0.12, "operation": "PlaySfx"}])
    # Insects: a calm flutter when landed, a flat squash when swatted.
    out["FlyStanding"] = named_clip("PestFlyStanding", "FlyStanding", 0.4, "loop", [
        curve("Model/Wing L", "rotation", [key(0, [0, 0, 20]), key(0.2, [0, 0, 35]), key(0.4, [0, 0, 20])]),
        curve("Model/Wing R", "rotation", [key(0, [0, 0, -20]), key(0.2, [0, 0, -35]), key(0.4, [0, 0, -20])])])
    out["Idle"] = named_clip("PestMosquitoIdle", "Idle", 0.3, "loop", [
        curve("Model/Wing L", "rotation", [key(0, [0, 0, 15]), key(0.15, [0, 0, 30]), key(0.3, [0, 0, 15])]),
        curve("Model/Wing R", "rotation", [key(0, [0, 0, -15]), key(0.15, [0, 0, -30]), key(0.3, [0, 0, -15])])])
    for file, name in (("PestRoachIdle", "Gian binh thuong"), ("PestAntIdle", "Con kien Idle")):
        out[name] = named_clip(file, name, 0.8, "loop", [
            curve("Model", "rotation", [key(0, [0, -6, 0]), key(0.4, [0, 6, 0]), key(0.8, [0, -6, 0])])])
    squash = [curve("Model", "scale", [key(0, [1, 1, 1]), key(0.08, [1.35, 0.25, 1.35]), key(1.0, [1.3, 0.2, 1.3])])]
    out["Die"] = named_clip("PestDie", "Die", 1.0, "once", squash)
    out["Gian chet"] = named_clip("PestRoachDie", "Gian chet", 1.0, "once", squash)
    out["Con kien chet"] = named_clip("PestAntDie", "Con kien chet", 1.0, "once", squash)
    return out


def wings(span, mat="PestsWing"):
    return [obj("Wing " + side, position=[sgn * 0.012, 0.012, -0.004], rotation=[0, 0, sgn * 20],
                children=[obj("Blade", position=[sgn * span / 2, 0, 0], scale=[1, 0.12, 0.55],
                              components=[renderer("sphere", mat, Radius=span / 2, Segments=10)])])
            for side, sgn in (("L", -1), ("R", 1))]


def legs(mat, n, reach, r=0.002):
    out = []
    for i in range(n):
        z = (i - (n - 1) / 2) * 0.012
        for side, sgn in (("L", -1), ("R", 1)):
            out.append(obj("Leg %d%s" % (i, side), position=[sgn * reach / 2, -0.004, z], rotation=[0, 0, 90],
                           components=[renderer("cylinder", mat, Radius=r, Height=reach, Segments=6)]))
    return out


def insect_model(kind):
    """Each insect faces +Z with its back up (+Y): the skin's normal is its up."""
    if kind == "fly":
        parts = [obj("Body", scale=[1, 0.8, 1.3], components=[renderer("sphere", "PestsFly", Radius=0.018, Segments=12)]),
                 obj("Head", position=[0, 0.004, 0.022], components=[renderer("sphere", "PestsFly", Radius=0.011, Segments=10)])]
        parts += [obj("Eye " + s, position=[g * 0.007, 0.007, 0.027], components=[renderer("sphere", "PestsEye", Radius=0.006, Segments=8)])
                  for s, g in (("L", -1), ("R", 1))]
        return parts + wings(0.036) + legs("PestsFly", 3, 0.04)
    if kind == "mosquito":
        parts = [obj("Body", scale=[0.6, 0.6, 2.2], components=[renderer("sphere", "PestsMosquito", Radius=0.01, Segments=10)]),
                 obj("Head", position=[0, 0.002, 0.024], components=[renderer("sphere", "PestsMosquito", Radius=0.006, Segments=8)]),
                 obj("Nose", position=[0, -0.002, 0.036], rotation=[90, 0, 0],
                     components=[renderer("cylinder", "PestsFly", Radius=0.0012, Height=0.02, Segments=6)])]
        return parts + wings(0.03) + legs("PestsMosquito", 3, 0.06, 0.0012)
    if kind == "roach":
        parts = [obj("Body", scale=[0.75, 0.35, 1.4], components=[renderer("sphere", "PestsRoach", Radius=0.03, Segments=14)]),
                 obj("Head", position=[0, 0, 0.042], scale=[1, 0.6, 0.8], components=[renderer("sphere", "PestsRoach", Radius=0.011, Segments=10)])]
        parts += [obj("Feeler " + s, position=[g * 0.008, 0.002, 0.06], rotation=[80, g * 25, 0],
                      components=[renderer("cylinder", "PestsAnt", Radius=0.0012, Height=0.04, Segments=6)])
                  for s, g in (("L", -1), ("R", 1))]
        return parts + legs("PestsAnt", 3, 0.07)
    # ant: three beads
    return [obj("Rear", position=[0, 0, -0.016], scale=[1, 0.85, 1.3], components=[renderer("sphere", "PestsAnt", Radius=0.011, Segments=10)]),
            obj("Body", scale=[0.8, 0.8, 1.2], components=[renderer("sphere", "PestsAnt", Radius=0.007, Segments=10)]),
            obj("Head", position=[0, 0.001, 0.014], components=[renderer("sphere", "PestsAnt", Radius=0.008, Segments=10)])] + \
        legs("PestsAnt", 3, 0.04, 0.0012)


def make_parts():
    anims = make_anims()
    splat = particles("PestSplat", Bursts=[[0, 10]], Lifetime=0.4, Speed=0.5, Size=0.02, SpreadAngle=100,
                      StartColor=[0.72, 0.84, 0.48, 1], Gravity=0.3, ColorOverLifetime=True,
                      LifetimeStartColor=[1, 1, 1, 1], LifetimeEndColor=[1, 1, 1, 0])
    out = {}
    for kind, (name, file, _, idle, death) in KINDS.items():
        root = obj(name, components=[
            {"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": 0.05},
            {"type": "Rigidbody", "m_IsKinematic": True, "m_UseGravity": False},
            {"type": "ClipPlayer", "m_PlayAutomatically": False, "m_Clips": [anims[idle], anims[death]]}],
            children=[obj("Model", children=insect_model(kind)), nested(splat, "Splat", [0, 0.01, 0], [-90, 0, 0])])
        write_json(PARTS + file + ".json", root)
        out[kind] = PARTS + file
    # A flea, for the vacuum: it hops between its container's markers.
    flea = obj("Flea", tag="BoChet", components=[{"type": "FleaController"},
                                                   {"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": 0.03}],
               children=[obj("Body", scale=[0.6, 0.8, 1], components=[renderer("sphere", "PestsFlea", Radius=0.01, Segments=10)])] +
               legs("PestsFlea", 2, 0.025, 0.001))
    write_json(PARTS + "PestFlea.json", flea)
    out["flea"] = PARTS + "PestFlea"
    return out, anims


def newspaper_model(gold):
    paper, ink = ("PestsPaperGold", "PestsPaperGoldInk") if gold else ("PestsPaper", "PestsPaperInk")
    bands = [obj("Band %d" % i, position=[x, 0, 0], rotation=[0, 0, 90],
                 components=[renderer("cylinder", ink, Radius=0.047, Height=0.02, Segments=18)])
             for i, x in enumerate((-0.12, 0.0, 0.12))]
    roll = obj("Roll", children=[obj("Paper", rotation=[0, 0, 90],
                                     components=[renderer("cylinder", paper, Radius=0.045, Height=0.36, Segments=18)])] + bands)
    return roll


def make_newspaper(tool_name, view, targets, gold, swat, icon):
    rest = view.world(TOOL_REST_PX, PAPER_DEPTH)
    # The root's -Y looks along the view: the miss sweep and the hit box go from the paper into the scene.
    rot = basis_euler(mul(view.forward, -1), view.up)
    # A swat goes straight along the view, so the paper must reach the point in front of each insect.
    reach = [add(t, mul(view.forward, PAPER_DEPTH - view.depth(t))) for t in targets]
    lo, hi = bounds(reach + [rest], 0.08)
    model = obj("Model", components=[{"type": "ClipPlayer", "m_Clip": swat, "m_PlayAutomatically": False},
                                     {"type": "MagazineScript"}], children=[newspaper_model(gold)])
    children = [model]
    if gold:
        children.append(nested(FX + "GoldSparkle", "Sparkle", [0, 0, 0], [-90, 0, 0]))
    root = obj(tool_name, position=rest, rotation=rot, components=[
        dict({"type": "MagazineControler", "m_image": icon, "anim": "Model"}, **view_fields(view)),
        {"type": "BoxCollider", "m_IsTrigger": True, "enabled": False, "m_Size": [0.3, SWAT_REACH, 0.16],
         "m_Center": [0, -SWAT_REACH / 2, 0]},
        {"type": "DragMover"}, limit(lo, hi)], children=children)
    write_json("Game/Tools/%s.json" % tool_name, root)


class PestLevel(LevelBuilder):
    """A level that also has insects flying in to the dog: their paths hang at the level's root."""

    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        self.paths = []

    def insect(self, tool, kind, spot, flight, will_land=True):
        name, _, land, _, _ = KINDS[kind]
        path = "Path %d %s" % (len(self.paths) + 1, name)
        at = self.dog.world(spot.offset(0.012))
        assert at[0] < MAX_X, "level %d: %s lands out of reach at x %.2f" % (self.number, path, at[0])
        up = self.dog.world_dir(spot.normal)
        start = add(at, add(mul(up, FLIGHT_RISE), [0.25, 0.3, 0]))
        facing = norm(add(self.dog.world_dir(spot.screen_up), [0, 0, 0]))
        self.paths.append(obj(path, position=start, components=[
            {"type": "TweenPath", "m_Points": [r3(add(start, [-0.15, -0.2, 0.05])), r3(at)], "m_Duration": flight,
             "m_PathKind": "CatmullRom", "m_OnComplete": [{"target": "/" + path, "operation": land}]},
            {"type": "FliesScript", "insect": "/%s/%s" % (path, name), "willLand": will_land}],
            children=[nested(self.parts_pests[kind], name, [0, 0, 0], basis_euler(up, facing))]))
        self.targets.setdefault(tool, []).append(at)
        self.placed.append((tool, name, at))

    def write(self, views_by_tool):
        super().write(views_by_tool)
        rel = "%s/Level %d.json" % (self.folder, self.number)
        with open(os.path.join(RES, rel)) as f:
            level = json.load(f)
        level["children"] += self.paths
        write_json(rel, level)


def make(dog, parts, tool_views, views):
    for name, value in MATERIALS.items():
        write_json("Materials/%s.json" % name, value)
    pests, anims = make_parts()
    fl = views["flank"]
    paper = ("NEWSPAPERS", 0)
    all_views = dict(tool_views)
    all_views[paper] = fl

    # Day 6: two ticks on the back, then flies, a cockroach, an ant and a mosquito land on the dog.
    l6 = PestLevel(dog, parts, 6, [("TONGS", 0), paper])
    l6.parts_pests = pests
    l6.tick(("TONGS", 0), "Tick 1", Spot(dog, fl, (430, 470)), turn=15)
    l6.tick(("TONGS", 0), "Tick 2", Spot(dog, fl, (240, 565)), delay=0.3, turn=-35)
    l6.insect(paper, "fly", Spot(dog, fl, (260, 470)), 1.2)
    l6.insect(paper, "roach", Spot(dog, fl, (410, 500)), 1.8)
    l6.insect(paper, "ant", Spot(dog, fl, (250, 605)), 2.4)
    l6.insect(paper, "mosquito", Spot(dog, fl, (340, 560)), 3.0)
    l6.insect(paper, "fly", Spot(dog, fl, (330, 470)), 3.6)
    l6.write(all_views)

    for tool_id, gold in ((8, False), (22, True)):
        make_newspaper("Tool %d" % tool_id, fl, l6.targets[paper], gold, anims["swat"], "Sprites/Level/Tool 8")
