"""Painters for the party activities' own pictures (card making, tea making). They register into the same
table as painters.py, under looks of their own."""
import math

from draw import INK, Canvas, alpha, gradient, mix, shade
from painters import BRIGHT, bunting, painter, window


# ------------------------------------------------------------------------------------- card making

@painter("cardroom")
def p_cardroom(w, h, a):
    """The craft room: wallpaper, a window, bunting and the craft table the friend stands behind."""
    rng = a["_rng"]
    c = Canvas(w, h, ss=1)
    wall, stripe, horizon = "#f3e6ff", mix("#f3e6ff", "#dcc2ff", 0.35), 520
    c.im.paste(gradient(w, horizon, shade(wall, 1.1), wall, c.ss), (0, 0))
    c.im.paste(gradient(w, h - horizon, "#d9a36e", shade("#d9a36e", 0.8), c.ss), (0, horizon * c.ss))
    for x in range(0, w, 64):
        c.rect(x, 0, x + 26, horizon, stripe, ol=None)   # opaque: the picture has no holes
    c.rect(0, horizon - 14, w, horizon + 4, shade(wall, 0.7), ol=None)
    window(c, 400, 110, 220, 180)
    bunting(c, w, 20, rng)
    # a shelf of craft things on the right wall, above the item panel's top edge
    c.rect(660, 300, 1000, 316, "#c98a5a", r=4, lw=3)
    for i, x in enumerate((690, 760, 830, 900, 960)):
        c.rect(x, 250, x + 36, 300, BRIGHT[i], r=6, lw=3)
        c.rect(x + 6, 240, x + 30, 252, shade(BRIGHT[i], 0.7), r=3, lw=2)
    # the craft table
    c.rect(0, 560, w, h, "#e0a96d", ol="#8a5a30", lw=5)
    for y in range(590, h, 50):
        c.line([(0, y), (w, y)], "#c98a5a", 2)
    return c.image()


@painter("greetingcard")
def p_greetingcard(w, h, a):
    """The blank invitation card the child decorates: white with a lilac border and dotted corners."""
    c = Canvas(w, h)
    c.rect(8, 12, w - 4, h - 2, (60, 30, 60, 60), r=18, ol=None)
    c.rect(4, 4, w - 8, h - 10, "#ffffff", r=18, ol="#b48ad6", lw=5)
    c.rect(18, 18, w - 22, h - 24, "#fff6fb", r=12, ol="#f0c8e4", lw=3)
    for i in range(9):
        t = (i + 0.5) / 9
        c.ell(18 + (w - 40) * t, 18, 5, 5, BRIGHT[i % 8], ol=None)
        c.ell(18 + (w - 40) * t, h - 24, 5, 5, BRIGHT[(i + 3) % 8], ol=None)
    return c.image()


# ------------------------------------------------------------------------------------- tea making

@painter("gaslighter")
def p_gaslighter(w, h, a):
    """A long kitchen gas lighter: a chunky grip with a trigger, a long steel barrel and its tip."""
    c = Canvas(w, h)
    col = "#ff5d8f"
    # steel barrel and nozzle on the right, the end that lights the gas
    c.rect(w * 0.42, h * 0.36, w - 16, h * 0.56, "#d9dde6", r=6, lw=3)
    c.line([(w * 0.46, h * 0.42), (w - 22, h * 0.42)], "#ffffff", 3)
    c.rect(w - 20, h * 0.32, w - 4, h * 0.6, "#8a93a6", r=4, lw=3)
    # the grip, its trigger below and the child-lock button on top
    c.poly([(6, h * 0.22), (w * 0.46, h * 0.26), (w * 0.46, h * 0.66), (w * 0.2, h * 0.7), (14, h * 0.9), (4, h * 0.62)],
           col, lw=4)
    c.rect(w * 0.24, h * 0.64, w * 0.36, h * 0.94, "#ffd23f", r=5, lw=3)
    c.rect(w * 0.12, h * 0.1, w * 0.26, h * 0.26, "#4da6ff", r=4, lw=3)
    for i in range(3):
        x = w * (0.08 + i * 0.08)
        c.line([(x, h * 0.36), (x + 4, h * 0.56)], shade(col, 0.7), 3)
    return c.image()


