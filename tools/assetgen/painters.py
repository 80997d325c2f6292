"""Painters: one function per kind of picture. Each gets the picture's size and the settings of its
manifest line and returns an RGBA picture of exactly that size."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

import rig
from draw import AUTO, INK, Canvas, alpha, gradient, mix, rgb, shade

PAINTERS = {}

PALETTE24 = [(0, 0, 0), (255, 255, 255), (132, 130, 132), (206, 0, 0), (123, 0, 0), (255, 101, 165), (0, 121, 255),
             (0, 19, 255), (81, 0, 255), (148, 0, 255), (255, 0, 255), (255, 121, 255), (0, 199, 255), (139, 239, 255),
             (99, 255, 188), (0, 255, 41), (24, 190, 8), (0, 108, 24), (255, 0, 0), (255, 121, 0), (255, 182, 0),
             (255, 223, 0), (255, 255, 0), (231, 255, 0)]
CAP_COLOURS = [(36, 44, 185), (84, 37, 156), (117, 30, 129), (145, 8, 65), (47, 82, 29), (102, 35, 3), (54, 57, 148),
               (117, 41, 173)]
BRIGHT = ["#ff5d8f", "#4da6ff", "#ffd23f", "#5ed16a", "#b07cff", "#ff8a3d", "#3fd6c6", "#ff4d4d"]
LANG_NAMES = {"zh": "中文", "fr": "Français", "de": "Deutsch", "es": "Español", "ru": "Русский", "ko": "한국어",
              "ja": "日本語", "nl": "Nederlands", "ar": "العربية", "hi": "हिन्दी", "en": "English"}
TITLES = {"zh": ("弹珠谷", "茶话会"), "fr": ("Marbleglen", "Le goûter"), "de": ("Marbleglen", "Teeparty"),
          "es": ("Marbleglen", "Fiesta del té"), "ru": ("Марблглен", "Чаепитие"), "ko": ("마블글렌", "티 파티"),
          "ja": ("マーブルグレン", "ティーパーティー"), "nl": ("Marbleglen", "Theekransje"), "ar": ("ماربلغلين", "حفلة شاي"),
          "hi": ("मार्बलग्लेन", "चाय पार्टी"), "en": ("Marbleglen", "Tea Party")}


def painter(name):
    def deco(fn):
        PAINTERS[name] = fn
        return fn
    return deco


def num(a, k, d=0):
    return int(a.get(k, d))


# ----------------------------------------------------------------------------------------------- icons

def icon(c, kind, cx, cy, r, col="#ffffff"):
    """A white symbol of radius r centred at (cx, cy) in image coordinates."""
    ink = shade(col, 0.45) if col != "#ffffff" else (70, 70, 90, 255)
    W = "#ffffff"
    if kind == "play":
        c.poly([(cx - r * 0.45, cy - r * 0.65), (cx + r * 0.7, cy), (cx - r * 0.45, cy + r * 0.65)], W, ol=ink, lw=3)
    elif kind in ("next", "back"):
        s = 1 if kind == "next" else -1
        c.poly([(cx - s * r * 0.6, cy - r * 0.22), (cx + s * r * 0.05, cy - r * 0.22), (cx + s * r * 0.05, cy - r * 0.6),
                (cx + s * r * 0.7, cy), (cx + s * r * 0.05, cy + r * 0.6), (cx + s * r * 0.05, cy + r * 0.22),
                (cx - s * r * 0.6, cy + r * 0.22)], W, ol=ink, lw=3)
    elif kind == "home":
        c.poly([(cx - r * 0.7, cy - r * 0.05), (cx, cy - r * 0.72), (cx + r * 0.7, cy - r * 0.05), (cx + r * 0.5, cy - r * 0.05),
                (cx + r * 0.5, cy + r * 0.6), (cx - r * 0.5, cy + r * 0.6), (cx - r * 0.5, cy - r * 0.05)], W, ol=ink, lw=3)
        c.rect(cx - r * 0.16, cy + r * 0.15, cx + r * 0.16, cy + r * 0.6, shade(col, 0.8), ol=ink, lw=2)
    elif kind == "close":
        for s in (-1, 1):
            c.line([(cx - r * 0.5, cy - s * r * 0.5), (cx + r * 0.5, cy + s * r * 0.5)], ink, r * 0.36)
            c.line([(cx - r * 0.5, cy - s * r * 0.5), (cx + r * 0.5, cy + s * r * 0.5)], W, r * 0.24)
    elif kind == "pause":
        for s in (-1, 1):
            c.rect(cx + s * r * 0.3 - r * 0.16, cy - r * 0.55, cx + s * r * 0.3 + r * 0.16, cy + r * 0.55, W, r=r * 0.08, ol=ink, lw=2)
    elif kind in ("gear", "settings"):
        for i in range(8):
            a = math.radians(i * 45)
            c.line([(cx, cy), (cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a))], W, r * 0.3)
        c.ell(cx, cy, r * 0.52, r * 0.52, W, ol=ink, lw=2)
        c.ell(cx, cy, r * 0.2, r * 0.2, col, ol=ink, lw=2)
    elif kind in ("sound_on", "sound_off"):
        c.poly([(cx - r * 0.7, cy - r * 0.25), (cx - r * 0.35, cy - r * 0.25), (cx, cy - r * 0.6), (cx, cy + r * 0.6),
                (cx - r * 0.35, cy + r * 0.25), (cx - r * 0.7, cy + r * 0.25)], W, ol=ink, lw=2)
        if kind == "sound_on":
            c.arc(cx + r * 0.1, cy, r * 0.3, r * 0.3, -50, 50, W, r * 0.12)
            c.arc(cx + r * 0.1, cy, r * 0.58, r * 0.58, -50, 50, W, r * 0.12)
        else:
            for s in (-1, 1):
                c.line([(cx + r * 0.2, cy - s * r * 0.3), (cx + r * 0.75, cy + s * r * 0.3)], W, r * 0.16)
    elif kind == "share":
        pts = [(cx + r * 0.45, cy - r * 0.45), (cx - r * 0.45, cy), (cx + r * 0.45, cy + r * 0.45)]
        c.line(pts, W, r * 0.14)
        for x, y in pts:
            c.ell(x, y, r * 0.22, r * 0.22, W, ol=ink, lw=2)
    elif kind == "camera":
        c.rect(cx - r * 0.75, cy - r * 0.4, cx + r * 0.75, cy + r * 0.55, W, r=r * 0.15, ol=ink, lw=3)
        c.rect(cx - r * 0.3, cy - r * 0.58, cx + r * 0.2, cy - r * 0.38, W, ol=ink, lw=2)
        c.ell(cx, cy + r * 0.07, r * 0.33, r * 0.33, "#4a5060", ol=ink, lw=3)
        c.ell(cx - r * 0.1, cy - r * 0.03, r * 0.1, r * 0.1, W, ol=None)
        c.ell(cx + r * 0.55, cy - r * 0.22, r * 0.08, r * 0.08, "#ff5d5d", ol=None)
    elif kind == "done":
        c.line([(cx - r * 0.5, cy), (cx - r * 0.12, cy + r * 0.42), (cx + r * 0.58, cy - r * 0.45)], ink, r * 0.38)
        c.line([(cx - r * 0.5, cy), (cx - r * 0.12, cy + r * 0.42), (cx + r * 0.58, cy - r * 0.45)], W, r * 0.24)
    elif kind == "lock":
        c.arc(cx, cy - r * 0.15, r * 0.38, r * 0.45, 0, 180, ink, r * 0.26)
        c.arc(cx, cy - r * 0.15, r * 0.38, r * 0.45, 0, 180, "#d9dde6", r * 0.16)
        c.rect(cx - r * 0.6, cy - r * 0.15, cx + r * 0.6, cy + r * 0.65, "#ffc93c", r=r * 0.12, ol=ink, lw=3)
        c.ell(cx, cy + r * 0.2, r * 0.12, r * 0.12, ink, ol=None)
        c.rect(cx - r * 0.05, cy + r * 0.2, cx + r * 0.05, cy + r * 0.45, ink, ol=None)
    elif kind in ("up", "down"):
        s = -1 if kind == "up" else 1
        c.poly([(cx, cy + s * r * 0.7), (cx + r * 0.7, cy - s * r * 0.05), (cx + r * 0.28, cy - s * r * 0.05),
                (cx + r * 0.28, cy - s * r * 0.65), (cx - r * 0.28, cy - s * r * 0.65), (cx - r * 0.28, cy - s * r * 0.05),
                (cx - r * 0.7, cy - s * r * 0.05)], W, ol=ink, lw=3)
    elif kind == "globe":
        c.ell(cx, cy, r * 0.7, r * 0.7, "#7fd1ff", ol=ink, lw=3)
        c.ell(cx, cy, r * 0.32, r * 0.7, None, ol=W, lw=2.5)
        c.line([(cx - r * 0.7, cy), (cx + r * 0.7, cy)], W, 2.5)
        c.arc(cx, cy - r * 0.95, r * 0.62, r * 0.62, 235, 305, W, 2.5)
        c.arc(cx, cy + r * 0.95, r * 0.62, r * 0.62, 55, 125, W, 2.5)
        c.ell(cx + r * 0.45, cy + r * 0.5, r * 0.32, r * 0.32, "#ffd23f", ol=ink, lw=2)
        c.text(cx + r * 0.45, cy + r * 0.5, "A", r * 0.4, fill=INK, ol=None)
    elif kind == "gamepad":
        c.rect(cx - r * 0.8, cy - r * 0.4, cx + r * 0.8, cy + r * 0.45, W, r=r * 0.35, ol=ink, lw=3)
        c.rect(cx - r * 0.55, cy - r * 0.06, cx - r * 0.2, cy + r * 0.06, ink, ol=None)
        c.rect(cx - r * 0.43, cy - r * 0.18, cx - r * 0.32, cy + r * 0.18, ink, ol=None)
        c.ell(cx + r * 0.3, cy - r * 0.05, r * 0.1, r * 0.1, "#ff5d5d", ol=None)
        c.ell(cx + r * 0.5, cy + r * 0.12, r * 0.1, r * 0.1, "#3cb44b", ol=None)
    elif kind == "coins":
        for i in range(3):
            c.ell(cx - r * 0.3 + i * r * 0.3, cy + r * 0.1 - i * r * 0.12, r * 0.45, r * 0.45, "#ffcf3f", ol="#b7791f", lw=3)
        c.text(cx + r * 0.3, cy - r * 0.14, "$", r * 0.5, fill="#b7791f", ol=None)
    elif kind == "gift":
        c.rect(cx - r * 0.6, cy - r * 0.2, cx + r * 0.6, cy + r * 0.6, "#ff5d8f", ol=ink, lw=3)
        c.rect(cx - r * 0.7, cy - r * 0.4, cx + r * 0.7, cy - r * 0.15, "#ff7aa8", ol=ink, lw=3)
        c.rect(cx - r * 0.1, cy - r * 0.4, cx + r * 0.1, cy + r * 0.6, "#ffd23f", ol=None)
        c.ell(cx - r * 0.2, cy - r * 0.5, r * 0.2, r * 0.12, "#ffd23f", lw=2)
        c.ell(cx + r * 0.2, cy - r * 0.5, r * 0.2, r * 0.12, "#ffd23f", lw=2)
    elif kind == "trophy":
        gold, dark = "#ffd23f", "#b7791f"
        for sx in (-1, 1):
            c.ell(cx + sx * r * 0.48, cy - r * 0.28, r * 0.22, r * 0.22, None, ol=dark, lw=4)
        c.poly([(cx - r * 0.5, cy - r * 0.6), (cx + r * 0.5, cy - r * 0.6), (cx + r * 0.36, cy + r * 0.05),
                (cx, cy + r * 0.22), (cx - r * 0.36, cy + r * 0.05)], gold, ol=ink, lw=3)
        c.rect(cx - r * 0.1, cy + r * 0.18, cx + r * 0.1, cy + r * 0.45, gold, ol=ink, lw=2)
        c.rect(cx - r * 0.38, cy + r * 0.45, cx + r * 0.38, cy + r * 0.66, dark, r=r * 0.06, ol=ink, lw=2)
        c.star(cx, cy - r * 0.27, r * 0.2, 5, fill="#ffffff", ol=None)
    elif kind == "paint":
        c.ell(cx, cy, r * 0.75, r * 0.6, "#fff3d6", ol=ink, lw=3)
        for i, pc in enumerate(["#ff4d4d", "#4da6ff", "#ffd23f", "#5ed16a"]):
            a = math.radians(200 + i * 45)
            c.ell(cx + r * 0.45 * math.cos(a), cy + r * 0.35 * math.sin(a) + r * 0.1, r * 0.13, r * 0.13, pc, lw=2)
        c.ell(cx + r * 0.35, cy + r * 0.2, r * 0.12, r * 0.12, col, ol=ink, lw=2)
    elif kind == "sticker":
        c.star(cx, cy, r * 0.7, 5, fill="#ffd23f", ol=ink, lw=3)
        c.ell(cx - r * 0.2, cy - r * 0.05, r * 0.06, r * 0.08, INK, ol=None)
        c.ell(cx + r * 0.2, cy - r * 0.05, r * 0.06, r * 0.08, INK, ol=None)
        c.arc(cx, cy + r * 0.08, r * 0.18, r * 0.12, 200, 340, INK, 2.5)
    elif kind == "eraser":
        c.poly([(cx - r * 0.7, cy + r * 0.2), (cx + r * 0.1, cy - r * 0.6), (cx + r * 0.7, cy), (cx - r * 0.1, cy + r * 0.8)],
               "#ffb3c7", ol=ink, lw=3)
        c.poly([(cx - r * 0.7, cy + r * 0.2), (cx - r * 0.35, cy - r * 0.15), (cx + r * 0.25, cy + r * 0.45),
                (cx - r * 0.1, cy + r * 0.8)], "#7fb7ff", ol=ink, lw=3)
    elif kind == "save":
        # A framed picture (hills and a sun) with a green tick: the drawing kept.
        c.rect(cx - r * 0.62, cy - r * 0.55, cx + r * 0.62, cy + r * 0.42, "#fff3d6", r=r * 0.06, ol=ink, lw=3)
        c.ell(cx + r * 0.3, cy - r * 0.28, r * 0.12, r * 0.12, "#ffd23f", ol=None)
        c.poly([(cx - r * 0.52, cy + r * 0.34), (cx - r * 0.18, cy - r * 0.1), (cx + r * 0.06, cy + r * 0.14),
                (cx + r * 0.24, cy), (cx + r * 0.52, cy + r * 0.34)], "#5ed16a", ol=None)
        c.ell(cx + r * 0.45, cy + r * 0.45, r * 0.3, r * 0.3, "#2f9e44", ol="#ffffff", lw=3)
        c.line([(cx + r * 0.31, cy + r * 0.46), (cx + r * 0.42, cy + r * 0.57), (cx + r * 0.6, cy + r * 0.34)], "#ffffff", r * 0.09)


@painter("button")
def p_button(w, h, a):
    c = Canvas(w, h)
    col = a.get("color", "#3cb44b")
    r = min(w, h) / 2 - 5
    c.ell(w / 2, h / 2 + 3, r, r, shade(col, 0.6), ol=None)
    c.ell(w / 2, h / 2, r, r, col, ol=shade(col, 0.45), lw=4)
    c.ell(w / 2, h / 2 - r * 0.35, r * 0.7, r * 0.45, shade(col, 1.25), ol=None)
    icon(c, a.get("icon", "play"), w / 2, h / 2, r * (0.95 if "big" in a else 0.85), col)
    return c.image()


@painter("badge")
def p_badge(w, h, a):
    c = Canvas(w, h)
    c.ell(w / 2, h / 2, w / 2 - 3, h / 2 - 3, a.get("color", "#e8303a"), ol="#ffffff", lw=3)
    return c.image()


@painter("pill")
def p_pill(w, h, a):
    c = Canvas(w, h)
    col = a.get("color", "#ffd23f")
    c.rect(4, 8, w - 4, h - 3, shade(col, 0.6), r=h / 2 - 6, ol=None)
    c.rect(4, 4, w - 4, h - 8, col, r=h / 2 - 6, ol=shade(col, 0.45), lw=4)
    c.rect(h * 0.4, 10, w - h * 0.4, h * 0.38, shade(col, 1.3), r=h * 0.14, ol=None)
    if "icon" in a:
        icon(c, a["icon"], h * 0.55, h / 2 - 2, h * 0.36, col)
    return c.image()


@painter("panel")
def p_panel(w, h, a):
    turned = "turned" in a
    if turned:
        w, h = h, w
    full = h
    # drawn=N: the panel fills only the picture's top N rows (a popup centred on the screen whose
    # buttons all sit above the middle)
    h = min(h, num(a, "drawn", h))
    c = Canvas(w, full)
    col = a.get("color", "#fff3d6")
    c.rect(10, 18, w - 10, h - 4, (60, 30, 60, 70), r=40, ol=None)
    c.rect(10, 10, w - 10, h - 12, shade(col, 0.8), r=40, ol=shade(col, 0.45), lw=6)
    c.rect(26, 26, w - 26, h - 28, col, r=30, ol=None)
    # scalloped top border
    n = max(4, int(w / 70))
    for i in range(n):
        x = 40 + (w - 80) * (i + 0.5) / n
        c.ell(x, 30, (w - 80) / n / 2 - 2, 12, BRIGHT[i % len(BRIGHT)], ol=None)
    t = a.get("title")
    if t:
        r = min(w, h) * 0.08
        ex, er = w / 2, r * 1.15
        if a.get("emblem") == "corner":
            # in the top left corner, over the border, clear of a title written across the top
            er = r * 0.95
            ex = er + 2
        c.ell(ex, 14 + r, er, er, "#ff7aa8", ol=INK, lw=4)
        icon(c, {"globe": "globe", "coins": "coins", "gift": "gift", "pause": "pause", "gamepad": "gamepad",
                 "gameover": "trophy"}[t], ex, 14 + r, er * 0.83, "#ff7aa8")
    im = c.image()
    return im.rotate(90, expand=True) if turned else im


# -------------------------------------------------------------------------------- backgrounds

def floor_and_wall(c, w, h, wall, wall2, floor, horizon):
    c.im.paste(gradient(w, horizon, shade(wall, 1.1), wall, c.ss), (0, 0))
    c.im.paste(gradient(w, h - horizon, floor, shade(floor, 0.8), c.ss), (0, horizon * c.ss))
    # wallpaper stripes and dots
    for x in range(0, w, 64):
        c.rect(x, 0, x + 26, horizon, alpha(wall2, 90), ol=None)
    c.rect(0, horizon - 14, w, horizon + 4, shade(wall, 0.7), ol=None)
    # floorboards
    for y in range(horizon + 30, h, 44):
        c.line([(0, y), (w, y)], shade(floor, 0.82), 2)


def window(c, x, y, ww, wh, sky="#9fd8ff"):
    c.rect(x - 12, y - 12, x + ww + 12, y + wh + 12, "#ffffff", r=10, ol="#8a6b55", lw=4)
    c.im.paste(gradient(ww, wh, sky, "#e6f6ff", c.ss), (int(x * c.ss), int(y * c.ss)))
    c.ell(x + ww * 0.3, y + wh * 0.35, ww * 0.16, wh * 0.09, "#ffffff", ol=None)
    c.ell(x + ww * 0.42, y + wh * 0.3, ww * 0.14, wh * 0.1, "#ffffff", ol=None)
    c.ell(x + ww * 0.82, y + wh * 0.22, ww * 0.09, ww * 0.09, "#ffe066", ol="#f5b82e", lw=3)
    c.line([(x + ww / 2, y), (x + ww / 2, y + wh)], "#ffffff", 8)
    c.line([(x, y + wh / 2), (x + ww, y + wh / 2)], "#ffffff", 8)
    # curtains
    for s, x0 in ((1, x - 40), (-1, x + ww + 40)):
        c.poly([(x0, y - 30), (x0 + s * 70, y - 30), (x0 + s * 40, y + wh * 0.5), (x0 + s * 60, y + wh + 30), (x0, y + wh + 30)],
               "#ff9ec4", lw=3)
    c.rect(x - 60, y - 40, x + ww + 60, y - 24, "#c98a5a", r=6, lw=3)


def bunting(c, w, y, rng):
    pts = [(x, y + 30 * math.sin(math.pi * x / w)) for x in range(0, w + 1, 16)]
    c.line(pts, "#ffffff", 3)
    for i, x in enumerate(range(20, w, 60)):
        yy = y + 30 * math.sin(math.pi * x / w)
        c.poly([(x - 20, yy), (x + 20, yy), (x, yy + 38)], BRIGHT[i % len(BRIGHT)], lw=2)


def frame_picture(c, x, y, pw, ph, rng):
    c.rect(x, y, x + pw, y + ph, "#f5b82e", r=6, lw=4)
    c.rect(x + 10, y + 10, x + pw - 10, y + ph - 10, "#c4f1be", ol=None)
    c.ell(x + pw * 0.5, y + ph * 0.55, pw * 0.18, ph * 0.2, "#ff7aa8", lw=2)
    c.ell(x + pw * 0.5, y + ph * 0.35, pw * 0.12, ph * 0.14, "#ffd9bf", lw=2)


@painter("room")
def p_room(w, h, a):
    rng = a["_rng"]
    th = a.get("theme", "story")
    walls = {"main": ("#ffe3ef", "#ffc2da", "#d9a36e"), "story": ("#fff1d6", "#ffd9a0", "#c98a5a"),
             "level": ("#e3f4ff", "#bfe4ff", "#9fd37f"), "card": ("#f3e6ff", "#dcc2ff", "#d9a36e"),
             "dressup": ("#ffe8f6", "#ffc6e6", "#e6b3d9"), "table": ("#fff4e0", "#ffdfae", "#c98a5a")}[th]
    horizon = {"level": 560, "table": 470}.get(th, 520)
    c = Canvas(w, h, ss=1)
    if th == "level":
        c.im.paste(gradient(w, h, "#8fd3ff", "#e6f7ff"), (0, 0))
        for i in range(6):
            x, y = rng.randint(40, w - 40), rng.randint(40, 300)
            for k in range(3):
                c.ell(x + k * 34 - 34, y + (k % 2) * -12, 46, 30, "#ffffff", ol=None)
        c.ell(w / 2, h + 380, w * 0.9, 560, "#8fd36a", ol="#5da445", lw=6)
        c.ell(w * 0.15, h + 120, 380, 300, "#a6e07f", ol="#5da445", lw=5)
        c.ell(w * 0.9, h + 150, 380, 320, "#a6e07f", ol="#5da445", lw=5)
        for i in range(18):
            x, y = rng.randint(20, w - 20), rng.randint(600, h - 20)
            for k in range(5):
                an = math.radians(72 * k)
                c.ell(x + 7 * math.cos(an), y + 7 * math.sin(an), 6, 6, BRIGHT[i % 8], ol=None)
            c.ell(x, y, 4, 4, "#ffffff", ol=None)
        return c.image()
    floor_and_wall(c, w, h, walls[0], walls[1], walls[2], horizon)
    if th in ("main", "story", "table", "card"):
        window(c, 390 if th != "main" else 560, 90, 240, 200)
    if th in ("main", "story", "dressup", "table"):
        bunting(c, w, 20, rng)
    if th == "story":
        frame_picture(c, 90, 130, 150, 120, rng)
        frame_picture(c, 800, 150, 120, 150, rng)
        c.ell(w / 2, 650, 420, 70, "#ff9ec4", ol="#d8688f", lw=4)   # rug
        c.ell(w / 2, 650, 330, 50, "#ffc2da", ol=None)
    elif th == "main":
        frame_picture(c, 120, 120, 140, 110, rng)
        for i in range(5):
            c.ell(80 + i * 200, 470, 20, 20, BRIGHT[i], lw=2)
    elif th == "card":
        # a craft table; the card lies ready on the left
        c.rect(0, 560, w, h, "#e0a96d", ol="#8a5a30", lw=5)
        for y in range(590, h, 50):
            c.line([(0, y), (w, y)], "#c98a5a", 2)
        c.rect(130, 560 - 440, 500, 560 - 20, (0, 0, 0, 40), r=14, ol=None)
        c.rect(115, 560 - 455, 490, 560 - 35, "#ffffff", r=14, ol="#c9a0d9", lw=5)
        c.rect(135, 560 - 435, 470, 560 - 55, "#fff6fb", r=10, ol=None)
        for i in range(10):
            c.ell(135 + i * 37, 560 - 435, 8, 8, BRIGHT[i % 8], ol=None)
    elif th == "dressup":
        c.rect(60, 120, 420, 700, "#fff6fb", r=160, ol="#d8a0c8", lw=8)   # mirror
        c.rect(80, 140, 400, 680, "#e8f7ff", r=140, ol=None)
        c.line([(130, 240), (190, 180)], "#ffffff", 10)
        c.line([(140, 300), (240, 200)], "#ffffff", 6)
        for i in range(14):
            c.star(rng.randint(480, 1000), rng.randint(60, 420), rng.randint(8, 16), fill="#ffffff", ol=None)
    elif th == "table":
        for i in range(6):
            c.ell(100 + i * 170, 330, 14, 14, BRIGHT[i], lw=2)
    return c.image()


@painter("foreground")
def p_foreground(w, h, a):
    c = Canvas(w, h)
    # a potted plant on the left and a cushion on the right, leaving the middle clear
    c.rect(30, 640, 150, 768, "#e2874f", r=10, lw=4)
    for i in range(7):
        an = math.radians(200 + i * 20)
        c.ell(90 + 70 * math.cos(an) * 0.8, 610 + 90 * math.sin(an) * 0.8, 26, 40, "#5ed16a", lw=3)
    c.ell(930, 720, 110, 60, "#b07cff", lw=4)
    c.ell(930, 712, 30, 20, "#d9bcff", ol=None)
    return c.image()


@painter("kitchen")
def p_kitchen(w, h, a):
    th = a.get("theme", "tea")
    c = Canvas(w, h, ss=1)
    wall = "#e6f7f0" if th == "tea" else "#fff0e0"
    c.im.paste(gradient(w, h, shade(wall, 1.05), wall), (0, 0))
    # tiles
    for y in range(0, 560, 48):
        for x in range(-24 if (y // 48) % 2 else 0, w, 48):
            c.rect(x + 2, y + 2, x + 46, y + 46, shade(wall, 0.96), r=4, ol=shade(wall, 0.85), lw=1)
    # cupboards
    for x in (40, 290, 720):
        c.rect(x, 20, x + 230, 190, "#ffb36b" if th == "tea" else "#8fd3ff", r=10, lw=4)
        c.line([(x + 115, 24), (x + 115, 186)], INK, 3)
        c.ell(x + 100, 150, 6, 6, "#ffffff")
        c.ell(x + 130, 150, 6, 6, "#ffffff")
    window(c, 500, 220, 200, 160)
    c.rect(0, 560, w, h, "#c98a5a", lw=4)
    for x in range(0, w, 60):
        c.line([(x, 560), (x, h)], "#b57a4a", 2)
    if th == "cookie":
        for i, x in enumerate((100, 180, 260)):
            c.rect(x, 420, x + 60, 520, "#ffffff", r=8, lw=3)
            c.rect(x, 450, x + 60, 470, BRIGHT[i], ol=None)
    else:
        for i, x in enumerate((830, 880, 930)):
            c.line([(x, 260), (x, 300)], INK, 3)
            c.ell(x, 320, 22, 22, ["#c0c6d6", "#ffb36b", "#8fd3ff"][i], lw=3)
    return c.image()


@painter("road")
def p_road(w, h, a):
    rng = a["_rng"]
    c = Canvas(w, h, ss=1)
    c.im.paste(gradient(w, 70, "#8fd3ff", "#d9f2ff"), (0, 0))
    c.rect(0, 50, w, 78, "#8fd36a", ol=None)
    for i in range(9):
        c.ell(i * 130 + 30, 52, 60, 26, "#6cc24a", ol="#4d9a34", lw=3)
    # lanes centred on the obstacle rows (768 - 605, 768 - 455, 768 - 300)
    # wider than the tile: the outline's ends fall outside it, so tiles side by side meet without a seam
    c.rect(-10, 78, w + 10, 548, "#8a8f9e", ol="#5c606c", lw=4)
    for y in (238, 390):
        for x in range(0, w, 120):
            c.rect(x + 10, y - 5, x + 80, y + 5, "#ffffff", ol=None)
    c.rect(0, 70, w, 86, "#ffffff", ol=None)
    c.rect(0, 540, w, 556, "#ffffff", ol=None)
    c.rect(0, 556, w, h, "#8fd36a", ol=None)
    for i in range(30):
        x, y = rng.randint(0, w), rng.randint(570, h - 10)
        c.ell(x, y, 6, 6, BRIGHT[i % 8], ol=None)
    return c.image()


@painter("meadow")
def p_meadow(w, h, a):
    # drawn in landscape and stored turned (the game turns it back by -90 degrees)
    c = Canvas(h, w, ss=1)
    c.im.paste(gradient(h, w, "#b9ecff", "#d9ffd0"), (0, 0))
    rng = a["_rng"]
    for i in range(40):
        x, y = rng.randint(0, h), rng.randint(0, w)
        c.ell(x, y, 8, 8, alpha(BRIGHT[i % 8], 140), ol=None)
    im = c.image()
    return im.rotate(-90, expand=True)


@painter("slideboard")
def p_slideboard(w, h, a):
    c = Canvas(w, h)
    # 5 rows x 8 columns of cells centred on x = 115 + 113 c, y (up) = 605 - 112 r
    x0, x1 = 115 - 56.5, 115 + 113 * 7 + 56.5
    ytop, ybot = 768 - (605 + 56), 768 - (605 - 112 * 4 - 56)
    c.rect(x0 - 18, ytop - 18, x1 + 18, ybot + 18, "#8a5a30", r=24, lw=5)
    for r in range(5):
        for col in range(8):
            cx, cy = 115 + 113 * col, 768 - (605 - 112 * r)
            fill = "#fff1c9" if (r + col) % 2 == 0 else "#ffe0a3"
            c.rect(cx - 54, cy - 53, cx + 54, cy + 53, fill, r=10, ol="#d9a36e", lw=2)
    return c.image()


@painter("sky")
def p_sky(w, h, a):
    rng = a["_rng"]
    th = a.get("theme", "match")
    tops = {"match": ("#7fd1ff", "#fff1f8"), "balloon": ("#5fb8ff", "#e8f7ff"), "jelly": ("#c9a0ff", "#ffe6f7"),
            "sums": ("#8fe3c9", "#f3fff6")}[th]
    c = Canvas(w, h, ss=1)
    c.im.paste(gradient(w, h, *tops), (0, 0))
    for i in range(7):
        x, y = rng.randint(0, w), rng.randint(30, 420)
        for k in range(3):
            c.ell(x + k * 40 - 40, y - (k % 2) * 14, 52, 32, alpha("#ffffff", 220), ol=None)
    if th == "match":
        c.rect(0, 668, w, h, "#8fd36a", ol="#5da445", lw=4)
    elif th == "balloon":
        c.ell(w * 0.3, h + 150, 500, 260, "#8fd36a", ol="#5da445", lw=4)
        c.ell(w * 0.85, h + 160, 420, 260, "#a6e07f", ol="#5da445", lw=4)
    elif th == "jelly":
        for i in range(9):
            x = i * 120 + 30
            c.rect(x, 560 - (i % 3) * 40, x + 70, h, BRIGHT[i % 8], r=30, lw=3)
        c.rect(0, 640, w, h, "#ffd1e8", ol="#e58fb5", lw=4)
    else:
        c.rect(0, 668, w, h, "#d9a36e", ol="#8a5a30", lw=4)
        for i in range(8):
            c.text(rng.randint(40, w - 40), rng.randint(60, 500), str(rng.randint(1, 9)), 46,
                   fill=alpha("#ffffff", 150), ol=None)
    return c.image()


@painter("board")
def p_board(w, h, a):
    th = a.get("theme", "paint")
    c = Canvas(w, h, ss=1)
    if th == "hat":
        c.rect(0, 0, w, h, "#fff0f8", ol=None)
        for y in range(0, h, 40):
            c.rect(0, y, w, y + 18, "#ffe1f0", ol=None)
        c.ell(257, 300, 200, 240, "#ffffff", ol="#f0b3d0", lw=6)
        return c.image()
    c.rect(30, 40, w - 30, h - 40, (40, 20, 40, 60), r=40, ol=None)
    c.rect(20, 26, w - 20, h - 50, "#fff6e6", r=40, ol="#d9a36e", lw=8)
    for i in range(12):
        c.ell(70 + i * 80, 50, 16, 16, BRIGHT[i % 8], ol=None)
    return c.image()


@painter("lockscreen")
def p_lock(w, h, a):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (20, 10, 40, 150), ol=None)
    c.ell(w / 2, h / 2 - 20, 130, 130, "#ffffff", ol="#b0b7c6", lw=6)
    icon(c, "lock", w / 2, h / 2 - 20, 120, "#8a8fa0")
    return c.image()


@painter("blocker")
def p_blocker(w, h, a):
    return Image.new("RGBA", (w, h), (15, 10, 30, 150))


@painter("clear")
def p_clear(w, h, a):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


@painter("fill")
def p_fill(w, h, a):
    return Image.new("RGBA", (w, h), rgb(a.get("color", "#ffffff")))


@painter("photoframe")
def p_photoframe(w, h, a):
    c = Canvas(w, h)
    b = 44
    c.rect(0, 0, w, h, "#ffffff", ol=None)
    c.d.rectangle([b * c.ss, b * c.ss, (w - b) * c.ss, (h - b) * c.ss], fill=(0, 0, 0, 0))
    c.rect(b - 4, b - 4, w - b + 4, h - b + 4, None, ol="#f5b82e", lw=8)
    for i in range(24):
        t = i / 24
        x = t * w
        c.heart(x + 20, b / 2, 12, BRIGHT[i % 8], lw=2)
        c.heart(w - x - 20, h - b / 2, 12, BRIGHT[(i + 3) % 8], lw=2)
    for i in range(16):
        y = b + (h - 2 * b) * (i + 0.5) / 16
        c.star(b / 2, y, 12, fill=BRIGHT[i % 8], lw=2)
        c.star(w - b / 2, y, 12, fill=BRIGHT[(i + 4) % 8], lw=2)
    return c.image()


@painter("splash")
def p_splash(w, h, a):
    c = Canvas(w, h, ss=1)
    c.im.paste(gradient(w, h, "#ffd6ea", "#fff6d6"), (0, 0))
    rng = a["_rng"]
    for i in range(30):
        c.star(rng.randint(20, w - 20), rng.randint(20, h - 20), rng.randint(8, 18), fill=alpha(BRIGHT[i % 8], 180), ol=None)
    c.text(w / 2, 210, "Marbleglen", 120, fill="#ff5d8f", kind="display", ol="#ffffff", olw=10)
    c.text(w / 2, 320, "Tea Party", 60, fill="#8e5bd8", kind="display", ol="#ffffff", olw=6)
    for i, x in enumerate((300, 724)):
        cup = teacup(170, 150, "whole", BRIGHT[i * 2])
        c.paste(cup, x, 420)
    return c.image()


def ink_text(c, cx, cy, s, size, maxw, maxh, **kw):
    """Text shrunk until its ink fits maxw x maxh, the ink's middle at (cx, cy)."""
    from draw import font
    kind, lang, olw = kw.get("kind", "bold"), kw.get("lang"), kw.get("olw", 0)
    while True:
        f = font(size * c.ss, kind, lang)
        extra = {"direction": "rtl" if lang == "ar" else "ltr", "language": lang} if lang in ("ar", "hi") else {}
        x0, y0, x1, y1 = c.d.textbbox((0, 0), s, font=f, anchor="ls", stroke_width=int(olw * c.ss), **extra)
        if size <= 8 or ((x1 - x0) / c.ss <= maxw and (y1 - y0) / c.ss <= maxh):
            break
        size *= 0.94
    c.text(cx - (x0 + x1) / 2 / c.ss, cy - (y0 + y1) / 2 / c.ss, s, size, anchor="ls", **kw)


