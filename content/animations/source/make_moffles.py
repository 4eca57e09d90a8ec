#!/usr/bin/env python3
"""Writes the four Moffles from one description of each rig:

  content/scenes/templates/moffles/NAME.json   the object tree, colliders, sorters and sounds
  content/animations/MoffleNAME.json           the state machine with every pose and action

Run it again after changing a rig or a motion: python3 content/animations/source/make_moffles.py

Every clip writes every animated property, because the animator keeps what the previous state
left: a pose that forgot the arms would inherit the last one's. Motions are written as functions
of time, sampled and thinned to the keys that matter.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART_README = os.path.join(CONTENT, "art", "README.md")

# ---------------------------------------------------------------- the rigs
# World units, from the art (content/art/source/moffles.py): points are above the Moffle's root,
# which sits on the ground between its feet. The torso pivot is its bottom centre.
RIGS = {
    "Dombi": dict(
        folder="dombi", torso_y=0.32, height=1.73, width=1.34,
        shoulders=((-0.52, 0.82), (0.52, 0.82)), hands=((-0.69, 0.50), (0.69, 0.50)),
        hips=((-0.22, 0.46), (0.22, 0.46)), eyes_y=1.10, mouth_y=0.86,
        # Round and fluffy: the bounciest breath, quick double blinks.
        breath=1.25, sway=1.0, energy=1.1, blinks=(1.5, 3.8, 4.05), pitch=1.0),
    "Bimmel": dict(
        folder="bimmel", torso_y=0.34, height=1.99, width=1.02,
        shoulders=((-0.40, 1.12), (0.42, 1.12)), hands=((-0.54, 0.72), (0.57, 0.72)),
        hips=((-0.20, 0.46), (0.20, 0.46)), eyes_y=1.50, mouth_y=1.22,
        # Tall and calm: slow blinks, a long easy sway.
        breath=0.9, sway=1.3, energy=0.9, blinks=(2.2, 4.3), pitch=0.92),
    "Tivra": dict(
        folder="tivra", torso_y=0.34, height=2.13, width=1.30,
        shoulders=((-0.45, 1.10), (0.45, 1.10)), hands=((-0.63, 0.72), (0.63, 0.72)),
        hips=((-0.24, 0.46), (0.24, 0.46)), eyes_y=1.46, mouth_y=1.22,
        breath=1.0, sway=1.1, energy=1.0, blinks=(0.9, 3.1), pitch=1.08),
    "Zibba": dict(
        folder="zibba", torso_y=0.32, height=1.81, width=1.40,
        shoulders=((-0.60, 0.66), (0.60, 0.66)), hands=((-0.76, 0.38), (0.76, 0.38)),
        hips=((-0.32, 0.44), (0.32, 0.44)), eyes_y=0.98, mouth_y=0.76,
        # Small and wide: the liveliest, blinks in a flutter.
        breath=1.15, sway=0.9, energy=1.25, blinks=(1.2, 1.4, 3.6), pitch=1.15),
}

LOOP = 4.8          # every looping clip: two breaths; action rhythms divide it
STEP = 0.05         # sampling step before thinning
HAND_SCALE = 0.65   # a held object is drawn smaller than where it stands in a room
DRINK_TILT = 14     # degrees a cup tips at each sip
LAYER = "PlacedForegroundMoffle"

# The sounds a Moffle's animations loop (SetSoundForObject) and the ones for being handed things.
ANIMATION_SOUNDS = [
    "moffle/guitar-strum",     # 0  Guitar
    "moffle/knitting",         # 1  Knitting
    "moffle/phone-chatter",    # 2  Phone
    "moffle/book-pages",       # 3  Book
    "moffle/drink-gulps",      # 4  Drink
    "moffle/eat-munch",        # 5  Eat
    "moffle/straw-slurp",      # 6  Straw
    "moffle/towel-rub",        # 7  Towel
    "moffle/hairdryer",        # 8  Hairdryer
    "moffle/toothbrush",       # 9  Toothbrush
    "moffle/sleep-breath",     # 10 sleeping
    "moffle/toilet-tinkle",    # 11 toilet (first of the two)
    "moffle/toilet-flush",     # 12 toilet (second)
    "moffle/bath-splash",      # 13 bathing
    "moffle/wash-water",       # 14 washing hands
]
SOUND = {n: i for i, n in enumerate(["Guitar", "Knitting", "Phone", "Book", "Drink", "Eat",
                                     "Straw", "Towel", "Hairdryer", "Toothbrush", "Sleep",
                                     "Toilet1", "Toilet2", "Bath", "Wash"])}

ACTIONS = ["Guitar", "Knitting", "Phone", "Book", "Drink", "Eat", "Straw", "Towel", "Hairdryer",
           "Toothbrush"]

# Clothes slots (the same layout in every outfit array).
BODY_STAND, BODY_SIT, BODY_LIE = 0, 1, 2
SLEEVES, SLEEVES_ROLLED = (3, 4), (5, 6)
LEGS, LEGS_BED = (7, 8), (9, 10)
BARE = 11

# ---------------------------------------------------------------- pictures and pivots


def read_pivots():
    pivots = {}
    row = re.compile(r"^\| `([^`]+)` \| [^|]+ \| \(([-0-9.]+), ([-0-9.]+)\) \|")
    with open(ART_README) as fh:
        for text in fh:
            m = row.match(text)
            if m:
                pivots[m.group(1)] = [float(m.group(2)), float(m.group(3))]
    return pivots


PIVOTS = read_pivots()


def read_sizes():
    sizes = {}
    row = re.compile(r"^\| `([^`]+)` \| ([-0-9.]+) × ([-0-9.]+) \|")
    with open(ART_README) as fh:
        for text in fh:
            m = row.match(text)
            if m:
                sizes[m.group(1)] = (float(m.group(2)), float(m.group(3)))
    return sizes


SIZES = read_sizes()


def sprite(picture):
    if picture not in PIVOTS:
        raise SystemExit("no pivot in content/art/README.md for " + picture)
    return {"picture": picture, "pivot": PIVOTS[picture]}


def clothes_arrays(folder):
    """The twelve clothes slots of each outfit, as the picture notes lay them out."""
    out = {}
    for outfit in ("day", "night"):
        names = ["body_stand", "body_sit", "body_lie", "sleeve_left", "sleeve_right",
                 "sleeve_left_rolled", "sleeve_right_rolled", "leg_left", "leg_right",
                 "leg_left_bed", "leg_right_bed"]
        arr = []
        for n in names:
            pic = "moffles/%s/%s_%s" % (folder, outfit, n)
            if pic not in PIVOTS and n.endswith("_rolled"):
                pic = pic[: -len("_rolled")]  # short sleeves need no rolling
            if pic not in PIVOTS:
                pic = "common/empty"  # nothing to wear there (bare pyjama legs in bed)
            arr.append(sprite(pic))
        arr.append(sprite("common/empty"))
        out[outfit] = arr
    return out


# ---------------------------------------------------------------- motion helpers

TAU = 2 * math.pi


def wave(t, period, phase=0.0):
    return math.sin(TAU * (t / period + phase))


def swell(t, period, phase=0.0):
    """0 … 1 … 0 once per period, smooth at both ends."""
    return 0.5 - 0.5 * math.cos(TAU * (t / period + phase))


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def keyed(t, keys):
    """Eases between (time, value) keys; values may be numbers or tuples."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            u = smooth((t - t0) / (t1 - t0)) if t1 > t0 else 1.0
            if isinstance(v0, tuple):
                return tuple(a + (b - a) * u for a, b in zip(v0, v1))
            return v0 + (v1 - v0) * u
    return keys[-1][1]


