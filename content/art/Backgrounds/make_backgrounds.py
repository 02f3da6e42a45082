#!/usr/bin/env python3
"""Writes the background pictures of the chooser as SVG (rendered to PNG at build time).

For every background it writes <Name>.svg (720 x 1280, the full-screen picture) and
<Name>Preview.svg (the same picture declared at 180 x 320, for the chooser's tile). Default.svg
is drawn by hand; only its preview is derived here. Run it again after changing a design:
    python3 content/art/Backgrounds/make_backgrounds.py
"""
import math
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 720, 1280


def svg(body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"  <defs>\n{defs}  </defs>\n{body}</svg>\n")


def linear(id_, stops, x2="0.3", y2="1"):
    s = "".join(f'      <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return f'    <linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">\n{s}    </linearGradient>\n'


GLOW = ('    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">\n'
        '      <stop offset="0" stop-color="#fff" stop-opacity=".30"/>\n'
        '      <stop offset="1" stop-color="#fff" stop-opacity="0"/>\n'
        '    </radialGradient>\n')


def sunset():
    defs = linear("sky", [(0, "#FF9A6B"), (0.5, "#FF7A8A"), (1, "#9C6BE8")], "0.1") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    body += '  <circle cx="360" cy="760" r="420" fill="url(#glow)"/>\n'
    body += '  <circle cx="360" cy="760" r="150" fill="#FFE3A3" fill-opacity=".55"/>\n'
    # Rolling hills in front of the sun.
    body += '  <path d="M0 900 Q180 820 360 880 T720 860 V1280 H0Z" fill="#7A4FCF" fill-opacity=".45"/>\n'
    body += '  <path d="M0 1010 Q220 930 420 1000 T720 980 V1280 H0Z" fill="#5E3BB0" fill-opacity=".55"/>\n'
    return svg(body, defs)


def forest():
    defs = linear("sky", [(0, "#7FD8B0"), (0.6, "#3FB58F"), (1, "#1F7F6A")], "0.2") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    body += '  <circle cx="560" cy="200" r="320" fill="url(#glow)"/>\n'
    rnd = random.Random(3)
    for layer, (base, opacity) in enumerate([(980, .18), (1080, .26), (1180, .34)]):
        x = -40
        while x < 760:
            h = rnd.randint(160, 300)
            w = rnd.randint(90, 140)
            y = base - layer * 10
            body += (f'  <path d="M{x} {y} L{x + w / 2:.0f} {y - h} L{x + w} {y}Z" fill="#0E4D40" '
                     f'fill-opacity="{opacity}"/>\n')
            x += w * 0.7
    body += '  <rect y="1160" width="720" height="120" fill="#0E4D40" fill-opacity=".35"/>\n'
    return svg(body, defs)


def lavender():
    defs = linear("sky", [(0, "#C8B6FF"), (0.55, "#A990F5"), (1, "#7F6BE0")], "0.4") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    rnd = random.Random(7)
    for _ in range(22):
        r = rnd.randint(20, 110)
        body += (f'  <circle cx="{rnd.randint(0, 720)}" cy="{rnd.randint(0, 1280)}" r="{r}" fill="#fff" '
                 f'fill-opacity="{rnd.uniform(.05, .14):.2f}"/>\n')
    body += '  <circle cx="120" cy="180" r="340" fill="url(#glow)"/>\n'
    return svg(body, defs)


def mint():
    defs = linear("sky", [(0, "#9BF0DC"), (0.5, "#4FD1C5"), (1, "#2A9DB8")], "0.6") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    for i in range(9):
        y = 140 + i * 140
        body += (f'  <path d="M-20 {y} C160 {y - 60} 300 {y + 60} 480 {y} S760 {y - 40} 760 {y}" fill="none" '
                 f'stroke="#fff" stroke-opacity=".12" stroke-width="26" stroke-linecap="round"/>\n')
    body += '  <circle cx="600" cy="1100" r="360" fill="url(#glow)"/>\n'
    return svg(body, defs)


def night():
    defs = linear("sky", [(0, "#1B1F4B"), (0.6, "#2C2F7A"), (1, "#4B3F9E")], "0.2") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    rnd = random.Random(11)
    for _ in range(90):
        r = rnd.choice([1.2, 1.6, 2.2, 3.0])
        body += (f'  <circle cx="{rnd.randint(0, 720)}" cy="{rnd.randint(0, 1100)}" r="{r}" fill="#fff" '
                 f'fill-opacity="{rnd.uniform(.35, .9):.2f}"/>\n')
    body += '  <circle cx="560" cy="230" r="70" fill="#FFF4C8"/>\n'
    body += '  <circle cx="590" cy="210" r="62" fill="#232766"/>\n'
    body += '  <circle cx="560" cy="230" r="260" fill="url(#glow)" fill-opacity=".5"/>\n'
    body += '  <path d="M0 1100 Q200 1040 380 1090 T720 1070 V1280 H0Z" fill="#12153A" fill-opacity=".7"/>\n'
    return svg(body, defs)


def ocean():
    defs = linear("sky", [(0, "#5CC8FF"), (0.5, "#2F8BEA"), (1, "#2450B8")], "0.1") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    body += '  <circle cx="150" cy="160" r="340" fill="url(#glow)"/>\n'
    for i, (y, o) in enumerate([(760, .10), (880, .14), (1000, .18), (1120, .24)]):
        amp = 30 + i * 6
        d = f"M0 {y}"
        for k in range(0, 9):
            x0 = k * 90
            d += f" Q{x0 + 45} {y - amp if k % 2 == 0 else y + amp} {x0 + 90} {y}"
        d += " V1280 H0Z"
        body += f'  <path d="{d}" fill="#fff" fill-opacity="{o}"/>\n'
    return svg(body, defs)


def peach():
    defs = linear("sky", [(0, "#FFD7B0"), (0.5, "#FFB38A"), (1, "#FF8F7A")], "0.5") + GLOW
    body = '  <rect width="720" height="1280" fill="url(#sky)"/>\n'
    rnd = random.Random(5)
    colors = ["#FFFFFF", "#FFE9A8", "#FFC0CB", "#FFF3E6"]
    for _ in range(60):
        x, y = rnd.randint(0, 720), rnd.randint(0, 1280)
        w, h = rnd.randint(10, 22), rnd.randint(5, 10)
        a = rnd.randint(0, 180)
        body += (f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="2" fill="{rnd.choice(colors)}" '
                 f'fill-opacity="{rnd.uniform(.25, .5):.2f}" transform="rotate({a} {x + w / 2} {y + h / 2})"/>\n')
    body += '  <circle cx="360" cy="560" r="420" fill="url(#glow)"/>\n'
    return svg(body, defs)


DESIGNS = {"Sunset": sunset, "Forest": forest, "Lavender": lavender, "Mint": mint, "Night": night,
           "Ocean": ocean, "Peach": peach}


def preview_of(text):
    # Same drawing, declared smaller: rsvg-convert renders at the declared size.
    return re.sub(r'width="720" height="1280"', 'width="180" height="320"', text, count=1)


def main():
    for name, make in DESIGNS.items():
        text = make()
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
        with open(os.path.join(HERE, name + "Preview.svg"), "w") as f:
            f.write(preview_of(text))
    with open(os.path.join(HERE, "Default.svg")) as f:
        default = f.read()
    with open(os.path.join(HERE, "DefaultPreview.svg"), "w") as f:
        f.write(preview_of(default))


if __name__ == "__main__":
    main()
