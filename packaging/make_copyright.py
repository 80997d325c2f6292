#!/usr/bin/python3
"""Writes the packages' machine-readable copyright file: the game's own paragraphs, then the full text of
each font licence they name, taken from the copyright file of the Debian font package it comes from."""
import argparse
import re

# licence name -> the Debian copyright file that carries its text
SOURCES = {
    "OFL-1.1": "/usr/share/doc/fonts-noto-core/copyright",
    "bitstream-vera": "/usr/share/doc/fonts-dejavu-core/copyright",
}


def licence_text(name, path):
    """The indented body under the first "License: <name>" that has one (a stand-alone paragraph or a
    Files paragraph's licence field)."""
    lines = open(path, encoding="utf-8").read().split("\n")
    for i, line in enumerate(lines):
        if line.strip() != "License: " + name:
            continue
        body = []
        for more in lines[i + 1:]:
            if not more.startswith(" "):
                break
            body.append(more.rstrip())
        if len(body) > 3:
            return body
    raise SystemExit(f"make_copyright: no text of {name} in {path}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--template", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    text = open(a.template, encoding="utf-8").read().rstrip("\n") + "\n"
    used = sorted(set(re.findall(r"^License: (\S+)$", text, re.M)) & set(SOURCES))
    for name in used:
        text += "\nLicense: " + name + "\n" + "\n".join(licence_text(name, SOURCES[name])) + "\n"
    with open(a.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
