#!/usr/bin/env python3
"""Prints the scene names of the catalogued levels (resources/LevelConfig/sectionConfig.txt: one
section a line, its levels NAME_<number>), one section a line, for the tools that go through them.

    tools/catalogue_levels.py
"""
import json
import pathlib

catalogue = pathlib.Path(__file__).parent.parent / "resources/LevelConfig/sectionConfig.txt"
for line in catalogue.read_text().splitlines():
    if line.strip():
        section = json.loads(line)
        print(" ".join(f"{section['name']}_{n}" for n in section["sceneName"]))
