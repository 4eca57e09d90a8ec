#!/usr/bin/env python3
"""Writes the four records' tunes, content/audio/music/record-{red,green,blue,yellow}.json: a march,
a waltz, a slow swing and a polka, each a little over forty seconds, long enough to dance to.

Each tune is written here as chords and a melody bar by bar; the bass and the accompaniment are
made from the chords, so everything stays in key and on the beat. Run it again after changing a
tune: python3 content/audio/source/make_records.py"""
import json
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "music"))

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'F#4' -> 66."""
    n = NOTE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        n += 1 if name[i] == "#" else -1
        i += 1
    return n + 12 * (int(name[i:]) + 1)


# Chords by name: root and the pitch classes above it.
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10)}


def chord(name):
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    q = name[len(root):]
    r = midi(root + "0") - 12  # pitch class as a number 0..11
    r %= 12
    return r, QUALITY[q]


def voicing(name, low=55):
    """The chord's notes in the octave from `low` up (the middle of the keyboard)."""
    r, q = chord(name)
    notes = sorted({(low + ((r + i - low) % 12)) for i in q})
    return notes[:4]


def bass_note(name, degree=0, low=36):
    """The chord's root (degree 0) or fifth (degree 1) in the bass octave from `low` up."""
    r, q = chord(name)
    pc = (r + (7 if degree else 0)) % 12
    return low + ((pc - low) % 12)


def beats_of(bar):
    return sum(b for _, b, *_ in bar)


def melody_steps(bars, accent_every):
    """Melody bars -> tune steps; the first note of each strong beat is played a little harder."""
    steps = []
    for bar in bars:
        t = 0.0
        for step in bar:
            n, b = step[0], step[1]
            strong = abs(t - round(t / accent_every) * accent_every) < 1e-6
            v = step[2] if len(step) > 2 else (0.78 if strong and t == 0 else 0.66 if strong else 0.56)
            steps.append([n, b, v])
            t += b
    return steps


def check(name, bars, chords, per_bar):
    assert len(bars) == len(chords), (name, len(bars), len(chords))
    for i, bar in enumerate(bars):
        assert abs(beats_of(bar) - per_bar) < 1e-6, (name, i, beats_of(bar))


def write(name, about, tempo, layers, gain, echo=None):
    recipe = {"about": about, "gain": gain}
    if echo:
        recipe["echo"] = echo
    recipe["layers"] = layers
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n")
        f.write('  "about": %s,\n' % json.dumps(about))
        f.write('  "gain": %s,\n' % json.dumps(gain))
        if echo:
            f.write('  "echo": %s,\n' % json.dumps(echo))
        f.write('  "layers": [\n')
        for i, layer in enumerate(layers):
            notes = layer.pop("notes")
            head = json.dumps(layer)[:-1]
            f.write("    %s, \"notes\": [\n" % head)
            for k in range(0, len(notes), 8):
                row = ", ".join(json.dumps(s, separators=(",", ":")) for s in notes[k:k + 8])
                f.write("       %s%s\n" % (row, "," if k + 8 < len(notes) else ""))
            f.write("    ]}%s\n" % ("," if i + 1 < len(layers) else ""))
        f.write("  ]\n}\n")
    seconds = sum(s[1] for s in layers[0]["notes"]) if "notes" in layers[0] else 0
    return seconds


def seconds(bars, tempo):
    return sum(beats_of(b) for b in bars) * 60.0 / tempo


# ---------------------------------------------------------------- the march (red): F major, 4/4

