"""Painters for the table decoration's own pictures: the thumbnails of its item menus. Each shows the
whole tea set, vase or bunch of balloons it chooses, or a small laid table in the cloth's pattern, large
enough to tell the six apart at thumbnail size."""
import math

from draw import Canvas, mix, shade
from painters import CLOTHS, fit, num, p_balloons, painter, teaset, vase_img

CARD = "#ffffff"
CARD_EDGE = "#e58fb5"


def mini_cloth(c, k, x0, y0, x1, y1):
    """A small laid table: the cloth's top, its drape and its pattern drawn at thumbnail size."""
    col, pat = CLOTHS[k - 1]
    w = x1 - x0
    top = y0 + (y1 - y0) * 0.3
    inset = w * 0.12
    c.poly([(x0 + inset, y0), (x1 - inset, y0), (x1, top), (x0, top)], shade(col, 1.15), lw=2.5)
    c.rect(x0, top, x1, y1, col, lw=2.5)
    # the pattern on the drape, a few large motifs
    cols, rows = 4, 2
    dx, dy = w / cols, (y1 - top) / rows
    for i in range(cols * rows):
        cx = x0 + dx * (i % cols + 0.5)
        cy = top + dy * (i // cols + 0.5)
        if pat == "dots":
            c.ell(cx, cy, 3.5, 3.5, "#ffffff", ol=None)
        elif pat == "check":
            if (i % cols + i // cols) % 2 == 0:
                c.rect(cx - dx / 2 + 1, cy - dy / 2 + 1, cx + dx / 2 - 1, cy + dy / 2 - 1, mix(col, "#ffffff", 0.6), ol=None)
        elif pat == "flowers":
            for j in range(5):
                an = math.radians(72 * j)
                c.ell(cx + 3.5 * math.cos(an), cy + 3.5 * math.sin(an), 3, 3, "#ffffff", ol=None)
            c.ell(cx, cy, 2, 2, "#ff8fb1", ol=None)
        elif pat == "stripes":
            if i < cols:
                c.rect(cx - dx * 0.22, top + 1, cx + dx * 0.22, y1 - 1, "#ffffff", ol=None)
        elif pat == "hearts":
            c.heart(cx, cy, 5.5, "#ffffff", ol=None)
        else:
            c.star(cx, cy, 6.5, fill="#fff27a", ol=None)
    c.line([(x0, top), (x1, top)], shade(col, 0.6), 2)


@painter("itemthumb")
def p_itemthumb(w, h, a):
    of, k = a.get("of"), num(a, "number", 1)
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, CARD, r=18, ol=CARD_EDGE, lw=4)
    if of == "tablecloth":
        mini_cloth(c, k, 14, 22, w - 14, h - 18)
        return c.image()
    if of == "teaset":
        art = teaset(300, 170, k)
    elif of == "vase":
        art = vase_img(110, 160, k)
    else:
        art = p_balloons(220, 330, {"number": k})
    c.paste(fit(art, w - 20, h - 18), w / 2, h / 2)
    return c.image()
