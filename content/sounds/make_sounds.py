#!/usr/bin/env python3
"""Synthesizes the game's sound effects into resources/Sounds/ (16-bit mono WAV, 22050 Hz).

Run it again after changing a sound; the WAV files are kept in the tree so the build needs
no audio tools. Every sound is a sum of soft bell-like partials with an exponential decay,
so the set shares one timbre.
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Sounds"))


def note(freq):
    """Frequency of a note name such as 'A4'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[freq[0]] + (1 if "#" in freq else 0) + 12 * (int(freq[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def bell(buf, start, freq, length, gain, decay=6.0):
    """Adds a bell tone: fundamental plus two quiet overtones, 5 ms attack."""
    n0 = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        env = min(1.0, t / 0.005) * math.exp(-decay * t)
        v = (math.sin(2 * math.pi * freq * t)
             + 0.35 * math.sin(2 * math.pi * freq * 2.0 * t)
             + 0.12 * math.sin(2 * math.pi * freq * 3.01 * t))
        if n0 + i < len(buf):
            buf[n0 + i] += gain * env * v


def write(name, buf):
    peak = max(1e-9, max(abs(v) for v in buf))
    scale = 0.85 / peak
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in buf))
    print(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    # A word is solved: two quick rising notes.
    buf = [0.0] * int(0.7 * RATE)
    bell(buf, 0.00, note("E6"), 0.6, 0.6, 9)
    bell(buf, 0.08, note("A6"), 0.6, 0.7, 7)
    write("WordComplete", buf)
    # The crossword is solved: a rising arpeggio that rings out, with a sparkle on top.
    buf = [0.0] * int(1.8 * RATE)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        bell(buf, 0.11 * k, note(n), 1.4, 0.55, 3.5)
    for k, n in enumerate(["E7", "G7", "C8"]):
        bell(buf, 0.45 + 0.06 * k, note(n), 0.5, 0.12, 10)
    write("LevelComplete", buf)
    # A key or button press: a short soft pop.
    buf = [0.0] * int(0.09 * RATE)
    bell(buf, 0.0, note("A5"), 0.09, 0.5, 45)
    write("Tap", buf)


if __name__ == "__main__":
    main()
