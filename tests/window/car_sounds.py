#!/usr/bin/env python3
"""car_sounds.py RAW: the car's thuds and the brakes' squeal through a recorded drive.

RAW holds 16-bit mono samples at 44.1 kHz, as the shell mixes them, of car_sounds.auto: a soft
hit, a hard stop from speed, then a hard hit, with nothing else sounding but the engine's start
before them. The thuds are found below 200 Hz (the body's knock), the squeal in a band round
2.1 kHz (the brakes' whine), each as its loudness every 10 ms. Passes when a squeal lasts a
quarter of a second or more (the loudest such sound in the band), the last thud before it is
heard, and the loudest after it is at least one and a half times as loud; prints what it
found.
"""
import math
import sys

from disk_audio import read_samples

RATE = 44100
HOP = RATE // 100  # 10 ms
QUIET = 150.0  # RMS of full scale 32767, about -47 dB: below it a band is silent
THUD_LONGEST = 0.6  # s: longer low sounds are the engine's start, not a thud
SQUEAL_LEAST = 0.25  # s
GAP = 5  # hops (50 ms) of quiet that part two sounds


def biquad(x, b, a):
    """x through the filter b0 b1 b2 / 1 a1 a2 (a0 = 1)."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    a1, a2 = a
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def low_pass(f0):
    w = 2 * math.pi * f0 / RATE
    alpha = math.sin(w) / (2 * math.sqrt(0.5))
    a0 = 1 + alpha
    c = math.cos(w)
    return ([(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0], [-2 * c / a0, (1 - alpha) / a0])


def band_pass(f0, q):
    w = 2 * math.pi * f0 / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    c = math.cos(w)
    return ([alpha / a0, 0.0, -alpha / a0], [-2 * c / a0, (1 - alpha) / a0])


def loudness(x):
    """RMS every HOP samples."""
    return [math.sqrt(sum(v * v for v in x[i:i + HOP]) / HOP) for i in range(0, len(x) - HOP, HOP)]


def runs(track):
    """(start, end, peak) of every stretch of hops above QUIET, a dip of up to GAP hops within
    one (a thud's tail); indices are hops."""
    out, start, last = [], None, None
    for i, v in enumerate(track + [0.0] * (GAP + 1)):
        if v > QUIET:
            start = i if start is None else start
            last = i
        elif start is not None and i - last > GAP:
            out.append((start, last + 1, max(track[start:last + 1])))
            start = None
    return out


def main():
    raw = read_samples(sys.argv[1])
    x = [float(v) for v in raw]
    low = low_pass(200.0)
    band = band_pass(2100.0, 2.0)
    thuds = [r for r in runs(loudness(biquad(biquad(x, *low), *low)))
             if (r[1] - r[0]) * HOP / RATE <= THUD_LONGEST]
    squeals = [r for r in runs(loudness(biquad(biquad(x, *band), *band)))
               if (r[1] - r[0]) * HOP / RATE >= SQUEAL_LEAST]

    def at(r):
        return "%.2f s (%.2f s long, peak %.0f)" % (r[0] / 100, (r[1] - r[0]) / 100, r[2])
    print("thuds:", "; ".join(at(r) for r in thuds) or "none")
    print("squeals:", "; ".join(at(r) for r in squeals) or "none")
    if not squeals:
        sys.exit("car sounds: no squeal of %.2f s or more at the hard stop" % SQUEAL_LEAST)
    squeal = max(squeals, key=lambda r: r[2])  # the engine's start cranks faintly in the band
    before = [r for r in thuds if r[1] <= squeal[0]]
    after = [r for r in thuds if r[0] >= squeal[1]]
    if not before or not after:
        sys.exit("car sounds: no thud %s the squeal" % ("before" if not before else "after"))
    soft, hard = before[-1], max(after, key=lambda r: r[2])
    print("car sounds: soft hit %.0f, hard hit %.0f (%.1f times as loud)" %
          (soft[2], hard[2], hard[2] / soft[2]))
    if hard[2] < 1.5 * soft[2]:
        sys.exit("car sounds: the harder hit's thud is not louder than the soft one's")


main()
