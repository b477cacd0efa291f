"""SVG shapes as lists of points, for what an affine transform cannot do to them."""

import functools
import math
import re

from . import ArtError

SHAPES = ("path", "rect", "circle", "ellipse", "polygon")

_NUMBER = r"[-+]?(?:\d+\.?\d*|\.\d+)"
_ARGUMENTS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7}
_CURVE_STEPS = 10
_ARC_STEP = math.radians(9)


def numbers(text):
    return [float(number) for number in re.findall(_NUMBER, text)]


def outlines(element):
    """The shape's subpaths, each as (points, closed)."""
    def get(*names):
        return [float(element.get(name, 0)) for name in names]

    if element.tag == "path":
        return _path(element.get("d"))
    if element.tag == "polygon":
        return _path(f"M{element.get('points')}z")
    if element.tag == "rect":
        x, y, w, h, r = get("x", "y", "width", "height", "rx")
        r = min(r, w / 2, h / 2)
        if not r:
            return [([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], True)]
        corners = ((x + w - r, y + h - r), (x + r, y + h - r), (x + r, y + r), (x + w - r, y + r))
        return [([point for quarter, centre in enumerate(corners)
                  for point in _ellipse(*centre, r, r, quarter * math.pi / 2, math.pi / 2)], True)]
    radii = get("r", "r") if element.tag == "circle" else get("rx", "ry")
    return [(_ellipse(*get("cx", "cy"), *radii, 0, math.tau), True)]


def hull(points):
    """The convex hull, by monotone chain."""
    def half(ordered):
        chain = []
        for x, y in ordered:
            while len(chain) > 1 and ((chain[-1][0] - chain[-2][0]) * (y - chain[-2][1]) <=
                                      (chain[-1][1] - chain[-2][1]) * (x - chain[-2][0])):
                chain.pop()
            chain.append((x, y))
        return chain[:-1]

    return half(sorted(points)) + half(sorted(points, reverse=True))


def _ellipse(x, y, rx, ry, start, sweep):
    steps = max(1, math.ceil(abs(sweep) / _ARC_STEP))
    angles = (start + sweep * step / steps for step in range(steps + 1))
    return [(x + rx * math.cos(angle), y + ry * math.sin(angle)) for angle in angles]


def _arc(start, end, rx, ry, large, clockwise):
    """The axes of the ellipse are taken to be upright."""
    half = complex((start - end).real / rx, (start - end).imag / ry) / 2
    if not half:
        return []
    if (excess := abs(half)) > 1:
        rx, ry, half = rx * excess, ry * excess, half / excess
    centre = half * -1j * math.sqrt(max(0, 1 / abs(half) ** 2 - 1)) * (1 if large != clockwise else -1)
    first, last = (math.atan2(point.imag, point.real) for point in (half - centre, -half - centre))
    sweep = (last - first) % math.tau if clockwise else -((first - last) % math.tau)
    middle = (start + end) / 2
    points = _ellipse(middle.real + centre.real * rx, middle.imag + centre.imag * ry, rx, ry, first, sweep)
    return [complex(*point) for point in points[1:]]


def _bezier(controls):
    degree = len(controls) - 1
    return [sum(math.comb(degree, k) * t ** k * (1 - t) ** (degree - k) * point for k, point in enumerate(controls))
            for t in (step / _CURVE_STEPS for step in range(1, _CURVE_STEPS + 1))]


@functools.lru_cache(maxsize=None)
def _path(data):
    subpaths, pen, handle = [], 0j, 0j
    for letter, text in re.findall(r"([A-Za-z])([^A-Za-z]*)", data):
        command, values = letter.upper(), numbers(text)
        if command == "Z":
            subpaths[-1][1] = True
            pen = subpaths[-1][0][0]
            continue
        count = _ARGUMENTS.get(command)
        if not count or len(values) % count:
            raise ArtError(f"bad path at {letter}{text}")
        for first in range(0, len(values), count):
            v = values[first:first + count]
            origin = pen if letter.islower() else 0j
            given = [origin + complex(x, y) for x, y in zip(v[::2], v[1::2])]
            if command == "M" and first == 0:
                subpaths.append([[], False])
            if command in "ST":
                given.insert(0, 2 * pen - handle)
            if command == "H":
                added = [complex(origin.real + v[0], pen.imag)]
            elif command == "V":
                added = [complex(pen.real, origin.imag + v[0])]
            elif command == "A":
                added = _arc(pen, origin + complex(v[5], v[6]), v[0], v[1], v[3], v[4]) or [pen]
            else:
                added = _bezier([pen, *given]) if command in "CSQT" else given
            subpaths[-1][0] += added
            pen = added[-1]
            handle = given[-2] if command in "CSQT" else pen
    return [([(point.real, point.imag) for point in points], closed) for points, closed in subpaths]
