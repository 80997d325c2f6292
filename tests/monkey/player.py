"""The monkey's player: what the game may do, the places it aims for, one launch of the program, and
the choices of a child at play; and the readers of the files the game leaves (store, photo)."""
import json
import math
import os
import re
import select
import subprocess
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# --- what the game is allowed to do --------------------------------------------------------------

COINS = "TotalCoinsInGame"
UNLOCKS = ["isPurchase%d" % n for n in range(1, 8)]
# Every single change the game makes to the coins: the daily bonus boxes, a mini-game's reward, and
# the prices of the locked activities (spent only together with an unlock).
EARNINGS = (10, 25, 50, 100, 150)
PRICES = (50, 100, 200)
# What each unlock costs: tea, cookies, dress-up, table, hats, eating, photo booth.
UNLOCK_PRICES = dict(zip(UNLOCKS, (50, 100, 100, 200, 200, 100, 50)))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "ERROR: UndefinedBehaviorSanitizer")
LANGUAGES = ["en", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "zh", "pt", "it", "xx"]
SIZES = ["1024x768"] * 12 + ["800x600", "1280x720", "2048x1536", "640x480", "768x1024", "1x1", "5000x5000"]
SCALES = ["90", "98", "50", "0", "-2", "-101", "200", "1e-30", "1e30", "-0.5", "abc", "nan", ""]
CANVAS_W, CANVAS_H = 1024, 768


def changes_allowed(delta):
    """Whether a coin change between two reports is made of at most two of the game's own amounts."""
    singles = set(EARNINGS) | {-p for p in PRICES}
    if delta == 0 or delta in singles:
        return True
    return any(delta - a in singles for a in singles)


# --- the places the monkey aims for --------------------------------------------------------------

class Places:
    """Every class the game defines (so new screens are aimed for unlisted), tuned by screens.txt. A row
    of screens.txt whose class the game does not define yet (a screen still to be built) is not aimed for."""

    def __init__(self, table=os.path.join(HERE, "screens.txt"), classes=os.path.join(SOURCE, "Classes")):
        self.kind, self.weight = {}, {}
        with open(table, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].split()
                if not line:
                    continue
                name, kind, weight = line[0], line[1], float(line[2])
                self.kind[name], self.weight[name] = kind, weight
        self.defined = set()
        headers, stems = [], set()
        for root, _, files in os.walk(classes):
            stems.update(f.rsplit(".", 1)[0] for f in files if f.endswith(".cpp"))
            headers += [os.path.join(root, f) for f in files if f.endswith(".h")]
        for h in headers:
            text = open(h, encoding="utf-8", errors="replace").read()
            self.defined.update(re.findall(r'className\(\) const override \{ return "(\w+)"', text))
            # Rows of the screen tables name classes; a row counts once its screen has a file of its own.
            self.defined.update(n for n in re.findall(r'\.className = "(\w+)"', text) if n in stems)

    def is_part(self, name):
        return self.kind.get(name) == "part"

    def aims(self):
        """Every place to reach: (name, weight)."""
        return [(n, self.weight.get(n, 1.0)) for n in sorted(self.defined) if not self.is_part(n)]


def place_of(report, places):
    """The place a report shows: its screen and the pop-ups over it."""
    over = sorted(n for n in report.get("layers", []) if not places.is_part(n))
    return "+".join([report.get("screen", "")] + over)


def names_in(place):
    return place.split("+")


# --- one launch of the program -------------------------------------------------------------------

class Ended(Exception):
    """The program is gone (quit by itself, crashed, or killed)."""


class Hang(Exception):
    pass


class Launch:
    def __init__(self, program, data_dir, shots, args, err_path, timeout):
        self.cmd = [program, "--headless", "--script", "-", "--data-dir", data_dir, "--shots", shots] + args
        self.err_path = err_path
        self.timeout = timeout
        self.lines = []   # everything sent, in order: the script that replays this launch
        self.err = open(err_path, "wb")
        # A launch draws only its shots: the GL driver rasterises them on the game thread and keeps no
        # shader cache on disk, so dozens of launches side by side neither start hundreds of threads nor
        # share one cache folder.
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS="0",
                   MESA_SHADER_CACHE_DISABLE="true")
        self.proc = subprocess.Popen(self.cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err,
                                     env=env, bufsize=0)
        self.buffer = b""

    def send(self, lines):
        self.lines.extend(lines)
        try:
            self.proc.stdin.write(("\n".join(lines) + "\n").encode())
        except (BrokenPipeError, OSError):
            raise Ended()

    def report(self):
        self.send(["report"])
        deadline = time.monotonic() + self.timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Hang()
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
            if not chunk:
                raise Ended()
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line)

    def finish(self):
        """Asks the program to end; its exit status (negative: a signal), or None when it hangs."""
        try:
            self.proc.stdin.write(b"quit\n")
            self.lines.append("quit")
        except (BrokenPipeError, OSError):
            pass
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.err.close()
        try:
            self.proc.stdin.close()
        except OSError:
            pass

    def errors(self):
        self.err.close()
        with open(self.err_path, "rb") as f:
            return f.read().decode("utf-8", "replace")


