"""The living room's rotary telephone: the phone and its receiver as they stand in the room, the
close-up (the phone's face, the dial disk with its ten finger holes, the finger stop, the display's
digits, the reset button) and the phone book's pictures (six flags and the digits, large)."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade, star
from registry import save

RED = "#E85D5D"
CREAM = "#FFF4E0"
WARM = "#FFFBF2"
INK = "#3B2A3F"
METAL = "#B9B4C4"

# ---------------------------------------------------------------- digits as strokes

# Each digit on a 10 x 16 grid (x right, y up), drawn as round-capped strokes so they read like a
# child's picture book numbers.
DIGITS = {
    "0": [[(5, 16), (1.2, 13), (0, 8), (1.2, 3), (5, 0), (8.8, 3), (10, 8), (8.8, 13), (5, 16)]],
    "1": [[(2, 12), (6, 16), (6, 0)], [(2.5, 0), (9.5, 0)]],
    "2": [[(0.5, 12.5), (2.5, 15.3), (5.5, 16), (8.6, 14.6), (9.3, 11.5), (7.5, 8), (0, 0), (10, 0)]],
    "3": [[(0.5, 14), (4, 16), (8, 15), (9, 12), (7.5, 9.2), (4, 8.5)],
          [(4, 8.5), (8, 7.6), (9.6, 4.5), (8, 1), (4.5, 0), (0.5, 1.8)]],
    "4": [[(7.5, 0), (7.5, 16), (0, 4.5), (10, 4.5)]],
    "5": [[(9, 16), (1.5, 16), (0.8, 8.8), (4.5, 10), (8.5, 8.8), (9.8, 5), (8.5, 1.2), (4.5, 0), (0.5, 1.5)]],
    "6": [[(8.5, 15), (5, 16), (1.5, 13.5), (0, 8), (0.8, 3), (5, 0), (8.8, 2), (9.8, 5.2), (8.5, 8.5),
           (5, 9.8), (1.5, 8.5), (0.2, 6)]],
    "7": [[(0, 16), (10, 16), (3.5, 0)]],
    "8": [[(5, 8.6), (1.5, 10.5), (1.2, 13.8), (5, 16), (8.8, 13.8), (8.5, 10.5), (5, 8.6), (0.8, 6.4),
           (0.5, 2.5), (5, 0), (9.5, 2.5), (9.2, 6.4), (5, 8.6)]],
    "9": [[(9.8, 10), (8.5, 7.5), (5, 6.2), (1.5, 7.5), (0.2, 10.8), (1.5, 14), (5, 16), (8.5, 14),
           (10, 8), (9.2, 3), (5, 0), (1.5, 1)]],
}


def digit_strokes(d, x, y, h):
    """The strokes of digit d with its bottom-left at (x, y), h tall."""
    s = h / 16.0
    return [chaikin([(x + px * s, y + py * s) for px, py in stroke], 1, closed=False) for stroke in DIGITS[d]]


def draw_digit(p, d, x, y, h, colour, width):
    for st in digit_strokes(d, x, y, h):
        p.curve(st, stroke=colour, sw=width)


# ---------------------------------------------------------------- the phone in the room


def phone_body():
    """The phone as it stands in the room (the receiver is a picture of its own on top)."""
    p = Pic("phone")
    body = chaikin([(-34, 0), (34, 0), (30, 30), (18, 42), (-18, 42), (-30, 30)], 2)
    blob(p, body, RED)
    face = circle(0, 20, 14, 48)
    p.poly(face, fill=CREAM, stroke=line(RED), sw=2.5)
    for k in range(10):
        a = math.radians(60 - 30 * k)
        p.circle(9.5 * math.cos(a), 20 + 9.5 * math.sin(a), 2.2, fill=shade(CREAM), stroke=line(CREAM), sw=1)
    p.circle(0, 20, 3.5, fill=RED)
    # The cradle's two little forks.
    for x in (-20, 20):
        blob(p, rrect(x - 5, 38, x + 5, 47, 3), shade(RED), shine=False, sw=2)
    return p


def receiver():
    p = Pic("receiver")
    shape = chaikin([(-34, 44), (-26, 56), (-10, 52), (10, 52), (26, 56), (34, 44), (28, 42), (20, 48),
                     (-20, 48), (-28, 42)], 2)
    blob(p, shape, RED)
    p._grow([(-34, 0), (34, 0)])
    return p


# ---------------------------------------------------------------- the close-up (world units x 100)

DIAL_R = 210.0  # the disk
HOLE_R = 150.0  # the holes' circle
HOLE_SIZE = 30.0
# The holes' angles on the resting disk: 1 up on the right, then round counter-clockwise to 0.
HOLE_ANGLES = {str(k): 50 + 28 * (k - 1) for k in range(1, 10)}
HOLE_ANGLES["0"] = 50 + 28 * 9
STOP_ANGLE = -20.0


def closeup_face():
    """The phone's big face behind the dial: the body, the display window and the reset key's seat."""
    p = Pic("face")
    body = chaikin(rrect(-330, -300, 330, 300, 90), 1)
    blob(p, body, RED, sw=6)
    p.poly(circle(0, -20, DIAL_R + 22, 120), fill=shade(RED), stroke=line(RED), sw=4)
    # The display window above the dial.
    win = rrect(-150, 215, 150, 285, 22)
    p.poly(win, fill="#2F3B3A", stroke=line(RED), sw=5)
    p.poly(clip(win, rect(-999, 262, 999, 999)), fill="#FFFFFF", opacity=0.08)
    return p


def dial_disk():
    """The turning disk, centred on its pivot: ten holes showing their digits beneath."""
    p = Pic("disk")
    disk = circle(0, 0, DIAL_R, 160)
    blob(p, disk, CREAM, sw=5)
    for d, a in HOLE_ANGLES.items():
        r = math.radians(a)
        cx, cy = HOLE_R * math.cos(r), HOLE_R * math.sin(r)
        p.poly(circle(cx, cy, HOLE_SIZE + 4, 48), fill=shade(CREAM))
        p.poly(circle(cx, cy, HOLE_SIZE, 48), fill="#FFFFFF", stroke=line(CREAM), sw=3)
        draw_digit(p, d, cx - 8, cy - 12.5, 25, INK, 5)
    hub = circle(0, 0, 70, 80)
    blob(p, hub, RED, sw=4)
    p.poly(star(0, 0, 36, 5, 0.5), fill=light(RED, 0.55))
    return p


def finger_stop():
    """The finger stop, a little metal hook at the dial's rim: its tip is at the picture's centre."""
    p = Pic("stop")
    hook = chaikin([(-8, -6), (40, -26), (48, -14), (6, 10)], 2)
    blob(p, hook, METAL, shine=False, sw=3)
    p.circle(0, 0, 9, fill=light(METAL, 0.4), stroke=line(METAL), sw=2.5)
    return p


def hole_marker():
    p = Pic("marker")
    p.poly(circle(0, 0, HOLE_SIZE + 3, 48), stroke="#F7CF4A", sw=7)
    p.poly(circle(0, 0, HOLE_SIZE + 3, 48), stroke="#FFFBF2", sw=2.5, opacity=0.8)
    return p


def display_digit(d):
    p = Pic("lcd")
    draw_digit(p, d, -13, -20, 40, "#A8E06A", 8)
    p._grow([(-22, -26), (22, 26)])
    return p


def reset_key():
    p = Pic("reset")
    body = circle(0, 0, 46, 80)
    blob(p, body, "#F7CF4A", sw=4)
    # A round arrow: "start again".
    arc = [(24 * math.cos(math.radians(a)), 24 * math.sin(math.radians(a))) for a in range(60, 381, 10)]
    p.curve(arc, stroke=line("#F7CF4A"), sw=8)
    tip = arc[-1]
    p.poly(chaikin([(tip[0] - 2, tip[1] + 14), (tip[0] + 14, tip[1] - 2), (tip[0] - 10, tip[1] - 10)], 1),
           fill=line("#F7CF4A"))
    return p


# ---------------------------------------------------------------- the phone book


def flag(kind):
    """A waving little flag for each language; 120 x 80 user units."""
    p = Pic("flag")
    W, H = 120.0, 80.0
    box = chaikin(rrect(0, 0, W, H, 10), 1)
    if kind == "english":
        p.poly(box, fill="#2E4E9E")
        for a, b, w in (((0, 0), (W, H), 18), ((0, H), (W, 0), 18)):
            p.poly(clip(box, thick(a, b, w)), fill="#FFFFFF")
            p.poly(clip(box, thick(a, b, 7)), fill="#E04A4A")
        p.poly(clip(box, rect(W / 2 - 13, -1, W / 2 + 13, H + 1)), fill="#FFFFFF")
        p.poly(clip(box, rect(-1, H / 2 - 13, W + 1, H / 2 + 13)), fill="#FFFFFF")
        p.poly(clip(box, rect(W / 2 - 8, -1, W / 2 + 8, H + 1)), fill="#E04A4A")
        p.poly(clip(box, rect(-1, H / 2 - 8, W + 1, H / 2 + 8)), fill="#E04A4A")
    elif kind == "spanish":
        p.poly(box, fill="#E04A4A")
        p.poly(clip(box, rect(-1, H / 4, W + 1, 3 * H / 4)), fill="#F7CF4A")
    elif kind == "chinese":
        p.poly(box, fill="#E04A4A")
        p.poly(star(24, 54, 15, 5, 0.42), fill="#F7CF4A")
        for x, y in ((46, 70), (54, 60), (54, 46), (46, 36)):
            p.poly(star(x, y, 5, 5, 0.42), fill="#F7CF4A")
    elif kind == "russian":
        p.poly(box, fill="#FFFFFF")
        p.poly(clip(box, rect(-1, H / 3, W + 1, 2 * H / 3)), fill="#3D6FD6")
        p.poly(clip(box, rect(-1, -1, W + 1, H / 3)), fill="#E04A4A")
    elif kind == "italian":
        p.poly(box, fill="#FFFFFF")
        p.poly(clip(box, rect(-1, -1, W / 3, H + 1)), fill="#3FA65A")
        p.poly(clip(box, rect(2 * W / 3, -1, W + 1, H + 1)), fill="#E04A4A")
    elif kind == "french":
        p.poly(box, fill="#FFFFFF")
        p.poly(clip(box, rect(-1, -1, W / 3, H + 1)), fill="#3D6FD6")
        p.poly(clip(box, rect(2 * W / 3, -1, W + 1, H + 1)), fill="#E04A4A")
    p.poly(clip(box, rect(-1, H - 16, W + 1, H + 1)), fill="#FFFFFF", opacity=0.15)
    p.poly(box, stroke="#5B3A2E", sw=4)
    return p


def thick(a, b, w):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    return [(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)]


def book_digit(d):
    """A digit of the phone book: dark on a round cream key, as the dial shows it."""
    p = Pic("bookdigit")
    blob(p, circle(0, 0, 34, 64), CREAM, shine=False, sw=4)
    draw_digit(p, d, -11, -17, 34, INK, 7)
    return p


def write():
    g = "The living room's telephone"
    save(phone_body(), "living_room/phone.svg", g, "the rotary telephone in the room; pivot at its bottom centre",
         anchor=(0, 0))
    save(receiver(), "living_room/phone_receiver.svg", g, "its receiver lying on the cradle; same pivot as the "
         "phone", anchor=(0, 0))
    save(closeup_face(), "living_room/phone_face.svg", g, "the close-up's phone face; pivot at the dial's "
         "centre", anchor=(0, -20))
    save(dial_disk(), "living_room/phone_dial.svg", g, "the dial disk with its ten finger holes; pivot at its "
         "centre", anchor=(0, 0))
    save(finger_stop(), "living_room/phone_stop.svg", g, "the finger stop; pivot at its tip", anchor=(0, 0))
    save(hole_marker(), "living_room/phone_hole_marker.svg", g, "the ring round a pressed finger hole",
         anchor=(0, 0))
    save(reset_key(), "living_room/phone_reset.svg", g, "the reset key", anchor=(0, 0))
    for d in DIGITS:
        save(display_digit(d), "living_room/phone_digit_%s.svg" % d, g, "digit %s of the display" % d,
             anchor=(0, 0))
        save(book_digit(d), "ui/phone_book_digit_%s.svg" % d, "Interface", "digit %s of the phone book" % d,
             anchor=(0, 0))
    for kind in ("english", "spanish", "chinese", "russian", "italian", "french"):
        save(flag(kind), "ui/flag_%s.svg" % kind, "Interface", "the %s flag of the phone book" % kind)
