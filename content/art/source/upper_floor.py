"""The upper floor: the landing (stairs down, banister, a pink sconce and a red paper lantern),
the bathroom (tiles, bath mat, porthole window with its roller blind, a glass globe lamp) and the
bedroom (soft carpet, starry wallpaper, a window, a bedside lamp and a star lamp), with the
toys that live up here: a rubber boat and a soft block.

Drawn in the same world space and with the same vanishing point as the ground floor (rooms.py),
so the bands, side walls and doors of every room line up.
"""
import math

from artkit import (Pic, bezier, blob, chaikin, circle, clip, ellipse, light, line, mix, rect,
                    round_corners, rrect, shade, star, hls_adjust)
from intro import cloud
from registry import save
from rooms import (blind_cloth, BOTTOMMOST, COLORS, FLOOR, FRIEZE, HALF, RAIL, SEAM, TOPMOST, VP, WALL_X,
                   band_box, base_band, clip_segment, floor_depths, floor_point, persp_y,
                   side_wall, small_flower, tints)

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
OUTLINE_BROWN = "#5B3A2E"
SHADOW = "#3B2A4A"

MINT = "#A8DDB5"
AQUA = "#7FD1D9"
LAVENDER = "#B8A1E3"


def floor_shadow(p):
    """The soft shadow every floor has along the back wall."""
    p.poly(rect(-HALF, FLOOR - 22, HALF, FLOOR + SEAM), fill=SHADOW, opacity=0.12)
    p.poly(rect(-HALF, FLOOR - 10, HALF, FLOOR + SEAM), fill=SHADOW, opacity=0.1)


def chair_rail(p, c):
    """The white moulding on top of a wainscot."""
    p.poly(rect(-HALF, RAIL - 30, HALF, RAIL - 24), fill=shade(c))
    p.poly(rect(-HALF, RAIL - 24, HALF, RAIL + SEAM), fill=WARM_WHITE)
    p.poly(rect(-HALF, RAIL - 24, HALF, RAIL - 16), fill=shade(WARM_WHITE))
    p.poly(rect(-HALF, RAIL - 8, HALF, RAIL - 4), fill="#FFFFFF", opacity=0.7)


def frieze_rail(p, deep):
    p.poly(rect(-HALF, FRIEZE - SEAM, HALF, FRIEZE + 14), fill=deep)
    p.poly(rect(-HALF, FRIEZE + 14, HALF, FRIEZE + 22), fill=WARM_WHITE)
    p.poly(rect(-HALF, FRIEZE + 20, HALF, FRIEZE + 23), fill=shade(WARM_WHITE))


def leaf(cx, cy, length, angle, width=0.42):
    """A pointed leaf from (cx, cy) along angle (degrees)."""
    a = math.radians(angle)
    tip = (cx + length * math.cos(a), cy + length * math.sin(a))
    nx, ny = -math.sin(a) * length * width, math.cos(a) * length * width
    mid = (cx + length * 0.5 * math.cos(a), cy + length * 0.5 * math.sin(a))
    return (bezier((cx, cy), (mid[0] + nx, mid[1] + ny), tip, steps=10) +
            bezier(tip, (mid[0] - nx, mid[1] - ny), (cx, cy), steps=10)[1:])


# ---------------------------------------------------------------- the landing's bands


def landing_top(c):
    t = tints(c)
    p = Pic("ut")
    base_band(p, FRIEZE, TOPMOST, t["mid"])
    # Little dots high up, for tall screens.
    for row, y in enumerate(range(470, 770, 44)):
        for x in range(-1250 + (22 if row % 2 else 0), 1260, 44):
            p.circle(x, y, 4, fill=t["soft"])
    frieze_rail(p, t["deep"])
    # A climbing vine along the rail: a wavy stem with leaves and small berries.
    stem = [(x, 392 + 14 * math.sin(x / 40.0)) for x in range(-1260, 1262, 6)]
    p.poly(rect(-HALF, FRIEZE + 23, HALF, 430), fill=t["pale"])
    p.poly(rect(-HALF, 428, HALF, 434), fill=t["soft"])
    p.curve(stem, stroke=t["deep"], sw=4, bounded=False)
    for k, x in enumerate(range(-1250, 1260, 63)):
        y = 392 + 14 * math.sin(x / 40.0)
        up = k % 2 == 0
        lf = leaf(x, y, 26, 60 if up else -60)
        p.poly(lf, fill=mix(t["deep"], "#6CC270", 0.35), stroke=line(t["deep"]), sw=1.5)
        if k % 3 == 1:
            p.circle(x + 12, y + (-10 if up else 10), 5, fill=WARM_WHITE)
    return p


def landing_middle(c):
    t = tints(c)
    p = Pic("um")
    base_band(p, RAIL, FRIEZE, t["pale"])
    # A soft trellis: thin diagonal laths both ways, with a leaf sprig where they cross.
    lath = mix(t["pale"], t["soft"], 0.55)
    span = FRIEZE - RAIL + 2 * SEAM
    step = 110
    for x in range(-1600, 1600, step):
        for dirn in (1, -1):
            a = (x, RAIL - SEAM)
            b = (x + dirn * span, FRIEZE + SEAM)
            seg = clip_segment(a, b, (-HALF, RAIL - SEAM, HALF, FRIEZE + SEAM))
            if seg:
                p.curve(seg, stroke=lath, sw=5, bounded=False)
    for row in range(0, 8):
        y = RAIL - SEAM + row * step / 2
        for x in range(-1650, 1650, step):
            xx = x + (step / 2 if row % 2 else 0)
            if RAIL + 18 < y < FRIEZE - 18 and -HALF < xx < HALF:
                p.poly(leaf(xx - 2, y - 2, 15, 135), fill=t["soft"])
                p.poly(leaf(xx + 2, y - 2, 15, 45), fill=t["soft"])
                p.circle(xx, y + 4, 4.5, fill=WARM_WHITE)
    return p


def landing_bottom(c):
    t = tints(c)
    p = Pic("ub")
    base_band(p, FLOOR, RAIL, t["mid"])
    # Beadboard: narrow upright boards with a groove and a lit edge each.
    for x in range(-1250, 1250, 44):
        p.poly(rect(x, FLOOR - SEAM, x + 5, RAIL), fill=shade(t["mid"]))
        p.poly(rect(x + 5, FLOOR - SEAM, x + 9, RAIL), fill=light(t["mid"], 0.3))
    chair_rail(p, t["mid"])
    return p


