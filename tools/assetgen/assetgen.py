#!/usr/bin/env python3
"""Generates the game's resource pack from resources/manifest.txt: pictures, sounds, spoken lines,
particle descriptions, bitmap fonts, the font map, and the translation table.
The same inputs always give the same bytes; files whose inputs did not change are left alone."""
import argparse
import concurrent.futures as cf
import hashlib
import json
import os
import random
import shutil
import subprocess
import sys
import time
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import voices  # noqa: E402  (beside this file)

LANGS = ["zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"]


# ------------------------------------------------------------------------------------------ inputs

class Entry:
    def __init__(self, name, kind, size, look, line):
        self.name, self.kind, self.size, self.look, self.line = name, kind, size, look, line

    def wh(self):
        w, h = self.size.split("x")
        return int(w), int(h)

    def painter(self):
        import sounds
        return sounds.parse_look(self.look)


def read_manifest(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) != 4:
                raise SystemExit(f"manifest line {n}: expected 'name | kind | size | look': {line}")
            out.append(Entry(cols[0], cols[1], cols[2], cols[3], line))
    names = [e.name for e in out]
    dup = {x for x in names if names.count(x) > 1}
    if dup:
        raise SystemExit(f"manifest: listed twice: {sorted(dup)}")
    return out


def read_sections(path):
    """[section] blocks of 'key = value' lines."""
    sections, cur = {}, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                cur = line[1:-1]
                sections[cur] = {}
                continue
            k, v = line.split("=", 1)
            sections[cur][k.strip()] = v.strip()
    return sections


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else p.encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


# Modules that only the spoken lines depend on (they carry their own digest) and the pack checker.
VOICE_ONLY = {"voices.py", "loudness.py", "voice_check.py"}


def source_digest():
    h = hashlib.sha256()
    for fn in sorted(os.listdir(HERE)):
        if fn.endswith(".py") and fn not in VOICE_ONLY:
            with open(os.path.join(HERE, fn), "rb") as f:
                h.update(f.read())
    return h.hexdigest()


# ---------------------------------------------------------------------------------------- pictures

def paint_picture(args):
    name, size, look, path = args
    import painters
    import painters_party  # noqa: F401  (registers the activities' looks)
    import painters_cookie  # noqa: F401  (cookie making's looks)
    import painters_table  # noqa: F401  (the table decoration's thumbnails)
    import painters_meal  # noqa: F401  (eating's food and its thought bubbles)
    e = Entry(name, "picture", size, look, "")
    w, h = e.wh()
    pname, pargs = e.painter()
    pargs["_rng"] = random.Random(name)
    fn = painters.PAINTERS.get(pname)
    if fn is None:
        return name, f"no painter '{pname}'"
    im = fn(w, h, pargs)
    if im.size != (w, h):
        return name, f"painted {im.size[0]}x{im.size[1]}, manifest says {w}x{h}"
    if im.mode != "RGBA":
        im = im.convert("RGBA")
    tmp = path + ".tmp"
    im.save(tmp, "PNG", compress_level=6)
    os.replace(tmp, path)
    return name, None


# ------------------------------------------------------------------------------------------ sounds

def make_sound(args):
    name, kind, size, look, path = args
    import sounds
    dur = float(size.split()[0])
    data = sounds.tune(dur) if kind == "music" else sounds.effect(look, dur, name)
    with open(path + ".tmp", "wb") as f:
        f.write(sounds.wav_bytes(data))
    os.replace(path + ".tmp", path)
    return name, None


# ------------------------------------------------------------------------------------- plist files

def plist_doc(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + body + '</plist>\n')


def translation_table(path):
    table = read_sections(path)
    lines = ["<dict>"]
    for key, tr in table.items():
        missing = [l for l in LANGS if not tr.get(l)]
        if missing:
            raise SystemExit(f"translations: '{key}' lacks {missing}")
        lines.append(f"\t<key>{escape(key)}</key>")
        lines.append("\t<array>")
        for l in LANGS:
            lines.append(f"\t\t<string>{escape(tr[l])}</string>")
        lines.append("\t</array>")
    lines.append("</dict>")
    return plist_doc("\n".join(lines) + "\n")


PARTICLE_KEYS = {"texture": "string", "blend": "string", "maxParticles": "integer", "startColor": "color",
                 "endColor": "color"}
for k in ("emissionRate", "duration", "life", "lifeVariance", "speed", "speedVariance", "angle", "angleVariance",
          "gravityX", "gravityY", "positionVarianceX", "positionVarianceY", "startSize", "startSizeVariance",
          "endSize", "startSpin", "endSpin"):
    PARTICLE_KEYS[k] = "real"


