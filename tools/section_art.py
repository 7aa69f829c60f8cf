#!/usr/bin/env python3
"""Draws the section artwork: one picture per section, in the levels' style, that tells the
section's idea at a glance (the man, the props of the section, the pool he must reach).

    tools/section_art.py [resources-dir]

Writes resources/LevelConfig/SectionImg/<section>.svg for the ten sections. The man is taken from
the first skin's icon (resources/Man/man0/shortcut.svg), so he looks as he does in the game.
"""
import math
import pathlib
import re
import sys

W, H = 400, 300


def man(x, y, size=80, rotate=0):
    """The first skin's man, `size` pixels tall, his feet's centre at (x, y)."""
    s = size / 120
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({s:.3f}) translate(-60 -116)">'
            f'{MAN}</g>')


def bricks(x, y, w, h):
    rows = []
    for i, top in enumerate(range(y, y + h, 20)):
        rows.append(f'<path d="M{x} {top} H{x + w}" stroke="#6f747b" stroke-width="2"/>')
        start = x + (20 if i % 2 else 0)
        for bx in range(start + 40, x + w, 40):
            rows.append(f'<path d="M{bx} {top} V{min(top + 20, y + h)}" stroke="#6f747b" stroke-width="2"/>')
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#9ba0a8"/>' + "".join(rows) +
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#555a61" stroke-width="3"/>')


def pool(x, y, w, h):
    return (bricks(x - 40, y, 40, h) + bricks(x + w, y, 40, h) + bricks(x - 40, y + h, w + 80, 24) +
            f'<rect x="{x}" y="{y + 10}" width="{w}" height="{h - 10}" fill="url(#water)"/>'
            f'<path d="M{x} {y + 12} q{w / 8} -8 {w / 4} 0 t{w / 4} 0 t{w / 4} 0 t{w / 4} 0" '
            f'fill="none" stroke="#bfe4ff" stroke-width="5"/>')


def block(x, y, s=44):
    return (f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="6" fill="#e8563f" stroke="#6b1f14" '
            f'stroke-width="3"/><rect x="{x + 6}" y="{y + 6}" width="{s - 12}" height="{s - 12}" rx="4" '
            f'fill="#f47a5f"/><path d="M{x + 9} {y + 11} h12" stroke="#ffd0c2" stroke-width="4" '
            f'stroke-linecap="round"/>')


def motion_lines(*segments, colour="#ffffff"):
    return "".join(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round" '
                   f'stroke-dasharray="10 9" opacity="0.9"/>' for d in segments)


def arrow(x1, y1, x2, y2, colour="#ff8a1f"):
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    bx, by = x2 - ux * 14, y2 - uy * 14
    head = f"M{x2 + ux * 4:.1f} {y2 + uy * 4:.1f} L{bx - uy * 12:.1f} {by + ux * 12:.1f} L{bx + uy * 12:.1f} {by - ux * 12:.1f} Z"
    return (f'<path d="M{x1} {y1} L{bx:.1f} {by:.1f}" stroke="{colour}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="{head}" fill="{colour}" stroke="{colour}" stroke-width="3" stroke-linejoin="round"/>')


def balloon(x, y, r=26, colour="#ef3b4e", dark="#7a1020"):
    return (f'<path d="M{x} {y + r * 1.25} L{x} {y + r * 2.6}" stroke="#4a4a4a" stroke-width="2"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 1.18}" fill="{colour}" stroke="{dark}" stroke-width="3"/>'
            f'<path d="M{x - 5} {y + r * 1.22} L{x} {y + r * 1.4} L{x + 5} {y + r * 1.22} Z" fill="{colour}" '
            f'stroke="{dark}" stroke-width="2"/>'
            f'<ellipse cx="{x - r * 0.35}" cy="{y - r * 0.4}" rx="{r * 0.2}" ry="{r * 0.32}" fill="#ffb3bb" '
            f'transform="rotate(-25 {x - r * 0.35} {y - r * 0.4})"/>')


