#!/usr/bin/env python3
"""Writes contact sheets of the pack's pictures: every picture on a labelled tile, several pages."""
import argparse
import os

from PIL import Image, ImageDraw, ImageFont

TILE, LABEL, COLS, ROWS = 150, 30, 12, 8


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True, help="sheet.png; further pages become sheet-2.png, ...")
    ap.add_argument("--match", help="only pictures whose name contains this text")
    a = ap.parse_args()
    names = sorted(n for n in os.listdir(a.pack) if n.endswith(".png") and (not a.match or a.match in n))
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10)
    per = COLS * ROWS
    base, ext = os.path.splitext(a.out)
    pages = [names[i:i + per] for i in range(0, len(names), per)] or [[]]
    for p, chunk in enumerate(pages, 1):
        sheet = Image.new("RGB", (COLS * TILE, ROWS * (TILE + LABEL)), (235, 235, 240))
        d = ImageDraw.Draw(sheet)
        for i, n in enumerate(chunk):
            x, y = (i % COLS) * TILE, (i // COLS) * (TILE + LABEL)
            # a checkerboard shows transparency
            for cy in range(0, TILE, 15):
                for cx in range(0, TILE, 15):
                    if (cx + cy) // 15 % 2:
                        d.rectangle([x + cx, y + cy, x + cx + 14, y + cy + 14], fill=(215, 215, 222))
            im = Image.open(os.path.join(a.pack, n)).convert("RGBA")
            w, h = im.size
            s = min((TILE - 8) / w, (TILE - 8) / h, 1.0 if max(w, h) < 60 else 10)
            th = im.resize((max(1, int(w * s)), max(1, int(h * s))), Image.LANCZOS)
            sheet.paste(th, (x + (TILE - th.width) // 2, y + (TILE - th.height) // 2), th)
            d.rectangle([x, y + TILE, x + TILE - 1, y + TILE + LABEL - 1], fill=(255, 255, 255))
            d.text((x + 3, y + TILE + 2), n[:26], font=font, fill=(20, 20, 30))
            d.text((x + 3, y + TILE + 15), f"{n[26:52]}  {w}x{h}" if len(n) > 26 else f"{w}x{h}", font=font, fill=(90, 90, 110))
            d.rectangle([x, y, x + TILE - 1, y + TILE + LABEL - 1], outline=(180, 180, 190))
        path = a.out if p == 1 else f"{base}-{p}{ext}"
        sheet.save(path)
        print(path)


if __name__ == "__main__":
    main()
