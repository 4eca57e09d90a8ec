"""The bathroom's bath and small things: the bathtub (its inside back, its front with golden feet),
the see-through water with its surface line and ripples, soap bubbles, the shower head and its
stream, the plug on its chain, the outflow, the soap bottle and its drops, the shower curtain and
its rail; the toilet's flush button and swirl, four toothbrushes and their cup, the towel in its
three looks and its rail, and the hair-dryer with its blown air.

The tub is drawn about its pivot on the floor below its middle, in world units x 100: the front
rim's top is 140 high, the far edge of the water 165, the back rim 185."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade
from registry import save

WARM_WHITE = "#FFFBF2"
AQUA = "#7FD1D9"
GOLD = "#F7CF4A"
WATER = "#8ED8EE"
INK = "#3B2A3F"
PINK = "#FF9FBF"
CORAL = "#F39A4C"
COLOURS = {"red": "#E85D5D", "green": "#6CC270", "blue": "#5B9BE6", "yellow": "#F7CF4A"}
ENAMEL_LINE = "#9AAFB8"


def tub_back():
    p = Pic("tubback")
    outer = chaikin([(-228, 100), (228, 100), (230, 184), (214, 198), (-214, 198), (-230, 184)], 2)
    blob(p, outer, WARM_WHITE, sh="#E6E0D6", ln=ENAMEL_LINE, shine=False)
    inner = chaikin([(-214, 100), (214, 100), (214, 178), (200, 186), (-200, 186), (-214, 178)], 2)
    p.poly(inner, fill="#DDEFF2")
    p.poly(clip(inner, rect(-300, 100, 300, 130)), fill="#CFE6EA")
    return p


def tub_front():
    p = Pic("tubfront")
    # Golden claw feet.
    for x in (-170, 170):
        foot = chaikin([(x - 22, 30), (x + 22, 30), (x + 16, 8), (x + 22, 0), (x - 22, 0), (x - 16, 8)], 2)
        blob(p, foot, GOLD, shine=False, sw=3)
    body = chaikin([(-222, 112), (222, 112), (218, 62), (196, 28), (150, 18), (-150, 18), (-196, 28), (-218, 62)], 3)
    blob(p, body, AQUA, lit=(-0.1, 0.18, 0.95))
    # A band of white tiles' shine along the body and a row of little bubbles painted on it.
    p.poly(clip(body, rect(-300, 84, 300, 90)), fill=light(AQUA, 0.45), opacity=0.8)
    for i, x in enumerate(range(-150, 160, 50)):
        r = 9 if i % 2 else 6
        p.circle(x, 50 + (i % 3) * 8, r, fill="#FFFFFF", opacity=0.55, stroke="#FFFFFF", sw=1.5)
    rim = chaikin(rrect(-232, 100, 232, 118, 9), 1)
    blob(p, rim, WARM_WHITE, sh="#E6E0D6", ln=ENAMEL_LINE, shine=False)
    p.poly(clip(rim, rect(-300, 112, 300, 118)), fill="#FFFFFF", opacity=0.8)
    return p


def water(phase):
    """The water seen from a little above: a see-through band from the front rim to its far edge,
    lighter at the top, with a bright surface line, a few ripples and the room's light on it."""
    p = Pic("water%d" % phase)
    top = []
    for i in range(61):
        x = -212 + 424 * i / 60
        top.append((x, 166 + 1.8 * math.sin(x / 23.0 + phase * 2.1)))
    shape = [(-212, 100), (212, 100)] + list(reversed(top))
    g = p.grad("linear", [(0, "#B9ECF7", 0.75), (1, WATER, 0.72)], x1=0, y1=170, x2=0, y2=104)
    p.poly(shape, fill=g)
    p.curve(top, stroke="#FFFFFF", sw=3.5, opacity=0.9)
    # Ripples: rings spreading from where the water is stirred, a little further on in each frame.
    for cx, base in ((-120, 146), (40, 134), (150, 150)):
        r = 10 + 7 * ((phase + (cx > 0)) % 3)
        ring = [(cx + r * 1.9 * math.cos(t / 20.0 * math.pi), base + r * 0.35 * math.sin(t / 20.0 * math.pi))
                for t in range(0, 21)]
        p.curve(ring, stroke="#FFFFFF", sw=2.2, opacity=0.65 - 0.12 * ((phase + (cx > 0)) % 3))
    # The light of the room on the water.
    for x, y, w in ((-160 + 12 * phase, 158, 22), (-20 - 8 * phase, 156, 30), (110 + 10 * phase, 160, 18),
                    (-90 - 6 * phase, 126, 26), (70 + 8 * phase, 122, 20)):
        p.poly(ellipse(x, y, w, 2.2), fill="#FFFFFF", opacity=0.8)
    return p


