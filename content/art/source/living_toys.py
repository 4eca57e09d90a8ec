"""The living room's toys: a rocking horse, a fish in its round bowl on a wall shelf, a ball of yarn
(plain, and with its needles and a scarf growing while a Moffle knits), and a snow globe with its
snow."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade, star, heart
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CREAM = "#FFF4E0"
INK = "#3B2A3F"
ORANGE = "#F39A4C"
PINK = "#FF8FB1"
AQUA = "#7FD1D9"


def horse():
    p = Pic("horse")
    rocker = [(-95 + 190 * i / 40, 8 + 26 * ((i - 20) / 20.0) ** 2) for i in range(41)]
    thick = rocker + [(x, y + 12) for x, y in reversed(rocker)]
    blob(p, thick, DARK_WOOD, shine=False)
    for x in (-48, 44):
        p.poly(rrect(x - 6, 20, x + 6, 62, 4), fill=WOOD, stroke=line(WOOD), sw=3)
    body = chaikin([(-62, 60), (46, 60), (60, 80), (52, 100), (-50, 100), (-66, 84)], 2)
    blob(p, body, "#FFFBF2", ln=line("#E8D6C0"))
    # Spots, a tail and a mane in the Moffles' colours.
    for x, y, c in ((-30, 82, "#5B9BE6"), (4, 88, "#E85D5D"), (30, 76, "#6CC270")):
        p.poly(clip(circle(x, y, 8), body), fill=c, opacity=0.85)
    p.curve(chaikin([(-64, 90), (-84, 84), (-90, 62), (-80, 48)], 2, closed=False), stroke="#F7CF4A", sw=10)
    neck = chaikin([(34, 92), (58, 140), (76, 150), (92, 136), (86, 124), (66, 116), (52, 88)], 2)
    blob(p, neck, "#FFFBF2", ln=line("#E8D6C0"))
    p.curve(chaikin([(46, 110), (54, 132), (62, 146), (72, 152)], 2, closed=False), stroke="#E85D5D", sw=9)
    p.circle(78, 138, 4, fill=INK)
    p.circle(77, 139.5, 1.3, fill="#FFFFFF")
    p.poly(ellipse(88, 128, 4, 2.5), fill="#FF7F9E", opacity=0.6)
    # The saddle and the handle.
    p.poly(chaikin(rrect(-24, 96, 18, 110, 6), 1), fill="#E85D5D", stroke=line("#E85D5D"), sw=3)
    p.poly(chaikin(rrect(60, 128, 76, 134, 3), 1), fill=DARK_WOOD)
    return p


def fish(kind):
    p = Pic("fish")
    c = ORANGE
    if kind == "side":
        body = chaikin([(-20, 0), (-6, 12), (14, 10), (24, 0), (14, -10), (-6, -12)], 2)
        tail = chaikin([(-18, 0), (-32, 12), (-28, 0), (-32, -12)], 1)
        blob(p, tail, shade(c), shine=False, sw=2.5)
        blob(p, body, c, sw=2.5)
        p.poly(chaikin([(0, 10), (8, 18), (12, 9)], 1), fill=shade(c), stroke=line(c), sw=2)
        p.circle(13, 3, 3.2, fill="#FFFFFF")
        p.circle(14, 3, 1.8, fill=INK)
        p.curve([(18, -4), (21, -5)], stroke=line(c), sw=1.5)
    elif kind == "half":
        body = ellipse(0, 0, 14, 12)
        blob(p, chaikin([(-12, 0), (-22, 10), (-20, 0), (-22, -10)], 1), shade(c), shine=False, sw=2.5)
        blob(p, body, c, sw=2.5)
        p.circle(6, 3, 3.2, fill="#FFFFFF")
        p.circle(7, 3, 1.8, fill=INK)
    else:
        body = ellipse(0, 0, 11, 12)
        blob(p, body, c, sw=2.5)
        for x in (-5, 5):
            p.circle(x, 3, 3.4, fill="#FFFFFF")
            p.circle(x, 3, 1.9, fill=INK)
        p.poly(ellipse(0, -5, 2.5, 1.8), fill=line(c))
    p._grow([(-34, -20), (34, 20)])
    return p


def bowl():
    """The round bowl on a little wall shelf; its water behind the fish, its glass in front."""
    p = Pic("bowl")
    blob(p, rrect(-70, -8, 70, 4, 4), WOOD, shine=False, sw=3)
    for x in (-52, 52):
        p.poly(chaikin([(x - 5, -8), (x + 5, -8), (x, -26)], 1), fill=DARK_WOOD)
    glass = circle(0, 52, 56, 100)
    glass = clip(glass, rect(-99, 2, 99, 100))
    p.poly(glass, fill="#DDF3F6")
    water = clip(glass, rect(-99, -10, 99, 78))
    p.poly(water, fill=AQUA, opacity=0.7)
    p.poly(clip(water, rect(-99, 70, 99, 78)), fill="#FFFFFF", opacity=0.4)
    # Pebbles and a weed.
    for x, c in ((-28, "#E85D5D"), (-12, "#F7CF4A"), (6, "#5B9BE6"), (22, "#6CC270"), (34, "#A57BD8")):
        p.poly(clip(ellipse(x, 10, 9, 6), glass), fill=c)
    p.curve(chaikin([(-34, 12), (-40, 28), (-32, 42), (-38, 56)], 2, closed=False), stroke="#3FA65A", sw=5)
    p.poly(glass, stroke="#9FD6DE", sw=4)
    return p


def bowl_glass():
    p = Pic("glass")
    glass = clip(circle(0, 52, 56, 100), rect(-99, 2, 99, 100))
    p.poly(clip(ellipse(-26, 74, 10, 18, rot=-25), glass), fill="#FFFFFF", opacity=0.5)
    p.poly(ellipse(0, 100, 34, 5), fill="#FFFFFF", opacity=0.5, stroke="#9FD6DE", sw=3)
    p._grow([(-70, -26), (70, 108)])
    return p


def bubbles():
    p = Pic("bubbles")
    for x, y, r in ((0, 0, 5), (4, 14, 3.5), (-2, 25, 2.5)):
        p.circle(x, y, r, fill="#FFFFFF", opacity=0.35, stroke="#FFFFFF", sw=1.5)
    return p


def yarn(knitting):
    p = Pic("yarn")
    c = PINK
    if knitting:
        scarf = chaikin(rrect(6, 0, 34, 30, 5), 1)
        blob(p, scarf, "#5B9BE6", shine=False, sw=2.5)
        for y in (8, 16, 24):
            p.curve([(8, y), (32, y)], stroke=light("#5B9BE6", 0.4), sw=2)
    ball = circle(-6, 18, 18, 60)
    blob(p, ball, c, sw=3)
    for a in (-30, 10, 50):
        arc = [(-6 + 15 * math.cos(math.radians(t)), 18 + 15 * math.sin(math.radians(t)) * 0.6)
               for t in range(a, a + 150, 10)]
        p.curve([(x, y + (arc.index((x, y)) - 7) * 0.6) for x, y in arc], stroke=line(c), sw=2)
    p.curve(chaikin([(10, 12), (18, 6), (24, 14)], 1, closed=False), stroke=c, sw=3)
    if knitting:
        for x0, x1 in ((-10, 44), (-4, 40)):
            p.curve([(x0, 40 - (x0 + 10) * 0.2), (x1, 26)], stroke="#C98B5E", sw=4)
            p.circle(x0, 40 - (x0 + 10) * 0.2, 3.5, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=1.5)
    p._grow([(-26, -1), (46, 44)])
    return p


def globe():
    p = Pic("globe")
    base = chaikin([(-34, 0), (34, 0), (28, 20), (-28, 20)], 1)
    blob(p, base, "#E85D5D", sw=3)
    glass = circle(0, 52, 34, 80)
    p.poly(glass, fill="#CFE8FA")
    p.poly(clip(glass, rect(-99, -9, 99, 36)), fill="#FFFBF2")
    house = chaikin([(-10, 30), (10, 30), (10, 46), (0, 56), (-10, 46)], 0)
    p.poly(house, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly([(-13, 45), (0, 58), (13, 45)], fill="#E85D5D")
    p.poly(rrect(-3, 30, 3, 38, 1), fill=DARK_WOOD)
    p.poly(chaikin([(14, 30), (24, 30), (19, 48)], 0), fill="#6CC270")
    p.poly(clip(ellipse(-14, 68, 6, 11, rot=-30), glass), fill="#FFFFFF", opacity=0.6)
    p.poly(glass, stroke="#A9CBE6", sw=3)
    return p


def snow(seed):
    p = Pic("snow")
    import random
    rnd = random.Random(seed)
    glass = circle(0, 52, 31, 60)
    for _ in range(22):
        x, y = rnd.uniform(-28, 28), rnd.uniform(24, 82)
        if all(abs(px) < 999 for px in (x,)) and (x * x + (y - 52) ** 2) < 28 * 28:
            p.circle(x, y, rnd.uniform(1.2, 2.4), fill="#FFFFFF")
    p._grow([(-36, 0), (36, 90)])
    return p


def write():
    g = "The living room's toys"
    save(horse(), "living_room/rocking_horse.svg", g, "the rocking horse; pivot at the middle of its rockers' bottom",
         anchor=(0, 8))
    for k in ("side", "half", "front"):
        save(fish(k), "living_room/fish_%s.svg" % k, g, "the fish: %s" % k, anchor=(0, 0))
    save(bowl(), "living_room/fish_bowl.svg", g, "the fish bowl on its wall shelf; pivot at the shelf's top centre",
         anchor=(0, 2))
    save(bowl_glass(), "living_room/fish_bowl_glass.svg", g, "the bowl's glass sheen, over the fish; same pivot",
         anchor=(0, 2))
    save(bubbles(), "living_room/fish_bubbles.svg", g, "three bubbles", anchor=(0, 0))
    save(yarn(False), "living_room/yarn.svg", g, "a ball of pink yarn; pivot at its bottom", anchor=(0, 0))
    save(yarn(True), "living_room/yarn_knitting.svg", g, "the yarn with its needles and a scarf; pivot at its "
         "bottom", anchor=(0, 0))
    save(globe(), "living_room/snow_globe.svg", g, "the snow globe; pivot at its bottom centre", anchor=(0, 0))
    save(snow(1), "living_room/snow_a.svg", g, "snow in the globe; same pivot", anchor=(0, 0))
    save(snow(2), "living_room/snow_b.svg", g, "more snow in the globe; same pivot", anchor=(0, 0))
