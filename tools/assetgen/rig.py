"""The three party friends, drawn part by part on the 1024 x 768 canvas (y up) at the face rig's
positions, so that each part picture, centred on its point, assembles into a face."""
from draw import Canvas, shade, rgb, mix, INK

# Rest positions of every part (design units, origin bottom left), per friend.
POS = {
    1: dict(body=(580, 157), dress=(580, 165), ear_L=(465, 464), ear_R=(689, 464), face=(576, 478),
            white_part_L=(528, 499), white_part_R=(627, 499), eyeball_L=(529, 492), eyeball_R=(626, 492),
            eyelid_L=(527, 500), eyelid_R=(629, 500), nose=(577, 495), lips=(577, 419),
            eyebrow_L=(530, 526), eyebrow_R=(624, 526), hair=(567, 518), cap=(575, 590), backhair=(574, 492)),
    2: dict(body=(336, 226), ear_L=(252, 459), ear_R=(424, 459), face=(338, 472),
            white_part_L=(300, 484), white_part_R=(375, 484), eyeball_L=(300, 477), eyeball_R=(375, 477),
            eyelid_L=(300, 484), eyelid_R=(377, 484), nose=(336, 478), lips=(337, 424),
            eyebrow_L=(302, 505), eyebrow_R=(374, 505), hair=(330, 490), cap=(330, 560), backhair=(330, 485)),
    # friend 3's back hair has no fixed point; it sits behind the head between hair and face
    3: dict(body=(863, 222), ear_L=(777, 443), ear_R=(940, 445), face=(863, 464),
            white_part_L=(822, 477), white_part_R=(896, 477), eyeball_L=(822, 473), eyeball_R=(895, 473),
            eyelid_L=(821, 477), eyelid_R=(898, 477), nose=(860, 468), lips=(862, 413),
            eyebrow_L=(821, 498), eyebrow_R=(897, 499), hair=(860, 516), cap=(877, 556), backhair=(862, 490)),
}
CAP_ROTATION = {1: 0, 2: -15, 3: 15}

# Where the alternative bodies stand (their sprites are centred there).
BODY_AT = {"slip": (580, 170), "story1": (580, 212), "story2": (341, 261), "story3": (863, 257)}

LOOK = {
    1: dict(rx=104, ry=116, ew=29, eh=33, skin="#ffd9bf", hair="#a0522d", iris="#3f7fd8", lip="#e2587a",
            shirt="#ff9ec4", style="long"),
    2: dict(rx=84, ry=96, ew=23, eh=27, skin="#d9a06b", hair="#2e2638", iris="#6b3e1f", lip="#c0455e",
            shirt="#3fc1b0", style="buns"),
    3: dict(rx=82, ry=92, ew=22, eh=26, skin="#8d5a3b", hair="#f2c14e", iris="#2f8f4e", lip="#b03a4e",
            shirt="#ffa24c", style="curls"),
}


def part_canvas(center, w, h):
    return Canvas(w, h).frame(center[0] - w / 2.0, center[1] + h / 2.0)


def _eye_white(f, side):
    return POS[f]["white_part_" + side]


def face_shape(c, f, cx, cy):
    L = LOOK[f]
    c.ell(cx, cy, L["rx"], L["ry"], L["skin"], lw=4)
    # cheeks
    for s in (-1, 1):
        c.ell(cx + s * L["rx"] * 0.58, cy - L["ry"] * 0.42, L["rx"] * 0.16, L["ry"] * 0.09,
              mix(L["skin"], "#ff7a8a", 0.45), ol=None)


