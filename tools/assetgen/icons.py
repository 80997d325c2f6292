#!/usr/bin/env python3
"""Paints the desktop icon once, large, and writes it into a hicolor icon tree at every size the
desktop menus ask for: OUT/hicolor/NxN/apps/NAME.png. The same bytes every run."""
import argparse
import os
import random
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import painters  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--name", required=True, help="icon name, the application id")
    a = ap.parse_args()
    big = painters.PAINTERS["appicon"](512, 512, {"_rng": random.Random(a.name)})
    for n in SIZES:
        im = big if n == big.width else big.resize((n, n), Image.LANCZOS)
        d = os.path.join(a.out, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(d, exist_ok=True)
        path = os.path.join(d, a.name + ".png")
        im.save(path + ".tmp", "PNG", compress_level=9)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
