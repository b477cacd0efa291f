"""Draws flat shapes that stand about in a <set> as a <camera> sees them.

Space has x to the right, y down and z away from the viewer. A frame is four vectors: three axes and an origin.
"""

import functools
import math
import re
import xml.etree.ElementTree as ET

from . import ArtError
from .outlines import SHAPES, hull, numbers, outlines

_IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1), (0, 0, 0))
_NEAR = 40
_CONSUMED = {"transform", "stand", "cull", "class"}
_GEOMETRY = {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "d", "points", "stroke-dasharray"}


def resolve(svg):
    """Replaces every camera by what it sees, and removes the sets."""
    sets, cameras = {}, []
    for parent in list(svg.iter()):
        for child in list(parent):
            if child.tag == "set":
                sets[child.get("name")] = child
                parent.remove(child)
            elif child.tag == "camera":
                cameras.append(child)
    for number, element in enumerate(cameras):
        camera = Camera(element, number)
        names = element.attrib.pop("of", "").split()
        element.tag = "g"
        for name in names:
            if name not in sets:
                raise ArtError(f"no set is named {name}")
            camera.draw(sets[name], element)


def _compose(outer, inner):
    (ax, ay, az), (bx, by, bz), (cx, cy, cz), (ox, oy, oz) = outer
    u, v, w, (px, py, pz) = [(ax * x + bx * y + cx * z, ay * x + by * y + cy * z, az * x + bz * y + cz * z)
                             for x, y, z in inner]
    return u, v, w, (px + ox, py + oy, pz + oz)


def _sin_cos(degrees):
    return round(math.sin(math.radians(degrees)), 9), round(math.cos(math.radians(degrees)), 9)


@functools.lru_cache(maxsize=None)
def _placement(stand, transform):
    x, height, z, turn, tilt = (numbers(stand) + [0] * 5)[:5]
    (s, c), (ts, tc) = _sin_cos(turn), _sin_cos(tilt)
    frame = _compose(((c, 0, s), (0, 1, 0), (-s, 0, c), (x, -height, z)),
                     ((1, 0, 0), (0, tc, -ts), (0, ts, tc), (0, 0, 0)))
    for name, text in re.findall(r"(\w+)\(([^)]*)\)", transform):
        v = numbers(text)
        if name == "translate":
            step = (*_IDENTITY[:3], (v[0], (v + [0])[1], 0))
        elif name == "scale":
            step = ((v[0], 0, 0), (0, v[-1], 0), (0, 0, abs(v[0])), (0, 0, 0))
        elif name == "rotate":
            (s, c), (x, y) = _sin_cos(v[0]), v[1:] or (0, 0)
            step = ((c, s, 0), (-s, c, 0), (0, 0, 1), (x - c * x + s * y, y - s * x - c * y, 0))
        else:
            raise ArtError(f"{name}() cannot be used in a set")
        frame = _compose(frame, step)
    return frame


def _in_front(points, closed):
    """Cuts off what lies behind the lens."""
    if all(z >= _NEAR for _, _, z in points):
        return points
    kept = []
    for a, b in zip(points, points[1:] + [points[0] if closed else points[-1]]):
        if a[2] >= _NEAR:
            kept.append(a)
        if (a[2] >= _NEAR) != (b[2] >= _NEAR):
            t = (_NEAR - a[2]) / (b[2] - a[2])
            kept.append(tuple(p + (q - p) * t for p, q in zip(a, b)))
    return kept


