#!/usr/bin/env python3
"""Writes the animation controllers of the intro's parts (content/animations/Intro*.json).

Every part waits hidden until its "Activate" trigger, plays once (calling PlaySound from a key
frame) and hides again; a tap while it plays starts it over. Paths are children of the part.
Run it again after changing a motion: python3 content/animations/source/make_intro.py
"""
import json
import math
import os

from make_moffles import sprite  # pictures with the pivots the art notes give

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def track(path, prop, keys):
    return {"path": path, "property": prop,
            "keys": [{"time": round(t, 3), "value": v} for t, v in keys]}


def part(hidden_tracks, play, length, events, idle=None):
    """A controller: Idle (hidden, or `idle` when the part shows while waiting) and Play."""
    idle_clip = idle or {"length": 1, "tracks": hidden_tracks}
    return {
        "parameters": {"Activate": "trigger"},
        "entry": "Idle",
        "states": {
            "Idle": {"clip": "Idle", "transitions": [{"to": "Play", "when": [{"trigger": "Activate"}]}]},
            "Play": {"clip": "Play", "loop": False, "transitions": [
                {"to": "Play", "when": [{"trigger": "Activate"}]},
                {"to": "Idle", "exitTime": 1}]},
        },
        "clips": {"Idle": idle_clip,
                  "Play": {"length": length, "tracks": play, "events": events}},
    }


def sound(*times):
    return [{"time": t, "call": "PlaySound"} for t in times]


def peep():
    """A Moffle pops up behind a window sill, sways, blinks and ducks down again."""
    hidden = [track("Moffle", "scale", [(0, [0.48, 0.02])]),
              track("Moffle", "shown", [(0, False)]),
              track("Moffle", "rotation", [(0, 0)]),
              track("Moffle/Eyelids", "shown", [(0, False)])]
    play = [track("Moffle", "shown", [(0, True), (2.3, False)]),
            track("Moffle", "scale", [(0, [0.48, 0.02]), (0.2, [0.44, 0.56]), (0.32, [0.5, 0.44]),
                                      (0.44, [0.47, 0.5]), (0.55, [0.48, 0.48]), (1.85, [0.48, 0.48]),
                                      (1.95, [0.5, 0.44]), (2.25, [0.48, 0.02])]),
            track("Moffle", "rotation", [(0, 0), (0.6, 0), (0.85, 9), (1.15, -9), (1.45, 6),
                                         (1.7, 0)]),
            track("Moffle/Eyelids", "shown", [(0, False), (1.25, True), (1.38, False)])]
    return part(hidden, play, 2.4, sound(0.12))


def smoke():
    """Three puffs rise from a chimney, growing and fading."""
    hidden, play = [], []
    for i in range(3):
        p = "Puff%d" % (i + 1)
        hidden += [track(p, "shown", [(0, False)]), track(p, "scale", [(0, [0.3, 0.3])]),
                   track(p, "position", [(0, [0, 0])]), track(p, "color", [(0, [1, 1, 1, 1])])]
        t0 = 0.45 * i
        drift = 0.25 + 0.12 * i
        play += [track(p, "shown", [(0, False), (t0, True), (t0 + 2.0, False)]),
                 track(p, "position", [(0, [0, 0]), (t0, [0, 0]), (t0 + 1.0, [drift * 0.5, 0.75]),
                                       (t0 + 2.0, [drift, 1.5])]),
                 track(p, "scale", [(0, [0.3, 0.3]), (t0, [0.3, 0.3]), (t0 + 0.3, [0.75, 0.75]),
                                    (t0 + 2.0, [1.25, 1.25])]),
                 track(p, "color", [(0, [1, 1, 1, 1]), (t0 + 0.9, [1, 1, 1, 1]),
                                    (t0 + 2.0, [1, 1, 1, 0])])]
    return part(hidden, play, 3.0, sound(0.02, 0.47, 0.92))


def smoke_rings():
    """The stovepipe blows four smoke rings that wobble up and drift off to the left."""
    hidden, play = [], []
    for i in range(4):
        p = "Ring%d" % (i + 1)
        hidden += [track(p, "shown", [(0, False)]), track(p, "scale", [(0, [0.4, 0.4])]),
                   track(p, "position", [(0, [0, 0])]), track(p, "color", [(0, [1, 1, 1, 1])])]
        t0 = 0.35 * i
        drift = -0.35 - 0.1 * i
        play += [track(p, "shown", [(0, False), (t0, True), (t0 + 1.9, False)]),
                 track(p, "position", [(0, [0, 0]), (t0, [0, 0]), (t0 + 0.6, [drift * 0.3, 0.5]),
                                       (t0 + 1.2, [drift * 0.7, 1.0]), (t0 + 1.9, [drift, 1.45])]),
                 track(p, "scale", [(0, [0.4, 0.4]), (t0, [0.4, 0.4]), (t0 + 0.25, [0.9, 0.7]),
                                    (t0 + 0.5, [0.8, 0.85]), (t0 + 1.9, [1.4, 1.2])]),
                 track(p, "color", [(0, [1, 1, 1, 1]), (t0 + 1.0, [1, 1, 1, 1]),
                                    (t0 + 1.9, [1, 1, 1, 0])])]
    return part(hidden, play, 3.0, sound(0.02, 0.72))


