"""Painters for pictures of the slide, the balloon shooter and shoot the jelly that read poorly on the
field: the bow's string, and the shooter's shoes and head as seen from above and behind."""
import math

import rig
from draw import Canvas, INK, shade
from painters import SHOOTER, painter

# The string hangs between the tips of the bow drawn by the "archerybow" painter (aiming up and to the
# right at 25 degrees); its picture stands 8 units left of and 0.75 below the bow's on the field.
BOW_FROM_STRING = (8, 0.75)


@painter("archerystring")
def p_archerystring(w, h, a):
    c = Canvas(w, h)
    an = math.radians(25)
    ux, uy = math.cos(an), -math.sin(an)     # aim direction in image coordinates
    px, py = -uy, ux                          # across the bow
    cx, cy = w * 0.45 + BOW_FROM_STRING[0], h * 0.5 + BOW_FROM_STRING[1]
    L = h * 0.44
    top, bottom = (cx + px * L, cy + py * L), (cx - px * L, cy - py * L)
    nock = (cx - ux * 10, cy - uy * 10)       # pulled back a little where the arrow rests
    c.line([top, nock, bottom], "#f6efe0", 4)
    c.line([top, nock, bottom], "#5b4632", 2)
    return c.image()


@painter("shooterfeet")
def p_shooterfeet(w, h, a):
    """Two shoes seen from above, toes pointing up the screen, peeking out in front of the body."""
    cx, cy = SHOOTER["shoes"]
    c = rig.part_canvas((cx, cy), w, h)
    for s in (-1, 1):
        x = cx + s * 38
        c.ell(x, cy + 4, 19, 30, "#7a3b2a", lw=3)              # the shoe
        c.ell(x, cy + 16, 14, 13, "#a4573f", ol=None)          # its toe cap
        c.ell(x - 5, cy + 22, 4, 3, shade("#a4573f", 1.5), ol=None)
        for k in range(3):                                     # laces across the instep
            y = cy - 2 - k * 7
            c.line([(x - 8, y), (x + 8, y)], "#f2e6d0", 2)
    return c.image()


@painter("shooterhead")
def p_shooterhead(w, h, a):
    """The head from above and behind: a round crown of hair with its parting and a ponytail."""
    cx, cy = SHOOTER["hair"]
    c = rig.part_canvas((cx, cy), w, h)
    c.ell(cx, cy - 34, 12, 14, "#4a2a18", lw=3)                # ponytail at the back
    c.ell(cx, cy - 22, 9, 5, "#ff5d8f", lw=2)                  # its band
    c.ell(cx, cy, 44, 42, "#5a3420", lw=5)
    for k in range(-2, 3):                                     # strands from the crown
        ang = math.radians(90 + k * 28)
        c.line([(cx, cy + 4), (cx + math.cos(ang) * 36, cy + 4 + math.sin(ang) * 34)], "#7a4a2a", 3)
    c.ell(cx, cy + 4, 5, 5, "#7a4a2a", ol=None)
    return c.image()