def window(t, start, end, ramp=0.2):
    """1 inside [start, end], easing in and out over `ramp`."""
    return smooth((t - start) / ramp) * smooth((end - t) / ramp)


class Rig:
    def __init__(self, name, d):
        self.name = name
        self.__dict__.update(d)
        ty = self.torso_y
        # Torso-local points (the arms and the hand hang from the torso).
        self.shoulder = [(x, y - ty) for x, y in d["shoulders"]]
        self.rest_hand = [(x, y - ty) for x, y in d["hands"]]
        self.eye = self.eyes_y - ty
        self.mouth = self.mouth_y - ty
        self.arm_len = math.dist(self.shoulder[0], self.rest_hand[0])
        # The angle of each arm as drawn, so aiming can turn it from there.
        self.rest_angle = [math.degrees(math.atan2(h[0] - s[0], -(h[1] - s[1])))
                           for s, h in zip(self.shoulder, self.rest_hand)]
        # Held things sit at the chest: between the hips and a little below the eyes, centred
        # on the hand (torso-local), never bigger than that room (the game shrinks them to fit).
        lids = "moffles/%s/eyelids" % self.folder
        self.eye_bottom = ty - PIVOTS[lids][1] * SIZES[lids][1]
        low, high = self.hips[0][1], self.eye_bottom - 0.1
        self.hold = (0.0, round((low + high) / 2 - ty, 3))
        self.held_size = (round(min(self.width * 0.7, 0.8), 3), round(min(0.5, (high - low) * 0.9), 3))
        # Drinking lifts the cup to the chin, its rim below the eyes.
        # A cup's box, tilted by the sip, is at most this tall (a cup is about 1.4 times as wide
        # as it is tall).
        hh = self.held_size[1]
        ww = min(self.held_size[0], 1.4 * hh)
        tip = math.radians(DRINK_TILT + 5)
        tall = hh * math.cos(tip) + ww * math.sin(tip)
        self.chin = round(self.eye_bottom - 0.13 - tall / 2 - ty, 3)
        self.half_w = self.width / 2

    def aim(self, side, target):
        """Rotation that points arm `side` (0 left, 1 right) at a torso-local point."""
        s = self.shoulder[side]
        a = math.degrees(math.atan2(target[0] - s[0], -(target[1] - s[1])))
        r = a - self.rest_angle[side]
        while r > 180:
            r -= 360
        while r < -180:
            r += 360
        return r

    def blink(self, t, extra=()):
        return any(b <= t < b + 0.13 for b in tuple(self.blinks) + tuple(extra))


# ---------------------------------------------------------------- poses
# A pose returns, for a time t, the values of every continuous track, the eyelids and the
# torso picture. Paths are from the Rig object.

P_POSE, P_TORSO, P_LID = "Pose", "Pose/Torso", "Pose/Torso/Eyelids"
P_LL, P_LR = "Pose/LegLeft", "Pose/LegRight"
P_AL, P_AR, P_HAND = "Pose/Torso/ArmLeft", "Pose/Torso/ArmRight", "Pose/Torso/Hand"


def rest(r):
    return {
        (P_POSE, "position"): (0.0, 0.0), (P_POSE, "rotation"): 0.0, (P_POSE, "scale"): (1.0, 1.0),
        (P_TORSO, "position"): (0.0, r.torso_y), (P_TORSO, "rotation"): 0.0,
        (P_TORSO, "scale"): (1.0, 1.0),
        (P_LL, "position"): r.hips[0], (P_LL, "rotation"): 0.0,
        (P_LR, "position"): r.hips[1], (P_LR, "rotation"): 0.0,
        (P_AL, "rotation"): 0.0, (P_AR, "rotation"): 0.0,
        (P_HAND, "position"): r.hold, (P_HAND, "rotation"): 0.0,
        (P_HAND, "scale"): (HAND_SCALE, HAND_SCALE),
        "lid": False, "closed": False,
    }


def breathe(r, v, t, period=2.4, depth=1.0):
    b = swell(t, period) * r.breath * depth
    v[(P_TORSO, "scale")] = (1 + 0.012 * b, 1 + 0.032 * b)
    hx, hy = v[(P_HAND, "position")]
    v[(P_HAND, "position")] = (hx, hy + 0.02 * b)
    return b


def stand(r, t):
    v = rest(r)
    b = breathe(r, v, t)
    v[(P_TORSO, "rotation")] = 1.6 * r.sway * wave(t, LOOP)
    v[(P_POSE, "position")] = (0.015 * r.sway * wave(t, LOOP, 0.25), 0.0)
    v[(P_AL, "rotation")] = -2.5 * b - 2.0 * wave(t, LOOP, 0.1)
    v[(P_AR, "rotation")] = 2.5 * b - 2.0 * wave(t, LOOP, 0.35)
    v[(P_LL, "rotation")] = 1.2 * wave(t, LOOP, 0.25)
    v[(P_LR, "rotation")] = 1.2 * wave(t, LOOP, 0.25)
    v["lid"] = r.blink(t)
    return v


def wobble(r, t):
    """Back on its feet: a soft squash and stretch."""
    v = stand(r, 0.0)
    v[(P_POSE, "scale")] = keyed(t, [(0, (1.0, 1.0)), (0.08, (1.1, 0.9)), (0.2, (0.94, 1.07)),
                                     (0.32, (1.03, 0.98)), (0.45, (1.0, 1.0))])
    v[(P_AL, "rotation")] = keyed(t, [(0, 0.0), (0.12, -18.0), (0.3, 6.0), (0.45, 0.0)])
    v[(P_AR, "rotation")] = keyed(t, [(0, 0.0), (0.12, 18.0), (0.3, -6.0), (0.45, 0.0)])
    v["lid"] = 0.05 <= t < 0.16
    return v


def seated(r, v):
    v[(P_POSE, "position")] = (0.0, -(r.torso_y - 0.05))


def sit_front(r, t):
    v = rest(r)
    seated(r, v)
    b = breathe(r, v, t)
    v[(P_TORSO, "rotation")] = 1.2 * r.sway * wave(t, LOOP)
    # Legs dangle over the seat's edge and swing, one after the other.
    v[(P_LL, "rotation")] = -6 + 11 * wave(t, 1.2)
    v[(P_LR, "rotation")] = 6 + 11 * wave(t, 1.2, 0.5)
    v[(P_AL, "rotation")] = 16 - 2 * b
    v[(P_AR, "rotation")] = -16 + 2 * b
    v["lid"] = r.blink(t)
    return v