def particle_plist(name, d):
    lines = ["<dict>"]
    for k, v in d.items():
        t = PARTICLE_KEYS.get(k)
        if t is None:
            raise SystemExit(f"particles: {name}: unknown key '{k}'")
        lines.append(f"\t<key>{k}</key>")
        if t == "string":
            lines.append(f"\t<string>{escape(v)}</string>")
        elif t == "integer":
            lines.append(f"\t<integer>{int(v)}</integer>")
        elif t == "real":
            lines.append(f"\t<real>{float(v):g}</real>")
        else:
            parts = [float(x) for x in v.split()]
            if len(parts) != 4 or not all(0 <= x <= 1 for x in parts):
                raise SystemExit(f"particles: {name}: {k} needs four values 0..1")
            lines.append("\t<array>" + "".join(f"<real>{x:g}</real>" for x in parts) + "</array>")
    lines.append("</dict>")
    return plist_doc("\n".join(lines) + "\n")


# ------------------------------------------------------------------------------------------- fonts

def read_font_table(path):
    names, fallbacks = [], {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            k, v = [x.strip() for x in line.split("|", 1)]
            if k.startswith("fallback "):
                fallbacks[k.split()[1]] = [x.strip() for x in v.split(",")]
            else:
                names.append((k, v))
    return names, fallbacks


def write_fonts(res, out, log, bundle=False):
    """fonts.map names each font by the pack's path for it (fonts/<file>). The game finds the files of
    Debian's font packages where Debian installs them, so the pack carries no copies of them; --bundle-fonts
    copies them in, with their licences, for a host without them (a phone)."""
    from draw import font_path
    names, fallbacks = read_font_table(os.path.join(res, "fonts.txt"))
    wanted = set()
    lines = ["# font name | primary | fallbacks ... (paths relative to the pack, else found in the system's fonts); "
             "'*' is the default"]
    for name, primary in names:
        bold = "Bold" in primary
        chain = [primary] + [f for f in fallbacks["bold" if bold else "regular"] if f != primary]
        wanted.update(chain)
        lines.append("|".join([name] + ["fonts/" + f for f in chain]))
    for f in sorted(wanted):
        font_path(f)   # every font must be installed: the bitmap fonts and the pictures are drawn with them
    write_if_changed(os.path.join(out, "fonts.map"), "\n".join(lines) + "\n")
    fdir = os.path.join(out, "fonts")
    if not bundle:
        if os.path.isdir(fdir):
            shutil.rmtree(fdir)   # copies an earlier pack made
        return
    os.makedirs(fdir, exist_ok=True)
    for f in sorted(wanted):
        src, dst = font_path(f), os.path.join(fdir, f)
        if not (os.path.exists(dst) and os.path.getsize(dst) == os.path.getsize(src)):
            shutil.copyfile(src, dst)
            log(f"font {f}")
    write_font_licences([font_path(f) for f in sorted(wanted)], fdir)


def write_font_licences(paths, fdir):
    """Each bundled font travels with its licence: the copyright file of the Debian package it came from,
    as fonts/<package>.copyright."""
    try:
        found = subprocess.run(["dpkg-query", "-S"] + paths, check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as ex:
        raise SystemExit(f"assetgen: cannot tell which Debian packages ship the bundled fonts: {ex}")
    packages = set()
    for line in found.splitlines():
        owners, _, path = line.partition(": ")
        if path in paths:
            packages.add(owners.split(",")[0].strip().split(":")[0])
    for pkg in sorted(packages):
        with open(f"/usr/share/doc/{pkg}/copyright", "rb") as f:
            write_if_changed(os.path.join(fdir, pkg + ".copyright"), f.read())


def write_if_changed(path, text):
    data = text.encode("utf-8") if isinstance(text, str) else text
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


BMFONTS = {
    # size, font file, fill, outline, outline width[, size of the digits]
    # font.fnt writes the bonus's amounts at half size and its day numbers at 1.8 times: its digits are
    # drawn larger than its letters, so "150" reads on a gift box and "Day 1" still fits on one.
    "font.fnt": (21, "Comfortaa-Bold.ttf", (226, 46, 124), (255, 255, 255), 3, 46),
    "font2.fnt": (64, "DejaVuSans-Bold.ttf", (255, 255, 255), (30, 40, 110), 4),
    "font3.fnt": (44, "NotoSansDisplay-Bold.ttf", (255, 214, 60), (110, 60, 20), 4),
    "MyFont.fnt": (72, "NotoSansDisplay-Bold.ttf", (255, 255, 255), (40, 25, 60), 6),
}


def make_bmfont(name, page_name, page_size, out):
    from PIL import Image, ImageDraw, ImageFont
    from draw import font_path
    size, ff, fill, ol, sw, *digits = BMFONTS[name]
    font = ImageFont.truetype(font_path(ff), size)
    big = ImageFont.truetype(font_path(ff), digits[0]) if digits else font
    ascent, descent = font.getmetrics()
    # With big digits the line holds them above the baseline, and half the letters' descent below: a
    # descender only ever hangs beside a number, never over one.
    top = max(ascent, -big.getbbox("0123456789", anchor="ls")[1]) if digits else ascent
    base = top + sw
    line_h = top + (descent // 2 if digits else descent) + 2 * sw
    pw, ph = page_size
    page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    x = y = 1
    row_h = 0
    chars = []
    for cid in range(32, 127):
        ch = chr(cid)
        f = big if ch.isdigit() else font
        adv = int(round(f.getlength(ch))) + sw
        if ch == " ":
            if digits:
                adv = max(2, adv * 3 // 4)   # the bonus spaces its words out letter by letter: keep them close
            chars.append((cid, 0, 0, 0, 0, 0, 0, adv))
            continue
        x0, y0, x1, y1 = f.getbbox(ch, stroke_width=sw, anchor="ls")
        gw, gh = x1 - x0, y1 - y0
        if x + gw + 1 > pw:
            x, y, row_h = 1, y + row_h + 2, 0
        if y + gh + 1 > ph:
            raise SystemExit(f"{name}: glyphs do not fit a {pw}x{ph} page")
        g = Image.new("RGBA", (gw, gh), (0, 0, 0, 0))
        ImageDraw.Draw(g).text((-x0, -y0), ch, font=f, fill=fill + (255,), anchor="ls", stroke_width=sw,
                               stroke_fill=ol + (255,))
        page.alpha_composite(g, (x, y))
        chars.append((cid, x, y, gw, gh, x0, base + y0, adv))
        x += gw + 2
        row_h = max(row_h, gh)
    page.save(os.path.join(out, page_name), "PNG", compress_level=6)
    face = os.path.splitext(ff)[0]
    lines = [f'info face="{face}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             f'padding=0,0,0,0 spacing=2,2 outline={sw}',
             f"common lineHeight={line_h} base={base} scaleW={pw} scaleH={ph} pages=1 packed=0",
             f'page id=0 file="{page_name}"', f"chars count={len(chars)}"]
    for cid, cx, cy, w, h, xo, yo, adv in chars:
        lines.append(f"char id={cid} x={cx} y={cy} width={w} height={h} xoffset={xo} yoffset={yo} xadvance={adv} "
                     f"page=0 chnl=15")
    write_if_changed(os.path.join(out, name), "\n".join(lines) + "\n")


# ------------------------------------------------------------------------------------------ voices

def voice_jobs(entries, res, out, cache, stale, only):
    """Every voice line in every language whose inputs changed; clears recordings no line has any more."""
    lines = [e for e in entries if e.kind == "voice"]
    table = read_sections(os.path.join(res, "voices.txt"))
    problems = voices.check_texts(table, {e.name: e.look for e in lines})
    if problems:
        raise SystemExit("voices.txt: " + "; ".join(problems))
    base = digest(voices.source_digest(), voices.tool_versions())
    # The effects' loudness is the voices' target: worked out again only when an effect changes.
    fx = digest(source_digest(), *[e.line for e in entries if e.kind == "sound"])
    memo = cache.get("@effects-loudness", "")
    if memo.split(" ")[0] == fx:
        target = float(memo.split(" ")[1])
    else:
        target = voices.effects_loudness(entries)
        cache["@effects-loudness"] = f"{fx} {target}"
    jobs, wanted = [], set()
    for e in lines:
        friend, limit = voices.line_settings(e.size)
        for code in ["en"] + voices.OTHER_LANGS:
            rel = voices.pack_name(code, e.name)
            wanted.add(rel)
            if only and not any(t and t in e.name for t in only.split(",")):
                continue
            words = e.look if code == "en" else table[e.name][code]
            key = digest(base, str(target), code, e.size, words, rel)
            path = os.path.join(out, rel)
            if stale(rel, key):
                os.makedirs(os.path.dirname(path), exist_ok=True)
                jobs.append(((rel, code, friend, limit, words, target, path), key))
    folder = os.path.join(out, voices.FOLDER)
    if not only and os.path.isdir(folder):
        for code in sorted(os.listdir(folder)):
            if not os.path.isdir(os.path.join(folder, code)):
                continue
            for fn in sorted(os.listdir(os.path.join(folder, code))):
                rel = f"{voices.FOLDER}/{code}/{fn}"
                if rel not in wanted:
                    os.remove(os.path.join(out, rel))
                    cache.pop(rel, None)
    return jobs


# -------------------------------------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--force", action="store_true", help="regenerate everything")
    ap.add_argument("--only", help="only pictures and sounds whose name contains one of these comma-separated texts")
    ap.add_argument("--no-fonts", action="store_true", help="write no font map")
    ap.add_argument("--bundle-fonts", action="store_true",
                    help="copy the fonts into the pack too, for a host without Debian's font packages")
    ap.add_argument("-q", "--quiet", action="store_true")
    a = ap.parse_args()
    t0 = time.time()
    log = (lambda s: None) if a.quiet else (lambda s: print(s, flush=True))
    res, out = a.resources, a.out
    os.makedirs(out, exist_ok=True)
    entries = read_manifest(os.path.join(res, "manifest.txt"))
    src = source_digest()
    cache_path = os.path.join(out, ".assetgen-cache.json")
    cache = {}
    if os.path.exists(cache_path) and not a.force:
        try:
            with open(cache_path) as f:
                cache = json.load(f)
        except (OSError, ValueError):
            cache = {}

    def stale(name, key):
        return cache.get(name) != key or not os.path.exists(os.path.join(out, name))

    pics, snds, failures = [], [], []
    for e in entries:
        path = os.path.join(out, e.name)
        key = digest(src, e.line)
        if a.only and not any(t and t in e.name for t in a.only.split(",")):
            continue
        if e.kind == "picture":
            if stale(e.name, key):
                pics.append(((e.name, e.size, e.look, path), key))
        elif e.kind in ("sound", "music"):
            if stale(e.name, key):
                snds.append(((e.name, e.kind, e.size, e.look, path), key))
    spoken = voice_jobs(entries, res, out, cache, stale, a.only)

    with cf.ProcessPoolExecutor(max_workers=a.jobs) as pool:
        futs = {pool.submit(paint_picture, job): (job[0], key) for job, key in pics}
        futs.update({pool.submit(make_sound, job): (job[0], key) for job, key in snds})
        futs.update({pool.submit(voices.make_voice, job): (job[0], key) for job, key in spoken})
        for fut in cf.as_completed(futs):
            name, key = futs[fut]
            try:
                _, err = fut.result()
            except Exception as ex:  # a painter bug names its picture
                err = f"{type(ex).__name__}: {ex}"
            if err:
                failures.append(f"{name}: {err}")
            else:
                cache[name] = key
    log(f"pictures {len(pics)}, sounds {len(snds)}, spoken lines {len(spoken)} regenerated")

    # text files: cheap, always rebuilt (written only when they change)
    write_if_changed(os.path.join(out, "MultiLanguage.plist"), translation_table(os.path.join(res, "translations.txt")))
    parts = read_sections(os.path.join(res, "particles.txt"))
    listed = {e.name for e in entries if e.kind == "particles"}
    if set(parts) != listed:
        failures.append(f"particles.txt and the manifest differ: {sorted(set(parts) ^ listed)}")
    for name, d in parts.items():
        tex = d.get("texture")
        if tex and tex not in {e.name for e in entries}:
            failures.append(f"{name}: texture {tex} is not in the pack")
        write_if_changed(os.path.join(out, name), particle_plist(name, d))
    for e in entries:
        if e.kind == "font page":
            fnt = e.look.split()[-1]
            key = digest(src, e.line)
            if stale(e.name, key) or stale(fnt, key):
                make_bmfont(fnt, e.name, e.wh(), out)
                cache[e.name] = cache[fnt] = key
    if not a.no_fonts:
        write_fonts(res, out, log, a.bundle_fonts)

    with open(cache_path + ".tmp", "w") as f:
        json.dump(cache, f, sort_keys=True, indent=0)
    os.replace(cache_path + ".tmp", cache_path)
    if failures:
        for x in failures:
            print("assetgen: " + x, file=sys.stderr)
        raise SystemExit(1)
    log(f"pack ready in {time.time() - t0:.1f} s: {out}")


if __name__ == "__main__":
    main()
