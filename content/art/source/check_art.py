#!/usr/bin/env python3
"""Checks every SVG under content/art against what our rasterizer (nanosvg) draws correctly, and
that README.md lists exactly the pictures there are. Exits 1 and names each fault it finds.

    python3 content/art/source/check_art.py
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

ART = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
NO_ATTRS = {"style", "class", "clip-path", "mask", "filter"}


def check_svg(path):
    faults = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["not well-formed XML: %s" % e]
    vb = root.get("viewBox", "").split()
    if len(vb) != 4:
        faults.append("no viewBox")
    elif float(vb[2]) <= 0 or float(vb[3]) <= 0:
        faults.append("empty viewBox")
    ids = set()
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            faults.append("<%s> is not drawn by our rasterizer" % tag)
        for a in el.attrib:
            name = a.split("}")[-1]
            if name in NO_ATTRS:
                faults.append("attribute %s on <%s>" % (name, tag))
        if tag in ("linearGradient", "radialGradient"):
            ids.add(el.get("id"))
            units = el.get("gradientUnits")
            coords = [el.get(k) for k in ("x1", "y1", "x2", "y2", "cx", "cy", "r") if el.get(k)]
            if units != "userSpaceOnUse" and not all(c.endswith("%") for c in coords):
                faults.append("gradient %s needs userSpaceOnUse or percentages" % el.get("id"))
    for ref in re.findall(r"url\(#([^)]+)\)", open(path).read()):
        if ref not in ids:
            faults.append("url(#%s) points nowhere" % ref)
    return faults


def main():
    faults = []
    svgs = set()
    for d, _, files in os.walk(ART):
        for f in files:
            if f.endswith(".svg"):
                rel = os.path.relpath(os.path.join(d, f), ART)
                svgs.add(rel[:-4])
                faults += ["%s: %s" % (rel, x) for x in check_svg(os.path.join(d, f))]
    listed = set(re.findall(r"^\| `([^`]+)` \|", open(os.path.join(ART, "README.md")).read(),
                            re.M))
    faults += ["%s.svg is not in README.md" % s for s in sorted(svgs - listed)]
    faults += ["README.md lists %s, which does not exist" % s for s in sorted(listed - svgs)]
    for f in faults:
        print(f)
    print("%d pictures, %d faults" % (len(svgs), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
