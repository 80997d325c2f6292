"""Painters for the eating screen's food and the thought bubbles that ask for it: a burger, a slice of
layer cake, a carton of french fries and a chocolate-chip cookie. Each is drawn bold, with a dark
outline and a soft shadow, so that a child tells them apart on the busy table and in a bubble."""
from draw import Canvas, shade
from painters import painter

INK = "#5a3020"


def burger(c, cx, cy, r):
    c.ell(cx, cy + r * 0.62, r * 0.9, r * 0.26, "#e9a55c", ol=INK, lw=2.5)             # bottom bun
    c.rect(cx - r * 0.96, cy + r * 0.12, cx + r * 0.96, cy + r * 0.46, "#7a3b1f", r=r * 0.15, ol=INK, lw=2.5)
    c.poly([(cx - r * 0.98, cy + r * 0.12), (cx - r * 0.6, cy - r * 0.02), (cx - r * 0.2, cy + r * 0.12),
            (cx + r * 0.2, cy - r * 0.02), (cx + r * 0.6, cy + r * 0.12), (cx + r * 0.98, cy - r * 0.02),
            (cx + r * 0.98, cy + r * 0.14), (cx - r * 0.98, cy + r * 0.14)], "#ffd23f", ol=None)  # cheese
    c.line([(cx - r * 0.98, cy + r * 0.02), (cx + r * 0.98, cy + r * 0.02)], "#4fc35a", r * 0.16)  # lettuce
    c.poly(c.arcpts(cx, cy, r * 0.98, r * 0.82, 0, 180, 24), "#f2a65a", ol=INK, lw=2.5)    # top bun
    for dx, dy in ((-0.5, -0.42), (-0.15, -0.58), (0.2, -0.5), (0.52, -0.36), (0.0, -0.3)):
        c.ell(cx + r * dx, cy + r * dy, r * 0.07, r * 0.045, "#fff6e6", ol=None)         # seeds


def cake(c, cx, cy, r):
    # A slice seen from its cut side: sponge, jam and cream in layers, pink icing running over the top,
    # a swirl of cream and a cherry.
    x0, x1 = cx - r * 0.95, cx + r * 0.95
    top, bottom = cy - r * 0.2, cy + r * 0.78
    c.poly([(x0, top), (x1, top - r * 0.22), (x1, bottom - r * 0.22), (x0, bottom)], "#ffe3b0", ol=INK, lw=2.5)
    for f in (0.33, 0.66):
        y = top + (bottom - top) * f
        c.line([(x0 + 2, y), (x1 - 2, y - r * 0.22)], "#e8303a" if f < 0.5 else "#ffffff", r * 0.13)
    c.poly([(x0, top + r * 0.12), (x0, top - r * 0.06), (x1, top - r * 0.28), (x1, top - r * 0.06),
            (cx + r * 0.5, top - r * 0.02), (cx + r * 0.35, top + r * 0.16), (cx + r * 0.15, top + r * 0.02),
            (cx - r * 0.25, top + r * 0.2), (cx - r * 0.45, top + r * 0.08)], "#ff7fa8", ol=INK, lw=2)
    c.ell(cx, top - r * 0.32, r * 0.34, r * 0.2, "#ffffff", ol=INK, lw=2)                # cream
    c.ell(cx, top - r * 0.5, r * 0.2, r * 0.14, "#ffffff", ol=INK, lw=2)
    c.ell(cx + r * 0.06, top - r * 0.76, r * 0.2, r * 0.2, "#e8303a", ol=INK, lw=2)      # cherry
    c.ell(cx, top - r * 0.82, r * 0.06, r * 0.05, "#ffb3b8", ol=None)
    c.line([(cx + r * 0.1, top - r * 0.94), (cx + r * 0.3, top - r * 1.08)], "#3f8f3a", 2)


def fries(c, cx, cy, r):
    for i, (dx, up) in enumerate(((-0.42, 0.8), (-0.22, 0.98), (0.0, 0.86), (0.2, 1.02), (0.4, 0.82),
                                  (-0.1, 0.7), (0.3, 0.66))):
        x = cx + r * dx
        c.rect(x - r * 0.09, cy - r * up, x + r * 0.09, cy + r * 0.1, "#ffd23f", r=r * 0.05, ol="#c98a10", lw=1.8)
    c.poly([(cx - r * 0.72, cy - r * 0.2), (cx + r * 0.72, cy - r * 0.2), (cx + r * 0.52, cy + r * 0.95),
            (cx - r * 0.52, cy + r * 0.95)], "#e8303a", ol=INK, lw=2.5)
    c.arc(cx, cy - r * 0.2, r * 0.72, r * 0.2, 180, 360, shade("#e8303a", 0.7), 2)
    c.star(cx, cy + r * 0.38, r * 0.24, fill="#ffd23f", ol="#c98a10", lw=1.5)


def cookie(c, cx, cy, r):
    c.ell(cx, cy, r * 0.92, r * 0.84, "#dba064", ol=INK, lw=2.5)
    c.ell(cx - r * 0.12, cy - r * 0.1, r * 0.66, r * 0.56, shade("#dba064", 1.12), ol=None)
    for dx, dy in ((-0.4, -0.22), (0.28, -0.4), (0.08, 0.28), (-0.28, 0.4), (0.5, 0.14), (-0.05, -0.05),
                   (0.42, 0.5)):
        c.ell(cx + r * dx, cy + r * dy, r * 0.12, r * 0.1, "#4a2818", ol=None)


FOODS = {"burger": burger, "cake": cake, "chips": fries, "cookie": cookie}


def food(w, h, kind):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 4
    FOODS.get(kind, cookie)(c, w / 2, h / 2 + r * 0.06, r)
    c.shadow(blur=2, off=(0, 2), a=80)
    return c.image()


@painter("treat")
def p_treat(w, h, a):
    return food(w, h, a.get("kind", "cookie"))


@painter("treat-thought")
def p_treat_thought(w, h, a):
    c = Canvas(w, h)
    c.ell(20, h - 14, 8, 7, "#ffffff", ol="#9aa4b8", lw=3)
    c.ell(36, h - 32, 12, 10, "#ffffff", ol="#9aa4b8", lw=3)
    c.ell(w / 2 + 10, h / 2 - 10, w / 2 - 16, h / 2 - 18, "#ffffff", ol="#9aa4b8", lw=4)
    c.paste(food(int(w * 0.56), int(h * 0.56), a.get("kind", "cookie")), w / 2 + 10, h / 2 - 10)
    return c.image()