def sit_side(r, t):
    """Sitting turned to the side: drawn facing left; mirrored, it faces right."""
    v = rest(r)
    seated(r, v)
    b = breathe(r, v, t)
    v[(P_TORSO, "rotation")] = 3 + 1.0 * r.sway * wave(t, LOOP)
    lx, ly = r.hips[0]
    rx, ry = r.hips[1]
    v[(P_LL, "position")] = (lx, ly + 0.02)
    v[(P_LR, "position")] = (rx, ry - 0.04)
    v[(P_LL, "rotation")] = -80 + 4 * wave(t, 2.4)
    v[(P_LR, "rotation")] = -72 + 5 * wave(t, 2.4, 0.5)
    v[(P_AL, "rotation")] = -6 - 2 * b
    v[(P_AR, "rotation")] = -34 + 2 * b
    v["lid"] = r.blink(t)
    return v


def lying(r, v):
    v[(P_POSE, "rotation")] = -90.0
    v[(P_POSE, "position")] = (-r.height / 2, 0.0)


def lie(r, t):
    v = rest(r)
    lying(r, v)
    b = breathe(r, v, t, period=2.4, depth=0.8)
    v[(P_AL, "rotation")] = 6 - 2 * b
    v[(P_AR, "rotation")] = -6 + 2 * b
    v[(P_LL, "rotation")] = 3 * wave(t, 2.4)
    v[(P_LR, "rotation")] = -3 * wave(t, 2.4, 0.3)
    v["lid"] = r.blink(t)
    return v


def sleep(r, t):
    v = rest(r)
    lying(r, v)
    b = breathe(r, v, t, period=LOOP, depth=1.4)
    v[(P_TORSO, "rotation")] = -2 * b
    v[(P_AL, "rotation")] = 8 - 3 * b
    v[(P_AR, "rotation")] = -8 + 3 * b
    v["closed"] = True
    return v


def bath(r, t):
    v = rest(r)
    bob = 0.03 * wave(t, 2.4)
    v[(P_POSE, "position")] = (0.0, -0.5 + bob)
    breathe(r, v, t)
    v[(P_TORSO, "rotation")] = 3 * wave(t, 2.4, 0.25)
    # Splashing: the arms beat the water in turns.
    v[(P_AL, "rotation")] = -55 + 35 * wave(t, 1.2)
    v[(P_AR, "rotation")] = 55 + 35 * wave(t, 1.2, 0.25)
    v[(P_LL, "rotation")] = 10 * wave(t, 0.8)
    v[(P_LR, "rotation")] = 10 * wave(t, 0.8, 0.5)
    v["lid"] = r.blink(t, (2.6,))
    return v


def wash(r, t):
    v = rest(r)
    breathe(r, v, t)
    v[(P_TORSO, "rotation")] = 1.5 * wave(t, 2.4)
    basin = (0.0, r.hold[1] - 0.12)
    rub = 9 * wave(t, 0.4)
    v[(P_AL, "rotation")] = r.aim(0, (basin[0] - 0.1, basin[1])) + rub
    v[(P_AR, "rotation")] = r.aim(1, (basin[0] + 0.1, basin[1])) + rub
    v[(P_POSE, "position")] = (0.0, 0.008 * wave(t, 0.4))
    v["lid"] = r.blink(t)
    return v


def jump(r, t):
    """A bounce on a bed: crouch, up, land, a smaller hop, settle."""
    v = stand(r, 0.0)
    y = keyed(t, [(0, 0.0), (0.12, 0.0), (0.3, 0.62), (0.46, 0.92), (0.64, 0.3), (0.7, 0.0),
                  (0.8, 0.0), (0.92, 0.38), (1.02, 0.44), (1.14, 0.05), (1.18, 0.0), (1.5, 0.0)])
    sc = keyed(t, [(0, (1.0, 1.0)), (0.12, (1.15, 0.85)), (0.3, (0.9, 1.12)), (0.46, (1.0, 1.0)),
                   (0.64, (0.95, 1.06)), (0.72, (1.18, 0.82)), (0.82, (0.95, 1.06)),
                   (1.02, (1.0, 1.0)), (1.18, (1.1, 0.9)), (1.32, (0.98, 1.02)), (1.5, (1.0, 1.0))])
    v[(P_POSE, "position")] = (0.0, y * r.energy)
    v[(P_POSE, "scale")] = sc
    up = keyed(t, [(0, 0.0), (0.12, -0.2), (0.4, 1.0), (0.66, 0.2), (0.74, -0.1), (0.98, 0.6),
                   (1.18, 0.0), (1.5, 0.0)])
    v[(P_AL, "rotation")] = -95 * up
    v[(P_AR, "rotation")] = 95 * up
    v[(P_LL, "rotation")] = 14 * max(0.0, up)
    v[(P_LR, "rotation")] = -14 * max(0.0, up)
    v["lid"] = 1.18 <= t < 1.3
    return v


def dance(r, t):
    v = rest(r)
    e = r.energy
    hop = abs(math.sin(math.pi * t / 0.6))
    v[(P_POSE, "position")] = (0.1 * e * wave(t, 1.2), 0.12 * e * hop)
    v[(P_POSE, "rotation")] = 6 * e * wave(t, 1.2)
    sq = 1 - hop
    sx = 1 + 0.06 * sq ** 3
    sy = 1 - 0.07 * sq ** 3
    # The last bar is a twirl: the body turns round once.
    spin = math.cos(TAU * smooth((t - 3.7) / 1.0)) if t > 3.6 else 1.0
    v[(P_POSE, "scale")] = (sx * spin, sy)
    v[(P_TORSO, "rotation")] = -3 * wave(t, 0.6)
    arms_up = window(t, 0.15, 2.3, 0.25)
    pump = window(t, 2.5, 3.55, 0.15)
    out = window(t, 3.65, 4.65, 0.15)
    lw = -150 + 22 * wave(t, 0.6)
    rw = 150 - 22 * wave(t, 0.6, 0.5)
    lp = -30 - 55 * max(0.0, wave(t, 0.6))
    rp = 30 + 55 * max(0.0, wave(t, 0.6, 0.5))
    v[(P_AL, "rotation")] = arms_up * lw + pump * lp + out * -80
    v[(P_AR, "rotation")] = arms_up * rw + pump * rp + out * 80
    v[(P_LL, "rotation")] = 16 * e * max(0.0, wave(t, 1.2))
    v[(P_LR, "rotation")] = -16 * e * max(0.0, wave(t, 1.2, 0.5))
    v["lid"] = r.blink(t, (2.45,))
    return v


# ---------------------------------------------------------------- answering a finger
# A tapped Moffle reacts on top of whatever pose it is in (standing, sitting, holding, bathing):
# a reaction changes the body, the eyes and, where the hands are free, the arms, and leaves the
# rest to the pose, so a held thing stays in the hands. Each returns to its pose at its end.


