#!/usr/bin/env python3
"""Writes the kitchen fire's sounds (content/audio/kitchen/*.json): the cooker's knobs, the wood
stove and its crackle, the lighter, the candles and the food.

The crackle is a loop of LOOP seconds that joins its end to its start without a gap: its warm bed
is two noises cross-faded at equal power, so the loudness never dips at the join, and every
crackle and pop lies wholly inside the loop. The stove plays it at a volume that grows with the
wood. Run it again after changing a sound: python3 content/audio/source/make_fire.py
"""
import json
import math
import os
import random

LOOP = 4.0
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "kitchen")


def crossfade(layer, steps=16):
    a, b = dict(layer), dict(layer)
    a["envelope"] = [[round(LOOP * i / steps, 4), round(abs(math.cos(math.pi * i / steps)), 4)] for i in range(steps + 1)]
    b["envelope"] = [[round(LOOP * i / steps, 4), round(abs(math.sin(math.pi * i / steps)), 4)] for i in range(steps + 1)]
    return [a, b]


def crackle():
    rnd = random.Random(7)
    layers = []
    # The fire's breath: a soft low roar and a warmer hiss above it.
    layers += crossfade({"wave": "pink-noise", "gain": 0.55,
                         "filter": [{"type": "bandpass", "cutoff": 260, "q": 0.7}, {"type": "lowpass", "cutoff": 700}]})
    layers += crossfade({"wave": "pink-noise", "gain": 0.12,
                         "filter": [{"type": "bandpass", "cutoff": 1400, "q": 0.9}]})
    # Crackles: little dry snaps at uneven times, some in small clusters, none across the join.
    t = 0.05
    while t < LOOP - 0.12:
        n = rnd.choice((1, 1, 2, 3))
        for k in range(n):
            d = t + k * rnd.uniform(0.015, 0.05)
            if d > LOOP - 0.08:
                break
            layers.append({"wave": "white-noise", "delay": round(d, 4),
                           "envelope": {"attack": 0.0004, "decay": round(rnd.uniform(0.004, 0.016), 4)},
                           "gain": round(rnd.uniform(0.25, 0.7), 3), "pan": round(rnd.uniform(-0.4, 0.4), 2),
                           "filter": {"type": "bandpass", "cutoff": rnd.choice((1800, 2400, 3200, 4200)), "q": 1.3}})
        # Now and then a deeper pop of a log settling.
        if rnd.random() < 0.25 and t < LOOP - 0.3:
            layers.append({"wave": "sine", "freq": rnd.choice((150, 180, 210)), "sweep": {"to": 90, "time": 0.08},
                           "delay": round(t + 0.02, 4), "envelope": {"attack": 0.002, "decay": 0.12}, "gain": 0.35})
        t += rnd.uniform(0.09, 0.32)
    return {"about": "The wood stove's fire: a soft roar with dry crackles and a log settling now and then; "
                     "loops seamlessly (%g s)." % LOOP,
            "gain": 1.0, "length": LOOP, "layers": layers}


def click(freq=2200, gain=0.45):
    return {"wave": "white-noise", "envelope": {"attack": 0.0005, "decay": 0.008}, "gain": gain,
            "filter": {"type": "bandpass", "cutoff": freq, "q": 1.4}}


