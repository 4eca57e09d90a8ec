"""The parents' corner on the intro: the two small corner badges, the gate's card with its
birthday picture, the year field, the digit pad's keys, the exit button, the picture of the
maker's web site and the two store badges. They live on the interface canvas, so they are
measured in reference pixels (1920 x 1080): one user unit is one pixel there.

The corner badges are meant for grown-ups: small, slate-grey and quiet, with a padlock, so they
don't call to a child the way the intro's bright parts do. The store badges are our own drawings
(a play triangle, a shopping bag), not any store's marks."""
import math

from artkit import (Pic, blob, circle, clip, ellipse, heart, light, line, rect, round_corners,
                    rrect, shade, star)
from registry import save

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
SLATE = "#7D8B99"
NIGHT = "#2E3A6B"
RED = "#E85D5D"
GREEN = "#6CC270"
BLUE = "#5B9BE6"
YELLOW = "#F7CF4A"
PURPLE = "#A57BD8"
ORANGE = "#F39A4C"
SHADOW = "#3B2A4A"
G = "Parents' corner"


def padlock(p, cx, cy, s=1.0, body=YELLOW):
    """A small padlock: its shackle above a rounded body with a keyhole. (cx, cy): body centre."""
    sh = [(cx - 15 * s, cy + 8 * s), (cx - 15 * s, cy + 24 * s)]
    for k in range(13):
        a = math.pi - math.pi * k / 12
        sh.append((cx + 15 * s * math.cos(a), cy + 24 * s + 15 * s * math.sin(a)))
    sh.append((cx + 15 * s, cy + 8 * s))
    p.curve(sh, stroke=line("#B9C2CC"), sw=11 * s)
    p.curve(sh, stroke="#DDE3EA", sw=6 * s)
    blob(p, rrect(cx - 24 * s, cy - 20 * s, cx + 24 * s, cy + 14 * s, 7 * s), body,
         sw=3 * s, shine=False)
    p.circle(cx, cy - 1 * s, 5 * s, fill=line(body))
    p.poly(round_corners([(cx - 3 * s, cy - 2 * s), (cx + 3 * s, cy - 2 * s),
                          (cx + 2 * s, cy - 12 * s), (cx - 2 * s, cy - 12 * s)], 1),
           fill=line(body))


def plate(p):
    """The badge's slate plate, 96 x 96."""
    p.poly(rrect(4, -2, 100, 90, 22), fill=SHADOW, opacity=0.18)
    blob(p, rrect(0, 0, 96, 96, 22), SLATE, sw=3, shine=False)
    p.poly(rrect(8, 8, 88, 88, 16), stroke=light(SLATE, 0.3), sw=2, opacity=0.7)


def globe(p, cx, cy, r, sw=3):
    p.poly(circle(cx, cy, r), fill="#BFE6FA", stroke=line(BLUE), sw=sw)
    for dx, dy, rx, ry in ((-0.35, 0.25, 0.32, 0.22), (0.3, -0.2, 0.36, 0.28),
                           (0.42, 0.45, 0.18, 0.12)):
        land = clip(ellipse(cx + dx * r, cy + dy * r, rx * r, ry * r, rot=20), circle(cx, cy, r))
        p.poly(land, fill=GREEN)
    p.poly(ellipse(cx, cy, r * 0.45, r), stroke=line(BLUE), sw=sw * 0.6, opacity=0.6)
    p.curve([(cx - r, cy), (cx + r, cy)], stroke=line(BLUE), sw=sw * 0.6, opacity=0.6)


def bag(p, cx, cy, w, h, fill, sw=3):
    """A shopping bag standing on (cx, cy - h/2) with two handles."""
    for dx in (-0.2, 0.2):
        hx = cx + dx * w
        arc = [(hx - 0.1 * w + 0.2 * w * k / 10,
                cy + h / 2 + 0.28 * h * math.sin(math.pi * k / 10)) for k in range(11)]
        p.curve(arc, stroke=line(fill), sw=sw * 1.6)
    body = round_corners([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2),
                          (cx + w * 0.42, cy + h / 2), (cx - w * 0.42, cy + h / 2)], w * 0.08)
    blob(p, body, fill, sw=sw, shine=False)


