#!/usr/bin/env python3
"""Writes the eleven home pets: their coat materials (Materials/Pet*.json), the templates
Home/Pets/Pet 1..11 and one animation controller per pet (Home/Pets/Anim/Pet N.controller.json,
clips inline). Pets 1-6 are the dogs of the normal levels, 7-11 the animals of the special levels.
Edit the numbers here, run it, commit the output.

    python3 resources/Home/Pets/generate.py

Every pet is built the same way, so the home screen and the clips can rely on the names:

    Pet N            BasePet, AudioSource; the home scene places and turns this root
      Model          the pet's size (a uniform scale); base at y = 0, facing -Z
        Shadow       soft blob under the feet
        Legs         legs and paws: they stay on the floor
        Body         StateMachine ("Idle", "Happy", "Sad"); the sad droop moves this object
          Head       turns at the neck; Ear L / Ear R turn where they meet the head
          Tail       turns at its root

Units are metres before the Model scale; a standard dog is about 1.45 tall to the top of its head
unscaled, 1.1 in the room.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
ANIM_DIR = os.path.join(HERE, "Anim")

# --- coat colours, written as Materials/Pet<Name>.json

MATERIALS = {
    "PetGolden": ([0.93, 0.72, 0.45], 0.15),
    "PetGoldenDark": ([0.62, 0.39, 0.22], 0.1),
    "PetCream": ([0.98, 0.92, 0.8], 0.1),
    "PetWhite": ([0.97, 0.95, 0.92], 0.12),
    "PetSpot": ([0.2, 0.16, 0.15], 0.12),
    "PetCorgi": ([0.93, 0.55, 0.27], 0.15),
    "PetHusky": ([0.55, 0.57, 0.62], 0.15),
    "PetHuskyDark": ([0.33, 0.34, 0.39], 0.12),
    "PetFawn": ([0.88, 0.74, 0.55], 0.15),
    "PetMask": ([0.25, 0.2, 0.19], 0.12),
    "PetBeagleTan": ([0.78, 0.5, 0.26], 0.12),
    "PetKitten": ([0.98, 0.68, 0.36], 0.15),
    "PetKittenStripe": ([0.86, 0.45, 0.2], 0.12),
    "PetEarPink": ([0.98, 0.7, 0.72], 0.05),
    "PetBunny": ([0.78, 0.74, 0.72], 0.12),
    "PetPiglet": ([0.98, 0.72, 0.72], 0.2),
    "PetPigletDark": ([0.9, 0.55, 0.58], 0.15),
    "PetPigletPatch": ([0.55, 0.36, 0.3], 0.1),
    "PetHoof": ([0.42, 0.3, 0.28], 0.3),
    "PetFox": ([0.95, 0.52, 0.22], 0.15),
    "PetFoxDark": ([0.3, 0.2, 0.17], 0.1),
    "PetWool": ([0.99, 0.97, 0.93], 0.05),
    "PetLambFace": ([0.36, 0.3, 0.29], 0.12),
    "PetCollarCoral": ([0.96, 0.45, 0.4], 0.4),
    "PetCollarSky": ([0.4, 0.68, 0.92], 0.4),
    "PetCollarYellow": ([0.98, 0.8, 0.3], 0.4),
    "PetCollarMint": ([0.45, 0.82, 0.66], 0.4),
    "PetBow": ([0.94, 0.5, 0.66], 0.3),
}


def r3(v):
    return [round(x, 4) + 0.0 for x in v]


# --- scene nodes

def node(name, pos=None, rot=None, scale=None, components=None, children=None):
    n = {"name": name}
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(kind, material, **fields):
    c = {"type": "MeshRenderer", "m_Mesh": kind, "m_Materials": ["Materials/" + material]}
    for k, v in fields.items():
        c["m_" + k] = round(v, 4) if isinstance(v, float) else v
    return c


def ball(name, material, pos, size, rot=None, children=None, segments=None):
    """A sphere of the given diameters."""
    extra = {"Segments": segments} if segments else {}
    return node(name, pos, rot, size, [mesh("sphere", material, **extra)], children)


def mirror(e):
    """The Euler angles of the other side's twin (mirrored in x)."""
    return [e[0], -e[1], -e[2]]


def facing(n):
    """Euler angles that turn local +Z onto the direction n (Y after X, no roll)."""
    x = -math.degrees(math.asin(max(-1.0, min(1.0, n[1]))))
    y = math.degrees(math.atan2(n[0], n[2]))
    return [x, y, 0]


def norm(v):
    k = math.sqrt(sum(c * c for c in v))
    return [c / k for c in v]


