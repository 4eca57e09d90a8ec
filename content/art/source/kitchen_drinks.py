"""The kitchen's drinks corner: glasses with a straw and their six toppings (one frame for every
layer, so the room's glass and the big one of the close-up are the same drawing), the cups' juice
and the cup tipped up for drinking, a glass pitcher and its stream, the sink counter with its tap
and running water, the dishwasher with its light and suds, and the drink page's buttons."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, round_corners, shade, star
from objects import cup
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CREAM = "#FFF4E0"
WHITE = "#FFFBF2"
GLASS = "#DDF1FA"
GLASS_LINE = "#8FBFD6"
STEEL = "#C9D3DC"
G = "The kitchen's drinks"

# Every layer of a glass is drawn in this frame, pivot at the glass's bottom centre.
GLASS_BOX = (-40, -3, 40, 92)


def glass_shape():
    return round_corners([(-18, 56), (18, 56), (15, 0), (-15, 0)], 5)


def liquid_shape():
    return clip(round_corners([(-16.5, 44), (16.5, 44), (13.6, 2.5), (-13.6, 2.5)], 4), glass_shape())


def glass_back():
    """Behind the juice: the glass's tint, its far rim and the straw."""
    p = Pic("gb")
    p.poly(glass_shape(), fill=GLASS, opacity=0.55)
    p.poly(ellipse(0, 56, 18, 3.5), fill="#FFFFFF", opacity=0.6)
    straw = [(4, 8), (10, 62), (12, 70), (22, 80)]
    p.curve(straw, stroke="#E85D5D", sw=6)
    p.curve(straw, stroke="#FFFBF2", sw=2.2, opacity=0.9)
    return p


def glass_liquid():
    """The juice, white so its colour can be given by tinting; a lighter top and a surface."""
    p = Pic("gl")
    body = liquid_shape()
    p.poly(body, fill="#EBEBEB")
    p.poly(clip(body, rect(-30, 20, 30, 50)), fill="#FFFFFF")
    p.poly(ellipse(0, 44, 16.2, 3), fill="#F6F6F6")
    return p


def glass_front():
    """Over everything inside: the shine and the outline of the glass."""
    p = Pic("gf")
    gl = glass_shape()
    p.poly(clip(round_corners([(-14, 50), (-9, 50), (-7.5, 6), (-11, 6)], 2), gl), fill="#FFFFFF", opacity=0.55)
    p.poly(clip(rrect(8, 12, 11, 40, 1.5), gl), fill="#FFFFFF", opacity=0.35)
    p.poly(gl, stroke=GLASS_LINE, sw=3)
    p.poly(ellipse(0, 56, 18, 3.5), stroke=GLASS_LINE, sw=2.5)
    p.poly(ellipse(0, 1.5, 14, 2.5), fill=GLASS_LINE, opacity=0.5)
    return p


def ice():
    p = Pic("ice")
    for cx, cy, rot in ((-6, 30, 12), (6, 20, -10), (-4, 12, 25)):
        cube = [(cx + x * math.cos(math.radians(rot)) - y * math.sin(math.radians(rot)),
                 cy + x * math.sin(math.radians(rot)) + y * math.cos(math.radians(rot)))
                for x, y in round_corners([(-6, -6), (6, -6), (6, 6), (-6, 6)], 2)]
        p.poly(cube, fill="#F4FBFF", opacity=0.85)
        p.poly(cube, stroke="#A9CBE6", sw=1.6)
        p.circle(cx - 2, cy + 2.5, 1.6, fill="#FFFFFF")
    return p