@painter("title")
def p_title(w, h, a):
    """The main screen's title sign. The play button bobs up into the sign's lower middle and two stars
    hop on it (one between the lines, right of the middle; one left of the subtitle): the words keep
    clear of all three, and the sign ends above the button's highest point."""
    lang = a.get("lang", "en")
    name, sub = TITLES[lang]
    c = Canvas(w, h)
    top, bottom = 14, 218
    c.rect(24, top, w - 24, bottom, "#ffffff", r=56, ol="#ff7aa8", lw=8)
    c.rect(42, top + 16, w - 42, bottom - 16, "#fff1f8", r=44, ol=None)
    for i in range(9):
        c.ell(74 + i * (w - 148) / 8, top, 12, 12, BRIGHT[i % 8], lw=2)
    ink_text(c, w / 2, 70, name, 104, w - 190, 84, fill="#ff5d8f", kind="display", ol="#7a2d55", olw=6, lang=lang)
    ink_text(c, w / 2 - 10, 190, sub, 50, 370, 44, fill="#8e5bd8", kind="display", ol="#ffffff", olw=4, lang=lang)
    # a little teacup in the lower right corner, out of the button's way
    c.paste(teacup(92, 80, "whole", "#4da6ff"), w - 86, bottom - 44)
    return c.image()


