"""Reads a sound source into clips made of voices and noises."""

from dataclasses import dataclass, field


class SourceError(Exception):
    """A fault in a source, with its file and line."""


@dataclass
class Line:
    """`keyword words... name=value... : body`, where lines that begin with a bar go on with the body."""

    place: str
    keyword: str
    words: list
    options: dict
    body: list

    def fail(self, problem):
        raise SourceError(f"{self.place}: {problem}")

    def numbers(self, name, default):
        try:
            return [float(item) for item in self.options[name].split(",")] if name in self.options else default
        except ValueError:
            self.fail(f"{name} must be a number")

    def number(self, name, default=None):
        return self.numbers(name, [default])[0]


@dataclass
class Clip:
    header: Line
    chords: list = field(default_factory=list)
    voices: list = field(default_factory=list)
    noises: list = field(default_factory=list)

    @property
    def path(self):
        return self.header.words[0]

    @property
    def source(self):
        """The file that the clip is written in."""
        return self.header.place.rsplit(":", 1)[0]


def read_lines(file):
    lines = []
    for number, text in enumerate(file.read_text().splitlines(), 1):
        text = text.strip()
        if text.startswith("|") and lines:
            lines[-1].body += text.split()
        elif text and not text.startswith("//"):
            head, _, body = text.partition(" : ")
            keyword, *rest = head.split()
            options = dict(item.split("=", 1) for item in rest if "=" in item)
            words = [item for item in rest if "=" not in item]
            lines.append(Line(f"{file}:{number}", keyword, words, options, body.split()))
    return lines


def add_line(clip, line, parts):
    if line.keyword == "use":
        for name in line.words:
            if name not in parts:
                line.fail(f"there is no part {name}")
            for inner in parts[name]:
                options = {**inner.options, **line.options}
                options["gain"] = str(inner.number("gain", 0) + line.number("gain", 0))
                add_line(clip, Line(inner.place, inner.keyword, inner.words, options, inner.body), parts)
    elif line.keyword == "chords":
        clip.chords += [symbol for symbol in line.words + line.body if symbol != "|"]
    elif line.keyword in ("voice", "comp"):
        clip.voices.append(line)
    elif line.keyword == "noise":
        clip.noises.append(line)
    else:
        line.fail(f"unknown keyword {line.keyword}")


def read_clips(parts_file, file):
    parts, clips, open_part = {}, [], None
    for line in read_lines(parts_file) + read_lines(file):
        if line.keyword == "part":
            open_part = parts[line.words[0]] = []
        elif line.keyword == "clip":
            open_part = None
            clips.append(Clip(line))
        elif open_part is not None:
            open_part.append(line)
        else:
            add_line(clips[-1], line, parts)
    return clips