def strawberry():
    """A strawberry cut to sit on the rim, at the left."""
    p = Pic("sb")
    body = chaikin([(-24, 64), (-10, 64), (-8, 56), (-14, 44), (-18, 42), (-24, 48), (-27, 56)], 2)
    blob(p, body, "#E85D5D", sw=2.5)
    for x, y in ((-20, 56), (-14, 52), (-18, 48), (-22, 60), (-13, 59)):
        p.poly(ellipse(x, y, 1.1, 1.6), fill="#FFE9A8")
    for a in (-40, 0, 40):
        leaf = [(-17, 63), (-17 + 8 * math.sin(math.radians(a)) - 2, 63 + 6 * math.cos(math.radians(a))),
                (-17 + 8 * math.sin(math.radians(a)) + 2, 63 + 6 * math.cos(math.radians(a)))]
        p.poly(chaikin(leaf, 1), fill="#6CC270", stroke=line("#6CC270"), sw=1.5)
    return p


def lime():
    """A slice of lime on the rim, at the right."""
    p = Pic("lime")
    c = (18, 56)
    outer = circle(c[0], c[1], 12, 60)
    p.poly(outer, fill="#9BD35A")
    p.poly(circle(c[0], c[1], 9.5, 60), fill="#E3F5B5")
    for i in range(6):
        a0, a1 = math.radians(i * 60 + 6), math.radians(i * 60 + 54)
        seg = [(c[0] + 1.2 * math.cos((a0 + a1) / 2), c[1] + 1.2 * math.sin((a0 + a1) / 2))]
        seg += [(c[0] + 8.2 * math.cos(a0 + (a1 - a0) * t / 6), c[1] + 8.2 * math.sin(a0 + (a1 - a0) * t / 6))
                for t in range(7)]
        p.poly(seg, fill="#B5E36A")
    p.poly(outer, stroke=line("#6CC270"), sw=2.2)
    # The notch that sits it on the rim.
    p.poly(rrect(16.5, 44, 19.5, 56, 1.5), fill=GLASS_LINE, opacity=0.0)
    return p


def raspberry():
    p = Pic("rb")
    for bx, by in ((-5, 46), (5, 47)):
        for i, (dx, dy) in enumerate(((0, 0), (-3, 2.5), (3, 2.5), (0, 5), (-3, -2.5), (3, -2.5), (0, -4))):
            p.circle(bx + dx, by + dy, 2.8, fill="#D9416E" if i % 2 else "#E8577F", stroke="#A12A4F", sw=1)
        p.circle(bx - 1.5, by + 3, 1, fill="#FFFFFF", opacity=0.6)
    return p


def mint():
    """A green sprig of mint at the glass's top."""
    p = Pic("mint")
    p.curve([(-2, 40), (-4, 50), (-8, 60)], stroke="#3FA65A", sw=2)
    for (x, y, rot) in ((-8, 60, 30), (-14, 55, 70), (-1, 57, -20), (-7, 50, 100), (1, 48, -60)):
        leaf = ellipse(x, y, 7, 3.6, rot=rot, n=30)
        blob(p, leaf, "#6CC270", sw=1.6, shine=False)
        p.curve([(x - 4 * math.cos(math.radians(rot)), y - 4 * math.sin(math.radians(rot))),
                 (x + 4 * math.cos(math.radians(rot)), y + 4 * math.sin(math.radians(rot)))],
                stroke=light("#6CC270", 0.4), sw=1)
    return p


def parasol():
    """A little purple paper parasol stuck in the drink."""
    p = Pic("par")
    p.curve([(-4, 30), (-18, 82)], stroke=DARK_WOOD, sw=2.2)
    top = (-18.5, 84)
    canopy = []
    for i in range(13):
        a = math.radians(200 + i * 140 / 12)
        canopy.append((top[0] + 22 * math.cos(a) * 1.0, top[1] + 9 * math.sin(a) + 8))
    canopy = [(top[0] - 21, top[1] - 2)] + [(top[0] + 22 * math.cos(math.radians(a)), top[1] + 10 * math.sin(math.radians(a)) - 2)
                                           for a in range(180, -1, -15)] + [(top[0] + 21, top[1] - 2)]
    canopy = [(x, y) for x, y in canopy]
    scallop = [(top[0] + x, top[1] - 2 - 2.5 * abs(math.sin(x / 7 * math.pi / 1))) for x in range(21, -22, -3)]
    shape = [(top[0] + 22 * math.cos(math.radians(a)), top[1] - 2 + 9 * math.sin(math.radians(a)))
             for a in range(0, 181, 12)] + scallop[1:-1]
    blob(p, chaikin(shape, 1), "#A57BD8", sw=2, shine=False)
    for x in (-11, 0, 11):
        p.curve([(top[0], top[1] + 7), (top[0] + x, top[1] - 2.5)], stroke=light("#A57BD8", 0.45), sw=1.4)
    p.circle(top[0], top[1] + 7.5, 1.8, fill="#F7CF4A")
    return p