@painter("language")
def p_language(w, h, a):
    lang = a.get("lang", "en")
    c = Canvas(w, h)
    cols = {"zh": "#ff4d4d", "fr": "#4d7cff", "de": "#ffb703", "es": "#ff8a3d", "ru": "#4da6ff", "ko": "#b07cff",
            "ja": "#ff5d8f", "nl": "#ff7a00", "ar": "#3cb44b", "hi": "#f5a623", "en": "#2f9ee0"}
    col = cols[lang]
    c.rect(8, 14, w - 8, h - 4, shade(col, 0.6), r=40, ol=None)
    c.rect(8, 8, w - 8, h - 12, col, r=40, ol=shade(col, 0.45), lw=6)
    c.rect(30, 20, w - 30, h * 0.42, shade(col, 1.3), r=24, ol=None)
    c.fit_text(w / 2, h / 2 - 4, LANG_NAMES[lang], 76, w - 60, fill="#ffffff", ol=shade(col, 0.4), olw=5, lang=lang)
    return c.image()


# ---------------------------------------------------------------------------- main screen pieces

def teacup(w, h, part, col):
    c = Canvas(w, h)
    cx = w / 2
    cup_top, cup_bot = h * 0.3, h * 0.8
    rw = w * 0.32
    if part in ("back", "whole"):
        c.ell(cx + rw + 6, (cup_top + cup_bot) / 2, w * 0.11, h * 0.14, None, ol=col, lw=8)
        body = [(cx - rw, cup_top)] + [(cx + rw * math.cos(t), cup_top + (cup_bot - cup_top) * math.sin(t))
                                       for t in [math.pi * i / 20 for i in range(21)]][::-1] + [(cx + rw, cup_top)]
        body = [(cx - rw, cup_top)] + [(cx - rw * math.cos(math.pi * i / 20), cup_top + (cup_bot - cup_top) * math.sin(math.pi * i / 20)) for i in range(21)]
        c.poly(body, col, lw=4)
        c.ell(cx, cup_top, rw, h * 0.07, shade(col, 0.8), lw=3)
        c.ell(cx, cup_top + 2, rw * 0.86, h * 0.05, "#b5651d", ol=None)
        c.heart(cx, (cup_top + cup_bot) / 2 + 4, w * 0.08, "#ffffff", lw=2)
    if part in ("front", "whole"):
        c.ell(cx, cup_bot + h * 0.04, w * 0.46, h * 0.09, "#ffffff", ol=shade(col, 0.5), lw=4)
        c.ell(cx, cup_bot + h * 0.03, w * 0.3, h * 0.05, shade(col, 1.4), ol=None)
        if part == "front":
            # the cup's front lip, drawn over the steam
            c.arc(cx, cup_top, rw, h * 0.07, 180, 360, shade(col, 0.55), 4)
    return c.image()


@painter("teacup")
def p_teacup(w, h, a):
    return teacup(w, h, a.get("part", "whole"), a.get("color", "#f07ca8"))


@painter("appicon")
def p_appicon(w, h, a):
    """The desktop icon: a steaming teacup on a pink tile, bold enough to read at 16 pixels."""
    c = Canvas(w, h)
    s = w / 512
    c.rect(16 * s, 24 * s, w - 16 * s, h - 8 * s, "#c2417a", r=112 * s, ol=None)
    tile = gradient(w, h, "#ffb3d1", "#ff6fa3", ss=c.ss)
    mask = Image.new("L", tile.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([16 * s * c.ss, 8 * s * c.ss, (w - 16 * s) * c.ss, (h - 24 * s) * c.ss],
                                           radius=112 * s * c.ss, fill=255)
    c.im.paste(tile, (0, 0), mask)
    c.d = ImageDraw.Draw(c.im)
    for x0 in (196, 256, 316):
        c.curve(lambda t, x0=x0: ((x0 + 16 * math.sin(t * 2 * math.pi)) * s, (176 - 112 * t) * s), 0, 1, 24,
                "#ffffff", 18 * s)
    # painted at half size and doubled, so its outlines stay thick enough for the small sizes
    cup = teacup(int(216 * s), int(190 * s), "whole", "#4da6ff")
    c.paste(cup.resize((cup.width * 2, cup.height * 2), Image.LANCZOS), w / 2 - 10 * s, 292 * s)
    c.star(100 * s, 112 * s, 46 * s, fill="#ffd23f", lw=6 * s)
    c.star(420 * s, 100 * s, 30 * s, fill="#ffffff", ol=None)
    return c.image()


@painter("sidetable")
def p_sidetable(w, h, a):
    """The main screen's party table: a cloth hangs low enough over its top to hide the friends peeking
    over it from the chin down; the legs stand below the cloth."""
    c = Canvas(w, h)
    k = h / 230
    for x in (40, w - 70):
        c.rect(x, 96 * k, x + 30, h - 2, "#b57a4a", lw=3)
    # the cloth: its top edge, the front hanging down, and a scalloped hem
    c.rect(10, 56 * k, w - 10, 104 * k, "#ffffff", ol="#d9a36e", lw=3)
    n = 14
    for i in range(n):
        x = 10 + (i + 0.5) * (w - 20) / n
        c.ell(x, 104 * k, (w - 20) / n / 2 + 1, 12 * k, "#ffffff", ol=None)
        c.arc(x, 104 * k, (w - 20) / n / 2, 12 * k, 180, 360, "#ff9ec4", 3)
        c.ell(x, 110 * k, 2.5, 2.5, "#ff9ec4", ol=None)
    c.rect(12, 96 * k, w - 12, 104 * k, "#ffffff", ol=None)
    c.line([(16, 70 * k), (w - 16, 70 * k)], "#ffd1e3", 3)
    c.rect(6, 42 * k, w - 6, 60 * k, "#ff9ec4", r=9, lw=3)
    return c.image()


@painter("star")
def p_star(w, h, a):
    c = Canvas(w, h)
    c.star(w / 2, h / 2 + 2, min(w, h) / 2 - 4, num(a, "points", 5), 0.45, fill=a.get("color", "#ffd23f"), lw=3)
    c.ell(w * 0.42, h * 0.38, w * 0.07, h * 0.05, "#ffffff", ol=None)
    return c.image()


@painter("peek")
def p_peek(w, h, a):
    """A friend peeking over the main screen's table: hair and eyes above the table's edge, the rest of
    the head drawn down to where the cloth hides it, and nothing below (frames 1-4 close the eyes)."""
    f, k = num(a, "friend", 1), num(a, "frame", 1)
    L = rig.LOOK[f]
    style, hair, skin = L["style"], L["hair"], L["skin"]
    c = Canvas(w, h)
    cx, cy = w / 2, h * 0.47
    rx, ry = w * 0.33, h * 0.40
    hair_ol = shade(hair, 0.6)
    if style == "long":
        c.ell(cx, cy + 6, rx + 14, ry + 12, hair, ol=hair_ol, lw=4)
    elif style == "buns":
        for s in (-1, 1):
            c.ell(cx + s * rx * 0.72, cy - ry * 0.85, 19, 18, hair, ol=hair_ol, lw=4)
        c.ell(cx, cy, rx + 7, ry + 6, hair, ol=hair_ol, lw=4)
    else:
        for i in range(13):
            t = math.radians(180 + i * 15)
            c.ell(cx + (rx + 4) * math.cos(t), cy + (ry + 2) * math.sin(t) + 6, 17, 16, hair, ol=hair_ol, lw=3)
    for s in (-1, 1):
        c.ell(cx + s * rx * 0.98, cy + 4, 9, 12, skin, ol=shade(skin, 0.6), lw=3)
    c.ell(cx, cy, rx, ry, skin, ol=shade(skin, 0.6), lw=4)
    # the fringe over the forehead
    top = cy - ry * 0.42
    # (arc angles run counter-clockwise from the right, so 0..180 is the crown, right to left)
    if style == "long":
        pts = c.arcpts(cx, cy, rx + 2, ry + 2, 0, 180, 30)
        c.poly(pts + [(cx - rx, cy - ry * 0.15), (cx - rx * 0.5, top + 2), (cx + rx * 0.1, cy - ry * 0.62),
                      (cx + rx * 0.35, top), (cx + rx, cy - ry * 0.2)], hair, ol=hair_ol, lw=3)
    elif style == "buns":
        pts = c.arcpts(cx, cy, rx + 2, ry + 2, 0, 180, 30)
        c.poly(pts + [(cx - rx, cy - ry * 0.3)] +
               [(cx - rx * (0.8 - 0.4 * i), top + (4 if i % 2 else 0)) for i in range(5)] +
               [(cx + rx, cy - ry * 0.3)], hair, ol=hair_ol, lw=3)
    else:
        for i in range(6):
            c.ell(cx - rx * 0.7 + i * rx * 0.28, top - 4 + (3 if i % 2 else 0), 13, 11, hair, ol=hair_ol, lw=2.5)
    c.arc(cx - rx * 0.1, cy - ry * 0.78, rx * 0.35, ry * 0.1, 40, 140, shade(hair, 1.5), 3)
    # a hair clip
    if style == "long":
        c.ell(cx + rx * 0.62, top - 6, 7, 7, "#ff7aa8", ol=INK, lw=2)
        c.ell(cx + rx * 0.62, top - 6, 3, 3, "#ffd23f", ol=None)
    elif style == "curls":
        c.ell(cx - rx * 0.35, top - 8, 8, 5, "#4da6ff", ol=INK, lw=2)
    # eyes, with brows; later frames lower the lids
    t = (k - 1) / 3.0
    ey = cy - ry * 0.12
    erx, ery = rx * 0.24, ry * 0.26
    for s in (-1, 1):
        ex = cx + s * rx * 0.42
        c.arc(ex, ey - ery - 4, erx * 0.9, 5, 35, 145, shade(hair, 0.7), 3)
        c.ell(ex, ey, erx, ery, "#ffffff", ol=INK, lw=3)
        c.ell(ex, ey + 2, erx * 0.62, ery * 0.66, L["iris"], ol=None)
        c.ell(ex, ey + 2, erx * 0.3, ery * 0.32, INK, ol=None)
        c.ell(ex - erx * 0.25, ey - ery * 0.2, erx * 0.18, ery * 0.16, "#ffffff", ol=None)
        if t > 0:
            # the lid: the part of the eye above its edge, down to the whole eye when shut
            edge = ey - ery + 2 * ery * t
            lid = [(x, min(y, edge)) for x, y in c.arcpts(ex, ey, erx + 1.5, ery + 1.5, 0, 360, 48)]
            c.poly(lid, skin, ol=None)
            half = erx * math.sqrt(max(0.0, 1 - ((min(edge, ey + ery * 0.7) - ey) / ery) ** 2))
            c.line([(ex - half, min(edge, ey + ery * 0.7)), (ex + half, min(edge, ey + ery * 0.7))], INK, 3)
    # nose and cheeks: at the table's edge, mostly behind it
    c.ell(cx, cy + ry * 0.2, 4, 3, shade(skin, 0.8), ol=None)
    for s in (-1, 1):
        c.ell(cx + s * rx * 0.6, cy + ry * 0.22, rx * 0.16, ry * 0.08, mix(skin, "#ff7a8a", 0.45), ol=None)
    # nothing below where the cloth ends: no head shows between the table's legs
    im = c.image()
    cut = int(h * 0.96)
    im.paste((0, 0, 0, 0), (0, cut, w, h))
    return im


@painter("coinbar")
def p_coinbar(w, h, a):
    c = Canvas(w, h)
    c.rect(h * 0.4, 8, w - 4, h - 8, "#7a3fa0", r=(h - 16) / 2, ol="#ffffff", lw=4)
    c.ell(h / 2, h / 2, h / 2 - 3, h / 2 - 3, "#ffcf3f", ol="#b7791f", lw=4)
    c.text(h / 2, h / 2, "$", h * 0.45, fill="#b7791f", ol=None)
    return c.image()


@painter("coin")
def p_coin(w, h, a):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 2
    c.ell(w / 2, h / 2, r, r, "#ffcf3f", ol="#b7791f", lw=max(2, r / 8))
    c.ell(w / 2, h / 2, r * 0.7, r * 0.7, "#ffdf6f", ol="#e0a82a", lw=max(1.5, r / 14))
    c.text(w / 2, h / 2, "$", r * 0.9, fill="#b7791f", ol=None)
    return c.image()


@painter("pricetag")
def p_pricetag(w, h, a):
    """A price: a coin and its amount on a purple tag. With `lock` a padlock leads and the game writes the
    amount itself (right of the coin), so one picture serves every price."""
    c = Canvas(w, h)
    c.rect(4, 6, w - 4, h - 6, "#7a3fa0", r=(h - 12) / 2, ol="#ffffff", lw=4)
    if "lock" in a:
        c.ell(h / 2, h / 2, h / 2 - 8, h / 2 - 8, "#ffffff", ol="#b0b7c6", lw=3)
        icon(c, "lock", h / 2, h / 2, h * 0.3, "#8a8fa0")
        c.ell(h * 1.35, h / 2, h / 2 - 14, h / 2 - 14, "#ffcf3f", ol="#b7791f", lw=3)
        return c.image()
    c.ell(h / 2, h / 2, h / 2 - 10, h / 2 - 10, "#ffcf3f", ol="#b7791f", lw=3)
    c.text(w * 0.62, h / 2, str(a.get("amount", 50)), h * 0.45, fill="#ffffff", ol="#4a1f66", olw=3)
    return c.image()


@painter("giftbox")
def p_giftbox(w, h, a):
    """A gift box seen from the front: bow and lid on top, a white tag where the day label sits (upper
    two thirds, where the labels of every language fall) and a cream strip for the coin and amount."""
    c = Canvas(w, h)
    col = a.get("color", "#7fb7ff")
    edge = shade(col, 0.5)
    if "glow" in a:
        for i in range(8, 0, -1):
            c.ell(w / 2, h / 2, w / 2 - 2, h / 2 - 2, alpha("#fff27a", 22 * i), ol=None)
    k = h / 200
    c.rect(12, 14 * k, w - 12, h - 4, col, r=12, ol=edge, lw=4)
    c.rect(w / 2 - 10, 4 * k, w / 2 + 10, h - 4, "#ffd23f", ol=shade("#ffd23f", 0.6), lw=2)
    c.rect(4, 4 * k, w - 4, 24 * k, shade(col, 1.25), r=8, ol=edge, lw=4)
    c.rect(w / 2 - 10, 4 * k, w / 2 + 10, 24 * k, "#ffd23f", ol=shade("#ffd23f", 0.6), lw=2)
    # the day label's tag, hung over the lid, and the amount's strip
    c.rect(18, 16 * k, w - 18, 148 * k, "#ffffff", r=16, ol=edge, lw=3)
    c.rect(18, 152 * k, w - 18, 186 * k, "#fff4d6", r=14, ol=edge, lw=3)
    # the bow on top of it all, small enough to leave the tag's words alone
    for sx in (-1, 1):
        c.ell(w / 2 + sx * 15, 6 * k, 15, 6 * k, "#ffd23f", ol=shade("#ffd23f", 0.55), lw=2.5)
    c.ell(w / 2, 8 * k, 6, 6 * k, "#ffb703", ol=shade("#ffd23f", 0.55), lw=2.5)
    return c.image()


@painter("phasecard")
def p_phasecard(w, h, a):
    k = num(a, "number", 1)
    show = a.get("show")
    col = BRIGHT[(k - 1) % 8]
    c = Canvas(w, h)
    c.rect(10, 18, w - 10, h - 4, shade(col, 0.6), r=40, ol=None)
    c.rect(10, 10, w - 10, h - 12, "#ffffff", r=40, ol=shade(col, 0.5), lw=8)
    c.rect(30, 30, w - 30, h - 32, shade(col, 1.45), r=28, ol=None)
    art = {"card": lambda: envelope(260, 290, "open"), "tea": lambda: kettle(260, 236, "whole"),
           "cookies": lambda: dish_img(300, 230, "cookies"), "dress": lambda: dress_thumb(220, 280, 1),
           "table": lambda: teaset(330, 190, 3), "hat": lambda: party_cap(220, 300, 4, 3),
           "eating": lambda: food_img(220, 200, "burger"), "photo": lambda: button_img(230, 230, "camera", "#2f9ee0")}[show]()
    c.paste(art, w / 2, h / 2 + 10)
    c.ell(64, 64, 40, 40, col, ol="#ffffff", lw=5)
    c.text(64, 64, str(k), 44, fill="#ffffff", ol=shade(col, 0.4), olw=3)
    return c.image()


def fit(im, w, h):
    """Crops a picture to what is drawn and scales it into w x h."""
    bb = im.getbbox()
    if bb:
        im = im.crop(bb)
    s = min(w / im.width, h / im.height)
    return im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)


def button_img(w, h, ic, col):
    return p_button(w, h, {"icon": ic, "color": col})


@painter("rig")
def p_rig(w, h, a):
    f = num(a, "friend", 1)
    part = a["part"]
    if part in ("ear_L", "ear_R", "face", "white_part_L", "white_part_R", "eyeball_L", "eyeball_R", "nose", "hair",
                "backhair"):
        return rig.paint_part(f, part, w, h)
    if part == "body":
        return rig.paint_part(f, "body", w, h, style=a.get("style"))
    if part == "dress":
        return rig.paint_part(1, "dress", w, h, number=num(a, "number", 1))
    if part in ("eyelid", "eyebrow"):
        return rig.paint_part(f, part, w, h, side=a["side"], frame=num(a, "frame", 1))
    if part == "lips":
        return rig.paint_part(f, "lips", w, h, frame=num(a, "frame", 14))
    raise ValueError(part)