class Ellipsoid:
    def __init__(self, centre, size):
        self.c = centre
        self.a = [s / 2 for s in size]

    def surface(self, along, around, sink=0.004):
        """The point `along` (-1 front .. 1 back) and `around` degrees from the top (positive towards
        +x), and the outward normal there."""
        t = max(-0.98, min(0.98, along))
        rr = math.sqrt(1 - t * t)
        a = math.radians(around)
        d = [math.sin(a) * rr, math.cos(a) * rr, t]
        n = norm([d[i] / self.a[i] for i in range(3)])
        p = [self.c[i] + self.a[i] * d[i] - n[i] * sink for i in range(3)]
        return p, n


def mark(name, material, body, along, around, w, h, thick=0.05):
    """A flat oval lying on the body's surface (spots, patches, stripes)."""
    p, n = body.surface(along, around)
    return ball(name, material, p, [w, h, thick], rot=facing(n))


# --- the builder

DEFAULTS = dict(
    size=0.78,
    coat="PetGolden", dark="PetGoldenDark", light="PetCream",
    leg=0.45, leg_radius=0.095, leg_mat=None, paws=None, socks=None, sock_height=0.18, floor=None,
    body=(0.8, 0.7, 1.25),
    skull=(0.7, 0.64, 0.66), skull_mat=None, muzzle_out=0.14, muzzle_width=0.4, muzzle_mat=None, nose="Nose",
    blush=True, brows=True, eye=(0.1, 0.11, 0.07),
    ears="floppy", ear_mat=None, ear_size=(0.17, 0.44, 0.27), ear_at=(0.28, 0.4, -0.03),
    ear_inner=None,
    tail="up", tail_pitch=None, tail_mat=None, tail_len=0.55, tail_radius=0.065, tail_tip=None,
    collar=None, bib=None, extra=None, tail_sad=None,
    voice=("dog_happy", "dog_sad"), fov=60.0,
    sad_offset=(0, -0.05, 0), sad_rotation=(-4, 0, 0),
)

# Ear poses per style for the left ear (x < 0); the right ear mirrors them. Each ear turns at
# the head; "Flap" is its shape, hanging down (floppy) or standing up (pointed) from there.
EAR_STYLES = {
    # base, happy (perked), sad (flat), the flap's offset along the pivot's y
    "floppy": dict(base=[0, 0, -20], happy=[-10, 0, -48], sad=[8, 0, -4], hang=-1),
    "pointed": dict(base=[0, 0, 14], happy=[-6, 0, 8], sad=[38, 0, 52], hang=1),
    "folded": dict(base=[-20, 0, 30], happy=[-28, 0, 22], sad=[10, 0, 62], hang=1),
    "long": dict(base=[10, 0, 8], happy=[0, 0, 4], sad=[70, 0, 40], hang=1),
    "side": dict(base=[0, 0, 70], happy=[0, 0, 55], sad=[10, 0, 105], hang=1),
}

TAIL_STYLES = {
    # base pitch (0 = straight up, positive leans back), wag swing (degrees), sad pitch
    "up": dict(base=-30, wag=28, sad=140),
    "curl": dict(base=-60, wag=18, sad=20),
    "stub": dict(base=20, wag=30, sad=70),
    "bushy": dict(base=60, wag=18, sad=150),
    "puff": dict(base=40, wag=20, sad=70),
}


