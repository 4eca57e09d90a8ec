"""Cupboards, cabinets and the basket: things that hold other things. Each cupboard is drawn as
its carcass (the inside with its shelves, drawn behind what is put in) and a door picture for each
door, closed (lying over the opening) and open (swung out to its hinge side, seen edge on). The
pivot of every part is the cupboard's bottom centre, so the parts line up at one position."""
from artkit import (Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade,
                    mix)
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CREAM = "#FFF4E0"
WARM_WHITE = "#FFFBF2"


def knob(p, x, y, c="#F7CF4A"):
    p.circle(x, y, 7, fill=c, stroke=line(c), sw=2.5)
    p.circle(x - 2, y + 2, 2.2, fill="#FFFFFF", opacity=0.7)


def carcass(w, h, body, shelves, feet=False, crown=True):
    """The cupboard with its doors away: frame, dark inside, shelves (heights from the bottom)."""
    p = Pic("carcass")
    x0, x1 = -w / 2, w / 2
    if feet:
        for fx in (x0 + 18, x1 - 18):
            blob(p, rrect(fx - 9, -14, fx + 9, 4, 4), DARK_WOOD, shine=False)
    blob(p, rrect(x0, 0, x1, h, 10), body, shine=False)
    inner = rrect(x0 + 12, 12, x1 - 12, h - 14, 6)
    p.poly(inner, fill=mix(shade(body), "#3B2A4A", 0.45))
    # The back wall lit a little from the top.
    p.poly(clip(inner, rect(x0, h * 0.55, x1, h)), fill=mix(shade(body), "#3B2A4A", 0.3))
    for y in shelves:
        p.poly(rect(x0 + 12, y - 5, x1 - 12, y + 5), fill=light(body, 0.2))
        p.poly(rect(x0 + 12, y - 5, x1 - 12, y - 1), fill=shade(body))
        p.poly(clip(rect(x0 + 12, y + 5, x1 - 12, y + 14), inner), fill="#3B2A4A", opacity=0.22)
    if crown:
        blob(p, rrect(x0 - 8, h - 6, x1 + 8, h + 10, 5), shade(body) if body != WARM_WHITE else CREAM,
             shine=False)
    return p


def door_closed(w, h, c, knob_x, glass=False, mirror=False):
    """One door lying over its part of the opening; w, h its size, bottom-left at (0, 0)."""
    p = Pic("door")
    leaf = rrect(0, 0, w, h, 8)
    blob(p, leaf, c, shine=False)
    panel = rrect(12, 14, w - 12, h - 14, 6)
    if mirror:
        p.poly(panel, fill="#CFEFF5")
        p.poly(clip(panel, [(12, h * 0.35), (w * 0.55, h), (w * 0.3, h), (12, h * 0.6)]), fill="#FFFFFF",
               opacity=0.6)
        p.poly(clip(panel, [(w * 0.5, 14), (w, h * 0.5), (w, h * 0.62), (w * 0.38, 14)]), fill="#FFFFFF",
               opacity=0.45)
        p.poly(panel, stroke=line(c), sw=3)
    elif glass:
        p.poly(panel, fill="#BFE6F0", opacity=0.55)
        p.poly(clip(panel, [(12, h * 0.55), (w * 0.6, h), (w * 0.4, h), (12, h * 0.75)]), fill="#FFFFFF",
               opacity=0.5)
        p.poly(panel, stroke=line(c), sw=3)
    else:
        p.poly(panel, fill=light(c, 0.18), stroke=shade(c), sw=3)
        p.poly(clip(rrect(20, 22, w - 20, h - 22, 5), rect(0, h * 0.5, w, h)), fill=light(c, 0.3))
    knob(p, knob_x, h * 0.48)
    return p


def door_open(w, h, c, hinge_left):
    """The same door swung out to its hinge, seen nearly edge on: a narrow slanted leaf."""
    p = Pic("dooropen")
    d = w * 0.26
    if hinge_left:
        leaf = [(0, 0), (-d, -10), (-d, h + 10), (0, h)]
    else:
        leaf = [(0, 0), (d, -10), (d, h + 10), (0, h)]
    blob(p, leaf, shade(c), shine=False)
    edge = [(q[0] * 0.82, q[1]) for q in leaf]
    p.poly(clip(leaf, [(min(e[0] for e in edge), -20), (max(e[0] for e in edge), -20),
                       (max(e[0] for e in edge), h + 20), (min(e[0] for e in edge), h + 20)]),
           fill=light(c, 0.1), opacity=0.6)
    kx = -d * 0.75 if hinge_left else d * 0.75
    knob(p, kx, h * 0.48)
    return p