def cloud():
    """A cloud drifts slowly across the whole sky."""
    hidden = [track("Cloud", "position", [(0, [-12, 0])]), track("Cloud", "shown", [(0, False)])]
    keys = [(t, [-12 + 24 * t / 16.0, 0.15 * math.sin(t * 0.8)]) for t in range(0, 17)]
    play = [track("Cloud", "shown", [(0, True), (16, False)]), track("Cloud", "position", keys)]
    return part(hidden, play, 16, sound(0.1))


def flight(child, frames, start, end, length, bob, flap, sounds, tilt=0.0):
    """Something flying from `start` to `end`, bobbing, with its picture frames swapped."""
    hidden = [track(child, "position", [(0, start)]), track(child, "shown", [(0, False)]),
              track(child, "rotation", [(0, 0)])]
    if frames:
        hidden.append(track(child, "sprite", [(0, frames[0])]))
    n = int(length * 10)
    pos, rot = [], []
    for k in range(n + 1):
        t = length * k / n
        u = t / length
        x = start[0] + (end[0] - start[0]) * u
        y = start[1] + (end[1] - start[1]) * u + bob * math.sin(u * math.pi * 5)
        pos.append((t, [round(x, 3), round(y, 3)]))
        rot.append((t, round(tilt * math.cos(u * math.pi * 5), 2)))
    play = [track(child, "shown", [(0, True), (length, False)]),
            track(child, "position", pos), track(child, "rotation", rot)]
    if frames:
        fk, t, i = [], 0.0, 0
        while t < length:
            fk.append((t, frames[i % len(frames)]))
            t += flap
            i += 1
        play.append(track(child, "sprite", fk))
    return part(hidden, play, length, sound(*sounds))


def butterfly():
    """A butterfly flutters up from the grass, loops round and settles away; its wings beat."""
    hidden = [track("Butterfly", "shown", [(0, False)]), track("Butterfly", "position", [(0, [0, 0])]),
              track("Butterfly", "scale", [(0, [1, 1])])]
    path = [(0, [0, 0]), (0.6, [0.5, 0.9]), (1.2, [1.3, 1.3]), (1.8, [1.9, 0.8]), (2.4, [1.4, 0.3]),
            (3.0, [0.6, 0.7]), (3.6, [1.1, 1.6]), (4.2, [2.2, 2.0]), (5.0, [3.4, 1.2])]
    flaps, t, k = [], 0.0, 0
    while t <= 5.0:
        flaps.append((round(t, 2), [1, 1] if k % 2 == 0 else [0.35, 1]))
        t += 0.12
        k += 1
    play = [track("Butterfly", "shown", [(0, True), (5.0, False)]),
            track("Butterfly", "position", path), track("Butterfly", "scale", flaps)]
    return part(hidden, play, 5.0, sound(0.05, 2.4))


def bunny():
    """A bunny hops in, looks round with a twitch of its nose and hops off again."""
    hidden = [track("Bunny", "shown", [(0, False)]), track("Bunny", "position", [(0, [-4.5, 0])]),
              track("Bunny", "scale", [(0, [-1, 1])])]
    pos, sc = [], []
    t = 0.0
    x = -4.5
    for hop in range(3):   # in, facing right (mirrored)
        pos += [(t, [x, 0]), (t + 0.2, [x + 0.75, 0.45]), (t + 0.4, [x + 1.5, 0])]
        sc += [(t, [-1.05, 0.92]), (t + 0.12, [-0.94, 1.08]), (t + 0.38, [-1, 1]),
               (t + 0.44, [-1.08, 0.9])]
        t += 0.5
        x += 1.5
    sc += [(t + 0.1, [-1, 1]), (t + 0.8, [-1, 1]), (t + 0.9, [1, 1]), (t + 1.6, [1, 1]),
           (t + 1.7, [-1, 1]), (t + 1.9, [-1.05, 1.05])]
    pos += [(t + 1.9, [x, 0])]
    t += 2.0
    for hop in range(3):   # and out again, back the way it came
        pos += [(t, [x, 0]), (t + 0.2, [x - 0.75, 0.45]), (t + 0.4, [x - 1.5, 0])]
        sc += [(t, [1.05, 0.92]), (t + 0.12, [0.94, 1.08]), (t + 0.38, [1, 1])]
        t += 0.5
        x -= 1.5
    play = [track("Bunny", "shown", [(0, True), (t, False)]), track("Bunny", "position", pos),
            track("Bunny", "scale", sc)]
    return part(hidden, play, t, sound(0.05, 2.2))


