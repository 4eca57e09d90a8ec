"""Where the Moffles sit, sleep and wash: chairs, the kitchen table, armchairs and the sofa, the
toilet and the washbasin, the beds with their quilts and the bunk bed's curtains. Each stands on
the floor at its origin (the middle of its feet) unless its note says otherwise; seats carry a
Moffle at the height given in the notes (the seat's top), so the scene can put its spot there."""
import math

from artkit import (Pic, blob, bezier, chaikin, circle, clip, dots_in, ellipse, light, line, rect, rrect,
                    shade, stripes_in)
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
YELLOW = "#FFD166"
CORAL = "#F28C6B"
AQUA = "#7FD1D9"
LAVENDER = "#B8A1E3"
MINT = "#A8DDB5"
RED = "#E85D5D"
BLUE = "#5B9BE6"
PURPLE = "#A57BD8"
ORANGE = "#F39A4C"
GREEN = "#6CC270"

SEAT = 62  # seat top of the chairs, user units above the floor


def leg(p, x0, x1, y0, y1, c=WOOD):
    blob(p, rrect(x0, y0, x1, y1, min(5, (x1 - x0) / 2 - 0.5)), c, shine=False, sw=3)


def chair_side(wood=WOOD, cushion=RED):
    """A chair seen from the side, its back on the right: a Moffle sits on it facing left."""
    p = Pic("cs" + wood[1:3] + cushion[1:3])
    leg(p, 36, 46, 0, SEAT, shade(wood))          # far back leg
    leg(p, -40, -30, 0, SEAT, shade(wood))        # far front leg
    back = chaikin([(34, SEAT - 4), (50, SEAT - 4), (60, SEAT + 96), (56, SEAT + 108), (44, SEAT + 108),
                    (40, SEAT + 96)], 1)
    blob(p, back, wood, shine=False)
    slat = rrect(36, SEAT + 40, 56, SEAT + 84, 6)
    p.poly(slat, fill=light(wood, 0.25), stroke=line(wood), sw=2.5)
    leg(p, -48, -38, 0, SEAT, wood)
    leg(p, 40, 50, 0, SEAT, wood)
    blob(p, rrect(-54, SEAT - 12, 54, SEAT, 5), wood, shine=False)
    blob(p, chaikin(rrect(-50, SEAT - 2, 44, SEAT + 10, 6), 1), cushion)
    dots_in(p, rrect(-46, SEAT, 40, SEAT + 9, 4), WARM_WHITE, 1.6, 9, opacity=0.85)
    return p


def chair_front(wood=WOOD, cushion=RED, back_top=150):
    """A chair seen from the front: its back stands behind the Moffle sitting on it."""
    p = Pic("cf" + wood[1:3] + cushion[1:3])
    for x in (-44, 34):
        blob(p, rrect(x, SEAT - 4, x + 10, SEAT + back_top - 40, 4), shade(wood), shine=False, sw=3)
    top = chaikin(rrect(-56, SEAT + back_top - 70, 56, SEAT + back_top - 30, 16), 1)
    blob(p, top, wood)
    p.poly(chaikin(rrect(-44, SEAT + back_top - 62, 44, SEAT + back_top - 40, 8), 1), fill=light(wood, 0.3))
    for x in (-26, -4, 18):
        blob(p, rrect(x, SEAT + 8, x + 8, SEAT + back_top - 68, 3), wood, shine=False, sw=2.5)
    for x in (-52, 42):
        leg(p, x, x + 10, 0, SEAT, wood)
    blob(p, rrect(-58, SEAT - 12, 58, SEAT + 2, 6), wood, shine=False)
    cush = chaikin(rrect(-54, SEAT - 2, 54, SEAT + 12, 7), 1)
    blob(p, cush, cushion)
    dots_in(p, rrect(-50, SEAT, 50, SEAT + 10, 4), WARM_WHITE, 1.6, 9, opacity=0.85)
    return p


def kitchen_table():
    """A round-cornered kitchen table under a checked cloth, seen from the front."""
    p = Pic("kt")
    top = 96
    for x in (-150, 134):
        leg(p, x, x + 16, 0, top - 20, WOOD)
    p.poly(ellipse(0, 2, 150, 6), fill="#3B2A4A", opacity=0.18)
    blob(p, rrect(-172, top - 12, 172, top + 4, 6), WOOD, shine=False)
    cloth = chaikin([(-176, top + 4), (176, top + 4), (170, top - 40), (120, top - 48), (60, top - 42),
                     (0, top - 50), (-60, top - 42), (-120, top - 48), (-170, top - 40)], 2)
    p.poly(cloth, fill=WARM_WHITE)
    stripes_in(p, cloth, light(RED, 0.2), -180, 180, top - 60, top + 10, 22, 10, horizontal=False, opacity=0.55)
    stripes_in(p, cloth, light(RED, 0.2), -180, 180, top - 60, top + 10, 22, 10, horizontal=True, opacity=0.55)
    p.poly(cloth, stroke=line(RED), sw=3.5)
    p.poly(rrect(-176, top + 2, 176, top + 8, 3), fill=light(RED, 0.1), stroke=line(RED), sw=2.5)
    return p