def water_front():
    """The water's near part, over the floating toys' bottoms, so they sit in the water."""
    p = Pic("waterfront")
    shape = chaikin([(-214, 104), (214, 104), (214, 132), (-214, 132)], 1)
    g = p.grad("linear", [(0, WATER, 0.0), (1, WATER, 0.6)], x1=0, y1=134, x2=0, y2=106)
    p.poly(shape, fill=g)
    return p


def bubble(p, x, y, r):
    p.circle(x, y, r, fill="#FFFFFF", opacity=0.85, stroke="#D9CFF2", sw=2)
    p.poly(ellipse(x - r * 0.35, y + r * 0.35, r * 0.3, r * 0.18, rot=35), fill="#FFFFFF")
    p.poly(ellipse(x + r * 0.3, y - r * 0.35, r * 0.25, r * 0.12, rot=35), fill="#BDE9F5", opacity=0.9)


def bubbles(frame):
    """A heap of round, shiny soap bubbles on the water; the second frame is the heap a breath on."""
    import random
    rnd = random.Random(7)
    p = Pic("bubbles%d" % frame)
    spots = []
    for i in range(46):
        x = rnd.uniform(-196, 196)
        y = rnd.uniform(146, 172) - 0.0004 * x * x * 0.5
        r = rnd.uniform(9, 17)
        spots.append((x, y, r))
    spots.sort(key=lambda s: s[1], reverse=True)
    for i, (x, y, r) in enumerate(spots):
        dx = 2.5 * math.sin(i * 1.7 + frame * 2.0)
        dy = 2.0 * math.cos(i * 1.3 + frame * 2.0)
        bubble(p, x + dx, y + dy, r * (1 + 0.05 * math.sin(i + frame * 3)))
    return p


def drifting_bubbles():
    p = Pic("drift")
    for x, y, r in ((0, 0, 9), (22, 30, 6), (-10, 52, 7.5), (14, 78, 5)):
        bubble(p, x, y, r)
    return p


def shower_head():
    """The shower's pipe from the wall and its round rose looking down into the tub."""
    p = Pic("showerhead")
    p.poly(rrect(-75, 26, 4, 40, 6), fill="#C9D6DC", stroke=ENAMEL_LINE, sw=3)
    blob(p, rrect(-80, 16, -66, 50, 5), "#E6EEF1", ln=ENAMEL_LINE, shine=False, sw=3)
    rose = chaikin([(-8, 44), (12, 44), (44, 6), (40, 0), (-30, 0), (-34, 6)], 2)
    blob(p, rose, "#E6EEF1", ln=ENAMEL_LINE)
    p.poly(ellipse(5, 2, 36, 5), fill="#B7C7CE")
    for x in range(-22, 36, 10):
        p.circle(x, 2, 1.8, fill="#7C98A4")
    # The tap that turns it on: a star knob below on the wall.
    return p


def stream(frame):
    """The shower's water falling in a soft widening fan of lines and drops."""
    p = Pic("stream%d" % frame)
    length = 220
    fan = [(-30, 0), (38, 0), (62, -length), (-34, -length)]
    p.poly(fan, fill="#CFF1FA", opacity=0.35)
    for i, x0 in enumerate(range(-24, 40, 9)):
        x1 = x0 * 1.35 + 18
        pts = [(x0 + (x1 - x0) * t / 10.0, -length * t / 10.0) for t in range(11)]
        p.curve(pts, stroke="#FFFFFF", sw=2.6, opacity=0.75)
        for k in range(3):
            t = ((k / 3.0) + frame / 9.0 + i * 0.13) % 1.0
            x = x0 + (x1 - x0) * t
            y = -length * t
            p.poly(ellipse(x, y, 2.6, 5), fill="#A9E3F3", stroke="#FFFFFF", sw=1)
    # Splashes where it meets the water.
    for k, x in enumerate((-30, 0, 30, 58)):
        h = 8 + 5 * ((k + frame) % 3)
        p.curve([(x - 6, -length + 2), (x, -length + h), (x + 6, -length + 2)], stroke="#FFFFFF", sw=2.5, opacity=0.85)
    return p


