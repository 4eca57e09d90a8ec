"""Pictures that bring the scenes to life: the intro's animated parts (a Moffle's window sill to
peep over, the open front door, smoke, a cloud, a bird, a butterfly, a bunny, an owl, a little
plane), the sky seen through the hall's round window and the hall's standing lamp."""
import math

from artkit import (Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, round_corners,
                    rrect, shade)
from intro import cloud
from registry import save
from rooms import small_flower

CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"
WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
OUTLINE_BROWN = "#5B3A2E"
RED = "#E85D5D"


def sill():
    """The sill and flower box of one of the house's windows, drawn again in front of a Moffle
    peeping out. Origin: the middle of the glass's bottom edge (the glass is 92 wide)."""
    p = Pic("sill")
    x0, x1, y0 = -46, 46, 0
    p.poly(rrect(x0 - 16, y0 - 22, x1 + 16, y0 - 8, 5), fill=WOOD, stroke=line(WOOD), sw=2.5)
    p.poly(rrect(x0 - 8, y0 - 10, x1 + 8, y0 + 6, 4), fill="#8FCB7E", stroke="#4E9E57", sw=2)
    for k in range(4):
        small_flower(p, x0 + 14 + k * (x1 - x0 - 28) / 3, y0 - 4, RED if k % 2 else "#F7CF4A",
                     WARM_WHITE, 1.1)
    return p


