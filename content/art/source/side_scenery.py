"""What hangs and stands on the side walls beyond the doors, seen only on long screens: framed
pictures hung on the wall (drawn in the side wall's perspective) and plants and a coat rack
standing on the floor in front of it."""
import math

from artkit import Pic, blob, chaikin, circle, ellipse, light, line, rect, round_corners, rrect, shade
from registry import save
from upper_floor import leaf

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
WARM_WHITE = "#FFFBF2"
CREAM = "#FFF4E0"
SHADOW = "#3B2A4A"

# Where the pictures hang: their nail at this height, this far out (user units, 100 a world unit).
NAIL_X, NAIL_Y = 1000.0, 90.0
VP_Y, WALL_X = 50.0, 700.0  # as in rooms.py: the vanishing point's height, the back corner


def on_wall(side):
    """Maps a point drawn flat about the nail onto the side wall: vertical lines stay upright,
    level ones run towards the vanishing point as the wall's own lines do."""
    xs = NAIL_X if side == "right" else -NAIL_X

    def m(pts):
        out = []
        for dx, dy in pts:
            r = abs(xs + dx) / abs(xs)
            out.append((dx, (NAIL_Y - VP_Y) * (r - 1) + dy * r))
        return out
    return m


def picture_content(kind):
    """What a picture shows, as (points, fill) in the frame's inner rectangle (-50..50 by
    -100..-24), back to front."""
    shapes = []
    sky = {"moon": "#2E3A6B", "fish": "#7FD1D9", "boat": "#9AD3F5"}.get(kind, "#BFE6FA")
    shapes.append((rect(-50, -100, 50, -24), sky))
    if kind in ("sun", "house", "tree", "flower"):
        shapes.append((chaikin([(-50, -78), (-20, -70), (14, -76), (50, -66), (50, -100), (-50, -100)], 2),
                       "#8ED07E"))
    if kind == "sun":
        for k in range(8):
            a = math.radians(k * 45)
            shapes.append(([(16 * math.cos(a) - 2.5 * math.sin(a), -46 + 16 * math.sin(a) + 2.5 * math.cos(a)),
                            (16 * math.cos(a) + 2.5 * math.sin(a), -46 + 16 * math.sin(a) - 2.5 * math.cos(a)),
                            (24 * math.cos(a), -46 + 24 * math.sin(a))], "#F7CF4A"))
        shapes.append((circle(0, -46, 12), "#FFE08A"))
    elif kind == "house":
        shapes.append((rect(-18, -84, 18, -56), "#F6B68A"))
        shapes.append(([(-24, -56), (24, -56), (0, -36)], "#E85D5D"))
        shapes.append((rect(-5, -84, 5, -68), DARK_WOOD))
        shapes.append((rect(8, -70, 15, -63), "#BFE6FA"))
    elif kind == "tree":
        shapes.append((rect(-4, -84, 4, -60), DARK_WOOD))
        shapes.append((circle(0, -52, 18), "#6CC270"))
        for x, y in ((-8, -48), (7, -56), (2, -42)):
            shapes.append((circle(x, y, 3.5), "#E85D5D"))
    elif kind == "flower":
        shapes.append((rect(-2, -86, 2, -56), "#4E9E57"))
        shapes.append((leaf(0, -76, 18, 150, width=0.4), "#6CC270"))
        for k in range(6):
            a = math.radians(k * 60 + 15)
            shapes.append((circle(9 * math.cos(a), -50 + 9 * math.sin(a), 7), "#F28DB9"))
        shapes.append((circle(0, -50, 6), "#F7CF4A"))
    elif kind == "boat":
        shapes.append((rect(-50, -100, 50, -74), "#5B9BE6"))
        shapes.append(([(-24, -76), (24, -76), (16, -88), (-16, -88)], "#E85D5D"))
        shapes.append(([(0, -74), (0, -36), (20, -74)], WARM_WHITE))
        shapes.append(([(-2, -74), (-2, -42), (-16, -74)], "#F7CF4A"))
    elif kind == "moon":
        moon = circle(-6, -56, 17)
        bite = circle(2, -50, 15)
        shapes.append((moon, "#FFE08A"))
        shapes.append((bite, "#2E3A6B"))
        for x, y in ((20, -40), (28, -72), (-30, -86), (14, -88)):
            shapes.append(([(x, y + 5), (x + 2, y + 1), (x + 6, y), (x + 2, y - 1), (x, y - 5),
                            (x - 2, y - 1), (x - 6, y), (x - 2, y + 1)], "#F7CF4A"))
    elif kind == "fish":
        body = ellipse(-4, -62, 22, 13)
        shapes.append(([(14, -62), (30, -50), (30, -74)], "#F39A4C"))
        shapes.append((body, "#F39A4C"))
        shapes.append((circle(-14, -58, 3), "#3B2A3F"))
        for x, y, r in ((-30, -40, 4), (-24, -32, 3), (-34, -30, 2.5)):
            shapes.append((circle(x, y, r), WARM_WHITE))
    return shapes