def plug(out):
    """The plug's chain on a little hook at the tub's rim: in, the chain dips into the tub; out, the
    red rubber plug hangs outside on it."""
    p = Pic("plug")
    p.poly(rrect(-7, -6, 7, 8, 3), fill=GOLD, stroke=line(GOLD), sw=2.5)
    if out:
        links = [(0, -8 - 10 * i + 2 * math.sin(i)) for i in range(4)]
        for i, (x, y) in enumerate(links):
            p.poly(ellipse(x + 2 * math.sin(i * 0.8), y, 3 if i % 2 else 4.5, 5.5), stroke="#C9A227", sw=2.2)
        cap = chaikin([(-16, -46), (16, -46), (12, -68), (-12, -68)], 2)
        blob(p, cap, "#E85D5D", sw=3)
        p.poly(rrect(-3, -48, 3, -40, 1.5), fill="#C9A227")
    else:
        for i in range(4):
            x = -6 - 7 * i
            y = 10 + 7 * math.sin(i * 0.9)
            p.poly(ellipse(x, y, 4.5 if i % 2 == 0 else 3, 3.5), stroke="#C9A227", sw=2.2)
    p._grow([(-40, -72), (22, 24)])
    return p


def outflow(frame):
    """Under the tub's right end: a little drain pipe pouring the water away into a floor grate."""
    p = Pic("outflow%d" % frame)
    p.poly(rrect(-8, 0, 8, 28, 3), fill="#C9D6DC", stroke=ENAMEL_LINE, sw=2.5)
    fall = [(-7, 0), (7, 0), (12, -38), (-12, -38)]
    p.poly(fall, fill="#BFEAF6", opacity=0.8)
    for i in range(3):
        y = -6 - ((i * 13 + frame * 6) % 34)
        p.poly(ellipse(-2 + 4 * (i % 2), y, 2.4, 4.5), fill="#FFFFFF", opacity=0.8)
    p.poly(ellipse(0, -40, 26, 6), fill="#8FA4AE")
    for x in (-14, -5, 4, 13):
        p.curve([(x, -43), (x + 2, -37)], stroke="#6E8590", sw=2)
    swirl = [(16 * math.cos(a / 6.0 + frame), -40 + 4 * math.sin(a / 6.0 + frame)) for a in range(0, 30)]
    p.curve(swirl, stroke="#FFFFFF", sw=2, opacity=0.8)
    return p


def soap_bottle():
    p = Pic("soap")
    body = chaikin(rrect(-20, 0, 20, 52, 12), 2)
    blob(p, body, PINK)
    p.poly(clip(chaikin(rrect(-14, 14, 14, 36, 6), 1), body), fill="#FFFFFF", opacity=0.8)
    p.circle(0, 25, 6, fill="#FF7FA8")
    p.poly(rrect(-6, 52, 6, 62, 2), fill=WARM_WHITE, stroke=ENAMEL_LINE, sw=2.5)
    p.poly(rrect(-4, 62, 22, 70, 3), fill=WARM_WHITE, stroke=ENAMEL_LINE, sw=2.5)
    return p


def soap_drops():
    p = Pic("drops")
    for x, y, r in ((0, 0, 7), (-8, 14, 5), (6, 24, 4)):
        p.circle(x, y, r, fill="#FFD3E4", stroke="#FF9FBF", sw=1.8)
        p.circle(x - r * 0.35, y + r * 0.35, r * 0.3, fill="#FFFFFF")
    return p


def curtain_rail():
    p = Pic("rail")
    p.poly(rrect(0, -4, 210, 4, 4), fill="#E6EEF1", stroke=ENAMEL_LINE, sw=2.5)
    p.poly(rrect(-4, -10, 6, 10, 3), fill="#C9D6DC", stroke=ENAMEL_LINE, sw=2.5)
    p.circle(212, 0, 6, fill="#C9D6DC", stroke=ENAMEL_LINE, sw=2.5)
    return p