def landing_floor(c):
    t = tints(c)
    p = Pic("uf")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    wood = t["floor"]
    p.poly(box, fill=wood)
    # Boards run across the room; their joints are staggered from row to row.
    depths = floor_depths(0.075)
    seam = shade(shade(wood))
    for j in range(len(depths) - 1):
        z0, z1 = depths[j], depths[j + 1]
        if j % 2:
            row = [floor_point(-4000, z0), floor_point(4000, z0), floor_point(4000, z1),
                   floor_point(-4000, z1)]
            p.poly(clip(row, box), fill=light(wood, 0.1))
        seg = clip_segment(floor_point(-4000, z1), floor_point(4000, z1))
        if seg:
            p.curve(seg, stroke=seam, sw=2.5, bounded=False)
        off = (j * 170) % 340
        for X in range(-3000 + off, 3000, 340):
            seg = clip_segment(floor_point(X, z0), floor_point(X, z1))
            if seg:
                p.curve(seg, stroke=seam, sw=2.5, bounded=False)
    floor_shadow(p)
    return p


# ---------------------------------------------------------------- the bathroom's bands


def bath_top(c):
    t = tints(c)
    p = Pic("bt")
    base_band(p, FRIEZE, TOPMOST, WARM_WHITE)
    # Bubbles rising, each with its shine.
    k = 0
    for row, y in enumerate(range(470, 770, 70)):
        for x in range(-1250 + (35 if row % 2 else 0), 1260, 70):
            k += 1
            r = 8 + (k * 7) % 9
            p.circle(x, y, r, fill=t["pale"], stroke=t["soft"], sw=2.5)
            p.circle(x - r * 0.35, y + r * 0.35, r * 0.25, fill="#FFFFFF")
    frieze_rail(p, t["deep"])
    # A band of rolling waves above the rail.
    p.poly(rect(-HALF, FRIEZE + 22, HALF, 420), fill=t["soft"])
    crest = []
    for x in range(-1260, 1262, 5):
        ph = (x % 80) / 80.0
        crest.append((x, 420 + 16 * math.sin(2 * math.pi * ph) + 6 * math.sin(4 * math.pi * ph)))
    p.poly([(-1260, FRIEZE + 20)] + crest + [(1262, FRIEZE + 20)], fill=t["mid"])
    p.curve(crest, stroke=WARM_WHITE, sw=4, bounded=False)
    return p


def bath_middle(c):
    t = tints(c)
    p = Pic("bm")
    base_band(p, RAIL, FRIEZE, shade(WARM_WHITE))
    size = 52
    for i, x in enumerate(range(-1250, 1250, size)):
        for j, y in enumerate(range(int(RAIL), int(FRIEZE) + size, size)):
            accent = j == 4 and i % 2 == 0
            fill = t["soft"] if accent else (t["pale"] if (i + j) % 2 else mix(t["pale"], t["soft"], 0.4))
            tile = rrect(x + 2.5, y + 2.5, x + size - 2.5, y + size - 2.5, 6, 4)
            tile = clip(tile, rect(-2000, RAIL - SEAM, 2000, FRIEZE + SEAM))
            if len(tile) < 3:
                continue
            p.poly(tile, fill=fill)
            p.poly(clip(tile, rect(-2000, y + size - 12, 2000, y + size - 2.5)), fill="#FFFFFF",
                   opacity=0.35)
            if accent:
                p.circle(x + size / 2, y + size / 2, 9, fill=t["mid"])
                p.circle(x + size / 2 - 3, y + size / 2 + 3, 3, fill="#FFFFFF", opacity=0.8)
    return p


def bath_bottom(c):
    t = tints(c)
    p = Pic("bb")
    base_band(p, FLOOR, RAIL, shade(t["mid"]))
    # Big glossy tiles laid like bricks.
    w, h = 96, 56
    for j, y in enumerate(range(int(FLOOR) + 36, int(RAIL) - 26, h)):
        off = w / 2 if j % 2 else 0
        for x in range(-1300, 1300, w):
            x0 = x + off
            tile = rrect(x0 + 3, y + 3, x0 + w - 3, y + h - 3, 8, 4)
            tile = clip(tile, rect(-HALF, -2000, HALF, 2000))
            if len(tile) < 3:
                continue
            p.poly(tile, fill=t["mid"])
            p.poly(clip(tile, rect(-2000, y + h - 16, 2000, y + h - 3)), fill="#FFFFFF",
                   opacity=0.3)
            p.poly(ellipse(x0 + 22, y + h - 16, 10, 4, rot=20), fill="#FFFFFF", opacity=0.5)
    # A tiled edge with round beads on top.
    p.poly(rect(-HALF, RAIL - 26, HALF, RAIL + SEAM), fill=t["deep"])
    p.poly(rect(-HALF, RAIL - 10, HALF, RAIL - 5), fill=light(t["deep"], 0.35))
    for x in range(-1250, 1260, 30):
        p.circle(x, RAIL - 18, 4.5, fill=WARM_WHITE)
    return p


def bath_floor(c):
    t = tints(c)
    p = Pic("bf")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    tile = mix(t["soft"], WARM_WHITE, 0.25)
    grout = WARM_WHITE
    p.poly(box, fill=tile)
    size = 90.0
    depths = floor_depths(0.11)
    for j in range(len(depths) - 1):
        z0, z1 = depths[j], depths[j + 1]
        for i in range(-36, 36):
            if (i * 3 + j) % 5 == 0:
                X = i * size
                q = [floor_point(X, z0), floor_point(X + size, z0), floor_point(X + size, z1),
                     floor_point(X, z1)]
                q = clip(q, box)
                if len(q) >= 3:
                    p.poly(q, fill=t["mid"], opacity=0.55)
    for z in depths[1:]:
        seg = clip_segment(floor_point(-4000, z), floor_point(4000, z))
        if seg:
            p.curve(seg, stroke=grout, sw=4, bounded=False)
    for i in range(-36, 37):
        seg = clip_segment(floor_point(i * size, 1.0), floor_point(i * size, 0.2))
        if seg:
            p.curve(seg, stroke=grout, sw=4, bounded=False)
    floor_shadow(p)
    return p


# ---------------------------------------------------------------- the bedroom's bands


def bed_top(c):
    t = tints(c)
    p = Pic("dt")
    night = mix(t["deep"], "#2E3A6B", 0.35)
    base_band(p, FRIEZE, TOPMOST, night)
    k = 0
    for row, y in enumerate(range(460, 770, 62)):
        for x in range(-1250 + (31 if row % 2 else 0), 1260, 62):
            k += 1
            if k % 5 == 0:
                p.poly(star(x, y, 11, inner=0.45), fill="#FFE08A")
            else:
                p.circle(x + (k * 13) % 17 - 8, y + (k * 7) % 11 - 5, 2.6, fill=WARM_WHITE,
                         opacity=0.8)
    frieze_rail(p, t["deep"])
    # Soft clouds along the rail, like a sky above the wallpaper.
    for x in range(-1300, 1320, 120):
        for dx, dy, r in ((-34, 12, 26), (0, 22, 34), (36, 12, 26)):
            p.circle(x + dx, FRIEZE + 24 + dy, r, fill=mix(WARM_WHITE, t["pale"], 0.4))
    p.poly(rect(-HALF, FRIEZE + 22, HALF, FRIEZE + 36), fill=mix(WARM_WHITE, t["pale"], 0.4))
    return p


