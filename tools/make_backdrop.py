#!/usr/bin/env python3
"""Makes the kitchen's backdrop pieces, which fill screens of another shape than 16:9.

A wider screen shows the wall, the floor and the counter beyond the design rectangle's sides, a
taller one shows more wall above and more floor below. Each piece continues the picture it
borders: the side pieces are the plain wall and floor (no board, window or shelves) mirrored at
the edge they share, so every band, stripe and tile meets its neighbour; the wall's stripes run
on upwards and the floor's tiles on downwards.

Reads assets/pictures/kitchen/wall.svg and floor.svg, writes the pieces beside them. Running it
again gives the same files.

Usage:  python3 tools/make_backdrop.py
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
KITCHEN = os.path.join(HERE, '..', 'assets', 'pictures', 'kitchen')
WIDTH, HEIGHT = 1780, 500  # the wall's and the floor's size in pixels
SIDE = 600                 # a side piece's width: screens up to about 3:1
EXTRA = 300                # the top and bottom pieces' height: screens down to about 1.2:1
ELEMENT = re.compile(r'<(?:rect|path|circle|ellipse|polygon)\b[^>]*/>')


def elements(name):
    with open(os.path.join(KITCHEN, name)) as f:
        return ELEMENT.findall(f.read())


def plain_wall():
    """The wall's bands, stripes and tiles: everything before its first shelf."""
    out = []
    for e in elements('wall.svg'):
        out.append(e)
        if 'd="M0,294 H1780"' in e:
            return out
    raise SystemExit('wall.svg: the last band line (M0,294 H1780) was not found')


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n%s\n</svg>\n' % (width, height, width, height, body))


def mirrored(parts, edge):
    """`parts` mirrored so that x = `edge` becomes the side the piece shares with it: x' = SIDE - x
    for the left piece (edge 0, shared on its right), x' = 1780 - x for the right piece (edge
    1780, shared on its left)."""
    shift = SIDE if edge == 0 else edge
    return '<g transform="matrix(-1 0 0 1 %d 0)">\n%s\n</g>' % (shift, '\n'.join(parts))


def wall_top():
    stripes = ['<rect x="0" y="0" width="%d" height="%d" fill="#f6e3b4" />' % (WIDTH, EXTRA)]
    for x in range(10, WIDTH, 70):
        stripes.append('<rect x="%d" y="0" width="26" height="%d" fill="#f0d69e" />' % (x, EXTRA))
    return '\n'.join(stripes)


def floor_rows(first_row, rows, width=WIDTH):
    """Checkerboard rows of 100 pixels as the floor draws them, row `first_row` first."""
    out = ['<rect x="0" y="0" width="%d" height="%d" fill="#f0e2c4" />' % (width, rows * 100)]
    for r in range(rows):
        start = 90 if (first_row + r) % 2 == 0 else -10
        for x in range(start, width + 100, 200):
            out.append('<rect x="%d" y="%d" width="100" height="100" fill="#cdb58f" />'
                       % (x, r * 100))
    lines = ' '.join('M%d,0 V%d' % (x, rows * 100) for x in range(-10, width + 100, 100))
    out.append('<path d="%s" fill="none" stroke="#b89e78" stroke-width="2" '
               'stroke-linecap="round" stroke-linejoin="round" />' % lines)
    return '\n'.join(out)


def counter_side():
    w = SIDE
    joints = ' '.join('M%d,40 V76' % x for x in range(90, w, 178))
    return '\n'.join([
        '<rect x="-10" y="36" width="%d" height="42" fill="#c48450" stroke="#3b2a20" '
        'stroke-width="4" />' % (w + 20),
        '<rect x="-10" y="62" width="%d" height="16" fill="#9a6034" />' % (w + 20),
        '<path d="%s" fill="none" stroke="#7a4a26" stroke-width="3" stroke-linecap="round" />'
        % joints,
        '<rect x="-10" y="4" width="%d" height="32" fill="#dca46c" stroke="#3b2a20" '
        'stroke-width="4" />' % (w + 20),
        '<rect x="-10" y="22" width="%d" height="11" fill="#c98f55" />' % (w + 20),
        '<rect x="-10" y="30" width="%d" height="9" fill="#c3ccd3" stroke="#3b2a20" '
        'stroke-width="3" />' % (w + 20),
        '<path d="M0,32.5 H%d" fill="none" stroke="#e6ebef" stroke-width="2" />' % w,
    ])


def write(name, text):
    with open(os.path.join(KITCHEN, name), 'w') as f:
        f.write(text)


def main():
    wall = plain_wall()
    floor = elements('floor.svg')
    for side, edge in (('left', 0), ('right', WIDTH)):
        write('wall_%s.svg' % side, svg(SIDE, HEIGHT, mirrored(wall, edge)))
        write('floor_%s.svg' % side, svg(SIDE, HEIGHT, mirrored(floor, edge)))
    write('wall_top.svg', svg(WIDTH, EXTRA, wall_top()))
    # The floor's five rows start with an even one; the row under them is odd.
    write('floor_bottom.svg', svg(WIDTH, EXTRA, floor_rows(5, EXTRA // 100)))
    write('counter_side.svg', svg(SIDE, 80, counter_side()))


if __name__ == '__main__':
    main()
