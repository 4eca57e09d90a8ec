#!/usr/bin/env python3
"""Writes the weather ambiences (content/audio/weather/*.json): loops that play under everything
else while a room's window shows that weather.

Each loop is LOOP seconds long (longer loops cost memory for the whole run) and joins its end to its start without a gap: the steady beds are
two noises cross-faded at equal power (cos / sin), so the first one is at full level both at the
start and at the end and the loudness never dips; every chirp, buzz and drop lies wholly inside
the loop. Run it again after changing a sound: python3 content/audio/source/make_weather.py
"""
import json
import math
import os
import random

LOOP = 8.0
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "weather")


def crossfade(layer, steps=24):
    """The layer twice: once cos-shaped, once sin-shaped over the loop (equal power)."""
    a = dict(layer)
    b = dict(layer)
    pts_a = [[round(LOOP * i / steps, 4), round(abs(math.cos(math.pi * i / steps)), 4)] for i in range(steps + 1)]
    pts_b = [[round(LOOP * i / steps, 4), round(abs(math.sin(math.pi * i / steps)), 4)] for i in range(steps + 1)]
    a["envelope"] = pts_a
    b["envelope"] = pts_b
    return [a, b]


def swell(layer, lows, steps=24, seed=1):
    """A bed whose level breathes slowly (gusts), the same at both ends of the loop."""
    rnd = random.Random(seed)
    levels = [rnd.uniform(*lows) for _ in range(steps)]
    levels.append(levels[0])
    out = []
    for part in crossfade(layer, steps):
        part["envelope"] = [[t, round(v * levels[i], 4)] for i, (t, v) in enumerate(part["envelope"])]
        out.append(part)
    return out


def chirp(t, f0, f1, dur, gain, pan):
    return {"wave": "sine", "freq": f0, "sweep": {"to": f1, "time": dur}, "delay": round(t, 3),
            "envelope": {"attack": 0.006, "hold": dur * 0.4, "decay": dur * 0.6}, "gain": gain,
            "pan": pan, "filter": {"type": "lowpass", "cutoff": 5000}}


def pulses(starts, on, off, count):
    """Envelope points of pulse trains: `count` pulses `on` long, `off` apart, at each start."""
    pts = [[0, 0]]
    for s in starts:
        for k in range(count):
            t = s + k * (on + off)
            pts += [[round(t, 4), 0], [round(t + on * 0.3, 4), 1], [round(t + on * 0.7, 4), 1],
                    [round(t + on, 4), 0]]
    pts.append([LOOP, 0])
    return pts


def day():
    layers = crossfade({"wave": "pink-noise", "gain": 0.22,
                        "filter": [{"type": "lowpass", "cutoff": 700}, {"type": "highpass", "cutoff": 120}]})
    rnd = random.Random(3)
    t = 0.4
    while t < LOOP - 1.2 and len(layers) < 60:
        # A little bird: two to four quick rising-and-falling notes.
        f = rnd.uniform(2300, 3400)
        pan = rnd.uniform(-0.7, 0.7)
        for k in range(rnd.randint(2, 4)):
            up = k % 2 == 0
            layers.append(chirp(t + k * 0.11, f, f * (1.25 if up else 0.8), 0.07, 0.16, pan))
        t += rnd.uniform(0.9, 1.8)
    return {"about": "Day: a soft breeze and little birds chirping now and then; loops seamlessly.",
            "gain": 0.5, "length": LOOP, "layers": layers}


