"""The kitchen's fire side: the cooker with its knobs and glows, the wood stove with its wood and
flames, the log basket, the lighter, the candles, the hanging lamp, the wall shelf and the food
(grapes, a bun and doughnuts, each whole and after every bite)."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade
from registry import save

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
BRASS = "#D9B36A"
TEAL = "#4FB3BF"
IRON = "#56606E"
INK = "#3B2A3F"
RED = "#E85D5D"
ORANGE = "#F39A4C"
YELLOW = "#F7CF4A"
FLAME_CORE = "#FFF3B0"
G = "The kitchen's fire side"


def cooker():
    p = Pic("ck")
    body = rrect(-90, 0, 90, 128, 12)
    blob(p, body, WARM_WHITE, ln=line("#E8D6C0"), shine=False)
    # The knob panel and the oven door with its window.
    p.poly(rrect(-84, 100, 84, 122, 6), fill=TEAL, stroke=line(TEAL), sw=3)
    door = rrect(-74, 12, 74, 92, 10)
    blob(p, door, CREAM, ln=line("#E8D6C0"), shine=False)
    p.poly(rrect(-56, 24, 56, 72, 8), fill="#3B3440", stroke=line("#5B5360"), sw=3)
    p.poly(rrect(-50, 62, -10, 68, 3), fill="#FFFFFF", opacity=0.18)
    p.poly(rrect(-40, 80, 40, 86, 3), fill=BRASS, stroke=line(BRASS), sw=2)
    # Feet and the top with its two hotplates.
    for x in (-76, 76):
        p.poly(rrect(x - 8, -6, x + 8, 2, 3), fill=DARK_WOOD)
    p.poly(rrect(-94, 126, 94, 134, 4), fill="#E8D6C0", stroke=line("#E8D6C0"), sw=2.5)
    for x in (-48, 48):
        p.poly(ellipse(x, 134, 30, 6), fill="#4A4450", stroke=line("#4A4450"), sw=2.5)
        p.poly(ellipse(x, 134.5, 20, 3.6), fill="#5E5766")
    return p


def hotplate_glow():
    p = Pic("hg")
    g = p.grad("radial", [(0, "#FFE08A"), (0.45, "#F39A4C"), (0.8, RED, 0.7), (1, RED, 0)], cx=0, cy=0, r=36)
    p.poly(ellipse(0, 0, 36, 9), fill=g)
    p.poly(ellipse(0, 0.4, 19, 3.3), stroke="#FFF3B0", sw=1.6, fill=None, opacity=0.8)
    # A little heat shimmer above the plate.
    for x in (-10, 4, 16):
        p.curve([(x, 10), (x + 3, 16), (x - 1, 22), (x + 2, 28)], stroke="#F39A4C", sw=2.2, opacity=0.45)
    return p


def oven_glow():
    p = Pic("og")
    g = p.grad("radial", [(0, "#FFE7A0"), (0.6, "#F39A4C"), (1, "#D9573E")], cx=0, cy=48, r=70)
    p.poly(rrect(-54, 26, 54, 70, 7), fill=g)
    # The oven's rack and a tray of little buns baking.
    p.curve([(-50, 38), (50, 38)], stroke="#8A5A44", sw=2.5)
    for x in (-30, -10, 10, 30):
        blob(p, ellipse(x, 45, 8, 6), "#E3A25E", sw=2, shine=False)
    p.poly(rrect(-50, 62, -10, 67, 2.5), fill="#FFFFFF", opacity=0.25)
    return p


def knob():
    p = Pic("kn")
    blob(p, circle(0, 0, 9), WARM_WHITE, ln=line("#C8B8A8"), sw=2.5)
    p.poly(rrect(-2, 0, 2, 8, 1.5), fill=RED)
    return p


def stove():
    p = Pic("st")
    # A little round cast-iron stove on legs, its pipe going back into the wall.
    p.poly(rrect(-12, 150, 12, 230, 5), fill=shade(IRON), stroke=line(IRON), sw=3)
    p.poly(rrect(-16, 222, 16, 232, 4), fill=BRASS, stroke=line(BRASS), sw=2.5)
    for x in (-46, 46):
        p.poly(chaikin([(x - 7, 0), (x + 7, 0), (x + 4, 24), (x - 4, 24)], 1), fill=IRON, stroke=line(IRON), sw=3)
    body = chaikin(rrect(-62, 18, 62, 156, 26), 2)
    blob(p, body, IRON)
    p.poly(rrect(-66, 146, 66, 158, 5), fill=BRASS, stroke=line(BRASS), sw=3)
    p.poly(rrect(-66, 16, 66, 28, 5), fill=BRASS, stroke=line(BRASS), sw=3)
    # The firebox: a dark round-topped opening where the wood lies and the fire burns.
    box = chaikin(rrect(-40, 40, 40, 118, 20), 2)
    p.poly(box, fill="#2E2632", stroke=BRASS, sw=5)
    p.poly(rrect(-34, 42, 34, 48, 3), fill="#3D3340")
    for x in (-30, 30):
        p.circle(x, 134, 4, fill=BRASS)
    return p


def stove_grate():
    p = Pic("sg")
    # The little bars in front of the fire, drawn over wood and flames.
    for x in (-22, -7, 8, 23):
        p.poly(rrect(x - 2.2, 40, x + 2.2, 70, 2), fill=BRASS, stroke=line(BRASS), sw=1.5)
    p.poly(rrect(-38, 40, 38, 46, 3), fill=BRASS, stroke=line(BRASS), sw=1.5)
    return p


def log(x0, y0, length, angle=0.0, r=6.5):
    pts = rrect(-length / 2, -r, length / 2, r, r)
    a = math.radians(angle)
    return [(x0 + x * math.cos(a) - y * math.sin(a), y0 + x * math.sin(a) + y * math.cos(a)) for x, y in pts]


def draw_log(p, x, y, length, angle=0.0, r=6.5):
    shape = log(x, y, length, angle, r)
    blob(p, shape, WOOD, sw=2.5, shine=False)
    a = math.radians(angle)
    ex, ey = x + (length / 2 - r) * math.cos(a), y + (length / 2 - r) * math.sin(a)
    p.poly(ellipse(ex, ey, r * 0.8, r * 0.8), fill="#EBC49A", stroke=line(WOOD), sw=1.8)
    p.circle(ex, ey, r * 0.3, fill=None, stroke=shade(WOOD), sw=1.2)


def firewood(n):
    p = Pic("fw%d" % n)
    logs = [(0, 7, 56, 0), (-4, 19, 50, 8), (4, 30, 46, -10)]
    for x, y, length, ang in logs[:n]:
        draw_log(p, x, y, length, ang)
    return p


def firewood_piece():
    p = Pic("fp")
    draw_log(p, 0, 0, 60, 12, 8)
    return p


def log_basket():
    p = Pic("lb")
    for x, y, length, ang in ((-10, 40, 70, 8), (12, 44, 66, -6), (-2, 52, 64, 3)):
        draw_log(p, x, y, length, ang, 8)
    basket = chaikin([(-48, 48), (48, 48), (40, 2), (-40, 2)], 1)
    blob(p, basket, "#D49B41", shine=False)
    for y in (14, 26, 38):
        p.curve([(-46 + (48 - y) * 0.15, y), (46 - (48 - y) * 0.15, y)], stroke=shade("#D49B41"), sw=2.5)
    return p


def flame(frame):
    p = Pic("fl%d" % frame)
    lean = (-4, 3, 6)[frame]
    tall = (1.0, 1.08, 0.94)[frame]

    def tongue(w, h, dx, c, op=None):
        pts = chaikin([(-w, 0), (-w * 0.9, h * 0.35), (-w * 0.35 + dx * 0.5, h * 0.7), (dx, h), (w * 0.45 + dx * 0.5, h * 0.68),
                       (w * 0.9, h * 0.3), (w, 0), (0, -4)], 3)
        p.poly(pts, fill=c, opacity=op)

    tongue(34, 70 * tall, lean, RED, 0.9)
    tongue(15, 42 * tall, -lean - 14, ORANGE)
    tongue(15, 46 * tall, lean + 14, ORANGE)
    tongue(25, 56 * tall, lean * 1.3, ORANGE)
    tongue(14, 34 * tall, lean * 0.8, YELLOW)
    tongue(7, 18 * tall, lean * 0.5, FLAME_CORE)
    return p


def small_flame(frame):
    p = Pic("sf%d" % frame)
    lean = (-1.5, 1.5)[frame]
    h = (22, 19)[frame]
    p.poly(chaikin([(-6, 0), (-5, 8), (lean, h), (5, 8), (6, 0), (0, -3)], 3), fill=ORANGE)
    p.poly(chaikin([(-3.5, 0), (-3, 5), (lean * 0.6, h * 0.62), (3, 5), (3.5, 0), (0, -2)], 3), fill=YELLOW)
    p.poly(chaikin([(-1.6, 0), (lean * 0.3, h * 0.3), (1.6, 0), (0, -1.4)], 2), fill=FLAME_CORE)
    return p


def lighter(on):
    p = Pic("lt")
    body = rrect(-12, 0, 12, 36, 6)
    blob(p, body, RED, sw=3)
    p.poly(rrect(-11, 36, 11, 46, 3), fill="#C8CDD6", stroke=line("#C8CDD6"), sw=2.5)
    p.poly(rrect(-6, 46, 6, 49, 1.5), fill="#8E96A3")
    # The thumb wheel, pressed down while the flame burns.
    wy = 43 if on else 46
    p.circle(13, wy, 5, fill="#8E96A3", stroke=line("#8E96A3"), sw=2)
    if on:
        for a in (30, 70, 110):
            r = math.radians(a)
            p.curve([(0 + 8 * math.cos(r), 52 + 8 * math.sin(r)), (0 + 13 * math.cos(r), 52 + 13 * math.sin(r))],
                    stroke=YELLOW, sw=2)
    return p


def candles(lit):
    p = Pic("cd")
    # A brass holder with two candles; lit, their tops have begun to melt.
    for x, h, c in ((-14, 44, RED), (14, 36, "#6CC270")):
        body = rrect(x - 7, 10, x + 7, 10 + h, 3)
        blob(p, body, c, sw=2.5, shine=False)
        p.poly(rrect(x - 4, 12, x - 1.5, 6 + h, 1.2), fill="#FFFFFF", opacity=0.35)
        if lit:
            p.poly(chaikin([(x - 7, 8 + h), (x - 4, 4 + h), (x - 5, h - 4), (x - 2, 6 + h), (x + 7, 8 + h), (x + 7, 11 + h),
                            (x - 7, 11 + h)], 1), fill=light(c, 0.3))
        p.curve([(x, 10 + h), (x + 0.5, 15 + h)], stroke=INK, sw=2)
    p.poly(ellipse(0, 8, 30, 6), fill=BRASS, stroke=line(BRASS), sw=3)
    p.poly(rrect(-20, 0, 20, 8, 3), fill=BRASS, stroke=line(BRASS), sw=3)
    p.curve([(24, 6), (34, 8), (36, 16), (30, 20)], stroke=line(BRASS), sw=3.5)
    return p


def hanging_lamp(on):
    p = Pic("hl")
    p.curve([(0, 60), (0, 420)], stroke="#5B3A2E", sw=3, bounded=True)
    if on:
        g = p.grad("radial", [(0, "#FFF3B0", 0.8), (0.5, "#FFE08A", 0.3), (1, "#FFE08A", 0)], cx=0, cy=0, r=110)
        p.poly(circle(0, 4, 110), fill=g)
    shade_pts = chaikin([(-46, 8), (46, 8), (34, 44), (10, 58), (-10, 58), (-34, 44)], 2)
    blob(p, shade_pts, RED, sw=3.5)
    p.poly(rrect(-46, 4, 46, 12, 4), fill=WARM_WHITE, stroke=line(WARM_WHITE), sw=2)
    for x in (-28, -9, 10, 29):
        p.circle(x, 30, 4, fill=WARM_WHITE, opacity=0.9)
    p.circle(0, 2, 12, fill="#FFF6C2" if on else "#E6E0D2", stroke=line("#E6E0D2") if not on else None, sw=2)
    p.poly(rrect(-6, 58, 6, 66, 2), fill=BRASS)
    return p


def shelf():
    p = Pic("sh")
    top = rrect(-112, 0, 112, 9, 3)
    blob(p, top, WOOD, sw=3, shine=False)
    for x in (-84, 84):
        p.poly(chaikin([(x - 5, 0), (x + 5, 0), (x + 3, -26), (x - 12, -20)], 1), fill=DARK_WOOD, stroke=line(DARK_WOOD), sw=2.5)
    p.poly(rrect(-108, 6, 108, 9, 1.5), fill=light(WOOD, 0.3))
    return p


def grapes(bites):
    p = Pic("gr")
    berries = [(-10, 28), (0, 30), (10, 28), (-15, 18), (-5, 19), (5, 19), (15, 18), (-10, 9), (0, 9), (10, 9), (-5, 0),
               (5, 0), (0, -9)]
    keep = len(berries) - [0, 5, 9][bites]
    # Eaten from the bottom up: the stem and the top berries stay longest.
    p.curve([(0, 37), (1, 49), (6, 55)], stroke="#6B8E3E", sw=3.5)
    p.poly(chaikin([(2, 45), (16, 53), (22, 47), (12, 41)], 2), fill="#6CC270", stroke=line("#6CC270"), sw=2)
    for x, y in berries[:keep][::-1]:
        blob(p, circle(x, y + 17, 7), "#A57BD8", sw=2, shine=False)
        p.circle(x - 2.5, y + 19.5, 1.8, fill="#FFFFFF", opacity=0.6)
    p._grow([(-24, 0), (24, 57)])
    return p


def bun(bites):
    p = Pic("bn")
    body = chaikin([(-24, 0), (24, 0), (26, 10), (18, 24), (0, 30), (-18, 24), (-26, 10)], 3)
    bites_at = [(24, 24, 13), (4, 32, 13)][:bites]
    shape = body
    for bx, by, br in bites_at:
        shape = _cut(shape, circle(bx, by, br, 40))
    blob(p, shape, "#E3A25E", sw=3)
    for bx, by, br in bites_at:
        inner = clip(circle(bx, by, br + 4, 40), body)
        inner = _cut(inner, circle(bx, by, br, 40))
        p.poly(inner, fill=CREAM)
    for x, y in ((-10, 20), (-2, 24), (-14, 12), (6, 18)):
        if all(math.hypot(x - bx, y - by) > br + 3 for bx, by, br in bites_at):
            p.poly(ellipse(x, y, 2.4, 1.2, rot=20), fill=WARM_WHITE)
    p._grow([(-28, 0), (28, 32)])
    return p


def donut(color, bites):
    p = Pic("dn")
    ring = ellipse(0, 14, 26, 14, n=60)
    bites_at = [(22, 24, 11), (-20, 24, 11)][:bites]
    shape = ring
    for bx, by, br in bites_at:
        shape = _cut(shape, circle(bx, by, br, 36))
    blob(p, shape, "#E3A25E", sw=3, shine=False)
    icing = clip(ellipse(0, 16, 22, 11, n=50), shape)
    for bx, by, br in bites_at:
        icing = _cut(icing, circle(bx, by, br + 3, 36))
    p.poly(icing, fill=color)
    for i, (x, y) in enumerate(((-12, 20), (-4, 24), (8, 22), (14, 15), (-15, 12), (3, 10))):
        if all(math.hypot(x - bx, y - by) > br + 5 for bx, by, br in bites_at):
            c = (YELLOW, "#5B9BE6", WARM_WHITE, RED, "#6CC270", YELLOW)[i] if color != WARM_WHITE else (RED, "#5B9BE6", "#6CC270", ORANGE, RED, "#5B9BE6")[i]
            p.poly(rrect(x - 2.5, y - 1, x + 2.5, y + 1, 1), fill=c)
    p.poly(ellipse(0, 16, 7, 3.6), fill="#3B2A3F", opacity=0.0)
    p.poly(ellipse(0, 16, 7, 3.6), fill="#B87A45")
    p._grow([(-28, 0), (28, 30)])
    return p


def _cut(subject, hole):
    """A bite out of an outline: the outline made dense, and every point under the round bite
    pushed out to the bite's rim, away from its middle (which lies at or beyond the edge)."""
    xs = [q[0] for q in hole]
    ys = [q[1] for q in hole]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    r = max(math.hypot(x - cx, y - cy) for x, y in hole)
    dense = []
    n = len(subject)
    for i in range(n):
        (x0, y0), (x1, y1) = subject[i], subject[(i + 1) % n]
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / 1.5))
        for k in range(steps):
            t = k / steps
            dense.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    out = []
    for x, y in dense:
        d = math.hypot(x - cx, y - cy)
        if d < r and d > 1e-6:
            out.append((cx + (x - cx) / d * r, cy + (y - cy) / d * r))
        else:
            out.append((x, y))
    return out


