"""The weather outside every window and the curtains that cover it: one picture with the four
weathers in rows (day, night, cloudy, sunny, top to bottom), each row a sky that repeats seamlessly
from its right edge to its left so the windows can scroll it for ever; the window curtains of the
kitchen, the living room, the landing and the bedroom (each hanging from its right edge, the left
one is its mirror image), their rod, and a glint of glass for each pane.
"""
import math

from artkit import (Pic, chaikin, circle, clip, ellipse, light, rect, round_corners, rrect, shade,
                    star)
from registry import save

ROW_W, ROW_H = 520.0, 460.0  # one weather: about a window's glass, which shows one whole row
ROWS = ("day", "night", "cloudy", "sunny")


def _row_box(i):
    """The rectangle of row i (0 on top) in the picture's y-up space."""
    y1 = (len(ROWS) - i) * ROW_H
    return rect(0, y1 - ROW_H, ROW_W, y1)


def _tiled(p, box, pts, **paint):
    """A shape drawn where it is and one row's width to either side, each cut to the row: the
    row's right edge runs on into its left."""
    for dx in (-ROW_W, 0, ROW_W):
        part = clip([(x + dx, y) for x, y in pts], box)
        if len(part) >= 3:
            p.poly(part, **paint)


def _cloud_shape(x, y, s, puffs=((-40, 0, 26), (-12, 14, 32), (22, 10, 28), (46, -2, 20), (0, -6, 26))):
    return [circle(x + dx * s, y + dy * s, r * s, 36) for dx, dy, r in puffs]


def _cloud(p, box, x, y, s, fill="#FFFFFF", under="#D7ECF8", opacity=None):
    _tiled(p, box, ellipse(x + 4 * s, y - 12 * s, 62 * s, 13 * s), fill=under, opacity=0.8)
    for puff in _cloud_shape(x, y, s):
        _tiled(p, box, puff, fill=fill, opacity=opacity)


def _hills(p, box, y0, far, near, seed=0.0):
    """Two rows of rolling hills along the bottom of a row, repeating with the row."""
    for k, (col, base, amp, period) in enumerate(((far, 96, 22, ROW_W / 2), (near, 60, 16, ROW_W / 3))):
        pts = [(x, y0 + base + amp * math.sin(2 * math.pi * x / period + seed + k))
               for x in range(0, int(ROW_W) + 10, 10)]
        pts += [(ROW_W, y0 - 2), (0, y0 - 2)]
        _tiled(p, box, [(min(x, ROW_W), y) for x, y in pts], fill=col)


def _sky(p, box, y0, top, bottom):
    g = p.grad("linear", [(0, top), (1, bottom)], x1=0, y1=y0 + ROW_H, x2=0, y2=y0)
    p.poly(box, fill=g)


def _sun(p, box, cx, cy, r, rays, glow):
    halo = p.grad("radial", [(0, glow, 0.9), (0.55, glow, 0.35), (1, glow, 0)], cx=cx, cy=cy, r=r * 2.4)
    _tiled(p, box, circle(cx, cy, r * 2.4, 60), fill=halo)
    for k in range(rays):
        a = 2 * math.pi * k / rays
        ray = [(cx + r * 1.2 * math.cos(a - 0.16), cy + r * 1.2 * math.sin(a - 0.16)),
               (cx + r * 1.75 * math.cos(a), cy + r * 1.75 * math.sin(a)),
               (cx + r * 1.2 * math.cos(a + 0.16), cy + r * 1.2 * math.sin(a + 0.16))]
        _tiled(p, box, round_corners(ray, 5), fill="#FFD166")
    _tiled(p, box, circle(cx, cy, r, 60), fill="#F7B733")
    _tiled(p, box, circle(cx - r * 0.08, cy + r * 0.08, r * 0.9, 60), fill="#FFD95A")
    _tiled(p, box, ellipse(cx - r * 0.35, cy + r * 0.4, r * 0.25, r * 0.14, rot=35), fill="#FFFFFF", opacity=0.5)


