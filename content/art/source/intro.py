"""The intro: the house seen from outside, on a green hill under a summer sky, and the big start
button. World space, y up, the camera's view is x -8.89..8.89, y -5..5."""
import math

from artkit import (Pic, bezier, blob, catmull, chaikin, circle, clip, ellipse, light, line, mix,
                    rect, round_corners, rrect, shade, star)
from registry import save
from rooms import small_flower

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
RED = "#E85D5D"
HALF = 1250.0


def cloud(p, x, y, s):
    puffs = [(-40, 0, 26), (-12, 14, 32), (22, 10, 28), (46, -2, 20), (0, -6, 26)]
    pts = []
    for dx, dy, r in puffs:
        pts += circle(x + dx * s, y + dy * s, r * s, 40)
    from artkit import hull
    # Puffs drawn one by one keep the bumpy edge; a soft shade sits under them.
    p.poly(ellipse(x + 4 * s, y - 12 * s, 62 * s, 12 * s), fill="#C9E4F5", opacity=0.8)
    for dx, dy, r in puffs:
        p.circle(x + dx * s, y + dy * s, r * s, fill="#FFFFFF")


def sky():
    p = Pic("sky")
    g = p.grad("linear", [(0, "#7EC4F0"), (0.65, "#BFE4FA"), (1, "#EAF7FF")], x1=0, y1=760, x2=0,
               y2=-200)
    p.poly(rect(-HALF, -720, HALF, 760), fill=g)
    # The sun, with soft rays.
    sx, sy = -620, 330
    for k in range(12):
        a = math.radians(30 * k + 8)
        ray = [(sx + 84 * math.cos(a - 0.12), sy + 84 * math.sin(a - 0.12)),
               (sx + 124 * math.cos(a), sy + 124 * math.sin(a)),
               (sx + 84 * math.cos(a + 0.12), sy + 84 * math.sin(a + 0.12))]
        p.poly(round_corners(ray, 6), fill="#FFE08A")
    glow = p.grad("radial", [(0, "#FFF6C8", 0.9), (0.6, "#FFF6C8", 0.35), (1, "#FFF6C8", 0)],
                  cx=sx, cy=sy, r=170)
    p.poly(circle(sx, sy, 170), fill=glow)
    blob(p, circle(sx, sy, 70), "#FFD166", ln="#F2A93B")
    p.curve(bezier((sx - 24, sy - 18), (sx - 10, sy - 32), (sx + 10, sy - 32), (sx + 24, sy - 18)),
            stroke="#D9893A", sw=5)
    for ex in (-22, 22):
        p.curve(bezier((sx + ex - 8, sy + 10), (sx + ex - 3, sy + 16), (sx + ex + 3, sy + 16),
                       (sx + ex + 8, sy + 10)), stroke="#D9893A", sw=5)
    p.poly(ellipse(sx - 40, sy - 6, 9, 6), fill="#FF9F80", opacity=0.6)
    p.poly(ellipse(sx + 40, sy - 6, 9, 6), fill="#FF9F80", opacity=0.6)
    for x, y, s in ((-180, 400, 1.2), (520, 330, 1.0), (950, 440, 0.9), (-1050, 200, 0.8),
                    (180, 180, 0.7)):
        cloud(p, x, y, s)
    return p


