"""Synthesised sound effects and the background tune: 22050 Hz mono 16-bit WAV data (the game's mixer
reads the format from the bytes, whatever the file is called)."""
import math
import random
import struct

RATE = 22050
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(n):
    """'C5', 'F#4' -> frequency."""
    name, octave = n[:-1], int(n[-1])
    semi = NOTES[name[0]] + (1 if name.endswith("#") else 0) + 12 * (octave - 4)
    return 440.0 * 2 ** (semi / 12.0)


def wav_bytes(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data)) + data)


def env(i, n, attack=0.005, release=0.05):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, dur, vol=0.5, shape="sine", decay=0.0, fm=None):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        ph += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(ph)
        elif shape == "square":
            v = 0.6 if math.sin(ph) >= 0 else -0.6
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(ph))
        else:
            v = math.sin(ph) + 0.3 * math.sin(2 * ph) + 0.15 * math.sin(3 * ph)
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(v * vol * d * env(i, n))
    return out


def noise(dur, vol=0.4, rng=None, lowpass=0.5, decay=0.0):
    rng = rng or random.Random(1)
    n = int(dur * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(y * vol * d * env(i, n, 0.003, 0.04))
    return out


def mixin(a, b, at=0):
    n = max(len(a), at + len(b))
    out = a + [0.0] * (n - len(a))
    for i, v in enumerate(b):
        out[at + i] += v
    return out


def parse_look(look):
    """A manifest look, "kind key=value flag ...", as (kind, {key: value, flag: True})."""
    words = look.split()
    opts = {}
    for w in words[1:]:
        if "=" in w:
            k, v = w.split("=", 1)
            opts[k] = v
        else:
            opts[w] = True
    return words[0], opts


def effect(look, dur, seed):
    rng = random.Random(seed)
    kind, opts = parse_look(look)
    pitch = float(opts.get("pitch", 800))
    if kind == "click":
        s = tone(lambda t: pitch * (1 - 0.5 * t / dur), dur, 0.5, "tri", decay=30)
        if "noise" in opts:
            s = mixin(s, noise(0.05, 0.5, rng, 0.9))
        return s
    if kind == "chime":
        notes = opts.get("notes", "C5,E5,G5").split(",")
        step = dur / (len(notes) + 1)
        out = []
        for k, n in enumerate(notes):
            out = mixin(out, tone(note_hz(n), step * 2, 0.32, "bell", decay=6), int(k * step * RATE))
        return out
    if kind == "sweep":
        f0, f1 = float(opts.get("from", 300)), float(opts.get("to", 900))
        return tone(lambda t: f0 + (f1 - f0) * t / dur, dur, 0.45, "sine")
    if kind == "swish":
        f = 0.15 if "low" in opts else 0.45
        return [v * math.sin(math.pi * i / max(1, int(dur * RATE))) for i, v in enumerate(noise(dur, 0.6, rng, f))]
    if kind == "boing":
        return tone(lambda t: 300 + 200 * math.sin(t * 40) * math.exp(-t * 8), dur, 0.5, "sine", decay=6)
    if kind == "sparkle":
        out = []
        for k in range(8):
            out = mixin(out, tone(rng.choice([1568, 1760, 2093, 2349, 2637]), 0.18, 0.18, "sine", decay=18),
                        int(k * dur / 9 * RATE))
        return out
    if kind == "hiss":
        return noise(dur, 0.22, rng, 0.7)
    if kind == "clink":
        return tone(pitch, dur, 0.4, "bell", decay=25)
    if kind == "pour":
        n = noise(dur, 0.35, rng, 0.25)
        return [v * (0.7 + 0.3 * math.sin(i / RATE * 2 * math.pi * 7)) for i, v in enumerate(n)]
    if kind == "tick":
        count = int(opts.get("count", 4))
        out = []
        for k in range(count):
            out = mixin(out, tone(2000, 0.03, 0.5, "square", decay=80), int(k * dur / count * RATE))
        return out
    if kind == "crack":
        return mixin(noise(0.08, 0.7, rng, 0.9, decay=40), noise(dur - 0.1, 0.3, rng, 0.5, decay=20), int(0.1 * RATE))
    if kind == "buzz":
        return tone(lambda t: pitch + 6 * math.sin(t * 30), dur, 0.3, "square")
    if kind == "thump":
        s = tone(lambda t: 120 * math.exp(-t * 6) + 50, dur, 0.7, "sine", decay=10 if "long" in opts else 16)
        return mixin(s, noise(0.06, 0.3, rng, 0.3))
    if kind == "hum":
        return [a + b for a, b in zip(tone(pitch, dur, 0.25, "tri"), noise(dur, 0.05, rng, 0.2))]
    if kind == "bell":
        return tone(pitch, dur, 0.45, "bell", decay=4)
    if kind == "shutter":
        return mixin(noise(0.05, 0.7, rng, 0.9), noise(0.06, 0.6, rng, 0.9), int(0.15 * RATE))
    if kind == "munch":
        out = []
        for k in range(3):
            out = mixin(out, noise(0.08, 0.5, rng, 0.4, decay=30), int(k * 0.16 * RATE))
        return out
    if kind == "twang":
        return tone(lambda t: 220 - 60 * t, dur, 0.5, "tri", decay=9)
    if kind == "pop":
        return mixin(noise(0.04, 0.9, rng, 0.95), tone(lambda t: 900 - 3000 * t, 0.1, 0.4, "sine", decay=30))
    if kind == "pew":
        return tone(lambda t: 1800 * math.exp(-t * 14) + 200, dur, 0.4, "square", decay=10)
    if kind == "splat":
        return mixin(tone(lambda t: pitch * math.exp(-t * 5), dur, 0.5, "sine", decay=8), noise(0.15, 0.4, rng, 0.3, decay=20))
    if kind == "beep":
        return tone(pitch, dur, 0.45, "square" if pitch < 1000 else "tri", decay=2)
    if kind == "jingle":
        out = []
        for k, n in enumerate(["C5", "E5", "G5", "E5", "C6"]):
            out = mixin(out, tone(note_hz(n), 0.4, 0.3, "bell", decay=5), int(k * 0.22 * RATE))
        return out
    raise ValueError("unknown effect " + kind)


def tune(dur):
    """A gentle looping tune: soft bells over a slow bass, four bars repeated."""
    bpm = 96
    beat = 60.0 / bpm
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5", "E5", "E5", "D5", "C5", "D5", "E5", "G5", "E5",
              "C5", "D5", "E5", "G5", "A5", "G5", "E5", "D5", "C5", "E5", "D5", "B4", "C5", "C5", "G4", "C5"]
    bass = ["C3", "A2", "F2", "G2"]
    n = int(dur * RATE)
    out = [0.0] * n
    t = 0.0
    i = 0
    cache = {}
    while t < dur - 0.01:
        nm = melody[i % len(melody)]
        if nm not in cache:
            cache[nm] = tone(note_hz(nm), beat * 1.6, 0.16, "bell", decay=3)
        s = cache[nm]
        at = int(t * RATE)
        for k, v in enumerate(s):
            if at + k < n:
                out[at + k] += v
        if i % 4 == 0:
            b = bass[(i // 8) % 4]
            key = "b" + b
            if key not in cache:
                cache[key] = tone(note_hz(b), beat * 4, 0.14, "tri", decay=0.6)
            for k, v in enumerate(cache[key]):
                if at + k < n:
                    out[at + k] += v
        t += beat / 2
        i += 1
    # fade the edges so the loop joins smoothly
    fade = int(0.05 * RATE)
    for k in range(fade):
        out[k] *= k / fade
        out[n - 1 - k] *= k / fade
    return out
