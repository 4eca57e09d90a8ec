#!/usr/bin/env python3
"""Writes the controller of the entrance hall's stairs up (content/animations/Stairs.json).

Flag "Open", as the doors have. Opening: the steps light up one after another from the bottom
while the up arrow hops twice, calling PlayOpenDoorSoundEffect at once and DoorHasOpen at the
end; closing: the light runs back down the steps, calling PlayCloseDoorSoundEffect.
The steps' sizes are the stairs picture's (content/art/source/living_room.py).
Run it again after changing a motion: python3 content/animations/source/make_stairs.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "art", "source")))
from living_room import STEPS  # noqa: E402

ARROW = [1.45, 3.7]  # the up arrow's place under the stairs object (EntranceHall.json)
LIT = 0.8  # how bright a step stays once the light has passed it
OPENING = 0.95


def track(path, prop, keys):
    return {"path": path, "property": prop,
            "keys": [{"time": round(t, 3), "value": v} for t, v in keys]}


def alpha(a):
    return "#FFFFFF%02X" % round(a * 255)


def glows(keys_of_step):
    return [track("Glow%d" % i, "color", keys_of_step(i)) for i in range(STEPS)]


def still(a):
    """A pose held: every step at brightness a, the arrow at rest."""
    return glows(lambda i: [(0, alpha(a))]) + [track("ArrowUp", "position", [(0, ARROW)]),
                                               track("ArrowUp", "scale", [(0, [1, 1])])]


def up(dy):
    return [ARROW[0], round(ARROW[1] + dy, 3)]


def opening():
    steps = glows(lambda i: [(0, alpha(0)), (0.07 * i, alpha(0)), (0.07 * i + 0.09, alpha(1)),
                             (0.07 * i + 0.25, alpha(LIT)), (OPENING, alpha(LIT))])
    hop = track("ArrowUp", "position", [(0, ARROW), (0.14, up(0.32)), (0.28, ARROW),
                                        (0.44, up(0.4)), (0.6, ARROW), (0.74, up(0.22)),
                                        (0.86, ARROW)])
    squash = track("ArrowUp", "scale", [(0, [1, 1]), (0.28, [1.12, 0.86]), (0.34, [1, 1]),
                                        (0.6, [1.12, 0.86]), (0.66, [1, 1]),
                                        (0.86, [1.08, 0.92]), (0.92, [1, 1])])
    return {"length": OPENING, "tracks": steps + [hop, squash],
            "events": [{"time": 0, "call": "PlayOpenDoorSoundEffect"},
                       {"time": 0.62, "call": "BeginPassage"},
                       {"time": 0.92, "call": "DoorHasOpen"}]}


def closing():
    steps = glows(lambda i: [(0, alpha(LIT)), (0.03 * (STEPS - 1 - i), alpha(LIT)),
                             (0.03 * (STEPS - 1 - i) + 0.14, alpha(0))])
    return {"length": 0.4, "tracks": steps + still(0)[STEPS:],
            "events": [{"time": 0, "call": "PlayCloseDoorSoundEffect"}]}


def controller():
    is_open = [{"flag": "Open"}]
    is_shut = [{"flag": "Open", "is": False}]
    return {
        "parameters": {"Open": "flag"},
        "entry": "Closed",
        "states": {
            "Closed": {"clip": "Closed", "transitions": [{"to": "Opening", "when": is_open}]},
            "Opening": {"clip": "Opening", "loop": False, "transitions": [
                {"to": "Closing", "when": is_shut}, {"to": "Open", "exitTime": 1}]},
            "Open": {"clip": "Open", "transitions": [{"to": "Closing", "when": is_shut}]},
            "Closing": {"clip": "Closing", "loop": False, "transitions": [
                {"to": "Opening", "when": is_open}, {"to": "Closed", "exitTime": 1}]},
        },
        "clips": {"Closed": {"length": 1, "tracks": still(0)},
                  "Opening": opening(),
                  "Open": {"length": 1, "tracks": still(LIT)},
                  "Closing": closing()},
    }


if __name__ == "__main__":
    with open(os.path.join(OUT, "Stairs.json"), "w") as fh:
        json.dump(controller(), fh, indent=1)
        fh.write("\n")
