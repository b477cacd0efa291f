"""Turns the sources in content/art into plain SVG. docs/art.md describes their language."""


class ArtError(Exception):
    """A fault in a source; the message says where."""