def curtain_cloth():
    """The shower curtain, drawn hanging to the left of its top-right corner (the game turns it to
    hang from the wall): a sheer aqua cloth printed with fish and bubbles, soft folds, rings on top."""
    p = Pic("curtain")
    w, h = 205, 460
    cloth = [(-w, 0), (0, 0), (0, -h)]
    bottom = [(-w * t / 20.0, -h + 6 * math.sin(t * math.pi / 2.5)) for t in range(21)]
    cloth = [(0, -4), (0, -h)] + bottom[1:] + [(-w, -4)]
    p.poly(cloth, fill="#DDF4F7", opacity=0.36)
    # Folds.
    for i in range(9):
        x = -w + 12 + i * (w - 24) / 8.0
        p.poly(clip(cloth, rect(x - 5, -h - 10, x + 5, 0)), fill=AQUA, opacity=0.28)
    # A print of fish and bubbles.
    for i, (x, y) in enumerate(((-160, -90), (-60, -150), (-130, -250), (-40, -300), (-150, -380), (-70, -410))):
        c = ("#F39A4C", "#F7CF4A", "#E85D5D")[i % 3]
        body = chaikin([(x - 16, y), (x - 4, y + 9), (x + 12, y + 7), (x + 18, y), (x + 12, y - 7), (x - 4, y - 9)], 1)
        p.poly(chaikin([(x - 14, y), (x - 26, y + 9), (x - 23, y), (x - 26, y - 9)], 1), fill=shade(c), opacity=0.7)
        p.poly(body, fill=c, opacity=0.7)
        p.circle(x + 9, y + 2, 2, fill=INK)
        for k in range(2):
            p.circle(x + 22 + 6 * k, y + 14 + 12 * k, 4 - k, stroke="#FFFFFF", sw=1.6, opacity=0.9)
    p.poly(clip(cloth, rect(-w - 5, -h - 20, 5, -h + 22)), fill=AQUA, opacity=0.55)
    p.poly(cloth, stroke="#9FD6DE", sw=3)
    for i in range(8):
        x = -w + 8 + i * (w - 16) / 7.0
        p.circle(x, 0, 6, stroke="#C9D6DC", sw=3)
    return p


def flush_button():
    p = Pic("flush")
    p.poly(rrect(-6, -8, 6, 6, 2), fill="#B7C7CE", stroke=ENAMEL_LINE, sw=2.5)
    blob(p, ellipse(0, 8, 14, 8), light(AQUA, 0.15), ln=line(AQUA), sw=3)
    p.poly(ellipse(-4, 11, 5, 2), fill="#FFFFFF", opacity=0.7)
    return p


def flush_swirl(frame):
    p = Pic("swirl%d" % frame)
    p.poly(ellipse(0, 0, 42, 6), fill=WATER, opacity=0.9)
    pts = []
    for i in range(50):
        a = i / 7.0 + frame * 1.3
        r = 38 * (1 - i / 55.0)
        pts.append((r * math.cos(a), 4.5 * (1 - i / 55.0) * math.sin(a)))
    p.curve(pts, stroke="#FFFFFF", sw=2.2, opacity=0.9)
    for k in range(3):
        a = frame * 1.3 + k * 2.1
        p.circle(30 * math.cos(a), 3 * math.sin(a) + 4, 2.5, fill="#FFFFFF", opacity=0.9)
    p._grow([(-44, -8), (44, 10)])
    return p


def toothbrush(colour):
    """A chubby toothbrush standing on its handle's end, bristles up to the left."""
    c = COLOURS[colour]
    p = Pic("brush" + colour)
    handle = chaikin([(-5, 0), (5, 0), (6, 40), (5, 56), (-5, 56), (-6, 40)], 2)
    blob(p, handle, c, sw=2.5)
    p.poly(clip(handle, rect(-2, 4, 1, 50)), fill="#FFFFFF", opacity=0.45)
    tufts = chaikin(rrect(-13, 44, -4, 60, 3), 1)
    p.poly(tufts, fill="#FFFFFF", stroke="#C9D6DC", sw=2)
    for y in (48, 52, 56):
        p.curve([(-12, y), (-5, y)], stroke="#D9E6EA", sw=1.3)
    p.poly(rrect(-9, 59, -5, 64, 1.5), fill="#BDE9F5", opacity=0.9)  # a dab of toothpaste
    return p


def brush_cup():
    p = Pic("brushcup")
    p.poly(rrect(-52, 18, 52, 24, 3), fill="#C9D6DC", stroke=ENAMEL_LINE, sw=2.5)
    cup = chaikin([(-46, 24), (46, 24), (40, -8), (-40, -8)], 2)
    blob(p, cup, WARM_WHITE, sh="#E6E0D6", ln=ENAMEL_LINE)
    for x, c in zip((-27, -9, 9, 27), COLOURS.values()):
        p.circle(x, 8, 5, fill=c, opacity=0.85)
    return p