class Pet:
    def __init__(self, **params):
        p = dict(DEFAULTS)
        p.update(params)
        self.p = p
        bw, bh, bl = p["body"]
        self.ty = 0.62 + (p["leg"] - 0.45)
        self.torso = Ellipsoid([0, self.ty, 0.15], [bw, bh, bl])
        self.front_z = 0.15 - bl * 0.3
        self.back_z = 0.15 + bl * 0.28
        self.neck = [0, self.ty + 0.3, 0.15 - bl * 0.46]
        self.tail_root = [0, self.ty + bh * 0.28, 0.15 + bl * 0.44]

    # legs stay on the floor while the body moves above them
    def legs(self):
        p = self.p
        L, r = p["leg"], p["leg_radius"]
        paw_mat = p["paws"] or p["coat"]
        leg_mat = p["leg_mat"] or p["coat"]
        out = []
        for side, x, z in (("FL", -0.22, self.front_z), ("FR", 0.22, self.front_z),
                           ("BL", -0.24, self.back_z), ("BR", 0.24, self.back_z)):
            out.append(node("Leg " + side, [x, L / 2 + 0.02, z],
                            components=[mesh("cylinder", leg_mat, Radius=r, Height=L)]))
            if p["socks"]:
                h = p["sock_height"]
                out.append(node("Sock " + side, [x, h / 2 + 0.02, z],
                                components=[mesh("cylinder", p["socks"], Radius=r + 0.008, Height=h)]))
            out.append(ball("Paw " + side, paw_mat, [x, 0.055, z - 0.05], [r * 2.2, 0.11, r * 2.6]))
        if p["floor"]:
            out += p["floor"](self)
        return node("Legs", children=out)

    def ears(self):
        p = self.p
        style = EAR_STYLES[p["ears"]]
        mat = p["ear_mat"] or p["dark"]
        w, h, d = p["ear_size"]
        ex, ey, ez = p["ear_at"]
        out = []
        for side, sx in (("L", -1), ("R", 1)):
            base = style["base"] if sx < 0 else mirror(style["base"])
            shape = "cone" if p["ears"] == "pointed" else "sphere"
            flap_kids = []
            if p["ear_inner"]:
                flap_kids.append(node("Inner", [0, -0.08, -0.3], scale=[0.62, 0.72, 0.5],
                                      components=[mesh(shape, p["ear_inner"], Radius=0.5, Height=1.0)]))
            flap = node("Flap", [0, style["hang"] * h * 0.42, 0], scale=[w, h, d],
                        components=[mesh(shape, mat, Radius=0.5, Height=1.0)], children=flap_kids)
            out.append(node("Ear " + side, [sx * ex, ey, ez], base, children=[flap]))
        return out

    def face_z(self, x, y, proud=0.01):
        """Where the skull's front surface is at (x, y) of head space, a little proud of it."""
        sw, sh, sd = self.p["skull"]
        k = 1 - (x / (sw / 2)) ** 2 - ((y - 0.2) / (sh / 2)) ** 2
        return -0.07 - (sd / 2) * math.sqrt(max(0.0, k)) + proud

    def head(self):
        p = self.p
        sw, sh, sd = p["skull"]
        front = -0.07 - sd / 2 - p["muzzle_out"]
        self.front = front
        depth = 0.22 + p["muzzle_out"] * 1.1
        mw = p["muzzle_width"]
        kids = [
            ball("Skull", p["skull_mat"] or p["coat"], [0, 0.2, -0.07], [sw, sh, sd], segments=32),
            ball("Muzzle", p["muzzle_mat"] or p["light"], [0, 0.08, front + depth / 2], [mw, 0.3 * mw / 0.4, depth]),
            ball("Tongue", "Tongue", self.tongue_in(), [0.1 * min(1.0, mw / 0.4), 0.05, 0.1]),
        ]
        if p["nose"]:
            kids.append(ball("Nose", p["nose"], [0, 0.15, front + 0.015], [0.13, 0.1, 0.1]))
        ex, ey = 0.14 * sw / 0.7, 0.3
        for side, sx in (("L", -1), ("R", 1)):
            shine = ball("Shine", "EyeShine", [0.25, 0.25, -0.42], [0.35, 0.35, 0.35])
            kids.append(ball("Eye " + side, "Eye", [sx * ex, ey, self.face_z(ex, ey)], list(p["eye"]),
                             children=[shine]))
            if p["blush"]:
                cx = 0.2 * sw / 0.7
                kids.append(ball("Cheek " + side, "Blush", [sx * cx, 0.12, self.face_z(cx, 0.12, 0.0)],
                                 [0.12, 0.08, 0.06]))
            if p["brows"]:
                bx = 0.15 * sw / 0.7
                kids.append(node("Brow " + side, [sx * bx, 0.41, self.face_z(bx, 0.41)], [0, 0, -sx * 80],
                                 [1, 1, 0.6], [mesh("capsule", p["dark"], Radius=0.02, Height=0.1)]))
        kids += self.ears()
        if p["extra"]:
            kids += p["extra"](self, "head")
        return node("Head", self.neck, [0, 0, 0], children=kids)

    def tongue_in(self):
        # Tucked inside the muzzle, away from its thin edges.
        return [0, 0.03, self.front_of_muzzle() + 0.13]

    def tongue_out(self):
        # Just under the front of the muzzle, hanging a little below it.
        half = 0.15 * self.p["muzzle_width"] / 0.4
        depth = 0.22 + self.p["muzzle_out"] * 1.1
        return [0, 0.08 - 0.85 * half, self.front_of_muzzle() + 0.2 * depth]

    def skull_mark(self, name, material, x, y, w, h, thick=0.03):
        """A flat mark lying on the skull's surface at (x, y) of head space."""
        sw, sh, sd = self.p["skull"]
        z = self.face_z(x, y, 0.0)
        n = norm([x / (sw / 2) ** 2, (y - 0.2) / (sh / 2) ** 2, (z + 0.07) / (sd / 2) ** 2])
        return ball(name, material, [x - n[0] * 0.004, y - n[1] * 0.004, z - n[2] * 0.004], [w, h, thick],
                    rot=facing(n))

    def front_of_muzzle(self):
        return -0.07 - self.p["skull"][2] / 2 - self.p["muzzle_out"]

    def tail_pitch(self):
        p = self.p
        return TAIL_STYLES[p["tail"]]["base"] if p["tail_pitch"] is None else p["tail_pitch"]

    def tail(self):
        p = self.p
        kind = p["tail"]
        mat = p["tail_mat"] or p["dark"]
        L, r = p["tail_len"], p["tail_radius"]
        tip = p["tail_tip"]
        if kind == "curl":
            # A piglet's corkscrew: a small ring standing on its side.
            shape = node("Curl", [0, 0.08, 0], [0, 0, 90],
                         components=[mesh("torus", mat, Radius=0.07, TubeRadius=r * 0.6)])
        elif kind in ("puff", "stub"):
            shape = ball("Puff", mat, [0, L * 0.35, 0], [L, L, L])
        elif kind == "bushy":
            kids = [ball("Tip", tip, [0, 0.36, 0], [0.82, 0.4, 0.82])] if tip else []
            shape = node("Brush", [0, L / 2, 0], scale=[r * 2, L, r * 2], components=[mesh("sphere", mat)],
                         children=kids)
        else:
            kids = [ball("Tip", tip, [0, L / 2 - r, 0], [2.2 * r] * 3)] if tip else []
            shape = node("Stem", [0, L / 2 - r, 0], components=[mesh("capsule", mat, Radius=r, Height=L)],
                         children=kids)
        return node("Tail", self.tail_root, [self.tail_pitch(), 0, 0], children=[shape])

    def body(self):
        p = self.p
        bw, bh, bl = p["body"]
        t = self.torso
        kids = [
            ball("Torso", p["coat"], t.c, [bw, bh, bl], segments=32),
            ball("Chest", p["coat"], [0, self.ty + 0.1, 0.15 - bl * 0.36], [bw * 0.78, bh * 0.89, 0.55]),
        ]
        if p["bib"]:
            kids.append(ball("Bib", p["bib"], [0, self.ty + 0.04, 0.15 - bl * 0.52], [bw * 0.5, bh * 0.66, 0.22]))
        if p["collar"]:
            c = [0, self.neck[1] - 0.06, self.neck[2] + 0.01]
            kids.append(node("Collar", c, [70, 0, 0], components=[
                mesh("torus", p["collar"], Radius=0.23 * bw / 0.8, TubeRadius=0.045, Segments=32)]))
            kids.append(node("Collar Tag", [0, c[1] - 0.13, c[2] - 0.24], [90, 0, 0],
                             components=[mesh("cylinder", "Gold", Radius=0.045, Height=0.02)]))
        if p["extra"]:
            kids += p["extra"](self, "body")
        kids.append(self.head())
        kids.append(self.tail())
        return kids

    def template(self, index):
        p = self.p
        body = node("Body", [0, 0, 0], [0, 0, 0], [1, 1, 1], components=[
            {"type": "StateMachine", "m_Controller": "Home/Pets/Anim/Pet %d" % index}], children=self.body())
        shadow_len = p["body"][2] * 1.25
        model = node("Model", scale=[p["size"]] * 3, children=[
            node("Shadow", [0, 0.006, 0.1], scale=[p["body"][0] * 1.25, 1, shadow_len],
                 components=[mesh("cylinder", "BlobShadow", Radius=0.5, Height=0.004, Segments=32)]),
            self.legs(),
            body,
        ])
        return {
            "name": "Pet %d" % index,
            "tag": "Pet",
            "components": [
                {"type": "BasePet", "m_SfxHappyName": p["voice"][0], "m_SfxSadName": p["voice"][1],
                 "m_SadOffset": r3(p["sad_offset"]), "m_SadOffsetRotation": r3(p["sad_rotation"]),
                 "m_AudioSource": ".", "m_Animator": "Model/Body", "fieldOfView": p["fov"]},
                {"type": "AudioSource", "m_Channel": "sfx"},
            ],
            "children": [model],
        }

    # --- clips: every key is an absolute pose, so each pet gets its own set

    def controller(self):
        p = self.p
        ear = EAR_STYLES[p["ears"]]
        tail = TAIL_STYLES[p["tail"]]
        eye = list(p["eye"])
        sad_eye = [eye[0], eye[1] * 0.72, eye[2]]
        tongue, tongue_out = self.tongue_in(), self.tongue_out()

        def curve(path, prop, keys):
            return {"path": path, "property": prop, "keys": [{"time": round(t, 3), "value": r3(v)} for t, v in keys]}

        def ears(keys_l):
            return [curve("Head/Ear L", "rotation", keys_l),
                    curve("Head/Ear R", "rotation", [(t, mirror(v)) for t, v in keys_l])]

        def add(a, b):
            return [a[i] + b[i] for i in range(3)]

        def eyes(scale):
            return [curve("Head/Eye " + s, "scale", [(0, scale)]) for s in ("L", "R")]

        tb = [self.tail_pitch(), 0, 0]
        idle = {
            "name": "Idle", "length": 2.4, "wrap": "loop",
            "curves": [
                curve("", "position", [(0, [0, 0, 0])]),
                curve("", "rotation", [(0, [0, 0, 0])]),
                curve("", "scale", [(0, [1, 1, 1]), (1.2, [1.01, 1.02, 1.01]), (2.4, [1, 1, 1])]),
                curve("Head", "rotation", [(0, [0, 0, 0]), (1.2, [2, 3, 2]), (2.4, [0, 0, 0])]),
                curve("Tail", "rotation", [(0, add(tb, [0, 0, 8])), (1.2, add(tb, [0, 0, -8])),
                                           (2.4, add(tb, [0, 0, 8]))]),
                curve("Head/Tongue", "position", [(0, tongue)]),
            ] + ears([(0, ear["base"]), (1.2, add(ear["base"], [0, 0, -3])), (2.4, ear["base"])]) + eyes(eye),
        }
        w = tail["wag"]
        beat = 0.2
        happy = {
            "name": "Happy", "length": 0.8, "wrap": "loop",
            "curves": [
                # A little hop on the spot, squashing as it lands.
                curve("", "position", [(i * beat, [0, 0.035 if i % 2 else 0, 0]) for i in range(5)]),
                curve("", "rotation", [(0, [0, 0, 0])]),
                curve("", "scale", [(i * beat, [0.985, 1.025, 0.985] if i % 2 else [1.02, 0.97, 1.02])
                                    for i in range(5)]),
                curve("Tail", "rotation", [(i * beat, add(tb, [0, 0, w if i % 2 == 0 else -w])) for i in range(5)]),
                curve("Head", "rotation", [(0, [6, 0, 5]), (0.4, [6, 0, -5]), (0.8, [6, 0, 5])]),
                curve("Head/Tongue", "position", [(0, tongue_out)]),
            ] + ears([(i * beat, add(ear["happy"], [0, 0, 0 if i % 2 == 0 else -6])) for i in range(5)])
            + eyes(eye),
        }
        sad_tail = [p["tail_sad"] if p["tail_sad"] is not None else tail["sad"], 0, 0]
        sad = {
            "name": "Sad", "length": 3.0, "wrap": "loop",
            "curves": [
                # Slow, deep breaths; the droop itself is the pet's sad offset on this object.
                curve("", "scale", [(0, [1, 1, 1]), (1.5, [1.015, 1.035, 1.015]), (3.0, [1, 1, 1])]),
                curve("Head", "rotation", [(0, [-16, 0, 0]), (1.5, [-19, 0, 3]), (3.0, [-16, 0, 0])]),
                curve("Tail", "rotation", [(0, add(sad_tail, [0, 0, 4])), (1.5, add(sad_tail, [0, 0, -4])),
                                           (3.0, add(sad_tail, [0, 0, 4]))]),
                curve("Head/Tongue", "position", [(0, tongue)]),
            ] + ears([(0, ear["sad"]), (1.5, add(ear["sad"], [3, 0, 0])), (3.0, ear["sad"])]) + eyes(sad_eye),
        }
        return {
            "parameters": [],
            "layers": [{"defaultState": "Idle", "states": [
                {"name": "Idle", "clip": idle},
                {"name": "Happy", "clip": happy},
                {"name": "Sad", "clip": sad},
            ]}],
        }