def weather():
    p = Pic("wx")
    # Day: a blue sky, a little sun and small white clouds over green hills.
    box = _row_box(0)
    y0 = box[0][1]
    _sky(p, box, y0, "#6FBDEB", "#D4F0FF")
    _sun(p, box, 380, y0 + 350, 36, 10, "#FFF3B0")
    for x, y, s in ((150, 340, 0.6), (300, 280, 0.45), (470, 250, 0.35), (40, 390, 0.35)):
        _cloud(p, box, x, y0 + y, s)
    _hills(p, box, y0, "#A8DDB5", "#6CC270")

    # Night: a deep blue sky with a crescent moon and twinkling stars.
    box = _row_box(1)
    y0 = box[0][1]
    _sky(p, box, y0, "#2E3A6B", "#5A6AA8")
    rnd_stars = [(40, 400, 12), (120, 310, 9), (200, 420, 14), (250, 250, 8), (300, 360, 11),
                 (90, 200, 7), (430, 420, 10), (470, 300, 13), (500, 210, 8), (170, 150, 6),
                 (400, 180, 7), (330, 200, 6), (20, 270, 8)]
    for k, (x, y, r) in enumerate(rnd_stars):
        _tiled(p, box, circle(x, y0 + y, r * 1.9, 30), fill="#FFF4C2", opacity=0.18)
        _tiled(p, box, star(x, y0 + y, r, 4 if k % 3 else 5, 0.45, rot=45 * (k % 2)), fill="#FFF7D1")
    mx, my, mr = 360, y0 + 320, 60
    _tiled(p, box, circle(mx, my, mr * 2.0, 60), fill="#FFF4C2", opacity=0.16)
    moon = circle(mx, my, mr, 96)
    bx, by, br = mx + 30, my + 18, 54
    crescent = [q for q in moon if math.hypot(q[0] - bx, q[1] - by) > br]
    inner = [q for q in reversed(circle(bx, by, br, 96)) if math.hypot(q[0] - mx, q[1] - my) < mr]
    _tiled(p, box, crescent + inner, fill="#FFF1B8")
    _cloud(p, box, 120, y0 + 260, 0.5, fill="#6E7DB5", under="#4A5890", opacity=0.85)
    _hills(p, box, y0, "#3E5A86", "#2C4468", seed=1.0)

    # Cloudy: grey rain clouds and slanting rain.
    box = _row_box(2)
    y0 = box[0][1]
    _sky(p, box, y0, "#8C98A8", "#C9D1DB")
    for k in range(34):
        x = (k * 61.3) % ROW_W
        y = 100 + (k * 53.9 % 220)
        _tiled(p, box, round_corners([(x, y0 + y), (x + 6, y0 + y + 3), (x - 10, y0 + y + 40),
                                      (x - 16, y0 + y + 37)], 2), fill="#5B7FB0", opacity=0.85)
    for x, y, s, col in ((80, 360, 1.1, "#8E98A6"), (300, 395, 1.3, "#A3ACB8"),
                         (470, 345, 1.0, "#8E98A6"), (200, 330, 0.8, "#B7BFCA")):
        _cloud(p, box, x, y0 + y, s, fill=col, under="#6F7A89")
    _hills(p, box, y0, "#93B89A", "#6E9D77", seed=2.0)

    # Sunny: a big bright sun in a clear, warm sky.
    box = _row_box(3)
    y0 = box[0][1]
    _sky(p, box, y0, "#3FB0EC", "#CDEFFF")
    _sun(p, box, 260, y0 + 285, 80, 14, "#FFF6C8")
    _cloud(p, box, 60, y0 + 400, 0.35)
    _hills(p, box, y0, "#9BDC7E", "#5CB85C", seed=3.0)
    p._grow([(0, 0), (ROW_W, len(ROWS) * ROW_H)])
    return p


# ---------------------------------------------------------------- curtains

CURTAIN_W, CURTAIN_H = 190.0, 330.0  # drawn shut: half the glass and past the frame