def cupboard(name, group, w, h, body, door, shelves, doors, feet=False, glass=False, mirror=False,
             note=""):
    save(carcass(w, h, body, shelves, feet=feet), "%s_inside.svg" % name, group,
         "%s: the inside with its shelves at %s above its foot; %d wide, %d high" %
         (note, ", ".join("%.2f" % (s / 100) for s in shelves), w, h), anchor=(0, 0))
    x0 = -w / 2 + 6
    inner_w = w - 12
    if doors == 1:
        lw = inner_w
        pd = door_closed(lw, h - 8, door, lw - 22, glass, mirror)
        save(pd, "%s_door_closed.svg" % name, group, "%s: its door closed, hinged on the left; "
             "pivot at the cupboard's foot" % note, anchor=(-x0, -4))
        po = door_open(lw, h - 8, door, True)
        save(po, "%s_door_open.svg" % name, group, "%s: its door swung open to the left" % note,
             anchor=(w / 2 - 6, -4))
    else:
        lw = inner_w / 2
        pl = door_closed(lw, h - 8, door, lw - 20, glass, mirror)
        save(pl, "%s_left_closed.svg" % name, group, "%s: the left door closed; pivot at the "
             "cupboard's foot" % note, anchor=(-x0, -4))
        pr = door_closed(lw, h - 8, door, 20, glass, mirror)
        save(pr, "%s_right_closed.svg" % name, group, "%s: the right door closed" % note,
             anchor=(lw + x0 - lw, -4) if False else (-(x0 + lw), -4))
        save(door_open(lw, h - 8, door, True), "%s_left_open.svg" % name, group,
             "%s: the left door swung open" % note, anchor=(w / 2 - 6, -4))
        save(door_open(lw, h - 8, door, False), "%s_right_open.svg" % name, group,
             "%s: the right door swung open" % note, anchor=(-(w / 2 - 6), -4))


def basket_back():
    p = Pic("basketback")
    wicker = "#D9A066"
    # The handle arcs over the basket behind what lies in it.
    outer = [(-70 + 140 * t / 40, 40 + 95 * (1 - ((t - 20) / 20) ** 2)) for t in range(41)]
    inner = [(-58 + 116 * t / 40, 40 + 80 * (1 - ((t - 20) / 20) ** 2)) for t in range(41)][::-1]
    blob(p, outer + inner, wicker, shine=False)
    blob(p, ellipse(0, 58, 92, 22), shade(wicker), shine=False)
    p.poly(ellipse(0, 56, 82, 16), fill="#7A5233")
    return p


def basket_front():
    p = Pic("basketfront")
    wicker = "#D9A066"
    body = chaikin([(-92, 58), (92, 58), (76, 0), (-76, 0)], 2)
    blob(p, body, wicker, shine=False)
    # The weave: rows of soft stitches, alternate rows offset.
    for row, y in enumerate((12, 26, 40)):
        for k in range(-6, 7):
            x = k * 14 + (7 if row % 2 else 0)
            st = clip(ellipse(x, y, 6, 5), body)
            if st:
                p.poly(st, fill=light(wicker, 0.25) if (k + row) % 2 else shade(wicker))
    blob(p, rrect(-96, 50, 96, 64, 7), "#E85D5D", shine=False)
    for x in (-60, -20, 20, 60):
        p.circle(x, 57, 3, fill=WARM_WHITE, opacity=0.9)
    p.poly(body, stroke=line(wicker), sw=4)
    return p


def write():
    g = "Cupboards and the basket"
    cupboard("kitchen/cupboard", g, 250, 210, "#FFFBF2", "#7FC8A9", [14, 104], 2,
             note="kitchen wall cupboard")
    cupboard("bathroom/cabinet", g, 150, 170, "#FFFBF2", "#FFFBF2", [14, 88], 1, mirror=True,
             note="bathroom mirror cabinet")
    cupboard("living_room/sideboard", g, 260, 150, WOOD, "#F28C6B", [14, 76], 2, feet=True,
             glass=True, note="living-room sideboard with glass doors")
    save(basket_back(), "ui/basket_back.svg", "Interface: in the world", "the basket's back and "
         "handle, drawn behind what lies in it; pivot at its bottom centre", anchor=(0, 0))
    save(basket_front(), "ui/basket_front.svg", "Interface: in the world", "the basket's woven "
         "front, drawn over what lies in it; pivot at its bottom centre", anchor=(0, 0))
