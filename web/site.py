#!/usr/bin/env python3
"""Lays out the web program as a static site: the page (shell/), the program (marbleglen.js and .wasm),
the icons, the resource pack under pack/, and pack-index.json, which tells the page every pack file
with its size and, from the pack's preload list, what each screen uses and which screens follow it."""
import argparse
import hashlib
import json
import os
import shutil
import sys
import tempfile


def read_lists(path):
    first, screens, cur = None, {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "first":
                first = rest
            elif word == "screen":
                cur = screens.setdefault(rest, {"use": [], "next": []})
            elif word == "next" and cur is not None:
                cur["next"].append(rest)
            elif word in ("enter", "later") and cur is not None:
                kind, _, what = rest.partition(" ")
                if kind == "picture":   # picture W H NAME
                    what = what.split(" ", 2)[2]
                if what not in cur["use"]:
                    cur["use"].append(what)
    return first, screens


def bundle_fonts(resources, out, files, digest):
    """A browser has no Debian font folders: the fonts the font map names travel in the site's pack, copied
    as the resource generator bundles them for a phone."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "assetgen"))
    from assetgen import write_fonts
    with tempfile.TemporaryDirectory() as tmp:
        write_fonts(resources, tmp, lambda s: None, bundle=True)
        fdir = os.path.join(tmp, "fonts")
        for n in sorted(os.listdir(fdir)):
            rel = "fonts/" + n
            dst = os.path.join(out, "pack", rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(os.path.join(fdir, n), dst)
            files[rel] = os.path.getsize(dst)
            digest.update(f"{rel}:{files[rel]}\n".encode())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pack", required=True)
    ap.add_argument("--program", required=True, help="folder with marbleglen.js and marbleglen.wasm")
    ap.add_argument("--shell", required=True)
    ap.add_argument("--icons", required=True, help="hicolor icon folder (NxN/apps/*.png)")
    ap.add_argument("--extra-lists", action="append", default=[],
                    help="more preload lists (a first launch's), added to the pack's own")
    ap.add_argument("--bundle-fonts", metavar="RESOURCES",
                    help="the resources folder: its fonts (Debian's files, with their licences) go into the pack")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    out = a.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    digest = hashlib.sha256()
    files = {}
    for root, _, names in os.walk(a.pack):
        for n in sorted(names):
            src = os.path.join(root, n)
            rel = os.path.relpath(src, a.pack).replace(os.sep, "/")
            if rel.startswith(".") or rel.endswith(".stamp"):
                continue
            dst = os.path.join(out, "pack", rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            try:
                os.link(src, dst)
            except OSError:
                shutil.copyfile(src, dst)
            files[rel] = os.path.getsize(src)
            digest.update(f"{rel}:{files[rel]}:{os.path.getmtime(src)}\n".encode())
    if a.bundle_fonts:
        bundle_fonts(a.bundle_fonts, out, files, digest)
    for n in ("marbleglen.js", "marbleglen.wasm"):
        shutil.copyfile(os.path.join(a.program, n), os.path.join(out, n))
        with open(os.path.join(out, n), "rb") as f:
            digest.update(f.read())
    for size in (256, 512):
        src = os.path.join(a.icons, f"{size}x{size}", "apps")
        icon = [n for n in os.listdir(src) if n.endswith(".png")][0]
        shutil.copyfile(os.path.join(src, icon), os.path.join(out, f"icon-{size}.png"))
    shell = sorted(n for n in os.listdir(a.shell) if not n.startswith("."))
    for n in shell:
        with open(os.path.join(a.shell, n), "rb") as f:
            digest.update(f.read())
    version = digest.hexdigest()[:16]
    for n in shell:
        with open(os.path.join(a.shell, n), "rb") as f:
            data = f.read()
        if n == "sw.js":
            data = data.replace(b"@VERSION@", version.encode())
        with open(os.path.join(out, n), "wb") as f:
            f.write(data)

    first, screens = read_lists(os.path.join(a.pack, "preload.txt"))
    for extra in a.extra_lists:
        _, more = read_lists(extra)
        for name, m in more.items():
            s = screens.setdefault(name, {"use": [], "next": []})
            s["use"] += [u for u in m["use"] if u not in s["use"]]
            s["next"] += [n for n in m["next"] if n not in s["next"] and n != name]
    index = {"version": version, "first": first, "screens": screens, "files": files}
    with open(os.path.join(out, "pack-index.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, separators=(",", ":"), sort_keys=True)
    print(f"site: {out} ({len(files)} pack files, version {version})")


if __name__ == "__main__":
    main()
