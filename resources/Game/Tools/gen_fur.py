"""The fur tools: the comb (tools 16 and golden 23) and its tufts of matted fur, the shaver ("Tool 7",
version 0 of the trimmer slot) and its single long hairs, the pattern trimmer ("Tool 7_1", version
1) with the coat patch it trims a heart into, their pictures, and levels 19 and 22. Imported from
generate.py's main(), which hands over the dog, the views and the levels it has built; run
generate.py, not this file.

  19: the comb on four tufts of the back, then the shaver on five long hairs;
  22: the newspaper, then a heart trimmed into the coat, then the comb on three tufts.
"""
import math
import os
import struct
import zlib

import generate as g

COMB, SHAVER, TRIMMER, PAPER = ("COMB", 0), ("TRIMMER", 0), ("TRIMMER", 1), ("NEWSPAPERS", 0)
SPRITES = "Sprites/Fur/"

FUR = [0.93, 0.72, 0.45, 1]      # the coat (Materials/Fur)
SADDLE = [0.55, 0.34, 0.2, 1]    # the darker coat on the back (Materials/FurDark), where the heart goes
TRIMMED = [0.99, 0.91, 0.78, 1]  # short fur where the trimmer has been
MATERIALS = {
    "FurTuft": {"color": [0.80, 0.57, 0.33, 1], "specular": 0.1},
    "FurTuftLight": {"color": [0.96, 0.78, 0.52, 1], "specular": 0.15},
    "FurComb": {"color": [0.98, 0.50, 0.62, 1], "specular": 0.5},
    "FurCombDeep": {"color": [0.86, 0.36, 0.50, 1], "specular": 0.5},
    "FurShaver": {"color": [0.42, 0.78, 0.86, 1], "specular": 0.5},
    "FurTrimmer": {"color": [0.70, 0.60, 0.96, 1], "specular": 0.5},
    "FurBlade": {"color": [0.82, 0.86, 0.90, 1], "specular": 0.9},
    "FurLamp": {"color": [0.55, 1.0, 0.55, 1], "specular": 0.9},
    # Its picture fades the patch out round the heart, so it melts into the coat; standing a little
    # off the curved back it catches more light than the coat under it, so it is a shade darker.
    "FurPatch": {"color": [round(c * 0.82, 3) for c in SADDLE[:3]] + [1], "texture": SPRITES + "PatchEdge", "transparent": True, "specular": 0.1,
                 "doubleSided": True},
    "FurPattern": {"color": TRIMMED, "texture": SPRITES + "Blank", "transparent": True, "specular": 0.1},
    "FurGuide": {"color": [1.0, 0.36, 0.62, 1], "texture": SPRITES + "HeartGuide", "transparent": True,
                 "lit": False},
}

TOOL_FRONT = 0.08     # a tool hovers this far in front of the fur it works on
TOOL_REACH = 0.4      # its trigger (or painting line) reaches this far into the scene
STROKE = 0.16         # a comb stroke runs this far down the screen over a tuft
TUFT_CLIP = 1.0       # seconds of the combing clip: a tuft combs out after 0.9 / 0.6 of it
PATCH_SIZE = 0.2      # the coat patch the heart is trimmed into
PATTERN_PX = 128      # the pattern picture and the patch's paint mask
TRIM_SHARE = 0.7      # of the heart, to finish the trimmer


# --- pictures