def cup_content():
    """The juice in a full cup: its surface inside the rim, white to be tinted."""
    p = Pic("cc")
    p.poly(ellipse(0, 36.6, 16.4, 3.1, n=60), fill="#F2F2F2")
    p.poly(ellipse(-5, 37.2, 6, 1.2, n=30), fill="#FFFFFF")
    return p


def cup_drinking():
    """The red mug tipped up towards a Moffle's mouth."""
    p = Pic("cd")
    p.add(cup(), rot=-38, ox=0, oy=20)
    return p


def pitcher():
    """A glass jug with a spout to the left and a handle to the right."""
    p = Pic("pit")
    body = chaikin([(-26, 78), (-34, 86), (-24, 88), (20, 84), (22, 70), (26, 30), (24, 8), (18, 0),
                    (-18, 0), (-24, 8), (-26, 30), (-22, 70)], 2)
    handle_o = chaikin(rrect(18, 18, 44, 70, 14), 1)
    handle_i = chaikin(rrect(24, 26, 36, 62, 7), 1)
    p.compound([handle_o, handle_i], fill=light(GLASS, 0.1))
    p.poly(handle_o, stroke=GLASS_LINE, sw=3)
    p.poly(handle_i, stroke=GLASS_LINE, sw=3)
    p.poly(body, fill=GLASS, opacity=0.75)
    return p


def pitcher_liquid():
    """The juice seen through the jug, white to be tinted."""
    p = Pic("pl")
    inside = chaikin([(-20, 58), (19, 58), (22, 30), (20, 8), (16, 4), (-16, 4), (-20, 8), (-22, 30)], 2)
    p.poly(inside, fill="#E6E6E6")
    p.poly(clip(inside, rect(-40, 30, 40, 70)), fill="#FFFFFF")
    p.poly(ellipse(-1, 58, 20.5, 3), fill="#F5F5F5")
    return p


def pitcher_front():
    p = Pic("pf")
    body = chaikin([(-26, 78), (-34, 86), (-24, 88), (20, 84), (22, 70), (26, 30), (24, 8), (18, 0),
                    (-18, 0), (-24, 8), (-26, 30), (-22, 70)], 2)
    p.poly(clip(rrect(-20, 12, -14, 70, 3), body), fill="#FFFFFF", opacity=0.55)
    p.poly(body, stroke=GLASS_LINE, sw=3.5)
    p.curve([(-24, 86), (18, 83)], stroke="#FFFFFF", sw=2, opacity=0.8)
    # The handle drawn behind has its top shown in front of the rim.
    p._grow([(-36, -2), (46, 92)])
    return p


def pour_stream():
    """The juice falling from the tipped spout: white, tinted to the pitcher's colour."""
    p = Pic("st")
    pts = [(-3, 0), (3, 0), (3.6, -40), (3, -70), (5, -78), (0, -82), (-5, -78), (-3, -70), (-3.6, -40)]
    p.poly(chaikin(pts, 2), fill="#F4F4F4", opacity=0.95)
    p.curve([(-1, -4), (-1.4, -60)], stroke="#FFFFFF", sw=1.4, opacity=0.8)
    for x, y, r in ((-8, -80, 2.2), (7, -78, 1.8), (10, -84, 1.3)):
        p.circle(x, y, r, fill="#F4F4F4")
    return p


