"""The four Moffles: body parts, day and night clothes, assembled previews, panel portraits and
the outfits as they hang in a room.

Every part is drawn in one shared space per Moffle (y up, origin on the ground between the feet),
so the parts line up when each is placed at its joint. Left means the viewer's left (negative x).
"""
import math
import os

from artkit import (INK, OUTLINE, Pic, along, bezier, blob, bounds, capsule, catmull, chaikin,
                    circle, clip, dots_in, ellipse, heart, hull, light, line, mirror, move, offset,
                    rect, rrect, scale, shade, star, stripes_in, superellipse)
from registry import save

CREAM = "#FFF4E0"
WHITE = "#FFFBF2"
BLUSH = "#FF7F9E"


class Moffle:
    pass


def half_width(pts, y):
    """Half the width of a roughly symmetric shape at height y."""
    best = 0.0
    n = len(pts)
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        if (y1 - y) * (y2 - y) <= 0 and y1 != y2:
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1)
            best = max(best, abs(x))
    return best


# ---------------------------------------------------------------- the four creatures


def dombi():
    m = Moffle()
    m.name, m.title = "dombi", "Dombi"
    m.fur = "#F9A444"
    m.about = "round and fluffy, marigold"
    cx, cy, R = 0.0, 100.0, 60.0
    pts = []
    n = 360
    for i in range(n):
        a = 2 * math.pi * i / n
        deg = math.degrees(a)
        r = R + 4.6 * abs(math.sin(7 * a + 0.22)) ** 0.5
        for c, amp, wid in ((92, 7, 6), (78, 4.5, 5), (106, 4.5, 5)):
            r += amp * math.exp(-((deg - c) / wid) ** 2)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m.body = pts
    m.smooth = circle(cx, cy, R + 1.5)  # what clothes and caps follow
    m.eyes = [(-21, 110), (21, 110)]
    m.eye_r = (13.5, 16.5)
    m.mouth = (0, 86, 11, 9)
    m.cheeks = [(-37, 91), (37, 91)]
    m.shoulders = [(-52, 82), (52, 82)]
    m.hands = [(-69, 50), (69, 50)]
    m.arm_r = (10, 12)
    m.hips = [(-22, 46), (22, 46)]
    m.ankles = [(-24, 15), (24, 15)]
    m.feet = [(-30, 9), (30, 9)]
    m.leg_r = 11
    m.foot_r = (16, 9.5)
    m.nose = None
    m.freckles = False
    m.tooth = False
    return m


def bimmel():
    m = Moffle()
    m.name, m.title = "bimmel", "Bimmel"
    m.fur = "#6AA9EE"
    m.about = "tall and bean-shaped with little ears, sky blue"
    m.body = catmull([(0, 38), (30, 41), (46, 58), (49, 86), (45, 120), (40, 152), (31, 177),
                      (12, 190), (-10, 190), (-30, 179), (-40, 155), (-42, 125), (-45, 92),
                      (-44, 62), (-30, 42)], steps=12)
    m.smooth = m.body
    m.ears = [(-25, 184, 13), (26, 182, 13)]
    m.eyes = [(-16, 150), (18, 150)]
    m.eye_r = (12.5, 15.5)
    m.mouth = (1, 122, 10, 8)
    m.cheeks = [(-31, 131), (34, 131)]
    m.shoulders = [(-40, 112), (42, 112)]
    m.hands = [(-54, 72), (57, 72)]
    m.arm_r = (9, 11)
    m.hips = [(-20, 46), (20, 46)]
    m.ankles = [(-21, 14), (21, 14)]
    m.feet = [(-27, 8), (27, 8)]
    m.leg_r = 10
    m.foot_r = (15, 9)
    m.nose = (1, 135)
    m.freckles = False
    m.tooth = False
    return m


def tivra():
    m = Moffle()
    m.name, m.title = "tivra", "Tivra"
    m.fur = "#7DCB74"
    m.about = "pear-shaped with a tuft, leaf green"
    right = [(36, 41), (56, 58), (61, 82), (54, 107), (42, 128), (35, 150), (29, 168), (15, 180)]
    m.body = catmull([(0, 38)] + right + [(0, 183)] + mirror(right), steps=12)
    m.smooth = hull(m.body)
    m.tuft = "#3E9E74"
    m.eyes = [(-15, 146), (15, 146)]
    m.eye_r = (12, 15)
    m.mouth = (0, 122, 10, 8)
    m.cheeks = [(-30, 127), (30, 127)]
    m.shoulders = [(-45, 110), (45, 110)]
    m.hands = [(-63, 72), (63, 72)]
    m.arm_r = (9, 11)
    m.hips = [(-24, 46), (24, 46)]
    m.ankles = [(-26, 14), (26, 14)]
    m.feet = [(-32, 8), (32, 8)]
    m.leg_r = 11
    m.foot_r = (15, 9)
    m.nose = None
    m.freckles = True
    m.tooth = False
    return m


def zibba():
    m = Moffle()
    m.name, m.title = "zibba", "Zibba"
    m.fur = "#F28DB9"
    m.about = "small and wide with two antennae, pink"
    m.body = superellipse(0, 81, 67, 46, p=2.5, n=220)
    m.smooth = m.body
    m.antennae = [((-20, 118), (-30, 144), (-44, 154), (-40, 170)),
                  ((20, 118), (30, 144), (44, 154), (40, 170))]
    m.bobble = "#FFD166"
    m.eyes = [(-27, 98), (27, 98)]
    m.eye_r = (15, 17.5)
    m.mouth = (0, 76, 14, 9)
    m.cheeks = [(-48, 82), (48, 82)]
    m.shoulders = [(-60, 66), (60, 66)]
    m.hands = [(-76, 38), (76, 38)]
    m.arm_r = (9, 11)
    m.hips = [(-32, 44), (32, 44)]
    m.ankles = [(-34, 14), (34, 14)]
    m.feet = [(-40, 9), (40, 9)]
    m.leg_r = 11
    m.foot_r = (15, 9)
    m.nose = None
    m.freckles = False
    m.tooth = True
    return m