def react_giggle(r, v, t, free):
    """A giggle and a wiggle: eyes squeezed shut, the body shaking side to side."""
    w = window(t, 0.0, 1.2, 0.15)
    shake = wave(t, 0.24)
    v[(P_TORSO, "rotation")] = v[(P_TORSO, "rotation")] + 7 * shake * w
    px, py = v[(P_POSE, "position")]
    v[(P_POSE, "position")] = (px + 0.035 * shake * w, py)
    sx, sy = v[(P_POSE, "scale")]
    bob = abs(wave(t, 0.24))
    v[(P_POSE, "scale")] = (sx * (1 + 0.03 * bob * w), sy * (1 - 0.03 * bob * w))
    if free:
        v[(P_AL, "rotation")] = v[(P_AL, "rotation")] + (-14 + 8 * shake) * w
        v[(P_AR, "rotation")] = v[(P_AR, "rotation")] + (14 + 8 * shake) * w
    v["lid"] = 0.1 <= t < 1.05


def react_wave(r, v, t, free):
    """A wave hello with the right hand, the body leaning into it."""
    w = window(t, 0.0, 1.6, 0.25)
    up = r.aim(1, (r.shoulder[1][0] + 0.3, r.shoulder[1][1] + 0.55))
    base = v[(P_AR, "rotation")]
    v[(P_AR, "rotation")] = base + (up + 22 * wave(t, 0.4) - base) * w
    v[(P_TORSO, "rotation")] = v[(P_TORSO, "rotation")] - 4 * w
    v["lid"] = v["lid"] or 1.25 <= t < 1.38


def react_blink(r, v, t, free):
    """Surprised: a stretch up, two quick blinks, the arms flung out a little."""
    sc = keyed(t, [(0, (1.0, 1.0)), (0.1, (0.93, 1.09)), (0.3, (1.02, 0.98)), (0.45, (1.0, 1.0)),
                   (1.0, (1.0, 1.0))])
    sx, sy = v[(P_POSE, "scale")]
    v[(P_POSE, "scale")] = (sx * sc[0], sy * sc[1])
    px, py = v[(P_POSE, "position")]
    v[(P_POSE, "position")] = (px, py + keyed(t, [(0, 0.0), (0.1, 0.05), (0.3, 0.0)]))
    if free:
        out = keyed(t, [(0, 0.0), (0.1, 1.0), (0.7, 1.0), (1.0, 0.0)])
        v[(P_AL, "rotation")] = v[(P_AL, "rotation")] - 30 * out
        v[(P_AR, "rotation")] = v[(P_AR, "rotation")] + 30 * out
    v["lid"] = 0.35 <= t < 0.45 or 0.55 <= t < 0.65


def react_hop(r, v, t, free):
    """A little hop on the spot: crouch, up, a squash on landing."""
    y = keyed(t, [(0, 0.0), (0.12, -0.02), (0.3, 0.34), (0.42, 0.38), (0.58, 0.0), (1.0, 0.0)])
    sc = keyed(t, [(0, (1.0, 1.0)), (0.12, (1.12, 0.88)), (0.3, (0.92, 1.1)), (0.45, (1.0, 1.0)),
                   (0.6, (1.14, 0.86)), (0.75, (0.97, 1.03)), (1.0, (1.0, 1.0))])
    px, py = v[(P_POSE, "position")]
    v[(P_POSE, "position")] = (px, py + max(0.0, y) * r.energy)
    sx, sy = v[(P_POSE, "scale")]
    v[(P_POSE, "scale")] = (sx * sc[0], sy * sc[1])
    up = keyed(t, [(0, 0.0), (0.12, -0.2), (0.36, 1.0), (0.6, 0.0), (1.0, 0.0)])
    if free:
        v[(P_AL, "rotation")] = v[(P_AL, "rotation")] - 80 * up
        v[(P_AR, "rotation")] = v[(P_AR, "rotation")] + 80 * up
    v[(P_LL, "rotation")] = v[(P_LL, "rotation")] + 12 * max(0.0, up)
    v[(P_LR, "rotation")] = v[(P_LR, "rotation")] - 12 * max(0.0, up)
    v["lid"] = v["lid"] or 0.6 <= t < 0.7


# Name, motion, length; the order is the index of each reaction's voice (_reactionVoices).
REACTIONS = [("Giggle", react_giggle, 1.2), ("Wave", react_wave, 1.6), ("Blink", react_blink, 1.0),
             ("Hop", react_hop, 1.0)]
NEEDS_FREE_HANDS = {"Wave"}


def dangle(r, t):
    """Lifted by a finger: arms up holding on, legs swinging (the game speeds the clip up with
    the finger's speed), the body hanging a little longer."""
    v = rest(r)
    breathe(r, v, t, period=1.2, depth=0.5)
    v[(P_POSE, "scale")] = (0.97, 1.04)
    v[(P_POSE, "rotation")] = 3 * wave(t, 1.2, 0.25)
    v[(P_TORSO, "rotation")] = -2 * wave(t, 1.2)
    v[(P_AL, "rotation")] = -150 + 8 * wave(t, 1.2)
    v[(P_AR, "rotation")] = 150 - 8 * wave(t, 1.2, 0.5)
    v[(P_LL, "rotation")] = 24 * wave(t, 1.2)
    v[(P_LR, "rotation")] = 24 * wave(t, 1.2, 0.5)
    v["lid"] = 0.5 <= t < 0.63
    return v


def land(r, t):
    """Down with a soft thump: a squash, a stretch, arms coming down."""
    v = stand(r, 0.0)
    v[(P_POSE, "scale")] = keyed(t, [(0, (1.2, 0.8)), (0.1, (1.22, 0.78)), (0.24, (0.94, 1.07)),
                                     (0.38, (1.03, 0.98)), (0.55, (1.0, 1.0))])
    v[(P_AL, "rotation")] = keyed(t, [(0, -120.0), (0.12, -40.0), (0.3, 8.0), (0.55, 0.0)])
    v[(P_AR, "rotation")] = keyed(t, [(0, 120.0), (0.12, 40.0), (0.3, -8.0), (0.55, 0.0)])
    v[(P_LL, "rotation")] = keyed(t, [(0, 10.0), (0.15, -4.0), (0.3, 0.0)])
    v[(P_LR, "rotation")] = keyed(t, [(0, -10.0), (0.15, 4.0), (0.3, 0.0)])
    v["lid"] = 0.02 <= t < 0.16
    return v


# ---------------------------------------------------------------- hands: holding and actions
# An overlay changes the arms and the hand (and may tilt the torso or close the eyes) on top of
# a pose that can hold things: standing, sitting, sitting to the side.


def hold_with_both(r, v, hand, spread=0.26, lift=0.14):
    v[(P_HAND, "position")] = hand
    v[(P_AL, "rotation")] = r.aim(0, (hand[0] - spread, hand[1] + lift))
    v[(P_AR, "rotation")] = r.aim(1, (hand[0] + spread, hand[1] + lift))


def hold_with_right(r, v, hand):
    v[(P_HAND, "position")] = hand
    v[(P_AR, "rotation")] = r.aim(1, hand)


def tilt(v, degrees):
    v[(P_TORSO, "rotation")] = v[(P_TORSO, "rotation")] + degrees


