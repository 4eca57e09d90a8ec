"""Writes content/art/README.md from what was drawn, so its numbers always match the files."""
import os

from registry import ART, ENTRIES

INTRO = """# Pictures

Every picture of the house, one per SVG file, each with its own tight `viewBox`. 100 user units
are one world unit. The **pivot** is given as a fraction of the picture from its bottom-left
corner (what `Assets::GetSprite(picture, pivot)` takes); **world size** is the picture's size at
scale 1. The palette is in `common/palette.md`.

Most pictures are drawn by the scripts in `source/` (`python3 content/art/source/make_art.py`
redraws them all and rewrites this file): shapes are cut against each other there, because our
rasterizer (nanosvg) has no clip paths or masks, and the six colour variants of each background
piece come from one drawing. Change a drawing there, not in the SVG, and look at the result with
`tools/preview-art`.

Rules every file keeps: only `path`, `rect`, `circle`, `ellipse`, `line`, `polyline`,
`polygon`, `g` with `transform` and presentation attributes; gradients only with
`gradientUnits="userSpaceOnUse"`; no text, `use`, clip paths, masks, filters, images or CSS.
"""


def f(v, digits=3):
    return (("%%.%df" % digits) % v).rstrip("0").rstrip(".")


def write(sections):
    """sections: list of (title, markdown) written before the picture list."""
    out = [INTRO]
    for title, text in sections:
        out.append("## %s\n\n%s\n" % (title, text.strip()))
    out.append("## Every picture\n")
    groups = []
    for g, *_ in ENTRIES:
        if g not in groups:
            groups.append(g)
    for g in groups:
        out.append("### %s\n\n| Picture | World size | Pivot | Notes |\n|---|---|---|---|" % g)
        for gg, rel, w, h, pivot, note in ENTRIES:
            if gg != g:
                continue
            name = rel[:-4]
            out.append("| `%s` | %s × %s | (%s, %s) | %s |" %
                       (name, f(w / 100), f(h / 100), f(pivot[0], 4), f(pivot[1], 4), note))
        out.append("")
    with open(os.path.join(ART, "README.md"), "w") as fh:
        fh.write("\n".join(out))