def wall_picture(kind, side):
    """A framed picture on a side wall, hung by a string from a nail. Origin: the nail."""
    p = Pic("wp" + kind[:2] + side[0])
    m = on_wall(side)
    p.curve(m([(-34, -14), (0, 0), (34, -14)]), stroke=DARK_WOOD, sw=3)
    frame = rrect(-62, -112, 62, -12, 8)
    blob(p, m(frame), WOOD, shine=False)
    p.poly(m(rect(-55, -105, 55, -19)), fill=light(WOOD, 0.25))
    for pts, fill in picture_content(kind):
        p.poly(m(pts), fill=fill)
    p.poly(m(rect(-50, -100, 50, -24)), stroke=shade(WOOD), sw=2.5)
    # A glint across the glass.
    p.poly(m([(-44, -30), (-30, -30), (-46, -60), (-50, -60), (-50, -40)]), fill="#FFFFFF", opacity=0.35)
    p.circle(0, 0, 5, fill="#8A8A9A", stroke=line("#8A8A9A"), sw=1.5)
    return p


def floor_plant(kind):
    """A plant in a pot on the floor beside the wall. Origin: the middle of the pot's foot."""
    p = Pic("fp" + kind[:2])
    green = "#6CC270"
    pot_col = "#F39A4C" if kind == "fern" else "#5B9BE6"
    p.poly(ellipse(0, -2, 52, 9), fill=SHADOW, opacity=0.15)
    if kind == "fern":
        for ang, ln_ in ((105, 150), (75, 140), (130, 120), (50, 110), (155, 90), (25, 90), (90, 175)):
            lf = leaf(0, 80, ln_, ang, width=0.28)
            p.poly(lf, fill=green if ang % 2 else shade(green), stroke=line(green), sw=2.5)
            a = math.radians(ang)
            p.curve([(0, 80), (ln_ * 0.8 * math.cos(a), 80 + ln_ * 0.8 * math.sin(a))], stroke=shade(green), sw=2)
    else:
        for ang, ln_ in ((110, 100), (70, 100), (140, 80), (40, 80)):
            p.poly(leaf(0, 80, ln_, ang, width=0.4), fill=green, stroke=line(green), sw=2.5)
        for x, h in ((-30, 150), (4, 178), (34, 140)):
            p.curve([(0, 84), (x * 0.6, 84 + (h - 84) * 0.5), (x, h)], stroke="#4E9E57", sw=4)
            for k in range(5):
                a = math.radians(90 + 72 * k)
                p.circle(x + 10 * math.cos(a), h + 10 * math.sin(a), 8, fill="#E85D5D" if x < 0 else "#F7CF4A")
            p.circle(x, h, 6, fill=WARM_WHITE)
    pot = round_corners([(-46, 84), (46, 84), (34, 0), (-34, 0)], 10)
    blob(p, pot, pot_col)
    p.poly(rrect(-52, 74, 52, 92, 6), fill=light(pot_col, 0.15), stroke=line(pot_col), sw=3)
    return p


def coat_rack():
    """The hall's coat stand with a hat, a scarf and a little bag on its hooks. Origin: the
    middle of its foot."""
    p = Pic("cr")
    p.poly(ellipse(0, -2, 56, 9), fill=SHADOW, opacity=0.15)
    for a in (-1, 1):
        blob(p, round_corners([(0, 24), (a * 52, 0), (a * 44, -4), (0, 10)], 4), DARK_WOOD, shine=False)
    blob(p, rrect(-7, 10, 7, 300, 6), WOOD, shine=False)
    for a, y in ((-1, 262), (1, 262), (-1, 214), (1, 214)):
        p.curve([(0, y), (a * 26, y + 12), (a * 30, y + 24)], stroke=DARK_WOOD, sw=6)
    blob(p, circle(0, 304, 11), DARK_WOOD, shine=False)
    # A yellow hat with a red band on the upper left hook.
    blob(p, ellipse(-36, 268, 34, 8), "#F7CF4A", shine=False)
    blob(p, chaikin([(-58, 270), (-54, 300), (-36, 308), (-18, 300), (-14, 270)], 2), "#F7CF4A")
    p.poly(rect(-57, 272, -15, 280), fill="#E85D5D")
    # A striped scarf hanging from the right.
    scarf = chaikin([(24, 238), (40, 234), (44, 150), (36, 120), (22, 122), (26, 160)], 2)
    blob(p, scarf, "#5B9BE6")
    for y in (200, 170, 140):
        p.poly(rect(26, y, 43, y + 8), fill=WARM_WHITE, opacity=0.85)
    # A little bag on the lower left hook.
    p.curve([(-30, 238), (-44, 214), (-16, 214), (-30, 238)], stroke=DARK_WOOD, sw=3)
    blob(p, rrect(-54, 160, -8, 214, 10), "#E85D5D")
    p.circle(-31, 196, 5, fill="#F7CF4A")
    return p


PICTURES = ("sun", "house", "tree", "flower", "boat", "moon", "fish")
PLANTS = ("fern", "bloom")


def write():
    g = "Side walls"
    for kind in PICTURES:
        for side in ("left", "right"):
            save(wall_picture(kind, side), "common/side_picture_%s_%s.svg" % (kind, side), g,
                 "a framed picture (%s) on the %s side wall, beyond the door; pivot at its nail; "
                 "drawn for a nail at (%s10, 0.9)" % (kind, side, "-" if side == "left" else ""),
                 anchor=(0, 0))
    for kind in PLANTS:
        save(floor_plant(kind), "common/side_plant_%s.svg" % kind, g,
             "a potted plant (%s) on the floor by a side wall; pivot at the pot's foot" % kind,
             anchor=(0, 0))
    save(coat_rack(), "entrance_hall/coat_rack.svg", g,
         "the hall's coat stand with a hat, a scarf and a bag; pivot at its foot", anchor=(0, 0))