def march():
    tempo = 126
    A = [  # F | F | C7 | F | Bb | F | C7 | F
        [["C5", .75], ["A4", .25], ["C5", 1], ["F5", 1], ["C5", 1]],
        [["A4", .75], ["Bb4", .25], ["C5", 1], ["A4", 1], ["F4", 1]],
        [["G4", .75], ["A4", .25], ["Bb4", 1], ["G4", 1], ["E4", 1]],
        [["F4", 1], ["A4", 1], ["C5", 2]],
        [["D5", .75], ["C5", .25], ["Bb4", 1], ["D5", 1], ["F5", 1]],
        [["C5", .75], ["Bb4", .25], ["A4", 1], ["C5", 1], ["F5", 1]],
        [["E5", .75], ["D5", .25], ["C5", 1], ["Bb4", 1], ["G4", 1]],
        [["A4", 1], ["G4", 1], ["F4", 2]],
    ]
    cA = ["F", "F", "C7", "F", "Bb", "F", "C7", "F"]
    B = [  # Bb | F | C | F | Bb | F | G7 | C7
        [["F5", 1.5], ["D5", .5], ["Bb4", 1], ["D5", 1]],
        [["C5", 1.5], ["A4", .5], ["F4", 1], ["A4", 1]],
        [["G4", .5], ["A4", .5], ["Bb4", .5], ["C5", .5], ["E5", 1], ["C5", 1]],
        [["F5", 1], ["C5", 1], ["A4", 2]],
        [["Bb4", .5], ["D5", .5], ["F5", 1], ["D5", 1], ["Bb4", 1]],
        [["A4", .5], ["C5", .5], ["F5", 1], ["C5", 1], ["A4", 1]],
        [["B4", .75], ["C5", .25], ["D5", 1], ["G5", 1], ["D5", 1]],
        [["C5", 1], ["Bb4", 1], ["G4", 1], ["E4", 1]],
    ]
    cB = ["Bb", "F", "C", "F", "Bb", "F", "G7", "C7"]
    intro = [[["rest", 4]]]
    end = [[["F5", 1, 0.8], ["C5", 1], ["F4", 2, 0.7]]]
    bars = intro + A + B + A + end
    chords = ["F"] + cA + cB + cA + ["F"]
    check("march", bars, chords, 4)
    mel = melody_steps(bars, 1)
    # Only the notes on the beat get the bright double, so it rings without smearing the tune.
    sparkle, t = [], 0.0
    for n, b, v in mel:
        sparkle.append([n if abs(t - round(t)) < 1e-6 else "rest", b, v])
        t += b
    bass, comp = [], []
    for c in chords:
        # Oom-pah: the bass steps root, fifth on the strong beats, short chords answer on 2 and 4.
        bass += [[bass_note(c, 0), 1, 0.8], ["rest", 1], [bass_note(c, 1), 1, 0.7], ["rest", 1]]
        v = voicing(c, 53)
        comp += [["rest", 1], [v, 1, 0.42], ["rest", 1], [v, 1, 0.38]]
    layers = [
        {"about": "melody", "instrument": "marimba", "tempo": tempo, "pan": 0.1, "notes": mel},
        {"about": "the tune's strong notes an octave up, lightly, for a bright band sound",
         "instrument": "music-box", "tempo": tempo, "transpose": 12, "gain": 0.16, "pan": 0.25,
         "notes": sparkle},
        {"about": "bass on 1 and 3", "instrument": "pluck", "tempo": tempo, "gain": 0.9, "pan": -0.15,
         "notes": bass},
        {"about": "chords on 2 and 4", "instrument": "soft-piano", "tempo": tempo, "gain": 0.5, "pan": -0.3,
         "notes": comp},
    ]
    write("record-red", "The red record: a jolly march in F major (26 bars at 126 bpm).", tempo, layers, 0.6)
    return seconds(bars, tempo)


# ---------------------------------------------------------------- the waltz (green): G major, 3/4

def waltz():
    tempo = 156
    A = [  # G | G | D7 | D7 | D7 | D7 | G | G
        [["B4", 1], ["D5", 1], ["G5", 1]],
        [["D5", 2], ["B4", 1]],
        [["C5", 1], ["D5", 1], ["A4", 1]],
        [["F#4", 3]],
        [["A4", 1], ["C5", 1], ["F#5", 1]],
        [["E5", 2], ["D5", 1]],
        [["D5", 1], ["B4", 1], ["G4", 1]],
        [["G4", 2], ["rest", 1]],
    ]
    cA = ["G", "G", "D7", "D7", "D7", "D7", "G", "G"]
    B = [  # C | C | G | G | A7 | D7 | G | D7
        [["E5", 1], ["G5", 1], ["E5", 1]],
        [["C5", 2], ["E5", 1]],
        [["D5", 1], ["B4", 1], ["G4", 1]],
        [["D5", 3]],
        [["C#5", 1], ["E5", 1], ["G5", 1]],
        [["F#5", 1], ["E5", 1], ["D5", 1]],
        [["B4", 1], ["D5", 1], ["G5", 1]],
        [["A4", 1], ["C5", 1], ["F#4", 1]],
    ]
    cB = ["C", "C", "G", "G", "A7", "D7", "G", "D7"]
    intro = [[["rest", 3]], [["rest", 3]]]
    end = [[["B4", 1], ["D5", 1], ["G5", 1, 0.7]], [["G5", 3, 0.6]]]
    bars = intro + A + B + A + B[:6] + [[["D5", 1], ["B4", 1], ["A4", 1]], [["G4", 3]]] + end
    chords = ["G", "G"] + cA + cB + cA + cB[:6] + ["G", "G"] + ["G", "G"]
    check("waltz", bars, chords, 3)
    mel = melody_steps(bars, 3)
    bass, comp = [], []
    for i, c in enumerate(chords):
        # Oom-pa-pa: a low note on one, two light chords after it; the bass turns to the fifth
        # every other bar, as a waltz's bass does.
        bass += [[bass_note(c, i % 2, 38), 1, 0.8], ["rest", 2]]
        v = voicing(c, 55)
        comp += [["rest", 1], [v, 1, 0.36], [v, 1, 0.3]]
    layers = [
        {"about": "melody", "instrument": "music-box", "tempo": tempo, "pan": 0.15, "notes": mel},
        {"about": "a singing voice under the melody", "instrument": "soft-pad", "tempo": tempo, "gain": 0.3,
         "transpose": -12, "notes": [list(s) for s in mel]},
        {"about": "bass on one", "instrument": "pluck", "tempo": tempo, "gain": 1.0, "pan": -0.1, "notes": bass},
        {"about": "chords on two and three", "instrument": "marimba", "tempo": tempo, "gain": 0.55,
         "pan": -0.3, "notes": comp},
    ]
    write("record-green", "The green record: a swaying waltz in G major (36 bars of 3/4 at 156 bpm).", tempo,
          layers, 0.55, {"delay": 0.385, "feedback": 0.2, "mix": 0.14, "pingPong": True})
    return seconds(bars, tempo)