def moon(p, x, y, r, fill):
    outer = circle(x, y, r, 40)
    bite = circle(x + r * 0.55, y + r * 0.3, r * 0.85, 40)
    pts = [q for q in outer if not (math.hypot(q[0] - x - r * 0.55, q[1] - y - r * 0.3) < r * 0.85)]
    # The crescent: the outer arc outside the bite, then the bite's arc back.
    arc = [q for q in reversed(bite) if math.hypot(q[0] - x, q[1] - y) < r]
    if pts and arc:
        p.poly(chaikin(pts + arc, 1), fill=fill)


def bed_middle(c):
    t = tints(c)
    p = Pic("dm")
    base_band(p, RAIL, FRIEZE, t["pale"])
    # Starry wallpaper: rows of rounded stars with a little moon now and then, dots between.
    k = 0
    for row, y in enumerate(range(int(RAIL) + 36, int(FRIEZE), 58)):
        for x in range(-1250 + (45 if row % 2 else 0), 1260, 90):
            k += 1
            if k % 7 == 3:
                moon(p, x, y, 15, t["soft"])
            else:
                s = 13 if k % 3 else 9
                p.poly(star(x, y, s, inner=0.48, rot=90 + (k * 11) % 30), fill=t["soft"])
            p.circle(x + 45, y + 29, 3.2, fill=WARM_WHITE)
    return p


def bed_bottom(c):
    t = tints(c)
    p = Pic("db")
    base_band(p, FLOOR, RAIL, t["mid"])
    # A padded wainscot: soft cushions with a button in each.
    w = 130
    for x in range(-1300, 1300, w):
        cushion = rrect(x + 8, FLOOR + 46, x + w - 8, RAIL - 38, 26)
        p.poly(cushion, fill=shade(t["mid"]))
        p.poly(rrect(x + 11, FLOOR + 52, x + w - 11, RAIL - 40, 23), fill=light(t["mid"], 0.18))
        cx, cy = x + w / 2, (FLOOR + RAIL) / 2 + 2
        p.circle(cx, cy, 6, fill=shade(t["mid"]), stroke=line(t["mid"]), sw=1.5)
        p.circle(cx - 1.5, cy + 1.5, 2, fill="#FFFFFF", opacity=0.6)
    chair_rail(p, t["mid"])
    return p


def bed_floor(c):
    t = tints(c)
    p = Pic("df")
    box = rect(-HALF, BOTTOMMOST, HALF, FLOOR + SEAM)
    carpet = mix(mix(c, CREAM, 0.45), WOOD, 0.12)
    p.poly(box, fill=carpet)
    # The pile: tiny soft tufts that grow towards the viewer.
    tuft = light(carpet, 0.25)
    dark = shade(carpet)
    depths = floor_depths(0.06)
    for j, z in enumerate(depths[1:]):
        for i in range(-60, 61):
            X = i * 46 + (23 if j % 2 else 0)
            x, y = floor_point(X, z)
            if -HALF < x < HALF and BOTTOMMOST < y < FLOOR - 6:
                s = 1.0 / z
                p.poly(ellipse(x, y, 5 * s, 2.2 * s, n=12), fill=tuft if (i + j) % 3 else dark,
                       opacity=0.7)
    floor_shadow(p)
    return p


BANDS = {
    "upstairs": [("top", landing_top, FRIEZE, TOPMOST), ("middle", landing_middle, RAIL, FRIEZE),
                 ("bottom", landing_bottom, FLOOR, RAIL), ("floor", landing_floor, BOTTOMMOST, FLOOR)],
    "bathroom": [("top", bath_top, FRIEZE, TOPMOST), ("middle", bath_middle, RAIL, FRIEZE),
                 ("bottom", bath_bottom, FLOOR, RAIL), ("floor", bath_floor, BOTTOMMOST, FLOOR)],
    "bedroom": [("top", bed_top, FRIEZE, TOPMOST), ("middle", bed_middle, RAIL, FRIEZE),
                ("bottom", bed_bottom, FLOOR, RAIL), ("floor", bed_floor, BOTTOMMOST, FLOOR)],
}

# ---------------------------------------------------------------- the landing's stairs

STAIR_X0, STAIR_X1 = 380.0, 540.0  # the stairwell's sides, in back-wall units
STAIR_RUN, STAIR_RISE = 0.1, 26.0  # per step: depth (as 1 / scale) and drop
STAIR_STEPS = 6


def stair_point(X, Y, D):
    """Screen position of a point X across, at height Y, D times nearer than the back wall."""
    return (VP[0] + X * D, VP[1] + (Y - VP[1]) * D)


def stair_step(k):
    """Tread and riser of step k (0 is level with the floor), as two quads."""
    Y = FLOOR - k * STAIR_RISE
    d0, d1 = 1.0 + k * STAIR_RUN, 1.0 + (k + 1) * STAIR_RUN
    tread = [stair_point(STAIR_X0, Y, d0), stair_point(STAIR_X1, Y, d0),
             stair_point(STAIR_X1, Y, d1), stair_point(STAIR_X0, Y, d1)]
    riser = [stair_point(STAIR_X0, Y, d1), stair_point(STAIR_X1, Y, d1),
             stair_point(STAIR_X1, Y - STAIR_RISE, d1), stair_point(STAIR_X0, Y - STAIR_RISE, d1)]
    return tread, riser