SOUNDS = {
    "knob-on": {"about": "A hotplate's knob turned on: a ratchety click and a warm rising hum.",
                "gain": 1.216,
                "layers": [click(), click(2600, 0.3) | {"delay": 0.035},
                           {"wave": "triangle", "freq": "C4", "sweep": {"to": "G4", "time": 0.25},
                            "envelope": {"attack": 0.03, "decay": 0.35}, "gain": 0.45, "delay": 0.05,
                            "filter": {"type": "lowpass", "cutoff": 1500}}]},
    "knob-off": {"about": "A hotplate's knob turned off: the click and a hum that sinks away.",
                 "gain": 1.365,
                 "layers": [click(), click(1900, 0.3) | {"delay": 0.035},
                            {"wave": "triangle", "freq": "G4", "sweep": {"to": "C4", "time": 0.25},
                             "envelope": {"attack": 0.01, "decay": 0.3}, "gain": 0.4, "delay": 0.05,
                             "filter": {"type": "lowpass", "cutoff": 1500}}]},
    "oven-on": {"about": "The oven switched on: a click, a soft whoomp of warmth and a little ding.",
                "gain": 2.371,
                "layers": [click(),
                           {"wave": "pink-noise", "envelope": {"attack": 0.04, "decay": 0.3}, "gain": 0.5, "delay": 0.03,
                            "filter": [{"type": "bandpass", "cutoff": 300, "to": 700, "time": 0.2, "q": 0.8}]},
                           {"wave": "sine", "freq": "E6", "envelope": {"attack": 0.002, "decay": 0.35}, "gain": 0.2,
                            "delay": 0.18}]},
    "oven-off": {"about": "The oven switched off: a click and a warmth that settles with a low tone.",
                 "gain": 2.042,
                 "layers": [click(),
                            {"wave": "pink-noise", "envelope": {"attack": 0.01, "decay": 0.25}, "gain": 0.4, "delay": 0.02,
                             "filter": [{"type": "bandpass", "cutoff": 700, "to": 300, "time": 0.2, "q": 0.8}]},
                            {"wave": "sine", "freq": "A4", "sweep": {"to": "E4", "time": 0.15},
                             "envelope": {"attack": 0.005, "decay": 0.25}, "gain": 0.25, "delay": 0.03}]},
    "firewood-take": {"about": "A piece of firewood taken from the pile: a hollow wooden tok.",
                      "gain": 1.000,
                      "layers": [{"wave": "sine", "freq": 520, "sweep": {"to": 420, "time": 0.05},
                                  "envelope": {"attack": 0.001, "decay": 0.09}, "gain": 0.6},
                                 {"wave": "triangle", "freq": 1040, "envelope": {"attack": 0.001, "decay": 0.04}, "gain": 0.2},
                                 {"wave": "pink-noise", "envelope": {"attack": 0.0008, "decay": 0.02}, "gain": 0.3,
                                  "filter": {"type": "bandpass", "cutoff": 1600, "q": 1.2}}]},
    "firewood-in": {"about": "A piece of firewood put into the stove: two wooden knocks and a soft iron clang.",
                    "gain": 1.035,
                    "layers": [{"wave": "sine", "freq": 340, "sweep": {"to": 260, "time": 0.06},
                                "envelope": {"attack": 0.001, "decay": 0.12}, "gain": 0.6},
                               {"wave": "sine", "freq": 300, "sweep": {"to": 240, "time": 0.06},
                                "envelope": {"attack": 0.001, "decay": 0.1}, "gain": 0.45, "delay": 0.09},
                               {"wave": "pink-noise", "envelope": {"attack": 0.0008, "decay": 0.03}, "gain": 0.3,
                                "filter": {"type": "bandpass", "cutoff": 1200, "q": 1.0}},
                               {"wave": "sine", "freq": 880, "envelope": {"attack": 0.002, "decay": 0.4}, "gain": 0.08,
                                "delay": 0.09},
                               {"wave": "sine", "freq": 1321, "envelope": {"attack": 0.002, "decay": 0.3}, "gain": 0.05,
                                "delay": 0.09}]},
    "fire-out": {"about": "The fire put out: a soft hiss that fades, and a puff.",
                 "gain": 1.429,
                 "layers": [{"wave": "white-noise", "envelope": {"attack": 0.01, "decay": 0.5}, "gain": 0.35,
                             "filter": [{"type": "bandpass", "cutoff": 3000, "to": 1500, "time": 0.5, "q": 0.8}]},
                            {"wave": "pink-noise", "envelope": {"attack": 0.005, "decay": 0.15}, "gain": 0.4,
                             "filter": {"type": "lowpass", "cutoff": 500}}]},
    "stove-knock": {"about": "A tap on the cold stove: a soft, round iron dong.",
                    "gain": 0.733,
                    "layers": [{"wave": "sine", "freq": 196, "envelope": {"attack": 0.002, "decay": 0.5}, "gain": 0.55},
                               {"wave": "sine", "freq": 523, "envelope": {"attack": 0.002, "decay": 0.3}, "gain": 0.18},
                               {"wave": "sine", "freq": 741, "envelope": {"attack": 0.002, "decay": 0.2}, "gain": 0.1},
                               {"wave": "pink-noise", "envelope": {"attack": 0.0008, "decay": 0.015}, "gain": 0.25,
                                "filter": {"type": "bandpass", "cutoff": 900, "q": 1.0}}]},
    "lighter": {"about": "The lighter struck: a tiny flint flick and a soft whoosh of its flame.",
                "gain": 2.213,
                "layers": [click(4200, 0.5), click(3000, 0.3) | {"delay": 0.012},
                           {"wave": "pink-noise", "envelope": {"attack": 0.03, "decay": 0.22}, "gain": 0.5, "delay": 0.02,
                            "filter": [{"type": "bandpass", "cutoff": 500, "to": 1200, "time": 0.15, "q": 0.7}]}]},
    "candles-light": {"about": "Candles catching fire: a soft fwip and a warm little chime.",
                      "gain": 2.265,
                      "layers": [{"wave": "pink-noise", "envelope": {"attack": 0.02, "decay": 0.15}, "gain": 0.45,
                                  "filter": [{"type": "bandpass", "cutoff": 600, "to": 1500, "time": 0.12, "q": 0.8}]},
                                 {"wave": "sine", "freq": "G5", "envelope": {"attack": 0.005, "decay": 0.4}, "gain": 0.2,
                                  "delay": 0.08},
                                 {"wave": "sine", "freq": "D6", "envelope": {"attack": 0.005, "decay": 0.3}, "gain": 0.1,
                                  "delay": 0.12}]},
    "candles-blow": {"about": "Candles blown out: a gentle breath, fff, and a sinking tone.",
                     "gain": 1.365,
                     "layers": [{"wave": "pink-noise", "envelope": {"attack": 0.03, "hold": 0.08, "decay": 0.2}, "gain": 0.55,
                                 "filter": [{"type": "bandpass", "cutoff": 1800, "to": 900, "time": 0.3, "q": 0.6}]},
                                {"wave": "sine", "freq": "D5", "sweep": {"to": "G4", "time": 0.25},
                                 "envelope": {"attack": 0.01, "decay": 0.3}, "gain": 0.15, "delay": 0.05}]},
    "candles-tap": {"about": "A tap on unlit candles: a soft waxy tick.",
                    "gain": 1.274,
                    "layers": [{"wave": "sine", "freq": 900, "sweep": {"to": 760, "time": 0.03},
                                "envelope": {"attack": 0.001, "decay": 0.07}, "gain": 0.5},
                               {"wave": "pink-noise", "envelope": {"attack": 0.0008, "decay": 0.012}, "gain": 0.25,
                                "filter": {"type": "bandpass", "cutoff": 2200, "q": 1.2}}]},
    "food-bite": {"about": "A bite: a crisp little crunch.",
                  "gain": 1.778,
                  "layers": [{"wave": "white-noise", "envelope": {"attack": 0.001, "decay": 0.03}, "gain": 0.45,
                              "filter": {"type": "bandpass", "cutoff": 2600, "q": 1.0}},
                             {"wave": "white-noise", "envelope": {"attack": 0.001, "decay": 0.025}, "gain": 0.35,
                              "delay": 0.045, "filter": {"type": "bandpass", "cutoff": 2000, "q": 1.0}},
                             {"wave": "triangle", "freq": 280, "sweep": {"to": 220, "time": 0.06},
                              "envelope": {"attack": 0.004, "decay": 0.08}, "gain": 0.35,
                              "filter": {"type": "lowpass", "cutoff": 1000}}]},
    "food-tap": {"about": "A tap on food: a soft, squishy boop.",
                 "gain": 1.0,
                 "layers": [{"wave": "sine", "freq": 420, "sweep": {"to": 300, "time": 0.08},
                             "envelope": {"attack": 0.004, "decay": 0.12}, "gain": 0.6},
                            {"wave": "pink-noise", "envelope": {"attack": 0.004, "decay": 0.05}, "gain": 0.25,
                             "filter": {"type": "lowpass", "cutoff": 900}}]},
    "food-done": {"about": "The last bite: a gulp and a happy two-note mmm-yum.",
                  "gain": 1.303,
                  "layers": [{"wave": "sine", "freq": 260, "sweep": {"to": 520, "time": 0.08},
                              "envelope": {"attack": 0.004, "decay": 0.1}, "gain": 0.45},
                             {"wave": "triangle", "freq": "E5", "envelope": {"attack": 0.01, "hold": 0.08, "decay": 0.15},
                              "gain": 0.3, "delay": 0.12, "filter": {"type": "lowpass", "cutoff": 2400}},
                             {"wave": "triangle", "freq": "A5", "envelope": {"attack": 0.01, "hold": 0.08, "decay": 0.25},
                              "gain": 0.3, "delay": 0.3, "filter": {"type": "lowpass", "cutoff": 2400}}]},
}


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "fire-crackle.json"), "w") as f:
        json.dump(crackle(), f, indent=1)
        f.write("\n")
    for name, recipe in SOUNDS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(recipe, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