@painter("gasflame")
def p_gasflame(w, h, a):
    """A ring of blue gas flames seen from the front; the frames flicker. `at` is where the burner sits
    across the picture (0..1), `base` how far down the flames stand on it."""
    k = int(a.get("frame", 1))
    cx = w * float(a.get("at", 0.5))
    base = h * float(a.get("base", 0.62))
    c = Canvas(w, h)
    n = 6
    span = w * 0.62
    for i in range(n):
        t = i / (n - 1)
        x = cx - span / 2 + span * t
        # the middle tongues stand tallest; each frame lifts and sways them differently
        tall = (base - 6) * (0.55 + 0.45 * math.sin(math.pi * t)) * (0.8 + 0.2 * abs(math.sin((i + 1) * (k + 1) * 0.9)))
        sway = 4 * math.sin((i + k) * 1.7)
        half = span / n * 0.62

        def tongue(scale, fill, ol):
            pts = []
            for j in range(21):
                u = j / 20
                an = math.pi * u
                px = x + math.cos(an) * half * scale * (1 - 0.15 * math.sin(an))
                py = base - math.sin(an) * 4 * scale
                pts.append((px, py))
            tip = (x + sway * scale, base - tall * scale)
            pts = [pts[0], (x + half * scale * 0.7 + sway * 0.3, base - tall * scale * 0.45), tip,
                   (x - half * scale * 0.7 + sway * 0.3, base - tall * scale * 0.45), pts[-1]] + pts[::-1][1:-1]
            c.poly(pts, fill, ol=ol, lw=2)

        tongue(1.0, alpha("#3d8bff", 235), "#1f5fc4")
        tongue(0.55, alpha("#bfe8ff", 240), None)
    # the burner ring the flames stand on
    c.ell(cx, base + 2, span / 2 + 6, 6, "#4a5060", lw=2)
    return c.image()


@painter("kitchentimer")
def p_kitchentimer(w, h, a):
    """A round kitchen timer: the face with its marks, a push knob and two bells on top. The hand is its
    own picture of the same size, turning about the centre."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 20
    if a.get("part") == "hand":
        c.line([(cx, cy + r * 0.12), (cx, cy - r * 0.74)], "#e8303a", 6)
        c.poly([(cx - 8, cy - r * 0.62), (cx, cy - r * 0.84), (cx + 8, cy - r * 0.62)], "#e8303a", lw=2)
        c.ell(cx, cy, 9, 9, "#e8303a", lw=2)
        return c.image()
    for s in (-1, 1):
        c.ell(cx + s * r * 0.62, cy - r * 0.92, r * 0.3, r * 0.24, "#ffd23f", lw=3)
    c.rect(cx - 8, cy - r - 16, cx + 8, cy - r + 4, "#8a93a6", r=3, lw=3)
    c.rect(cx - 16, cy - r - 20, cx + 16, cy - r - 10, "#c0c6d6", r=4, lw=3)
    for s in (-1, 1):
        c.line([(cx + s * r * 0.6, cy + r * 0.75), (cx + s * r * 0.8, cy + r + 14)], INK, 5)
    c.ell(cx, cy, r + 6, r + 6, "#ff7aa8", lw=5)
    c.ell(cx, cy, r * 0.86, r * 0.86, "#ffffff", ol="#d8688f", lw=3)
    for i in range(12):
        an = math.radians(i * 30)
        inner = 0.62 if i % 3 == 0 else 0.7
        c.line([(cx + r * inner * math.cos(an), cy + r * inner * math.sin(an)),
                (cx + r * 0.78 * math.cos(an), cy + r * 0.78 * math.sin(an))], INK, 4 if i % 3 == 0 else 2)
    # a green wedge: the time it is set to
    c.d.pieslice([*c.P(cx - r * 0.55, cy - r * 0.55), *c.P(cx + r * 0.55, cy + r * 0.55)], -90, 30,
                 fill=alpha("#5ed16a", 120))
    return c.image()



@painter("pitcher")
def p_pitcher(w, h, a):
    """The water jug with its spout on the right, the side it tips to when it pours over the kettle."""
    from PIL import ImageOps
    from painters import p_jug
    return ImageOps.mirror(p_jug(w, h, a))


@painter("clearbag")
def p_clearbag(w, h, a):
    """The gift bag of clear plastic: what is put in it (chocolates, sticker, lettering) shows through."""
    c = Canvas(w, h)
    col = alpha("#dff3ff", 110)
    edge = "#6aa9d9"
    if "closed" in a:
        c.poly([(50, h - 10), (w - 50, h - 10), (w - 80, 120), (w / 2 + 14, 70), (w / 2 - 14, 70), (80, 120)], col,
               ol=edge, lw=5)
        c.poly([(w / 2 - 14, 70), (w / 2 - 60, 14), (w / 2 + 60, 14), (w / 2 + 14, 70)], col, ol=edge, lw=4)
        c.ell(w / 2, 72, 18, 12, "#ff5d8f", lw=3)
    else:
        c.poly([(50, h - 10), (w - 50, h - 10), (w - 30, 40), (30, 40)], col, ol=edge, lw=5)
        c.ell(w / 2, 40, w / 2 - 30, 16, alpha("#eaf7ff", 160), ol=edge, lw=4)
    c.line([(80, h - 40), (110, 150)], alpha("#ffffff", 170), 8)
    c.line([(w - 90, h - 60), (w - 100, h - 120)], alpha("#ffffff", 150), 5)
    return c.image()