def corner_website():
    p = Pic("cw")
    plate(p)
    globe(p, 42, 54, 27, sw=2.5)
    padlock(p, 70, 28, 0.62, body="#E9EDF1")
    return p


def corner_store():
    p = Pic("cs")
    plate(p)
    bag(p, 42, 50, 46, 42, ORANGE, sw=2.5)
    p.poly(star(42, 48, 11), fill=WARM_WHITE)
    padlock(p, 70, 28, 0.62, body="#E9EDF1")
    return p


def card():
    """The gate's card: cream, in a wooden frame. 1040 x 1000."""
    p = Pic("card")
    W, H = 1040, 1000
    p.poly(rrect(10, -14, W + 10, H - 14, 60), fill=SHADOW, opacity=0.25)
    blob(p, rrect(0, 0, W, H, 60), WOOD, lit=(-0.02, 0.1, 0.99), shine=False)
    inner = rrect(18, 18, W - 18, H - 18, 46)
    p.poly(inner, fill=shade(CREAM))
    p.poly(clip(inner, rect(0, 44, W, H)), fill=CREAM)
    p.poly(inner, stroke=line(WOOD), sw=4)
    for x, y in ((44, 44), (W - 44, 44), (44, H - 44), (W - 44, H - 44)):
        p.circle(x, y, 7, fill=light(WOOD, 0.45), stroke=line(WOOD), sw=2)
    return p


def birthday():
    """What the gate asks for, without words: a birthday cake with candles beside a calendar
    sheet with one day ringed. 300 x 200."""
    p = Pic("bday")
    # The calendar sheet, behind on the right.
    sheet = rrect(150, 20, 290, 180, 14)
    p.poly([(x + 5, y - 6) for x, y in sheet], fill=SHADOW, opacity=0.15)
    blob(p, sheet, WARM_WHITE, sh="#F1E4CC", ln="#C9B89A", sw=3, shine=False)
    p.poly(clip(sheet, rect(140, 148, 300, 190)), fill=RED)
    p.poly(sheet, stroke="#C9B89A", sw=3)
    for x in (180, 260):
        p.poly(rrect(x - 5, 160, x + 5, 192, 4), fill="#8A95A3", stroke="#5F6B78", sw=2)
    for row in range(4):
        for col in range(5):
            x, y = 170 + col * 25, 130 - row * 28
            if (row, col) == (1, 2):
                p.poly(circle(x, y, 12), stroke=RED, sw=4)
                p.circle(x, y, 5, fill=RED)
            else:
                p.poly(rrect(x - 6, y - 6, x + 6, y + 6, 2), fill="#D8CFC2")
    # The cake, in front on the left.
    p.poly(ellipse(90, 16, 86, 12), fill=SHADOW, opacity=0.2)
    p.poly(ellipse(90, 22, 84, 14), fill="#E9EDF1", stroke="#B9C2CC", sw=3)
    low = rrect(22, 24, 158, 84, 14)
    blob(p, low, "#F6B68A", sw=3, shine=False)
    top = rrect(36, 80, 144, 124, 12)
    blob(p, top, "#FFD1DC", sw=3, shine=False)
    # Icing drips and dots of sugar.
    drip = [(22, 84), (158, 84), (158, 70)]
    for k in range(7):
        x = 158 - k * 136 / 6
        drip += [(x - 10, 62 + 6 * (k % 2)), (x - 19.4, 70)]
    p.poly(round_corners(drip, 4), fill=WARM_WHITE, stroke="#E6D6BE", sw=2)
    for x, c in ((48, BLUE), (74, GREEN), (100, YELLOW), (126, PURPLE)):
        p.circle(x, 44, 5, fill=c)
    p.poly(heart(90, 102, 24), fill=RED, stroke=line(RED), sw=2)
    # Candles and their flames.
    for x, c in ((56, BLUE), (90, YELLOW), (124, GREEN)):
        blob(p, rrect(x - 6, 124, x + 6, 160, 4), c, sw=2, shine=False)
        for k in range(3):
            p.curve([(x - 6, 132 + 10 * k), (x + 6, 138 + 10 * k)], stroke=WARM_WHITE, sw=2.5)
        flame = [(x, 160)] + [(x + 9 * math.sin(a) * (1 - a / math.pi * 0.1),
                               172 - 12 * math.cos(a)) for a in
                              [math.pi * k / 12 for k in range(1, 12)]] + [(x, 192)]
        p.poly(round_corners(flame, 3), fill=ORANGE, stroke=line(ORANGE), sw=1.5)
        p.poly(ellipse(x, 170, 3.5, 7), fill="#FFF1C7")
    return p


