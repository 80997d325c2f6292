#!/usr/bin/python3
"""Records the pack's preload list: plays the route through every screen (resources/screen_tour.txt)
headless with the built program, on an installation that has launched before and holds coins for
every lock, and keeps what each screen used (--record-use) as <pack>/preload.txt."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import zlib


def store_text(values):
    """The engine's store file: a header, one record a line, the CRC-32 of all of it."""
    out = "MGSTORE 1\n"
    for key in sorted(values):
        kind, text = values[key]
        out += f"{kind} {len(key.encode())} {key} {text}\n"
    return out + "END %08x\n" % (zlib.crc32(out.encode()) & 0xFFFFFFFF)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--tour", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="mg-record-use-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "marbleglen.store"), "w") as f:
            f.write(store_text({"isGameLaunchFirstTime": ("b", "1"), "TotalCoinsInGame": ("i", "100000"),
                                "RemainingMinigameToPlay": ("i", "6")}))
        with open(a.tour) as f:
            steps = [line for line in f if not line.startswith("==")]
        script = os.path.join(work, "tour.txt")
        with open(script, "w") as f:
            f.writelines(steps)
        recorded = os.path.join(work, "preload.txt")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        run = subprocess.run([a.program, "--headless", "--pack", a.pack, "--date", "2026-04-30", "--seed", "3",
                              "--data-dir", data, "--script", script, "--shots", os.path.join(work, "shots"),
                              "--record-use", recorded], env=env, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(recorded):
            sys.stderr.write(f"{a.program} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
            return 1
        os.replace(recorded, a.out)
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
