"""The living room's music corner: a sideboard whose four cubbies hold the records, the record player
on top of it with its tone arm (resting, and on the record), and the four records."""
import math

from artkit import (Pic, blob, chaikin, circle, clip, ellipse, light, line, rect, rrect, shade, star, heart,
                    capsule)
from registry import save

WOOD = "#C98B5E"
DARK_WOOD = "#8A5A44"
CORAL = "#F28C6B"
CREAM = "#FFF4E0"
VINYL = "#3B2A4A"
COLOURS = {"red": "#E85D5D", "green": "#6CC270", "blue": "#5B9BE6", "yellow": "#F7CF4A"}

# The sideboard, in user units from its bottom centre: 380 wide, 150 tall.
SB_W, SB_H = 380.0, 150.0
CUBBY_W = 84.0
CUBBY_Y0, CUBBY_Y1 = 26.0, 122.0  # the cubbies' inner bottom and top


def cubby_x(i):
    return -SB_W / 2 + 18 + CUBBY_W / 2 + i * (CUBBY_W + 8)


def sideboard():
    p = Pic("sideboard")
    for x in (-SB_W / 2 + 26, SB_W / 2 - 26):  # little round feet
        blob(p, rrect(x - 12, 0, x + 12, 18, 6), DARK_WOOD, shine=False)
    body = rrect(-SB_W / 2, 12, SB_W / 2, SB_H - 8, 10)
    blob(p, body, WOOD, shine=False)
    top = rrect(-SB_W / 2 - 10, SB_H - 16, SB_W / 2 + 10, SB_H, 8)
    blob(p, top, light(WOOD, 0.12), shine=False)
    for i, c in enumerate(COLOURS.values()):
        x = cubby_x(i)
        hole = rrect(x - CUBBY_W / 2, CUBBY_Y0, x + CUBBY_W / 2, CUBBY_Y1, 8)
        p.poly(hole, fill=shade(DARK_WOOD))
        p.poly(clip(hole, rect(-999, CUBBY_Y1 - 14, 999, 999)), fill=line(DARK_WOOD), opacity=0.5)
        p.poly(hole, stroke=line(WOOD), sw=3)
        # A little coloured tag under each cubby: the record's colour lives there.
        p.poly(chaikin(rrect(x - 14, 15, x + 14, 24, 4), 1), fill=c, stroke=line(c), sw=2)
    return p


def sideboard_lips():
    """The cubbies' front lips, drawn over the records standing in them."""
    p = Pic("lips")
    for i in range(4):
        x = cubby_x(i)
        lip = rrect(x - CUBBY_W / 2 - 2, CUBBY_Y0 - 4, x + CUBBY_W / 2 + 2, CUBBY_Y0 + 20, 6)
        blob(p, lip, light(WOOD, 0.08), shine=False, sw=3)
    p._grow([(-SB_W / 2, 0), (SB_W / 2, SB_H)])
    return p


# The record player, in user units from its bottom centre.
PL_W, PL_H = 200.0, 104.0
PLATTER = (-28.0, 60.0, 46.0)  # centre x, y and radius
PIVOT = (66.0, 84.0)  # the arm's turning point


def record_player():
    p = Pic("player")
    front = rrect(-PL_W / 2, 0, PL_W / 2, 26, 8)
    blob(p, front, shade(CORAL), shine=False)
    deck = rrect(-PL_W / 2 + 4, 18, PL_W / 2 - 4, PL_H, 14)
    blob(p, deck, CREAM, shine=False)
    # Knobs on the front and a little light that says it has power.
    for k, x in enumerate((56.0, 76.0)):
        blob(p, circle(x, 12, 6), light(CORAL, 0.4), shine=False, sw=2)
    p.circle(-80, 12, 4, fill="#A8E06A", stroke=line("#6CC270"), sw=1.5)
    cx, cy, r = PLATTER
    p.poly(ellipse(cx + 2, cy - 4, r + 6, r + 4), fill="#3B2A4A", opacity=0.2)
    blob(p, circle(cx, cy, r + 4), "#B9B4C4", shine=False, sw=3)
    p.poly(circle(cx, cy, r - 3), fill="#8E879E")
    for rr in (r - 10, r - 20, r - 30):
        p.poly(circle(cx, cy, rr), stroke="#7C7590", sw=1.5)
    p.circle(cx, cy, 4, fill="#E8E4EE", stroke="#7C7590", sw=1.5)
    # The arm's round base.
    bx, by = PIVOT
    blob(p, circle(bx, by, 14), light(CORAL, 0.2), shine=False, sw=3)
    return p


