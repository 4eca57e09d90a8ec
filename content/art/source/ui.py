"""The change button and panel, the colour and picture buttons, the pop-up button of things with a
close-up, the wall frames with the eight pictures a child can hang in them, and the hall's
cuckoo clock.

Interface pieces (ui/) live on the canvas and are measured in reference pixels (1920 x 1080: one
user unit is one pixel there); the frames, pictures, pop-up button and clock stand in the world
(100 user units are one world unit)."""
import math

from artkit import (Pic, blob, bezier, chaikin, circle, clip, ellipse, heart, light, line, mix,
                    move, rect, rotate, round_corners, rrect, shade, star)
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CREAM = "#FFF4E0"
WHITE = "#FFFBF2"
INK = "#3B2A3F"
COLOURS = [("red", "#E85D5D"), ("green", "#6CC270"), ("blue", "#5B9BE6"),
           ("yellow", "#F7CF4A"), ("purple", "#A57BD8"), ("orange", "#F39A4C")]
SKY = "#9ED8F0"
GRASS = "#8CCF7E"


# ---------------------------------------------------------------- the interface


def round_button(p, r=78):
    """A round wooden button with a cream face; returns the face's circle."""
    ring = circle(0, 0, r, 160)
    blob(p, ring, WOOD, lit=(-0.02, 0.1, 0.99), shine=False)
    face = circle(0, 3, r - 13, 140)
    p.poly(face, fill=shade(CREAM))
    p.poly(clip(face, ellipse(-6, 12, r - 12, r - 18)), fill=CREAM)
    p.poly(face, stroke=line(WOOD), sw=4)
    return face


def change_on():
    """The face that opens the paints: a palette with four blobs of colour and a brush."""
    p = Pic("con")
    round_button(p)
    pal = chaikin([(-44, -10), (-30, 30), (6, 42), (40, 26), (46, -6), (26, -30), (0, -30),
                   (-6, -16), (-22, -24), (-40, -24)], 3)
    blob(p, pal, "#E9B98A")
    p.poly(ellipse(-8, -14, 8, 6), fill=shade(CREAM), stroke=line("#E9B98A"), sw=3)
    for (x, y), (_, c) in zip(((-26, 8), (-8, 27), (17, 26), (30, 4)), COLOURS[:1] + COLOURS[2:5]):
        blob(p, circle(x, y, 9.5), c, sw=2.5)
    brush = rotate(rrect(-6, -46, 6, 8, 5), -35, 0, 0)
    blob(p, move(brush, 22, -2), DARK_WOOD, shine=False, sw=3)
    tip = rotate(chaikin([(-7, 8), (7, 8), (5, 22), (0, 30), (-5, 22)], 2), -35, 0, 0)
    blob(p, move(tip, 22, -2), COLOURS[1][1], shine=False, sw=3)
    return p


def change_off():
    """The face that closes everything again: a soft green tick, 'all done'."""
    p = Pic("coff")
    round_button(p)
    tick = chaikin([(-36, 6), (-22, 20), (-8, 4), (26, 40), (40, 26), (-8, -26)], 1)
    blob(p, tick, "#6CC270", sw=4)
    return p


def panel_board():
    """The change panel's board, standing at the right edge of the screen."""
    p = Pic("pb")
    outer = rrect(0, 0, 360, 940, 48)
    blob(p, outer, WOOD, lit=(-0.1, 0.05, 1.0), shine=False)
    inner = rrect(16, 16, 344, 924, 36)
    p.poly(inner, fill=shade(CREAM))
    p.poly(clip(inner, rect(0, 60, 360, 940)), fill=CREAM)
    p.poly(inner, stroke=line(WOOD), sw=4)
    for y in (40, 900):
        for x in (40, 320):
            p.circle(x, y, 7, fill=light(WOOD, 0.4), stroke=line(WOOD), sw=2)
    return p


TAB_W, TAB_H = 320, 185