# --- pattern pieces

def spots(material, places):
    def extra(pet, where):
        if where != "body":
            return []
        return [mark("Spot %d" % (i + 1), material, pet.torso, a, b, d, d * 0.85)
                for i, (a, b, d) in enumerate(places)]
    return extra


def patches(material, places):
    def extra(pet, where):
        if where != "body":
            return []
        return [mark("Patch %d" % (i + 1), material, pet.torso, a, b, w, h, 0.12)
                for i, (a, b, w, h) in enumerate(places)]
    return extra


def combine(*extras):
    def extra(pet, where):
        out = []
        for e in extras:
            out += e(pet, where)
        return out
    return extra


def saddle(material):
    def extra(pet, where):
        if where != "body":
            return []
        bw, bh, bl = pet.p["body"]
        return [ball("Saddle", material, [0, pet.ty + 0.08, 0.22], [bw * 0.9, bh * 0.86, bl * 0.72], segments=32)]
    return extra


def head_pieces(fn):
    def extra(pet, where):
        return fn(pet) if where == "head" else []
    return extra


# --- the eleven

def husky_mask(pet):
    # A pale lower face and two pale spots over the eyes: the sled dog's mask.
    return [ball("Mask", "PetWhite", [0, 0.14, -0.3], [0.5, 0.36, 0.3]),
            ball("Brow Spot L", "PetWhite", [-0.11, 0.42, pet.face_z(0.11, 0.42)], [0.08, 0.06, 0.05]),
            ball("Brow Spot R", "PetWhite", [0.11, 0.42, pet.face_z(0.11, 0.42)], [0.08, 0.06, 0.05])]


