"""Loudness of a mono sound, so voices can be matched to the effects they play between: K-weighted
power (the ear's weighting of broadcast loudness meters) over 100 ms blocks, gated against silence and
quiet tails, in LUFS-like decibels. Short blocks, because most effects last a fraction of a second."""
import math

BLOCK = 0.1          # seconds per block, blocks overlap by half
SILENCE = -70.0      # blocks below this are not sound at all
RELATIVE = -10.0     # and blocks this far below the sound's mean are its quiet tails


def _biquad(x, b0, b1, b2, a1, a2):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def k_weighted(samples, rate):
    """The two K-weighting filters (a high shelf near 1.7 kHz, a high pass near 38 Hz) at any rate."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = _biquad(samples, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                    2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    return _biquad(shelf, 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def _db(power):
    return -0.691 + 10 * math.log10(power) if power > 0 else -200.0


def loudness(samples, rate):
    """Gated loudness in dB (full-scale sine about -3.7); -200 for silence."""
    if not samples:
        return -200.0
    z = k_weighted(samples, rate)
    n = max(1, int(BLOCK * rate))
    step = max(1, n // 2)
    blocks = []
    sq = [v * v for v in z]
    for start in range(0, max(1, len(sq) - n + 1), step):
        seg = sq[start:start + n]
        blocks.append(sum(seg) / len(seg))
    loud = [p for p in blocks if _db(p) > SILENCE]
    if not loud:
        return -200.0
    gate = _db(sum(loud) / len(loud)) + RELATIVE
    kept = [p for p in loud if _db(p) > gate]
    return _db(sum(kept) / len(kept))


def peak(samples):
    return max((abs(v) for v in samples), default=0.0)