def door_open():
    """The front door swung open into a warm lit hall. Origin: the foot of the front door, as in
    the house picture, so it is placed where the house is."""
    p = Pic("dopen")
    g = p.grad("linear", [(0, "#FFE9B0"), (1, "#FFC978")], x1=0, y1=176, x2=0, y2=22)
    p.poly(rrect(-54, 22, 54, 176, 12), fill=g)
    p.poly(rect(-54, 22, 54, 46), fill="#E8B27A", opacity=0.8)  # the hall's floor inside
    glow = p.grad("radial", [(0, "#FFF6D8", 0.9), (1, "#FFF6D8", 0)], cx=10, cy=110, r=90)
    p.poly(circle(10, 110, 90), fill=glow)
    # The door, turned in on its hinge: narrow and a little darker.
    panel = [(-54, 22), (-24, 34), (-24, 166), (-54, 176)]
    blob(p, round_corners(panel, 4), shade(RED), shine=False, lit=None)
    p.poly(ellipse(-36, 140, 6, 14), fill="#BFE6FA", stroke=WARM_WHITE, sw=3)
    p.circle(-29, 96, 5, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.poly(rrect(-54, 22, 54, 176, 12), stroke="#B9A487", sw=3)
    return p


def smoke():
    """A puff of chimney smoke. Origin: its bottom middle."""
    p = Pic("smoke")
    for dx, dy, r in ((0, 22, 22), (-18, 40, 18), (16, 46, 20), (0, 64, 16)):
        p.circle(dx, dy, r, fill="#FFFFFF", opacity=0.9)
    p.poly(ellipse(2, 14, 18, 6), fill="#E7EEF4", opacity=0.8)
    return p


def smoke_ring():
    """A ring of smoke blown out of the stovepipe. Origin: its middle."""
    p = Pic("sring")
    outer, inner = ellipse(0, 0, 30, 15), ellipse(0, 2, 17, 6)
    p.compound([outer, inner], fill="#FFFFFF", opacity=0.92)
    p.poly(clip(outer, ellipse(0, -13, 30, 8)), fill="#E7EEF4", opacity=0.8)
    return p


def drifting_cloud():
    p = Pic("cloudx")
    cloud(p, 0, 0, 1.5)
    return p


def bird(wings_up):
    """A round little bird, facing right. Origin: its middle."""
    p = Pic("bird" + ("u" if wings_up else "d"))
    body = "#5B9BE6"
    # Tail, body, belly, head.
    p.poly(round_corners([(-30, 4), (-52, 16), (-50, -6)], 4), fill=shade(body),
           stroke=line(body), sw=3)
    blob(p, ellipse(0, 0, 32, 24), body, sw=3)
    p.poly(clip(ellipse(6, -8, 20, 12), ellipse(0, 0, 32, 24)), fill=CREAM)
    p.circle(18, 8, 4.2, fill=OUTLINE_BROWN)
    p.circle(19.5, 9.5, 1.4, fill="#FFFFFF")
    p.poly(round_corners([(30, 6), (44, 2), (30, -3)], 2), fill="#F7CF4A", stroke=line("#F7CF4A"),
           sw=2)
    p.poly(ellipse(10, -2, 5, 3), fill="#FF9F80", opacity=0.7)
    if wings_up:
        wing = chaikin([(-10, 6), (-22, 40), (-4, 46), (8, 14)], 2)
    else:
        wing = chaikin([(-12, 2), (-26, -26), (-6, -28), (8, -2)], 2)
    p.poly(wing, fill=light(body, 0.2), stroke=line(body), sw=3)
    return p


def butterfly():
    """A butterfly seen from above, wings open. Origin: its middle."""
    p = Pic("bfly")
    for s in (1, -1):
        top = chaikin([(0, 4), (s * 22, 34), (s * 44, 30), (s * 40, 6), (s * 6, 0)], 2)
        low = chaikin([(0, -2), (s * 30, -8), (s * 32, -30), (s * 12, -28), (s * 2, -6)], 2)
        p.poly(top, fill="#F39A4C", stroke=line("#F39A4C"), sw=3)
        p.poly(low, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=3)
        p.circle(s * 26, 20, 6, fill=WARM_WHITE)
        p.circle(s * 18, -16, 4.5, fill="#E85D5D")
    p.poly(rrect(-4, -24, 4, 20, 4), fill=OUTLINE_BROWN)
    for s in (1, -1):
        p.curve([(s * 1, 18), (s * 8, 34), (s * 12, 38)], stroke=OUTLINE_BROWN, sw=2.5)
        p.circle(s * 12, 38, 3, fill=OUTLINE_BROWN)
    return p


def bunny():
    """A white bunny sitting up, facing left. Origin: between its feet on the ground."""
    p = Pic("bunny")
    fur = "#FFFBF2"
    ln = "#C9B89A"
    for dx, rot in ((-10, 10), (8, -6)):
        ear = ellipse(dx - 16, 96, 9, 26, rot=rot)
        p.poly(ear, fill=fur, stroke=ln, sw=3)
        p.poly(ellipse(dx - 16, 94, 4, 17, rot=rot), fill="#FFC7C7")
    blob(p, ellipse(4, 30, 30, 30), fur, sh="#EFE3CF", ln=ln, sw=3)  # body
    p.circle(34, 22, 9, fill="#FFFFFF", stroke=ln, sw=3)              # tail
    blob(p, ellipse(-16, 62, 24, 21), fur, sh="#EFE3CF", ln=ln, sw=3)  # head
    p.circle(-26, 66, 3.6, fill=OUTLINE_BROWN)
    p.circle(-25, 67.5, 1.2, fill="#FFFFFF")
    p.poly(ellipse(-38, 58, 4, 3), fill="#FF9F80")
    p.poly(ellipse(-22, 54, 6, 4), fill="#FFC7C7", opacity=0.7)
    for dx in (-14, 12):
        p.poly(ellipse(dx, 3, 13, 6), fill=fur, stroke=ln, sw=3)    # feet
    return p


def owl():
    """An owl peeping out of the attic's round window. Origin: the window's middle."""
    p = Pic("owl")
    body = "#C98B5E"
    blob(p, ellipse(0, -6, 24, 22), body, sw=3)
    for s in (1, -1):
        p.poly(round_corners([(s * 6, 12), (s * 22, 26), (s * 20, 6)], 3), fill=body,
               stroke=line(body), sw=3)
        p.circle(s * 10, 0, 9, fill=CREAM, stroke=line(body), sw=2)
        p.circle(s * 10, 0, 4.5, fill=OUTLINE_BROWN)
        p.circle(s * 11, 1.5, 1.5, fill="#FFFFFF")
    p.poly(round_corners([(-4, -8), (4, -8), (0, -15)], 2), fill="#F7CF4A", stroke=line("#F7CF4A"),
           sw=2)
    p.poly(clip(ellipse(0, -22, 14, 8), ellipse(0, -6, 24, 22)), fill=light(body, 0.3))
    return p


def plane():
    """A little toy plane flying right, with a round window and a spinning prop. Origin: its
    middle."""
    p = Pic("plane")
    col = "#E85D5D"
    p.poly(round_corners([(-46, 4), (-62, 30), (-48, 30), (-30, 6)], 4), fill=shade(col),
           stroke=line(col), sw=3)                                       # tail fin
    blob(p, chaikin([(-56, 2), (-40, 16), (20, 18), (48, 10), (56, 0), (48, -12), (10, -16),
                     (-44, -8)], 2), col, sw=3)
    p.poly(round_corners([(-8, -2), (10, -2), (-12, -34), (-26, -32)], 4), fill=light(col, 0.15),
           stroke=line(col), sw=3)                                       # wing
    p.circle(22, 6, 7, fill="#BFE6FA", stroke=WARM_WHITE, sw=3)
    p.poly(rrect(54, -4, 62, 6, 3), fill="#8A8A9A")
    p.poly(ellipse(64, 0, 4, 20), fill="#D8CFC2", opacity=0.85, stroke="#8A8A9A", sw=2)
    return p


def window_view():
    """The sky outside the hall's round window: a disc 212 across, a cloud and a bit of sun."""
    p = Pic("view")
    disc = circle(0, 0, 106, 120)
    g = p.grad("linear", [(0, "#8ECDF3"), (1, "#D6F0FF")], x1=0, y1=106, x2=0, y2=-106)
    p.poly(disc, fill=g)
    sun = circle(-54, 50, 30, 60)
    p.poly(clip(circle(-54, 50, 46, 60), disc), fill="#FFF3B0", opacity=0.6)
    p.poly(clip(sun, disc), fill="#FFD166")
    sub = Pic("viewcloud")
    cloud(sub, 20, -10, 0.9)
    p.add(sub)
    hill = [(-120, -60), (-60, -40), (0, -56), (60, -36), (120, -58), (120, -120), (-120, -120)]
    p.poly(clip(chaikin(hill, 2), disc), fill="#8FCB7E")
    # Keep the picture exactly as big as the glass.
    p._grow([(-106, -106), (106, 106)])
    return p


def stand_lamp(on):
    """A standing lamp: a round wooden foot, a slim pole and a big soft shade. Origin: the middle
    of its foot on the floor."""
    p = Pic("sl" + ("1" if on else "0"))
    shade_col = "#5B9BE6"
    if on:
        g = p.grad("radial", [(0, "#FFF3B0", 0.8), (0.5, "#FFE08A", 0.35), (1, "#FFE08A", 0)],
                   cx=0, cy=300, r=170)
        p.poly(circle(0, 300, 170, 90), fill=g)
    p.poly(ellipse(0, 4, 46, 12), fill="#3B2A4A", opacity=0.2)
    blob(p, ellipse(0, 10, 40, 12), WOOD, shine=False)
    p.poly(rrect(-6, 14, 6, 300, 4), fill=DARK_WOOD, stroke=line(DARK_WOOD), sw=2.5)
    # The shade: wider at the bottom, scalloped rim.
    top_y, low_y = 380.0, 290.0
    shape = [(-44, top_y), (44, top_y), (78, low_y), (-78, low_y)]
    shape = round_corners(shape, 10)
    if on:
        p.poly(ellipse(0, low_y + 2, 62, 12), fill="#FFF8D6")
    blob(p, shape, light(shade_col, 0.15) if on else shade_col)
    p.poly(clip(shape, rect(-100, low_y + 14, 100, low_y + 22)), fill=WARM_WHITE, opacity=0.9)
    for k in range(-3, 4):
        p.circle(k * 21, low_y - 3, 6, fill=light(shade_col, 0.25) if on else shade(shade_col),
                 stroke=line(shade_col), sw=2)
    p.circle(0, low_y - 20, 6, fill="#F7CF4A" if on else "#D8CFC2", stroke=line(WOOD), sw=2)
    p.curve([(0, low_y), (0, low_y - 16)], stroke=OUTLINE_BROWN, sw=2.5)
    return p


def write():
    g = "Scenery"
    save(sill(), "intro/window_sill.svg", g, "the sill and flower box of a window of the house, "
         "drawn in front of a Moffle peeping out; pivot at the middle of the glass's bottom edge",
         anchor=(0, 0))
    save(door_open(), "intro/door_open.svg", g, "the house's front door swung open onto a lit "
         "hall; pivot at the foot of the door: place it where the house is, at (0, -2.5)",
         anchor=(0, 0))
    save(smoke(), "intro/smoke.svg", g, "a puff of chimney smoke; pivot at its bottom middle",
         anchor=(0, 0))
    save(smoke_ring(), "intro/smoke_ring.svg", g, "a ring of smoke from the stovepipe; pivot at "
         "its middle", anchor=(0, 0))
    save(drifting_cloud(), "intro/cloud.svg", g, "a cloud that drifts by; pivot at its middle")
    for up in (True, False):
        save(bird(up), "intro/bird_%s.svg" % ("up" if up else "down"), g,
             "a round little bird facing right, wings %s; pivot at its middle" %
             ("up" if up else "down"), anchor=(0, 0))
    save(butterfly(), "intro/butterfly.svg", g, "a butterfly, wings open; pivot at its middle",
         anchor=(0, 0))
    save(bunny(), "intro/bunny.svg", g, "a white bunny sitting up, facing left; pivot between "
         "its feet on the ground", anchor=(0, 0))
    save(owl(), "intro/owl.svg", g, "an owl in the attic's round window; pivot at the window's "
         "middle", anchor=(0, 0))
    save(plane(), "intro/plane.svg", g, "a little toy plane flying right; pivot at its middle",
         anchor=(0, 0))
    save(window_view(), "entrance_hall/window_view.svg", g, "the sky seen through the round "
         "window, 2.12 across; pivot at its middle: place it where the window is", anchor=(0, 0),
         pad=0)
    for on in (False, True):
        save(stand_lamp(on), "entrance_hall/stand_lamp_%s.svg" % ("on" if on else "off"), g,
             "standing lamp %s; pivot at the middle of its foot on the floor" %
             ("lit, with its glow" if on else "dark"), anchor=(0, 0))
