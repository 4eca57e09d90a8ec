"""The hall's mail: the letter (closed in its envelope; open, read facing the child; open, read
turned to the side) and the brass mail slot of the front door with its flap closed and lifted.
The letter's drawings say what a letter says to a child who can't read: a sun, a house, a heart
and a few wavy lines of scribble."""
from artkit import Pic, blob, chaikin, circle, clip, ellipse, heart, light, line, rect, rrect, shade, star
from registry import save

CREAM = "#FFF4E0"
PAPER = "#FFFBF2"
BRASS = "#F7CF4A"


def envelope():
    p = Pic("envelope")
    w, h = 62, 42
    body = rrect(-w / 2, 0, w / 2, h, 5)
    blob(p, body, CREAM, shine=False)
    # The flap's fold and the two side folds, a shade deeper than the paper.
    p.poly(clip([(-w / 2, h), (w / 2, h), (0, h * 0.42)], body), fill=shade(CREAM))
    p.curve([(-w / 2 + 3, 3), (0, h * 0.5), (w / 2 - 3, 3)], stroke=shade(CREAM), sw=2.5)
    p.curve([(-w / 2 + 2, h - 2), (0, h * 0.42), (w / 2 - 2, h - 2)], stroke=line(CREAM), sw=2.5)
    p.poly(heart(0, h * 0.40, 8), fill="#E85D5D", stroke=line("#E85D5D"), sw=2)
    # A stamp with a sun in the corner.
    st = rrect(w / 2 - 17, h - 15, w / 2 - 5, h - 3, 1.5)
    p.poly(st, fill="#5B9BE6", stroke=line("#5B9BE6"), sw=1.5)
    p.circle(w / 2 - 11, h - 9, 3, fill=BRASS)
    p.poly(body, stroke=line(CREAM), sw=3)
    return p


def sheet_drawings(p, w, h):
    """The little pictures on the open letter, in a w × h sheet with its bottom-left at (0, 0)."""
    p.circle(w * 0.24, h * 0.80, 6, fill=BRASS, stroke=line(BRASS), sw=1.5)
    for k in range(8):
        import math
        a = math.radians(45 * k)
        x, y = w * 0.24 + 9 * math.cos(a), h * 0.80 + 9 * math.sin(a)
        p.curve([(x, y), (x + 3 * math.cos(a), y + 3 * math.sin(a))], stroke=BRASS, sw=1.8)
    house = [(w * 0.52, h * 0.62), (w * 0.82, h * 0.62), (w * 0.82, h * 0.78), (w * 0.67, h * 0.9),
             (w * 0.52, h * 0.78)]
    p.poly(house, fill="#F6B68A", stroke=line("#F6B68A"), sw=1.5)
    p.poly(rect(w * 0.64, h * 0.62, w * 0.71, h * 0.71), fill="#E85D5D")
    for i, y in enumerate((0.46, 0.36, 0.26)):
        pts = [(w * 0.14 + w * 0.68 * t / 12, h * y + (1.6 if t % 2 else -1.6)) for t in range(13)]
        p.curve(chaikin(pts, 2, closed=False), stroke=["#5B9BE6", "#6CC270", "#A57BD8"][i], sw=2)
    p.poly(heart(w * 0.74, h * 0.12, 5), fill="#E85D5D")


def open_front():
    p = Pic("letterfront")
    w, h = 52, 66
    sheet = rrect(0, 0, w, h, 3)
    blob(p, sheet, PAPER, shine=False)
    p.curve([(2, h * 0.5), (w - 2, h * 0.5)], stroke=shade(PAPER), sw=1.5)  # the fold
    sheet_drawings(p, w, h)
    p.poly(sheet, stroke=line(CREAM), sw=2.5)
    return p


def open_side():
    """The open letter turned away to the side: the sheet narrowed and slanted, its drawings
    squeezed with it."""
    inner = Pic("lettersideinner")
    w, h = 52, 66
    sheet = rrect(0, 0, w, h, 3)
    blob(inner, sheet, light(CREAM, 0.3), shine=False)
    sheet_drawings(inner, w, h)
    inner.poly(sheet, stroke=line(CREAM), sw=3)
    p = Pic("letterside")
    # Squeezed to 45 % across and skewed a little, as a page held turned.
    p.els.append('<g transform="matrix(0.45 -0.12 0 1 0 0)">%s</g>' % "".join(inner.els))
    p.defs.extend(inner.defs)
    p._grow([(0, 0), (w * 0.45, -w * 0.12 * 0 + 0), (w * 0.45, h + w * 0.12), (0, h + 2)])
    p._grow([(0, -w * 0.12 - 2)])
    return p


def slot(open_):
    p = Pic("slot")
    plate = rrect(-42, -14, 42, 14, 6)
    blob(p, plate, BRASS, shine=False)
    p.circle(-34, 0, 2.2, fill=line(BRASS))
    p.circle(34, 0, 2.2, fill=line(BRASS))
    if open_:
        p.poly(rrect(-28, -7, 28, 5, 3), fill="#3B2A4A")
        # The flap swung up and out, seen from below: a bright strip above the opening.
        blob(p, rrect(-29, 6, 29, 16, 4), light(BRASS, 0.25), shine=False)
    else:
        blob(p, rrect(-29, -6, 29, 6, 3), light(BRASS, 0.15), shine=False)
        p.curve([(-25, -2), (25, -2)], stroke=line(BRASS), sw=1.5)
    return p


def write():
    g = "The hall's mail"
    save(envelope(), "entrance_hall/letter_closed.svg", g, "the letter in its envelope, lying or "
         "carried; pivot at its bottom centre", anchor=(0, 0))
    save(open_front(), "entrance_hall/letter_front_reading.svg", g, "the open letter held by a "
         "Moffle facing the child: drawings of a sun, a house, a heart and wavy lines; pivot at its "
         "bottom centre", anchor=(26, 0))
    save(open_side(), "entrance_hall/letter_side_reading.svg", g, "the open letter held turned to "
         "the side; pivot at its bottom centre", anchor=(12, 0))
    save(slot(False), "entrance_hall/mail_slot_closed.svg", g, "the front door's brass mail slot, "
         "flap shut; pivot at its centre", anchor=(0, 0))
    save(slot(True), "entrance_hall/mail_slot_open.svg", g, "the mail slot with its flap lifted; "
         "pivot at its centre", anchor=(0, 0))