# ---------------------------------------------------------------- the slow swing (blue): Bb major

S, s = 2 / 3, 1 / 3  # a swung pair of eighths


def swing():
    tempo = 86
    A = [  # Bb | Gm | Cm7 | F7 | Bb | Eb | Cm7 | F7
        [["D5", S], ["F5", s], ["D5", 1], ["Bb4", S], ["C5", s], ["D5", 1]],
        [["D5", S], ["Bb4", s], ["G4", 2], ["rest", 1]],
        [["Eb5", S], ["D5", s], ["C5", 1], ["G4", S], ["Bb4", s], ["C5", 1]],
        [["A4", 2], ["F4", S], ["G4", s], ["A4", 1]],
        [["Bb4", S], ["D5", s], ["F5", 1], ["D5", S], ["F5", s], ["G5", 1]],
        [["G5", S], ["F5", s], ["Eb5", 2], ["rest", 1]],
        [["Eb5", S], ["D5", s], ["C5", S], ["Bb4", s], ["G4", 1], ["Bb4", 1]],
        [["C5", 2], ["A4", 1], ["C5", 1]],
    ]
    cA = ["Bb", "Gm", "Cm7", "F7", "Bb", "Eb", "Cm7", "F7"]
    A2 = [  # Bb | G7 | Cm | F7 | Dm | G7 | Cm7 F7 | Bb
        [["D5", S], ["F5", s], ["D5", 1], ["Bb4", S], ["C5", s], ["D5", 1]],
        [["D5", S], ["B4", s], ["G4", 2], ["rest", 1]],
        [["Eb5", S], ["G5", s], ["Eb5", 1], ["C5", S], ["Eb5", s], ["G5", 1]],
        [["F5", 2], ["Eb5", S], ["C5", s], ["A4", 1]],
        [["F5", S], ["D5", s], ["A4", 1], ["D5", S], ["F5", s], ["A5", 1]],
        [["G5", S], ["F5", s], ["D5", 1], ["B4", 2]],
        [["C5", S], ["Eb5", s], ["G5", 1], ["F5", S], ["Eb5", s], ["C5", 1]],
        [["Bb4", 3], ["rest", 1]],
    ]
    cA2 = ["Bb", "G7", "Cm", "F7", "Dm", "G7", "Cm7", "Bb"]
    intro = [[["rest", 4]]]
    end = [[["F5", S, 0.6], ["D5", s], ["Bb4", 3, 0.55]]]
    bars = intro + A + A2 + end
    chords = ["Bb"] + cA + cA2 + ["Bb"]
    check("swing", bars, chords, 4)
    mel = melody_steps(bars, 2)
    bass, pad, brush = [], [], []
    for c in chords:
        # A walking bass: root, third or fifth, fifth, and a step towards the next bar.
        r, q = chord(c)
        root = bass_note(c, 0, 34)
        bass += [[root, 1, 0.75], [root + q[1], 1, 0.6], [root + q[2], 1, 0.65], [root + q[1], 1, 0.55]]
        pad += [[voicing(c, 55), 4, 0.35]]
        brush += [["rest", 1], ["D3", S, 0.4], ["D3", s, 0.25], ["rest", 1], ["D3", S, 0.4], ["D3", s, 0.25]]
    layers = [
        {"about": "melody, swung", "instrument": "soft-piano", "tempo": tempo, "pan": 0.1, "notes": mel},
        {"about": "walking bass", "instrument": "pluck", "tempo": tempo, "gain": 1.1, "pan": -0.1, "notes": bass},
        {"about": "warm held chords", "instrument": "soft-pad", "tempo": tempo, "gain": 0.4, "pan": -0.25,
         "notes": pad},
        {"about": "a soft swung tap on the off beats", "instrument": "marimba", "tempo": tempo, "gain": 0.3,
         "pan": 0.3, "notes": brush},
    ]
    write("record-blue", "The blue record: a slow, sleepy swing in Bb major (18 bars at 86 bpm).", tempo,
          layers, 0.6, {"delay": 0.35, "feedback": 0.25, "mix": 0.15})
    return seconds(bars, tempo)


