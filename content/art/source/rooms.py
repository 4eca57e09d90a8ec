"""Rooms: the back wall in four recolourable bands (top, middle, bottom, floor) in the six colour
variants, the side walls with their doors, door arrows, the skirting, rugs, the ceiling lamp, and
the entrance hall's front door and circle window.

All drawn in world space (y up, user units) with one vanishing point, so the floor, the side
walls and the doors meet where they should:
- the back wall stands from the floor line y = -240 upwards; the floor runs down to the screen's
  bottom edge and beyond;
- side walls stand at x = +-700 and run out towards the viewer.
"""
import math

from artkit import (Pic, bezier, blob, chaikin, round_corners, circle, clip, ellipse, light, line, mix, rect, rrect,
                    shade, star, hls_adjust)
from moffles import stitch
from registry import save

VP = (0.0, 50.0)  # the vanishing point
FLOOR = -240.0  # floor line along the back wall
RAIL = -40.0  # top of the wainscot
FRIEZE = 330.0  # where the top band begins
TOPMOST = 760.0  # the pictures reach this high, for tall screens
BOTTOMMOST = -720.0
HALF = 1250.0  # half the width of the back-wall pictures
SEAM = 4.0  # each band reaches this far under its neighbours so no gap can show
WALL_X = 700.0

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
OUTLINE_BROWN = "#5B3A2E"

COLORS = [("red", "#E85D5D"), ("green", "#6CC270"), ("blue", "#5B9BE6"), ("yellow", "#F7CF4A"),
          ("purple", "#A57BD8"), ("orange", "#F39A4C")]
HALL_PEACH = "#F6B68A"
KITCHEN_YELLOW = "#FFD166"


def tints(c):
    """The tones a band is painted in, from one of the six colours."""
    return dict(
        pale=mix(c, CREAM, 0.72),
        soft=mix(c, CREAM, 0.5),
        mid=mix(c, CREAM, 0.3),
        deep=hls_adjust(mix(c, CREAM, 0.12), lmul=0.9),
        floor=mix(mix(c, WOOD, 0.55), CREAM, 0.12),
    )


def persp_y(y_at_wall, x):
    """Height at screen x of a line that meets the back corner (x = 700) at y_at_wall and runs
    towards the vanishing point: lines along a side wall."""
    return VP[1] + (y_at_wall - VP[1]) * abs(x) / WALL_X


def band_box(y0, y1):
    return (-HALF, y0 - SEAM, HALF, y1 + SEAM)


def base_band(p, y0, y1, fill):
    r = rect(-HALF, y0 - SEAM, HALF, y1 + SEAM)
    p.poly(r, fill=fill)
    return r


# ---------------------------------------------------------------- entrance hall bands


def hall_top(c):
    t = tints(c)
    p = Pic("ht")
    base_band(p, FRIEZE, TOPMOST, t["mid"])
    # Small diamonds high up, for tall screens.
    for row, y in enumerate(range(440, 760, 60)):
        for x in range(-1250 + (30 if row % 2 else 0), 1260, 60):
            p.poly([(x, y - 7), (x + 6, y), (x, y + 7), (x - 6, y)], fill=t["soft"])
    # A rail, then lace scallops hanging from it.
    p.poly(rect(-HALF, FRIEZE - SEAM, HALF, FRIEZE + 14), fill=t["deep"])
    p.poly(rect(-HALF, FRIEZE + 14, HALF, FRIEZE + 22), fill=WARM_WHITE)
    p.poly(rect(-HALF, FRIEZE + 20, HALF, FRIEZE + 23), fill=shade(WARM_WHITE))
    for x in range(-1250, 1260, 50):
        p.poly([(x - 25, 396)] + [(x - 25 * math.cos(math.pi * k / 16),
                                   396 - 36 * math.sin(math.pi * k / 16)) for k in range(17)],
               fill=t["pale"])
        p.circle(x, 374, 5, fill=t["soft"])
    p.poly(rect(-HALF, 394, HALF, 402), fill=t["pale"])
    p.poly(rect(-HALF, 400, HALF, 403), fill=t["soft"])
    return p


def small_flower(p, x, y, petal, middle, s=1.0):
    for k in range(5):
        a = math.radians(90 + 72 * k)
        p.circle(x + 7 * s * math.cos(a), y + 7 * s * math.sin(a), 5.2 * s, fill=petal)
    p.circle(x, y, 4 * s, fill=middle)


