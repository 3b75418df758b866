#!/usr/bin/env python3
"""Synthesises the game's short sound effects into resources/Sounds/ (16-bit mono WAV, 44100 Hz).

Run from the repository root: python3 tools/sounds/effects.py
Every clip is made from sine partials, noise and envelopes with a fixed seed, so a rerun gives the
same bytes. The click and the music loop are made elsewhere.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Sounds")


def env(t, attack, decay):
    """Fast attack, exponential decay."""
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def write(name, samples, gain=0.8):
    peak = max(1e-9, max(abs(s) for s in samples))
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s / peak * gain)) * 32767)) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def clip(seconds, fn):
    return [fn(i / RATE) for i in range(int(seconds * RATE))]


def sweep(f0, f1, seconds, decay, attack=0.003):
    phase = [0.0]

    def fn(t):
        f = f0 + (f1 - f0) * min(1.0, t / seconds)
        phase[0] += 2 * math.pi * f / RATE
        return math.sin(phase[0]) * env(t, attack, decay)

    return clip(seconds, fn)


def chord(freqs, seconds, decay, attack=0.005, spacing=0.0):
    def fn(t):
        s = 0.0
        for k, f in enumerate(freqs):
            tt = t - k * spacing
            if tt >= 0:
                s += (tone(f, tt) + 0.3 * tone(2 * f, tt)) * env(tt, attack, decay)
        return s

    return clip(seconds, fn)


def noise(seconds, decay, rng, lowpass=0.2, attack=0.002):
    state = [0.0]

    def fn(t):
        state[0] += lowpass * (rng.uniform(-1, 1) - state[0])
        return state[0] * env(t, attack, decay)

    return clip(seconds, fn)


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def main():
    rng = random.Random(20240917)
    os.makedirs(OUT, exist_ok=True)
    # Drawing: a soft looping scratch of filtered noise with a slow wobble; starts and ends at zero.
    n = noise(1.0, 1e9, rng, 0.08)
    write("Pencil", [s * math.sin(math.pi * i / len(n)) ** 0.2 * (0.7 + 0.3 * tone(7, i / RATE)) for i, s in enumerate(n)], 0.35)
    # Water leaving a pipe: a short bubbly blip.
    write("Flow", mix(sweep(500, 900, 0.09, 0.03), [s * 0.3 for s in noise(0.09, 0.02, rng, 0.3)]), 0.5)
    # Glass faces.
    write("Smile", chord([659.25, 830.61, 987.77], 0.6, 0.18, spacing=0.06))
    write("Munch", mix(noise(0.12, 0.03, rng, 0.5), [0] * 6000 + noise(0.12, 0.03, rng, 0.5)), 0.6)
    # Fish moods.
    write("FishExcited", sweep(700, 1400, 0.18, 0.08))
    write("FishJolvy", chord([523.25, 659.25, 783.99, 1046.5], 0.7, 0.2, spacing=0.07))
    # Balloon pop: a burst of bright noise.
    write("BalloonPop", mix(noise(0.2, 0.025, rng, 0.9), sweep(300, 80, 0.08, 0.03)))
    # Drops freezing: three glassy ticks.
    for k, f in enumerate([2093.0, 2349.3, 2637.0], start=1):
        write("Ice%d" % k, mix(chord([f], 0.15, 0.03, attack=0.0005), [s * 0.2 for s in noise(0.05, 0.01, rng, 0.9)]), 0.6)
    # Drops turning to steam: a hiss.
    write("Hiss", noise(0.5, 0.18, rng, 0.7, attack=0.03), 0.5)
    # Pickups and results.
    write("KeyCollected", chord([1318.5, 1760.0], 0.35, 0.1, spacing=0.05))
    write("Star", chord([1046.5, 1568.0], 0.4, 0.12))
    write("Complete", chord([523.25, 659.25, 783.99, 1046.5, 1318.5], 1.2, 0.35, spacing=0.09))
    write("FillBonusTick", chord([1760.0], 0.06, 0.015, attack=0.0005), 0.5)
    write("FillBonusPour", mix(noise(0.6, 1e9, rng, 0.15), sweep(300, 500, 0.6, 1e9)), 0.4)
    write("Reward", chord([783.99, 987.77, 1174.7, 1568.0], 0.8, 0.22, spacing=0.06))
    write("Pop", sweep(400, 900, 0.08, 0.025))
    write("CoinReward", chord([1567.98, 2093.0], 0.3, 0.08, spacing=0.04))
    write("CoinArrive", chord([2637.0], 0.12, 0.03, attack=0.001), 0.5)
    write("Unlock", mix(sweep(400, 1200, 0.25, 0.1), chord([1174.7], 0.4, 0.12)))
    write("SpinTick", mix(noise(0.03, 0.006, rng, 0.9), chord([1200.0], 0.03, 0.008, attack=0.0005)), 0.5)
    write("Confetti", mix(noise(0.5, 0.12, rng, 0.6), chord([1046.5, 1318.5, 1568.0], 0.6, 0.2, spacing=0.03)))


if __name__ == "__main__":
    main()
