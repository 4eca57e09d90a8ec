"""Keeps a line per written picture for the README."""
import os

from artkit import Pic

ART = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ENTRIES = []  # (group, relative path, w, h, pivot, note)


def save(pic: Pic, rel, group, note="", anchor=None, pad=1.0, box=None):
    w, h, pivot = pic.write(os.path.join(ART, rel), anchor=anchor, pad=pad, box=box)
    ENTRIES.append((group, rel, w, h, pivot, note))
    return w, h, pivot