def stairwell():
    """The opening in the landing's floor with the flight of stairs going down to the hall: each
    step lower and darker than the one before, a stringer along the stairwell's wall, and the
    hall's warm light coming up from below."""
    p = Pic("sw")
    last = 1.0 + STAIR_STEPS * STAIR_RUN + 0.4
    bottom_y = FLOOR - STAIR_STEPS * STAIR_RISE
    hole = [stair_point(STAIR_X0, FLOOR, 1.0), stair_point(STAIR_X1, FLOOR, 1.0),
            stair_point(STAIR_X1, FLOOR, last), stair_point(STAIR_X0, FLOOR, last)]
    glow = p.grad("linear", [(0, "#6B4A3A"), (1, "#FFD98A")], x1=0, y1=-250, x2=0, y2=-560)
    p.poly(hole, fill=glow)
    # The stairwell's far wall, below the floor: the landing's mint in shade, darker lower down.
    wall = [stair_point(STAIR_X1, FLOOR, 1.0), stair_point(STAIR_X1, FLOOR, last),
            stair_point(STAIR_X1, bottom_y - 80, last), stair_point(STAIR_X1, bottom_y, 1.0)]
    p.poly(wall, fill=mix(MINT, "#5F8F72", 0.5))
    p.poly([stair_point(STAIR_X1, FLOOR - 40, 1.0), stair_point(STAIR_X1, FLOOR - 40, last),
            stair_point(STAIR_X1, bottom_y - 80, last), stair_point(STAIR_X1, bottom_y, 1.0)],
           fill=SHADOW, opacity=0.25)
    wood = WOOD
    for k in range(STAIR_STEPS):
        tread, riser = stair_step(k)
        tf = mix(light(wood, 0.25), DARK_WOOD, 0.13 * k)
        rf = mix(shade(wood), DARK_WOOD, 0.15 * k + 0.15)
        p.poly(tread, fill=tf)
        p.poly(clip(tread, rect(-2000, tread[2][1], 2000, tread[2][1] + 8)), fill=light(tf, 0.35))
        p.poly(riser, fill=rf)
        p.poly(tread, stroke=line(wood), sw=2.5)
        p.poly(riser, stroke=line(wood), sw=2.5)
    # The stringer: a board along the wall that follows the steps.
    top = []
    for k in range(STAIR_STEPS):
        Y = FLOOR - k * STAIR_RISE
        top += [stair_point(STAIR_X1, Y + 8, 1.0 + k * STAIR_RUN),
                stair_point(STAIR_X1, Y + 8, 1.0 + (k + 1) * STAIR_RUN)]
    low = [stair_point(STAIR_X1, FLOOR - (k + 1) * STAIR_RISE - 22, 1.0 + (k + 1) * STAIR_RUN)
           for k in range(STAIR_STEPS)]
    board = top + [stair_point(STAIR_X1, bottom_y - 22, 1.0 + STAIR_STEPS * STAIR_RUN)]
    board += list(reversed([stair_point(STAIR_X1, FLOOR - 22, 1.0)] + low))
    p.poly(board, fill=WARM_WHITE, stroke="#B9A487", sw=2.5)
    # The lips of the opening, level with the floor.
    for X in (STAIR_X0, STAIR_X1):
        a, b = stair_point(X, FLOOR, 1.0), stair_point(X, FLOOR, last)
        p.curve([a, b], stroke=DARK_WOOD, sw=7, bounded=False)
        p.curve([(a[0] - 3, a[1]), (b[0] - 3, b[1])], stroke=light(WOOD, 0.3), sw=2.5,
                bounded=False)
    return p


def step_glow(k):
    """A warm light over one step, shown by the stairs' animation."""
    p = Pic("sg%d" % k)
    tread, riser = stair_step(k)
    p.poly(tread, fill="#FFF3B0", opacity=0.85)
    p.poly(riser, fill="#FFE08A", opacity=0.75)
    return p


def banister():
    """A guard rail along the stairwell's open side: turned balusters, a handrail and a newel
    post with a round cap at the top of the stairs."""
    p = Pic("bn")
    last = 1.0 + STAIR_STEPS * STAIR_RUN + 0.2
    h = 110.0
    ds = [1.0 + i * (last - 1.0) / 9 for i in range(10)]
    rail_pts = [stair_point(STAIR_X0 - 4, FLOOR + h, d) for d in (1.0, last)]
    # Shadow on the floor.
    a, b = stair_point(STAIR_X0 - 16, FLOOR, 1.0), stair_point(STAIR_X0 - 16, FLOOR, last)
    p.curve([a, b], stroke=SHADOW, sw=10, opacity=0.15)
    for d in ds[1:]:
        foot = stair_point(STAIR_X0 - 4, FLOOR, d)
        top = stair_point(STAIR_X0 - 4, FLOOR + h, d)
        w = 5.5 * d
        bal = round_corners([(foot[0] - w, foot[1]), (foot[0] + w, foot[1]),
                             (top[0] + w, top[1]), (top[0] - w, top[1])], 3)
        blob(p, bal, WARM_WHITE, sh="#EFE3CF", ln="#B9A487", sw=2.5, shine=False)
        p.poly(ellipse(foot[0], foot[1] + (top[1] - foot[1]) * 0.5, w * 1.5, 4 * d),
               fill="#EFE3CF", stroke="#B9A487", sw=2)
    # The handrail: wood, thicker towards the viewer.
    (x0, y0), (x1, y1) = rail_pts
    rail = [(x0, y0 - 7), (x1, y1 - 7 * last), (x1, y1 + 9 * last), (x0, y0 + 9)]
    blob(p, round_corners(rail, 6), WOOD, shine=False)
    p.curve([(x0, y0 + 5), (x1, y1 + 5 * last)], stroke=light(WOOD, 0.35), sw=3)
    # The newel post at the top.
    foot = stair_point(STAIR_X0 - 4, FLOOR, 1.0)
    post = rrect(foot[0] - 14, foot[1], foot[0] + 14, foot[1] + h + 24, 5)
    blob(p, post, WOOD, shine=False)
    p.poly(rrect(foot[0] - 18, foot[1] + h + 18, foot[0] + 18, foot[1] + h + 30, 4),
           fill=shade(WOOD), stroke=line(WOOD), sw=2)
    blob(p, circle(foot[0], foot[1] + h + 44, 16), WOOD)
    return p


# ---------------------------------------------------------------- lamps


def glow_disc(p, cx, cy, r, tag=""):
    g = p.grad("radial", [(0, "#FFF3B0", 0.8), (0.5, "#FFE08A", 0.35), (1, "#FFE08A", 0)],
               cx=cx, cy=cy, r=r)
    p.poly(circle(cx, cy, r, 90), fill=g)


def sconce(on):
    """The landing's pink wall sconce: a brass back plate and arm holding a tulip-shaped shade
    that opens upwards. Origin: the middle of its back plate on the wall."""
    p = Pic("sc" + ("1" if on else "0"))
    pink = "#F28DB9"
    cx, cy = 46.0, 40.0  # the shade's foot
    if on:
        glow_disc(p, cx, cy + 70, 150)
    blob(p, ellipse(0, 0, 20, 34), "#E8B94A", shine=False)
    p.curve(bezier((0, -6), (30, -14), (cx, 0), (cx, cy - 4)), stroke="#C9962F", sw=8)
    blob(p, rrect(cx - 12, cy - 10, cx + 12, cy + 4, 4), "#E8B94A", shine=False)
    if on:
        p.poly(ellipse(cx, cy + 70, 18, 26), fill="#FFF6C2")
    # Three petals, the middle one in front.
    for dx, ang in ((-30, 105), (30, 75)):
        petal = chaikin([(cx, cy), (cx + dx * 1.4, cy + 40), (cx + dx * 1.3, cy + 100),
                         (cx + dx * 0.5, cy + 84), (cx, cy + 60)], 2)
        blob(p, petal, shade(pink) if not on else light(pink, 0.1), shine=False)
    mid = chaikin([(cx - 40, cy + 50), (cx - 30, cy + 6), (cx, cy), (cx + 30, cy + 6),
                   (cx + 40, cy + 50), (cx + 26, cy + 92), (cx, cy + 78), (cx - 26, cy + 92)], 2)
    blob(p, mid, light(pink, 0.25) if on else pink)
    return p