def field(wrong=False):
    """The year field: a white slot the typed digits appear in. 520 x 130."""
    p = Pic("fw" if wrong else "f")
    W, H = 520, 130
    edge = "#D96A6A" if wrong else "#C9B89A"
    fill = "#FFE3E0" if wrong else "#FFFFFF"
    p.poly(rrect(0, 0, W, H, 26), fill=fill, stroke=edge, sw=5)
    p.poly(clip(rrect(0, 0, W, H, 26), rect(0, H - 16, W, H)), fill=SHADOW, opacity=0.08)
    p.curve([(40, 24), (W - 40, 24)], stroke="#F2B1AB" if wrong else "#EFE3CF", sw=4)
    return p


def key(fill, kind=None):
    """A key of the digit pad, 150 x 124: a soft raised block (digits are drawn over it)."""
    p = Pic("k" + (kind or "") + fill[1:])
    W, H = 150, 124
    p.poly(rrect(0, -8, W, H - 8, 28), fill=shade(shade(fill)))
    blob(p, rrect(0, 0, W, H, 28), fill, sw=3, lit=(-0.05, 0.16, 0.98), shine=False)
    p.poly(clip(rrect(10, 10, W - 10, H - 10, 22), ellipse(W / 2, H * 0.9, W * 0.48, H * 0.3)),
           fill="#FFFFFF", opacity=0.28)
    cx, cy = W / 2, H / 2
    if kind == "erase":
        # A key-shaped arrow pointing back, with a small cross in it.
        tag = round_corners([(cx - 52, cy), (cx - 22, cy + 28), (cx + 48, cy + 28),
                             (cx + 48, cy - 28), (cx - 22, cy - 28)], 8)
        p.poly(tag, fill=WARM_WHITE, stroke=line(fill), sw=4)
        for a, b in (((cx - 4, cy + 12), (cx + 24, cy - 12)), ((cx - 4, cy - 12), (cx + 24, cy + 12))):
            p.curve([a, b], stroke=line(fill), sw=7)
    elif kind == "check":
        p.curve([(cx - 34, cy + 2), (cx - 10, cy - 22), (cx + 36, cy + 26)], stroke=line(fill),
                sw=20)
        p.curve([(cx - 34, cy + 2), (cx - 10, cy - 22), (cx + 36, cy + 26)], stroke=WARM_WHITE,
                sw=13)
    return p


def exit_button():
    """The round button that closes the gate: a soft coral disc with a white cross. 110 x 110."""
    p = Pic("x")
    p.poly(circle(58, 50, 55), fill=SHADOW, opacity=0.2)
    blob(p, circle(55, 55, 52), "#F28C6B", sw=4)
    for a, b in (((35, 35), (75, 75)), ((35, 75), (75, 35))):
        p.curve([a, b], stroke=line("#F28C6B"), sw=17)
        p.curve([a, b], stroke=WARM_WHITE, sw=11)
    return p