def hills():
    p = Pic("hills")
    back = catmull([(-HALF - 50, -140), (-900, -60), (-560, -120), (-200, -90), (200, -70),
                    (560, -130), (900, -50), (HALF + 50, -110)], closed=False, steps=16)
    back = [(-HALF, -720)] + [(min(max(x, -HALF), HALF), y) for x, y in back] + [(HALF, -720)]
    p.poly(back, fill="#A8DDB5")
    front = catmull([(-HALF - 50, -230), (-800, -170), (-380, -220), (0, -250), (380, -215),
                     (820, -175), (HALF + 50, -240)], closed=False, steps=16)
    front = [(-HALF, -720)] + [(min(max(x, -HALF), HALF), y) for x, y in front] + [(HALF, -720)]
    p.poly(front, fill="#6CC270")
    near = catmull([(-HALF - 50, -420), (-700, -380), (-300, -440), (200, -410), (700, -450),
                    (HALF + 50, -400)], closed=False, steps=16)
    near = [(-HALF, -720)] + [(min(max(x, -HALF), HALF), y) for x, y in near] + [(HALF, -720)]
    p.poly(near, fill=light("#6CC270", 0.0), opacity=1)
    p.poly(near, fill=shade("#6CC270"), opacity=0.35)
    # A path from the front door down to the viewer.
    path = [(-60, -250), (60, -250), (240, -720), (-240, -720)]
    p.poly(path, fill="#E8D3B0")
    for k in range(7):
        y = -290 - k * 60
        w = 70 + (250 + y) * -0.45
        p.poly(ellipse(-w * 0.4 + (k % 2) * w * 0.6, y, w * 0.28, 12 + k), fill="#D9C29A")
    # Tufts of grass and flowers.
    for x, y in ((-700, -300), (-520, -420), (-880, -460), (520, -330), (760, -430), (980, -300),
                 (-300, -520), (380, -560), (-1080, -350), (1100, -520)):
        for dx in (-10, 0, 10):
            p.curve([(x + dx, y), (x + dx * 1.8, y + 26)], stroke="#4E9E57", sw=5)
    for (x, y), col in zip(((-620, -360), (-400, -470), (-820, -520), (600, -400), (860, -480),
                            (300, -470), (-980, -420), (1040, -380)),
                           ("#FFFFFF", "#F7CF4A", "#E85D5D", "#FFFFFF", "#A57BD8", "#F7CF4A",
                            "#F39A4C", "#FFFFFF")):
        p.curve([(x, y - 30), (x, y)], stroke="#4E9E57", sw=4)
        small_flower(p, x, y, col, "#F39A4C" if col != "#F39A4C" else "#F7CF4A", 1.6)
    return p


def window(p, x0, y0, x1, y1, lit=True):
    frame = WARM_WHITE
    p.poly(rrect(x0 - 10, y0 - 10, x1 + 10, y1 + 10, 8), fill="#EFE3CF", stroke="#B9A487", sw=3)
    g = p.grad("linear", [(0, "#FFF1C7"), (1, "#FFD98A")], x1=0, y1=y1, x2=0, y2=y0) if lit \
        else "#BFE6FA"
    p.poly(rect(x0, y0, x1, y1), fill=g)
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    p.curve([(mx, y0), (mx, y1)], stroke=frame, sw=8)
    p.curve([(x0, my), (x1, my)], stroke=frame, sw=8)
    p.poly(rect(x0, y0, x1, y1), stroke="#B9A487", sw=3)
    # Curtains tied back.
    for s, x in ((1, x0), (-1, x1)):
        cur = chaikin([(x, y1), (x + s * 26, y1), (x + s * 12, my), (x + s * 20, y0), (x, y0)], 2)
        p.poly(cur, fill="#F28C6B", stroke=line("#F28C6B"), sw=2.5)
    p.poly(rrect(x0 - 16, y0 - 22, x1 + 16, y0 - 8, 5), fill=WOOD, stroke=line(WOOD), sw=2.5)
    # A flower box.
    for k in range(4):
        small_flower(p, x0 + 14 + k * (x1 - x0 - 28) / 3, y0 - 4, "#E85D5D" if k % 2 else "#F7CF4A",
                     WARM_WHITE, 1.1)