def small(pic, s=0.6):
    """Food is drawn large and saved at the size it has in a Moffle's hand."""
    out = Pic(pic.tag + "s")
    out.add(pic, s=s)
    return out


def write():
    save(cooker(), "kitchen/cooker.svg", G, "the cooker; pivot at its feet's middle", anchor=(0, -6))
    save(hotplate_glow(), "kitchen/hotplate_glow.svg", G, "a hotplate glowing; pivot at the plate's middle", anchor=(0, 0))
    save(oven_glow(), "kitchen/oven_glow.svg", G, "the lit oven's window; pivot at the window's middle", anchor=(0, 48))
    save(knob(), "kitchen/cooker_knob.svg", G, "a cooker knob; pivot at its middle", anchor=(0, 0))
    save(stove(), "kitchen/stove.svg", G, "the wood stove; pivot at its feet's middle", anchor=(0, 0))
    save(stove_grate(), "kitchen/stove_grate.svg", G, "the bars in front of the stove's fire; pivot at their foot",
         anchor=(0, 40))
    for n in (1, 2, 3):
        save(firewood(n), "kitchen/firewood_%d.svg" % n, G, ("one piece" if n == 1 else "%d pieces" % n) + " of wood in the stove; pivot at their bottom",
             anchor=(0, 0))
    save(firewood_piece(), "kitchen/firewood_piece.svg", G, "one piece of firewood, carried; pivot at its middle",
         anchor=(0, 0))
    save(log_basket(), "kitchen/log_basket.svg", G, "the basket of firewood; pivot at its bottom", anchor=(0, 2))
    for f in range(3):
        save(flame(f), "kitchen/flame_%d.svg" % f, G, "the stove's flame, frame %d; pivot at its foot" % f, anchor=(0, 0))
    for f in range(2):
        save(small_flame(f), "kitchen/small_flame_%d.svg" % f, G, "a candle's or the lighter's flame, frame %d; pivot at "
             "its foot" % f, anchor=(0, 0))
    save(small(lighter(False), 0.7), "kitchen/lighter_off.svg", G, "the lighter; pivot at its bottom", anchor=(0, 0))
    save(small(lighter(True), 0.7), "kitchen/lighter_on.svg", G, "the lighter struck; pivot at its bottom", anchor=(0, 0))
    save(candles(False), "kitchen/candles_unlit.svg", G, "two candles in a holder; pivot at its bottom", anchor=(0, 0))
    save(candles(True), "kitchen/candles_lit.svg", G, "the candles burning down a little; pivot at its bottom",
         anchor=(0, 0))
    save(hanging_lamp(False), "kitchen/hanging_lamp_off.svg", G, "the hanging lamp and its cord; pivot at the shade's "
         "bottom", anchor=(0, 0))
    save(hanging_lamp(True), "kitchen/hanging_lamp_on.svg", G, "the hanging lamp lit; pivot at the shade's bottom",
         anchor=(0, 0))
    save(shelf(), "kitchen/fire_shelf.svg", G, "the wall shelf over the cooker; pivot at its top's middle", anchor=(0, 9))
    for b in range(3):
        save(small(grapes(b)), "kitchen/grapes_%d.svg" % b, G, "grapes after %d bites; pivot at the bottom" % b, anchor=(0, 0))
        save(small(bun(b)), "kitchen/bun_%d.svg" % b, G, "a bun after %d bites; pivot at the bottom" % b, anchor=(0, 0))
        for name, c in (("white", WARM_WHITE), ("red", RED), ("green", "#6CC270"), ("blue", "#5B9BE6")):
            save(small(donut(c, b)), "kitchen/donut_%s_%d.svg" % (name, b), G, "a %s doughnut after %d bites; pivot at the "
                 "bottom" % (name, b), anchor=(0, 0))
