#!/usr/bin/env python3
"""Writes the Moffles' voices, content/audio/moffle/NAME-WORD.json, from one description of each
voice. Run it again after changing one: python3 content/audio/source/make_voices.py

A voice is a buzzing source (a saw, a narrow or a hollow square, a triangle) at the Moffle's
pitch, shaped by formant filters: each vowel is two or three band-pass filters at its resonances,
and a syllable glides them from one vowel to the next, so "whee" goes from oo to ee and "uh-oh"
from uh to oh. Vibrato, the pitch contour and the rhythm of the syllables do the rest. Small
creatures have short throats, so every voice's formants sit higher than a grown-up's.

The words (one file each):
  laugh     the Moffle's own laugh (ho-ho-ho, heh-heh, hee-hee-hee, hihihihi)
  hi        "hi-ya!", waving
  ooh       a surprised "ooh"
  whee      "whee!", hopping
  uhoh      "uh-oh"
  oof       a little "oof" on landing
  squeal    a small "eee!" when lifted
  yawn      a sleepy yawn, falling asleep
  thanks-1  "thank-you!"   (handed something)
  thanks-2  "mm-hm!"
  thanks-3  "yay!"
"""
import json
import math
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "moffle"))

# Adult formants (Hz) of the vowels used; a voice scales them by its `throat`.
VOWELS = {
    "i": (280, 2250, 2900), "e": (480, 1850, 2500), "a": (720, 1150, 2450),
    "o": (520, 880, 2400), "u": (320, 800, 2250), "uh": (620, 1200, 2400),
    "m": (260, 1000, 2300),  # a hum: mouth closed, one low resonance does the work
}

# pitch: the voice's middle in Hz as heard. The Moffle's audio source plays every clip at its own
# pitch factor (make_moffles.py: Dombi 1, Bimmel 0.92, Tivra 1.08, Zibba 1.15), so recipes are
# written that much lower. wave/pw: the source. vib: rate, depth in cents. throat: formant scale.
VOICES = {
    # Round and fluffy: a warm, rounded voice that laughs from the belly.
    "dombi": dict(pitch=330, source=1.0, wave="triangle", bright=0.55, vib=(5.5, 28), throat=1.22,
                  laugh=("o", 3, 0.13, 0.07, 0.93)),
    # Tall and calm: lower, a little nasal, slow vibrato, a two-note chuckle.
    "bimmel": dict(pitch=285, source=0.92, wave="square", pw=0.28, bright=0.5, vib=(4.5, 18),
                   throat=1.15, laugh=("e", 2, 0.15, 0.09, 0.9)),
    # Pear-shaped with a tuft: bright and quick, a giggly hee-hee-hee.
    "tivra": dict(pitch=410, source=1.08, wave="saw", bright=0.42, vib=(7.0, 35), throat=1.32,
                  laugh=("i", 3, 0.1, 0.06, 0.9)),
    # Small and wide: the highest and liveliest, a fast trill of a laugh.
    "zibba": dict(pitch=500, source=1.15, wave="square", pw=0.5, bright=0.45, vib=(9.0, 45),
                  throat=1.42, laugh=("i", 5, 0.07, 0.04, 0.94)),
}


def note_hz(v, factor):
    """A pitch of the voice as written in the recipe (the source's pitch factor undone)."""
    return round(v["pitch"] * factor / v["source"], 1)


def formants(v, vowel):
    return [f * v["throat"] for f in VOWELS[vowel]]


def syllable(v, f0, f1, vowels, dur, delay=0.0, gain=1.0, attack=0.018, breath=0.0, curve="exp"):
    """One voiced syllable: the source from pitch f0 to f1 (factors of the voice's pitch), its
    formants gliding through `vowels` (one or two), `dur` seconds long. `breath` adds an h."""
    a, b = vowels[0], vowels[-1]
    fa, fb = formants(v, a), formants(v, b)
    src = {"wave": v["wave"], "freq": note_hz(v, f0),
           "sweep": {"to": note_hz(v, f1), "time": round(dur, 3), "curve": curve},
           "vibrato": {"rate": v["vib"][0], "depth": v["vib"][1], "delay": 0.03}}
    if v["wave"] == "square":
        src["pulseWidth"] = v.get("pw", 0.5)
    env = {"attack": attack, "hold": round(max(0.0, dur - attack - 0.06), 3),
           "decay": 0.08, "release": 0.03}
    layers = []
    weights = (1.0, 0.75 * v["bright"] * 1.6, 0.22 * v["bright"] * 1.6)
    for k, (ca, cb) in enumerate(zip(fa, fb)):
        if a == "m" and k > 0:
            continue
        filt = {"type": "bandpass", "cutoff": round(ca), "q": 2.6 if k == 0 else 3.2}
        if round(ca) != round(cb):
            filt["to"] = round(cb)
            filt["time"] = round(dur * 0.8, 3)
        layers.append(dict(src, envelope=env, gain=round(gain * weights[k], 3), delay=round(delay, 3),
                           filter=[filt, {"type": "lowpass", "cutoff": 4200}]))
    # The fundamental itself, soft: the body of a small voice.
    layers.append({"wave": "sine", "freq": note_hz(v, f0),
                   "sweep": {"to": note_hz(v, f1), "time": round(dur, 3), "curve": curve},
                   "vibrato": {"rate": v["vib"][0], "depth": v["vib"][1], "delay": 0.03},
                   "envelope": env, "gain": round(gain * 0.35, 3), "delay": round(delay, 3)})
    if breath:
        layers.append({"wave": "pink-noise", "envelope": {"attack": 0.004, "decay": 0.05},
                       "gain": round(gain * breath, 3), "delay": round(max(0.0, delay - 0.004), 3),
                       "filter": [{"type": "bandpass", "cutoff": round(fa[1]), "q": 1.2}]})
    return layers