def paint_part(f, part, w, h, side=None, frame=None, number=None, style=None):
    L = LOOK[f]
    P = POS[f]
    fx, fy = P["face"]
    rx, ry = L["rx"], L["ry"]
    skin = L["skin"]
    if part == "face":
        c = part_canvas(P["face"], w, h)
        face_shape(c, f, fx, fy)
        return c.image()
    if part in ("ear_L", "ear_R"):
        c = part_canvas(P[part], w, h)
        x, y = P[part]
        s = -1 if part == "ear_L" else 1
        c.ell(x, y, rx * 0.27, ry * 0.3, skin, lw=4)
        c.ell(x + s * 2, y, rx * 0.14, ry * 0.17, shade(skin, 0.85), ol=None)
        return c.image()
    if part.startswith("white_part"):
        c = part_canvas(P[part], w, h)
        x, y = P[part]
        c.ell(x, y, L["ew"], L["eh"], "#ffffff", ol=INK, lw=3)
        return c.image()
    if part.startswith("eyeball"):
        c = part_canvas(P[part], w, h)
        x, y = P[part]
        r = L["ew"] * 0.62
        c.ell(x, y, r, r * 1.08, L["iris"], ol=shade(L["iris"], 0.5), lw=2)
        c.ell(x, y, r * 0.5, r * 0.55, "#1d1420", ol=None)
        c.ell(x - r * 0.35, y + r * 0.4, r * 0.28, r * 0.3, "#ffffff", ol=None)
        c.ell(x + r * 0.3, y - r * 0.35, r * 0.12, r * 0.12, "#ffffff", ol=None)
        return c.image()
    if part == "eyelid":
        # frame 1 open ... frame 10 shut: the lid comes down over the eye white
        c = part_canvas(P["eyelid_" + side], w, h)
        ex, ey = _eye_white(f, side)
        ew, eh = L["ew"] + 1.5, L["eh"] + 1.5
        # frames 1-5 stay nearly open (the rest pose is frame 5); 6-10 close the eye
        t = (0.0, 0.04, 0.08, 0.12, 0.16, 0.35, 0.55, 0.72, 0.88, 1.0)[frame - 1]
        edge = ey + eh - 2 * eh * t          # the lid's lower edge
        import math
        pts_top = c.arcpts(ex, ey, ew, eh, 0, 180, 40)
        if t > 0:
            # lid: the part of the eye ellipse above the edge, with a gently curved lower rim
            rim = []
            for i in range(41):
                xx = ex + ew - 2 * ew * i / 40
                dx = (xx - ex) / ew
                yy_top = ey + eh * math.sqrt(max(0.0, 1 - dx * dx))
                yy_bot = ey - eh * math.sqrt(max(0.0, 1 - dx * dx))
                sag = (1 - dx * dx) * eh * 0.18 * (1 - abs(2 * t - 1) * 0.3)
                yy = min(yy_top, max(yy_bot, edge - sag))
                rim.append((xx, yy))
            poly = pts_top + list(reversed(rim))
            c.poly([(p[0], p[1]) for p in poly], skin, ol=None)
            c.line(rim[::-1], INK, 4)
            c.line(pts_top, shade(skin, 0.6), 2)
        else:
            c.line(pts_top, INK, 4.5)
        # lashes on the outer corner
        s = -1 if side == "L" else 1
        rimy = edge if t > 0 else ey + eh * 0.6
        lx = ex + s * ew * 0.92
        ly = max(min(rimy, ey + eh * 0.5), ey - eh * 0.6)
        c.line([(lx, ly), (lx + s * 9, ly + 7)], INK, 3)
        c.line([(lx - s * 5, ly + 4), (lx + s * 2, ly + 12)], INK, 3)
        return c.image()
    if part == "eyebrow":
        c = part_canvas(P["eyebrow_" + side], w, h)
        ex, ey = _eye_white(f, side)
        bx = ex
        by = ey + L["eh"] + 9
        s = -1 if side == "L" else 1
        bw = L["ew"] * 0.95
        col = shade(L["hair"], 0.75)
        if frame == 5:
            c.arc(bx, by - 6, bw, 10, 20, 160, col, 6)
        else:
            # raised and tilted: surprised brow
            c.line([(bx - bw, by - 2 + (4 if s < 0 else 10)), (bx, by + 8), (bx + bw, by - 2 + (10 if s < 0 else 4))], col, 6)
        return c.image()
    if part == "nose":
        c = part_canvas(P["nose"], w, h)
        nx = P["nose"][0]
        ny = fy - ry * 0.08 if f == 1 else fy - ry * 0.2
        ny = {1: 468, 2: 452, 3: 443}[f]
        c.ell(nx, ny, rx * 0.09, ry * 0.06, shade(skin, 0.88), ol=shade(skin, 0.6), lw=2)
        c.ell(nx - rx * 0.03, ny + ry * 0.02, rx * 0.03, ry * 0.02, shade(skin, 1.5), ol=None)
        return c.image()
    if part == "lips":
        c = part_canvas(P["lips"], w, h)
        x, y = P["lips"]
        mw = rx * 0.3
        lip = L["lip"]
        if frame == 5:      # sad
            c.arc(x, y - 10, mw * 0.8, 14, 30, 150, INK, 4.5)
        elif frame == 14:   # rest: a small closed smile
            c.arc(x, y + 6, mw * 0.85, 12, 200, 340, INK, 4.5)
            c.ell(x, y - 4, 5, 2.5, shade(lip, 1.3), ol=None)
        elif frame == 15:   # big smile
            pts = c.arcpts(x, y + 4, mw, 20, 180, 360, 30)
            c.poly(pts, "#8a2035", ol=INK, lw=3.5)
            c.rect(x - mw * 0.7, y + 4, x + mw * 0.7, y - 2, "#ffffff", ol=None)
            c.ell(x, y - 9, mw * 0.42, 5, lip, ol=None)
        else:               # speaking: 16 a little open, 17 wide open
            oh = 10 if frame == 16 else 17
            ow = mw * (0.55 if frame == 16 else 0.7)
            c.ell(x, y, ow, oh, "#8a2035", ol=INK, lw=3.5)
            c.ell(x, y - oh * 0.45, ow * 0.6, oh * 0.35, lip, ol=None)
        return c.image()
    if part == "hair":
        c = part_canvas(P["hair"], w, h)
        return _fringe(c, f).image()
    if part == "backhair":
        c = part_canvas(P["backhair"], w, h)
        return _backhair(c, f).image()
    if part == "body":
        at = {None: P["body"], "slip": BODY_AT["slip"], "story": BODY_AT["story%d" % f]}[style]
        c = part_canvas(at, w, h)
        _body(c, f, style)
        return c.image()
    if part == "dress":
        c = part_canvas(POS[1]["dress"], w, h)
        _dress(c, number)
        return c.image()
    raise ValueError(part)


