#!/usr/bin/env python3
"""Lays baked pictures out on one sheet, to judge them side by side."""

import argparse
import base64
import html
import struct
import subprocess
from pathlib import Path

GAP = 10
LABEL = 20


def size_of(png):
    return struct.unpack(">II", png[16:24])


def sheet(files, options):
    pictures = [(file.stem, file.read_bytes()) for file in files]
    cell = options.cell
    columns = min(options.columns or max(1, 1900 // (cell + GAP)), len(pictures))
    label = 0 if options.no_labels else LABEL
    body, top = "", GAP
    for first in range(0, len(pictures), columns):
        row = [(name, png, *size_of(png)) for name, png in pictures[first:first + columns]]
        tallest = max(height * min(1, cell / width) for _, _, width, height in row)
        for column, (name, png, width, height) in enumerate(row):
            scale = min(1, cell / width)
            middle = GAP + column * (cell + GAP) + cell / 2
            body += (f'<image x="{middle - width * scale / 2}" y="{top + (tallest - height * scale) / 2}" '
                     f'width="{width * scale}" height="{height * scale}" '
                     f'href="data:image/png;base64,{base64.b64encode(png).decode()}"/>')
            if label:
                body += f'<text x="{middle}" y="{top + tallest + 16}">{html.escape(name)}</text>'
        top += round(tallest) + label + GAP
    grey = ' filter="url(#grey)"' if options.grey else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{columns * (cell + GAP) + GAP}" height="{top}" '
            'font-family="League Spartan" font-size="16" text-anchor="middle" fill="#FFF">'
            '<filter id="grey"><feColorMatrix type="saturate" values="0"/></filter>'
            f'<g{grey}><rect width="100%" height="100%" fill="{html.escape(options.background)}"/>{body}</g></svg>')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pictures", nargs="+", type=Path, help="PNG files, or folders of them")
    parser.add_argument("-o", "--out", type=Path, required=True)
    parser.add_argument("--cell", type=int, default=300, help="the greatest width of a picture")
    parser.add_argument("--columns", type=int)
    parser.add_argument("--background", default="#46505E")
    parser.add_argument("--grey", action="store_true", help="remove the colour")
    parser.add_argument("--no-labels", action="store_true", help="leave the names out, to see whether they can be guessed")
    options = parser.parse_args()
    files = [file for path in options.pictures for file in (sorted(path.rglob("*.png")) if path.is_dir() else [path])]
    if not files:
        parser.error("no pictures found")
    options.out.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--unlimited", "-o", options.out], input=sheet(files, options).encode(), check=True)


if __name__ == "__main__":
    main()