def owl():
    """An owl pops up in the attic window, tilts its head this way and that, and ducks."""
    hidden = [track("Owl", "shown", [(0, False)]), track("Owl", "scale", [(0, [1, 0.05])]),
              track("Owl", "rotation", [(0, 0)])]
    play = [track("Owl", "shown", [(0, True), (2.6, False)]),
            track("Owl", "scale", [(0, [1, 0.05]), (0.2, [0.95, 1.1]), (0.35, [1.03, 0.96]),
                                   (0.45, [1, 1]), (2.2, [1, 1]), (2.55, [1, 0.05])]),
            track("Owl", "rotation", [(0, 0), (0.6, 0), (0.8, 14), (1.2, 14), (1.4, -14),
                                      (1.8, -14), (2.0, 0)])]
    return part(hidden, play, 2.7, sound(0.3, 1.3))


def door():
    """The front door opens, a Moffle peeks out and waves a hello, and the door shuts."""
    hidden = [track("Open", "shown", [(0, False)]), track("Moffle", "shown", [(0, False)]),
              track("Moffle", "scale", [(0, [0.5, 0.02])]), track("Moffle", "rotation", [(0, 0)]),
              track("Moffle/Eyelids", "shown", [(0, False)])]
    play = [track("Open", "shown", [(0, False), (0.08, True), (2.7, False)]),
            track("Moffle", "shown", [(0, False), (0.3, True), (2.5, False)]),
            track("Moffle", "scale", [(0, [0.5, 0.02]), (0.3, [0.5, 0.02]), (0.5, [0.47, 0.56]),
                                      (0.62, [0.52, 0.47]), (0.75, [0.5, 0.5]), (2.2, [0.5, 0.5]),
                                      (2.45, [0.5, 0.02])]),
            track("Moffle", "rotation", [(0, 0), (0.9, 0), (1.1, 8), (1.35, -8), (1.6, 8), (1.85, 0)]),
            track("Moffle/Eyelids", "shown", [(0, False), (1.9, True), (2.02, False)])]
    return part(hidden, play, 2.8, sound(0.02))


def start_button():
    """The start button breathes while it waits, and pops when its time comes."""
    idle = {"length": 2.0, "tracks": [track("", "scale", [(0, [1, 1]), (1.0, [1.05, 1.05]),
                                                          (2.0, [1, 1])])]}
    play = [track("", "scale", [(0, [1, 1]), (0.12, [1.2, 0.9]), (0.26, [0.92, 1.1]),
                                (0.4, [1.06, 0.97]), (0.55, [1, 1])])]
    return part([], play, 0.6, sound(0.05), idle=idle)


def sun():
    """The sun laughs: its happy face over the painted one, a bounce and a turn of its rays."""
    hidden = [track("Face", "shown", [(0, False)]), track("Face", "scale", [(0, [1, 1])]),
              track("Face", "rotation", [(0, 0)])]
    play = [track("Face", "shown", [(0, True), (1.6, False)]),
            track("Face", "scale", [(0, [1, 1]), (0.12, [1.16, 1.16]), (0.3, [0.96, 0.96]),
                                    (0.46, [1.08, 1.08]), (0.62, [1, 1]), (1.6, [1, 1])]),
            track("Face", "rotation", [(0, 0), (0.35, 18), (0.75, -10), (1.1, 6), (1.45, 0)])]
    return part(hidden, play, 1.7, sound(0.01))


def main():
    controllers = {
        "IntroSun": sun(),
        "IntroPeep": peep(),
        "IntroSmoke": smoke(),
        "IntroSmokeRings": smoke_rings(),
        "IntroCloud": cloud(),
        "IntroBird": flight("Bird", [sprite("intro/bird_up"), sprite("intro/bird_down")],
                            [-11, 0], [11, 1.4], 7.0, 0.35, 0.14, (0.6, 2.4, 4.6), tilt=8),
        "IntroPlane": flight("Plane", None, [-12, 0], [12, 0.3], 10.0, 0.2, 0, (0.1,), tilt=4),
        "IntroButterfly": butterfly(),
        "IntroBunny": bunny(),
        "IntroOwl": owl(),
        "IntroDoor": door(),
        "IntroStartButton": start_button(),
    }
    for name, c in controllers.items():
        with open(os.path.join(OUT, name + ".json"), "w") as fh:
            json.dump(c, fh, separators=(",", ":"))
            fh.write("\n")
    print("wrote %d intro controllers" % len(controllers))


if __name__ == "__main__":
    main()
