"""Runs the art bake step on small sources, as the build does."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

BAKER = Path(__file__).resolve().parents[2] / "tools/bake/art.py"


class ArtTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name).resolve()
        self.out = self.root / "out"
        (self.root / "parts").mkdir()

    def bake(self, body, part="", attributes=""):
        (self.root / "parts/kit.svg").write_text(f"<svg>{part}</svg>")
        (self.root / "A.svg").write_text(f'<svg width="40" height="20" {attributes}>{body}</svg>')
        command = [sys.executable, BAKER, self.root / "A.svg", "--root", self.root, "--out", self.out, "--svg",
                   "--stamp", self.out / "stamp"]
        environment = {**os.environ, "DRAVIK_BAKE_CACHE": str(self.root / "cache")}
        return subprocess.run(command, env=environment, capture_output=True, text=True, check=False)

    def values(self, tag, attribute):
        return [element.get(attribute) for element in ET.parse(self.out / "A.svg").findall(f".//{{*}}{tag}")]

    def test_variants_have_their_own_size_and_borders(self):
        self.bake('<variant/><variant suffix="_Card" width="8" height="12" slice=""/>', attributes='slice="3 5"')
        sizes = [struct.unpack(">II", (self.out / name).read_bytes()[16:24]) for name in ("A.png", "A_Card.png")]
        self.assertEqual(sizes, [(40, 20), (8, 12)])
        self.assertEqual(json.loads((self.out / "A.json").read_text()), {"slice": [3, 5, 3, 5]})
        self.assertFalse((self.out / "A_Card.json").exists())

    def test_parts_take_parameters_and_keep_their_ids_apart(self):
        self.bake('<repeat count="3"><part if="i != 1" src="kit#dot" r="{{i + 1}}"/></repeat><part src="kit#dot"/>',
                  '<def name="dot"><params r="9"/><clipPath id="c"/><circle r="{{r}}" clip-path="url(#c)"/></def>')
        self.assertEqual(self.values("circle", "r"), ["1", "3", "9"])
        ids = self.values("clipPath", "id")
        self.assertEqual(len(set(ids)), 3)
        self.assertEqual(self.values("circle", "clip-path"), [f"url(#{name})" for name in ids])

    def test_a_changed_part_is_a_dependency_and_gets_past_the_cache(self):
        pictures = set()
        for colour in ("red", "blue"):
            self.bake('<part src="kit"/>', f'<rect width="9" height="9" fill="{colour}"/>')
            pictures.add((self.out / "A.png").read_bytes())
        self.assertEqual(len(pictures), 2)
        self.assertIn("parts/kit.svg", (self.out / "stamp.d").read_text())

    def test_a_floor_narrows_with_distance_and_is_cut_at_the_lens(self):
        self.bake('<set name="s"><rect stand="0 0 200 0 90" x="-10" width="20" height="500"/></set>'
                  '<camera of="s" lens="0 0 10 100"/>')
        self.assertEqual(self.values("path", "d"), ["M-5.0 5.0 5.0 5.0 25.0 25.0 -25.0 25.0z"])

    def test_a_faulty_source_fails_and_says_where(self):
        for body, part, message in [
            ('<part src="kit#none"/>', "", "kit#none: no such part"),
            ('<part src="kit"/>', '<part src="kit"/>', "without end"),
            ('<part src="kit"/>', '<rect x="{{nobody}}"/>', "kit: {{nobody}}"),
            ('<rect x="{{mix.__globals__}}"/>', "", "Attribute is not allowed"),
            ("<rect>", "", "line 1"),
        ]:
            with self.subTest(message):
                result = self.bake(body, part)
                self.assertEqual(result.returncode, 1)
                self.assertIn("A.svg", result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse((self.out / "stamp").exists())


if __name__ == "__main__":
    unittest.main()
