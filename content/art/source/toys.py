"""The bedroom's small playthings: the teddy bear, the wooden wagon it rides in (with the bear
sitting in it, drawn as one picture over the wagon), the music box with its little turning
dancer and the notes that rise while it plays, and the dream catcher on its string."""
import math

from artkit import Pic, blob, chaikin, circle, clip, ellipse, heart, light, line, rect, rrect, shade, star
from registry import save

BEAR = "#C98B5E"
WOOD = "#C98B5E"


def bear_head(p, x, y, s=1.0):
    for dx in (-1, 1):
        blob(p, circle(x + dx * 17 * s, y + 17 * s, 8 * s), BEAR, shine=False)
        p.circle(x + dx * 17 * s, y + 17 * s, 4 * s, fill=light(BEAR, 0.4))
    blob(p, circle(x, y, 20 * s), BEAR)
    blob(p, ellipse(x, y - 7 * s, 10 * s, 7 * s), light(BEAR, 0.45), shine=False)
    p.circle(x, y - 4 * s, 3.5 * s, fill="#5B3A2E")
    for dx in (-1, 1):
        p.circle(x + dx * 8 * s, y + 4 * s, 3 * s, fill="#3B2A3F")
        p.circle(x + dx * 8 * s + 1, y + 5 * s, 1 * s, fill="#FFFFFF")
    p.curve([(x - 4 * s, y - 11 * s), (x, y - 13 * s), (x + 4 * s, y - 11 * s)], stroke="#5B3A2E", sw=1.8 * s)


def teddy_bear():
    p = Pic("teddy")
    for dx in (-1, 1):
        blob(p, ellipse(dx * 12, 8, 9, 8), BEAR, shine=False)
        p.circle(dx * 12, 6, 4.5, fill=light(BEAR, 0.4))
    blob(p, ellipse(0, 26, 17, 19), BEAR)
    blob(p, ellipse(0, 24, 9, 10), light(BEAR, 0.4), shine=False)
    for dx in (-1, 1):
        blob(p, ellipse(dx * 18, 32, 6, 10, rot=dx * 30), BEAR, shine=False)
    p.poly(heart(0, 22, 5), fill="#E85D5D")
    p.poly([(-9, 42), (0, 38), (9, 42), (9, 36), (0, 40), (-9, 36)], fill="#5B9BE6")  # a bow
    bear_head(p, 0, 58)
    return p


def wagon(with_bear):
    p = Pic("wagon")
    if with_bear:
        bear_head(p, 0, 56, 0.9)
        for dx in (-1, 1):
            blob(p, ellipse(dx * 20, 38, 6, 9, rot=-dx * 40), BEAR, shine=False)
        blob(p, ellipse(0, 34, 15, 12), BEAR, shine=False)
        return p
    p.curve([(-40, 16), (-56, 22), (-64, 34)], stroke="#8A5A44", sw=3)
    p.circle(-64, 36, 4.5, fill="#E85D5D", stroke=line("#E85D5D"), sw=2)
    body = rrect(-36, 10, 36, 38, 6)
    blob(p, body, "#E85D5D", shine=False)
    for x in (-24, -8, 8, 24):
        p.poly(rect(x - 2, 14, x + 2, 34), fill=light("#E85D5D", 0.3))
    blob(p, rrect(-40, 34, 40, 42, 3), WOOD, shine=False)
    for x in (-22, 22):
        blob(p, circle(x, 8, 9), "#5B9BE6", shine=False)
        p.circle(x, 8, 3, fill="#F7CF4A")
    return p


def music_box():
    p = Pic("musicbox")
    # The lid stands open behind; the box itself in front with a little crank.
    blob(p, [(-34, 34), (34, 34), (30, 66), (-30, 66)], shade("#A57BD8"), shine=False)
    p.poly([(-26, 38), (26, 38), (23, 60), (-23, 60)], fill="#CFEFF5", opacity=0.9)
    body = rrect(-36, 0, 36, 34, 5)
    blob(p, body, "#A57BD8")
    p.poly(rect(-36, 26, 36, 34), fill=light("#A57BD8", 0.25))
    for x in (-20, 0, 20):
        p.poly(star(x, 14, 5), fill="#F7CF4A")
    p.curve([(36, 16), (46, 16), (46, 26)], stroke="#F7CF4A", sw=3)
    p.circle(46, 27, 3.5, fill="#F7CF4A")
    p.poly(ellipse(0, 35, 14, 3.5), fill="#F7CF4A", stroke=line("#F7CF4A"), sw=1.5)  # the turntable
    return p