def write_png(rel, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1, sampled 4x4 per pixel; row 0 is the top."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            acc = [0.0] * 4
            for sy in range(4):
                for sx in range(4):
                    c = pixel((x + (sx + 0.5) / 4) / w, (y + (sy + 0.5) / 4) / h)
                    for i in range(4):
                        acc[i] += c[i] / 16
            raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in acc)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path = os.path.join(g.RES, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    return rel


def heart(u, v):
    """Inside the heart (u, v in 0..1, v down the picture), with room round it for the patch's edge."""
    x = (u - 0.5) * 2.6
    y = (0.53 - v) * 2.6
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def heart_outline(u, v):
    # A ring round the heart: inside a bigger one and outside a smaller one.
    big = heart(0.5 + (u - 0.5) * 0.92, 0.5 + (v - 0.5) * 0.92)
    small = heart(0.5 + (u - 0.5) * 1.08, 0.5 + (v - 0.5) * 1.08)
    return big and not small


def patch_edge():
    """The patch's coat: whole over the heart and a little round it, then fading to nothing, so the
    patch shows no edge of its own. Returns pixel(u, v) for write_png."""
    n = 96
    inside = [[heart((i + 0.5) / n, (j + 0.5) / n) for i in range(n)] for j in range(n)]
    rim = [((i + 0.5) / n, (j + 0.5) / n) for j in range(n) for i in range(n) if inside[j][i] and not all(
        inside[min(n - 1, max(0, j + dj))][min(n - 1, max(0, i + di))] for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    alpha = []
    for j in range(n):
        row = []
        for i in range(n):
            if inside[j][i]:
                row.append(1.0)
                continue
            u, v = (i + 0.5) / n, (j + 0.5) / n
            d = min(math.hypot(u - a, v - b) for a, b in rim)
            t = min(1.0, max(0.0, (0.05 - d) / 0.04))
            row.append(t * t * (3 - 2 * t))
        alpha.append(row)
    return lambda u, v: (1, 1, 1, alpha[min(n - 1, int(v * n))][min(n - 1, int(u * n))])


def hair(u, v):
    """A long hair standing out of the middle of the picture, bending a little towards its tip."""
    if v > 0.5:
        return False
    t = (0.5 - v) / 0.5  # 0 at the root, 1 at the tip
    centre = 0.5 + 0.18 * t * t
    width = 0.42 * (1 - 0.75 * t)
    return abs(u - centre) < width / 2


def make_pictures():
    white = (1, 1, 1, 1)
    clear = (0, 0, 0, 0)
    out = {
        "hair": write_png(SPRITES + "Hair", 32, 256, lambda u, v: white if hair(u, v) else clear),
        "heart": write_png(SPRITES + "Heart", PATTERN_PX, PATTERN_PX, lambda u, v: white if heart(u, v) else clear),
        "guide": write_png(SPRITES + "HeartGuide", PATTERN_PX, PATTERN_PX,
                           lambda u, v: white if heart_outline(u, v) else clear),
        "blank": write_png(SPRITES + "Blank", 4, 4, lambda u, v: clear),
        "edge": write_png(SPRITES + "PatchEdge", 64, 64, patch_edge()),
    }
    # The share of the mask's texels the finished heart sets (alpha above half), as the counter reads it.
    inside = sum(1 for y in range(PATTERN_PX) for x in range(PATTERN_PX)
                 if heart((x + 0.5) / PATTERN_PX, (y + 0.5) / PATTERN_PX))
    out["heart_share"] = inside / PATTERN_PX ** 2
    return out


# --- clips and effects

def make_anims():
    out = {}
    # A tuft combing out: the matted ball loosens and shrinks, its strands straighten and lie down
    # the screen (+Z), all flattening into the coat.
    strands = []
    for i, (yaw, bend) in enumerate(((0, 60), (72, -55), (144, 70), (216, -65), (288, 50))):
        strands.append(g.curve("Strands/Strand %d" % i, "rotation", [
            g.key(0, [bend, yaw, bend * 0.6]), g.key(0.3, [bend * 0.5, yaw * 0.5, -bend * 0.4]),
            g.key(0.7, [75, 0, 0]), g.key(1.0, [85, 0, 0])]))
    out["tuft"] = g.clip("SingleFurAnim1", TUFT_CLIP, "once", [
        g.curve("Mat", "scale", [g.key(0, [1, 1, 1]), g.key(0.25, [1.12, 0.9, 1.12]), g.key(0.6, [0.7, 0.45, 0.8]),
                                 g.key(1.0, [0.3, 0.15, 0.4])]),
        g.curve("Mat", "rotation", [g.key(0, [0, 0, 0]), g.key(0.3, [0, 40, 0]), g.key(0.6, [0, -30, 0]),
                                    g.key(1.0, [0, 0, 0])]),
        g.curve("Strands", "scale", [g.key(0, [1, 1, 1]), g.key(0.7, [1, 1.1, 1]), g.key(1.0, [0.8, 0.5, 0.8])])] + strands)
    # The guide to the pattern: a soft pulse until the first touch.
    out["guide"] = g.clip("FurGuidePulse", 0.8, "loop", [
        g.curve("", "scale", [g.key(0, [1, 1, 1]), g.key(0.4, [1.1, 1.1, 1]), g.key(0.8, [1, 1, 1])])])
    return out


def make_fx():
    return {
        # Snipped hair: a puff that takes the hair's own colour.
        "snip": g.particles("FurSnip", Bursts=[[0, 14]], Lifetime=0.6, Speed=0.35, Size=0.02, SpreadAngle=140,
                            StartColor=[1, 1, 1, 1], Gravity=0.25, ColorOverLifetime=True,
                            LifetimeStartColor=FUR, LifetimeEndColor=FUR),
        # Clippings while the trimmer cuts: a stream it switches on and off.
        "clippings": g.particles("FurClippings", Loop=True, PlayOnEnable=True, Emitting=False, EmissionRate=40,
                                 Duration=1, Lifetime=0.5, Speed=0.3, Size=0.016, SpreadAngle=120,
                                 StartColor=[1, 1, 1, 1], Gravity=0.3, ColorOverLifetime=True,
                                 LifetimeStartColor=FUR, LifetimeEndColor=FUR),
    }


# --- parts

def make_parts(anims, pictures):
    parts = {}
    # A tuft: a big matted ball of fur in two tones with wild strands sticking out every way,
    # standing out of the coat along its +Y; its +Z points down the screen, where the strands lie
    # once combed.
    mat = [g.obj("Ball", scale=[1, 0.8, 1], components=[g.renderer("sphere", "FurTuft", Radius=0.05, Segments=16)])]
    for i, (x, y, z, r) in enumerate(((0.035, 0.018, 0.012, 0.03), (-0.032, 0.02, 0.02, 0.028), (0.006, 0.03, -0.034, 0.03),
                                      (-0.02, 0.04, -0.012, 0.024), (0.02, 0.045, 0.03, 0.022))):
        mat.append(g.obj("Knot %d" % i, position=[x, y, z],
                         components=[g.renderer("sphere", "FurTuftLight" if i % 2 else "FurTuft", Radius=r, Segments=12)]))
    strands = []
    for i in range(5):
        strands.append(g.obj("Strand %d" % i, position=[0, 0.02, 0], children=[
            g.obj("Hair", position=[0, 0.03, 0],
                  components=[g.renderer("capsule", "FurTuftLight", Radius=0.015, Height=0.06, Segments=8)])]))
    g.write_json(g.PARTS + "FurTuft.json", g.obj("Tuft", tag="GrassFur", components=[
        {"type": "GrassFur"},
        {"type": "ClipPlayer", "m_Clips": [anims["tuft"]], "m_PlayAutomatically": False},
        {"type": "SphereCollider", "m_IsTrigger": True, "m_Radius": 0.055, "m_Center": [0, 0.02, 0]}],
        children=[g.obj("Mat", children=mat), g.obj("Strands", children=strands)]))
    parts["tuft"] = g.PARTS + "FurTuft"

    # A long hair: a picture standing out of the coat, its root at the object's origin.
    g.write_json(g.PARTS + "FurHair.json", g.obj("Hair", scale=[0.13, 0.13, 0.13], components=[
        {"type": "HairScripts"}, {"type": "LongsScripts"},
        {"type": "SpriteRenderer", "m_Sprite": pictures["hair"], "m_Color": FUR},
        {"type": "CapsuleCollider", "m_IsTrigger": True, "m_Radius": 0.15, "m_Height": 1.1, "m_Center": [0, 0.6, 0]}]))
    parts["hair"] = g.PARTS + "FurHair"
    return parts


# --- tools (each root turned as its view, so local +Z looks into the scene)

def lamp(position):
    return g.obj("Lamp", position=position, components=[g.renderer("sphere", "FurLamp", Radius=0.008, Segments=10)])


def comb_model(gold):
    body, deep = ("ToolGold", "ToolGoldDeep") if gold else ("FurComb", "FurCombDeep")
    teeth = [g.obj("Tooth %d" % i, position=[-0.07 + i * 0.0175, -0.004, 0],
                   components=[g.renderer("capsule", body, Radius=0.0045, Height=0.06, Segments=8)])
             for i in range(9)]
    spine = g.obj("Spine", position=[0, 0.032, 0], scale=[1, 0.45, 0.35],
                  components=[g.renderer("capsule", body, Radius=0.02, Height=0.19, Segments=12)], rotation=[0, 0, 90])
    handle = g.obj("Handle", position=[0.15, 0.032, 0], rotation=[0, 0, 90], scale=[1, 1, 0.5],
                   components=[g.renderer("capsule", deep, Radius=0.016, Height=0.11, Segments=12)])
    return g.obj("Model", scale=[1.5, 1.5, 1.5], children=teeth + [spine, handle])


def clipper_model(body, blade_width, light):
    head = g.obj("Head", position=[0, 0.012, 0], scale=[1, 0.5, 0.6],
                 components=[g.renderer("box", "FurBlade", Size=[blade_width, 0.05, 0.05])])
    teeth = [g.obj("Tooth %d" % i, position=[-blade_width / 2 + (i + 0.5) * blade_width / 7, -0.012, 0],
                   components=[g.renderer("box", "FurBlade", Size=[blade_width / 14, 0.012, 0.02])]) for i in range(7)]
    grip = g.obj("Body", position=[0.03, 0.1, 0.0], rotation=[0, 0, -20],
                 components=[g.renderer("capsule", body, Radius=0.032, Height=0.2, Segments=14)])
    return g.obj("Model", scale=[1.4, 1.4, 1.4], children=[head, grip, lamp(light)] + teeth)


def trigger(width, height):
    return {"type": "BoxCollider", "m_IsTrigger": True, "m_Size": [width, height, TOOL_REACH],
            "m_Center": [0, 0, TOOL_REACH / 2 - TOOL_FRONT]}


def tool_depth(view, points):
    return sum(view.depth(p) for p in points) / len(points) - TOOL_FRONT


def tool_place(view, points, extra):
    """Where the tool rests and the box its drag stays in: at the fur's depth, over every point and
    the stroke room round it."""
    depth = tool_depth(view, points)
    rest = view.world(g.TOOL_REST_PX, depth)
    reach = [g.add(view.position, g.mul(g.sub(p, view.position), depth / view.depth(p))) for p in points]
    room = [g.add(p, d) for p in reach for d in extra]
    lo, hi = g.bounds(reach + room + [rest], 0.06)
    return rest, lo, hi


def make_comb(name, view, tufts, gold):
    up = view.up
    rest, lo, hi = tool_place(view, tufts, [g.mul(up, STROKE), g.mul(up, -STROKE)])
    children = [comb_model(gold)]
    if gold:
        children.append(g.nested(g.FX + "GoldSparkle", "Sparkle", [0.1, 0.08, 0], [-90, 0, 0]))
    g.write_json("Game/Tools/%s.json" % name, g.obj(name, position=rest, rotation=view.rotation, components=[
        dict({"type": "CompController", "m_image": "Sprites/Level/Tool 16"}, **g.view_fields(view)),
        trigger(0.2, 0.06), {"type": "DragMover"}, g.limit(lo, hi)], children=children))


def make_shaver(name, view, hairs, fx):
    rest, lo, hi = tool_place(view, hairs, [g.mul(view.up, 0.1), g.mul(view.right, 0.1)])
    g.write_json("Game/Tools/%s.json" % name, g.obj(name, position=rest, rotation=view.rotation, components=[
        dict({"type": "CaoLongController", "m_image": "Sprites/Level/Tool 7", "m_eff": "Snip"}, **g.view_fields(view)),
        trigger(0.12, 0.05), {"type": "DragMover"}, g.limit(lo, hi)],
        children=[clipper_model("FurShaver", 0.09, [0.05, 0.17, -0.03]),
                  g.nested(fx["snip"], "Snip", [0, 0, 0], [-90, 0, 0])]))


def make_trimmer(name, view, patch, fx):
    half = PATCH_SIZE / 2
    rest, lo, hi = tool_place(view, [patch], [g.add(g.mul(view.up, sy * half), g.mul(view.right, sx * half))
                                              for sx in (-1, 1) for sy in (-1, 1)])
    g.write_json("Game/Tools/%s.json" % name, g.obj(name, position=rest, rotation=view.rotation, components=[
        dict({"type": "PatternTrimmerController", "m_image": "Sprites/Level/Tool 7", "m_PaintSphere": "Brush",
              "m_eff": "Clippings", "m_Line": "Brush"}, **g.view_fields(view)),
        {"type": "ChannelCounter", "channel": 3},
        {"type": "DragMover"}, g.limit(lo, hi)],
        children=[clipper_model("FurTrimmer", 0.06, [0.04, 0.16, -0.03]),
                  g.obj("Tip"), g.obj("Far", position=[0, 0, TOOL_REACH]),
                  g.obj("Brush", components=[
                      {"type": "PaintSphere", "enabled": False, "m_Radius": 0.045, "m_Color": TRIMMED,
                       "m_Hardness": 0.7, "m_Mapping": "SurfaceUv"},
                      {"type": "LineHitter", "m_PointA": "../Tip", "m_PointB": "../Far", "m_Sphere": "."}]),
                  g.nested(fx["clippings"], "Clippings", [0, 0, 0], [-90, 0, 0])]))


# --- levels

def spot(dog, view, px):
    """A place on the skin as g.Spot finds it, without its check that a pull leads out of the
    skin: no fur tool pulls."""
    s = g.Spot.__new__(g.Spot)
    try:
        g.Spot.__init__(s, dog, view, px)
    except AssertionError:
        if not hasattr(s, "screen_up"):
            raise
    return s


def surface_basis(dog, spot, view):
    """Rotation (dog-local) of an object whose +Z is the skin's normal and +Y up the screen."""
    up = spot.screen_up
    n = spot.normal
    y = g.norm(g.sub(up, g.mul(n, g.dot(up, n))))
    return g.basis_euler(y, n)


class FurLevel:
    """What the fur tools add to a level: tufts, hairs and the coat patch with its pattern."""

    def fur_init(self):
        self.root_components = []

    def tuft(self, name, spot):
        # +Y out of the coat, +Z down the screen, where the combed strands lie.
        down = g.mul(spot.screen_up, -1)
        self.dog_children.append(g.nested(self.parts_fur["tuft"], name, spot.offset(0.004),
                                          g.basis_euler(spot.normal, down)))
        self.targets.setdefault(COMB, []).append(self.dog.world(spot.offset(0.02)))
        self.placed.append((COMB, name, spot.world))

    def hair(self, name, spot, view, lean=0.0):
        # The picture faces the camera (its -Z towards it) and stands up the screen and out of the coat.
        away = self.dog.local_dir(view.forward)
        stand = g.norm(g.add(spot.normal, g.mul(spot.screen_up, 1.2)))
        rot = g.matrix_euler(g.matmul(g.euler_matrix(g.basis_euler(stand, away)), g.euler_matrix([0, 0, lean])))
        self.dog_children.append(g.nested(self.parts_fur["hair"], name, spot.offset(0.002), rot))
        self.targets.setdefault(SHAVER, []).append(self.dog.world(spot.offset(0.05)))
        self.placed.append((SHAVER, name, spot.world))

    def pattern(self, spot, view, pictures):
        size = [PATCH_SIZE, PATCH_SIZE, 1]
        patch = g.obj("Fur Patch", position=spot.offset(0.012), rotation=surface_basis(self.dog, spot, view), components=[
            dict(g.renderer("quad", "FurPatch"), m_Size=size),
            {"type": "PaintableMesh", "m_Width": PATTERN_PX, "m_Height": PATTERN_PX, "m_InitialColor": [0, 0, 0, 0]},
            {"type": "PaintChannelCounter"}], children=[
            g.obj("Pattern", position=[0, 0, 0.002], components=[dict(g.renderer("quad", "FurPattern"), m_Size=size)]),
            g.obj("Guide", position=[0, 0, 0.004], components=[
                dict(g.renderer("quad", "FurGuide"), m_Size=size),
                {"type": "ClipPlayer", "m_Clip": self.anims_fur["guide"], "m_PlayAutomatically": False}])])
        self.dog_children.append(patch)
        self.root_components.append({
            "type": "PatternTrimmerLevel", "furColor": SADDLE, "furCount": round(pictures["heart_share"] * TRIM_SHARE, 4),
            "patternTexture": pictures["heart"], "patternRenderer": "/Dog/Fur Patch/Pattern",
            "patternRendererGuide": "/Dog/Fur Patch/Guide"})
        self.targets.setdefault(TRIMMER, []).append(self.dog.world(spot.offset(0.012)))
        self.placed.append((TRIMMER, "Fur Patch", spot.world))

    def write_fur(self):
        rel = "%s/Level %d.json" % (self.folder, self.number)
        level = g.load(rel)
        level["components"] += self.root_components
        g.write_json(rel, level)


def make(dog, parts, tool_views, views):
    import gen_pests  # here: it imports generate
    import gen_mixed

    for name, value in MATERIALS.items():
        g.write_json("Materials/%s.json" % name, value)
    pictures = make_pictures()
    anims = make_anims()
    fx = make_fx()
    fur_parts = make_parts(anims, pictures)
    fl = views["flank"]
    all_views = dict(tool_views)
    for tool in (COMB, SHAVER, TRIMMER, PAPER):
        all_views[tool] = fl

    class Level(gen_pests.PestLevel, FurLevel):
        def __init__(self, *args, **kw):
            super().__init__(*args, **kw)
            self.fur_init()
            self.parts_fur, self.anims_fur = fur_parts, anims

        def write(self, views_by_tool):
            g.check_apart(self, views_by_tool)
            super().write(views_by_tool)
            self.write_fur()

    # Day 19: four tufts on the back, then five long hairs.
    l19 = Level(dog, parts, 19, [COMB, SHAVER])
    for i, px in enumerate(((220, 445), (290, 445), (360, 445), (430, 445))):
        l19.tuft("Tuft %d" % (i + 1), spot(dog, fl, px))
    for i, (px, lean) in enumerate((((230, 510), 8), ((300, 510), -6), ((370, 510), 10), ((220, 575), -8),
                                    ((285, 575), 5))):
        l19.hair("Hair %d" % (i + 1), spot(dog, fl, px), fl, lean)
    l19.write(all_views)

    # Day 22: insects land and are swatted; a heart is trimmed into the coat; three tufts combed.
    l22 = Level(dog, parts, 22, [PAPER, TRIMMER, COMB])
    l22.parts_pests = gen_pests.make_parts()[0]
    l22.insect(PAPER, "fly", g.Spot(dog, fl, (260, 470)), 1.2)
    l22.insect(PAPER, "roach", g.Spot(dog, fl, (410, 500)), 1.8)
    l22.insect(PAPER, "ant", g.Spot(dog, fl, (250, 600)), 2.4)
    l22.insect(PAPER, "mosquito", g.Spot(dog, fl, (330, 470)), 3.0)
    l22.pattern(spot(dog, fl, (320, 540)), fl, pictures)
    for i, px in enumerate(((190, 455), (440, 440), (200, 530))):
        l22.tuft("Tuft %d" % (i + 1), spot(dog, fl, px))
    gen_mixed.check_paper_reach(l22, fl)
    l22.write(all_views)

    tufts = l19.targets[COMB] + l22.targets[COMB]
    for name, gold in (("Tool 16", False), ("Tool 23", True)):
        make_comb(name, fl, tufts, gold)
    make_shaver("Tool 7", fl, l19.targets[SHAVER], fx)
    make_trimmer("Tool 7_1", fl, l22.targets[TRIMMER][0], fx)
