"""Painters for cookie making's own pictures: the mixing bowl in two layers (what goes in it shows in its
opening), the milk poured into it, the countertop oven with its start button and door, and the serving
dish of the last stage. They register into the same table as painters.py, under looks of their own."""
import math

from PIL import ImageDraw

from draw import INK, Canvas, alpha, shade
from painters import painter, num

CRUST = "#c98a4a"
CRUST_EDGE = "#8a5a30"


def clear(c, x0, y0, x1, y1, r):
    """Makes a rounded rectangle of the canvas fully transparent again (a hole in what was drawn)."""
    s = c.ss
    ImageDraw.Draw(c.im).rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s, fill=(0, 0, 0, 0))


# ------------------------------------------------------------------------------------- mixing bowl

@painter("mixingbowl")
def p_mixingbowl(w, h, a):
    """The bowl's back (its inside, seen through the opening) or its front (the body below the rim and
    the near lip): the egg, butter, milk and dough sit between the two."""
    c = Canvas(w, h)
    cx, rim, rx, ry = w / 2, h * 0.35, w / 2 - 12, h * 0.1
    body = [(12, rim), (w - 12, rim)] + [(cx + rx * math.cos(t), rim + (h * 0.58) * math.sin(t))
                                         for t in [math.pi * i / 24 for i in range(25)]]
    if a.get("part") == "back":
        c.poly(body, "#4f9fd6", lw=5)
        c.ell(cx, rim, rx, ry, "#b9def5", ol="#3f7fb0", lw=4)
        c.ell(cx, rim + 3, rx - 14, ry - 5, "#d4ecfa", ol=None)
        return c.image()
    c.poly(body, "#7fd1ff", lw=5)
    # the near half of the lip, over whatever is in the bowl
    c.line(c.arcpts(cx, rim, rx, ry, 180, 360), "#e8f7ff", 7)
    c.arc(cx, rim, rx + 3, ry + 3, 180, 360, "#3f7fb0", 3)
    c.heart(cx, h * 0.68, 16, "#ffffff", lw=2)
    c.line([(40, rim + 22), (56, h * 0.7)], alpha("#ffffff", 150), 6)
    return c.image()


@painter("milkpour")
def p_milkpour(w, h, a):
    """Milk running from the carton's spout (top) into a pool that widens in the bowl (bottom)."""
    k = num(a, "frame", 2)
    t = (k - 1) / 3.0
    c = Canvas(w, h)
    pool = h - 14
    c.ell(w / 2, pool, (w / 2 - 10) * t, 11 * t, "#ffffff", ol="#d0d8e6", lw=3)
    c.line([(w / 2 + 10, 2), (w / 2 + 5, h * 0.5), (w / 2 + 2, pool)], "#d0d8e6", 14 - k * 2)
    c.line([(w / 2 + 10, 2), (w / 2 + 5, h * 0.5), (w / 2 + 2, pool)], "#ffffff", 10 - k * 2)
    return c.image()


# --------------------------------------------------------------------------------------------- oven

CASE, CASE_EDGE = "#f6efe6", "#8f7f73"
CAVITY = (28, 60, 296, 352)
PANEL = (304, 60, 454, 352)
START = (330, 244, 25)   # where the pointing hand shows the switch


def oven_case(c, w, h):
    for x in (48, w - 98):
        c.rect(x, h - 30, x + 50, h - 6, "#6d5f57", r=6, lw=2)
    c.rect(10, 24, w - 10, h - 20, CASE, r=30, ol=CASE_EDGE, lw=6)
    c.rect(22, 34, w - 22, 46, shade(CASE, 0.93), r=6, ol=None)


def oven_panel(c):
    x0, y0, x1, y1 = PANEL
    c.rect(x0, y0, x1, y1, "#e4dacd", r=14, ol=CASE_EDGE, lw=4)
    mid = (x0 + x1) / 2
    c.rect(x0 + 14, y0 + 14, x1 - 14, y0 + 54, "#1f3b2f", r=8, ol=INK, lw=3)
    c.text(mid, y0 + 34, "180°", 24, fill="#7dffb0", ol=None)
    # the temperature dial
    c.ell(mid, 160, 32, 32, "#ffffff", ol=INK, lw=4)
    c.line([(mid, 160), (mid + 16, 140)], "#ff5d5d", 6)
    for i in range(7):
        an = math.radians(210 - i * 40)
        c.ell(mid + 42 * math.cos(an), 160 - 42 * math.sin(an), 3, 3, INK, ol=None)
    # the big green start switch, and the light beside it
    sx, sy, r = START
    c.ell(sx, sy, r + 5, r + 5, "#2f8a3a", ol=INK, lw=3)
    c.ell(sx, sy - 2, r, r, "#5ed16a", ol=None)
    c.arc(sx, sy, r * 0.5, r * 0.5, 120, 420, "#ffffff", 5)
    c.line([(sx, sy - r * 0.65), (sx, sy - r * 0.1)], "#ffffff", 5)
    c.ell(x1 - 34, sy, 12, 12, "#ffb36b", ol=INK, lw=3)
    c.text(mid, y1 - 36, "OVEN", 20, fill="#8f7f73", ol=None)


