#!/usr/bin/env python3
"""Random play for the desktop program, to find what no written test thought of.

Each run is a child playing: one to three launches of `marbleglen --headless --script -` on one data
folder, each fed random taps, drags, swipes, back keys, host events and waits one at a time, with the
program's report read after every one (`report` on standard input, one JSON line back). The report says
what can be touched now (menu items, pictures), so the monkey aims at real things on whatever screen it
is on, and it learns which touches lead where, so it reaches every screen in screens.txt and every one
the game defines. After every report the invariants are checked; a run that breaks one, crashes, hangs
or makes a sanitizer speak writes its scripts and a replay command into the output folder.

With --kills the runs are kill runs instead: the program is killed at random moments of random play and
started again on the same folder; the store must always read back whole, never be set aside as damaged,
and never lose coins it had flushed; the photo file is never half written.

    monkey.py --program build/marbleglen --runs 8 --events 200 --jobs 4 --out build/monkey
"""
import argparse
import math
import multiprocessing
import os
import random
import shutil
import signal
import sys
import tempfile
import time

from player import (COINS, LANGUAGES, SIZES, SOURCE, UNLOCK_PRICES, UNLOCKS, Ended, Hang, Knowledge, Launch,
                    Monkey, Places, changes_allowed, give_coins, leak_check_aborted, names_in, photo_whole,
                    place_of, read_store, sanitizer_spoke)


# --- one run -------------------------------------------------------------------------------------

class Failure(Exception):
    def __init__(self, kind, what):
        super().__init__(what)
        self.kind, self.what = kind, what


def coins_of(report):
    return report.get("store", {}).get(COINS, 0)


def check(prev, cur, places):
    """The invariants between two reports of one launch (prev may be None)."""
    screen = cur.get("screen", "")
    if screen not in places.defined:
        raise Failure("invariant", "screen %r is not a screen of the game" % screen)
    if cur.get("scene_depth", 0) < 1:
        raise Failure("invariant", "no scene is running")
    c = coins_of(cur)
    if not isinstance(c, int) or c < 0:
        raise Failure("invariant", "coins are %r" % c)
    if prev is None:
        return
    store0, store1 = prev.get("store", {}), cur.get("store", {})
    unlocked = [k for k in UNLOCKS if store1.get(k) and not store0.get(k)]
    for k in UNLOCKS:
        if store0.get(k) and not store1.get(k):
            raise Failure("invariant", "%s went back from true" % k)
    delta = c - coins_of(prev)
    if not changes_allowed(delta):
        raise Failure("invariant", "coins changed by %d (from %d to %d)" % (delta, coins_of(prev), c))
    if delta < 0 and not unlocked:
        raise Failure("invariant", "%d coins were spent with nothing unlocked" % -delta)


def launch_args(rng, date):
    args = ["--date", date, "--seed", str(rng.randrange(1 << 31)), "--lang", rng.choice(LANGUAGES)]
    size = rng.choice(SIZES)
    if size != "1024x768":
        args += ["--size", size]
    if rng.random() < 0.1:
        args += ["--host-event", "ScaleMyView:" + rng.choice(["90", "50", "98"])]
    return args


def random_date(rng):
    return (rng.randint(2024, 2030), rng.randint(1, 12), rng.randint(1, 28))


def date_text(ymd, plus_days):
    import datetime
    d = datetime.date(*ymd) + datetime.timedelta(days=plus_days)
    return d.isoformat()