def hold(r, v, t):
    hx, hy = r.hold
    hold_with_both(r, v, (hx, hy + 0.025 * swell(t, 2.4)))


def guitar(r, v, t):
    hx, hy = r.hold
    v[(P_HAND, "rotation")] = 32 + 3 * wave(t, 1.2)
    hold_with_both(r, v, (hx + 0.04, hy + 0.05))
    # The left hand on the neck, the right one strumming on every beat.
    v[(P_AL, "rotation")] = r.aim(0, (-r.half_w * 0.95, hy + 0.42))
    v[(P_AR, "rotation")] = r.aim(1, (0.18, hy + 0.12)) + 14 * abs(wave(t, 1.2))
    tilt(v, 3 * wave(t, 2.4))
    v[(P_TORSO, "position")] = (0.0, r.torso_y + 0.02 * abs(wave(t, 1.2)))


def knitting(r, v, t):
    hx, hy = r.hold
    v[(P_HAND, "position")] = (hx + 0.025 * wave(t, 0.8), hy + 0.04)
    hold_with_both(r, v, v[(P_HAND, "position")], spread=0.2, lift=0.12)
    v[(P_AL, "rotation")] += 7 * wave(t, 0.4)
    v[(P_AR, "rotation")] += 7 * wave(t, 0.4, 0.5)
    tilt(v, -3 + 1.5 * wave(t, 2.4))


def phone(r, v, t):
    ear = (r.shoulder[1][0] * 0.9, r.eye - 0.06)
    hold_with_right(r, v, ear)
    v[(P_HAND, "rotation")] = -18
    # Nods and chats, the free hand talking along.
    tilt(v, -5 + 3 * swell(t, 1.2))
    v[(P_AL, "rotation")] = -12 - 28 * window(t, 1.4, 2.9, 0.3) * (0.6 + 0.4 * wave(t, 0.6))
    v["lid"] = v["lid"] or 3.3 <= t < 3.43


def book(r, v, t):
    hx, hy = r.hold
    hand = (hx, max(hy, r.mouth - 0.62))
    hold_with_both(r, v, hand, spread=0.3, lift=0.2)
    tilt(v, -2 + 2 * wave(t, LOOP))
    # Turns a page at the start of each loop.
    turn = window(t, -0.05, 0.55, 0.2)  # with the rustle at the start of the pages' sound
    v[(P_AR, "rotation")] += -40 * turn
    v[(P_HAND, "rotation")] = 4 * wave(t, LOOP)


def drink(r, v, t):
    low = r.hold
    high = (0.06, max(r.hold[1], r.chin))
    # Two sips a loop, each with the gulps of the drinking sound (2.4 s, from its start).
    u = window(t, -0.3, 0.95, 0.3) + window(t, 2.1, 3.35, 0.3) + window(t, 4.5, 5.75, 0.3)
    hand = (low[0] + (high[0] - low[0]) * u, low[1] + (high[1] - low[1]) * u)
    hold_with_both(r, v, hand, spread=0.24, lift=0.12)
    v[(P_HAND, "rotation")] = DRINK_TILT * u
    tilt(v, 5 * u)
    v["lid"] = u > 0.85


def eat(r, v, t):
    low = r.hold
    high = (0.0, r.mouth - 0.3)
    u = max(0.0, wave(t, 0.8, 0.25)) ** 0.7  # at the mouth with each munch of its sound
    hand = (low[0], low[1] + (high[1] - low[1]) * u)
    hold_with_right(r, v, (hand[0] + 0.05, hand[1]))
    v[(P_AL, "rotation")] = r.aim(0, (hand[0] - 0.25, hand[1] + 0.05))
    v[(P_TORSO, "scale")] = (v[(P_TORSO, "scale")][0] + 0.02 * u,
                             v[(P_TORSO, "scale")][1] - 0.02 * u)


def straw(r, v, t):
    hand = (0.0, r.mouth - 0.42)
    hold_with_both(r, v, hand, spread=0.22, lift=0.1)
    sip = swell(t, 0.6)
    sx, sy = v[(P_TORSO, "scale")]
    v[(P_TORSO, "scale")] = (sx + 0.025 * sip, sy - 0.01 * sip)
    v["lid"] = v["lid"] or 1.8 <= t < 2.6


def towel(r, v, t):
    x = 0.26 * wave(t, 0.7)
    hand = (x, r.eye + 0.26)
    hold_with_both(r, v, hand, spread=0.22, lift=-0.05)
    v[(P_HAND, "rotation")] = 12 * wave(t, 0.7)
    tilt(v, -3 * wave(t, 0.7))
    v["lid"] = True


def hairdryer(r, v, t):
    hand = (r.shoulder[1][0] + 0.12 + 0.02 * wave(t, 0.2), r.eye + 0.08 + 0.03 * wave(t, 1.2))
    hold_with_right(r, v, hand)
    v[(P_HAND, "rotation")] = 55 + 10 * wave(t, 1.2)
    tilt(v, 4 * wave(t, 2.4))
    v[(P_AL, "rotation")] = -8 - 6 * wave(t, 1.2)
    v["lid"] = v["lid"] or 2.0 <= t < 2.8


def toothbrush(r, v, t):
    hand = (0.08 + 0.08 * wave(t, 0.24), r.mouth - 0.02)
    hold_with_right(r, v, hand)
    v[(P_HAND, "rotation")] = 90
    tilt(v, 2 * wave(t, 2.4))
    v[(P_AL, "rotation")] = -4 + 3 * wave(t, 2.4)


OVERLAYS = {"Hold": hold, "Guitar": guitar, "Knitting": knitting, "Phone": phone, "Book": book,
            "Drink": drink, "Eat": eat, "Straw": straw, "Towel": towel, "Hairdryer": hairdryer,
            "Toothbrush": toothbrush}
# Arms that reach in front of the body and the other arm.
FRONT_ARMS = {"Phone": ["RightArm"], "Hairdryer": ["RightArm"], "Toothbrush": ["RightArm"],
              "Eat": ["RightArm"], "Guitar": ["RightArm"]}

# ---------------------------------------------------------------- clips


def thin(keys, tol):
    """Drops keys that the straight line between their neighbours already gives."""
    if len(keys) <= 2:
        return keys

    def off(a, b, c):
        u = (b[0] - a[0]) / (c[0] - a[0])
        va, vb, vc = a[1], b[1], c[1]
        if isinstance(va, tuple):
            return max(abs(x + (z - x) * u - y) for x, y, z in zip(va, vb, vc))
        return abs(va + (vc - va) * u - vb)

    out = [keys[0]]
    i = 0
    while i < len(keys) - 1:
        j = i + 1
        while j + 1 < len(keys) and all(off(keys[i], keys[k], keys[j + 1]) <= tol
                                        for k in range(i + 1, j + 1)):
            j += 1
        out.append(keys[j])
        i = j
    if all(k[1] == out[0][1] for k in out):
        return [out[0]]
    return out


def rnd(v):
    if isinstance(v, tuple):
        return [round(x, 4) for x in v]
    return round(v, 3)


TOL = {"position": 0.003, "rotation": 0.35, "scale": 0.0025}


