#!/usr/bin/env python3
"""engine_pitch.py RAW: the engine's note through a recorded drive.

RAW holds 16-bit mono samples at 44.1 kHz, as the shell mixes them, of engine_sound.auto:
the engine idling at rest, then at full throttle, then braked to a stop. Every tenth of a
second the note's pitch is estimated by autocorrelation; passes when the recording shows
a stretch at idle followed by a stretch well above it (the car at speed), and prints both.
"""
import statistics
import sys

from disk_audio import read_samples

RATE = 44100 // 4  # Hz, after averaging groups of four samples: the engine's notes are low
IDLE_HZ = 50.0  # the idle clip's firing note
WINDOW = 1024  # samples at RATE, 93 ms: four periods of the idle note
HOP = RATE // 10
LAGS = range(RATE // 300, RATE // 30)  # periods of 30 Hz .. 300 Hz


def pitch(x):
    """The shortest period whose autocorrelation is within 10% of the strongest, in Hz."""
    r = {}
    for lag in LAGS:
        r[lag] = sum(x[i] * x[i + lag] for i in range(0, WINDOW, 2))
    best = max(r.values())
    if best <= 0:
        return 0.0
    for lag in LAGS[1:-1]:
        if r[lag] >= 0.9 * best and r[lag] >= r[lag - 1] and r[lag] >= r[lag + 1]:
            return RATE / lag
    return 0.0


def runs(track, test, length):
    """Start indices of the runs of at least `length` windows whose pitch passes test."""
    out, start = [], None
    for i, p in enumerate(track + [None]):
        if p is not None and test(p):
            start = i if start is None else start
        else:
            if start is not None and i - start >= length:
                out.append((start, i))
            start = None
    return out


def main():
    raw = read_samples(sys.argv[1])
    x = [sum(raw[i:i + 4]) / 4.0 for i in range(0, len(raw) - 3, 4)]
    track = []
    for at in range(0, len(x) - WINDOW - LAGS[-1], HOP):
        w = x[at:at + WINDOW + LAGS[-1] + 1]
        loud = sum(v * v for v in w[:WINDOW]) / WINDOW > 200.0 ** 2  # -44 dB of full scale
        track.append(pitch(w) if loud else None)
    print("pitch every 0.1 s, Hz:", " ".join("-" if p is None else "%.0f" % p for p in track))
    idle = runs(track, lambda p: abs(p - IDLE_HZ) < 0.08 * IDLE_HZ, 10)
    if not idle:
        sys.exit("engine pitch: no second at the idle note (%.0f Hz)" % IDLE_HZ)
    high = [r for r in runs(track, lambda p: p > 1.6 * IDLE_HZ, 5) if r[0] > idle[0][0]]
    if not high:
        sys.exit("engine pitch: the note never rose over %.0f Hz after idling" % (1.6 * IDLE_HZ))
    at_idle = statistics.median(track[idle[0][0]:idle[0][1]])
    at_speed = max(statistics.median(track[a:b]) for a, b in high)
    print("engine pitch: %.1f Hz at rest, %.1f Hz at speed" % (at_idle, at_speed))


main()
