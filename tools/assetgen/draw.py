"""Drawing helpers for the generated pack: flat cartoon shapes with dark outlines, drawn supersampled."""
import math
import os
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 2  # supersampling factor; pictures are drawn at twice their size and scaled down

FONT_DIRS = ["/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/noto",
             "/usr/share/fonts/truetype/comfortaa"]


def font_path(name):
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    raise FileNotFoundError(name)


# CJK collection faces: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK
CJK_FACE = {"ja": 0, "ko": 1, "zh": 2}


@lru_cache(maxsize=256)
def font(size, kind="bold", lang=None):
    size = max(4, int(round(size)))
    if lang in CJK_FACE:
        return ImageFont.truetype(font_path("NotoSansCJK-Bold.ttc"), size, index=CJK_FACE[lang])
    files = {"bold": "NotoSans-Bold.ttf", "regular": "NotoSans-Regular.ttf", "display": "NotoSansDisplay-Bold.ttf",
             "fancy": "NotoSerifDisplay-BoldItalic.ttf", "serif": "NotoSerif-Bold.ttf", "dejavu": "DejaVuSans-Bold.ttf",
             "ar": "NotoSansArabic-Bold.ttf", "hi": "NotoSansDevanagari-Bold.ttf", "mono": "DejaVuSansMono-Bold.ttf"}
    if lang in ("ar", "hi"):
        kind = lang
    return ImageFont.truetype(font_path(files[kind]), size)


def rgb(c):
    if isinstance(c, tuple):
        return c if len(c) == 4 else c + (255,)
    c = c.lstrip("#")
    if len(c) == 6:
        return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), 255)
    return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), int(c[6:8], 16))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    r, g, b, a = rgb(c)
    if f <= 1:
        return (int(r * f), int(g * f), int(b * f), a)
    t = min(1.0, f - 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), a)


def alpha(c, a):
    r, g, b, _ = rgb(c)
    return (r, g, b, int(a))


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))


AUTO = "auto"
INK = (60, 40, 50, 255)