def rainbow(p, shape, x0, x1, vertical=True):
    """Fills `shape` with stripes of the six paints, side by side from x0 to x1."""
    w = (x1 - x0) / 6
    for k, (_, c) in enumerate(COLOURS):
        a = x0 + k * w
        p.poly(clip(shape, rect(a, -400, a + w + 0.6, 400)), fill=c)


def tab(which):
    """A tab: one part of a wall, drawn big and in every colour, the rest of the wall pale
    around it. Each tab shows a different thing, so a child tells them apart at a glance: the
    scalloped band under the ceiling, the wallpaper with its round window, the panelled bottom
    of the wall, the floorboards running away."""
    p = Pic("tab" + which)
    hw, hh = TAB_W / 2, TAB_H / 2
    card = rrect(-hw, -hh, hw, hh, 30)
    blob(p, card, WOOD, lit=(-0.02, 0.1, 0.99), shine=False)
    x0, x1, y0, y1 = -hw + 18, hw - 18, -hh + 16, hh - 16
    room = rrect(x0, y0, x1, y1, 14)
    pale = {"top": "#F4E6D2", "middle": "#FBF2E4", "bottom": "#EADBC6", "floor": "#D9C2A4"}
    p.poly(room, fill=pale["middle"])
    W = x1 - x0
    if which == "top":
        # The ceiling's edge, then a deep frieze band with scallops hanging from it.
        band = clip(room, rect(x0 - 2, y1 - 92, x1 + 2, y1 + 2))
        rainbow(p, band, x0, x1)
        sc = []
        n = 7
        for i in range(n + 1):
            cx = x0 + i * W / n
            sc.append(circle(cx, y1 - 92, W / n / 2, 24))
        for c in sc:
            for k, (_, col) in enumerate(COLOURS):
                a = x0 + k * W / 6
                p.poly(clip(clip(c, room), rect(a, y1 - 130, a + W / 6 + 0.6, y1 - 92)), fill=col)
        p.poly(clip(room, rect(x0 - 2, y1 - 12, x1 + 2, y1 + 2)), fill="#FFFBF2")
        p.poly(band, stroke=WHITE, sw=4)
        # A lamp's cord hanging into the pale wall below, so it reads as the top of a room.
        p.poly(rect(-2, y0 + 18, 2, y1 - 100), fill=DARK_WOOD)
        p.poly(chaikin([(-18, y0 + 18), (18, y0 + 18), (10, y0 + 36), (-10, y0 + 36)], 1),
               fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    elif which == "middle":
        # The wallpaper fills the wall between a thin top band and a low panelling.
        band = clip(room, rect(x0 - 2, y0 + 34, x1 + 2, y1 - 22))
        rainbow(p, band, x0, x1)
        p.poly(clip(room, rect(x0 - 2, y1 - 22, x1 + 2, y1 + 2)), fill=pale["top"])
        p.poly(clip(room, rect(x0 - 2, y0 - 2, x1 + 2, y0 + 34)), fill=pale["bottom"])
        for fx in (-70, 70):
            for fy in (15, -15):
                p.poly(star(fx, fy + 6, 9, inner=0.5), fill="#FFFBF2", opacity=0.8)
        win = circle(0, 8, 34, 60)
        p.poly(win, fill="#BFE6F5", stroke=line(WOOD), sw=5)
        p.poly(rect(-2, -24, 2, 40), fill=WOOD)
        p.poly(rect(-32, 6, 32, 10), fill=WOOD)
        p.poly(band, stroke=WHITE, sw=4)
    elif which == "bottom":
        # Panelling along the bottom of the wall, two framed panels over a skirting board.
        band = clip(room, rect(x0 - 2, y0 + 12, x1 + 2, y0 + 96))
        rainbow(p, band, x0, x1)
        p.poly(clip(room, rect(x0 - 2, y0 - 2, x1 + 2, y0 + 12)), fill=pale["floor"])
        for a, b in ((x0 + 16, -8), (8, x1 - 16)):
            panel = rrect(a, y0 + 26, b, y0 + 82, 8)
            p.poly(panel, stroke="#FFFBF2", sw=5)
        p.poly(rect(x0, y0 + 10, x1, y0 + 16), fill="#FFFBF2")
        p.poly(band, stroke=WHITE, sw=4)
    else:
        # Floorboards running away from the child, wide at the front, narrow at the back.
        back = y0 + 70
        floor = clip(room, [(x0 - 2, y0 - 2), (x1 + 2, y0 - 2), (x1 + 2, back), (x0 - 2, back)])
        n = 6
        for k, (_, col) in enumerate(COLOURS):
            fa, fb = x0 - 40 + k * (W + 80) / n, x0 - 40 + (k + 1) * (W + 80) / n
            ba, bb = x0 + 30 + k * (W - 60) / n, x0 + 30 + (k + 1) * (W - 60) / n
            p.poly(clip(floor, [(fa, y0 - 2), (fb + 0.6, y0 - 2), (bb + 0.6, back), (ba, back)]),
                   fill=col)
        p.poly(clip(room, rect(x0 - 2, back, x1 + 2, back + 8)), fill="#FFFBF2")
        # A little rug on the boards.
        p.poly(ellipse(0, y0 + 30, 44, 12), fill="#FFFBF2", opacity=0.85)
        p.poly(floor, stroke=WHITE, sw=4)
    p.poly(room, stroke=line(WOOD), sw=4)
    return p


def color_row():
    """The tray a row of six paints slides out on."""
    p = Pic("crow")
    tray = rrect(0, 0, 720, 136, 56)
    blob(p, tray, WOOD, lit=(-0.02, 0.1, 0.99), shine=False)
    inner = rrect(12, 12, 708, 124, 46)
    p.poly(inner, fill=shade(CREAM))
    p.poly(clip(inner, rect(0, 36, 720, 136)), fill=CREAM)
    p.poly(inner, stroke=line(WOOD), sw=3)
    return p


def paint(c):
    """A round dab of paint with a drip."""
    p = Pic("paint")
    dab = chaikin([(-40, 4), (-34, 30), (-8, 42), (22, 38), (40, 16), (40, -14), (30, -30),
                   (14, -30), (10, -42), (2, -44), (-2, -32), (-24, -34), (-40, -18)], 3)
    blob(p, dab, c, sw=4)
    p.poly(ellipse(-14, 20, 10, 6, rot=30), fill="#FFFFFF", opacity=0.5)
    return p


def color_mark():
    """The mark of the colour a part wears now: a white ring with a golden star."""
    p = Pic("mark")
    outer, inner = circle(0, 0, 56, 120), circle(0, 0, 47, 120)
    p.compound([outer, inner], fill=WHITE)
    p.poly(outer, stroke=line("#F7CF4A"), sw=3)
    s = star(36, 36, 20, inner=0.48)
    blob(p, s, "#F7CF4A", sw=3)
    return p


def picture_button_frame():
    """The little frame round a picture on the pictures page."""
    p = Pic("pbf")
    outer, hole = rrect(-70, -58, 70, 58, 14), rrect(-56, -44, 56, 44, 6)
    p.compound([outer, hole], fill=WOOD)
    top = rect(-80, -10, 80, 70)
    p.compound([clip(outer, top), clip(hole, top)], fill=light(WOOD, 0.2))
    p.poly(outer, stroke=line(WOOD), sw=4)
    p.poly(hole, stroke=line(WOOD), sw=3)
    return p


def reset_button():
    """Back to the start: a round button with an arrow going round."""
    p = Pic("reset")
    round_button(p, 70)
    arc = [(34 * math.cos(math.radians(a)), 34 * math.sin(math.radians(a))) for a in range(60, 380, 8)]
    p.curve(arc, stroke=shade("#5B9BE6"), sw=16)
    p.curve(arc, stroke="#5B9BE6", sw=10)
    a = math.radians(60)
    hx, hy = 34 * math.cos(a), 34 * math.sin(a)
    head = chaikin([(hx - 20, hy + 6), (hx + 10, hy + 18), (hx + 6, hy - 16)], 1)
    blob(p, head, "#5B9BE6", sw=3)
    return p


# ---------------------------------------------------------------- in the world


def activity_button():
    """The pop-up button beside a thing with a close-up: a magnifying glass, 'look closer'."""
    p = Pic("act")
    ring = circle(0, 0, 34, 120)
    blob(p, ring, "#F7CF4A", sw=4)
    glass = circle(-5, 5, 14, 60)
    handle = rotate(rrect(-3.5, -24, 3.5, -8, 3.5), 45, -5, 5)
    blob(p, move(handle, 0, 0), DARK_WOOD, shine=False, sw=2.5)
    p.poly(glass, fill="#DDF3FB", stroke=line("#5B9BE6"), sw=5)
    p.poly(ellipse(-10, 10, 5, 3, rot=35), fill="#FFFFFF", opacity=0.8)
    return p


def wall_frame(w, h, border, name):
    """A wooden frame whose opening is w x h, centred on the origin."""
    p = Pic(name)
    outer = rrect(-w / 2 - border, -h / 2 - border, w / 2 + border, h / 2 + border, border * 0.45)
    hole = rect(-w / 2, -h / 2, w / 2, h / 2)
    p.poly(ellipse(0, -h / 2 - border * 0.6, w / 2 + border, border * 0.4), fill="#3B2A4A",
           opacity=0.12)
    p.compound([outer, hole], fill=shade(WOOD))
    p.compound([clip(outer, rect(-w, -h / 2 + border * 0.2, w, h)), hole], fill=WOOD)
    p.poly(clip(outer, rect(-w, h / 2, w, h)), fill=light(WOOD, 0.25))
    sw = max(2.0, border / 6)
    p.poly(outer, stroke=line(WOOD), sw=sw)
    p.poly(hole, stroke=line(WOOD), sw=sw)
    for sx in (-1, 1):
        for sy in (-1, 1):
            p.circle(sx * (w / 2 + border / 2), sy * (h / 2 + border / 2), border / 7,
                     fill=light(WOOD, 0.5))
    return p


# The pictures are drawn on a 200 x 160 canvas (origin bottom left) and scaled into each size.
PW, PH = 200.0, 160.0


def sky(p, top="#9ED8F0", bottom="#DDF1F8"):
    p.poly(rect(0, 0, PW, PH), fill=bottom)
    p.poly(rect(0, PH * 0.45, PW, PH), fill=top)


def hills(p, c=GRASS, y=48):
    p.poly(chaikin([(-10, -10), (-10, y), (40, y + 16), (100, y - 2), (150, y + 12), (210, y),
                    (210, -10)], 3), fill=c)
    p.poly(chaikin([(-10, -10), (-10, y - 24), (70, y - 14), (140, y - 26), (210, y - 18),
                    (210, -10)], 3), fill=shade(c))


def cloud(p, x, y, s=1.0):
    for dx, dy, r in ((0, 0, 12), (13, 5, 14), (27, 0, 11), (13, -4, 11)):
        p.circle(x + dx * s, y + dy * s, r * s, fill=WHITE)


def pic_sun():
    p = Pic("sun")
    sky(p)
    hills(p)
    cx, cy = 100, 100
    for k in range(12):
        a = math.radians(30 * k)
        ray = rotate(rrect(-5, 36, 5, 56, 5), 30 * k, 0, 0)
        p.poly(move(ray, cx, cy), fill="#F39A4C")
        del a
    blob(p, circle(cx, cy, 30, 90), "#F7CF4A", sw=4)
    for ex in (-10, 10):
        p.circle(cx + ex, cy + 5, 4, fill=INK)
        p.circle(cx + ex - 1, cy + 6.5, 1.3, fill="#FFFFFF")
    p.curve(bezier((cx - 13, cy - 8), (cx - 6, cy - 17), (cx + 6, cy - 17), (cx + 13, cy - 8)),
            stroke=line("#F7CF4A"), sw=4)
    for ex in (-19, 19):
        p.poly(ellipse(cx + ex, cy - 5, 5, 3), fill="#FF7F9E", opacity=0.55)
    return p


def pic_boat():
    p = Pic("boat")
    sky(p)
    cloud(p, 24, 126)
    p.poly(rect(0, 0, PW, 52), fill="#5B9BE6")
    for y in (40, 22):
        wave = [(x, y + 4 * math.sin(x / 9.0)) for x in range(-4, 206, 4)]
        p.curve(wave, stroke=light("#5B9BE6", 0.4), sw=4)
    hull = chaikin([(46, 60), (154, 60), (136, 34), (64, 34)], 1)
    blob(p, hull, "#E85D5D", sw=4)
    p.poly(rrect(97, 58, 103, 138, 3), fill=DARK_WOOD)
    sail = chaikin([(106, 134), (106, 66), (150, 66)], 1)
    blob(p, sail, WHITE, sw=3, ln=line("#EFE3CF"))
    sail2 = chaikin([(94, 124), (94, 66), (62, 66)], 1)
    blob(p, sail2, "#F7CF4A", sw=3)
    p.poly([(103, 138), (120, 132), (103, 126)], fill="#6CC270")
    return p


def pic_tree():
    p = Pic("tree")
    sky(p, "#B7E3F2", "#E6F5F9")
    hills(p, "#A5D98F", 40)
    blob(p, rrect(90, 26, 110, 92, 6), WOOD, shine=False, sw=3)
    crown = chaikin([(52, 86), (50, 118), (74, 146), (106, 150), (138, 134), (152, 104),
                     (140, 80), (100, 72), (66, 74)], 3)
    blob(p, crown, "#6CC270", sw=4)
    for x, y in ((76, 110), (112, 128), (128, 96), (94, 96), (70, 88)):
        blob(p, circle(x, y, 7), "#E85D5D", sw=2, shine=False)
    return p


def pic_fish():
    p = Pic("fish")
    p.poly(rect(0, 0, PW, PH), fill="#7FD1D9")
    p.poly(rect(0, 0, PW, 40), fill=shade("#7FD1D9"))
    for x, y, r in ((36, 120, 6), (44, 136, 4), (150, 130, 5), (160, 112, 3.5)):
        p.circle(x, y, r, fill=WHITE, opacity=0.7)
    for x in (24, 176):
        weed = [(x + 6 * math.sin(y / 10.0), y) for y in range(0, 80, 4)]
        p.curve(weed, stroke="#6CC270", sw=7)
    tail = chaikin([(136, 80), (170, 110), (166, 80), (170, 50)], 1)
    blob(p, tail, "#F39A4C", sw=3, shine=False)
    body = chaikin([(40, 80), (70, 112), (118, 112), (146, 80), (118, 48), (70, 48)], 3)
    blob(p, body, "#F39A4C", sw=4)
    for x in (92, 110):
        p.poly(clip(body, rect(x, 0, x + 8, PH)), fill=WHITE, opacity=0.85)
    p.circle(66, 88, 7, fill=WHITE)
    p.circle(67, 88, 4, fill=INK)
    p.curve(bezier((50, 72), (56, 66), (62, 68), (64, 72)), stroke=line("#F39A4C"), sw=3)
    return p


def pic_rainbow():
    p = Pic("rainbow")
    sky(p, "#A9DDF2", "#E6F5F9")
    hills(p, GRASS, 36)
    cx, cy = 100, 28
    for k, (_, c) in enumerate(COLOURS[:1] + COLOURS[5:] + COLOURS[3:4] + COLOURS[1:3] +
                               COLOURS[4:5]):
        r0, r1 = 92 - 10 * k, 82 - 10 * k
        arc = [(cx + r0 * math.cos(math.radians(a)), cy + r0 * math.sin(math.radians(a)))
               for a in range(0, 181, 6)]
        arc += [(cx + r1 * math.cos(math.radians(a)), cy + r1 * math.sin(math.radians(a)))
                for a in range(180, -1, -6)]
        p.poly(arc, fill=c)
    cloud(p, 6, 34, 1.2)
    cloud(p, 160, 34, 1.2)
    return p


def pic_house():
    p = Pic("house")
    sky(p)
    hills(p, GRASS, 34)
    blob(p, rrect(56, 24, 144, 96, 6), "#F6B68A", sw=4)
    roof = chaikin([(46, 94), (100, 138), (154, 94)], 1)
    blob(p, roof, "#E85D5D", sw=4)
    blob(p, rrect(90, 24, 110, 62, 5), WOOD, shine=False, sw=3)
    for x in (66, 118):
        p.poly(rrect(x, 58, x + 18, 78, 4), fill="#BFE6F5", stroke=line(WOOD), sw=3)
    p.poly(rrect(124, 112, 136, 134, 2), fill=DARK_WOOD)
    for k, (x, y) in enumerate(((132, 142), (140, 152))):
        p.circle(x, y, 5 + k * 2, fill=WHITE, opacity=0.8)
    blob(p, circle(168, 130, 14), "#F7CF4A", sw=3)
    return p


def pic_flowers():
    p = Pic("flowers")
    sky(p, "#C9EAF5", "#EFF8FA")
    p.poly(rect(0, 0, PW, 44), fill=GRASS)
    for x, h, (_, c) in ((40, 70, COLOURS[0]), (78, 92, COLOURS[4]), (118, 78, COLOURS[3]),
                         (158, 96, COLOURS[2])):
        p.curve([(x, 20), (x + 2, 20 + h / 2), (x, 20 + h)], stroke="#4E9E58", sw=5)
        p.poly(ellipse(x + 10, 20 + h * 0.4, 9, 4, rot=30), fill="#6CC270")
        for k in range(6):
            a = math.radians(60 * k)
            blob(p, circle(x + 12 * math.cos(a), 20 + h + 12 * math.sin(a), 8.5), c, sw=2,
                 shine=False)
        p.circle(x, 20 + h, 7, fill="#F39A4C" if c != "#F39A4C" else "#F7CF4A")
    return p


def pic_cat():
    p = Pic("cat")
    p.poly(rect(0, 0, PW, PH), fill="#FFE3C4")
    p.poly(rect(0, 0, PW, 36), fill="#E8B98E")
    blob(p, ellipse(110, 50, 52, 30), "#F39A4C", sw=4)
    tail = bezier((154, 44), (184, 56), (166, 96), (184, 110))
    p.curve(tail, stroke=line("#F39A4C"), sw=14)
    p.curve(tail, stroke="#F39A4C", sw=9)
    head = circle(70, 86, 34, 100)
    for sx in (-1, 1):
        ear = chaikin([(70 + sx * 30, 100), (70 + sx * 28, 132), (70 + sx * 8, 116)], 1)
        blob(p, ear, "#F39A4C", sw=3, shine=False)
    blob(p, head, "#F39A4C", sw=4)
    for sx in (-1, 1):
        p.circle(70 + sx * 12, 92, 5, fill=INK)
        p.circle(70 + sx * 12 - 1.5, 94, 1.6, fill="#FFFFFF")
        for dy in (-2, 4):
            p.curve([(70 + sx * 14, 78), (70 + sx * 40, 78 + dy)], stroke=DARK_WOOD, sw=1.6)
    p.poly(heart(70, 80, 5), fill="#FF7F9E")
    p.curve(bezier((62, 72), (66, 68), (70, 70), (70, 74)), stroke=line("#F39A4C"), sw=2.5)
    p.curve(bezier((78, 72), (74, 68), (70, 70), (70, 74)), stroke=line("#F39A4C"), sw=2.5)
    blob(p, circle(150, 24, 12), "#5B9BE6", sw=3)
    return p


PICTURES = [("sun", pic_sun, "a smiling sun over green hills"),
            ("boat", pic_boat, "a sailing boat on the sea"),
            ("tree", pic_tree, "an apple tree"),
            ("fish", pic_fish, "an orange fish among bubbles"),
            ("rainbow", pic_rainbow, "a rainbow between two clouds"),
            ("house", pic_house, "a little house with a smoking chimney"),
            ("flowers", pic_flowers, "four flowers of four colours"),
            ("cat", pic_cat, "a ginger cat with a ball")]


def framed(draw, size):
    """A picture scaled to `size` user units wide, centred on the origin."""
    src = draw()
    p = Pic(src.tag + str(int(size)))
    s = size / PW
    p.add(src, s=s, dx=-PW * s / 2, dy=-PH * s / 2)
    return p


def cuckoo_clock():
    """The clock's house, without its pendulum and bird (they move)."""
    p = Pic("cuckoo")
    body = chaikin([(-48, -60), (48, -60), (48, 40), (0, 84), (-48, 40)], 1)
    blob(p, body, WOOD, sw=4)
    roof = [(-64, 34), (0, 98), (64, 34), (54, 26), (0, 80), (-54, 26)]
    blob(p, chaikin(roof, 1), DARK_WOOD, shine=False, sw=4)
    p.poly(rrect(-14, 44, 14, 68, 10), fill=INK)  # the bird's door, open
    face = circle(0, -4, 32, 100)
    p.poly(face, fill=WHITE, stroke=line(WOOD), sw=4)
    for k in range(12):
        a = math.radians(30 * k)
        p.circle(25 * math.cos(a), -4 + 25 * math.sin(a), 2.4, fill=DARK_WOOD)
    p.curve([(0, -4), (0, 16)], stroke=INK, sw=4)
    p.curve([(0, -4), (13, -4)], stroke=INK, sw=4)
    p.circle(0, -4, 4, fill="#E85D5D")
    for x in (-34, 34):
        leaf = chaikin([(x, -46), (x - 8, -36), (x, -26), (x + 8, -36)], 2)
        blob(p, leaf, "#6CC270", sw=2, shine=False)
    return p


def cuckoo_pendulum():
    """Hangs from its top (the pivot), swings below the clock."""
    p = Pic("pend")
    p.curve([(0, 0), (0, -70)], stroke=DARK_WOOD, sw=4)
    blob(p, circle(0, -80, 13), "#F7CF4A", sw=3)
    for x in (-14, 14):
        p.curve([(x, 0), (x, -44)], stroke=DARK_WOOD, sw=2.5)
        blob(p, chaikin(rrect(x - 7, -64, x + 7, -40, 6), 1), WOOD, shine=False, sw=2.5)
    return p


def cuckoo_bird():
    p = Pic("bird")
    body = chaikin([(-14, -8), (12, -10), (22, 2), (14, 14), (-6, 14), (-16, 4)], 2)
    blob(p, body, "#5B9BE6", sw=3)
    beak = [(20, 6), (34, 2), (20, -2)]
    p.poly(beak, fill="#F39A4C", stroke=line("#F39A4C"), sw=2)
    p.circle(10, 7, 3, fill=INK)
    p.circle(9.4, 8, 1, fill="#FFFFFF")
    wing = chaikin([(-8, 4), (6, 2), (0, -6), (-10, -4)], 2)
    p.poly(wing, fill=shade("#5B9BE6"))
    return p


def dim():
    """Laid over the house behind a close-up, so the close-up stands out."""
    p = Pic("dim")
    p.poly(rect(-50, -50, 50, 50), fill="#3B2A4A", opacity=0.45)
    return p


def write():
    g = "Interface: change panel"
    note = "reference pixels"
    save(change_on(), "ui/change_on.svg", g, "the change button's face that opens the paints "
         "(a palette); 160 × 160 " + note, anchor=(0, 0), box=(-80, -80, 80, 80))
    save(change_off(), "ui/change_off.svg", g, "the change button's face that closes what is "
         "open (a green tick); same size", anchor=(0, 0), box=(-80, -80, 80, 80))
    save(panel_board(), "ui/panel_board.svg", g, "the change panel's board; 360 × 940 " + note,
         anchor=(180, 470))
    what = {"top": "the scalloped band under the ceiling", "middle": "the wallpaper round a window",
            "bottom": "the panelling along the bottom", "floor": "the floorboards"}
    for which in ("top", "middle", "bottom", "floor"):
        save(tab(which), "ui/tab_%s.svg" % which, g, "tab of the colours page for the %s: %s, big "
             "and in every colour; %d × %d %s" % (which, what[which], TAB_W, TAB_H, note),
             anchor=(0, 0), box=(-TAB_W / 2 - 1, -TAB_H / 2 - 1, TAB_W / 2 + 1, TAB_H / 2 + 1))
    save(color_row(), "ui/color_row.svg", g, "the tray a row of six paints slides out on; "
         "720 × 136 " + note, anchor=(360, 68))
    for name, c in COLOURS:
        save(paint(c), "ui/paint_%s.svg" % name, g, "a dab of %s paint on a colour button; "
             "96 × 96 %s" % (name, note), anchor=(0, 0), box=(-48, -48, 48, 48))
    save(color_mark(), "ui/color_mark.svg", g, "the mark of the current colour, over its paint; "
         "120 × 120 " + note, anchor=(0, 0), box=(-60, -60, 60, 60))
    save(picture_button_frame(), "ui/picture_button_frame.svg", g, "frame round a picture "
         "button; 140 × 116 " + note, anchor=(0, 0), box=(-72, -60, 72, 60))
    save(reset_button(), "ui/reset.svg", g, "the reset button (an arrow going round); 140 × 140 "
         + note, anchor=(0, 0), box=(-72, -72, 72, 72))
    save(activity_button(), "ui/activity_button.svg", "Interface: in the world", "the pop-up "
         "button of a thing with a close-up (a magnifying glass); pivot at its centre",
         anchor=(0, 0))
    save(dim(), "ui/close_up_dim.svg", "Interface: in the world", "a see-through shade laid "
         "over the house behind a close-up; 1 × 1, scale it to cover the screen", anchor=(0, 0),
         box=(-50, -50, 50, 50))
    gp = "Pictures"
    save(wall_frame(100, 80, 12, "fs"), "pictures/frame_small.svg", gp, "the frame on the wall; "
         "its opening is 1 × 0.8 at scale 1; pivot at the centre", anchor=(0, 0))
    save(wall_frame(500, 400, 34, "fb"), "pictures/frame_big.svg", gp, "the frame of the "
         "close-up; its opening is 5 × 4; pivot at the centre", anchor=(0, 0))
    for name, draw, what in PICTURES:
        save(framed(draw, 100), "pictures/small_%s.svg" % name, gp, "%s, for the wall frame "
             "(1 × 0.8); pivot at the centre" % what, anchor=(0, 0), box=(-50, -40, 50, 40))
        save(framed(draw, 500), "pictures/big_%s.svg" % name, gp, "%s, for the close-up "
             "(5 × 4); pivot at the centre" % what, anchor=(0, 0), box=(-250, -200, 250, 200))
    gc = "Cuckoo clock"
    save(cuckoo_clock(), "common/cuckoo_clock.svg", gc, "the clock's house with its face; pivot "
         "at its centre", anchor=(0, 0))
    save(cuckoo_pendulum(), "common/cuckoo_pendulum.svg", gc, "the pendulum and weights; pivot "
         "at the top, where it hangs", anchor=(0, 0))
    save(cuckoo_bird(), "common/cuckoo_bird.svg", gc, "the bird that pops out; pivot at its "
         "middle", anchor=(0, 0))
