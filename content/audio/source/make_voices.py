#!/usr/bin/env python3
"""Writes the Moffles' little voices for being handed something, three each:
content/audio/moffle/NAME-thanks-1..3.json ("ooh!", "mm-hm!", "yay!"). Each Moffle has its own
pitch; run it again after changing one: python3 content/audio/source/make_voices.py"""
import json
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "moffle"))
VOICES = {"dombi": 430.0, "bimmel": 360.0, "tivra": 520.0, "zibba": 610.0}


def tone(f, to, t, env, gain=1.0, delay=0.0, vib=(8, 35)):
    return {"wave": "triangle", "freq": round(f, 1), "sweep": {"to": round(to, 1), "time": t},
            "vibrato": {"rate": vib[0], "depth": vib[1]}, "envelope": env, "gain": gain,
            "delay": delay, "filter": {"type": "lowpass", "cutoff": round(f * 3.2)}}


def ooh(f):
    return {"about": "Ooh! — pleased and surprised, rising then falling.", "gain": 0.5, "layers": [
        tone(f, f * 1.35, 0.12, {"attack": 0.03, "hold": 0.06, "decay": 0.22}),
        tone(f * 1.35, f * 1.05, 0.18, {"attack": 0.02, "hold": 0.05, "decay": 0.2}, 0.8, 0.14),
        {"wave": "sine", "freq": round(f * 2, 1), "sweep": {"to": round(f * 2.7, 1), "time": 0.12},
         "envelope": {"attack": 0.03, "hold": 0.06, "decay": 0.2}, "gain": 0.12}]}


def mmhm(f):
    return {"about": "Mm-hm! — a contented hum and a little yes.", "gain": 0.55, "layers": [
        {"wave": "sine", "freq": round(f * 0.9, 1), "vibrato": {"rate": 6, "depth": 20},
         "envelope": {"attack": 0.04, "hold": 0.1, "decay": 0.12}, "gain": 0.8},
        tone(f * 1.1, f * 1.5, 0.07, {"attack": 0.01, "hold": 0.05, "decay": 0.16}, 0.9, 0.22)]}


def yay(f):
    return {"about": "Yay! — a happy rising cheer with a twinkle.", "gain": 0.5, "layers": [
        tone(f * 0.9, f * 1.8, 0.16, {"attack": 0.02, "hold": 0.1, "decay": 0.25}, 1.0, 0.0, (10, 45)),
        {"instrument": "music-box", "tempo": 240, "delay": 0.16, "gain": 0.35,
         "notes": [[round(69 + 12 * __import__("math").log2(f * 2.4 / 440)), 1, 0.6]]}]}


def main():
    for name, f in VOICES.items():
        for i, make in enumerate((ooh, mmhm, yay), 1):
            with open(os.path.join(OUT, "%s-thanks-%d.json" % (name, i)), "w") as fh:
                json.dump(make(f), fh, indent=1)
                fh.write("\n")


if __name__ == "__main__":
    main()