def _fringe(c, f):
    L = LOOK[f]
    fx, fy = POS[f]["face"]
    rx, ry = L["rx"], L["ry"]
    col = L["hair"]
    top = fy + ry
    if L["style"] == "long":
        # side-swept bangs with locks down the sides
        pts = c.arcpts(fx, fy + 6, rx + 12, ry + 14, 0, 180, 40)
        bang = [(fx - rx - 12, fy + 6), (fx - rx + 6, fy - 40), (fx - rx + 22, fy + 36), (fx - 45, fy + 74),
                (fx - 20, fy + 84), (fx + 10, fy + 72), (fx + 40, fy + 82), (fx + 75, fy + 72), (fx + rx - 20, fy + 38),
                (fx + rx - 4, fy - 40), (fx + rx + 12, fy + 6)]
        c.poly(pts + bang[1:-1], col, lw=4)
        c.arc(fx - 10, fy + 90, 40, 16, 150, 30, shade(col, 1.35), 5)
        # a flower clip
        c.ell(fx + rx * 0.62, fy + ry * 0.72, 13, 13, "#ff7aa8", lw=3)
        c.ell(fx + rx * 0.62, fy + ry * 0.72, 5, 5, "#ffe066", ol=None)
    elif L["style"] == "buns":
        pts = c.arcpts(fx, fy + 4, rx + 10, ry + 12, 0, 180, 40)
        bang = [(fx - rx - 10, fy + 4), (fx - rx + 2, fy - 20), (fx - rx + 14, fy + 40)]
        for i in range(7):
            xx = fx - rx + 14 + (2 * rx - 28) * (i + 0.5) / 7
            bang.append((xx, fy + 52 + (6 if i % 2 else 0)))
        bang += [(fx + rx - 14, fy + 40), (fx + rx - 2, fy - 20), (fx + rx + 10, fy + 4)]
        c.poly(pts + bang[1:-1], col, lw=4)
        c.arc(fx + 10, fy + 72, 34, 12, 150, 40, shade(col, 1.6), 4)
    else:
        # curls: a row of puffs across the forehead
        for i in range(7):
            a = 180 - i * 30
            import math
            x = fx + (rx + 4) * math.cos(math.radians(a))
            y = fy + 20 + (ry - 8) * math.sin(math.radians(a))
            c.ell(x, y, 30, 26, col, lw=4)
        for i in range(5):
            x = fx - 52 + i * 26
            c.ell(x, fy + ry - 18, 22, 18, col, lw=4)
        for i in range(5):
            x = fx - 52 + i * 26
            c.arc(x, fy + ry - 16, 10, 8, 200, 340, shade(col, 0.75), 3)
        c.ell(fx - rx * 0.55, fy + ry * 0.62, 10, 7, "#58c4ff", lw=3)
    return c


