"""Small drawing kit for the house's pictures.

Shapes are kept as dense polygons in a y-up space (user units, 100 = one world unit), so they can
be clipped against each other: our rasterizer has no clip paths or masks, so every shade, stripe
and pocket is cut to its shape here and written out as a plain filled path.
"""
import colorsys
import math
import os

OUTLINE = 4.0  # outline width in user units
INK = "#3B2A3F"  # eyes and the darkest lines

# ---------------------------------------------------------------- colours


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v * 255))) for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def hls_adjust(c, dl=0.0, ds=0.0, dh=0.0, lmul=1.0):
    h, l, s = colorsys.rgb_to_hls(*rgb(c))
    h = (h + dh) % 1.0
    l = max(0.0, min(1.0, l * lmul + dl))
    s = max(0.0, min(1.0, s + ds))
    return hexc(colorsys.hls_to_rgb(h, l, s))


def shade(c):
    """The darker of the two tones of a fill."""
    return hls_adjust(c, lmul=0.86, ds=0.04, dh=-0.008)


def line(c):
    """The outline colour of a fill: a deep shade of it, never black."""
    return hls_adjust(c, lmul=0.56, ds=0.02, dh=-0.02)


def light(c, t=0.35):
    return mix(c, "#FFFBF2", t)


# ---------------------------------------------------------------- polygons


def circle(cx, cy, r, n=None):
    n = n or max(24, int(2 * math.pi * r / 2.5))
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def ellipse(cx, cy, rx, ry, rot=0.0, n=None):
    n = n or max(24, int(math.pi * (rx + ry) / 2.5))
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def superellipse(cx, cy, rx, ry, p=2.6, n=160):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        pts.append((cx + rx * math.copysign(abs(c) ** (2 / p), c),
                    cy + ry * math.copysign(abs(s) ** (2 / p), s)))
    return pts


def rrect(x0, y0, x1, y1, r, n=10):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
                       (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def catmull(points, closed=True, steps=10):
    """A smooth curve through the points, sampled."""
    n = len(points)
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                                    (-a + 3 * b - 3 * c + d) * t3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    if not closed:
        out.append(points[-1])
    return out


def bezier(p0, p1, p2, p3=None, steps=24):
    out = []
    for k in range(steps + 1):
        t = k / steps
        if p3 is None:
            out.append(tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c
                             for a, b, c in zip(p0, p1, p2)))
        else:
            out.append(tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c +
                             t ** 3 * d for a, b, c, d in zip(p0, p1, p2, p3)))
    return out


def area(pts):
    return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                     for i in range(len(pts)))


def ccw(pts):
    return pts if area(pts) > 0 else list(reversed(pts))


def hull(points):
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lo, hi = [], []
    for p in pts:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], p) <= 0:
            lo.pop()
        lo.append(p)
    for p in reversed(pts):
        while len(hi) >= 2 and cross(hi[-2], hi[-1], p) <= 0:
            hi.pop()
        hi.append(p)
    return lo[:-1] + hi[:-1]


def clip(subject, clipper):
    """Sutherland-Hodgman: the part of `subject` inside the convex polygon `clipper`."""
    clipper = ccw(clipper)
    out = list(subject)
    for i in range(len(clipper)):
        if not out:
            break
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def meet(p, q):
            x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
            x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
            den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
            t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q):
                if not inside(p):
                    out.append(meet(p, q))
                out.append(q)
            elif inside(p):
                out.append(meet(p, q))
    return out


def offset(pts, d):
    """Grow (d > 0) or shrink a smooth counter-clockwise polygon along its normals."""
    pts = ccw(pts)
    n = len(pts)
    out = []
    for i in range(n):
        ax, ay = pts[i - 1]
        bx, by = pts[i]
        cx, cy = pts[(i + 1) % n]
        tx, ty = cx - ax, cy - ay
        L = math.hypot(tx, ty) or 1
        out.append((bx + d * ty / L, by - d * tx / L))
    return out


def move(pts, dx=0.0, dy=0.0):
    return [(x + dx, y + dy) for x, y in pts]


def scale(pts, s, ox=0.0, oy=0.0, sy=None):
    sy = s if sy is None else sy
    return [(ox + (x - ox) * s, oy + (y - oy) * sy) for x, y in pts]


def rotate(pts, deg, ox=0.0, oy=0.0):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in pts]


def mirror(pts):
    return [(-x, y) for x, y in reversed(pts)]


def chaikin(pts, rounds=2, closed=True):
    for _ in range(rounds):
        out = []
        n = len(pts)
        for i in range(n if closed else n - 1):
            p, q = pts[i], pts[(i + 1) % n]
            out.append((0.75 * p[0] + 0.25 * q[0], 0.75 * p[1] + 0.25 * q[1]))
            out.append((0.25 * p[0] + 0.75 * q[0], 0.25 * p[1] + 0.75 * q[1]))
        if not closed:
            out = [pts[0]] + out + [pts[-1]]
        pts = out
    return pts


