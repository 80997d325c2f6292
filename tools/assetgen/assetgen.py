#!/usr/bin/env python3
"""Generates the resource pack (placeholder until the generator lands)."""
import argparse, os
ap = argparse.ArgumentParser()
ap.add_argument("--resources", required=True)
ap.add_argument("--out", required=True)
a = ap.parse_args()
os.makedirs(a.out, exist_ok=True)