def _backhair(c, f):
    L = LOOK[f]
    fx, fy = POS[f]["face"]
    rx, ry = L["rx"], L["ry"]
    col = shade(L["hair"], 0.88)
    if L["style"] == "long":
        pts = c.arcpts(fx, fy + 10, rx + 26, ry + 24, 0, 180, 40)
        pts += [(fx - rx - 30, fy - 50), (fx - rx - 22, fy - 118), (fx - rx + 4, fy - 104), (fx - rx + 30, fy - 124),
                (fx + rx - 30, fy - 124), (fx + rx - 4, fy - 104), (fx + rx + 22, fy - 118), (fx + rx + 30, fy - 50)]
        c.poly(pts, col, lw=4)
    elif L["style"] == "buns":
        c.ell(fx, fy + 8, rx + 18, ry + 16, col, lw=4)
        for s in (-1, 1):
            c.ell(fx + s * (rx * 0.78), fy + ry * 0.95, 36, 34, col, lw=4)
            c.arc(fx + s * (rx * 0.78), fy + ry * 0.95, 22, 20, 60, 160, shade(col, 1.5), 3)
            c.ell(fx + s * (rx * 0.62), fy + ry * 0.75, 10, 8, "#ff5d8f", lw=2)
    else:
        import math
        for i in range(12):
            a = 360 * i / 12
            x = fx + (rx + 10) * math.cos(math.radians(a))
            y = fy + 14 + (ry + 6) * math.sin(math.radians(a))
            c.ell(x, y, 38, 36, col, lw=4)
        c.ell(fx, fy + 14, rx + 16, ry + 12, col, ol=None)
    return c


def _torso(c, f, top_col, neck=True):
    """Neck, shoulders, arms; returns key heights."""
    L = LOOK[f]
    fx, fy = POS[f]["face"]
    rx, ry = L["rx"], L["ry"]
    skin = L["skin"]
    sh = fy - ry + 8                     # shoulder line, just under the chin
    if neck:
        c.rect(fx - rx * 0.24, fy - ry * 0.2, fx + rx * 0.24, sh - 20, skin, lw=4)
    return sh