# ---------------------------------------------------------------- body parts


def draw_eye(p, m, ex, ey):
    rx, ry = m.eye_r
    p.poly(ellipse(ex, ey, rx, ry), fill="#FFFFFF", stroke=line(m.fur), sw=3)
    ir = rx * 0.7
    ix, iy = ex + 0.5, ey - ry * 0.14
    p.poly(clip(circle(ix, iy, ir), ellipse(ex, ey, rx - 1, ry - 1)), fill=INK)
    p.poly(clip(circle(ix, iy - ir * 0.2, ir * 0.55), ellipse(ex, ey, rx - 1, ry - 1)),
           fill="#5A4660")
    p.circle(ix - ir * 0.36, iy + ir * 0.36, ir * 0.34, fill="#FFFFFF")
    p.circle(ix + ir * 0.42, iy - ir * 0.34, ir * 0.16, fill="#FFFFFF")


def draw_mouth(p, m):
    mx, my, w, h = m.mouth
    lower = bezier((mx - w, my + 1), (mx - w * 0.7, my - h * 1.25), (mx + w * 0.7, my - h * 1.25),
                   (mx + w, my + 1))
    upper = bezier((mx + w, my + 1), (mx + w * 0.3, my - h * 0.12), (mx - w * 0.3, my - h * 0.12),
                   (mx - w, my + 1))
    shape = lower + upper[1:-1]
    p.poly(shape, fill="#8C3A4B")
    p.poly(clip(ellipse(mx + 1, my - h * 0.78, w * 0.58, h * 0.45), offset(shape, -0.5)),
           fill="#F47E8E")
    if m.tooth:
        p.poly(clip(rect(mx - w * 0.42, my - h * 0.45, mx - w * 0.05, my + 2), offset(shape, -0.5)),
               fill="#FFFFFF")
    p.poly(shape, stroke=line(m.fur), sw=3)


def face(p, m, closed=False):
    for cx, cy in m.cheeks:
        p.poly(ellipse(cx, cy, 8.5, 5.2), fill=BLUSH, opacity=0.45)
    if m.freckles:
        for cx, cy in m.cheeks:
            for dx, dy in ((-4, 5), (2, 7), (5, 3)):
                p.circle(cx + dx, cy + dy, 1.4, fill=line(m.fur), opacity=0.55)
    if m.nose:
        nx, ny = m.nose
        p.poly(ellipse(nx, ny, 6, 4.5), fill=line(m.fur))
        p.circle(nx - 2, ny + 1.5, 1.4, fill="#FFFFFF", opacity=0.7)
    for ex, ey in m.eyes:
        if closed:
            lids(p, m, ex, ey)
        else:
            draw_eye(p, m, ex, ey)
    draw_mouth(p, m)


def lids(p, m, ex, ey):
    rx, ry = m.eye_r
    lid = ellipse(ex, ey, rx + 2.6, ry + 2.6)
    p.poly(lid, fill=m.fur)
    arc = bezier((ex - rx * 0.95, ey + 1), (ex - rx * 0.4, ey - ry * 0.55),
                 (ex + rx * 0.4, ey - ry * 0.55), (ex + rx * 0.95, ey + 1))
    p.curve(arc, stroke=line(m.fur), sw=4)
    side = -1 if ex < 0 else 1
    o = (ex + side * rx * 0.95, ey + 1)
    p.curve([o, (o[0] + side * 4.5, o[1] + 3.5)], stroke=line(m.fur), sw=3)
    p.curve([(o[0] - side * 2, o[1] - 3), (o[0] + side * 3, o[1] - 4)], stroke=line(m.fur), sw=3)


def head_extras_behind(p, m):
    if hasattr(m, "ears"):
        for x, y, r in m.ears:
            blob(p, circle(x, y, r), m.fur, shine=False)
            p.poly(circle(x + (1 if x < 0 else -1), y + 1, r * 0.52), fill=mix_pink(m.fur))
    if hasattr(m, "antennae"):
        for a, b, c, d in m.antennae:
            stalk = bezier(a, b, c, d)
            p.curve(stalk, stroke=line(m.fur), sw=7)
            p.curve(stalk, stroke=shade(m.fur), sw=3)
            blob(p, circle(d[0], d[1], 9), m.bobble)
    if hasattr(m, "tuft"):
        strands = [((-2, 176), (-16, 196), (-20, 214), (-6, 210)),
                   ((0, 176), (2, 200), (8, 212), (14, 204)),
                   ((2, 174), (14, 186), (26, 194), (26, 186))]
        for a, b, c, d in strands:
            left = bezier(a, b, c, d, steps=16)
            back = bezier(d, (c[0] + 8, c[1] - 10), (b[0] + 10, b[1] - 6), (a[0] + 9, a[1] - 1),
                          steps=16)
            leaf = chaikin(left + back[1:-1], 1)
            blob(p, leaf, m.tuft, shine=False)


def mix_pink(c):
    from artkit import mix
    return mix(c, BLUSH, 0.55)


def fur_ticks(p, m):
    """Little tufts along the edge of a fluffy body."""
    x0, y0, x1, y1 = bounds(m.body)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = (x1 - x0) / 2 - 9
    for deg in (200, 228, 256, 290, 318, 340, 160, 140):
        a = math.radians(deg)
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)
        p.curve([(px - 3 * tx, py - 3 * ty), (px - 3.5 * math.cos(a), py - 3.5 * math.sin(a)),
                 (px + 3 * tx, py + 3 * ty)], stroke=shade(shade(m.fur)), sw=2.2)


