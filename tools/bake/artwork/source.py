"""Expands one source into its pictures."""

import dataclasses
import re
import xml.etree.ElementTree as ET
from pathlib import Path

from . import ArtError, perspective
from .expressions import FUNCTIONS, PALETTE, evaluate, substitute, text_of, value_of

_DECLARATIONS = ("params", "variant", "def")
_PLACEMENT = ("x", "y", "rotate", "scale", "flip")
_GROUP_ATTRIBUTES = ("opacity", "clip-path", "mask", "filter", "style", "stand")
_REFERENCE = re.compile(r"url\(#([^)]+)\)")
_MAX_DEPTH = 32
_FILE = "current file"  # A key of the scope that no expression can name.


@dataclasses.dataclass
class Picture:
    path: str
    svg: str
    slice: list


class Definitions:
    """Gradients and filters that expressions ask for, each written once."""

    def __init__(self):
        self.element = ET.Element("defs")
        self._ids = {}

    def functions(self):
        return {
            "vgrad": lambda *stops: self._gradient("linearGradient", 'x2="0" y2="1"', stops),
            "hgrad": lambda *stops: self._gradient("linearGradient", "", stops),
            "dgrad": lambda *stops: self._gradient("linearGradient", 'x2="1" y2="1"', stops),
            "rgrad": lambda *stops: self._gradient("radialGradient", "", stops),
            "blur": lambda radius: self._add("filter", 'x="-50%" y="-50%" width="200%" height="200%"',
                                             f'<feGaussianBlur stdDeviation="{radius}"/>'),
        }

    def _gradient(self, tag, attributes, stops):
        body = ""
        for index, stop in enumerate(stops):
            colour, offset = stop if isinstance(stop, tuple) else (stop, index / (len(stops) - 1))
            body += f'<stop offset="{text_of(offset)}" stop-color="{colour}"/>'
        return self._add(tag, attributes, body)

    def _add(self, tag, attributes, body):
        key = (tag, attributes, body)
        if key not in self._ids:
            self._ids[key] = f"auto{len(self._ids)}"
            self.element.append(ET.fromstring(f'<{tag} id="{self._ids[key]}" {attributes}>{body}</{tag}>'))
        return f"url(#{self._ids[key]})"