def night():
    layers = crossfade({"wave": "pink-noise", "gain": 0.18,
                        "filter": [{"type": "lowpass", "cutoff": 450}, {"type": "highpass", "cutoff": 90}]})
    for freq, start, period, pan, gain in ((3600, 0.3, 0.9, -0.45, 0.11), (3150, 0.75, 1.3, 0.5, 0.09)):
        starts = []
        s = start
        while s < LOOP - 0.4:
            starts.append(s)
            s += period
        layers.append({"wave": "sine", "freq": freq, "envelope": pulses(starts, 0.025, 0.02, 3),
                       "gain": gain, "pan": pan, "filter": {"type": "lowpass", "cutoff": 4500}})
    # Now and then a soft owl far away.
    for t in (2.8, 6.1):
        for k, f in enumerate((420, 400)):
            layers.append({"wave": "sine", "freq": f, "sweep": {"to": f * 0.92, "time": 0.35},
                           "delay": t + k * 0.5,
                           "envelope": {"attack": 0.06, "hold": 0.12, "decay": 0.25}, "gain": 0.12,
                           "pan": 0.3})
    return {"about": "Night: crickets in the grass, still air, a far owl; loops seamlessly.",
            "gain": 0.5, "length": LOOP, "layers": layers}


def cloudy():
    wind = swell({"wave": "pink-noise", "gain": 0.5,
                  "filter": [{"type": "bandpass", "cutoff": 420, "q": 0.8}, {"type": "lowpass", "cutoff": 1200}]},
                 (0.35, 1.0), seed=5)
    rain = crossfade({"wave": "white-noise", "gain": 0.12,
                      "filter": [{"type": "bandpass", "cutoff": 2600, "q": 0.6}, {"type": "lowpass", "cutoff": 5000}]})
    layers = wind + rain
    rnd = random.Random(7)
    for _ in range(40):
        # Single drops pattering on the window.
        t = rnd.uniform(0.1, LOOP - 0.2)
        layers.append({"wave": "sine", "freq": rnd.uniform(1600, 2600), "sweep": {"to": rnd.uniform(900, 1300), "time": 0.03},
                       "delay": round(t, 3), "envelope": {"attack": 0.002, "decay": 0.04},
                       "gain": 0.07, "pan": rnd.uniform(-0.6, 0.6)})
    return {"about": "Cloudy: wind in gusts and rain pattering on the window; loops seamlessly.",
            "gain": 0.55, "length": LOOP, "layers": layers}


def sunny():
    layers = crossfade({"wave": "pink-noise", "gain": 0.16,
                        "filter": [{"type": "lowpass", "cutoff": 900}, {"type": "highpass", "cutoff": 150}]})
    # A bee drifting past, twice, and grasshoppers ticking in the warm grass.
    for t, pan in ((0.6, -0.4), (4.3, 0.4)):
        layers.append({"wave": "saw", "freq": 190, "vibrato": {"rate": 11, "depth": 35},
                       "delay": t, "length": 2.0,
                       "envelope": {"attack": 0.8, "sustain": 1, "release": 1.0},
                       "gain": 0.12, "pan": pan,
                       "filter": [{"type": "lowpass", "cutoff": 900}, {"type": "highpass", "cutoff": 140}]})
    for start, period, pan in ((0.5, 1.7, 0.55), (1.3, 2.3, -0.5)):
        starts = []
        s = start
        while s < LOOP - 0.6:
            starts.append(s)
            s += period
        layers.append({"wave": "white-noise", "envelope": pulses(starts, 0.012, 0.018, 8),
                       "gain": 0.16, "pan": pan,
                       "filter": [{"type": "bandpass", "cutoff": 5200, "q": 1.2}, {"type": "lowpass", "cutoff": 7000}]})
    rnd = random.Random(11)
    for t in (2.7, 6.2):
        f = rnd.uniform(2600, 3200)
        for k in range(3):
            layers.append(chirp(t + k * 0.12, f, f * 1.2, 0.07, 0.12, rnd.uniform(-0.5, 0.5)))
    return {"about": "Sunny: a warm hum of summer insects, a bee going by, a bird or two; loops seamlessly.",
            "gain": 0.5, "length": LOOP, "layers": layers}


def main():
    for name, make in (("day", day), ("night", night), ("cloudy", cloudy), ("sunny", sunny)):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
