#!/usr/bin/python3
"""How a rendered sound measures: its peak, its loudest 50 ms, and how much of it is noise.

    tools/synth/sound_measure.py build/stage/data/collectable_item_bonus_03.ogg [more files...]

Each file is decoded by sox to 44.1 kHz mono and cut into 2048-sample frames (half overlapping,
Hann window). A frame's spectral flatness is the geometric mean of its power spectrum over the
arithmetic mean: near 1 for hiss, near 0 for a clear tone. The figure printed is the average
flatness of the frames weighted by their energy, so that the loud part of a sound decides and a
quiet tail does not. Our tonal effects and tracks measure well under 0.005; a cymbal wash
measures tens of times more. Plain Python: no numpy needed.
"""

import cmath
import math
import struct
import subprocess
import sys

RATE = 44100
FRAME = 2048
HOP = FRAME // 2


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    count = len(raw) // 2
    return [s / 32768.0 for s in struct.unpack("<%dh" % count, raw[:2 * count])]


def fft(x):
    """Radix-2 transform of a list whose length is a power of two."""
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even = fft(x[0::2])
    odd = fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def flatness(samples):
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (FRAME - 1)) for i in range(FRAME)]
    weighted = 0.0
    energy = 0.0
    for start in range(0, max(1, len(samples) - FRAME + 1), HOP):
        frame = samples[start:start + FRAME]
        frame += [0.0] * (FRAME - len(frame))
        power = [abs(c) ** 2 + 1e-20 for c in fft([a * w for a, w in zip(frame, window)])[1:FRAME // 2]]
        total = sum(power)
        if total < 1e-12:
            continue
        geometric = math.exp(sum(math.log(p) for p in power) / len(power))
        weighted += total * geometric / (total / len(power))
        energy += total
    return weighted / energy if energy else 0.0


def levels(samples):
    peak = max((abs(s) for s in samples), default=0.0)
    width = RATE // 20
    best = 0.0
    run = sum(s * s for s in samples[:width])
    best = run
    for i in range(width, len(samples)):
        run += samples[i] ** 2 - samples[i - width] ** 2
        best = max(best, run)
    loudest = math.sqrt(max(best, 0.0) / width)
    to_db = lambda v: 20 * math.log10(v) if v > 0 else -200.0
    return to_db(peak), to_db(loudest)


def main(paths):
    if not paths:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    for path in paths:
        samples = decode(path)
        peak, loudest = levels(samples)
        print("%-44s %5.2f s  peak %6.1f dBFS  loudest 50 ms %6.1f dBFS  flatness %.4f"
              % (path.split("/")[-1], len(samples) / RATE, peak, loudest, flatness(samples)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