class Source:
    """A file under the art folder. `files` gathers everything that its pictures were made from."""

    def __init__(self, file, root):
        self.file = Path(file)
        self.root = Path(root)
        self.files = {}
        self._instances = 0
        self._depth = 0

    def pictures(self):
        try:
            svg = self._load(self.file)
            for variant in svg.findall("variant") or [ET.Element("variant")]:
                yield self._picture(svg, variant)
        except ArtError as error:
            raise ArtError(f"{self.file}: {error}") from None

    def _load(self, file):
        if file not in self.files:
            try:
                root = ET.parse(file).getroot()
            except (OSError, ET.ParseError) as error:
                raise ArtError(str(error)) from None
            for element in root.iter():
                element.tag = element.tag.rpartition("}")[2]
            self.files[file] = root
            root[:] = [element for child in root for element in self._imported(child)]
        return self.files[file]

    def _imported(self, element):
        """What stands in the place of a top-level element: itself, or all that the file which it imports holds."""
        if element.tag != "import":
            return [element]
        return list(self._load(self.root / "parts" / f"{element.get('src')}.svg"))

    def _picture(self, svg, variant):
        self._instances = 0
        definitions = Definitions()
        own = self.file.relative_to(self.root).with_suffix("")
        scope = {**FUNCTIONS, **definitions.functions(), **PALETTE, _FILE: self.file}
        given = self._values(variant, scope)
        name = f"{given.pop('name', own.name)}{given.pop('suffix', '')}"
        frame = {key: text_of(given.pop(key)) for key in ("viewBox", "width", "height", "slice") if key in given}
        self._bind(svg, given, scope)

        result = ET.Element("svg", {key: substitute(text, scope) for key, text in svg.attrib.items()})
        if "width" not in result.attrib or "height" not in result.attrib:
            raise ArtError("the root needs a width and a height")
        result.attrib.setdefault("viewBox", f"0 0 {result.get('width')} {result.get('height')}")
        result.attrib.update(frame, xmlns="http://www.w3.org/2000/svg")
        borders = [int(border) for border in result.attrib.pop("slice", "").split()]
        if len(borders) not in (0, 1, 2, 4):
            raise ArtError("a slice has one, two or four borders")
        result.append(definitions.element)
        self._expand_children(svg, result, scope, None)
        self._expand_children(variant, result, scope, None)
        perspective.resolve(result)
        return Picture((own.parent / name).as_posix(), ET.tostring(result, encoding="unicode"), (borders * 4)[:4])

    @staticmethod
    def _values(element, scope):
        return {key: value_of(substitute(text, scope)) for key, text in element.attrib.items() if key != "if"}

    @staticmethod
    def _bind(root, given, scope):
        scope.update(given)
        for params in root.findall("params"):
            for key, text in params.attrib.items():
                if key not in given:
                    scope[key] = value_of(substitute(text, scope))

    def _expand_children(self, element, parent, scope, slot):
        for child in element:
            if child.tag in _DECLARATIONS or ("if" in child.attrib and not evaluate(child.get("if"), scope)):
                continue
            if child.tag == "let":
                for key, text in child.attrib.items():
                    if key != "if":
                        scope[key] = value_of(substitute(text, scope))
            elif child.tag == "repeat":
                self._repeat(child, parent, scope, slot)
            elif child.tag == "part":
                self._part(child, parent, scope, slot)
            elif child.tag == "slot":
                if slot:
                    slot(parent, child.get("name"))
            else:
                self._copy(child, parent, scope, slot)

    def _copy(self, element, parent, scope, slot):
        attributes = {key: substitute(text, scope) for key, text in element.attrib.items() if key not in ("if", "slot")}
        copy = ET.SubElement(parent, element.tag, attributes)
        if element.text and element.text.strip():
            copy.text = substitute(element.text, scope)
        self._expand_children(element, copy, scope, slot)

    def _repeat(self, element, parent, scope, slot):
        names = element.get("as", "i").split(",")
        if "each" in element.attrib:
            rows = [[value_of(cell) for cell in row.split(",")] for row in substitute(element.get("each"), scope).split()]
        else:
            rows = [[index] for index in range(int(float(substitute(element.get("count", "0"), scope))))]
        for row in rows:
            self._expand_children(element, parent, {**scope, **dict(zip(names, row))}, slot)

    def _part(self, element, parent, scope, slot):
        given = self._values(element, scope)
        given.pop("slot", None)
        name = given.pop("src", "")
        group = ET.SubElement(parent, "g", {key: text_of(given.pop(key)) for key in _GROUP_ATTRIBUTES if key in given})
        if placement := {key: given.pop(key) for key in _PLACEMENT if key in given}:
            group.set("transform", _transform(**placement))

        def fill_slot(target, wanted):
            chosen = ET.Element("g")
            chosen.extend(child for child in element if child.get("slot") == wanted)
            self._expand_children(chosen, target, dict(scope), slot)

        self._depth += 1
        try:
            if self._depth > _MAX_DEPTH:
                raise ArtError("parts include each other without end")
            file, part = self._find(name, scope[_FILE])
            inner = {**scope, _FILE: file}
            self._bind(part, given, inner)
            self._expand_children(part, group, inner, fill_slot)
            self._make_ids_unique(part, group)
        except ArtError as error:
            raise ArtError(f"{name}: {error}") from None
        finally:
            self._depth -= 1

    def _find(self, name, caller):
        """`a/b` is a whole file of parts/, `a/b#c` one <def> of it, `#c` one of the source or else of the caller."""
        path, _, member = name.partition("#")
        for file in [self.root / "parts" / f"{path}.svg"] if path else [self.file, caller]:
            root = self._load(file)
            if parts := root.findall(f"def[@name='{member}']") if member else [root]:
                return file, parts[-1]
        raise ArtError("no such part")

    def _make_ids_unique(self, part, group):
        own = {element.get("id") for element in part.iter() if "id" in element.attrib}
        if not own:
            return
        self._instances += 1
        renamed = {name: f"{name}-{self._instances}" for name in own}
        for element in (element for child in group for element in child.iter()):
            for key, text in element.attrib.items():
                if key == "id":
                    element.set(key, renamed.get(text, text))
                elif key.endswith("href") and text[1:] in renamed:
                    element.set(key, "#" + renamed[text[1:]])
                elif "url(#" in text:
                    element.set(key, _REFERENCE.sub(lambda match: f"url(#{renamed.get(match[1], match[1])})", text))


def _transform(x=0, y=0, rotate=0, scale=1, flip=0):
    across, _, down = str(scale).partition(" ")
    return f"translate({x} {y}) rotate({rotate}) scale({float(across) * (-1 if flip else 1)} {down or across})"
