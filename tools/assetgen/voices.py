"""The friends' spoken lines in all eleven languages. espeak-ng speaks each voice line of the manifest
with its own voice for the language, in the voice of the friend who says it (a high, warm, unhurried
voice for small children); the line is trimmed, brought to the loudness of the sound effects and kept
as Ogg Vorbis, a seventh of the size of the same line as WAV. English lines keep their plain names; the
other languages go into voices/<code>/ under the same names, where the game looks first."""
import array
import hashlib
import math
import os
import statistics
import subprocess
import wave
import zlib
from xml.sax.saxutils import escape

import loudness

RATE = 22050
FOLDER = "voices"
# Language code -> espeak-ng voice. Chinese reads its characters through pinyin; the plain "cmn" voice
# would read the pinyin's tone numbers out in English.
ESPEAK = {"zh": "cmn-latn-pinyin", "fr": "fr-fr", "de": "de", "es": "es", "ru": "ru", "ko": "ko", "ja": "ja",
          "nl": "nl", "ar": "ar", "hi": "hi", "en": "en-us"}
OTHER_LANGS = ["zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"]

# How each friend sounds: espeak variant, pitch 0..99, words per minute, pitch range in percent (wider
# than an adult's reading voice, as people speak to small children).
FRIENDS = {
    1: dict(variant="f3", pitch=70, speed=145, range=135),   # the host: clear, a little slower
    2: dict(variant="f5", pitch=80, speed=150, range=145),   # the second friend: higher, brighter
    3: dict(variant="f2", pitch=62, speed=142, range=125),   # the third friend: softer and lower
}
# espeak's languages do not all run at one pace: Chinese, Arabic and Korean come out slow, French and
# Russian quick. These bring each nearer the English pace without hurrying anyone.
SPEED = {"zh": 1.3, "ar": 1.25, "ko": 1.12, "hi": 1.05, "ja": 1.0, "de": 1.0, "es": 1.0, "nl": 1.0, "en": 1.0,
         "fr": 0.88, "ru": 0.9}
HURRY = 1.5          # a line with a time limit may be spoken up to this much faster to fit it

QUALITY = "2"        # Vorbis quality: clear speech at 22 kHz mono in about 6.5 KB a second
LEAD = 0.02          # seconds of quiet kept before the first sound
TAIL = 0.12          # and after the last, where the voice fades
CEILING = 0.89       # peaks above -1 dBFS are rounded off softly


def check_texts(table, lines):
    """The [file name] sections of resources/voices.txt against the manifest's voice lines ({file name:
    English words}): every line in every language, English as the manifest says it, nothing extra."""
    problems = []
    for name, english in lines.items():
        words = table.get(name)
        if words is None:
            problems.append(f"'{name}' has no translations")
            continue
        missing = [c for c in OTHER_LANGS if not words.get(c)]
        if missing:
            problems.append(f"'{name}' lacks {missing}")
        if words.get("en") != english:
            problems.append(f"'{name}': en = '{words.get('en')}' but the manifest says '{english}'")
    problems += [f"'{name}' is not a voice line of the manifest" for name in table if name not in lines]
    return problems


def line_settings(size_column):
    """The manifest's size column of a voice line: 'friend N', then ', at most S s' where the line must
    end in time for the next one. Returns (friend, seconds or None)."""
    head, _, rest = size_column.partition(",")
    words = head.split()
    limit = None
    if rest:
        more = rest.split()
        if len(more) != 4 or more[:2] != ["at", "most"] or more[3] != "s":
            raise SystemExit(f"voice line: '{size_column}': a time limit reads ', at most 3.0 s'")
        limit = float(more[2])
    if len(words) != 2 or words[0] != "friend" or words[1] not in ("1", "2", "3"):
        raise SystemExit(f"voice line: size should be 'friend 1', 'friend 2' or 'friend 3', not '{size_column}'")
    return int(words[1]), limit


def pack_name(code, name):
    return name if code == "en" else f"{FOLDER}/{code}/{name}"


def tool_versions():
    """Part of every line's digest: a new speech synthesiser or encoder makes the lines again."""
    out = []
    for cmd in (["espeak-ng", "--version"], ["oggenc", "--version"]):
        try:
            out.append(subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.strip())
        except (OSError, subprocess.CalledProcessError):
            raise SystemExit(f"{cmd[0]} is needed for the spoken lines (scripts/deps.sh installs it)")
    return "\n".join(out)