def dress_thumb(w, h, k):
    im = rig.paint_part(1, "dress", 460, 560, number=k)
    bb = im.getbbox()
    im = im.crop(bb)
    s = min((w - 16) / im.width, (h - 16) / im.height)
    im = im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(im, ((w - im.width) // 2, (h - im.height) // 2))
    return out


@painter("dressthumb")
def p_dressthumb(w, h, a):
    c = Canvas(w, h)
    k = num(a, "number", 1)
    c.rect(4, 4, w - 4, h - 4, "#ffffff", r=18, ol="#e58fb5", lw=4)
    c.paste(dress_thumb(w - 16, h - 16, k), w / 2, h / 2)
    return c.image()


# --------------------------------------------------------------------------------------- caps

def party_cap(w, h, colour_no, ribbon_no, part="whole"):
    c = Canvas(w, h)
    cx = w / 2
    base, tip = h * 0.58, h * 0.01 + 20
    half = w * 0.46
    col = (255, 255, 255) if colour_no == 0 else CAP_COLOURS[colour_no - 1]
    cone = [(cx, tip), (cx + half, base), (cx - half, base)]
    if part in ("tinted", "whole"):
        c.poly(cone, col if part == "whole" else "#ffffff", ol="#5a5a6a", lw=5)
    if part in ("decor", "whole"):
        # stripes, a brim band and a pom-pom; transparent elsewhere so the tint shows through
        for t in (0.35, 0.65):
            y = tip + (base - tip) * t
            hw = half * t
            c.line([(cx - hw + 6, y + 10), (cx + hw - 6, y - 10)], alpha("#ffffff", 235), 12)
        c.ell(cx, base, half + 8, 16, "#ffd23f", ol="#b7791f", lw=4)
        for i in range(7):
            c.ell(cx - half + 10 + i * (2 * half - 20) / 6, base, 6, 6, "#ff5d8f", ol=None)
        c.ell(cx, tip, 24, 24, "#fff27a", ol="#b7791f", lw=4)
    if part == "whole" and ribbon_no:
        c.paste(ribbon_flower(110, 110, ribbon_no), w / 1.7, h * 0.5)
    return c.image()


@painter("cap")
def p_cap(w, h, a):
    return party_cap(w, h, 0, 0, a.get("part", "tinted"))


def ribbon_flower(w, h, k):
    c = Canvas(w, h)
    if k == 0:
        return c.image()
    col = BRIGHT[(k - 1) % 8]
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    kind = (k - 1) % 4
    if kind == 0:       # a bow
        c.poly([(cx, cy), (cx - r, cy - r * 0.6), (cx - r, cy + r * 0.6)], col, lw=3)
        c.poly([(cx, cy), (cx + r, cy - r * 0.6), (cx + r, cy + r * 0.6)], col, lw=3)
        c.ell(cx, cy, r * 0.25, r * 0.25, shade(col, 0.8), lw=3)
    elif kind == 1:     # a daisy
        for i in range(8):
            an = math.radians(i * 45)
            c.ell(cx + r * 0.55 * math.cos(an), cy + r * 0.55 * math.sin(an), r * 0.3, r * 0.3, col, lw=2)
        c.ell(cx, cy, r * 0.32, r * 0.32, "#ffd23f", lw=3)
    elif kind == 2:     # a rosette
        c.star(cx, cy, r, 10, 0.75, fill=col, lw=3)
        c.ell(cx, cy, r * 0.5, r * 0.5, shade(col, 1.3), lw=3)
        c.ell(cx, cy, r * 0.2, r * 0.2, "#ffffff", ol=None)
    else:               # a heart bow
        c.heart(cx - r * 0.4, cy, r * 0.55, col, lw=3)
        c.heart(cx + r * 0.4, cy, r * 0.55, col, lw=3)
        c.ell(cx, cy + 2, r * 0.2, r * 0.2, "#ffd23f", lw=2)
    return c.image()


@painter("capribbon")
def p_capribbon(w, h, a):
    return ribbon_flower(w, h, num(a, "number", 1))


def thumb_card(w, h):
    """The white, lilac-edged card a cap or ribbon thumbnail sits on."""
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, "#ffffff", r=20, ol="#c9a0d9", lw=4)
    return c


@painter("capthumb")
def p_capthumb(w, h, a):
    k = num(a, "number", 1)
    c = thumb_card(w, h)
    c.paste(fit(party_cap(300, 460, k, 0), w - 24, h - 20), w / 2, h / 2)
    return c.image()


@painter("ribbonthumb")
def p_ribbonthumb(w, h, a):
    k = num(a, "number", 1)
    c = thumb_card(w, h)
    c.paste(ribbon_flower(int(w * 0.8), int(h * 0.8), k), w / 2, h / 2)
    return c.image()


@painter("speechbubble")
def p_speechbubble(w, h, a):
    """A speech bubble whose tail leaves its lower left corner: a rounded box, so two or three short
    lines fill it."""
    c = Canvas(w, h)
    body = h - 36
    c.poly([(34, body - 8), (12, h - 4), (78, body - 8)], "#ffffff", ol="#e58fb5", lw=4)
    c.rect(5, 5, w - 5, body, "#ffffff", r=min(40, body / 2 - 2), ol="#e58fb5", lw=5)
    c.poly([(38, body - 12), (18, h - 10), (74, body - 12)], "#ffffff", ol=None)
    return c.image()


@painter("hand")
def p_hand(w, h, a):
    c = Canvas(w, h)
    skin = "#ffd9bf"
    # pointing up: the finger tip at the top centre
    c.rect(w * 0.22, h * 0.45, w * 0.82, h * 0.92, skin, r=22, lw=4)
    c.rect(w * 0.38, h * 0.04, w * 0.6, h * 0.6, skin, r=12, lw=4)
    for i in range(3):
        x = w * 0.6 + i * 0
        c.arc(w * 0.48 + i * w * 0.12, h * 0.5, w * 0.07, h * 0.05, 200, 340, shade(skin, 0.6), 3)
    c.rect(w * 0.22, h * 0.85, w * 0.82, h * 0.98, "#4da6ff", r=6, lw=3)
    c.ell(w * 0.49, h * 0.12, w * 0.06, h * 0.04, "#ffffff", ol=None)
    return c.image()


@painter("sidepanel")
def p_sidepanel(w, h, a):
    c = Canvas(w, h)
    c.rect(6, 14, w - 6, h - 2, (60, 30, 60, 70), r=36, ol=None)
    c.rect(6, 6, w - 6, h - 10, "#ffe9f2", r=36, ol="#e58fb5", lw=6)
    for i in range(10):
        c.ell(30 + i * (w - 60) / 9, 12, 9, 9, BRIGHT[i % 8], ol=None)
    return c.image()


@painter("tile")
def p_tile(w, h, a):
    c = Canvas(w, h)
    c.rect(6, 10, w - 6, h - 2, (60, 30, 60, 60), r=24, ol=None)
    c.rect(6, 6, w - 6, h - 8, "#ffffff", r=24, ol="#c9a0d9", lw=4)
    return c.image()


@painter("hitzone")
def p_hitzone(w, h, a):
    c = Canvas(w, h)
    for i in range(16):
        a0 = i * 22.5
        c.arc(w / 2, h / 2, w / 2 - 4, h / 2 - 4, a0, a0 + 11, alpha("#ff5d8f", 160), 3)
    return c.image()


# ------------------------------------------------------------------------------------- card making

def envelope(w, h, part):
    c = Canvas(w, h)
    col = "#ffb3d1"
    if part in ("back", "open"):
        c.rect(6, 40, w - 6, h - 6, col, r=18, lw=5)
        c.poly([(6, 60), (w / 2, 6), (w - 6, 60)], shade(col, 0.9), lw=4)
    if part == "open":
        c.rect(40, 30, w - 40, h * 0.6, "#ffffff", r=10, lw=3)
        c.heart(w / 2, h * 0.35, 30, "#ff5d8f", lw=3)
    if part in ("front", "open"):
        c.poly([(6, h * 0.38), (w / 2, h * 0.7), (w - 6, h * 0.38), (w - 6, h - 6), (6, h - 6)], shade(col, 1.1), lw=5)
        c.heart(w / 2, h * 0.72, 34, "#e8303a", lw=4)
        if part == "front":
            c.rect(6, 40, w - 6, h * 0.4, shade(col, 1.2), r=18, lw=5)
            c.poly([(6, 44), (w / 2, h * 0.42), (w - 6, 44)], None, ol=shade(col, 0.6), lw=4)
    return c.image()


@painter("envelope")
def p_envelope(w, h, a):
    return envelope(w, h, a.get("part", "back"))


@painter("desk")
def p_desk(w, h, a):
    c = Canvas(w, h)
    c.rect(0, 10, w, h, "#d99a5e", r=16, ol="#8a5a30", lw=5)
    c.rect(0, 10, w, 34, "#e8b07a", r=12, ol="#8a5a30", lw=4)
    return c.image()


@painter("message")
def p_message(w, h, a):
    c = Canvas(w, h)
    c.rect(10, 16, w - 10, h - 4, (60, 30, 60, 70), r=40, ol=None)
    c.rect(10, 10, w - 10, h - 12, "#fff6fb", r=40, ol="#ff7aa8", lw=6)
    icon(c, "gift", w / 2, h * 0.42, h * 0.3, "#ff7aa8")
    c.paste(button_img(70, 70, "play", "#3cb44b"), w / 2, h * 0.8)
    return c.image()


STICKERS = ["heart", "star", "sun", "flower", "moon", "rainbow", "butterfly", "smile"]


def sticker_img(w, h, k):
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    kind = STICKERS[(k - 1) % 8]
    c.ell(cx, cy, r, r, "#ffffff", ol="#d0c4e0", lw=3)
    r *= 0.8
    if kind == "heart":
        c.heart(cx, cy, r, "#ff5d8f")
    elif kind == "star":
        c.star(cx, cy, r, 5, fill="#ffd23f")
    elif kind == "sun":
        for i in range(12):
            an = math.radians(i * 30)
            c.line([(cx + r * 0.6 * math.cos(an), cy + r * 0.6 * math.sin(an)), (cx + r * math.cos(an), cy + r * math.sin(an))], "#ffb703", r * 0.14)
        c.ell(cx, cy, r * 0.55, r * 0.55, "#ffd23f")
    elif kind == "flower":
        for i in range(6):
            an = math.radians(i * 60)
            c.ell(cx + r * 0.5 * math.cos(an), cy + r * 0.5 * math.sin(an), r * 0.34, r * 0.34, "#ff8fb1", lw=2)
        c.ell(cx, cy, r * 0.3, r * 0.3, "#ffd23f")
    elif kind == "moon":
        c.ell(cx, cy, r * 0.8, r * 0.8, "#ffe066")
        c.ell(cx + r * 0.4, cy - r * 0.25, r * 0.65, r * 0.65, "#ffffff", ol=None)
    elif kind == "rainbow":
        for i, col in enumerate(["#ff4d4d", "#ff8a3d", "#ffd23f", "#5ed16a", "#4da6ff", "#b07cff"]):
            c.arc(cx, cy + r * 0.4, r * (0.95 - i * 0.11), r * (0.95 - i * 0.11), 0, 180, col, r * 0.11)
    elif kind == "butterfly":
        for s in (-1, 1):
            c.ell(cx + s * r * 0.42, cy - r * 0.25, r * 0.4, r * 0.36, "#b07cff")
            c.ell(cx + s * r * 0.35, cy + r * 0.35, r * 0.3, r * 0.26, "#ff8fb1")
        c.ell(cx, cy, r * 0.1, r * 0.55, INK, ol=None)
    else:
        c.ell(cx, cy, r * 0.85, r * 0.85, "#ffd23f")
        c.ell(cx - r * 0.3, cy - r * 0.2, r * 0.1, r * 0.14, INK, ol=None)
        c.ell(cx + r * 0.3, cy - r * 0.2, r * 0.1, r * 0.14, INK, ol=None)
        c.arc(cx, cy + r * 0.05, r * 0.45, r * 0.35, 200, 340, INK, r * 0.1)
    return c.image()


@painter("sticker")
def p_sticker(w, h, a):
    return sticker_img(w, h, num(a, "number", 1))


@painter("bow")
def p_bow(w, h, a):
    k = num(a, "number", 1)
    col = BRIGHT[(k - 1) % 8]
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    c.poly([(cx - 6, cy + 4), (cx - 30, h - 6), (cx - 10, h - 14), (cx + 2, cy + 8)], shade(col, 0.85), lw=3)
    c.poly([(cx + 6, cy + 4), (cx + 30, h - 6), (cx + 10, h - 14), (cx - 2, cy + 8)], shade(col, 0.85), lw=3)
    c.poly([(cx, cy), (6, 8), (4, cy + 10), (cx - 4, cy + 6)], col, lw=4)
    c.poly([(cx, cy), (w - 6, 8), (w - 4, cy + 10), (cx + 4, cy + 6)], col, lw=4)
    pat = k % 3
    if pat == 1:
        for x, y in ((cx - 40, cy - 10), (cx + 40, cy - 10)):
            c.ell(x, y, 5, 5, "#ffffff", ol=None)
    elif pat == 2:
        c.line([(cx - 50, cy - 20), (cx - 20, cy)], "#ffffff", 3)
        c.line([(cx + 50, cy - 20), (cx + 20, cy)], "#ffffff", 3)
    c.ell(cx, cy + 2, 14, 12, shade(col, 0.75), lw=3)
    return c.image()


TOYS = ["teddy", "ball", "duck", "car", "rocket", "kite", "robot", "doll"]


def toy_img(w, h, k):
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 8
    kind = TOYS[(k - 1) % 8]
    if kind == "teddy":
        for s in (-1, 1):
            c.ell(cx + s * r * 0.55, cy - r * 0.6, r * 0.25, r * 0.25, "#b5763c")
        c.ell(cx, cy + r * 0.45, r * 0.55, r * 0.45, "#b5763c")
        c.ell(cx, cy - r * 0.2, r * 0.55, r * 0.5, "#c98a4a")
        c.ell(cx, cy - r * 0.05, r * 0.22, r * 0.16, "#f2d1a8", lw=2)
        c.ell(cx, cy - r * 0.1, r * 0.07, r * 0.05, INK, ol=None)
        for s in (-1, 1):
            c.ell(cx + s * r * 0.22, cy - r * 0.32, r * 0.06, r * 0.07, INK, ol=None)
    elif kind == "ball":
        c.ell(cx, cy, r * 0.9, r * 0.9, "#ff4d4d")
        c.d.pieslice([*c.P(cx - r * 0.9, cy - r * 0.9), *c.P(cx + r * 0.9, cy + r * 0.9)], 0, 120, fill=rgb("#ffd23f"))
        c.d.pieslice([*c.P(cx - r * 0.9, cy - r * 0.9), *c.P(cx + r * 0.9, cy + r * 0.9)], 120, 240, fill=rgb("#4da6ff"))
        c.ell(cx, cy, r * 0.9, r * 0.9, None, ol=INK, lw=3)
        c.ell(cx, cy, r * 0.2, r * 0.2, "#ffffff")
    elif kind == "duck":
        c.ell(cx, cy + r * 0.3, r * 0.8, r * 0.5, "#ffd23f")
        c.ell(cx - r * 0.3, cy - r * 0.35, r * 0.4, r * 0.4, "#ffd23f")
        c.poly([(cx - r * 0.68, cy - r * 0.35), (cx - r * 1.0, cy - r * 0.25), (cx - r * 0.68, cy - r * 0.15)], "#ff8a3d", lw=2)
        c.ell(cx - r * 0.38, cy - r * 0.45, r * 0.07, r * 0.07, INK, ol=None)
    elif kind == "car":
        c.rect(cx - r, cy - r * 0.1, cx + r, cy + r * 0.45, "#4da6ff", r=10)
        c.rect(cx - r * 0.5, cy - r * 0.55, cx + r * 0.45, cy, "#7fd1ff", r=10)
        for s in (-1, 1):
            c.ell(cx + s * r * 0.55, cy + r * 0.5, r * 0.25, r * 0.25, INK, ol="#000000")
            c.ell(cx + s * r * 0.55, cy + r * 0.5, r * 0.1, r * 0.1, "#d9dde6", ol=None)
    elif kind == "rocket":
        c.poly([(cx, cy - r), (cx + r * 0.35, cy - r * 0.3), (cx + r * 0.35, cy + r * 0.5), (cx - r * 0.35, cy + r * 0.5),
                (cx - r * 0.35, cy - r * 0.3)], "#e6e9f0")
        c.ell(cx, cy - r * 0.2, r * 0.16, r * 0.16, "#4da6ff")
        for s in (-1, 1):
            c.poly([(cx + s * r * 0.35, cy + r * 0.1), (cx + s * r * 0.7, cy + r * 0.6), (cx + s * r * 0.35, cy + r * 0.5)], "#ff4d4d")
        c.poly([(cx - r * 0.2, cy + r * 0.5), (cx, cy + r), (cx + r * 0.2, cy + r * 0.5)], "#ffb703")
    elif kind == "kite":
        c.poly([(cx, cy - r), (cx + r * 0.6, cy - r * 0.1), (cx, cy + r * 0.5), (cx - r * 0.6, cy - r * 0.1)], "#b07cff")
        c.line([(cx, cy - r), (cx, cy + r * 0.5)], INK, 2)
        c.line([(cx - r * 0.6, cy - r * 0.1), (cx + r * 0.6, cy - r * 0.1)], INK, 2)
        c.line([(cx, cy + r * 0.5), (cx + r * 0.2, cy + r * 0.7), (cx - r * 0.1, cy + r * 0.85), (cx + r * 0.15, cy + r)], INK, 2)
    elif kind == "robot":
        c.rect(cx - r * 0.5, cy - r * 0.1, cx + r * 0.5, cy + r * 0.8, "#9aa4b8", r=8)
        c.rect(cx - r * 0.42, cy - r * 0.75, cx + r * 0.42, cy - r * 0.1, "#c0c8d8", r=10)
        c.line([(cx, cy - r * 0.75), (cx, cy - r * 0.95)], INK, 3)
        c.ell(cx, cy - r * 0.98, r * 0.08, r * 0.08, "#ff4d4d")
        for s in (-1, 1):
            c.ell(cx + s * r * 0.18, cy - r * 0.45, r * 0.1, r * 0.1, "#7fd1ff")
        c.rect(cx - r * 0.25, cy + r * 0.15, cx + r * 0.25, cy + r * 0.35, "#ffd23f", r=4)
    else:
        c.poly([(cx - r * 0.6, cy + r * 0.9), (cx, cy - r * 0.1), (cx + r * 0.6, cy + r * 0.9)], "#ff8fb1")
        c.ell(cx, cy - r * 0.45, r * 0.38, r * 0.38, "#ffd9bf")
        c.arc(cx, cy - r * 0.5, r * 0.42, r * 0.42, 0, 180, "#a0522d", r * 0.16)
        for s in (-1, 1):
            c.ell(cx + s * r * 0.13, cy - r * 0.45, r * 0.05, r * 0.06, INK, ol=None)
        c.arc(cx, cy - r * 0.35, r * 0.12, r * 0.08, 200, 340, INK, 2)
    return c.image()


@painter("toy")
def p_toy(w, h, a):
    return toy_img(w, h, num(a, "number", 1))


@painter("lettering")
def p_lettering(w, h, a):
    """A word sticker without its word: the game writes the word over it in the child's language (the
    sticker's number picks its colour, as the thumbnail's "Aa" shows it)."""
    k = num(a, "number", 1)
    c = Canvas(w, h)
    kinds = ["display", "fancy", "serif", "dejavu", "bold", "fancy", "display", "serif"]
    col = BRIGHT[(k - 1) % 8]
    kind = kinds[(k - 1) % 8]
    if "thumb" in a:
        c.rect(4, 4, w - 4, h - 4, "#ffffff", r=18, ol="#c9a0d9", lw=4)
        c.text(w / 2, h / 2, "Aa", h * 0.5, fill=col, kind=kind, ol=shade(col, 0.4), olw=3)
        return c.image()
    r = h / 2 - 6
    c.rect(6, 8, w - 4, h - 2, (60, 30, 60, 60), r=r, ol=None)
    c.rect(4, 4, w - 6, h - 6, "#ffffff", r=r, ol=col, lw=5)
    c.rect(12, 12, w - 14, h - 14, shade(col, 1.55), r=r - 8, ol=None)
    return c.image()


@painter("chocolate")
def p_chocolate(w, h, a):
    k = num(a, "number", 1)
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    wrap = BRIGHT[(k - 1) % 8]
    shape = (k - 1) % 4
    if shape == 0:
        for s in (-1, 1):
            c.poly([(cx + s * r * 0.55, cy), (cx + s * r, cy - r * 0.45), (cx + s * r, cy + r * 0.45)], wrap, lw=2)
        c.ell(cx, cy, r * 0.6, r * 0.5, "#7a4a2a", lw=3)
        c.ell(cx - r * 0.2, cy - r * 0.2, r * 0.15, r * 0.1, "#a0683a", ol=None)
    elif shape == 1:
        c.heart(cx, cy, r * 0.85, "#7a4a2a", lw=3)
        c.heart(cx, cy, r * 0.4, wrap, ol=None)
    elif shape == 2:
        c.rect(cx - r * 0.8, cy - r * 0.55, cx + r * 0.8, cy + r * 0.55, "#7a4a2a", r=6, lw=3)
        for i in range(3):
            c.line([(cx - r * 0.8 + (i + 1) * r * 0.4, cy - r * 0.55), (cx - r * 0.8 + (i + 1) * r * 0.4, cy + r * 0.55)], "#5a3420", 2)
        c.rect(cx - r * 0.8, cy - r * 0.1, cx + r * 0.8, cy + r * 0.55, wrap, ol=shade(wrap, 0.5), lw=2)
    else:
        c.star(cx, cy, r * 0.9, 5, fill="#7a4a2a", lw=3)
        c.ell(cx, cy, r * 0.2, r * 0.2, wrap, ol=None)
    return c.image()


@painter("giftbag")
def p_giftbag(w, h, a):
    c = Canvas(w, h)
    col = alpha("#cfeeff", 200)
    if "closed" in a:
        c.poly([(50, h - 10), (w - 50, h - 10), (w - 80, 120), (w / 2 + 14, 70), (w / 2 - 14, 70), (80, 120)], col, ol="#6aa9d9", lw=5)
        c.poly([(w / 2 - 14, 70), (w / 2 - 60, 14), (w / 2 + 60, 14), (w / 2 + 14, 70)], col, ol="#6aa9d9", lw=4)
        c.ell(w / 2, 72, 18, 12, "#ff5d8f", lw=3)
    else:
        c.poly([(50, h - 10), (w - 50, h - 10), (w - 30, 40), (30, 40)], col, ol="#6aa9d9", lw=5)
        c.ell(w / 2, 40, w / 2 - 30, 16, alpha("#eaf7ff", 220), ol="#6aa9d9", lw=4)
    c.line([(80, h - 40), (110, 150)], alpha("#ffffff", 200), 8)
    return c.image()


# ------------------------------------------------------------------------------------- tea making

@painter("counter")
def p_counter(w, h, a):
    c = Canvas(w, h)
    c.rect(0, 30, w, h, "#f2d4b0", ol="#a0683a", lw=5)
    c.rect(0, 10, w, 46, "#ffffff", r=8, ol="#a0683a", lw=4)
    for x in range(60, w, 200):
        c.rect(x, 80, x + 140, h - 20, "#e8c294", r=10, ol="#a0683a", lw=3)
        c.ell(x + 70, 100, 8, 8, "#ffffff")
    return c.image()


@painter("stove")
def p_stove(w, h, a):
    c = Canvas(w, h)
    c.rect(10, 60, w - 10, h - 10, "#e6e9f0", r=16, lw=5)
    c.rect(10, 40, w - 10, 80, "#c0c6d6", r=12, lw=4)
    c.ell(w * 0.3, 52, 50, 12, "#4a5060", lw=3)
    c.ell(w * 0.3, 50, 30, 7, "#2a2f3a", ol=None)
    for i in range(3):
        c.ell(60 + i * 70, h - 50, 16, 16, ["#ff4d4d", "#ffd23f", "#4da6ff"][i], lw=3)
    return c.image()


@painter("flame")
def p_flame(w, h, a):
    k = num(a, "frame", 1)
    c = Canvas(w, h)
    n = 5
    for i in range(n):
        x = 15 + (w - 30) * (i + 0.5) / n
        fh = h * (0.55 + 0.35 * abs(math.sin((i + k) * 1.3)))
        c.poly([(x - 12, h - 8), (x - 4 + (k % 2) * 4, h - 8 - fh), (x + 12, h - 8)], "#4da6ff", ol="#2f6fd0", lw=2)
        c.poly([(x - 6, h - 8), (x, h - 8 - fh * 0.55), (x + 6, h - 8)], "#bfe6ff", ol=None)
    return c.image()


@painter("lighter")
def p_lighter(w, h, a):
    c = Canvas(w, h)
    c.rect(8, h * 0.25, w * 0.55, h * 0.85, "#ff5d8f", r=14, lw=4)
    c.rect(w * 0.55, h * 0.4, w - 6, h * 0.6, "#c0c6d6", r=6, lw=3)
    c.rect(w * 0.3, h * 0.1, w * 0.45, h * 0.3, "#ffd23f", r=4, lw=3)
    return c.image()


@painter("jug")
def p_jug(w, h, a):
    c = Canvas(w, h)
    c.arc(w * 0.78, h * 0.5, w * 0.2, h * 0.2, -80, 80, "#4da6ff", 9)
    c.poly([(w * 0.2, 20), (w * 0.7, 20), (w * 0.8, h - 10), (w * 0.12, h - 10)], alpha("#cfeeff", 230), ol="#4a8fd0", lw=5)
    c.poly([(w * 0.2, 20), (w * 0.06, 8), (w * 0.3, 26)], alpha("#cfeeff", 230), ol="#4a8fd0", lw=4)
    c.rect(w * 0.17, h * 0.4, w * 0.75, h - 14, alpha("#4da6ff", 200), ol=None)
    return c.image()


@painter("water")
def p_water(w, h, a):
    k = num(a, "frame", 1)
    c = Canvas(w, h)
    pts = [(w * 0.35 + 8 * math.sin(y / 18 + k * 1.5), y) for y in range(0, h, 8)]
    c.line(pts, alpha("#4da6ff", 220), 22)
    c.line([(x + 4, y) for x, y in pts], alpha("#cfeeff", 230), 7)
    for i in range(4):
        c.ell(w * 0.5 + (i % 2) * 20, h - 20 - i * 30 - k * 8, 5, 6, "#7fd1ff", ol=None)
    return c.image()


def kettle(w, h, part):
    c = Canvas(w, h)
    col = "#ff7a59"
    cx = w * 0.48
    if part in ("body", "whole"):
        c.poly([(cx + 60, h * 0.6), (w - 8, h * 0.3), (w - 18, h * 0.26), (cx + 50, h * 0.5)], col, lw=4)
        c.arc(cx, h * 0.42, 64, 50, 20, 160, INK, 10)
        c.arc(cx, h * 0.42, 64, 50, 20, 160, "#ffd23f", 6)
        c.ell(cx, h * 0.68, 78, 58, col, lw=5)
        c.rect(cx - 62, h * 0.88, cx + 62, h * 0.94, shade(col, 0.7), r=4, lw=3)
        c.heart(cx, h * 0.7, 18, "#ffffff", lw=2)
    if part in ("lid", "whole"):
        c.ell(cx, h * 0.42, 46, 12, shade(col, 1.2), lw=4)
        c.ell(cx, h * 0.36, 12, 10, "#ffd23f", lw=3)
    return c.image()


@painter("kettle")
def p_kettle(w, h, a):
    return kettle(w, h, a.get("part", "body"))


@painter("timer")
def p_timer(w, h, a):
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    if a.get("part") == "hand":
        c.line([(cx, cy), (cx, cy - r * 0.72)], "#e8303a", 6)
        c.ell(cx, cy, 8, 8, "#e8303a", lw=2)
        return c.image()
    c.ell(cx, cy, r, r, "#ff7aa8", lw=5)
    c.ell(cx, cy, r * 0.84, r * 0.84, "#ffffff", ol="#d8688f", lw=3)
    for i in range(12):
        an = math.radians(i * 30)
        c.line([(cx + r * 0.7 * math.cos(an), cy + r * 0.7 * math.sin(an)), (cx + r * 0.78 * math.cos(an), cy + r * 0.78 * math.sin(an))], INK, 3)
    return c.image()


# ---------------------------------------------------------------------------------- cookie making

@painter("workbench")
def p_workbench(w, h, a):
    c = Canvas(w, h)
    c.rect(6, 14, w - 6, h - 2, (60, 30, 20, 70), r=30, ol=None)
    c.rect(6, 6, w - 6, h - 10, "#f7e3c6", r=30, ol="#a0683a", lw=6)
    for y in range(60, h - 20, 70):
        c.line([(20, y), (w - 20, y)], "#ecd2ad", 3)
    return c.image()


def dish_img(w, h, holds):
    c = Canvas(w, h)
    cx, cy = w / 2, h * 0.62
    if holds in ("bowl", "bowlback"):
        c.poly([(12, h * 0.35), (w - 12, h * 0.35)] + [(cx + (w / 2 - 12) * math.cos(t), h * 0.35 + (h * 0.58) * math.sin(t))
                                                      for t in [math.pi * i / 20 for i in range(21)]],
               "#7fd1ff" if holds == "bowl" else "#5fb0e0", lw=5)
        c.ell(cx, h * 0.35, w / 2 - 12, h * 0.1, "#e8f7ff" if holds == "bowl" else "#bfe4f7", lw=4)
        if holds == "bowl":
            c.heart(cx, h * 0.66, 16, "#ffffff", lw=2)
        return c.image()
    c.ell(cx, cy, w / 2 - 8, h * 0.3, "#ffffff", ol="#9aa4b8", lw=4)
    c.ell(cx, cy - 4, w / 2 - 34, h * 0.18, "#eef2f8", ol=None)
    r = min(w, h) * 0.3
    if holds == "egg":
        c.ell(cx, cy - r * 0.5, r * 0.55, r * 0.7, "#fff6e6", lw=3)
    elif holds == "shell":
        for s in (-1, 1):
            c.poly([(cx + s * 30 - 18, cy - 6), (cx + s * 30 + 18, cy - 6), (cx + s * 30 + 10, cy - 26), (cx + s * 30, cy - 14),
                    (cx + s * 30 - 10, cy - 26)], "#fff6e6", lw=3)
    elif holds == "cookies":
        for i, (dx, dy) in enumerate(((-30, -10), (28, -10), (0, -28))):
            c.ell(cx + dx, cy + dy, r * 0.45, r * 0.36, "#d99a5e", ol="#8a5a30", lw=3)
            c.ell(cx + dx - 6, cy + dy - 3, 4, 4, "#5a3420", ol=None)
            c.ell(cx + dx + 7, cy + dy + 4, 4, 4, "#5a3420", ol=None)
    elif holds == "flour":
        c.ell(cx, cy - 10, r * 0.9, r * 0.55, "#ffffff", ol="#d0d4dc", lw=3)
        c.rect(cx - r * 0.5, cy - r * 1.3, cx + r * 0.5, cy - r * 0.2, "#f2e2c4", r=8, lw=3)
        c.text(cx, cy - r * 0.75, "F", r * 0.5, fill="#a0683a", ol=None)
    elif holds == "milk":
        c.rect(cx - r * 0.45, cy - r * 1.4, cx + r * 0.45, cy - 4, "#ffffff", r=8, ol="#4da6ff", lw=4)
        c.poly([(cx - r * 0.45, cy - r * 1.4), (cx, cy - r * 1.8), (cx + r * 0.45, cy - r * 1.4)], "#4da6ff", lw=3)
        c.ell(cx, cy - r * 0.7, r * 0.25, r * 0.2, "#4da6ff", ol=None)
    elif holds == "sugar":
        for i in range(6):
            c.rect(cx - 30 + (i % 3) * 22, cy - 24 - (i // 3) * 18, cx - 12 + (i % 3) * 22, cy - 8 - (i // 3) * 18, "#ffffff", r=3, ol="#b0b7c6", lw=2)
    elif holds == "butter":
        c.poly([(cx - r * 0.8, cy - 10), (cx + r * 0.5, cy - 10), (cx + r * 0.8, cy - 26), (cx - r * 0.5, cy - 26)], "#ffe066", lw=3)
        c.rect(cx - r * 0.8, cy - 10, cx + r * 0.5, cy + 4, "#ffd23f", lw=3)
    elif holds == "chocochips":
        rng = random.Random(7)
        for i in range(12):
            c.ell(cx + rng.randint(-40, 40), cy - 6 + rng.randint(-12, 8), 6, 5, "#5a3420", ol=None)
    elif holds == "sprinkles":
        rng = random.Random(8)
        for i in range(16):
            x, y = cx + rng.randint(-44, 44), cy - 6 + rng.randint(-12, 8)
            c.line([(x, y), (x + 8, y - 4)], BRIGHT[i % 8], 4)
    elif holds == "recipe":
        c.rect(cx - r * 0.9, cy - r * 1.4, cx + r * 0.9, cy, "#fffbe6", r=6, ol="#a0683a", lw=3)
        for i in range(3):
            c.ell(cx - r * 0.6, cy - r * 1.1 + i * 18, 5, 5, BRIGHT[i], ol=None)
            c.line([(cx - r * 0.4, cy - r * 1.1 + i * 18), (cx + r * 0.7, cy - r * 1.1 + i * 18)], "#c0a080", 3)
    elif holds == "mixer":
        c.paste(mixer_img(int(w * 0.5), int(h * 0.9), 1), cx, cy - r * 0.7)
    return c.image()


@painter("dish")
def p_dish(w, h, a):
    return dish_img(w, h, a.get("holds", "nothing"))


@painter("check")
def p_check(w, h, a):
    c = Canvas(w, h)
    c.ell(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#3cb44b", ol="#ffffff", lw=3)
    icon(c, "done", w / 2, h / 2, w * 0.4, "#3cb44b")
    return c.image()


@painter("egg")
def p_egg(w, h, a):
    k = num(a, "frame", 0)
    c = Canvas(w, h)
    cx, cy = w / 2, h * 0.55
    if k == 0:
        c.ell(cx, cy, w * 0.32, h * 0.4, "#fff6e6", ol="#c9a37a", lw=4)
        c.ell(cx - 10, cy - 14, 8, 10, "#ffffff", ol=None)
    elif k == 1:
        c.ell(cx, cy, w * 0.32, h * 0.4, "#fff6e6", ol="#c9a37a", lw=4)
        c.line([(cx - 30, cy - 4), (cx - 12, cy + 6), (cx, cy - 6), (cx + 12, cy + 6), (cx + 30, cy - 4)], "#8a6b55", 3)
    elif k == 2:
        for s in (-1, 1):
            c.poly([(cx + s * 8, cy), (cx + s * 40, cy - 26), (cx + s * 36, cy - 50), (cx + s * 10, cy - 40)], "#fff6e6", ol="#c9a37a", lw=3)
        c.ell(cx, cy + 20, 14, 18, "#ffd23f", ol="#e0a82a", lw=2)
    elif k == 3:
        for s in (-1, 1):
            c.poly([(cx + s * 14, cy - 30), (cx + s * 44, cy - 40), (cx + s * 40, cy - 62)], "#fff6e6", ol="#c9a37a", lw=3)
    return c.image()     # frame 4: the egg has gone into the bowl


@painter("butter")
def p_butter(w, h, a):
    c = Canvas(w, h)
    c.poly([(8, h * 0.45), (w * 0.65, h * 0.45), (w - 6, h * 0.2), (w * 0.35, h * 0.2)], "#ffe066", lw=3)
    c.rect(8, h * 0.45, w * 0.65, h - 8, "#ffd23f", lw=3)
    c.poly([(w * 0.65, h * 0.45), (w - 6, h * 0.2), (w - 6, h * 0.7), (w * 0.65, h - 8)], "#e6b800", lw=3)
    return c.image()


@painter("dough")
def p_dough(w, h, a):
    st = a.get("state", "bowl")
    c = Canvas(w, h)
    col = "#f5d7a1"
    if st == "bowl":
        c.ell(w / 2, h / 2, w / 2 - 6, h / 2 - 6, col, ol="#c9a070", lw=4)
        c.arc(w / 2 - 20, h / 2, 30, 10, 200, 340, "#d9b070", 3)
    elif st == "ball":
        c.ell(w / 2, h / 2 + 10, w / 2 - 8, h / 2 - 18, col, ol="#c9a070", lw=4)
        c.ell(w * 0.38, h * 0.4, 20, 10, "#fff0cf", ol=None)
    else:
        c.ell(w / 2, h / 2, w / 2 - 6, h / 2 - 6, col, ol="#c9a070", lw=4)
        c.ell(w / 2, h / 2, w / 2 - 30, h / 2 - 30, "#f8e0b5", ol=None)
    return c.image()


@painter("milk")
def p_milk(w, h, a):
    k = num(a, "frame", 2)
    c = Canvas(w, h)
    t = (k - 1) / 3.0
    c.line([(w / 2 + 10, 4), (w / 2 + 4, h * 0.6)], alpha("#ffffff", 240), 12 - k * 2)
    c.ell(w / 2, h * 0.72, (w / 2 - 8) * t, h * 0.22 * t, "#ffffff", ol="#d0d8e6", lw=3)
    return c.image()


def mixer_img(w, h, k):
    c = Canvas(w, h)
    cx = w / 2
    c.rect(cx - w * 0.3, 6, cx + w * 0.3, h * 0.45, "#ff8fb1", r=18, lw=4)
    c.rect(cx - w * 0.1, h * 0.1, cx + w * 0.1, h * 0.3, "#ffffff", r=5, lw=2)
    off = 6 if k == 2 else -6
    for s in (-1, 1):
        x = cx + s * w * 0.12
        c.line([(x, h * 0.45), (x, h * 0.72)], "#9aa4b8", 5)
        c.ell(x + off * s * 0.5, h * 0.82, w * 0.1, h * 0.12, None, ol="#9aa4b8", lw=4)
    return c.image()


@painter("mixer")
def p_mixer(w, h, a):
    return mixer_img(w, h, num(a, "frame", 1))


@painter("rollboard")
def p_rollboard(w, h, a):
    c = Canvas(w, h)
    c.rect(10, 10, w - 10, h - 10, "#e8b07a", r=30, ol="#8a5a30", lw=6)
    for y in range(50, h - 30, 60):
        c.line([(30, y), (w - 30, y)], "#d99a5e", 3)
    return c.image()


@painter("rollingpin")
def p_rollingpin(w, h, a):
    c = Canvas(w, h)
    c.rect(6, h * 0.38, w - 6, h * 0.62, "#c98a4a", r=10, lw=3)
    c.rect(70, 8, w - 70, h - 8, "#f2c58a", r=24, ol="#a0683a", lw=4)
    c.line([(90, h * 0.3), (w - 90, h * 0.3)], "#ffe2b5", 4)
    return c.image()


@painter("cookieshape")
def p_cookieshape(w, h, a):
    c = Canvas(w, h)
    c.star(w / 2, h / 2 + 2, w / 2 - 6, 5, 0.55, fill="#f5d7a1", ol="#c9a070", lw=4)
    return c.image()


@painter("cutter")
def p_cutter(w, h, a):
    c = Canvas(w, h)
    c.star(w / 2, h / 2 + 2, w / 2 - 8, 5, 0.55, fill=None, ol="#9aa4b8", lw=8)
    c.star(w / 2, h / 2 + 2, w / 2 - 8, 5, 0.55, fill=None, ol="#e6e9f0", lw=4)
    return c.image()


@painter("oven")
def p_oven(w, h, a):
    c = Canvas(w, h)
    if a.get("part") == "body":
        c.rect(10, 10, w - 10, h - 10, "#e6e9f0", r=24, lw=6)
        c.rect(40, 60, w - 40, h - 50, "#2a2f3a", r=12, lw=4)
        for i in range(4):
            c.ell(80 + i * 70, 34, 12, 12, "#ff7a59", lw=3)
        c.line([(60, h - 120), (w - 60, h - 120)], "#9aa4b8", 4)
        return c.image()
    if "open" in a:
        # the door folded down below the opening
        c.poly([(40, h - 50), (w - 40, h - 50), (w - 10, h - 6), (10, h - 6)], "#c0c6d6", lw=5)
        c.rect(w / 2 - 60, h - 36, w / 2 + 60, h - 24, "#9aa4b8", r=5, lw=2)
        return c.image()
    c.rect(40, 60, w - 40, h - 50, alpha("#ffb36b", 110), r=12, ol="#9aa4b8", lw=8)
    c.rect(w / 2 - 80, 72, w / 2 + 80, 88, "#9aa4b8", r=6, lw=3)
    c.line([(80, 120), (140, 180)], alpha("#ffffff", 160), 8)
    return c.image()


@painter("tray")
def p_tray(w, h, a):
    baked = num(a, "baked", 0)
    c = Canvas(w, h)
    c.rect(8, h * 0.35, w - 8, h - 14, "#9aa4b8", r=10, lw=4)
    for i in range(3):
        x = w * (0.22 + 0.28 * i)
        c.star(x, h * 0.5, 34, 5, 0.55, fill="#c98a4a" if baked else "#f5d7a1", ol="#8a5a30" if baked else "#c9a070", lw=3)
    return c.image()


# --------------------------------------------------------------------------------- table decoration

@painter("chair")
def p_chair(w, h, a):
    c = Canvas(w, h)
    c.rect(20, 10, w - 20, h * 0.62, "#ff9ec4", r=40, ol="#c2507f", lw=5)
    c.rect(40, 30, w - 40, h * 0.58, "#ffc2da", r=30, ol=None)
    c.heart(w / 2, h * 0.3, 26, "#ff5d8f", lw=3)
    c.rect(10, h * 0.6, w - 10, h * 0.72, "#d9a36e", r=8, lw=4)
    for x in (24, w - 44):
        c.rect(x, h * 0.72, x + 20, h - 6, "#b57a4a", r=4, lw=3)
    return c.image()


@painter("topbar")
def p_topbar(w, h, a):
    c = Canvas(w, h)
    c.rect(-20, -20, w + 20, h - 14, "#ffc2da", r=30, ol="#d8688f", lw=6)
    for i in range(16):
        c.ell(20 + i * (w - 40) / 15, h - 20, 10, 10, BRIGHT[i % 8], ol=None)
    return c.image()


@painter("curtain")
def p_curtain(w, h, a):
    c = Canvas(w, h)
    c.rect(10, 0, w - 10, 22, "#c98a5a", r=8, lw=3)
    for i in range(4):
        x = 10 + i * (w - 20) / 4
        c.poly([(x, 18), (x + (w - 20) / 4, 18), (x + (w - 20) / 4 - 6, h - 10), (x + 6, h - 10)],
               "#b07cff" if i % 2 else "#c9a0ff", lw=3)
    c.rect(6, h * 0.55, w - 6, h * 0.6, "#ffd23f", r=6, lw=3)
    return c.image()


CLOTHS = [("#f7a8c8", "dots"), ("#8fd3f4", "check"), ("#b5e48c", "flowers"), ("#ffd166", "stripes"),
          ("#cdb4db", "hearts"), ("#ff9f80", "stars")]


@painter("tablecloth")
def p_tablecloth(w, h, a):
    k = num(a, "number", 1)
    col, pat = CLOTHS[k - 1]
    c = Canvas(w, h)
    top = 8
    table_y = int(h * 0.31)   # the table top ends here; below it the cloth drapes down
    sc = h / 480.0
    c.poly([(60, top), (w - 60, top), (w - 6, table_y), (w - 6, h), (6, h), (6, table_y)], col, lw=5)
    c.poly([(60, top), (w - 60, top), (w - 6, table_y), (6, table_y)], shade(col, 1.15), lw=5)
    rng = random.Random(k)
    if pat == "dots":
        for i in range(40):
            c.ell(rng.randint(int(40 * sc), int(w - 40 * sc)), rng.randint(table_y + int(20 * sc), int(h - 40 * sc)), 12 * sc, 12 * sc, "#ffffff", ol=None)
    elif pat == "check":
        # gingham in opaque tints: a see-through cloth would show the host's dress below the table
        for x in range(6, w, 60):
            c.rect(x, table_y, x + 30, h, mix(col, "#ffffff", 0.45), ol=None)
        for y in range(table_y, h, 60):
            c.rect(6, y, w - 6, y + 30, mix(col, "#ffffff", 0.45), ol=None)
            for x in range(6, w, 60):
                c.rect(x, y, x + 30, y + 30, mix(col, "#ffffff", 0.75), ol=None)
    elif pat == "flowers":
        for i in range(16):
            x, y = 60 + (i % 8) * 110, table_y + 60 + (i // 8) * 140
            for j in range(5):
                an = math.radians(72 * j)
                c.ell(x + 14 * math.cos(an), y + 14 * math.sin(an), 11, 11, "#ffffff", ol=None)
            c.ell(x, y, 8, 8, "#ff8fb1", ol=None)
    elif pat == "stripes":
        for x in range(30, w, 70):
            c.rect(x, table_y, x + 30, h, "#ffffff", ol=None)
    elif pat == "hearts":
        for i in range(16):
            c.heart(70 + (i % 8) * 108, table_y + 70 + (i // 8) * 130, 20, "#ffffff", ol=None)
    else:
        for i in range(16):
            c.star(70 + (i % 8) * 108, table_y + 70 + (i // 8) * 130, 22, fill="#fff27a", ol=None)
    # scalloped hem
    for i in range(16):
        c.arc(6 + (w - 12) * (i + 0.5) / 16, h - 4, (w - 12) / 32, 16, 180, 360, shade(col, 0.6), 4)
    c.line([(6, table_y), (w - 6, table_y)], shade(col, 0.6), 4)
    return c.image()


@painter("balloons")
def p_balloons(w, h, a):
    k = num(a, "number", 1)
    c = Canvas(w, h)
    # strings gather at the anchor (0.6, 0.1) of the picture, counted from the bottom
    ax, ay = w * 0.6, h * 0.9
    cols = [BRIGHT[(k - 1 + i) % 8] for i in range(3)]
    spots = [(w * 0.3, h * 0.25), (w * 0.7, h * 0.2), (w * 0.52, h * 0.42)]
    for (x, y), col in zip(spots, cols):
        c.line([(x, y + 44), (ax, ay)], INK, 2)
    for (x, y), col in zip(spots, cols):
        shape = (k - 1) % 3
        if shape == 1:
            c.heart(x, y, 44, col, lw=3)
        elif shape == 2:
            c.star(x, y, 48, 5, 0.55, fill=col, lw=3)
        else:
            c.ell(x, y, 40, 48, col, lw=3)
            c.ell(x - 12, y - 16, 9, 13, shade(col, 1.5), ol=None)
        c.poly([(x - 6, y + 50), (x + 6, y + 50), (x, y + 42)], col, lw=2)
    c.ell(ax, ay, 8, 8, "#ff5d8f", lw=2)
    return c.image()


@painter("plate")
def p_plate(w, h, a):
    k = num(a, "number", 1)
    col = BRIGHT[(k + 1) % 8]
    c = Canvas(w, h)
    c.ell(w / 2, h / 2, w / 2 - 4, h / 2 - 6, "#ffffff", ol=shade(col, 0.5), lw=4)
    c.ell(w / 2, h / 2, w / 2 - 18, h / 2 - 16, None, ol=col, lw=4)
    return c.image()


@painter("spoon")
def p_spoon(w, h, a):
    c = Canvas(w, h)
    c.rect(w / 2 - 3, h * 0.3, w / 2 + 3, h - 4, "#c0c6d6", r=3, ol="#7a8090", lw=2)
    c.ell(w / 2, h * 0.18, w / 2 - 3, h * 0.15, "#e6e9f0", ol="#7a8090", lw=2)
    return c.image()


def vase_img(w, h, k):
    c = Canvas(w, h)
    vcol = BRIGHT[(k + 3) % 8]
    fcol = BRIGHT[(k - 1) % 8]
    for i, dx in enumerate((-26, 0, 26)):
        c.line([(w / 2, h * 0.7), (w / 2 + dx, h * 0.3)], "#3cb44b", 4)
        x, y = w / 2 + dx, h * 0.28 - (12 if i == 1 else 0)
        if k % 2:
            for j in range(6):
                an = math.radians(60 * j)
                c.ell(x + 11 * math.cos(an), y + 11 * math.sin(an), 9, 9, fcol, lw=2)
            c.ell(x, y, 7, 7, "#ffd23f", lw=2)
        else:
            c.ell(x, y, 16, 14, fcol, lw=3)
            c.arc(x, y, 9, 7, 200, 340, shade(fcol, 0.6), 2)
    c.poly([(w * 0.3, h * 0.6), (w * 0.7, h * 0.6), (w * 0.8, h * 0.8), (w * 0.65, h - 6), (w * 0.35, h - 6), (w * 0.2, h * 0.8)], vcol, lw=4)
    return c.image()


@painter("vase")
def p_vase(w, h, a):
    return vase_img(w, h, num(a, "number", 1))


def teaset(w, h, k):
    c = Canvas(w, h)
    col = BRIGHT[(k + 5) % 8]
    pot = kettle(int(h * 1.1), h, "whole")
    # recolour: tint the teapot by pasting a coloured teacup set beside it
    c.paste(teacup(int(h * 0.6), int(h * 0.52), "whole", col), w * 0.17, h * 0.72)
    c.paste(teacup(int(h * 0.6), int(h * 0.52), "whole", col), w * 0.83, h * 0.72)
    pc = Canvas(int(h * 1.05), h)
    cx, cy = h * 0.52, h * 0.6
    pc.poly([(cx + 50, cy), (cx + 95, cy - 45), (cx + 88, cy - 50), (cx + 40, cy - 10)], col, lw=4)
    pc.arc(cx - 58, cy, 22, 26, 90, 270, shade(col, 0.6), 8)
    pc.ell(cx, cy, 62, 48, col, lw=5)
    pc.ell(cx, cy - 44, 34, 10, shade(col, 1.2), lw=3)
    pc.ell(cx, cy - 54, 10, 9, "#ffd23f", lw=3)
    dots = (k - 1) % 3
    if dots == 0:
        pc.heart(cx, cy + 2, 16, "#ffffff", lw=2)
    elif dots == 1:
        pc.star(cx, cy + 2, 18, fill="#ffffff", lw=2)
    else:
        for i in range(3):
            pc.ell(cx - 24 + i * 24, cy + 4, 6, 6, "#ffffff", lw=1.5)
    c.paste(pc.image(), w / 2, h / 2)
    return c.image()


@painter("teaset")
def p_teaset(w, h, a):
    return teaset(w, h, num(a, "number", 1))


# ------------------------------------------------------------------------------------------ eating

def food_img(w, h, kind):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 4
    if kind == "burger":
        c.ell(cx, cy + r * 0.55, r * 0.92, r * 0.3, "#e0a060", lw=3)
        c.rect(cx - r * 0.95, cy + r * 0.05, cx + r * 0.95, cy + r * 0.35, "#7a3b1f", r=r * 0.12, lw=3)
        c.line([(cx - r * 0.95, cy), (cx + r * 0.95, cy)], "#5ed16a", r * 0.16)
        c.poly(c.arcpts(cx, cy - r * 0.05, r * 0.95, r * 0.75, 0, 180, 20), "#f2a65a", lw=3)
        for i in range(4):
            c.ell(cx - r * 0.5 + i * r * 0.32, cy - r * 0.45, 2.5, 1.8, "#fff6e6", ol=None)
    elif kind == "cake":
        c.poly([(cx - r * 0.9, cy + r * 0.6), (cx + r * 0.9, cy + r * 0.6), (cx + r * 0.9, cy - r * 0.1), (cx - r * 0.9, cy - r * 0.1)], "#ffe0b5", lw=3)
        c.rect(cx - r * 0.9, cy - r * 0.25, cx + r * 0.9, cy, "#ff8fb1", lw=3)
        c.line([(cx - r * 0.9, cy + r * 0.25), (cx + r * 0.9, cy + r * 0.25)], "#ff8fb1", r * 0.1)
        c.ell(cx, cy - r * 0.45, r * 0.22, r * 0.22, "#e8303a", lw=2)
    elif kind == "chips":
        for i in range(6):
            x = cx - r * 0.5 + i * r * 0.2
            c.rect(x - 4, cy - r * 0.85 + (i % 2) * 8, x + 4, cy, "#ffd23f", r=2, lw=2)
        c.poly([(cx - r * 0.7, cy - r * 0.25), (cx + r * 0.7, cy - r * 0.25), (cx + r * 0.5, cy + r * 0.9), (cx - r * 0.5, cy + r * 0.9)], "#e8303a", lw=3)
        c.text(cx, cy + r * 0.35, "M", r * 0.5, fill="#ffd23f", ol=None) if False else c.star(cx, cy + r * 0.35, r * 0.22, fill="#ffd23f", lw=2)
    else:
        c.ell(cx, cy, r * 0.9, r * 0.8, "#d99a5e", ol="#8a5a30", lw=3)
        for dx, dy in ((-0.35, -0.2), (0.3, -0.3), (0.1, 0.3), (-0.25, 0.35), (0.45, 0.15)):
            c.ell(cx + r * dx, cy + r * dy, r * 0.1, r * 0.09, "#5a3420", ol=None)
    return c.image()


@painter("bar")
def p_bar(w, h, a):
    c = Canvas(w, h)
    part = a.get("part")
    if part == "frame":
        c.rect(4, 4, w - 4, h - 4, "#7a3fa0", r=h / 2 - 4, ol="#ffffff", lw=4)
    elif part == "fill":
        c.rect(0, 0, w, h, "#5ed16a", r=h / 2, ol=None)
        c.rect(6, 3, w - 6, h * 0.4, "#a6f0a0", r=h * 0.2, ol=None)
    else:
        c.rect(4, 4, w - 4, h - 4, None, r=h / 2 - 4, ol="#4a1f66", lw=3)
        c.rect(20, 8, w - 20, h * 0.36, alpha("#ffffff", 90), r=h * 0.15, ol=None)
    return c.image()


# ------------------------------------------------------------------------------------- drawing pad

@painter("brush")
def p_brush(w, h, a):
    kind = a.get("kind", "pencil")
    im = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    px = im.load()
    rng = random.Random(kind)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    r = min(w, h) / 2
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy) / r
            if kind == "pencil":
                v = 255 if d < 0.8 else int(max(0, 1 - (d - 0.8) / 0.2) * 255)
            elif kind == "soft":
                v = int(max(0.0, 1 - d) ** 1.6 * 255)
            elif kind == "highlighter":
                v = 150 if max(abs(x - cx), abs(y - cy) * 1.6) < r * 0.9 else 0
            else:
                v = int(max(0, 1 - d) * 255) if rng.random() < 0.55 else 0
            px[x, y] = (255, 255, 255, v)
    return im


@painter("slider")
def p_slider(w, h, a):
    c = Canvas(w, h)
    if a.get("part") == "track":
        c.poly([(10, h / 2 + 4), (w - 10, h / 2 - 14), (w - 10, h / 2 + 14)], "#c9a0ff", lw=3)
        c.ell(18, h / 2 + 2, 7, 7, "#ffffff", ol="#7a3fa0", lw=2)
        c.ell(w - 22, h / 2, 16, 16, "#ffffff", ol="#7a3fa0", lw=2)
    else:
        c.rect(6, 6, w - 6, h - 6, "#ff7aa8", r=14, lw=4)
        c.line([(w / 2, 14), (w / 2, h - 14)], "#ffffff", 4)
    return c.image()


def pencil_shape(c, w, h, col, kind):
    cx = w / 2
    if kind == "highlighter":
        c.rect(cx - w * 0.3, h * 0.28, cx + w * 0.3, h - 6, "#ffffff", r=8, ol=INK, lw=3)
        c.rect(cx - w * 0.3, h * 0.6, cx + w * 0.3, h * 0.8, col, ol=None)
        c.poly([(cx - w * 0.22, h * 0.28), (cx + w * 0.22, h * 0.28), (cx + w * 0.12, 8), (cx - w * 0.12, 14)], col, ol=INK, lw=3)
    elif kind == "chalk":
        c.rect(cx - w * 0.22, 10, cx + w * 0.22, h - 10, col, r=10, ol=INK, lw=3)
        rng = random.Random(str(col))
        for i in range(10):
            c.ell(cx + rng.uniform(-w * 0.15, w * 0.15), rng.uniform(16, h - 16), 2, 2, shade(col, 1.4), ol=None)
    elif kind == "twocolor":
        c.rect(cx - w * 0.24, h * 0.3, cx + w * 0.24, h - 6, col, r=6, ol=INK, lw=3)
        c.rect(cx - w * 0.14, h * 0.34, cx + w * 0.14, h - 12, "#ffffff", r=4, ol=None)
        c.poly([(cx - w * 0.24, h * 0.3), (cx + w * 0.24, h * 0.3), (cx, 6)], "#ffffff", ol=col, lw=4)
    else:
        c.rect(cx - w * 0.2, h * 0.3, cx + w * 0.2, h - 6, col, r=4, ol=INK, lw=3)
        c.poly([(cx - w * 0.2, h * 0.3), (cx + w * 0.2, h * 0.3), (cx, 6)], "#f2d1a8", ol=INK, lw=3)
        c.poly([(cx - w * 0.07, h * 0.14), (cx + w * 0.07, h * 0.14), (cx, 6)], col, ol=None)


@painter("swatch")
def p_swatch(w, h, a):
    pen = a.get("pen", "pencil")
    c = Canvas(w, h)
    if pen == "rainbow":
        c.rect(6, 6, w - 6, h - 6, "#ffffff", r=30, ol="#9aa4b8", lw=4)
        cols = ["#ff0000", "#ff7900", "#ffdf00", "#00ff29", "#00c7ff", "#5100ff", "#ff00ff"]
        for i, col in enumerate(cols):
            c.arc(w / 2, h * 0.85, w * 0.4 - i * 12, h * 0.65 - i * 8, 0, 180, col, 10)
        return c.image()
    col = PALETTE24[num(a, "color", 1) - 1]
    pencil_shape(c, w, h, col, pen)
    return c.image()


@painter("pentab")
def p_pentab(w, h, a):
    pen = a.get("pen")
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, "#ffffff", r=20, ol="#7a3fa0", lw=4)
    if pen == "rainbow":
        for i, col in enumerate(["#ff0000", "#ffb600", "#00ff29", "#00c7ff", "#9400ff"]):
            c.arc(w / 2, h * 0.72, 40 - i * 7, 40 - i * 7, 0, 180, col, 6)
        return c.image()
    art = Canvas(60, 80)
    pencil_shape(art, 60, 80, {"pencil": (255, 0, 0), "highlighter": (255, 223, 0), "chalk": (0, 199, 255),
                               "twocolor": (148, 0, 255)}[pen], pen)
    im = art.image().rotate(-45, expand=True, resample=Image.BICUBIC)
    c.paste(im.resize((int(im.width * 0.75), int(im.height * 0.75)), Image.LANCZOS), w / 2, h / 2)
    return c.image()


STAMPS = ["heart", "star", "sun", "flower", "moon", "rainbow", "butterfly", "smile", "cat", "dog", "bunny", "bear",
          "fish", "bird", "cupcake", "icecream", "balloon", "crown", "note", "cloud", "apple", "strawberry", "car", "rocket"]


@painter("stamp")
def p_stamp(w, h, a):
    k = num(a, "number", 1)
    kind = STAMPS[(k - 1) % 24]
    if k <= 8:
        return sticker_img(w, h, k)
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 6
    if kind in ("cat", "dog", "bunny", "bear"):
        col = {"cat": "#ffb347", "dog": "#c98a4a", "bunny": "#f2f2f2", "bear": "#8a5a30"}[kind]
        if kind == "bunny":
            for s in (-1, 1):
                c.ell(cx + s * r * 0.3, cy - r * 0.65, r * 0.16, r * 0.38, col)
        elif kind == "cat":
            for s in (-1, 1):
                c.poly([(cx + s * r * 0.65, cy - r * 0.3), (cx + s * r * 0.55, cy - r * 0.95), (cx + s * r * 0.15, cy - r * 0.55)], col)
        elif kind == "dog":
            for s in (-1, 1):
                c.ell(cx + s * r * 0.7, cy - r * 0.05, r * 0.22, r * 0.45, shade(col, 0.7))
        else:
            for s in (-1, 1):
                c.ell(cx + s * r * 0.6, cy - r * 0.6, r * 0.25, r * 0.25, col)
        c.ell(cx, cy, r * 0.72, r * 0.65, col)
        for s in (-1, 1):
            c.ell(cx + s * r * 0.26, cy - r * 0.1, r * 0.08, r * 0.1, INK, ol=None)
        c.ell(cx, cy + r * 0.12, r * 0.1, r * 0.07, "#ff7aa8", ol=None)
        c.arc(cx, cy + r * 0.2, r * 0.15, r * 0.1, 200, 340, INK, 2)
    elif kind == "fish":
        c.poly([(cx + r * 0.4, cy), (cx + r, cy - r * 0.45), (cx + r, cy + r * 0.45)], "#ff8a3d")
        c.ell(cx - r * 0.1, cy, r * 0.65, r * 0.45, "#ffb347")
        c.ell(cx - r * 0.4, cy - r * 0.1, r * 0.08, r * 0.08, INK, ol=None)
    elif kind == "bird":
        c.ell(cx, cy, r * 0.6, r * 0.5, "#4da6ff")
        c.ell(cx + r * 0.05, cy + r * 0.1, r * 0.3, r * 0.2, "#7fd1ff")
        c.poly([(cx - r * 0.55, cy - r * 0.05), (cx - r * 0.9, cy + r * 0.05), (cx - r * 0.55, cy + r * 0.12)], "#ffb703")
        c.ell(cx - r * 0.3, cy - r * 0.15, r * 0.07, r * 0.07, INK, ol=None)
    elif kind == "cupcake":
        c.poly([(cx - r * 0.55, cy), (cx + r * 0.55, cy), (cx + r * 0.4, cy + r * 0.8), (cx - r * 0.4, cy + r * 0.8)], "#7fd1ff")
        c.ell(cx, cy - r * 0.15, r * 0.7, r * 0.45, "#ff8fb1")
        c.ell(cx, cy - r * 0.65, r * 0.14, r * 0.14, "#e8303a")
    elif kind == "icecream":
        c.poly([(cx - r * 0.45, cy), (cx + r * 0.45, cy), (cx, cy + r * 0.95)], "#e0a060")
        c.ell(cx, cy - r * 0.2, r * 0.5, r * 0.45, "#ffc2da")
        c.ell(cx, cy - r * 0.65, r * 0.35, r * 0.3, "#fff6e6")
    elif kind == "balloon":
        c.line([(cx, cy + r * 0.45), (cx + r * 0.1, cy + r)], INK, 2)
        c.ell(cx, cy - r * 0.15, r * 0.55, r * 0.65, "#ff4d5e")
    elif kind == "crown":
        c.poly([(cx - r * 0.8, cy + r * 0.5), (cx - r * 0.8, cy - r * 0.4), (cx - r * 0.4, cy), (cx, cy - r * 0.6),
                (cx + r * 0.4, cy), (cx + r * 0.8, cy - r * 0.4), (cx + r * 0.8, cy + r * 0.5)], "#ffd23f")
        for s in (-1, 0, 1):
            c.ell(cx + s * r * 0.45, cy + r * 0.25, r * 0.1, r * 0.1, "#e8303a", lw=2)
    elif kind == "note":
        c.ell(cx - r * 0.35, cy + r * 0.5, r * 0.3, r * 0.22, "#b07cff")
        c.ell(cx + r * 0.45, cy + r * 0.35, r * 0.3, r * 0.22, "#b07cff")
        c.line([(cx - r * 0.08, cy + r * 0.5), (cx - r * 0.08, cy - r * 0.7), (cx + r * 0.72, cy - r * 0.85), (cx + r * 0.72, cy + r * 0.35)], INK, 5)
    elif kind == "cloud":
        for dx, dy, rr in ((-0.4, 0.1, 0.4), (0.0, -0.15, 0.5), (0.4, 0.1, 0.4)):
            c.ell(cx + r * dx, cy + r * dy, r * rr, r * rr, "#e8f7ff")
        c.rect(cx - r * 0.75, cy, cx + r * 0.75, cy + r * 0.45, "#e8f7ff", r=r * 0.2, ol=None)
    elif kind in ("apple", "strawberry"):
        col = "#e8303a"
        if kind == "apple":
            c.ell(cx, cy + r * 0.1, r * 0.75, r * 0.7, col)
        else:
            c.poly([(cx - r * 0.7, cy - r * 0.3), (cx + r * 0.7, cy - r * 0.3), (cx, cy + r * 0.9)], col)
            for i in range(6):
                c.ell(cx - r * 0.3 + (i % 3) * r * 0.3, cy + (i // 3) * r * 0.3, 2.5, 3.5, "#ffe066", ol=None)
        c.ell(cx + r * 0.2, cy - r * 0.6, r * 0.22, r * 0.1, "#3cb44b")
    elif kind == "car":
        return toy_img(w, h, 4)
    else:
        return toy_img(w, h, 5)
    return c.image()


# ----------------------------------------------------------------------------- mini-game picker, hud

def mini_art(game, w, h):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    if game == "slide":
        c.paste(p_slideboard(1024, 768, {}).resize((w, int(w * 0.75)), Image.LANCZOS), cx, cy)
        c.paste(critter(int(w * 0.3), int(w * 0.27), "#ffd23f"), cx - w * 0.2, cy)
        c.line([(cx - w * 0.02, cy), (cx + w * 0.3, cy)], "#ffffff", 6)
        c.poly([(cx + w * 0.3, cy - 10), (cx + w * 0.38, cy), (cx + w * 0.3, cy + 10)], "#ffffff", ol=INK, lw=2)
    elif game == "match":
        cols = ["#ff0000", "#00ff00", "#800080", "#00ffff"]
        for i in range(3):
            for j in range(4):
                c.paste(critter(int(w * 0.2), int(w * 0.18), cols[(i + j * (i % 2 + 1)) % 4]), w * (0.2 + 0.2 * j), h * (0.3 + 0.22 * i))
    elif game == "bicycle":
        c.rect(0, h * 0.55, w, h, "#8a8f9e", ol=None)
        c.line([(0, h * 0.75), (w, h * 0.75)], "#ffffff", 4)
        c.paste(cart_img(int(w * 0.5), int(w * 0.37)), cx - w * 0.1, h * 0.55)
        for s in (-1, 1):
            c.paste(tyre_img(int(w * 0.18), int(w * 0.18)), cx - w * 0.1 + s * w * 0.13, h * 0.77)
        c.paste(hurdle_img(int(w * 0.2), int(w * 0.25), "cone"), w * 0.85, h * 0.6)
    elif game == "balloon":
        for i, col in enumerate(["#ff4d5e", "#4da6ff", "#ffd23f"]):
            c.paste(balloon_img(int(w * 0.22), int(w * 0.36), col), w * (0.5 + 0.18 * i), h * (0.35 + 0.1 * (i % 2)))
        c.paste(archery_bow(int(w * 0.3), int(w * 0.45)), w * 0.2, h * 0.6)
    elif game == "sums":
        for i, n in enumerate((4, 3, 7)):
            c.paste(number_box(int(w * 0.24), int(w * 0.28), n), w * (0.25 + 0.25 * i), h * 0.62)
        c.text(cx, h * 0.22, "4+3=7", h * 0.2, fill="#ffffff", ol="#2e5fb8", olw=4)
    else:
        for i in range(3):
            c.paste(jelly_img(int(w * 0.22), int(w * 0.22), i * 4 + 1), w * (0.25 + 0.25 * i), h * (0.28 + 0.08 * (i % 2)))
        c.ell(cx, h * 0.85, w * 0.1, h * 0.1, "#3d2b1f", lw=3)
        c.rect(cx - 6, h * 0.5, cx + 6, h * 0.78, "#9aa4b8", r=4, lw=2)
        c.ell(cx, h * 0.45, 8, 8, "#7fd1ff", lw=2)
    return c.image()


@painter("gamecard")
def p_gamecard(w, h, a):
    game = a.get("game")
    col = {"slide": "#ffb347", "match": "#5ed16a", "bicycle": "#4da6ff", "balloon": "#ff5d8f", "sums": "#b07cff",
           "jelly": "#3fd6c6"}[game]
    c = Canvas(w, h)
    c.rect(6, 14, w - 6, h - 2, shade(col, 0.55), r=30, ol=None)
    c.rect(6, 6, w - 6, h - 10, col, r=30, ol=shade(col, 0.45), lw=5)
    c.rect(20, 20, w - 20, h - 24, shade(col, 1.5), r=20, ol=None)
    c.paste(mini_art(game, w - 44, h - 52), w / 2, h / 2 - 4)
    return c.image()


@painter("hint")
def p_hint(w, h, a):
    game = a.get("game")
    c = Canvas(w, h)
    c.rect(10, 18, w - 10, h - 4, (40, 20, 40, 80), r=40, ol=None)
    c.rect(10, 10, w - 10, h - 12, "#fffbe6", r=40, ol="#f5a623", lw=8)
    c.paste(mini_art(game, int(w * 0.62), int(h * 0.62)), w * 0.4, h * 0.46)
    # the gesture: a hand that taps, swipes or drags
    hand = p_hand(90, 108, {})
    gx, gy = w * 0.82, h * 0.5
    gest = {"slide": "swipe", "match": "tap", "bicycle": "updown", "balloon": "tap", "sums": "tap", "jelly": "drag"}[game]
    if gest == "swipe":
        c.line([(gx - 70, gy - 60), (gx + 40, gy - 60)], "#f5a623", 8)
        c.poly([(gx + 40, gy - 76), (gx + 66, gy - 60), (gx + 40, gy - 44)], "#f5a623", ol=None)
    elif gest == "updown":
        c.paste(button_img(70, 70, "up", "#3cb44b"), gx - 40, gy - 90)
        c.paste(button_img(70, 70, "down", "#e04848"), gx + 40, gy - 90)
    elif gest == "drag":
        c.arc(gx, gy - 40, 60, 40, 200, 340, "#f5a623", 8)
    else:
        for i in range(3):
            c.arc(gx, gy - 60, 20 + i * 14, 20 + i * 14, 200, 340, "#f5a623", 5)
    c.paste(hand, gx, gy + 20)
    c.paste(button_img(90, 90, "play", "#3cb44b"), w / 2, h - 60)
    return c.image()


@painter("scoreplate")
def p_scoreplate(w, h, a):
    """A score plate for a big number: the plate fills `plate` rows, `lift` rows above the bottom, where
    the number's label sits (below the picture's middle); the rows around it stay clear for the titles
    written just above and below the game over's two plates."""
    plate, lift = num(a, "plate", h), num(a, "lift", 0)
    col = a.get("color", "#7fd1ff")
    c = Canvas(w, h)
    bottom = h - lift
    top = bottom - plate
    c.rect(4, top + 4, w - 4, min(h, bottom + 4), shade(col, 0.6), r=plate / 2 - 4, ol=None)
    c.rect(4, top, w - 4, bottom, col, r=plate / 2 - 4, ol=shade(col, 0.45), lw=4)
    c.rect(plate * 0.4, top + 6, w - plate * 0.4, top + plate * 0.3, shade(col, 1.3), r=plate * 0.14, ol=None)
    return c.image()


@painter("hudbar")
def p_hudbar(w, h, a):
    c = Canvas(w, h)
    c.rect(-20, -30, w + 20, h - 8, "#7a3fa0", r=36, ol="#ffffff", lw=5)
    for i in range(14):
        c.ell(40 + i * (w - 80) / 13, h - 24, 6, 6, BRIGHT[i % 8], ol=None)
    return c.image()


@painter("clock")
def p_clock(w, h, a):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 5
    c.ell(w / 2, h / 2 + 3, r, r, "#ffffff", ol="#e8303a", lw=5)
    c.line([(w / 2, h / 2 + 3), (w / 2, h / 2 - r * 0.6)], INK, 4)
    c.line([(w / 2, h / 2 + 3), (w / 2 + r * 0.45, h / 2 + 3)], INK, 4)
    c.rect(w / 2 - 8, 0, w / 2 + 8, 8, "#e8303a", r=3, ol=None)
    return c.image()


@painter("scorepanel")
def p_scorepanel(w, h, a):
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, "#4a1f66", r=20, ol="#ffd23f", lw=4)
    return c.image()


@painter("countdown")
def p_countdown(w, h, a):
    t = a.get("text", "3")
    col = {"3": "#4da6ff", "2": "#5ed16a", "1": "#ffb347", "GO!": "#ff5d8f"}[t]
    c = Canvas(w, h)
    c.star(w / 2, h / 2, w / 2 - 6, 8, 0.82, fill=col, ol="#ffffff", lw=6)
    c.fit_text(w / 2, h / 2 + 4, t, h * 0.5, w * 0.72, fill="#ffffff", kind="display", ol=shade(col, 0.4), olw=6)
    return c.image()


# --------------------------------------------------------------------------------------- bicycle

def cart_img(w, h):
    """A go-kart from the side with its driver; the wheels are separate pictures. The driver sits low
    enough that in the top lane the helmet stays under the heads-up bar and its clock."""
    c = Canvas(w, h)
    # the driver, behind the body
    hx, hy, hr = w * 0.55, h * 0.38, h * 0.17
    c.rect(hx - hr * 0.8, hy + hr * 0.6, hx + hr * 0.9, h * 0.62, "#4da6ff", r=6, lw=3)
    c.ell(hx, hy, hr, hr, "#ffd9bf", lw=3)
    c.arc(hx, hy - hr * 0.1, hr * 1.05, hr, 0, 180, "#4da6ff", hr * 0.55)
    c.ell(hx + hr * 0.4, hy + hr * 0.1, 2.5, 3, INK, ol=None)
    c.arc(hx + hr * 0.35, hy + hr * 0.45, hr * 0.3, hr * 0.2, 200, 340, INK, 2)
    # the body
    c.poly([(6, h * 0.66), (w * 0.2, h * 0.5), (w * 0.8, h * 0.5), (w - 6, h * 0.7), (w - 10, h - 4), (10, h - 4)],
           "#ff4d4d", lw=4)
    c.rect(w * 0.3, h * 0.62, w * 0.7, h * 0.86, "#ffffff", r=6, lw=3)
    c.text(w / 2, h * 0.74, "1", h * 0.18, fill="#ff4d4d", ol=None)
    return c.image()


@painter("cart")
def p_cart(w, h, a):
    return cart_img(w, h)


def tyre_img(w, h):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 3
    c.ell(w / 2, h / 2, r, r, "#2a2f3a", ol="#000000", lw=3)
    c.ell(w / 2, h / 2, r * 0.55, r * 0.55, "#d9dde6", ol="#7a8090", lw=2)
    for i in range(4):
        an = math.radians(i * 45)
        c.line([(w / 2 - r * 0.5 * math.cos(an), h / 2 - r * 0.5 * math.sin(an)), (w / 2 + r * 0.5 * math.cos(an), h / 2 + r * 0.5 * math.sin(an))], "#7a8090", 2)
    return c.image()


@painter("tyre")
def p_tyre(w, h, a):
    return tyre_img(w, h)


def hurdle_img(w, h, kind):
    c = Canvas(w, h)
    if kind == "cone":
        c.poly([(w / 2, 8), (w * 0.78, h - 16), (w * 0.22, h - 16)], "#ff8a3d", lw=4)
        c.poly([(w * 0.4, h * 0.4), (w * 0.6, h * 0.4), (w * 0.66, h * 0.58), (w * 0.34, h * 0.58)], "#ffffff", ol=None)
        c.rect(6, h - 20, w - 6, h - 6, "#ff8a3d", r=4, lw=3)
    elif kind == "barrier":
        for x in (14, w - 24):
            c.rect(x, h * 0.3, x + 10, h - 6, "#9aa4b8", lw=2)
        c.rect(4, h * 0.25, w - 4, h * 0.5, "#ffffff", r=6, lw=3)
        for i in range(4):
            x = 4 + i * (w - 8) / 4
            c.poly([(x, h * 0.5), (x + 12, h * 0.25), (x + 26, h * 0.25), (x + 14, h * 0.5)], "#e8303a", ol=None)
    elif kind == "crate":
        c.rect(8, h * 0.3, w - 8, h - 6, "#c98a4a", r=4, lw=4)
        c.line([(8, h * 0.3), (w - 8, h - 6)], "#8a5a30", 4)
        c.line([(w - 8, h * 0.3), (8, h - 6)], "#8a5a30", 4)
    else:
        for i in range(3):
            c.ell(w / 2, h - 18 - i * 28, w / 2 - 6, 15, "#2a2f3a", ol="#000000", lw=3)
            c.ell(w / 2, h - 18 - i * 28, w / 4, 6, "#5a606c", ol=None)
    return c.image()


@painter("hurdle")
def p_hurdle(w, h, a):
    return hurdle_img(w, h, a.get("kind", "cone"))


@painter("stopwatch")
def p_stopwatch(w, h, a):
    c = Canvas(w, h)
    r = min(w, h - 14) / 2 - 3
    cy = h / 2 + 6
    c.rect(w / 2 - 7, 2, w / 2 + 7, 14, "#ffd23f", r=3, lw=2)
    c.ell(w / 2, cy, r, r, "#ffd23f", lw=4)
    c.ell(w / 2, cy, r * 0.78, r * 0.78, "#ffffff", ol=None)
    c.line([(w / 2, cy), (w / 2, cy - r * 0.6)], "#e8303a", 4)
    c.text(w / 2, cy + r * 0.35, "+4", r * 0.45, fill="#3cb44b", ol=None)
    return c.image()


@painter("speedarrow")
def p_speedarrow(w, h, a):
    c = Canvas(w, h)
    for i, x in enumerate((6, w * 0.38)):
        c.poly([(x, 8), (x + w * 0.3, h / 2), (x, h - 8), (x + w * 0.14, h / 2)], "#ffb703" if i else "#ff8a3d", lw=3)
    c.poly([(w * 0.62, 8), (w - 6, h / 2), (w * 0.62, h - 8), (w * 0.76, h / 2)], "#ffd23f", lw=3)
    return c.image()


# --------------------------------------------------------------------------------- slide, matching

def critter(w, h, col="#ffffff"):
    c = Canvas(w, h)
    body = col
    c.rect(4, 8, w - 4, h - 4, body, r=min(w, h) * 0.32, ol="#3a3a4a", lw=max(2, w / 30))
    s = w / 88.0
    for dx in (-16, 16):
        c.ell(w / 2 + dx * s, h * 0.45, 8 * s, 9 * s, "#ffffff", ol="#3a3a4a", lw=2)
        c.ell(w / 2 + dx * s + 1.5 * s, h * 0.47, 4 * s, 5 * s, "#1d1420", ol=None)
    c.arc(w / 2, h * 0.62, 9 * s, 6 * s, 200, 340, "#3a3a4a", 2.5 * s)
    for dx in (-28, 28):
        c.ell(w / 2 + dx * s, h * 0.64, 6 * s, 4 * s, (255, 170, 190, 160), ol=None)
    return c.image()


@painter("critter")
def p_critter(w, h, a):
    # light grey on white so that the game's colour tint reads clearly
    return critter(w, h, "#f4f4f8")


@painter("stop")
def p_stop(w, h, a):
    c = Canvas(w, h)
    if a.get("kind") == "drum":
        c.ell(w / 2, h * 0.72, w / 2 - 8, h * 0.16, "#c2303a", lw=4)
        c.rect(8, h * 0.3, w - 8, h * 0.72, "#e8303a", ol=None)
        c.line([(8, h * 0.3), (8, h * 0.72)], shade("#e8303a", 0.55), 4)
        c.line([(w - 8, h * 0.3), (w - 8, h * 0.72)], shade("#e8303a", 0.55), 4)
        for i in range(5):
            x = 12 + i * (w - 24) / 4
            c.line([(x, h * 0.32), (x + (w - 24) / 8, h * 0.7)], "#ffd23f", 3)
        c.ell(w / 2, h * 0.3, w / 2 - 8, h * 0.16, "#ffe9d6", lw=4)
        return c.image()
    t = num(a, "type", 1)
    # walls on the sides that stop the slider: 1 bottom+right, 2 top+right, 3 bottom+left, 4 top+left
    walls = {1: ("bottom", "right"), 2: ("top", "right"), 3: ("bottom", "left"), 4: ("top", "left")}[t]
    c.rect(6, 6, w - 6, h - 6, alpha("#bfe6ff", 160), r=14, ol="#6aa9d9", lw=3)
    col = "#8e5bd8"
    m = 10
    cx = w - m if "right" in walls else m
    cy = h - m if "bottom" in walls else m
    # a quarter-round ramp in the blocked corner
    a0 = {("bottom", "right"): (90, 180), ("top", "right"): (180, 270), ("bottom", "left"): (0, 90),
          ("top", "left"): (270, 360)}[walls]
    pts = [(cx, cy)] + c.arcpts(cx, cy, w - 2 * m, h - 2 * m, a0[0], a0[1], 20)
    c.poly(pts, col, ol=shade(col, 0.5), lw=4)
    c.arc(cx, cy, (w - 2 * m) * 0.7, (h - 2 * m) * 0.7, a0[0], a0[1], shade(col, 1.4), 5)
    return c.image()


# ------------------------------------------------------------------------------- balloon shooter

def archery_bow(w, h):
    c = Canvas(w, h)
    # drawn aiming up and to the right at 25 degrees, like the arrow
    an = math.radians(25)
    ux, uy = math.cos(an), -math.sin(an)     # aim direction in image coordinates
    px, py = -uy, ux                          # across the bow
    cx, cy = w * 0.45, h * 0.5
    L = h * 0.44
    pts = []
    for i in range(21):
        t = -1 + 2 * i / 20
        bend = (1 - t * t) * w * 0.3
        pts.append((cx + px * L * t + ux * bend, cy + py * L * t + uy * bend))
    c.line(pts, "#8a5a30", 14)
    c.line(pts, "#c98a4a", 8)
    c.rect(cx + ux * w * 0.3 - 8, cy + uy * w * 0.3 - 14, cx + ux * w * 0.3 + 8, cy + uy * w * 0.3 + 14, "#e8303a", r=4, lw=2)
    return c.image()


@painter("archerybow")
def p_archerybow(w, h, a):
    return archery_bow(w, h)


@painter("bowstring")
def p_bowstring(w, h, a):
    c = Canvas(w, h)
    an = math.radians(25)
    ux, uy = math.cos(an), -math.sin(an)
    px, py = -uy, ux
    cx, cy = w * 0.45 + 8 * 0, h * 0.5
    L = h * 0.44
    c.line([(cx + px * L, cy + py * L), (cx - ux * 6, cy - uy * 6), (cx - px * L, cy - py * L)], "#f2f2f2", 3)
    c.line([(cx + px * L, cy + py * L), (cx - ux * 6, cy - uy * 6), (cx - px * L, cy - py * L)], "#9aa4b8", 1.2)
    return c.image()


@painter("arrow")
def p_arrow(w, h, a):
    c = Canvas(w, h)
    an = math.radians(25)
    ux, uy = math.cos(an), -math.sin(an)
    cx, cy = w / 2, h / 2
    L = w * 0.46
    tail = (cx - ux * L, cy - uy * L)
    tip = (cx + ux * L, cy + uy * L)
    c.line([tail, tip], "#8a5a30", 5)
    px, py = -uy, ux
    c.poly([(tip[0] + ux * 4, tip[1] + uy * 4), (tip[0] - ux * 16 + px * 8, tip[1] - uy * 16 + py * 8),
            (tip[0] - ux * 16 - px * 8, tip[1] - uy * 16 - py * 8)], "#9aa4b8", lw=2)
    for s in (-1, 1):
        c.poly([(tail[0] + ux * 4, tail[1] + uy * 4), (tail[0] + ux * 20, tail[1] + uy * 20),
                (tail[0] + ux * 12 + s * px * 10, tail[1] + uy * 12 + s * py * 10), (tail[0] + s * px * 10, tail[1] + s * py * 10)], "#ff5d8f", lw=2)
    return c.image()


def balloon_img(w, h, col):
    c = Canvas(w, h)
    c.line([(w / 2, h * 0.66), (w / 2 + 6, h * 0.8), (w / 2 - 4, h * 0.9), (w / 2 + 2, h - 2)], INK, 2)
    c.ell(w / 2, h * 0.34, w / 2 - 5, h * 0.32, col, lw=3)
    c.poly([(w / 2 - 7, h * 0.69), (w / 2 + 7, h * 0.69), (w / 2, h * 0.64)], col, lw=2)
    c.ell(w * 0.36, h * 0.2, w * 0.09, h * 0.07, shade(col, 1.6), ol=None)
    return c.image()


@painter("balloon")
def p_balloon(w, h, a):
    return balloon_img(w, h, a.get("color", "#ff4d5e"))


@painter("marker")
def p_marker(w, h, a):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 2
    c.ell(w / 2, h / 2, r, r, alpha(a.get("color", "#ff4d5e"), 150), ol="#ffffff", lw=max(1.5, r / 8))
    return c.image()


# ------------------------------------------------------------------------------- shoot the jelly

SHOOTER = {"shoes": (525.33, 173.25), "cloth": (521.33, 113.25), "left_hand": (502.67, 159),
           "right_hand": (573.33, 165), "gun": (573.33, 203.25), "hair": (524, 126.75)}
SHOOTER_SIZE = {"shoes": (150, 70), "cloth": (190, 130), "left_hand": (50, 50), "right_hand": (50, 50),
                "gun": (60, 120), "hair": (110, 100)}


@painter("shooter")
def p_shooter(w, h, a):
    part = a.get("part")
    cx, cy = SHOOTER[part]
    c = rig.part_canvas((cx, cy), w, h)
    if part == "shoes":      # seen from above: the toes stick out in front
        for s in (-1, 1):
            c.ell(cx + s * 40, cy, 24, 30, "#e8303a", lw=4)
            c.ell(cx + s * 40, cy + 10, 12, 10, "#ffffff", ol=None)
    elif part == "cloth":    # shoulders and back
        c.ell(cx, cy, 88, 56, "#4da6ff", lw=5)
        c.line([(cx - 60, cy + 10), (cx + 60, cy + 10)], "#ffffff", 6)
    elif part in ("left_hand", "right_hand"):
        c.ell(cx, cy, 20, 20, "#ffd9bf", lw=4)
    elif part == "gun":
        c.rect(cx - 14, cy - 40, cx + 14, cy + 24, "#b07cff", r=10, lw=4)
        c.rect(cx - 8, cy + 24, cx + 8, cy + 54, "#7a3fa0", r=4, lw=3)
        c.ell(cx, cy - 10, 9, 9, "#ffd23f", lw=2)
    else:                    # the head from behind
        c.ell(cx, cy, 46, 44, "#5a3420", lw=5)
        c.arc(cx, cy + 6, 28, 24, 30, 150, "#7a4a2a", 5)
        c.ell(cx, cy - 30, 12, 8, "#ff5d8f", lw=2)
    return c.image()


def jelly_img(w, h, k):
    col = ["#ff5d8f", "#4da6ff", "#ffd23f", "#5ed16a", "#b07cff", "#ff8a3d", "#3fd6c6", "#ff4d4d", "#ff9ec4", "#9be564",
           "#7fd1ff"][(k - 1) % 11]
    c = Canvas(w, h)
    pts = c.arcpts(w / 2, h * 0.55, w / 2 - 5, h * 0.47, 180, 0, 24)
    n = 6
    for i in range(n + 1):
        x = w - 5 - (w - 10) * i / n
        pts.append((x, h - 6 - (7 if i % 2 else 0)))
    c.poly(pts, col, ol=shade(col, 0.5), lw=3)
    c.ell(w * 0.34, h * 0.32, w * 0.1, h * 0.07, shade(col, 1.6), ol=None)
    eyes = k % 3
    for s in (-1, 1):
        c.ell(w / 2 + s * w * 0.15, h * 0.52, w * 0.08, h * (0.1 if eyes else 0.05), "#ffffff", ol=INK, lw=2)
        c.ell(w / 2 + s * w * 0.15, h * 0.54, w * 0.035, h * 0.05, INK, ol=None)
    c.arc(w / 2, h * 0.66, w * 0.1, h * 0.06, 200 if eyes != 2 else 20, 340 if eyes != 2 else 160, INK, 2.5)
    return c.image()


@painter("jelly")
def p_jelly(w, h, a):
    return jelly_img(w, h, num(a, "number", 1))


@painter("ball")
def p_ball(w, h, a):
    c = Canvas(w, h)
    c.ell(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "#7fd1ff", ol="#2f6fd0", lw=3)
    c.ell(w * 0.38, h * 0.36, w * 0.12, h * 0.1, "#ffffff", ol=None)
    return c.image()


# ----------------------------------------------------------------------------------- number sums

@painter("targetpanel")
def p_targetpanel(w, h, a):
    c = Canvas(w, h)
    c.rect(6, 6, w - 6, h - 6, "#ff8a3d", r=30, ol="#ffffff", lw=5)
    for i, col in enumerate(["#ffffff", "#e8303a", "#ffffff", "#e8303a"]):
        c.ell(h * 0.55, h / 2, h * 0.36 - i * h * 0.08, h * 0.36 - i * h * 0.08, col, ol=None)
    return c.image()


def number_box(w, h, n=None):
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, "#4d7cff", r=w * 0.16, ol="#2a3f99", lw=max(2, w / 30))
    c.rect(w * 0.12, h * 0.1, w * 0.88, h * 0.3, "#7f9fff", r=w * 0.08, ol=None)
    if n is not None:
        c.text(w / 2, h / 2 + 4, str(n), h * 0.48, fill="#ffffff", ol="#2a3f99", olw=3)
    return c.image()


@painter("numberbox")
def p_numberbox(w, h, a):
    return number_box(w, h)


# Painters kept in modules of their own (painters_<area>.py) register here as well.
def _load_painter_modules():
    import glob
    import importlib
    import os
    for path in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "painters_*.py"))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])


_load_painter_modules()