def curtain(cloth, dark, motif=None, motif_col="#FFFBF2", hem="#FFFBF2"):
    """A curtain hanging from rings on its right edge, shut (scale 1), gathered by squeezing it
    sideways. Deep folds run down it, so it reads as cloth at any width. Origin: its right edge
    at the rod."""
    p = Pic("ct")
    W, H = CURTAIN_W, CURTAIN_H
    top = -14.0
    # The hem waves with the folds.
    folds = 7
    edge = [(-W + W * i / 40, -H + 8 * math.sin(math.pi * folds * i / 40)) for i in range(41)]
    body = round_corners([(0, top), (-W, top)] + chaikin(edge, 1, closed=False), 4)
    p.poly(body, fill=cloth)
    # Folds: a darker valley and a lighter ridge each, cut to the cloth.
    step = W / folds
    for k in range(folds):
        x0 = -W + k * step
        p.poly(clip(body, rect(x0 + step * 0.62, -H - 20, x0 + step * 0.92, top)), fill=dark, opacity=0.55)
        p.poly(clip(body, rect(x0 + step * 0.12, -H - 20, x0 + step * 0.3, top)), fill=light(cloth, 0.35),
               opacity=0.6)
    if motif:
        for row in range(6):
            for k in range(folds):
                x = -W + (k + 0.46) * step + (step * 0.25 if row % 2 else 0)
                y = top - 40 - row * 48
                if x > -8 or x < -W + 8:
                    continue
                motif(p, x, y, motif_col)
    # A band along the hem and one under the rings.
    p.poly(clip(body, [(-W - 20, -H - 20), (20, -H - 20), (20, -H + 24), (-W - 20, -H + 24)]), fill=hem,
           opacity=0.9)
    p.poly(clip(body, rect(-W - 20, top - 22, 20, top)), fill=dark, opacity=0.45)
    p.poly(body, stroke=shade(dark), sw=4)
    # Rings on the rod.
    for k in range(folds + 1):
        x = -W + 8 + (W - 16) * k / folds
        p.poly(circle(x, 0, 9, 24), stroke="#B58A5A", sw=4)
    return p


def dot(p, x, y, col):
    p.circle(x, y, 7, fill=col)


def flower(p, x, y, col):
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.3
        p.circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 5.5, fill=col)
    p.circle(x, y, 4.5, fill="#F7CF4A")


def little_star(p, x, y, col):
    p.poly(star(x, y, 11, 5, 0.48), fill=col)


def check(p, x, y, col):
    p.poly(rrect(x - 9, y - 9, x + 9, y + 9, 2), fill=col, opacity=0.55)
    p.poly(rrect(x - 9, y - 33, x + 9, y - 15, 2), fill=col, opacity=0.3)


def rod(half):
    """The curtain rod over a window, wood with round knobs at both ends. Origin: its middle."""
    p = Pic("rd")
    p.poly(rrect(-half, -6, half, 6, 6), fill="#C98B5E", stroke="#8A5A44", sw=3)
    p.poly(rrect(-half + 4, 1, half - 4, 4, 2), fill="#E0AE84", opacity=0.8)
    for x in (-half - 14, half + 14):
        p.circle(x, 0, 15, fill="#B57A50", stroke="#8A5A44", sw=3)
        p.circle(x - 4, 5, 5, fill="#E0AE84", opacity=0.8)
    return p


def pane_glint():
    """A soft glint over one pane of glass, for a window 1 unit wide and high per pane (the scene
    scales it to its pane)."""
    p = Pic("gl")
    p.poly(rect(-50, -50, 50, 50), fill="#FFFFFF", opacity=0.02)
    for a, b, w in (((-36, 4), (-6, 40), 9), ((-38, -16), (-26, -2), 5)):
        p.curve([a, b], stroke="#FFFFFF", sw=w, opacity=0.35, bounded=False)
    return p


CURTAINS = {
    "kitchen": ("#E85D5D", "#B94747", check, "#FFFBF2"),
    "living_room": ("#F39A4C", "#C9793A", flower, "#FFF4E0"),
    "upstairs": ("#5B9BE6", "#4479BD", dot, "#FFFBF2"),
    "bedroom": ("#A57BD8", "#8560B8", little_star, "#F7CF4A"),
}


def write():
    g = "Windows and weather"
    save(weather(), "common/weather.svg", g,
         "the four weathers in rows, top to bottom: day (0.75 as a vertical offset with a tiling "
         "of 0.25), night (0.5), cloudy (0.25), sunny (0); each row repeats from its right edge "
         "into its left", pad=0, box=(0, 0, ROW_W, len(ROWS) * ROW_H))
    for room, (cloth, dark, motif, col) in CURTAINS.items():
        save(curtain(cloth, dark, motif, col), "%s/curtain.svg" % room, g,
             "window curtain, drawn shut, hanging from its right edge; the left curtain is its "
             "mirror image; pivot at its right edge on the rod", anchor=(0, 0))
    save(rod(160), "common/curtain_rod.svg", g, "the wooden rod over a square window; pivot at "
         "its middle", anchor=(0, 0))
    save(pane_glint(), "common/pane_glint.svg", g, "a soft glint on one pane of glass, 1 × 1 at "
         "scale 1 (scale it to the pane); pivot at its middle", anchor=(0, 0), pad=0,
         box=(-50, -50, 50, 50))
