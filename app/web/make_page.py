#!/usr/bin/env python3
"""Finishes the web page in SITE: the home-screen icons, drawn from a Moffle's portrait, and the
service worker with the list of every file and a version that changes with any of them.

    make_page.py SITE PORTRAIT_SVG SW_TEMPLATE
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile

BACKGROUND = "#FFE9B8"  # the warm yellow of the hall's walls


def icon_svg(portrait: str, size: int) -> str:
    m = re.search(r'viewBox="([^"]+)"', portrait)
    if not m:
        sys.exit("make_page.py: the portrait has no viewBox")
    inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", portrait.strip())
    # The portrait sits within the middle 76%: launchers that cut the icon to a circle or a
    # rounded square leave it whole.
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="{size}" height="{size}">'
        f'<rect width="512" height="512" fill="{BACKGROUND}"/>'
        f'<svg x="61" y="61" width="390" height="390" viewBox="{m.group(1)}">{inner}</svg></svg>\n'
    )


def chromium_png(svg_file: str, png_file: str, size: int) -> None:
    with tempfile.TemporaryDirectory() as profile:
        args = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-sync",
                "--disable-background-networking", "--disable-component-update",
                f"--user-data-dir={profile}", "--hide-scrollbars", f"--window-size={size},{size}",
                f"--screenshot={png_file}", "file://" + os.path.abspath(svg_file)]
        if os.getuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=120)
    if not os.path.exists(png_file):
        sys.exit(f"make_page.py: Chromium drew no {png_file}")


def main() -> None:
    site, portrait_file, template_file = sys.argv[1:4]
    portrait = open(portrait_file, encoding="utf-8").read()
    with open(os.path.join(site, "icon.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg(portrait, 512))
    with tempfile.TemporaryDirectory() as tmp:
        for size in (192, 512):
            svg = os.path.join(tmp, f"icon-{size}.svg")
            with open(svg, "w", encoding="utf-8") as f:
                f.write(icon_svg(portrait, size))
            chromium_png(svg, os.path.join(site, f"icon-{size}.png"), size)

    files = sorted(n for n in os.listdir(site)
                   if os.path.isfile(os.path.join(site, n)) and n != "sw.js")
    digest = hashlib.sha256()
    for n in files:
        digest.update(n.encode())
        with open(os.path.join(site, n), "rb") as f:
            digest.update(f.read())
    template = open(template_file, encoding="utf-8").read()
    listed = ",\n".join(f'  "./{n}"' for n in ["", *files])
    sw = template.replace("/*FILES*/", listed).replace("/*VERSION*/", digest.hexdigest()[:16])
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)


if __name__ == "__main__":
    main()
