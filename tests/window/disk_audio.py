"""The samples SDL's disk audio driver wrote (signed 16-bit, the machine's byte
order as SDL's AUDIO_S16SYS), read by the window tests that measure the
game's sound."""
import array
import sys


def read_samples(path):
    raw = array.array("h")
    with open(path, "rb") as f:
        raw.frombytes(f.read())
    if sys.byteorder == "big":
        raw.byteswap()
    return raw