def build_clip(r, fn, length, loop, events):
    times = [round(i * STEP, 4) for i in range(int(round(length / STEP)) + 1)]
    samples = [fn(r, t) for t in times]
    tracks = []
    for key in rest(r):
        if not isinstance(key, tuple):
            continue
        path, prop = key
        keys = [(t, s[key]) for t, s in zip(times, samples)]
        keys = thin(keys, TOL[prop])
        tracks.append({"path": path, "property": prop,
                       "keys": [{"time": round(t, 3), "value": rnd(v)} for t, v in keys]})
    lid_keys, last = [], None
    for t, s in zip(times, samples):
        shown = bool(s["lid"]) and not s["closed"]
        if shown != last:
            lid_keys.append({"time": round(t, 3), "value": shown})
            last = shown
    tracks.append({"path": P_LID, "property": "shown", "keys": lid_keys})
    torso_keys, last = [], None
    for t, s in zip(times, samples):
        pic = "moffles/%s/%s" % (r.folder, "torso_eyes_closed" if s["closed"] else "torso")
        if pic != last:
            torso_keys.append({"time": round(t, 3), "value": sprite(pic)})
            last = pic
    tracks.append({"path": P_TORSO, "property": "sprite", "keys": torso_keys})
    return {"length": length, "tracks": tracks, "events": events}


def dress(body, sleeves, legs, front=(), sound=None, extra=()):
    """Key-frame calls at the start of a clip: clothes for the pose, limbs to the back or front,
    the pose's looping sound."""
    ev = [{"time": 0, "call": "SetSpriteForBody", "argument": body},
          {"time": 0, "call": "SetSpriteForLeftArm", "argument": sleeves[0]},
          {"time": 0, "call": "SetSpriteForRightArm", "argument": sleeves[1]},
          {"time": 0, "call": "SetSpriteForLeftLeg", "argument": legs[0]},
          {"time": 0, "call": "SetSpriteForRightLeg", "argument": legs[1]}]
    for part in ("LeftArm", "RightArm", "LeftLeg", "RightLeg"):
        ev.append({"time": 0, "call": "SetBodyPartToFront" if part in front else
                   "SetBodyPartToBack", "argument": part})
    if sound is not None:
        ev.append({"time": 0, "call": "SetSoundForObject", "argument": sound})
    ev.extend(extra)
    return ev


# ---------------------------------------------------------------- the state machine

FLAGS = ["Sitting", "ToTheSide", "Laying", "InBath", "WashingHands", "Jumping", "Holding",
         "Sleeping", "Dance", "Lifted"]
TRIGGERS = ["Jump", "Idle", "UpdateHolding"] + ACTIONS


def F(name, value=True):
    return {"flag": name, "is": value}


def T(name):
    return {"trigger": name}


# Which pose the flags ask for; each entry is a list of alternatives (conjunctions).
UPRIGHT = [F("Laying", False), F("InBath", False), F("WashingHands", False), F("Sitting", False)]
POSE_WHEN = {
    "Lie": [[F("Laying"), F("Sleeping", False)]],
    "Sleep": [[F("Laying"), F("Sleeping")]],
    "Bath": [[F("Laying", False), F("InBath")]],
    "Wash": [[F("Laying", False), F("InBath", False), F("WashingHands")]],
    "SitFront": [[F("Laying", False), F("InBath", False), F("WashingHands", False), F("Sitting"),
                  F("ToTheSide", False)]],
    "SitSide": [[F("Laying", False), F("InBath", False), F("WashingHands", False), F("Sitting"),
                 F("ToTheSide")]],
}
HOLDING_POSES = ["Stand", "SitFront", "SitSide"]
POSE_FN = {"Stand": stand, "SitFront": sit_front, "SitSide": sit_side, "Lie": lie,
           "Sleep": sleep, "Bath": bath, "Wash": wash}


def state_name(pose, arms):
    return pose if arms is None else "%s_%s" % (pose, arms)


def into_pose(pose, arms):
    """Transitions that leave for `pose`, keeping what the hands do where the pose allows. A
    Moffle whose hands were emptied in the same step goes to the plain pose: passing through the
    action would start its sound again."""
    out = []
    if arms is not None:
        keep = name_for("Stand" if pose == "Upright" else pose, arms)
        for alt in (POSE_WHEN[pose] if pose != "Upright" else [UPRIGHT]):
            if pose in HOLDING_POSES or pose == "Upright":
                out.append({"to": keep, "when": list(alt) + [F("Holding")]})
        for t in into_pose(pose, None):
            if pose in HOLDING_POSES or pose == "Upright":
                if F("Holding") in t["when"]:
                    continue  # still holding: the kept action above
                if F("Holding", False) not in t["when"]:
                    t = dict(t, when=t["when"] + [F("Holding", False)])
            out.append(t)
        return out
    if pose == "Upright":
        out.append({"to": "Dance", "when": UPRIGHT + [F("Dance"), F("Holding", False)]})
        out.append({"to": "StandHold", "when": UPRIGHT + [F("Holding")]})
        out.append({"to": "GetUp", "when": UPRIGHT + [F("Dance", False)]})
        return out
    for alt in POSE_WHEN[pose]:
        if pose in HOLDING_POSES:
            out.append({"to": pose + "Hold", "when": alt + [F("Holding")]})
            out.append({"to": pose, "when": alt + [F("Holding", False)]})
        else:
            out.append({"to": pose, "when": alt})
    return out


def name_for(pose, arms):
    if arms == "Hold":
        return pose + "Hold"
    return state_name(pose, arms)


