"""Levels 8, 9 and 10: the new tools mixed with each other and with the tweezers and pliers.
generate.py calls make() from its main() after the nails, pests and X-ray modules, whose tool
templates (and so their reach) these levels must fit: nothing here changes a tool.

  8: the newspaper, then the nail clippers;
  9: the X-ray, then the pliers, then the tweezers;
  10: the nail clippers (three claws this time), the newspaper, then the tweezers on the chest.
"""
import generate as g
import gen_nails
import gen_pests
import gen_xray

NAILS = ("NAIL_CLIPPERS", 0)
PAPER = ("NEWSPAPERS", 0)
XRAY = ("XRAY_SCANNER", 0)
C0, C1 = ("CHOPSTICKS", 0), ("CHOPSTICKS", 1)
T0, T1 = ("TONGS", 0), ("TONGS", 1)


class NailsPestLevel(gen_nails.NailsLevelBuilder, gen_pests.PestLevel):
    """The paw held out beside the table and insects flying in to the dog, in one level."""


def paw_parts(dog):
    """The paw with its claws and the dog's flinch, as the nails module puts them in level 5."""
    anims = gen_nails.make_anims()
    holder, lines = gen_nails.claws(gen_nails.make_parts(anims))
    paw_local = dog.local_dir(g.sub(gen_nails.PAW_AT, dog.position))
    lamp = g.View.looking_at(gen_nails.PAW_AT, 20.0, 55.0, 1.2)
    light = g.obj("Paw Lamp", position=g.sub(lamp.position, gen_nails.PAW_AT), rotation=lamp.rotation, components=[
        {"type": "Light", "m_Type": "Spot", "m_Color": "#FFF1DCFF", "m_Intensity": 1.0, "m_Range": 3.0, "m_SpotAngle": 50}])

    def paw(keep):
        claws = [c for c in holder["children"] if c["name"] in keep]
        return g.obj("Nail Paw", position=paw_local, rotation=[-r for r in dog.rotation], children=[
            g.nested(g.PARTS + "NailsPaw", "Paw Look", [0, 0, 0]), dict(holder, children=claws), light])
    return paw, gen_nails.dog_flinch(dog, g.r3(paw_local)), lines


def tool_limit(name):
    """The drag box a tool template was written with."""
    root = g.load("Game/Tools/%s.json" % name)
    box = next(c for c in root["components"] if c["type"] == "LimitScript")
    return [box["minX"], box["minY"], box["minZ"]], [box["maxX"], box["maxY"], box["maxZ"]]


def check_paper_reach(lvl, view):
    # A swat goes straight along the view, so the paper must get in front of each insect.
    lo, hi = tool_limit("Tool 8")
    for p in lvl.targets.get(PAPER, []):
        q = g.add(p, g.mul(view.forward, gen_pests.PAPER_DEPTH - view.depth(p)))
        assert all(lo[i] <= q[i] <= hi[i] for i in range(3)), \
            "level %d: the newspaper cannot get in front of %s (%s..%s)" % (lvl.number, g.r3(p), lo, hi)


def check_claws(lvl, lines):
    lo, hi = tool_limit("Tool 2")
    v = gen_nails.VIEW
    for p in lines:
        q = g.add(v.position, g.mul(g.sub(p, v.position), gen_nails.BLADE_DEPTH / v.depth(p)))
        assert all(lo[i] <= q[i] <= hi[i] for i in range(3)), "level %d: a claw is out of the clippers' reach" % lvl.number


def make(dog, parts, tool_views, levels):
    fl, ne = tool_views[C0], tool_views[C1]
    pests, _ = gen_pests.make_parts()
    paw, flinch, lines = paw_parts(dog)
    views = dict(tool_views)
    views[NAILS] = gen_nails.VIEW
    views[PAPER] = fl
    views[XRAY] = fl

    def finish(lvl):
        for tool in lvl.tools:
            if tool[0] in ("CHOPSTICKS", "TONGS"):
                pts = [p for l in levels for p in l.targets.get(tool, [])]
                grips = [p for l in levels for p in l.grips.get(tool, [])]
                g.check_reach(lvl, tool, views[tool], g.tool_box(views[tool], pts, grips))
        check_paper_reach(lvl, fl)
        g.check_apart(lvl, views)
        lvl.write(views)

    # Day 8: a fly, a cockroach, an ant and a mosquito land on the back; then all four claws.
    l8 = NailsPestLevel(dog, parts, 8, [PAPER, NAILS], paw=paw(["Claw 1", "Claw 2", "Claw 3", "Claw 4"]), flinch=flinch)
    l8.parts_pests = pests
    l8.insect(PAPER, "fly", g.Spot(dog, fl, (290, 480)), 1.0)
    l8.insect(PAPER, "roach", g.Spot(dog, fl, (400, 505)), 1.6)
    l8.insect(PAPER, "ant", g.Spot(dog, fl, (270, 580)), 2.2)
    l8.insect(PAPER, "mosquito", g.Spot(dog, fl, (350, 550)), 2.8)
    check_claws(l8, lines)
    finish(l8)

    # Day 9: the scanner sets the broken leg, then two ticks on the head and chest, then the red
    # worm and a thorn on the back.
    l9 = gen_xray.XrayLevelBuilder(dog, parts, 9, [XRAY, T1, C0], anims=gen_xray.make_anims())
    l9.tick(T1, "Tick 1", g.Spot(dog, ne, (240, 430)), turn=30)
    l9.tick(T1, "Tick 2", g.Spot(dog, ne, (320, 720)), delay=0.4, turn=-45)
    red = l9.hole("Hole Red", g.Spot(dog, fl, (420, 500)))
    l9.worm(C0, "RedWorm", g.Spot(dog, fl, (420, 500)), red, material="WormRed", lean=(0, 0, 6), delay=0.2)
    l9.solid(C0, "Thorn", "thorn", g.Spot(dog, fl, (250, 560)), lean=(0, 0, 20))
    finish(l9)

    # Day 10: three claws, then a mosquito, two flies and an
    # ant, then on the chest a green worm and a button.
    l10 = NailsPestLevel(dog, parts, 10, [NAILS, PAPER, C1], paw=paw(["Claw 1", "Claw 2", "Claw 3"]), flinch=flinch)
    l10.parts_pests = pests
    l10.insect(PAPER, "mosquito", g.Spot(dog, fl, (280, 510)), 1.2)
    l10.insect(PAPER, "fly", g.Spot(dog, fl, (400, 480)), 1.8)
    l10.insect(PAPER, "ant", g.Spot(dog, fl, (260, 590)), 2.4)
    l10.insect(PAPER, "fly", g.Spot(dog, fl, (260, 450)), 3.0)
    h = l10.hole("Hole A", g.Spot(dog, ne, (320, 690)))
    l10.worm(C1, "Worm", g.Spot(dog, ne, (320, 690)), h, material="WormGreen", lean=(0, 0, -10))
    l10.solid(C1, "Button", "button", g.Spot(dog, ne, (210, 440)), lean=(0, 0, -20))
    check_claws(l10, lines)
    finish(l10)