def lantern(on):
    """A round red paper lantern on a cord from the ceiling. Origin: the top of its cord."""
    p = Pic("ln" + ("1" if on else "0"))
    red = "#E85D5D"
    cy = -160.0
    if on:
        glow_disc(p, 0, cy, 200)
    p.curve([(0, 0), (0, cy + 62)], stroke=OUTLINE_BROWN, sw=4)
    body = ellipse(0, cy, 72, 60, n=90)
    fill = light(red, 0.3) if on else red
    blob(p, body, fill, sh=light(red, 0.12) if on else shade(red))
    # The paper's ribs.
    for k in range(1, 6):
        y = cy - 60 + 20 * k
        hw = 72 * math.sqrt(max(0.0, 1 - ((y - cy) / 60.0) ** 2))
        p.curve([(-hw + 3, y), (hw - 3, y)], stroke=shade(fill), sw=2.5, opacity=0.8)
    for y0, y1 in ((cy + 52, cy + 66), (cy - 66, cy - 52)):
        blob(p, rrect(-30, y0, 30, y1, 4), "#F7CF4A", shine=False)
    # A little tassel.
    p.curve([(0, cy - 66), (0, cy - 92)], stroke="#F7CF4A", sw=4)
    blob(p, chaikin([(-7, cy - 88), (7, cy - 88), (10, cy - 118), (-10, cy - 118)], 1), "#F7CF4A",
         shine=False)
    return p


def globe_lamp(on):
    """The bathroom's lamp: a frosted glass globe, blue, on a short stem from the ceiling.
    Origin: the top of its stem."""
    p = Pic("gl" + ("1" if on else "0"))
    blue = "#5B9BE6"
    cy = -130.0
    if on:
        glow_disc(p, 0, cy, 190)
    blob(p, rrect(-30, -12, 30, 6, 6), WARM_WHITE, shine=False)
    p.poly(rect(-5, cy + 50, 5, -8), fill="#8A8A9A")
    blob(p, rrect(-18, cy + 44, 18, cy + 62, 5), "#8A8A9A", shine=False)
    g = circle(0, cy, 56, 90)
    if on:
        blob(p, g, "#E6F6FF", sh="#BFE6FA", ln=line(blue))
        p.circle(0, cy - 6, 18, fill="#FFF6C2")
    else:
        blob(p, g, light(blue, 0.45), sh=light(blue, 0.25), ln=line(blue))
        p.circle(0, cy - 6, 14, fill=light(blue, 0.65))
    # A painted band of little waves round its middle.
    wave = [(x, cy + 6 + 5 * math.sin(x / 7.0)) for x in range(-54, 55, 3)]
    p.curve(wave, stroke=WARM_WHITE if not on else light(blue, 0.3), sw=4)
    return p


