#!/usr/bin/env python3
"""Contact pages of the screens: plays each screen headless in several languages and tiles the shots
side by side, one page per screen (columns = languages, rows = moments of the screen), each tile labelled.

    python3 tools/contact_pages.py                       # build/marbleglen, pages into build/contact/
    python3 tools/contact_pages.py --langs all --screens main,bonus
"""
import argparse
import concurrent.futures as cf
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = ["en", "fr", "ar", "hi", "ja", "ko"]
ALL_LANGS = ["en", "fr", "de", "es", "ru", "nl", "ar", "hi", "zh", "ja", "ko", "pt"]
DATE = "2026-04-30"   # a first launch: the daily bonus opens on the main screen
TILE_W, TILE_H, LABEL = 512, 384, 26

# What a child does to get there, in design units on the canvas (the hub screens are shrunk towards the
# right edge, so their points sit a little right of the layout's numbers).
TO_MAIN = "wait 1\ntap 538 203\n"                # the splash's play button; the bonus opens
CLOSE_BONUS = "wait 3\ntap 884 708\n"            # its close button
TO_MAIN_CLEAR = TO_MAIN + CLOSE_BONUS
TO_STORY = TO_MAIN_CLEAR + "tap 438 280\nwait 1.3\n"    # the play button, then the transition
TO_LEVELS = TO_STORY + "back\nwait 2.5\n"              # the story's back key; the buttons drop in
TO_BICYCLE = TO_MAIN_CLEAR + "tap 873 700\nwait 1\ntap 795 500\nwait 1\n"   # picker, then the bicycle
# Level selection's strip one page on (a swipe to the left), and the centred picture opened.
NEXT_PAGE = "down 700 384\nmove 650 384\nmove 500 384\nmove 380 384\nup 380 384\nwait 0.6\n"
def to_activity(k):
    return TO_LEVELS + "wait 1\n" + NEXT_PAGE * (k - 1) + "tap 512 384\nwait 1.2\n"
# Card making on its narrowed layer: the stickers category and item 1, then the word stickers and item n.
CARD_WORD = "tap 941 594\nwait 0.5\ntap 634 634\nwait 1\ntap 941 185\nwait 0.5\ntap {x} {y}\nwait 1\n"
# A round of the bicycle played to its end (the time bonuses on the road make it last a while).
BICYCLE_ROUND = TO_BICYCLE + "tap 512 384\nwait 90\n"

# screen -> [(row label, script lines up to its shot)], played in one run per language.
SCREENS = {
    "splash": [("splash", "wait 1\n")],
    "bonus": [
        ("open", TO_MAIN + "wait 3\n"),
        ("Day 1 opened", "tap 266 419\nwait 0.6\n"),
        ("closing", "wait 0.55\n"),
    ],
    "main": [
        ("play button high", TO_MAIN_CLEAR + "wait 2\n"),
        ("play button low", "wait 2\n"),
        ("all stars", "wait 2\n"),
    ],
    "language": [
        ("over the main screen", TO_MAIN_CLEAR + "tap 966 700\nwait 1\n"),
        ("over level selection", "back\n" + "tap 438 280\nwait 1.3\nback\nwait 2.5\ntap 967 700\nwait 1\n"),
    ],
    "story": [
        ("first line", TO_STORY + "wait 1\n"),
        ("second line", "wait 2.9\n"),
        ("third line", "wait 1.2\n"),
    ],
    "levels": [("level selection", TO_LEVELS + "wait 1\n")],
    "coinpopup": [
        ("over the tea's lock (50)", to_activity(2) + "wait 2\ntap 512 384\nwait 1.2\n"),
        ("over level selection", "tap 900 680\nwait 0.5\ntap 70 700\nwait 3.5\nopen coin-popup\nwait 1\n"),
    ],
    "levellocks": [("locked pictures", TO_LEVELS + "wait 1\n" + NEXT_PAGE), ("page 5", NEXT_PAGE * 3)],
    "bubbles": [
        ("story: invitation", TO_STORY + "wait 1\n"),
        ("story: answer", "wait 2.9\n"),
        ("story: last line", "wait 1.2\n"),
        ("hat decoration", "back\nwait 3\n" + NEXT_PAGE * 5 + "tap 512 384\nwait 4.5\n"),
        ("eating", "tap 898 712\nwait 4.5\n"),   # the hat's next button
    ],
    "card": [
        ("Tea Time on the card", to_activity(1) + "wait 2\n" + CARD_WORD.format(x=788, y=486)),
        ("Hugs on the gift bag", "tap 140 149\nwait 4\ntap 512 384\nwait 3\n" + CARD_WORD.format(x=634, y=185)),
    ],
    "result": [
        ("game over", BICYCLE_ROUND),
    ],
    "picker": [("mini-game picker", TO_MAIN_CLEAR + "tap 873 700\nwait 1\n")],
    "bicycle": [
        ("hint", TO_BICYCLE),
        ("play", "tap 512 384\nwait 8\n"),
        ("top lane", "tap 180 175\nwait 0.2\ntap 180 175\nwait 1\n"),
        ("pause", "tap 740 718\nwait 1\n"),
        ("game over", "tap 790 640\nwait 45\n"),
    ],
}