def hall_middle(c):
    t = tints(c)
    p = Pic("hm")
    base_band(p, RAIL, FRIEZE, t["pale"])
    stripe = mix(t["pale"], t["soft"], 0.45)
    for x in range(-1250, 1260, 120):
        p.poly(rect(x - 30, RAIL - SEAM, x + 30, FRIEZE + SEAM), fill=stripe)
        p.poly(rect(x - 34, RAIL - SEAM, x - 30, FRIEZE + SEAM), fill=t["soft"], opacity=0.6)
        p.poly(rect(x + 30, RAIL - SEAM, x + 34, FRIEZE + SEAM), fill=t["soft"], opacity=0.6)
    for row, y in enumerate(range(10, 330, 80)):
        for x in range(-1250, 1260, 120):
            xx = x + 60
            yy = y + (40 if (x // 120) % 2 else 0)
            if RAIL + 20 < yy < FRIEZE - 20:
                small_flower(p, xx, yy, WARM_WHITE, t["mid"])
    return p


def hall_bottom(c):
    t = tints(c)
    p = Pic("hb")
    base_band(p, FLOOR, RAIL, t["mid"])
    for x in range(-1250, 1250, 200):
        panel = rrect(x + 22, FLOOR + 44, x + 178, RAIL - 42, 14)
        p.poly(panel, fill=shade(t["mid"]))
        inner = rrect(x + 28, FLOOR + 50, x + 172, RAIL - 48, 10)
        p.poly(inner, fill=t["soft"])
        p.poly(clip(inner, rect(-2000, FLOOR + 50, 2000, FLOOR + 62)), fill=t["mid"])
        p.poly(panel, stroke=line(t["mid"]), sw=2.5, opacity=0.5)
    # The chair rail: a rounded moulding with its shadow beneath.
    p.poly(rect(-HALF, RAIL - 30, HALF, RAIL - 24), fill=shade(t["mid"]))
    p.poly(rect(-HALF, RAIL - 24, HALF, RAIL + SEAM), fill=WARM_WHITE)
    p.poly(rect(-HALF, RAIL - 24, HALF, RAIL - 16), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, RAIL - 8, HALF, RAIL - 4), fill="#FFFFFF", opacity=0.7)
    return p


def floor_point(X, depth):
    """Screen position of a floor point: X across (in back-wall units), depth 1 at the back wall
    and smaller towards the viewer."""
    s = 1.0 / depth
    return (VP[0] + X * s, VP[1] + (FLOOR - VP[1]) * s)


def floor_depths(step):
    """Depths of the floor rows from the back wall to below the screen's bottom."""
    out = [1.0]
    z = 1.0
    while True:
        z -= step
        out.append(z)
        if floor_point(0, z)[1] < BOTTOMMOST - 60:
            return out


def hall_floor(c):
    t = tints(c)
    p = Pic("hf")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    p.poly(box, fill=t["floor"])
    board = 80.0
    depths = floor_depths(0.16)
    k = 0
    for X in [board * i for i in range(-40, 41)]:
        # Every other board a shade lighter; seams across boards at staggered depths.
        if k % 2 == 0:
            quad = [floor_point(X, 1.0), floor_point(X + board, 1.0),
                    floor_point(X + board, 0.2), floor_point(X, 0.2)]
            p.poly(clip(quad, box), fill=light(t["floor"], 0.12))
        k += 1
        a, b = floor_point(X, 1.0), floor_point(X, 0.2)
        seg = clip_segment(a, b)
        if seg:
            p.curve(seg, stroke=shade(shade(t["floor"])), sw=3, bounded=False)
        for j in range(len(depths) - 1):
            if (j + k) % 3 == 0:
                z = depths[j]
                q0, q1 = floor_point(X, z), floor_point(X + board, z)
                seg = clip_segment(q0, q1)
                if seg:
                    p.curve(seg, stroke=shade(shade(t["floor"])), sw=2.5, bounded=False)
    # The shadow along the back wall.
    p.poly(rect(-HALF, FLOOR - 22, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.12)
    p.poly(rect(-HALF, FLOOR - 10, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.1)
    return p


def clip_segment(a, b, box=(-HALF, BOTTOMMOST, HALF, FLOOR)):
    """The part of segment a-b inside the box (Liang-Barsky)."""
    x0, y0, x1, y1 = box
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for pp, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if pp == 0:
            if q < 0:
                return None
            continue
        r = q / pp
        if pp < 0:
            t0 = max(t0, r)
        else:
            t1 = min(t1, r)
    if t0 >= t1:
        return None
    return [(a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)]


# ---------------------------------------------------------------- kitchen bands


def kitchen_top(c):
    t = tints(c)
    p = Pic("kt")
    base_band(p, FRIEZE, TOPMOST, WARM_WHITE)
    # Gingham: light stripes each way, darker where they cross.
    for y in range(int(FRIEZE) + 30, 770, 36):
        p.poly(rect(-HALF, y, HALF, y + 18), fill=t["soft"], opacity=0.55)
    for x in range(-1250, 1260, 36):
        p.poly(rect(x, FRIEZE + 26, x + 18, TOPMOST + SEAM), fill=t["soft"], opacity=0.55)
    # A shelf edge with a wavy valance.
    p.poly(rect(-HALF, FRIEZE - SEAM, HALF, FRIEZE + 16), fill=t["deep"])
    p.poly(rect(-HALF, FRIEZE + 16, HALF, FRIEZE + 28), fill=WOOD)
    p.poly(rect(-HALF, FRIEZE + 24, HALF, FRIEZE + 28), fill=light(WOOD, 0.3))
    for x in range(-1250, 1260, 40):
        p.poly([(x - 20, FRIEZE + 16)] + [(x - 20 * math.cos(math.pi * k / 12),
                                           FRIEZE + 16 - 14 * math.sin(math.pi * k / 12))
                                          for k in range(13)], fill=t["deep"])
        p.circle(x, FRIEZE + 7, 3.2, fill=WARM_WHITE)
    return p


def kitchen_middle(c):
    t = tints(c)
    p = Pic("km")
    base_band(p, RAIL, FRIEZE, t["pale"])
    for row, y in enumerate(range(int(RAIL) + 46, int(FRIEZE) - 20, 72)):
        for x in range(-1250 + (45 if row % 2 else 0), 1260, 90):
            if row % 2:
                p.circle(x, y, 10, fill=WARM_WHITE)
            else:
                # A cherry pair with a leaf.
                p.curve(bezier((x - 9, y - 6), (x - 6, y + 8), (x, y + 16), (x + 2, y + 20)),
                        stroke=t["deep"], sw=2.5)
                p.curve(bezier((x + 9, y - 4), (x + 6, y + 8), (x + 4, y + 16), (x + 2, y + 20)),
                        stroke=t["deep"], sw=2.5)
                p.poly(ellipse(x + 10, y + 20, 9, 4.5, rot=20), fill=t["soft"])
                p.circle(x - 9, y - 9, 8, fill=t["deep"])
                p.circle(x + 9, y - 7, 8, fill=t["deep"])
                p.circle(x - 11.5, y - 6.5, 2.4, fill=WARM_WHITE)
                p.circle(x + 6.5, y - 4.5, 2.4, fill=WARM_WHITE)
    return p


def kitchen_bottom(c):
    t = tints(c)
    p = Pic("kb")
    base_band(p, FLOOR, RAIL, shade(WARM_WHITE))
    size = 46
    for i, x in enumerate(range(-1250, 1250, size)):
        for j, y in enumerate(range(int(FLOOR) + 36, int(RAIL) - 26, size)):
            fill = t["mid"] if (i + j) % 2 == 0 else WARM_WHITE
            tile = rrect(x + 3, y + 3, x + size - 3, y + size - 3, 7, 4)
            p.poly(tile, fill=fill)
            p.poly(clip(tile, rect(-2000, y + size - 14, 2000, y + size - 3)),
                   fill="#FFFFFF", opacity=0.35)
    # A tiled edge on top.
    p.poly(rect(-HALF, RAIL - 26, HALF, RAIL + SEAM), fill=t["deep"])
    p.poly(rect(-HALF, RAIL - 12, HALF, RAIL - 6), fill=light(t["deep"], 0.35))
    return p


def kitchen_floor(c):
    t = tints(c)
    p = Pic("kf")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    light_tile = mix(WARM_WHITE, t["floor"], 0.12)
    p.poly(box, fill=light_tile)
    tile = 110.0
    depths = floor_depths(0.13)
    for j in range(len(depths) - 1):
        z0, z1 = depths[j], depths[j + 1]
        for i in range(-30, 30):
            if (i + j) % 2:
                continue
            X = i * tile
            quad = [floor_point(X, z0), floor_point(X + tile, z0), floor_point(X + tile, z1),
                    floor_point(X, z1)]
            q = clip(quad, box)
            if len(q) >= 3:
                p.poly(q, fill=t["floor"])
    p.poly(rect(-HALF, FLOOR - 22, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.12)
    p.poly(rect(-HALF, FLOOR - 10, HALF, FLOOR + SEAM), fill="#3B2A4A", opacity=0.1)
    return p


# ---------------------------------------------------------------- shared room pieces


def skirting():
    p = Pic("sk")
    r = rect(-HALF, FLOOR, HALF, FLOOR + 36)
    p.poly(r, fill=WARM_WHITE)
    p.poly(rect(-HALF, FLOOR, HALF, FLOOR + 10), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, FLOOR + 30, HALF, FLOOR + 36), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, FLOOR + 26, HALF, FLOOR + 30), fill="#FFFFFF")
    return p


def door_geom(side):
    """Corners of the door opening on a side wall: near the corner (hinge) and further out."""
    xa, xb = 740.0, 866.0
    top = 80.0  # height of the door's top where its line meets the back corner
    pts = [(xa, persp_y(FLOOR, xa)), (xb, persp_y(FLOOR, xb)), (xb, persp_y(top, xb)),
           (xa, persp_y(top, xa))]
    if side == "left":
        pts = [(-x, y) for x, y in pts]
    return pts


def quad_at(q, u0, u1, v0, v1):
    """A sub-quad of a door-like quad (corners: bottom near, bottom far, top far, top near)."""
    def at(u, v):
        b = (q[0][0] + (q[1][0] - q[0][0]) * u, q[0][1] + (q[1][1] - q[0][1]) * u)
        t = (q[3][0] + (q[2][0] - q[3][0]) * u, q[3][1] + (q[2][1] - q[3][1]) * u)
        return (b[0] + (t[0] - b[0]) * v, b[1] + (t[1] - b[1]) * v)
    return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]


def side_wall(color, side, door):
    p = Pic("sw" + side[0])
    s = 1 if side == "right" else -1
    x0, x1 = WALL_X, 1200.0

    def X(x):
        return s * x

    def band(y_lo, y_hi):
        """The part of the wall between two lines that run along it."""
        return [(X(x0), persp_y(y_lo, x0)), (X(x1), persp_y(y_lo, x1)),
                (X(x1), min(TOPMOST, persp_y(y_hi, x1))), (X(x0), min(TOPMOST, persp_y(y_hi, x0)))]
    upper = band(RAIL, 2000)
    upper = [(x, min(y, TOPMOST)) for x, y in upper]
    upper = [upper[0], upper[1], (X(x1), TOPMOST), (X(x0), TOPMOST)]
    wall = color
    p.poly(upper, fill=color)
    low = band(FLOOR, RAIL)
    p.poly(low, fill=mix(shade(color), color, 0.35))
    rail = band(RAIL - 24, RAIL)
    p.poly(rail, fill=WARM_WHITE)
    p.poly(band(RAIL - 24, RAIL - 16), fill=shade(WARM_WHITE))
    p.poly(band(FRIEZE, FRIEZE + 22), fill=mix(wall, WARM_WHITE, 0.25))
    p.poly(band(FRIEZE + 14, FRIEZE + 22), fill=WARM_WHITE)
    skirt = band(FLOOR, FLOOR + 36)
    p.poly(skirt, fill=WARM_WHITE)
    p.poly(band(FLOOR, FLOOR + 10), fill=shade(WARM_WHITE))
    # Shade in the corner so the two walls part clearly.
    corner = [(X(x0), persp_y(FLOOR, x0)), (X(x0 + 26), persp_y(FLOOR, x0 + 26)),
              (X(x0 + 26), TOPMOST), (X(x0), TOPMOST)]
    p.poly(corner, fill="#3B2A4A", opacity=0.12)
    if door:
        q = door_geom(side)
        frame_q = [(q[0][0] - s * 14, persp_y(FLOOR, q[0][0] - s * 14)),
                   (q[1][0] + s * 14, persp_y(FLOOR, q[1][0] + s * 14)),
                   (q[2][0] + s * 14, q[2][1] + 17), (q[3][0] - s * 14, q[3][1] + 14)]
        p.poly(frame_q, fill=WARM_WHITE)
        p.poly(quad_at(frame_q, 0, 1, 0.9, 1.0), fill="#FFFFFF", opacity=0.6)
        p.poly(frame_q, stroke=shade(shade(WARM_WHITE)), sw=3)
        p.poly(q, fill="#6B4A3A")
    p.curve([(X(x0), persp_y(FLOOR, x0)), (X(x0), TOPMOST)], stroke=line(color), sw=4,
            bounded=False)
    return p


def door_leaf(q, s):
    """A wooden door filling the opening q."""
    p = Pic("dl")
    p.poly(q, fill=WOOD)
    p.poly(quad_at(q, 0.0, 0.12, 0, 1), fill=shade(WOOD))
    for v0, v1 in ((0.1, 0.44), (0.54, 0.9)):
        panel = quad_at(q, 0.2, 0.8, v0, v1)
        p.poly(panel, fill=shade(WOOD))
        p.poly(quad_at(q, 0.24, 0.8, v0 + 0.02, v1), fill=light(WOOD, 0.18))
        p.poly(panel, stroke=line(WOOD), sw=2.5)
    knob = quad_at(q, 0.84, 0.84, 0.47, 0.47)[0]
    p.circle(knob[0], knob[1], 9, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2.5)
    p.circle(knob[0] - 2.5, knob[1] + 2.5, 3, fill="#FFFFFF", opacity=0.7)
    for v in (0.15, 0.82):
        h = quad_at(q, 0.02, 0.07, v - 0.03, v + 0.03)
        p.poly(h, fill="#D9B36A", stroke=line("#D9B36A"), sw=1.5)
    p.poly(q, stroke=line(WOOD), sw=4)
    return p


def doorway_glow(p, q, tag):
    """What shows through an open door: light from the next room and a bit of its floor."""
    x0 = min(x for x, _ in q)
    x1 = max(x for x, _ in q)
    g = p.grad("linear", [(0, "#FFF1C7"), (1, "#FFD98A")], x1=x0, y1=q[3][1], x2=x0, y2=q[0][1])
    p.poly(q, fill=g)
    floor_part = quad_at(q, 0, 1, 0, 0.16)
    p.poly(floor_part, fill=mix(WOOD, "#FFD98A", 0.4))


def door_open(q, s):
    p = Pic("do" + ("r" if s > 0 else "l"))
    doorway_glow(p, q, "d")
    # The door has swung away into the next room: we see its face, narrow, beside the hinge.
    xa = q[0][0]
    w = 58
    leaf = [(xa, q[0][1]), (xa + s * w, q[0][1]), (xa + s * w, q[3][1]), (xa, q[3][1])]
    p.poly(leaf, fill=shade(WOOD))
    p.poly([(xa + s * 4, q[0][1] + 4), (xa + s * (w - 8), q[0][1] + 4),
            (xa + s * (w - 8), q[3][1] - 4), (xa + s * 4, q[3][1] - 4)], fill=WOOD)
    for v0, v1 in ((0.1, 0.44), (0.54, 0.9)):
        y0 = q[0][1] + (q[3][1] - q[0][1]) * v0
        y1 = q[0][1] + (q[3][1] - q[0][1]) * v1
        pn = [(xa + s * 14, y0), (xa + s * (w - 16), y0), (xa + s * (w - 16), y1), (xa + s * 14, y1)]
        p.poly(pn, fill=shade(WOOD), stroke=line(WOOD), sw=2)
    ky = q[0][1] + (q[3][1] - q[0][1]) * 0.47
    p.circle(xa + s * (w - 8), ky, 6, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(leaf, stroke=line(WOOD), sw=3.5)
    p.poly(q, stroke="#6B4A3A", sw=3)
    return p


def door_swing(q, s, f):
    """The door part of the way open (f from 0, shut, to 1, as far as it goes): its far edge
    swings in towards the hinge, and its face turns away from the light as it goes."""
    p = Pic("ds" + ("r" if s > 0 else "l") + str(int(f * 100)))
    doorway_glow(p, q, "s")
    xa = q[0][0]
    w = 58
    far_x = q[1][0] + (xa + s * w - q[1][0]) * f
    far_bottom = q[1][1] + (q[0][1] - q[1][1]) * f
    far_top = q[2][1] + (q[3][1] - q[2][1]) * f
    leaf = [q[0], (far_x, far_bottom), (far_x, far_top), q[3]]
    face = mix(WOOD, shade(WOOD), f)
    p.poly(leaf, fill=face)
    p.poly(quad_at(leaf, 0.0, 0.12, 0, 1), fill=shade(face))
    for v0, v1 in ((0.1, 0.44), (0.54, 0.9)):
        panel = quad_at(leaf, 0.2, 0.8, v0, v1)
        p.poly(panel, fill=shade(face), stroke=line(WOOD), sw=2.5)
    knob = quad_at(leaf, 0.84, 0.84, 0.47, 0.47)[0]
    p.circle(knob[0], knob[1], 9 - 3 * f, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2.5)
    p.poly(leaf, stroke=line(WOOD), sw=4 - 0.5 * f)
    p.poly(q, stroke="#6B4A3A", sw=3)
    return p


def room_veil_fill():
    """The warm light of a doorway that sweeps across the view between rooms: one tile of its
    solid middle, tiled over the view by the game (so nothing the size of the screen is drawn)."""
    p = Pic("rvf")
    p.poly(rect(-50, -50, 50, 50), fill="#FFF1C7")
    return p


def room_veil_edge():
    """The same light's soft edge: full at its left side, gone at its right; stretched along the
    edge of the light and tiled the other way."""
    p = Pic("rve")
    warm = "#FFF1C7"
    g = p.grad("linear", [(0, warm, 1), (1, warm, 0)], x1=-50, y1=0, x2=50, y2=0)
    p.poly(rect(-50, -50, 50, 50), fill=g)
    return p


def arrow_sign(direction):
    """A round sign with a big arrow: which way the door or the stairs lead."""
    p = Pic("ar" + direction)
    disc = circle(0, 0, 56)
    blob(p, disc, WARM_WHITE, sh="#F1E4CC", ln="#B07A52", sw=5)
    green = "#6CC270"
    arrow = [(-34, 13), (0, 13), (0, 34), (38, 0), (0, -34), (0, -13), (-34, -13)]
    arrow = round_corners(arrow, 7)
    rot = {"right": 0, "up": 90, "left": 180, "down": 270}[direction]
    from artkit import rotate
    arrow = rotate(arrow, rot)
    blob(p, arrow, green, shine=False)
    return p


def ceiling_lamp(on):
    p = Pic("cl" + ("1" if on else "0"))
    shade_col = "#4FB3BF"
    if on:
        g = p.grad("radial", [(0, "#FFF3B0", 0.75), (0.45, "#FFE08A", 0.35), (1, "#FFE08A", 0)],
                   cx=0, cy=-250, r=190)
        p.poly(circle(0, -250, 190, 90), fill=g)
    p.curve([(0, 0), (0, -170)], stroke="#5B3A2E", sw=5)
    blob(p, rrect(-16, -14, 16, 10, 7), WOOD, shine=False)
    blob(p, rrect(-12, -184, 12, -164, 5), "#8A8A9A", shine=False)
    dome = chaikin([(-84, -240), (-70, -210), (-38, -180), (0, -172), (38, -180), (70, -210),
                    (84, -240)], 2)
    rim = [(84, -240), (60, -246), (0, -250), (-60, -246), (-84, -240)]
    body = dome + rim
    if on:
        p.poly(ellipse(0, -246, 62, 16), fill="#FFF8D6")
        bulb = "#FFF6C2"
    else:
        p.poly(ellipse(0, -246, 62, 16), fill="#4A3C52", opacity=0.5)
        bulb = "#F4EEDC"
    blob(p, circle(0, -252, 22), bulb, sh="#F2D98A" if on else "#DCD2BD",
         ln="#D9A03A" if on else "#B5A88E", shine=False)
    blob(p, body, shade_col)
    p.poly(clip(body, rect(-200, -236, 200, -226)), fill=WARM_WHITE, opacity=0.9)
    for k in range(-3, 4):
        p.circle(k * 22, -231, 3, fill=shade_col)
    return p


def ceiling_cord(colour, width):
    """A straight length of a hanging lamp's cord (or rod): 1 unit long, stretched by the game
    from the lamp up to the top of the view. Origin: its lower end."""
    p = Pic("cc")
    p.poly(rect(-width / 2.0, 0, width / 2.0, 100), fill=colour)
    return p


def ceiling_rose():
    """The little wooden plate a hanging lamp's cord comes out of, on the ceiling at the top of
    the view. Origin: the middle of its top edge."""
    p = Pic("cr")
    blob(p, rrect(-30, -22, 30, 4, 9), WOOD, shine=False)
    p.poly(rect(-30, -4, 30, 4), fill=light(WOOD, 0.2))
    return p


def hall_rug():
    p = Pic("rh")
    rings = ["#E85D5D", CREAM, "#F7CF4A", "#6CC270", CREAM, "#F39A4C", "#5B9BE6"]
    rx, ry = 300.0, 62.0
    for k, col in enumerate(rings):
        f = 1 - k * 0.13
        e = ellipse(0, 0, rx * f, ry * f, n=160)
        if k == 0:
            blob(p, e, col, lit=None, shine=False)
        else:
            p.poly(e, fill=col)
            p.poly(e, stroke=shade(col), sw=2)
    p.poly(ellipse(0, 0, rx, ry, n=160), stroke=line(rings[0]), sw=4)
    return p


def kitchen_rug():
    p = Pic("rk")
    # A striped runner lying on the floor: its back edge is shorter than its front edge.
    y_back, y_front = -330.0, -430.0
    zb = (FLOOR - VP[1]) / (y_back - VP[1])
    zf = (FLOOR - VP[1]) / (y_front - VP[1])
    X = 200.0
    q = [floor_point(-X, zf), floor_point(X, zf), floor_point(X, zb), floor_point(-X, zb)]
    q = [(x, y - y_back) for x, y in q]  # the rug's own origin: the middle of its back edge
    base = "#5B9BE6"
    p.poly(q, fill=base)
    n = 9
    for k in range(n):
        if k % 2 == 0:
            continue
        u0, u1 = k / n, (k + 1) / n
        stripe = [tuple(a + (b - a) * u0 for a, b in zip(q[3], q[0])),
                  tuple(a + (b - a) * u0 for a, b in zip(q[2], q[1])),
                  tuple(a + (b - a) * u1 for a, b in zip(q[2], q[1])),
                  tuple(a + (b - a) * u1 for a, b in zip(q[3], q[0]))]
        p.poly(stripe, fill=CREAM if k % 4 == 1 else "#F7CF4A")
    p.poly(q, stroke=line(base), sw=4)
    for a, b in ((q[0], q[1]), (q[3], q[2])):
        down = -12 if a is q[0] else 8
        for k in range(1, 24):
            x = a[0] + (b[0] - a[0]) * k / 24
            y = a[1] + (b[1] - a[1]) * k / 24
            p.curve([(x, y), (x, y + down)], stroke=CREAM, sw=3)
    return p


# ---------------------------------------------------------------- the entrance hall's door and window


def front_door(open_):
    p = Pic("fd" + ("1" if open_ else "0"))
    W, H = 100.0, 340.0  # half the opening's width, its height
    red = "#E85D5D"
    frame = rrect(-W - 26, 0, W + 26, H + 26, 10)
    arch_top = H + 26
    blob(p, frame, WARM_WHITE, sh="#EFE3CF", ln="#B9A487", shine=False)
    opening = rect(-W, 0, W, H)
    if open_:
        sky = p.grad("linear", [(0, "#8CCBF2"), (1, "#D8F0FF")], x1=0, y1=H, x2=0, y2=120)
        p.poly(opening, fill=sky)
        p.poly(ellipse(40, 250, 40, 16), fill="#FFFFFF", opacity=0.9)
        p.poly(ellipse(10, 258, 28, 14), fill="#FFFFFF", opacity=0.9)
        # The garden outside: the sun over far hills, a tree, a white picket fence with its
        # gate open, the path running out between flower beds.
        sun = (-58, 292)
        for k in range(10):
            a = math.radians(k * 36 + 10)
            p.curve([(sun[0] + 26 * math.cos(a), sun[1] + 26 * math.sin(a)),
                     (sun[0] + 36 * math.cos(a), sun[1] + 36 * math.sin(a))], stroke="#F7CF4A", sw=5)
        blob(p, circle(sun[0], sun[1], 20), "#FFE08A", sh="#F7CF4A", ln="#E2B23A", shine=False)
        p.poly(chaikin([(-W, 196), (-50, 214), (10, 204), (60, 222), (W, 208), (W, 150), (-W, 150)], 2),
               fill="#A8DDB5")
        p.poly(chaikin([(-W, 150), (-40, 170), (30, 160), (W, 175), (W, 0), (-W, 0)], 2),
               fill="#8ED07E")
        # A round tree on the right, behind the fence.
        p.poly(rect(52, 120, 64, 200), fill="#8A5A44")
        blob(p, chaikin([(20, 200), (30, 250), (58, 266), (90, 254), (100, 214), (82, 188),
                         (40, 186)], 2), "#6CC270", ln="#4E9E57")
        for x, y in ((44, 232), (74, 244), (62, 210)):
            p.circle(x, y, 5, fill="#E85D5D")
        # The fence, left and right of the gate, and the gate swung open.
        for side in (-1, 1):
            for k in range(4):
                x = side * (28 + k * 20)
                if abs(x) > W - 6:
                    continue
                pk = [(x - 6, 100), (x + 6, 100), (x + 6, 140), (x, 148), (x - 6, 140)]
                p.poly(pk, fill=WARM_WHITE, stroke="#B9A487", sw=2)
            p.poly(rect(side * 22, 112, side * W, 120) if side > 0 else rect(-W, 112, -22, 120),
                   fill=WARM_WHITE, stroke="#B9A487", sw=2)
        path = [(-56, 0), (56, 0), (18, 150), (-18, 150)]
        p.poly(path, fill="#E8D3B0")
        for x, y in ((-70, 60), (72, 90), (-80, 120), (-60, 30), (78, 40), (84, 130)):
            small_flower(p, x, y, "#FFFFFF" if x < 0 else "#F28DB9", "#F7CF4A", 0.9)
        for x in (-86, 86):
            blob(p, ellipse(x, 18, 22, 16), "#6CC270", ln="#4E9E57", shine=False)
        p.poly(opening, stroke="#B9A487", sw=3)
        # The door has swung into the hall about its left hinge: nearer to us, so taller.
        leaf = [(-W, 0), (-W - 70, -22), (-W - 70, H + 30), (-W, H)]
        p.poly(leaf, fill=shade(red))
        p.poly([(-W - 8, -4), (-W - 62, -16), (-W - 62, H + 20), (-W - 8, H - 8)], fill=red)
        p.circle(-W - 56, H * 0.47, 7, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
        p.poly(leaf, stroke=line(red), sw=4)
    else:
        p.poly(opening, fill=red)
        p.poly(rect(-W, 0, -W + 14, H), fill=shade(red))
        for y0, y1 in ((24, 130), (150, 200)):
            for x0, x1 in ((-W + 24, -8), (8, W - 24)):
                pn = rrect(x0, y0, x1, y1, 8)
                p.poly(pn, fill=shade(red))
                p.poly(rrect(x0 + 4, y0 + 4, x1, y1, 6), fill=light(red, 0.12))
                p.poly(pn, stroke=line(red), sw=2.5)
        # A round window at the top.
        win = circle(0, 270, 46)
        p.poly(circle(0, 270, 56), fill=shade(red), stroke=line(red), sw=3)
        p.poly(win, fill="#BFE6FA", stroke=WARM_WHITE, sw=8)
        p.curve([(0, 226), (0, 314)], stroke=WARM_WHITE, sw=6)
        p.curve([(-44, 270), (44, 270)], stroke=WARM_WHITE, sw=6)
        p.curve([(-26, 282), (-14, 298)], stroke="#FFFFFF", sw=5, opacity=0.8)
        # Mail slot and knob.
        slot = rrect(-34, 150 - 40, 34, 150 - 24, 6)
        p.poly(slot, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2.5)
        p.poly(rrect(-26, 114, 26, 120, 3), fill=line("#F7CF4A"))
        p.circle(W - 26, 150, 11, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2.5)
        p.circle(W - 29, 153, 4, fill="#FFFFFF", opacity=0.7)
        p.poly(opening, stroke=line(red), sw=4)
    # A step under the door.
    step = rrect(-W - 40, -14, W + 40, 6, 6)
    blob(p, step, "#D8CFC2", shine=False)
    p.poly(rect(-W - 26, arch_top - 12, W + 26, arch_top - 6), fill="#EFE3CF")
    return p


def circle_window():
    p = Pic("cw")
    R, r = 132.0, 106.0
    frame = "#FFFBF2"
    p.compound([circle(0, 0, R, 140), circle(0, 0, r, 120)], fill="#EFE3CF")
    p.compound([clip(circle(0, 0, R, 140), circle(-10, 12, R - 4, 140)), circle(0, 0, r, 120)],
               fill=frame)
    for a in range(0, 360, 30):
        x, y = (R + r) / 2 * math.cos(math.radians(a)), (R + r) / 2 * math.sin(math.radians(a))
        p.circle(x, y, 3.5, fill="#E3D3B8")
    p.poly(circle(0, 0, R, 140), stroke="#B9A487", sw=4)
    p.poly(circle(0, 0, r, 120), stroke="#B9A487", sw=4)
    # Cross bars over the glass; the sky behind shows through the rest.
    for a, b in (((0, -r), (0, r)), ((-r, 0), (r, 0))):
        bar = rect(min(a[0], b[0]) - 6, min(a[1], b[1]) - 6, max(a[0], b[0]) + 6,
                   max(a[1], b[1]) + 6)
        bar = clip(bar, circle(0, 0, r + 1, 120))
        p.poly(bar, fill=frame, stroke="#B9A487", sw=2.5)
    for pts in (((-70, 40), (-40, 72)), ((-80, 16), (-64, 34)), ((30, -70), (60, -40))):
        p.curve(list(pts), stroke="#FFFFFF", sw=6, opacity=0.5)
    sill = rrect(-120, -R - 14, 120, -R + 10, 8)
    blob(p, sill, WOOD, shine=False)
    return p


def blind_cloth(p, top, bottom, w, cloth="#FFF4E0", stripe="#F39A4C", scallops=7,
                stripes=(30, 60, 20), stripe_opacity=0.55):
    """A roller blind's cloth from `top` down to a scalloped hem at `bottom`, with vertical
    stripes (first offset, spacing, width). Returns its outline."""
    body = [(-w, top)] + [(w, top)] + [(w, bottom)]
    hem = []
    n = scallops
    for k in range(n * 8 + 1):
        x = w - 2 * w * k / (n * 8)
        hem.append((x, bottom - 12 * abs(math.sin(math.pi * n * (x + w) / (2 * w)))))
    shape = body + hem[1:]
    p.poly(shape, fill=shade(cloth))
    p.poly(clip(shape, rect(-w + 10, -2000, w, 2000)), fill=cloth)
    first, every, width = stripes
    for x in range(int(-w) + first, int(w), every):
        p.poly(clip(shape, rect(x, -2000, x + width, 2000)), fill=stripe, opacity=stripe_opacity)
    p.poly(shape, stroke=line(cloth), sw=3.5)
    return shape


def roller(p, y, w):
    tube = rrect(-w - 10, y - 16, w + 10, y + 16, 14)
    blob(p, tube, "#F39A4C", shine=False)
    for x in (-w - 18, w + 18):
        blob(p, rrect(x - 8, y - 12, x + 8, y + 12, 6), WOOD, shine=False)


def blind(closed):
    p = Pic("bl" + ("1" if closed else "0"))
    w, top = 138.0, 150.0
    if closed:
        shape = blind_cloth(p, top, -120, w)
        bottom = -132
        cx = 0
        p.curve([(cx, bottom + 2), (cx, bottom - 26)], stroke=OUTLINE_BROWN, sw=3)
        blob(p, circle(cx, bottom - 34, 9), WOOD, shine=False)
    else:
        blind_cloth(p, top, top - 22, w)
        p.curve([(0, top - 30), (0, top - 70)], stroke=OUTLINE_BROWN, sw=3)
        blob(p, circle(0, top - 78, 9), WOOD, shine=False)
    roller(p, top + 4, w)
    return p


# ---------------------------------------------------------------- writing


BANDS = {
    "entrance_hall": [("top", hall_top, FRIEZE, TOPMOST), ("middle", hall_middle, RAIL, FRIEZE),
                      ("bottom", hall_bottom, FLOOR, RAIL), ("floor", hall_floor, BOTTOMMOST, FLOOR)],
    "kitchen": [("top", kitchen_top, FRIEZE, TOPMOST), ("middle", kitchen_middle, RAIL, FRIEZE),
                ("bottom", kitchen_bottom, FLOOR, RAIL), ("floor", kitchen_floor, BOTTOMMOST, FLOOR)],
}


def w(v):
    return ("%.2f" % (v / 100)).rstrip("0").rstrip(".")


def w3(v):
    return ("%.4f" % (v / 100)).rstrip("0").rstrip(".")


def write():
    notes = []
    for room, bands in BANDS.items():
        grp = "Room: %s" % room
        for part, fn, y0, y1 in bands:
            for cname, c in COLORS:
                pic = fn(c)
                edge = y1 if part == "floor" else y0
                save(pic, "%s/%s_%s.svg" % (room, part, cname), grp,
                     "%s band, %s; place its pivot at (0, %s)" % (part, cname, w(edge)),
                     anchor=(0, edge), box=band_box(y0, y1) if part != "floor" else
                     (-HALF, y0, HALF, y1 + SEAM))
    for room, color in (("entrance_hall", HALL_PEACH), ("kitchen", KITCHEN_YELLOW)):
        grp = "Room: %s" % room
        for side in ("left", "right"):
            s = 1 if side == "right" else -1
            x1 = 1200.0
            box_y0 = math.floor(persp_y(FLOOR, x1)) - 3
            box = (min(s * WALL_X, s * x1) - 3, box_y0, max(s * WALL_X, s * x1) + 3, TOPMOST)
            save(side_wall(color, side, True), "%s/wall_%s_door.svg" % (room, side), grp,
                 "%s wall with a door opening; pivot on the back corner at floor level: place it "
                 "at (%s, %s)" % (side, w(s * WALL_X), w(FLOOR)), anchor=(s * WALL_X, FLOOR), box=box)
            save(side_wall(color, side, False), "%s/wall_%s.svg" % (room, side), grp,
                 "%s wall without a door; pivot as above" % side, anchor=(s * WALL_X, FLOOR),
                 box=box)
    grp = "Room: common"
    for side in ("left", "right"):
        s = 1 if side == "right" else -1
        q = door_geom(side)
        hinge = q[0]
        xs = [x for x, _ in q] + [hinge[0] + s * 70]
        ys = [y for _, y in q]
        box = (math.floor(min(xs)) - 4, math.floor(min(ys)) - 4, math.ceil(max(xs)) + 4,
               math.ceil(max(ys)) + 4)
        off = "(%s, %s)" % (w3(hinge[0] - s * WALL_X), w3(hinge[1] - FLOOR))
        save(door_leaf(q, s), "common/door_%s_closed.svg" % side, grp,
             "door of the %s wall, closed; pivot at the foot of its hinge, a child of the wall at "
             "%s" % (side, off), anchor=hinge, box=box)
        save(door_open(q, s), "common/door_%s_open.svg" % side, grp,
             "the same door open, same frame and pivot", anchor=hinge, box=box)
        for k, f in ((1, 0.35), (2, 0.7)):
            save(door_swing(q, s, f), "common/door_%s_swing%d.svg" % (side, k), grp,
                 "the same door swinging open, %d of 3; same frame and pivot" % k, anchor=hinge,
                 box=box)
    save(room_veil_fill(), "common/room_veil_fill.svg", grp,
         "one tile of the doorway light that sweeps across the view between rooms; pivot at its "
         "centre", anchor=(0, 0), box=(-50, -50, 50, 50))
    save(room_veil_edge(), "common/room_veil_edge.svg", grp,
         "the soft edge of that light, full on the left and gone on the right; pivot at its "
         "centre", anchor=(0, 0), box=(-50, -50, 50, 50))
    for d in ("left", "right", "up", "down"):
        save(arrow_sign(d), "common/arrow_%s.svg" % d, grp,
             "door arrow sign; pivot at its centre. On a side wall: a child of the wall at "
             "(±1.0, 4.4)", anchor=(0, 0))
    save(skirting(), "common/skirting.svg", grp, "skirting along the back wall; pivot at (0, %s) "
         "on the floor line" % w(FLOOR), anchor=(0, FLOOR), box=(-HALF, FLOOR, HALF, FLOOR + 36))
    for on in (False, True):
        save(ceiling_lamp(on), "common/ceiling_lamp_%s.svg" % ("on" if on else "off"), grp,
             "ceiling lamp %s; pivot at the top of its cord (hang it from y = 5.2 or higher)" %
             ("lit, with its glow" if on else "dark"), anchor=(0, 10),
             box=(-200, -450, 200, 20))
    save(ceiling_cord(OUTLINE_BROWN, 5), "common/ceiling_cord.svg", grp,
         "a hanging lamp's cord, 1 unit long, stretched up to the top of the view; pivot at its "
         "lower end", anchor=(0, 0), box=(-4, 0, 4, 100))
    save(ceiling_cord("#8A8A9A", 10), "common/ceiling_rod.svg", grp,
         "a hanging lamp's metal rod, as the cord; pivot at its lower end", anchor=(0, 0),
         box=(-6, 0, 6, 100))
    save(ceiling_rose(), "common/ceiling_rose.svg", grp,
         "the wooden plate a lamp's cord hangs from, on the ceiling; pivot at the middle of its "
         "top edge", anchor=(0, 4), box=(-34, -26, 34, 4))
    save(hall_rug(), "entrance_hall/rug.svg", "Room: entrance_hall",
         "oval rag rug lying on the floor; pivot at its centre, e.g. at (0, -3.9)", anchor=(0, 0))
    save(kitchen_rug(), "kitchen/rug.svg", "Room: kitchen",
         "striped runner lying on the floor; pivot at the middle of its back edge: place it at "
         "(0, -3.3)", anchor=(0, 0))
    for o in (False, True):
        save(front_door(o), "entrance_hall/front_door_%s.svg" % ("open" if o else "closed"),
             "Room: entrance_hall", "the front door %s; pivot at the foot of the doorway, on the "
             "floor line (y = %s)" % ("open onto the garden" if o else "closed", w(FLOOR)),
             anchor=(0, 0), box=(-180, -20, 130, 380) if o else (-130, -20, 130, 380))
    save(circle_window(), "entrance_hall/circle_window.svg", "Room: entrance_hall",
         "circle window frame, the glass left open for the weather view behind (2.12 across); "
         "pivot at its centre", anchor=(0, 0))
    for c in (False, True):
        save(blind(c), "entrance_hall/roller_blind_%s.svg" % ("closed" if c else "open"),
             "Room: entrance_hall", "roller blind %s; pivot at the window's centre, so it is "
             "placed where the window is" % ("pulled down" if c else "rolled up"), anchor=(0, 0))
    return notes


SECTION = """The back wall is four recolourable bands, one picture per `MoffleColor` (red, green,
blue, yellow, purple, orange; file `<band>_<colour>`): `top` from y = 3.3 up, `middle` from y =
-0.4 to 3.3, `bottom` (the wainscot) from the floor line y = -2.4 to -0.4, and `floor` from -2.4
down. Each is 25 units wide (x from -12.5 to 12.5, so wide screens are filled) and reaches 0.04
under its neighbours, so no seam shows whatever their order. Pivots sit at x = 0 on the band's
lower edge, and for the floor on its top edge, the floor line y = -2.4. The floor's perspective
meets the side walls: everything shares one vanishing point at (0, 0.5).

Side walls stand at x = ±7 (their pivot is the back corner at floor level, y = -2.4) and run out
to ±12. The door pictures are the walls' first child, the arrow signs their second; closed and
open doors share one frame and pivot, so the animation can swap them. A room's own colour is on
its side walls: hall peach in the entrance hall, kitchen yellow in the kitchen.

Room pieces (bands, walls, doors, skirting, rugs, lamp, window, blind) are drawn for scale 1;
movable objects for the rooms' scale 1.6.

Suggested first colours: entrance hall orange (top, middle), red (bottom), orange (floor);
kitchen yellow (top, middle), green (bottom), yellow (floor)."""
