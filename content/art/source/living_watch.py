"""The living room's watch: the small watch hanging on the wall with its two hands, the big watch of
the close-up and its hands, the time setter's card and the 24 little watches of the times it asks
for (every hour, on the hour and at half past)."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade, star
from living_phone import draw_digit
from registry import save

GOLD = "#F7CF4A"
CREAM = "#FFFBF2"
INK = "#3B2A3F"
CORAL = "#F28C6B"
BLUE = "#5B9BE6"


def face(pic, r, numbers=True, ring=GOLD):
    """A watch face of radius r centred on the origin: a golden rim, a cream dial, twelve numbers."""
    blob(pic, circle(0, 0, r, 120), ring, sw=max(3, r * 0.05))
    pic.poly(circle(0, 0, r * 0.86, 120), fill=CREAM, stroke=line(ring), sw=max(2, r * 0.025))
    for h in range(1, 13):
        a = math.radians(90 - 30 * h)
        if numbers:
            s = str(h)
            hgt = r * 0.2
            w = hgt * 0.62 * len(s) + (hgt * 0.15 if len(s) > 1 else 0)
            cx, cy = r * 0.66 * math.cos(a), r * 0.66 * math.sin(a)
            for k, ch in enumerate(s):
                draw_digit(pic, ch, cx - w / 2 + k * hgt * 0.78, cy - hgt / 2, hgt, INK, max(1.6, r * 0.03))
        pic.circle(r * 0.8 * math.cos(a), r * 0.8 * math.sin(a), max(1.2, r * 0.025), fill=line(CREAM))


def hand(length, width, colour):
    """A hand pointing up from its pivot at the origin."""
    p = Pic("hand")
    shape = chaikin([(-width / 2, -width * 0.9), (width / 2, -width * 0.9), (width * 0.32, length * 0.8),
                     (0, length), (-width * 0.32, length * 0.8)], 2)
    blob(p, shape, colour, shine=False, sw=max(1.5, width * 0.18))
    p.circle(0, 0, width * 0.55, fill=light(colour, 0.3), stroke=line(colour), sw=max(1, width * 0.12))
    return p


def small_watch():
    p = Pic("watch")
    # The ribbon it hangs from, and the crown.
    p.curve([(0, 62), (-10, 110), (0, 150), (10, 110), (0, 62)], stroke=line(CORAL), sw=6)
    p.curve([(0, 62), (-10, 110), (0, 150), (10, 110), (0, 62)], stroke=CORAL, sw=3)
    blob(p, rrect(-9, 52, 9, 66, 4), GOLD, shine=False, sw=2.5)
    face(p, 52)
    return p


def big_watch():
    p = Pic("bigwatch")
    blob(p, rrect(-40, 290, 40, 340, 14), GOLD, shine=False, sw=5)
    p.circle(0, 352, 20, fill=light(GOLD, 0.3), stroke=line(GOLD), sw=5)
    face(p, 300)
    return p


def hub(r):
    p = Pic("hub")
    p.circle(0, 0, r, fill=CORAL, stroke=line(CORAL), sw=max(1.5, r * 0.25))
    p.circle(-r * 0.3, r * 0.3, r * 0.3, fill="#FFFFFF", opacity=0.5)
    return p


def mini(hour, minute):
    """A little watch showing hour:00 or hour:30, for the time setter."""
    p = Pic("mini")
    face(p, 100)
    m_angle = 0 if minute == 0 else -180
    h_angle = -(hour * 30 + minute * 15)
    p.add(hand(60, 14, BLUE), rot=h_angle)
    p.add(hand(82, 9, CORAL), rot=m_angle)
    p.add(hub(9))
    return p


def card():
    p = Pic("card")
    c = chaikin(rrect(-170, -200, 170, 200, 40), 1)
    blob(p, c, "#FFF4E0", sw=6, ln="#C98B5E")
    p.poly(chaikin(rrect(-150, 90, 150, 180, 26), 1), fill="#FFFFFF", stroke="#E3C9A8", sw=4)
    return p


def write():
    g = "The living room's watch"
    save(small_watch(), "living_room/watch_small.svg", g, "the small watch on its ribbon; pivot at the face's centre",
         anchor=(0, 0))
    save(hand(40, 7, CORAL), "living_room/watch_small_minute.svg", g, "its minute hand; pivot at the turning point",
         anchor=(0, 0))
    save(hand(28, 10, BLUE), "living_room/watch_small_hour.svg", g, "its hour hand; pivot at the turning point",
         anchor=(0, 0))
    save(hub(5), "living_room/watch_small_hub.svg", g, "the hands' hub", anchor=(0, 0))
    save(big_watch(), "living_room/watch_big.svg", g, "the close-up's watch; pivot at the face's centre", anchor=(0, 0))
    save(hand(230, 40, CORAL), "living_room/watch_big_minute.svg", g, "its minute hand; pivot at the turning point",
         anchor=(0, 0))
    save(hand(160, 54, BLUE), "living_room/watch_big_hour.svg", g, "its hour hand; pivot at the turning point",
         anchor=(0, 0))
    save(hub(30), "living_room/watch_big_hub.svg", g, "the big hands' hub", anchor=(0, 0))
    save(card(), "ui/time_card.svg", "Interface", "the time setter's card")
    for h in range(12):
        for m in range(2):
            save(mini(h, m), "ui/mini_watch_%02d_%s.svg" % (h, "30" if m else "00"), "Interface",
                 "the little watch at %d:%s" % (h or 12, "30" if m else "00"), anchor=(0, 0))