def pug_face(pet):
    return [ball("Mask", "PetMask", [0, 0.16, -0.37], [0.36, 0.22, 0.16])]


def hound_cap(pet):
    # Tan over the top and back of the head; the face in front stays white.
    return [ball("Cap", "PetBeagleTan", [0, 0.25, -0.05], [0.72, 0.56, 0.68], segments=32)]


def kitten_face(pet):
    kids = []
    for side, sx in (("L", -1), ("R", 1)):
        for k, tilt in enumerate((8, -8)):
            kids.append(node("Whisker %s%d" % (side, k + 1), [sx * 0.27, 0.07 + 0.03 * k, pet.front + 0.1],
                             [0, 0, sx * (90 + tilt)],
                             components=[mesh("capsule", "PetWhite", Radius=0.008, Height=0.24)]))
    # The tabby's forehead marks.
    for k, (x, y) in enumerate(((-0.08, 0.44), (0.0, 0.46), (0.08, 0.44))):
        kids.append(pet.skull_mark("Forehead Stripe %d" % (k + 1), "PetKittenStripe", x, y, 0.035, 0.11))
    return kids


def rings(material, places, tube=0.035):
    """Tabby stripes: rings hugging the body at each place along it."""
    def extra(pet, where):
        if where != "body":
            return []
        out = []
        for i, along in enumerate(places):
            t = pet.torso
            rr = math.sqrt(1 - along * along)
            z = t.c[2] + t.a[2] * along
            out.append(node("Stripe %d" % (i + 1), [0, t.c[1], z], [90, 0, 0],
                            [2 * t.a[0] * rr, 1, 2 * t.a[1] * rr],
                            [mesh("torus", material, Radius=0.5, TubeRadius=tube, Segments=32)]))
        return out
    return extra