def _body(c, f, style):
    L = LOOK[f]
    fx, fy = POS[f]["face"]
    rx, ry = L["rx"], L["ry"]
    skin = L["skin"]
    sh = _torso(c, f, None)
    bw = rx * 1.15
    bottom = sh - ry * 2.6
    shirt = {None: L["shirt"], "slip": "#fff4e8",
             "story": {1: "#ff6fa8", 2: "#4f8fe8", 3: "#9b6cd8"}[f]}[style]
    # arms
    for s in (-1, 1):
        c.poly([(fx + s * bw * 0.78, sh - 8), (fx + s * (bw + 26), sh - 60), (fx + s * (bw + 30), sh - ry * 1.5),
                (fx + s * (bw + 4), sh - ry * 1.52), (fx + s * (bw - 6), sh - 70)], skin, lw=4)
        c.ell(fx + s * (bw + 17), sh - ry * 1.56, 18, 16, skin, lw=4)
    # torso
    torso = [(fx - bw, sh - 24), (fx - bw * 0.55, sh), (fx + bw * 0.55, sh), (fx + bw, sh - 24),
             (fx + bw * 1.05, bottom), (fx - bw * 1.05, bottom)]
    c.poly(torso, shirt, lw=4)
    # sleeves
    for s in (-1, 1):
        c.poly([(fx + s * bw * 0.6, sh), (fx + s * (bw + 30), sh - 50), (fx + s * (bw + 8), sh - 78),
                (fx + s * bw * 0.9, sh - 50)], shade(shirt, 0.92), lw=4)
    # neckline
    c.arc(fx, sh + 4, rx * 0.3, 18, 200, 340, shade(shirt, 0.6), 4)
    if style == "slip":
        c.line([(fx - bw * 0.4, sh), (fx - bw * 0.3, sh - 40)], shade(shirt, 0.7), 3)
        c.line([(fx + bw * 0.4, sh), (fx + bw * 0.3, sh - 40)], shade(shirt, 0.7), 3)
    elif style == "story":
        if f == 1:   # the host's party apron with a heart
            c.rect(fx - bw * 0.6, sh - 60, fx + bw * 0.6, bottom + 10, "#ffffff", r=20, lw=3)
            c.heart(fx, sh - 120, 24, "#ff5d8f")
        elif f == 2:  # overalls
            c.rect(fx - bw * 0.55, sh - 70, fx + bw * 0.55, bottom, "#2e5fb8", r=8, lw=3)
            for s in (-1, 1):
                c.line([(fx + s * bw * 0.45, sh - 70), (fx + s * bw * 0.35, sh)], "#2e5fb8", 10)
                c.ell(fx + s * bw * 0.43, sh - 74, 6, 6, "#ffd23f", lw=2)
        else:         # striped jumper
            for i in range(4):
                y = sh - 50 - i * 40
                c.rect(fx - bw, y, fx + bw, y - 14, "#f7f0ff", ol=None)
    else:
        # a star or dots on the shirt
        if f == 1:
            c.star(fx, sh - 90, 26, 5, fill="#fff27a", lw=3)
        elif f == 2:
            for i in range(3):
                c.ell(fx, sh - 60 - i * 36, 6, 6, "#ffffff", lw=2)
        else:
            c.heart(fx, sh - 90, 22, "#ff5d8f")


DRESSES = [("#ff6fa8", "dots"), ("#7fb7ff", "stars"), ("#9be564", "flowers"), ("#ffd166", "stripes"),
           ("#c39bff", "hearts"), ("#ff8a5c", "bow"), ("#4fd1c5", "waves"), ("#ff4d6d", "frills"), ("#f5f5f5", "lace")]