def art(name):
    pools = {
        "fall": pool(230, 200, 110, 76),
        "seesaw": pool(270, 200, 90, 76),
        "balloon": pool(250, 210, 100, 66),
        "fan": pool(260, 200, 100, 76),
        "glue": pool(60, 210, 110, 66),
        "switch": pool(250, 210, 100, 66),
        "shower": "",
        "portal": pool(270, 210, 90, 66),
        "catapult": pool(280, 150, 80, 70),
        "motion": pool(260, 210, 100, 66),
    }
    scene = {
        # Tap the red blocks away and he drops into the pool below.
        "fall": bricks(0, 276, 190, 24) + block(206, 110) + block(250, 110) + man(250, 108, 84) +
        motion_lines("M210 160 L200 180", "M294 160 L304 180", colour="#f47a5f") +
        arrow(285, 140, 285, 182, "#2f80ed"),
        # A rock drops on one arm and the other throws him over.
        "seesaw": bricks(0, 250, 240, 50) +
        '<path d="M110 206 L142 250 L78 250 Z" fill="#7d8591" stroke="#2f343b" stroke-width="4" stroke-linejoin="round"/>'
        '<g transform="rotate(-14 110 204)"><rect x="10" y="196" width="200" height="16" fill="#d9a066" stroke="#6b4019" stroke-width="4"/></g>'
        '<path d="M160 90 L178 76 L200 82 L210 100 L204 120 L184 128 L166 122 L156 106 Z" fill="#8d8f99" stroke="#3a3f47" stroke-width="4" stroke-linejoin="round"/>' +
        arrow(186, 136, 188, 168) + man(60, 196, 72, -8) + motion_lines("M70 120 Q170 20 290 150"),
        # A balloon lifts the water tank away from the spikes; pop it over him.
        "balloon": bricks(0, 250, 170, 50) + man(90, 250, 84) + balloon(300, 70) + balloon(246, 92, 22, "#2fa8ff", "#0d3a7a") +
        '<path d="M230 150 L230 178 L280 178 L280 150" fill="#7fc2ff" stroke="#6b4019" stroke-width="4"/>'
        '<path d="M246 100 L250 150 M300 104 L262 150" stroke="#4a4a4a" stroke-width="2"/>',
        # The dryer's wind carries him over to the pool.
        "fan": bricks(0, 200, 150, 100) + man(120, 160, 74, 18) +
        '<g transform="translate(6 92) scale(0.62)"><rect x="30" y="60" width="26" height="46" rx="8" fill="#6c5ce7" stroke="#2d2366" stroke-width="5"/>'
        '<rect x="6" y="10" width="100" height="56" rx="28" fill="#8e7cf4" stroke="#2d2366" stroke-width="5"/>'
        '<rect x="96" y="18" width="38" height="40" rx="6" fill="#c8c3f7" stroke="#2d2366" stroke-width="5"/>'
        '<circle cx="34" cy="38" r="13" fill="#c8c3f7" stroke="#2d2366" stroke-width="4"/></g>' +
        motion_lines("M96 104 Q180 90 250 150", "M96 122 Q200 120 280 180", "M96 86 Q170 60 240 110"),
        # The glue holds the block that would fall; he slides down into the pool.
        "glue": bricks(230, 210, 170, 90) + man(330, 210, 80) + block(250, 120, 52) +
        '<path d="M236 170 C236 160 318 160 318 170 L318 186 C318 196 304 192 298 198 C290 204 286 190 276 196 C266 202 260 190 250 196 C240 202 236 194 236 186 Z" fill="#7ed957" stroke="#2d6b12" stroke-width="4" stroke-linejoin="round"/>'
        '<circle cx="264" cy="180" r="4" fill="#2d6b12"/><circle cx="290" cy="180" r="4" fill="#2d6b12"/>' +
        arrow(230, 240, 170, 226, "#2f80ed"),
        # Flip the switch and the striped door lets the water out.
        "switch": bricks(0, 250, 200, 50) + man(120, 250, 84) +
        '<rect x="220" y="40" width="160" height="70" fill="#7fc2ff" stroke="#3a3f47" stroke-width="4"/>'
        '<g transform="translate(220 110) scale(0.6 0.3)"><rect x="0" y="0" width="100" height="100" fill="#f2c84b"/>'
        '<path d="M-10 40 L40 -10 L70 -10 L-10 70 Z M30 110 L110 30 L110 60 L60 110 Z" fill="#2f343b"/>'
        '<rect x="2" y="2" width="96" height="96" fill="none" stroke="#2f343b" stroke-width="6"/></g>' +
        '<path d="M40 250 L40 226" stroke="#2f343b" stroke-width="5"/>'
        '<rect x="14" y="232" width="54" height="20" rx="4" fill="#7d8591" stroke="#2f343b" stroke-width="3"/>'
        '<path d="M41 232 L60 200" stroke="#2f343b" stroke-width="6" stroke-linecap="round"/>'
        '<circle cx="60" cy="198" r="9" fill="#ef3b4e" stroke="#7a1020" stroke-width="3"/>' +
        motion_lines("M280 120 Q270 170 290 200", colour="#2f80ed"),
        # Turn the shower on over his head.
        "shower": bricks(0, 250, 400, 50) + man(210, 250, 90) +
        '<path d="M400 40 H214 V62" fill="none" stroke="#7d8591" stroke-width="12" stroke-linecap="round"/>'
        '<path d="M400 40 H214 V62" fill="none" stroke="#c7cdd6" stroke-width="5" stroke-linecap="round"/>'
        '<path d="M174 104 C174 62 254 62 254 104 Z" fill="#c7cdd6" stroke="#3a3f47" stroke-width="4" stroke-linejoin="round"/>' +
        "".join(f'<path d="M{x} {118 + (x % 3) * 8} l-3 16" stroke="#2f80ed" stroke-width="5" stroke-linecap="round"/>'
                for x in range(184, 250, 12)),
        # In at the blue portal, out of the orange one over the pool.
        "portal": bricks(0, 250, 190, 50) + man(70, 250, 80) +
        '<ellipse cx="160" cy="200" rx="20" ry="46" fill="#2f80ed" stroke="#0d3a7a" stroke-width="4"/>'
        '<ellipse cx="160" cy="200" rx="11" ry="32" fill="#9cc8ff"/>'
        '<ellipse cx="316" cy="90" rx="46" ry="20" fill="#f2994a" stroke="#7a3d0d" stroke-width="4"/>'
        '<ellipse cx="316" cy="90" rx="32" ry="11" fill="#ffd2a6"/>' +
        arrow(100, 210, 132, 210) + arrow(316, 118, 316, 176),
        # The catapult flings him across to the pool.
        "catapult": bricks(0, 250, 220, 50) + bricks(240, 220, 160, 80) +
        '<path d="M70 250 L90 210 L110 250 Z" fill="#7d8591" stroke="#2f343b" stroke-width="4" stroke-linejoin="round"/>'
        '<g transform="rotate(-35 90 212)"><rect x="20" y="204" width="140" height="14" rx="4" fill="#b57a3f" stroke="#6b4019" stroke-width="4"/>'
        '<path d="M130 206 L136 186 L164 186 L170 206" fill="#b57a3f" stroke="#6b4019" stroke-width="4" stroke-linejoin="round"/></g>' +
        man(180, 100, 70, 40) + motion_lines("M150 140 Q230 10 310 140"),
        # The moving platform carries him to the right spot.
        "motion": bricks(0, 250, 160, 50) + '<path d="M30 150 H330" stroke="#5d606b" stroke-width="8" stroke-linecap="round"/>'
        '<rect x="110" y="150" width="120" height="22" rx="6" fill="#00b8a9" stroke="#00534c" stroke-width="4"/>' +
        man(170, 150, 78) + arrow(240, 190, 300, 190, "#00b8a9") + arrow(100, 190, 40, 190, "#00b8a9"),
    }
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7ec8f2"/>'
        '<stop offset="1" stop-color="#e9f7fd"/></linearGradient>'
        '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5cb3ff"/>'
        '<stop offset="1" stop-color="#1f6fd1"/></linearGradient>'
        '</defs>'
        f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
        '<circle cx="340" cy="56" r="30" fill="#fff3b8" opacity="0.9"/>'
        '<g fill="#ffffff" opacity="0.85"><ellipse cx="80" cy="50" rx="46" ry="16"/>'
        '<ellipse cx="108" cy="40" rx="28" ry="18"/></g>'
        + pools[name] + scene[name] + '</svg>\n')


root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "resources")
icon = (root / "Man/man0/shortcut.svg").read_text()
# The icon's groups without its background card.
MAN = "".join(re.findall(r"<g [^>]*>.*?</g>", icon, re.S))
out = root / "LevelConfig/SectionImg"
out.mkdir(parents=True, exist_ok=True)
for section in ["fall", "seesaw", "balloon", "fan", "glue", "switch", "shower", "portal", "catapult", "motion"]:
    (out / f"{section}.svg").write_text(art(section))
    print(out / f"{section}.svg")