class Canvas:
    """A picture of w x h design units. Coordinates are image coordinates (y down) unless a frame
    transform is set with `frame` (then points are design coordinates, y up)."""

    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGBA", (w * ss, h * ss), rgb(bg) if bg != (0, 0, 0, 0) else bg)
        self.d = ImageDraw.Draw(self.im)
        self.ox, self.oy, self.flip = 0.0, 0.0, False

    def frame(self, left, top):
        """Use design coordinates: x - left, top - y."""
        self.ox, self.oy, self.flip = left, top, True
        return self

    def P(self, x, y):
        if self.flip:
            return ((x - self.ox) * self.ss, (self.oy - y) * self.ss)
        return (x * self.ss, y * self.ss)

    def _ol(self, fill, ol):
        if ol == AUTO:
            return shade(fill, 0.55) if fill is not None else INK
        return rgb(ol) if ol is not None else None

    def ell(self, cx, cy, rx, ry=None, fill="#ffffff", ol=AUTO, lw=3):
        ry = rx if ry is None else ry
        x0, y0 = self.P(cx - rx, cy - ry if not self.flip else cy + ry)
        x1, y1 = self.P(cx + rx, cy + ry if not self.flip else cy - ry)
        o = self._ol(fill, ol)
        self.d.ellipse([x0, y0, x1, y1], fill=rgb(fill) if fill is not None else None,
                       outline=o, width=int(lw * self.ss) if o else 0)

    def rect(self, x0, y0, x1, y1, fill="#ffffff", r=0, ol=AUTO, lw=3):
        a, b = self.P(x0, y0), self.P(x1, y1)
        box = [min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])]
        o = self._ol(fill, ol)
        f = rgb(fill) if fill is not None else None
        if r > 0:
            self.d.rounded_rectangle(box, radius=r * self.ss, fill=f, outline=o, width=int(lw * self.ss) if o else 0)
        else:
            self.d.rectangle(box, fill=f, outline=o, width=int(lw * self.ss) if o else 0)

    def poly(self, pts, fill="#ffffff", ol=AUTO, lw=3):
        q = [self.P(x, y) for x, y in pts]
        o = self._ol(fill, ol)
        self.d.polygon(q, fill=rgb(fill) if fill is not None else None)
        if o:
            self.line(pts + [pts[0]], o, lw)

    def line(self, pts, col=INK, lw=3):
        q = [self.P(x, y) for x, y in pts]
        w = max(1, int(lw * self.ss))
        self.d.line(q, fill=rgb(col), width=w, joint="curve")
        r = w / 2.0
        for x, y in (q[0], q[-1]):
            self.d.ellipse([x - r + 0.5, y - r + 0.5, x + r - 0.5, y + r - 0.5], fill=rgb(col))

    def curve(self, fn, t0, t1, n, col=INK, lw=3):
        self.line([fn(t0 + (t1 - t0) * i / n) for i in range(n + 1)], col, lw)

    def arcpts(self, cx, cy, rx, ry, a0, a1, n=24):
        """Points on an ellipse, angles in degrees counter-clockwise from +x (in the current frame's y)."""
        s = 1 if self.flip else -1
        return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                 cy + s * ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]

    def arc(self, cx, cy, rx, ry, a0, a1, col=INK, lw=3):
        self.line(self.arcpts(cx, cy, rx, ry, a0, a1), col, lw)

    def star(self, cx, cy, r, points=5, inner=0.45, fill="#ffd23f", ol=AUTO, lw=3, rot=0):
        pts = []
        s = 1 if self.flip else -1
        for i in range(points * 2):
            a = math.radians(90 + rot + i * 180 / points)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + s * rr * math.sin(a)))
        self.poly(pts, fill, ol, lw)

    def heart(self, cx, cy, r, fill="#ff5d8f", ol=AUTO, lw=3):
        pts = []
        for i in range(60):
            t = 2 * math.pi * i / 60
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * r / 16, cy - y * r / 16 if not self.flip else cy + y * r / 16))
        self.poly(pts, fill, ol, lw)

    def text(self, cx, cy, s, size, fill="#ffffff", kind="bold", ol=INK, olw=None, lang=None, anchor="mm"):
        f = font(size * self.ss, kind, lang)
        x, y = self.P(cx, cy)
        sw = int((olw if olw is not None else max(2, size / 12)) * self.ss) if ol is not None else 0
        kw = {}
        if lang in ("ar", "hi"):
            kw["direction"] = "rtl" if lang == "ar" else "ltr"
            kw["language"] = lang
        self.d.text((x, y), s, font=f, fill=rgb(fill), anchor=anchor, stroke_width=sw,
                    stroke_fill=rgb(ol) if ol is not None else None, align="center", **kw)

    def text_width(self, s, size, kind="bold", lang=None):
        f = font(size * self.ss, kind, lang)
        b = self.d.textbbox((0, 0), s, font=f, anchor="lt")
        return (b[2] - b[0]) / self.ss

    def fit_text(self, cx, cy, s, size, maxw, **kw):
        while size > 8 and self.text_width(s, size, kw.get("kind", "bold"), kw.get("lang")) > maxw:
            size *= 0.92
        self.text(cx, cy, s, size, **kw)

    def paste(self, img, cx, cy):
        """Pastes a finished picture (at its own size) centred at (cx, cy)."""
        im = img.resize((img.width * self.ss, img.height * self.ss), Image.LANCZOS)
        x, y = self.P(cx, cy)
        self.im.alpha_composite(im, (int(x - im.width / 2), int(y - im.height / 2)))

    def shadow(self, blur=4, off=(0, 4), a=90):
        """Adds a soft drop shadow under everything drawn so far."""
        al = self.im.split()[3].filter(ImageFilter.GaussianBlur(blur * self.ss))
        sh = Image.new("RGBA", self.im.size, (40, 20, 40, 0))
        sh.putalpha(al.point(lambda v: v * a // 255))
        base = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        base.alpha_composite(sh, (int(off[0] * self.ss), int(off[1] * self.ss)))
        base.alpha_composite(self.im)
        self.im = base
        self.d = ImageDraw.Draw(self.im)

    def image(self):
        if self.ss == 1:
            return self.im
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def gradient(w, h, top, bottom, ss=1):
    """A vertical gradient as a full picture."""
    t, b = rgb(top), rgb(bottom)
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        col.putpixel((0, y), mix(t, b, y / max(1, h - 1)))
    return col.resize((w * ss, h * ss))
