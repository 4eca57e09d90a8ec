"""The Moffle panel: its strip, the frame round each spot and the empty-spot picture. The panel
lives on the interface canvas, so these are measured in reference pixels (1920 x 1080): one user
unit is one pixel there."""
from artkit import (Pic, blob, circle, clip, ellipse, line, light, offset, rect, rrect, shade)
from moffles import stitch
from registry import save

WOOD = "#C98B5E"
CREAM = "#FFF4E0"


def strip():
    p = Pic("ps")
    outer = rrect(0, 0, 920, 230, 56)
    blob(p, outer, WOOD, lit=(-0.02, 0.1, 0.99), shine=False)
    inner = rrect(14, 14, 906, 216, 44)
    p.poly(inner, fill=shade(CREAM))
    p.poly(clip(inner, rect(0, 40, 920, 230)), fill=CREAM)
    p.poly(inner, stroke=line(WOOD), sw=4)
    stitch(p, [(60, 26), (860, 26)], light(WOOD, 0.2), sw=3)
    stitch(p, [(60, 204), (860, 204)], light(WOOD, 0.2), sw=3)
    for x in (38, 882):
        p.circle(x, 115, 7, fill=shade(WOOD), stroke=line(WOOD), sw=2)
    return p


def frame():
    p = Pic("pf")
    outer = rrect(0, 0, 200, 200, 46)
    hole = circle(100, 100, 84, 120)
    p.compound([outer, hole], fill=shade(WOOD))
    p.compound([clip(outer, ellipse(88, 116, 110, 104)), hole], fill=light(WOOD, 0.18))
    p.poly(outer, stroke=line(WOOD), sw=4)
    p.poly(hole, stroke=line(WOOD), sw=4)
    for x, y in ((22, 22), (178, 22), (22, 178), (178, 178)):
        p.circle(x, y, 5, fill=light(WOOD, 0.45), stroke=line(WOOD), sw=1.5)
    return p


def empty():
    p = Pic("pe")
    ground = circle(100, 100, 84)
    p.poly(ground, fill="#EFE3CF")
    p.poly(clip(ground, rect(0, 0, 200, 58)), fill="#E6D6BE")
    # A dotted ring where a Moffle will stand again.
    for k in range(28):
        import math
        a = 2 * math.pi * k / 28
        p.circle(100 + 64 * math.cos(a), 100 + 64 * math.sin(a), 4.2, fill="#D4BFA0")
    p.poly(ellipse(100, 40, 40, 9), fill="#3B2A4A", opacity=0.12)
    return p


def write():
    save(strip(), "panel/strip.svg", "Moffle panel", "the panel's strip behind the four spots; "
         "920 × 230 reference pixels", anchor=(460, 115))
    save(frame(), "panel/spot_frame.svg", "Moffle panel", "the frame round a spot, over the "
         "spot's picture; 200 × 200 reference pixels", anchor=(100, 100), box=(0, 0, 200, 200))
    save(empty(), "panel/spot_empty.svg", "Moffle panel", "an empty spot (its Moffle is in "
         "the room); 200 × 200 reference pixels", anchor=(100, 100), box=(0, 0, 200, 200))