def towel(state):
    """The towel: hanging spread over its rail, folded up in a square stack while carried, or
    rumpled and wrapped about while a Moffle dries itself."""
    c = "#F28C6B"
    p = Pic("towel" + state)
    if state == "hanging":
        cloth = chaikin([(-32, 0), (32, 0), (34, -76), (31, -80), (-31, -80), (-34, -76)], 1)
        blob(p, cloth, c, shine=False, sw=3)
        for y in (-62, -70):
            p.poly(clip(cloth, rect(-40, y - 3, 40, y + 3)), fill=WARM_WHITE, opacity=0.9)
        p.poly(clip(cloth, rect(-40, -12, 40, 1)), fill=shade(c))
        for x in range(-28, 32, 7):
            p.curve([(x, -80), (x, -86)], stroke=line(c), sw=2)
    elif state == "new":
        for k, y in enumerate((0, 13, 26)):
            fold = chaikin(rrect(-30, y, 30, y + 14, 6), 1)
            blob(p, fold, c if k % 2 == 0 else light(c, 0.15), shine=False, sw=3)
            p.poly(clip(fold, rect(-40, y + 5, 40, y + 8)), fill=WARM_WHITE, opacity=0.9)
    else:
        blob(p, chaikin([(-34, 4), (-10, 0), (16, 6), (34, 0), (30, 26), (36, 46), (10, 52), (-14, 44), (-34, 50), (-30, 24)], 2), c, sw=3)
        for a, b in (((-24, 14), (20, 36)), ((-20, 34), (16, 14))):
            p.curve([a, ((a[0] + b[0]) / 2 + 4, (a[1] + b[1]) / 2 + 6), b], stroke=shade(c), sw=4)
        p.poly(clip(chaikin(rrect(-30, 18, 30, 24, 3), 1), rect(-40, 0, 40, 60)), fill=WARM_WHITE, opacity=0.85)
    return p


def towel_rail():
    p = Pic("towelrail")
    for x in (-70, 70):
        p.poly(rrect(x - 6, -10, x + 6, 6, 3), fill="#C9D6DC", stroke=ENAMEL_LINE, sw=2.5)
    p.poly(rrect(-72, -8, 72, 0, 4), fill="#E6EEF1", stroke=ENAMEL_LINE, sw=2.5)
    return p


def hairdryer():
    """A round little hair-dryer looking right, its handle down; pivot at the handle's foot."""
    p = Pic("dryer")
    handle = chaikin([(-14, 0), (2, 0), (6, 30), (-8, 30)], 2)
    blob(p, handle, shade(CORAL), shine=False, sw=3)
    p.poly(rrect(-6, 10, 0, 22, 2), fill=WARM_WHITE)
    nozzle = chaikin([(10, 34), (40, 38), (44, 44), (44, 60), (40, 66), (10, 70)], 1)
    blob(p, nozzle, "#E6EEF1", ln=ENAMEL_LINE, shine=False, sw=3)
    body = circle(-2, 52, 24)
    blob(p, body, CORAL)
    p.circle(-2, 52, 11, fill=light(CORAL, 0.3), stroke=line(CORAL), sw=2.5)
    for a in range(0, 360, 60):
        x, y = -2 + 6 * math.cos(math.radians(a)), 52 + 6 * math.sin(math.radians(a))
        p.curve([(-2, 52), (x, y)], stroke=line(CORAL), sw=1.8)
    p.poly(rrect(42, 40, 47, 64, 2), fill="#B7C7CE")
    return p


def blown_air(frame):
    p = Pic("air%d" % frame)
    for k, y in enumerate((44, 52, 60)):
        pts = [(50 + t * 3.0, y + 3 * math.sin(t * 0.45 + frame * 1.6 + k)) for t in range(0, 22)]
        p.curve(pts, stroke="#FFFFFF", sw=3, opacity=0.85)
        p.curve(pts, stroke="#FFD3A8", sw=1.2, opacity=0.9)
    for k in range(3):
        p.circle(70 + 18 * k + 5 * frame, 36 + 12 * ((k + frame) % 3), 2.2, fill="#FFFFFF", opacity=0.8)
    return p


def hook():
    p = Pic("hook")
    blob(p, chaikin(rrect(-10, -4, 10, 16, 5), 1), "#C9D6DC", ln=ENAMEL_LINE, shine=False, sw=2.5)
    p.curve([(0, 4), (0, -10), (8, -16), (12, -10)], stroke="#9AAFB8", sw=4)
    return p