# ---------------------------------------------------------------- the polka (yellow): C major, 2/4

def polka():
    tempo = 126
    A = [  # C | G7 | G7 | C | C | G7 | G7 | C
        [["C5", .5], ["E5", .5], ["G5", .5], ["E5", .5]],
        [["F5", .5], ["D5", .5], ["B4", 1]],
        [["D5", .5], ["F5", .5], ["G5", .5], ["F5", .5]],
        [["E5", .5], ["C5", .5], ["G4", 1]],
        [["C5", .5], ["E5", .5], ["G5", .5], ["C6", .5]],
        [["B5", .5], ["G5", .5], ["F5", .5], ["D5", .5]],
        [["B4", .25], ["C5", .25], ["D5", .5], ["G4", .5], ["B4", .5]],
        [["C5", .5], ["G4", .5], ["C5", 1]],
    ]
    cA = ["C", "G7", "G7", "C", "C", "G7", "G7", "C"]
    B = [  # F | C | G7 | C | F | C | G7 | C
        [["A5", .5], ["F5", .5], ["C5", .5], ["F5", .5]],
        [["G5", .5], ["E5", .5], ["C5", 1]],
        [["F5", .5], ["D5", .5], ["B4", .5], ["D5", .5]],
        [["E5", .5], ["G5", .5], ["C6", 1]],
        [["A5", .25], ["G5", .25], ["F5", .5], ["A5", .5], ["F5", .5]],
        [["G5", .25], ["F5", .25], ["E5", .5], ["G5", .5], ["E5", .5]],
        [["D5", .5], ["F5", .5], ["B4", .5], ["D5", .5]],
        [["C5", 1], ["rest", 1]],
    ]
    cB = ["F", "C", "G7", "C", "F", "C", "G7", "C"]
    intro = [[["rest", 2]], [["rest", 1], ["G4", .5], ["B4", .5]]]
    end = [[["G5", .5], ["E5", .5], ["C5", .5], ["G4", .5]], [["C5", 1, 0.8], ["rest", 1]]]
    bars = intro + A + A + B + B + A + end
    chords = ["C", "G7"] + cA + cA + cB + cB + cA + ["C", "C"]
    check("polka", bars, chords, 2)
    mel = melody_steps(bars, 1)
    bass, comp = [], []
    for i, c in enumerate(chords):
        # Oom-pah, oom-pah: bass on the beats (root, then fifth), a short chord on each off beat.
        v = voicing(c, 55)
        bass += [[bass_note(c, 0, 36), .5, 0.8], ["rest", .5], [bass_note(c, 1, 36), .5, 0.7], ["rest", .5]]
        comp += [["rest", .5], [v, .5, 0.42], ["rest", .5], [v, .5, 0.38]]
    layers = [
        {"about": "melody, bouncing", "instrument": "marimba", "tempo": tempo, "pan": 0.1, "notes": mel},
        {"about": "a tinkle over the melody", "instrument": "music-box", "tempo": tempo, "transpose": 12,
         "gain": 0.16, "pan": 0.3, "notes": [list(x) for x in mel]},
        {"about": "bass on the beats", "instrument": "pluck", "tempo": tempo, "gain": 0.95, "pan": -0.1,
         "notes": bass},
        {"about": "chords on the off beats", "instrument": "soft-piano", "tempo": tempo, "gain": 0.5, "pan": -0.3,
         "notes": comp},
    ]
    write("record-yellow", "The yellow record: a bouncy polka in C major (44 bars of 2/4 at 126 bpm).", tempo,
          layers, 0.5)
    return seconds(bars, tempo)


if __name__ == "__main__":
    for f in (march, waltz, swing, polka):
        print("%-6s %.1f s" % (f.__name__, f()))