@painter("countertopoven")
def p_countertopoven(w, h, a):
    """A countertop oven: the body with its lit inside and rack, or the front that goes over the tray
    (casing, control panel, and the glass door shut or folded down)."""
    part = a.get("part", "body")
    c = Canvas(w, h)
    oven_case(c, w, h)
    x0, y0, x1, y1 = CAVITY
    if part == "body":
        c.rect(x0, y0, x1, y1, "#4a3a33", r=16, ol=INK, lw=4)
        c.rect(x0 + 18, y0 + 16, x1 - 18, y1 - 20, "#5e4a40", r=10, ol=None)
        for y in (y0 + 14, y1 - 14):
            c.line([(x0 + 20 + i * 16, y + (4 if i % 2 else -4)) for i in range(16)], "#ff7a3d", 4)
        c.line([(x0 + 14, y1 - 44), (x1 - 14, y1 - 44)], "#b8b0a8", 4)
        oven_panel(c)
        return c.image()
    oven_panel(c)
    clear(c, x0, y0, x1, y1, 16)
    if part == "closed":
        c.rect(x0, y0, x1, y1, alpha("#ff9a4d", 70), r=16, ol="#cfc6bb", lw=12)
        c.rect(x0 + 40, y0 + 10, x1 - 40, y0 + 24, "#b8b0a8", r=7, ol=INK, lw=3)
        c.line([(x0 + 30, y0 + 60), (x0 + 80, y0 + 120)], alpha("#ffffff", 150), 8)
        c.line([(x0 + 56, y0 + 56), (x0 + 100, y0 + 110)], alpha("#ffffff", 110), 5)
    else:
        c.rect(x0, y0, x1, y1, None, r=16, ol=INK, lw=4)
        # the door folded down in front, its glass seen from above
        door = [(x0, y1), (x1, y1), (x1 + 18, h - 4), (x0 - 18, h - 4)]
        c.poly(door, "#cfc6bb", lw=4)
        c.poly([(x0 + 16, y1 + 8), (x1 - 16, y1 + 8), (x1, h - 16), (x0, h - 16)], alpha("#ff9a4d", 90), ol=None)
        c.rect(x0 + 30, h - 14, x1 - 30, h - 4, "#b8b0a8", r=5, lw=2)
    return c.image()


# ---------------------------------------------------------------------------------- serving dish

def baked_star(c, cx, cy, r, turn):
    c.star(cx, cy + 4, r, 5, 0.55, fill=(90, 50, 30, 60), ol=None, rot=turn)
    c.star(cx, cy, r, 5, 0.55, fill=CRUST, ol=CRUST_EDGE, lw=4, rot=turn)
    c.star(cx, cy - 2, r * 0.7, 5, 0.55, fill="#ffd9a8", ol=None, rot=turn)
    for i, (dx, dy) in enumerate(((-0.2, -0.1), (0.18, 0.05), (0.0, 0.28), (-0.05, -0.35))):
        c.ell(cx + dx * r, cy + dy * r, 4, 4, ("#ff5d8f", "#4da6ff", "#ffd23f", "#5ed16a")[i], ol=None)


@painter("servingdish")
def p_servingdish(w, h, a):
    """The big serving plate with a paper doily and the three baked star cookies on it."""
    c = Canvas(w, h)
    cx, cy = w / 2, h * 0.56
    c.ell(cx, cy + 12, w / 2 - 8, h * 0.4, (80, 50, 60, 60), ol=None)
    c.ell(cx, cy, w / 2 - 10, h * 0.4, "#ffffff", ol="#9aa4b8", lw=5)
    c.ell(cx, cy, w / 2 - 46, h * 0.3, "#eef2f8", ol="#c6ccd8", lw=3)
    # the doily: a scalloped paper ring
    rx, ry = w / 2 - 70, h * 0.26
    for i in range(28):
        an = 2 * math.pi * i / 28
        c.ell(cx + rx * math.cos(an), cy + ry * math.sin(an), 16, 12, "#fff6fb", ol="#f2c4d8", lw=2)
    c.ell(cx, cy, rx, ry, "#fff6fb", ol=None)
    for i, (dx, dy, turn) in enumerate(((-0.25, 0.04, -12), (0.25, 0.04, 10), (0.0, -0.1, 0))):
        baked_star(c, cx + dx * w, cy + dy * h, min(w, h) * 0.2, turn)
    return c.image()