def sanitizer_spoke(text):
    return any(m in text for m in SANITIZER_MARKS)


def leak_check_aborted(text):
    """LeakSanitizer's own tracer crashed at exit, before it could look: no finding about the program
    (counted on its own line of the summary), but no proof of no leak either."""
    return "Tracer caught signal" in text and "LeakSanitizer has encountered a fatal error" in text


# --- choosing what to do -------------------------------------------------------------------------

class Knowledge:
    """What the monkey has learnt over its runs: how often it was at each place, and where each
    touch at a place led."""

    def __init__(self):
        self.visits = {}   # place or name -> times
        self.tried = {}    # (place, action) -> times
        self.led = {}      # (place, action) -> {place: times}

    def visit(self, place):
        for key in set([place] + names_in(place)):
            self.visits[key] = self.visits.get(key, 0) + 1

    def learn(self, place, action, after):
        key = (place, action)
        self.tried[key] = self.tried.get(key, 0) + 1
        if after != place:
            out = self.led.setdefault(key, {})
            out[after] = out.get(after, 0) + 1

    def rarity(self, place):
        return 1.0 / math.sqrt(1 + self.visits.get(place, 0))

    def score(self, place, action):
        """Untried touches and touches that lead to places seldom seen score high."""
        key = (place, action)
        s = 1.0 / math.sqrt(1 + self.tried.get(key, 0))
        out = self.led.get(key)
        if out:
            total = sum(out.values())
            s += sum(n / total * self.rarity(p) for p, n in out.items()) * 2
        return s

    def route(self, start, goal_name):
        """The first action on a learnt path from `start` to a place showing `goal_name`, or None."""
        if goal_name in names_in(start):
            return None
        edges = {}
        for (q, action), outs in self.led.items():
            edges.setdefault(q, []).extend((action, r) for r in outs)
        came = {start: None}   # place -> (previous place, action taken there)
        frontier = [start]
        while frontier:
            nxt = []
            for p in frontier:
                for action, r in edges.get(p, []):
                    if r in came:
                        continue
                    came[r] = (p, action)
                    if goal_name in names_in(r):
                        while came[r][0] != start:
                            r = came[r][0]
                        return came[r][1]
                    nxt.append(r)
            frontier = nxt
        return None


def jitter(rng, t):
    x = t["x"] + rng.uniform(-0.3, 0.3) * t["w"]
    y = t["y"] + rng.uniform(-0.3, 0.3) * t["h"]
    return min(max(x, 0), CANVAS_W - 1), min(max(y, 0), CANVAS_H - 1)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def drag_lines(rng, x0, y0, x1, y1):
    steps = rng.randint(2, 10)
    lines = ["down %s %s" % (fmt(x0), fmt(y0))]
    for i in range(1, steps + 1):
        f = i / steps
        lines += ["wait 0.017", "move %s %s" % (fmt(x0 + (x1 - x0) * f), fmt(y0 + (y1 - y0) * f))]
    return lines + ["up %s %s" % (fmt(x1), fmt(y1))]