def write():
    g = "The bathroom's bath"
    save(tub_back(), "bathroom/tub_back.svg", g, "the tub's inside back; pivot on the floor under the tub's middle",
         anchor=(0, 0), box=(-240, 0, 240, 200))
    save(tub_front(), "bathroom/tub_front.svg", g, "the tub's front with its feet; same pivot", anchor=(0, 0))
    for i in range(3):
        save(water(i), "bathroom/water_%s.svg" % "abc"[i], g, "the water in the tub, ripples moving on; same pivot",
             anchor=(0, 0), box=(-240, 0, 240, 200))
    save(water_front(), "bathroom/water_front.svg", g, "the water's near part over floating toys; same pivot",
         anchor=(0, 0), box=(-240, 0, 240, 200))
    for i in range(2):
        save(bubbles(i), "bathroom/bubbles_%s.svg" % "ab"[i], g, "soap bubbles heaped on the water; same pivot",
             anchor=(0, 0), box=(-240, 0, 240, 220))
    save(drifting_bubbles(), "bathroom/bubbles_drift.svg", g, "a few bubbles rising; pivot at the lowest", anchor=(0, 0))
    save(shower_head(), "bathroom/shower_head.svg", g, "the shower's pipe and rose; pivot at the rose's nozzle",
         anchor=(5, 0))
    for i in range(3):
        save(stream(i), "bathroom/shower_stream_%s.svg" % "abc"[i], g, "the shower's falling water; pivot at its top",
             anchor=(0, 0), box=(-40, -236, 74, 4))
    for out, name, note in ((False, "in", "the plug's chain going into the tub"), (True, "out", "the plug out, hanging outside")):
        big = Pic("plug" + name)
        big.add(plug(out), s=1.5)
        save(big, "bathroom/plug_%s.svg" % name, g, note + "; pivot at the hook", anchor=(0, 0))
    for i in range(2):
        save(outflow(i), "bathroom/outflow_%s.svg" % "ab"[i], g, "water running out of the drain pipe; pivot at the pipe's top",
             anchor=(0, 28), box=(-30, -50, 30, 30))
    save(soap_bottle(), "bathroom/soap_bottle.svg", g, "the soap bottle; pivot at its bottom", anchor=(0, 0))
    save(soap_drops(), "bathroom/soap_drops.svg", g, "soap falling; pivot at the lowest drop", anchor=(0, 0))
    save(curtain_rail(), "bathroom/curtain_rail.svg", g, "the curtain's rail from the wall; pivot at the wall end",
         anchor=(0, 0))
    save(curtain_cloth(), "bathroom/shower_curtain.svg", g, "the shower curtain; pivot at its top right corner",
         anchor=(0, 0))
    g = "The bathroom's small things"
    save(flush_button(), "bathroom/flush_button.svg", g, "the toilet's flush button; pivot at its stem", anchor=(0, 0))
    for i in range(2):
        save(flush_swirl(i), "bathroom/flush_swirl_%s.svg" % "ab"[i], g, "water swirling in the bowl; pivot at its middle",
             anchor=(0, 0), box=(-46, -10, 46, 12))
    for c in COLOURS:
        save(toothbrush(c), "bathroom/toothbrush_%s.svg" % c, g, "the %s toothbrush; pivot at its foot" % c, anchor=(0, 0))
    save(brush_cup(), "bathroom/toothbrush_cup.svg", g, "the toothbrushes' cup on the wall; pivot at its middle",
         anchor=(0, 0))
    for s in ("hanging", "new", "inuse"):
        save(towel(s), "bathroom/towel_%s.svg" % s, g, "the towel %s" % s,
             anchor=(0, 0) if s == "hanging" else None)
    save(towel_rail(), "bathroom/towel_rail.svg", g, "the towel's rail; pivot at the bar's top middle", anchor=(0, 0))
    save(hairdryer(), "bathroom/hairdryer.svg", g, "the hair-dryer; pivot at its handle's foot", anchor=(0, 0))
    for i in range(2):
        save(blown_air(i), "bathroom/hairdryer_air_%s.svg" % "ab"[i], g, "warm air blown; same pivot as the dryer",
             anchor=(0, 0), box=(0, 20, 140, 80))
    save(hook(), "bathroom/hook.svg", g, "a wall hook; pivot at its bend", anchor=(0, -10))
