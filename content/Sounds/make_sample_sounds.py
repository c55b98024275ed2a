#!/usr/bin/env python3
"""Writes the sample sounds: small 16-bit mono 22050 Hz WAV files.

Run once from the repository root:

    python3 content/Sounds/make_sample_sounds.py

Standard library only. The noise comes from a fixed linear congruential
generator, so running it again rewrites the same bytes.
"""

import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join("content", "Sounds")


class Noise:
    """White noise in -1..1 from a fixed seed."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def envelope(i, n, attack, release):
    """Linear attack and release in samples, so every clip starts and ends at 0."""
    t = 1.0
    if attack > 0 and i < attack:
        t = i / attack
    if release > 0 and i >= n - release:
        t = min(t, (n - 1 - i) / release)
    return max(t, 0.0)


def tone(freq, seconds, volume=0.5, decay=0.0, attack=0.005, release=0.02, harmonics=((1, 1.0),)):
    """A sine (with optional harmonics) that dies away exponentially at `decay` per second."""
    n = frames(seconds)
    a, r = frames(attack), frames(release)
    norm = sum(w for _, w in harmonics)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(w * math.sin(2 * math.pi * freq * k * t) for k, w in harmonics) / norm
        out.append(volume * v * math.exp(-decay * t) * envelope(i, n, a, r))
    return out


def sweep(f0, f1, seconds, volume=0.5, decay=0.0, attack=0.003, release=0.01):
    """A sine gliding from f0 to f1 (exponentially), phase kept continuous."""
    n = frames(seconds)
    a, r = frames(attack), frames(release)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(n - 1, 1))
        phase += 2 * math.pi * f / RATE
        out.append(volume * math.sin(phase) * math.exp(-decay * t) * envelope(i, n, a, r))
    return out


def mix(length_seconds, parts):
    """Adds (start seconds, samples) parts into one clip of the given length."""
    out = [0.0] * frames(length_seconds)
    for start, samples in parts:
        s = frames(start)
        for i, v in enumerate(samples):
            if s + i < len(out):
                out[s + i] += v
    return out


def whoosh(seconds, volume=0.45):
    """Low-passed noise whose cut-off and level rise and fall once."""
    noise = Noise(12345)
    n = frames(seconds)
    out, low = [], 0.0
    for i in range(n):
        x = i / (n - 1)
        shape = math.sin(math.pi * x) ** 2
        k = 0.04 + 0.25 * shape  # one-pole low-pass coefficient
        low += k * (noise.next() - low)
        out.append(volume * 2.5 * low * shape)
    return out


def click(seconds, freq, volume=0.5, seed=777):
    """A very short tick: a fast-dying tone with a touch of noise."""
    noise = Noise(seed)
    n = frames(seconds)
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.8 * math.sin(2 * math.pi * freq * t) + 0.2 * noise.next()
        out.append(volume * v * math.exp(-60.0 * t) * envelope(i, n, 2, frames(0.005)))
    return out


def breeze(seconds, volume=0.18, seed=4242):
    """Ambience: deep low-passed noise swelling in and out twice, for the
    mixer's wind channel."""
    noise = Noise(seed)
    n = frames(seconds)
    out, low, lower = [], 0.0, 0.0
    for i in range(n):
        x = i / (n - 1)
        shape = 0.35 + 0.65 * math.sin(2 * math.pi * x) ** 2
        low += 0.02 * (noise.next() - low)
        lower += 0.1 * (low - lower)
        out.append(volume * 6.0 * lower * shape * envelope(i, n, frames(0.3), frames(0.3)))
    return out


def chirps(volume=0.2):
    """Ambience: three short bird calls, for the mixer's second channel."""
    call = lambda f: sweep(f, f * 1.5, 0.07, volume, decay=8, attack=0.005, release=0.02)
    return mix(1.6, [(0.10, call(2400)), (0.22, call(2600)), (0.80, call(2200))])


BELL = ((1, 1.0), (2, 0.35), (3, 0.15))
SOFT = ((1, 1.0), (2, 0.2))


def note(name):
    """Equal-tempered frequency of a note like "C5" or "F#4"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base, octave = name[:-1], int(name[-1])
    semis = steps[base[0]] + (1 if base.endswith("#") else 0) + 12 * (octave - 4)
    return 440.0 * 2 ** (semis / 12)


def music_loop(seconds=8.0, volume=0.16):
    """Four soft chords of two seconds, each swelling in and out, so the loop joins without a click."""
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    each = seconds / len(chords)
    parts = []
    for c, chord in enumerate(chords):
        for name in chord:
            parts.append((c * each, tone(note(name), each, volume / 3, attack=0.6, release=0.8, harmonics=SOFT)))
        # A quiet bass an octave below the root.
        parts.append((c * each, tone(note(chord[0]) / 2, each, volume / 4, attack=0.6, release=0.8)))
    return mix(seconds, parts)


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * scale)) * 32767))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print(f"{path}: {len(samples) / RATE:.2f} s")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Swap", whoosh(0.22))
    write("SwapFailed", mix(0.25, [(0.0, sweep(180, 90, 0.12, 0.6, decay=12)),
                                   (0.12, sweep(150, 80, 0.12, 0.45, decay=14))]))
    write("Pop", sweep(420, 1100, 0.09, 0.55, decay=25))
    write("Landing", click(0.05, 1800, 0.35))
    write("Chime", mix(0.7, [(0.0, tone(note("E6"), 0.5, 0.35, decay=6, harmonics=BELL)),
                             (0.08, tone(note("G6"), 0.5, 0.3, decay=6, harmonics=BELL)),
                             (0.16, tone(note("C7"), 0.54, 0.3, decay=6, harmonics=BELL))]))
    write("Win", mix(1.0, [(0.00, tone(note("C5"), 0.18, 0.35, decay=4, harmonics=BELL)),
                           (0.15, tone(note("E5"), 0.18, 0.35, decay=4, harmonics=BELL)),
                           (0.30, tone(note("G5"), 0.18, 0.35, decay=4, harmonics=BELL)),
                           (0.45, tone(note("C6"), 0.55, 0.40, decay=3, harmonics=BELL))]))
    write("Lose", mix(0.9, [(0.0, tone(note("G4"), 0.35, 0.35, decay=2, harmonics=SOFT)),
                            (0.3, tone(note("D#4"), 0.6, 0.35, decay=2.5, release=0.2, harmonics=SOFT))]))
    write("NoMoreMoves", mix(0.5, [(0.0, tone(note("A4"), 0.2, 0.3, decay=5, harmonics=SOFT)),
                                   (0.2, tone(note("E4"), 0.3, 0.3, decay=5, harmonics=SOFT))]))
    write("CalmLoop", music_loop())
    write("AmbientBreeze", breeze(3.0))
    write("AmbientChirps", chirps())


if __name__ == "__main__":
    main()
