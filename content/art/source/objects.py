"""Things a child can pick up and hand to a Moffle: a ball, a cup and a wooden duck. Drawn a
little larger than life, with clear silhouettes; rooms place objects at scale 1.6."""
import math

from artkit import (Pic, blob, bezier, chaikin, round_corners, circle, clip, ellipse, light, line, rect, rrect,
                    shade, star)
from registry import save

WOOD = "#C98B5E"


def ball():
    p = Pic("ball")
    R = 30.0
    body = circle(0, 0, R, 120)
    lit = ellipse(-0.12 * 2 * R, 0.14 * 2 * R, 0.98 * R + 0.6, 0.98 * R + 0.6)
    pole = (-5.0, 7.0)
    colours = ["#E85D5D", "#FFFBF2", "#F7CF4A", "#FFFBF2", "#5B9BE6", "#FFFBF2"]
    for k, c in enumerate(colours):
        a0 = math.radians(-20 + 60 * k)
        a1 = math.radians(-20 + 60 * (k + 1))
        wedge = [pole, (pole[0] + 200 * math.cos(a0), pole[1] + 200 * math.sin(a0)),
                 (pole[0] + 200 * math.cos((a0 + a1) / 2) * 1.2,
                  pole[1] + 200 * math.sin((a0 + a1) / 2) * 1.2),
                 (pole[0] + 200 * math.cos(a1), pole[1] + 200 * math.sin(a1))]
        seg = clip(body, wedge)
        p.poly(seg, fill=shade(c))
        p.poly(clip(seg, lit), fill=c)
    p.poly(circle(pole[0], pole[1], 6), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(clip(ellipse(-14, 17, 7, 4, rot=35), body), fill="#FFFFFF", opacity=0.6)
    p.poly(body, stroke=line("#E85D5D"), sw=4)
    return p


def cup():
    p = Pic("cup")
    red = "#E85D5D"
    handle_outer = chaikin(rrect(12, 6, 36, 32, 12), 1)
    handle_inner = chaikin(rrect(18, 12, 29, 26, 6), 1)
    p.compound([handle_outer, handle_inner], fill=shade(red))
    p.poly(handle_outer, stroke=line(red), sw=3.5)
    p.poly(handle_inner, stroke=line(red), sw=3.5)
    body = round_corners([(-21, 38), (21, 38), (18, 0), (-18, 0)], 8)
    blob(p, body, red)
    for x, y in ((-10, 24), (6, 28), (-2, 12), (12, 14), (-14, 10)):
        if all(abs(px) < 18 for px, _ in [(x, y)]):
            p.circle(x, y, 3, fill="#FFFBF2", opacity=0.9)
    rim = ellipse(0, 37, 19.5, 4.5, n=60)
    p.poly(rim, fill=line(red))
    p.poly(ellipse(0, 36.5, 16.5, 3.2, n=60), fill="#7A3A3A")
    p.poly(rim, stroke=line(red), sw=3)
    return p


def duck():
    """A wooden pull-along duck."""
    p = Pic("duck")
    yel = "#F7CF4A"
    p.curve(bezier((-30, 10), (-44, 10), (-50, 2), (-56, 6)), stroke="#8A5A44", sw=2.5)
    blob(p, circle(-58, 7, 4.5), "#E85D5D", shine=False)
    base = rrect(-30, 6, 30, 16, 5)
    blob(p, base, WOOD, shine=False)
    tail = [(-24, 26), (-40, 44), (-30, 30)]
    body = chaikin([(-28, 16), (26, 16), (32, 26), (26, 38), (12, 42), (-10, 42), (-28, 40),
                    (-40, 48), (-34, 30)], 2)
    blob(p, body, yel)
    head = circle(18, 52, 14)
    blob(p, head, yel)
    beak = chaikin([(29, 56), (44, 52), (42, 46), (30, 47)], 2)
    blob(p, beak, "#F39A4C", shine=False)
    p.circle(21, 56, 3.6, fill="#3B2A3F")
    p.circle(20, 57.2, 1.2, fill="#FFFFFF")
    wing = chaikin([(-14, 34), (6, 36), (10, 28), (0, 22), (-12, 24)], 2)
    p.poly(wing, fill=shade(yel), stroke=line(yel), sw=2.5)
    p.poly(ellipse(22, 46, 4, 2.4), fill="#FF7F9E", opacity=0.5)
    for x in (-18, 18):
        wheel = circle(x, 6, 9)
        blob(p, wheel, "#E85D5D", shine=False)
        p.circle(x, 6, 3, fill=WOOD, stroke=line(WOOD), sw=1.5)
    return p


def contact_shadow():
    """The soft shadow under anything standing on the floor: stacked ellipses, darkest in the
    middle, fading out at the rim."""
    p = Pic("contact_shadow")
    for rx, ry, a in ((50, 11, 0.10), (43, 9.5, 0.10), (35, 8, 0.11), (26, 6, 0.12)):
        p.poly(ellipse(0, 0, rx, ry), fill="#3B2A3F", opacity=a)
    return p


def touch_ripple():
    """Where a finger taps the bare room: a soft white ring with four little sparkles round it."""
    p = Pic("ripple")
    # A golden rim round a white ring, so it shows on pale walls and dark floors alike.
    for r, w, c, a in ((41, 7, "#F7CF4A", 0.55), (40, 3.5, "#FFFFFF", 0.95)):
        outer, inner = circle(0, 0, r + w, 90), circle(0, 0, r - w, 90)
        p.compound([outer, inner], fill=c, opacity=a)
    for k in range(4):
        ang = math.radians(45 + 90 * k)
        s = star(58 * math.cos(ang), 58 * math.sin(ang), 10, inner=0.45)
        p.poly(s, fill="#FFF6C8", stroke="#F2A93B", sw=2.5)
    return p


def write():
    g = "Movable objects"
    save(touch_ripple(), "common/touch_ripple.svg", g, "the ring and sparkles where a finger taps the "
         "bare room (1.3 across at scale 1.3); pivot at its centre", anchor=(0, 0))
    save(contact_shadow(), "common/contact_shadow.svg", g, "soft contact shadow on the floor under a "
         "Moffle or a thing (1.0 wide); pivot at its centre", anchor=(0, 0))
    save(ball(), "common/ball.svg", g, "striped ball; pivot at its centre (0.96 across at the "
         "room's scale 1.6)", anchor=(0, 0))
    save(cup(), "common/cup.svg", g, "red mug with white dots; pivot at the bottom centre",
         anchor=(0, 0))
    save(duck(), "common/toy_duck.svg", g, "wooden pull-along duck; pivot at the bottom centre "
         "(under the wheels)", anchor=(0, -3))