def counter_sink():
    """The sink's cupboard along the left wall: two doors, a worktop with a basin let into it."""
    p = Pic("sink")
    w0, w1 = -110, 110
    blob(p, rrect(w0 + 4, 0, w1 - 4, 132, 6), "#7FD1D9", shine=False, sw=4)
    for x0, x1 in ((w0 + 14, -3), (3, w1 - 14)):
        door = rrect(x0, 12, x1, 122, 6)
        p.poly(door, fill=light("#7FD1D9", 0.18))
        p.poly(door, stroke=line("#7FD1D9"), sw=3)
    for x in (-14, 14):
        p.poly(rrect(x - 3, 60, x + 3, 84, 3), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    top = rrect(w0, 130, w1, 148, 5)
    blob(p, top, WHITE, sh="#E9DFCF", ln="#B8A890", sw=3.5, shine=False)
    basin = ellipse(-6, 141, 66, 6, n=80)
    p.poly(basin, fill="#9EAAB5")
    p.poly(clip(basin, rect(-99, 141, 99, 160)), fill="#7C8893")
    p.poly(basin, stroke="#6E7A85", sw=2.5)
    p.poly(rrect(-96, 0, 96, 8, 3), fill=line("#7FD1D9"), opacity=0.35)
    return p


def tap():
    """The tap over the basin, its spout to the right; the pivot is at its foot."""
    p = Pic("tap")
    steel = STEEL
    p.poly(rrect(-10, 0, 10, 8, 3), fill=shade(steel), stroke=line(steel), sw=2.5)
    neck = [(-5, 6), (5, 6), (5, 52), (8, 60), (16, 64), (44, 64), (46, 56), (40, 54), (18, 54), (12, 50), (12, 44)]
    neck = [(-5, 6), (5, 6), (5, 50), (12, 56), (40, 56), (40, 46), (46, 46), (46, 66), (8, 66), (-5, 56)]
    blob(p, chaikin(neck, 1), steel, sw=3, shine=False)
    p.poly(rrect(-3, 14, 1, 50, 2), fill="#FFFFFF", opacity=0.55)
    # The handle on top that turns the water on and off.
    p.poly(rrect(-12, 70, 14, 78, 3), fill="#E85D5D", stroke=line("#E85D5D"), sw=2.5)
    p.poly(rrect(-2, 66, 4, 72, 1.5), fill=shade(steel))
    return p


def tap_water():
    """The running water from the spout down into the basin; pivot at its top."""
    p = Pic("tw")
    col = "#BFE6FA"
    body = [(-4, 0), (4, 0), (4.5, -30), (5, -58), (10, -64), (0, -68), (-10, -64), (-5, -58), (-4.5, -30)]
    p.poly(chaikin(body, 2), fill=col, opacity=0.85)
    p.curve([(-1.5, -3), (-1.5, -55)], stroke="#FFFFFF", sw=1.6, opacity=0.9)
    for x, y, r in ((-12, -64, 2.5), (12, -62, 2.2), (-7, -70, 1.6), (8, -70, 1.8)):
        p.circle(x, y, r, fill=col, opacity=0.9)
    return p


def dishwasher():
    """A white dishwasher under the worktop: a panel with a button and a light, a round window."""
    p = Pic("dw")
    blob(p, rrect(-78, 0, 78, 132, 8), "#EEF1F4", sh="#D6DCE2", ln="#8F9AA6", sw=4, shine=False)
    p.poly(rrect(-78, 108, 78, 132, 6), fill="#B9C6D2")
    p.poly(rrect(-78, 108, 78, 132, 6), stroke="#8F9AA6", sw=3)
    p.poly(rrect(-40, 112, 10, 126, 4), fill="#8F9AA6", opacity=0.4)
    # The window in its door, dark inside until the suds turn; plates stand in the rack.
    win = rrect(-46, 16, 46, 96, 14)
    p.poly(rrect(-54, 10, 54, 102, 18), fill="#D6DCE2", stroke="#8F9AA6", sw=3)
    p.poly(win, fill="#3E5C7A")
    for x in (-28, -12, 4, 20):
        p.poly(clip(ellipse(x, 46, 7, 24, n=40), win), fill="#7C98B3")
        p.poly(clip(ellipse(x - 1, 48, 4, 17, n=30), win), fill="#9DB4C9")
    p.poly(clip(rrect(-46, 22, 46, 28, 2), win), fill="#2E475F")
    p.poly(clip(ellipse(-26, 82, 14, 7, rot=-20), win), fill="#FFFFFF", opacity=0.3)
    p.poly(win, stroke="#2E475F", sw=3)
    p.poly(rrect(-30, 98, 30, 104, 3), fill="#8F9AA6")
    p.poly(rrect(-60, 8, 60, 14, 3), fill="#8F9AA6", opacity=0.5)
    top = rrect(-82, 130, 82, 148, 5)
    blob(p, top, WHITE, sh="#E9DFCF", ln="#B8A890", sw=3.5, shine=False)
    return p


def counter_drawers():
    """A little cupboard of drawers beside the dishwasher, under the same worktop."""
    p = Pic("drw")
    w0, w1 = -66, 66
    blob(p, rrect(w0 + 4, 0, w1 - 4, 132, 6), "#7FD1D9", shine=False, sw=4)
    for y0, y1 in ((12, 52), (58, 90), (96, 122)):
        d = rrect(w0 + 14, y0, w1 - 14, y1, 6)
        p.poly(d, fill=light("#7FD1D9", 0.18))
        p.poly(d, stroke=line("#7FD1D9"), sw=3)
        p.poly(rrect(-14, (y0 + y1) / 2 - 3, 14, (y0 + y1) / 2 + 3, 3), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    blob(p, rrect(w0, 130, w1, 148, 5), WHITE, sh="#E9DFCF", ln="#B8A890", sw=3.5, shine=False)
    return p


def dishwasher_button():
    p = Pic("dwb")
    blob(p, circle(0, 0, 9, 40), "#6CC270", sw=2.5)
    p.curve([(-3, 3), (-3, -3), (4, 0), (-3, 3)], stroke="#FFFFFF", sw=2)
    return p


def dishwasher_light(on):
    p = Pic("dwl")
    c = "#F7CF4A" if on else "#9AA5B1"
    if on:
        p.circle(0, 0, 10, fill="#FFF1A8", opacity=0.6)
    blob(p, circle(0, 0, 5.5, 30), c, sw=2, shine=False)
    p._grow([(-11, -11), (11, 11)])
    return p


def suds(k):
    """Suds turning in the window: two of them, turned against each other."""
    p = Pic("suds")
    import random
    rnd = random.Random(k)
    win = circle(0, 0, 37, 80)
    for _ in range(16):
        x, y = rnd.uniform(-30, 30), rnd.uniform(-30, 30)
        r = rnd.uniform(3, 8)
        if x * x + y * y < (34 - r) ** 2:
            p.circle(x, y, r, fill="#FFFFFF", opacity=0.75, stroke="#D6E9F7", sw=1.5)
    p.poly(clip(ellipse(0, -22, 30, 10), win), fill="#7FC4E6", opacity=0.8)
    p._grow([(-38, -38), (38, 38)])
    return p


def part_button():
    """The round plate of a part button on the drink page."""
    p = Pic("dpb")
    blob(p, circle(0, 0, 56, 120), CREAM, sh="#F1E2C6", ln="#C9A97E", sw=4, shine=False)
    p.poly(circle(0, 0, 46, 100), fill="#FFFFFF", opacity=0.6)
    return p


def colour_drop(c):
    """A fat drop of colour: what a colour button of the drink page adds."""
    p = Pic("drop")
    pts = [(0, 40)] + [(26 * math.cos(math.radians(a)), -6 + 26 * math.sin(math.radians(a)))
                       for a in range(-30, -151, -10)] + []
    drop = chaikin([(0, 44), (18, 14), (24, -6), (16, -26), (0, -32), (-16, -26), (-24, -6), (-18, 14)], 3)
    blob(p, drop, c, sw=3.5)
    return p


def write():
    for name, fn in (("glass_back", glass_back), ("glass_liquid", glass_liquid), ("glass_front", glass_front),
                     ("drink_ice", ice), ("drink_strawberry", strawberry), ("drink_lime", lime),
                     ("drink_raspberry", raspberry), ("drink_mint", mint), ("drink_parasol", parasol)):
        save(fn(), "kitchen/%s.svg" % name, G, "a layer of a glass; all share one frame, pivot at the glass's "
             "bottom centre", anchor=(0, 0), box=GLASS_BOX)
    cup_box = (-24, -3, 39, 44)
    save(cup_content(), "kitchen/cup_content.svg", G, "the juice in a full cup, tinted; the cup's frame and pivot",
         anchor=(0, 0), box=cup_box)
    # Pivot where the upright mug's bottom centre went as it tipped, so it stays in the same hands.
    save(cup_drinking(), "kitchen/cup_drinking.svg", G, "the mug tipped up for drinking; pivot where its bottom "
         "centre was", anchor=(-12.3, 4.2))
    # The jug is drawn at 0.84 of its sketch, so it stands on the worktop clear of the cupboard above.
    box = (-41, -3, 41, 80)

    def small(pic):
        q = Pic(pic.tag)
        q.add(pic, s=0.84)
        return q
    save(small(pitcher()), "kitchen/pitcher.svg", G, "the glass jug and handle; pivot at its middle, which it tips "
         "about", anchor=(0, 37), box=box)
    save(small(pitcher_liquid()), "kitchen/pitcher_liquid.svg", G, "the juice in the jug, tinted; same frame",
         anchor=(0, 37), box=box)
    save(small(pitcher_front()), "kitchen/pitcher_front.svg", G, "the jug's shine and outline; same frame",
         anchor=(0, 37), box=box)
    save(pour_stream(), "kitchen/pour_stream.svg", G, "the stream from the spout, tinted; pivot at its top",
         anchor=(0, 0))
    save(counter_sink(), "kitchen/counter_sink.svg", G, "the sink's cupboard and worktop; pivot at its bottom "
         "centre", anchor=(0, 0))
    save(counter_drawers(), "kitchen/counter_drawers.svg", G, "the drawers' cupboard and worktop; pivot at its "
         "bottom centre", anchor=(0, 0))
    save(tap(), "kitchen/tap.svg", G, "the tap; pivot at its foot", anchor=(0, 0))
    save(tap_water(), "kitchen/tap_water.svg", G, "the running water; pivot at its top", anchor=(0, 0))
    save(dishwasher(), "kitchen/dishwasher.svg", G, "the dishwasher under its worktop; pivot at its bottom centre",
         anchor=(0, 0))
    save(dishwasher_button(), "kitchen/dishwasher_button.svg", G, "its start button", anchor=(0, 0))
    save(dishwasher_light(False), "kitchen/dishwasher_light_off.svg", G, "its working light, off", anchor=(0, 0))
    save(dishwasher_light(True), "kitchen/dishwasher_light_on.svg", G, "its working light, on", anchor=(0, 0))
    save(suds(1), "kitchen/dishwasher_suds_a.svg", G, "suds in its window", anchor=(0, 0))
    save(suds(2), "kitchen/dishwasher_suds_b.svg", G, "more suds in its window", anchor=(0, 0))
    save(part_button(), "ui/drink_part_button.svg", "Interface: the drink page", "the plate of a part button",
         anchor=(0, 0))
    for name, fn in (("ice", ice), ("strawberry", strawberry), ("lime", lime), ("raspberry", raspberry),
                     ("mint", mint), ("parasol", parasol)):
        save(fn(), "ui/drink_icon_%s.svg" % name, "Interface: the drink page", "the %s topping on its button" % name)
    for name, c in (("blue", "#4F7FE8"), ("red", "#E84545"), ("yellow", "#F7D23A")):
        save(colour_drop(c), "ui/drink_drop_%s.svg" % name, "Interface: the drink page",
             "a drop of %s for the drink's colour" % name, anchor=(0, 0))
