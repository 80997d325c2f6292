#!/usr/bin/env python3
"""The web program's figures beside the desktop program's on the same route: bytes fetched before the
splash and for the route, time to the first frame, and each screen's frame times (the game thread's
work per frame after the screen's entry) in the browser against native, as a ratio. Reads the web
test's figures (build-web/web-test/figures.json) and plays tests/web/desktop_route.script through the
desktop program, drawing every frame at a device's pace."""
import argparse
import json
import os
import subprocess
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default="build-web/web-test/figures.json")
    ap.add_argument("--program", default="build/marbleglen")
    ap.add_argument("--script", default="tests/web/desktop_route.script")
    a = ap.parse_args()
    with open(a.web, encoding="utf-8") as f:
        web = json.load(f)
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        subprocess.run([a.program, "--headless", "--draw-every-frame", "--paced", "--date", "2026-04-30", "--seed", "7",
                        "--data-dir", os.path.join(tmp, "data"), "--script", a.script, "--report", report],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            native = json.load(f)["frames"]
    mib = lambda b: f"{b / 1048576:.2f} MiB"
    print("| figure | browser | desktop |")
    print("|---|---|---|")
    print(f"| fetched before the splash | {mib(web['bytes_before_splash'])} | (reads the installed pack) |")
    print(f"| fetched by the route's end (the stream runs on meanwhile) | {mib(web['bytes_route'])} | |")
    if "pack_bytes_route_needs" in web:
        print(f"| pack files the route's screens need | {mib(web['pack_bytes_route_needs'])} | |")
    if "bytes_whole_pack" in web:
        print(f"| fetched once the whole pack is in | {mib(web['bytes_whole_pack'])} | |")
    print(f"| first frame (ms from start) | {web['first_frame_ms']} | {native['first_frame_ms']:.0f} |")
    print()
    print("| screen | browser mean / p99 ms | desktop mean / p99 ms | ratio of means |")
    print("|---|---|---|---|")
    nat = {s["screen"]: s for s in native["screens"]}
    for s in web["route_frames"]["screens"]:
        n = nat.get(s["screen"])
        if not n:
            continue
        ratio = s["mean_ms"] / n["mean_ms"] if n["mean_ms"] > 0 else float("nan")
        print(f"| {s['screen']} | {s['mean_ms']:.2f} / {s['p99_ms']:.2f} | {n['mean_ms']:.2f} / {n['p99_ms']:.2f} | {ratio:.1f} |")


if __name__ == "__main__":
    main()
