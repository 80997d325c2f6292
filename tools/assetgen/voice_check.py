#!/usr/bin/env python3
"""Listens to every spoken line of a pack, as far as a program can: each recording in each language
decodes, holds speech, starts promptly, ends in a breath of silence rather than mid-word, lasts about as
long as its English line and is as loud as the effects. Prints a summary per language and every
line that fails; exits 1 when any does.

    python3 tools/assetgen/voice_check.py --pack build/pack [--resources resources] [--lines]"""
import argparse
import concurrent.futures as cf
import io
import os
import statistics
import subprocess
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import loudness  # noqa: E402
import voices  # noqa: E402

FRAME = 0.02          # seconds per analysis frame
SPEECH = -40.0        # dBFS: a frame above this holds speech
MIN_SPEECH = 0.2      # seconds of speech a line must have
MAX_LEAD = 0.3        # seconds of quiet before the first word
MIN_TAIL = 0.05       # seconds of quiet after the last word: less means it was cut off
RATIO = (0.4, 2.5)    # a translation's speech against the English line's
LOUDNESS = 2.0        # dB the median line may be off the effects' median
LINE_LOUDNESS = 4.0   # dB any one line may be off


def decode(path):
    """Samples (floats) and rate of any recording the mixer plays: WAV as is, Ogg Vorbis through oggdec."""
    with open(path, "rb") as f:
        head = f.read(4)
    if head == b"OggS":
        data = subprocess.run(["oggdec", "-Q", "-o", "-", path], capture_output=True, check=True).stdout
        src = io.BytesIO(data)
    else:
        src = path
    with wave.open(src, "rb") as w:
        rate, width, chans = w.getframerate(), w.getsampwidth(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{width * 8}-bit samples")
    import array
    a = array.array("h", raw)
    mono = [sum(a[i:i + chans]) / chans / 32768.0 for i in range(0, len(a), chans)] if chans > 1 else \
        [v / 32768.0 for v in a]
    return mono, rate


def shape(samples, rate):
    """Seconds: whole length, speech, quiet before the first and after the last speech frame."""
    import math
    n = max(1, int(FRAME * rate))
    loud = []
    for start in range(0, len(samples), n):
        seg = samples[start:start + n]
        p = sum(v * v for v in seg) / len(seg)
        loud.append(p > 0 and 10 * math.log10(p) > SPEECH)
    total = len(samples) / rate
    if not any(loud):
        return total, 0.0, total, 0.0
    first = loud.index(True)
    last = len(loud) - 1 - loud[::-1].index(True)
    return total, sum(loud) * FRAME, first * FRAME, max(0.0, total - (last + 1) * FRAME)


def listen(path):
    """(length, speech, lead, tail, loudness) of one recording, or what is wrong with it."""
    if not os.path.exists(path):
        return "missing"
    try:
        s, rate = decode(path)
    except (subprocess.CalledProcessError, ValueError, wave.Error, EOFError) as ex:
        return f"does not decode ({ex})"
    return shape(s, rate) + (loudness.loudness(s, rate),)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--resources", default=os.path.join(HERE, "..", "..", "resources"))
    ap.add_argument("--lines", action="store_true", help="print every line's figures")
    a = ap.parse_args()
    import assetgen
    entries = assetgen.read_manifest(os.path.join(a.resources, "manifest.txt"))
    lines = [e for e in entries if e.kind == "voice"]
    problems = []

    fx = []
    for e in entries:
        if e.kind == "sound":
            s, rate = decode(os.path.join(a.pack, e.name))
            fx.append(loudness.loudness(s, rate))
    target = statistics.median(fx)

    jobs = [(code, e, voices.pack_name(code, e.name)) for code in ["en"] + voices.OTHER_LANGS for e in lines]
    with cf.ProcessPoolExecutor() as pool:
        heard = list(pool.map(listen, [os.path.join(a.pack, rel) for _, _, rel in jobs]))
    english, rows = {}, []
    for (code, e, rel), result in zip(jobs, heard):
        if isinstance(result, str):
            problems.append(f"{rel}: {result}")
            continue
        total, speech, lead, tail, level = result
        if code == "en":
            english[e.name] = speech
        ratio = speech / english[e.name] if english.get(e.name) else 0.0
        rows.append((code, rel, total, speech, lead, tail, level, ratio))
        limit = voices.line_settings(e.size)[1]
        if limit and total > limit + FRAME:
            problems.append(f"{rel}: {total:.2f} s, longer than the {limit:.1f} s before the next line")
        if speech < MIN_SPEECH:
            problems.append(f"{rel}: only {speech:.2f} s of speech")
        if lead > MAX_LEAD:
            problems.append(f"{rel}: {lead:.2f} s of quiet before it speaks")
        if tail < MIN_TAIL:
            problems.append(f"{rel}: ends {tail:.2f} s after its last word, cut off?")
        if code != "en" and not RATIO[0] <= ratio <= RATIO[1]:
            problems.append(f"{rel}: {speech:.2f} s of speech against {english[e.name]:.2f} s in English")
        if abs(level - target) > LINE_LOUDNESS:
            problems.append(f"{rel}: {level:.1f} dB, effects {target:.1f} dB")

    print(f"effects: {len(fx)}, median loudness {target:.1f} dB")
    print(f"{'lang':<5}{'lines':>6}{'seconds':>9}{'speech/en min':>15}{'median':>8}{'max':>7}{'loudness':>10}"
          f"{'longest line':>14}")
    for code in ["en"] + voices.OTHER_LANGS:
        mine = [r for r in rows if r[0] == code]
        if not mine:
            continue
        ratios = [r[7] for r in mine]
        med = statistics.median(r[6] for r in mine)
        if abs(med - target) > LOUDNESS:
            problems.append(f"{code}: median loudness {med:.1f} dB, effects {target:.1f} dB")
        print(f"{code:<5}{len(mine):>6}{sum(r[2] for r in mine):>9.1f}{min(ratios):>15.2f}"
              f"{statistics.median(ratios):>8.2f}{max(ratios):>7.2f}{med:>10.1f}{max(r[2] for r in mine):>14.2f}")
    if a.lines:
        for code, rel, total, speech, lead, tail, level, ratio in rows:
            print(f"  {rel}: {total:.2f} s, speech {speech:.2f} s (x{ratio:.2f}), lead {lead:.2f}, tail {tail:.2f}, "
                  f"{level:.1f} dB")
    for p in problems:
        print("voice_check: " + p)
    print(f"{len(rows)} recordings, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
