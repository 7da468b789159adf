#!/usr/bin/env python3
"""Checks the SVG pictures under assets/pictures.

Every file must be well-formed XML with an <svg> root whose width and height are plain numbers
(pixels, optionally with "px") and whose viewBox is "0 0 width height". Only the elements that
the game's SVG rasteriser draws reliably are allowed, and no attribute may pull in styles,
filters, masks, clipping or anything outside the file.

Prints every picture with its size (pixels and world units at 100 pixels per unit) and each
problem found; the exit status is 1 when there is any problem, 0 otherwise.

Usage: tools/check_pictures.py [folder]   (default: assets/pictures next to this script)
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = '{http://www.w3.org/2000/svg}'
ALLOWED = {'svg', 'g', 'path', 'rect', 'circle', 'ellipse', 'polygon', 'line', 'polyline',
           'defs', 'linearGradient', 'stop'}
FORBIDDEN_ATTRS = {'style', 'class', 'filter', 'mask', 'clip-path', 'href', 'opacity-mask'}
PIXELS_PER_UNIT = 100
NUMBER = re.compile(r'^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$')


def local(name):
    """The name without its namespace."""
    return name.split('}', 1)[1] if name.startswith('{') else name


def number(text):
    m = NUMBER.match(text or '')
    return float(m.group(1)) if m else None


def check_file(full):
    """Returns (width, height, problems) for one file."""
    problems = []
    try:
        root = ET.parse(full).getroot()
    except ET.ParseError as e:
        return None, None, [f'not well-formed XML: {e}']
    if local(root.tag) != 'svg':
        problems.append(f'root element is <{local(root.tag)}>, not <svg>')
    if root.tag.startswith('{') and not root.tag.startswith(SVG_NS):
        problems.append('root element is not in the SVG namespace')

    width, height = number(root.get('width')), number(root.get('height'))
    if width is None or width <= 0:
        problems.append(f'width missing or not a positive number: {root.get("width")!r}')
    if height is None or height <= 0:
        problems.append(f'height missing or not a positive number: {root.get("height")!r}')
    box = root.get('viewBox')
    if box is None:
        problems.append('viewBox missing')
    else:
        parts = box.replace(',', ' ').split()
        try:
            vb = [float(p) for p in parts]
        except ValueError:
            vb = []
        if len(vb) != 4:
            problems.append(f'viewBox is not four numbers: {box!r}')
        elif width is not None and height is not None:
            if vb[0] != 0 or vb[1] != 0 or abs(vb[2] - width) > 1e-6 or abs(vb[3] - height) > 1e-6:
                problems.append(f'viewBox {box!r} does not match width {width:g} and height {height:g}')

    for el in root.iter():
        name = local(el.tag) if isinstance(el.tag, str) else None
        if name is None:
            continue  # comments and processing instructions
        if name not in ALLOWED:
            problems.append(f'element <{name}> is not allowed')
        if (el.text or '').strip() and name not in ('svg', 'g', 'defs'):
            problems.append(f'<{name}> holds text')
        for attr, value in el.attrib.items():
            a = local(attr)
            if a in FORBIDDEN_ATTRS:
                problems.append(f'<{name}> has a {a} attribute')
            for ref in re.findall(r'url\(\s*([^)]*)\)', value):
                if not ref.strip().strip('\'"').startswith('#'):
                    problems.append(f'<{name}> refers outside the file: {value!r}')
    return width, height, problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, '..', 'assets', 'pictures')
    folder = os.path.normpath(folder)
    if not os.path.isdir(folder):
        print(f'{folder}: no such folder')
        return 1

    files = []
    for dirpath, _, names in os.walk(folder):
        for n in names:
            if n.lower().endswith('.svg'):
                files.append(os.path.join(dirpath, n))
    files.sort()
    if not files:
        print(f'{folder}: no SVG files')
        return 1

    bad = 0
    for full in files:
        rel = os.path.relpath(full, folder)
        width, height, problems = check_file(full)
        if width is not None and height is not None:
            size = (f'{width:g} x {height:g} px  '
                    f'({width / PIXELS_PER_UNIT:g} x {height / PIXELS_PER_UNIT:g} units)')
        else:
            size = 'size unknown'
        print(f'{rel:45} {size:34} {os.path.getsize(full):7d} bytes')
        for p in problems:
            print(f'    problem: {p}')
        if problems:
            bad += 1

    print(f'{len(files)} pictures, {bad} with problems')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