def website():
    """The maker's web site: a globe with a little house standing on it. 200 x 200."""
    p = Pic("web")
    p.poly(ellipse(100, 14, 70, 10), fill=SHADOW, opacity=0.18)
    globe(p, 100, 92, 76, sw=4)
    # The little house on top.
    hx, hy = 100, 150
    blob(p, rect(hx - 30, hy, hx + 30, hy + 38), "#FFE3C2", sw=3, shine=False)
    p.poly(round_corners([(hx - 40, hy + 34), (hx + 40, hy + 34), (hx, hy + 66)], 6), fill=RED,
           stroke=line(RED), sw=3)
    p.poly(rrect(hx - 9, hy, hx + 9, hy + 24, 4), fill=RED, stroke=line(RED), sw=2)
    p.poly(rect(hx + 14, hy + 16, hx + 26, hy + 28), fill="#FFE6A8", stroke="#B9A487", sw=2)
    return p


def store_badge(kind):
    """A store badge, 360 x 110: a dark rounded label with the store's sign and three little
    lines standing in for its name. `play`: a play triangle and a bag; `apple`: a bag with a
    star on it."""
    p = Pic("sb" + kind)
    W, H = 360, 110
    blob(p, rrect(0, 0, W, H, 22), "#2B2F36", sh="#23262C", ln="#15171B", sw=3, shine=False,
         lit=(-0.05, 0.2, 0.98))
    if kind == "play":
        tri = round_corners([(36, 22), (36, 88), (96, 55)], 8)
        p.poly(tri, fill=GREEN, stroke=line(GREEN), sw=3)
        p.poly(clip(tri, rect(0, 55, 200, 110)), fill=light(GREEN, 0.3))
        p.poly(round_corners([(48, 42), (48, 68), (70, 55)], 3), fill=WARM_WHITE)
    else:
        bag(p, 66, 52, 58, 54, BLUE, sw=3)
        p.poly(star(66, 50, 15), fill=WARM_WHITE)
    # Lines where a label's words would be: drawn, never written.
    p.poly(rrect(126, 64, 226, 76, 6), fill="#9AA3AE")
    p.poly(rrect(126, 34, 318, 54, 10), fill=WARM_WHITE)
    return p


def write():
    save(corner_website(), "parents/corner_website.svg", G, "the small corner badge that opens "
         "the gate to the maker's web site (a globe and a padlock); 96 × 96", box=(0, -6, 102, 96))
    save(corner_store(), "parents/corner_store.svg", G, "the small corner badge that opens the "
         "gate to the store page (a bag and a padlock); 96 × 96", box=(0, -6, 102, 96))
    save(card(), "parents/card.svg", G, "the gate's card; 1040 × 1000", box=(0, -16, 1052, 1000))
    save(birthday(), "parents/birthday.svg", G, "what the gate asks for: a birthday cake and a "
         "calendar day; 300 × 200", box=(0, 0, 300, 200))
    save(field(False), "parents/field.svg", G, "the year field; 520 × 130",
         box=(-4, -4, 524, 134))
    save(field(True), "parents/field_wrong.svg", G, "the year field flushed red, shown in "
         "flashes after a wrong year; 520 × 130", box=(-4, -4, 524, 134))
    save(key(CREAM), "parents/key.svg", G, "a digit key (the digit is drawn as text over it); "
         "150 × 124", box=(-2, -10, 152, 126))
    save(key("#F6B68A", "erase"), "parents/key_erase.svg", G, "the erase key: an arrow back with "
         "a cross; 150 × 124", box=(-2, -10, 152, 126))
    save(key(GREEN, "check"), "parents/key_check.svg", G, "the check key: a tick; 150 × 124",
         box=(-2, -10, 152, 126))
    save(exit_button(), "parents/exit.svg", G, "the gate's exit button; 110 × 110",
         box=(0, -6, 114, 110))
    save(website(), "parents/website.svg", G, "the maker's web site: a globe with a little "
         "house; 200 × 200", box=(0, 0, 200, 220))
    save(store_badge("play"), "parents/store_google_play.svg", G, "our own store badge for the "
         "Android store: a play triangle; 360 × 110", box=(-2, -2, 362, 112))
    save(store_badge("apple"), "parents/store_app_store.svg", G, "our own store badge for "
         "Apple's store: a bag with a star; 360 × 110", box=(-2, -2, 362, 112))