def font(size):
    for f in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(f):
            return ImageFont.truetype(f, size)
    return ImageFont.load_default()


# Screens whose activities must be open: these unlock keys are in the store before the first launch.
SEEDS = {"bubbles": ["isPurchase5", "isPurchase6"], "card": []}


def seed_store(folder, keys):
    """Writes a store holding `keys` as true, in the store's own format (its last line a checksum)."""
    body = "MGSTORE 1\n" + "".join(f"b {len(k)} {k} 1\n" for k in sorted(keys))
    body += "END %08x\n" % zlib.crc32(body.encode())
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "marbleglen.store"), "w", encoding="utf-8") as f:
        f.write(body)


def play(program, screen, lang, work):
    """Runs one screen in one language; returns the shot files in row order (None where one is missing)."""
    folder = os.path.join(work, f"{screen}-{lang}")
    shutil.rmtree(folder, ignore_errors=True)   # every run is a first launch
    os.makedirs(folder)
    if SEEDS.get(screen):
        seed_store(os.path.join(folder, "data"), SEEDS[screen])
    lines = []
    for i, (_, script) in enumerate(SCREENS[screen]):
        lines.append(script)
        lines.append(f"shot row{i}.png\n")
    with open(os.path.join(folder, "script.txt"), "w", encoding="utf-8") as f:
        f.write("".join(lines))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cmd = [program, "--headless", "--lang", lang, "--date", DATE, "--seed", "1",
           "--data-dir", os.path.join(folder, "data"), "--script", os.path.join(folder, "script.txt"),
           "--shots", folder]
    r = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=600)
    if r.returncode != 0:
        sys.stderr.write(f"{screen} {lang}: exit {r.returncode}\n{r.stderr}")
    return [p if os.path.exists(p) else None
            for p in (os.path.join(folder, f"row{i}.png") for i in range(len(SCREENS[screen])))]


def page(screen, langs, shots, out):
    rows = SCREENS[screen]
    left = 150
    sheet = Image.new("RGB", (left + len(langs) * TILE_W, LABEL + len(rows) * (TILE_H + 4)), (40, 40, 48))
    d = ImageDraw.Draw(sheet)
    big, small = font(18), font(15)
    for c, lang in enumerate(langs):
        d.text((left + c * TILE_W + 8, 4), lang, font=big, fill=(255, 255, 255))
    for r, (label, _) in enumerate(rows):
        y = LABEL + r * (TILE_H + 4)
        d.multiline_text((8, y + 8), label.replace(" ", "\n"), font=small, fill=(230, 230, 240))
        for c, lang in enumerate(langs):
            p = shots[lang][r]
            x = left + c * TILE_W
            if p:
                im = Image.open(p).convert("RGB").resize((TILE_W, TILE_H), Image.LANCZOS)
                sheet.paste(im, (x, y))
            else:
                d.rectangle([x, y, x + TILE_W - 1, y + TILE_H - 1], outline=(220, 60, 60))
                d.text((x + 10, y + 10), "no shot", font=big, fill=(220, 60, 60))
    path = os.path.join(out, f"contact_{screen}.png")
    sheet.save(path)
    return path


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder holding marbleglen")
    ap.add_argument("--out", help="folder for the pages (default BUILD/contact)")
    ap.add_argument("--langs", default=",".join(LANGS), help="comma-separated language codes, or 'all'")
    ap.add_argument("--screens", default=",".join(SCREENS), help="comma-separated: " + ", ".join(SCREENS))
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep", action="store_true", help="keep the single shots beside the pages")
    a = ap.parse_args()
    program = os.path.join(a.build, "marbleglen")
    if not os.access(program, os.X_OK):
        raise SystemExit(f"no program at {program}: build first (cmake --build build)")
    langs = ALL_LANGS if a.langs == "all" else [x for x in a.langs.split(",") if x]
    screens = [s for s in a.screens.split(",") if s]
    unknown = [s for s in screens if s not in SCREENS]
    if unknown:
        raise SystemExit(f"unknown screens: {', '.join(unknown)} (known: {', '.join(SCREENS)})")
    out = a.out or os.path.join(a.build, "contact")
    os.makedirs(out, exist_ok=True)
    work = os.path.join(out, "shots") if a.keep else tempfile.mkdtemp(prefix="contact-")
    try:
        with cf.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            runs = {(s, l): pool.submit(play, program, s, l, work) for s in screens for l in langs}
            for s in screens:
                print(page(s, langs, {l: runs[(s, l)].result() for l in langs}, out))
    finally:
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
