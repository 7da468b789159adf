#!/usr/bin/env python3
"""Cuts the game's font, DejaVu Sans, down to the characters it draws: printable ASCII (every
text of the game's code and tables is ASCII today), the rest of Latin-1 (accented letters in a
name or a path a message shows) and a few marks of punctuation. The glyphs, their hinting and
kerning are DejaVu's own, so a text looks as it did with the whole font, at 41 KB instead of
760 KB. The window and the browser both draw with the cut font.

Usage:  python3 tools/make_font.py [source.ttf [output.ttf]]
        source: Debian's fonts-dejavu-core DejaVuSans.ttf; output: assets/fonts/DejaVuSans-Latin1.ttf.
Needs fontTools (Debian package python3-fonttools); the output is the same at every run.
"""

import os
import sys

try:
    from fontTools import subset
except ImportError:
    sys.exit("make_font: needs fontTools (Debian package python3-fonttools, for /usr/bin/python3)")

SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CHARACTERS = (
    list(range(0x20, 0x7F))  # printable ASCII
    + list(range(0xA0, 0x100))  # Latin-1: accented letters, the pound and yen, the degree
    + [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC]  # – — ‘ ’ “ ” • … €
)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        here, "..", "assets", "fonts", "DejaVuSans-Latin1.ttf")
    options = subset.Options()
    # The names and the copyright stay; the licence's text travels beside the font, in
    # assets/fonts/LICENSE.
    options.notdef_outline = True  # a character left out shows as a box, not as nothing
    options.recalc_timestamp = False
    font = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=CHARACTERS)
    cutter.subset(font)
    subset.save_font(font, output, options)
    print("%s: %d characters, %d bytes" % (output, len(CHARACTERS), os.path.getsize(output)))


if __name__ == "__main__":
    main()