def build(r):
    states, clips = {}, {}

    def add(name, clip, transitions, loop=True):
        states[name] = {"clip": name, "transitions": transitions}
        if not loop:
            states[name]["loop"] = False
        clips[name] = clip

    # States a tap can interrupt with a reaction: motion, clothes, transitions, free hands,
    # whether it can hop (a busy action keeps its feet down).
    reacting = {}
    all_poses = ["Upright", "SitFront", "SitSide", "Lie", "Sleep", "Bath", "Wash"]
    dress_for = {
        "Stand": (BODY_STAND, SLEEVES, LEGS), "SitFront": (BODY_SIT, SLEEVES, LEGS),
        "SitSide": (BODY_SIT, SLEEVES, LEGS), "Lie": (BODY_LIE, SLEEVES, LEGS_BED),
        "Sleep": (BODY_LIE, SLEEVES, LEGS_BED), "Bath": (BARE, (BARE, BARE), (BARE, BARE)),
        "Wash": (BODY_STAND, SLEEVES_ROLLED, LEGS),
    }

    # The poses that can hold: plain, holding, and one state per action.
    for pose in HOLDING_POSES:
        here = "Upright" if pose == "Stand" else pose
        for arms in [None, "Hold"] + ACTIONS:
            name = name_for(pose, arms)
            arms_key = None if arms is None else arms
            tr = []
            # Actions first: the trigger comes with "Holding" already set.
            for a in ACTIONS:
                tr.append({"to": name_for(pose, a), "when": [T(a)]})
            for other in all_poses:
                if other == here:
                    continue
                tr += into_pose(other, arms_key if arms is not None else None)
            if arms is None:
                tr.append({"to": pose + "Hold", "when": [F("Holding")]})
                if pose == "Stand":
                    tr.append({"to": "Jump", "when": [T("Jump")]})
                    tr.append({"to": "Dance", "when": [F("Dance"), F("Holding", False)]})
            else:
                tr.append({"to": pose, "when": [F("Holding", False)]})
                tr.append({"to": name, "when": [T("UpdateHolding")]})
            tr.append({"to": name, "when": [T("Idle")]})
            base = POSE_FN[pose]
            if arms is None:
                fn = base
            else:
                overlay = OVERLAYS[arms]

                def fn(rr, t, base=base, overlay=overlay):
                    v = base(rr, t)
                    overlay(rr, v, t)
                    return v
            body, sleeves, legs = dress_for[pose]
            front = list(FRONT_ARMS.get(arms, []))
            if pose == "SitSide":
                front += ["RightLeg"]
                if arms is None:
                    front += ["RightArm"]
            sound = SOUND[arms] if arms in ACTIONS else None
            extra = []
            if arms == "Drink":
                extra.append({"time": LOOP - 0.05, "call": "MoffleDoneDrinking"})
            add(name, build_clip(r, fn, LOOP, True, dress(body, sleeves, legs, front, sound,
                                                          extra)), tr)
            reacting[name] = (fn, (body, sleeves, legs, front, sound), tr,
                              arms is None, arms is None or arms == "Hold")

    # Poses without hands to spare.
    for pose in ["Lie", "Sleep", "Bath", "Wash"]:
        tr = []
        for other in all_poses:
            if other != pose:
                tr += into_pose(other, None)
        tr.append({"to": pose, "when": [T("Idle")]})
        body, sleeves, legs = dress_for[pose]
        sound = {"Sleep": SOUND["Sleep"], "Bath": SOUND["Bath"], "Wash": SOUND["Wash"]}.get(pose)
        add(pose, build_clip(r, POSE_FN[pose], LOOP, True, dress(body, sleeves, legs, (), sound)),
            tr)
        if pose in ("Bath", "Wash"):
            reacting[pose] = (POSE_FN[pose], (body, sleeves, legs, (), sound), tr, False, False)

    # Getting up, bouncing and dancing: upright, hands free.
    away = []
    for other in all_poses[1:]:
        away += into_pose(other, None)
    add("GetUp", build_clip(r, wobble, 0.45, False, dress(BODY_STAND, SLEEVES, LEGS)),
        [{"to": "StandHold", "when": [F("Holding")]}] + away +
        [{"to": "Jump", "when": [T("Jump")]}, {"to": "Stand", "exitTime": 1}], loop=False)
    add("Jump", build_clip(r, jump, 1.5, False, dress(BODY_STAND, SLEEVES, LEGS)),
        away + [{"to": "Stand", "when": [F("Jumping", False)]},
                {"to": "Stand", "when": [T("Idle")]}, {"to": "Stand", "exitTime": 1}], loop=False)
    add("Dance", build_clip(r, dance, LOOP, True, dress(BODY_STAND, SLEEVES, LEGS)),
        away + [{"to": "StandHold", "when": [F("Holding")]},
                {"to": "Stand", "when": [F("Dance", False)]},
                {"to": "Dance", "when": [T("Idle")]}])

    # Reactions to a tap, one state per state that can react: React_<state>_<reaction>. The game
    # plays them by name and never the same one twice running; each ends back in its state. A
    # reaction is short, so it only needs its way back: lifted, the any-state Dangle takes it,
    # and whatever else the flags ask is done by its state once it is back. A Moffle busy with
    # an action reacts as one just holding the thing (the same clips), then goes on with it.
    reaction_clips = {}
    for base, (fn, (body, sleeves, legs, front, sound), tr, free, hops) in reacting.items():
        pose = next((p for p in HOLDING_POSES if base == p or base.startswith(p + "_") or
                     base == p + "Hold"), base)
        acting = base not in (pose, pose + "Hold") and pose in HOLDING_POSES
        shared = pose + "Hold" if acting else base
        for reaction, motion, length in REACTIONS:
            if reaction in NEEDS_FREE_HANDS and not free:
                continue
            if reaction == "Hop" and (not hops or base in ("Bath", "Wash")):
                continue
            clip = "React_%s_%s" % (shared, reaction)
            if clip not in reaction_clips:
                sfn, (sb, ss, sl, sf, _), _, sfree, _ = reacting[shared]

                def rfn(rr, t, fn=sfn, motion=motion, free=sfree):
                    v = fn(rr, t)
                    motion(rr, v, t, free)
                    return v
                limbs = list(sf)
                if reaction == "Wave" and "RightArm" not in limbs:
                    limbs.append("RightArm")
                # The base's looping sound, if any, goes on: no sound call here.
                clips[clip] = build_clip(r, rfn, length, False, dress(sb, ss, sl, limbs))
                reaction_clips[clip] = True
            states["React_%s_%s" % (base, reaction)] = {
                "clip": clip, "loop": False,
                "transitions": [{"to": base, "when": [T("Idle")]}, {"to": base, "exitTime": 1}]}

    # Lifted by a finger (and falling after it): dangling, then a landing.
    add("Dangle", build_clip(r, dangle, 1.2, True, dress(BODY_STAND, SLEEVES, LEGS)),
        [{"to": "Jump", "when": [T("Jump")]}] + away +
        [{"to": "StandHold", "when": [F("Holding")]},
         {"to": "Stand", "when": [F("Lifted", False)]}])
    add("Land", build_clip(r, land, 0.55, False, dress(BODY_STAND, SLEEVES, LEGS)),
        [{"to": "Jump", "when": [T("Jump")]}] + away +
        [{"to": "StandHold", "when": [F("Holding")]}, {"to": "Stand", "exitTime": 1}], loop=False)
    any_state = [{"to": "Dangle", "when": UPRIGHT + [F("Lifted"), F("Holding", False)]}]

    params = {n: "flag" for n in FLAGS}
    params.update({n: "trigger" for n in TRIGGERS})
    return {"parameters": params, "entry": "Stand", "states": states, "any": any_state,
            "clips": clips}


# ---------------------------------------------------------------- the object tree


def part(name, picture, order, position=None, children=(), shown=True, extra=()):
    # The room's shared material: the Moffles fade with the room's things while walls are painted.
    sr = {"type": "SpriteRenderer", "sprite": sprite(picture), "sortingLayer": LAYER,
          "sortingOrder": order, "material": "RoomObjects"}
    if not shown:
        sr["shown"] = False
    o = {"name": name}
    if position is not None:
        o["position"] = [round(position[0], 4), round(position[1], 4)]
    o["components"] = [sr, {"type": "MoffleRendererSorter", "_startValue": order}] + list(extra)
    if children:
        o["children"] = list(children)
    return o


