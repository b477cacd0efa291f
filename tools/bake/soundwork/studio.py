"""Renders, mixes, levels and encodes one clip."""

import array
import math
import re
import subprocess
import tempfile
from pathlib import Path

from .score import midi_of

RATE = 44100
FLOAT = ["-e", "floating-point", "-b", "32"]
# Layers are mixed this far down, since sox clips at full scale.
HEADROOM = -18
# Encoding can overshoot a little, and nothing may reach -1 dBFS.
CEILING = -2.5
TAIL = 3.0
# A bed that fills a loop runs this far past its end, fading into its own beginning.
OVERLAP = 1.0


def run(*command):
    result = subprocess.run([str(word) for word in command], capture_output=True, text=True)
    if result.returncode:
        raise RuntimeError(f"{command[0]} failed: {result.stderr.strip()}")
    return result.stderr


def levels(file):
    """Peak and RMS in dBFS."""
    report = run("sox", file, "-n", "stats")
    return tuple(float(re.search(rf"{name} lev dB\s+(\S+)", report)[1]) for name in ("Pk", "RMS"))


def samples_of(file):
    """The clip mixed down to one channel."""
    decoded = subprocess.run(["sox", file, "-t", "f32", "-c", "1", "-"], capture_output=True, check=True).stdout
    return array.array("f", decoded)


def loudest_burst(file, seconds=0.01):
    """The RMS in dBFS of the loudest stretch of that length, wherever it starts. Sox's windowed stats undercount the
    first 20 ms or so of a file, where a short clip has its attack."""
    squares = [sample * sample for sample in samples_of(file)]
    width = min(round(seconds * RATE), len(squares))
    total = best = sum(squares[:width])
    for index in range(width, len(squares)):
        total += squares[index] - squares[index - width]
        best = max(best, total)
    return 10 * math.log10(max(best / width, 1e-12))


def loop_seconds(clip):
    if "loop" not in clip.header.words:
        return None
    bars = len(clip.chords) * clip.header.number("meter", 4) * 60 / clip.header.number("tempo", 60)
    return clip.header.number("length", bars)


class Studio:
    def __init__(self, clip, folder, soundfont):
        self.clip, self.folder, self.soundfont, self.takes = clip, folder, soundfont, 0
        self.loop = loop_seconds(clip)

    def new_take(self):
        self.takes += 1
        return self.folder / f"{self.takes}.wav"

    def sox(self, inputs, *effects):
        take = self.new_take()
        run("sox", "-R", *inputs, *FLOAT, take, *effects)
        return take

    def mix(self, takes):
        inputs = [word for take in takes for word in ("-v", 1, take)]
        return self.sox(["-m", *inputs]) if len(takes) > 1 else takes[0]

    def ensemble(self):
        score, take = self.folder / "score.mid", self.new_take()
        score.write_bytes(midi_of(self.clip, TAIL))
        run("fluidsynth", "-niq", "-g", 0.3, "-r", RATE, "-O", "float", "-C", 0, "-o", "synth.dynamic-sample-loading=1",
            "-o", "synth.reverb.room-size=0.6", "-o", "synth.reverb.damp=0.4", "-F", take, self.soundfont, score)
        return self.sox([take], "gain", "-n", HEADROOM + self.clip.header.number("voices", 0))

    def noise(self, line):
        """The takes of a noise: its sound at each of its times, or one bed that fills the loop."""
        seconds = line.number("for")
        if seconds is None and not self.loop:
            line.fail("only a loop can have a noise without a length")
        shape = ["fade", "q", OVERLAP, "-0", OVERLAP] if seconds is None else []
        gain = HEADROOM + line.number("gain", 0)
        sound = self.sox(["-r", RATE, "-c", 2 if seconds is None else 1, "-n"], "synth", seconds or self.loop + OVERLAP,
                         *line.body, *shape, "gain", "-n", gain, "channels", 2)
        every = line.number("every")
        times = line.numbers("at", [0])
        if every:
            times = [time + every * count for time in times for count in range(round(self.loop / every))]
        return [self.sox([sound], "pad", time) for time in times]

    def master(self):
        takes = [self.ensemble()] if self.clip.voices else []
        for line in self.clip.noises:
            takes += self.noise(line)
        take = self.mix(takes)

        if self.loop:
            # What rings on past the end is laid over the beginning, so the loop has no seam.
            samples = f"{round(self.loop * RATE)}s"
            padded = self.sox([take], "pad", 0, self.loop + TAIL)
            take = self.mix([self.sox([padded], "trim", start, samples) for start in (0, samples)])
        else:
            take = self.sox([take], "gain", "-n", -3, "reverse", "silence", 1, "1s", "-58d", "fade", 0.008, "reverse")

        peak, rms = levels(take)
        header = self.clip.header
        wanted = header.number("loudness") - rms if "loudness" in header.options else header.number("peak", -14) - peak
        return self.sox([take], "gain", min(wanted, CEILING - peak))


def bake(clip, out, soundfont):
    file = out / f"{clip.path}.ogg"
    file.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        run("oggenc", "--quiet", "--serial", 1, "-q", 4, "-o", file, Studio(clip, Path(folder), soundfont).master())
