"""The living room (coral): its four wall bands in the six colour variants, its side walls, a big
square window with the garden behind, a rug, the double lamp stand with its red and yellow
shades, and a toy car. Also the entrance hall's stairs up, with the glow that runs up the steps,
and the kitchen's yellow wall lamp.

Drawn in the same world space as rooms.py (y up, 100 user units to a world unit, one vanishing
point), so the bands, floors and walls meet those of the other rooms.
"""
import math

from artkit import (Pic, bezier, blob, chaikin, circle, clip, ellipse, hls_adjust, light, line,
                    mix, rect, round_corners, rrect, shade)
from intro import cloud
from registry import save
from rooms import (BOTTOMMOST, COLORS, CREAM, DARK_WOOD, FLOOR, FRIEZE, HALF, HALL_PEACH,
                   OUTLINE_BROWN, RAIL, SEAM, TOPMOST, WALL_X, WARM_WHITE, WOOD, band_box,
                   base_band, floor_point, persp_y, side_wall, small_flower, tints, w, w3)

CORAL = "#F28C6B"
RED = "#E85D5D"
YELLOW = "#F7CF4A"
GLOW_IN = "#FFF3B0"
GLOW_OUT = "#FFE08A"

# ---------------------------------------------------------------- bands


def lr_top(c):
    """A leafy vine running under the ceiling, above a white picture rail."""
    t = tints(c)
    p = Pic("lt")
    base_band(p, FRIEZE, TOPMOST, t["soft"])
    for x in range(-1250, 1260, 24):
        p.poly(rect(x, FRIEZE + 30, x + 8, TOPMOST + SEAM), fill=t["mid"], opacity=0.35)
    # The vine: a gentle wave with a leaf on alternate sides and a berry now and then.
    wave = [(x, 410 + 18 * math.sin(x / 60.0)) for x in range(-1260, 1270, 10)]
    p.curve(wave, stroke=t["deep"], sw=4, bounded=False)
    for i, x in enumerate(range(-1250, 1260, 40)):
        y = 410 + 18 * math.sin(x / 60.0)
        up = 1 if i % 2 else -1
        leaf = ellipse(x + 8, y + up * 14, 14, 6.5, rot=35 * up)
        p.poly(leaf, fill=WARM_WHITE if i % 4 in (1, 2) else t["pale"])
        p.poly(leaf, stroke=t["deep"], sw=2)
        if i % 3 == 0:
            p.circle(x - 6, y - up * 10, 5.5, fill=t["deep"])
            p.circle(x - 7.5, y - up * 10 + 1.5, 1.8, fill=WARM_WHITE)
    # The picture rail: a wide white moulding with its shadow on the wall below.
    p.poly(rect(-HALF, FRIEZE - SEAM, HALF, FRIEZE + 26), fill=WARM_WHITE)
    p.poly(rect(-HALF, FRIEZE - SEAM, HALF, FRIEZE + 6), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, FRIEZE + 16, HALF, FRIEZE + 20), fill="#FFFFFF")
    p.poly(rect(-HALF, FRIEZE + 26, HALF, FRIEZE + 32), fill=t["deep"], opacity=0.25)
    return p


def tulip(p, x, y, petal, leaf, s=1.0):
    p.curve([(x, y - 22 * s), (x, y - 4 * s)], stroke=leaf, sw=3 * s)
    p.poly(ellipse(x - 8 * s, y - 16 * s, 7 * s, 3.2 * s, rot=30), fill=leaf)
    p.poly(ellipse(x + 8 * s, y - 16 * s, 7 * s, 3.2 * s, rot=-30), fill=leaf)
    cup = chaikin([(x - 10 * s, y + 12 * s), (x - 5 * s, y + 6 * s), (x, y + 13 * s),
                   (x + 5 * s, y + 6 * s), (x + 10 * s, y + 12 * s), (x + 9 * s, y - 2 * s),
                   (x, y - 6 * s), (x - 9 * s, y - 2 * s)], 2)
    p.poly(cup, fill=petal)