def armchair(c=CORAL):
    """A plump armchair from the front. The cushion's top is the seat."""
    p = Pic("ac" + c[1:3])
    seat = 58
    for x in (-66, 54):
        leg(p, x, x + 12, 0, 20, DARK_WOOD)
    back = chaikin(rrect(-78, 30, 78, 200, 48), 2)
    blob(p, back, c)
    for x in (-36, 0, 36):
        p.circle(x, 150, 4, fill=shade(c), stroke=line(c), sw=1.5)
    body = rrect(-92, 14, 92, seat - 4, 14)
    blob(p, body, shade(c), shine=False)
    cushion = chaikin(rrect(-62, seat - 14, 62, seat + 6, 10), 1)
    blob(p, cushion, light(c, 0.2))
    for sx in (-1, 1):
        arm = chaikin(rrect(-96, 14, -58, seat + 40, 18), 1)
        if sx > 0:
            arm = [(-x, y) for x, y in arm][::-1]
        blob(p, arm, c)
        p.poly(ellipse(sx * 77, seat + 32, 13, 6), fill=light(c, 0.35))
    return p


def sofa(c=MINT):
    """A two-seater sofa from the front; each half takes one Moffle."""
    p = Pic("so")
    seat = 58
    for x in (-150, -6, 138):
        leg(p, x, x + 12, 0, 20, DARK_WOOD)
    back = chaikin(rrect(-160, 30, 160, 196, 42), 2)
    blob(p, back, c)
    p.curve([(0, 60), (0, 186)], stroke=shade(c), sw=4)
    body = rrect(-176, 14, 176, seat - 4, 14)
    blob(p, body, shade(c), shine=False)
    for x0 in (-142, 2):
        blob(p, chaikin(rrect(x0, seat - 14, x0 + 140, seat + 6, 10), 1), light(c, 0.2))
    for sx in (-1, 1):
        arm = chaikin(rrect(-180, 14, -140, seat + 44, 18), 1)
        if sx > 0:
            arm = [(-x, y) for x, y in arm][::-1]
        blob(p, arm, c)
    # Two little cushions in the corners.
    blob(p, chaikin(rrect(-140, seat + 4, -96, seat + 54, 14), 1), YELLOW)
    blob(p, chaikin(rrect(96, seat + 4, 140, seat + 54, 14), 1), CORAL)
    return p