def template(r):
    f = "moffles/" + r.folder + "/"
    wear = clothes_arrays(r.folder)
    day = wear["day"]
    ty = r.torso_y
    torso_children = [
        part("Clothes", day[BODY_STAND]["picture"], 5),
        part("Eyelids", f + "eyelids", 6, shown=False),
        part("ArmLeft", f + "arm_left", 7, r.shoulder[0],
             [part("Sleeve", day[SLEEVES[0]]["picture"], 8)]),
        part("ArmRight", f + "arm_right", 9, r.shoulder[1],
             [part("Sleeve", day[SLEEVES[1]]["picture"], 10)]),
        {"name": "Hand", "position": [0, round(r.hold[1], 4)], "scale": [HAND_SCALE, HAND_SCALE],
         "components": [{"type": "MoffleRendererSorter", "_startValue": 11}]},
    ]
    pose = {"name": "Pose", "children": [
        part("LegLeft", f + "leg_left", 0, r.hips[0], [part("Clothes", day[LEGS[0]]["picture"], 1)]),
        part("LegRight", f + "leg_right", 2, r.hips[1],
             [part("Clothes", day[LEGS[1]]["picture"], 3)]),
        part("Torso", f + "torso", 4, (0, ty), torso_children),
    ]}
    # The soft shadow on the floor, outside the animated pose; drawn just behind the Moffle.
    shadow = {"name": "Shadow", "position": [0, 0.03],
              "scale": [round(r.width * 0.95 / 1.02, 3), round(min(1.0, r.width * 0.95 / 1.02), 3)],
              "components": [
                  {"type": "SpriteRenderer", "sprite": sprite("common/contact_shadow"),
                   "sortingLayer": LAYER, "sortingOrder": -1, "material": "RoomObjects"},
                  {"type": "MoffleRendererSorter", "_startValue": -1},
                  {"type": "ContactShadow", "_opacity": 0.9}]}
    rig = {"name": "Rig", "components": [
        {"type": "MoffleAnimationController",
         "_dayClothes": wear["day"], "_nightClothes": wear["night"],
         "_moffleTorso": "./Pose/Torso", "_moffleLeftLeg": "./Pose/LegLeft",
         "_moffleRightLeg": "./Pose/LegRight", "_moffleObject": "./Pose/Torso",
         "_leftArmF": "./Pose/Torso/ArmLeft", "_rightArmF": "./Pose/Torso/ArmRight",
         "_leftFootF": "./Pose/LegLeft", "_rightFootF": "./Pose/LegRight",
         "_leftArmClothesF": "./Pose/Torso/ArmLeft/Sleeve",
         "_rightArmClothesF": "./Pose/Torso/ArmRight/Sleeve",
         "_leftFootClothesF": "./Pose/LegLeft/Clothes",
         "_rightFootClothesF": "./Pose/LegRight/Clothes",
         "_bodyClothesF": "./Pose/Torso/Clothes",
         "_holderObjectMoffleRenderer": "./Pose/Torso/Hand",
         "_animationsSounds": ANIMATION_SOUNDS,
         "_getObjectSounds": ["moffle/%s-thanks-%d" % (r.folder, i) for i in (1, 2, 3)],
         # The Moffle's own voice (content/audio/source/make_voices.py): one word per reaction,
         # in the order of REACTIONS, a squeal when lifted, a word on landing, a yawn.
         "_reactionVoices": ["moffle/%s-%s" % (r.folder, w) for w in ("laugh", "hi", "ooh", "whee")],
         "_liftVoice": "moffle/%s-squeal" % r.folder,
         "_landVoices": ["moffle/%s-%s" % (r.folder, w) for w in ("oof", "uhoh")],
         "_landSound": "moffle/land-thump",
         "_yawnVoice": "moffle/%s-yawn" % r.folder,
         "_heldThingSize": list(r.held_size)},
        {"type": "Animator", "controller": "Moffle" + r.name},
        {"type": "AudioSource", "volume": 0.8, "pitch": r.pitch},
    ], "children": [shadow, pose]}
    h, w = r.height, r.width
    # Colliders: where a finger takes the Moffle, what lands on the floor. They stay upright
    # (outside the mirrored rig), so the offsets the Moffle sets for poses mean the same on both
    # sides. Head and feet carry an empty renderer so the pointer ranks them with the Moffle's
    # layer; the body holds the rig and ranks with its frontmost picture.
    # A finger anywhere on the drawing takes the Moffle: the head box reaches over the ears,
    # tufts and antennae, the body box from the soles of the shoes to the head and out to the
    # hands. No box reaches below the feet, which find the floor: the Moffle lands where its
    # feet do.
    head_y0 = r.eyes_y - 0.3
    top = h + 0.05
    sole = 0.0
    head = {"name": "Head", "components": [
        {"type": "BoxCollider2D", "offset": [0, round((head_y0 + top) / 2, 3)],
         "size": [round(w * 1.02, 3), round(top - head_y0, 3)]},
        {"type": "SpriteRenderer", "sortingLayer": LAYER}]}
    reach = max(w * 1.02, 2 * max(abs(x) for x, _ in r.hands) + 0.24)
    body = {"name": "Body", "components": [
        {"type": "BoxCollider2D", "offset": [0, round((sole + head_y0) / 2, 3)],
         "size": [round(reach, 3), round(head_y0 - sole, 3)]}], "children": [rig]}
    # The feet find the floor (a trigger); they span the shoes, so a finger on a shoe takes the
    # Moffle even while its body box is off (its hands hold something).
    feet = {"name": "Feet", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "offset": [0, 0.13],
         "size": [round(abs(r.hips[1][0] - r.hips[0][0]) + 0.62, 3), 0.26]},
        {"type": "SpriteRenderer", "sortingLayer": LAYER}]}
    head_mid = round(r.eyes_y - h / 2, 3)
    return {
        "name": r.name,
        "components": [
            {"type": "Moffle", "_nameOfThisMoffle": r.name,
             "_headCollider": "./Head", "_bodyCollider": "./Body", "_feetCollider": "./Feet",
             # Lying, the rig turns a quarter and centres the body on the root: the head lies
             # this far to the side.
             "_layingInBedHeadColliderXCoorOffset": head_mid,
             "_inBathHeadColliderYCoorOffset": round(r.eyes_y - 0.5, 3),
             "_sittingToTheLeftSideHeadXCoorOffset": -0.12,
             "_sittingToTheLeftSideBodyXCoorOffset": -0.08},
            {"type": "Rigidbody2D"},
            {"type": "SentDropEffect", "_thisDropEffectTag": "Moffle"},
            {"type": "SentHoverEffect", "_thisHoverEffectTag": "Moffle"},
        ],
        "children": [head, feet, body],
    }


def write_json(path, data):
    with open(path, "w") as fh:
        json.dump(data, fh, separators=(",", ":"))
        fh.write("\n")


def write_pretty(path, data):
    with open(path, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def main():
    for name, d in RIGS.items():
        r = Rig(name, d)
        write_pretty(os.path.join(CONTENT, "scenes", "templates", "moffles", name + ".json"),
                     template(r))
        write_json(os.path.join(CONTENT, "animations", "Moffle%s.json" % name), build(r))
    print("wrote %d Moffles" % len(RIGS))


if __name__ == "__main__":
    main()