def dancer():
    """The little dancer on the music box's turntable; pivot at her foot."""
    p = Pic("dancer")
    p.curve([(0, 0), (0, 8)], stroke="#FFF4E0", sw=3)
    blob(p, [(-12, 10), (12, 10), (3, 20), (-3, 20)], "#F28FC0", shine=False)  # skirt
    blob(p, rrect(-3.5, 19, 3.5, 28, 2), "#F28FC0", shine=False)
    p.curve([(-3, 26), (-10, 32)], stroke="#FFE0C8", sw=2.5)
    p.curve([(3, 26), (10, 32)], stroke="#FFE0C8", sw=2.5)
    p.circle(0, 32, 4.5, fill="#FFE0C8", stroke=line("#FFE0C8"), sw=1.2)
    p.circle(0, 36, 2.5, fill="#8A5A44")
    return p


def notes():
    p = Pic("notes")
    for x, y, c in ((-14, 0, "#5B9BE6"), (6, 14, "#E85D5D"), (22, 4, "#6CC270")):
        p.poly(ellipse(x, y, 4.5, 3.5, rot=20), fill=c)
        p.curve([(x + 4, y + 1), (x + 4, y + 16), (x + 9, y + 13)], stroke=c, sw=2)
    return p


def dream_catcher():
    p = Pic("dreamcatcher")
    p.curve([(0, 38), (0, 140)], stroke="#8A5A44", sw=2)  # its string up to the hook
    ring = circle(0, 0, 34)
    p.poly(ring, stroke="#C98B5E", sw=7)
    p.poly(ring, stroke=light("#C98B5E", 0.3), sw=3)
    # The web: a star woven across the ring.
    pts = [(30 * math.cos(math.radians(90 + 144 * k)), 30 * math.sin(math.radians(90 + 144 * k))) for k in range(6)]
    p.curve(pts, stroke="#FFF4E0", sw=1.8)
    p.circle(0, 0, 4, fill="#5B9BE6")
    for x, c in ((-22, "#F28FC0"), (0, "#A57BD8"), (22, "#7FD1D9")):
        y0 = -34 if x == 0 else -26
        p.curve([(x, y0), (x, y0 - 26)], stroke="#8A5A44", sw=1.5)
        p.circle(x, y0 - 14, 3, fill="#F7CF4A")
        blob(p, [(x, y0 - 24), (x - 6, y0 - 36), (x, y0 - 54), (x + 6, y0 - 36)], c, shine=False)
    return p


def hook():
    p = Pic("hook")
    p.circle(0, 0, 6, fill="#F7CF4A", stroke=line("#F7CF4A"), sw=2)
    p.circle(0, 0, 2.5, fill=line("#F7CF4A"))
    return p


def write():
    g = "Bedroom toys"
    save(teddy_bear(), "bedroom/teddy_bear.svg", g, "the teddy bear sitting; pivot between its feet", anchor=(0, 0))
    save(wagon(False), "bedroom/wagon.svg", g, "the wooden wagon the bear rides in; pivot at its "
         "bottom centre", anchor=(0, 0))
    save(wagon(True), "bedroom/wagon_bear.svg", g, "the teddy bear sitting in the wagon, drawn over "
         "it; pivot at the wagon's bottom centre", anchor=(0, 0))
    save(music_box(), "bedroom/music_box.svg", g, "the music box with its lid open; pivot at its "
         "bottom centre, the turntable 0.35 above", anchor=(0, 0))
    save(dancer(), "bedroom/music_box_dancer.svg", g, "the dancer on its turntable; pivot at her "
         "foot", anchor=(0, 0))
    save(notes(), "bedroom/music_notes.svg", g, "three notes rising from the music box; pivot at "
         "their middle", anchor=(0, 0))
    save(dream_catcher(), "bedroom/dream_catcher.svg", g, "the dream catcher on its string; "
         "pivot at the ring's middle, the string's top 1.4 above", anchor=(0, 0))
    save(hook(), "bedroom/hook.svg", g, "a little brass hook in the wall, where the dream catcher "
         "hangs; pivot at its middle", anchor=(0, 0))