def bunny_face(pet):
    return [node("Teeth", [0, -0.02, pet.front + 0.035], components=[mesh("box", "PetWhite", Size=[0.07, 0.06, 0.02])])]


def bunny_feet(pet):
    # Long hind feet on the floor under a round, sitting body.
    return [ball("Foot L", "PetWhite", [-0.25, 0.06, 0.3], [0.2, 0.12, 0.42]),
            ball("Foot R", "PetWhite", [0.25, 0.06, 0.3], [0.2, 0.12, 0.42])]


def bunny_belly(pet):
    return [ball("Belly", "PetWhite", [0, pet.ty - 0.05, -0.1], [0.52, 0.55, 0.6])]


def piglet_face(pet):
    # The snout's axis runs along z, so its local -y is the flat front.
    nostrils = [ball("Nostril " + s, "PetHoof", [sx * 0.045, -0.062, 0.01], [0.04, 0.02, 0.06])
                for s, sx in (("L", -1), ("R", 1))]
    return [node("Snout", [0, 0.1, pet.front_of_muzzle() - 0.02], [90, 0, 0],
                 components=[mesh("cylinder", "PetPigletDark", Radius=0.13, Height=0.12)], children=nostrils),
            ball("Eye Patch", "PetPigletPatch", [0.15, 0.31, pet.face_z(0.15, 0.31, -0.03)], [0.24, 0.22, 0.12]),
            node("Bow", [0.14, 0.5, -0.14], [0, 0, 20], children=[
                ball("Loop L", "PetBow", [-0.06, 0, 0], [0.12, 0.08, 0.05]),
                ball("Loop R", "PetBow", [0.06, 0, 0], [0.12, 0.08, 0.05]),
                ball("Knot", "PetBow", [0, 0, -0.01], [0.05, 0.05, 0.05])])]


def fox_face(pet):
    return [ball("Cheek Fur " + s, "PetWhite", [sx * 0.2, 0.08, -0.28], [0.26, 0.22, 0.24])
            for s, sx in (("L", -1), ("R", 1))]


def lamb_head(pet):
    return [ball("Tuft %d" % (i + 1), "PetWool", [x, 0.47, z], [0.2, 0.16, 0.2])
            for i, (x, z) in enumerate(((-0.09, -0.1), (0.09, -0.1), (0, 0.0)))]