def round_corners(pts, r, n=6):
    """A polygon with each corner replaced by a small arc of radius up to r."""
    out = []
    m = len(pts)
    for i in range(m):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % m]
        la = math.hypot(a[0] - b[0], a[1] - b[1])
        lc = math.hypot(c[0] - b[0], c[1] - b[1])
        d = min(r, la / 2.2, lc / 2.2)
        p0 = (b[0] + (a[0] - b[0]) * d / la, b[1] + (a[1] - b[1]) * d / la)
        p1 = (b[0] + (c[0] - b[0]) * d / lc, b[1] + (c[1] - b[1]) * d / lc)
        out.extend(bezier(p0, b, p1, steps=n))
    return out


def inside(p, poly):
    x, y = p
    c = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def bounds(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def capsule(a, b, ra, rb):
    """A rounded limb from a (radius ra) to b (radius rb)."""
    return hull(circle(a[0], a[1], ra) + circle(b[0], b[1], rb))


def along(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def band_across(a, b, t0, t1, half=400):
    """A convex strip across the segment a-b between fractions t0 and t1 (for cuffs, hems)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy)
    nx, ny = -dy / L * half, dx / L * half
    p0, p1 = along(a, b, t0), along(a, b, t1)
    return [(p0[0] - nx, p0[1] - ny), (p1[0] - nx, p1[1] - ny), (p1[0] + nx, p1[1] + ny),
            (p0[0] + nx, p0[1] + ny)]


# ---------------------------------------------------------------- pictures


def _f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def _d(pts, closed=True):
    s = "M" + " ".join("%s %s" % (_f(x), _f(-y)) for x, y in pts)
    return s + ("Z" if closed else "")


class Pic:
    """One picture under construction: elements in drawing order plus their bounds."""

    def __init__(self, tag=""):
        self.tag = tag
        self.els = []
        self.defs = []
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]
        self._gid = 0

    def _grow(self, pts, pad=0.0):
        for x, y in pts:
            self.bb[0] = min(self.bb[0], x - pad)
            self.bb[1] = min(self.bb[1], y - pad)
            self.bb[2] = max(self.bb[2], x + pad)
            self.bb[3] = max(self.bb[3], y + pad)

    @staticmethod
    def _paint(fill, stroke, sw, opacity, cap="round"):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, _f(sw))
            if cap:
                a += ' stroke-linecap="%s"' % cap
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % ("%.2f" % opacity).rstrip("0")
        return a

    def poly(self, pts, fill=None, stroke=None, sw=OUTLINE, opacity=None, bounded=True):
        if len(pts) < 3:
            return
        self.els.append('<path d="%s"%s/>' % (_d(pts), self._paint(fill, stroke, sw, opacity)))
        if bounded:
            self._grow(pts, sw / 2 if stroke else 0)

    def compound(self, polys, fill=None, stroke=None, sw=OUTLINE, opacity=None):
        """Several outlines in one path, filled even-odd: rings and frames with holes."""
        d = "".join(_d(p) for p in polys)
        self.els.append('<path d="%s" fill-rule="evenodd"%s/>' %
                        (d, self._paint(fill, stroke, sw, opacity)))
        for p in polys:
            self._grow(p, sw / 2 if stroke else 0)

    def curve(self, pts, stroke, sw=OUTLINE, opacity=None, cap="round", bounded=True):
        self.els.append('<path d="%s"%s/>' % (_d(pts, False),
                                             self._paint(None, stroke, sw, opacity, cap)))
        if bounded:
            self._grow(pts, sw / 2)

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=OUTLINE, opacity=None):
        self.els.append('<circle cx="%s" cy="%s" r="%s"%s/>' %
                        (_f(cx), _f(-cy), _f(r), self._paint(fill, stroke, sw, opacity)))
        pad = r + (sw / 2 if stroke else 0)
        self._grow([(cx, cy)], pad)

    def grad(self, kind, stops, **geo):
        """A gradient in user space; geometry in y-up units. Returns the fill value."""
        self._gid += 1
        gid = "%s%s%d" % (self.tag or "g", kind[0], self._gid)
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' %
                     (o, c, ' stop-opacity="%s"' % a if a is not None and a < 1 else "")
                     for o, c, a in [(s + (None,))[:3] for s in stops])
        if kind == "linear":
            self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s"'
                             ' x2="%s" y2="%s">%s</linearGradient>' %
                             (gid, _f(geo["x1"]), _f(-geo["y1"]), _f(geo["x2"]), _f(-geo["y2"]), st))
        else:
            self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s"'
                             ' r="%s">%s</radialGradient>' %
                             (gid, _f(geo["cx"]), _f(-geo["cy"]), _f(geo["r"]), st))
        return "url(#%s)" % gid

    def add(self, other, s=1.0, dx=0.0, dy=0.0, rot=0.0, ox=0.0, oy=0.0):
        """Draws another picture into this one: rotated by rot about (ox, oy), then scaled by s
        about the origin and moved by (dx, dy)."""
        self.defs.extend(other.defs)
        tr = ""
        if dx or dy:
            tr += "translate(%s %s) " % (_f(dx), _f(-dy))
        if s != 1:
            tr += "scale(%s) " % ("%.4f" % s).rstrip("0")
        if rot:
            tr += "rotate(%s %s %s)" % (_f(-rot), _f(ox), _f(-oy))
        tr = tr.strip()
        body = "".join(other.els)
        self.els.append('<g transform="%s">%s</g>' % (tr, body) if tr else body)
        x0, y0, x1, y1 = other.bb
        corners = rotate([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], rot, ox, oy)
        self._grow([(dx + s * x, dy + s * y) for x, y in corners])

    def write(self, path, anchor=None, pad=1.0, box=None):
        """Writes the SVG with a tight viewBox. Returns (w, h, pivot) with the pivot as a fraction
        from the bottom-left corner; anchor is the pivot point in the picture's y-up space."""
        if box:
            x0, y0, x1, y1 = box
        else:
            x0 = math.floor(self.bb[0] - pad)
            y0 = math.floor(self.bb[1] - pad)
            x1 = math.ceil(self.bb[2] + pad)
            y1 = math.ceil(self.bb[3] + pad)
        w, h = x1 - x0, y1 - y0
        ax, ay = anchor if anchor is not None else ((x0 + x1) / 2, (y0 + y1) / 2)
        pivot = ((ax - x0) / w, (ay - y0) / h)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        with open(path, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s %s %s %s" width="%s" '
                    'height="%s">\n%s%s\n</svg>\n' % (_f(x0), _f(-y1), _f(w), _f(h), _f(w), _f(h),
                                                      defs, "\n".join(self.els)))
        return w, h, pivot


# ---------------------------------------------------------------- styled shapes


def blob(pic, pts, fill, outline=True, lit=(-0.12, 0.14, 0.98), sh=None, ln=None, sw=OUTLINE,
         shine=True, shine_at=None):
    """A soft shape in the house style: darker tone beneath, a lighter region towards the
    top-left, a small shine and an outline in a deep shade of the fill."""
    sh = sh or shade(fill)
    ln = ln or line(fill)
    x0, y0, x1, y1 = bounds(pts)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    pic.poly(pts, fill=sh)
    if lit:
        lx, ly, k = lit
        region = clip(pts, ellipse(cx + lx * w, cy + ly * h, k * w / 2 + 0.01 * h,
                                   k * h / 2 + 0.01 * w))
        pic.poly(region, fill=fill)
    if shine and w > 14 and h > 14:
        sx, sy = shine_at or (cx - 0.24 * w, cy + 0.28 * h)
        pic.poly(clip(ellipse(sx, sy, 0.09 * w, 0.055 * h, rot=35), pts),
                 fill="#FFFFFF", opacity=0.45)
    if outline:
        pic.poly(pts, stroke=ln, sw=sw)
    return pts


def stripes_in(pic, shape, color, x0, x1, y0, y1, period, width, horizontal=True, opacity=None):
    """Stripes of `color` cut to `shape` (shape may be any polygon)."""
    if horizontal:
        y = y0
        while y < y1:
            pic.poly(clip(shape, rect(-2000, y, 2000, y + width)), fill=color, opacity=opacity)
            y += period
    else:
        x = x0
        while x < x1:
            pic.poly(clip(shape, rect(x, -2000, x + width, 2000)), fill=color, opacity=opacity)
            x += period


def dots_in(pic, shape, color, r, step, ox=0.0, oy=0.0, stagger=True, opacity=None, motif=None):
    """A pattern of dots (or any motif function) placed wherever it lies wholly inside shape."""
    x0, y0, x1, y1 = bounds(shape)
    row = 0
    y = y0 + oy
    while y < y1 + step:
        x = x0 + ox + (step / 2 if stagger and row % 2 else 0)
        while x < x1 + step:
            ring = circle(x, y, r + 1.5, 12)
            if all(inside(p, shape) for p in ring):
                if motif:
                    motif(pic, x, y)
                else:
                    pic.circle(x, y, r, fill=color, opacity=opacity)
            x += step
        y += step * 0.87
        row += 1


def star(cx, cy, r, points=5, inner=0.5, rot=90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180 * i / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return chaikin(pts, 1)


def heart(cx, cy, s):
    pts = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s / 16, cy + y * s / 16))
    return pts