# A first guess at the level; tools/level-sounds then sets each word's gain so that the voices
# sit a little above the house's other touch sounds (-10.5 dB over their loudest 50 ms).
LEVEL = 0.5


def recipe(about, layers, gain):
    return {"about": about, "gain": round(gain * LEVEL, 3), "layers": layers}


def laugh(v):
    vowel, n, dur, gap, fall = v["laugh"]
    layers, t, f = [], 0.0, 1.25
    for i in range(n):
        layers += syllable(v, f * 1.04, f * 0.96, [vowel], dur, t, 1.0 - 0.08 * i, breath=0.5)
        t += dur + gap
        f *= fall
    return recipe("A laugh of its own.", layers, 0.9)


def hi(v):
    return recipe("Hi-ya! A friendly hello with a wave.",
                  syllable(v, 1.0, 1.35, ["a", "i"], 0.2, 0.0, breath=0.55) +
                  syllable(v, 1.35, 1.05, ["i", "a"], 0.24, 0.22), 0.85)


def ooh(v):
    return recipe("Ooh? Surprised: up, then down.",
                  syllable(v, 1.05, 1.5, ["u"], 0.22, 0.0) +
                  syllable(v, 1.5, 1.15, ["u", "o"], 0.26, 0.2), 0.9)


def whee(v):
    return recipe("Whee! Up and away.",
                  syllable(v, 1.1, 1.9, ["u", "i"], 0.42, 0.0, breath=0.3, attack=0.012), 0.85)


def uhoh(v):
    return recipe("Uh-oh: something went whoops.",
                  syllable(v, 1.25, 1.2, ["uh"], 0.15, 0.0, breath=0.35) +
                  syllable(v, 1.05, 0.85, ["o"], 0.3, 0.22), 0.9)


def oof(v):
    return recipe("Oof! Landed.",
                  syllable(v, 1.15, 0.8, ["uh", "u"], 0.2, 0.0, breath=0.45, attack=0.008), 0.9)


def squeal(v):
    return recipe("Eee! A little squeal, up off the floor.",
                  syllable(v, 1.5, 2.1, ["e", "i"], 0.26, 0.0, attack=0.01), 0.7)


def yawn(v):
    layers = syllable(v, 1.3, 0.75, ["a", "o"], 0.95, 0.0, breath=0.25, attack=0.08, curve="linear")
    layers += syllable(v, 0.8, 0.72, ["m"], 0.35, 0.9, gain=0.7)
    # A breath out at the end.
    layers.append({"wave": "pink-noise", "envelope": {"attack": 0.1, "hold": 0.1, "decay": 0.35},
                   "gain": 0.25, "delay": 1.15,
                   "filter": [{"type": "bandpass", "cutoff": 900, "q": 0.8}]})
    return recipe("A big sleepy yawn, then a hum.", layers, 0.8)


def thanks(v):
    # "tha-" with a soft t, "-nk" as a short hum, "you" from ee to oo.
    t_click = {"wave": "pink-noise", "envelope": {"attack": 0.002, "decay": 0.025}, "gain": 0.6,
               "filter": [{"type": "bandpass", "cutoff": 3500, "q": 1.0}]}
    return recipe("Thank-you! For the thing handed over.",
                  [t_click] + syllable(v, 1.2, 1.3, ["a", "e"], 0.15, 0.015) +
                  syllable(v, 1.25, 1.2, ["m"], 0.06, 0.16, gain=0.6) +
                  syllable(v, 1.35, 1.0, ["i", "u"], 0.28, 0.25, attack=0.012), 0.85)


def mmhm(v):
    return recipe("Mm-hm! A contented yes.",
                  syllable(v, 1.0, 0.95, ["m"], 0.16, 0.0, gain=1.2) +
                  syllable(v, 1.1, 1.4, ["m", "uh"], 0.2, 0.22, gain=1.2, breath=0.4), 0.9)


def yay(v):
    return recipe("Yay! A happy cheer.",
                  syllable(v, 1.05, 1.75, ["i", "a"], 0.36, 0.0, attack=0.012) +
                  syllable(v, 1.75, 1.55, ["a", "i"], 0.16, 0.34, gain=0.7), 0.85)


WORDS = {"laugh": laugh, "hi": hi, "ooh": ooh, "whee": whee, "uhoh": uhoh, "oof": oof,
         "squeal": squeal, "yawn": yawn, "thanks-1": thanks, "thanks-2": mmhm, "thanks-3": yay}


def main():
    for name, v in VOICES.items():
        for word, make in WORDS.items():
            with open(os.path.join(OUT, "%s-%s.json" % (name, word)), "w") as fh:
                json.dump(make(v), fh, indent=1)
                fh.write("\n")
    print("wrote %d voices" % (len(VOICES) * len(WORDS)))
    # Every word as loud as the others, a little above the house's other touch sounds.
    import subprocess
    tools = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools"))
    subprocess.run([os.path.join(tools, "level-sounds"), "--target", "-10.5"] +
                   [os.path.join(OUT, "%s-%s.json" % (n, w)) for n in VOICES for w in WORDS],
                   check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