def lamb_wool(pet):
    out = []
    for along in (-0.6, -0.2, 0.2, 0.6):
        for around in (-70, -25, 25, 70):
            p, _ = pet.torso.surface(along, around, sink=0.09)
            out.append(ball("Wool %d" % (len(out) + 1), "PetWool", p, [0.34, 0.34, 0.34]))
    return out


def body_pieces(fn):
    def extra(pet, where):
        return fn(pet) if where == "body" else []
    return extra


PETS = [
    # 1: a golden dog with a darker saddle and floppy ears (the first patient).
    dict(collar="PetCollarMint", bib="PetCream", extra=saddle("PetGoldenDark"), tail_tip="PetCream",
         paws="PetCream", fov=60),
    # 2: a spotted dog, white with dark spots, a longer muzzle and a thin tail.
    dict(size=0.8, coat="PetWhite", dark="PetSpot", light="PetWhite", muzzle_out=0.18, muzzle_width=0.36,
         ear_size=(0.16, 0.4, 0.24), tail_radius=0.05, tail_mat="PetWhite", collar="PetCollarCoral",
         extra=spots("PetSpot", [(-0.55, 50, 0.13), (-0.3, -35, 0.1), (-0.05, 10, 0.14), (0.2, 70, 0.11),
                                  (0.35, -60, 0.12), (0.6, 20, 0.1), (0.1, -95, 0.09), (0.75, -15, 0.08),
                                  (-0.2, 85, 0.09)]), fov=61),
    # 3: a short-legged, long-bodied orange dog with white socks, bib and big pointed ears.
    dict(size=0.74, coat="PetCorgi", dark="PetCorgi", light="PetWhite", leg=0.26, body=(0.78, 0.62, 1.45),
         socks="PetWhite", sock_height=0.16, paws="PetWhite", bib="PetWhite", ears="pointed",
         ear_size=(0.24, 0.4, 0.1), ear_at=(0.22, 0.46, -0.02), ear_inner="PetEarPink", tail="stub",
         tail_len=0.18, tail_mat="PetCorgi", collar="PetCollarSky", voice=("puppy_happy", "puppy_sad"),
         sad_offset=(0, -0.04, 0), fov=56),
    # 4: a grey sled dog with a pale mask, pointed ears and a bushy tail curled over its back.
    dict(size=0.74, coat="PetHusky", dark="PetHuskyDark", light="PetWhite", ears="pointed",
         ear_size=(0.2, 0.3, 0.09), ear_at=(0.21, 0.46, -0.05), ear_mat="PetHuskyDark", ear_inner="PetWhite",
         bib="PetWhite", paws="PetWhite", socks="PetWhite", sock_height=0.12, muzzle_out=0.16, tail="bushy",
         tail_pitch=-35, tail_len=0.5, tail_radius=0.085, tail_tip="PetWhite", tail_mat="PetHusky",
         extra=head_pieces(husky_mask), brows=False, collar="PetCollarYellow", fov=62),
    # 5: a little flat-faced fawn dog with a dark mask, folded ears and a curly tail.
    dict(size=0.66, coat="PetFawn", dark="PetMask", light="PetMask", muzzle_out=0.05, muzzle_width=0.44,
         body=(0.84, 0.7, 1.05), leg=0.36, skull=(0.76, 0.68, 0.66), ears="folded",
         ear_size=(0.18, 0.2, 0.07), ear_at=(0.26, 0.44, -0.04), tail="curl", tail_mat="PetFawn",
         tail_radius=0.06, eye=(0.12, 0.13, 0.08), extra=head_pieces(pug_face), collar="PetCollarCoral",
         voice=("puppy_happy", "puppy_sad"), fov=55),
    # 6: a tricolour hound: white with a black saddle, a tan head and long tan ears.
    dict(size=0.76, coat="PetWhite", dark="PetBeagleTan", light="PetWhite", ear_size=(0.2, 0.5, 0.28),
         tail_tip="PetWhite", tail_mat="PetSpot", muzzle_out=0.15,
         extra=combine(saddle("PetSpot"), head_pieces(hound_cap),
                       patches("PetBeagleTan", [(0.45, -95, 0.3, 0.24), (0.45, 95, 0.3, 0.24)])),
         collar="PetCollarSky", fov=59),
    # 7: an orange tabby kitten: stripes, white bib and paws, pointed ears, whiskers, a tall tail.
    dict(size=0.6, coat="PetKitten", dark="PetKittenStripe", light="PetWhite", leg=0.4, leg_radius=0.075,
         body=(0.62, 0.58, 1.05), skull=(0.78, 0.68, 0.66), muzzle_out=0.04, muzzle_width=0.34, nose="PetEarPink",
         ears="pointed", ear_size=(0.26, 0.3, 0.08), ear_at=(0.22, 0.45, -0.05), ear_inner="PetEarPink",
         ear_mat="PetKitten", paws="PetWhite", bib="PetWhite", tail="up", tail_len=0.7, tail_radius=0.045,
         tail_mat="PetKitten", tail_tip="PetKittenStripe", eye=(0.13, 0.15, 0.08), brows=False,
         extra=combine(head_pieces(kitten_face), rings("PetKittenStripe", (-0.05, 0.22, 0.48))),
         voice=("kitten_happy", "kitten_sad"), sad_offset=(0, -0.04, 0), fov=55),
    # 8: a grey bunny sitting round: long upright ears, white belly and feet, a cotton tail.
    dict(size=0.6, coat="PetBunny", dark="PetBunny", light="PetWhite", leg=0.26, leg_radius=0.07,
         body=(0.74, 0.78, 0.9), skull=(0.66, 0.62, 0.62), muzzle_out=0.04, muzzle_width=0.3, nose="PetEarPink",
         ears="long", ear_size=(0.15, 0.56, 0.08), ear_at=(0.12, 0.48, 0.0), ear_inner="PetEarPink",
         tail="puff", tail_len=0.2, tail_mat="PetWhite", paws="PetWhite", brows=False, eye=(0.12, 0.14, 0.08),
         floor=bunny_feet, extra=combine(head_pieces(bunny_face), body_pieces(bunny_belly)),
         voice=("bunny_happy", "bunny_sad"), sad_offset=(0, -0.03, 0), sad_rotation=(-3, 0, 0), fov=55),
    # 9: a pink piglet: a round barrel body, a flat snout, ears flopping forward, a patch over one eye.
    dict(size=0.64, coat="PetPiglet", dark="PetPigletDark", light="PetPiglet", leg=0.3, leg_radius=0.08,
         body=(0.86, 0.76, 1.2), skull=(0.72, 0.64, 0.64), muzzle_out=0.02, muzzle_width=0.3,
         ears="folded", ear_size=(0.2, 0.22, 0.06), ear_at=(0.24, 0.46, -0.06), ear_mat="PetPigletDark",
         paws="PetHoof", tail="curl", tail_mat="PetPigletDark", tail_radius=0.05, brows=False, nose=None,
         extra=head_pieces(piglet_face), voice=("piglet_happy", "piglet_sad"), fov=56),
    # 10: a fox cub: orange with a white chest and cheeks, dark socks and ears, a big bushy tail.
    dict(size=0.68, coat="PetFox", dark="PetFoxDark", light="PetWhite", leg=0.42, leg_radius=0.075,
         body=(0.66, 0.62, 1.15), muzzle_out=0.22, muzzle_width=0.3, ears="pointed", ear_size=(0.24, 0.4, 0.1),
         ear_at=(0.22, 0.44, -0.04), ear_mat="PetFoxDark", ear_inner="PetWhite", socks="PetFoxDark",
         sock_height=0.2, paws="PetFoxDark", bib="PetWhite", tail="bushy", tail_pitch=110, tail_sad=160,
         tail_len=0.7, tail_radius=0.13, tail_mat="PetFox", tail_tip="PetWhite", brows=False,
         extra=head_pieces(fox_face), voice=("fox_happy", "fox_sad"), fov=57),
    # 11: a little lamb: a woolly white coat of puffs, a dark face and legs, ears out sideways.
    dict(size=0.62, coat="PetWool", dark="PetLambFace", light="PetLambFace", skull_mat="PetLambFace",
         leg_mat="PetLambFace", leg=0.4, leg_radius=0.065, body=(0.78, 0.7, 1.05), skull=(0.56, 0.6, 0.66),
         muzzle_out=0.1, muzzle_width=0.32, nose="PetMask", ears="side", ear_size=(0.12, 0.26, 0.06),
         ear_at=(0.24, 0.36, -0.04), ear_mat="PetLambFace", ear_inner="PetEarPink", paws="PetHoof",
         tail="stub", tail_len=0.2, tail_mat="PetWool", brows=False,
         extra=combine(head_pieces(lamb_head), body_pieces(lamb_wool)), voice=("lamb_happy", "lamb_sad"),
         fov=56),
]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, (rgb, specular) in MATERIALS.items():
        write(os.path.join(RES, "Materials", name + ".json"), {"color": rgb + [1], "specular": specular})
    for i, params in enumerate(PETS, start=1):
        pet = Pet(**params)
        write(os.path.join(HERE, "Pet %d.json" % i), pet.template(i))
        write(os.path.join(ANIM_DIR, "Pet %d.controller.json" % i), pet.controller())


if __name__ == "__main__":
    main()