def write_failure(out_dir, seed, run, launches, failure, err_text):
    """The scripts of every launch of a failing run, and one shell script that replays them in order."""
    os.makedirs(out_dir, exist_ok=True)
    stem = os.path.join(out_dir, "fail-%d-%d" % (seed, run))
    replay = ["#!/bin/sh", "# %s: %s" % (failure.kind, failure.what),
              "# Replays run %d of seed %d on a fresh data folder, one launch after another." % (run, seed),
              'PROGRAM="${PROGRAM:-build/marbleglen}"', 'DATA="$(mktemp -d)"', 'SHOTS="$(mktemp -d)"']
    for i, (args, lines) in enumerate(launches):
        if args == "store":
            # The store as the monkey left it between two launches.
            path = "%s-store%d" % (stem, i + 1)
            with open(path, "wb") as f:
                f.write(lines)
            replay.append('cp "%s" "$DATA/marbleglen.store"' % os.path.abspath(path))
            continue
        path = "%s-launch%d.txt" % (stem, i + 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write("# monkey seed %d, run %d, step %d of %d\n" % (seed, run, i + 1, len(launches)))
            f.write("\n".join(lines) + "\n")
        replay.append('"$PROGRAM" --headless --data-dir "$DATA" --shots "$SHOTS" --script "%s" %s || exit $?'
                      % (os.path.abspath(path), " ".join("'%s'" % a for a in args)))
    with open(stem + ".sh", "w", encoding="utf-8") as f:
        f.write("\n".join(replay) + "\n")
    os.chmod(stem + ".sh", 0o755)
    with open(stem + ".stderr.txt", "w", encoding="utf-8") as f:
        f.write(err_text)
    return stem + ".sh"


def play_run(program, seed, run, events, knowledge, places, out_dir, timeout):
    """One run of random play; returns its tally."""
    rng = random.Random(seed * 1000003 + run)
    aims = places.aims()
    goal = rng.choices([n for n, _ in aims], weights=[w * knowledge.rarity(n) + 0.01 for n, w in aims])[0]
    tally = {"runs": 1, "events": 0, "launches": 0, "crashes": 0, "sanitizer": 0, "hangs": 0, "invariants": 0,
             "leak_checks_aborted": 0, "places": {}, "failures": []}
    work = tempfile.mkdtemp(prefix="mg-monkey-")
    data, shots = os.path.join(work, "data"), os.path.join(work, "shots")
    store_path = os.path.join(data, "marbleglen.store")
    launches = []   # (args, lines) for the replay
    ymd = random_date(rng)
    left = events
    on_disk = None  # the store file as the last launch left it
    try:
        # A few launches, more when the child leaves the game early with the back key. Some runs are a
        # child with savings: after the first launch the store holds coins enough to open the locked
        # activities, as weeks of daily bonuses and mini-games would give.
        planned = rng.choice([1, 1, 2, 3])
        savings = rng.random() < 0.5
        if savings:
            planned = max(planned, 2)
        li = 0
        while left > 0 and li < planned + 6:
            args = launch_args(rng, date_text(ymd, li * rng.choice([0, 1, 1, 2, 5])))
            share = left if li >= planned - 1 else rng.randint(1, min(left, 40) if savings else left)
            game = Launch(program, data, shots, args, os.path.join(work, "stderr-%d.txt" % li), timeout)
            launches.append((args, game.lines))
            tally["launches"] += 1
            monkey = Monkey(rng, knowledge, places, goal)
            prev, last, ended = None, None, False
            try:
                try:
                    r = last = game.report()
                    if on_disk is not None:
                        for k in [COINS] + UNLOCKS:
                            if r.get("store", {}).get(k, 0) != on_disk.get(k, 0):
                                raise Failure("invariant", "%s was %r in the file, %r after the restart"
                                              % (k, on_disk.get(k, 0), r.get("store", {}).get(k, 0)))
                    for _ in range(share):
                        check(prev, r, places)
                        place = place_of(r, places)
                        knowledge.visit(place)
                        for name in names_in(place):
                            tally["places"][name] = tally["places"].get(name, 0) + 1
                        action, lines = monkey.choose(r, place)
                        game.send(lines)
                        tally["events"] += 1
                        left -= 1
                        prev, r = r, game.report()
                        last = r
                        knowledge.learn(place, action, place_of(r, places))
                    check(prev, r, places)
                except Ended:
                    ended = True   # the game ended itself (the back key on the first screens)
                rc = game.finish()
                if rc is None:
                    game.kill()
                    raise Failure("hang", "the program did not end after quit")
                err = game.errors()
                if sanitizer_spoke(err):
                    raise Failure("sanitizer", "a sanitizer reported a fault")
                if rc == 1 and leak_check_aborted(err):
                    tally["leak_checks_aborted"] += 1
                elif rc != 0:
                    raise Failure("crash", "exit status %d" % rc)
            except Hang:
                game.kill()
                raise Failure("hang", "no report within %d s" % timeout)
            finally:
                if game.proc.poll() is None:
                    game.kill()
            # What the game said it holds is what it has flushed: coins and unlocks are written at once.
            on_disk = read_store(store_path)
            if on_disk is None:
                raise Failure("invariant", "the store file is not whole after the program ended")
            if not ended and last is not None:
                for k in [COINS] + UNLOCKS:
                    if last.get("store", {}).get(k, 0) != on_disk.get(k, 0):
                        raise Failure("invariant", "%s is %r in the game but %r in the file" %
                                      (k, last.get("store", {}).get(k, 0), on_disk.get(k, 0)))
            if [n for n in os.listdir(data) if ".damaged" in n]:
                raise Failure("invariant", "a store was set aside as damaged")
            if savings and li == 0 and on_disk:
                stored = give_coins(store_path, rng.choice([200, 500, 1000, 2000]))
                on_disk = read_store(store_path)
                launches.append(("store", stored))
            li += 1
    except Failure as f:
        err = "".join(open(os.path.join(work, n), encoding="utf-8", errors="replace").read()
                      for n in sorted(os.listdir(work)) if n.startswith("stderr-"))
        if f.kind == "crash" and sanitizer_spoke(err):
            f.kind = "sanitizer"
        tally[{"crash": "crashes", "sanitizer": "sanitizer", "hang": "hangs", "invariant": "invariants"}[f.kind]] += 1
        replay = write_failure(out_dir, seed, run, launches, f, err)
        tally["failures"].append("%s: %s (replay: %s)" % (f.kind, f.what, replay))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return tally


# --- kill runs -----------------------------------------------------------------------------------

def kill_run(program, seed, run, kills, knowledge, places, out_dir, timeout):
    """One data folder, killed `kills` times at random moments of random play."""
    rng = random.Random(seed * 7919 + run)
    tally = {"kills": 0, "valid": 0, "damaged": 0, "coins_lost": 0, "photos_broken": 0, "failures": [],
             "events": 0}
    work = tempfile.mkdtemp(prefix="mg-kills-")
    data, shots = os.path.join(work, "data"), os.path.join(work, "shots")
    store_path = os.path.join(data, "marbleglen.store")
    ymd = random_date(rng)
    launches = []
    # Half the folders belong to a child with savings (given after the first kill), and play is drawn
    # towards the screens that write the photo, so kills land on it too.
    savings = rng.random() < 0.5
    goal = rng.choice(["Camera_View", "Design_Lanscape", None])
    try:
        on_disk = {}
        for k in range(kills):
            args = launch_args(rng, date_text(ymd, k // 4))
            game = Launch(program, data, shots, args, os.path.join(work, "stderr.txt"), timeout)
            launches.append((args, game.lines))
            launches[:] = launches[-3:]
            monkey = Monkey(rng, knowledge, places, goal if goal in places.defined else None, kill_mode=True)
            problem = None
            try:
                r = game.report()
                mem = r.get("store", {})
                if on_disk and mem.get(COINS, 0) != on_disk.get(COINS, 0):
                    problem = ("coins", "the restart read %r coins, the file held %r" % (mem.get(COINS, 0), on_disk.get(COINS, 0)))
                for _ in range(rng.randint(0, 30)):
                    place = place_of(r, places)
                    action, lines = monkey.choose(r, place)
                    game.send(lines)
                    tally["events"] += 1
                    r = game.report()
                    knowledge.learn(place, action, place_of(r, places))
                before = r.get("store", {})
                # A burst of play nobody waits for, and the kill lands somewhere inside it.
                for _ in range(rng.randint(1, 8)):
                    game.send(monkey.choose(r, place_of(r, places))[1])
                    tally["events"] += 1
                time.sleep(rng.uniform(0, 0.25))
            except (Ended, Hang):
                before = None
            game.kill()
            tally["kills"] += 1
            after = read_store(store_path)
            damaged = [n for n in os.listdir(data) if ".damaged" in n] if os.path.isdir(data) else []
            if after is None or damaged:
                tally["damaged"] += 1
                problem = problem or ("damaged", "the store is not whole after a kill" if after is None else
                                      "a store was set aside as damaged: %s" % damaged)
            else:
                tally["valid"] += 1
                if before is not None:
                    # Coins may go only on what was unlocked meanwhile (and some may have been earned).
                    lost = before.get(COINS, 0) - after.get(COINS, 0)
                    spent = sum(UNLOCK_PRICES[u] for u in UNLOCKS if after.get(u) and not before.get(u))
                    if lost > spent:
                        tally["coins_lost"] += 1
                        problem = problem or ("coins", "%d flushed coins were lost in a kill" % lost)
                    for u in UNLOCKS:
                        if before.get(u) and not after.get(u):
                            problem = problem or ("unlock", "%s was lost in a kill" % u)
                on_disk = after
                if savings and k == 0 and after:
                    give_coins(store_path, rng.choice([500, 1000, 2000]))
                    on_disk = read_store(store_path)
            if not photo_whole(os.path.join(data, "Image_Save.png")):
                tally["photos_broken"] += 1
                problem = problem or ("photo", "Image_Save.png is not a whole picture after a kill")
            err = game.errors()
            if sanitizer_spoke(err):
                problem = problem or ("sanitizer", "a sanitizer reported a fault")
            if problem:
                # The folder as the kill left it is the evidence; a kill's moment cannot be replayed.
                shutil.copytree(data, os.path.join(out_dir, "fail-%d-%d-data" % (seed, 100000 + run)), dirs_exist_ok=True)
                f = Failure("invariant", "kill %d: %s" % (k + 1, problem[1]))
                tally["failures"].append("%s (replay: %s)" % (f.what, write_failure(out_dir, seed, 100000 + run, launches, f, err)))
                break
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return tally


# --- many runs on many cores ---------------------------------------------------------------------

# Each worker process keeps what it learns across the runs it plays.
LEARNT = {}


def worker(job):
    program, seed, run, events, kills, out_dir, timeout = job
    if "places" not in LEARNT:
        # The parent stops the pool and sums what finished; a worker just ends (its game sees its input
        # close and ends too).
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGTERM, signal.SIG_DFL)
        LEARNT["places"], LEARNT["knowledge"] = Places(), Knowledge()
    places, knowledge = LEARNT["places"], LEARNT["knowledge"]
    if kills:
        return kill_run(program, seed, run, kills, knowledge, places, out_dir, timeout)
    return play_run(program, seed, run, events, knowledge, places, out_dir, timeout)


def merge(tallies):
    total = {}
    for t in tallies:
        for k, v in t.items():
            if isinstance(v, dict):
                d = total.setdefault(k, {})
                for name, n in v.items():
                    d[name] = d.get(name, 0) + n
            elif isinstance(v, list):
                total.setdefault(k, []).extend(v)
            else:
                total[k] = total.get(k, 0) + v
    return total


def table(rows):
    widths = [max(len(str(r[i])) for r in rows) for i in range(len(rows[0]))]
    return "\n".join("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |" for r in rows)


def summarise(total, places, kills, took):
    """The summary table(s) of merged tallies, and the count of faults among them."""
    if kills:
        rows = [("kills", "valid stores", "damaged stores", "coins lost", "photos broken", "events", "seconds"),
                (total.get("kills", 0), total.get("valid", 0), total.get("damaged", 0), total.get("coins_lost", 0),
                 total.get("photos_broken", 0), total.get("events", 0), round(took))]
        text = table(rows)
        bad = total.get("damaged", 0) + total.get("coins_lost", 0) + total.get("photos_broken", 0) + len(total.get("failures", []))
    else:
        reached = total.get("places", {})
        aims = [n for n, _ in places.aims()]
        rows = [("runs", "events", "screens reached", "crashes", "sanitizer reports", "hangs", "invariant failures", "seconds"),
                (total.get("runs", 0), total.get("events", 0), "%d of %d" % (sum(1 for n in aims if reached.get(n)), len(aims)),
                 total.get("crashes", 0), total.get("sanitizer", 0), total.get("hangs", 0), total.get("invariants", 0),
                 round(took))]
        text = table(rows) + "\n\n" + table(
            [("place", "kind", "reports")] +
            [(n, places.kind.get(n, "(not in screens.txt)"), reached.get(n, 0)) for n in aims] +
            [(n, "(unknown)", c) for n, c in sorted(reached.items()) if n not in places.defined])
        bad = total.get("crashes", 0) + total.get("sanitizer", 0) + total.get("hangs", 0) + total.get("invariants", 0)
        if total.get("leak_checks_aborted"):
            text += "\n\nleak checks lost to LeakSanitizer's own tracer crashing at exit: %d of %d launches" % (
                total["leak_checks_aborted"], total.get("launches", 0))
    for f in total.get("failures", []):
        text += "\nFAIL " + f
    return text, bad


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", default=os.path.join(SOURCE, "build", "marbleglen"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=8)
    ap.add_argument("--events", type=int, default=200, help="events per run")
    ap.add_argument("--total-events", type=int, default=0, help="instead of --runs: runs until this many events")
    ap.add_argument("--kills", type=int, default=0, help="kill runs: kills per data folder")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--timeout", type=int, default=120, help="seconds a report may take before it is a hang")
    ap.add_argument("--out", default=os.path.join(SOURCE, "build", "monkey"))
    a = ap.parse_args()
    if not os.access(a.program, os.X_OK):
        sys.exit("monkey: no program at %s (build it first)" % a.program)
    runs = a.runs
    if a.total_events and not a.kills:
        # Some runs end before their share (the child left the game on every launch), so a quarter more
        # are handed out and the soak stops once the events are reached.
        runs = max(1, math.ceil(a.total_events / a.events * 1.25))
    jobs = max(1, min(a.jobs, runs))
    work = [(a.program, a.seed, run, a.events, a.kills, a.out, a.timeout) for run in range(runs)]
    started = time.monotonic()
    places = Places()
    os.makedirs(a.out, exist_ok=True)
    summary_path = os.path.join(a.out, "summary.txt")
    # SIGTERM as Ctrl-C: a long soak stopped early still prints the table of the runs that finished.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    tallies, stopped = [], False
    pool = multiprocessing.Pool(jobs)
    try:
        for t in pool.imap_unordered(worker, work, chunksize=1):
            tallies.append(t)
            with open(summary_path, "w", encoding="utf-8") as f:
                f.write(summarise(merge(tallies), places, a.kills, time.monotonic() - started)[0] + "\n")
            if a.total_events and not a.kills and sum(x["events"] for x in tallies) >= a.total_events:
                break
        pool.terminate()
    except KeyboardInterrupt:
        stopped = True
        pool.terminate()
    pool.join()
    total = merge(tallies)
    text, bad = summarise(total, places, a.kills, time.monotonic() - started)
    if stopped:
        text = "stopped early: %d runs finished\n" % len(tallies) + text
    print(text)
    with open(summary_path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