class Camera:
    def __init__(self, element, number):
        take = element.attrib.pop
        self._x, self._y, self._eye, self._focal = numbers(take("lens"))
        warp = numbers(take("warp", ""))
        self._warp = tuple(tuple(warp[i:i + 3]) for i in range(0, 12, 3)) if warp else _IDENTITY
        self._only = take("only", None)
        self._paint = take("paint", None)
        self._sweep = take("sweep", None)
        self._suffix = f"-view{number}"

    def draw(self, element, target, frame=_IDENTITY, line=1.0, wanted=False):
        for child in element:
            mark = child.get("class")
            if (mark and mark != self._only) or (self._paint and not self._only and _is_translucent(child)):
                continue
            is_shape = child.tag in SHAPES or child.tag == "text"
            is_wanted = wanted or mark or not self._only
            if not is_wanted and (is_shape or child.tag == "clipPath"):
                continue
            inner = frame
            if "stand" in child.attrib or "transform" in child.attrib:
                inner = _compose(frame, _placement(child.get("stand", ""), child.get("transform", "")))
            if "cull" in child.attrib and not self._paint and self._faces_away(inner):
                continue
            width = float(child.get("stroke-width", line))
            copy = ET.Element(child.tag, self._attributes(child, is_wanted))
            if is_shape:
                if self._shape(child, copy, inner, width):
                    target.append(copy)
            else:
                self.draw(child, copy, inner, width, is_wanted)
                if len(copy) or copy.tag == "clipPath":
                    target.extend(copy if copy.tag == "g" and not copy.attrib else [copy])

    def _attributes(self, element, is_wanted):
        attributes = {key: text for key, text in element.attrib.items() if key not in _CONSUMED and is_wanted}
        if "id" in attributes:
            attributes["id"] += self._suffix
        if "clip-path" in attributes:
            attributes["clip-path"] = attributes["clip-path"].replace(")", f"{self._suffix})")
        for key in ("fill", "stroke"):
            if self._paint and attributes.get(key, "none") != "none":
                attributes[key] = self._paint
        return attributes

    def _faces_away(self, frame):
        _, _, (nx, ny, nz), (x, y, z) = _compose(self._warp, frame)
        return nx * x + ny * (y + self._eye) + nz * z <= 0

    def _project(self, x, y, z):
        return self._x + x * self._focal / z, self._y + (y + self._eye) * self._focal / z

    def _shape(self, element, copy, frame, line):
        warped = frame if self._warp is _IDENTITY else _compose(self._warp, frame)
        u, v, _, origin = warped
        if u[2] == v[2] == 0 and not self._sweep:
            if origin[2] < _NEAR:
                return False
            matrix = [value * self._focal / origin[2] for value in u[:2] + v[:2]] + list(self._project(*origin))
            copy.set("transform", "matrix({:.4f} {:.4f} {:.4f} {:.4f} {:.2f} {:.2f})".format(*matrix))
            copy.text = element.text
            return True
        if element.tag == "text":
            return False

        lines = list(self._in_space(element, warped))
        if not lines:
            return False
        flat = [([self._project(*point) for point in points], closed) for points, closed in lines]
        if self._sweep:
            start = [self._project(*point) for points, _ in self._in_space(element, frame) for point in points]
            flat = [(hull(start + [point for points, _ in flat for point in points]), True)]
        depths = [z for points, _ in lines for _, _, z in points]
        scale = math.hypot(*frame[1]) * self._focal * 2 / (min(depths) + max(depths))
        copy.tag = "path"
        copy.attrib = {key: text for key, text in copy.attrib.items() if key not in _GEOMETRY}
        copy.set("stroke-width", f"{line * scale * 0.75:.2f}")  # Seen at a slant, a line is thinner.
        copy.set("d", "".join("M" + " ".join(f"{x:.1f} {y:.1f}" for x, y in points) + ("z" if closed else "")
                              for points, closed in flat))
        return True

    @staticmethod
    def _in_space(element, frame):
        (ux, uy, uz), (vx, vy, vz), _, (ox, oy, oz) = frame
        for points, closed in outlines(element):
            placed = [(ox + ux * x + vx * y, oy + uy * x + vy * y, oz + uz * x + vz * y) for x, y in points]
            if placed := _in_front(placed, closed):
                yield placed, closed


def _is_translucent(element):
    return "opacity" in element.attrib or element.get("fill", "").startswith("rgba")
