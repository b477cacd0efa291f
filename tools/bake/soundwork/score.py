"""Plays the voices of a clip into a MIDI file."""

import random
import re
import struct
from collections import namedtuple

INSTRUMENTS = {
    "piano": 0, "celesta": 8, "glockenspiel": 9, "musicbox": 10, "vibraphone": 11, "marimba": 12, "bells": 14,
    "organ": 19, "guitar": 24, "bass": 32, "violin": 40, "cello": 42, "contrabass": 43, "tremolo": 44,
    "pizzicato": 45, "harp": 46, "timpani": 47, "strings": 48, "slowstrings": 49, "choir": 52, "trumpet": 56,
    "trombone": 57, "mutedtrumpet": 59, "horn": 60, "brass": 61, "sax": 65, "coranglais": 69, "bassoon": 70,
    "clarinet": 71, "flute": 73, "woodblock": 115, "sea": 122, "birds": 123, "applause": 126,
}
KITS = {"brushes": 40, "percussion": 48}
DRUM_CHANNEL = 9
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "m7b5": (0, 3, 6, 10), "dim7": (0, 3, 6, 9),
}
TICKS_PER_SECOND = 1000

Note = namedtuple("Note", "beat length pitch velocity")


def pitch_class(letter, accidental):
    return "c d ef g a b".index(letter.lower()) + {"": 0, "#": 1, "b": -1}[accidental]


def pitch_of(name, line):
    """"c4" is middle C; a drum is its number after an x."""
    if re.fullmatch(r"x\d+", name):
        return int(name[1:])
    match = re.fullmatch(r"([a-g])([#b]?)(\d)", name) or line.fail(f"{name} is not a note")
    return pitch_class(match[1], match[2]) + 12 * (int(match[3]) + 1)


def chord_of(symbol, line):
    match = re.fullmatch(r"([A-G])([#b]?)(.*)", symbol)
    if not match or match[3] not in QUALITIES:
        line.fail(f"{symbol} is not a chord")
    return pitch_class(match[1], match[2]), QUALITIES[match[3]]


def read_notes(line, pitches_of, meter, start):
    """Tokens are `pitch[+pitch...][:beats][@velocity]`; beats and velocity hold until they are changed."""
    notes, beat, length, velocity = [], start, 1.0, line.number("velocity", 72)
    for token in line.body:
        if token == "|":
            if abs(beat / meter - round(beat / meter)) > 1e-6:
                line.fail(f"bar {int(beat / meter) + 1} does not add up")
            continue
        match = re.fullmatch(r"([^:@]+)(?::([\d.]+))?(?:@(\d+))?", token) or line.fail(f"cannot read {token}")
        length, velocity = float(match[2] or length), float(match[3] or velocity)
        for name in match[1].split("+"):
            notes += [Note(beat, length, pitch, velocity) for pitch in ([] if name == "r" else pitches_of(name, beat))]
        beat += length
    return notes, beat


def accompany(line, chords, meter):
    """Repeats a pattern of chord degrees over the chords of a range of bars."""
    low = pitch_of(line.options.get("low", "c3"), line)

    def pitches_of(name, beat):
        bar = int(beat / meter + 1e-6)
        root, steps = chord_of(chords[bar % len(chords)], line)
        bass = low + (root - low) % 12
        degrees = {"1": 0, "3": steps[1], "5": steps[2], "8": 12, "10": steps[1] + 12, "12": steps[2] + 12}
        if name == "C":
            return [low + (root + step - low) % 12 for step in steps]
        if name == "A":
            return [low + (chord_of(chords[(bar + 1) % len(chords)], line)[0] - low) % 12 - 1]
        return [bass + degrees[name] if name in degrees else pitch_of(name, line)]

    first, last = line.numbers("bars", [1, len(chords)])
    notes, beat = [], (first - 1) * meter
    while beat < last * meter - 1e-6:
        played, beat = read_notes(line, pitches_of, meter, beat)
        notes += played
    return notes


def variable_length(number):
    digits = [number & 0x7F]
    while number := number >> 7:
        digits.append(number & 0x7F | 0x80)
    return bytes(reversed(digits))


def midi_of(clip, tail):
    """The MIDI file, which runs on for `tail` seconds after its last note."""
    header = clip.header
    meter, swing, beat_seconds = header.number("meter", 4), header.number("swing", 0.5), 60 / header.number("tempo", 60)
    looseness = header.number("loose", 0)
    chance = random.Random(clip.path)

    def seconds(beat):
        whole, part = divmod(beat, 1)
        return (whole + (2 * part * swing if part < 0.5 else 1 - 2 * (1 - part) * (1 - swing))) * beat_seconds

    events = []
    channels = (channel for channel in range(16) if channel != DRUM_CHANNEL)
    for line in clip.voices:
        instrument = line.words[0]
        if instrument not in INSTRUMENTS and instrument not in KITS:
            line.fail(f"there is no instrument {instrument}")
        channel = DRUM_CHANNEL if instrument in KITS else next(channels, None)
        if channel is None:
            line.fail("too many voices")
        events.append((0, 0, bytes([0xC0 | channel, {**INSTRUMENTS, **KITS}[instrument]])))
        controls = {7: 100 * 10 ** (line.number("gain", 0) / 40), 10: 64 + 63 * line.number("pan", 0),
                    91: header.number("reverb", 60)}
        events += [(0, 0, bytes([0xB0 | channel, control, min(round(value), 127)])) for control, value in controls.items()]

        if line.keyword == "comp":
            notes = accompany(line, clip.chords, meter)
        else:
            start = (line.number("bar", 1) - 1) * meter + line.number("at", 0)
            notes, _ = read_notes(line, lambda name, _: [pitch_of(name, line)], meter, start)
        for beat, length, pitch, velocity in notes:
            start = seconds(beat) + chance.uniform(0, 0.018 * looseness)
            end = seconds(beat) + (seconds(beat + length) - seconds(beat)) * line.number("hold", 0.95)
            velocity = min(max(round(velocity + chance.uniform(-6, 6) * looseness), 1), 127)
            events += [(start, 2, bytes([0x90 | channel, pitch, velocity])), (end, 1, bytes([0x80 | channel, pitch, 0]))]

    events.sort()
    events.append((events[-1][0] + tail, 3, b"\xFF\x2F\x00"))
    track, now = bytearray(), 0
    for time, _, message in events:
        tick = round(time * TICKS_PER_SECOND)
        track += variable_length(tick - now) + message
        now = tick
    # A file without a tempo has two quarter notes a second.
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_SECOND // 2) + b"MTrk" + struct.pack(">I", len(track)) + track