def toilet():
    """A friendly toilet from the front, its cistern behind the seat. The seat's top is 56 high."""
    p = Pic("wc")
    tank = chaikin(rrect(-50, 70, 50, 168, 16), 1)
    blob(p, tank, WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8")
    blob(p, chaikin(rrect(-56, 160, 56, 176, 8), 1), WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8", shine=False)
    p.circle(34, 186, 8, fill=light(AQUA, 0.2), stroke=line(AQUA), sw=3)
    p.poly(rrect(30, 174, 38, 186, 2), fill=line(AQUA))
    base = chaikin([(-26, 0), (26, 0), (34, 30), (56, 46), (-56, 46), (-34, 30)], 2)
    blob(p, base, WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8", shine=False)
    bowl = ellipse(0, 48, 66, 14)
    blob(p, bowl, WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8", shine=False)
    seat = ellipse(0, 54, 64, 11)
    blob(p, seat, AQUA, shine=False)
    p.poly(ellipse(0, 55, 40, 5), fill=shade(AQUA))
    return p


def washbasin():
    """A pedestal washbasin with a tap; a Moffle stands at it. The bowl's rim is 150 high."""
    p = Pic("wb")
    ped = chaikin([(-22, 0), (22, 0), (14, 100), (-14, 100)], 1)
    blob(p, ped, WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8", shine=False)
    bowl = chaikin([(-80, 150), (80, 150), (70, 118), (40, 100), (-40, 100), (-70, 118)], 2)
    blob(p, bowl, WARM_WHITE, sh="#E6E0D6", ln="#9AAFB8")
    p.poly(rrect(-84, 146, 84, 158, 6), fill=WARM_WHITE, stroke="#9AAFB8", sw=3)
    tap = chaikin([(-6, 156), (6, 156), (6, 190), (30, 196), (30, 180), (38, 180), (38, 204), (-6, 204)], 1)
    blob(p, tap, "#C9D6DC", ln="#6E8590", shine=False)
    for x in (-30, 52):
        p.circle(x, 166, 8, fill=light(RED if x < 0 else BLUE, 0.1), stroke=line(RED if x < 0 else BLUE), sw=2.5)
    return p


def bed(frame=WOOD, sheet=WARM_WHITE, pillow=CREAM, head_left=True, length=300, legs=True):
    """A bed seen from the side: headboard, mattress and pillow. The mattress top is 62 high
    (or, with legs=False, 20: a bunk's berth)."""
    tag = "bd" + frame[1:3] + ("l" if head_left else "r") + ("1" if legs else "0")
    p = Pic(tag)
    h = length / 2
    base = 36 if legs else 0
    top = base + 26
    if legs:
        for x in (-h + 8, h - 22):
            leg(p, x, x + 14, 0, base + 4, shade(frame))
    hx = -h if head_left else h - 22
    fx = h - 18 if head_left else -h
    blob(p, chaikin(rrect(hx, 0 if legs else -6, hx + 22, top + 96, 10), 1), frame)
    blob(p, chaikin(rrect(fx, 0 if legs else -6, fx + 18, top + 44, 8), 1), frame)
    blob(p, rrect(-h + 14, base - 6, h - 14, base + 6, 4), shade(frame), shine=False)
    mattress = chaikin(rrect(-h + 18, base, h - 18, top, 10), 1)
    blob(p, mattress, sheet, sh="#E8DFF0", ln=line(LAVENDER), shine=False)
    px = -h + 28 if head_left else h - 98
    blob(p, chaikin(rrect(px, top - 6, px + 70, top + 26, 14), 2), pillow, ln=line(LAVENDER))
    return p


def quilt(c, pattern, length=236):
    """A quilt seen from the side, drawn from its foot end (the origin, at the mattress's top) to
    its full length over the bed; it is stretched out by a finger from the foot end."""
    p = Pic("q" + c[1:3] + pattern)
    body = chaikin([(0, -30), (length, -30), (length + 8, -4), (length, 18), (0, 22), (-8, -4)], 2)
    blob(p, body, c)
    if pattern == "dots":
        dots_in(p, body, WARM_WHITE, 4, 22, opacity=0.8)
    elif pattern == "stars":
        from artkit import star
        for i, x in enumerate(range(24, int(length), 44)):
            p.poly(star(x, -6 + (8 if i % 2 else -4), 8), fill=light(YELLOW, 0.2), stroke=line(YELLOW), sw=1.5)
    elif pattern == "stripes":
        stripes_in(p, body, light(c, 0.45), 0, length, -40, 30, 26, 10, horizontal=False, opacity=0.9)
    else:
        stripes_in(p, body, light(c, 0.45), 0, length, -40, 30, 16, 5, horizontal=True, opacity=0.9)
    p.poly([(length - 14, 20), (length + 8, -4), (length, -30), (length - 14, -30)], fill=light(c, 0.5), opacity=0.6)
    p.poly(body, stroke=line(c), sw=OUT)
    return p


OUT = 4.0


def bunk_bed():
    """The bunk bed's frame from the side: two berths, a ladder at the foot end and a rail above
    each berth for its curtain. Berth tops at 62 and 302 above the floor."""
    p = Pic("bunk")
    h = 150
    for x in (-h, h - 20):
        blob(p, chaikin(rrect(x, 0, x + 20, 450, 8), 1), WOOD)
    for y in (36, 276):
        blob(p, rrect(-h + 10, y - 6, h - 10, y + 6, 4), shade(WOOD), shine=False)
    blob(p, rrect(-h + 10, 330, h - 10, 344, 5), WOOD, shine=False)   # top guard rail
    blob(p, rrect(-h + 10, 256, h - 10, 266, 4), DARK_WOOD, shine=False)  # lower curtain rail
    blob(p, rrect(-h + 10, 430, h - 10, 440, 4), DARK_WOOD, shine=False)  # upper curtain rail
    for y in (36, 276):
        m = chaikin(rrect(-h + 20, y, h - 20, y + 26, 10), 1)
        blob(p, m, WARM_WHITE, sh="#E8DFF0", ln=line(LAVENDER), shine=False)
        blob(p, chaikin(rrect(-h + 26, y + 20, -h + 96, y + 52, 14), 2), CREAM, ln=line(LAVENDER))
    # The ladder at the foot end.
    for x in (h - 60, h - 30):
        blob(p, rrect(x, 0, x + 8, 300, 3), light(WOOD, 0.15), shine=False, sw=2.5)
    for y in range(60, 300, 50):
        blob(p, rrect(h - 60, y, h - 22, y + 7, 3), light(WOOD, 0.15), shine=False, sw=2.5)
    return p


def bunk_curtain(c, flip=False):
    """One half of a berth's curtain, hanging from its rail at the origin, drawn out to the left
    (scaled from the rail's end)."""
    p = Pic("bc" + c[1:3] + ("f" if flip else ""))
    w, hh = 150, 180
    folds = []
    for i in range(0, w + 1, 6):
        folds.append((-i, -hh - 4 * math.sin(i / 9.0)))
    body = [(0, 4), (-w, 4)] + folds[::-1]
    body = chaikin(body, 1)
    blob(p, body, c, shine=False)
    for x in range(-w + 12, 0, 24):
        p.curve([(x, 0), (x + 3, -hh + 8)], stroke=shade(c), sw=5, opacity=0.8)
    dots_in(p, body, WARM_WHITE, 3, 26, opacity=0.7)
    for x in range(-w + 8, 0, 28):
        p.circle(x, 2, 5, fill=light(WOOD, 0.2), stroke=line(WOOD), sw=2)
    p.poly(body, stroke=line(c), sw=3)
    return p


def peg_rail(n=4, step=112):
    """A wooden rail with pegs for the hanging clothes; the pegs at (i*step, 0)."""
    p = Pic("pr")
    x0, x1 = -60, (n - 1) * step + 60
    blob(p, rrect(x0, 6, x1, 30, 8), WOOD, shine=False)
    for i in range(n):
        x = i * step
        blob(p, circle(x, 10, 9), DARK_WOOD, shine=False, sw=2.5)
    return p


def write():
    g = "Furniture"
    save(chair_side(), "kitchen/chair_side.svg", g, "kitchen chair from the side, back on the right (a Moffle "
         "faces left; mirror it for the other side); seat top 0.62 above the feet", anchor=(0, 0))
    save(chair_front(), "kitchen/chair_front.svg", g, "kitchen chair from the front, its back behind the "
         "sitter; seat top 0.62", anchor=(0, 0))
    save(kitchen_table(), "kitchen/table.svg", g, "kitchen table under a checked cloth, top 1.0 high",
         anchor=(0, 0))
    save(chair_front(DARK_WOOD, ORANGE, 170), "entrance_hall/chair.svg", g, "hall chair from the front; seat "
         "top 0.62", anchor=(0, 0))
    save(chair_side("#FFFBF2", PURPLE), "bedroom/chair.svg", g, "white bedroom chair from the side, back "
         "on the right; seat top 0.62", anchor=(0, 0))
    save(armchair(CORAL), "living_room/armchair.svg", g, "coral armchair; seat top 0.6", anchor=(0, 0))
    save(armchair(BLUE), "living_room/armchair_blue.svg", g, "blue armchair; seat top 0.6", anchor=(0, 0))
    save(sofa(), "living_room/sofa.svg", g, "two-seater sofa; seat tops 0.6 at x = -0.72 and 0.72",
         anchor=(0, 0))
    save(toilet(), "bathroom/toilet.svg", g, "toilet with its cistern; seat top 0.56", anchor=(0, 0))
    save(washbasin(), "bathroom/washbasin.svg", g, "pedestal washbasin, rim 1.5 high", anchor=(0, 0))
    save(bed(WOOD, head_left=True), "bedroom/bed_left.svg", g, "single bed, headboard on the left; "
         "mattress top 0.62", anchor=(0, 0))
    save(bed(LAVENDER, head_left=False), "bedroom/bed_right.svg", g, "single bed, headboard on the right; "
         "mattress top 0.62", anchor=(0, 0))
    save(bunk_bed(), "bedroom/bunk_bed.svg", g, "bunk bed; berth tops 0.62 and 3.02, curtain rails at 2.61 and 4.35", anchor=(0, 0))
    for name, c, pat in (("quilt_top", BLUE, "stars"), ("quilt_bottom", GREEN, "dots"),
                         ("quilt_left", ORANGE, "stripes"), ("quilt_right", PURPLE, "lines")):
        save(quilt(c, pat), "bedroom/%s.svg" % name, g, "quilt from the side; pivot at its foot end on "
             "the mattress, 2.36 long when pulled up", anchor=(0, 0))
    save(bunk_curtain(YELLOW), "bedroom/bunk_curtain.svg", g, "a berth's curtain half, hanging left of "
         "its pivot at the rail's end", anchor=(0, 0))
    save(peg_rail(), "bedroom/peg_rail.svg", g, "clothes rail with four pegs 1.12 apart; pivot at the "
         "first peg", anchor=(0, 10))
