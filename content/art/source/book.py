"""The bedtime story book: the book in the room (closed, held open facing the child, held open
turned to the side), its open cover for the close-up, and the ten pages of its story, told in
pictures: the four Moffles' evening, from the sun going down to all four asleep under the moon.

Pages are 500 × 640 units; the left pages' pivot is their right edge (the spine) and the right
pages' their left edge, so a page being turned narrows towards the middle of the book."""
import math

from artkit import (Pic, blob, chaikin, circle, clip, ellipse, heart, light, line, rect, rrect, shade,
                    star)
from registry import save

W, H = 500, 640
PAPER = "#FFFBF2"
NIGHT = "#2E3A6B"
# The Moffles as a picture book draws them: colour, width, height, ears or antennae.
MOFFLES = {
    "dombi": ("#F7B23B", 1.0, 1.0, "fluff"),
    "bimmel": ("#5BB8F0", 0.8, 1.2, "ears"),
    "tivra": ("#6CC270", 0.85, 1.25, "tuft"),
    "zibba": ("#F28FC0", 1.15, 0.9, "antennae"),
}
PJ = {"dombi": "#5B9BE6", "bimmel": "#F7CF4A", "tivra": "#E85D5D", "zibba": "#A57BD8"}


def moffle(p, name, x, y, s=1.0, asleep=False, pyjamas=False, look=0.0, arm_up=False, body=True):
    """A little Moffle standing with its feet at (x, y); s is its scale (1 = 100 units wide)."""
    c, kw, kh, top = MOFFLES[name]
    w, h = 50 * kw * s, 62 * kh * s
    cy = y + h
    if top == "ears":
        for dx in (-0.55, 0.55):
            blob(p, ellipse(x + dx * w, cy + h * 0.85, 9 * s, 16 * s), c, shine=False)
    if top == "antennae":
        for dx in (-0.35, 0.35):
            p.curve([(x + dx * w * 0.6, cy + h * 0.8), (x + dx * w * 1.1, cy + h * 1.25)], stroke=line(c), sw=3 * s)
            p.circle(x + dx * w * 1.1, cy + h * 1.25, 6 * s, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    if top == "tuft":
        blob(p, ellipse(x, cy + h * 0.95, 8 * s, 14 * s, rot=10), shade(c), shine=False)
    if body:
        for dx in (-0.45, 0.45):
            blob(p, ellipse(x + dx * w, y + 6 * s, 14 * s, 8 * s), shade(c), shine=False)
    shape = ellipse(x, cy, w, h)
    blob(p, shape, c, shine=False)
    if pyjamas:
        pj = clip(shape, rect(x - w - 5, y - 5, x + w + 5, cy - h * 0.1))
        p.poly(pj, fill=PJ[name])
        for k in range(-3, 4):
            st = clip(pj, rect(x + k * 14 * s - 3 * s, y - 5, x + k * 14 * s + 3 * s, cy))
            if st:
                p.poly(st, fill=light(PJ[name], 0.4))
    if top == "fluff":
        for k in range(-2, 3):
            p.circle(x + k * w * 0.3, cy + h * 0.92, 10 * s, fill=c, stroke=None)
    # Arms.
    for side in (-1, 1):
        up = arm_up and side == 1
        ax = x + side * w * 0.95
        pts = [(ax, cy - h * 0.05), (ax + side * 12 * s, cy + (h * 0.55 if up else -h * 0.35))]
        p.curve(pts, stroke=shade(c), sw=10 * s)
    ey = cy + h * 0.3
    for dx in (-0.32, 0.32):
        ex = x + dx * w + look * 5 * s
        if asleep:
            p.curve([(ex - 7 * s, ey), (ex, ey - 5 * s), (ex + 7 * s, ey)], stroke="#3B2A3F", sw=3 * s)
        else:
            p.circle(ex, ey, 9 * s, fill="#FFFFFF", stroke=line(c), sw=1.5)
            p.circle(ex + look * 3 * s, ey - 1 * s, 5 * s, fill="#3B2A3F")
            p.circle(ex + look * 3 * s + 2 * s, ey + 2 * s, 1.8 * s, fill="#FFFFFF")
    if asleep:
        p.curve([(x - 5 * s, ey - 16 * s), (x + 5 * s, ey - 16 * s)], stroke="#3B2A3F", sw=2.5 * s)
    else:
        p.curve([(x - 8 * s, ey - 14 * s), (x, ey - 19 * s), (x + 8 * s, ey - 14 * s)], stroke="#3B2A3F", sw=3 * s)
    p.circle(x - w * 0.55, ey - 12 * s, 6 * s, fill="#F28C6B", opacity=0.45)
    p.circle(x + w * 0.55, ey - 12 * s, 6 * s, fill="#F28C6B", opacity=0.45)


def page(bg, left):
    """A blank page: its paper, with a darker edge at the spine."""
    p = Pic("page")
    x0 = -W if left else 0
    sheet = rrect(x0, 0, x0 + W, H, 14)
    p.poly(sheet, fill=bg)
    spine = rect(-30, 0, 0, H) if left else rect(0, 0, 30, H)
    p.poly(clip(sheet, spine), fill=shade(bg), opacity=0.5)
    return p, x0


def frame(p, x0, bg):
    p.poly(rrect(x0, 0, x0 + W, H, 14), stroke=line(PAPER), sw=5)


def sky(p, x0, top, bottom, horizon=0.0):
    band = rect(x0 + 25, 40 + horizon, x0 + W - 25, H - 40)
    p.poly(band, fill=top)
    p.poly(clip(band, rect(x0, 40 + horizon, x0 + W, 260 + horizon)), fill=bottom)
    return band


def hills(p, x0, c, y=120):
    pts = [(x0 + 25, 40)] + [(x0 + 25 + t * (W - 50) / 20, y + 22 * math.sin(t / 3.0)) for t in range(21)] + \
          [(x0 + W - 25, 40)]
    p.poly(pts, fill=c)


def house(p, x, y, s=1.0, lit=True):
    wall = rect(x - 70 * s, y, x + 70 * s, y + 100 * s)
    blob(p, wall, "#FFF4E0", shine=False)
    blob(p, [(x - 85 * s, y + 95 * s), (x + 85 * s, y + 95 * s), (x, y + 165 * s)], "#E85D5D", shine=False)
    p.poly(rrect(x - 15 * s, y, x + 15 * s, y + 50 * s, 6 * s), fill="#E85D5D", stroke=line("#E85D5D"), sw=2)
    for wx in (-45, 45):
        p.poly(rect(x + (wx - 14) * s, y + 55 * s, x + (wx + 14) * s, y + 82 * s), fill="#FFD166" if lit else "#5B6A9B",
               stroke=line("#FFF4E0"), sw=2)


def moon(p, x, y, r=34, sky_colour=NIGHT):
    """A crescent: a full moon with the sky's colour laid over most of it."""
    p.poly(circle(x, y, r), fill="#FFF1B8")
    p.poly(circle(x + r * 0.45, y + r * 0.25, r * 0.9), fill=sky_colour)


def stars(p, x0, n, seed, y0=360):
    for k in range(n):
        sx = x0 + 50 + ((k * 97 + seed * 31) % (W - 100))
        sy = y0 + ((k * 53 + seed * 17) % (H - y0 - 60))
        p.poly(star(sx, sy, 9 if k % 3 else 13), fill="#F7CF4A")


def p0():  # the endpaper: a moon and four stars, one for each Moffle
    p, x0 = page(NIGHT, True)
    moon(p, x0 + W / 2, 380, 70)
    for k, c in enumerate(["#F7B23B", "#5BB8F0", "#6CC270", "#F28FC0"]):
        p.poly(star(x0 + 110 + k * 95, 180 + 30 * math.sin(k * 1.7), 26), fill=c, stroke=line(c), sw=3)
    stars(p, x0, 9, 1, 470)
    frame(p, x0, NIGHT)
    return p


def p1():  # the sun goes down while the four play ball outside
    p, x0 = page(PAPER, False)
    sky(p, x0, "#FFC98A", "#FFB27A")
    p.poly(circle(x0 + 380, 210, 60), fill="#FF9A5C")
    hills(p, x0, "#8BCF7E", 150)
    p.poly(rect(x0 + 25, 40, x0 + W - 25, 110), fill="#6CC270")
    p.poly(circle(x0 + 250, 300, 22), fill="#E85D5D", stroke=line("#E85D5D"), sw=3)
    moffle(p, "dombi", x0 + 110, 70, 0.9, arm_up=True, look=1)
    moffle(p, "bimmel", x0 + 200, 80, 0.8, look=1)
    moffle(p, "tivra", x0 + 310, 80, 0.8, arm_up=True, look=-1)
    moffle(p, "zibba", x0 + 400, 70, 0.85, look=-1)
    frame(p, x0, PAPER)
    return p


def p2():  # home through the red door as the moon comes up
    p, x0 = page(PAPER, True)
    sky(p, x0, "#5B6A9B", "#8B86C0")
    moon(p, x0 + 110, 520, 36, "#5B6A9B")
    stars(p, x0, 4, 2, 430)
    hills(p, x0, "#6FAF78", 120)
    house(p, x0 + 300, 110, 1.3)
    moffle(p, "zibba", x0 + 150, 60, 0.7, look=1)
    moffle(p, "tivra", x0 + 85, 60, 0.65, look=1)
    frame(p, x0, PAPER)
    return p


def p3():  # bath time: two in the tub among bubbles, a duck floating
    p, x0 = page("#DFF3F5", False)
    p.poly(rect(x0 + 25, 40, x0 + W - 25, 300), fill="#BFE6EA")
    tub = chaikin([(x0 + 70, 250), (x0 + 430, 250), (x0 + 400, 110), (x0 + 100, 110)], 2)
    moffle(p, "dombi", x0 + 190, 160, 0.9, look=1, body=False)
    moffle(p, "bimmel", x0 + 320, 165, 0.85, look=-1, body=False)
    blob(p, tub, "#FFFFFF", ln="#7FD1D9", shine=False)
    for bx, by, r in ((120, 260, 26), (160, 275, 20), (250, 262, 30), (350, 270, 24), (400, 258, 18), (290, 300, 14),
                      (200, 310, 12), (420, 320, 10)):
        p.circle(x0 + bx, by, r, fill="#FFFFFF", stroke="#9FDDE3", sw=2)
    blob(p, ellipse(x0 + 400, 235, 22, 14), "#F7CF4A", shine=False)
    p.circle(x0 + 415, 255, 10, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    for k in range(5):
        p.circle(x0 + 80 + k * 90, 480 + 30 * math.sin(k), 16 - k, fill="#FFFFFF", stroke="#9FDDE3", sw=2)
    frame(p, x0, PAPER)
    return p


def p4():  # brushing teeth at the basin, a toothbrush each
    p, x0 = page("#EAF6F0", True)
    p.poly(rrect(x0 + 150, 330, x0 + 350, 540, 30), fill="#CFEFF5", stroke="#7FD1D9", sw=5)
    blob(p, rrect(x0 + 130, 150, x0 + 370, 200, 20), "#FFFFFF", ln="#7FD1D9", shine=False)
    p.poly(rect(x0 + 225, 60, x0 + 275, 150), fill="#FFFFFF", stroke="#7FD1D9", sw=4)
    for name, x, col in (("tivra", 120, "#E85D5D"), ("zibba", 390, "#5B9BE6")):
        moffle(p, name, x0 + x, 60, 0.8, arm_up=True, look=0)
        p.poly(rrect(x0 + x + 40, 190, x0 + x + 48, 260, 3), fill=col)
        p.poly(rrect(x0 + x + 36, 258, x0 + x + 52, 272, 3), fill="#FFFFFF", stroke=col, sw=2)
    for k in range(4):
        p.circle(x0 + 200 + k * 30, 230 + (k % 2) * 14, 8, fill="#FFFFFF", stroke="#9FDDE3", sw=2)
    frame(p, x0, PAPER)
    return p


def p5():  # into pyjamas, all four in a row
    p, x0 = page("#F1E9FB", False)
    p.poly(rect(x0 + 25, 40, x0 + W - 25, 90), fill="#D9C8F2")
    for k, name in enumerate(["dombi", "bimmel", "tivra", "zibba"]):
        moffle(p, name, x0 + 85 + k * 110, 80, 0.85, pyjamas=True, look=0.5 - k * 0.33, arm_up=k % 2 == 0)
    for k in range(6):
        p.poly(heart(x0 + 70 + k * 75, 520 + 25 * math.sin(k * 2), 12), fill="#F28FC0", opacity=0.8)
    frame(p, x0, PAPER)
    return p


def p6():  # story time: Bimmel reads to the others on a big bed
    p, x0 = page("#F1E9FB", True)
    blob(p, rrect(x0 + 40, 60, x0 + 460, 170, 24), "#B8A1E3", shine=False)
    blob(p, rrect(x0 + 30, 60, x0 + 70, 300, 14), "#8A5A44", shine=False)
    moffle(p, "dombi", x0 + 130, 150, 0.7, pyjamas=True, look=1)
    moffle(p, "zibba", x0 + 220, 150, 0.65, pyjamas=True, look=1)
    moffle(p, "tivra", x0 + 300, 150, 0.7, pyjamas=True, look=1)
    moffle(p, "bimmel", x0 + 400, 150, 0.8, pyjamas=True, look=-1)
    book = [(x0 + 345, 250), (x0 + 395, 262), (x0 + 445, 250), (x0 + 445, 300), (x0 + 395, 312), (x0 + 345, 300)]
    blob(p, book, "#E85D5D", shine=False)
    p.poly([(x0 + 350, 255), (x0 + 395, 266), (x0 + 395, 306), (x0 + 350, 296)], fill=PAPER)
    p.poly([(x0 + 440, 255), (x0 + 395, 266), (x0 + 395, 306), (x0 + 440, 296)], fill=PAPER)
    for k in range(3):
        p.poly(star(x0 + 150 + k * 110, 470 + 40 * (k % 2), 18), fill="#F7CF4A", opacity=0.9)
    frame(p, x0, PAPER)
    return p


def p7():  # goodnight: the lamp switched off, the moon at the window
    p, x0 = page("#CFC3EA", False)
    win = rrect(x0 + 150, 300, x0 + 350, 540, 16)
    p.poly(win, fill=NIGHT, stroke="#FFF4E0", sw=10)
    moon(p, x0 + 290, 470, 34)
    p.poly(star(x0 + 200, 360, 10), fill="#F7CF4A")
    p.curve([(x0 + 250, 305), (x0 + 250, 535)], stroke="#FFF4E0", sw=6)
    p.curve([(x0 + 155, 420), (x0 + 345, 420)], stroke="#FFF4E0", sw=6)
    blob(p, [(x0 + 60, 250), (x0 + 130, 250), (x0 + 115, 200), (x0 + 75, 200)], "#A57BD8", shine=False)
    p.poly(rect(x0 + 92, 80, x0 + 98, 200), fill="#8A5A44")
    moffle(p, "zibba", x0 + 230, 60, 0.8, pyjamas=True, arm_up=True, look=-1)
    moffle(p, "dombi", x0 + 380, 60, 0.8, pyjamas=True, look=-1)
    frame(p, x0, PAPER)
    return p


def p8():  # all four asleep under their quilts
    p, x0 = page("#5B6A9B", True)
    stars(p, x0, 6, 8, 420)
    moon(p, x0 + 380, 540, 32, "#5B6A9B")
    for k, name in enumerate(["dombi", "bimmel", "tivra", "zibba"]):
        bx = x0 + 70 + k * 110
        blob(p, rrect(bx - 45, 60, bx + 45, 120, 12), "#8A5A44", shine=False)
        moffle(p, name, bx, 118, 0.55, asleep=True, pyjamas=True, body=False)
        q = rrect(bx - 48, 95, bx + 48, 150, 16)
        blob(p, q, ["#E85D5D", "#6CC270", "#F7CF4A", "#5B9BE6"][k], shine=False)
        p.poly(star(bx + 18, 210 + (k % 2) * 20, 8), fill="#FFF1B8")
    frame(p, x0, PAPER)
    return p


def p9():  # the end: the house asleep under the moon and stars
    p, x0 = page(NIGHT, False)
    sky(p, x0, NIGHT, "#3B4A80")
    stars(p, x0, 10, 9, 320)
    moon(p, x0 + 120, 520, 44)
    hills(p, x0, "#35566B", 110)
    house(p, x0 + 280, 100, 1.2, lit=False)
    p.poly(heart(x0 + 280, 330, 22), fill="#F28FC0")
    frame(p, x0, NIGHT)
    return p


PAGES = [p0, p1, p2, p3, p4, p5, p6, p7, p8, p9]
STORY = ["the endpaper: a moon and a star for each Moffle", "the sun goes down while the four play ball",
         "home through the red door as the moon rises", "bath time among the bubbles",
         "brushing teeth at the basin", "into pyjamas, all four in a row", "story time on the big bed",
         "goodnight: the lamp off, the moon at the window", "all four asleep under their quilts",
         "the end: the house asleep under the moon"]


def book_closed():
    p = Pic("bookclosed")
    cover = rrect(-40, 0, 40, 56, 6)
    p.poly(rrect(-38, -4, 42, 52, 6), fill="#FFF4E0", stroke=line("#FFF4E0"), sw=2)
    blob(p, cover, NIGHT, ln="#1E2850", shine=False)
    moon(p, -6, 30, 13)
    p.poly(star(18, 40, 6), fill="#F7CF4A")
    p.poly(star(20, 14, 5), fill="#F7CF4A")
    p.poly(rect(-40, 0, -30, 56), fill="#E85D5D")
    return p


def book_open_front():
    p = Pic("bookfront")
    blob(p, rrect(-62, 0, 62, 50, 8), NIGHT, ln="#1E2850", shine=False)
    for s in (-1, 1):
        pg = [(0, 6), (s * 56, 10), (s * 56, 52), (0, 48)]
        p.poly(pg, fill=PAPER, stroke=line("#FFF4E0"), sw=2)
    p.poly(circle(-28, 32, 9), fill="#FFB27A")
    p.poly(rect(-50, 14, -6, 22), fill="#8BCF7E")
    p.poly(star(28, 34, 9), fill="#F7CF4A")
    p.circle(22, 20, 5, fill="#F28FC0")
    p.circle(36, 20, 5, fill="#5BB8F0")
    return p


def book_open_side():
    p = Pic("bookside")
    blob(p, [(-10, 0), (24, 8), (24, 58), (-10, 50)], NIGHT, ln="#1E2850", shine=False)
    p.poly([(-6, 6), (20, 12), (20, 54), (-6, 46)], fill=PAPER, stroke=line("#FFF4E0"), sw=2)
    p.poly(star(7, 32, 6), fill="#F7CF4A")
    return p


def cover_open():
    """The book's open cover, lying behind the pages in the close-up."""
    p = Pic("bookcover")
    p.poly(rrect(-W - 24, -22, W + 24, H + 22, 24), fill=NIGHT, stroke="#1E2850", sw=6)
    p.poly(rect(-14, -22, 14, H + 22), fill="#1E2850")
    for k in range(3):
        p.poly(rrect(-W - 8 + k * 3, -10 + k * 2, W + 8 - k * 3, H + 10 - k * 2, 18), fill=["#E9DFC8", "#F3EAD6", "#FFF4E0"][k])
    return p


def write():
    g = "The bedtime story book"
    save(book_closed(), "bedroom/book_closed.svg", g, "the story book lying closed; pivot at its bottom "
         "centre", anchor=(0, 0))
    save(book_open_front(), "bedroom/book_front_reading.svg", g, "the book held open by a Moffle facing "
         "the child; pivot at its bottom centre", anchor=(0, 0))
    save(book_open_side(), "bedroom/book_side_reading.svg", g, "the book held open turned to the side; "
         "pivot at its bottom centre", anchor=(7, 0))
    save(cover_open(), "bedroom/book_cover_open.svg", g, "the open cover behind the close-up's pages; "
         "pivot at the middle of the spine", anchor=(0, H / 2))
    for i, f in enumerate(PAGES):
        left = i % 2 == 0
        save(f(), "bedroom/book_page_%d.svg" % i, g, "page %d (%s): %s; 5 × 6.4, pivot at the spine" %
             (i, "left" if left else "right", STORY[i]), anchor=(0, H / 2), box=((-W, 0, 0, H) if left else (0, 0, W, H)))