class Monkey:
    def __init__(self, rng, knowledge, places, goal, kill_mode=False):
        self.rng, self.knowledge, self.places, self.goal = rng, knowledge, places, goal
        self.kill_mode = kill_mode
        self.restore_scale_in = None

    def candidates(self, report):
        """Every action worth a thought here: (action key, weight, lines)."""
        rng = self.rng
        out = []
        for t in report.get("targets", []):
            if t.get("blocker"):
                continue
            x, y = jitter(rng, t)
            out.append((("tap", t["picture"]), 6.0, ["tap %s %s" % (fmt(x), fmt(y))]))
        sprites = report.get("sprites", [])
        for s in sprites:
            x, y = jitter(rng, s)
            out.append((("touch", s["picture"]), 1.5, ["tap %s %s" % (fmt(x), fmt(y))]))
        if sprites:
            a = rng.choice(sprites)
            b = rng.choice(sprites + [{"x": rng.uniform(0, CANVAS_W), "y": rng.uniform(0, CANVAS_H), "w": 0,
                                       "h": 0, "picture": "anywhere"}])
            out.append((("drag", a["picture"], b["picture"]), 4.0, drag_lines(rng, *jitter(rng, a), *jitter(rng, b))))
        y = rng.uniform(150, 620)
        left, right = rng.uniform(650, 1000), rng.uniform(20, 370)
        out.append((("swipe", "left"), 2.0, drag_lines(rng, left, y, right, y)))
        out.append((("swipe", "right"), 2.0, drag_lines(rng, right, y, left, y)))
        out.append((("tap anywhere",), 2.0, ["tap %s %s" % (fmt(rng.uniform(0, CANVAS_W)), fmt(rng.uniform(0, CANVAS_H)))]))
        out.append((("back",), 1.2, ["back"]))
        out.append((("wait",), 2.0, ["wait %s" % fmt(rng.choice([0.1, 0.5, 1, 2, 4, 8]))]))
        out.append((("host",), 0.6, [self.host_line()]))
        out.append((("shot",), 0.4, ["shot monkey.png"]))
        # Off the canvas and on its very edge: touches a finger can still make.
        edge = rng.choice([(0, 0), (1023.99, 767.99), (-5, 400), (1030, 800), (512, -1)])
        out.append((("edge",), 0.3, ["tap %s %s" % (fmt(edge[0]), fmt(edge[1]))]))
        return out

    def host_line(self):
        rng = self.rng
        name = rng.choice(["ScaleMyView"] * 3 + ["saveShareCallback", "isAdColonyAdAvailable", "AdColonyVideoShown"])
        if name != "ScaleMyView":
            return "host " + name
        value = rng.choice(SCALES)
        if value not in ("90", "98"):
            self.restore_scale_in = rng.randint(1, 6)   # a real host sends a sane scale again soon
        return ("host ScaleMyView " + value).rstrip()

    def choose(self, report, place):
        if self.restore_scale_in is not None:
            self.restore_scale_in -= 1
            if self.restore_scale_in <= 0:
                self.restore_scale_in = None
                return ("host",), ["host ScaleMyView 98"]
        options = self.candidates(report)
        # Towards the place this run aims for, along a path learnt earlier.
        if self.goal and self.rng.random() < 0.6:
            step = self.knowledge.route(place, self.goal)
            for key, _, lines in options:
                if key == step:
                    return key, lines + self.settle()
        weights = [w * self.knowledge.score(place, key) for key, w, _ in options]
        key, _, lines = self.rng.choices(options, weights=weights)[0]
        return key, lines + self.settle()

    def settle(self):
        """Most touches are followed by a moment of watching what they did."""
        r = self.rng.random()
        if r < 0.35:
            return []
        return ["wait %s" % fmt(self.rng.choice([0.05, 0.2, 0.5, 1.0, 1.5]))]


# --- the files the game leaves ---------------------------------------------------------------------

def read_store(path):
    """The store file as the game's own format reads it: a dict, or None when it is not whole."""
    try:
        data = open(path, "rb").read()
    except FileNotFoundError:
        return {}
    if not data.startswith(b"MGSTORE 1\n"):
        return None
    end = data.rfind(b"END ", 0)
    if end < 0 or not data.endswith(b"\n") or zlib.crc32(data[:end]) != int(data[end + 4:-1] or b"x", 16):
        return None
    values, pos = {}, len(b"MGSTORE 1\n")
    while pos < end:
        kind = data[pos:pos + 1]
        space = data.index(b" ", pos + 2)
        n = int(data[pos + 2:space])
        key = data[space + 1:space + 1 + n].decode("utf-8", "replace")
        eol = data.index(b"\n", space + 1 + n)
        text = data[space + 2 + n:eol].decode()
        values[key] = int(text) if kind == b"i" else (text == "1") if kind == b"b" else float(text)
        pos = eol + 1
    return values


def give_coins(path, amount):
    """Adds coins to a store file in the game's own format (the checksum made again); its new bytes."""
    data = open(path, "rb").read()
    body = data[:data.rfind(b"END ")]
    key = COINS.encode()
    lines, found = body.split(b"\n")[:-1], False
    for i, line in enumerate(lines):
        if line.startswith(b"i %d %s " % (len(key), key)):
            lines[i] = b"i %d %s %d" % (len(key), key, int(line.rsplit(b" ", 1)[1]) + amount)
            found = True
    if not found:
        lines.append(b"i %d %s %d" % (len(key), key, amount))
    body = b"\n".join(lines) + b"\n"
    data = body + b"END %08x\n" % zlib.crc32(body)
    with open(path, "wb") as f:
        f.write(data)
    return data


def png_whole(data):
    """Whether bytes are one whole PNG: every chunk's checksum right, IHDR to IEND, and the pixel data
    inflating to exactly the rows its header promises."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    pos, idat, header, ended = 8, [], None, False
    while pos + 12 <= len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if len(body) != n or pos + 12 + n > len(data):
            return False
        if zlib.crc32(kind + body) != int.from_bytes(data[pos + 8 + n:pos + 12 + n], "big"):
            return False
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            ended = pos + 12 + n == len(data)
            break
        pos += 12 + n
    if not ended or header is None or len(header) != 13:
        return False
    w, h = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    try:
        pixels = zlib.decompress(b"".join(idat))
    except zlib.error:
        return False
    if channels is None or interlace:
        return len(pixels) > 0
    return len(pixels) == h * (1 + (w * channels * depth + 7) // 8)


def photo_whole(path):
    try:
        data = open(path, "rb").read()
    except FileNotFoundError:
        return True
    return png_whole(data)
