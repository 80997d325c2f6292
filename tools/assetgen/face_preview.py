#!/usr/bin/env python3
"""Assembles the three friends from their part pictures at the face rig's rest positions (anchor at
each picture's centre, canvas 1024 x 768 with the origin bottom left) into one PNG, to check by eye."""
import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rig  # noqa: E402


def compose(pack, friends=(1, 2, 3), extras=()):
    canvas = Image.new("RGBA", (1024, 768), (250, 244, 236, 255))
    for f in friends:
        for name, (x, y) in rig.part_list(f) + [e for e in extras if e[0].startswith("char%d" % f)]:
            im = Image.open(os.path.join(pack, name)).convert("RGBA")
            canvas.alpha_composite(im, (int(round(x - im.width / 2)), int(round(768 - y - im.height / 2))))
    return canvas


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--lids", type=int, default=1, help="eyelid frame to show (1 open .. 10 shut)")
    ap.add_argument("--lips", type=int, default=14, help="lips frame to show (5, 14, 15, 16, 17)")
    a = ap.parse_args()
    extras = []
    for f in (1, 2, 3):
        P = rig.POS[f]
        extras += [("char%d_eye_ani_L_%d.png" % (f, a.lids), P["eyelid_L"]), ("char%d_eye_ani_R_%d.png" % (f, a.lids), P["eyelid_R"]),
                   ("char%d_lips_%d.png" % (f, a.lips), P["lips"])]
    compose(a.pack, extras=extras).convert("RGB").save(a.out)
    print(a.out)


if __name__ == "__main__":
    main()