def house():
    p = Pic("house")
    W, F = 330.0, 190.0  # half the width of the walls, the height of a floor
    wall = "#FFE3C2"
    # Chimneys first: the roof covers their feet.
    for cx, top in ((-170, 640), (180, 600)):
        ch = rect(cx - 30, 380, cx + 30, top)
        blob(p, ch, "#D9734E", shine=False, lit=(-0.2, 0.0, 0.95))
        cap = rrect(cx - 40, top - 6, cx + 40, top + 18, 6)
        blob(p, cap, "#B85C3E", shine=False)
        for k, (dx, dy, r) in enumerate(((4, 46, 18), (22, 90, 24), (4, 140, 30))):
            p.circle(cx + dx, top + dy, r, fill="#FFFFFF", opacity=0.75 - k * 0.18)
    # A slim tin stovepipe low on the left slope: the third chimney, whose smoke comes in rings.
    px, ptop = -300, 520
    pipe = rect(px - 17, 400, px + 17, ptop)
    blob(p, pipe, "#9AA7B4", shine=False, lit=(-0.25, 0.0, 0.9))
    for y in (440, 480):
        p.poly(rect(px - 17, y, px + 17, y + 7), fill="#7D8B99")
    rim = rrect(px - 25, ptop - 4, px + 25, ptop + 12, 5)
    blob(p, rim, "#7D8B99", shine=False)
    p.poly(ellipse(px, ptop + 10, 18, 4), fill="#4A5560")
    body = rect(-W, 0, W, 2 * F)
    p.poly(body, fill=wall)
    p.poly(rect(W - 46, 0, W, 2 * F), fill=shade(wall))
    p.poly(rect(-W, 2 * F - 30, W, 2 * F), fill="#3B2A4A", opacity=0.1)
    # A band between the floors and a base course.
    p.poly(rect(-W, F - 8, W, F + 8), fill="#F6B68A")
    p.poly(rect(-W, F + 4, W, F + 8), fill=light("#F6B68A", 0.4))
    p.poly(rect(-W, 0, W, 24), fill="#D8CFC2")
    p.poly(rect(-W, 0, W, 24), stroke="#B5A88E", sw=2.5)
    p.poly(body, stroke="#C9A27E", sw=4)
    # Roof: a big friendly triangle with scalloped tiles.
    roof = round_corners([(-W - 60, 2 * F - 10), (W + 60, 2 * F - 10), (0, 2 * F + 270)], 18)
    roof_col = RED
    p.poly(roof, fill=shade(roof_col))
    for k, y in enumerate(range(int(2 * F), int(2 * F + 260), 34)):
        for x in range(int(-W - 60) + (17 if k % 2 else 0), int(W + 80), 34):
            tile = [(x - 17, y + 6)] + [(x - 17 * math.cos(math.pi * j / 10),
                                          y + 6 - 20 * math.sin(math.pi * j / 10))
                                         for j in range(11)] + [(x + 17, y + 30), (x - 17, y + 30)]
            p.poly(clip(tile, roof), fill=roof_col if (k + x // 34) % 3 else light(roof_col, 0.12))
    p.poly(roof, stroke=line(roof_col), sw=5)
    # The attic's round window.
    p.poly(circle(0, 2 * F + 100, 40), fill="#EFE3CF", stroke="#B9A487", sw=3)
    p.poly(circle(0, 2 * F + 100, 30), fill="#BFE6FA")
    p.curve([(0, 2 * F + 70), (0, 2 * F + 130)], stroke=WARM_WHITE, sw=6)
    p.curve([(-30, 2 * F + 100), (30, 2 * F + 100)], stroke=WARM_WHITE, sw=6)
    # Upstairs: bathroom (round window), landing, bedroom.
    p.poly(circle(-220, F + 98, 56), fill="#EFE3CF", stroke="#B9A487", sw=3)
    p.poly(circle(-220, F + 98, 44), fill="#FFE6A8")
    p.curve([(-220, F + 54), (-220, F + 142)], stroke=WARM_WHITE, sw=7)
    p.curve([(-264, F + 98), (-176, F + 98)], stroke=WARM_WHITE, sw=7)
    window(p, -46, F + 50, 46, F + 146)
    window(p, 174, F + 50, 266, F + 146)
    # Ground floor: kitchen, front door, living room.
    window(p, -266, 60, -174, 156)
    window(p, 174, 60, 266, 156)
    door = rrect(-54, 22, 54, 176, 12)
    p.poly(rrect(-70, 18, 70, 192, 16), fill="#EFE3CF", stroke="#B9A487", sw=3)
    blob(p, door, RED, shine=False)
    p.poly(circle(0, 140, 20), fill="#BFE6FA", stroke=WARM_WHITE, sw=5)
    p.circle(36, 96, 7, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(rrect(-22, 70, 22, 80, 3), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(rrect(-74, 0, 74, 22, 6), fill="#D8CFC2", stroke="#B5A88E", sw=2.5)
    # Bushes at the corners.
    for x, s in ((-W - 10, 1), (W + 10, -1)):
        b = Pic("bush")
        for dx, dy, r in ((0, 30, 34), (s * 36, 22, 28), (s * 18, 56, 28)):
            b.poly(circle(x + dx, dy, r), fill="#5BAF63", stroke="#3E8446", sw=4)
        b.poly(circle(x + s * 14, 40, 22), fill="#6CC270")
        p.add(b)
    return p


def start_button(pressed):
    p = Pic("start" + ("1" if pressed else "0"))
    green = "#6CC270"
    r = 130.0
    if not pressed:
        p.poly(ellipse(0, -r - 6, r * 0.85, 18), fill="#3B2A4A", opacity=0.2)
        rim = circle(0, -10, r)
        p.poly(rim, fill=shade(shade(green)), stroke=line(green), sw=6)
        face = circle(0, 0, r)
    else:
        rim = circle(0, -10, r)
        p.poly(rim, fill=shade(shade(green)), stroke=line(green), sw=6)
        face = circle(0, -8, r)
    blob(p, face, green if not pressed else shade(green), ln=line(green), sw=6)
    p.poly(circle(face[0][0] - r, -8 if pressed else 0, r * 0.82), stroke=light(green, 0.35),
           sw=5, opacity=0.5)
    cy = -8 if pressed else 0
    tri = round_corners([(-34, cy + 56), (62, cy), (-34, cy - 56)], 16)
    p.poly([(x + 4, y - 6) for x, y in tri], fill="#3B2A4A", opacity=0.18)
    blob(p, tri, WARM_WHITE, sh="#F1E4CC", ln="#C9B89A", shine=False)
    return p


def sun_happy():
    """The sky's sun answering a tap: the same sun, laughing with its eyes shut, to lay over the
    one painted in the sky while it bounces and turns."""
    p = Pic("sunh")
    for k in range(12):
        a = math.radians(30 * k + 8)
        ray = [(84 * math.cos(a - 0.13), 84 * math.sin(a - 0.13)),
               (132 * math.cos(a), 132 * math.sin(a)),
               (84 * math.cos(a + 0.13), 84 * math.sin(a + 0.13))]
        p.poly(round_corners(ray, 6), fill="#FFD86E")
    blob(p, circle(0, 0, 72), "#FFD166", ln="#F2A93B")
    # A wide laughing mouth and happy shut eyes.
    mouth = chaikin([(-28, -14), (28, -14), (18, -36), (0, -42), (-18, -36)], 2)
    p.poly(mouth, fill="#D9693A", stroke="#D9893A", sw=4)
    p.poly(ellipse(0, -32, 10, 5), fill="#FF9F80")
    for ex in (-24, 24):
        p.curve(bezier((ex - 10, 10), (ex - 4, 20), (ex + 4, 20), (ex + 10, 10)), stroke="#D9893A", sw=6)
    p.poly(ellipse(-44, -8, 11, 7), fill="#FF9F80", opacity=0.75)
    p.poly(ellipse(44, -8, 11, 7), fill="#FF9F80", opacity=0.75)
    return p


def sprout(petal, middle):
    """A flower that springs up from the grass where a finger taps: a stem, two leaves and a
    five-petalled head; pivot at the foot of the stem."""
    p = Pic("sprout")
    p.curve(bezier((0, 0), (-4, 18), (4, 34), (0, 52)), stroke="#4FA35A", sw=6)
    for side in (-1, 1):
        leaf = chaikin([(0, 14 + 6 * side), (side * 16, 24 + 4 * side), (side * 24, 34), (side * 10, 30),
                        (0, 20 + 6 * side)], 2)
        p.poly(leaf, fill="#6CC270", stroke="#4FA35A", sw=2.5)
    for k in range(5):
        a = math.radians(90 + 72 * k)
        p.poly(circle(15 * math.cos(a), 60 + 15 * math.sin(a), 11), fill=petal, stroke=shade(petal), sw=2.5)
    p.poly(circle(0, 60, 8.5), fill=middle, stroke=shade(middle), sw=2.5)
    return p


def write():
    g = "Intro"
    save(sun_happy(), "intro/sun_happy.svg", g, "the sun laughing, laid over the sky's sun when it "
         "is tapped; pivot at its middle: place it at (-6.2, 3.3)", anchor=(0, 0))
    for name, petal, middle in (("pink", "#FF8FB1", "#F7CF4A"), ("yellow", "#F7CF4A", "#F39A4C"),
                                ("blue", "#7FB8F0", "#FFFBF2"), ("white", "#FFFBF2", "#F7CF4A")):
        save(sprout(petal, middle), "intro/sprout_%s.svg" % name, g, "a %s flower that springs up "
             "where the grass is tapped; pivot at the foot of its stem" % name, anchor=(0, 0))
    save(sky(), "intro/sky.svg", g, "sky with sun and clouds, the whole background; pivot at "
         "(0, 0): place it at the origin", anchor=(0, 0))
    save(hills(), "intro/hills.svg", g, "green hills, the path to the door, flowers; pivot at "
         "(0, 0): place it at the origin", anchor=(0, 0), box=(-HALF, -720, HALF, 0))
    save(house(), "intro/house.svg", g, "the house from outside: two floors of three rooms, "
         "front door, roof, two chimneys and a stovepipe; pivot at the foot of the front door, place it at "
         "(0, -2.5)", anchor=(0, 0))
    for pr in (False, True):
        save(start_button(pr), "intro/start_button%s.svg" % ("_pressed" if pr else ""), g,
             "the big start button%s; pivot at its centre" % (", pressed" if pr else ""),
             anchor=(0, 0), box=(-140, -170, 140, 140))