def lr_middle(c):
    """Wallpaper: a soft trellis with a tulip in every diamond."""
    t = tints(c)
    p = Pic("lm")
    base_band(p, RAIL, FRIEZE, t["pale"])
    box = rect(-HALF, RAIL - SEAM, HALF, FRIEZE + SEAM)
    step, hgt = 120.0, 92.0
    line_col = mix(t["pale"], t["soft"], 0.6)
    for k in range(-16, 17):
        x = k * step
        for sgn in (1, -1):
            a = (x, RAIL - 60)
            b = (x + sgn * step * (FRIEZE - RAIL + 120) / (2 * hgt), FRIEZE + 60)
            seg = clip([a, b, (b[0] + 6, b[1]), (a[0] + 6, a[1])], box)
            if len(seg) >= 3:
                p.poly(seg, fill=line_col)
    rows = int((FRIEZE - RAIL) // hgt) + 2
    for j in range(rows):
        y = RAIL + 6 + j * hgt
        for k in range(-11, 12):
            x = k * step + (step / 2 if j % 2 else 0) + 3
            if RAIL + 8 < y < FRIEZE - 8:
                p.circle(x, y, 5, fill=t["soft"])
            yy = y + hgt / 2
            xx = x + step / 2
            if RAIL + 34 < yy < FRIEZE - 26:
                tulip(p, xx, yy, t["mid"] if (j + k) % 2 else WARM_WHITE, t["soft"], 0.95)
    return p


def lr_bottom(c):
    """A beadboard wainscot: narrow upright boards under a chunky rail."""
    t = tints(c)
    p = Pic("lb")
    base_band(p, FLOOR, RAIL, t["mid"])
    for i, x in enumerate(range(-1250, 1250, 44)):
        if i % 2:
            p.poly(rect(x, FLOOR - SEAM, x + 44, RAIL - 30), fill=light(t["mid"], 0.08))
        p.poly(rect(x, FLOOR - SEAM, x + 4, RAIL - 30), fill=shade(t["mid"]))
        p.poly(rect(x + 4, FLOOR - SEAM, x + 6, RAIL - 30), fill=light(t["mid"], 0.4), opacity=0.7)
    p.poly(rect(-HALF, RAIL - 36, HALF, RAIL - 30), fill=shade(t["mid"]))
    p.poly(rect(-HALF, RAIL - 30, HALF, RAIL + SEAM), fill=WARM_WHITE)
    p.poly(rect(-HALF, RAIL - 30, HALF, RAIL - 20), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, RAIL - 10, HALF, RAIL - 5), fill="#FFFFFF", opacity=0.8)
    return p


DEPTH_K = 520.0  # floor units per unit of depth: how long the parquet's rows look


def fpt(X, D):
    """A floor point given across (X) and away from the viewer (D, DEPTH_K at the back wall)."""
    return floor_point(X, D / DEPTH_K)