def torso(m, closed=False):
    p = Pic(m.name + "T")
    head_extras_behind(p, m)
    x0, y0, x1, y1 = bounds(m.body)
    blob(p, m.body, m.fur, shine_at=(x0 + 0.27 * (x1 - x0), y1 - 0.1 * (y1 - y0)))
    if m.name == "dombi":
        for a, b, c in (((-14, 150), (-8, 157), (-2, 151)), ((2, 152), (9, 159), (15, 151))):
            p.curve(bezier(a, b, c), stroke=shade(m.fur), sw=3)
    face(p, m, closed)
    return p


def eyelids(m):
    p = Pic(m.name + "L")
    for ex, ey in m.eyes:
        lids(p, m, ex, ey)
    return p


def arm(m, i):
    p = Pic(m.name + "A%d" % i)
    blob(p, capsule(m.shoulders[i], m.hands[i], *m.arm_r), m.fur, lit=(-0.18, 0.1, 0.96),
         shine=False)
    return p


def leg_shape(m, i):
    fx, fy = m.feet[i]
    return hull(capsule(m.hips[i], m.ankles[i], m.leg_r, m.leg_r) +
                ellipse(fx, fy, m.foot_r[0], m.foot_r[1]))


def leg(m, i):
    p = Pic(m.name + "G%d" % i)
    blob(p, leg_shape(m, i), m.fur, lit=(-0.2, 0.1, 0.96), shine=False)
    return p


# ---------------------------------------------------------------- clothes helpers


def garment(m, neck_y, dip, hem_y, flare=0.0, wave=0.0, waves=0, dip_w=None):
    """A top or dress: the body below a neckline, down to a hem that may flare out."""
    dip_w = dip_w or half_width(m.smooth, neck_y) * 0.62
    top = []
    for k in range(41):
        x = -300 + 600 * k / 40
        y = neck_y - dip * max(0.0, 1 - (x / dip_w) ** 2)
        top.append((x, y))
    hem = []
    for k in range(81):
        x = 300 - 600 * k / 80
        y = hem_y
        if waves:
            y += wave * abs(math.sin(math.pi * waves * x / 120.0))
        hem.append((x, y))
    subject = [(x, y) for x, y in top if True][::-1]  # right to left along the neck
    subject = list(reversed(top)) + [(-300, hem_y)] + list(reversed(hem)) + [(300, hem_y)]
    w = half_width(m.smooth, max(hem_y + 6, bounds(m.smooth)[1] + 3))
    region = hull(offset(m.smooth, 2.6) + [(-(w + flare), hem_y - 14), (w + flare, hem_y - 14)])
    g = clip(subject, region)
    return chaikin(g, 2)


def outlined(p, pts, fill, lit=(-0.12, 0.14, 0.98)):
    return blob(p, pts, fill, lit=lit, shine=False)


def finish(p, pts, fill):
    p.poly(pts, stroke=line(fill), sw=OUTLINE)