def arm(angle):
    """The tone arm turned `angle` degrees about its base (0 rests beside the platter)."""
    p = Pic("arm")
    bx, by = PIVOT
    shaft = [(bx, by), (bx + 4, by - 50), (bx - 6, by - 74)]
    pts = []
    for x, y in shaft:
        a = math.radians(angle)
        dx, dy = x - bx, y - by
        pts.append((bx + dx * math.cos(a) - dy * math.sin(a), by + dx * math.sin(a) + dy * math.cos(a)))
    p.curve(pts, stroke=line("#B9B4C4"), sw=9)
    p.curve(pts, stroke="#E8E4EE", sw=5)
    hx, hy = pts[-1]
    head = [(hx - 7, hy + 6), (hx + 7, hy + 6), (hx + 6, hy - 8), (hx - 6, hy - 8)]
    head = [(hx + (x - hx) * math.cos(math.radians(angle)) - (y - hy) * math.sin(math.radians(angle)),
             hy + (x - hx) * math.sin(math.radians(angle)) + (y - hy) * math.cos(math.radians(angle)))
            for x, y in head]
    blob(p, chaikin(head, 1), CORAL, shine=False, sw=2.5)
    p.circle(bx, by, 7, fill="#E8E4EE", stroke=line("#B9B4C4"), sw=2)
    # The same box as the player, so the arm lines up with it at the same pivot.
    p._grow([(-PL_W / 2, 0), (PL_W / 2, PL_H + 2)])
    return p


R_REC = 26.0  # user units; at the room's scale 1.6 a record is 0.83 across


def record(colour):
    p = Pic("rec")
    c = COLOURS[colour]
    p.poly(circle(0, 0, R_REC, 96), fill=VINYL)
    p.poly(circle(0, 0, R_REC, 96), stroke=line(VINYL), sw=2.5)
    for rr in (R_REC - 5, R_REC - 9, R_REC - 13):
        p.poly(circle(0, 0, rr, 64), stroke="#54435F", sw=1.2)
    # A sheen on one side only, so a spinning record is seen to turn.
    sheen = [(0, 0)] + [(R_REC * 0.92 * math.cos(math.radians(a)), R_REC * 0.92 * math.sin(math.radians(a)))
                        for a in range(100, 151, 5)]
    p.poly(clip(circle(0, 0, R_REC - 3, 64), sheen), fill="#FFFFFF", opacity=0.22)
    p.poly(circle(0, 0, 10.5, 40), fill=c, stroke=line(c), sw=1.5)
    # A white star on the label: a child sees the colour and the turning.
    p.poly(star(0, 5.5, 3.4, 5, 0.5), fill="#FFFBF2")
    p.circle(0, 0, 1.8, fill=VINYL)
    return p


def write():
    g = "The living room's music corner"
    sb_box = (-SB_W / 2 - 11, -1, SB_W / 2 + 11, SB_H + 1)
    save(sideboard(), "living_room/sideboard.svg", g, "the sideboard with the records' four cubbies (red, "
         "green, blue, yellow from the left); pivot at its bottom centre", anchor=(0, 0), box=sb_box)
    save(sideboard_lips(), "living_room/sideboard_lips.svg", g, "the cubbies' front lips, over the records; "
         "same box and pivot as the sideboard", anchor=(0, 0), box=sb_box)
    box = (-PL_W / 2 - 2, -1, PL_W / 2 + 2, PL_H + 3)
    save(record_player(), "living_room/record_player.svg", g, "the record player; pivot at its bottom centre",
         anchor=(0, 0), box=box)
    save(arm(0), "living_room/tone_arm_off.svg", g, "the tone arm at rest; same box and pivot as the player",
         anchor=(0, 0), box=box)
    save(arm(-50), "living_room/tone_arm_on.svg", g, "the tone arm on the record; same box and pivot as the "
         "player", anchor=(0, 0), box=box)
    for name in COLOURS:
        save(record(name), "living_room/record_%s.svg" % name, "Movable objects",
             "the %s record; pivot at its centre" % name, anchor=(0, 0))