def source_digest():
    here = os.path.dirname(os.path.abspath(__file__))
    h = hashlib.sha256()
    for fn in ("voices.py", "loudness.py"):
        with open(os.path.join(here, fn), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def effects_loudness(entries):
    """The median loudness of the sound effects, which the voices are brought to."""
    import sounds
    levels = []
    for e in entries:
        if e.kind == "sound":
            levels.append(loudness.loudness(sounds.effect(e.look, float(e.size.split()[0]), e.name), sounds.RATE))
    return round(statistics.median(levels), 1)


def espeak_args(code, friend, words, wav_path, hurry=1.0):
    f = FRIENDS[friend]
    ssml = f'<speak><prosody range="{f["range"]}%">{escape(words)}</prosody></speak>'
    return ["espeak-ng", "-m", "-z", "-v", f"{ESPEAK[code]}+{f['variant']}", "-p", str(f["pitch"]),
            "-s", str(round(f["speed"] * SPEED[code] * hurry)), "-w", wav_path, ssml]


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getframerate() != RATE or w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"espeak-ng gave {w.getframerate()} Hz, {w.getnchannels()} channels")
        data = array.array("h", w.readframes(w.getnframes()))
    return [v / 32768.0 for v in data]


def write_wav(path, samples):
    """16-bit mono; the samples are already inside the ceiling, so they need no clamping."""
    data = array.array("h", [int(v * 32767 + (0.5 if v >= 0 else -0.5)) for v in samples])
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def trim(samples, threshold=0.01):
    """Cuts the silence espeak leaves around a line, so the voice starts with the lips; short fades."""
    first = next((i for i, v in enumerate(samples) if abs(v) > threshold), None)
    if first is None:
        return samples
    last = len(samples) - 1 - next(i for i, v in enumerate(reversed(samples)) if abs(v) > threshold)
    out = samples[max(0, first - int(LEAD * RATE)):min(len(samples), last + int(TAIL * RATE))]
    fade = min(len(out) // 4, int(0.01 * RATE))
    for k in range(fade):
        out[k] *= k / fade
        out[-1 - k] *= k / fade
    return out


def level(samples, now, target):
    """From loudness `now` to the target; peaks above the knee bend softly towards the ceiling, never clip."""
    gain = 10 ** ((target - now) / 20)
    knee = 0.8 * CEILING
    room = CEILING - knee
    out = [v * gain for v in samples]
    for i, v in enumerate(out):
        if v > knee or v < -knee:
            a = knee + room * math.tanh((abs(v) - knee) / room)
            out[i] = a if v > 0 else -a
    return out


def speak(code, friend, words, wav_path, hurry=1.0):
    subprocess.run(espeak_args(code, friend, words, wav_path, hurry), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)
    return trim(read_wav(wav_path))


def make_voice(args):
    """One line in one language; returns (pack name, error or None)."""
    rel, code, friend, limit, words, target, path = args
    tmp_wav, tmp_ogg = path + ".tmp.wav", path + ".tmp.ogg"
    try:
        samples, hurry = speak(code, friend, words, tmp_wav), 1.0
        # A line that must end in time for the next one is spoken a little quicker, never more than HURRY.
        while limit and len(samples) > limit * RATE and hurry < HURRY:
            hurry = min(HURRY, hurry * 1.03 * len(samples) / (limit * RATE))
            samples = speak(code, friend, words, tmp_wav, hurry)
        now = loudness.loudness(samples, RATE)
        if now < loudness.SILENCE:
            return rel, f"espeak-ng said nothing for '{words}'"
        samples = level(samples, now, target)
        write_wav(tmp_wav, samples)
        # A fixed stream serial per file keeps the bytes the same from run to run.
        serial = zlib.crc32(rel.encode("utf-8")) & 0x7FFFFFFF
        subprocess.run(["oggenc", "-Q", "-q", QUALITY, "--serial", str(serial), "-o", tmp_ogg, tmp_wav], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.replace(tmp_ogg, path)
        return rel, None
    except subprocess.CalledProcessError as ex:
        return rel, f"{ex.cmd[0]} failed: {ex.stderr.decode('utf-8', 'replace').strip()}"
    finally:
        for t in (tmp_wav, tmp_ogg):
            if os.path.exists(t):
                os.remove(t)