def nightstand():
    """A small round-edged bedside table with a drawer. Origin: the middle of its feet."""
    p = Pic("ns")
    for x in (-44, 44):
        blob(p, rrect(x - 7, 0, x + 7, 30, 4), DARK_WOOD, shine=False)
    body = rrect(-56, 24, 56, 112, 12)
    blob(p, body, WOOD)
    drawer = rrect(-42, 42, 42, 92, 8)
    p.poly(drawer, fill=shade(WOOD), stroke=line(WOOD), sw=2.5)
    p.circle(0, 67, 7, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    top = rrect(-66, 108, 66, 124, 7)
    blob(p, top, light(WOOD, 0.15), shine=False)
    return p


def bed_lamp(on):
    """The bedside lamp: a round body with a soft mushroom shade. Origin: the middle of its foot
    (stand it on the bedside table's top)."""
    p = Pic("bl" + ("1" if on else "0"))
    body_col = "#F7CF4A"
    shade_col = "#A57BD8"
    if on:
        glow_disc(p, 0, 110, 170)
    blob(p, ellipse(0, 6, 26, 7), shade(body_col), shine=False)
    blob(p, chaikin([(-20, 6), (20, 6), (26, 36), (14, 62), (-14, 62), (-26, 36)], 2), body_col)
    p.poly(rect(-3, 58, 3, 74), fill=OUTLINE_BROWN)
    dome = chaikin([(-64, 72), (-56, 100), (-30, 124), (0, 130), (30, 124), (56, 100), (64, 72)], 2)
    rim = [(64, 72), (0, 66), (-64, 72)]
    if on:
        p.poly(ellipse(0, 70, 50, 9), fill="#FFF8D6")
    blob(p, dome + rim, light(shade_col, 0.3) if on else shade_col)
    for x in (-34, 0, 34):
        p.circle(x, 98 + (6 if x == 0 else 0), 6, fill=WARM_WHITE, opacity=0.85)
    return p


def star_lamp(on):
    """The bedroom's star lamp: a plump star on a cord. Origin: the top of its cord."""
    p = Pic("st" + ("1" if on else "0"))
    yel = "#F7CF4A"
    cy = -150.0
    if on:
        glow_disc(p, 0, cy, 210)
    p.curve([(0, 0), (0, cy + 56)], stroke=OUTLINE_BROWN, sw=4)
    s = star(0, cy, 78, inner=0.55)
    blob(p, s, light(yel, 0.45) if on else yel)
    # A sleepy face.
    for x in (-20, 20):
        p.curve(bezier((x - 9, cy + 4), (x, cy - 4), (x + 9, cy + 4)), stroke="#8C5A2E", sw=4)
    p.curve(bezier((-10, cy - 16), (0, cy - 24), (10, cy - 16)), stroke="#8C5A2E", sw=3.5)
    p.poly(ellipse(-34, cy - 12, 8, 5), fill="#FF7F9E", opacity=0.45)
    p.poly(ellipse(34, cy - 12, 8, 5), fill="#FF7F9E", opacity=0.45)
    return p


# ---------------------------------------------------------------- rugs, plant, shelf, windows


def floor_quad(X0, X1, y_back, y_front):
    """A rectangle lying on the floor between two screen heights, origin at its centre."""
    zb = (FLOOR - VP[1]) / (y_back - VP[1])
    zf = (FLOOR - VP[1]) / (y_front - VP[1])
    q = [floor_point(X0, zf), floor_point(X1, zf), floor_point(X1, zb), floor_point(X0, zb)]
    cx = sum(x for x, _ in q) / 4
    cy = (y_back + y_front) / 2
    return [(x - cx, y - cy) for x, y in q]


def runner():
    """The landing's long runner, from the bathroom door to the stairs."""
    p = Pic("rn")
    q = round_corners(floor_quad(-300, 20, -300, -370), 10)
    base = "#5B9BE6"
    p.poly(q, fill=base)
    inner = round_corners(floor_quad(-284, 4, -307, -363), 8)
    p.poly(inner, fill=CREAM)
    core = round_corners(floor_quad(-268, -12, -313, -357), 6)
    p.poly(core, fill="#6CC270")
    from artkit import bounds
    x0, y0, x1, y1 = bounds(core)
    for k in range(-8, 9):
        cx = (x0 + x1) / 2 + k * 44
        d = [(cx, -10), (cx + 14, 0), (cx, 10), (cx - 14, 0)]
        if all(inside_poly(pt, core) for pt in d):
            p.poly(d, fill="#F7CF4A")
    p.poly(q, stroke=line(base), sw=4)
    return p


def inside_poly(pt, poly):
    from artkit import inside
    return inside(pt, poly)


def bath_mat():
    """A fluffy bath mat with rounded corners and a tufted edge."""
    p = Pic("bm")
    q = round_corners(floor_quad(-100, 100, -350, -430), 26, 8)
    base = "#F28DB9"
    p.poly([(x, y - 5) for x, y in q], fill=shade(base))
    p.poly(q, fill=base)
    inner = round_corners(floor_quad(-78, 78, -358, -422), 20, 8)
    p.poly(inner, fill=light(base, 0.35))
    # Tufts along the edge.
    for i in range(0, len(q), 3):
        x, y = q[i]
        p.circle(x, y, 7, fill=base)
    for x in range(-60, 70, 60):
        small_flower(p, x * 1.05, 0, WARM_WHITE, "#F7CF4A", 1.0)
    return p


def bedroom_rug():
    """A round, soft rug with a cloud on it."""
    p = Pic("br")
    rx, ry = 260.0, 58.0
    base = "#5B9BE6"
    p.poly(ellipse(0, -6, rx, ry, n=160), fill=shade(base))
    p.poly(ellipse(0, 0, rx, ry, n=160), fill=base)
    p.poly(ellipse(0, 0, rx - 26, ry - 10, n=160), fill=light(base, 0.35))
    for k in range(0, 24):
        a = 2 * math.pi * k / 24
        p.circle(rx * math.cos(a), ry * math.sin(a), 8, fill=base)
    sub = Pic("rc")
    cloud(sub, 0, 0, 1.0)
    p.add(sub, s=1.0, dx=-10, dy=0)
    for x, y in ((-150, 10), (140, -6), (100, 22), (-110, -22)):
        p.poly(star(x, y, 12, inner=0.5), fill="#FFE08A")
    p.poly(ellipse(0, 0, rx, ry, n=160), stroke=line(base), sw=3)
    return p


def potted_plant():
    """A leafy plant in a round pot. Origin: the middle of the pot's foot."""
    p = Pic("pp")
    green = "#6CC270"
    for ang, ln_ in ((100, 150), (70, 130), (125, 125), (50, 100), (150, 100), (88, 170)):
        base = (0, 70)
        tip_a = math.radians(ang)
        lf = leaf(base[0], base[1], ln_, ang, width=0.3)
        p.poly(lf, fill=green if ang % 20 else shade(green), stroke=line(green), sw=2.5)
        p.curve([base, (base[0] + ln_ * 0.8 * math.cos(tip_a), base[1] + ln_ * 0.8 * math.sin(tip_a))],
                stroke=shade(green), sw=2)
    pot = round_corners([(-46, 80), (46, 80), (34, 0), (-34, 0)], 10)
    blob(p, pot, "#F39A4C")
    p.poly(rrect(-52, 70, 52, 88, 6), fill=light("#F39A4C", 0.15), stroke=line("#F39A4C"), sw=3)
    p.poly(ellipse(0, -2, 40, 6), fill=SHADOW, opacity=0.15)
    return p


def wall_shelf():
    """A little wall shelf in the bathroom with a fern and a sea shell. Origin: the middle of the
    board's top."""
    p = Pic("ws")
    for x in (-70, 70):
        blob(p, chaikin([(x - 6, 0), (x + 6, 0), (x + 6, -30), (x - 6, -16)], 1), WARM_WHITE,
             ln="#B9A487", shine=False)
    blob(p, rrect(-110, -14, 110, 2, 6), WARM_WHITE, ln="#B9A487", shine=False)
    # A fern in a small blue pot.
    green = "#6CC270"
    for ang in (60, 80, 100, 120, 140):
        p.poly(leaf(-50, 40, 64, ang, width=0.25), fill=green, stroke=line(green), sw=2)
    blob(p, round_corners([(-76, 44), (-24, 44), (-32, 2), (-68, 2)], 8), "#5B9BE6")
    # A shell.
    shell = chaikin([(20, 2), (80, 2), (74, 30), (50, 48), (26, 30)], 2)
    blob(p, shell, "#FFD9C7", ln=line("#F39A4C"))
    for x in (32, 44, 56, 68):
        p.curve([(50, 6), (x, 38)], stroke="#F3B59A", sw=2.5)
    return p


def porthole():
    """The bathroom's round window, a porthole with bolts; the glass left open for the view."""
    p = Pic("ph")
    R, r = 132.0, 106.0
    rim = WARM_WHITE
    p.compound([circle(0, 0, R, 140), circle(0, 0, r, 120)], fill="#CDEBEE")
    p.compound([clip(circle(0, 0, R, 140), circle(-10, 12, R - 4, 140)), circle(0, 0, r, 120)],
               fill=rim)
    for a in range(0, 360, 45):
        x, y = (R + r) / 2 * math.cos(math.radians(a + 22.5)), (R + r) / 2 * math.sin(math.radians(a + 22.5))
        blob(p, circle(x, y, 6), "#9FD6DC", ln="#5FA9B2", sw=2, shine=False)
    p.poly(circle(0, 0, R, 140), stroke="#5FA9B2", sw=4)
    p.poly(circle(0, 0, r, 120), stroke="#5FA9B2", sw=4)
    for pts in (((-70, 40), (-40, 72)), ((-80, 16), (-64, 34))):
        p.curve(list(pts), stroke="#FFFFFF", sw=6, opacity=0.5)
    return p


def bath_blind(closed):
    """The porthole's roller blind, blue with white stripes, rolled up or pulled down. Origin: the
    window's centre."""
    p = Pic("bb" + ("1" if closed else "0"))
    w, top = 138.0, 150.0
    bottom = -120 if closed else top - 22
    blind_cloth(p, top, bottom, w, cloth="#8CC2F0", stripe=WARM_WHITE, scallops=6,
                stripes=(26, 56, 16), stripe_opacity=0.7)
    pull_top = bottom - 12 if closed else top - 30
    p.curve([(0, pull_top), (0, pull_top - 30)], stroke=OUTLINE_BROWN, sw=3)
    blob(p, circle(0, pull_top - 38, 9), "#F7CF4A", shine=False)
    tube = rrect(-w - 10, top - 12, w + 10, top + 20, 14)
    blob(p, tube, "#5B9BE6", shine=False)
    for x in (-w - 18, w + 18):
        blob(p, rrect(x - 8, top - 8, x + 8, top + 16, 6), WARM_WHITE, ln="#B9A487", shine=False)
    return p


WIN_W, WIN_H = 130.0, 115.0  # half the bedroom window's glass


def bedroom_view():
    """What the bedroom window shows: sky, a cloud, a hill with a tree. Exactly the glass."""
    p = Pic("bv")
    glass = rect(-WIN_W, -WIN_H, WIN_W, WIN_H)
    g = p.grad("linear", [(0, "#8ECDF3"), (1, "#D6F0FF")], x1=0, y1=WIN_H, x2=0, y2=-WIN_H)
    p.poly(glass, fill=g)
    sub = Pic("bvc")
    cloud(sub, -50, 50, 0.9)
    p.add(sub)
    hill = chaikin([(-WIN_W - 20, -40), (-40, -20), (40, -50), (WIN_W + 20, -30),
                    (WIN_W + 20, -WIN_H - 20), (-WIN_W - 20, -WIN_H - 20)], 2)
    p.poly(clip(hill, glass), fill="#8FCB7E")
    hill2 = chaikin([(-WIN_W - 20, -80), (0, -60), (WIN_W + 20, -90), (WIN_W + 20, -WIN_H - 20),
                     (-WIN_W - 20, -WIN_H - 20)], 2)
    p.poly(clip(hill2, glass), fill="#6CC270")
    # A round tree on the hill.
    p.poly(rect(66, -44, 76, -4), fill=DARK_WOOD)
    p.poly(clip(circle(71, 18, 30), glass), fill="#4E9E57")
    p.poly(clip(circle(62, 26, 14), glass), fill="#6CC270")
    p._grow([(-WIN_W, -WIN_H), (WIN_W, WIN_H)])
    return p


def bedroom_window():
    """The bedroom window's frame: two panes, a cross bar and a deep sill; the glass is left open
    for the view behind."""
    p = Pic("bw")
    fw = 22.0
    outer = rrect(-WIN_W - fw, -WIN_H - fw, WIN_W + fw, WIN_H + fw, 14)
    glass = rect(-WIN_W, -WIN_H, WIN_W, WIN_H)
    p.compound([outer, list(reversed(glass))], fill="#EFE3CF")
    p.compound([clip(outer, rect(-WIN_W - fw + 6, -WIN_H - fw + 6, WIN_W + fw, WIN_H + fw)),
                list(reversed(glass))], fill=WARM_WHITE)
    p.poly(outer, stroke="#B9A487", sw=4)
    p.poly(glass, stroke="#B9A487", sw=3)
    for bar in (rect(-7, -WIN_H, 7, WIN_H), rect(-WIN_W, -7, WIN_W, 7)):
        p.poly(bar, fill=WARM_WHITE, stroke="#B9A487", sw=2.5)
    for pts in (((-100, 60), (-70, 96)), ((30, -80), (56, -50))):
        p.curve(list(pts), stroke="#FFFFFF", sw=6, opacity=0.5)
    sill = rrect(-WIN_W - 44, -WIN_H - fw - 20, WIN_W + 44, -WIN_H - fw + 6, 8)
    blob(p, sill, WARM_WHITE, sh="#EFE3CF", ln="#B9A487", shine=False)
    return p


# ---------------------------------------------------------------- toys


def toy_boat():
    """A rubber boat for the bath: a red hull, a white cabin with a porthole and a yellow
    funnel. Drawn for the rooms' scale 1.6. Origin: the bottom of its hull."""
    p = Pic("tb")
    red = "#E85D5D"
    hull = chaikin([(-46, 30), (50, 30), (40, 8), (28, 0), (-30, 0), (-40, 10)], 2)
    cabin = rrect(-26, 26, 18, 56, 8)
    blob(p, rrect(-2, 50, 12, 74, 4), "#F7CF4A", shine=False)
    p.poly(rect(-2, 66, 12, 70), fill="#E85D5D")
    blob(p, cabin, WARM_WHITE, ln="#B9A487")
    p.circle(-12, 41, 6, fill="#8ECDF3", stroke="#5FA9B2", sw=2)
    p.circle(6, 41, 6, fill="#8ECDF3", stroke="#5FA9B2", sw=2)
    blob(p, hull, red)
    p.poly(clip(hull, rect(-60, 18, 60, 23)), fill=WARM_WHITE)
    return p


def soft_block():
    """A plush cube for the bedroom, three faces showing: a star, a heart and a moon. Drawn for
    the rooms' scale 1.6. Origin: the middle of its bottom edge."""
    from artkit import heart
    p = Pic("sb")
    s = 30.0
    d = 14.0
    front = round_corners([(-s, 0), (s, 0), (s, 2 * s), (-s, 2 * s)], 8)
    top = round_corners([(-s, 2 * s), (s, 2 * s), (s + d, 2 * s + d), (-s + d, 2 * s + d)], 5)
    side = round_corners([(s, 0), (s + d, d), (s + d, 2 * s + d), (s, 2 * s)], 5)
    blob(p, side, shade("#A57BD8"), shine=False)
    blob(p, top, light("#F7CF4A", 0.2), shine=False)
    blob(p, front, "#6CC270")
    p.poly(star(0, s, 18, inner=0.5), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(heart(s + d / 2, s + d / 2 + 2, 6), fill="#E85D5D")
    # Soft stitches along the front's edges.
    for k in range(-2, 3):
        p.curve([(k * 10 - 3, 4), (k * 10 + 3, 4)], stroke=WARM_WHITE, sw=2)
        p.curve([(k * 10 - 3, 2 * s - 4), (k * 10 + 3, 2 * s - 4)], stroke=WARM_WHITE, sw=2)
    return p


# ---------------------------------------------------------------- writing


def w(v):
    return ("%.2f" % (v / 100)).rstrip("0").rstrip(".")


def write():
    for room, bands in BANDS.items():
        grp = "Room: %s" % room
        for part, fn, y0, y1 in bands:
            for cname, c in COLORS:
                edge = y1 if part == "floor" else y0
                save(fn(c), "%s/%s_%s.svg" % (room, part, cname), grp,
                     "%s band, %s; place its pivot at (0, %s)" % (part, cname, w(edge)),
                     anchor=(0, edge), box=band_box(y0, y1) if part != "floor" else
                     (-HALF, y0, HALF, y1 + SEAM))
    walls = {"upstairs": (MINT, True, True), "bathroom": (AQUA, False, True),
             "bedroom": (LAVENDER, True, False)}
    for room, (color, left_door, right_door) in walls.items():
        grp = "Room: %s" % room
        for side, door in (("left", left_door), ("right", right_door)):
            s = 1 if side == "right" else -1
            x1 = 1200.0
            box = (min(s * WALL_X, s * x1) - 3, math.floor(persp_y(FLOOR, x1)) - 3,
                   max(s * WALL_X, s * x1) + 3, TOPMOST)
            name = "wall_%s%s" % (side, "_door" if door else "")
            save(side_wall(color, side, door), "%s/%s.svg" % (room, name), grp,
                 "%s wall%s; pivot on the back corner at floor level: place it at (%s, %s)" %
                 (side, " with a door opening" if door else " without a door", w(s * WALL_X),
                  w(FLOOR)), anchor=(s * WALL_X, FLOOR), box=box)

    g = "Room: upstairs"
    save(stairwell(), "upstairs/stairwell.svg", g, "the opening in the floor with the stairs "
         "down to the hall; pivot at the world origin: place it at (0, 0)", anchor=(0, 0))
    for k in range(STAIR_STEPS):
        save(step_glow(k), "upstairs/step_glow_%d.svg" % k, g, "warm light over step %d (0 is "
             "the top one) for the stairs' animation; pivot at the world origin" % k,
             anchor=(0, 0))
    save(banister(), "upstairs/banister.svg", g, "the rail along the stairwell's open side, "
         "newel post at the top; pivot at the world origin", anchor=(0, 0))
    save(runner(), "upstairs/runner.svg", g, "long runner lying on the floor; pivot at its "
         "centre", anchor=(0, 0))
    save(potted_plant(), "upstairs/plant.svg", g, "a leafy plant in an orange pot; pivot at the "
         "middle of the pot's foot", anchor=(0, 0))
    for on in (False, True):
        st = "on" if on else "off"
        lit = "lit, with its glow" if on else "dark"
        save(sconce(on), "upstairs/pink_sconce_%s.svg" % st, g, "pink tulip wall sconce %s; "
             "pivot at its back plate on the wall" % lit, anchor=(0, 0), box=(-110, -40, 200, 262))
        save(lantern(on), "upstairs/red_lantern_%s.svg" % st, g, "red paper lantern %s; pivot "
             "at the top of its cord (hang it from y = 5.2 or higher)" % lit, anchor=(0, 0),
             box=(-202, -362, 202, 4))

    g = "Room: bathroom"
    save(bath_mat(), "bathroom/bath_mat.svg", g, "fluffy pink bath mat lying on the floor; pivot "
         "at its centre", anchor=(0, 0))
    save(wall_shelf(), "bathroom/wall_shelf.svg", g, "a wall shelf with a fern and a shell; "
         "pivot at the middle of the board's top", anchor=(0, 0))
    save(porthole(), "bathroom/circle_window.svg", g, "round porthole window, the glass left "
         "open for the view behind (2.12 across, the hall's view fits); pivot at its centre",
         anchor=(0, 0))
    for c in (False, True):
        save(bath_blind(c), "bathroom/roller_blind_%s.svg" % ("closed" if c else "open"), g,
             "roller blind %s; pivot at the window's centre" % ("pulled down" if c else
                                                                "rolled up"), anchor=(0, 0))
    for on in (False, True):
        save(globe_lamp(on), "bathroom/globe_lamp_%s.svg" % ("on" if on else "off"), g,
             "blue glass globe lamp %s; pivot at the top of its stem" %
             ("lit, with its glow" if on else "dark"), anchor=(0, 0), box=(-192, -322, 192, 8))
    save(toy_boat(), "bathroom/toy_boat.svg", "Movable objects", "rubber boat with a cabin and "
         "a funnel; pivot at the bottom of its hull", anchor=(0, 0))

    g = "Room: bedroom"
    save(bedroom_rug(), "bedroom/rug.svg", g, "round soft rug with a cloud and stars lying on "
         "the floor; pivot at its centre", anchor=(0, 0))
    save(bedroom_view(), "bedroom/window_view.svg", g, "the sky and hills seen through the "
         "window, exactly the glass (2.6 × 2.3); pivot at its centre", anchor=(0, 0), pad=0)
    save(bedroom_window(), "bedroom/window_frame.svg", g, "the window's frame, cross bars and "
         "sill, the glass left open for the view; pivot at the glass's centre", anchor=(0, 0))
    save(nightstand(), "bedroom/nightstand.svg", g, "bedside table with a drawer, 1.24 high; "
         "pivot at the middle of its feet", anchor=(0, 0))
    for on in (False, True):
        st = "on" if on else "off"
        lit = "lit, with its glow" if on else "dark"
        save(bed_lamp(on), "bedroom/bed_lamp_%s.svg" % st, g, "bedside lamp with a purple "
             "shade %s; pivot at the middle of its foot" % lit, anchor=(0, 0),
             box=(-172, -4, 172, 282))
        save(star_lamp(on), "bedroom/star_lamp_%s.svg" % st, g, "sleepy star lamp %s; pivot at "
             "the top of its cord" % lit, anchor=(0, 0), box=(-212, -362, 212, 4))
    save(soft_block(), "bedroom/soft_block.svg", "Movable objects", "plush block with a star "
         "and a heart; pivot at the middle of its bottom edge", anchor=(0, 0))


SECTION = """The upper floor's rooms use the same bands, walls and doors as the ground floor (one
vanishing point, side walls at x = ±7, the same band pivots). Their own colours are on the side
walls: landing mint, bathroom aqua, bedroom lavender. The landing's stairs are drawn in world
space: `upstairs/stairwell`, its six `step_glow_<k>` pieces and `banister` all have their pivot
at the world origin, so each is placed at (0, 0) and they line up.

Suggested first colours: landing green (top, middle, floor) with a yellow wainscot; bathroom
blue with a green wainscot; bedroom purple with a blue wainscot."""
