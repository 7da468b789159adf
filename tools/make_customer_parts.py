#!/usr/bin/env python3
"""Makes the customers' jointed parts from their whole-arm pictures.

Each look's arm_left.svg / arm_right.svg is a 30 x 80 drawing: a sleeve from the shoulder, the
lower arm from y 34, and the hand around (15, 71). The animation rigs turn arms at the shoulder,
forearms at the elbow and change hands, so this cuts the drawings into those parts (the same
strokes and colours, nothing redrawn) and adds the hand shapes the rigs switch between.

Writes, per look folder under assets/pictures/customers/:
  arm_{left,right}_bare.svg   the arm without its hand, pivot at the top centre
  upper_{left,right}.svg      the sleeve and upper arm, pivot at the top centre
  forearm_{left,right}.svg    the lower arm from the elbow, elbow at the top centre
  hand_{normal,angry,get}_{left,right}.svg  a relaxed hand, a fist, an open hand
  shoulder.svg                a round shoulder cap in the sleeve's colour
and for the second look also hand_thumb_*.svg, hand_glasses_right.svg and glasses.svg.

Usage: tools/make_customer_parts.py   (run from anywhere; rewrites the files)
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'pictures',
                    'customers')
INK = '#3b2a20'
STROKE = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
THIN = f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"'


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n' + body + '</svg>\n')


def is_hand(line):
    return 'cy="67"' in line or 'cy="71"' in line or 'M9,75' in line


def is_forearm(line):
    return 'd="M15,34 ' in line or 'd="M10.5,36 ' in line or 'd="M20.5,36 ' in line or \
        'y="58"' in line


def shapes(path):
    with open(path) as f:
        return [l for l in f.read().splitlines() if not l.startswith('<svg') and l != '</svg>']


def colour(lines, test):
    for l in lines:
        if test(l):
            m = re.search(r'fill="(#[0-9a-f]{6})"', l)
            if m:
                return m.group(1)
    return '#f1c7a0'


def write(folder, name, text):
    with open(os.path.join(folder, name), 'w') as f:
        f.write(text)


def hands(skin, shade, side):
    """The three hands, 26 x 26, centre at (13, 12); side 'left' has its thumb on the right."""
    tx = 20 if side == 'left' else 6
    tr = -20 if side == 'left' else 20
    thumb = (f'<ellipse cx="{tx}" cy="8" rx="3.6" ry="5" fill="{skin}" {THIN} '
             f'transform="rotate({tr} {tx} 8)"/>\n')
    normal = thumb + (f'<circle cx="13" cy="12" r="8" fill="{skin}" {STROKE} />\n'
                      f'<path d="M7,16 Q13,21 19,16 Q13,18 7,16 Z" fill="{shade}" />\n')
    fist = (f'<rect x="4" y="4" width="18" height="16" rx="6" fill="{skin}" {STROKE} />\n'
            f'<path d="M9,14 V18 M13,14 V18.5 M17,14 V18" fill="none" stroke="{INK}" '
            f'stroke-width="2" stroke-linecap="round" />\n'
            f'<path d="M6,8 H16" fill="none" stroke="{shade}" stroke-width="2.5" '
            f'stroke-linecap="round" />\n')
    fingers = ''.join(
        f'<rect x="{x}" y="13" width="4.4" height="11" rx="2.2" fill="{skin}" {THIN} '
        f'transform="rotate({a} {x + 2.2} 13)"/>\n' for x, a in ((4.5, 18), (9, 6), (13.5, -6),
                                                                    (18, -18)))
    get = fingers + thumb + f'<circle cx="13" cy="10" r="7" fill="{skin}" {STROKE} />\n'
    return {'normal': normal, 'angry': fist, 'get': get}


def glasses(cx, cy, scale=1.0):
    r = 7 * scale
    return (f'<circle cx="{cx - 9 * scale}" cy="{cy}" r="{r}" fill="#dff3ff" fill-opacity="0.55" '
            f'{STROKE} />\n'
            f'<circle cx="{cx + 9 * scale}" cy="{cy}" r="{r}" fill="#dff3ff" fill-opacity="0.55" '
            f'{STROKE} />\n'
            f'<path d="M{cx - 2 * scale},{cy} H{cx + 2 * scale}" fill="none" {STROKE} />\n')


def make(look):
    folder = os.path.join(ROOT, str(look))
    for side in ('left', 'right'):
        lines = shapes(os.path.join(folder, f'arm_{side}.svg'))
        body = [l for l in lines if not is_hand(l)]
        write(folder, f'arm_{side}_bare.svg', svg(30, 66, '\n'.join(body) + '\n'))
        upper = [l for l in body if not is_forearm(l)]
        write(folder, f'upper_{side}.svg', svg(30, 48, '\n'.join(upper) + '\n'))
        fore = [l for l in body if is_forearm(l)]
        write(folder, f'forearm_{side}.svg',
              svg(30, 36, '<g transform="translate(0,-31)">\n' + '\n'.join(fore) + '\n</g>\n'))
        skin = colour(lines, lambda l: 'cy="71"' in l)
        shade = colour(lines, lambda l: 'M9,75' in l)
        for kind, text in hands(skin, shade, side).items():
            write(folder, f'hand_{kind}_{side}.svg', svg(26, 26, text))
        if look == 2:
            thumb = (f'<rect x="4" y="8" width="18" height="14" rx="6" fill="{skin}" {STROKE} />\n'
                     f'<rect x="{15 if side == "left" else 6}" y="0" width="5" height="12" '
                     f'rx="2.5" fill="{skin}" {THIN} />\n'
                     f'<path d="M8,16 H18" fill="none" stroke="{shade}" stroke-width="2" '
                     f'stroke-linecap="round" />\n')
            write(folder, f'hand_thumb_{side}.svg', svg(26, 26, thumb))
            if side == 'right':
                held = hands(skin, shade, side)['normal'] + glasses(13, 22, 0.7)
                write(folder, 'hand_glasses_right.svg', svg(26, 30, held))
        if side == 'left':
            sleeve = colour(lines, lambda l: 'd="M15,1.5 ' in l and 'fill="#' in l)
            write(folder, 'shoulder.svg',
                  svg(28, 28, f'<circle cx="14" cy="14" r="11" fill="{sleeve}" {STROKE} />\n'))
    if look == 2:
        write(folder, 'glasses.svg', svg(44, 20, glasses(22, 10)))


if __name__ == '__main__':
    for look in range(1, 6):
        make(look)
