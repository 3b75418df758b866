#!/usr/bin/env python3
"""Writes the game's placeholder sounds into resources/Sounds/ (plain WAV, 16-bit mono).

Click.wav: a 60 ms wooden tick. Music.wav: a 4-second loop (120 beats per minute, two bars of a
gentle arpeggio over C, A minor, F and G) whose notes all fade inside the loop, so it repeats
without a seam. Run it again after changing it; the output is the same every time.
"""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "Sounds")


def write(name, rate, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def click():
    rate = 44100
    n = int(rate * 0.06)
    seed = 12345
    out = []
    for i in range(n):
        t = i / rate
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = (seed / 0x7FFFFFFF) * 2 - 1
        body = math.sin(2 * math.pi * 1750 * t) * math.exp(-t * 90)
        snap = noise * math.exp(-t * 600)
        out.append(0.55 * body + 0.25 * snap)
    return rate, out


def music():
    rate = 22050
    beat = 0.5
    length = 8 * beat
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    n = int(rate * length)
    out = [0.0] * n
    step = beat / 2  # eighth notes: each chord lasts two beats, four notes up and down
    for c, chord in enumerate(chords):
        pattern = [chord[0], chord[1], chord[2], chord[1]]
        for k, freq in enumerate(pattern):
            start = int((c * 2 * beat + k * step) * rate)
            dur = int(step * 1.8 * rate)
            for i in range(dur):
                j = (start + i) % n  # the tail of the last note wraps to the loop's start
                t = i / rate
                env = min(1.0, t / 0.01) * math.exp(-t * 5.5)
                tone = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * freq * 2 * t)
                out[j] += 0.16 * env * tone
        bass = chord[0] / 2
        start = int(c * 2 * beat * rate)
        for i in range(int(2 * beat * rate)):
            t = i / rate
            env = min(1.0, t / 0.02) * math.exp(-t * 1.6)
            out[start + i] += 0.22 * env * math.sin(2 * math.pi * bass * t)
    return rate, out


if __name__ == "__main__":
    write("Click.wav", *click())
    write("Music.wav", *music())