def lr_floor(c):
    """Chevron parquet in two tones of the colour mixed with wood."""
    t = tints(c)
    p = Pic("lf")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    base = t["floor"]
    p.poly(box, fill=shade(base))
    cw, h = 66.0, 26.0
    tones = [base, light(base, 0.12), mix(base, shade(base), 0.4)]
    d_min = DEPTH_K * 0.3
    n_rows = int((DEPTH_K - d_min) / h) + 4
    for i in range(-40, 40):
        x0, x1 = i * cw, (i + 1) * cw
        s = 1 if i % 2 == 0 else -1
        for j in range(-2, n_rows):
            d = DEPTH_K - j * h
            # A plank leaning one way in even columns, the other way in odd ones.
            d0 = d if s > 0 else d - cw * 0.5
            d1 = d0 + s * cw * 0.5
            quad = [(x0, d0), (x1, d1), (x1, d1 - h + 3), (x0, d0 - h + 3)]
            if min(q[1] for q in quad) < d_min * 0.9 or min(q[1] for q in quad) > DEPTH_K + h:
                continue
            pts = [fpt(X, D) for X, D in quad]
            q = clip(pts, box)
            if len(q) >= 3:
                p.poly(q, fill=tones[(j + (i // 2)) % 3])
    p.poly(rect(-HALF, FLOOR - 22, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.12)
    p.poly(rect(-HALF, FLOOR - 10, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.1)
    return p


BANDS = [("top", lr_top, FRIEZE, TOPMOST), ("middle", lr_middle, RAIL, FRIEZE),
         ("bottom", lr_bottom, FLOOR, RAIL), ("floor", lr_floor, BOTTOMMOST, FLOOR)]

# ---------------------------------------------------------------- the window


WIN_W, WIN_H = 120.0, 110.0  # half the glass's width, half its height


def window_frame():
    """A square window with a cross of glazing bars and a sill; the glass is left open for the
    view behind. Origin: the middle of the glass."""
    p = Pic("wf")
    W, H, F = WIN_W, WIN_H, 20.0
    outer = rrect(-W - F, -H - F, W + F, H + F, 10)
    glass = rect(-W, -H, W, H)
    p.compound([outer, glass], fill="#EFE3CF")
    p.compound([clip(outer, rect(-W - F, -H + 6, W + F - 6, H + F)), glass], fill=WARM_WHITE)
    p.poly(outer, stroke="#B9A487", sw=4)
    p.poly(glass, stroke="#B9A487", sw=3)
    for bar in (rect(-6, -H, 6, H), rect(-W, -6, W, 6)):
        p.poly(bar, fill=WARM_WHITE, stroke="#B9A487", sw=2.5)
    for a, b in (((-W + 24, H - 70), (-W + 64, H - 24)), ((-W + 22, H - 100), (-W + 34, H - 86)),
                 ((W - 70, -H + 22), (W - 30, -H + 62))):
        p.curve([a, b], stroke="#FFFFFF", sw=6, opacity=0.5)
    # The sill with a little pot of flowers on it.
    sill = rrect(-W - 36, -H - F - 22, W + 36, -H - F + 2, 8)
    blob(p, sill, WOOD, shine=False)
    pot = round_corners([(W - 80, -H - F), (W - 30, -H - F), (W - 24, -H - F + 44),
                         (W - 86, -H - F + 44)], 6)
    for k, (dx, col) in enumerate(((-18, RED), (0, YELLOW), (18, "#A57BD8"))):
        x = W - 55 + dx
        top = -H - F + 80 + (10 if k == 1 else 0)
        p.curve([(x * 0.9 + (W - 55) * 0.1, -H - F + 40), (x, top - 8)], stroke="#4E9E57", sw=3)
        small_flower(p, x, top, col, WARM_WHITE, 1.05)
    p.poly(ellipse(W - 62, -H - F + 52, 10, 4, rot=30), fill="#6CC270")
    blob(p, pot, "#D9734E", shine=False)
    p.poly(rect(W - 86, -H - F + 36, W - 24, -H - F + 44), fill=shade("#D9734E"))
    return p


def window_view():
    """The garden seen through the window, exactly the glass's size."""
    p = Pic("wv")
    W, H = WIN_W, WIN_H
    glass = rect(-W, -H, W, H)
    g = p.grad("linear", [(0, "#7EC4F0"), (1, "#EAF7FF")], x1=0, y1=H, x2=0, y2=-H)
    p.poly(glass, fill=g)
    p.poly(clip(circle(70, 62, 44, 60), glass), fill="#FFF3B0", opacity=0.6)
    p.poly(circle(70, 62, 26, 60), fill="#FFD166")
    sub = Pic("wvc")
    cloud(sub, -50, 60, 0.7)
    p.add(sub)
    far = chaikin([(-W - 20, -30), (-60, -4), (10, -26), (70, -6), (W + 20, -28), (W + 20, -H - 10),
                   (-W - 20, -H - 10)], 2)
    p.poly(clip(far, glass), fill="#A8DDB5")
    near = chaikin([(-W - 20, -60), (-30, -44), (40, -66), (W + 20, -50), (W + 20, -H - 10),
                    (-W - 20, -H - 10)], 2)
    p.poly(clip(near, glass), fill="#6CC270")
    # A round tree and a fence.
    p.poly(rect(-78, -62, -70, -20), fill=DARK_WOOD)
    for dx, dy, r in ((-74, -4, 24), (-90, -14, 16), (-58, -14, 16)):
        p.poly(clip(circle(dx, dy, r, 40), glass), fill="#4E9E57")
    p.poly(clip(circle(-80, 2, 10, 30), glass), fill="#6CC270", opacity=0.7)
    for x in range(int(-W) + 6, int(W), 26):
        p.poly(clip(rrect(x, -H, x + 12, -H + 44, 5), glass), fill=WARM_WHITE)
    p.poly(clip(rect(-W, -H + 22, W, -H + 30), glass), fill=WARM_WHITE)
    for x, y, col in ((10, -88, RED), (60, -80, YELLOW), (-30, -84, "#FFFFFF")):
        small_flower(p, x, y, col, YELLOW if col != YELLOW else WARM_WHITE, 0.8)
    p._grow([(-W, -H), (W, H)])
    return p


# ---------------------------------------------------------------- the rug


def lr_rug():
    """A rectangular rug with a border, diamonds and fringes, lying on the floor. Origin: its
    middle, which is where it is placed."""
    p = Pic("lrr")
    d_back, d_front = 0.84 * DEPTH_K, 0.6 * DEPTH_K
    X = 175.0
    mid = fpt(0, (d_back + d_front) / 2)

    def at(u, v):
        """u across (-1..1), v from front (0) to back (1)."""
        D = d_front + (d_back - d_front) * v
        x, y = fpt(X * u, D)
        return (x - mid[0], y - mid[1])

    def quad(u0, u1, v0, v1):
        return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]
    teal = "#4FB3BF"
    p.poly(quad(-1, 1, 0, 1), fill=teal)
    p.poly(quad(-0.93, 0.93, 0.08, 0.92), fill=CREAM)
    p.poly(quad(-0.86, 0.86, 0.15, 0.85), fill=RED)
    p.poly(quad(-0.8, 0.8, 0.2, 0.8), fill=mix(RED, CREAM, 0.15))
    # A row of diamonds in the middle, and little dots along the cream border.
    for k in range(-3, 4):
        u = k * 0.22
        dia = [at(u, 0.28), at(u + 0.09, 0.5), at(u, 0.72), at(u - 0.09, 0.5)]
        p.poly(dia, fill=YELLOW if k % 2 else CREAM)
        p.poly(dia, stroke=shade(RED), sw=2)
        p.poly([at(u, 0.42), at(u + 0.035, 0.5), at(u, 0.58), at(u - 0.035, 0.5)], fill=teal)
    for k in range(-12, 13):
        for v in (0.115, 0.885):
            x, y = at(k * 0.075, v)
            p.circle(x, y, 3.2, fill=teal)
    p.poly(quad(-1, 1, 0, 1), stroke=line(teal), sw=4)
    for v, down in ((0, -12), (1, 7)):
        for k in range(1, 30):
            x, y = at(-1 + 2 * k / 30, v)
            p.curve([(x, y), (x, y + down)], stroke=CREAM, sw=3)
    return p, mid


# ---------------------------------------------------------------- the double lamp stand


ARM_TIPS = {"red": (-74.0, 430.0), "yellow": (74.0, 372.0)}  # sockets from the foot's middle


def double_stand():
    """Foot, pole and two curved arms. Origin: the middle of its foot on the floor."""
    p = Pic("ds")
    p.poly(ellipse(0, 4, 52, 13), fill="#3B2A4A", opacity=0.2)
    blob(p, ellipse(0, 12, 44, 13), DARK_WOOD, shine=False)
    p.poly(ellipse(0, 16, 30, 6), fill=light(DARK_WOOD, 0.25))
    top = 330.0
    p.poly(rrect(-6, 14, 6, top + 6, 4), fill=WOOD, stroke=line(WOOD), sw=2.5)
    p.poly(rrect(-3, 20, 0, top, 2), fill=light(WOOD, 0.35))
    for tip in ARM_TIPS.values():
        arm = bezier((0, top - 4), (0, top + 40), (tip[0] * 0.9, tip[1] - 80), (tip[0], tip[1] - 14))
        p.curve(arm, stroke=line(WOOD), sw=10)
        p.curve(arm, stroke=WOOD, sw=5)
    blob(p, circle(0, top + 6, 12), YELLOW, shine=False)
    for k in (60, 200):
        p.poly(rrect(-10, k, 10, k + 10, 4), fill=DARK_WOOD)
    return p


def double_shade(color, on):
    """One shade of the double stand. Origin: its socket on the arm's tip."""
    p = Pic("dsh" + color[0] + ("1" if on else "0"))
    col = RED if color == "red" else YELLOW
    if on:
        g = p.grad("radial", [(0, GLOW_IN, 0.95), (0.5, GLOW_OUT, 0.45), (1, GLOW_OUT, 0)],
                   cx=0, cy=-20, r=150)
        p.poly(circle(0, -20, 150, 90), fill=g)
    p.poly(rrect(-7, -16, 7, 4, 3), fill="#8A8A9A")
    low, high = -44.0, 52.0
    body = round_corners([(-36, high), (36, high), (62, low), (-62, low)], 10)
    if on:
        # A soft cone of light falling from the shade, and the bulb's glow under the rim.
        cone = [(-54, low), (54, low), (110, low - 130), (-110, low - 130)]
        cg = p.grad("linear", [(0, "#FFF3B0", 0.7), (1, "#FFF3B0", 0)], x1=0, y1=low, x2=0,
                    y2=low - 130)
        p.poly(round_corners(cone, 20), fill=cg)
        p.poly(ellipse(0, low + 2, 50, 10), fill="#FFF8D6")
        p.circle(0, low + 8, 14, fill="#FFF6C2")
    blob(p, body, mix(col, GLOW_IN, 0.3) if on else col)
    if on:
        inner = p.grad("radial", [(0, "#FFFBE0", 0.85), (1, "#FFFBE0", 0)], cx=0, cy=low, r=70)
        p.poly(clip(body, rect(-100, low, 100, high)), fill=inner)
    for y in (high - 14, low + 14):
        p.poly(clip(body, rect(-100, y - 4, 100, y + 4)), fill=WARM_WHITE, opacity=0.8)
    # Little pompoms along the rim.
    for k in range(-3, 4):
        p.circle(k * 17, low - 4, 5.5, fill=WARM_WHITE if on else shade(WARM_WHITE),
                 stroke=line(col), sw=1.8)
    return p


# ---------------------------------------------------------------- the toy car


def toy_car():
    """A little wooden car, facing right. Origin: the bottom middle, under its wheels."""
    p = Pic("car")
    p.poly(ellipse(0, 0, 44, 5), fill="#3B2A4A", opacity=0.18)
    cab = round_corners([(-20, 30), (20, 30), (12, 54), (-16, 54)], 8)
    blob(p, cab, YELLOW, shine=False)
    for x0, x1 in ((-13, -2), (3, 12)):
        win = round_corners([(x0, 34), (x1, 34), (x1 - 2 + (3 if x1 > 0 else 0), 49),
                             (x0 + 2, 49)], 3)
        p.poly(win, fill="#BFE6FA", stroke=line(YELLOW), sw=2)
    body = rrect(-40, 10, 42, 34, 11)
    blob(p, body, RED)
    p.circle(38, 24, 4.5, fill=YELLOW, stroke=line(YELLOW), sw=1.5)
    p.poly(rrect(-44, 12, -38, 20, 2), fill=shade(RED))
    p.poly(rect(-30, 22, 30, 25), fill=WARM_WHITE, opacity=0.8)
    for x in (-24, 24):
        blob(p, circle(x, 10, 10.5), "#5B9BE6", shine=False)
        p.circle(x, 10, 4, fill=WARM_WHITE, stroke=line("#5B9BE6"), sw=1.5)
    return p


# ---------------------------------------------------------------- the hall's stairs


STEPS = 9
STAIR_X0, STAIR_X1 = 140.0, 690.0  # the front of the lowest step, the wall end of the top one
RISE = 80.0
RUN = (STAIR_X1 - STAIR_X0) / STEPS
RAIL_UP = 96.0  # the handrail above the steps' noses


def step_top(i):
    """The left end and height of the tread of step i (0 the lowest)."""
    return STAIR_X0 + RUN * i, FLOOR + RISE * (i + 1)


def stairs():
    """A flight of wooden stairs rising to the right along the back wall and on up through the
    ceiling, its side closed with panels, and a banister. Origin: the foot of the lowest step,
    on the floor line."""
    p = Pic("st")
    side = mix(HALL_PEACH, WARM_WHITE, 0.12)
    board = mix(WOOD, DARK_WOOD, 0.45)
    top_y = FLOOR + RISE * STEPS
    # The side face: a stepped outline down to the floor.
    prof = [(STAIR_X0, FLOOR)]
    for i in range(STEPS):
        x, y = step_top(i)
        prof += [(x, y), (x + RUN, y)]
    prof += [(STAIR_X1 + 10, top_y), (STAIR_X1 + 10, FLOOR)]
    p.poly(prof, fill=side)

    def under_line(x, drop):
        """Height of a line along the flight's underside, `drop` below the steps' inner corners."""
        return FLOOR + RISE * (x - STAIR_X0) / RUN - drop

    # Panels under the flight, each as tall as the flight above it allows.
    x = STAIR_X0 + RUN * 1.2
    while x + 80 < STAIR_X1:
        x1 = min(x + 100, STAIR_X1 - 16)
        y1 = min(under_line(x, RISE + 70), top_y - 40)
        if y1 - (FLOOR + 56) > 40:
            pn = rrect(x, FLOOR + 56, x1, y1, 8)
            p.poly(pn, fill=shade(side))
            p.poly(rrect(x + 5, FLOOR + 61, x1, y1, 6), fill=light(side, 0.12))
            p.poly(pn, stroke=line(side), sw=2.5, opacity=0.5)
        x = x1 + 18
    p.poly(clip(prof, rect(-2000, FLOOR, 2000, FLOOR + 36)), fill=WARM_WHITE)
    p.poly(clip(prof, rect(-2000, FLOOR, 2000, FLOOR + 10)), fill=shade(WARM_WHITE))
    # The stringer: a wooden board along the flight, sawtoothed under the steps.
    xe = STAIR_X1 + 10
    stringer = [(STAIR_X0, FLOOR), (STAIR_X0, under_line(STAIR_X0, -RISE)), (xe, under_line(xe, -RISE)),
                (xe, under_line(xe, RISE + 22))]
    stringer = clip(stringer, rect(STAIR_X0, FLOOR, xe, 2000))
    p.poly(stringer, fill=board)
    p.poly(clip(stringer, [(STAIR_X0, under_line(STAIR_X0, RISE + 22)), (xe, under_line(xe, RISE + 22)),
                           (xe, under_line(xe, RISE + 10)), (STAIR_X0, under_line(STAIR_X0, RISE + 10))]),
           fill=shade(board))
    p.curve([(STAIR_X0 + 30, max(FLOOR, under_line(STAIR_X0 + 30, RISE + 22))),
             (xe, under_line(xe, RISE + 22))], stroke=line(board), sw=3, bounded=False)
    # Treads and risers.
    for i in range(STEPS):
        x, y = step_top(i)
        riser = rect(x, y - RISE, x + RUN + 2, y - 12)
        p.poly(riser, fill=WARM_WHITE)
        p.poly(rect(x, y - RISE, x + 6, y - 12), fill=shade(WARM_WHITE))
        tread = rrect(x - 10, y - 14, x + RUN + 4, y + 4, 5)
        blob(p, tread, WOOD, shine=False)
        p.poly(rect(x - 6, y - 2, x + RUN, y + 1), fill=light(WOOD, 0.35))
    p.poly(prof, stroke=line(side), sw=3)
    # The banister: balusters, the rail and a newel post with a red ball.
    rail = [(STAIR_X0 + 20, FLOOR + RISE + RAIL_UP), (STAIR_X1 + 10, top_y + RAIL_UP - 16)]
    for i in range(STEPS):
        x, y = step_top(i)
        for f in (0.3, 0.75):
            bx = x + RUN * f
            ry = rail[0][1] + (rail[1][1] - rail[0][1]) * (bx - rail[0][0]) / (rail[1][0] - rail[0][0])
            if bx > STAIR_X0 + 24:
                p.poly(rrect(bx - 4, y, bx + 4, ry, 3), fill=WARM_WHITE, stroke=shade(shade(WARM_WHITE)),
                       sw=2)
    ang = math.atan2(rail[1][1] - rail[0][1], rail[1][0] - rail[0][0])
    nx, ny = -math.sin(ang) * 9, math.cos(ang) * 9
    rail_poly = [(rail[0][0] - nx, rail[0][1] - ny), (rail[1][0] - nx, rail[1][1] - ny),
                 (rail[1][0] + nx, rail[1][1] + ny), (rail[0][0] + nx, rail[0][1] + ny)]
    blob(p, rail_poly, DARK_WOOD, shine=False)
    p.curve([(rail[0][0] + nx * 0.4, rail[0][1] + ny * 0.4),
             (rail[1][0] + nx * 0.4, rail[1][1] + ny * 0.4)], stroke=light(DARK_WOOD, 0.35), sw=3)
    post_x = STAIR_X0 + 14
    blob(p, rrect(post_x - 14, FLOOR, post_x + 14, FLOOR + RISE + RAIL_UP + 10, 6), DARK_WOOD,
         shine=False)
    p.poly(rrect(post_x - 18, FLOOR + RISE + RAIL_UP + 4, post_x + 18, FLOOR + RISE + RAIL_UP + 16, 4),
           fill=light(DARK_WOOD, 0.2))
    blob(p, circle(post_x, FLOOR + RISE + RAIL_UP + 34, 19), RED)
    # The landing of the floor above, where the flight arrives: its edge runs back over the top
    # steps, with a short railing. Only tall screens show all of it.
    lx0, lx1 = STAIR_X1 - 3.6 * RUN, STAIR_X1 + 10
    for k in range(6):
        bx = lx0 + 16 + k * (lx1 - lx0 - 32) / 5
        p.poly(rrect(bx - 4, top_y, bx + 4, top_y + RAIL_UP, 3), fill=WARM_WHITE,
               stroke=shade(shade(WARM_WHITE)), sw=2)
    blob(p, rrect(lx0 - 6, top_y + RAIL_UP - 9, lx1, top_y + RAIL_UP + 9, 6), DARK_WOOD, shine=False)
    edge = rect(lx0 - 10, top_y - 34, lx1, top_y + 6)
    p.poly(edge, fill=WARM_WHITE)
    p.poly(rect(lx0 - 10, top_y - 34, lx1, top_y - 24), fill=shade(WARM_WHITE))
    p.poly(rect(lx0 - 10, top_y - 4, lx1, top_y + 6), fill=WOOD)
    p.poly(edge, stroke=line(side), sw=2.5)
    blob(p, rrect(lx0 - 18, top_y - 40, lx0 + 8, top_y + RAIL_UP + 14, 5), DARK_WOOD, shine=False)
    blob(p, circle(lx0 - 5, top_y + RAIL_UP + 32, 15), RED)
    return p


def stair_glow():
    """A warm light lying along one step's tread, with a twinkle. Origin: the middle of the
    tread's front edge."""
    p = Pic("sg")
    g = p.grad("radial", [(0, "#FFF6C8", 1), (0.45, GLOW_OUT, 0.75), (1, GLOW_OUT, 0)],
               cx=0, cy=10, r=RUN * 0.95)
    p.poly(ellipse(0, 10, RUN * 0.95, 46, n=60), fill=g)
    p.poly(rrect(-RUN * 0.5 - 4, -6, RUN * 0.5 + 2, 6, 5), fill="#FFE9A0")
    p.poly(rrect(-RUN * 0.5, -2, RUN * 0.5 - 2, 3, 2), fill="#FFFFFF", opacity=0.9)
    sparkle = [(0, 34), (5, 19), (20, 14), (5, 9), (0, -6), (-5, 9), (-20, 14), (-5, 19)]
    p.poly(round_corners([(x + 8, y + 8) for x, y in sparkle], 2), fill="#FFFFFF")
    return p


# ---------------------------------------------------------------- the kitchen's yellow lamp


def wall_lamp(on):
    """A wall lamp: a round wooden plate, a curved brass arm and a yellow tulip shade that opens
    upwards. Origin: the middle of the plate."""
    p = Pic("wl" + ("1" if on else "0"))
    brass = "#D9B36A"
    sx, sy = 58.0, 40.0  # the shade's foot
    if on:
        g = p.grad("radial", [(0, GLOW_IN, 0.8), (0.5, GLOW_OUT, 0.3), (1, GLOW_OUT, 0)],
                   cx=sx, cy=sy + 40, r=140)
        p.poly(circle(sx, sy + 40, 140, 90), fill=g)
    blob(p, ellipse(0, 0, 22, 30), WOOD, shine=False)
    p.circle(0, 0, 6, fill=brass, stroke=line(brass), sw=2)
    arm = bezier((0, 0), (30, -12), (sx + 4, sy - 52), (sx, sy - 4))
    p.curve(arm, stroke=line(brass), sw=9)
    p.curve(arm, stroke=brass, sw=5)
    blob(p, rrect(sx - 10, sy - 8, sx + 10, sy + 6, 4), brass, shine=False)
    if on:
        p.circle(sx, sy + 22, 13, fill="#FFF6C2")
    cup = chaikin([(sx - 44, sy + 76), (sx - 22, sy + 60), (sx, sy + 78), (sx + 22, sy + 60),
                   (sx + 44, sy + 76), (sx + 34, sy + 20), (sx + 12, sy + 2), (sx - 12, sy + 2),
                   (sx - 34, sy + 20)], 2)
    blob(p, cup, light(YELLOW, 0.3) if on else YELLOW)
    p.poly(clip(cup, rect(sx - 100, sy + 18, sx + 100, sy + 24)), fill=WARM_WHITE, opacity=0.8)
    for dx, dy in ((-20, 44), (0, 50), (20, 44), (-10, 32), (10, 32)):
        p.circle(sx + dx, sy + dy, 4, fill="#F39A4C")
    # Drawn a size up from life, like everything a child may tap.
    big = Pic("wlb" + ("1" if on else "0"))
    big.add(p, s=1.3)
    return big


# ---------------------------------------------------------------- writing


def write():
    grp = "Room: living_room"
    for part, fn, y0, y1 in BANDS:
        for cname, col in COLORS:
            edge = y1 if part == "floor" else y0
            save(fn(col), "living_room/%s_%s.svg" % (part, cname), grp,
                 "%s band, %s; place its pivot at (0, %s)" % (part, cname, w(edge)),
                 anchor=(0, edge), box=band_box(y0, y1) if part != "floor" else
                 (-HALF, y0, HALF, y1 + SEAM))
    for side, door in (("left", True), ("right", False)):
        s = 1 if side == "right" else -1
        x1 = 1200.0
        box_y0 = math.floor(persp_y(FLOOR, x1)) - 3
        box = (min(s * WALL_X, s * x1) - 3, box_y0, max(s * WALL_X, s * x1) + 3, TOPMOST)
        save(side_wall(CORAL, side, door),
             "living_room/wall_%s%s.svg" % (side, "_door" if door else ""), grp,
             "%s wall %s; pivot on the back corner at floor level: place it at (%s, %s)" %
             (side, "with a door opening" if door else "without a door", w(s * WALL_X), w(FLOOR)),
             anchor=(s * WALL_X, FLOOR), box=box)
    save(window_frame(), "living_room/window_frame.svg", grp,
         "square window frame with a sill and a flower pot; the glass (%s × %s) is left open for "
         "the view behind; pivot at the glass's middle" % (w(2 * WIN_W), w(2 * WIN_H)),
         anchor=(0, 0))
    save(window_view(), "living_room/window_view.svg", grp,
         "the garden seen through the window, the glass's size; pivot at its middle: place it "
         "where the window is", anchor=(0, 0), pad=0)
    rug, mid = lr_rug()
    save(rug, "living_room/rug.svg", grp,
         "rectangular rug lying on the floor; pivot at its middle: place it at (0, %s)" %
         w(mid[1]), anchor=(0, 0))
    save(double_stand(), "living_room/double_lamp_stand.svg", grp,
         "the double lamp stand's foot, pole and arms; pivot at the middle of its foot. The red "
         "shade's socket is at (%s, %s) from it, the yellow one's at (%s, %s)" %
         (w3(ARM_TIPS["red"][0]), w3(ARM_TIPS["red"][1]), w3(ARM_TIPS["yellow"][0]),
          w3(ARM_TIPS["yellow"][1])), anchor=(0, 0))
    for color in ("red", "yellow"):
        for on in (False, True):
            save(double_shade(color, on), "living_room/lamp_%s_%s.svg" % (color, "on" if on else "off"),
                 grp, "the double stand's %s shade %s; pivot at its socket" %
                 (color, "lit, with its glow" if on else "dark"), anchor=(0, 0))
    save(toy_car(), "living_room/toy_car.svg", "Movable objects",
         "little wooden car; pivot at the bottom centre, under the wheels", anchor=(0, 0))
    g = "Room: entrance_hall"
    save(stairs(), "entrance_hall/stairs.svg", g,
         "the stairs up: %d steps rising to the right along the back wall, %s wide and %s per "
         "step, with a banister; pivot at the foot of the lowest step on the floor line" %
         (STEPS, w(RUN), w(RISE)), anchor=(STAIR_X0, FLOOR))
    save(stair_glow(), "entrance_hall/stair_glow.svg", g,
         "warm light on one step; pivot at the middle of the tread's front edge: step i (0 the "
         "lowest) at (%s + %s × i, %s × (i + 1)) from the stairs' pivot" %
         (w3(RUN / 2), w3(RUN), w(RISE)), anchor=(0, 0))
    for on in (False, True):
        save(wall_lamp(on), "kitchen/wall_lamp_%s.svg" % ("on" if on else "off"), "Room: kitchen",
             "yellow wall lamp %s; pivot at the middle of its wall plate" %
             ("lit, with its glow" if on else "dark"), anchor=(0, 0))


SECTION = """The living room's bands follow the same heights as the other rooms' (`top` from 3.3,
`middle` from -0.4, `bottom` from the floor line -2.4, `floor` below it): a leafy vine under a
white picture rail, a trellis wallpaper with tulips, a beadboard wainscot and a chevron parquet.
Its side walls are coral. Suggested first colours: red (top), orange (middle), yellow (bottom),
orange (floor)."""