def _dress(c, number):
    f = 1
    L = LOOK[f]
    fx, fy = POS[f]["face"]
    rx, ry = L["rx"], L["ry"]
    sh = fy - ry + 8
    col, pat = DRESSES[number - 1]
    bw = rx * 1.12
    waist = sh - 120
    hem = sh - 320
    bodice = [(fx - bw * 0.95, sh - 20), (fx - bw * 0.5, sh + 2), (fx - bw * 0.2, sh - 14), (fx + bw * 0.2, sh - 14),
              (fx + bw * 0.5, sh + 2), (fx + bw * 0.95, sh - 20), (fx + bw * 0.85, waist), (fx - bw * 0.85, waist)]
    skirt = [(fx - bw * 0.85, waist), (fx + bw * 0.85, waist), (fx + bw * 1.6, hem), (fx - bw * 1.6, hem)]
    c.poly(skirt, col, lw=4)
    c.poly(bodice, shade(col, 0.92), lw=4)
    c.rect(fx - bw * 0.88, waist + 10, fx + bw * 0.88, waist - 10, shade(col, 0.7), r=6, lw=3)
    import math
    if pat == "dots":
        for i in range(12):
            x = fx - bw * 1.2 + (i % 4) * bw * 0.8
            y = waist - 50 - (i // 4) * 60
            c.ell(x, y, 9, 9, "#ffffff", lw=2)
    elif pat == "stars":
        for i in range(7):
            c.star(fx - bw * 1.1 + i * bw * 0.36, waist - 80 - (i % 2) * 70, 14, fill="#fff27a", lw=2)
    elif pat == "flowers":
        for i in range(6):
            x, y = fx - bw * 1.1 + i * bw * 0.44, waist - 70 - (i % 2) * 80
            for k in range(5):
                a = math.radians(72 * k)
                c.ell(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, 7, "#ffffff", lw=1.5)
            c.ell(x, y, 5, 5, "#ffb703", ol=None)
    elif pat == "stripes":
        for i in range(4):
            y = waist - 40 - i * 50
            t = (waist - y) / (waist - hem)
            half = bw * (0.85 + 0.75 * t)
            c.rect(fx - half + 6, y, fx + half - 6, y - 16, "#ffffff", ol=None)
    elif pat == "hearts":
        for i in range(6):
            c.heart(fx - bw * 1.1 + i * bw * 0.44, waist - 70 - (i % 2) * 80, 14, "#ff5d8f", lw=2)
    elif pat == "bow":
        c.poly([(fx, waist), (fx - 46, waist + 26), (fx - 46, waist - 26)], "#ffffff", lw=3)
        c.poly([(fx, waist), (fx + 46, waist + 26), (fx + 46, waist - 26)], "#ffffff", lw=3)
        c.ell(fx, waist, 10, 10, "#ffffff", lw=3)
    elif pat == "waves":
        for j in range(3):
            y0 = waist - 70 - j * 60
            c.line([(fx - bw * 1.1 + i * 12, y0 + 8 * math.sin(i * 0.9)) for i in range(int(bw * 2.2 / 12) + 1)], "#ffffff", 4)
    elif pat == "frills":
        for j in range(2):
            y0 = hem + 16 + j * 60
            t = (waist - y0) / (waist - hem)
            half = bw * (0.85 + 0.75 * t)
            n = 9
            for i in range(n):
                x = fx - half + (2 * half) * (i + 0.5) / n
                c.arc(x, y0, half / n, 14, 180, 360, "#ffffff", 4)
    else:
        for i in range(8):
            c.arc(fx - bw * 1.3 + i * bw * 0.37, hem + 10, 18, 14, 0, 180, "#c9b6e4", 3)
        c.heart(fx, sh - 60, 18, "#ff9ec4", lw=2)
    # hem trim
    c.line([(fx - bw * 1.6, hem + 4), (fx + bw * 1.6, hem + 4)], shade(col, 0.65), 6)


def part_list(f):
    """Every part with its position and picture name, in drawing order (body, head, features)."""
    P = POS[f]
    out = [("char%d_body.png" % f, P["body"])]
    if f == 1:
        out.append(("dress_01.png", P["dress"]))
    out += [("char%d_backhair.png" % f, P["backhair"]), ("char%d_ear_L.png" % f, P["ear_L"]),
            ("char%d_ear_R.png" % f, P["ear_R"]), ("char%d_face.png" % f, P["face"]),
            ("char%d_lips_14.png" % f, P["lips"]), ("char%d_white_part_L.png" % f, P["white_part_L"]),
            ("char%d_white_part_R.png" % f, P["white_part_R"]), ("char%d_eyeball_L.png" % f, P["eyeball_L"]),
            ("char%d_eyeball_R.png" % f, P["eyeball_R"]), ("char%d_eye_ani_L_1.png" % f, P["eyelid_L"]),
            ("char%d_eye_ani_R_1.png" % f, P["eyelid_R"]), ("char%d_nose.png" % f, P["nose"]),
            ("char%d_eyebrow_L_5.png" % f, P["eyebrow_L"]), ("char%d_eyebrow_R_5.png" % f, P["eyebrow_R"]),
            ("char%d_hair.png" % f, P["hair"])]
    return out
