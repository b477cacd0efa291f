#!/usr/bin/env python3
"""Bakes the clips of one sound source, or checks the levels and seams of all baked clips."""

import argparse
import math
import sys
from pathlib import Path

from soundwork.source import SourceError, read_clips
from soundwork.studio import RATE, bake, levels, loop_seconds, loudest_burst, samples_of

HIGHEST_PEAK = -1
QUIETEST_PEAK = -40
WIDEST_MUSIC_SPREAD = 3
# The interface's sounds play over the music, whose RMS lies near -21 dBFS, and a peak alone is not heard there.
INTERFACE_SOURCE = "Interface.txt"
QUIETEST_INTERFACE_BURST = -30


def seam_is_smooth(file):
    """Whether the step from the last sample to the first is no larger than the steps around it."""
    samples = samples_of(file)
    near = RATE // 20
    steps = [abs(b - a) for run in (samples[:near], samples[-near:]) for a, b in zip(run, run[1:])]
    return abs(samples[0] - samples[-1]) <= max(2 * max(steps), math.pow(10, -48 / 20))


def check(clips, out):
    faults, music = [], []
    for clip in clips:
        file = out / f"{clip.path}.ogg"
        peak, rms = levels(file)
        print(f"{clip.path:40} peak {peak:6.1f}  rms {rms:6.1f}")
        if not QUIETEST_PEAK < peak < HIGHEST_PEAK:
            faults.append(f"{clip.path} peaks at {peak} dBFS")
        if Path(clip.source).name == INTERFACE_SOURCE and (burst := loudest_burst(file)) < QUIETEST_INTERFACE_BURST:
            faults.append(f"{clip.path} is lost under the music: its loudest 10 ms reach {burst:.1f} dBFS")
        if loop_seconds(clip) and not seam_is_smooth(file):
            faults.append(f"{clip.path} clicks where it loops")
        if clip.path.startswith("Music/"):
            music.append(rms)
    if music and max(music) - min(music) > WIDEST_MUSIC_SPREAD:
        faults.append("the music tracks differ too much in loudness")
    return "\n".join(faults) or None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path, nargs="+")
    parser.add_argument("--parts", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    task = parser.add_mutually_exclusive_group(required=True)
    task.add_argument("--soundfont", type=Path)
    task.add_argument("--check", action="store_true")
    options = parser.parse_args()

    try:
        clips = [clip for source in options.sources for clip in read_clips(options.parts, source)]
        if options.check:
            return check(clips, options.out)
        for clip in clips:
            bake(clip, options.out, options.soundfont)
    except (SourceError, RuntimeError) as error:
        return str(error)


if __name__ == "__main__":
    sys.exit(main())