def stitch(p, pts, color, sw=1.6):
    """A dashed stitch line, drawn as short strokes (our rasterizer has no dash arrays)."""
    acc = 0.0
    seg = []
    for a, b in zip(pts, pts[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        steps = max(1, int(L / 1.0))
        for k in range(steps):
            q = along(a, b, k / steps)
            on = (acc % 6.0) < 3.5
            if on:
                seg.append(q)
            elif len(seg) > 1:
                p.curve(seg, stroke=color, sw=sw)
                seg = []
            else:
                seg = []
            acc += L / steps
    if len(seg) > 1:
        p.curve(seg, stroke=color, sw=sw)


def sleeve(m, i, t, color, cuff=None, puff=1.0, pattern=None):
    p = Pic("%sS%d%d" % (m.name, i, int(t * 100)))
    a, b = m.shoulders[i], m.hands[i]
    end = along(a, b, t)
    r = m.arm_r[0] + 3.0 * puff
    shape = chaikin(capsule(a, end, r + 0.5 * puff, m.arm_r[0] + (m.arm_r[1] - m.arm_r[0]) * t +
                            2.6), 1)
    outlined(p, shape, color, lit=(-0.18, 0.1, 0.96))
    if pattern:
        pattern(p, shape)
    if cuff:
        band = clip(shape, band_at(a, b, t - 6.0 / dist(a, b), t + 0.2))
        p.poly(band, fill=cuff)
        p.poly(band, stroke=line(cuff), sw=2.5)
    finish(p, shape, color)
    return p


def band_at(a, b, t0, t1):
    from artkit import band_across
    return band_across(a, b, t0, t1, 60)


def dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def trouser_leg(p, m, i, color, to=1.0, cuff=None, pattern=None, flare=2.5):
    a, b = m.hips[i], m.ankles[i]
    end = along(a, b, to)
    shape = chaikin(capsule((a[0], a[1] + 6), end, m.leg_r + 3.5, m.leg_r + flare), 1)
    outlined(p, shape, color, lit=(-0.2, 0.1, 0.96))
    if pattern:
        pattern(p, shape)
    if cuff:
        band = clip(shape, band_at(a, b, to - 7.0 / dist(a, b), to + 0.3))
        p.poly(band, fill=cuff)
        p.poly(band, stroke=line(cuff), sw=2.5)
    finish(p, shape, color)
    return shape


def shoe(p, m, i, color, sole="#FFFBF2", lace=None, strap=None, pompom=None, height=1.0):
    fx, fy = m.feet[i]
    side = -1 if i == 0 else 1
    ax, ay = m.ankles[i]
    rx, ry = m.foot_r
    body = chaikin(hull(ellipse(fx, fy + 1, rx + 3, ry + 3) +
                        circle(ax, ay + 4 * height, m.leg_r + 2.5)), 2)
    outlined(p, body, color, lit=(-0.15, 0.2, 0.98))
    if sole:
        s = clip(body, rect(-300, -50, 300, fy - ry + 2.5))
        p.poly(s, fill=sole)
        p.poly(s, stroke=line(sole), sw=2)
    if lace:
        for k in range(2):
            y = ay - 1 - k * 5.5
            p.curve([(ax - 5, y + 1), (ax + 5, y - 1)], stroke=lace, sw=2.6)
    if strap:
        band = clip(body, rect(-300, ay - 4, 300, ay + 1))
        p.poly(band, fill=strap)
        p.circle(ax + side * (m.leg_r - 1), ay - 1.5, 2.2, fill=CREAM)
    if pompom:
        blob(p, circle(fx + side * 6, fy + ry + 1, 6), pompom, shine=False)
    finish(p, body, color)
    return body


def sock(p, m, i, color, band=None, stripes=None):
    fx, fy = m.feet[i]
    ax, ay = m.ankles[i]
    rx, ry = m.foot_r
    shape = chaikin(hull(ellipse(fx, fy, rx + 1.2, ry + 1.2) +
                         capsule((ax, ay + 16), (ax, ay), m.leg_r + 1.2, m.leg_r + 1.2)), 2)
    outlined(p, shape, color, lit=(-0.15, 0.2, 0.98))
    if stripes:
        stripes_in(p, shape, stripes, 0, 0, ay - 2, ay + 18, 6, 3)
    if band:
        b = clip(shape, rect(-300, ay + 11, 300, ay + 18))
        p.poly(b, fill=band)
    finish(p, shape, color)


def dome(m, base_y, grow=3.5, width=None):
    d = clip(offset(m.smooth, grow), rect(-400, base_y, 400, 600))
    if width:
        d = clip(d, ellipse(0, base_y, width, 200))
    return chaikin(d, 2)


def nightcap(p, m, base_y, color, tip, pompom, pattern=None, brim=WHITE, ears=False, width=None):
    """A soft cap: the floppy tip goes behind the dome, the pompom at its end."""
    d = dome(m, base_y, width=width)
    x0, y0, x1, y1 = bounds(d)
    tube = []
    pts = catmull(tip, closed=False, steps=10)
    # A tapering tube along the tip's path.
    left, right = [], []
    for k in range(len(pts)):
        a = pts[max(0, k - 1)]
        b = pts[min(len(pts) - 1, k + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        w = 16 * (1 - k / len(pts)) + 4
        nx, ny = -dy / L * w, dx / L * w
        left.append((pts[k][0] + nx, pts[k][1] + ny))
        right.append((pts[k][0] - nx, pts[k][1] - ny))
    tube = chaikin(left + list(reversed(right)), 2)
    outlined(p, tube, shade(color))
    finish(p, tube, shade(color))
    if ears and hasattr(m, "ears"):
        for x, y, r in m.ears:
            blob(p, circle(x, y + 2, r + 3), color, shine=False)
            p.poly(circle(x + (1 if x < 0 else -1), y + 3, r * 0.5), fill=light(color, 0.5))
    outlined(p, d, color)
    if pattern:
        pattern(p, d)
    band = clip(offset(m.smooth, 5), rect(-400, base_y - 3, 400, base_y + 8))
    if width:
        band = clip(band, ellipse(0, base_y, width + 2, 200))
    band = chaikin(band, 2)
    outlined(p, band, brim, lit=None)
    finish(p, band, brim)
    finish(p, d, color)
    tx, ty = tip[-1]
    blob(p, circle(tx, ty, 9), pompom)
    return d


def buttons(p, xs_ys, color, r=3.2):
    for x, y in xs_ys:
        p.circle(x, y, r, fill=color, stroke=line(color), sw=1.6)
        p.circle(x - r * 0.3, y + r * 0.3, r * 0.3, fill="#FFFFFF", opacity=0.6)


# ---------------------------------------------------------------- outfits
# Each outfit is a table of pieces: body clothes for three poses, sleeves (normal and rolled up)
# and leg clothes (with shoes or slippers, and without them for bed).


def flare_for(pose, base):
    return {"stand": base, "sit": base + 7, "lie": max(0.0, base - 4)}[pose]


def hem_for(pose, base):
    return {"stand": base, "sit": base + 3, "lie": base + 1}[pose]


def dombi_day_body(m, pose, head=True):
    p = Pic("dombiDB" + pose)
    tee = garment(m, 74, 4, 38, flare=2)
    outlined(p, tee, CREAM)
    stripes_in(p, tee, "#E85D5D", 0, 0, 36, 80, 10, 4.5)
    finish(p, tee, CREAM)
    denim = "#4F7FC4"
    shorts = garment(m, 52, -3, hem_for(pose, 30), flare=flare_for(pose, 4))
    outlined(p, shorts, denim)
    for s in (-1, 1):
        strap = chaikin([(s * 16, 60), (s * 24, 60), (s * 47, 78), (s * 42, 82)], 1)
        p.poly(strap, fill=shade(denim), stroke=line(denim), sw=2.5)
    bib = rrect(-25, 44, 25, 68, 8)
    outlined(p, bib, denim)
    pocket = rrect(-11, 49, 11, 61, 4)
    p.poly(pocket, fill=shade(denim))
    stitch(p, [(-9, 58), (9, 58)], light(denim, 0.5))
    p.poly(pocket, stroke=line(denim), sw=2)
    stitch(p, [(-21, 65), (21, 65)], light(denim, 0.5))
    finish(p, bib, denim)
    stitch(p, [(0, 48), (0, hem_for(pose, 30) + 4)], line(denim))
    finish(p, shorts, denim)
    buttons(p, [(-19, 63), (19, 63)], "#F7CF4A")
    p.poly(clip(shorts, rect(-300, 40, 300, 44)), fill=denim)  # the seam behind the bib
    finish(p, bib, denim)
    return p


def dombi_night_body(m, pose, head=True):
    p = Pic("dombiNB" + pose)
    blue = "#8CC2F0"
    top = garment(m, 74, 5, hem_for(pose, 34), flare=flare_for(pose, 5))
    outlined(p, top, blue)
    dots_in(p, top, None, 0, 15, ox=4, oy=6,
            motif=lambda q, x, y: q.poly(star(x, y, 5.2), fill="#FFE08A"))
    p.poly(clip(top, rect(-2.5, -100, 2.5, 70)), fill=shade(blue))
    buttons(p, [(0, 62), (0, 50), (0, 38)], WHITE)
    finish(p, top, blue)
    if not head:
        return p
    if pose == "lie":
        tip = [(30, 166), (56, 168), (80, 158), (92, 140)]
    else:
        tip = [(20, 164), (48, 168), (66, 152), (72, 126)]
    nightcap(p, m, 136, blue, tip, "#FFE08A",
             pattern=lambda q, d: dots_in(q, d, "#FFFBF2", 2.4, 12, ox=3, oy=4, opacity=0.85))
    return p


def bimmel_day_body(m, pose, head=True):
    p = Pic("bimmelDB" + pose)
    mustard = "#F2B84B"
    top = garment(m, 114, 3, hem_for(pose, 44), flare=flare_for(pose, 3))
    outlined(p, top, mustard)
    rib = clip(top, rect(-300, -50, 300, hem_for(pose, 44) + 9))
    p.poly(rib, fill=shade(mustard))
    stripes_in(p, rib, line(mustard), -60, 60, 0, 0, 5, 1.5, horizontal=False, opacity=0.35)
    collar = clip(top, rect(-300, 106, 300, 130))
    p.poly(collar, fill=shade(mustard))
    stripes_in(p, collar, line(mustard), -60, 60, 0, 0, 5, 1.5, horizontal=False, opacity=0.35)
    h = heart(3, 84, 15)
    p.poly(h, fill="#E85D5D", stroke=line("#E85D5D"), sw=2.5)
    p.poly(clip(ellipse(-3, 90, 3, 2, rot=30), h), fill="#FFFFFF", opacity=0.6)
    finish(p, top, mustard)
    return p


def bimmel_night_body(m, pose, head=True):
    p = Pic("bimmelNB" + pose)
    lilac = "#C7B3EE"
    top = garment(m, 114, 5, hem_for(pose, 40), flare=flare_for(pose, 4))
    outlined(p, top, lilac)
    stripes_in(p, top, WHITE, -60, 60, 0, 0, 12, 5, horizontal=False, opacity=0.8)
    collar = []
    for s in (-1, 1):
        c = chaikin([(s * 2, 112), (s * 20, 114), (s * 22, 104), (s * 6, 102)], 2)
        p.poly(c, fill=WHITE, stroke=line(lilac), sw=2.5)
    buttons(p, [(1, 92), (1, 78), (1, 64)], "#5B9BE6")
    finish(p, top, lilac)
    if not head:
        return p
    if pose == "lie":
        tip = [(0, 192), (30, 206), (64, 200), (84, 186)]
    else:
        tip = [(6, 190), (30, 206), (58, 196), (62, 170)]
    nightcap(p, m, 166, lilac, tip, "#F7CF4A", ears=True,
             pattern=lambda q, d: dots_in(q, d, None, 0, 13, ox=2, oy=3,
                                          motif=lambda qq, x, y: qq.poly(star(x, y, 4), fill=WHITE)))
    return p


def tivra_day_body(m, pose, head=True):
    p = Pic("tivraDB" + pose)
    coral = "#EF6F6C"
    dress = garment(m, 106, 4, hem_for(pose, 24), flare=flare_for(pose, 10), wave=2.5, waves=6)
    outlined(p, dress, coral)
    dots_in(p, dress, WHITE, 2.8, 11, ox=3, oy=4, opacity=0.95)
    finish(p, dress, coral)
    for s in (-1, 1):
        lobe = chaikin([(s * 1, 106), (s * 22, 108), (s * 24, 98), (s * 14, 92), (s * 3, 96)], 2)
        p.poly(lobe, fill=WHITE, stroke=line(coral), sw=2.5)
    if not head:
        return p
    # A bow in the tuft.
    bow = Pic("tb")
    for s in (-1, 1):
        wing = chaikin([(s * 2, 184), (s * 14, 194), (s * 16, 178), (s * 2, 182)], 2)
        blob(bow, move(wing, 0, 0), "#F7CF4A", shine=False)
    blob(bow, circle(0, 183, 4.5), "#F7CF4A", shine=False)
    p.add(bow)
    return p


def tivra_night_body(m, pose, head=True):
    p = Pic("tivraNB" + pose)
    lav = "#B8A1E3"
    gown = garment(m, 108, 6, hem_for(pose, 18), flare=flare_for(pose, 9), wave=3, waves=9)
    outlined(p, gown, lav)
    dots_in(p, gown, None, 0, 15, ox=4, oy=7,
            motif=lambda q, x, y: q.poly(star(x, y, 5), fill="#FFE08A"))
    lace = clip(gown, rect(-300, -60, 300, hem_for(pose, 18) + 6))
    p.poly(lace, fill=WHITE, opacity=0.9)
    finish(p, gown, lav)
    if not head:
        return p
    if pose == "lie":
        tip = [(-4, 180), (-30, 192), (-58, 186), (-74, 170)]
    else:
        tip = [(-4, 180), (-30, 194), (-52, 182), (-58, 160)]
    nightcap(p, m, 160, lav, tip, WHITE,
             pattern=lambda q, d: dots_in(q, d, WHITE, 2.2, 10, ox=2, oy=3, opacity=0.8))
    return p


def zibba_day_body(m, pose, head=True):
    p = Pic("zibbaDB" + pose)
    teal = "#4FB3BF"
    top = garment(m, 64, 3, hem_for(pose, 30), flare=flare_for(pose, 4))
    outlined(p, top, teal)
    pocket = chaikin(rrect(-14, 35, 14, 51, 5), 1)
    outlined(p, pocket, "#F7CF4A", lit=None)
    stitch(p, [(-11, 47), (11, 47)], line("#F7CF4A"))
    finish(p, pocket, "#F7CF4A")
    finish(p, top, teal)
    red = "#E85D5D"
    for s in (-1, 1):
        wing = chaikin([(0, 61), (s * 12, 68), (s * 13, 55), (0, 59)], 2)
        blob(p, wing, red, shine=False)
    blob(p, circle(0, 60.5, 3.6), red, shine=False)
    return p


def zibba_night_body(m, pose, head=True):
    p = Pic("zibbaNB" + pose)
    yel = "#FFE08A"
    top = garment(m, 64, 4, hem_for(pose, 28), flare=flare_for(pose, 4))
    outlined(p, top, yel)
    dots_in(p, top, "#5B9BE6", 2.4, 10, ox=3, oy=3, opacity=0.9)
    buttons(p, [(0, 52), (0, 41)], "#E85D5D", r=2.8)
    finish(p, top, yel)
    if not head:
        return p
    tip = [(0, 128), (2, 142), (8, 150)] if pose != "lie" else [(0, 128), (10, 142), (22, 146)]
    cap = Pic("zc")
    nightcap(cap, m, 117, "#5B9BE6", tip, yel, width=40,
             pattern=lambda q, d: stripes_in(q, d, yel, 0, 0, 121, 145, 7, 3))
    p.add(cap)
    return p


OUTFITS = {
    "dombi": {
        "day": dict(body=dombi_day_body, sleeve=dict(t=0.42, color=CREAM, cuff="#E85D5D"),
                    rolled=None, legs=dict(trousers=None, shoe=dict(color="#E85D5D", lace=WHITE),
                                           sock=dict(color=WHITE, band="#E85D5D"))),
        "night": dict(body=dombi_night_body, sleeve=dict(t=0.8, color="#8CC2F0", cuff=WHITE),
                      rolled=dict(t=0.45, color="#8CC2F0", cuff=WHITE),
                      legs=dict(trousers=dict(color="#8CC2F0", cuff=WHITE),
                                shoe=dict(color="#C98B5E", sole="#8A5A44", pompom="#FFE08A",
                                          height=0.3), sock=None)),
    },
    "bimmel": {
        "day": dict(body=bimmel_day_body, sleeve=dict(t=0.8, color="#F2B84B", cuff="#D9A03A"),
                    rolled=dict(t=0.4, color="#F2B84B", cuff="#D9A03A"),
                    legs=dict(trousers=dict(color="#5BA86A", cord=True),
                              shoe=dict(color="#8A5A44", sole="#5B3A2E", lace="#F7CF4A"),
                              sock=dict(color="#E85D5D", stripes=WHITE))),
        "night": dict(body=bimmel_night_body, sleeve=dict(t=0.8, color="#C7B3EE", cuff=WHITE),
                      rolled=dict(t=0.42, color="#C7B3EE", cuff=WHITE),
                      legs=dict(trousers=dict(color="#C7B3EE", cuff=WHITE, stripes=WHITE),
                                shoe=dict(color="#5B9BE6", sole="#3E6FB0", pompom=WHITE,
                                          height=0.3), sock=None)),
    },
    "tivra": {
        "day": dict(body=tivra_day_body, sleeve=dict(t=0.4, color="#EF6F6C", cuff=WHITE, puff=1.6),
                    rolled=None,
                    legs=dict(trousers=None, shoe=dict(color="#F7CF4A", sole="#C98B5E",
                                                       strap="#E0A92E", height=0.6, socks=True),
                              sock=dict(color=WHITE, band="#EF6F6C"))),
        "night": dict(body=tivra_night_body, sleeve=dict(t=0.82, color="#B8A1E3", cuff=WHITE),
                      rolled=dict(t=0.42, color="#B8A1E3", cuff=WHITE),
                      legs=dict(trousers=None, shoe=dict(color="#FF9FBF", sole="#E07A9E",
                                                         pompom=WHITE, height=0.3), sock=None)),
    },
    "zibba": {
        "day": dict(body=zibba_day_body, sleeve=dict(t=0.42, color="#4FB3BF", cuff=None),
                    rolled=None,
                    legs=dict(trousers=None, shoe=dict(color="#F39A4C", lace=WHITE),
                              sock=dict(color="#A8DDB5", stripes=WHITE))),
        "night": dict(body=zibba_night_body, sleeve=dict(t=0.8, color="#FFE08A", cuff="#5B9BE6"),
                      rolled=dict(t=0.42, color="#FFE08A", cuff="#5B9BE6"),
                      legs=dict(trousers=dict(color="#FFE08A", cuff="#5B9BE6", dots="#5B9BE6"),
                                shoe=dict(color="#E85D5D", sole="#B23E3E", pompom=WHITE,
                                          height=0.3), sock=None)),
    },
}


def make_sleeve(m, i, wear):
    return sleeve(m, i, wear["t"], wear["color"], cuff=wear.get("cuff"), puff=wear.get("puff", 1.0))


def make_leg_clothes(m, i, legs, bed):
    p = Pic("%sLC%d%s" % (m.name, i, "b" if bed else ""))
    tr = legs.get("trousers")
    if tr:
        pattern = None
        if tr.get("cord"):
            def pattern(q, s, c=tr["color"]):
                stripes_in(q, s, line(c), -200, 200, 0, 0, 5, 1.4, horizontal=False, opacity=0.3)
        elif tr.get("stripes"):
            def pattern(q, s, c=tr["stripes"]):
                stripes_in(q, s, c, -200, 200, 0, 0, 10, 4, horizontal=False, opacity=0.8)
        elif tr.get("dots"):
            def pattern(q, s, c=tr["dots"]):
                dots_in(q, s, c, 2.2, 9, ox=2, oy=2)
    if bed:
        sk = legs.get("sock")
        if tr:
            trouser_leg(p, m, i, tr["color"], cuff=tr.get("cuff"), pattern=pattern)
        if sk:
            sock(p, m, i, sk["color"], band=sk.get("band"), stripes=sk.get("stripes"))
        if not tr and not sk:
            return None
        return p
    sh = legs["shoe"]
    if sh.get("socks"):
        sk = legs["sock"]
        sock(p, m, i, sk["color"], band=sk.get("band"), stripes=sk.get("stripes"))
    if tr:
        trouser_leg(p, m, i, tr["color"], cuff=tr.get("cuff"), pattern=pattern,
                    to=0.86 if sh.get("height", 1) < 0.5 else 0.92)
    shoe(p, m, i, sh["color"], sole=sh.get("sole", WHITE), lace=sh.get("lace"),
         strap=sh.get("strap"), pompom=sh.get("pompom"), height=sh.get("height", 1.0))
    return p


# ---------------------------------------------------------------- writing


SIDES = ("left", "right")


def write_moffle(m):
    d = "moffles/%s/" % m.name
    grp = "Moffle: %s" % m.title
    parts = {}
    t = torso(m)
    tb = t.bb[1]
    anchor = (0.0, math.floor(tb - 1))
    m.anchor = anchor
    save(t, d + "torso.svg", grp, "body with face; pivot bottom centre", anchor=anchor)
    parts["torso"] = t
    tc = torso(m, closed=True)
    save(tc, d + "torso_eyes_closed.svg", grp, "the same body with the eyes shut (sleeping)",
         anchor=anchor)
    el = eyelids(m)
    save(el, d + "eyelids.svg", grp, "eyelids over the open eyes (blinking); child of the torso "
         "at (0, 0)", anchor=anchor)
    for i, s in enumerate(SIDES):
        a = arm(m, i)
        parts["arm_" + s] = a
        save(a, d + "arm_%s.svg" % s, grp, "pivot at the shoulder", anchor=m.shoulders[i])
        g = leg(m, i)
        parts["leg_" + s] = g
        save(g, d + "leg_%s.svg" % s, grp, "pivot at the hip", anchor=m.hips[i])
    m.arrays = {}
    for outfit in ("day", "night"):
        wear = OUTFITS[m.name][outfit]
        arr = []
        for pose in ("stand", "sit", "lie"):
            b = wear["body"](m, pose)
            rel = d + "%s_body_%s.svg" % (outfit, pose)
            save(b, rel, grp, "%s clothes over the body, %s; child of the torso at (0, 0)" %
                 (outfit, {"stand": "standing", "sit": "sitting (hem spread)",
                           "lie": "lying"}[pose]), anchor=anchor)
            parts["%s_body_%s" % (outfit, pose)] = b
            arr.append(rel)
        for kind in ("sleeve", "rolled"):
            for i, s in enumerate(SIDES):
                sp = wear[kind] or wear["sleeve"]
                name = "%s_sleeve_%s%s" % (outfit, s, "_rolled" if kind == "rolled" else "")
                rel = d + name + ".svg"
                if wear[kind] is None:
                    rel = d + "%s_sleeve_%s.svg" % (outfit, s)  # short sleeves need no rolling
                else:
                    sl = make_sleeve(m, i, sp)
                    save(sl, rel, grp, "%s sleeve%s; child of the arm at (0, 0)" %
                         (outfit, " rolled up (washing, bathing)" if kind == "rolled" else ""),
                         anchor=m.shoulders[i])
                    parts[name] = sl
                arr.append(rel)
        for bed in (False, True):
            for i, s in enumerate(SIDES):
                lc = make_leg_clothes(m, i, wear["legs"], bed)
                name = "%s_leg_%s%s" % (outfit, s, "_bed" if bed else "")
                if lc is None:
                    arr.append("common/empty.svg")
                    continue
                rel = d + name + ".svg"
                save(lc, rel, grp, "%s leg clothes%s; child of the leg at (0, 0)" %
                     (outfit, " for bed (no shoes)" if bed else ""), anchor=m.hips[i])
                parts[name] = lc
                arr.append(rel)
        arr.append("common/empty.svg")
        m.arrays[outfit] = arr
    for outfit in ("day", "night"):
        pv = assemble(m, parts, outfit)
        save(pv, d + "preview_%s.svg" % outfit, grp, "all parts assembled, %s clothes (panel, "
             "checking)" % outfit, anchor=(0, 0))
    pv = assemble(m, parts, None)
    save(pv, d + "preview_bare.svg", grp, "all parts assembled, no clothes", anchor=(0, 0))
    m.parts = parts
    for outfit in ("day", "night"):
        save(hanging(m, outfit), d + "hanging_%s.svg" % outfit, grp,
             "the %s clothes on a hanger, hanging in a room; pivot at the hook" % outfit,
             anchor=(0, NECK[m.name] + 50))
    save(portrait(m), "panel/portrait_%s.svg" % m.name, "Moffle panel",
         "%s in its spot" % m.title, anchor=(100, 100), box=(0, 0, 200, 200))
    return parts


def assemble(m, parts, outfit, pose="stand"):
    p = Pic(m.name + "P" + (outfit or "x"))
    for s in SIDES:
        p.add(parts["leg_" + s])
        if outfit:
            p.add(parts["%s_leg_%s" % (outfit, s)])
    p.add(parts["torso"])
    if outfit:
        p.add(parts["%s_body_%s" % (outfit, pose)])
    for s in SIDES:
        p.add(parts["arm_" + s])
        if outfit:
            p.add(parts["%s_sleeve_%s" % (outfit, s)])
    return p


def all_moffles():
    return [dombi(), bimmel(), tivra(), zibba()]


# ---------------------------------------------------------------- hanging outfits and portraits

NECK = {"dombi": 74, "bimmel": 114, "tivra": 107, "zibba": 64}


def hanger(p, m, y):
    w = half_width(m.smooth, y) * 0.95 + 4
    wood = "#C98B5E"
    hook = bezier((0, y + 4), (0, y + 22), (12, y + 30), (10, y + 40))
    hook = hook + bezier((10, y + 40), (8, y + 48), (-2, y + 48), (-4, y + 42))[1:]
    p.curve(hook, stroke="#8A8A9A", sw=4.5)
    p.curve(hook, stroke="#C9C9D6", sw=1.8)
    bar = chaikin([(-w, y - 3), (-w * 0.5, y + 5), (0, y + 9), (w * 0.5, y + 5), (w, y - 3),
                   (w, y - 9), (w * 0.5, y - 2), (0, y + 1), (-w * 0.5, y - 2), (-w, y - 9)], 2)
    blob(p, bar, wood, shine=False)


def hanging(m, outfit):
    """The outfit the Moffle does not wear, as it hangs on its hanger in a room."""
    wear = OUTFITS[m.name][outfit]
    p = Pic("%sH%s" % (m.name, outfit))
    parts = m.parts
    for s in SIDES:
        p.add(parts["%s_leg_%s" % (outfit, s)])
    neck = NECK[m.name]
    hanger(p, m, neck + 2)
    for i, s in enumerate(SIDES):
        p.add(parts["%s_sleeve_%s" % (outfit, s)])
    p.add(wear["body"](m, "stand", head=False))
    return p


def portrait(m):
    """The Moffle in its spot on the panel: its day clothes on a round, tinted ground."""
    p = Pic(m.name + "I")
    pv = assemble(m, m.parts, "day")
    x0, y0, x1, y1 = pv.bb
    s = min(176.0 / (y1 - y0), 176.0 / (x1 - x0))
    ground = circle(100, 100, 84)
    p.poly(ground, fill=light(m.fur, 0.72))
    p.poly(clip(ground, rect(0, 0, 200, 58)), fill=light(m.fur, 0.55))
    p.poly(ground, stroke=light(m.fur, 0.3), sw=5)
    p.add(pv, s, 100 - s * (x0 + x1) / 2, 12 - s * y0)
    return p


SLOTS = ["body, standing", "body, sitting", "body, lying", "left sleeve", "right sleeve",
         "left sleeve, rolled up", "right sleeve, rolled up", "left leg", "right leg",
         "left leg in bed", "right leg in bed", "nothing (bathing)"]


def readme_section(ms):
    w = lambda v: ("%.2f" % (v / 100)).rstrip("0").rstrip(".")  # noqa: E731
    out = ["""Each Moffle is built from separate parts so it can pose. Put the Moffle's root on the
ground between its feet; the torso hangs from the root and the limbs from the torso. Left is the
viewer's left. Each clothes piece is a child of the part it covers, at local (0, 0): its pivot
sits on the same joint. `eyelids` is a child of the torso at (0, 0) and is shown to blink;
`torso_eyes_closed` replaces the torso for sleeping.

Offsets in world units. The torso's pivot is its bottom centre; arms turn at the shoulder, legs
at the hip.

| Moffle | Looks | Height | Torso pivot above root | Left / right shoulder from torso pivot | Left / right hip from torso pivot |
|---|---|---|---|---|---|"""]
    for m in ms:
        ay = m.anchor[1]
        top = max(m.parts["torso"].bb[3], m.parts["night_body_stand"].bb[3])
        sh = " / ".join("(%s, %s)" % (w(x), w(y - ay)) for x, y in m.shoulders)
        hp = " / ".join("(%s, %s)" % (w(x), w(y - ay)) for x, y in m.hips)
        out.append("| %s | %s | %s | %s | %s | %s |" % (m.title, m.about, w(m.parts["torso"].bb[3]),
                                                   w(ay), sh, hp))
    out.append("""
Drawing order within a Moffle, back to front (a starting sorting order for each part): left leg
0, left leg clothes 1, right leg 2, right leg clothes 3, torso 4, body clothes 5, eyelids 6, left
arm 7, left sleeve 8, right arm 9, right sleeve 10, hand (held object) 11. Moving a limb to the
front (+8) puts it and its clothes over the body and the other arm.

The clothes arrays, the same layout for day and night (`<name>` is the Moffle's folder):

| Index | Slot | Day | Night |
|---|---|---|---|""")
    pattern = ["%s_body_stand", "%s_body_sit", "%s_body_lie", "%s_sleeve_left",
               "%s_sleeve_right", "%s_sleeve_left_rolled", "%s_sleeve_right_rolled",
               "%s_leg_left", "%s_leg_right", "%s_leg_left_bed", "%s_leg_right_bed", None]
    for i, slot in enumerate(SLOTS):
        if pattern[i]:
            out.append("| %d | %s | `<name>/%s` | `<name>/%s` |" %
                       (i, slot, pattern[i] % "day", pattern[i] % "night"))
        else:
            out.append("| %d | %s | `common/empty` | `common/empty` |" % (i, slot))
    out.append("")
    out.append("Slots that show another picture than the pattern:")
    out.append("")
    for mm in ms:
        for outfit in ("day", "night"):
            for i, rel in enumerate(mm.arrays[outfit]):
                if pattern[i] and rel != "moffles/%s/%s.svg" % (mm.name, pattern[i] % outfit):
                    out.append("- %s, %s, %d (%s): `%s`" % (mm.title, outfit, i, SLOTS[i], rel[:-4]))
    out.append("""
In bed the shoes come off: the bed slots show socks or bare pyjama legs. The night caps are part
of the night body clothes, Tivra's bow of her day dress. `hanging_day` and `hanging_night` are
the outfits as they hang in a room (the piece the Moffle does not wear).""")
    for mm in ms:
        for outfit in ("day", "night"):
            for i, rel in enumerate(mm.arrays[outfit]):
                assert os.path.exists(os.path.join(os.path.dirname(__file__), "..", rel)), rel
    return "\n".join(out)
