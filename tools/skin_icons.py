#!/usr/bin/env python3
"""Draws each skin's icon ("shortcut") from its own head, body and arms, so that the portrait on
the skin screen's tile is the man the player will see.

    tools/skin_icons.py [ID ...]          (all skins listed in resources/Man/SKINS.md by default)

The tile colour and the unlock way come from resources/Man/SKINS.md: skins that are not simply
bought get a rayed background and a gold frame. The parts are placed as the man's template joins
them (head centre 74 px above the body's, arms hung at the shoulders), at the scale of FRAMES.
"""
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Man"
SIZE = 120
# Portrait framing: (scale, x and y of the head's centre in the icon). Tall hats need more room.
DEFAULT_FRAME = (0.8, 60, 56)
FRAMES = {
    "10": (0.66, 60, 66), "13": (0.66, 60, 66), "18": (0.72, 60, 60), "17": (0.72, 60, 60),
    "16": (0.7, 60, 64), "30": (0.76, 60, 60), "33": (0.7, 60, 60), "22": (0.74, 60, 58),
    "7": (0.76, 60, 58), "29": (0.72, 60, 62), "9": (0.72, 60, 62), "26": (0.76, 60, 60),
    "23": (0.74, 60, 60), "21": (0.72, 60, 62), "39": (0.72, 60, 58), "8": (0.7, 60, 60),
}
# Where each part's own drawing sits in the body's coordinates (the template's offsets at 100 px a
# unit, y down): the head's centre (40, 40) lies 74 px above the body's centre (29, 39).
HEAD_OFFSET = (29 - 40, 39 - 74 - 40)
ARM_OFFSETS = {"R": (29 + 36 - 10, 39 - 5 - 29), "L": (29 - 36 - 10, 39 - 5 - 29)}


def part(skin, name):
    """The drawing inside a part's SVG, its ids made unique to the part."""
    text = (ROOT / f"man{skin}" / f"{name}.svg").read_text()
    inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    inner = re.sub(r'id="([^"]+)"', rf'id="{name}-\1"', inner)
    return re.sub(r"url\(#([^)]+)\)", rf"url(#{name}-\1)", inner)


def skins_table():
    rows = {}
    for line in (ROOT / "SKINS.md").read_text().splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 4 and cells[0].strip('"').isdigit():
            rows[cells[0].strip('"')] = (cells[2], cells[3].strip("`"))
    return rows


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = (lambda c: c + (255 - c) * (factor - 1)) if factor > 1 else (lambda c: c * factor)
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(mix(c)))) for c in (r, g, b))


def background(colour, rare):
    if not rare:
        return (f'<rect x="4" y="4" width="112" height="112" rx="20" fill="{shade(colour, 1.45)}" '
                f'stroke="{shade(colour, 0.45)}" stroke-width="4"/>')
    rays = []
    for i in range(12):
        a, b = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        rays.append(f"M60 60 L{60 + 90 * math.cos(a):.1f} {60 + 90 * math.sin(a):.1f} "
                    f"L{60 + 90 * math.cos(b):.1f} {60 + 90 * math.sin(b):.1f} Z")
    return (f'<radialGradient id="glow" cx="60" cy="56" r="64" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{shade(colour, 1.8)}"/>'
            f'<stop offset="1" stop-color="{colour}"/></radialGradient>'
            f'<rect x="4" y="4" width="112" height="112" rx="20" fill="url(#glow)"/>'
            f'<path d="{" ".join(rays)}" fill="#ffffff" opacity="0.22"/>')


def icon(skin, colour, rare):
    scale, hx, hy = FRAMES.get(skin, DEFAULT_FRAME)
    # The body's origin in the icon, from where the head's centre must land.
    bx = hx - scale * (HEAD_OFFSET[0] + 40)
    by = hy - scale * (HEAD_OFFSET[1] + 40)

    def placed(name, offset=(0, 0)):
        return (f'<g transform="translate({bx + scale * offset[0]:.2f} {by + scale * offset[1]:.2f}) '
                f'scale({scale})">{part(skin, name)}</g>')

    frame = "#f2b632" if rare else shade(colour, 0.45)
    frame_width = 6 if rare else 4
    border = (f'<rect x="4" y="4" width="112" height="112" rx="20" fill="none" stroke="{frame}" '
              f'stroke-width="{frame_width}"/>')
    # nanosvg has no clipping: the image's edge crops the shoulders, the frame is drawn over them.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n{background(colour, rare)}\n'
            f'{placed("arm", ARM_OFFSETS["R"])}\n{placed("body")}\n'
            f'{placed("head", HEAD_OFFSET)}\n{placed("arm", ARM_OFFSETS["L"])}\n{border}\n</svg>\n')


def main():
    table = skins_table()
    for skin in sys.argv[1:] or sorted(table, key=int):
        if skin not in table:
            sys.exit(f"skin_icons: {skin} is not in SKINS.md")
        unlock, colour = table[skin]
        rare = not unlock.startswith("coins") and skin != "0"
        (ROOT / f"man{skin}" / "shortcut.svg").write_text(icon(skin, colour, rare))


if __name__ == "__main__":
    main()
