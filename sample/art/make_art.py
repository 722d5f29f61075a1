#!/usr/bin/env python3
"""Writes the sample's models, scenes, pictures, templates and sounds into a folder, as source for the cooker."""

import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import actors
import cutscene
import landscapes
import pictures
import practice
import sounds
import stage
import townsfolk
import views
from files import Source

FONT = Path(__file__).resolve().parents[2] / "content/resources/ttf/gamefont_min.ttf"


def main(folder):
    source = Source(folder)
    for name in ("gamefont", "gamefont_en"):
        shutil.copyfile(FONT, source.place(f"ttfs/{name}/{name}.ttf"))
    for part in (landscapes, stage, actors, pictures, views, sounds, townsfolk, cutscene, practice):
        part.write(source)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_art.py FOLDER")
    main(sys.argv[1])
