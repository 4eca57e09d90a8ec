#!/usr/bin/env python3
"""Draws the house's pictures into content/art and writes content/art/README.md.

Run it again after changing a drawing: python3 content/art/source/make_art.py
"""
import sys

import moffles
import check_art
import furniture
import bathroom_bath
import book
import containers
import kitchen_fire
import mail
import intro
import living_room
import living_music
import living_phone
import living_watch
import living_toys
import kitchen_drinks
import objects
import panel
import parents
import rooms
import scenery
import side_scenery
import toys
import upper_floor
import ui
import windows
import readme
from artkit import Pic
from registry import save


def main():
    e = Pic("e")
    e._grow([(0, 0), (1, 1)])
    save(e, "common/empty.svg", "Common", "nothing: a clothes slot left bare", pad=0)
    ms = moffles.all_moffles()
    for m in ms:
        moffles.write_moffle(m)
    panel.write()
    rooms.write()
    living_room.write()
    living_music.write()
    living_phone.write()
    living_watch.write()
    living_toys.write()
    kitchen_drinks.write()
    objects.write()
    intro.write()
    parents.write()
    scenery.write()
    side_scenery.write()
    upper_floor.write()
    ui.write()
    furniture.write()
    windows.write()
    containers.write()
    book.write()
    toys.write()
    mail.write()
    kitchen_fire.write()
    bathroom_bath.write()
    sections = [("The Moffles", moffles.readme_section(ms)),
                ("Rooms", rooms.SECTION),
                ("The living room", living_room.SECTION),
                ("The upper floor", upper_floor.SECTION)]
    readme.write(sections)
    return check_art.main()


if __name__ == "__main__":
    sys.exit(main())
