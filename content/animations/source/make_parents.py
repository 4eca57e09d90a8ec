#!/usr/bin/env python3
"""Writes the parents' gate's animation controller (content/animations/ParentsGate.json).

"Show" plays the wrong-year answer: the year field shakes its head and flushes red three times
while a soft "uh-uh" plays (PlayGUISound on the gate's TriggerGUISound, from a key frame).
Paths are children of the gate panel. Run it again after changing the motion:
python3 content/animations/source/make_parents.py
"""
import json
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FIELD = "Card/Field"


def track(path, prop, keys):
    return {"path": path, "property": prop,
            "keys": [{"time": round(t, 3), "value": v} for t, v in keys]}


def gate():
    still = [track(FIELD, "position", [(0, [0, 0])]),
             track(FIELD + "/Red", "active", [(0, False)])]
    shake = [(0, 0), (0.05, -26), (0.11, 24), (0.17, -20), (0.23, 16), (0.29, -11), (0.35, 7),
             (0.41, -3), (0.46, 0)]
    flash = [(0, True), (0.12, False), (0.2, True), (0.32, False), (0.4, True), (0.6, False)]
    return {
        "parameters": {"Show": "trigger"},
        "entry": "Idle",
        "states": {
            "Idle": {"clip": "Still",
                     "transitions": [{"to": "WrongYear", "when": [{"trigger": "Show"}]}]},
            "WrongYear": {"clip": "Shake", "loop": False, "transitions": [
                {"to": "WrongYear", "when": [{"trigger": "Show"}]},
                {"to": "Idle", "exitTime": 1}]},
        },
        "clips": {
            "Still": {"length": 1, "tracks": still},
            "Shake": {"length": 0.7,
                      "tracks": [track(FIELD, "position", [(t, [x, 0]) for t, x in shake]),
                                 track(FIELD + "/Red", "active", flash)],
                      "events": [{"time": 0, "call": "PlayGUISound"}]},
        },
    }


def main():
    with open(os.path.join(OUT, "ParentsGate.json"), "w") as fh:
        json.dump(gate(), fh, separators=(",", ":"))
        fh.write("\n")
    print("wrote the parents' gate's controller")


if __name__ == "__main__":
    main()
