"""The `{{...}}` expressions of art sources, and the functions that they may call."""

import ast
import functools
import math
import re
import zlib

from . import ArtError

PALETTE = {
    "midnight": "#101A2E", "teal": "#16404A", "brass": "#C9A25A", "parchment": "#F1E6CC", "oxblood": "#7A1F2B",
    "gold": "#F3D995", "bronze": "#7D5C28", "ink": "#090E1B", "white": "#FFFFFF", "black": "#000000",
}

_BRACES = re.compile(r"\{\{(.+?)\}\}", re.DOTALL)
_NUMBER = re.compile(r"-?(\d+\.?\d*|\.\d+)")
_ALLOWED = (ast.Expression, ast.Constant, ast.Name, ast.Load, ast.Call, ast.keyword, ast.BinOp, ast.UnaryOp, ast.BoolOp,
            ast.Compare, ast.IfExp, ast.Tuple, ast.List, ast.Subscript, ast.Slice, ast.operator, ast.unaryop,
            ast.boolop, ast.cmpop)


def _channels(colour):
    digits = colour.lstrip("#")
    if len(digits) == 3:
        digits = "".join(digit * 2 for digit in digits)
    return [int(digits[i:i + 2], 16) for i in (0, 2, 4)]


def mix(first, second, amount=0.5):
    pairs = zip(_channels(first), _channels(second))
    return "#" + "".join(f"{min(255, max(0, round(a + (b - a) * amount))):02X}" for a, b in pairs)


def alpha(colour, opacity):
    return "rgba({},{},{},{})".format(*_channels(colour), text_of(opacity))


def rand(*seed):
    """A number from 0 to 1 that depends on its arguments alone, so that every bake gives the same picture."""
    return math.sin(zlib.crc32(repr(seed).encode()) % 100003) * 43758.5453 % 1


FUNCTIONS = {
    "mix": mix, "alpha": alpha, "rand": rand,
    "light": lambda colour, amount=0.2: mix(colour, "#FFF8E6", amount),
    "dark": lambda colour, amount=0.2: mix(colour, "#0B0A1E", amount),
    "pick": lambda words, index: value_of(words.split()[int(index) % len(words.split())]),
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
    "min": min, "max": max, "abs": abs, "int": int, "round": round, "sqrt": math.sqrt,
}


def value_of(text):
    """A parameter that looks like a number is one."""
    if not _NUMBER.fullmatch(text):
        return text
    return float(text) if "." in text else int(text)


def text_of(value):
    if isinstance(value, (bool, float)):
        return f"{value:.3f}".rstrip("0").rstrip(".")
    return str(value)


@functools.lru_cache(maxsize=None)
def _compile(source):
    tree = ast.parse(source.strip(), mode="eval")
    for node in ast.walk(tree):
        if not isinstance(node, _ALLOWED):
            raise SyntaxError(f"{type(node).__name__} is not allowed")
    return compile(tree, "<art>", "eval")


def evaluate(source, scope):
    try:
        return eval(_compile(source), {"__builtins__": {}}, scope)
    except (ArithmeticError, AttributeError, LookupError, NameError, SyntaxError, TypeError, ValueError) as error:
        raise ArtError(f"{{{{{source}}}}}: {error}") from None


def substitute(text, scope):
    if "{{" not in text:
        return text
    return _BRACES.sub(lambda match: text_of(evaluate(match[1], scope)), text)
